// Reading an archive file: big blocks of whole records, in file order.
#pragma once
#include <cstddef>
#include <functional>

enum read_status { READ_DONE, READ_NO_FILE, READ_FAILED, READ_TRUNCATED };

struct read_outcome {
    read_status status = READ_DONE;
    int error = 0;                // errno of an open or read failure
    unsigned long long size = 0;  // bytes read from the file
    size_t trailing = 0;          // bytes after the last whole record
};

// Hands `each` the file's whole records, `count` at a time; the records
// before a trailing part record are all handed over. Path "-" is standard
// input.
read_outcome read_records(const char *path, size_t record_size,
                          const std::function<void(const unsigned char *records, size_t count)> &each);

// Says on stderr what went wrong, if anything; false when something did.
bool report_read(const char *path, const read_outcome &outcome, size_t record_size,
                 const char *layout_name);
