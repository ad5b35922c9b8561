// The students the tests type and expect back: one name, one set of answers
// in every test.
#pragma once
#include <string>

#include "archive_bytes.h"
#include "typed_answers.h"

// The full editions.
const full_fields tom = {17, "Tom", 20, "man", "2001/02/03", "13800000000", "tom@example.com", "Beijing"};
// Tom's number with other answers.
const full_fields tim = {17, "Tim", 21, "man", "2002/03/04", "13900000000", "tim@example.com", "Tianjin"};
// One name, so a name query shows the list order.
const full_fields ann1 = {1, "Ann", 19, "woman", "1999/01/01", "111", "a1@b.c", "上海"};
const full_fields ann2 = {2, "Ann", 20, "woman", "1999/02/02", "222", "a2@b.c", "广州"};
const full_fields ann3 = {3, "Ann", 21, "woman", "1999/03/03", "333", "a3@b.c", "深圳"};
// The largest number.
const full_fields big = {9223372036854775807LL, "Big", 1, "m", "b", "t", "e", "a"};

namespace early_expect {

// Longer texts first, so the second record keeps the tails of the first.
const fields tommy = {"2023001", "Tommy", 20, "woman", "2001/02/03", "Beijing", "13800000000", "tom@example.com"};
const fields ann = {"7", "Ann", 19, "man", "1999/9/9", "SH", "110", "a@b.c"};

} // namespace early_expect

namespace robust {

// A student who fits every field of every program: Tom's answers under `num`.
inline answers plain_student(const std::string &num)
{
    return {num, "Tom", "20", "man", "2001/02/03", "13800000000", "tom@example.com", "Beijing"};
}

} // namespace robust
