// Damaged archives: the programs write them, the damage is done between
// their runs (a record cut at a page boundary, a file cut short, random
// bytes, another edition's records), and roster_dump prints every whole
// record, says where each tear lies, checks and repairs.
#include <gtest/gtest.h>

#include <random>

#include "built_programs.h"
#include "programs.h"
#include "run_dump.h"
#include "run_program.h"
#include "typed_answers.h"


namespace {

using namespace robust;

// These tests run every program.
#define SKIP_UNLESS_ALL_BUILT()                                                                                        \
    do {                                                                                                               \
        SKIP_UNLESS_BUILT(built_dump);                                                                                 \
        SKIP_UNLESS_BUILT(built_full);                                                                                 \
        SKIP_UNLESS_BUILT(built_alt);                                                                                  \
        SKIP_UNLESS_BUILT(built_entry);                                                                                \
        SKIP_UNLESS_BUILT(built_first);                                                                                \
    } while (0)

// Student i, with texts of one length for every i, as a teacher types them.
answers student(int i)
{
    // Padding to four digits keeps number, tel and email at 8, 11 and 10 characters for i from 0
    // to 9999, and the number tells which student a printed line belongs to: student(3) is
    // 20240003, a woman, as odd i are.
    char num[16], tel[16], email[16];
    snprintf(num, sizeof num, "2024%04d", i);
    snprintf(tel, sizeof tel, "1380000%04d", i);
    snprintf(email, sizeof email, "m%04d@x.cn", i);
    return {num, "欧阳明月", "15", i % 2 ? "woman" : "man", "2009/05/05", tel, email, "成都市锦江区"};
}

// Shares no name, tel or email with the numbered students, so the record of the appending run
// stands out in the output.
answers zhao()
{
    return {"20240106", "Zhao", "16", "man", "2009/01/01", "13900000000", "zhao@x.cn", "北京"};
}

// Half open: students(1, 5) are the four students 1 to 4, and two ranges that meet at a bound
// share nobody.
std::vector<answers> students(int from, int to)
{
    std::vector<answers> v;
    for (int i = from; i < to; ++i)
        v.push_back(student(i));
    return v;
}

// The line roster_dump prints for a student.
std::string tsv(kind k, const answers &a)
{
    // The full layout ends in tel, email, address; the early ones put the address before the tel.
    // header() must name the columns in the same order.
    if (k == FULL)
        return a.num + "\t" + a.name + "\t" + a.age + "\t" + a.sex + "\t" + a.birthday + "\t" + a.tel + "\t" + a.email +
               "\t" + a.addr + "\n";
    return a.num + "\t" + a.name + "\t" + a.age + "\t" + a.sex + "\t" + a.birthday + "\t" + a.addr + "\t" + a.tel + "\t" +
           a.email + "\n";
}

std::string header(kind k)
{
    return k == FULL ? "num\tname\tage\tsex\tbirthday\ttel\temail\taddr\n" : "num\tname\tage\tsex\tbirthday\taddr\ttel\temail\n";
}

// One run of `p` archiving `who`, appending to `archive`.
run_result append_run(const program &p, const std::string &archive, const std::vector<answers> &who)
{
    // The archive is put into the run's directory as a.txt before the program starts, so the
    // session appends to it.
    return run_program(p.path, archiving_session(p.k, who),
                       [&archive](const std::string &dir) { write_file(dir + "/a.txt", archive); });
}

// Gives the archive after the run, so nested calls stand for one run after another, the innermost
// first. The status is checked here because callers see only the bytes.
std::string grown(const program &p, const std::string &archive, const std::vector<answers> &who)
{
    run_result r = append_run(p, archive, who);
    EXPECT_EQ(r.status, 0);
    return r.archive;
}

// The records a run of `p` writes, put after `archive` as an older build
// (which completes no torn record) or a copy would.
std::string copied_on(const program &p, const std::string &archive, const std::vector<answers> &who)
{
    return archive + grown(p, "", who);
}

// The line expected on standard error for one tear. `follow` counts the whole records between this
// tear and the next one or the end of the file, and chooses between "no", "1 whole record follows"
// and the plural. `torn` is replaced where the bytes are not the rest of a cut record but a
// stretch with no record of the layout being read.
std::string tear_line(size_t size, size_t offset, size_t follow, const char *torn = "of a torn record")
{
    std::string after = follow == 0   ? "no whole record follows"
                         : follow == 1 ? "1 whole record follows"
                                       : std::to_string(follow) + " whole records follow";
    return "roster_dump: a.txt: " + std::to_string(size) + " bytes " + torn + " at offset " + std::to_string(offset) +
           "; " + after + "\n";
}

// Expected when no --layout is given and the archive is damaged; for a whole archive the reason
// given is "the layout it fits". The full layout is chosen without any such line.
const std::string entry_found =
    "roster_dump: a.txt: read as entry records (220 bytes): the layout that places the most of it in whole records\n";
const std::string first_found =
    "roster_dump: a.txt: read as first records (216 bytes): the layout that places the most of it in whole records\n";

// Bound by position, so the order of `programs` matters to every test that uses these names.
const program &roster_alt = programs[1], &roster_entry = programs[2], &roster_first = programs[3];

// Five roster_entry students, the archive cut to 1000 bytes (120 bytes of
// the fifth left), then one more run that enters Zhao: `padded` as this
// build leaves it (the torn record completed with zeros), `damaged` as an
// older build or a copy leaves it.
struct cut_then_append {
    std::string damaged, padded, without_cut;
    std::string zhao_out, zhao_err, zhao_out_on_whole, zhao_err_on_whole;
    int zhao_status = -1;
    cut_then_append()
    {
        std::string cut = grown(roster_entry, "", students(1, 6)).substr(0, 1000);
        run_result on_cut = append_run(roster_entry, cut, {zhao()});
        run_result on_whole = append_run(roster_entry, grown(roster_entry, "", students(1, 5)), {zhao()});
        padded = on_cut.archive;
        without_cut = on_whole.archive;
        damaged = cut + without_cut.substr(880);
        zhao_out = on_cut.out;
        zhao_err = on_cut.err;
        zhao_status = on_cut.status;
        zhao_out_on_whole = on_whole.out;
        zhao_err_on_whole = on_whole.err;
    }
};

TEST(dump_tears, a_file_cut_short_then_appended_to_prints_every_whole_record)
{
    SKIP_UNLESS_ALL_BUILT();
    cut_then_append c;
    ASSERT_EQ(c.damaged.size(), 1220u);
    dump_result r = run_dump({}, {{"a.txt", c.damaged}});
    std::string expected = header(EARLY_ENTRY);
    for (const answers &a : students(1, 5))
        expected += tsv(EARLY_ENTRY, a);
    EXPECT_EQ(r.out, expected + tsv(EARLY_ENTRY, zhao()));
    EXPECT_EQ(r.err, entry_found + tear_line(120, 880, 1));
    EXPECT_EQ(r.status, 1);

    // The run that appended completed the torn record with zeros and said
    // so once; its screens are as ever. The completed record lost its
    // telephone and e-mail: a slot with an empty text, damage in step.
    EXPECT_EQ(c.zhao_err, "roster_entry: a.txt: ends in 120 bytes of a torn record at offset 880, now filled up with "
                          "zeros to a whole record; roster_dump --check a.txt tells what it holds\n");
    EXPECT_EQ(c.zhao_out, c.zhao_out_on_whole);
    EXPECT_EQ(c.zhao_status, 0);
    EXPECT_EQ(c.zhao_err_on_whole, "");
    ASSERT_EQ(c.padded.size(), 1320u);
    EXPECT_TRUE(c.padded == c.damaged.substr(0, 1000) + std::string(100, '\0') + c.without_cut.substr(880));
    r = run_dump({}, {{"a.txt", c.padded}});
    EXPECT_EQ(r.out, expected + tsv(EARLY_ENTRY, zhao()));
    EXPECT_EQ(r.err, "roster_dump: a.txt: read as entry records (220 bytes): the layout it fits\n"
                     "roster_dump: a.txt: 220 bytes of a record with an empty text at offset 880; 1 whole record "
                     "follows\n");
    EXPECT_EQ(r.status, 1);
}

// The damage of each case done between runs; what roster_dump prints.
struct damage_case {
    const char *what;
    const program &p;
    std::vector<std::string> args;
    std::function<std::string()> make; // the damaged archive
    std::vector<answers> printed;
    std::string err;
    int status = 1;
};

TEST(dump_tears, each_damage_leaves_the_whole_records_and_one_line_per_tear)
{
    SKIP_UNLESS_ALL_BUILT();
    const damage_case cases[] = {
        {"a record cut at a page boundary, then two more runs of an older build", roster_alt, {},
         [] {
             std::string a = grown(roster_alt, "", students(0, 20)).substr(0, 4096);
             return copied_on(roster_alt, copied_on(roster_alt, a, students(20, 22)), students(22, 23));
         },
         [] {
             std::vector<answers> v = students(0, 19), later = students(20, 23);
             v.insert(v.end(), later.begin(), later.end());
             return v;
         }(),
         tear_line(144, 3952, 3)},
        // This build completes the torn record with zeros; it was cut after
        // its last text's NUL, so it is whole again.
        {"a record cut at a page boundary, then two more runs", roster_alt, {},
         [] {
             std::string a = grown(roster_alt, "", students(0, 20)).substr(0, 4096);
             return grown(roster_alt, grown(roster_alt, a, students(20, 22)), students(22, 23));
         },
         students(0, 23), "", 0},
        {"two tears, older builds", roster_first, {},
         [] {
             std::string a = grown(roster_first, "", students(0, 3));
             a = copied_on(roster_first, a.substr(0, a.size() - 50), students(3, 5));
             return copied_on(roster_first, a.substr(0, a.size() - 100), students(5, 7));
         },
         {student(0), student(1), student(3), student(5), student(6)},
         first_found + tear_line(166, 432, 1) + tear_line(116, 814, 2)},
        // The first tear is completed (two whole records before it), and
        // is damage in step; the second is left, since the record before it
        // is the completed one.
        {"two tears", roster_first, {},
         [] {
             std::string a = grown(roster_first, "", students(0, 3));
             a = grown(roster_first, a.substr(0, a.size() - 50), students(3, 5));
             return grown(roster_first, a.substr(0, a.size() - 100), students(5, 7));
         },
         {student(0), student(1), student(3), student(5), student(6)},
         first_found + "roster_dump: a.txt: 216 bytes of a record with an empty text at offset 432; 1 whole record "
                       "follows\n" +
             tear_line(116, 864, 2)},
        {"random bytes between two runs", roster_alt, {},
         [] {
             std::mt19937 random(23);
             std::string noise(500, '\0');
             for (char &c : noise)
                 c = static_cast<char>(random());
             return grown(roster_alt, grown(roster_alt, "", students(0, 3)) + noise, students(3, 5));
         },
         students(0, 5), tear_line(500, 624, 2, "that hold no full record")},
        {"roster_entry's records after roster_alt's, read as full", roster_alt, {"--layout", "full"},
         [] { return grown(roster_entry, grown(roster_alt, "", students(0, 2)), students(2, 4)); }, students(0, 2),
         tear_line(440, 416, 0, "that hold no full record")},
        {"roster_entry's records after roster_alt's, read as entry", roster_entry, {"--layout", "entry"},
         [] { return grown(roster_entry, grown(roster_alt, "", students(0, 2)), students(2, 4)); }, students(2, 4),
         tear_line(416, 0, 2, "that hold no entry record")},
    };
    for (const damage_case &c : cases) {
        SCOPED_TRACE(c.what);
        dump_result r = run_dump(c.args, {{"a.txt", c.make()}});
        std::string expected = header(c.p.k);
        for (const answers &a : c.printed)
            expected += tsv(c.p.k, a);
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
    }
}

TEST(dump_tears, check_prints_the_tears_and_a_summary_only)
{
    SKIP_UNLESS_ALL_BUILT();
    cut_then_append c;
    dump_result r = run_dump({"--check"}, {{"a.txt", c.damaged}});
    EXPECT_EQ(r.out, "a.txt: 5 records of the entry layout, 1 tear, 120 bytes in no record\n");
    EXPECT_EQ(r.err, entry_found + tear_line(120, 880, 1));
    EXPECT_EQ(r.status, 1);

    r = run_dump({"--check", "--layout", "entry", "-"}, {}, c.without_cut);
    EXPECT_EQ(r.out, "standard input: 5 records of the entry layout, 0 tears, 0 bytes in no record\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST(dump_tears, repair_gives_the_archive_of_the_same_runs_without_the_cut_record)
{
    SKIP_UNLESS_ALL_BUILT();
    cut_then_append c;
    dump_result r = run_dump({"--repair"}, {{"a.txt", c.damaged}});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, entry_found + "roster_dump: a.txt: removed 120 bytes of a torn record at offset 880; 1 whole "
                                   "record follows\nroster_dump: a.txt: repaired: 5 records kept; the damaged file is "
                                   "a.txt.bak\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.files["a.txt"] == c.without_cut);
    EXPECT_TRUE(r.files["a.txt.bak"] == c.damaged);
    EXPECT_EQ(r.files.size(), 2u); // no temporary file left

    // Read again, the repaired archive is whole.
    r = run_dump({"--check", "--layout=entry"}, {{"a.txt", c.without_cut}});
    EXPECT_EQ(r.status, 0);

    // The file this build leaves: the completed record removed as damage.
    r = run_dump({"--repair"}, {{"a.txt", c.padded}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.files["a.txt"] == c.without_cut);
    EXPECT_TRUE(r.files["a.txt.bak"] == c.padded);

    // A page-boundary cut of the full layout, repaired the same way.
    std::string cut = copied_on(roster_alt, grown(roster_alt, "", students(0, 20)).substr(0, 4096), students(20, 22));
    std::string without = grown(roster_alt, grown(roster_alt, "", students(0, 19)), students(20, 22));
    r = run_dump({"--repair", "a.txt"}, {{"a.txt", cut}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.files["a.txt"] == without);
    EXPECT_TRUE(r.files["a.txt.bak"] == cut);
}

TEST(dump_tears, repair_refuses_what_it_cannot_do_safely)
{
    SKIP_UNLESS_ALL_BUILT();
    cut_then_append c;
    // A record unlike the programs' (an age no one types) next to a tear:
    // the placing is not certain.
    std::string doubtful = full_record({1, "A", 5000, "m", "b", "t", "e", "a"}) +
                           full_record({2, "B", 3, "m", "b", "t", "e", "a"}) + std::string(100, 'x');
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> files;
        int status;
        std::string err_end;
    } cases[] = {
        {"the backup's name is taken", {"--repair"}, {{"a.txt", c.damaged}, {"a.txt.bak", "old"}}, 1,
         "roster_dump: a.txt: not repaired: a.txt.bak exists\n"},
        {"standard input", {"--repair", "-"}, {{"a.txt", c.damaged}}, 2, ""},
        {"tears that cannot be placed for certain", {"--repair", "--layout", "full"}, {{"a.txt", doubtful}}, 1,
         "roster_dump: a.txt: not repaired: the torn parts cannot be placed for certain (see --check, or give "
         "--layout)\n"},
        {"a whole archive", {"--repair"}, {{"a.txt", c.without_cut}}, 0,
         "roster_dump: a.txt: no torn part; nothing to repair\n"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        dump_result r = run_dump(k.args, k.files);
        EXPECT_EQ(r.status, k.status);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.size() >= k.err_end.size() && r.err.compare(r.err.size() - k.err_end.size(), std::string::npos, k.err_end) == 0)
            << r.err;
        // Nothing is written or renamed.
        EXPECT_EQ(r.files.size(), k.files.size());
        for (const auto &f : k.files)
            EXPECT_TRUE(r.files[f.first] == f.second) << f.first;
    }
}

TEST(dump_tears, the_layout_of_each_editions_archive_is_found_by_itself)
{
    SKIP_UNLESS_ALL_BUILT();
    const struct {
        const program &p;
        std::string err;
    } cases[] = {
        {roster_alt, ""},
        {roster_entry, "roster_dump: a.txt: read as entry records (220 bytes): the layout it fits\n"},
        {roster_first, "roster_dump: a.txt: read as first records (216 bytes): the layout it fits\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.p.name);
        dump_result r = run_dump({}, {{"a.txt", grown(c.p, "", students(0, 3))}});
        std::string expected = header(c.p.k);
        for (const answers &a : students(0, 3))
            expected += tsv(c.p.k, a);
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, 0);
    }
}

// 55 full records are 52 entry records' bytes; as entry records they are
// out of shape (a number in binary where a text should be), so the file is
// plainly full and nothing is said.
TEST(dump_tears, a_full_archive_of_an_entry_archives_size_is_still_full)
{
    SKIP_UNLESS_ALL_BUILT();
    std::string archive, expected = header(FULL);
    for (int i = 0; i < 55; ++i) {
        answers a = student(i);
        archive += record_of(FULL, a);
        expected += tsv(FULL, a);
    }
    ASSERT_EQ(archive.size() % 220, 0u);
    dump_result r = run_dump({}, {{"a.txt", archive}});
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// Each dialogue program, opening an archive that ends in part of a record:
// one line on standard error; the screens and the appended record as ever.
TEST(dump_tears, each_dialogue_program_warns_of_a_torn_archive_and_appends_as_ever)
{
    SKIP_UNLESS_ALL_BUILT();
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        const std::string whole = grown(p, "", students(0, 1)), torn = whole + whole.substr(0, 120);
        run_result on_whole = append_run(p, whole, {zhao()});
        run_result on_torn = append_run(p, torn, {zhao()});
        // One record before the tear is too few to be sure of the layout:
        // the tear is left as it is.
        EXPECT_EQ(on_torn.err, std::string(p.name) + ": a.txt: ends in 120 bytes of a torn record at offset " +
                                   std::to_string(whole.size()) + "; roster_dump --repair a.txt mends it\n");
        EXPECT_EQ(on_whole.err, "");
        EXPECT_EQ(on_torn.out, on_whole.out);
        EXPECT_EQ(on_torn.status, 0);
        EXPECT_TRUE(on_torn.archive == torn + on_whole.archive.substr(whole.size()));
    }
}

} // namespace
