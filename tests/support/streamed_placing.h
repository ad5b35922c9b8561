// roster_dump's placing of a file read a window at a time, held against
// the placing of the same bytes in memory: the window's edges, wherever
// they fall, change nothing of what is read.
#pragma once
#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>

#include "archive/layouts.h"
#include "dump/choosing.h"
#include "dump/placing.h"

namespace robust {

inline std::string described(const placing &p)
{
    std::ostringstream s;
    for (const file_piece &f : p.pieces)
        s << f.offset << '+' << f.size << ' ' << f.torn << f.kind << (f.layout ? f.layout->name : "-") << ';';
    s << "\nruns ";
    for (const record_run &r : p.runs)
        s << r.layout->name << '@' << r.offset << 'x' << r.records << ';';
    s << "\nrecords " << p.records << " tears " << p.tears << " torn " << p.torn_bytes << " cost " << p.cost
      << " ambiguous " << p.ambiguous << " doubtful";
    for (size_t d : p.doubtful)
        s << ' ' << d;
    return s.str();
}

inline std::string described(const layout_choice &c)
{
    return std::string(c.layout->name) + (c.certain ? " certain\n" : " uncertain\n") + described(c.placed);
}

// "" when the file at `path` (holding `bytes`), read `read_ahead` bytes
// at a time, is placed as the bytes in memory are, with the layout chosen
// and with each layout given; else both placings.
inline std::string streamed_differs(const std::string &path, const std::string &bytes, size_t read_ahead)
{
    const unsigned char *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const record_layout *const layouts[] = {&full_layout, &early::entry_layout, &early::first_layout};
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return "cannot open " + path;
    archive_bytes file;
    file.fd = fd;
    file.size = bytes.size();
    file.read_ahead = read_ahead;
    std::string want = described(choose_layout("a.txt", data, bytes.size()));
    std::string got = described(choose_layout("a.txt", file));
    for (const record_layout *l : layouts) {
        want += "\n" + described(place_records(*l, data, bytes.size()));
        got += "\n" + described(place_records(*l, file));
    }
    close(fd);
    if (file.failed)
        return "a read failed";
    return got == want ? "" : "read " + std::to_string(read_ahead) + " at a time:\n" + got + "\nin memory:\n" + want;
}

} // namespace robust
