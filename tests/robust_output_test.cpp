// Standard output that cannot be written ends the run with status 1 and one
// line on standard error, for every program; the run stops at once.
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/console.h"
#include "platform/io.h"
#include "programs.h"
#include "run_program.h"
#include "students.h"

namespace {

using namespace robust;

struct ended {
    int status = -1;
    std::string err;
};

ended wait_for(pid_t pid, const std::string &err_path)
{
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ended e;
    e.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    e.err = read_file(err_path);
    return e;
}

TEST(robust_output, a_full_disk_on_standard_output_ends_each_program_with_status_1)
{
    for (const program &p : programs) {
        const struct {
            const char *what;
            std::string input;
        } sessions[] = {
            {"Esc at once", "\x1b"},
            {"two students", archiving_session(p.k, {plain_student("17"), plain_student("5")})},
        };
        for (const auto &s : sessions) {
            SCOPED_TRACE(std::string(p.name) + ": " + s.what);
            temp_dir dir;
            write_file(dir.path + "/input", s.input);
            launch how = reading(dir.path, dir.path + "/input");
            how.out = "/dev/full";
            how.err = dir.path + "/errors";
            ended e = wait_for(start_program(p.path, how), how.err);
            EXPECT_EQ(e.status, 1);
            EXPECT_EQ(e.err, std::string(p.name) + ": write error: No space left on device\n");
            // The menu could not be shown, so no answer was taken: nothing archived.
            struct stat st;
            EXPECT_NE(lstat((dir.path + "/a.txt").c_str(), &st), 0);
        }
    }
}

// Output that the kernel takes and then fails to store shows only at the
// close (a network file system, a full quota): the close is checked too.
int failing_close_of_standard_output(int fd)
{
    if (fd != STDOUT_FILENO)
        return system_io.close(fd);
    system_io.close(fd);
    errno = EIO;
    return -1;
}

// A run of the console in a child process that prints "bye" and ends,
// its standard output on `out` and standard error on `err`.
ended console_run(const std::string &out, const std::string &err, int (*close)(int))
{
    pid_t pid = fork();
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (in < 0 || o < 0 || e < 0)
            _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(o, STDOUT_FILENO);
        dup2(e, STDERR_FILENO);
        io.close = close;
        con_open("roster_alt");
        out_text("bye");
        _exit(con_close());
    }
    return wait_for(pid, err);
}

TEST(robust_output, a_failed_close_of_standard_output_ends_with_status_1)
{
    temp_dir dir;
    ended e = console_run(dir.path + "/out", dir.path + "/err", failing_close_of_standard_output);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, "roster_alt: write error: Input/output error\n");
    EXPECT_EQ(read_file(dir.path + "/out"), "bye");
}

TEST(robust_output, written_output_and_its_close_leave_the_status_as_it_was)
{
    temp_dir dir;
    ended e = console_run(dir.path + "/out", dir.path + "/err", system_io.close);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.err, "");
    EXPECT_EQ(read_file(dir.path + "/out"), "bye");
}

} // namespace
