/*
 * Maps a divine item kind to its icon name, colour frame and number label.
 */
#include "divinebeast/DivineItemLook.h"

#include <algorithm>
#include <array>

#include "support/TextFormat.h"

namespace divineitems {

std::string icon(int kind, bool free) {
    return support::formatText(free ? "Item/divine_%d.png" : "Item/divine_g%d.png", kind);
}

std::string colourFrame(int kind) {
    static constexpr std::array<const char*, 4> kFrames{"Heaven/divineitem_blue.png", "Heaven/divineitem_green.png",
                                                        "Heaven/divineitem_purple.png", "Heaven/divineitem_yellow.png"};
    // Three kinds share a colour: kind 7 gives 7 / 3 = 2, purple. The clamp keeps the index inside
    // the table, so a kind of 12, which gives 4, still ends at yellow.
    return kFrames[static_cast<size_t>(std::clamp(kind / 3, 0, 3))];
}

eng::LabelAtlas* addKindNumber(eng::Node& parent, int kind, eng::Vec2 at, int z) {
    // The digit sheet holds "./0123456789" in cells of 14 x 16.
    return ui::addAtlasLabel(parent, support::formatText("%d", kind), "Dungeon/combat_number.png", 14, 16, '.',
                             {.at = at, .z = z});
}

}  // namespace divineitems
