/*
 * Converts between GBK and UTF-16, appending to the caller's string. ASCII is copied directly and
 * the rest goes through code page 936, with question marks for what has no counterpart. No state
 * is kept between calls: a character cut off at the end is only reported, and the caller must pass
 * its byte again.
 */
#include "platform/windows/gbk_wide.h"

#include <windows.h>

#include "encoding/gbk.h"

namespace {

const UINT gbk = 936;

// Converts `pairs` two-byte characters at once; one by one when one of
// them has no mapping, so that only that one becomes "??".
void append_pairs(const char *from, size_t pairs, std::wstring &to)
{
    // One UTF-16 unit is reserved for each pair; the string is cut to what was written, or back to
    // its old length before the slow way.
    size_t old = to.size();
    to.resize(old + pairs);
    int n = MultiByteToWideChar(gbk, MB_ERR_INVALID_CHARS, from, int(2 * pairs), &to[old], int(pairs));
    if (n > 0) {
        to.resize(old + size_t(n));
        return;
    }
    to.resize(old);
    for (size_t i = 0; i < pairs; ++i) {
        wchar_t w[2];
        n = MultiByteToWideChar(gbk, MB_ERR_INVALID_CHARS, from + 2 * i, 2, w, 2);
        if (n > 0)
            to.append(w, size_t(n));
        else
            to += L"??";
    }
}

} // namespace

size_t gbk_to_wide(const char *from, size_t size, std::wstring &to)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(from);
    size_t i = 0;
    while (i < size) {
        if (p[i] < 0x80) {
            to += wchar_t(p[i++]);
            continue;
        }
        // Nothing is appended for the cut-off byte. For 41 B0 A1 B0, "A" and one pair are
        // converted, then the last B0 returns 1.
        if (is_gbk_lead(p[i]) && i + 1 == size)
            return 1;
        if (gbk_char_size(p, size, i) == 1) {
            to += L'?';
            ++i;
            continue;
        }
        // Gathers neighbouring pairs so that one system call converts them all.
        size_t run = i;
        while (run < size && gbk_char_size(p, size, run) == 2)
            run += 2;
        append_pairs(from + i, (run - i) / 2, to);
        i = run;
    }
    return 0;
}

void wide_to_gbk(const wchar_t *from, size_t size, std::string &to)
{
    for (size_t i = 0; i < size;) {
        wchar_t c = from[i];
        if (c < 0x80) {
            to += char(c);
            ++i;
            continue;
        }
        if (IS_HIGH_SURROGATE(c) && i + 1 < size && IS_LOW_SURROGATE(from[i + 1])) {
            to += '?'; // beyond the Basic Multilingual Plane: never GBK
            i += 2;
            continue;
        }
        // Without WC_NO_BEST_FIT_CHARS a merely similar character could be put in silently.
        // `defaulted` reports a character with no mapping, and a lone surrogate skips the call;
        // both end as "?".
        char bytes[4];
        BOOL defaulted = FALSE;
        bool surrogate = c >= 0xd800 && c <= 0xdfff;
        int n = surrogate ? 0 : WideCharToMultiByte(gbk, WC_NO_BEST_FIT_CHARS, &c, 1, bytes, sizeof bytes, "?", &defaulted);
        if (n > 0 && !defaulted)
            to.append(bytes, size_t(n));
        else
            to += '?';
        ++i;
    }
}
