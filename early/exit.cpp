// roster_entry's farewell.
#include "console/console.h"
#include "shell/screens.h"
#include "early/editions.h"

namespace early {

void exit()
{
    clear_screen();
    full::farewell_lines();
}

} // namespace early
