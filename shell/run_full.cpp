// The full edition's main loop.
#include "console/console.h"
#include "shell/screens.h"

namespace full {

namespace {

// An operation on one typed number.
void on_number(const char *prompt, student *&head, student *(*op)(student *, long long))
{
    long long num;
    clear_screen();
    // With no number read, the list stays as it is and the pause is skipped.
    if (!ask_lld(prompt, num))
        return;
    // The head is passed by reference, so the head op returns becomes the main loop's own.
    head = op(head, num);
    goon();
}

} // namespace

int run_full(const table_layout &layout)
{
    student *head = nullptr;
    bool entered = false;
    int key = 'a';
    while (key != KEY_ESC && !con_stopped()) {
        clear_screen();
        menu();
        key = read_key();
        if (key == '1') {
            clear_screen();
            // The new list is built in full before the old one is released; it replaces the old
            // records and does not add to them.
            student *fresh = create();
            release_list(head);
            head = fresh;
            entered = true;
            // Ended input is let through without the refusal and its pause; it matches no branch
            // below either.
            goon();
        } else if (!entered && key != KEY_ESC && key != KEY_ENDED) {
            refuse_before_entry();
        } else if (key == '2') {
            clear_screen();
            // The sorted order is kept, so later queries and edits walk the list in it.
            head = sorting(head);
            Output(layout, head);
            goon();
        } else if (key == '3') {
            head = query(head);
        } else if (key == '4') {
            on_number(delete_prompt, head, Delete);
        } else if (key == '5') {
            on_number(modify_prompt, head, Modify);
        }
    }
    exit();
    release_list(head);
    return con_close();
}

} // namespace full
