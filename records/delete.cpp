// Delete: the first record with the number leaves the list and is released.
#include "console/console.h"
#include "records/operations.h"

const char delete_prompt[] = "\n\t请输入你要删除的学生学号";

student *Delete(student *head, long long num)
{
    if (!head) {
        out("\n\t链表为空!\n");
        return nullptr;
    }
    student *pred;
    student *rec = search_num(head, num, &pred);
    if (!rec) {
        out("\t学号为%lld没有找到!\n", num);
        return head;
    }
    head = take_out(head, rec, pred);
    out("\n\t你删除的学生信息为: \n");
    detail(rec);
    delete rec;
    return head;
}
