// Not built yet.
#include "operations.h"

student *Delete(student *head, long long)
{
    return head;
}
