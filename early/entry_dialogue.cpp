// The early entry dialogue: one student at a time in the global `stu`,
// appended to the archive at once, asked after each whether to go on.
#include <cstring>

#include "archive/layouts.h"
#include "archive/writer.h"
#include "console/console.h"
#include "early/editions.h"
#include "early/student.h"
#include "records/archive_report.h"

namespace early {

namespace {

// A question and what is printed once its answer is taken.
struct question {
    const char *ask;
    const char *after;
};

struct dialogue {
    const char *intro;
    question num, name, age, sex;
    const char *wrong_sex;
    question birthday, addr, tel, email;
    const record_layout &layout;
};

const dialogue entry_dialogue = {
    "\n\n\t请输入学生的信息:  \n\t输入格式为：(每输入一项回车)\n",
    {"学号：", "\n"},
    {"姓名:", "\n"},
    {"年龄:", "\n"},
    {"性别(man/woman):", "\n"},
    "输入有误，请按正确格式输入！\n",
    {"出生日期(####/##/##):", "\n"},
    {"地址:", "\n"},
    {"电话:", "\n"},
    {"邮箱:", ""},
    entry_layout,
};

const dialogue first_dialogue = {
    "请输入学生信息\n",
    {"学号\n", ""},
    {"姓名\n", ""},
    {"年龄\n", ""},
    {"性别(man/woman)\n", ""},
    "输入有误，请按正确格式输入！",
    {"出生日期(####/##/##)\n", ""},
    {"地址\n", ""},
    {"电话\n", ""},
    {"邮箱\n", ""},
    first_layout,
};

bool ask(const question &q, char *field, size_t width)
{
    if (!ask_word(q.ask, field, width))
        return false;
    out("%s", q.after);
    return true;
}

bool ask_sex(const dialogue &d)
{
    for (;;) {
        if (!ask_word(d.sex.ask, stu.sex, sizeof stu.sex))
            return false;
        if (std::strcmp(stu.sex, "man") == 0 || std::strcmp(stu.sex, "woman") == 0)
            break;
        out("%s", d.wrong_sex);
    }
    out("%s", d.sex.after);
    return true;
}

// One student into `stu`; false when input ended first.
bool read_student(const dialogue &d)
{
    out("%s", d.intro);
    if (!ask(d.num, stu.num, sizeof stu.num) || !ask(d.name, stu.name, sizeof stu.name) ||
        !ask_int(d.age.ask, stu.age))
        return false;
    out("%s", d.age.after);
    return ask_sex(d) && ask(d.birthday, stu.birthday, sizeof stu.birthday) &&
           ask(d.addr, stu.addr, sizeof stu.addr) && ask(d.tel, stu.tel, sizeof stu.tel) &&
           ask(d.email, stu.email, sizeof stu.email);
}

// The first character left on the answer's line is its line end and is
// dropped; the next one decides.
bool wants_more()
{
    out("是否继续录入？(y/n)\n");
    int c;
    return read_char(c) && read_char(c) && c == 'y';
}

} // namespace

void First(edition ed)
{
    const dialogue &d = ed == entry_edition ? entry_dialogue : first_dialogue;
    archive file;
    if (!archive_checked(archive_open(file, archive_file_name), ARCHIVE_OPEN, file))
        return;
    archive_warn_torn(file, d.layout.size);
    do {
        if (!read_student(d) ||
            !archive_checked(archive_append_record(file, d.layout, &stu), ARCHIVE_WRITE, file))
            return;
    } while (wants_more());
    if (con_stopped())
        return;
    archive_checked(archive_close(file), ARCHIVE_CLOSE, file);
}

} // namespace early
