/*
 * Ties a directory on disk to the life of an object: mkdtemp makes it, and the destructor removes
 * it with its contents.
 */
#include "temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

temp_dir::temp_dir()
{
    const char *tmp = getenv("TMPDIR");
    path = std::string(tmp && *tmp ? tmp : "/tmp") + "/roster-test-XXXXXX";
    if (!mkdtemp(&path[0]))
        abort();
}

temp_dir::temp_dir(temp_dir &&other) noexcept : path(std::move(other.path))
{
    // An empty path marks an object that owns nothing, so only the new owner removes the
    // directory.
    other.path.clear();
}

temp_dir::~temp_dir()
{
    if (path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

inside_temp_dir::inside_temp_dir()
{
    char *here = getcwd(nullptr, 0);
    if (!here || chdir(dir.path.c_str()) != 0)
        abort();
    home = here;
    free(here);
}

inside_temp_dir::~inside_temp_dir()
{
    // This body runs before the member dir is destroyed, so the process has left the directory by
    // the time it is removed.
    if (chdir(home.c_str()) != 0)
        abort();
}
