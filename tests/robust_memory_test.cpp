// Memory that cannot be had (ulimit -v) ends a run as other failures do: one
// line "<program>: out of memory" on standard error, status 1, the terminal
// as found, the archive's records whole; never an abort. Each program is run
// under limits one step apart, from the least it starts with up to enough
// for the whole session, so that memory runs out at many points of it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/console.h"
#include "programs.h"
#include "records/knobs.h"
#include "records/student.h"
#include "run_program.h"
#include "students.h"
#include "terminal_session.h"

namespace {

using namespace robust;

// An address sanitizer reserves far more address space than any limit here;
// a memory checker (ROSTER_WRAPPER) would run under the limit itself.
bool limits_apply()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return getenv("ROSTER_WRAPPER") == nullptr;
#endif
}

rlim_t limit_now = 0;

void limit_address_space()
{
    const rlimit limit = {limit_now, limit_now};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        _exit(126);
}

// The dynamic loader itself could not map the program or its thread-local
// storage: it has not started.
bool not_started(int status, const std::string &err)
{
    return status == 127 && (err.find("error while loading shared libraries") != std::string::npos ||
                             err.find("cannot allocate TLS data structures") != std::string::npos);
}

const rlim_t kb = 1024, mb = 1024 * kb;

std::string many_students(int count)
{
    std::string s = "1";
    for (int i = 1; i <= count; ++i)
        s += typed(FULL, plain_student(std::to_string(i)));
    return s + "0\nx\x1b";
}

TEST(robust_memory, the_full_editions_end_with_status_1_wherever_memory_runs_out)
{
    if (!limits_apply())
        GTEST_SKIP() << "no address-space limit under a sanitizer or a memory checker";
    const std::string session = many_students(100000);
    const std::string first = record_of(FULL, plain_student("1"));
    for (const program &p : programs) {
        if (p.k != FULL)
            continue;
        SCOPED_TRACE(p.name);
        int out_of_memory = 0;
        bool whole = false;
        for (limit_now = 4 * mb; limit_now <= 256 * mb && !whole; limit_now += mb) {
            SCOPED_TRACE(std::to_string(limit_now / kb) + " KB");
            run_result r = run_program(p.path, session, {}, limit_address_space);
            if (not_started(r.status, r.err))
                continue;
            EXPECT_EQ(r.signal, 0);
            EXPECT_TRUE(!r.has_archive || r.archive.empty() || r.archive == first)
                << "a.txt holds " << r.archive.size() << " bytes";
            EXPECT_EQ(r.out.substr(0, transcript::menu().size()), transcript::menu());
            if (r.status == 0) {
                whole = true;
                EXPECT_EQ(r.archive, first);
                EXPECT_EQ(r.err, "");
            } else {
                ++out_of_memory;
                EXPECT_EQ(r.status, 1);
                EXPECT_EQ(r.err, std::string(p.name) + ": out of memory\n");
            }
        }
        EXPECT_TRUE(whole) << "the session never ran whole";
        EXPECT_GE(out_of_memory, 3);
    }
}

TEST(robust_memory, roster_dump_ends_with_status_1_when_memory_runs_out)
{
    if (!limits_apply())
        GTEST_SKIP() << "no address-space limit under a sanitizer or a memory checker";
    std::string archive;
    for (int i = 0; i < 100; ++i)
        archive += record_of(FULL, plain_student(std::to_string(i)));
    int out_of_memory = 0;
    bool whole = false;
    for (limit_now = 4 * mb; limit_now <= 64 * mb && !whole; limit_now += 128 * kb) {
        SCOPED_TRACE(std::to_string(limit_now / kb) + " KB");
        temp_dir dir;
        write_file(dir.path + "/a.txt", archive);
        launch how = reading(dir.path, "/dev/null");
        how.out = dir.path + "/out";
        how.err = dir.path + "/err";
        how.in_child = limit_address_space;
        int wstatus = 0;
        waitpid(start_program(ROSTER_DUMP, how), &wstatus, 0);
        ASSERT_TRUE(WIFEXITED(wstatus)) << "signal " << WTERMSIG(wstatus);
        int status = WEXITSTATUS(wstatus);
        std::string err = read_file(how.err);
        if (not_started(status, err))
            continue;
        if (status == 0) {
            whole = true;
            std::string out = read_file(how.out);
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 101) << "the header and every record";
            EXPECT_EQ(err, "");
        } else {
            ++out_of_memory;
            EXPECT_EQ(status, 1);
            EXPECT_EQ(err, "roster_dump: out of memory\n");
        }
    }
    EXPECT_TRUE(whole) << "roster_dump never ran whole";
    EXPECT_GE(out_of_memory, 1);
}

// Waits until `text` shows (true) or the program has ended (false), at most
// about five seconds in all.
bool shown_or_ended(terminal_session &s, const std::string &text)
{
    for (int tries = 0; tries < 100; ++tries) {
        if (wait_for(s, text, 0, 25))
            return true;
        if (wait_end(s, 25))
            return false;
    }
    return false;
}

// At a terminal the first record's room is the first large allocation: a
// limit just short of it ends the run in the middle of the dialogue, with
// the terminal as found. A GBK terminal: no conversion to load.
TEST(robust_memory, at_a_terminal_the_terminal_is_put_back)
{
    if (!limits_apply())
        GTEST_SKIP() << "no address-space limit under a sanitizer or a memory checker";
    const char gbk_locale[] = "zh_CN.GBK";
    const std::string student = lines({"17", "Tom", "20", "man", "2001/02/03", "138", "t@e", "BJ", "0"}, "\r");
    int out_of_memory = 0;
    bool whole = false;
    for (limit_now = 4 * mb; limit_now <= 64 * mb && !whole; limit_now += 256 * kb) {
        SCOPED_TRACE(std::to_string(limit_now / kb) + " KB");
        terminal_session s;
        s.in_child = limit_address_space;
        ASSERT_TRUE(start_on_terminal(s, ROSTER_ALT, gbk_locale));
        if (!shown_or_ended(s, on_screen(transcript::menu()))) {
            ASSERT_TRUE(s.ended);
            EXPECT_EQ(s.status, 127) << s.screen; // the loader could not map it
            continue;
        }
        type(s, "1" + student);
        const std::string stopped = "roster_alt: out of memory\r\n";
        if (shown_or_ended(s, transcript::pause_prompt)) {
            whole = true;
            type(s, "x");
            quit_at_menu(s);
            continue;
        }
        ASSERT_TRUE(s.ended);
        ++out_of_memory;
        EXPECT_EQ(s.status, 1);
        EXPECT_NE(s.screen.find(stopped), std::string::npos) << s.screen;
        expect_as_found(s);
    }
    EXPECT_TRUE(whole);
    EXPECT_GE(out_of_memory, 1);
}

// Records past what the record indexes reach (16 GiB, too much for a test:
// the limit lowered to one chunk here) end the run as memory running out
// does, in a process of its own.
void fill_past_the_store_limit()
{
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    con_open("roster_full");
    test_knobs.store_chunk_limit = 1;
    roster list;
    student s = student();
    s.age = 20;
    std::strcpy(s.name, "Tom");
    for (long long num = 1; num <= 1000000; ++num) {
        s.num = num;
        insert(list, store(list, s));
    }
    _exit(0); // never reached while the limit holds
}

TEST(robust_memory, records_past_the_store_limit_end_as_out_of_memory)
{
    EXPECT_EXIT(fill_past_the_store_limit(), testing::ExitedWithCode(1), "^roster_full: out of memory\n$");
}

} // namespace
