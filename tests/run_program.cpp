/*
 * Gives each run a temporary directory of its own, with the input and output files beside a work
 * subdirectory that the child starts in. The parent writes the input, lets the child run to its
 * end, then reads back the output and any a.txt. The returned run_result owns the directory, and
 * its destructor deletes the tree.
 */
#include "run_program.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string make_temp_dir()
{
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/roster-test-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        abort();
    return pattern;
}

int remove_entry(const char *path, const struct stat *, int, struct FTW *)
{
    return ::remove(path);
}

} // namespace

run_result::run_result(run_result &&other) noexcept
    : out(std::move(other.out)), status(other.status), signal(other.signal),
      max_rss_kb(other.max_rss_kb), has_archive(other.has_archive), archive(std::move(other.archive)), dir(std::move(other.dir))
{
    // A moved-from string may keep its text; left so, the source's destructor would delete the
    // directory the new object owns.
    other.dir.clear();
}

run_result::~run_result()
{
    // FTW_DEPTH visits contents before their directory, which remove needs empty; FTW_PHYS has a
    // link itself removed and does not walk into its target.
    if (!dir.empty())
        nftw(dir.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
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
                       const std::function<void(const std::string &dir)> &setup)
{
    run_result r;
    r.dir = make_temp_dir();
    std::string work = r.dir + "/work";
    mkdir(work.c_str(), 0777);
    if (setup)
        setup(work);
    std::string in_path = r.dir + "/input", out_path = r.dir + "/output";
    write_file(in_path, input);
    pid_t pid = fork();
    if (pid == 0) {
        // Both files are opened before chdir, so paths under a relative TMPDIR still resolve.
        int in = open(in_path.c_str(), O_RDONLY);
        int outfd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (in < 0 || outfd < 0 || chdir(work.c_str()) != 0)
            _exit(127);
        dup2(in, 0);
        dup2(outfd, 1);
        std::vector<std::string> words;
        std::istringstream wrapper(getenv("ROSTER_WRAPPER") ? getenv("ROSTER_WRAPPER") : "");
        for (std::string w; wrapper >> w;)
            words.push_back(w);
        words.push_back(program);
        // Pointers are taken once words is complete, since growing it could move the strings.
        std::vector<char *> argv;
        for (std::string &w : words)
            argv.push_back(&w[0]);
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int wstatus = 0;
    struct rusage usage {};
    wait4(pid, &wstatus, 0, &usage);
    r.max_rss_kb = usage.ru_maxrss;
    if (WIFEXITED(wstatus))
        r.status = WEXITSTATUS(wstatus);
    else if (WIFSIGNALED(wstatus))
        r.signal = WTERMSIG(wstatus);
    r.out = read_file(out_path);
    struct stat st;
    std::string archive = work + "/a.txt";
    // lstat does not follow links, so a link or directory named a.txt leaves has_archive false.
    if (lstat(archive.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        r.has_archive = true;
        r.archive = read_file(archive);
    }
    return r;
}
