// The query by number: the first record with the number, if any.
#include "console/console.h"
#include "records/operations.h"

void Lookup(const roster &list, long long num)
{
    if (list.order.empty()) {
        out("\n\t信息为空！\n");
        return;
    }
    std::size_t pos = search_num(list, num);
    if (pos < list.order.size()) {
        out("\t你查找的学生信息为：\n\n");
        detail(view(list, list.order[pos]));
    } else {
        out("\t你输入的学号不在链表内！\n");
    }
}
