// Hostile input for every program: whatever the bytes, each run ends with
// status 0, never by a signal, with an archive of whole records and fields
// that never overrun.
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "programs.h"
#include "run_program.h"
#include "students.h"

namespace {

using namespace robust;

// Every run: status 0, no signal, whole records only.
void expect_sound(const program &p, const run_result &r)
{
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.archive.size() % p.record_size, 0u) << r.archive.size();
}

// One student with `word` typed for every text field.
std::string every_field(const program &p, const std::string &word)
{
    return archiving_session(p.k, {{"1", word, "2", word, word, word, word, word}});
}

// The dialogue programs read no command line: whatever arguments they are
// given, the run is the one without them.
TEST(robust_input, arguments_are_ignored)
{
    for (const program &p : programs) {
        const std::string session = archiving_session(p.k, {plain_student("17")});
        auto run = [&](const std::vector<std::string> &args) {
            temp_dir dir;
            write_file(dir.path + "/input", session);
            launch how = reading(dir.path, dir.path + "/input");
            how.out = dir.path + "/output";
            how.err = dir.path + "/errors";
            how.args = args;
            int wstatus = 0;
            waitpid(start_program(p.path, how), &wstatus, 0);
            return std::vector<std::string>{std::to_string(wstatus), read_file(how.out), read_file(how.err),
                                            read_file(dir.path + "/a.txt")};
        };
        const std::vector<std::string> plain = run({});
        EXPECT_EQ(plain[0], "0");
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{"--help"}, {"--version"}, {"-"}, {"b.txt", "--layout", "entry"}}) {
            SCOPED_TRACE(std::string(p.name) + " " + testing::PrintToString(args));
            EXPECT_EQ(run(args), plain);
        }
    }
}

TEST(robust_input, hostile_words_in_every_field_end_the_run_soundly)
{
    const std::string words[] = {
        std::string("A\0B", 3),       // NUL inside a word
        std::string(19, '\0'),        // nothing but NULs
        "\x80\xff\x81\x30\x7f\xfe",   // bytes no GBK text holds
        "Tom\x81",                    // a lone lead byte at the word's end
        std::string(18, 'a') + "\x81", // ... just at a field's capacity
        std::string(18, 'a') + "\xd6\xd0", // a character that does not fit
        std::string(1 << 20, 'w'),    // a word of 1 MB
        [] { std::string s; for (int i = 0; i < 1 << 19; ++i) s += "\xd6\xd0"; return s; }(),
        "\x1b[A\x1b",                 // escape sequences inside a line
        "\r\r\v\f",                   // white space of every kind
    };
    for (const program &p : programs) {
        for (const std::string &word : words) {
            SCOPED_TRACE(std::string(p.name) + " " + word.substr(0, 24));
            run_result r = run_program(p.path, every_field(p, word));
            expect_sound(p, r);
        }
    }
}

TEST(robust_input, over_long_and_odd_words_are_stored_cut_on_a_character)
{
    std::string chinese;
    for (int i = 0; i < 1 << 19; ++i)
        chinese += "\xd6\xd0"; // 1 MB of one GBK character
    struct stored_case {
        std::string typed, stored; // as the name field
    };
    const stored_case cases[] = {
        {std::string(1 << 20, 'w'), std::string(19, 'w')},
        {chinese, chinese.substr(0, 18)},
        {"Tom\x81", "Tom\x81"},
        {std::string(18, 'a') + "\xd6\xd0", std::string(18, 'a')},
    };
    for (const program &p : programs) {
        for (const stored_case &c : cases) {
            SCOPED_TRACE(std::string(p.name) + " " + c.stored);
            answers typed = plain_student("17"), stored = typed;
            typed.name = c.typed;
            stored.name = c.stored;
            run_result r = run_program(p.path, archiving_session(p.k, {typed}));
            expect_sound(p, r);
            EXPECT_EQ(r.archive, record_of(p.k, stored));
        }
    }
}

TEST(robust_input, numbers_of_40_digits_are_refused_and_asked_again)
{
    const std::string digits(40, '9');
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        answers a = plain_student("17");
        std::string first = p.k == EARLY_FIRST ? "1\n" : "1";
        if (p.k == FULL)
            a.num = digits + "\n-" + digits + "\n17"; // refused twice, then 17
        a.age = digits + "\n-" + digits + "\n20";
        run_result r = run_program(p.path, archiving_session(p.k, {a}));
        expect_sound(p, r);
        EXPECT_EQ(r.archive, record_of(p.k, plain_student("17")));
    }
    // roster_first's menu choice: no second try, but no crash either.
    run_result r = run_program(ROSTER_FIRST, digits + "\n");
    expect_sound(programs[3], r);
    EXPECT_NE(r.out.find("输入有误，请重新输入正确的序号。"), std::string::npos);
}

TEST(robust_input, arbitrary_bytes_end_every_run_soundly)
{
    std::mt19937 random(20240611);
    for (const program &p : programs) {
        for (int run = 0; run < 4; ++run) {
            std::string input(64 * 1024, '\0');
            // Mostly menu keys and line ends, so the dialogue gets somewhere.
            const char common[] = "0123456789\n\n\n yn\x1b";
            for (char &c : input)
                c = random() % 2 ? common[random() % (sizeof common - 1)] : static_cast<char>(random());
            SCOPED_TRACE(std::string(p.name) + " run " + std::to_string(run));
            expect_sound(p, run_program(p.path, input));
        }
    }
}

