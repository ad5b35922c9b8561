// The early editions as a test expects them: their screens, built from the
// documented texts, with their records and typed answers.
#pragma once
#include <string>

#include "archive_bytes.h"
#include "transcript.h"
#include "typed_answers.h"

namespace early_expect {

const char ask_more[] = "是否继续录入？(y/n)\n";
// Carries no line feed, because the two editions differ in what follows it.
const char wrong_sex[] = "输入有误，请按正确格式输入！";

inline std::string entry_menu()
{
    return std::string(transcript::clear) +
           "                      欢迎进入                          \n"
           "******************学生信息管理系统菜单******************\n"
           "                  1.学生信息录入                        \n"
           "                  2.学生信息浏览                        \n"
           "                  3.查询，排序                          \n"
           "                  4.学生信息的删除与修改                \n"
           "                  Esc.退出系统                          \n"
           "--------------------------------------------------------\n"
           "********************************************************\n"
           "                 请输入所需功能的序号！！！             \n";
}

// Has no transcript::clear in front, unlike entry_menu.
inline std::string first_menu()
{
    return "                      欢迎进入                          \n"
           "******************学生信息管理系统**********************\n"
           "                  1.学生信息录入                        \n"
           "                  2.学生信息浏览                        \n"
           "                  3.查询，排序                          \n"
           "                  4.学生信息的删除与修改                \n"
           "********************************************************\n"
           "                 请输入所需功能的序号！！！             \n";
}

inline std::string entry_farewell()
{
    return transcript::clear + transcript::banner_lines();
}

// roster_entry's dialogue for one student, up to the email prompt, with the
// sex refused `wrong_sexes` times first.
inline std::string entry_prompts(int wrong_sexes = 0)
{
    std::string s = "\n\n\t请输入学生的信息:  \n\t输入格式为：(每输入一项回车)\n"
                    "学号：\n姓名:\n年龄:\n";
    // Each refusal finishes the prompt's own line: the message comes straight after the colon,
    // then a line feed. With wrong_sexes 2 the sex prompt appears three times, twice with the
    // message and once from the return below.
    for (int i = 0; i < wrong_sexes; ++i)
        s += std::string("性别(man/woman):") + wrong_sex + "\n";
    // Ends without a line feed after the email prompt, so ask_more in entry_student continues that
    // same line.
    return s + "性别(man/woman):\n出生日期(####/##/##):\n地址:\n电话:\n邮箱:";
}

inline std::string entry_student(int wrong_sexes = 0)
{
    return entry_prompts(wrong_sexes) + ask_more;
}

// roster_first's counterpart of entry_prompts: each prompt ends its own line, the email one
// included, so the question in first_student starts on a new line.
inline std::string first_prompts(int wrong_sexes = 0)
{
    std::string s = "请输入学生信息\n学号\n姓名\n年龄\n";
    // No line feed follows the message here, so the repeated sex prompt runs on from it: one
    // refusal gives the prompt line, then the message and the prompt joined on one line.
    for (int i = 0; i < wrong_sexes; ++i)
        s += std::string("性别(man/woman)\n") + wrong_sex;
    return s + "性别(man/woman)\n出生日期(####/##/##)\n地址\n电话\n邮箱\n";
}

inline std::string first_student(int wrong_sexes = 0)
{
    return first_prompts(wrong_sexes) + ask_more;
}

} // namespace early_expect
