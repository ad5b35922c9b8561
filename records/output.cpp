// Not built yet.
#include "operations.h"

const table_layout table_layout_a = {};
const table_layout table_layout_b = {};

void Output(const table_layout &, student *)
{
}
