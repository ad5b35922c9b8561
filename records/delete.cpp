// Delete: the first record with the number leaves the list.
#include "console/console.h"
#include "records/operations.h"

const char delete_prompt[] = "\n\t请输入你要删除的学生学号";

void Delete(roster &list, long long num)
{
    if (list.order.empty()) {
        out("\n\t链表为空!\n");
        return;
    }
    std::size_t pos = search_num(list, num);
    if (pos == list.order.size()) {
        out("\t学号为%lld没有找到!\n", num);
        return;
    }
    out("\n\t你删除的学生信息为: \n");
    detail(view(list, list.order[pos]));
    take_out(list, pos);
}
