// Entries of the console's I/O table replaced for one test, and the
// platform's table put back when the test ends however it ends.
#pragma once
#include "platform/io.h"

struct io_replaced {
    io_replaced() = default;
    io_replaced(const io_replaced &) = delete;
    io_replaced &operator=(const io_replaced &) = delete;
    ~io_replaced()
    {
        io = system_io;
    }
};
