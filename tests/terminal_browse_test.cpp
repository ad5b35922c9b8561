// The browse table at a UTF-8 terminal: a typed Chinese name shows, and the
// columns stand where a GBK console puts them (widths count GBK bytes).
#include <gtest/gtest.h>
#include <clocale>
#include <cstring>
#include <cwchar>

#include "encoding/gbk.h"
#include "run_program.h"
#include "terminal_session.h"
#include "transcript.h"
#include "typed_answers.h"

namespace {

using namespace transcript;

// Two students, as typed for line reads ending in `enter`, and the closing 0.
std::string students(const char *name, const char *addr, const char *enter)
{
    return typed({17, name, 20, "man", "2001/02/03", "13800000000", "tom@example.com", addr}, enter) +
           typed({5, "Tom", 19, "woman", "1999/09/09", "110", "a@b.c", "Shanghai"}, enter) + "0" + enter;
}

// The screen of item 2 in `screen`: after the menu that follows `from`, from
// the clear that opens it to the pause prompt.
std::string browse_screen(const std::string &screen, const std::string &menu_text, const std::string &clear_seq,
                          const std::string &pause, size_t from)
{
    size_t menu_at = screen.find(menu_text, from);
    if (menu_at == std::string::npos)
        return {};
    size_t start = menu_at + menu_text.size();
    size_t end = screen.find(pause, start);
    if (screen.compare(start, clear_seq.size(), clear_seq) != 0 || end == std::string::npos)
        return {};
    return screen.substr(start + clear_seq.size(), end - start - clear_seq.size());
}

// The column where each character of a line begins, tabs every 8 columns;
// a GBK console gives each byte a column.
std::vector<int> gbk_columns(const std::string &line)
{
    std::vector<int> at;
    int col = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        at.push_back(col);
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '\t')
            col = (col / 8 + 1) * 8;
        else if (is_gbk_lead(c) && i + 1 < line.size()) {
            col += 2;
            ++i;
        } else
            ++col;
    }
    return at;
}

// The same at a UTF-8 terminal, with the widths the locale gives characters.
std::vector<int> utf8_columns(const std::string &line)
{
    std::string before = setlocale(LC_CTYPE, nullptr);
    setlocale(LC_CTYPE, utf8_locale);
    std::vector<int> at;
    int col = 0;
    std::mbstate_t state{};
    for (size_t i = 0; i < line.size();) {
        wchar_t wc;
        size_t n = mbrtowc(&wc, line.data() + i, line.size() - i, &state);
        if (n == 0 || n > line.size() - i)
            n = 1, wc = L'?';
        at.push_back(col);
        col = wc == L'\t' ? (col / 8 + 1) * 8 : col + (wcwidth(wc) > 0 ? wcwidth(wc) : 1);
        i += n;
    }
    setlocale(LC_CTYPE, before.c_str());
    return at;
}

std::vector<std::string> lines_of(const std::string &text, const char *end)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find(end, from)) != std::string::npos; from = at + std::strlen(end))
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

TEST(terminal_browse, a_typed_chinese_name_shows_in_a_table_whose_columns_line_up)
{
    // The same students through a pipe: the table a GBK console shows.
    run_result r = run_program(ROSTER_FULL, "1" + students("张三", "北京", "\n") + "k2k\x1b");
    std::string table = browse_screen(r.out, menu(), clear, pause_prompt, r.out.find(pause_prompt));
    ASSERT_NE(table.find("张三"), std::string::npos) << "no browse table with the name in:\n" << r.out;

    terminal_session s;
    const std::string menu_shown = as_shown(menu()), pause = gbk_to_utf8(pause_prompt);
    ASSERT_TRUE(start_on_terminal(s, ROSTER_FULL));
    ASSERT_TRUE(wait_for(s, menu_shown));
    type(s, "1");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_num)));
    type(s, students(u8"张三", u8"北京", "\r"));
    ASSERT_TRUE(wait_for(s, pause));
    size_t after_entry = s.screen.find(pause);
    type(s, "k");
    ASSERT_TRUE(wait_for(s, menu_shown, after_entry));
    type(s, "2");
    ASSERT_TRUE(wait_for(s, pause, s.screen.find(menu_shown, after_entry)));
    std::string shown = browse_screen(s.screen, menu_shown, "\x1b[H\x1b[2J\x1b[3J", pause, after_entry);
    type(s, "k");
    quit_at_menu(s);

    EXPECT_NE(shown.find(u8"张三"), std::string::npos);
    EXPECT_EQ(shown, as_shown(table));
    std::vector<std::string> console_lines = lines_of(table, "\n"), terminal_lines = lines_of(shown, "\r\n");
    ASSERT_EQ(console_lines.size(), terminal_lines.size());
    for (size_t i = 0; i < console_lines.size(); ++i)
        EXPECT_EQ(utf8_columns(terminal_lines[i]), gbk_columns(console_lines[i])) << terminal_lines[i];
}

} // namespace
