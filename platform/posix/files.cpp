#include "platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_status.h"
#include "platform/posix/state.h"

int sync_to_disk(int fd)
{
    return fsync(fd);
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

int create_temp_beside(const char *path, std::string &temp)
{
    temp = std::string(path) + ".XXXXXX";
    int fd = mkostemp(&temp[0], O_CLOEXEC);
    forget_kind(fd);
    return fd;
}

int rename_file(const char *from, const char *to)
{
    return rename(from, to);
}

int remove_file(const char *path)
{
    return unlink(path);
}

// The owner first: fchown may clear the set-user and set-group bits.
int copy_owner_and_mode(int fd, const file_status &like, bool &owner_kept)
{
    owner_kept = fchown(fd, uid_t(like.owner), gid_t(like.group)) == 0;
    if (!owner_kept) {
        struct stat now;
        owner_kept = fstat(fd, &now) == 0 && now.st_uid == uid_t(like.owner) && now.st_gid == gid_t(like.group);
    }
    return fchmod(fd, mode_t(like.mode));
}

int open_to_lock(const char *path)
{
    int fd = open(path, O_RDWR | O_CLOEXEC | O_NOCTTY);
    forget_kind(fd);
    return fd;
}

int duplicate_descriptor(int fd)
{
    int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    forget_kind(copy);
    return copy;
}

std::ptrdiff_t read_at(int fd, void *to, std::size_t size, long long offset)
{
    return pread(fd, to, size, off_t(offset));
}

int replace_held(const char *temp, const char *target, int &)
{
    return rename(temp, target);
}
