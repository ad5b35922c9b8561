#include "archive/tail.h"

#include <algorithm>
#include <vector>

#include "archive/layouts.h"
#include "archive/record_check.h"
#include "platform/files.h"

namespace {

// Records looked at before a tear.
const long long records_before = 4;
const long long records_needed = 2;

} // namespace

tail_look look_at_tail(int fd, long long size, const record_layout &own, bool local)
{
    tail_look look;
    const long long R = (long long)own.size;
    const long long t = size % R;
    if (t == 0)
        return look;
    look.kind = TAIL_TORN;
    look.offset = size - t;
    look.torn = t;
    // The last bytes of the file: the records before the tear and the
    // tear, or the last record of any layout.
    long long want = std::min(size, std::max(records_before * R + t, R + 220));
    std::vector<unsigned char> end(static_cast<size_t>(want));
    if (read_at(fd, end.data(), end.size(), size - want) != std::ptrdiff_t(want))
        return look;
    const unsigned char *at_end = end.data() + want;
    if (want >= R && clean_record(own, at_end - R)) {
        // Its own records after another edition's, or after a tear.
        look.kind = TAIL_OUT_OF_STEP;
        for (const record_layout *l : every_layout)
            if (l != &own && want >= R + (long long)l->size && clean_record(*l, at_end - R - l->size))
                look.kind = TAIL_OTHER;
        return look;
    }
    for (const record_layout *l : every_layout)
        if (l != &own && want >= (long long)l->size && clean_record(*l, at_end - l->size)) {
            look.kind = TAIL_OTHER;
            return look;
        }
    long long in_step = 0;
    while (in_step < records_before && (in_step + 1) * R + t <= want &&
           clean_record(own, at_end - t - (in_step + 1) * R))
        ++in_step;
    if (in_step >= records_needed && record_prefix(own, at_end - t, size_t(t)) && local)
        look.kind = TAIL_PAD;
    return look;
}
