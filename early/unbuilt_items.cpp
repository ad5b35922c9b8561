// roster_first offers items 2 to 4 but never built them.
#include "early/editions.h"

namespace early {

void Second()
{
}

void Third()
{
}

void Fourth()
{
}

} // namespace early
