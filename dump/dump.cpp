/*
 * Runs one dump: reads the whole archive into memory, settles the layout and the placing of its
 * records, then repairs, checks or prints. Repair returns its own status. The other two also
 * report the tears, and exit with 0 only when the output was written and no tear was found.
 * Placings hold offsets into `bytes`, so the two must stay together.
 */
#include "dump/dump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "archive/records.h"
#include "dump/choosing.h"
#include "dump/printing.h"
#include "dump/reading.h"
#include "dump/repair.h"
#include "dump/tears.h"
#include "platform/io.h"

namespace {

// Room for a record of any layout, filled by decode_record.
union decoded {
    student full;
    early::student early;
};

bool print_pieces(const dump_options &opts, const record_layout &layout, const std::vector<unsigned char> &bytes,
                  const placing &placed)
{
    printer p;
    if (!printer_open(p, STDOUT_FILENO, opts.csv, opts.utf8 || utf8_terminal(STDOUT_FILENO), opts.bom))
        return false;
    print_header(p, layout);
    decoded rec;
    for (const file_piece &piece : placed.pieces) {
        if (piece.torn)
            continue;
        // A whole piece is records back to back, its size a multiple of the layout's: with records
        // of 100 bytes, offset 200 and size 300 give records at 200, 300 and 400.
        for (size_t q = piece.offset; q < piece.offset + piece.size; q += layout.size) {
            decode_record(layout, bytes.data() + q, &rec);
            print_record(p, layout, &rec);
        }
    }
    return printer_finish(p);
}

bool summary_written(const char *path, const record_layout &layout, const placing &placed)
{
    print_summary(stdout, path, layout, placed);
    // Printed text may still sit in the buffer, so only the flush shows whether it could be
    // written; ferror catches a write that failed earlier.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    io_error_message("roster_dump: cannot write the output: %s\n", io_reason(errno).c_str());
    return false;
}

} // namespace

int dump_archive(const dump_options &opts)
{
    std::vector<unsigned char> bytes;
    if (!report_read(opts.path, read_archive(opts.path, bytes)))
        return 1;
    // A layout given by the user is taken as certain and skips the choice, but its records still
    // have to be placed.
    layout_choice chosen = opts.layout ? layout_choice{opts.layout, place_records(*opts.layout, bytes.data(), bytes.size()), true}
                                       : choose_layout(opts.path, bytes.data(), bytes.size());
    const record_layout &layout = *chosen.layout;
    const placing &placed = chosen.placed;
    if (opts.repair)
        return repair_archive(opts.path, layout, bytes.data(), bytes.size(), placed, chosen.certain);
    bool written;
    if (opts.check) {
        report_tears(opts.path, layout, placed, nullptr);
        written = summary_written(opts.path, layout, placed);
    } else {
        written = print_pieces(opts, layout, bytes, placed);
        report_tears(opts.path, layout, placed, nullptr);
    }
    return written && placed.tears == 0 ? 0 : 1;
}
