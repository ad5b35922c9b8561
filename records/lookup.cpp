// The query by number: the first record with the number, if any.
#include "console/console.h"
#include "records/operations.h"

student *Lookup(student *head, long long num)
{
    if (!head) {
        out("\n\t信息为空！\n");
        return head;
    }
    student *pred;
    if (const student *rec = search_num(head, num, &pred)) {
        out("\t你查找的学生信息为：\n\n");
        detail(rec);
    } else {
        out("\t你输入的学号不在链表内！\n");
    }
    return head;
}
