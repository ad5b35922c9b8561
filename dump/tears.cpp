/*
 * Turns a finished placing into text: a line on standard error for each torn piece, and a one-line
 * summary written to the stream the caller passes. Both functions only read the placing, and they
 * share one helper for singular and plural wording. Neither returns a status.
 */
#include "dump/tears.h"

#include <string>

#include "dump/reading.h"
#include "platform/io.h"

namespace {

// Only exactly 1 takes `one`, so a count of 0 reads "0 bytes".
std::string counted(size_t n, const char *one, const char *many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

void report_tears(const char *path, const record_layout &layout, const placing &p, const char *verb)
{
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        const file_piece &torn = p.pieces[i];
        if (!torn.torn)
            continue;
        // Counts whole records only up to the next torn piece or the end, so those behind a later
        // tear go on that tear's line. With 220-byte records, an untorn piece of 660 bytes adds 3.
        size_t follow = 0;
        for (size_t k = i + 1; k < p.pieces.size() && !p.pieces[k].torn; ++k)
            follow += p.pieces[k].size / layout.size;
        // Less than a record is what a cut write leaves; more is bytes that
        // hold no record of this layout at all.
        std::string what = torn.size < layout.size
                               ? counted(torn.size, "byte", "bytes") + " of a torn record"
                               : counted(torn.size, "byte", "bytes") + " that hold no " + layout.name + " record";
        std::string after = follow == 0 ? "no whole record follows"
                                        : counted(follow, "whole record follows", "whole records follow");
        io_error_message("roster_dump: %s: %s%s at offset %zu; %s\n", file_named(path), verb ? verb : "",
                     what.c_str(), torn.offset, after.c_str());
    }
}

void print_summary(FILE *to, const char *path, const record_layout &layout, const placing &p)
{
    std::fprintf(to, "%s: %s of the %s layout, %s, %s in no record\n", file_named(path),
                 counted(p.records, "record", "records").c_str(), layout.name,
                 counted(p.tears, "tear", "tears").c_str(), counted(p.torn_bytes, "byte", "bytes").c_str());
}
