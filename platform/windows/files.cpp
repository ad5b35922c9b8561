#include "platform/files.h"

#include <cstdio>
#include <io.h>

int sync_to_disk(int fd)
{
    return _commit(fd);
}

// A rename never replaces a file on Windows: the original becomes the
// backup, and the new file takes its name next.
bool keep_as_backup(const char *path, const char *backup)
{
    return std::rename(path, backup) == 0;
}

void undo_backup(const char *path, const char *backup)
{
    (void)std::rename(backup, path);
}

void sync_folder_of(const char *) {}
