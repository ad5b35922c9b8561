// Modify: the first record with the number is taken out, edited field by
// field as often as the operator wants, and put back at the tail.
#include "console/console.h"
#include "records/operations.h"

const char modify_prompt[] = "  \n\t请输入你要修改学生信息的学号：";

namespace {

void field_menu()
{
    out("\t请输入你要修改的操作:\n");
    out("\t1.修改姓名:\n");
    out("\t2.修改年龄:\n");
    out("\t3.修改性别:\n");
    out("\t4.修改出生日期:\n");
    out("\t5.修改电话:\n");
    out("\t6.修改e-mail:\n");
    out("\t7:修改地址\n");
}

// Reads the new value of the field chosen by `key`; false at end of input.
bool edit_field(student *rec, int key)
{
    switch (key) {
    case '1':
        return ask_word("\t请输入新的姓名:", rec->name, sizeof rec->name);
    case '2':
        return ask_int("\t请输入新的年龄:", rec->age);
    case '3':
        return ask_word("\t请输入修改后的信息(man/woman)", rec->sex, sizeof rec->sex);
    case '4':
        return ask_word("\t请输入新的出生日期:", rec->birthday, sizeof rec->birthday);
    case '5':
        return ask_word("\t请输入新的电话:", rec->tel, sizeof rec->tel);
    case '6':
        return ask_word("\t请输入新的e-mail:", rec->email, sizeof rec->email);
    case '7':
        return ask_word("\t请输入新的地址:", rec->addr, sizeof rec->addr);
    default:
        out("\t输入有误，请重新输入！");
        return true;
    }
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

student *Modify(student *head, long long num)
{
    if (!head) {
        out("\n\t链表为空！\n");
        return nullptr;
    }
    student *pred;
    student *rec = search_num(head, num, &pred);
    if (!rec) {
        out("\t你要修改的学号不在链表内！\n");
        return head;
    }
    head = take_out(head, rec, pred);
    out("\t你要修改的学号为%lld的先前信息为：\n", num);
    detail(rec);
    out("\n");
    while (edit_once(rec) && again()) {
    }
    // Also when the input ended inside the dialogue: the list still owns it.
    return insert(head, rec);
}
