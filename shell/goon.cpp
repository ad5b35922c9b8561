#include "../console/console.h"
#include "screens.h"

// Kept out of line: refuse_before_entry below calls it, and the profile
// counts every pause.
__attribute__((noinline)) void goon()
{
    out_text("按任意键继续！！！");
    read_key();
}

void refuse_before_entry()
{
    out("\n\t错误：你必须先输入学生信息！！！");
    goon();
}
