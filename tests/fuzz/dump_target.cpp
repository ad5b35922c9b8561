// libFuzzer target: roster_dump's reading of an arbitrary file. Each layout
// places the records; the pieces must cover the file in order, records
// whole and of the layout's size, the counts agree with the pieces, and
// every record placed prints, raw and in UTF-8, as TSV and as CSV.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "archive/layouts.h"
#include "archive/records.h"
#include "dump/placing.h"
#include "dump/printing.h"

namespace {

int sink = -1;

const record_layout *const layouts[] = {&full_layout, &early::entry_layout, &early::first_layout};

[[noreturn]] void fault(const record_layout &layout, const char *what)
{
    fprintf(stderr, "roster fuzz (dump, %s layout): %s\n", layout.name, what);
    abort();
}

void check(const record_layout &layout, const placing &p, size_t size)
{
    size_t at = 0, records = 0, torn = 0, tears = 0;
    bool last_torn = false;
    for (const file_piece &piece : p.pieces) {
        if (piece.offset != at || piece.size == 0)
            fault(layout, "pieces do not cover the file in order");
        if (piece.torn) {
            if (last_torn && at > 0)
                fault(layout, "two torn pieces side by side");
            torn += piece.size;
            ++tears;
        } else {
            if (piece.size % layout.size != 0)
                fault(layout, "a piece of records is not a whole number of them");
            records += piece.size / layout.size;
        }
        last_torn = piece.torn;
        at += piece.size;
    }
    if (at != size)
        fault(layout, "pieces end before the file");
    if (records != p.records || torn != p.torn_bytes || tears != p.tears)
        fault(layout, "counts differ from the pieces");
    if (p.tears == 0 && size % layout.size != 0)
        fault(layout, "a file of part records without a tear");
}

union decoded {
    student full;
    early::student early;
};

// One printer for the run: its megabytes of buffer are made once.
printer shared;

void print_all(const record_layout &layout, const placing &placed, const unsigned char *data, bool csv, bool utf8)
{
    printer &p = shared;
    if (!printer_open(p, sink, csv, utf8, utf8))
        abort();
    print_header(p, layout);
    decoded rec;
    for (const file_piece &piece : placed.pieces)
        if (!piece.torn)
            for (size_t q = piece.offset; q < piece.offset + piece.size; q += layout.size) {
                decode_record(layout, data + q, &rec);
                print_record(p, layout, &rec);
            }
    if (!printer_finish(p))
        abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink < 0)
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const record_layout *layout : layouts) {
        placing p = place_records(*layout, data, size);
        check(*layout, p, size);
        print_all(*layout, p, data, size % 2 == 0, size % 3 == 0);
    }
    return 0;
}
