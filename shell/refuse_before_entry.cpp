/*
 * Prints the error and pauses, so it can be read before run_full clears the screen.
 */
#include "console/console.h"
#include "shell/screens.h"

namespace full {

void refuse_before_entry()
{
    out("\n\t错误：你必须先输入学生信息！！！");
    goon();
}

} // namespace full
