// Console key events as the bytes a terminal sends, and so as the keys that
// the one key decoding makes of them.
#include <gtest/gtest.h>

#include "platform/windows/key_events.h"

namespace {

// Builds one key event; left to its defaults it is a press with no modifier or lock key on.
KEY_EVENT_RECORD event(WORD key, wchar_t c, DWORD state = 0, bool down = true)
{
    // Zeroed first, so that the fields not set below, such as the scan code, hold no chance
    // values.
    KEY_EVENT_RECORD k = {};
    k.bKeyDown = down;
    k.wRepeatCount = 1;
    k.wVirtualKeyCode = key;
    k.uChar.UnicodeChar = c;
    k.dwControlKeyState = state;
    return k;
}

struct key_case {
    const char *what;
    KEY_EVENT_RECORD k;
    // A pointer and not a string, so that a row can tell "no key press" apart from text. For null
    // the call must return false and also append nothing.
    const char *bytes; // null: no key press
};

TEST(windows_key_events, each_press_gives_the_bytes_of_one_key)
{
    // Alt puts Esc before the character, as in "\x1bx", but AltGr arrives as right Alt with left
    // Ctrl and must not. A release gives nothing except that of Alt when it carries a character.
    // The arrow under Alt without ENHANCED_KEY is the keypad's, unlike the arrows above it. The
    // last two rows are the halves of U+1F600 and belong together in this order: the first gives
    // nothing and the second one question mark for both.
    const key_case cases[] = {
        {"a digit", event('1', L'1'), "1"},
        {"Enter is carriage return", event(VK_RETURN, L'\r'), "\r"},
        {"Esc alone", event(VK_ESCAPE, 0x1b), "\x1b"},
        {"Esc without its character, as wine's terminal console sends it", event(VK_ESCAPE, 0), "\x1b"},
        {"Backspace", event(VK_BACK, 8), "\b"},
        {"Ctrl and a letter", event('A', 1, LEFT_CTRL_PRESSED), "\x01"},
        {"Shift and a letter", event('A', L'A', SHIFT_PRESSED), "A"},
        {"a Chinese character from the input method", event(VK_PACKET, L'\u5f20'), "\xd5\xc5"},
        {"a character GBK cannot hold", event(VK_PACKET, L'\uac00'), "?"},
        {"Up", event(VK_UP, 0, ENHANCED_KEY), "\x1b[A"},
        {"Left", event(VK_LEFT, 0, ENHANCED_KEY), "\x1b[D"},
        {"Delete", event(VK_DELETE, 0, ENHANCED_KEY), "\x1b[3~"},
        {"Page Down", event(VK_NEXT, 0, ENHANCED_KEY), "\x1b[6~"},
        {"F1", event(VK_F1, 0), "\x1bOP"},
        {"F12", event(VK_F12, 0), "\x1b[24~"},
        {"Alt and a letter", event('X', L'x', LEFT_ALT_PRESSED), "\x1bx"},
        {"AltGr types its own character", event('Q', L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED), "@"},
        {"a release", event('1', L'1', 0, false), nullptr},
        {"Shift alone", event(VK_SHIFT, 0, SHIFT_PRESSED), nullptr},
        {"Ctrl alone", event(VK_CONTROL, 0, LEFT_CTRL_PRESSED), nullptr},
        {"Caps Lock", event(VK_CAPITAL, 0, CAPSLOCK_ON), nullptr},
        {"a volume key sends nothing", event(VK_VOLUME_UP, 0), nullptr},
        {"a keypad digit of an Alt code", event(VK_NUMPAD6, 0, LEFT_ALT_PRESSED | NUMLOCK_ON), nullptr},
        {"a keypad digit of an Alt code, Num Lock off", event(VK_RIGHT, 0, LEFT_ALT_PRESSED), nullptr},
        {"the character of an Alt code, on Alt's release", event(VK_MENU, L'\u5b66', 0, false), "\xd1\xa7"},
        {"the high half of a surrogate pair", event(VK_PACKET, wchar_t(0xd83d)), nullptr},
        {"its low half: one character GBK cannot hold", event(VK_PACKET, wchar_t(0xde00)), "?"},
    };
    for (const key_case &c : cases) {
        SCOPED_TRACE(c.what);
        // Started anew for each row with a mark in it, so that bytes appended by mistake and
        // earlier text lost both show.
        std::string bytes = ">";
        EXPECT_EQ(key_event_bytes(c.k, bytes), c.bytes != nullptr);
        // Null is turned into an empty string first, since a std::string must not be built from a
        // null pointer.
        EXPECT_EQ(bytes, std::string(">") + (c.bytes ? c.bytes : ""));
    }
}

} // namespace
