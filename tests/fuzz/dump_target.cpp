// libFuzzer target: roster_dump's reading of an arbitrary file. Each layout
// alone and all three at once (runs of several layouts) place the records,
// and the layout is chosen as roster_dump chooses it; the pieces must lie
// in file order within the file, records whole and of their layout's size,
// overlapping only where the placing says so, the counts agree with the
// pieces, and every record placed prints, raw and in UTF-8, as TSV and as
// CSV. Then the file is repaired in a temporary folder: a repair that
// succeeds leaves exactly the records kept and the original as the backup;
// one that refuses changes nothing; none removes a whole record.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "archive/layouts.h"
#include "archive/record_check.h"
#include "archive/records.h"
#include "dump/choosing.h"
#include "dump/placing.h"
#include "dump/printing.h"
#include "dump/repair.h"

namespace {

int sink = -1;
std::string folder;

const record_layout *const layouts[] = {&full_layout, &early::entry_layout, &early::first_layout};

[[noreturn]] void fault(const char *layout, const char *what)
{
    fprintf(stderr, "roster fuzz (dump, %s): %s\n", layout, what);
    abort();
}

void check(const char *name, const placing &p, size_t size)
{
    size_t at = 0, records = 0, torn = 0, tears = 0;
    for (const file_piece &piece : p.pieces) {
        if (piece.size == 0 || piece.offset + piece.size > size)
            fault(name, "a piece outside the file");
        if (piece.offset < at && (piece.torn || p.doubtful.empty()))
            fault(name, "pieces overlap where no placing says so");
        if (piece.offset > at)
            fault(name, "bytes in no piece");
        if (piece.torn) {
            torn += piece.size;
            ++tears;
        } else {
            if (!piece.layout || piece.size % piece.layout->size != 0)
                fault(name, "a piece of records is not a whole number of them");
            records += piece.size / piece.layout->size;
        }
        at = std::max(at, piece.offset + piece.size);
    }
    if (at != size)
        fault(name, "pieces end before the file");
    if (records != p.records || torn != p.torn_bytes || tears != p.tears)
        fault(name, "counts differ from the pieces");
}

union decoded {
    student full;
    early::student early;
};

// One printer for the run: its megabytes of buffer are made once.
printer shared;

void print_all(const record_layout &columns, const placing &placed, const unsigned char *data, bool csv, bool utf8)
{
    printer &p = shared;
    if (!printer_open(p, sink, csv, utf8, utf8))
        abort();
    print_header(p, columns);
    decoded rec;
    for (const file_piece &piece : placed.pieces)
        if (!piece.torn)
            for (size_t q = piece.offset; q < piece.offset + piece.size; q += piece.layout->size) {
                decode_record(*piece.layout, data + q, &rec);
                print_record_as(p, columns, *piece.layout, &rec);
            }
    if (!printer_finish(p))
        abort();
}

std::string read_all(const std::string &path)
{
    std::string s;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return "<none>";
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;)
        s.append(buf, n);
    fclose(f);
    return s;
}

void repair_in_folder(const layout_choice &c, const uint8_t *data, size_t size)
{
    const std::string path = folder + "/a.txt", backup = path + ".bak";
    unlink(backup.c_str());
    FILE *f = fopen(path.c_str(), "wb");
    if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0)
        abort();
    int status = repair_archive(path.c_str(), *c.layout, data, size, c.placed, c.certain);
    const std::string now = read_all(path), original(reinterpret_cast<const char *>(data), size);
    if (status != 0 || c.placed.tears == 0) {
        if (now != original || access(backup.c_str(), F_OK) == 0)
            fault("repair", "a refused repair changed the file");
        return;
    }
    std::string kept;
    for (const file_piece &piece : c.placed.pieces)
        if (!piece.torn)
            kept.append(original, piece.offset, piece.size);
    if (now != kept || read_all(backup) != original)
        fault("repair", "the repaired file is not the records kept, or the backup not the file");
    for (const file_piece &piece : c.placed.pieces)
        if (piece.torn)
            for (const record_layout *l : layouts)
                for (size_t q = piece.offset; q + l->size <= piece.offset + piece.size; ++q) {
                    record_shape s = shape_of(*l, data + q, 1);
                    if (s.flaws == 0 && s.empty_texts == 0 && s.well_formed && !s.zeros)
                        fault("repair", "a whole record was removed");
                }
}

bool same(const placing &a, const placing &b)
{
    if (a.pieces.size() != b.pieces.size() || a.runs.size() != b.runs.size() || a.records != b.records ||
        a.tears != b.tears || a.torn_bytes != b.torn_bytes || a.doubtful != b.doubtful ||
        a.ambiguous != b.ambiguous || a.cost != b.cost)
        return false;
    for (size_t i = 0; i < a.pieces.size(); ++i) {
        const file_piece &x = a.pieces[i], &y = b.pieces[i];
        if (x.offset != y.offset || x.size != y.size || x.torn != y.torn || x.kind != y.kind || x.layout != y.layout)
            return false;
    }
    for (size_t i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].layout != b.runs[i].layout || a.runs[i].offset != b.runs[i].offset ||
            a.runs[i].records != b.runs[i].records)
            return false;
    return true;
}

// The file read a window at a time (of a size the input picks) is placed
// as the bytes in memory are.
void streamed_as_in_memory(const layout_choice &c, const uint8_t *data, size_t size)
{
    const std::string path = folder + "/streamed";
    FILE *f = fopen(path.c_str(), "wb");
    if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0)
        abort();
    archive_bytes file;
    file.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0)
        abort();
    file.size = size;
    file.read_ahead = 1 + (size > 0 ? data[size - 1] * 7u % 1021u : 0);
    layout_choice streamed = choose_layout("a.txt", file);
    if (streamed.layout != c.layout || streamed.certain != c.certain || !same(streamed.placed, c.placed))
        fault("streamed", "a file read a window at a time is placed otherwise than in memory");
    for (const record_layout *layout : layouts)
        if (!same(place_records(*layout, file), place_records(*layout, data, size)))
            fault(layout->name, "a file read a window at a time is placed otherwise than in memory");
    if (file.failed)
        fault("streamed", "a read failed");
    close(file.fd);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp ? tmp : "/tmp") + "/roster-fuzz-dump-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (sink < 0 || !mkdtemp(buf.data()))
        abort();
    folder = buf.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const record_layout *layout : layouts) {
        placing p = place_records(*layout, data, size);
        check(layout->name, p, size);
        print_all(*layout, p, data, size % 2 == 0, size % 3 == 0);
    }
    placing all = place_layouts({layouts, 3}, data, size);
    check("all layouts", all, size);
    layout_choice c = choose_layout("a.txt", data, size);
    check("the layout chosen", c.placed, size);
    print_all(*c.layout, c.placed, data, size % 2 == 1, size % 3 == 1);
    streamed_as_in_memory(c, data, size);
    repair_in_folder(c, data, size);
    return 0;
}
