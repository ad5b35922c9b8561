// Salvage that keeps every whole record: a record cut at every offset of
// it, for each edition, with more records after it (appended as an older
// build or a copy would, and by this build, which completes the torn
// record first); editions sharing a folder; zeros in place; what --repair
// refuses, and what it keeps of the file it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive_runs.h"
#include "built_programs.h"
#include "dump/choosing.h"
#include "programs.h"
#include "run_dump.h"
#include "run_program.h"
#include "typed_answers.h"

namespace {

using namespace robust;

// Student i, with texts whose lengths change from one to the next, so that
// the cuts fall on every kind of byte.
answers student(int i)
{
    char num[16], tel[20], email[40];
    snprintf(num, sizeof num, "2024%04d", i);
    snprintf(tel, sizeof tel, "139%0*d", 4 + i % 5, i);
    snprintf(email, sizeof email, "s%d@%s.cn", i, i % 2 ? "school" : "x");
    return {num, i % 3 ? "李四" : "Wang", std::to_string(15 + i % 4), i % 2 ? "woman" : "man", "2009/05/05", tel, email,
            i % 2 ? "上海市" : "成都市锦江区"};
}

std::vector<answers> students(int from, int to)
{
    std::vector<answers> v;
    for (int i = from; i < to; ++i)
        v.push_back(student(i));
    return v;
}


std::string written(const program &p, const std::string &archive, const std::vector<answers> &who)
{
    run_result r = append_run(p, archive, who);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.archive;
}


// The offsets of the records a reading prints.
std::vector<size_t> printed_at(const placing &p)
{
    std::vector<size_t> at;
    for (const file_piece &piece : p.pieces)
        if (!piece.torn)
            for (size_t q = piece.offset; q < piece.offset + piece.size; q += piece.layout->size)
                at.push_back(q);
    return at;
}

// What --repair would write: the record pieces one after another.
std::string kept(const placing &p, const std::string &file)
{
    std::string out;
    for (const file_piece &piece : p.pieces)
        if (!piece.torn)
            out += file.substr(piece.offset, piece.size);
    return out;
}

bool has(const std::vector<size_t> &v, size_t x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Four records, the fifth cut after `cut` bytes, four more: every whole
// record is printed and kept; nothing of the torn one is kept unless the
// reading takes it for whole.
TEST(dump_salvage, a_record_cut_at_any_offset_with_records_after_it_loses_no_whole_record)
{
    for (const program &p : programs) {
        SKIP_UNLESS_BUILT(p.path);
        if (p.path == built_alt)
            continue; // roster_full's archive
        SCOPED_TRACE(p.name);
        const size_t R = p.record_size;
        const std::string all = written(p, "", students(0, 9));
        ASSERT_EQ(all.size(), 9 * R);
        const std::string truth = all.substr(0, 4 * R) + all.substr(5 * R);
        quiet_stderr quiet;
        for (size_t cut = 1; cut < R; ++cut) {
            SCOPED_TRACE(cut);
            const std::string file = all.substr(0, 4 * R + cut) + all.substr(5 * R);
            layout_choice c = choose_layout("a.txt", reinterpret_cast<const unsigned char *>(file.data()), file.size());
            std::vector<size_t> at = printed_at(c.placed);
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_TRUE(has(at, k * R)) << "record " << k;
                EXPECT_TRUE(has(at, 4 * R + cut + k * R)) << "record " << 5 + k;
            }
            EXPECT_TRUE(c.placed.doubtful.empty());
            EXPECT_TRUE(c.certain);
            // Exactly the whole records; where the torn record holds a
            // whole record of the other early layout (its first 216 bytes),
            // that is kept too, and the records after it may be read in
            // that layout, every text whole.
            const std::string k = kept(c.placed, file);
            if (cut < 216) {
                EXPECT_TRUE(k == truth);
            } else {
                for (size_t q = 0; q < truth.size(); q += R)
                    EXPECT_NE(k.find(truth.substr(q, 216)), std::string::npos) << "record at " << q;
            }
        }
    }
}

// Archives of one to three records, the last cut, then one to three more
// records of an older build: small files, whose size says little of their
// layout, are read right and repaired keeping every whole record.
TEST(dump_salvage, small_archives_cut_and_appended_to_keep_their_layout)
{
    for (const program &p : programs) {
        SKIP_UNLESS_BUILT(p.path);
        SKIP_UNLESS_BUILT(built_dump);
        if (p.path == built_alt)
            continue;
        SCOPED_TRACE(p.name);
        const size_t R = p.record_size;
        const std::string all = written(p, "", students(0, 7));
        quiet_stderr quiet;
        for (size_t before = 1; before <= 3; ++before)
            for (size_t after = 1; after <= 3; ++after)
                for (size_t cut : {size_t(1), size_t(37), R / 2, R - 30, R - 1}) {
                    SCOPED_TRACE(std::to_string(before) + " + cut " + std::to_string(cut) + " + " + std::to_string(after));
                    const std::string truth = all.substr(0, (before - 1) * R) + all.substr(before * R, after * R);
                    const std::string file = all.substr(0, (before - 1) * R + cut) + all.substr(before * R, after * R);
                    layout_choice c =
                        choose_layout("a.txt", reinterpret_cast<const unsigned char *>(file.data()), file.size());
                    // A roster_entry record cut after 216 bytes holds a whole
                    // roster_first record.
                    if (!(p.path == built_entry && cut >= 216)) {
                        EXPECT_EQ(c.layout->size, R);
                    }
                    EXPECT_GT(c.placed.tears, 0u);
                    const std::string k = kept(c.placed, file);
                    for (size_t q = 0; q < truth.size(); q += R)
                        EXPECT_NE(k.find(truth.substr(q, std::min<size_t>(R, 216))), std::string::npos)
                            << "record at " << q;
                }
    }
}

// The same cuts, and this build appends: it completes the torn record with
// zeros first. A completed record whose texts all end in their NUL is whole
// again; one whose texts were cut is damage, which --repair removes.
TEST(dump_salvage, this_build_completes_the_torn_record_so_later_records_stay_in_step)
{
    for (const program &p : programs) {
        SKIP_UNLESS_BUILT(p.path);
        if (p.path == built_alt)
            continue;
        SCOPED_TRACE(p.name);
        const size_t R = p.record_size;
        const std::string all = written(p, "", students(0, 5)), later = written(p, "", students(5, 7));
        for (size_t cut = 1; cut < R; cut += cut < 8 || cut > R - 8 ? 1 : 13) {
            SCOPED_TRACE(cut);
            // roster_entry's first 216 bytes are a whole roster_first
            // record: another edition may have written it.
            if (p.path == built_entry && cut == 216)
                continue;
            run_result r = append_run(p, all.substr(0, 4 * R + cut), students(5, 7));
            EXPECT_EQ(r.err, std::string(p.name) + ": a.txt: ends in " + std::to_string(cut) +
                                 (cut == 1 ? " byte" : " bytes") + " of a torn record at offset " + std::to_string(4 * R) +
                                 ", now filled up with zeros to a whole record; roster_dump --check a.txt tells what it "
                                 "holds\n");
            const std::string completed = all.substr(4 * R, cut) + std::string(R - cut, '\0');
            ASSERT_TRUE(r.archive == all.substr(0, 4 * R) + completed + later);
            quiet_stderr quiet;
            layout_choice c =
                choose_layout("a.txt", reinterpret_cast<const unsigned char *>(r.archive.data()), r.archive.size());
            EXPECT_EQ(c.layout->size, R);
            std::vector<size_t> at = printed_at(c.placed);
            for (size_t k : {0u, 1u, 2u, 3u, 5u, 6u})
                EXPECT_TRUE(has(at, k * R)) << "record " << k;
            // Whole again, or damage in step: never anything else.
            if (!has(at, 4 * R)) {
                EXPECT_TRUE(kept(c.placed, r.archive) == all.substr(0, 4 * R) + later);
            }
        }
    }
}

// The cut that loses a record when a tear and the next record's start read
// as well as the truth: roster_first, three students, cut to 640 bytes
// (208 of the third), three more by an older build.
TEST(dump_salvage, repair_keeps_the_record_after_a_tear_that_reads_like_a_whole_one)
{
    SKIP_UNLESS_BUILT(built_dump);
    SKIP_UNLESS_BUILT(built_first);
    const program &roster_first = programs[3];
    const std::string first = written(roster_first, "", students(0, 3)), more = written(roster_first, "", students(3, 6));
    const std::string file = first.substr(0, 640) + more;
    dump_result r = run_dump({"--repair"}, {{"a.txt", file}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.files["a.txt"] == first.substr(0, 432) + more) << r.err;
    EXPECT_EQ(r.err, "roster_dump: a.txt: read as first records (216 bytes): the layout that places the most of it in "
                     "whole records\n"
                     "roster_dump: a.txt: removed 208 bytes of a torn record at offset 432; 3 whole records follow\n"
                     "roster_dump: a.txt: repaired: 5 records kept; the damaged file is a.txt.bak\n");
}

// roster_full and then roster_entry run in one folder: runs of two layouts.
TEST(dump_salvage, two_editions_in_one_folder_are_read_as_runs_of_their_layouts)
{
    SKIP_UNLESS_BUILT(built_dump);
    SKIP_UNLESS_BUILT(built_full);
    SKIP_UNLESS_BUILT(built_entry);
    const program &roster_full = programs[0], &roster_entry = programs[2];
    const std::string full = written(roster_full, "", students(0, 3));
    run_result entry = append_run(roster_entry, full, students(3, 5));
    EXPECT_EQ(entry.status, 0);
    // Not completed: the end is another edition's whole record.
    EXPECT_EQ(entry.err, "roster_entry: a.txt: holds records of another edition; keep each edition's archive in a "
                         "folder of its own\n");
    ASSERT_TRUE(entry.archive == full + written(roster_entry, "", students(3, 5)));

    dump_result r = run_dump({}, {{"a.txt", entry.archive}});
    // The columns are the first run's; the entry records' fields go under
    // the columns of their names.
    std::string expected = "num\tname\tage\tsex\tbirthday\ttel\temail\taddr\n";
    for (const answers &a : students(0, 5))
        expected += a.num + "\t" + a.name + "\t" + a.age + "\t" + a.sex + "\t" + a.birthday + "\t" + a.tel + "\t" +
                    a.email + "\t" + a.addr + "\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "roster_dump: a.txt: read as runs of records of several layouts, the columns as the first's "
                     "(--check names each run)\n");
    EXPECT_EQ(r.status, 0);

    r = run_dump({"--check"}, {{"a.txt", entry.archive}});
    EXPECT_EQ(r.out, "a.txt: 5 records in 2 runs, 0 tears, 0 bytes in no record\n"
                     "a.txt: 3 records of the full layout at offset 0\n"
                     "a.txt: 2 records of the entry layout at offset 624\n");
    EXPECT_EQ(r.status, 0);

    // A repair with the one layout given would remove the other's records.
    r = run_dump({"--repair", "--layout", "full"}, {{"a.txt", entry.archive}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not repaired: what it would remove holds a whole entry record at offset 624"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.files.size(), 1u);
}

TEST(dump_salvage, repair_refuses_to_keep_no_record)
{
    SKIP_UNLESS_BUILT(built_dump);
    SKIP_UNLESS_BUILT(built_entry);
    const std::string entry = written(programs[2], "", students(0, 1)).substr(0, 150);
    dump_result r = run_dump({"--repair", "--layout", "full"}, {{"a.txt", entry}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.substr(r.err.rfind("roster_dump:")),
              "roster_dump: a.txt: not repaired: it would keep no record (see --check, or give --layout)\n");
    EXPECT_TRUE(r.files["a.txt"] == entry);
    EXPECT_EQ(r.files.size(), 1u);
}

// A page of zeros where records were, as a crash can leave it.
TEST(dump_salvage, zeros_in_place_are_damage_and_the_records_around_them_stay)
{
    SKIP_UNLESS_BUILT(built_dump);
    SKIP_UNLESS_BUILT(built_entry);
    const std::string all = written(programs[2], "", students(0, 40));
    std::string file = all;
    std::fill(file.begin() + 4096, file.begin() + 8192, '\0');
    dump_result r = run_dump({"--check"}, {{"a.txt", file}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("bytes of zeros at offset 4180"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find(',')), "a.txt: 20 records of the entry layout");
    EXPECT_NE(r.out.find(", 4400 bytes in no record\n"), std::string::npos) << r.out;

    // Whole slots removed: the rest stays in step.
    r = run_dump({"--repair"}, {{"a.txt", file}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.files["a.txt"] == all.substr(0, 18 * 220) + all.substr(38 * 220));

    // No row is printed for them.
    r = run_dump({}, {{"a.txt", std::string(220 * 3, '\0')}});
    EXPECT_EQ(r.out, "num\tname\tage\tsex\tbirthday\taddr\ttel\temail\n");
    EXPECT_EQ(r.err, "roster_dump: a.txt: read as entry records (220 bytes): the layout it fits\n"
                     "roster_dump: a.txt: 660 bytes of zeros at offset 0; no whole record follows\n");
    EXPECT_EQ(r.status, 1);
}

// What the repaired file keeps of the one it replaces.
struct repair_folder {
    temp_dir dir;
    std::string damaged;
    repair_folder()
    {
        const program &roster_entry = programs[2];
        std::string all = written(roster_entry, "", students(0, 4));
        damaged = all.substr(0, 3 * 220 + 100) + all.substr(3 * 220);
    }
    int repair(const std::string &name, std::string *err = nullptr)
    {
        launch how;
        how.dir = dir.path;
        how.err = dir.path + "/../err-" + std::to_string(getpid());
        how.args = {"--repair", name};
        int wstatus = 0;
        waitpid(start_program(built_dump, how), &wstatus, 0);
        if (err)
            *err = read_file(how.err);
        unlink(how.err.c_str());
        return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
};

TEST(dump_salvage, repair_keeps_the_mode_follows_a_symlink_and_refuses_hard_links)
{
    SKIP_UNLESS_BUILT(built_dump);
    SKIP_UNLESS_BUILT(built_entry);
    {
        repair_folder f;
        write_file(f.dir.path + "/a.txt", f.damaged);
        chmod((f.dir.path + "/a.txt").c_str(), 0604);
        std::string err;
        EXPECT_EQ(f.repair("a.txt", &err), 0) << err;
        struct stat st;
        ASSERT_EQ(stat((f.dir.path + "/a.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0604u);
        EXPECT_EQ(st.st_uid, getuid());
    }
    if (getuid() == 0) {
        // Repaired by root, the file stays its owner's.
        repair_folder f;
        write_file(f.dir.path + "/a.txt", f.damaged);
        ASSERT_EQ(chown((f.dir.path + "/a.txt").c_str(), 4321, 4322), 0);
        chmod((f.dir.path + "/a.txt").c_str(), 0640);
        std::string err;
        EXPECT_EQ(f.repair("a.txt", &err), 0) << err;
        struct stat st;
        ASSERT_EQ(stat((f.dir.path + "/a.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
    {
        repair_folder f;
        mkdir((f.dir.path + "/data").c_str(), 0777);
        write_file(f.dir.path + "/data/class.txt", f.damaged);
        ASSERT_EQ(symlink("data/class.txt", (f.dir.path + "/a.txt").c_str()), 0);
        std::string err;
        EXPECT_EQ(f.repair("a.txt", &err), 0) << err;
        struct stat st;
        ASSERT_EQ(lstat((f.dir.path + "/a.txt").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(read_file(f.dir.path + "/data/class.txt").size(), 4u * 220);
        EXPECT_TRUE(read_file(f.dir.path + "/data/class.txt.bak") == f.damaged);
        EXPECT_NE(err.find("the damaged file is data/class.txt.bak"), std::string::npos) << err;
    }
    {
        repair_folder f;
        write_file(f.dir.path + "/a.txt", f.damaged);
        ASSERT_EQ(link((f.dir.path + "/a.txt").c_str(), (f.dir.path + "/b.txt").c_str()), 0);
        std::string err;
        EXPECT_EQ(f.repair("a.txt", &err), 1);
        EXPECT_NE(err.find("not repaired: the file has other names (hard links), which would keep the damage"),
                  std::string::npos)
            << err;
        EXPECT_TRUE(read_file(f.dir.path + "/a.txt") == f.damaged);
        EXPECT_FALSE(access((f.dir.path + "/a.txt.bak").c_str(), F_OK) == 0);
    }
}

// A session holds the archive open (waiting for its first answer): a
// repair would send its later records into the backup.
TEST(dump_salvage, repair_refuses_while_another_program_has_the_archive_open)
{
    SKIP_UNLESS_BUILT(built_dump);
    SKIP_UNLESS_BUILT(built_entry);
    repair_folder f;
    write_file(f.dir.path + "/a.txt", f.damaged);
    const std::string fifo = f.dir.path + "/../in-" + std::to_string(getpid());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    launch how;
    how.dir = f.dir.path;
    how.in = fifo;
    how.out = f.dir.path + "/../out-" + std::to_string(getpid());
    pid_t session = start_program(built_entry, how);
    int feed = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(feed, 0);
    ASSERT_EQ(write(feed, "1", 1), 1); // into the entry dialogue, which opens the archive
    // Wait for the dialogue's opening line, which follows the archive's
    // open (the menu before it asks with 请输入 too).
    while (read_file(how.out).find("\xc7\xeb\xca\xe4\xc8\xeb\xd1\xa7\xc9\xfa\xb5\xc4\xd0\xc5\xcf\xa2") ==
           std::string::npos) { // 请输入学生的信息
        int st;
        ASSERT_EQ(waitpid(session, &st, WNOHANG), 0) << "the session ended before its first question";
        usleep(1000);
    }
    std::string err;
    EXPECT_EQ(f.repair("a.txt", &err), 1);
    EXPECT_NE(err.find("not repaired: a.txt is open in another program"), std::string::npos) << err;
    EXPECT_TRUE(read_file(f.dir.path + "/a.txt") == f.damaged);
    close(feed); // the session ends at the end of its input
    int wstatus = 0;
    waitpid(session, &wstatus, 0);
    unlink(fifo.c_str());
    unlink(how.out.c_str());
    EXPECT_EQ(f.repair("a.txt", &err), 0) << err;
}

} // namespace
