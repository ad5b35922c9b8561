// The full edition's main loop.
#include "console/console.h"
#include "shell/screens.h"

namespace full {

namespace {

// An operation on one typed number.
void on_number(const char *prompt, roster &list, void (*op)(roster &, long long))
{
    long long num;
    clear_screen();
    if (!ask_lld(prompt, num))
        return;
    op(list, num);
    goon();
}

} // namespace

int run_full(const table_layout &layout)
{
    roster list;
    bool entered = false;
    int key = 'a';
    while (key != KEY_ESC && !con_stopped()) {
        clear_screen();
        menu();
        key = read_key();
        if (key == '1') {
            clear_screen();
            list = create();
            entered = true;
            goon();
        } else if (!entered && key != KEY_ESC && key != KEY_ENDED) {
            refuse_before_entry();
        } else if (key == '2') {
            clear_screen();
            sorting(list);
            Output(layout, list);
            goon();
        } else if (key == '3') {
            query(list);
        } else if (key == '4') {
            on_number(delete_prompt, list, Delete);
        } else if (key == '5') {
            on_number(modify_prompt, list, Modify);
        }
    }
    exit();
    return con_close();
}

} // namespace full
