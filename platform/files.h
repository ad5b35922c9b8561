// Replacing a file by a new one while keeping the old, for roster_dump's
// repair: the steps whose form differs between the platforms.
#pragma once

// Flushes what was written to `fd` to the disk; 0, or -1 with errno set.
int sync_to_disk(int fd);
// The file `fd` takes the permission bits of the file `like`, where the
// platform has them; 0, or -1 with errno set.
int copy_permissions(int fd, const char *like);
// Gives the file at `path` the second name `backup`, never over a file of
// that name (errno EEXIST); `path` may then be replaced. False, with errno
// set, when it cannot.
bool keep_as_backup(const char *path, const char *backup);
// Takes the backup back when `path` could not be replaced, so that the file
// is as it was.
void undo_backup(const char *path, const char *backup);
// Flushes the folder of `path` to the disk, so that a rename in it lasts.
void sync_folder_of(const char *path);
