// The early editions' record: one global, reused for every student.
#pragma once
#include "archive/records.h"

namespace early {

extern student stu;

// Back to all zeroes, as a fresh process starts with it.
void reset_stu();

} // namespace early
