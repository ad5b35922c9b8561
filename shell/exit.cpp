// The farewell banner.
#include "console/console.h"
#include "shell/screens.h"

namespace full {

void farewell_lines()
{
    const char *indent = "       ";
    const char *stars = "**************************************************************";
    out("%s%s\n", indent, stars);
    out("%s%s\n", indent, "*****************谢谢使用学生信息管理系统*********************");
    out("%s%s\n", indent, stars);
    // No newline here, so the cursor stays at the end of the banner.
    out("%s%s", indent, "================您的使用是对我们工作最大的认可=================");
}

// Inside this namespace the name hides the C library's exit: this one returns, and run_full then
// frees the list.
void exit()
{
    clear_screen();
    out("\n\n");
    farewell_lines();
}

} // namespace full
