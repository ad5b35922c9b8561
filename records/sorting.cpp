// Not built yet.
#include "operations.h"

student *sorting(student *head)
{
    return head;
}
