// The full edition's records and the record list. A record is kept packed
// in an arena, its numbers and then each text as its length and bytes;
// the list is an order of record indexes. Records are read through views.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// A record as it is typed or edited (student): each text NUL-ended inside
// its width, as the line reads fill it.
#include "archive/records.h"
#include "console/readers/readers.h"

// Where a record starts in the arena, in 4-byte units.
using record_index = std::uint32_t;

// The arena's chunks are 2 MB, one huge page each: a browse reads a large
// arena all over, and on small pages nearly every record would cost a miss
// in the address cache.
const unsigned unit_shift = 2;                // indexes count 4-byte units
const unsigned chunk_shift = 21 - unit_shift; // units in a chunk, as a shift
// Gives an arena chunk back.
struct chunk_release {
    void operator()(char *chunk) const;
};

// A number as the browse sort keys it: unsigned, in the same order.
inline std::uint64_t sort_key(long long num)
{
    return static_cast<std::uint64_t>(num) ^ (std::uint64_t(1) << 63);
}

// The sort's first look at the list's numbers, taken as each record is
// inserted while it is still in the cache (radix_sort.cpp): the lowest and
// highest key, and how many keys have each value of their top 11 bits.
// Once a record has been taken out it no longer tells the list's numbers
// (`whole` false), and the sort reads them itself.
const unsigned top_bits = 11;
struct number_summary {
    bool whole = true;
    std::size_t counted = 0;
    std::uint64_t lo = ~std::uint64_t(0), hi = 0;
    std::uint32_t top[std::size_t(1) << top_bits] = {};
};

struct roster {
    std::vector<std::unique_ptr<char[], chunk_release>> chunks; // the arena
    std::size_t end = 0;                         // bytes used of the last chunk
    std::size_t used = 0, listed = 0;            // bytes of all records, of those in the list
    std::vector<record_index> order;             // the list, head first
    number_summary numbers;                      // of the records in `order`
};

// A text as "%s" shows it: up to its first NUL.
struct text_view {
    const char *data;
    std::size_t size;
};

// How a field is held in a record's view (as shown) and in a typed record.
template <field_kind kind>
struct field_view {
    using type = text_view;
};
template <field_kind kind>
struct typed_field {
    using type = word_view;
};
template <>
struct field_view<FIELD_I64> {
    using type = long long;
};
template <>
struct typed_field<FIELD_I64> {
    using type = long long;
};
template <>
struct field_view<FIELD_I32> {
    using type = int;
};
template <>
struct typed_field<FIELD_I32> {
    using type = int;
};

// One record's fields, read out of the arena.
struct record_view {
#define RECORD_VIEW_MEMBER(member, kind, width, label) field_view<kind>::type member;
    STUDENT_FIELDS(RECORD_VIEW_MEMBER)
#undef RECORD_VIEW_MEMBER
};

// A record as the entry dialogue reads it: each text its bytes as typed,
// as the line read gives a word. A typed NUL among them (`nul`) is kept for
// the archive and ends the text as shown.
struct typed_record {
#define TYPED_RECORD_MEMBER(member, kind, width, label) typed_field<kind>::type member;
    STUDENT_FIELDS(TYPED_RECORD_MEMBER)
#undef TYPED_RECORD_MEMBER
};

// A packed record: the numbers in field order, one length byte per text,
// then the texts' bytes (store.cpp). The number comes first: the sort and
// the search read it alone.
constexpr std::size_t packed_numbers()
{
    std::size_t bytes = 0;
    for (const field_info &f : student_fields)
        bytes += f.kind == FIELD_TEXT ? 0 : f.width;
    return bytes;
}
constexpr std::size_t packed_texts()
{
    std::size_t count = 0;
    for (const field_info &f : student_fields)
        count += f.kind == FIELD_TEXT;
    return count;
}
const std::size_t packed_header = packed_numbers() + packed_texts();
// The longest record that is typed: every text one byte short of its width.
constexpr std::size_t longest_packed()
{
    std::size_t bytes = packed_header;
    for (const field_info &f : student_fields)
        bytes += f.kind == FIELD_TEXT ? f.width - 1 : 0;
    return bytes;
}
static_assert(field_num == 0 && student_fields[field_num].kind == FIELD_I64, "the number leads a packed record");

// Where the texts of the next record stored will lie, when the arena's last
// chunk has room for the longest: the entry reads its answers straight
// there, and the store then finds them in place. Else `otherwise`.
[[gnu::always_inline]] inline char *next_texts(roster &list, char *otherwise)
{
    const std::size_t chunk = std::size_t(1) << (chunk_shift + unit_shift);
    const std::size_t longest = (longest_packed() + 3) & ~std::size_t(3);
    if (list.chunks.empty() || list.end + longest > chunk)
        return otherwise;
    return list.chunks.back().get() + list.end + packed_header;
}

// Packs a record at the arena's end; it is not in the list yet. Its texts
// may lie there already (next_texts), one after another.
record_index store(roster &list, const typed_record &rec);
record_index store(roster &list, const student &rec);
// Appends a stored record at the tail.
void insert(roster &list, record_index rec);
// The list position of the first record with `num`, or list.order.size().
std::size_t search_num(const roster &list, long long num);
// Takes the record at list position `pos` out of the list; its room is reused
// once the arena is more than half waste (record indexes then change).
void take_out(roster &list, std::size_t pos);

record_view view(const roster &list, record_index rec);

// Where a record's bytes start. Inline, with num_of: the sort and the table
// run them for every record.
inline const char *record_at(const roster &list, record_index rec)
{
    return list.chunks[rec >> chunk_shift].get() + (std::size_t(rec & ((1u << chunk_shift) - 1)) << unit_shift);
}

inline long long num_of(const roster &list, record_index rec)
{
    long long num;
    std::memcpy(&num, record_at(list, rec), 8);
    return num;
}

// The record as typed: texts NUL-ended and zero-filled to their widths.
void unpack(const roster &list, record_index rec, student &to);
// The record's block of the archive file.
void encode_archived(const roster &list, record_index rec, unsigned char *block);
