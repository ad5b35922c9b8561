// Key presses told apart from the bytes a terminal sends for them.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/input/keys.h"

namespace {

std::string feed;
size_t fed = 0;

// The bytes that follow within the delay; -1 once they run out.
int next_fed()
{
    return fed < feed.size() ? static_cast<unsigned char>(feed[fed++]) : -1;
}

struct key_case {
    const char *bytes;
    key_charset charset;
    int key;
    size_t left; // bytes not part of the key
};

TEST(terminal_keys, each_key_press_is_one_key_and_takes_only_its_own_bytes)
{
    const key_case cases[] = {
        {"1", KEYS_UTF8, '1', 0},
        {"\r", KEYS_UTF8, 13, 0},
        {"\x1b", KEYS_UTF8, KEY_ESC, 0},
        {"\x1b[A1", KEYS_UTF8, KEY_OTHER, 1},      // arrow, then a key typed after it
        {"\x1b[3~", KEYS_UTF8, KEY_OTHER, 0},      // Delete
        {"\x1b[15;2~", KEYS_UTF8, KEY_OTHER, 0},   // Shift-F5
        {"\x1b[1;5D", KEYS_UTF8, KEY_OTHER, 0},    // Ctrl-Left
        {"\x1bOH", KEYS_UTF8, KEY_OTHER, 0},       // Home
        {"\x1bOP1", KEYS_UTF8, KEY_OTHER, 1},      // F1
        {"\x1bx", KEYS_UTF8, KEY_OTHER, 0},        // Alt-x
        {"\x1b[", KEYS_UTF8, KEY_OTHER, 0},        // cut short by the delay
        {u8"张1", KEYS_UTF8, KEY_OTHER, 1},
        {u8"é", KEYS_UTF8, KEY_OTHER, 0},
        {u8"\U0001F600", KEYS_UTF8, KEY_OTHER, 0},
        {"\xd5\xc5" "1", KEYS_GBK, KEY_OTHER, 1},  // GBK 张
        {"\x81\x30\x81\x30", KEYS_GBK, KEY_OTHER, 0}, // GB18030 four bytes
        {"\xe9", KEYS_SINGLE_BYTE, 0xe9, 0},
    };
    for (const key_case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        feed = c.bytes + 1;
        fed = 0;
        EXPECT_EQ(decode_key(static_cast<unsigned char>(c.bytes[0]), c.charset, next_fed), c.key);
        EXPECT_EQ(feed.size() - fed, c.left);
    }
}

} // namespace
