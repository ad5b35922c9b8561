// Scripted runs of the full edition over the operations on an entered list:
// what the operator types and the screens expected back, step by step.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "archive_bytes.h"
#include "run_program.h"
#include "transcript.h"
#include "typed_answers.h"

namespace screens {

using namespace transcript;

inline std::string detail(const full_fields &f)
{
    return "\t学号为：" + std::to_string(f.num) + "\t\n" + "\t姓名为：" + f.name + "\t\n" +
           "\t年龄为：" + std::to_string(f.age) + "\t\n" + "\t性别为：" + f.sex + "\t\n" +
           "\t出生日期为：" + f.birthday + "\t\n" + "\t电话为：" + f.tel + "\t\n" +
           "\t邮箱为：" + f.email + "\t\n" + "\t地址为：" + f.addr + "\t\n";
}

// One item chosen at the main menu: the keys and lines typed, and the screen
// printed after the menu.
struct step {
    std::string keys, screen;
};

const char query_menu[] = "\f1.按学号查询.\n2.按姓名查询.\n";
const char ask_query_num[] = "\f  \n\t请输入你要查找的学生学号：";
const char ask_query_name[] = "\f  \n\t请输入你要查找的学生姓名：";
const char ask_delete[] = "\f\n\t请输入你要删除的学生学号";
const char ask_modify[] = "\f  \n\t请输入你要修改学生信息的学号：";

const char empty_query[] = "\n\t信息为空！\n";
const char found[] = "\t你查找的学生信息为：\n\n";
const char num_not_found[] = "\t你输入的学号不在链表内！\n";
const char name_not_found[] = "\t你输入的姓名不在链表内！\n";

// Item 3, then 1 or 2 and the answer. Each step ends with the pause key "x".
inline step lookup(const std::string &num, const std::string &result)
{
    return {"31" + num + "\nx", query_menu + (ask_query_num + result) + pause_prompt};
}

inline step lookup2(const std::string &name, const std::string &result)
{
    return {"32" + name + "\nx", query_menu + (ask_query_name + result) + pause_prompt};
}

inline std::string shown(const full_fields &f)
{
    return found + detail(f);
}

// What a name query prints for each record with that name.
inline std::string named(std::initializer_list<full_fields> records)
{
    std::string s;
    for (const full_fields &f : records)
        s += shown(f) + "\n";
    return s;
}

inline std::string deleted(const full_fields &f)
{
    return "\n\t你删除的学生信息为: \n" + detail(f);
}

inline step remove(const std::string &num, const std::string &result)
{
    return {"4" + num + "\nx", ask_delete + result + pause_prompt};
}

const char field_menu[] = "\t请输入你要修改的操作:\n\t1.修改姓名:\n\t2.修改年龄:\n\t3.修改性别:\n"
                          "\t4.修改出生日期:\n\t5.修改电话:\n\t6.修改e-mail:\n\t7:修改地址\n";
const char ask_again[] = "是否继续修改？(y/n)\n";
const char ask_again_wrong[] = "输入有误，请按正确格式输入！(y/n)\n";
const char wrong_field[] = "\t输入有误，请重新输入！";

// The record as the modify dialogue shows it before the field menu.
inline std::string before_edit(const std::string &num, const full_fields &f)
{
    return "\t你要修改的学号为" + num + "的先前信息为：\n" + detail(f) + "\n";
}

// One pass of the field menu: the menu, the cleared screen, the prompt of
// the chosen field (or the wrong-key text) and the line feed after it.
inline std::string edit(const std::string &prompt)
{
    return field_menu + std::string(clear) + prompt + "\n";
}

// Item 5 on `num`: `dialogue` is typed after the number line.
inline step modify(const std::string &num, const std::string &dialogue, const std::string &result)
{
    return {"5" + num + "\n" + dialogue + "x", ask_modify + result + pause_prompt};
}

// An entry dialogue of `students` (none: a first number 0), some items, Esc.
struct scenario {
    const char *what;
    std::vector<full_fields> students;
    std::vector<step> steps;
};

inline void run_scenarios(const char *program, const std::vector<scenario> &cases)
{
    for (const scenario &c : cases) {
        SCOPED_TRACE(c.what);
        std::string input = entry_keys(c.students);
        std::string expected = menu() + entry(static_cast<int>(c.students.size()));
        for (const step &s : c.steps) {
            input += s.keys;
            expected += menu() + s.screen;
        }
        run_result r = run_program(program, input + "\x1b");
        EXPECT_EQ(r.out, expected + menu() + farewell());
        EXPECT_EQ(r.status, 0);
    }
}

// Input ending after `keys`: the run ends at once with status 0, having
// printed exactly `screen` after the menu and nothing more.
struct ending {
    const char *what;
    std::string keys, screen;
};

inline void run_endings(const char *program, const std::vector<full_fields> &students,
                        const std::vector<ending> &cases)
{
    for (const ending &c : cases) {
        SCOPED_TRACE(c.what);
        run_result r = run_program(program, entry_keys(students) + c.keys);
        EXPECT_EQ(r.out, menu() + entry(static_cast<int>(students.size())) + menu() + c.screen);
        EXPECT_EQ(r.status, 0);
    }
}

} // namespace screens
