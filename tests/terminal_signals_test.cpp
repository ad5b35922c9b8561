// Every signal whose default action ends the program, and that a program can
// catch, puts the terminal back as found before it ends the program, at a
// key read and in the middle of an answer.
#include <algorithm>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "early_records.h"
#include "terminal_session.h"
#include "transcript.h"

namespace {

// Linux's list of signals that end a process by default (signal(7)), less
// SIGKILL; SIGXFSZ is ignored by the programs, a write past the file-size
// limit fails instead.
std::vector<int> ending_signals()
{
    std::vector<int> sigs = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,
                             SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,   SIGXCPU, SIGVTALRM,
                             SIGPROF, SIGSYS,  SIGSTKFLT, SIGIO, SIGPWR};
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own handlers report these; they are not the program's.
    for (int taken : {SIGSEGV, SIGBUS, SIGFPE})
        sigs.erase(std::find(sigs.begin(), sigs.end(), taken));
#endif
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        sigs.push_back(sig);
    return sigs;
}

void no_core_files()
{
    const rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

std::string name_of(int sig)
{
    return std::to_string(sig) + " " + strsignal(sig);
}

TEST(terminal_signals, each_ending_signal_at_a_key_read_restores_the_terminal_then_ends_the_program)
{
    const std::string menu = as_shown(transcript::menu());
    for (int sig : ending_signals()) {
        SCOPED_TRACE(name_of(sig));
        terminal_session s;
        s.in_child = no_core_files;
        ASSERT_TRUE(start_on_terminal(s, ROSTER_ALT));
        ASSERT_TRUE(wait_for(s, menu));
        ASSERT_TRUE(wait_canonical(s, false));
        kill(s.program, sig);
        ASSERT_TRUE(wait_end(s));
        EXPECT_EQ(s.signal, sig);
        expect_as_found(s);
    }
}

TEST(terminal_signals, each_ending_signal_in_an_answer_restores_the_terminal_then_ends_the_program)
{
    const std::string ask_name = gbk_to_utf8("姓名:");
    for (int sig : ending_signals()) {
        SCOPED_TRACE(name_of(sig));
        terminal_session s;
        s.in_child = no_core_files;
        ASSERT_TRUE(start_on_terminal(s, ROSTER_ENTRY));
        ASSERT_TRUE(wait_for(s, as_shown(early_expect::entry_menu())));
        type(s, "1");
        type(s, "7\r");
        ASSERT_TRUE(wait_for(s, ask_name));
        type(s, "Tom"); // half an answer
        ASSERT_TRUE(wait_for(s, "Tom"));
        kill(s.program, sig);
        ASSERT_TRUE(wait_end(s));
        EXPECT_EQ(s.signal, sig);
        expect_as_found(s);
    }
}

// The keyboard a terminal and standard output a pipe whose reader has gone
// (roster_alt | head, head done): the first write raises SIGPIPE, which
// ends the program with the terminal as found.
TEST(terminal_signals, output_to_a_pipe_without_a_reader_ends_the_program_with_the_terminal_as_found)
{
    for (const char *program : {ROSTER_ALT, ROSTER_ENTRY, ROSTER_FIRST}) {
        SCOPED_TRACE(program);
        terminal_session s;
        s.in_child = [] {
            no_core_files();
            int ends[2];
            if (pipe(ends) != 0)
                _exit(126);
            dup2(ends[1], STDOUT_FILENO);
            close(ends[0]);
            close(ends[1]);
        };
        ASSERT_TRUE(start_on_terminal(s, program));
        ASSERT_TRUE(wait_end(s));
        EXPECT_EQ(s.signal, SIGPIPE);
        expect_as_found(s);
    }
}

} // namespace
