#include "../console/console.h"
#include "screens.h"

void goon()
{
    out("按任意键继续！！！");
    read_key();
}
