// A run ends early at end of input (status 0), at an archive failure or when
// its output cannot be written (status 1). Once stopped, every read fails at
// once and nothing more is printed, so each caller only has to return.
#pragma once

void con_stop(int status);
// The stop's state, all of it; stop_reset starts from a fresh one.
struct stop_state {
    bool stopped = false;
    int status = 0;                 // of the first stop
    const char *program = "roster"; // con_name's
};
extern stop_state run_stop;
inline bool con_stopped()
{
    return run_stop.stopped;
}
// The status of the first stop; 0 while the run goes on.
int con_status();
// A run not stopped, status 0.
void stop_reset();

// The deliverable's own name ("roster_alt"), for the run's lines on
// standard error (con_open gives it).
void con_name(const char *program);
// A warning the user must hear of: "<program>: <what>" on standard error;
// the run goes on.
void con_warn(const char *what);
// A failure the user must hear of: "<program>: <what>" on standard error,
// and the run stopped with status 1, also when it had stopped already.
void con_fail(const char *what);
// Standard input failed with `error` (not its end, which stops the run with
// status 0): "<program>: standard input: <reason>", status 1.
void con_input_failed(int error);
// Memory could not be had: "<program>: out of memory", status 1. Allocates
// nothing: it is called when there is nothing to allocate.
void con_out_of_memory();
