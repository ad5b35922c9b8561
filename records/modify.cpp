// Not built yet.
#include "operations.h"

student *Modify(student *head, long long)
{
    return head;
}
