// roster_entry's farewell.
#include "../console/console.h"
#include "../shell/screens.h"
#include "editions.h"

namespace early {

void exit()
{
    clear_screen();
    farewell_lines();
}

} // namespace early
