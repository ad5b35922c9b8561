// Esc and a key typed at once (Alt and the key, as a terminal sends it) at
// the menus and the pause: one key, whatever the key; only Esc alone ends
// the run.
#include <gtest/gtest.h>

#include "typing_terminals.h"

namespace {

using namespace typing;

// Before any entry a key other than 1 is refused: the refusal, the pause,
// and the menu again after the next key.
TEST(terminal_menu_keys, esc_and_any_key_at_once_is_one_key_at_the_menu_and_the_pause)
{
    const std::string with_alt[] = {
        "\x1b\r", "\x1b\t", "\x1b\x01", "\x1b" u8"张", "\x1bx", "\x1b\x7f", "\x1b\x1b[A",
    };
    for (const terminal_kind &t : {utf8_terminal, gbk_terminal}) {
        SCOPED_TRACE(t.what);
        terminal_session s;
        ASSERT_TRUE(start(s, t));
        ASSERT_TRUE(wait_for(s, seen(t, menu())));
        std::string expected = seen(t, menu());
        for (const std::string &keys : with_alt) {
            SCOPED_TRACE(testing::PrintToString(keys));
            size_t from = s.screen.size();
            type(s, keys);
            ASSERT_TRUE(wait_for(s, seen(t, pause_prompt), from)) << "not one key at the menu";
            from = s.screen.size();
            type(s, keys);
            ASSERT_TRUE(wait_for(s, seen(t, menu()), from)) << "not one key at the pause";
            expected += seen(t, std::string(not_entered) + pause_prompt + menu());
        }
        type(s, "\x1b");
        ASSERT_TRUE(wait_end(s));
        EXPECT_EQ(s.status, 0);
        EXPECT_EQ(s.screen, expected + seen(t, farewell() + "\n"));
    }
}

} // namespace
