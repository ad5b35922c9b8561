/*
 * Reads a file's status through a descriptor or a path, both by way of one fill, and then asks the
 * file system's type to set `local`. When the first stat call fails, the record is left untouched.
 * Links are also followed here by hand, one hop at a time, to find the name a path ends at.
 */
#include "platform/file_status.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

void fill(const struct stat &s, file_status &st)
{
    st.size = s.st_size;
    // Drops the file type bits: 0100644 becomes 0644.
    st.mode = s.st_mode & 07777;
    st.owner = s.st_uid;
    st.group = s.st_gid;
    st.links = s.st_nlink;
    st.device = s.st_dev;
    st.inode = s.st_ino;
    st.regular = S_ISREG(s.st_mode);
}

// The file systems that live on another machine, where locks and the size
// seen may lag behind other machines' writes.
bool network_file_system(long type)
{
    // Where long has 32 bits, 0xff534d42 arrives negative; the unsigned cast lets it match.
    switch (static_cast<unsigned long>(type)) {
    case 0x6969:     // NFS
    case 0x517b:     // SMB
    case 0xff534d42: // CIFS
    case 0xfe534d42: // SMB2
    case 0x65735546: // FUSE
    case 0x73757245: // CODA
    case 0x5346414f: // AFS
    case 0x01021997: // 9P
    case 0x00c36400: // Ceph
        return true;
    default:
        return false;
    }
}

} // namespace

bool status_of_open(int fd, file_status &st)
{
    struct stat s;
    if (fstat(fd, &s) != 0)
        return false;
    fill(s, st);
    struct statfs fs;
    // A file system that cannot be asked counts as local.
    st.local = fstatfs(fd, &fs) != 0 || !network_file_system(long(fs.f_type));
    return true;
}

bool status_of_path(const char *path, file_status &st)
{
    struct stat s;
    if (stat(path, &s) != 0)
        return false;
    fill(s, st);
    struct statfs fs;
    st.local = statfs(path, &fs) != 0 || !network_file_system(long(fs.f_type));
    return true;
}

bool is_symbolic_link(const char *path)
{
    struct stat s;
    return lstat(path, &s) == 0 && S_ISLNK(s.st_mode);
}

bool final_target(const char *path, std::string &target)
{
    target = path;
    // Links that form a circle, a to b to a, end here with ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat s;
        if (lstat(target.c_str(), &s) != 0 || !S_ISLNK(s.st_mode))
            return true; // no link (a missing file is for the caller to find)
        char buf[PATH_MAX];
        ssize_t n = readlink(target.c_str(), buf, sizeof buf);
        if (n < 0)
            return false;
        // readlink cuts a long target without an error, so a full buffer may be incomplete.
        if (size_t(n) == sizeof buf) {
            errno = ENAMETOOLONG;
            return false;
        }
        std::string to(buf, size_t(n));
        // A relative link starts from its own folder: /a/b pointing to c gives /a/c.
        if (to[0] != '/') {
            size_t slash = target.rfind('/');
            if (slash != std::string::npos)
                to = target.substr(0, slash + 1) + to;
        }
        target = to;
    }
    errno = ELOOP;
    return false;
}

bool same_file(const file_status &a, const file_status &b)
{
    // Inode numbers are unique only within one device.
    return a.device == b.device && a.inode == b.inode;
}
