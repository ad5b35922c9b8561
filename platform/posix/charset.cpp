// The conversions on POSIX: iconv, each opened once for the run.
#include "platform/charset.h"

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>

#include <strings.h>

#include "encoding/gbk.h"
#include "platform/gbk_utf8.h"
#include "platform/io.h"
#include "platform/posix/state.h"

namespace {

posix_conversions &typed = posix_run.conversions;

using fallback_function = bool (*)(const char *, size_t, std::string &);

// Runs iconv over all of `in`, appending to `to`. An input character that
// cannot be converted is skipped, `length` bytes of it, and replaced by what
// `fallback` makes of it, if anything, else by "?"; by "??" for a two-byte
// one when `keep_columns`. Returns the number of bytes at the end that form
// an incomplete character.
size_t convert_all(iconv_t cd, const char *in, size_t left, std::string &to,
                   size_t (*length)(const char *, size_t), bool keep_columns, fallback_function fallback = nullptr)
{
    char chunk[4096];
    char *src = const_cast<char *>(in);
    while (left > 0) {
        char *dst = chunk;
        size_t room = sizeof chunk;
        size_t r = iconv(cd, &src, &left, &dst, &room);
        to.append(chunk, size_t(dst - chunk));
        if (r != size_t(-1) || errno == E2BIG)
            continue;
        if (errno == EINVAL)
            return left;
        size_t skip = length(src, left);
        if (!fallback || !fallback(src, skip, to))
            to.append(skip == 2 && keep_columns ? 2 : 1, '?');
        src += skip;
        left -= skip;
    }
    return 0;
}

// The length of a GBK character the terminal cannot show; "??" for a
// two-byte one keeps the columns where a GBK console puts them.
size_t gbk_length(const char *p, size_t left)
{
    return gbk_char_size(p, left, 0);
}

// The length of a typed character GBK cannot hold, measured by decoding
// that one character; 1 when it is not valid at all.
size_t typed_length(const char *p, size_t left)
{
    char *src = const_cast<char *>(p);
    char wide[4];
    char *dst = wide;
    size_t room = sizeof wide, before = left;
    iconv(typed.measure, nullptr, nullptr, nullptr, nullptr);
    iconv(typed.measure, &src, &left, &dst, &room);
    return before - left > 0 ? before - left : 1;
}

bool is_utf8(const std::string &charset)
{
    return strcasecmp(charset.c_str(), "UTF-8") == 0 || strcasecmp(charset.c_str(), "UTF8") == 0;
}

// A private use character typed at a UTF-8 terminal that the screen shows
// for a GBK code (the codes GBK leaves to the user): that code, appended to
// `to`, so that what shows is what is stored. False for any other.
bool private_use_to_gbk(const char *p, size_t size, std::string &to)
{
    const unsigned char *u = reinterpret_cast<const unsigned char *>(p);
    if (!typed.from_utf8 || size != 3 || (u[0] & 0xf0) != 0xe0)
        return false;
    unsigned code = (u[0] & 0x0fu) << 12 | (u[1] & 0x3fu) << 6 | (u[2] & 0x3fu);
    const gbk_table *table = gbk_utf8_table();
    unsigned gbk = table ? gbk_of_private_use(*table, code) : 0;
    if (gbk == 0)
        return false;
    to += static_cast<char>(gbk >> 8);
    to += static_cast<char>(gbk & 0xff);
    return true;
}

struct output_cookie {
    int fd;
    iconv_t cd; // none at a GB18030 terminal
    std::string held; // the first byte of a GBK character cut by a flush
    std::string converted;
    const gbk_table *utf8; // to UTF-8 through roster_dump's table, byte for byte as it prints
};

// GB18030 holds every GBK pair as it is; only the code page's one-byte euro
// sign, 0x80, is no character there: its euro is A2 E3.
void gbk_to_gb18030(const char *from, size_t size, std::string &to)
{
    const unsigned char *s = reinterpret_cast<const unsigned char *>(from);
    for (size_t i = 0; i < size; ++i) {
        if (gbk_char_size(s, size, i) == 2) {
            to.append(from + i, 2);
            ++i;
        } else if (s[i] == 0x80) {
            to += "\xa2\xe3";
        } else {
            to += from[i];
        }
    }
}

ssize_t cookie_write(void *c, const char *buf, size_t size)
{
    output_cookie &o = *static_cast<output_cookie *>(c);
    std::string data = o.held;
    data.append(buf, size);
    o.converted.clear();
    size_t cut;
    if (o.utf8) {
        cut = gbk_cut_at_end(data.data(), data.size());
        o.converted.resize(3 * data.size());
        o.converted.resize(gbk_to_utf8(*o.utf8, data.data(), data.size() - cut, &o.converted[0]));
    } else if (o.cd == no_iconv) {
        cut = gbk_cut_at_end(data.data(), data.size());
        gbk_to_gb18030(data.data(), data.size() - cut, o.converted);
    } else {
        cut = convert_all(o.cd, data.data(), data.size(), o.converted, gbk_length, true);
    }
    o.held.assign(data, data.size() - cut, cut);
    return write_all(o.fd, o.converted.data(), o.converted.size()) == o.converted.size() ? ssize_t(size) : -1;
}

int cookie_close(void *c)
{
    output_cookie *o = static_cast<output_cookie *>(c);
    bool ok = o->held.empty() || write_all(o->fd, "?", 1) == 1;
    if (o->cd != no_iconv)
        iconv_close(o->cd);
    delete o;
    return ok ? 0 : -1;
}

} // namespace

