// A signal that ends a run while a record is being written: the write is
// finished first, so the file never holds part of a record. Whatever the
// moment the signal comes, the block is either not written or whole.
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/io.h"
#include "temp_dir.h"

namespace {

long long size_of(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

struct signal_case {
    const char *what;
    int sig;
    int delay_us;    // after the child is about to write
    bool once_begun; // then until the file holds its first bytes
};

// The lowest free descriptor, written to as the end of a pipe and closed
// through the table: the file then opened takes its number, and its writes
// must not be taken for a pipe's.
int pipe_written_and_closed()
{
    int p[2];
    if (pipe(p) != 0)
        return -1;
    int r = dup(p[0]); // the read end kept open, above
    system_io.close(p[0]);
    int w = fcntl(p[1], F_DUPFD, 0); // the write end at p[0]'s number
    system_io.write(w, "x", 1);
    system_io.close(w);
    system_io.close(p[1]);
    system_io.close(r);
    return w;
}

// A child writes `size` bytes to a file in one call and is sent the case's
// signal; returns how much reached the file once the child has ended.
// `after_pipe`: the file takes the number of a pipe written before.
long long written_with(const signal_case &c, const std::string &path, size_t size, bool after_pipe)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -2;
    pid_t pid = fork();
    if (pid == 0) {
        std::string block(size, 'r');
        int was_pipe = after_pipe ? pipe_written_and_closed() : -1;
        int fd = system_io.open_append(path.c_str());
        if (after_pipe && fd != was_pipe)
            _exit(3);
        (void)!write(ready[1], "w", 1);
        system_io.write(fd, block.data(), block.size());
        _exit(0);
    }
    close(ready[1]);
    char c_byte;
    (void)!read(ready[0], &c_byte, 1);
    close(ready[0]);
    if (c.delay_us > 0)
        usleep(useconds_t(c.delay_us));
    int wstatus = 0;
    bool ended = false;
    if (c.once_begun) {
        // The write has begun once the file has bytes (or, slower than the
        // write, once the child has ended).
        while (size_of(path) <= 0 && !ended) {
            ended = waitpid(pid, &wstatus, WNOHANG) == pid;
            usleep(100);
        }
    }
    if (!ended) {
        kill(pid, c.sig);
        waitpid(pid, &wstatus, 0);
    }
    // Ended by the signal, or by its own end when the write was done first.
    EXPECT_TRUE((WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == c.sig) ||
                (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0))
        << wstatus;
    return size_of(path);
}

TEST(file_writes, a_signal_that_ends_the_run_leaves_no_block_in_part)
{
    const size_t size = size_t(128) << 20; // a write that takes long enough to be caught in
    const signal_case cases[] = {
        {"as the write is about to begin", SIGTERM, 0, false},
        {"a moment later", SIGINT, 1000, false},
        {"some moments later", SIGHUP, 3000, false},
        {"inside the write: SIGTERM", SIGTERM, 0, true},
        {"inside the write: SIGINT", SIGINT, 0, true},
        {"inside the write: SIGHUP", SIGHUP, 0, true},
    };
    for (bool after_pipe : {false, true})
        for (const signal_case &c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(after_pipe ? "the file takes a written pipe's number" : "a new number");
            temp_dir dir;
            long long written = written_with(c, dir.path + "/a.txt", size, after_pipe);
            if (c.once_begun) // part of the block was there, so all of it is
                EXPECT_EQ(written, (long long)size);
            else
                EXPECT_TRUE(written == 0 || written == (long long)size) << written;
        }
}

} // namespace
