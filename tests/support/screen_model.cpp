/*
 * Turns a stream of bytes into a grid of cells. feed splits the stream into escape sequences,
 * control characters and UTF-8 characters; control_sequence and put_char then change the cells and
 * the cursor of the one screen_model passed along. Between calls the cursor stays inside the grid:
 * a filled row is remembered in wrap_pending, not as a column past the edge. screen_row and
 * screen_text read the grid back as text.
 */
#include "screen_model.h"

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <locale.h>

namespace {

// As the C library measures it under a UTF-8 locale, as terminals draw it.
int char_width(unsigned code)
{
    // Made once and kept. uselocale switches the calling thread only, and the locale in use before
    // is put back, so the test's own locale does not change.
    static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    locale_t was = uselocale(utf8);
    int w = wcwidth(wchar_t(code));
    uselocale(was);
    // wcwidth gives -1 for what it holds unprintable; such a character takes one cell here.
    return w < 0 ? 1 : w;
}

void scroll_if_needed(screen_model &m)
{
    if (m.row < m.height)
        return;
    // One row goes at the top and a blank one comes at the bottom, so the number of rows stays
    // equal to height.
    m.cells.erase(m.cells.begin());
    m.cells.emplace_back(size_t(m.width), " ");
    m.row = m.height - 1;
}

void line_feed(screen_model &m)
{
    ++m.row;
    scroll_if_needed(m);
    m.wrap_pending = false;
}

// A wide character partly written over loses its other half.
void clear_cell(screen_model &m, int c)
{
    std::vector<std::string> &line = m.cells[size_t(m.row)];
    // An empty cell marks a right half. If c is one, the left half before it is blanked; if the
    // cell after c is one, c held the left half and that cell is blanked.
    if (line[size_t(c)].empty() && c > 0)
        line[size_t(c - 1)] = " ";
    if (c + 1 < m.width && line[size_t(c + 1)].empty())
        line[size_t(c + 1)] = " ";
    line[size_t(c)] = " ";
}

void put_char(screen_model &m, const std::string &ch, int w)
{
    if (w == 0) { // drawn over the character before it
        // While a wrap is pending the cursor still stands on the last character drawn; otherwise
        // the cell to its left takes the mark. At column 0 there is no such cell and the mark is
        // dropped.
        int c = m.wrap_pending ? m.column : m.column - 1;
        if (c >= 0)
            m.cells[size_t(m.row)][size_t(c)] += ch;
        return;
    }
    // At width 80 a wide character at column 79 needs 79 + 2 = 81 columns, so it starts the next
    // row and column 79 keeps what it had.
    if (m.wrap_pending || m.column + w > m.width) {
        m.column = 0;
        line_feed(m);
    }
    for (int i = 0; i < w; ++i)
        clear_cell(m, m.column + i);
    m.cells[size_t(m.row)][size_t(m.column)] = ch;
    if (w == 2)
        m.cells[size_t(m.row)][size_t(m.column + 1)] = "";
    m.column += w;
    // A character drawn at column 79 of 80 brings the column to 80; it goes back to 79, and the
    // next character that takes a cell wraps first.
    if (m.column >= m.width) {
        m.column = m.width - 1;
        m.wrap_pending = true;
    }
}

void erase(screen_model &m, int r, int from)
{
    for (int c = from; c < m.width; ++c)
        m.cells[size_t(r)][size_t(c)] = " ";
}

int clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

void control_sequence(screen_model &m, const std::string &params, char final)
{
    int n = params.empty() ? 0 : std::atoi(params.c_str());
    // The cursor moves take a missing or zero count as 1; J needs the plain n, where 0 is a choice
    // of its own.
    int count = n == 0 ? 1 : n;
    // Done for every sequence, even one the switch ignores.
    m.wrap_pending = false;
    switch (final) {
    case 'A':
        m.row = clamp(m.row - count, 0, m.height - 1);
        break;
    case 'B':
        m.row = clamp(m.row + count, 0, m.height - 1);
        break;
    case 'C':
        m.column = clamp(m.column + count, 0, m.width - 1);
        break;
    case 'D':
        m.column = clamp(m.column - count, 0, m.width - 1);
        break;
    case 'H': {
        // The sequence counts from 1 and the grid from 0: "3;5" gives row 2, column 4. A missing
        // or zero part ends at 0 through the clamp.
        size_t semi = params.find(';');
        int r = params.empty() ? 1 : std::atoi(params.c_str());
        int c = semi == std::string::npos ? 1 : std::atoi(params.c_str() + semi + 1);
        m.row = clamp(r - 1, 0, m.height - 1);
        m.column = clamp(c - 1, 0, m.width - 1);
        break;
    }
    case 'K':
        erase(m, m.row, m.column);
        break;
    case 'J':
        // 2 blanks the whole screen, 0 the part from the cursor on. The cursor stays where it is,
        // and other values, such as 3, change nothing.
        if (n == 2) {
            for (int r = 0; r < m.height; ++r)
                erase(m, r, 0);
        } else if (n == 0) {
            erase(m, m.row, m.column);
            for (int r = m.row + 1; r < m.height; ++r)
                erase(m, r, 0);
        }
        break;
    default:
        break;
    }
}

} // namespace

