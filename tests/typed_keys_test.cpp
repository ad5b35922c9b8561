// Keys and characters told apart in the bytes a terminal sends, with the
// bytes of a key that may still be on their way.
#include <gtest/gtest.h>

#include "console/input/typed_keys.h"

namespace {

// One row is the input given to next_typed_key together with what it must answer. The bytes may
// hold more than one key, and the answer concerns the first alone.
struct key_case {
    std::string bytes;
    typed_charset charset;
    // The same bytes can end differently by this flag: a lone "\x1b" waits while more may come,
    // since a sequence could follow, and is a whole Esc once nothing more will.
    bool more_may_come;
    // When false, the code, size and valid of the row are not compared, so their values there have
    // no effect.
    bool whole;  // false: the key needs bytes still to come
    typed_key_code code;
    // Bytes taken from the front, which tells where the next key begins: "\x1b[A1" takes 3 and
    // leaves the "1", and "\x1b\x1b[A" takes 1 so that the arrow after it stays whole.
    size_t size;
    // False for bytes that make no character in the charset; the code is TYPED_CHAR even so. In
    // "\xe5" "a" the broken lead takes 1 byte and the "a" is kept as a key of its own, while
    // "\xe5\xbc" with nothing to follow is taken as one broken piece of 2.
    bool valid;
};

const typed_charset utf8 = TYPED_UTF8, gbk = TYPED_GBK, gb18030 = TYPED_GB18030;

TEST(typed_keys, each_key_takes_its_own_bytes_and_waits_for_the_rest)
{
    // Some literals are split because a hex escape takes every hex digit after it: "\x1bb" would
    // be one oversized escape, not Esc and b. The u8 literals become std::string only before
    // C++20, where their type changes. The four bytes 81 30 81 30 stand under both Chinese
    // charsets on purpose: 0x30 is no trail byte in GBK, so the first byte is broken by itself,
    // while GB18030 reads all four as one character.
    const key_case cases[] = {
        {"a1", utf8, true, true, TYPED_CHAR, 1, true},
        {"\r", utf8, true, true, TYPED_CONTROL, 1, true},
        {"\x7f", utf8, true, true, TYPED_CONTROL, 1, true},
        {"\x1b", utf8, true, false, TYPED_ESC, 1, true},
        {"\x1b", utf8, false, true, TYPED_ESC, 1, true},
        {"\x1b\r", utf8, true, true, TYPED_ESC, 1, true},   // Esc, then Enter
        {"\x1b\x1b[A", utf8, true, true, TYPED_ESC, 1, true},
        {"\x1b[A1", utf8, true, true, TYPED_UP, 3, true},
        {"\x1b[B", utf8, true, true, TYPED_DOWN, 3, true},
        {"\x1bOC", utf8, true, true, TYPED_RIGHT, 3, true}, // application cursor mode
        {"\x1b[D", utf8, true, true, TYPED_LEFT, 3, true},
        {"\x1b[1~", utf8, true, true, TYPED_HOME, 4, true},
        {"\x1b[F", utf8, true, true, TYPED_END, 3, true},
        {"\x1b[3~x", utf8, true, true, TYPED_DELETE, 4, true},
        {"\x1b[1;5D", utf8, true, true, TYPED_WORD_LEFT, 6, true}, // Ctrl-Left
        {"\x1b[1;5C", utf8, true, true, TYPED_WORD_RIGHT, 6, true},
        {"\x1b[5D", utf8, true, true, TYPED_WORD_LEFT, 4, true},   // older xterm
        {"\x1bOc", utf8, true, true, TYPED_WORD_RIGHT, 3, true},   // rxvt
        {"\x1bOd", utf8, true, true, TYPED_WORD_LEFT, 3, true},
        {"\x1b" "b", utf8, true, true, TYPED_WORD_LEFT, 2, true},  // Alt-b
        {"\x1b" "f", utf8, true, true, TYPED_WORD_RIGHT, 2, true}, // Alt-f
        {"\x1b" "d", utf8, true, true, TYPED_KILL_WORD, 2, true},  // Alt-d
        {"\x1b\x7f", utf8, true, true, TYPED_RUB_WORD, 2, true},   // Alt-Backspace
        {"\x1b\x08", utf8, true, true, TYPED_RUB_WORD, 2, true},
        {"\x1b[2~", utf8, true, true, TYPED_INSERT, 4, true},
        {"\x1b[1;2D", utf8, true, true, TYPED_SEQUENCE, 6, true},  // Shift-Left
        {"\x1b[15;2~", utf8, true, true, TYPED_SEQUENCE, 7, true},
        {"\x1bOP", utf8, true, true, TYPED_SEQUENCE, 3, true},
        {"\x1bx", utf8, true, true, TYPED_ALT, 2, true},  // Alt-x: the editor's Esc, then x
        {"\x1b" "B", utf8, true, true, TYPED_ALT, 2, true},
        {"\x1b" "1", utf8, true, true, TYPED_ALT, 2, true},
        {"\x1b[1;", utf8, true, false, TYPED_SEQUENCE, 4, true},
        {"\x1b[1;", utf8, false, true, TYPED_SEQUENCE, 4, true},
        {"\x1b[1\r", utf8, true, true, TYPED_SEQUENCE, 3, true}, // torn: the Enter is left
        {"\x1bO", utf8, false, true, TYPED_SEQUENCE, 2, true},
        {u8"张1", utf8, true, true, TYPED_CHAR, 3, true},
        {"\xe5\xbc", utf8, true, false, TYPED_CHAR, 2, false},
        {"\xe5\xbc", utf8, false, true, TYPED_CHAR, 2, false},
        {"\xe5" "a", utf8, true, true, TYPED_CHAR, 1, false},
        {"\xc0\x80", utf8, true, true, TYPED_CHAR, 1, false},    // overlong
        {"\xed\xa0\x80", utf8, true, true, TYPED_CHAR, 1, false}, // surrogate
        {"\x80", utf8, true, true, TYPED_CHAR, 1, false},
        {u8"\U0001F600", utf8, true, true, TYPED_CHAR, 4, true},
        {"\xd5\xc5" "1", gbk, true, true, TYPED_CHAR, 2, true},
        {"\x81\x41", gbk, true, true, TYPED_CHAR, 2, true},   // the trail looks like "A"
        {"\xd5", gbk, true, false, TYPED_CHAR, 1, false},
        {"\xd5", gbk, false, true, TYPED_CHAR, 1, false},
        {"\xd5" "0", gbk, true, true, TYPED_CHAR, 1, false},
        {"\x80", gbk, true, true, TYPED_CHAR, 1, false},
        {"\xff", gbk, true, true, TYPED_CHAR, 1, false},
        {"\x81\x30\x81\x30", gbk, true, true, TYPED_CHAR, 1, false},
        {"\x81\x30\x81\x30", gb18030, true, true, TYPED_CHAR, 4, true},
        {"\x81\x30\x81", gb18030, true, false, TYPED_CHAR, 1, false},
        {"\x81\x30" "a", gb18030, true, true, TYPED_CHAR, 1, false},
        {"\xd5\xc5", gb18030, true, true, TYPED_CHAR, 2, true},
        {"\xe9", TYPED_SINGLE_BYTE, true, true, TYPED_CHAR, 1, true},
    };
    for (const key_case &c : cases) {
        // The trace names the flag as well as the bytes, since some rows differ in nothing else.
        SCOPED_TRACE(testing::PrintToString(c.bytes) + (c.more_may_come ? " more may come" : " no more"));
        // A new key for each row, so that no field set by an earlier row can satisfy a later one.
        typed_key k;
        // A wrong answer here ends the whole test, because the fields of k can be compared only
        // when it is known whether the key was whole. The checks after it let the remaining rows
        // run.
        ASSERT_EQ(next_typed_key(c.charset, c.bytes.data(), c.bytes.size(), c.more_may_come, k), c.whole);
        if (!c.whole)
            continue;
        EXPECT_EQ(k.code, c.code);
        EXPECT_EQ(k.size, c.size);
        EXPECT_EQ(k.valid, c.valid);
    }
}

TEST(typed_chars, chinese_takes_two_columns_as_the_terminal_draws_it)
{
    // A whole character and the columns it fills on the screen, which does not follow from its
    // byte count: "\xa1\xa4" in GBK is two bytes in one column, and U+20000 is four bytes in two.
    struct width_case {
        std::string bytes;
        typed_charset charset;
        // Zero is a real width: the combining accent U+0301 is drawn over the character before it
        // and moves nothing along.
        int width;
    };
    const width_case cases[] = {
        {"a", utf8, 1},          {u8"é", utf8, 1},       {u8"·", utf8, 1},
        {u8"张", utf8, 2},       {u8"，", utf8, 2},      {u8"　", utf8, 2},
        {u8"ぁ", utf8, 2},       {u8"\u0301", utf8, 0},  {u8"\U00020000", utf8, 2},
        {"\xd5\xc5", gbk, 2},    {"\xa1\xa4", gbk, 1},   {"a", gbk, 1},
        {"\xe9", TYPED_SINGLE_BYTE, 1},
    };
    // The bytes are printed on failure because the two widths alone would not tell which row was
    // wrong.
    for (const width_case &c : cases)
        EXPECT_EQ(typed_char_width(c.charset, c.bytes.data(), c.bytes.size()), c.width)
            << testing::PrintToString(c.bytes);
}

} // namespace
