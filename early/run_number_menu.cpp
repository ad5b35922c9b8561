// roster_first's run: the menu once, one typed choice, then the end.
#include "console/console.h"
#include "early/editions.h"

namespace early {

int run_number_menu(edition ed)
{
    welcome(ed);
    int choice = 0;
    read_result answer = read_int(choice);
    if (answer == READ_ENDED)
        return con_close();
    if (answer == READ_REFUSED)
        choice = 0; // no number counts as a wrong one; there is no second try
    switch (choice) {
    case 1:
        First(ed);
        break;
    case 2:
        Second();
        break;
    case 3:
        Third();
        break;
    case 4:
        Fourth();
        break;
    default:
        out("输入有误，请重新输入正确的序号。");
        break;
    }
    return con_close();
}

} // namespace early
