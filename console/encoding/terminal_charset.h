// Where roster_dump still looks for the terminal's character set: the rules
// are in encoding/, the asking of the environment in platform/.
#pragma once
#include "encoding/terminal_charset.h"
#include "platform/charset.h"
