// roster_dump run in a fresh directory of given files, its output, its
// status and the files it left.
#pragma once
#include <dirent.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utility>
#include <vector>

#include "built_programs.h"
#include "run_program.h"
#include "temp_dir.h"


struct dump_result {
    std::string out, err;
    int status = -1;
    std::map<std::string, std::string> files; // what the directory holds after, by name
};

// Runs roster_dump with `args` in a fresh directory holding `files`
// (name, bytes); `a.txt` is the default archive. Standard input is `input`.
inline dump_result run_dump(const std::vector<std::string> &args,
                            const std::vector<std::pair<std::string, std::string>> &files = {},
                            const std::string &input = "")
{
    temp_dir dir;
    const std::string work = dir.path + "/work";
    mkdir(work.c_str(), 0777);
    for (const auto &f : files)
        write_file(work + "/" + f.first, f.second);
    launch how;
    how.dir = work;
    how.out = dir.path + "/out";
    how.err = dir.path + "/err";
    how.in = dir.path + "/in";
    how.args = args;
    how.wrapped = true;
    write_file(how.in, input);
    int wstatus = 0;
    waitpid(start_program(built_dump, how), &wstatus, 0);
    dump_result r;
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.out = read_file(how.out);
    r.err = read_file(how.err);
    if (DIR *d = opendir(work.c_str())) {
        while (dirent *e = readdir(d))
            if (e->d_name[0] != '.')
                r.files[e->d_name] = read_file(work + "/" + e->d_name);
        closedir(d);
    }
    return r;
}

