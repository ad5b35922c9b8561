// The detail block: one record as eight labelled lines, shared by the
// queries, delete and modify.
#include "console/console.h"
#include "records/operations.h"

void detail(const student *rec)
{
    out("\t学号为：%lld\t\n", rec->num);
    out("\t姓名为：%s\t\n", rec->name);
    out("\t年龄为：%d\t\n", rec->age);
    out("\t性别为：%s\t\n", rec->sex);
    out("\t出生日期为：%s\t\n", rec->birthday);
    out("\t电话为：%s\t\n", rec->tel);
    out("\t邮箱为：%s\t\n", rec->email);
    out("\t地址为：%s\t\n", rec->addr);
}
