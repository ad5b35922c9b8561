#include "platform/windows/key_events.h"

#include "platform/windows/gbk_wide.h"

namespace {

struct special_key {
    WORD key;
    const char *sends;
};

// What an xterm sends for these keys.
const special_key special_keys[] = {
    {VK_UP, "\x1b[A"},     {VK_DOWN, "\x1b[B"},   {VK_RIGHT, "\x1b[C"},  {VK_LEFT, "\x1b[D"},
    {VK_HOME, "\x1b[H"},   {VK_END, "\x1b[F"},    {VK_INSERT, "\x1b[2~"}, {VK_DELETE, "\x1b[3~"},
    {VK_PRIOR, "\x1b[5~"}, {VK_NEXT, "\x1b[6~"},  {VK_CLEAR, "\x1b[E"},  {VK_APPS, "\x1b[29~"},
    {VK_F1, "\x1bOP"},     {VK_F2, "\x1bOQ"},     {VK_F3, "\x1bOR"},     {VK_F4, "\x1bOS"},
    {VK_F5, "\x1b[15~"},   {VK_F6, "\x1b[17~"},   {VK_F7, "\x1b[18~"},   {VK_F8, "\x1b[19~"},
    {VK_F9, "\x1b[20~"},   {VK_F10, "\x1b[21~"},  {VK_F11, "\x1b[23~"},  {VK_F12, "\x1b[24~"},
};

bool on_keypad(const KEY_EVENT_RECORD &k)
{
    WORD v = k.wVirtualKeyCode;
    if (v >= VK_NUMPAD0 && v <= VK_NUMPAD9)
        return true;
    // With Num Lock off the keypad digits come as the cursor keys, told
    // apart from the real ones by the enhanced-key flag.
    return !(k.dwControlKeyState & ENHANCED_KEY) &&
           (v == VK_INSERT || v == VK_END || v == VK_DOWN || v == VK_NEXT || v == VK_LEFT ||
            v == VK_CLEAR || v == VK_RIGHT || v == VK_HOME || v == VK_UP || v == VK_PRIOR);
}

} // namespace

bool key_event_bytes(const KEY_EVENT_RECORD &k, std::string &bytes)
{
    wchar_t c = k.uChar.UnicodeChar;
    DWORD state = k.dwControlKeyState;
    bool alt = state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED);
    bool ctrl = state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
    if (!k.bKeyDown) {
        // A character typed as Alt and its code on the keypad comes with
        // the release of Alt.
        if (k.wVirtualKeyCode != VK_MENU || c == 0)
            return false;
        wide_to_gbk(&c, 1, bytes);
        return true;
    }
    // Esc by its key, whatever character the console gives it (wine's
    // terminal console gives none).
    if (k.wVirtualKeyCode == VK_ESCAPE) {
        bytes += '\x1b';
        return true;
    }
    if (c == 0) {
        if (alt && on_keypad(k))
            return false;
        for (const special_key &s : special_keys) {
            if (s.key == k.wVirtualKeyCode) {
                bytes += s.sends;
                return true;
            }
        }
        return false;
    }
    if (IS_HIGH_SURROGATE(c))
        return false; // its low half stands for the whole character
    // Alt and a key, as a terminal sends it; AltGr (Ctrl and Alt) types a
    // character of its own.
    if (alt && !ctrl)
        bytes += '\x1b';
    wide_to_gbk(&c, 1, bytes);
    return true;
}
