// The record store. A packed record, 4-byte aligned inside a chunk of the
// arena, each part in the fields' order (archive/records.h); the offsets
// are today's:
//
//   0   the numbers, each in its width: num, age
//   12  one length byte per text: bits 0-6 how many bytes are kept, bit 7
//       set when a NUL lies among them (a typed NUL: the bytes after it are
//       archived but not shown)
//   18  the texts, one after another
//
// A text keeps its bytes up to the last one that is not NUL, so a record
// unpacked again is the record that was typed, byte for byte. Each function
// goes field by field through the table, one overload per kind of field:
// the fields are unrolled, as a browse of millions of rows wants them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "archive/layouts.h"
#include "records/huge_pages.h"
#include "records/knobs.h"
#include "records/student.h"

namespace {

const std::size_t chunk_bytes = std::size_t(1) << (chunk_shift + unit_shift);
static_assert(chunk_bytes == huge_page, "a chunk is one huge page");
const unsigned char has_nul = 0x80;
constexpr bool lengths_fit()
{
    for (const field_info &f : student_fields)
        if (f.kind == FIELD_TEXT && f.width > 0x7f)
            return false;
    return true;
}
static_assert(lengths_fit(), "a text's length fits in bits 0-6");

std::size_t kept(unsigned char length)
{
    return length & ~has_nul;
}

std::size_t rounded(std::size_t bytes)
{
    return (bytes + 3) & ~std::size_t(3);
}

std::size_t size_of(const char *packed)
{
    std::size_t bytes = packed_header;
    for (std::size_t t = 0; t < packed_texts(); ++t)
        bytes += kept(static_cast<unsigned char>(packed[packed_numbers() + t]));
    return rounded(bytes);
}

// Room for `bytes` at the arena's end; returns where it starts.
char *make_room(roster &list, std::size_t bytes, record_index &at)
{
    if (list.chunks.empty() || list.end + bytes > chunk_bytes) {
        if (list.chunks.size() >= test_knobs.store_chunk_limit) {
            // As running out of memory: the record indexes cannot reach further.
            if (std::new_handler ends = std::get_new_handler())
                ends();
            std::abort();
        }
        list.chunks.emplace_back(static_cast<char *>(huge_allocate(chunk_bytes)));
        list.end = 0;
    }
    at = record_index((list.chunks.size() - 1) << chunk_shift | list.end >> unit_shift);
    char *to = list.chunks.back().get() + list.end;
    list.end += bytes;
    list.used += bytes;
    return to;
}

// The records of the list written again, in list order, into a new arena.
void compact(roster &list)
{
    roster fresh;
    fresh.order.swap(list.order);
    fresh.numbers = list.numbers;
    for (record_index &rec : fresh.order) {
        const char *from = record_at(list, rec);
        std::size_t bytes = size_of(from);
        std::memcpy(make_room(fresh, bytes, rec), from, bytes);
    }
    fresh.listed = fresh.used;
    list = std::move(fresh);
}

text_view shown(const char *bytes, unsigned char length)
{
    std::size_t size = kept(length);
    if (length & has_nul)
        size = std::strlen(bytes);
    return {bytes, size};
}

// Where the next number, length byte and text of a packed record lie.
template <typename byte>
struct packed_cursor {
    byte *number, *length, *text;
    explicit packed_cursor(byte *record)
        : number(record), length(record + packed_numbers()), text(record + packed_header)
    {
    }
};
using reading = packed_cursor<const char>;
using writing = packed_cursor<char>;

// Each field by its kind: a number (long long or int) as its bytes, a text
// as its length byte and, unless they are copied with the others in one go
// (store), its bytes.
template <typename number>
void pack(writing &at, number value, bool)
{
    std::memcpy(at.number, &value, sizeof value);
    at.number += sizeof value;
}
void pack(writing &at, const word_view &t, bool with_bytes)
{
    *at.length++ = static_cast<char>(t.size | (t.nul ? has_nul : 0));
    if (with_bytes)
        std::memcpy(at.text, t.data, t.size);
    at.text += t.size;
}

// The texts' bytes as one run, while each text begins where the one before
// it ends.
struct text_run {
    const char *begin = nullptr, *end = nullptr;
    bool joined = true;
};
template <typename number>
void follow(text_run &, number)
{
}
void follow(text_run &run, const word_view &t)
{
    if (!run.begin)
        run.begin = run.end = t.data;
    run.joined = run.joined && t.data == run.end;
    run.end = t.data + t.size;
}

template <typename number>
void read(reading &at, number &value)
{
    std::memcpy(&value, at.number, sizeof value);
    at.number += sizeof value;
}
void read(reading &at, text_view &t)
{
    unsigned char length = static_cast<unsigned char>(*at.length++);
    t = shown(at.text, length);
    at.text += kept(length);
}

// Into a record as typed: a text zero-filled to its width.
template <std::size_t width>
void read(reading &at, char (&text)[width])
{
    std::size_t n = kept(static_cast<unsigned char>(*at.length++));
    std::memcpy(text, at.text, n);
    at.text += n;
}

std::size_t text_bytes(long long)
{
    return 0;
}
std::size_t text_bytes(int)
{
    return 0;
}
std::size_t text_bytes(const word_view &t)
{
    return t.size;
}

// A record's field as typed, the text up to its last byte that is not NUL.
template <typename number>
number typed(number value)
{
    return value;
}
template <std::size_t width>
word_view typed(const char (&text)[width])
{
    std::size_t n = width;
    while (n > 0 && text[n - 1] == '\0')
        --n;
    return {text, n, std::memchr(text, 0, n) != nullptr};
}

} // namespace

