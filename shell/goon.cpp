/*
 * Shows the prompt without a newline, then blocks until read_key returns.
 */
#include "console/console.h"
#include "shell/screens.h"

namespace full {

void goon()
{
    out_text("按任意键继续！！！");
    read_key();
}

} // namespace full
