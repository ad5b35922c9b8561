// roster_full's gmon.out as gprof reads it. mingw-w64's runtime writes the
// old BSD layout: a header, the samples, then one record per call-graph arc
// of two 8-byte addresses and a 4-byte count (long is 32 bits on Windows),
// padded to 24 bytes with whatever the stack held. gprof reads an arc of a
// 64-bit program with an 8-byte count, so the padding shows as billions of
// calls. The runtime's end of profiling is wrapped (-Wl,--wrap=_mcleanup):
// once it has written the file, the padding of every arc is made zero.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" void __real__mcleanup(void);

namespace {

const long arcs_offset_field = 16; // after the low and high addresses
const size_t arc_size = 24, padding_size = 4;
static_assert(arc_size == 8 + 8 + 4 + padding_size, "two addresses, a 4-byte count, the padding");

void zero_arc_padding(const char *path)
{
    FILE *f = std::fopen(path, "r+b");
    if (!f)
        return;
    std::int32_t arcs_at = 0; // the header and the samples take this many bytes
    std::vector<unsigned char> arcs;
    if (std::fseek(f, arcs_offset_field, SEEK_SET) == 0 && std::fread(&arcs_at, sizeof arcs_at, 1, f) == 1 &&
        arcs_at > 0 && std::fseek(f, arcs_at, SEEK_SET) == 0) {
        unsigned char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
            arcs.insert(arcs.end(), chunk, chunk + n);
        for (size_t at = 0; at + arc_size <= arcs.size(); at += arc_size)
            std::memset(&arcs[at + arc_size - padding_size], 0, padding_size);
        if (!arcs.empty() && std::fseek(f, arcs_at, SEEK_SET) == 0)
            std::fwrite(arcs.data(), 1, arcs.size(), f);
    }
    std::fclose(f);
}

} // namespace

extern "C" void __wrap__mcleanup(void)
{
    __real__mcleanup();
    zero_arc_padding("gmon.out");
}
