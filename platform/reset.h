// The platform layer's state for a run, all of it, as a fresh process has
// it: the terminal as found, no conversion open, nothing held back of the
// console's input or output. Each backend keeps that state in one record
// (platform/<backend>/state.h) and starts it afresh here. The I/O table is
// left as it is: a test's replacement outlives the runs the test makes.
#pragma once

void platform_reset();
