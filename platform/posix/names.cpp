/*
 * Copies the name unchanged; it must not be null.
 */
#include "platform/names.h"

std::string name_for_output(const char *name, bool)
{
    return name;
}
