/*
 * Formats archive records as TSV or CSV lines, gathers them in the printer's text buffer and
 * writes them out in large blocks. printer_open must come first, since it sets the descriptor, the
 * format and the buffers; printer_finish must come last, since it writes what is still held and
 * reports failure. The formatting code handles GBK only: a block is turned into UTF-8, if asked
 * for, just as it is flushed. A failed write is remembered in the printer, and later output is
 * dropped without a word until printer_finish.
 */
#include "dump/printing.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "encoding/gbk.h"
#include "encoding/terminal_charset.h"
#include "platform/charset.h"
#include "platform/io.h"

namespace {

const size_t flush_at = 1u << 20;

// After the first failure nothing more is written, so `error` keeps the errno of the write that
// failed first.
void write_out(printer &p, const char *data, size_t size)
{
    if (!p.failed && write_all(p.fd, data, size) != size) {
        p.failed = true;
        p.error = errno;
    }
}

// Blocks end between appended pieces, since reserve flushes before a piece and not inside it. So
// no GBK pair is split across two conversions.
void flush(printer &p)
{
    if (p.utf8) {
        if (p.converted.size() < 3 * p.used)
            p.converted.resize(3 * p.used);
        write_out(p, p.converted.data(), gbk_to_utf8(*p.gbk, p.text.data(), p.used, p.converted.data()));
    } else {
        write_out(p, p.text.data(), p.used);
    }
    p.used = 0;
}

// Room for `size` more bytes.
char *reserve(printer &p, size_t size)
{
    // Only whoever fills the room moves `used` on, and the pointer holds only until the next
    // reserve, which may flush or resize the buffer.
    if (p.text.size() - p.used < size) {
        flush(p);
        if (p.text.size() < size)
            p.text.resize(size);
    }
    return p.text.data() + p.used;
}

void append(printer &p, const char *s, size_t len)
{
    std::memcpy(reserve(p, len), s, len);
    p.used += len;
}

bool tsv_escaped(unsigned char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == '\\';
}

bool csv_quoted(unsigned char c)
{
    return c == ',' || c == '"' || c == '\r' || c == '\n';
}

// A byte a terminal would act on (an escape sequence, a bell): shown as
// \033 where the output is a terminal, as ls shows such a name there.
bool control_byte(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

bool tsv_special(unsigned char c)
{
    return tsv_escaped(c);
}

bool tsv_special_shown(unsigned char c)
{
    return tsv_escaped(c) || control_byte(c);
}

bool csv_special(unsigned char c)
{
    return csv_quoted(c);
}

bool csv_special_shown(unsigned char c)
{
    return csv_quoted(c) || control_byte(c);
}

// Three digits whatever the value, so a digit that follows in the text can't be read as part of
// the escape: 0x7f gives 1, 7, 7, hence \177.
char *put_octal(char *to, unsigned char c)
{
    *to++ = '\\';
    *to++ = static_cast<char>('0' + (c >> 6));
    *to++ = static_cast<char>('0' + ((c >> 3) & 7));
    *to++ = static_cast<char>('0' + (c & 7));
    return to;
}

// Whether the bytes can be copied as they are: nothing `special`, and every
// lead byte followed by its trail byte.
bool plain_text(const unsigned char *s, size_t len, bool (*special)(unsigned char))
{
    // Steps by whole characters, so a trail byte of 0x5c is not taken for a backslash.
    for (size_t i = 0; i < len;) {
        size_t size = gbk_char_size(s, len, i);
        if (special(s[i]) || (size == 1 && is_gbk_lead(s[i])))
            return false;
        i += size;
    }
    return true;
}

// The character at s[i]: a whole pair copied, or a lone lead byte made "?".
// False when s[i] is a byte of its own, left to the caller.
bool put_pair(char *&to, const unsigned char *s, size_t len, size_t &i)
{
    // When true, `i` is left on the last byte used, for the caller's ++i to pass: a pair at 4 and
    // 5 leaves it at 5.
    if (!is_gbk_lead(s[i]))
        return false;
    if (gbk_char_size(s, len, i) == 2) {
        *to++ = static_cast<char>(s[i]);
        *to++ = static_cast<char>(s[++i]);
    } else {
        *to++ = '?';
    }
    return true;
}

// Tab, newline and return are control bytes too, so the escapes are tested first: a tab is \t on a
// terminal as well, not \011.
char *put_tsv_text(char *to, const unsigned char *s, size_t len, bool shown)
{
    if (plain_text(s, len, shown ? tsv_special_shown : tsv_special)) {
        std::memcpy(to, s, len);
        return to + len;
    }
    for (size_t i = 0; i < len; ++i) {
        unsigned char c = s[i];
        if (put_pair(to, s, len, i)) {
        } else if (tsv_escaped(c)) {
            *to++ = '\\';
            *to++ = c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
        } else if (shown && control_byte(c)) {
            to = put_octal(to, c);
        } else {
            *to++ = static_cast<char>(c);
        }
    }
    return to;
}

// The bytes that make RFC 4180 quote a field are all below 0x40, so they
// never occur inside a GBK character.
char *put_csv_text(char *to, const unsigned char *s, size_t len, bool shown)
{
    if (plain_text(s, len, shown ? csv_special_shown : csv_special)) {
        std::memcpy(to, s, len);
        return to + len;
    }
    bool quote = false;
    // On a terminal a newline comes out as \012 and so needs no quotes; elsewhere it is kept as it
    // is, inside quotes.
    for (size_t i = 0; i < len && !quote; ++i)
        quote = csv_quoted(s[i]) && !(shown && control_byte(s[i]));
    if (quote)
        *to++ = '"';
    for (size_t i = 0; i < len; ++i) {
        if (put_pair(to, s, len, i))
            continue;
        if (shown && control_byte(s[i])) {
            to = put_octal(to, s[i]);
            continue;
        }
        // A quote within the field is doubled: a"b becomes "a""b".
        if (s[i] == '"')
            *to++ = '"';
        *to++ = static_cast<char>(s[i]);
    }
    if (quote)
        *to++ = '"';
    return to;
}

// The member is copied out because it may not be aligned in the record. The longest long long
// takes 20 characters, so 24 are always enough.
template <typename T> char *put_number(char *to, const char *rec, size_t member)
{
    T v;
    std::memcpy(&v, rec + member, sizeof v);
    return std::to_chars(to, to + 24, v).ptr;
}

const char *line_end(const printer &p)
{
    return p.csv ? "\r\n" : "\n";
}

} // namespace

// On Windows the console works in the code page's GBK, shown as it is.
bool utf8_terminal(int fd)
{
    return io.is_terminal(fd) && typed_charset_of(terminal_charset_here()) == TYPED_UTF8;
}

bool printer_open(printer &p, int fd, bool csv, bool utf8, bool bom)
{
    p.fd = fd;
    p.csv = csv;
    p.shown = io.is_terminal(fd);
    p.text.resize(flush_at + 4096);
    p.utf8 = utf8;
    if (utf8) {
        p.gbk = gbk_utf8_table();
        if (!p.gbk) {
            io_error_message("roster_dump: no GBK to UTF-8 conversion: %s\n", std::strerror(errno));
            return false;
        }
        p.converted.resize(3 * p.text.size());
        io_writes_utf8(fd);
        // The mark is UTF-8 already, so it goes past the text buffer, which flush would convert as
        // GBK.
        if (bom)
            write_out(p, "\xef\xbb\xbf", 3);
    }
    return true;
}

// Skips zero fields just as print_record_as does, so names stand over their values when both get
// the same columns.
void print_header(printer &p, const record_layout &layout)
{
    const char sep = p.csv ? ',' : '\t';
    bool first = true;
    for (size_t i = 0; i < layout.count; ++i) {
        const layout_field &f = layout.fields[i];
        if (f.kind == FIELD_ZERO)
            continue;
        if (!first)
            append(p, &sep, 1);
        append(p, f.name, std::strlen(f.name));
        first = false;
    }
    append(p, line_end(p), std::strlen(line_end(p)));
}

void print_record(printer &p, const record_layout &layout, const void *record)
{
    print_record_as(p, layout, layout, record);
}

namespace {

const layout_field *field_named(const record_layout &layout, const char *name)
{
    for (size_t i = 0; i < layout.count; ++i)
        if (std::strcmp(layout.fields[i].name, name) == 0)
            return &layout.fields[i];
    return nullptr;
}

} // namespace

// Prints a record of one layout under the columns of another, matched by name. A column the record
// lacks still gets its separator, so later ones stay in place: with the second of three missing,
// 1,,3.
void print_record_as(printer &p, const record_layout &columns, const record_layout &layout, const void *record)
{
    const char *rec = static_cast<const char *>(record);
    const char sep = p.csv ? ',' : '\t';
    // Worst case: every text byte as four, quotes, separators, numbers.
    char *const start = reserve(p, 4 * layout.size + 32 * columns.count + 2);
    char *to = start;
    bool first = true;
    for (size_t i = 0; i < columns.count; ++i) {
        if (columns.fields[i].kind == FIELD_ZERO)
            continue;
        if (!first)
            *to++ = sep;
        first = false;
        // The same layout object needs no search by name.
        const layout_field *found = &columns == &layout ? &columns.fields[i] : field_named(layout, columns.fields[i].name);
        if (!found)
            continue;
        const layout_field &f = *found;
        switch (f.kind) {
        case FIELD_I64:
            to = put_number<long long>(to, rec, f.member);
            break;
        case FIELD_I32:
            to = put_number<int>(to, rec, f.member);
            break;
        case FIELD_TEXT: {
            const unsigned char *s = reinterpret_cast<const unsigned char *>(rec + f.member);
            // A text that fills its field has no ending zero, so the length is bounded by the
            // field's size.
            size_t len = strnlen(rec + f.member, f.size);
            to = p.csv ? put_csv_text(to, s, len, p.shown) : put_tsv_text(to, s, len, p.shown);
            break;
        }
        case FIELD_ZERO:
            break;
        }
    }
    if (p.csv)
        *to++ = '\r';
    *to++ = '\n';
    // Counts only what was written, not the worst case reserved.
    p.used += static_cast<size_t>(to - start);
}

// False if any write since printer_open failed, not just this last one.
bool printer_finish(printer &p)
{
    flush(p);
    if (p.failed) {
        io_error_message("roster_dump: cannot write the output: %s\n", io_reason(p.error).c_str());
        return false;
    }
    return true;
}
