// What the bag's detail panel says about the chosen box, and what its action button offers, worked out apart
// from drawing: a title with its colour and six lines, each with its colour.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/rules/Bag.h"
#include "engine/Geometry.h"

class xTemplateData;
class TextDictionary;
struct xOwnItem;

inline constexpr int kBagDetailLines = 6;

namespace bag {

inline constexpr eng::Color3B kWhite{255, 255, 255};
inline constexpr eng::Color3B kBlue{0, 170, 250};
inline constexpr eng::Color3B kGold{240, 200, 0};
inline constexpr eng::Color3B kGreen{80, 180, 50};
inline constexpr eng::Color3B kPurple{190, 80, 180};
// The colours the six lines start with; a line that states none keeps its own.
inline constexpr std::array<eng::Color3B, kBagDetailLines> kLineColors{
    eng::Color3B{0, 255, 0},  kWhite, eng::Color3B{255, 255, 0}, eng::Color3B{0, 255, 0}, eng::Color3B{0, 255, 0},
    eng::Color3B{255, 255, 0}};

}  // namespace bag

struct BagLine {
    std::string text;
    eng::Color3B color = bag::kWhite;
};

struct BagDetail {
    std::string title;
    eng::Color3B titleColor = bag::kWhite;
    std::array<BagLine, kBagDetailLines> lines;
};

// An own item shown with `count` pieces: the bag slot's count in the plain bag, the item's own in the picker.
BagDetail bagItemDetail(const xOwnItem& item, int count, const xTemplateData& store, const TextDictionary& texts);
// An open box without an item.
BagDetail bagEmptyBoxDetail(const TextDictionary& texts);
// A locked box: what opening the slots up to it costs, and the player's rubies.
BagDetail bagLockedBoxDetail(const rules::SlotPurchase& purchase, int ruby, const TextDictionary& texts);
// One property of a dragon stone of that kind and level: its text and the colour of where the value stands
// between the minimum and maximum of its group.
BagLine dragonStoneProperty(const xTemplateData& store, const TextDictionary& texts, int kind, int level, int type,
                            int value);

// What the plain bag's action and change buttons offer for an item.
struct BagAction {
    int mode = 0;  // BagRootLayer::BagActionMode; 0 leaves the mode as it was
    bool actionShown = false;
    bool besideChange = false;  // the action button moves right to make room for the change button
    std::string_view label;     // the text key over the action button's place
    bool changeShown = false;
};
BagAction bagActionFor(const xTemplateData& store, int templateNo, bool hasTicket);
