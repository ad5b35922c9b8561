/*
 * Turns an in-memory record into its file block and back by walking a layout's field table.
 * Numbers pass through put_le and get_le, which work by shifts and so give the same bytes whatever
 * the machine's byte order; texts are copied at full width. Neither direction checks bounds: the
 * block must hold layout.size bytes, and the record must be the struct whose offsets the table
 * holds.
 */
#include "archive/record_layout.h"

#include <cstdint>
#include <cstring>

namespace {

// Lowest byte first: 0x0102 in 4 bytes is stored as 02 01 00 00.
void put_le(unsigned char *to, uint64_t v, size_t size)
{
    for (size_t i = 0; i < size; ++i, v >>= 8)
        to[i] = static_cast<unsigned char>(v);
}

uint64_t get_le(const unsigned char *from, size_t size)
{
    uint64_t v = 0;
    // Starts at the last byte, which is the highest; the test comes before the decrement, so the
    // unsigned index is never used below 0.
    for (size_t i = size; i-- > 0;)
        v = v << 8 | from[i];
    return v;
}

} // namespace

void encode_record(const record_layout &layout, const void *record, unsigned char *block)
{
    const char *rec = static_cast<const char *>(record);
    for (size_t i = 0; i < layout.count; ++i) {
        const layout_field &f = layout.fields[i];
        unsigned char *to = block + f.offset;
        switch (f.kind) {
        case FIELD_I64: {
            long long v;
            // Copied as bytes because the member is known only by its offset, not by a typed
            // pointer.
            std::memcpy(&v, rec + f.member, sizeof v);
            put_le(to, static_cast<uint64_t>(v), 8);
            break;
        }
        case FIELD_I32: {
            int v;
            std::memcpy(&v, rec + f.member, sizeof v);
            put_le(to, static_cast<uint32_t>(v), 4);
            break;
        }
        case FIELD_TEXT:
            std::memcpy(to, rec + f.member, f.size);
            break;
        case FIELD_ZERO:
            std::memset(to, 0, f.size);
            break;
        }
    }
}

void decode_record(const record_layout &layout, const unsigned char *block, void *record)
{
    char *rec = static_cast<char *>(record);
    for (size_t i = 0; i < layout.count; ++i) {
        const layout_field &f = layout.fields[i];
        const unsigned char *from = block + f.offset;
        switch (f.kind) {
        case FIELD_I64: {
            long long v = static_cast<long long>(get_le(from, 8));
            std::memcpy(rec + f.member, &v, sizeof v);
            break;
        }
        case FIELD_I32: {
            int v = static_cast<int>(static_cast<uint32_t>(get_le(from, 4)));
            std::memcpy(rec + f.member, &v, sizeof v);
            break;
        }
        case FIELD_TEXT:
            std::memcpy(rec + f.member, from, f.size);
            break;
        // No member stands behind a zero slot, so the record is left as it was.
        case FIELD_ZERO:
            break;
        }
    }
}
