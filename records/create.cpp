// The entry dialogue: students typed one after another into a new list,
// until a number 0; the first of them is appended to the archive.
#include "archive/layouts.h"
#include "archive/report/report.h"
#include "archive/writer.h"
#include "console/console.h"
#include "records/operations.h"

namespace {

// Everything after the number, as the dialogue asks for it.
bool read_rest(student *rec)
{
    return ask_word("\t请输入学生姓名:", rec->name, sizeof rec->name) &&
           ask_int("\t请输入学生年龄:", rec->age) &&
           ask_word("\t请输入学生性别(man/woman):", rec->sex, sizeof rec->sex) &&
           ask_word("\t请输入学生出生日期(####/##/##):", rec->birthday, sizeof rec->birthday) &&
           ask_word("\t请输入学生电话:", rec->tel, sizeof rec->tel) &&
           ask_word("\t请输入学生邮箱:", rec->email, sizeof rec->email) &&
           ask_word("\t请输入学生地址:", rec->addr, sizeof rec->addr);
}

} // namespace

student *create()
{
    archive file;
    if (!archive_checked(archive_open(file, archive_file_name), ARCHIVE_OPEN, file))
        return nullptr;
    student *rec = new_student();
    out("\n\n\t请输入学生的信息:  \n");
    out("\t输入格式为：(每输入一项回车，以学号为0退出!)\n");
    if (!ask_lld("\t请输入学生学号:", rec->num) || !read_rest(rec) ||
        !archive_checked(archive_append_record(file, full_layout, rec), ARCHIVE_WRITE, file)) {
        delete rec;
        return nullptr;
    }
    // The new list is built at its tail, so entry stays linear.
    student *head = nullptr, *tail = nullptr;
    while (rec->num != 0) {
        if (tail)
            tail->next = rec;
        else
            head = rec;
        tail = rec;
        rec = new_student();
        out_text("\n\t如果你想结束输入，请输入 0 !\n\n");
        if (!ask_lld("\t请输入学号:", rec->num) || (rec->num != 0 && !read_rest(rec))) {
            delete rec;
            release_list(head);
            return nullptr;
        }
    }
    delete rec;
    archive_close(file);
    return head;
}
