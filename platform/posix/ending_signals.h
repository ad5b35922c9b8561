// The signals that end a run when they come: the terminal is put back on
// each of them (terminal.cpp), and a write to a file holds them until it is
// whole (io.cpp). SIGKILL can be neither caught nor held.
#pragma once
#include <csignal>

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2};
