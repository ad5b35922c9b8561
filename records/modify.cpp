// Modify: the first record with the number is taken out, edited field by
// field as often as the operator wants, and put back at the tail, written
// anew at the arena's end.
#include "console/console.h"
#include "records/operations.h"

const char modify_prompt[] = "  \n\t请输入你要修改学生信息的学号：";

namespace {

// The field menu, an item and a question for each field after the number,
// in field order: item 1 edits the name.
struct edit_text {
    const char *item, *question;
};
const edit_text edits[] = {
    {"\t1.修改姓名:\n", "\t请输入新的姓名:"},
    {"\t2.修改年龄:\n", "\t请输入新的年龄:"},
    {"\t3.修改性别:\n", "\t请输入修改后的信息(man/woman)"},
    {"\t4.修改出生日期:\n", "\t请输入新的出生日期:"},
    {"\t5.修改电话:\n", "\t请输入新的电话:"},
    {"\t6.修改e-mail:\n", "\t请输入新的e-mail:"},
    {"\t7:修改地址\n", "\t请输入新的地址:"},
};
const int edit_count = sizeof edits / sizeof edits[0];
static_assert(edit_count == field_count - 1 && edit_count < 10, "one item a field after the number, one key each");

void field_menu()
{
    out("\t请输入你要修改的操作:\n");
    for (const edit_text &e : edits)
        out_text(e.item);
}

// The new value of one field, by its kind; false at end of input.
bool ask_new(const char *question, long long &num)
{
    return ask_lld(question, num);
}
bool ask_new(const char *question, int &num)
{
    return ask_int(question, num);
}
template <std::size_t width>
bool ask_new(const char *question, char (&text)[width])
{
    return ask_word(question, text, width);
}

// Reads the new value of the field chosen by `key`; false at end of input.
bool edit_field(student *rec, int key)
{
    const int item = key - '1';
    if (item < 0 || item >= edit_count) {
        out("\t输入有误，请重新输入！");
        return true;
    }
    const char *question = edits[item].question;
    switch (student_field(item + 1)) {
#define EDIT_FIELD(member, kind, width, label) \
    case field_##member:                       \
        return ask_new(question, rec->member);
        STUDENT_FIELDS(EDIT_FIELD)
#undef EDIT_FIELD
    case field_count:
        break;
    }
    return true;
}

// One pass of the field menu; false at end of input.
bool edit_once(student *rec)
{
    field_menu();
    int key = read_key();
    if (key == KEY_ENDED)
        return false;
    clear_screen();
    if (!edit_field(rec, key))
        return false;
    out("\n");
    return true;
}

// The continue question: true on "y", false on "n" or at end of input.
// Only the lower-case letters answer it.
bool again()
{
    for (int tries = 0;; ++tries) {
        out("%s\n", tries == 0 ? "是否继续修改？(y/n)" : "输入有误，请按正确格式输入！(y/n)");
        int key = read_key();
        if (key == 'y')
            return true;
        if (key == 'n' || key == KEY_ENDED)
            return false;
    }
}

} // namespace

void Modify(roster &list, long long num)
{
    if (list.order.empty()) {
        out("\n\t链表为空！\n");
        return;
    }
    std::size_t pos = search_num(list, num);
    if (pos == list.order.size()) {
        out("\t你要修改的学号不在链表内！\n");
        return;
    }
    student rec;
    unpack(list, list.order[pos], rec);
    out("\t你要修改的学号为%lld的先前信息为：\n", num);
    detail(view(list, list.order[pos]));
    take_out(list, pos);
    out("\n");
    while (edit_once(&rec) && again()) {
    }
    // Also when the input ended inside the dialogue: the list still owns it.
    insert(list, store(list, rec));
}
