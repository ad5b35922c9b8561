// The query sub-menu: by number or by name. Other keys are read over.
#include "console/console.h"
#include "shell/screens.h"

namespace full {

student *query(student *head)
{
    clear_screen();
    out("1.按学号查询.\n");
    out("2.按姓名查询.\n");
    int key;
    do
        key = read_key();
    while (key != '1' && key != '2' && key != KEY_ENDED);
    if (key == '1') {
        long long num;
        clear_screen();
        if (!ask_lld("  \n\t请输入你要查找的学生学号：", num))
            return head;
        head = Lookup(head, num);
        goon();
    } else if (key == '2') {
        char name[sizeof(student::name)]; // cut as the field is, so a stored name is found
        clear_screen();
        if (!ask_word("  \n\t请输入你要查找的学生姓名：", name, sizeof name))
            return head;
        head = Lookup2(head, name);
        goon();
    }
    return head;
}

} // namespace full
