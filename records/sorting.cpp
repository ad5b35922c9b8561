// The browse sort: in ascending order of number, in the order that an
// exchange sort over the list leaves, which is not stable. The numbers are
// radix sorted with their list positions (radix_sort.cpp), each group of
// equal numbers is put in the exchange sort's order (exchange_order.cpp),
// and the list, an order of record indexes, is permuted. The records stay
// where they are.
#include "records/exchange_order.h"
#include "records/operations.h"
#include "records/radix_sort.h"

void sorting(roster &list)
{
    if (list.order.size() < 2)
        return;
    scratch<keyed> sorted = sorted_keys(list);
    if (sorted.empty())
        return;
    order_ties(sorted);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        list.order[i] = sorted[i].rec;
}
