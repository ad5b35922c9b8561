// The line editor without a terminal: keys in, the stored answers and the
// exact screen output out. Plain literals here are GBK (the tests are
// compiled to GBK); u8 literals are what a UTF-8 terminal sends.
#include <gtest/gtest.h>

#include "console/input/line_editor.h"
#include "platform/charset.h"
#include "screen_model.h"
#include "terminal_session.h"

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
    ASSERT_TRUE(input_conversion_open("UTF-8"));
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
         "a\x1bOP\x1b[15~\x1b[1;2D\x1b[Z\x1b[" "b\r", "a\n", "a\n", false},
        {"Esc then a letter typed at once: Esc clears, the letter stays", "zhang\x1bwang\r", "wang\n",
         "zhang\x1b[5D\x1b[Kwang\n", false},
        {"Esc then Esc and a letter", "ab\x1b\x1b" "c\r", "c\n", "ab\x1b[2D\x1b[Kc\n", false},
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
    input_conversion_close();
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

namespace {

// An answer that wraps: the editor's output drawn on a model screen `width`
// columns wide, after a prompt of `start` columns, must look after every
// key as the prompt and the answer drawn afresh, with the cursor where the
// next character typed would go.
struct wrapping {
    int width, start;
};

std::string prompt_of(int columns)
{
    return std::string(size_t(columns), 'P');
}

// A terminal's output as it reaches the screen: a line feed as CR LF.
std::string as_sent(const std::string &screen)
{
    std::string sent;
    for (char c : screen)
        sent += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return sent;
}

// What the model screen, a UTF-8 terminal, is fed: the editor's bytes in
// the terminal's charset.
std::string drawn(typed_charset cs, const std::string &bytes)
{
    return cs == TYPED_UTF8 ? bytes : gbk_to_utf8(bytes);
}

void expect_drawn(const wrapping &w, const line_editor &e, const screen_model &m)
{
    screen_model fresh = make_screen(w.width, 24);
    feed(fresh, prompt_of(w.start) + drawn(e.charset, e.line));
    EXPECT_EQ(screen_text(m), screen_text(fresh)) << "line " << e.line;
    screen_model upto = make_screen(w.width, 24);
    feed(upto, prompt_of(w.start) + drawn(e.charset, e.line.substr(0, e.cursor)));
    int want_row, want_column, row, column;
    next_cell(upto, want_row, want_column);
    if (e.cursor < e.line.size()) {
        typed_char c;
        next_typed_char(e.charset, e.line.data() + e.cursor, e.line.size() - e.cursor, false, c);
        int cw = typed_char_width(e.charset, e.line.data() + e.cursor, c.size);
        if (!upto.wrap_pending && want_column + cw > w.width) {
            ++want_row;
            want_column = 0;
        }
    }
    next_cell(m, row, column);
    EXPECT_EQ(row, want_row) << "line " << e.line << ", cursor " << e.cursor;
    EXPECT_EQ(column, want_column) << "line " << e.line << ", cursor " << e.cursor;
}

// Keys one at a time; after Enter the cursor is at the start of the row
// below the answer, with no empty row between. Ctrl-L clears the screen and
// draws the prompt and the answer again, as the keyboard does. Returns the
// answers, each with its line end.
std::string edit_on_screen(const wrapping &w, const std::string &keys, typed_charset cs = TYPED_UTF8)
{
    screen_model m = make_screen(w.width, 24);
    feed(m, prompt_of(w.start));
    line_editor e;
    e.charset = cs;
    e.width = w.width;
    e.start_column = w.start % w.width == 0 && w.start > 0 ? w.width : w.start % w.width;
    e.prompt_rows = w.start > 0 ? (w.start - 1) / w.width : 0;
    editor_start(e);
    std::string stored;
    for (size_t at = 0; at < keys.size();) {
        typed_key k;
        next_typed_key(cs, keys.data() + at, keys.size() - at, false, k);
        if (k.code == TYPED_ALT)
            k.size = 1; // as editor_feed takes it
        std::string screen;
        edit_state state = editor_key(e, k, keys.data() + at, screen);
        at += k.size;
        feed(m, drawn(cs, as_sent(screen)));
        if (state == EDIT_CLEAR) {
            feed(m, "\x1b[H\x1b[2J" + prompt_of(w.start));
            screen.clear();
            editor_redraw(e, screen);
            feed(m, drawn(cs, as_sent(screen)));
            EXPECT_EQ(m.cells[0][0], w.start > 0 ? "P" : e.line.empty() ? " " : std::string(1, e.line[0]))
                << "the prompt at the top";
        }
        if (state == EDIT_DONE) {
            stored += e.line + "\n";
            screen_model fresh = make_screen(w.width, 24);
            feed(fresh, prompt_of(w.start) + drawn(cs, e.line) + "\r\n");
            EXPECT_EQ(screen_text(m), screen_text(fresh));
            EXPECT_EQ(m.row, fresh.row) << "the row after the answer " << e.line;
            EXPECT_EQ(m.column, 0);
            m = make_screen(w.width, 24);
            feed(m, prompt_of(w.start));
            editor_start(e);
            continue;
        }
        expect_drawn(w, e, m);
    }
    return stored;
}

const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";

std::string times(int n, const std::string &key)
{
    std::string keys;
    for (int i = 0; i < n; ++i)
        keys += key;
    return keys;
}

struct wrap_case {
    const char *what;
    int width, start;
    std::string keys, screen;
};

// At 10 columns: the moves between rows, the row filled to its end, the
// wide character that does not fit.
TEST(line_editor, the_moves_of_an_answer_that_wraps)
{
    const std::vector<wrap_case> cases = {
        {"typed past the edge: the terminal wraps it", 10, 6, "abcdefgh\r", "abcdefgh\n"},
        {"Home goes up a row; an insert rewrites both rows; Enter from the first row", 10, 6,
         "abcdefgh" + home + "X\r",
         "abcdefgh\x1b[1A\x1b[2CXabcdefgh\x1b[1A\x1b[2C\x1b[1B\x1b[2D\n"},
        {"Left from a row's start goes to the end of the row above", 10, 6,
         "abcdefgh" + left + left + left + left + left,
         "abcdefgh\x1b[1D\x1b[1D\x1b[1D\x1b[1D\x1b[1A\x1b[9C"},
        {"Right from a row's end goes to the start of the row below", 10, 6,
         "abcdefgh" + home + right + right + right + right,
         "abcdefgh\x1b[1A\x1b[2Cabc\x1b[1B\x1b[9D"},
        {"a filled row: moves leave the wrap to come by the row's start; Enter wraps", 10, 6,
         "abcd" + left + right + "\r", "abcd\r\x1b[9Cd\n"},
        {"Backspace back to a filled row: the cursor below, Enter from the row itself", 10, 6,
         "abcde" + bs + "\r", "abcde\x1b[1D\x1b[K\x1b[1A\x1b[9C\n"},
        {"Ctrl-U erases every row", 10, 6, "abcdefgh" + home + "\x15",
         "abcdefgh\x1b[1A\x1b[2C\x1b[J"},
        {"a prompt that fills its row: the answer starts on the next", 10, 10, "ab" + home + "X",
         "ab\x1b[2DXab\x1b[2D"},
        {"a prompt longer than the row", 10, 14, "abcdefg" + home, "abcdefg\x1b[1A\x1b[3C"},
        {"a wide character that does not fit: the last cell erased, it goes below", 10, 8,
         u8"a张", u8"a\x1b[K张"},
        {"and one that an insert moves across the edge", 10, 8, u8"ab张" + home + "x",
         u8"ab张\x1b[1A\x1b[6Cxab张\x1b[1A\x1b[6C"},
    };
    for (const wrap_case &c : cases) {
        SCOPED_TRACE(c.what);
        line_editor e;
        e.width = c.width;
        e.start_column = c.start;
        editor_start(e);
        std::string screen;
        edit_state state;
        editor_feed(e, c.keys.data(), c.keys.size(), false, state, screen);
        EXPECT_EQ(screen, c.screen);
    }
}

TEST(line_editor, an_answer_that_wraps_is_drawn_as_typed_after_every_key)
{
    const wrapping widths[] = {{10, 0}, {10, 6}, {10, 9}, {10, 10}, {10, 14}, {7, 3}};
    const std::string scripts[] = {
        alphabet + home + "X" + times(3, right) + del + end + times(3, bs) + "\r",
        alphabet + times(12, left) + u8"张三" + times(9, left) + bs + del + "\x01" "\x04\r",
        // wide characters meet the right edge; an insert at the start moves each across
        times(9, u8"张") + home + "a" + "b" + right + "c" + del + del + end + "d\r",
        u8"a张b三c李d王e" + home + times(2, "x") + times(2, bs) + "\x05" + times(5, left) + "yy\r",
        // rows filled to the last column exactly
        "abcd" + left + right + end + "e" + bs + bs + "\r",
        "abcdefghijklmn" + left + right + home + end + "\r",
        "abcdefghijklmnop" + home + "\x15" "xy\r" + "abc" + up + times(3, left) + "Z" + down +
            "\x1b" "q\r",
        alphabet + alphabet + home + times(30, del) + end + times(20, bs) + "\r",
        alphabet + "\r" + up + up + down + up + home + u8"张" + "\r",
    };
    for (const wrapping &w : widths) {
        // the answer's first row filled exactly, and one more character taken back
        int fill = w.start % w.width == 0 && w.start > 0 ? w.width : w.width - w.start % w.width;
        const std::string filled = std::string(size_t(fill), 'f');
        std::vector<std::string> keys(std::begin(scripts), std::end(scripts));
        keys.push_back(filled + "\r");
        keys.push_back(filled + "g" + bs + "\r");
        keys.push_back(filled + "g" + bs + left + end + "\r");
        keys.push_back(filled + "g" + bs + home + end + "h" + bs + "\x15\r");
        keys.push_back(filled + home + right + "\x1b" "\r");
        for (const std::string &k : keys) {
            SCOPED_TRACE("width " + std::to_string(w.width) + ", prompt " + std::to_string(w.start) +
                         ", keys " + k);
            edit_on_screen(w, k);
        }
    }
}

} // namespace

