// The one student record of the early editions.
#include "early/student.h"

namespace early {

student stu;

void reset_stu()
{
    stu = student{};
}

} // namespace early
