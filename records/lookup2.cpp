// The query by name: every record with that name, in list order.
#include <cstring>

#include "console/console.h"
#include "records/operations.h"

void Lookup2(const roster &list, const char *name)
{
    if (list.order.empty()) {
        out("\n\t信息为空！\n");
        return;
    }
    const std::size_t size = std::strlen(name);
    int found = 0;
    for (record_index rec : list.order) {
        record_view v = view(list, rec);
        if (v.name.size != size || std::memcmp(v.name.data, name, size) != 0)
            continue;
        out("\t你查找的学生信息为：\n\n");
        detail(v);
        out("\n");
        ++found;
    }
    if (found == 0)
        out("\t你输入的姓名不在链表内！\n");
}
