// The detail block: one record as a labelled line per field, shared by the
// queries, delete and modify.
#include "console/console.h"
#include "records/operations.h"

namespace {

// One line, by the field's kind.
void line(const char *label, long long num)
{
    out("\t%s为：%lld\t\n", label, num);
}
void line(const char *label, int num)
{
    out("\t%s为：%d\t\n", label, num);
}
void line(const char *label, const text_view &t)
{
    out("\t%s为：%.*s\t\n", label, int(t.size), t.data);
}

} // namespace

void detail(const record_view &rec)
{
#define DETAIL_LINE(member, kind, width, label) line(label, rec.member);
    STUDENT_FIELDS(DETAIL_LINE)
#undef DETAIL_LINE
}
