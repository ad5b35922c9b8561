#include "../console/console.h"
#include "screens.h"

void goon()
{
    out_text("按任意键继续！！！");
    read_key();
}
