#include "../console/console.h"
#include "screens.h"

void goon()
{
    out_text("按任意键继续！！！");
    read_key();
}

void refuse_before_entry()
{
    out("\n\t错误：你必须先输入学生信息！！！");
    goon();
}
