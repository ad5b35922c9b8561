// A fresh directory under $TMPDIR (or /tmp), removed with everything in it
// when its owner goes: the one temporary directory of the tests.
#pragma once
#include <string>

struct temp_dir {
    std::string path;
    temp_dir();
    ~temp_dir();
    temp_dir(temp_dir &&other) noexcept;
    temp_dir(const temp_dir &) = delete;
    temp_dir &operator=(const temp_dir &) = delete;
    temp_dir &operator=(temp_dir &&) = delete;
};

// The process works in a fresh directory while this lives, then goes back.
struct inside_temp_dir {
    temp_dir dir;
    std::string home;
    inside_temp_dir();
    ~inside_temp_dir();
    inside_temp_dir(const inside_temp_dir &) = delete;
    inside_temp_dir &operator=(const inside_temp_dir &) = delete;
};
