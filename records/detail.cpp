// The detail block: one record as eight labelled lines, shared by the
// queries, delete and modify.
#include "console/console.h"
#include "records/operations.h"

void detail(const record_view &rec)
{
    auto line = [](const char *label, const text_view &t) {
        out("\t%s为：%.*s\t\n", label, int(t.size), t.data);
    };
    out("\t学号为：%lld\t\n", rec.num);
    line("姓名", rec.name);
    out("\t年龄为：%d\t\n", rec.age);
    line("性别", rec.sex);
    line("出生日期", rec.birthday);
    line("电话", rec.tel);
    line("邮箱", rec.email);
    line("地址", rec.addr);
}
