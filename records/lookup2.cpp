// Not built yet.
#include "operations.h"

student *Lookup2(student *head, const char *)
{
    return head;
}
