#include "dump/dump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/records.h"
#include "dump/choosing.h"
#include "dump/printing.h"
#include "dump/reading.h"
#include "dump/repair.h"
#include "dump/tears.h"
#include "platform/io.h"
#include "platform/names.h"

namespace {

const int standard_output = 1;

// Room for a record of any layout, filled by decode_record.
union decoded {
    student full;
    early::student early;
};

// Every record placed, in file order, in the columns of `columns`.
bool print_pieces(const dump_options &opts, const record_layout &columns, archive_bytes &bytes, const placing &placed)
{
    printer p;
    if (!printer_open(p, standard_output, opts.csv, opts.utf8 || utf8_terminal(standard_output), opts.bom))
        return false;
    print_header(p, columns);
    decoded rec;
    for (const file_piece &piece : placed.pieces) {
        if (piece.torn)
            continue;
        const record_layout &layout = *piece.layout;
        for (size_t q = piece.offset; q < piece.offset + piece.size; q += layout.size) {
            const unsigned char *r = bytes_at(bytes, q, layout.size);
            if (bytes.failed) // read once more, and failing now: no row of it
                return printer_finish(p);
            decode_record(layout, r, &rec);
            print_record_as(p, columns, layout, &rec);
        }
    }
    return printer_finish(p);
}

// Through the I/O table, the file's name in the output's charset.
bool summary_written(const dump_options &opts, const record_layout &layout, const placing &placed)
{
    bool utf8 = opts.utf8 || utf8_terminal(standard_output);
    if (utf8)
        io_writes_utf8(standard_output);
    std::string name = name_for_output(opts.path, utf8);
    std::string text = summary(name.c_str(), layout, placed);
    if (write_all(standard_output, text.data(), text.size()) == text.size())
        return true;
    io_error_message("roster_dump: cannot write the output: %s\n", io_reason(errno).c_str());
    return false;
}

} // namespace

int dump_archive(const dump_options &opts)
{
    // A repair reads the file whole, as the bytes it writes again must be
    // the ones placed; --check and the rows read it a window at a time.
    std::vector<unsigned char> whole;
    archive_bytes bytes;
    fd_closer file;
    if (opts.repair) {
        if (!report_read(opts.path, read_archive(opts.path, whole)))
            return 1;
        bytes = bytes_in_memory(whole.data(), whole.size());
    } else if (!report_read(opts.path, open_archive(opts.path, bytes, whole, file.fd))) {
        return 1;
    }
    layout_choice chosen = opts.layout ? layout_choice{opts.layout, place_records(*opts.layout, bytes), true}
                                       : choose_layout(opts.path, bytes);
    if (opts.layout)
        chosen.certain = chosen.placed.doubtful.empty();
    if (!report_read(opts.path, bytes_read(bytes)))
        return 1;
    const record_layout &layout = *chosen.layout;
    const placing &placed = chosen.placed;
    if (opts.repair)
        return repair_archive(opts.path, layout, whole.data(), whole.size(), placed, chosen.certain);
    bool written;
    if (opts.check) {
        report_tears(opts.path, layout, placed, nullptr);
        written = summary_written(opts, layout, placed);
    } else {
        written = print_pieces(opts, layout, bytes, placed);
        // Read once more for the rows: a read that fails now ends them.
        if (!report_read(opts.path, bytes_read(bytes)))
            return 1;
        report_tears(opts.path, layout, placed, nullptr);
    }
    return written && placed.tears == 0 ? 0 : 1;
}
