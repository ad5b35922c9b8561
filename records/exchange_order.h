// Records of equal numbers in the order the browse has always shown them,
// that of an exchange sort over the list (exchange_order.cpp says why).
#pragma once
#include "records/radix_sort.h"

// Puts each group of equal numbers in `sorted` (sorted_keys: equal numbers
// in list order) into the exchange sort's order.
void order_ties(scratch<keyed> &sorted);
