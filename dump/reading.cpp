#include "dump/reading.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "platform/io.h"

namespace {

// About 4 MiB per read: few system calls, and the block stays in cache.
const size_t block_bytes = 4u << 20;

struct fd_closer {
    int fd;
    ~fd_closer()
    {
        if (fd >= 0)
            io.close(fd);
    }
};

} // namespace

read_outcome read_records(const char *path, size_t record_size,
                          const std::function<void(const unsigned char *, size_t)> &each)
{
    read_outcome r;
    const bool standard_input = std::strcmp(path, "-") == 0;
    fd_closer file{standard_input ? dup(STDIN_FILENO) : io.open_read(path)};
    if (file.fd < 0) {
        r.status = READ_NO_FILE;
        r.error = errno;
        return r;
    }
    std::vector<unsigned char> block((block_bytes / record_size + 1) * record_size);
    size_t have = 0;
    for (;;) {
        std::ptrdiff_t n = io.read(file.fd, block.data() + have, block.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            r.status = READ_FAILED;
            r.error = errno;
            return r;
        }
        have += static_cast<size_t>(n);
        r.size += static_cast<size_t>(n);
        if (n == 0 || have == block.size()) {
            size_t whole = have / record_size;
            if (whole > 0)
                each(block.data(), whole);
            size_t rest = have - whole * record_size;
            if (n == 0) {
                r.trailing = rest;
                if (rest != 0)
                    r.status = READ_TRUNCATED;
                return r;
            }
            have = 0; // the block holds whole records only, so nothing is carried
        }
    }
}

bool report_read(const char *path, const read_outcome &outcome, size_t record_size,
                 const char *layout_name)
{
    if (std::strcmp(path, "-") == 0)
        path = "standard input";
    switch (outcome.status) {
    case READ_DONE:
        return true;
    case READ_NO_FILE:
        io_error_message("roster_dump: cannot open %s: %s\n", path, io_reason(outcome.error).c_str());
        break;
    case READ_FAILED:
        io_error_message("roster_dump: cannot read %s: %s\n", path, io_reason(outcome.error).c_str());
        break;
    case READ_TRUNCATED:
        io_error_message("roster_dump: %s: file size %llu is not a multiple of the %zu-byte %s record; "
                         "the last %zu bytes are not a whole record and were not printed\n",
                         path, outcome.size, record_size, layout_name, outcome.trailing);
        break;
    }
    return false;
}
