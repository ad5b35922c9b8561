// The browse table: title, column header, one row per record.
#include <string>
#include <vector>

#include "console/console.h"
#include "records/operations.h"
#include "records/row_format.h"

namespace {

// As printf prints it: for a layout whose conversions the row formatter
// does not take.
void print_rows(const table_layout &layout, const student *head)
{
    const std::string row = std::string(layout.num) + layout.name + layout.age + layout.sex +
                            layout.birthday + layout.tel + layout.email + layout.addr;
    for (const student *p = head; p; p = p->next)
        out(row.c_str(), p->num, p->name, p->age, p->sex, p->birthday, p->tel, p->email, p->addr);
}

} // namespace

void Output(const table_layout &layout, student *head)
{
    out_text("\n\n\n******************学生信息表****************\n\n");
    out("%s\n", layout.header);
    row_format row;
    if (!compile_row(layout, row)) {
        print_rows(layout, head);
        return;
    }
    // Rows are gathered and handed over a block at a time.
    const size_t room = row_room(row), block = 1 << 16;
    std::vector<char> buffer(block + room);
    char *end = buffer.data();
    for (const student *p = head; p; p = p->next) {
        end = put_row(end, row, p);
        if (size_t(end - buffer.data()) >= block) {
            out_bytes(buffer.data(), size_t(end - buffer.data()));
            end = buffer.data();
        }
    }
    out_bytes(buffer.data(), size_t(end - buffer.data()));
}
