/*
 * Picks the record layout of a file together with the placing of its records. Each layout that
 * fits is first placed on its own, and a single clean one wins at once. Otherwise the first that
 * fits is kept, unless its placing has tears and a placing of all layouts together finds more
 * records. That joint placing is also the answer when no layout fits.
 */
#include "dump/choosing.h"

#include <cstdio>
#include <string>

#include "archive/layouts.h"
#include "dump/reading.h"
#include "platform/io.h"

namespace {

bool fits(const record_layout &layout, archive_bytes &data)
{
    const size_t size = data.size;
    // The size alone may not decide: 5616 bytes are 27 records of 208 bytes but also 26 of 216, so
    // the form of each record is looked at as well.
    if (size % layout.size != 0)
        return false;
    for (size_t q = 0; q < size; q += layout.size)
        if (!well_formed(layout, bytes_at(data, q, layout.size)))
            return false;
    return true;
}

void say(const char *path, const record_layout &layout, const char *why)
{
    io_error_message("roster_dump: %s: read as %s records (%zu bytes): %s\n", file_named(path), layout.name,
                 layout.size, why);
}

} // namespace

layout_choice choose_layout(const char *path, archive_bytes &data)
{
    // No record can speak for a layout here, so full is taken without a message.
    if (data.size == 0)
        return {&full_layout, placing{}, true};
    const record_layout *fitting[layout_count];
    size_t fit = 0, clean = 0;
    layout_choice clean_one{nullptr, {}, true};
    for (const record_layout *l : every_layout) {
        if (!fits(*l, data))
            continue;
        fitting[fit++] = l;
        placing p = place_records(*l, data);
        // Well-formed records may still have flaws, which raise the cost, so a layout that fits is
        // not clean for that alone.
        if (p.cost == 0 && p.tears == 0) {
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
    if (fit > 0) {
        const record_layout *l = fitting[0]; // full when it is among them
        std::string others;
        for (size_t i = 1; i < fit; ++i)
            others += std::string(i > 1 ? " and " : "") + fitting[i]->name;
        // Reached when no layout is clean or several are. The loop kept only a clean placing, so
        // this one is made again.
        placing p = place_records(*l, data);
        // In step, whatever the flaws of its records; where that reads
        // damaged slots, unless another reading (out of step, or of
        // several layouts) finds more records.
        placing other = p.tears == 0 ? placing{} : place_layouts({every_layout, size_t(layout_count)}, data);
        // On equal counts the reading in step is kept.
        if (p.tears == 0 || other.records <= p.records) {
            if (fit > 1 || l != &full_layout) {
                std::string why =
                    fit == 1 ? "the layout it fits" : "it fits the " + others + " layout as well; give --layout";
                say(path, *l, why.c_str());
            }
            // A second layout that fits leaves the choice uncertain, and dump_archive hands that
            // on to repair_archive.
            return {l, p, fit == 1};
        }
    }
    // Torn, or of several layouts: every layout at once, each record
    // wherever it lies whole.
    layout_choice c{&full_layout, place_layouts({every_layout, size_t(layout_count)}, data), true};
    // Overlapping records or an ambiguous placing mean that another reading is about as good.
    c.certain = c.placed.doubtful.empty() && !c.placed.ambiguous;
    // Without a single run the layout stays full, so the caller still has one to name columns by.
    if (!c.placed.runs.empty())
        c.layout = c.placed.runs.front().layout;
    bool several = false;
    for (const record_run &r : c.placed.runs)
        several = several || r.layout != c.layout;
    if (several)
        io_error_message("roster_dump: %s: read as runs of records of several layouts, the columns as the first's "
                         "(--check names each run)%s\n",
                         file_named(path), c.certain ? "" : "; some records overlap, give --layout");
    else if (c.layout != &full_layout || !c.certain)
        say(path, *c.layout, c.certain ? "the layout that places the most of it in whole records"
                                       : "the layout that places the most of it in whole records, "
                                         "though another reading comes as close; give --layout");
    return c;
}

layout_choice choose_layout(const char *path, const unsigned char *data, size_t size)
{
    archive_bytes b = bytes_in_memory(data, size);
    return choose_layout(path, b);
}
