// The manual pages: each renders without a warning, and its record layout
// table says what the layout code reads and writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <sys/wait.h>

#include "archive/layouts.h"
#include "run_program.h"
#include "temp_dir.h"

namespace {

// The pages as configured, with their .TH line filled in.
const std::string man_dir = ROSTER_MAN_DIR "/";

struct rendered {
    std::string out, err;
    int status = -1;
};

rendered render(const std::string &page)
{
    temp_dir dir;
    const std::string err_path = dir.path + "/err";
    // In a UTF-8 locale, where the pages' Chinese has its glyphs.
    std::string command = "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l '" + page + "' 2>'" + err_path + "'";
    rendered r;
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        abort();
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        r.out.append(buf, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = read_file(err_path);
    return r;
}

const struct {
    const char *program;
    const record_layout *layout; // null: the page has no layout table
} pages[] = {
    {"roster_full", &full_layout},
    {"roster_alt", &full_layout},
    {"roster_entry", &early::entry_layout},
    {"roster_first", &early::first_layout},
    {"roster_dump", nullptr},
};

TEST(man_pages, render_without_warnings)
{
    for (const auto &p : pages) {
        SCOPED_TRACE(p.program);
        rendered r = render(man_dir + p.program + ".1");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        for (const char *section : {"NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "ENVIRONMENT", "FILES",
                                    "EXAMPLES", "SEE ALSO"})
            EXPECT_NE(r.out.find("\n" + std::string(section) + "\n"), std::string::npos) << section;
        EXPECT_NE(r.out.find(p.program), std::string::npos);
        // The heading as configured: a real date and the release's version.
        std::regex heading("\n\\.TH [A-Z_]+ 1 [0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01]) \"roster [0-9.]+\" "
                           "\"User Commands\"\n");
        EXPECT_TRUE(std::regex_search(read_file(man_dir + p.program + ".1"), heading));
    }
}

// Each page points to all the other programs of the family.
TEST(man_pages, see_also_names_every_other_program)
{
    for (const auto &p : pages) {
        SCOPED_TRACE(p.program);
        std::string source = read_file(man_dir + p.program + ".1");
        size_t see_also = source.find(".SH SEE ALSO");
        ASSERT_NE(see_also, std::string::npos);
        for (const auto &other : pages) {
            if (other.program == p.program)
                continue;
            EXPECT_NE(source.find(std::string(".BR ") + other.program + " (1)", see_also), std::string::npos)
                << other.program;
        }
    }
}

TEST(man_pages, layout_tables_match_the_layout_code)
{
    for (const auto &p : pages) {
        if (!p.layout)
            continue;
        SCOPED_TRACE(p.program);
        std::istringstream source(read_file(man_dir + p.program + ".1"));
        std::string rows, line;
        bool in_table = false;
        while (std::getline(source, line)) {
            if (line == ".TS" || line == ".TE")
                in_table = line == ".TS";
            else if (in_table && !line.empty() && line[0] >= '0' && line[0] <= '9')
                rows += line.substr(0, line.find(';', line.find(';', line.find(';') + 1) + 1)) + "\n";
        }
        std::string expected;
        for (size_t i = 0; i < p.layout->count; ++i) {
            const layout_field &f = p.layout->fields[i];
            expected += std::to_string(f.offset) + ";" + std::to_string(f.size) + ";" + f.name + "\n";
        }
        EXPECT_EQ(rows, expected);
        EXPECT_NE(read_file(man_dir + p.program + ".1").find(std::to_string(p.layout->size) + "-byte records"),
                  std::string::npos);
    }
}

// The section of a page's source from its heading to the next one.
std::string section_of(const std::string &source, const std::string &heading)
{
    size_t from = source.find(".SH " + heading + "\n");
    if (from == std::string::npos)
        return "";
    size_t to = source.find("\n.SH ", from + 1);
    return source.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Every way a run ends with status 1 is in EXIT STATUS; the dialogue
// programs' NOTES give the lines on standard error, and say what a closed
// standard descriptor and an ending signal do.
TEST(man_pages, exit_status_and_notes_name_input_errors_and_memory)
{
    for (const auto &p : pages) {
        SCOPED_TRACE(p.program);
        std::string source = read_file(man_dir + p.program + ".1");
        std::string status = section_of(source, "EXIT STATUS"), notes = section_of(source, "NOTES");
        if (!p.layout) { // roster_dump
            EXPECT_NE(status.find("memory ran out"), std::string::npos);
            EXPECT_NE(status.find("roster_dump: out of memory"), std::string::npos);
            continue;
        }
        EXPECT_NE(status.find("when standard input could not be read (a read error,"), std::string::npos);
        EXPECT_NE(status.find("and when memory ran out."), std::string::npos);
        EXPECT_NE(notes.find(std::string(p.program) + ": standard input: Is a directory\n"), std::string::npos);
        EXPECT_NE(notes.find(std::string(p.program) + ": out of memory\n"), std::string::npos);
        EXPECT_NE(notes.find("Bad file descriptor"), std::string::npos);
        EXPECT_NE(notes.find("every signal that ends the program and can be caught"), std::string::npos);
    }
}

// The dialogue pages list every key the line editor binds, each on a key
// line of the table, and the four tables are the same.
TEST(man_pages, the_key_table_lists_every_editing_key)
{
    const char *const keys[] = {"Left", "Right", "Ctrl\\-B", "Ctrl\\-F", "Ctrl\\-Left", "Ctrl\\-Right",
                                "Alt\\-b", "Alt\\-f", "Home", "End", "Ctrl\\-A", "Ctrl\\-E", "Backspace",
                                "Delete", "Ctrl\\-W", "Alt\\-Backspace", "Alt\\-d", "Ctrl\\-K", "Ctrl\\-T",
                                "Esc", "Ctrl\\-U", "Insert", "Ctrl\\-L", "Up", "Down", "Enter", "Ctrl\\-D"};
    std::string first;
    for (const char *program : {"roster_full", "roster_alt", "roster_entry", "roster_first"}) {
        SCOPED_TRACE(program);
        std::string source = read_file(man_dir + program + ".1");
        size_t from = source.find(".SH EDITING AN ANSWER\n"), to = source.find("\n.SH ", from + 1);
        ASSERT_NE(from, std::string::npos);
        std::string section = source.substr(from, to - from);
        if (first.empty())
            first = section;
        EXPECT_EQ(section, first);
        std::istringstream lines(section);
        std::string line, word;
        std::set<std::string> named; // the words of the lines after .TP
        for (bool after_tp = false; std::getline(lines, line); after_tp = line == ".TP") {
            if (!after_tp)
                continue;
            for (char &c : line)
                if (c == '"' || c == ',')
                    c = ' ';
            std::istringstream words(line);
            while (words >> word)
                named.insert(word);
        }
        for (const char *key : keys)
            EXPECT_EQ(named.count(key), 1u) << key;
    }
}

} // namespace
