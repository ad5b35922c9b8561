// The browse table: title, column header, one row per record.
#include <string>
#include <vector>

#include "console/console.h"
#include "records/operations.h"
#include "records/row_format.h"

namespace {

// As printf prints it: for a layout whose conversions the row formatter
// does not take.
void print_rows(const table_layout &layout, const roster &list)
{
    const std::string row = std::string(layout.num) + layout.name + layout.age + layout.sex +
                            layout.birthday + layout.tel + layout.email + layout.addr;
    for (record_index rec : list.order) {
        student s;
        unpack(list, rec, s);
        out(row.c_str(), s.num, s.name, s.age, s.sex, s.birthday, s.tel, s.email, s.addr);
    }
}

} // namespace

void Output(const table_layout &layout, const roster &list)
{
    out_text("\n\n\n******************学生信息表****************\n\n");
    out("%s\n", layout.header);
    row_format row;
    if (!compile_row(layout, row)) {
        print_rows(layout, list);
        return;
    }
    // Rows are gathered and handed over a block at a time.
    const size_t room = row_room(row), block = 1 << 16;
    std::vector<char> buffer(block + room);
    char *end = buffer.data();
    // A sorted list reads the arena all over: each record's bytes are asked
    // for `ahead` rows before its own. (In the loop itself: a function that
    // only prefetches counts as doing nothing, and its calls are dropped.)
    const std::size_t ahead = 16, n = list.order.size();
    for (std::size_t i = 0; i < n + ahead; ++i) {
        if (i < n) {
            const char *p = record_at(list, list.order[i]);
            __builtin_prefetch(p);
            __builtin_prefetch(p + 64);
            __builtin_prefetch(p + 128); // the longest record, 204 bytes, may touch a fourth line
            __builtin_prefetch(p + 203);
        }
        if (i < ahead)
            continue;
        end = put_row(end, row, view(list, list.order[i - ahead]));
        if (size_t(end - buffer.data()) >= block) {
            out_bytes(buffer.data(), size_t(end - buffer.data()));
            end = buffer.data();
        }
    }
    out_bytes(buffer.data(), size_t(end - buffer.data()));
}
