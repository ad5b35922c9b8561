/*
 * Starts programs in child processes and gathers what they leave behind. run_program fills a
 * launch for a fresh directory, lets the caller prepare it and writes the input; start_program
 * then forks, and exec_in_child puts the streams on files and becomes the program. The parent
 * waits for the end before it reads the output, error and archive files, so it sees them complete.
 */
#include "run_program.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void exec_in_child(const char *program, const launch &how)
{
    // The streams are opened before chdir, so a relative path is taken from the parent's
    // directory, not from how.dir.
    int in = open(how.in.c_str(), O_RDONLY);
    int out = open(how.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    int err = how.err.empty() ? STDERR_FILENO : open(how.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0 || err < 0 || chdir(how.dir.c_str()) != 0)
        _exit(127);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // Runs after the redirection, so what it prints goes to the files.
    if (how.in_child)
        how.in_child();
    std::vector<std::string> words;
    const char *wrapper = how.wrapped ? getenv("ROSTER_WRAPPER") : nullptr;
    std::istringstream wrapper_words(wrapper ? wrapper : "");
    for (std::string w; wrapper_words >> w;)
        words.push_back(w);
    words.push_back(program);
    words.insert(words.end(), how.args.begin(), how.args.end());
    // argv points into the strings of words, so words must not change from here on. With the
    // wrapper "check -q" and one argument x, argv holds check, -q, the program, x and the closing
    // null.
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(&w[0]);
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; _exit keeps the child from flushing stdio buffers copied
    // from the parent.
    _exit(127);
}

} // namespace

pid_t start_program(const char *program, const launch &how)
{
    pid_t pid = fork();
    if (pid == 0)
        exec_in_child(program, how);
    return pid;
}

std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

run_result run_program(const char *program, const std::string &input,
                       const std::function<void(const std::string &dir)> &setup,
                       const std::function<void()> &in_child)
{
    run_result r;
    launch how;
    how.dir = r.dir.path + "/work";
    how.in = r.dir.path + "/input";
    how.out = r.dir.path + "/output";
    how.err = r.dir.path + "/errors";
    how.wrapped = true;
    how.in_child = in_child;
    mkdir(how.dir.c_str(), 0777);
    if (setup)
        setup(how.dir);
    write_file(how.in, input);
    pid_t pid = start_program(program, how);
    int wstatus = 0;
    struct rusage usage {};
    // wait4 also gives the resource usage of this one child.
    wait4(pid, &wstatus, 0, &usage);
    r.max_rss_kb = usage.ru_maxrss;
    if (WIFEXITED(wstatus))
        r.status = WEXITSTATUS(wstatus);
    else if (WIFSIGNALED(wstatus))
        r.signal = WTERMSIG(wstatus);
    r.out = read_file(how.out);
    r.err = read_file(how.err);
    if (getenv("ROSTER_WRAPPER")) // what a memory checker says stays in the log
        std::fputs(r.err.c_str(), stderr);
    struct stat st;
    std::string archive = how.dir + "/a.txt";
    // lstat does not follow links, so an a.txt that is a link or a directory leaves has_archive
    // false.
    if (lstat(archive.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        r.has_archive = true;
        r.archive = read_file(archive);
    }
    return r;
}