namespace {

const std::string ctrl_left = "\x1b[1;5D", ctrl_right = "\x1b[1;5C", alt_b = "\x1b" "b", alt_f = "\x1b" "f",
                  alt_d = "\x1b" "d", alt_bs = "\x1b\x7f", ins = "\x1b[2~";

struct key_case {
    const char *what;
    std::string keys, stored; // UTF-8; at a GBK terminal the same in GBK
};

// The keys of readline and of the console beside the first ones: each case
// at a UTF-8 and at a GBK terminal, on one row and wrapped at 10 columns,
// the screen judged after every key.
TEST(line_editor, word_kill_transpose_insert_and_clear_keys)
{
    const std::string names = u8"张三 li si";
    const std::vector<key_case> cases = {
        {"Ctrl-B and Ctrl-F move by one character", u8"a张b\x02\x02X\x06Y\r", u8"aX张Yb\n"},
        {"Alt-b and Alt-f move by words", names + alt_b + alt_b + "X" + alt_f + "Y\r", u8"张三 XliY si\n"},
        {"Ctrl-Left and Ctrl-Right as Alt-b and Alt-f", names + ctrl_left + ctrl_left + "X" + ctrl_right + "Y\r",
         u8"张三 XliY si\n"},
        {"a Chinese character is a letter of its word", u8"张三李四 王五" + alt_b + alt_b + "X" + ctrl_right + ctrl_right +
             "Y" + alt_f + "Z\r", u8"X张三李四 王五YZ\n"},
        {"the ideographic space parts words", u8"张三　李四" + alt_b + "X\r", u8"张三　X李四\n"},
        {"Ctrl-W removes the word before the cursor", names + "\x17\x17X\r", u8"张三 X\n"},
        {"Alt-Backspace as Ctrl-W", names + alt_bs + alt_bs + "X\r", u8"张三 X\n"},
        {"Ctrl-W inside a word takes its start only", names + left + "\x17\r", u8"张三 li i\n"},
        {"Alt-d removes the word after the cursor", names + "\x01" + alt_d + alt_d + "X\r", u8"X si\n"},
        {"Ctrl-K removes to the end", u8"张三李四" "\x01" + right + "\x0b" "X\r", u8"张X\n"},
        {"Ctrl-T exchanges the two whole characters before the cursor",
         u8"ab张\x14" + left + "\x14\x01\x14\r", u8"张ab\n"},
        {"Insert: typing overwrites, whole characters, then inserts again",
         u8"张三李" "\x01" + ins + "ab" + ins + u8"王\r", u8"ab王李\n"},
        {"overwriting at the end appends", "ab\x01" + ins + u8"张三李\r", u8"张三李\n"},
        {"overwriting lasts for its answer only", "ab\x01" + ins + "\rcd\x01X\r", "ab\nXcd\n"},
        {"Ctrl-L draws the prompt and the answer again", u8"张三" + left + "\x0c" "X\r", u8"张X三\n"},
        {"Esc then a letter typed at once", "zhang\x1bwang\r", "wang\n"},
    };
    const wrapping widths[] = {{80, 6}, {10, 6}, {10, 13}};
    for (typed_charset cs : {TYPED_UTF8, TYPED_GBK}) {
        for (const key_case &c : cases) {
            for (const wrapping &w : widths) {
                SCOPED_TRACE(std::string(cs == TYPED_UTF8 ? "UTF-8: " : "GBK: ") + c.what + ", width " +
                             std::to_string(w.width) + ", prompt " + std::to_string(w.start));
                std::string keys = cs == TYPED_UTF8 ? c.keys : utf8_to_gbk(c.keys);
                std::string stored = cs == TYPED_UTF8 ? c.stored : utf8_to_gbk(c.stored);
                EXPECT_EQ(edit_on_screen(w, keys, cs), stored);
            }
        }
    }
}

// The start column counts the cell that a wide character of the prompt
// left empty when it wrapped; editing then stays in the answer's cells.
TEST(line_editor, an_answer_after_a_prompt_whose_wide_character_wrapped)
{
    // At 5 columns: "学号" fills four, the full-width colon goes to the
    // next row, leaving the fifth cell empty.
    const std::string prompt = u8"学号：";
    for (const std::string &keys : {std::string("abc") + home + "X\r", u8"张三" + home + "\x0b" "a\r"}) {
        screen_model m = make_screen(5, 24);
        feed(m, prompt);
        line_editor e;
        e.width = 5;
        e.start_column = 2;
        e.prompt_rows = 1;
        editor_start(e);
        for (size_t at = 0; at < keys.size();) {
            typed_key k;
            next_typed_key(TYPED_UTF8, keys.data() + at, keys.size() - at, false, k);
            std::string screen;
            edit_state state = editor_key(e, k, keys.data() + at, screen);
            at += k.size;
            feed(m, as_sent(screen));
            screen_model fresh = make_screen(5, 24);
            feed(fresh, prompt + e.line + (state == EDIT_DONE ? "\r\n" : ""));
            EXPECT_EQ(screen_text(m), screen_text(fresh)) << keys;
        }
    }
}

} // namespace
