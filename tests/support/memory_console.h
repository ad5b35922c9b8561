// The console reading scripted bytes in-process, its output kept in memory.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"

struct memory_console {
    char *text = nullptr;
    size_t size = 0;
    FILE *sink;
    std::string input;
    explicit memory_console(std::string in) : input(std::move(in))
    {
        sink = open_memstream(&text, &size);
        con_open_memory(input.data(), input.size(), sink);
    }
    // What was printed so far.
    std::string output()
    {
        con_flush();
        return std::string(text, size);
    }
    ~memory_console()
    {
        con_close();
        fclose(sink);
        free(text);
    }
    memory_console(const memory_console &) = delete;
    memory_console &operator=(const memory_console &) = delete;
};
