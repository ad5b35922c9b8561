#include "records/archive_report.h"

#include <cstring>
#include <string>

#include "console/console.h"
#include "platform/io.h"

bool archive_checked(bool ok, archive_step step, const archive &file)
{
    if (ok)
        return true;
    static const char *const said[] = {
        "cannot open file\n",
        "file write error\n",
        "can not close the file!\n",
    };
    out_text(said[step]);
    con_fail((std::string(file.path) + ": " + io_reason(file.error)).c_str());
    return false;
}
