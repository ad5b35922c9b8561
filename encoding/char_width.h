// The columns a character takes on a terminal, one rule at every terminal:
// its Unicode East Asian width as glibc's wcwidth gives it (wide and
// full-width two, combining marks none, the rest, "ambiguous" ones
// included, one). A GBK pair is measured on its code point.
#pragma once

int unicode_width(char32_t code);
int gbk_pair_width(unsigned char lead, unsigned char trail);
