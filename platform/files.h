// Replacing a file by a new one while keeping the old, for roster_dump's
// repair: the steps whose form differs between the platforms.
#pragma once

// Flushes what was written to `fd` to the disk; 0, or -1 with errno set.
int sync_to_disk(int fd);
// Gives the file at `path` the second name `backup`, never over a file of
// that name (errno EEXIST); `path` may then be replaced. False, with errno
// set, when it cannot.
bool keep_as_backup(const char *path, const char *backup);
// Takes the backup back when `path` could not be replaced, so that the file
// is as it was.
void undo_backup(const char *path, const char *backup);
// Flushes the folder of `path` to the disk, so that a rename in it lasts.
void sync_folder_of(const char *path);

#include <cstddef>
#include <string>

struct file_status;

// A new, empty file beside `path` (same folder, its name with a unique
// ending in `temp`), open for writing and not inherited; -1 with errno set.
int create_temp_beside(const char *path, std::string &temp);
// Gives `to` the file `from` is, replacing it; 0, or -1 with errno set.
int rename_file(const char *from, const char *to);
// Removes the name `path`; 0, or -1 with errno set.
int remove_file(const char *path);
// The file `fd` takes the owner and group (where the process may give
// them) and the permission bits of `like`; 0, or -1 with errno set when
// the permission bits cannot be set. An owner that cannot be given is no
// failure: `owner_kept` says whether it was.
int copy_owner_and_mode(int fd, const file_status &like, bool &owner_kept);
// An existing file opened for reading and for locking (exclusive locks
// need it open for writing on POSIX; it is never written through); -1
// with errno set.
int open_to_lock(const char *path);
// A second descriptor of `fd` (dup); -1 with errno set.
int duplicate_descriptor(int fd);
// Reads up to `size` bytes at `offset` without moving the file position;
// the count read, or -1 with errno set.
std::ptrdiff_t read_at(int fd, void *to, std::size_t size, long long offset);
// Gives `temp` the name `target`, replacing it, while `held` (an open
// descriptor of `target`, holding its lock) stays open where the platform
// can replace an open file. Windows cannot: `held` is closed (and set to -1)
// just before; a program that opens the file in that moment makes the
// rename fail, and the file stays as it was. 0, or -1 with errno set.
int replace_held(const char *temp, const char *target, int &held);
