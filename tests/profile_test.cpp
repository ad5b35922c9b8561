// roster_full's call-graph profile tells the truth: each operation that ran
// is listed with the number of times it was called, and no call is shown
// that did not happen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "run_program.h"

namespace {

// The gprof that reads the profile, and the program it reads it against:
// the Linux build's, or (ROSTER_GPROF, ROSTER_PROFILED) another build's,
// such as the Windows build's under wine, held to the same counts.
std::string from_environment(const char *name, const char *otherwise)
{
    const char *value = getenv(name);
    return value && *value ? value : otherwise;
}

// gprof's report on the profile a run left behind.
std::string gprof(const run_result &r, const char *options)
{
    std::string command = std::string("cd '") + r.dir.path + "/work' && " + from_environment("ROSTER_GPROF", "gprof") +
                          " -b " + options + " '" + from_environment("ROSTER_PROFILED", ROSTER_FULL) +
                          "' gmon.out 2>&1";
    std::string report;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return report;
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        report.append(chunk, n);
    pclose(pipe);
    return report;
}

// The flat profile's call counts by function name, e.g. "full::menu()" -> 4.
std::map<std::string, long> call_counts(const std::string &flat)
{
    std::map<std::string, long> calls;
    std::istringstream lines(flat);
    for (std::string line; std::getline(lines, line);) {
        double time, cumulative, self, self_call, total_call;
        long count;
        int name_at = 0;
        if (sscanf(line.c_str(), "%lf %lf %lf %ld %lf %lf %n", &time, &cumulative, &self, &count,
                   &self_call, &total_call, &name_at) == 6 && name_at > 0)
            calls[line.substr(size_t(name_at))] = count;
    }
    return calls;
}

// The call graph's entry of one function: its callers, itself, its callees.
std::string graph_entry(const std::string &graph, const std::string &name)
{
    std::istringstream lines(graph);
    std::string entry;
    bool primary = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("-----", 0) == 0) {
            if (primary)
                return entry;
            entry.clear();
            continue;
        }
        entry += line + "\n";
        if (line[0] == '[' && line.find(" " + name + " [") != std::string::npos)
            primary = true;
    }
    return primary ? entry : "";
}

const char two_students[] = "17\nTom\n20\nman\n2001/02/03\n13800000000\ntom@example.com\nBeijing\n"
                            "18\nAnn\n21\nwoman\n2001/02/04\n13900000000\nann@example.com\nShanghai\n"
                            "0\n";

// Entry of two students, browse, a query by number, Esc.
const std::string session = std::string("1") + two_students + "x" + "2x" + "3" + "1" + "17\nx" + "\x1b";

TEST(profile, every_operation_that_ran_is_counted_as_often_as_it_ran)
{
    run_result r = run_program(ROSTER_FULL, session);
    ASSERT_EQ(r.status, 0);
    std::map<std::string, long> calls = call_counts(gprof(r, "-p"));
    const std::pair<const char *, long> expected[] = {
        {"full::menu()", 4}, {"full::goon()", 3}, {"create()", 1}, {"sorting(roster&)", 1},
        {"Output(table_layout const&, roster const&)", 1}, {"full::exit()", 1},
        {"full::query(roster const&)", 1}, {"Lookup(roster const&, long long)", 1},
    };
    for (const auto &[name, count] : expected)
        EXPECT_EQ(calls[name], count) << name;
    // What did not run is not listed.
    for (const char *name : {"Lookup2(roster const&, char const*)", "Delete(roster&, long long)",
                             "Modify(roster&, long long)", "full::refuse_before_entry()"})
        EXPECT_EQ(calls.count(name), 0u) << name;
}

TEST(profile, the_call_graph_shows_only_calls_that_happened)
{
    run_result r = run_program(ROSTER_FULL, session);
    std::string graph = gprof(r, "-q");
    // Output goes to a pipe here, so the converting output's callback never runs.
    EXPECT_EQ(graph.find("cookie"), std::string::npos) << graph;
    // Each operation is credited to the caller that called it: a tail call
    // would credit the caller's own caller instead.
    std::string pause = graph_entry(graph, "full::goon()");
    EXPECT_NE(pause.find("full::run_full(table_layout const&)"), std::string::npos) << pause;
    EXPECT_NE(pause.find("full::query(roster const&)"), std::string::npos) << pause;
    std::string loop = graph_entry(graph, "full::run_full(table_layout const&)");
    for (const char *callee : {"full::menu()", "full::goon()", "create()", "sorting(roster&)",
                               "Output(table_layout const&, roster const&)", "full::query(roster const&)",
                               "full::exit()"})
        EXPECT_NE(loop.find(callee), std::string::npos) << callee << "\n" << loop;
    std::string query = graph_entry(graph, "full::query(roster const&)");
    EXPECT_NE(query.find("Lookup(roster const&, long long)"), std::string::npos) << query;
    // The console stands where the C library's console calls stood, and is
    // as little instrumented: its functions are never counted.
    std::map<std::string, long> calls = call_counts(gprof(r, "-p"));
    EXPECT_EQ(calls.count("read_key()"), 0u);
}

TEST(profile, the_pause_after_a_refusal_is_counted_too)
{
    run_result r = run_program(ROSTER_FULL, "2x3x\x1b");
    std::map<std::string, long> calls = call_counts(gprof(r, "-p"));
    EXPECT_EQ(calls["full::refuse_before_entry()"], 2);
    EXPECT_EQ(calls["full::goon()"], 2);
    EXPECT_EQ(calls["full::menu()"], 3);
}

} // namespace
