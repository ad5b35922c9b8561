// Not built yet.
#include "operations.h"

void detail(const student *)
{
}
