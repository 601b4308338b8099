/*
 * Gives each table row its position in the table's block, remembers where the fields of a row find
 * their attributes, and looks for holes in a filled block. For each row the parser first asks
 * place for a position and drops the row on -1; only after that does it call find, and start when
 * find has nothing to offer. Placement can depend on the rows before: the file-order counter, the
 * current run and the occupied positions of the block carry over from row to row, so a row has to
 * be stored before the next one is placed.
 */
#include "data/tables/TableXmlParser.h"

#include <algorithm>

namespace tables {

// The layout is kept by reference and must outlive the placer; a static kTable does.
RowPlacer::RowPlacer(const TableLayout& layout) : layout_(layout), counter_(layout.firstPosition) {}

int RowPlacer::place(AttributeReader& attributes, const BlockBase& block) {
    switch (layout_.placement) {
        case Placement::Number:
        case Placement::SplitNumber:
            return positionOf(layout_, readInt64(attributes.value(layout_.numberKey)));
        case Placement::TwoKeys: {
            const int64_t group = readInt64(attributes.value(layout_.numberKey));
            return positionOf(layout_, group, readInt64(attributes.value(layout_.indexKey)));
        }
        case Placement::FileOrder:
            // Rows past the block's end have no position; the counter stops there so that it cannot wrap.
            return counter_ < layout_.capacity() ? counter_++ : -1;
        // A change of group restarts the index at 0, so the rows of one group must stand together
        // in the file. With 50 rows to a group, rows of groups 3, 3, 5, 3 get positions 150, 151,
        // 250 and 150 again, the position of the first row.
        case Placement::GroupRuns: {
            const int64_t group = readInt64(attributes.value(layout_.numberKey));
            if (group < 0 || group >= layout_.groups) {
                return -1;
            }
            if (group != runGroup_) {
                runGroup_ = group;
                runIndex_ = 0;
            }
            const int position = positionOf(layout_, group, runIndex_);
            // The index stops at groupSize, where positionOf answers -1, so further rows of a full
            // group are dropped instead of running into the next group.
            runIndex_ += runIndex_ < layout_.groupSize ? 1 : 0;
            return position;
        }
        case Placement::FirstFree: {
            const int64_t group = readInt64(attributes.value(layout_.numberKey));
            for (int index = 0; index < layout_.groupSize; ++index) {
                const int position = positionOf(layout_, group, index);
                // A negative position means the group itself is out of range, and trying further
                // indexes would not help. Otherwise the first position without a row is taken,
                // which relies on earlier rows being in the block already.
                if (position < 0 || !block.has(position)) {
                    return position;
                }
            }
            return -1;
        }
        case Placement::Single:
            return 0;
    }
    return -1;
}

int positionOf(const TableLayout& layout, int64_t number) {
    switch (layout.placement) {
        case Placement::Number:
        case Placement::FileOrder:
        case Placement::Single:
            return number >= 0 && number < layout.capacity() ? static_cast<int>(number) : -1;
        case Placement::SplitNumber: {
            if (number < 0) {
                return -1;
            }
            // The split parts go through the range checks of the two-key overload. For dungeons,
            // number 2105 is region 2, kind 1, index 5: group 2 × 4 + 1 = 9, position 9 × 30 + 5 =
            // 275. An index of 30 or more gives -1 rather than a place in the next group.
            const GroupIndex at = layout.split(number);
            return positionOf(layout, at.group, at.index);
        }
        case Placement::TwoKeys:
        case Placement::GroupRuns:
        case Placement::FirstFree:
            return -1;
    }
    return -1;
}

int positionOf(const TableLayout& layout, int64_t group, int64_t index) {
    if (group < 0 || group >= layout.groups || index < 0 || index >= layout.groupSize) {
        return -1;
    }
    return static_cast<int>(group * layout.groupSize + index);
}

// Compares the names one by one and in order, so the same attributes in another order count as a
// different list. The search begins at the layout that fitted last, which makes a run of alike
// rows cost one comparison. The result points into the cache and holds until start reuses that
// layout.
const std::vector<int>* FieldPlaces::find(std::span<const eng::SaxAttribute> attributes) {
    const auto fits = [&](const Layout& layout) {
        if (layout.names.size() != attributes.size()) {
            return false;
        }
        for (size_t i = 0; i < attributes.size(); ++i) {
            if (attributes[i].name != layout.names[i]) {
                return false;
            }
        }
        return true;
    };
    const size_t count = std::min(used_, kLayouts);
    for (size_t step = 0; step < count; ++step) {
        const size_t at = (last_ + step) % count;
        if (fits(layouts_[at])) {
            last_ = at;
            return &layouts_[at].places;
        }
    }
    return nullptr;
}

std::vector<int>& FieldPlaces::start(std::span<const eng::SaxAttribute> attributes) {
    // The layouts are used as a ring: the first 16 lists fill places 0 to 15, and the seventeenth
    // replaces the one at 0. The names are recorded at once while places is left empty, so the
    // caller must add one entry per field before the next find can return this layout.
    last_ = used_++ % kLayouts;
    Layout& layout = layouts_[last_];
    layout.names.assign(attributes.size(), {});
    for (size_t i = 0; i < attributes.size(); ++i) {
        layout.names[i].assign(attributes[i].name);
    }
    layout.places.clear();
    return layout.places;
}

// With rows at 1, 2 and 4 of a group the answer is 4, the first row past the hole. The index is
// relative to its group and the group is not reported. Resetting previous at gapSkip starts a new
// run, so the skipped position is not taken for a hole.
int gapCheck(const BlockBase& block, const TableLayout& layout) {
    for (int group = 0; group < layout.groups; ++group) {
        int previous = -1;
        for (int index = 0; index < layout.groupSize; ++index) {
            if (index == layout.gapSkip) {
                previous = -1;
                continue;
            }
            if (!block.has(group * layout.groupSize + index)) {
                continue;
            }
            if (previous >= 0 && index > previous + 1) {
                return index;
            }
            previous = index;
        }
    }
    return -1;
}

}  // namespace tables
