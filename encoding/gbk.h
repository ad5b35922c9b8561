// The GBK byte rules: a two-byte character is a lead byte and a trail byte;
// every other byte stands alone.
#pragma once
#include <cstddef>

constexpr unsigned char gbk_lead_min = 0x81, gbk_lead_max = 0xfe;
constexpr unsigned char gbk_trail_min = 0x40, gbk_trail_max = 0xfe, gbk_trail_gap = 0x7f;

constexpr bool is_gbk_lead(int c)
{
    return c >= gbk_lead_min && c <= gbk_lead_max;
}

constexpr bool is_gbk_trail(int c)
{
    return c >= gbk_trail_min && c <= gbk_trail_max && c != gbk_trail_gap;
}

// Whether s[i] starts a two-byte character within the size bytes of s.
constexpr bool is_gbk_pair_at(const unsigned char *s, std::size_t size, std::size_t i)
{
    return is_gbk_lead(s[i]) && i + 1 < size && is_gbk_trail(s[i + 1]);
}

// How many bytes the character at s[i] takes within the size bytes of s:
// two for a lead byte and its trail, else one (a lead byte without a trail
// stands alone).
constexpr std::size_t gbk_char_size(const unsigned char *s, std::size_t size, std::size_t i)
{
    return is_gbk_pair_at(s, size, i) ? 2 : 1;
}
inline std::size_t gbk_char_size(const char *s, std::size_t size, std::size_t i)
{
    return gbk_char_size(reinterpret_cast<const unsigned char *>(s), size, i);
}
