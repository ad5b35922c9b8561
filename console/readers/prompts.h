// A prompt and its answer; a refused number prints the error line and asks again.
#pragma once
#include <cstddef>

bool ask_lld(const char *prompt, long long &value);
bool ask_int(const char *prompt, int &value);
bool ask_word(const char *prompt, char *field, size_t width);
