// The browse table: title, column header, one row per record.
#include <string>

#include "../console/console.h"
#include "operations.h"

void Output(const table_layout &layout, student *head)
{
    out("\n\n\n******************学生信息表****************\n\n");
    out("%s\n", layout.header);
    // One format for the whole row, so a large roster prints in one pass.
    const std::string row = std::string(layout.num) + layout.name + layout.age + layout.sex +
                            layout.birthday + layout.tel + layout.email + layout.addr;
    for (const student *p = head; p; p = p->next)
        out(row.c_str(), p->num, p->name, p->age, p->sex, p->birthday, p->tel, p->email, p->addr);
}
