#include "platform/files.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int sync_to_disk(int fd)
{
    return fsync(fd);
}

int copy_permissions(int fd, const char *like)
{
    struct stat st;
    return stat(like, &st) == 0 ? fchmod(fd, st.st_mode & 07777) : -1;
}

// A second link: the original stays where it is until the new file is
// renamed over it, so the name always holds a whole archive.
bool keep_as_backup(const char *path, const char *backup)
{
    return link(path, backup) == 0;
}

void undo_backup(const char *, const char *backup)
{
    (void)unlink(backup); // `path` still holds the original
}

void sync_folder_of(const char *path)
{
    std::string p = path;
    size_t slash = p.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        (void)fsync(fd);
        close(fd);
    }
}
