// What roster_dump's repair and the archive's writer need to know of a
// file: its size, who owns it and how it may be used, how many names it
// has and which file it is (to see that a name still gives the file once
// opened), and whether it lies on a local disk.
#pragma once
#include <string>

struct file_status {
    long long size = 0;
    unsigned mode = 0;         // permission bits (07777); 0 where the platform has none
    long long owner = -1, group = -1; // -1 where the platform has none
    unsigned long links = 1;   // hard links
    unsigned long long device = 0, inode = 0; // together: which file it is
    bool regular = true;
    bool local = true;         // on a local file system, not a network one
};

// The status of the open file `fd`; false with errno set.
bool status_of_open(int fd, file_status &st);
// The status of the file `path` names, through symbolic links; false with
// errno set (ENOENT when there is none).
bool status_of_path(const char *path, file_status &st);
// Whether `path` is a symbolic link (false where the platform has none).
bool is_symbolic_link(const char *path);
// The file `path` finally names: the target of each symbolic link in turn,
// a relative one taken from the link's folder; `path` itself when it is
// no link. False with errno set when a link cannot be read (ELOOP after 40).
bool final_target(const char *path, std::string &target);
// Both open files are the same file (device and inode, volume and index).
bool same_file(const file_status &a, const file_status &b);
