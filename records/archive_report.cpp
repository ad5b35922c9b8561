/*
 * Turns a failed archive step into a line of dialogue and an error with path and reason, and warns
 * when an archive ends mid-record.
 */
#include "records/archive_report.h"

#include <cstring>
#include <string>

#include "console/console.h"
#include "platform/io.h"

bool archive_checked(bool ok, archive_step step, const archive &file)
{
    if (ok)
        return true;
    // Indexed by the step, so the texts must stay in the order of archive_step's values.
    static const char *const said[] = {
        "cannot open file\n",
        "file write error\n",
        "can not close the file!\n",
    };
    out_text(said[step]);
    con_fail((std::string(file.path) + ": " + io_reason(file.error)).c_str());
    return false;
}

void archive_warn_torn(const archive &file, size_t record_size)
{
    long long torn = archive_torn_tail(file, record_size);
    if (torn == 0)
        return;
    con_warn((std::string(file.path) + ": ends in " + std::to_string(torn) + (torn == 1 ? " byte" : " bytes") +
              " of a torn record; roster_dump --repair " + file.path + " mends it")
                 .c_str());
}
