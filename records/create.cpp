// The entry dialogue: students typed one after another into a new list,
// until a number 0; the first of them is appended to the archive.
#include <string>
#include <vector>

#include "archive/layouts.h"
#include "archive/writer.h"
#include "console/console.h"
#include "console/input/whole_lines.h"
#include "records/archive_report.h"
#include "records/knobs.h"
#include "records/operations.h"
#include "records/short_copy.h"

namespace {

// One student's answers, each text copied out of the input as soon as it is
// read (the next read may move the line it lies in): where the record will
// be stored when the arena has room there (next_texts), else into `bytes`;
// then packed into the list.
struct answers {
    typed_record rec;
    char bytes[sizeof(student)];
    char *texts;
    std::size_t used;
};

// The question for each field, in field order, its length known here where
// it is written; the number is asked for again as "\t请输入学号:".
struct question {
    const char *text;
    std::size_t size;
};
template <std::size_t size>
constexpr question asked(const char (&text)[size])
{
    return {text, size - 1};
}
const question questions[] = {
    asked("\t请输入学生学号:"),
    asked("\t请输入学生姓名:"),
    asked("\t请输入学生年龄:"),
    asked("\t请输入学生性别(man/woman):"),
    asked("\t请输入学生出生日期(####/##/##):"),
    asked("\t请输入学生电话:"),
    asked("\t请输入学生邮箱:"),
    asked("\t请输入学生地址:"),
};
static_assert(sizeof questions / sizeof questions[0] == field_count, "a question for each field");
const char next_student[] = "\n\t如果你想结束输入，请输入 0 !\n\n";
const char number_again[] = "\t请输入学号:";

// A text answer copied to where the record will lie; `to` then names it there.
[[gnu::always_inline]] inline void keep_text(answers &a, word_view &to)
{
    short_copy(a.texts + a.used, to.data, to.size);
    to.data = a.texts + a.used;
    a.used += to.size;
}

// One answer, by the field's kind. Inlined: seven answers a student, and in
// roster_full every call is counted (bench/run).
[[gnu::always_inline]] inline bool answer(const question &q, std::size_t, answers &, long long &num)
{
    return ask_lld(q.text, num);
}
[[gnu::always_inline]] inline bool answer(const question &q, std::size_t, answers &, int &num)
{
    return ask_int(q.text, num);
}
[[gnu::always_inline]] inline bool answer(const question &q, std::size_t width, answers &a, word_view &to)
{
    if (!ask_word_at(q.text, q.size, width, to))
        return false;
    keep_text(a, to);
    return true;
}

// Everything after the number, as the dialogue asks for it.
bool read_rest(answers &a)
{
    a.used = 0;
    for (int f = field_num + 1; f < field_count; ++f) {
        bool answered = false;
        switch (student_field(f)) {
#define ANSWER(member, kind, width, label)                                  \
    case field_##member:                                                    \
        answered = answer(questions[field_##member], width, a, a.rec.member); \
        break;
            STUDENT_FIELDS(ANSWER)
#undef ANSWER
        case field_count:
            break;
        }
        if (!answered)
            return false;
    }
    return true;
}

// A student whose eight answers lie ahead, read already, each one plain
// word on a line of its own (no space, no control, no cut; each number a
// number alone that fits; the student's number not 0), is taken in one go:
// the same prompts, as one block, and the same record as the answers read
// one by one make. That is how a scripted session of millions of students
// comes. roster_full's profile counts each read of the dialogue as it asks
// for it, so there the answers are always read one by one.
#ifdef ROSTER_PROFILED
const bool whole_students = false;
#else
const bool whole_students = true;
#endif

// The prompts of a student after the first, in the order they are written.
const std::string &student_prompts()
{
    static const std::string prompts = [] {
        std::string all = std::string(next_student) + number_again;
        for (int f = field_num + 1; f < field_count; ++f)
            all.append(questions[f].text, questions[f].size);
        return all;
    }();
    return prompts;
}

// Each field's answer from its line, checked before anything is taken.
[[gnu::always_inline]] inline bool plain_answer(const whole_line &l, std::size_t, long long &num)
{
    return lld_word(l.data, l.size, num);
}
[[gnu::always_inline]] inline bool plain_answer(const whole_line &l, std::size_t, int &num)
{
    return int_word(l.data, l.size, num);
}
[[gnu::always_inline]] inline bool plain_answer(const whole_line &l, std::size_t width, word_view &to)
{
    to = {l.data, l.size, false};
    return l.size > 0 && l.size < width;
}
// Then each text copied to where the record will lie.
template <typename number>
[[gnu::always_inline]] inline void place(answers &, number)
{
}
[[gnu::always_inline]] inline void place(answers &a, word_view &to)
{
    keep_text(a, to);
}

bool whole_student(roster &list, answers &a)
{
    whole_line lines[field_count];
    if (!lines_ahead(lines, field_count))
        return false;
    // Straight into the answers: when the student is not taken whole, the
    // one-by-one reads that follow write every field again.
    typed_record &rec = a.rec;
#define CHECK(member, kind, width, label)                                     \
    if (!plain_answer(lines[field_##member], width, rec.member))              \
        return false;
    STUDENT_FIELDS(CHECK)
#undef CHECK
    if (rec.num == 0)
        return false;
    const std::string &prompts = student_prompts();
    out_bytes(prompts.data(), prompts.size());
    if (con_stopped())
        return false; // the prompts could not be written: the reads stop the run
    a.texts = next_texts(list, a.bytes);
    a.used = 0;
#define PLACE(member, kind, width, label) place(a, rec.member);
    STUDENT_FIELDS(PLACE)
#undef PLACE
    take_lines(lines, field_count);
    insert(list, store(list, a.rec));
    return true;
}

} // namespace

roster create()
{
    roster list;
    archive file;
    if (!archive_checked(archive_open(file, archive_file_name), ARCHIVE_OPEN, file))
        return list;
    archive_warn_torn(file, full_layout.size);
    answers a = {};
    out("\n\n\t请输入学生的信息:  \n");
    out("\t输入格式为：(每输入一项回车，以学号为0退出!)\n");
    if (!answer(questions[field_num], 0, a, a.rec.num))
        return list;
    a.texts = next_texts(list, a.bytes);
    if (!read_rest(a))
        return list;
    // The archive's block is encoded from the record as it is kept.
    record_index first = store(list, a.rec);
    std::vector<unsigned char> block(full_layout.size);
    encode_archived(list, first, block.data());
    if (!archive_checked(archive_append(file, block.data(), block.size()), ARCHIVE_WRITE, file))
        return roster();
    if (a.rec.num != 0)
        insert(list, first);
    while (a.rec.num != 0) {
        if (whole_students && test_knobs.whole_students && whole_student(list, a))
            continue;
        out_text(next_student);
        if (!ask_lld(number_again, a.rec.num))
            return roster();
        if (a.rec.num == 0)
            break;
        a.texts = next_texts(list, a.bytes);
        if (!read_rest(a))
            return roster();
        insert(list, store(list, a.rec));
    }
    archive_close(file);
    return list;
}