bool locale_codeset(std::string &codeset)
{
    std::string before = setlocale(LC_CTYPE, nullptr);
    bool installed = setlocale(LC_CTYPE, "") != nullptr;
    if (installed)
        codeset = nl_langinfo(CODESET);
    setlocale(LC_CTYPE, before.c_str());
    return installed;
}

FILE *open_converting_output(int fd, const std::string &charset)
{
    const bool gb18030 = strcasecmp(charset.c_str(), "GB18030") == 0;
    iconv_t cd = gb18030 ? no_iconv : iconv_open(charset.c_str(), "GBK");
    if (cd == no_iconv && !gb18030)
        return nullptr;
    const bool utf8 = is_utf8(charset);
    output_cookie *o = new output_cookie{fd, cd, {}, {}, utf8 ? gbk_utf8_table() : nullptr};
    cookie_io_functions_t io = {nullptr, cookie_write, nullptr, cookie_close};
    FILE *f = fopencookie(o, "w", io);
    if (!f)
        cookie_close(o);
    return f;
}

bool input_conversion_open(const std::string &charset)
{
    input_conversion_close();
    typed.to_gbk = iconv_open("GBK", charset.c_str());
    typed.measure = iconv_open("UTF-32LE", charset.c_str());
    typed.from_utf8 = is_utf8(charset);
    if (typed.to_gbk != no_iconv && typed.measure != no_iconv)
        return true;
    input_conversion_close();
    return false;
}

void input_conversion_close()
{
    if (typed.to_gbk != no_iconv)
        iconv_close(typed.to_gbk);
    if (typed.measure != no_iconv)
        iconv_close(typed.measure);
    typed.to_gbk = typed.measure = no_iconv;
    typed.held.clear();
}

void convert_input(const char *from, size_t size, bool at_end, std::string &to)
{
    if (typed.held.empty()) // gbk_holds may have left the conversion's state anywhere
        iconv(typed.to_gbk, nullptr, nullptr, nullptr, nullptr);
    std::string data = typed.held;
    data.append(from, size);
    size_t cut = convert_all(typed.to_gbk, data.data(), data.size(), to, typed_length, false, private_use_to_gbk);
    typed.held.assign(data, data.size() - cut, cut);
    if (at_end && !typed.held.empty()) {
        to += '?';
        typed.held.clear();
    }
}

bool gbk_holds(const char *p, size_t size)
{
    if (typed.to_gbk == no_iconv)
        return true;
    char gbk[8];
    char *src = const_cast<char *>(p), *dst = gbk;
    size_t left = size, room = sizeof gbk;
    iconv(typed.to_gbk, nullptr, nullptr, nullptr, nullptr);
    if (iconv(typed.to_gbk, &src, &left, &dst, &room) != size_t(-1) && left == 0)
        return true;
    std::string unused;
    return private_use_to_gbk(p, size, unused);
}

gbk_utf8_conversion::~gbk_utf8_conversion()
{
    if (handle)
        iconv_close(static_cast<iconv_t>(handle));
}

bool gbk_utf8_open(gbk_utf8_conversion &c)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == no_iconv)
        return false;
    c.handle = cd;
    return true;
}

size_t gbk_char_to_utf8(gbk_utf8_conversion &c, const char *gbk, size_t size, char *to)
{
    iconv_t cd = static_cast<iconv_t>(c.handle);
    char *from = const_cast<char *>(gbk);
    size_t in_left = size, out_left = 4;
    size_t r = iconv(cd, &from, &in_left, &to, &out_left);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return r != size_t(-1) && in_left == 0 ? 4 - out_left : 0;
}
