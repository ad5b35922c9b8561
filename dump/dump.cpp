#include "dump/dump.h"

#include <unistd.h>

#include "archive/records.h"
#include "dump/printing.h"
#include "dump/reading.h"

namespace {

// Room for a record of any layout, filled by decode_record.
union decoded {
    student full;
    early::student early;
};

} // namespace

int dump_archive(const dump_options &opts)
{
    const record_layout &layout = *opts.layout;
    printer p;
    if (!printer_open(p, STDOUT_FILENO, opts.csv, opts.utf8 || utf8_terminal(STDOUT_FILENO)))
        return 1;
    bool header = false;
    read_outcome r = read_records(opts.path, layout.size, [&](const unsigned char *records, size_t count) {
        if (!header) {
            print_header(p, layout);
            header = true;
        }
        decoded rec;
        for (size_t i = 0; i < count; ++i) {
            decode_record(layout, records + i * layout.size, &rec);
            print_record(p, layout, &rec);
        }
    });
    if (!header && r.status != READ_NO_FILE && r.status != READ_FAILED)
        print_header(p, layout); // an empty file is an empty table
    bool written = printer_finish(p);
    bool read = report_read(opts.path, r, layout.size, layout.name);
    return written && read ? 0 : 1;
}
