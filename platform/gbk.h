// Where roster_dump still looks for the GBK byte rules, now in encoding/.
#pragma once
#include "encoding/gbk.h"