screen_model make_screen(int width, int height)
{
    screen_model m;
    m.width = width;
    m.height = height;
    m.cells.assign(size_t(height), std::vector<std::string>(size_t(width), " "));
    return m;
}

void feed(screen_model &m, const std::string &more)
{
    // What the last feed left unfinished goes in front, so a character or sequence split between
    // two reads is decoded whole.
    std::string bytes = m.partial + more;
    m.partial.clear();
    for (size_t i = 0; i < bytes.size();) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0x1b) {
            if (i + 1 >= bytes.size()) {
                m.partial = bytes.substr(i);
                return;
            }
            if (bytes[i + 1] != '[') {
                i += 2;
                continue;
            }
            size_t j = i + 2;
            // A byte from 0x40 to 0x7e ends the sequence: after ESC [ the bytes "2J" give the
            // parameters "2" and the final J.
            while (j < bytes.size() && (bytes[j] < 0x40 || bytes[j] > 0x7e))
                ++j;
            if (j == bytes.size()) {
                m.partial = bytes.substr(i);
                return;
            }
            control_sequence(m, bytes.substr(i + 2, j - i - 2), bytes[j]);
            i = j + 1;
        } else if (c == '\r') {
            m.column = 0;
            m.wrap_pending = false;
            ++i;
        } else if (c == '\n') {
            line_feed(m);
            ++i;
        } else if (c == '\t') {
            // Tab stops stand every eight columns: column 3 goes to 8, and 8 to 16, but not past
            // the last column.
            m.column = clamp((m.column / 8 + 1) * 8, 0, m.width - 1);
            ++i;
        } else if (c < 0x20 || c == 0x7f) {
            ++i;
        } else {
            size_t size = c < 0x80 ? 1 : c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
            if (i + size > bytes.size()) {
                m.partial = bytes.substr(i);
                return;
            }
            // The mask keeps the code bits of the first byte, and each later byte adds six. For E4
            // B8 8A, size is 3 and the mask 0x0f, so code goes 0x4, 0x138, 0x4e0a.
            unsigned code = size == 1 ? c : c & (0x3f >> (size - 1));
            for (size_t k = 1; k < size; ++k)
                code = code << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3f);
            put_char(m, bytes.substr(i, size), char_width(code));
            i += size;
        }
    }
}

std::string screen_row(const screen_model &m, int r)
{
    std::string text;
    for (const std::string &cell : m.cells[size_t(r)])
        text += cell;
    size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? "" : text.substr(0, last + 1);
}

std::string screen_text(const screen_model &m)
{
    // Blank rows between others stay as empty lines; a wholly blank screen gives an empty string.
    int last = m.height - 1;
    while (last >= 0 && screen_row(m, last).empty())
        --last;
    std::string text;
    for (int r = 0; r <= last; ++r)
        text += screen_row(m, r) + "\n";
    return text;
}

void next_cell(const screen_model &m, int &r, int &c)
{
    r = m.row;
    c = m.column;
    if (m.wrap_pending) {
        // On the last row this gives height, one past the grid, as the scroll comes only when the
        // next character is drawn.
        ++r;
        c = 0;
    }
}

void resize(screen_model &m, int width, int height)
{
    // The rows already there are cut or widened here, because the resize below gives the new width
    // only to rows it adds.
    for (std::vector<std::string> &line : m.cells)
        line.resize(size_t(width), " ");
    m.cells.resize(size_t(height), std::vector<std::string>(size_t(width), " "));
    m.width = width;
    m.height = height;
    m.column = clamp(m.column, 0, width - 1);
    m.row = clamp(m.row, 0, height - 1);
    m.wrap_pending = false;
}
