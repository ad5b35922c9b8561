// Standard input that fails to read (not its end) ends the run with status 1
// and "<program>: standard input: <reason>" on standard error; what was
// archived before stays. End of input still ends it with status 0.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/console.h"
#include "platform/io.h"
#include "early/editions.h"
#include "programs.h"
#include "run_program.h"
#include "shell/screens.h"
#include "students.h"

namespace {

using namespace robust;

TEST(robust_read_error, standard_input_that_is_a_directory_fails_each_program)
{
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        run_result r = run_program(p.path, "", [](const std::string &) {});
        EXPECT_EQ(r.status, 0) << "an empty input is its end";
        EXPECT_EQ(r.err, "");

        temp_dir dir;
        launch how = reading(dir.path, "/");
        how.out = dir.path + "/out";
        how.err = dir.path + "/err";
        int wstatus = 0;
        waitpid(start_program(p.path, how), &wstatus, 0);
        EXPECT_TRUE(WIFEXITED(wstatus));
        EXPECT_EQ(WEXITSTATUS(wstatus), 1);
        EXPECT_EQ(read_file(how.err), std::string(p.name) + ": standard input: Is a directory\n");
        EXPECT_EQ(read_file(how.out), first_screen(p.k));
        struct stat st;
        EXPECT_NE(lstat((dir.path + "/a.txt").c_str(), &st), 0);
    }
}

// Standard input gives `script`, then fails with EIO.
std::string script;
size_t given = 0;

std::ptrdiff_t script_then_eio(int fd, void *to, std::size_t size)
{
    if (fd != STDIN_FILENO)
        return system_io.read(fd, to, size);
    if (given == script.size()) {
        errno = EIO;
        return -1;
    }
    size_t n = std::min(size, script.size() - given);
    std::memcpy(to, script.data() + given, n);
    given += n;
    return std::ptrdiff_t(n);
}

// The dialogue of `p` in a child process in `dir`, reading `bytes` and then
// an error; returns the child's exit status.
int run_failing_input(const program &p, const std::string &dir, const std::string &bytes)
{
    pid_t pid = fork();
    if (pid == 0) {
        int i = open("/dev/null", O_RDONLY); // no terminal: its reads are the script's
        int o = open((dir + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int e = open((dir + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (i < 0 || o < 0 || e < 0 || chdir(dir.c_str()) != 0)
            _exit(127);
        dup2(i, STDIN_FILENO);
        dup2(o, STDOUT_FILENO);
        dup2(e, STDERR_FILENO);
        script = bytes;
        io.read = script_then_eio;
        con_open(p.name);
        if (p.k == FULL)
            _exit(full::run_full(table_layout_b));
        _exit(p.k == EARLY_ENTRY ? early::run_key_menu(early::entry_edition)
                                 : early::run_number_menu(early::first_edition));
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

TEST(robust_read_error, an_error_in_the_middle_of_a_dialogue_keeps_what_was_archived)
{
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        std::vector<answers> students = {plain_student("17"), plain_student("5")};
        std::string session = archiving_session(p.k, students);
        // Everything up to the first answer of a third student, cut before its line end.
        std::string cut;
        if (p.k == FULL)
            cut = session.substr(0, session.size() - 1) + "1" + "42";
        else
            cut = session.substr(0, session.rfind("n\n")) + "y\n42";
        temp_dir dir;
        EXPECT_EQ(run_failing_input(p, dir.path, cut), 1);
        EXPECT_EQ(read_file(dir.path + "/err"), std::string(p.name) + ": standard input: Input/output error\n");
        EXPECT_EQ(read_file(dir.path + "/a.txt"), record_of(p.k, students[0]) + record_of(p.k, students[1]));
    }
}

} // namespace
