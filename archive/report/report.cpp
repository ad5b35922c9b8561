/*
 * Turns a failed archive step into its message and a stop with status 1.
 */
#include "archive/report/report.h"

#include "console/console.h"

bool archive_checked(bool ok, archive_step step)
{
    if (ok)
        return true;
    // Indexed by archive_step, so the lines must keep the enum's order.
    static const char *const said[] = {
        "cannot open file\n",
        "file write error\n",
        "can not close the file!\n",
    };
    out_text(said[step]);
    con_stop(1);
    return false;
}
