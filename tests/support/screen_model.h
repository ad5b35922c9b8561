// A small model of a UTF-8 terminal's screen, to check what output looks
// like once drawn: characters placed by their width (the C library's
// wcwidth) and wrapped as xterm places them (a
// wide character that does not fit goes to the next row; a filled row keeps
// the cursor on its last cell until the next character: deferred wrap),
// CR, LF, tab, and the cursor moves and erasures the programs send.
#pragma once
#include <string>
#include <vector>

struct screen_model {
    int width = 80, height = 24;
    std::vector<std::vector<std::string>> cells; // "" under the right half of a wide character
    int row = 0, column = 0;
    bool wrap_pending = false;
    std::string partial; // a character or a sequence cut off at the end of the last feed
};

screen_model make_screen(int width, int height);
// The terminal made `width` wide and `height` high, as xterm does it: the
// rows stay where they are, cut or widened, nothing flows anew.
void resize(screen_model &m, int width, int height);
void feed(screen_model &m, const std::string &bytes);
// Row `r` as text, blanks at its end left off.
std::string screen_row(const screen_model &m, int r);
// Every row from the first through the last that is not blank, one "\n" after each.
std::string screen_text(const screen_model &m);
// Where the next character typed would be drawn: the row below's start while
// a wrap is pending.
void next_cell(const screen_model &m, int &r, int &c);
