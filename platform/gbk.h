// The GBK byte rules: a two-byte character is a lead byte and a trail byte;
// every other byte stands alone.
#pragma once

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
