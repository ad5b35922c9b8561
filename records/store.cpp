// The record store. A packed record, 4-byte aligned inside a chunk of the arena:
//
//   0   num, 8 bytes      8   age, 4 bytes
//   12  one length byte per text: bits 0-6 how many bytes are kept, bit 7 set
//       when a NUL lies among them (a typed NUL: the bytes after it are
//       archived but not shown)
//   18  the texts, one after another
//
// A text keeps its bytes up to the last one that is not NUL, so a record
// unpacked again is the record that was typed, byte for byte.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#if __has_include(<sys/mman.h>) // not on Windows
#include <sys/mman.h>
#endif

#include "archive/layouts.h"
#include "records/student.h"

namespace {

const std::size_t chunk_bytes = std::size_t(1) << (chunk_shift + unit_shift);
const std::size_t max_chunks = std::size_t(1) << (32 - chunk_shift);
const std::size_t header = 18;
const unsigned char has_nul = 0x80;

struct text_slot {
    std::size_t offset, width;
};
const text_slot texts_at[] = {
    {offsetof(student, name), sizeof(student::name)},
    {offsetof(student, sex), sizeof(student::sex)},
    {offsetof(student, birthday), sizeof(student::birthday)},
    {offsetof(student, tel), sizeof(student::tel)},
    {offsetof(student, email), sizeof(student::email)},
    {offsetof(student, addr), sizeof(student::addr)},
};
const std::size_t text_count = sizeof texts_at / sizeof texts_at[0];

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
    std::size_t bytes = header;
    for (std::size_t t = 0; t < text_count; ++t)
        bytes += kept(static_cast<unsigned char>(packed[12 + t]));
    return rounded(bytes);
}

// Room for `bytes` at the arena's end; returns where it starts.
char *make_room(roster &list, std::size_t bytes, record_index &at)
{
    if (list.chunks.empty() || list.end + bytes > chunk_bytes) {
        if (list.chunks.size() == max_chunks) {
            // As running out of memory: the record indexes cannot reach further.
            std::fputs("roster: the records take more than 16 GiB\n", stderr);
            std::abort();
        }
        void *chunk = ::operator new(chunk_bytes, std::align_val_t(chunk_bytes));
#ifdef MADV_HUGEPAGE // not on Windows
        madvise(chunk, chunk_bytes, MADV_HUGEPAGE);
#endif
        list.chunks.emplace_back(static_cast<char *>(chunk));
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

} // namespace

void chunk_release::operator()(char *chunk) const
{
    ::operator delete(chunk, std::align_val_t(chunk_bytes));
}

record_index store(roster &list, const typed_record &rec)
{
    const word_view *from[text_count] = {&rec.name, &rec.sex, &rec.birthday, &rec.tel, &rec.email, &rec.addr};
    std::size_t bytes = header;
    for (const word_view *t : from)
        bytes += t->size;
    record_index at;
    char *to = make_room(list, rounded(bytes), at);
    std::memcpy(to, &rec.num, 8);
    std::memcpy(to + 8, &rec.age, 4);
    char *text = to + header;
    for (std::size_t t = 0; t < text_count; ++t) {
        to[12 + t] = static_cast<char>(from[t]->size | (from[t]->nul ? has_nul : 0));
        std::memcpy(text, from[t]->data, from[t]->size);
        text += from[t]->size;
    }
    return at;
}

record_index store(roster &list, const student &rec)
{
    // Each text up to its last byte that is not NUL: the same record again
    // when it is unpacked, and the same block in the archive.
    const char *from = reinterpret_cast<const char *>(&rec);
    word_view texts[text_count];
    for (std::size_t t = 0; t < text_count; ++t) {
        const char *text = from + texts_at[t].offset;
        std::size_t n = texts_at[t].width;
        while (n > 0 && text[n - 1] == '\0')
            --n;
        texts[t] = {text, n, std::memchr(text, 0, n) != nullptr};
    }
    return store(list, typed_record{rec.num, rec.age, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]});
}

void insert(roster &list, record_index rec)
{
    list.order.push_back(rec);
    list.listed += size_of(record_at(list, rec));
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
    list.order.erase(list.order.begin() + std::ptrdiff_t(pos));
    if (list.used - list.listed > list.used / 2)
        compact(list);
}

record_view view(const roster &list, record_index rec)
{
    const char *p = record_at(list, rec);
    const unsigned char *lengths = reinterpret_cast<const unsigned char *>(p + 12);
    record_view v;
    std::memcpy(&v.num, p, 8);
    std::memcpy(&v.age, p + 8, 4);
    text_view *to[text_count] = {&v.name, &v.sex, &v.birthday, &v.tel, &v.email, &v.addr};
    p += header;
    for (std::size_t t = 0; t < text_count; ++t) {
        *to[t] = shown(p, lengths[t]);
        p += kept(lengths[t]);
    }
    return v;
}

void unpack(const roster &list, record_index rec, student &to)
{
    const char *p = record_at(list, rec);
    to = student();
    std::memcpy(&to.num, p, 8);
    std::memcpy(&to.age, p + 8, 4);
    const unsigned char *lengths = reinterpret_cast<const unsigned char *>(p + 12);
    p += header;
    char *into = reinterpret_cast<char *>(&to);
    for (std::size_t t = 0; t < text_count; ++t) {
        std::memcpy(into + texts_at[t].offset, p, kept(lengths[t]));
        p += kept(lengths[t]);
    }
}

void encode_archived(const roster &list, record_index rec, unsigned char *block)
{
    student s;
    unpack(list, rec, s);
    encode_record(full_layout, &s, block);
}
