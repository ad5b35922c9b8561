// roster_dump reads a file of known size a window at a time: the placing
// is held against the placing of the same bytes in memory, with windows
// refilled a few bytes at a time and at random sizes, so that an edge
// falls at every offset of a record, a tear and a run of zeros. Small
// archives of each edition, runs of several, cut and damaged, the fuzz
// seeds, and the command's own output against a pipe's (read whole).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "archive_runs.h"
#include "built_programs.h"
#include "dump/reading.h"
#include "programs.h"
#include "run_dump.h"
#include "streamed_placing.h"
#include "temp_dir.h"
#include "typed_answers.h"

namespace {

using namespace robust;

answers student(int i)
{
    char num[16], tel[16];
    snprintf(num, sizeof num, "2026%04d", i);
    snprintf(tel, sizeof tel, "1390000%04d", i);
    return {num, i % 2 ? "李四" : "Zhou", "17", i % 2 ? "man" : "woman", "2007/07/07", tel, "z@x.cn", "西安市"};
}

std::vector<answers> students(int from, int to)
{
    std::vector<answers> v;
    for (int i = from; i < to; ++i)
        v.push_back(student(i));
    return v;
}

// Each file read with windows of every size up to a little more than a
// record, of sizes that fall out of step with two or three records, and
// of random sizes up to the file's.
void expect_same_streamed(const std::string &folder, const std::vector<std::string> &files, unsigned seed)
{
    std::mt19937 random(seed);
    const std::string path = folder + "/a.txt";
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string &bytes = files[i];
        write_file(path, bytes);
        std::vector<size_t> sizes;
        for (size_t n = 1; n <= 240; n += n < 16 ? 1 : 7)
            sizes.push_back(n);
        for (size_t n : {331, 415, 417, 439, 441, 647, 661, 997, 4093})
            sizes.push_back(n);
        for (int k = 0; k < 8; ++k)
            sizes.push_back(1 + random() % (bytes.size() + 1));
        for (size_t n : sizes) {
            SCOPED_TRACE("file " + std::to_string(i) + " of " + std::to_string(bytes.size()) + " bytes");
            quiet_stderr quiet;
            ASSERT_EQ(streamed_differs(path, bytes, n), "");
        }
    }
}

std::string noise(std::mt19937 &random, size_t n)
{
    std::string s(n, '\0');
    for (char &c : s)
        c = static_cast<char>(random());
    return s;
}

TEST(dump_streaming, small_archives_of_each_edition_and_runs_of_several_place_as_in_memory)
{
    SKIP_UNLESS_BUILT(built_full);
    SKIP_UNLESS_BUILT(built_entry);
    SKIP_UNLESS_BUILT(built_first);
    const program *editions[] = {&programs[0], &programs[2], &programs[3]};
    std::string one[3], three[3];
    for (int e = 0; e < 3; ++e) {
        one[e] = append_run(*editions[e], "", students(e, e + 1)).archive;
        three[e] = append_run(*editions[e], "", students(10 + e, 13 + e)).archive;
    }
    std::mt19937 random(5);
    std::vector<std::string> files;
    for (int e = 0; e < 3; ++e) {
        const std::string &a = three[e];
        files.push_back(one[e]);
        files.push_back(a);
        files.push_back(a.substr(0, a.size() / 3 + 17) + a);           // cut, then appended to
        files.push_back(a + one[(e + 1) % 3] + three[(e + 2) % 3]);     // runs of three layouts
        files.push_back(one[e] + a.substr(0, 100) + three[(e + 1) % 3]); // a tear between editions
        std::string z = a + a;
        std::fill(z.begin() + 30, z.begin() + 300, '\0'); // zeros in place
        files.push_back(z);
        files.push_back(a + noise(random, 333) + a + a);
    }
    temp_dir folder;
    expect_same_streamed(folder.path, files, 11);
}

TEST(dump_streaming, long_zeros_and_random_bytes_place_as_in_memory)
{
    SKIP_UNLESS_BUILT(built_full);
    const std::string a = append_run(programs[0], "", students(0, 30)).archive;
    std::mt19937 random(9);
    std::vector<std::string> files = {
        a + std::string(70000, '\0') + a,                        // zeros set apart
        a.substr(0, 1000) + std::string(140000, '\0') + a.substr(7), // and torn on both sides
        noise(random, 20000),
        a + noise(random, 9000) + a + noise(random, 5) + a,
        std::string(66000, '\0'),
    };
    temp_dir folder;
    const std::string path = folder.path + "/a.txt";
    for (size_t i = 0; i < files.size(); ++i)
        for (size_t n : {size_t(1), size_t(208), size_t(4093), size_t(65536), size_t(1) + random() % files[i].size()}) {
            SCOPED_TRACE("file " + std::to_string(i) + ", " + std::to_string(n) + " at a time");
            write_file(path, files[i]);
            quiet_stderr quiet;
            ASSERT_EQ(streamed_differs(path, files[i], n), "");
        }
}

TEST(dump_streaming, the_fuzz_seeds_place_as_in_memory)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const fs::directory_entry &e : fs::directory_iterator(fs::path(ROSTER_TESTS_DIR) / "fuzz" / "corpus" / "dump"))
        if (e.file_size() > 0)
            files.push_back(read_file(e.path().string()));
    ASSERT_FALSE(files.empty());
    temp_dir folder;
    expect_same_streamed(folder.path, files, 13);
}

TEST(dump_streaming, a_file_prints_as_the_same_bytes_through_a_pipe)
{
    SKIP_UNLESS_BUILT(built_dump);
    SKIP_UNLESS_BUILT(built_entry);
    SKIP_UNLESS_BUILT(built_first);
    const std::string e = append_run(programs[2], "", students(0, 5)).archive;
    const std::string f = append_run(programs[3], "", students(5, 8)).archive;
    std::mt19937 random(3);
    for (const std::string &bytes : {e, e.substr(0, 500) + e + f, e + std::string(70000, '\0') + noise(random, 700) + f})
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{}, {"--csv"}, {"--check"}, {"--layout", "first"}}) {
            std::vector<std::string> named = args, piped = args;
            named.push_back("a.txt");
            piped.push_back("-");
            dump_result file = run_dump(named, {{"a.txt", bytes}});
            dump_result pipe = run_dump(piped, {}, bytes);
            auto as_named = [](std::string s) {
                for (size_t at; (at = s.find("standard input")) != std::string::npos;)
                    s.replace(at, 14, "a.txt");
                return s;
            };
            EXPECT_EQ(file.out, as_named(pipe.out));
            EXPECT_EQ(file.err, as_named(pipe.err));
            EXPECT_EQ(file.status, pipe.status);
        }
}

TEST(dump_streaming, a_file_cut_short_while_read_is_a_failed_read)
{
    temp_dir folder;
    const std::string path = folder.path + "/a.txt";
    write_file(path, std::string(1000, 'x'));
    int fd = open(path.c_str(), O_RDONLY);
    archive_bytes b;
    b.fd = fd;
    b.size = 5000; // as noted before another program cut it
    b.read_ahead = 300;
    EXPECT_EQ(bytes_at(b, 100, 50)[0], 'x');
    EXPECT_FALSE(b.failed);
    const unsigned char *p = bytes_at(b, 1100, 100);
    EXPECT_TRUE(b.failed);
    EXPECT_EQ(p[0], 0); // zeros, never bytes of an earlier window
    EXPECT_EQ(bytes_read(b).status, READ_CUT_SHORT);
    close(fd);
}

} // namespace
