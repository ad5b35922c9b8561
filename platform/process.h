// The process itself.
#pragma once

// Ends the process with `status` at once: no exit handlers, no stream
// flushed (_exit). For a way out that has itself failed.
[[noreturn]] void end_process_now(int status);