knobs test_knobs = {std::size_t(1) << (32 - chunk_shift), true};

void chunk_release::operator()(char *chunk) const
{
    huge_release(chunk);
}

record_index store(roster &list, const typed_record &rec)
{
    std::size_t bytes = packed_header;
#define TEXT_BYTES(member, kind, width, label) bytes += text_bytes(rec.member);
    STUDENT_FIELDS(TEXT_BYTES)
#undef TEXT_BYTES
    // The entry's answers lie one after another (create.cpp): their bytes
    // are then copied in one go, as a call of memcpy for each short text
    // costs more than the copy.
    text_run run;
#define FOLLOW(member, kind, width, label) follow(run, rec.member);
    STUDENT_FIELDS(FOLLOW)
#undef FOLLOW
    record_index at;
    writing to(make_room(list, rounded(bytes), at));
    if (run.joined && run.end != run.begin && run.begin != to.text)
        std::memcpy(to.text, run.begin, std::size_t(run.end - run.begin));
#define PACK(member, kind, width, label) pack(to, rec.member, !run.joined);
    STUDENT_FIELDS(PACK)
#undef PACK
    return at;
}

record_index store(roster &list, const student &rec)
{
    // The same record again when it is unpacked, and the same block in the archive.
    typed_record typed_rec;
#define TYPED(member, kind, width, label) typed_rec.member = typed(rec.member);
    STUDENT_FIELDS(TYPED)
#undef TYPED
    return store(list, typed_rec);
}

void insert(roster &list, record_index rec)
{
    list.order.push_back(rec);
    list.listed += size_of(record_at(list, rec));
    number_summary &s = list.numbers;
    std::uint64_t k = sort_key(num_of(list, rec));
    s.lo = k < s.lo ? k : s.lo;
    s.hi = k > s.hi ? k : s.hi;
    ++s.top[k >> (64 - top_bits)];
    ++s.counted;
}

std::size_t search_num(const roster &list, long long num)
{
    std::size_t pos = 0;
    while (pos < list.order.size() && num_of(list, list.order[pos]) != num)
        ++pos;
    return pos;
}

void take_out(roster &list, std::size_t pos)
{
    list.listed -= size_of(record_at(list, list.order[pos]));
    list.numbers.whole = false;
    list.order.erase(list.order.begin() + std::ptrdiff_t(pos));
    if (list.used - list.listed > list.used / 2)
        compact(list);
}

record_view view(const roster &list, record_index rec)
{
    reading from(record_at(list, rec));
    record_view v;
#define READ(member, kind, width, label) read(from, v.member);
    STUDENT_FIELDS(READ)
#undef READ
    return v;
}

void unpack(const roster &list, record_index rec, student &to)
{
    reading from(record_at(list, rec));
    to = student();
#define READ(member, kind, width, label) read(from, to.member);
    STUDENT_FIELDS(READ)
#undef READ
}

void encode_archived(const roster &list, record_index rec, unsigned char *block)
{
    student s;
    unpack(list, rec, s);
    encode_record(full_layout, &s, block);
}
