// roster_entry's main loop: only item 1 does work.
#include "console/console.h"
#include "shell/screens.h"
#include "early/editions.h"

namespace early {

int run_key_menu(edition ed)
{
    bool entered = false;
    int key = 'a';
    while (key != KEY_ESC && !con_stopped()) {
        clear_screen();
        welcome(ed);
        key = read_key();
        if (key == '1') {
            clear_screen();
            First(ed);
            entered = true;
            full::goon();
        } else if (!entered && key != KEY_ESC && key != KEY_ENDED) {
            full::refuse_before_entry();
        } else if (key == '2') {
            // Nothing to browse: the menu is drawn again at once.
            clear_screen();
        }
    }
    exit();
    return con_close();
}

} // namespace early
