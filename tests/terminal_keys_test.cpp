// Key presses told apart from the bytes a terminal sends for them, as the
// key reads see them.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/input/keys.h"

namespace {

struct key_case {
    const char *bytes;
    typed_charset charset;
    int key;
    size_t left; // bytes not part of the key
};

TEST(terminal_keys, each_key_press_is_one_key_and_takes_only_its_own_bytes)
{
    const key_case cases[] = {
        {"1", TYPED_UTF8, '1', 0},
        {"\r", TYPED_UTF8, 13, 0},
        {"\x04", TYPED_UTF8, 4, 0},
        {"\x1b", TYPED_UTF8, KEY_ESC, 0},
        {"\x1b[A1", TYPED_UTF8, KEY_OTHER, 1},      // arrow, then a key typed after it
        {"\x1b[3~", TYPED_UTF8, KEY_OTHER, 0},      // Delete
        {"\x1b[15;2~", TYPED_UTF8, KEY_OTHER, 0},   // Shift-F5
        {"\x1b[1;5D", TYPED_UTF8, KEY_OTHER, 0},    // Ctrl-Left
        {"\x1bOH", TYPED_UTF8, KEY_OTHER, 0},       // Home
        {"\x1bOP1", TYPED_UTF8, KEY_OTHER, 1},      // F1
        {"\x1bx", TYPED_UTF8, KEY_OTHER, 0},        // Alt-x
        {"\x1b[", TYPED_UTF8, KEY_OTHER, 0},        // cut short by the delay
        {u8"张1", TYPED_UTF8, KEY_OTHER, 1},
        {u8"é", TYPED_UTF8, KEY_OTHER, 0},
        {u8"\U0001F600", TYPED_UTF8, KEY_OTHER, 0},
        {"\xff" "1", TYPED_UTF8, KEY_OTHER, 1},      // no character at all
        {"\xd5\xc5" "1", TYPED_GBK, KEY_OTHER, 1},   // GBK 张
        {"\x81\x30\x81\x30", TYPED_GB18030, KEY_OTHER, 0}, // GB18030 four bytes
        {"\xe9", TYPED_SINGLE_BYTE, 0xe9, 0},
        // Esc and a key at once: Alt and that key, whatever the key
        {"\x1b\r1", TYPED_UTF8, KEY_OTHER, 1},
        {"\x1b\t", TYPED_UTF8, KEY_OTHER, 0},
        {"\x1b\x01", TYPED_UTF8, KEY_OTHER, 0},
        {"\x1b" u8"张1", TYPED_UTF8, KEY_OTHER, 1},
        {"\x1b\xd5\xc5", TYPED_GBK, KEY_OTHER, 0},
        {"\x1b\x81\x30\x81\x30", TYPED_GB18030, KEY_OTHER, 0},
        {"\x1b\xe5", TYPED_UTF8, KEY_OTHER, 0},      // a character cut short by the delay
        {"\x1b\x1b[A1", TYPED_UTF8, KEY_OTHER, 1},   // Alt-Up as rxvt sends it
        {"\x1b\x1b", TYPED_UTF8, KEY_ESC, 1},        // two Escs: the first ends the menu
    };
    for (const key_case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        size_t size = std::strlen(c.bytes);
        typed_key k;
        ASSERT_TRUE(next_key_press(c.charset, c.bytes, size, false, k));
        EXPECT_EQ(key_code(k, static_cast<unsigned char>(c.bytes[0]), c.charset), c.key);
        EXPECT_EQ(size - k.size, c.left);
    }
}

// Esc and the first byte of a key: the rest is waited for, as after an Esc.
TEST(terminal_keys, esc_and_a_key_begun_waits_for_the_rest_of_the_key)
{
    for (const char *begun : {"\x1b\xe5", "\x1b\xe5\xbc", "\x1b\x1b", "\x1b\x1b["}) {
        SCOPED_TRACE(testing::PrintToString(std::string(begun)));
        typed_key k;
        EXPECT_FALSE(next_key_press(TYPED_UTF8, begun, std::strlen(begun), true, k));
    }
}

} // namespace
