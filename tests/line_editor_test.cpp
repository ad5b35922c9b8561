// The line editor without a terminal: keys in, the stored answers and the
// exact screen output out. Plain literals here are GBK (the tests are
// compiled to GBK); u8 literals are what a UTF-8 terminal sends.
#include <gtest/gtest.h>

#include "console/encoding/gbk_holds.h"
#include "console/input/line_editor.h"

namespace {

const std::string left = "\x1b[D", right = "\x1b[C", up = "\x1b[A", down = "\x1b[B";
const std::string home = "\x1b[H", end = "\x1b[F", del = "\x1b[3~", bs = "\x7f";

struct edited {
    std::string stored; // each answer and its line end, as the line buffer gets them
    std::string screen;
    bool ended = false; // Ctrl-D on an empty answer
};

// All of `keys` at once, as typed ahead or pasted: answer after answer.
edited edit(typed_charset cs, bool (*holds)(const char *, size_t), const std::string &keys)
{
    line_editor e;
    e.charset = cs;
    e.holds = holds;
    edited r;
    for (size_t at = 0; at < keys.size();) {
        editor_start(e);
        edit_state state;
        at += editor_feed(e, keys.data() + at, keys.size() - at, false, state, r.screen);
        if (state == EDIT_ENDED) {
            r.ended = true;
            break;
        }
        r.stored += e.line;
        if (state == EDIT_DONE)
            r.stored += '\n';
    }
    return r;
}

struct edit_case {
    const char *what;
    std::string keys, stored, screen;
    bool ended;
};

void check(typed_charset cs, bool (*holds)(const char *, size_t), const std::vector<edit_case> &cases)
{
    for (const edit_case &c : cases) {
        SCOPED_TRACE(c.what);
        edited r = edit(cs, holds, c.keys);
        EXPECT_EQ(r.stored, c.stored);
        EXPECT_EQ(r.screen, c.screen);
        EXPECT_EQ(r.ended, c.ended);
    }
}

TEST(line_editor, each_key_at_a_utf8_terminal)
{
    ASSERT_TRUE(gbk_holds_open("UTF-8"));
    check(TYPED_UTF8, gbk_holds, {
        {"typed and ended by Enter", "Tom\r", "Tom\n", "Tom\n", false},
        {"LF ends an answer too", "Tom\n", "Tom\n", "Tom\n", false},
        {"Left twice and a letter: inserted, the tail rewritten",
         "Tom" + left + left + "X\r", "TXom\n",
         "Tom\x1b[1D\x1b[1DXom\x1b[2Dom\n", false},
        {"Right over a Chinese character rewrites it",
         u8"张三" + home + right + "x\r", u8"张x三\n",
         u8"张三\x1b[4D张x三\x1b[2D三\n", false},
        {"Left at the start and Right at the end stay",
         "a" + right + left + left + "b\r", "ba\n", "a\x1b[1Dba\x1b[1Da\n", false},
        {"Home and End", "bc" + home + "a" + end + "d\r", "abcd\n",
         "bc\x1b[2Dabc\x1b[2Dbcd\n", false},
        {"Ctrl-A and Ctrl-E", "bc\x01" "a\x05" "d\r", "abcd\n",
         "bc\x1b[2Dabc\x1b[2Dbcd\n", false},
        {"the other Home and End sequences",
         "bc\x1bOH" "a\x1b[4~" "d\x1b[1~" "0\x1bOF" "1\x1b[7~" "2\x1b[8~" "3\r", "20abcd13\n",
         "bc\x1b[2Dabc\x1b[2Dbcd\x1b[4D0abcd\x1b[4Dabcd1\x1b[6D20abcd1\x1b[6D0abcd13\n", false},
        {"Backspace takes a whole Chinese character",
         u8"张三" + bs + "\r", u8"张\n", u8"张三\x1b[2D\x1b[K\n", false},
        {"Backspace inside the answer", u8"a张b" + left + bs + "\r", "ab\n",
         u8"a张b\x1b[1D\x1b[2Db\x1b[K\x1b[1Db\n", false},
        {"^H is Backspace too", "ab\x08\r", "a\n", "ab\x1b[1D\x1b[K\n", false},
        {"Delete at the cursor", u8"张三李" + home + right + del + "\r", u8"张李\n",
         u8"张三李\x1b[6D张李\x1b[K\x1b[2D李\n", false},
        {"Delete and Backspace where nothing is", del + bs + "a" + del + home + bs + "\r", "a\n",
         "a\x1b[1Da\n", false},
        {"Ctrl-U clears the answer", u8"张三\x15李\r", u8"李\n", u8"张三\x1b[4D\x1b[K李\n", false},
        {"Esc clears the answer", "Tom\x1b" "\r", "\n", "Tom\x1b[3D\x1b[K\n", false},
        {"Esc then Enter typed quickly are two keys", "Tom\x1b\rX\r", "\nX\n",
         "Tom\x1b[3D\x1b[K\nX\n", false},
        {"other escape sequences are ignored, never stored",
         "a\x1bOP\x1b[15~\x1b[1;5D\x1b[Z\x1bx\x1b[" "b\r", "a\n", "a\n", false},
        {"control bytes other than the editing keys are ignored", "a\tb\x07\x0b\r", "ab\n", "ab\n", false},
        {"Ctrl-D on an empty answer is end of input", "\x04" "more\r", "", "", true},
        {"Ctrl-D after answers", "Tom\r\x04", "Tom\n", "Tom\n", true},
        {"Ctrl-D inside an answer deletes at the cursor", "ab\x01\x04\r", "b\n",
         "ab\x1b[2Db\x1b[K\x1b[1Db\n", false},
        {"a character GBK cannot hold shows and is kept as ?", u8"北\U0001F600京\r", u8"北?京\n",
         u8"北?京\n", false},
        {"bytes that are no UTF-8 character are each ?", "a\xff\xe5\x8c" "b\r", "a??b\n",
         "a??b\n", false},
        {"Up brings back the last answer, Up again the one before",
         "Tom\rAnn\r" + up + up + "\r", "Tom\nAnn\nTom\n",
         "Tom\nAnn\nAnn\x1b[3DTom\n", false},
        {"Down goes back towards the answer being typed, kept as it was",
         "Tom\rAnn\rx" + up + up + down + down + down + "\r", "Tom\nAnn\nx\n",
         "Tom\nAnn\nx\x1b[1DAnn\x1b[3DTom\x1b[3DAnn\x1b[3Dx\x1b[K\n", false},
        {"Up with no earlier answer stays; empty answers and repeats are not kept",
         up + "\rTom\rTom\r\r" + up + up + "\r", "\nTom\nTom\n\nTom\n",
         "\nTom\nTom\n\nTom\n", false},
        {"a recalled answer can be edited", "Tom\r" + up + bs + "ny\r", "Tom\nTony\n",
         "Tom\nTom\x1b[1D\x1b[Kny\n", false},
    });
    gbk_holds_close();
}

// At a GBK terminal a trail byte can look like ASCII ("\x81\x41" is one
// character, 0x41 is "A"): the way back is never taken byte by byte.
TEST(line_editor, each_key_at_a_gbk_terminal)
{
    check(TYPED_GBK, nullptr, {
        {"typed and ended by Enter", "张三\r", "张三\n", "张三\n", false},
        {"Backspace takes the whole pair", "张三" + bs + "\r", "张\n", "张三\x1b[2D\x1b[K\n", false},
        {"Left over a pair whose trail looks like ASCII", "a\x81\x41" + left + left + "X\r",
         "Xa\x81\x41\n", "a\x81\x41\x1b[2D\x1b[1DXa\x81\x41\x1b[3Da\x81\x41\n", false},
        {"Backspace over that pair", "a\x81\x41" + bs + "\r", "a\n", "a\x81\x41\x1b[2D\x1b[K\n", false},
        {"Delete before a pair", "a张三" + home + right + del + "\r", "a三\n",
         "a张三\x1b[5Da三\x1b[K\x1b[2D三\n", false},
        {"bytes that form no character are kept as they are", "\x81" "0\xff\r", "\x81" "0\xff\n",
         "\x81" "0\xff\n", false},
        {"Ctrl-U and Esc clear", "张\x15三\x1b" "李\r", "李\n",
         "张\x1b[2D\x1b[K三\x1b[2D\x1b[K李\n", false},
        {"Up brings back a Chinese answer", "张三\r" + up + "\r", "张三\n张三\n", "张三\n张三\n", false},
    });
}

TEST(line_editor, four_byte_characters_at_a_gb18030_terminal_become_question_marks)
{
    check(TYPED_GB18030, gb18030_char_in_gbk, {
        {"one four-byte character", "张\x81\x30\x81\x30三\r", "张?三\n", "张?三\n", false},
        {"a torn one is kept as it is", "\x81\x30" "a\r", "\x81\x30" "a\n", "\x81\x30" "a\n", false},
        {"Backspace after it", "\x81\x30\x81\x30" + bs + "a\r", "a\n", "?\x1b[1D\x1b[Ka\n", false},
    });
}

TEST(line_editor, an_answer_stops_growing_at_the_terminal_line_limit)
{
    edited r = edit(TYPED_UTF8, nullptr, std::string(5000, 'a') + "\r");
    EXPECT_EQ(r.stored, std::string(answer_limit, 'a') + "\n");
    EXPECT_EQ(r.screen, std::string(answer_limit, 'a') + "\n");
}

// Typed ahead: a key cut off by the end of what has come is left for later
// until no more can come; then a lone Esc is Esc.
TEST(line_editor, a_key_cut_short_waits_for_its_bytes)
{
    line_editor e;
    editor_start(e);
    std::string screen;
    edit_state state;
    const std::string keys = u8"a张\x1b[D";
    for (size_t cut = 1; cut < keys.size(); ++cut) {
        SCOPED_TRACE(cut);
        line_editor part;
        editor_start(part);
        std::string shown;
        size_t taken = editor_feed(part, keys.data(), cut, true, state, shown);
        taken += editor_feed(part, keys.data() + taken, keys.size() - taken, true, state, shown);
        EXPECT_EQ(taken, keys.size());
        EXPECT_EQ(part.line, u8"a张");
        EXPECT_EQ(part.cursor, 1u);
    }
    EXPECT_EQ(editor_feed(e, "ab\x1b", 3, true, state, screen), 2u);
    EXPECT_EQ(editor_feed(e, "\x1b", 1, false, state, screen), 1u);
    EXPECT_EQ(e.line, "");
    EXPECT_EQ(screen, "ab\x1b[2D\x1b[K");
}

} // namespace
