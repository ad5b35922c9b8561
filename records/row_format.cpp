#include "records/row_format.h"

#include <cstring>

namespace {

// The row is printed a million times over in a large browse; these are
// inlined so that roster_full's call-graph profiling does not count them.
#define ROW_INLINE [[gnu::always_inline]] inline

// Literal text up to the next conversion (a "%%" is then refused as one).
void take_text(const char *&p, std::string &to)
{
    while (*p && *p != '%')
        to += *p++;
}

ROW_INLINE char *pad(char *to, size_t count)
{
    std::memset(to, ' ', count);
    return to + count;
}

// `size` bytes at `from`, padded to the field's width.
ROW_INLINE char *put_padded(char *to, const field_format &field, const char *from, size_t size)
{
    size_t fill = field.width > size ? field.width - size : 0;
    if (!field.left)
        to = pad(to, fill);
    std::memcpy(to, from, size);
    to += size;
    if (field.left)
        to = pad(to, fill);
    return to;
}

ROW_INLINE char *put_literal(char *to, const std::string &text)
{
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
}

const size_t longest_number = 20; // "-9223372036854775808"

ROW_INLINE char *number_at(char *to, const field_format &field, long long value)
{
    // Digits from the right, in unsigned arithmetic so that the most
    // negative value has its magnitude.
    char digits[longest_number];
    char *d = digits + sizeof digits;
    unsigned long long m = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                     : static_cast<unsigned long long>(value);
    do
        *--d = static_cast<char>('0' + m % 10);
    while (m /= 10);
    if (value < 0)
        *--d = '-';
    to = put_literal(to, field.lead);
    to = put_padded(to, field, d, size_t(digits + sizeof digits - d));
    return put_literal(to, field.trail);
}

ROW_INLINE char *text_at(char *to, const field_format &field, const char *text, size_t size)
{
    to = put_literal(to, field.lead);
    to = put_padded(to, field, text, size);
    return put_literal(to, field.trail);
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
    return field.lead.size() + (field.width > longest ? field.width : longest) + field.trail.size();
}

bool compile_row(const table_layout &layout, row_format &row)
{
    struct {
        const char *format;
        field_format &field;
        char kind;
    } fields[] = {
        {layout.num, row.num, 'L'},           {layout.name, row.name, 's'},
        {layout.age, row.age, 'd'},           {layout.sex, row.sex, 's'},
        {layout.birthday, row.birthday, 's'}, {layout.tel, row.tel, 's'},
        {layout.email, row.email, 's'},       {layout.addr, row.addr, 's'},
    };
    for (auto &f : fields)
        if (!compile_field(f.format, f.field) || f.field.conversion != f.kind)
            return false;
    return true;
}

size_t row_room(const row_format &row)
{
    const student *s = nullptr;
    return field_room(row.num, longest_number) + field_room(row.name, sizeof s->name) +
           field_room(row.age, longest_number) + field_room(row.sex, sizeof s->sex) +
           field_room(row.birthday, sizeof s->birthday) + field_room(row.tel, sizeof s->tel) +
           field_room(row.email, sizeof s->email) + field_room(row.addr, sizeof s->addr);
}

char *put_row(char *to, const row_format &row, const student *rec)
{
    // A text field is NUL-terminated inside its width.
    auto text = [&](const field_format &f, const char *s, size_t width) {
        to = text_at(to, f, s, strnlen(s, width));
    };
    to = number_at(to, row.num, rec->num);
    text(row.name, rec->name, sizeof rec->name);
    to = number_at(to, row.age, rec->age);
    text(row.sex, rec->sex, sizeof rec->sex);
    text(row.birthday, rec->birthday, sizeof rec->birthday);
    text(row.tel, rec->tel, sizeof rec->tel);
    text(row.email, rec->email, sizeof rec->email);
    text(row.addr, rec->addr, sizeof rec->addr);
    return to;
}
