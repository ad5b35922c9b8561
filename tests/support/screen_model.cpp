#include "screen_model.h"

#include <cstdlib>

namespace {

int char_width(unsigned code)
{
    const unsigned wide[][2] = {{0x1100, 0x115f}, {0x2e80, 0x303e}, {0x3041, 0x33ff}, {0x3400, 0x4dbf},
                                {0x4e00, 0x9fff}, {0xa000, 0xa4cf}, {0xac00, 0xd7a3}, {0xf900, 0xfaff},
                                {0xfe30, 0xfe4f}, {0xff00, 0xff60}, {0xffe0, 0xffe6}};
    for (const auto &r : wide)
        if (code >= r[0] && code <= r[1])
            return 2;
    return 1;
}

void scroll_if_needed(screen_model &m)
{
    if (m.row < m.height)
        return;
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
    if (line[size_t(c)].empty() && c > 0)
        line[size_t(c - 1)] = " ";
    if (c + 1 < m.width && line[size_t(c + 1)].empty())
        line[size_t(c + 1)] = " ";
    line[size_t(c)] = " ";
}

void put_char(screen_model &m, const std::string &ch, int w)
{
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
    int count = n == 0 ? 1 : n;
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
        ++r;
        c = 0;
    }
}
