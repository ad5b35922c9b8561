// libFuzzer target: the whole dialogue of one edition (FUZZ_EDITION) on the
// fuzzer's input, the archive in a private temporary directory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "harness.h"

namespace {

FILE *sink = nullptr;
std::string dir;

void remove_dir()
{
    unlink("a.txt");
    rmdir(dir.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const char *tmp = getenv("TMPDIR");
    dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/roster-fuzz-XXXXXX";
    if (!mkdtemp(&dir[0]) || chdir(dir.c_str()) != 0)
        abort();
    atexit(remove_dir);
    sink = fopen("/dev/null", "w");
    if (!sink)
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_edition ed = FUZZ_EDITION;
    int status = fuzz_dialogue(ed, reinterpret_cast<const char *>(data), size, sink);
    if (const char *fault = fuzz_fault(ed, status)) {
        fprintf(stderr, "roster fuzz (%s): %s\n", fuzz_edition_name(ed), fault);
        abort();
    }
    unlink("a.txt"); // each input starts without an archive
    return 0;
}
