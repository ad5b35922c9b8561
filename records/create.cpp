// The entry dialogue: students typed one after another into a new list,
// until a number 0; the first of them is appended to the archive.
#include <cstring>

#include "archive/writer.h"
#include "console/console.h"
#include "records/archive_report.h"
#include "records/operations.h"

namespace {

// One student's answers, each copied out of the input as soon as it is read
// (the next read may move the line it lies in), then packed into the list.
struct answers {
    typed_record rec;
    char bytes[sizeof(student)];
    std::size_t used;
};

// The prompt's length is known here, where it is written. Inlined: six
// answers a student, and in roster_full every call is counted (bench/run).
template <std::size_t size>
[[gnu::always_inline]] inline bool ask_text(const char (&prompt)[size], std::size_t width, answers &a, word_view &to)
{
    word_view word;
    if (!ask_word_at(prompt, size - 1, width, word))
        return false;
    std::memcpy(a.bytes + a.used, word.data, word.size);
    to = {a.bytes + a.used, word.size, word.nul};
    a.used += word.size;
    return true;
}

// Everything after the number, as the dialogue asks for it.
bool read_rest(answers &a)
{
    typed_record &r = a.rec;
    a.used = 0;
    return ask_text("\t请输入学生姓名:", sizeof(student::name), a, r.name) &&
           ask_int("\t请输入学生年龄:", r.age) &&
           ask_text("\t请输入学生性别(man/woman):", sizeof(student::sex), a, r.sex) &&
           ask_text("\t请输入学生出生日期(####/##/##):", sizeof(student::birthday), a, r.birthday) &&
           ask_text("\t请输入学生电话:", sizeof(student::tel), a, r.tel) &&
           ask_text("\t请输入学生邮箱:", sizeof(student::email), a, r.email) &&
           ask_text("\t请输入学生地址:", sizeof(student::addr), a, r.addr);
}

} // namespace

roster create()
{
    roster list;
    archive file;
    if (!archive_checked(archive_open(file, archive_file_name), ARCHIVE_OPEN, file))
        return list;
    answers a = {};
    out("\n\n\t请输入学生的信息:  \n");
    out("\t输入格式为：(每输入一项回车，以学号为0退出!)\n");
    if (!ask_lld("\t请输入学生学号:", a.rec.num) || !read_rest(a))
        return list;
    // The archive's block is encoded from the record as it is kept.
    record_index first = store(list, a.rec);
    unsigned char block[208];
    encode_archived(list, first, block);
    if (!archive_checked(archive_append(file, block, sizeof block), ARCHIVE_WRITE, file))
        return roster();
    if (a.rec.num != 0)
        insert(list, first);
    while (a.rec.num != 0) {
        out_text("\n\t如果你想结束输入，请输入 0 !\n\n");
        if (!ask_lld("\t请输入学号:", a.rec.num))
            return roster();
        if (a.rec.num == 0)
            break;
        if (!read_rest(a))
            return roster();
        insert(list, store(list, a.rec));
    }
    archive_close(file);
    return list;
}
