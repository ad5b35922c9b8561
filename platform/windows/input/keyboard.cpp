// The keyboard at a Windows console: a key read takes one key event, a line
// read one answer of the console's own line input, which edits it as the
// console always does (platform/windows/console_keyboard.h). Both
// take from the console's one input queue, so what is typed ahead, slowly
// or pasted, goes in order to the read that comes next. The console's code
// page plays no part: what comes in is GBK.
#include "platform/keyboard.h"

#include "console/input/keys.h"
#include "platform/windows/console_keyboard.h"

namespace {

int keyboard_fd = -1;

} // namespace

void keyboard_reset(int fd, typed_charset, bool (*)(const char *, size_t), bool)
{
    keyboard_fd = fd;
}

void keyboard_key_coming() {}

int keyboard_key()
{
    std::string bytes;
    if (!console_read_key(keyboard_fd, bytes))
        return KEY_ENDED;
    typed_key k;
    // A key event brings all of its bytes at once: nothing more to wait for.
    next_key_press(TYPED_GBK, bytes.data(), bytes.size(), false, k);
    return key_code(k, static_cast<unsigned char>(bytes[0]), TYPED_GBK);
}

bool keyboard_line(std::string &to)
{
    return console_read_line(keyboard_fd, to);
}
