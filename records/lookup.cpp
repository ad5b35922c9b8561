// Not built yet.
#include "operations.h"

student *Lookup(student *head, long long)
{
    return head;
}