TEST(robust_input, a_line_of_100_mb_takes_a_small_multiple_of_its_size)
{
    // The input is written in pieces and the test process stays small, since
    // a child's peak memory counts what it shared with its parent before exec.
    const size_t line = 100u << 20;
    const std::string piece(1u << 20, 'x');
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        answers a = plain_student("17");
        a.addr = "@";
        std::string session = archiving_session(p.k, {a});
        size_t at = session.find("\n@\n") + 1;
        temp_dir dir;
        {
            FILE *in = fopen((dir.path + "/input").c_str(), "wb");
            fwrite(session.data(), 1, at, in);
            for (size_t done = 0; done < line; done += piece.size())
                fwrite(piece.data(), 1, piece.size(), in);
            fwrite(session.data() + at + 1, 1, session.size() - at - 1, in);
            fclose(in);
        }
        int wstatus = 0;
        struct rusage usage {};
        wait4(start_program(p.path, reading(dir.path, dir.path + "/input")), &wstatus, 0, &usage);
        EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) << wstatus;
        answers stored = a;
        stored.addr = std::string(99, 'x');
        EXPECT_EQ(read_file(dir.path + "/a.txt"), record_of(p.k, stored));
        printf("[ %s ] a line of %zu MB, peak memory %ld MB\n", p.name, line >> 20, usage.ru_maxrss >> 10);
        EXPECT_LT(size_t(usage.ru_maxrss) * 1024, 3 * line) << usage.ru_maxrss << " kB";
    }
}

// Sessions that pass through every kind of read of each program.
std::string scenario(const program &p)
{
    answers tom = plain_student("17"), ann = plain_student("5");
    ann.name = "Ann";
    switch (p.k) {
    case FULL:
        return "1" + typed(FULL, tom) + typed(FULL, ann) + "0\nx2x3117\nx32Ann\nx45\nx5" "17\n1Bob\ny2 30\nnx\x1b";
    case EARLY_ENTRY:
        return "2x1" + typed(EARLY_ENTRY, tom) + "y\nMan\n" + typed(EARLY_ENTRY, ann) + "n\nx2\x1b";
    case EARLY_FIRST:
        return "1\n" + typed(EARLY_FIRST, tom) + "y\n" + typed(EARLY_FIRST, ann) + "n\n";
    }
    return "";
}

TEST(robust_input, input_ending_at_every_byte_keeps_what_was_archived)
{
    for (const program &p : programs) {
        std::string whole = scenario(p);
        size_t archived = 0;
        for (size_t end = 0; end <= whole.size(); ++end) {
            SCOPED_TRACE(std::string(p.name) + " ending after " + std::to_string(end) + " bytes");
            run_result r = run_program(p.path, whole.substr(0, end));
            expect_sound(p, r);
            EXPECT_GE(r.archive.size(), archived) << "a record once written is there";
            archived = r.archive.size();
            if (p.k != EARLY_FIRST && end < whole.size()) {
                EXPECT_EQ(r.out.find("谢谢使用"), std::string::npos) << "no farewell before Esc";
            }
        }
        EXPECT_EQ(archived, p.k == FULL ? p.record_size : 2 * p.record_size);
    }
}

} // namespace

namespace {

// The session through a pipe, written in pieces of random sizes as the
// program reads it: what it printed and archived.
std::pair<std::string, std::string> run_through_pipe(const char *program, const std::string &session)
{
    temp_dir dir;
    std::string fifo = dir.path + "/in";
    if (mkfifo(fifo.c_str(), 0600) != 0)
        return {"mkfifo failed", ""};
    launch how;
    how.dir = dir.path;
    how.in = fifo;
    how.out = dir.path + "/out";
    pid_t pid = start_program(program, how);
    // Open once the program has opened its end (or has ended without it).
    int fd = -1;
    int status = 0;
    while ((fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return {"ended before reading", ""};
        sched_yield();
    }
    if (fd < 0)
        return {"open failed", ""};
    fcntl(fd, F_SETFL, 0);
    std::mt19937 gen(7);
    for (size_t at = 0; at < session.size();) {
        size_t piece = std::min(session.size() - at, size_t(1 + gen() % 300000));
        ssize_t n = write(fd, session.data() + at, piece);
        if (n <= 0)
            break;
        at += size_t(n);
    }
    close(fd);
    waitpid(pid, &status, 0);
    return {read_file(how.out), read_file(dir.path + "/a.txt")};
}

// Read through a pipe, which the program asks to hold more, and in pieces
// that cross its reads, a session runs as it runs from a file.
TEST(robust_input, a_session_through_a_pipe_runs_as_from_a_file)
{
    std::mt19937 gen(11);
    std::string session = "1";
    for (int i = 0; i < 30000; ++i)
        session += std::to_string(1 + gen() % 100000) + "\nname" + std::to_string(gen()) + "\n" +
                   std::to_string(gen() % 90) + "\nman\n2001/02/03\n" + std::to_string(gen()) +
                   "\nsomeone@example.com\nRoad" + std::to_string(gen()) + "\n";
    session += "0\nx2x\x1b";
    ASSERT_GT(session.size(), size_t(2) << 20);
    for (const char *p : {ROSTER_ALT, ROSTER_FULL}) {
        SCOPED_TRACE(p);
        run_result from_file = run_program(p, session);
        std::pair<std::string, std::string> piped = run_through_pipe(p, session);
        EXPECT_GT(from_file.out.size(), session.size()); // the table of every student
        EXPECT_EQ(piped.first.size(), from_file.out.size());
        EXPECT_TRUE(piped.first == from_file.out);
        EXPECT_TRUE(piped.second == from_file.archive);
    }
}

} // namespace
