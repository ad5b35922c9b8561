// The early editions' menus, printed line after line.
#include "console/console.h"
#include "early/editions.h"

namespace early {

namespace {

// The null at the end is what stops the loop in welcome: a line added after it would not be
// printed, and without it the loop would read past the array.
const char *const entry_menu[] = {
    "                      欢迎进入                          ",
    "******************学生信息管理系统菜单******************",
    "                  1.学生信息录入                        ",
    "                  2.学生信息浏览                        ",
    "                  3.查询，排序                          ",
    "                  4.学生信息的删除与修改                ",
    "                  Esc.退出系统                          ",
    "--------------------------------------------------------",
    "********************************************************",
    "                 请输入所需功能的序号！！！             ",
    nullptr,
};

// Has no Esc line, since run_number_menu takes one typed number and then ends.
const char *const first_menu[] = {
    "                      欢迎进入                          ",
    "******************学生信息管理系统**********************",
    "                  1.学生信息录入                        ",
    "                  2.学生信息浏览                        ",
    "                  3.查询，排序                          ",
    "                  4.学生信息的删除与修改                ",
    "********************************************************",
    "                 请输入所需功能的序号！！！             ",
    nullptr,
};

} // namespace

// Only prints: clearing the screen first and reading the choice afterwards are the caller's part.
// An edition other than entry_edition gets first_menu.
void welcome(edition ed)
{
    // The line feed is added here, so the menu strings carry none.
    for (const char *const *line = ed == entry_edition ? entry_menu : first_menu; *line; ++line)
        out("%s\n", *line);
}

} // namespace early
