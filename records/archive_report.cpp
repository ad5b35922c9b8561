/*
 * Words the archive's troubles for the user, in two ways. A failed step prints its line of the
 * dialogue and then hands con_fail the path and the reason kept in the archive, while a damaged
 * tail is only a con_warn. The tail's wording is a callback given to archive_watch_tail, so it
 * runs at later appends, not when the watch is set.
 */
#include "records/archive_report.h"

#include <cstring>
#include <string>

#include "archive/layouts.h"
#include "console/console.h"
#include "platform/io.h"

bool archive_checked(bool ok, archive_step step, const archive &file)
{
    if (ok)
        return true;
    // Indexed by archive_step, so the lines must keep the enum's order: ARCHIVE_WRITE is 1 and
    // picks the second.
    static const char *const said[] = {
        "cannot open file\n",
        "file write error\n",
        "can not close the file!\n",
    };
    out_text(said[step]);
    con_fail((std::string(file.path) + ": " + io_reason(file.error)).c_str());
    return false;
}

namespace {

std::string bytes(long long n)
{
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

void tell_tail(const archive &file, const tail_look &look)
{
    const std::string name = file.path;
    const std::string tear = name + ": ends in " + bytes(look.torn) + " of a torn record at offset " +
                             std::to_string(look.offset);
    switch (look.kind) {
    case TAIL_PAD:
        con_warn((tear + ", now filled up with zeros to a whole record; roster_dump --check " + name +
                  " tells what it holds").c_str());
        break;
    case TAIL_TORN:
        con_warn((tear + "; roster_dump --repair " + name + " mends it").c_str());
        break;
    case TAIL_OUT_OF_STEP:
        con_warn((name + ": its records lie out of step after a torn record; roster_dump --repair " + name +
                  " mends it").c_str());
        break;
    case TAIL_OTHER:
        con_warn((name + ": holds records of another edition; keep each edition's archive in a folder of its own")
                     .c_str());
        break;
    case TAIL_WHOLE:
        break;
    }
}

} // namespace

void archive_warn_torn(archive &file, size_t record_size)
{
    // The size alone picks the layout, and one that matches neither of the first two falls to
    // early::first_layout.
    const record_layout *own = record_size == full_layout.size           ? &full_layout
                               : record_size == early::entry_layout.size ? &early::entry_layout
                                                                         : &early::first_layout;
    archive_watch_tail(file, *own, tell_tail);
}
