// The query by name: every record with that name, in list order.
#include <cstring>

#include "console/console.h"
#include "records/operations.h"

student *Lookup2(student *head, const char *name)
{
    if (!head) {
        out("\n\t信息为空！\n");
        return head;
    }
    int found = 0;
    for (const student *p = head; p; p = p->next) {
        if (std::strcmp(p->name, name) != 0)
            continue;
        out("\t你查找的学生信息为：\n\n");
        detail(p);
        out("\n");
        ++found;
    }
    if (found == 0)
        out("\t你输入的姓名不在链表内！\n");
    return head;
}
