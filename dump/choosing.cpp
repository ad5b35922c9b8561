/*
 * Tries each known layout on the file's bytes and returns one with its placing and a certainty
 * flag. Layouts that pass fits are candidates, and place_records then gives each a cost. A single
 * candidate of cost 0 wins; failing that, the first candidate in table order is taken, and with no
 * candidate at all the layout of lowest cost.
 */
#include "dump/choosing.h"

#include <cstdio>
#include <string>

#include "archive/layouts.h"
#include "dump/reading.h"
#include "platform/io.h"

namespace {

// The order is a preference: the first entry wins among several fitting layouts and on equal costs
// in the torn case.
const record_layout *const layouts[] = {&full_layout, &early::entry_layout, &early::first_layout};
const size_t layout_count = sizeof layouts / sizeof layouts[0];

bool fits(const record_layout &layout, const unsigned char *data, size_t size)
{
    if (size % layout.size != 0)
        return false;
    for (size_t q = 0; q < size; q += layout.size)
        if (!well_formed(layout, data + q))
            return false;
    return true;
}

void say(const char *path, const record_layout &layout, const char *why)
{
    io_error_message("roster_dump: %s: read as %s records (%zu bytes): %s\n", file_named(path), layout.name,
                 layout.size, why);
}

} // namespace

layout_choice choose_layout(const char *path, const unsigned char *data, size_t size)
{
    // Zero bytes would fit every layout, so the full one is taken here without a message.
    if (size == 0)
        return {&full_layout, placing{}, true};
    const record_layout *fitting[layout_count];
    size_t fit = 0, clean = 0;
    layout_choice clean_one{nullptr, {}, true};
    for (const record_layout *l : layouts) {
        if (!fits(*l, data, size))
            continue;
        fitting[fit++] = l;
        placing p = place_records(*l, data, size);
        if (p.cost == 0) {
            ++clean;
            clean_one = {l, p, true};
        }
    }
    if (clean == 1 && clean_one.layout == &full_layout)
        return clean_one;
    if (clean == 1) {
        say(path, *clean_one.layout, fit == 1 ? "the layout it fits" : "the only layout its records are as written in");
        return clean_one;
    }
    // Here either no fitting layout had cost 0 or several did, so the records cannot settle it;
    // the result is certain only if a single layout fits.
    if (fit > 0) {
        const record_layout *l = fitting[0]; // full when it is among them
        std::string others;
        for (size_t i = 1; i < fit; ++i)
            others += std::string(i > 1 ? " and " : "") + fitting[i]->name;
        if (fit > 1 || l != &full_layout) {
            std::string why = fit == 1 ? "the layout it fits" : "it fits the " + others + " layout as well; give --layout";
            say(path, *l, why.c_str());
        }
        // Placed again because the loop above kept only a placing of cost 0.
        return {l, place_records(*l, data, size), fit == 1};
    }
    // Torn: the layout that leaves the least outside its records; certain
    // when every other leaves more, and its own records are as written.
    placing placed[layout_count];
    size_t best = 0;
    for (size_t i = 0; i < layout_count; ++i) {
        // The lowest cost so far goes in as the last argument; the first call has none yet and
        // passes the largest value.
        placed[i] = place_records(*layouts[i], data, size, i == 0 ? ~0ull : placed[best].cost);
        if (placed[i].cost < placed[best].cost)
            best = i;
    }
    bool certain = !placed[best].ambiguous;
    // A tie is not certain: costs 5, 3 and 3 pick the second layout, but the third is not above 3,
    // so the user is told to give --layout.
    for (size_t i = 0; i < layout_count; ++i)
        certain = certain && (i == best || placed[i].cost > placed[best].cost);
    if (layouts[best] != &full_layout || !certain)
        say(path, *layouts[best], certain ? "the layout that places the most of it in whole records"
                                          : "the layout that places the most of it in whole records, "
                                            "though another comes close; give --layout");
    return {layouts[best], placed[best], certain};
}
