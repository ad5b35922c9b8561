// The screens of the full edition as a transcript shows them through a pipe
// ("\f" where the screen is cleared), for building expected output.
#pragma once
#include <string>

namespace transcript {

const char clear[] = "\f";

inline std::string menu()
{
    return std::string(clear) +
           "\t                         欢迎进入                          \n"
           "\t   ****************学生信息管理系统菜单********************\n\n"
           "\t                     1.学生信息录入                        \n\n"
           "\t                     2.学生信息浏览                        \n\n"
           "\t                     3.查询，排序                          \n\n"
           "\t                     4.学生信息的删除                      \n\n"
           "\t                     5.学生信息的修改                      \n\n"
           "\t                     Esc.退出系统                          \n"
           "\t   --------------------------------------------------------\n"
           "\t   ********************************************************\n"
           "\t               (1-5)请输入所需功能的序号！！！             \n";
}

const char pause_prompt[] = "按任意键继续！！！";
const char not_entered[] = "\n\t错误：你必须先输入学生信息！！！";
const char refused[] = "输入有误，请按正确格式输入！\n";

inline std::string banner_lines()
{
    return "       **************************************************************\n"
           "       *****************谢谢使用学生信息管理系统*********************\n"
           "       **************************************************************\n"
           "       ================您的使用是对我们工作最大的认可=================";
}

inline std::string farewell()
{
    return std::string(clear) + "\n\n" + banner_lines();
}

// The entry dialogue's prompts.
const char entry_intro[] = "\n\n\t请输入学生的信息:  \n\t输入格式为：(每输入一项回车，以学号为0退出!)\n";
const char ask_num[] = "\t请输入学生学号:";
const char ask_rest[] = "\t请输入学生姓名:\t请输入学生年龄:\t请输入学生性别(man/woman):"
                        "\t请输入学生出生日期(####/##/##):\t请输入学生电话:\t请输入学生邮箱:"
                        "\t请输入学生地址:";
const char ask_next[] = "\n\t如果你想结束输入，请输入 0 !\n\n\t请输入学号:";

// Item 1 from the key on, with `students` entered (a first number 0 counts
// as none) and the closing 0: the screen, the prompts, the pause_prompt.
inline std::string entry(int students)
{
    std::string s = std::string(clear) + entry_intro + ask_num + ask_rest;
    for (int i = 1; i < students; ++i)
        s += std::string(ask_next) + ask_rest;
    if (students > 0)
        s += ask_next;
    return s + pause_prompt;
}

} // namespace transcript
