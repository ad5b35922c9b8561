/*
 * Puts a placing into words for the user. report_tears walks the pieces in file order and writes a
 * line for each torn one, worded by damage; summary builds its text from the totals and runs and
 * leaves the writing to its caller. Both ask several_layouts whether a single layout's name fits
 * the whole file.
 */
#include "dump/tears.h"

#include <string>

#include "dump/reading.h"
#include "platform/io.h"

namespace {

// The noun comes with its verb where there is one, so that they agree: "1 whole record follows",
// "2 whole records follow". Zero takes the plural.
std::string counted(size_t n, const char *one, const char *many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What a piece that is not records is, in words.
std::string damage(const record_layout &layout, const file_piece &piece, bool several)
{
    std::string bytes = counted(piece.size, "byte", "bytes");
    switch (piece.kind) {
    case PIECE_ZEROS:
        return bytes + " of zeros";
    case PIECE_EMPTY_TEXT:
        // Measured by the piece's own layout: with 220-byte records, 220 bytes are "of a record"
        // and 440 "of records". Without a layout the singular is used.
        return bytes + (piece.layout && piece.size > piece.layout->size ? " of records" : " of a record") +
               " with an empty text";
    default:
        break;
    }
    // Less than a record is what a cut write leaves; more is bytes that
    // hold no record of this layout at all.
    if (piece.size < layout.size)
        return bytes + " of a torn record";
    return bytes + " that hold no " + (several ? "whole" : layout.name) + " record";
}

} // namespace

bool several_layouts(const placing &p)
{
    // With no runs the loop body never runs, so front() is not called on an empty vector.
    for (const record_run &r : p.runs)
        if (r.layout != p.runs.front().layout)
            return true;
    return false;
}

void report_tears(const char *path, const record_layout &layout, const placing &p, const char *verb)
{
    const bool several = several_layouts(p);
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        const file_piece &torn = p.pieces[i];
        if (!torn.torn)
            continue;
        size_t follow = 0;
        // Counts up to the next tear only, each piece by its own record size: 660 bytes of 220 and
        // 432 of 216 make 5. A piece that is not torn must therefore have a layout.
        for (size_t k = i + 1; k < p.pieces.size() && !p.pieces[k].torn; ++k)
            follow += p.pieces[k].size / p.pieces[k].layout->size;
        std::string after = follow == 0 ? "no whole record follows"
                                        : counted(follow, "whole record follows", "whole records follow");
        // The verb is printed right against the damage, so it has to bring its own trailing space.
        io_error_message("roster_dump: %s: %s%s at offset %zu; %s\n", file_named(path), verb ? verb : "",
                         damage(layout, torn, several).c_str(), torn.offset, after.c_str());
    }
}

std::string summary(const char *path, const record_layout &layout, const placing &p)
{
    std::string text = std::string(file_named(path)) + ": ";
    if (several_layouts(p))
        text += counted(p.records, "record", "records") + " in " + std::to_string(p.runs.size()) + " runs";
    else
        text += counted(p.records, "record", "records") + " of the " + layout.name + " layout";
    text += ", " + counted(p.tears, "tear", "tears") + ", " + counted(p.torn_bytes, "byte", "bytes") + " in no record\n";
    // A run's own line is added only when layouts differ; otherwise the first line has already
    // named the layout.
    if (several_layouts(p))
        for (const record_run &r : p.runs)
            text += std::string(file_named(path)) + ": " + counted(r.records, "record", "records") + " of the " +
                    r.layout->name + " layout at offset " + std::to_string(r.offset) + "\n";
    return text;
}
