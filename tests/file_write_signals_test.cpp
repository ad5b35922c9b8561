// A signal that ends a run while a record is being written: the write is
// finished first, so the file never holds part of a record.
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/io.h"
#include "temp_dir.h"

namespace {

// A child writes `size` bytes to a file in one call and is sent `sig` once
// the write has begun; returns how much reached the file.
long long written_before(int sig, const std::string &path, size_t size)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        std::string block(size, 'r');
        int fd = system_io.open_append(path.c_str());
        (void)!write(ready[1], "w", 1);
        system_io.write(fd, block.data(), block.size());
        _exit(0);
    }
    close(ready[1]);
    char c;
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    usleep(3000); // inside the write by now: it takes far longer
    kill(pid, sig);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

TEST(file_writes, a_signal_that_ends_the_run_lets_the_write_finish)
{
    const size_t size = size_t(128) << 20;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        temp_dir dir;
        EXPECT_EQ(written_before(sig, dir.path + "/a.txt", size), (long long)size);
    }
}

} // namespace
