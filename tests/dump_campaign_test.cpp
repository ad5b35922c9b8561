// A recovery campaign: archives written by real scripted sessions of each
// edition, damaged each way a crash, a copy or a shared folder damages them
// (fixed seeds), read and repaired, and held against the truth kept byte
// for byte: the whole records the damaged file still holds, how many are
// printed, how many printed records are no record of any session
// (invented), and how many whole records a repair loses, which must be
// none.
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <random>
#include <set>
#include <unistd.h>

#include "archive/layouts.h"
#include "archive_runs.h"
#include "built_programs.h"
#include "dump/choosing.h"
#include "dump/repair.h"
#include "programs.h"
#include "run_program.h"
#include "streamed_placing.h"
#include "temp_dir.h"
#include "typed_answers.h"

namespace {

using namespace robust;

// A student depends on i alone, so building the same range twice gives the same people. Text
// lengths change with i, so cuts and noise fall on different kinds of bytes: i = 5 gives tel 137
// and eight digits, 13700000005, while i = 6 gives 137 and three, 137006. The number differs for
// each i, which keeps the keys of different students apart.
answers student(int i)
{
    char num[16], tel[20], email[40];
    snprintf(num, sizeof num, "2025%04d", i);
    snprintf(tel, sizeof tel, "137%0*d", 3 + i % 6, i);
    snprintf(email, sizeof email, "c%d@%s.cn", i, i % 3 ? "mail" : "x");
    return {num, i % 2 ? "赵六" : "Qian", std::to_string(16 + i % 3), i % 2 ? "man" : "woman", "2008/08/08", tel, email,
            i % 2 ? "杭州市" : "南京市鼓楼区"};
}

// The range is half open: students(60, 66) is six students, 60 to 65.
std::vector<answers> students(int from, int to)
{
    std::vector<answers> v;
    for (int i = from; i < to; ++i)
        v.push_back(student(i));
    return v;
}


// A record by what it says: each field's text up to its NUL, or its number.
std::string key(const record_layout &layout, const unsigned char *r)
{
    // Bytes after a text's NUL do not enter the key, and strnlen stops at the field's size when
    // there is no NUL. Number fields go in as raw bytes, and a FIELD_ZERO field adds nothing but
    // its bar. A torn record filled up with zeros can therefore equal the original when only
    // padding was cut.
    std::string k;
    for (size_t i = 0; i < layout.count; ++i) {
        const layout_field &f = layout.fields[i];
        if (f.kind == FIELD_TEXT)
            k += std::string(reinterpret_cast<const char *>(r + f.offset), strnlen(reinterpret_cast<const char *>(r + f.offset), f.size));
        else if (f.kind != FIELD_ZERO)
            k += std::string(reinterpret_cast<const char *>(r + f.offset), f.size);
        k += '|';
    }
    return k;
}

const record_layout &layout_of(const program &p)
{
    return p.k == FULL ? full_layout : p.k == EARLY_ENTRY ? early::entry_layout : early::first_layout;
}

// A damaged archive and the records whole in it, by what they say.
struct damaged {
    std::string file;
    // This is the truth that score() measures against. It must be filled from the undamaged bytes,
    // not from file.
    std::multiset<std::string> whole;
};

// Every record the sessions wrote: a printed record that is none of them
// is invented (a torn record completed with its texts whole is one of them).
std::set<std::string> written_ones;

struct tally {
    size_t files = 0, present = 0, recovered = 0, invented = 0, lost = 0, refused = 0;
};


// The bytes given must start on a record boundary of this layout. A remainder shorter than a
// record is ignored.
void add_whole(damaged &d, const record_layout &l, const std::string &records)
{
    for (size_t q = 0; q + l.size <= records.size(); q += l.size)
        d.whole.insert(key(l, reinterpret_cast<const unsigned char *>(records.data()) + q));
}

// Kept apart from the generator that makes the damage, so drawing a window size does not change
// which damage later trials get.
std::mt19937 random_size(77);

void score(const damaged &d, tally &t, const std::string &folder)
{
    const unsigned char *data = reinterpret_cast<const unsigned char *>(d.file.data());
    layout_choice c = choose_layout("a.txt", data, d.file.size());
    std::multiset<std::string> left = d.whole, printed;
    // Each piece is stepped by its own layout's size, since one file may hold runs of several
    // layouts.
    for (const file_piece &piece : c.placed.pieces)
        if (!piece.torn)
            for (size_t q = piece.offset; q < piece.offset + piece.size; q += piece.layout->size)
                printed.insert(key(*piece.layout, data + q));
    ++t.files;
    t.present += d.whole.size();
    // Each match uses up one copy of the truth, so a record printed twice is recovered once. The
    // second print counts as invented only if no session wrote such a record, which is why
    // written_ones must be filled before scoring.
    for (const std::string &k : printed) {
        auto it = left.find(k);
        if (it != left.end()) {
            left.erase(it);
            ++t.recovered;
        } else if (!written_ones.count(k)) {
            ++t.invented;
        }
    }
    // The repair, in a folder of its own.
    const std::string path = folder + "/a.txt";
    // All trials share one folder, so the backup left by an earlier repair is removed first.
    unlink((path + ".bak").c_str());
    write_file(path, d.file);
    // Read a window at a time, as --check and the rows read it, the
    // window's edges anywhere.
    EXPECT_EQ(streamed_differs(path, d.file, 1 + random_size() % (3 * d.file.size() / 2)), "");
    int status = repair_archive(path.c_str(), *c.layout, data, d.file.size(), c.placed, c.certain);
    if (status != 0) {
        ++t.refused; // nothing changed, nothing lost
        return;
    }
    const std::string after = read_file(path);
    std::multiset<std::string> kept;
    // The repaired file read again as roster_dump reads it.
    layout_choice again = choose_layout("a.txt", reinterpret_cast<const unsigned char *>(after.data()), after.size());
    for (const file_piece &piece : again.placed.pieces)
        if (!piece.torn)
            for (size_t q = piece.offset; q < piece.offset + piece.size; q += piece.layout->size)
                kept.insert(key(*piece.layout, reinterpret_cast<const unsigned char *>(after.data()) + q));
    // Compared by count and not mere presence, so losing one of two equal records would show too.
    for (const std::string &k : d.whole)
        if (kept.count(k) < d.whole.count(k))
            ++t.lost;
}

TEST(dump_campaign, damaged_archives_of_every_edition_lose_no_whole_record_to_a_repair)
{
    SKIP_UNLESS_BUILT(built_full);
    SKIP_UNLESS_BUILT(built_entry);
    SKIP_UNLESS_BUILT(built_first);
    const program *editions[] = {&programs[0], &programs[2], &programs[3]};
    const char *const kinds[] = {"cut, older build after", "cut, this build after", "zeros in place",
                                 "random bytes between", "random bytes in place", "cut short at the end",
                                 "two cuts",           "another edition after", "page-boundary cut"};
    const size_t kind_count = sizeof kinds / sizeof kinds[0];
    // Keyed by edition, then kind of damage, which is also the order the rows are printed in.
    std::map<std::pair<int, size_t>, tally> table;
    temp_dir folder;
    for (int e = 0; e < 3; ++e) {
        const program &p = *editions[e];
        const record_layout &l = layout_of(p);
        const size_t R = l.size;
        const std::string all = append_run(p, "", students(0, 60)).archive;
        const std::string later = append_run(p, "", students(60, 66)).archive;
        const program &other = *editions[(e + 1) % 3];
        const std::string others = append_run(other, "", students(70, 73)).archive;
        ASSERT_EQ(all.size(), 60 * R);
        for (const std::string *w : {&all, &later})
            for (size_t q = 0; q < w->size(); q += R)
                written_ones.insert(key(l, reinterpret_cast<const unsigned char *>(w->data()) + q));
        for (size_t q = 0; q < others.size(); q += layout_of(other).size)
            written_ones.insert(key(layout_of(other), reinterpret_cast<const unsigned char *>(others.data()) + q));
        // One seeded sequence serves every kind and trial of an edition. Adding, removing or
        // reordering a draw changes the damage of all trials after it.
        std::mt19937 random(1000 + e);
        // The upper bound is left out and must be above the lower one. pick(1, R) is thus 1 to R -
        // 1 bytes, a cut that is neither empty nor a whole record.
        auto pick = [&random](size_t from, size_t to) { return from + random() % (to - from); };
        for (size_t kind = 0; kind < kind_count; ++kind)
            for (int trial = 0; trial < 6; ++trial) {
                SCOPED_TRACE(std::string(p.name) + ", " + kinds[kind] + ", trial " + std::to_string(trial));
                damaged d;
                const size_t at = pick(4, 50); // the record damaged
                switch (kind) {
                case 0: {
                    // The later records follow the torn bytes directly and so fall out of step:
                    // with R = 208, at = 10 and cut = 50 they start at 2130 instead of 2080.
                    size_t cut = pick(1, R);
                    d.file = all.substr(0, at * R + cut) + later;
                    add_whole(d, l, all.substr(0, at * R));
                    add_whole(d, l, later);
                    break;
                }
                case 1: {
                    size_t cut = pick(1, R);
                    // Here the program itself appends to the cut archive, so what it does with the
                    // torn end is part of the test. The truth leaves the torn record out.
                    d.file = append_run(p, all.substr(0, at * R + cut), students(60, 66)).archive;
                    add_whole(d, l, all.substr(0, at * R));
                    add_whole(d, l, later);
                    break;
                }
                case 2: {
                    d.file = all;
                    size_t page = pick(1, all.size() / 4096) * 4096, end = std::min(page + 4096, all.size());
                    std::fill(d.file.begin() + long(page), d.file.begin() + long(end), '\0');
                    add_whole(d, l, all.substr(0, page / R * R));
                    // Rounded up to the next record boundary, as the start was rounded down. With
                    // R = 208 and zeros from 4096 to 8192, records 0 to 18 end at 3952 and whole
                    // ones resume at 8320, so 19 to 39 are damaged.
                    size_t after = (end + R - 1) / R * R;
                    if (after < all.size())
                        add_whole(d, l, all.substr(after));
                    break;
                }
                case 3: {
                    std::string noise(pick(1, 3 * R), '\0');
                    for (char &c : noise)
                        c = static_cast<char>(random());
                    d.file = all.substr(0, at * R) + noise + all.substr(at * R);
                    // The noise goes in between two records and overwrites nothing, so all 60 are
                    // still whole, though those after it are shifted.
                    add_whole(d, l, all);
                    break;
                }
                case 4: {
                    d.file = all;
                    size_t from = pick(R, all.size() - 2 * R), n = pick(1, R);
                    for (size_t i = from; i < from + n; ++i)
                        d.file[i] = static_cast<char>(random());
                    // Only records wholly outside the overwritten bytes count. With R = 208, from
                    // = 300 and n = 150, bytes 300 to 449 touch records 1 and 2, and both are left
                    // out.
                    for (size_t q = 0; q < all.size(); q += R)
                        if (q + R <= from || q >= from + n)
                            d.whole.insert(key(l, reinterpret_cast<const unsigned char *>(all.data()) + q));
                    break;
                }
                case 5: {
                    size_t cut = pick(1, R);
                    d.file = all.substr(0, at * R + cut);
                    add_whole(d, l, all.substr(0, at * R));
                    break;
                }
                case 6: {
                    // Starting at at + 2 leaves at least one whole record between the cuts. With
                    // at = 10 and second = 14, records 11 to 13 stand between two torn ones.
                    size_t second = pick(at + 2, 58), c1 = pick(1, R), c2 = pick(1, R);
                    d.file = all.substr(0, at * R + c1) + all.substr((at + 1) * R, (second - at - 1) * R + c2) +
                             all.substr((second + 1) * R);
                    add_whole(d, l, all.substr(0, at * R));
                    add_whole(d, l, all.substr((at + 1) * R, (second - at - 1) * R));
                    add_whole(d, l, all.substr((second + 1) * R));
                    break;
                }
                case 7: {
                    d.file = all + others;
                    add_whole(d, l, all);
                    add_whole(d, layout_of(other), others);
                    break;
                }
                case 8: {
                    // Nothing is drawn for this cut, so an edition's six trials read the same file
                    // and differ only in window size. For 208-byte records it leaves 19 whole ones
                    // and 144 bytes of the next.
                    size_t page = 4096;
                    d.file = all.substr(0, page) + later;
                    add_whole(d, l, all.substr(0, page / R * R));
                    add_whole(d, l, later);
                    break;
                }
                }
                quiet_stderr quiet;
                score(d, table[{e, kind}], folder.path);
            }
    }
    // The table, for the record of a run.
    tally total;
    printf("%-13s %-24s %5s %7s %9s %8s %4s %7s\n", "edition", "damage", "files", "present", "recovered", "invented",
           "lost", "refused");
    for (const auto &row : table) {
        const tally &t = row.second;
        printf("%-13s %-24s %5zu %7zu %9zu %8zu %4zu %7zu\n", editions[row.first.first]->name, kinds[row.first.second],
               t.files, t.present, t.recovered, t.invented, t.lost, t.refused);
        total.present += t.present;
        total.recovered += t.recovered;
        total.lost += t.lost;
        // Only lost records fail the table. Recovered, invented and refused are printed for
        // reading, so a drop in recovery or a rise in refusals passes unless someone looks.
        EXPECT_EQ(t.lost, 0u) << editions[row.first.first]->name << ", " << kinds[row.first.second];
    }
    printf("whole records %zu, recovered %zu, lost by --repair %zu\n", total.present, total.recovered, total.lost);
}

} // namespace
