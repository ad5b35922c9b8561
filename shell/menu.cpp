// The main menu of the full edition.
#include "console/console.h"
#include "shell/screens.h"

namespace full {

namespace {

const char *const lines[] = {
    "\t                         欢迎进入                          ",
    "\t   ****************学生信息管理系统菜单********************",
    "\t                     1.学生信息录入                        ",
    "\t                     2.学生信息浏览                        ",
    "\t                     3.查询，排序                          ",
    "\t                     4.学生信息的删除                      ",
    "\t                     5.学生信息的修改                      ",
    "\t                     Esc.退出系统                          ",
    "\t   --------------------------------------------------------",
    "\t   ********************************************************",
    "\t               (1-5)请输入所需功能的序号！！！             ",
};

} // namespace

void menu()
{
    // Lines 2 to 7 are each followed by one empty line.
    for (int i = 0; i < 11; ++i)
        out("%s\n%s", lines[i], i >= 1 && i <= 6 ? "\n" : "");
}

} // namespace full
