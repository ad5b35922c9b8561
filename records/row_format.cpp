#include "records/row_format.h"

#include <cstdint>
#include <cstring>

#include "records/short_copy.h"

namespace {

// Room written past a field's end: spaces and short copies go in whole words.
const size_t slack = 16;

// Literal text up to the next conversion (a "%%" is then refused as one).
void take_text(const char *&p, std::string &to)
{
    while (*p && *p != '%')
        to += *p++;
}

// A row's pieces are written inline: calls cost more than these small copies,
// and in roster_full, where every call is counted, far more (bench/run).
#define ROW_PIECE [[gnu::always_inline]] inline

// Up to `slack` spaces as two words, else a run of them.
ROW_PIECE char *pad(char *to, size_t count)
{
    if (count <= slack) {
        const std::uint64_t spaces = 0x2020202020202020ull;
        std::memcpy(to, &spaces, 8);
        std::memcpy(to + 8, &spaces, 8);
    } else {
        std::memset(to, ' ', count);
    }
    return to + count;
}

// `size` bytes at `from`, padded to the field's width.
ROW_PIECE char *put_padded(char *to, const field_format &field, const char *from, size_t size)
{
    size_t fill = field.width > size ? field.width - size : 0;
    if (!field.left)
        to = pad(to, fill);
    to = short_copy(to, from, size);
    if (field.left)
        to = pad(to, fill);
    return to;
}

ROW_PIECE char *put_literal(char *to, const std::string &text)
{
    return short_copy(to, text.data(), text.size());
}

const size_t longest_number = 20; // "-9223372036854775808"

// "00" to "99": digits are written two at a time.
const char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of `value` and its sign, ending at `end`; returns where they begin.
ROW_PIECE char *digits_of(char *end, long long value)
{
    // In unsigned arithmetic, so that the most negative value has its magnitude.
    unsigned long long m = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                     : static_cast<unsigned long long>(value);
    char *d = end;
    // Eight digits at a time from the low end while more are left: the four
    // pairs of a block depend on one division, not each on the one before.
    while (m >= 100000000) {
        unsigned long long q = m / 100000000;
        unsigned block = unsigned(m - q * 100000000), high = block / 10000, low = block % 10000;
        m = q;
        d -= 8;
        std::memcpy(d, digit_pairs + high / 100 * 2, 2);
        std::memcpy(d + 2, digit_pairs + high % 100 * 2, 2);
        std::memcpy(d + 4, digit_pairs + low / 100 * 2, 2);
        std::memcpy(d + 6, digit_pairs + low % 100 * 2, 2);
    }
    while (m >= 100) {
        unsigned pair = unsigned(m % 100) * 2;
        m /= 100;
        d -= 2;
        std::memcpy(d, digit_pairs + pair, 2);
    }
    if (m >= 10) {
        d -= 2;
        std::memcpy(d, digit_pairs + m * 2, 2);
    } else {
        *--d = static_cast<char>('0' + m);
    }
    if (value < 0)
        *--d = '-';
    return d;
}

ROW_PIECE char *number_at(char *to, const field_format &field, long long value)
{
    char digits[longest_number];
    char *end = digits + sizeof digits, *d = digits_of(end, value);
    to = put_literal(to, field.lead);
    to = put_padded(to, field, d, size_t(end - d));
    return put_literal(to, field.trail);
}

ROW_PIECE char *text_at(char *to, const field_format &field, const char *text, size_t size)
{
    to = put_literal(to, field.lead);
    to = put_padded(to, field, text, size);
    return put_literal(to, field.trail);
}

// A field of a row by its kind.
ROW_PIECE char *field_at(char *to, const field_format &field, long long value)
{
    return number_at(to, field, value);
}
ROW_PIECE char *field_at(char *to, const field_format &field, int value)
{
    return number_at(to, field, value);
}
ROW_PIECE char *field_at(char *to, const field_format &field, const text_view &text)
{
    return text_at(to, field, text.data, text.size);
}

// The conversion a field of that kind takes, and the most it can print.
constexpr char conversion_of(field_kind kind)
{
    return kind == FIELD_I64 ? 'L' : kind == FIELD_I32 ? 'd' : 's';
}
constexpr size_t longest_of(field_kind kind, size_t width)
{
    return kind == FIELD_TEXT ? width : longest_number;
}

} // namespace

char *put_number(char *to, const field_format &field, long long value)
{
    return number_at(to, field, value);
}

char *put_text(char *to, const field_format &field, const char *text, size_t size)
{
    return text_at(to, field, text, size);
}

bool compile_field(const char *format, field_format &field)
{
    field = field_format();
    const char *p = format;
    take_text(p, field.lead);
    if (*p++ != '%')
        return false;
    if (*p == '-') {
        field.left = true;
        ++p;
    }
    if (*p == '0') // zero padding is not in the set
        return false;
    while (*p >= '0' && *p <= '9')
        field.width = field.width * 10 + size_t(*p++ - '0');
    if (p[0] == 'l' && p[1] == 'l' && p[2] == 'd') {
        field.conversion = 'L';
        p += 3;
    } else if (*p == 'd' || *p == 's') {
        field.conversion = *p++;
    } else {
        return false;
    }
    take_text(p, field.trail);
    return *p == '\0' && field.width < 4096;
}

size_t field_room(const field_format &field, size_t longest)
{
    return field.lead.size() + (field.width > longest ? field.width : longest) + field.trail.size() +
           slack;
}

bool compile_row(const table_layout &layout, row_format &row)
{
#define COMPILE_FIELD(member, kind, width, label)                                                  \
    if (!compile_field(layout.member, row.member) || row.member.conversion != conversion_of(kind)) \
        return false;
    STUDENT_FIELDS(COMPILE_FIELD)
#undef COMPILE_FIELD
    return true;
}

size_t row_room(const row_format &row)
{
    size_t room = 0;
#define FIELD_ROOM(member, kind, width, label) room += field_room(row.member, longest_of(kind, width));
    STUDENT_FIELDS(FIELD_ROOM)
#undef FIELD_ROOM
    return room;
}

char *put_row(char *to, const row_format &row, const record_view &rec)
{
#define PUT_FIELD(member, kind, width, label) to = field_at(to, row.member, rec.member);
    STUDENT_FIELDS(PUT_FIELD)
#undef PUT_FIELD
    return to;
}
