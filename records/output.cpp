// The browse table: title, column header, one row per record.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "console/console.h"
#include "records/operations.h"
#include "records/row_format.h"

void Output(const table_layout &layout, const roster &list)
{
    row_format row;
    if (!compile_row(layout, row)) {
        // Never: the row writer takes both layouts (tests/row_format_test.cpp),
        // and printf could not print one of the wrong conversions either.
        std::fputs("roster: a browse-table layout outside the row writer's conversions\n", stderr);
        std::abort();
    }
    out_text("\n\n\n******************学生信息表****************\n\n");
    out("%s\n", layout.header);
    // Rows are gathered and handed over a block at a time.
    const size_t room = row_room(row), block = 1 << 20;
    std::vector<char> buffer(block + room);
    char *end = buffer.data();
    // A sorted list reads the arena all over: each record's bytes are asked
    // for `ahead` rows before its own. (In the loop itself: a function that
    // only prefetches counts as doing nothing, and its calls are dropped.)
    const std::size_t ahead = 16, n = list.order.size();
    for (std::size_t i = 0; i < n + ahead; ++i) {
        if (i < n) {
            // Each cache line the longest record can touch.
            const char *p = record_at(list, list.order[i]);
            for (std::size_t at = 0; at + 64 < longest_packed(); at += 64)
                __builtin_prefetch(p + at);
            __builtin_prefetch(p + longest_packed() - 1);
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
