// The signals that end a run when they come: every signal whose default
// action ends the program, SIGKILL aside (it can be neither caught nor
// held). The terminal is put back on each of them (terminal.cpp), and a
// write to a file holds them until it is whole (io.cpp). SIGPIPE is among
// them for the terminal: standard output may be a pipe whose reader has gone
// while the keyboard is raw; a write to a file raises none.
#pragma once
#include <csignal>

constexpr int ending_signals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Calls `f` with each ending signal: the list above, then the real-time
// signals, which end a program too (their numbers are the C library's,
// not constants).
template <typename F> void each_ending_signal(F f)
{
    for (int sig : ending_signals)
        f(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        f(sig);
}
