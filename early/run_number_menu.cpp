// roster_first's run: the menu once, one typed choice, then the end.
#include "../console/console.h"
#include "editions.h"

namespace early {

int run_number_menu(edition ed)
{
    welcome(ed);
    int choice = 0;
    switch (read_int(choice)) {
    case READ_ENDED:
        break;
    case READ_REFUSED:
        choice = 0;
        [[fallthrough]];
    case READ_OK:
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
        break;
    }
    return con_close();
}

} // namespace early
