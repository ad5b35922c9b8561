// A run ends early at end of input (status 0) or at an archive failure
// (status 1). Once stopped, every read fails at once and nothing more is
// printed, so each caller only has to return.
#pragma once

void con_stop(int status);
extern bool con_stopped_flag;
inline bool con_stopped()
{
    return con_stopped_flag;
}
// The status of the first stop; 0 while the run goes on.
int con_status();
// A run not stopped, status 0.
void stop_reset();
