// How a reward of any of the shared gift kinds looks, worked out apart from drawing: up to three pictures
// (each with its scale and its turn), the short count an icon of it carries, and what a detail card says of
// it: the name, two lines, an equipment's stat and job lines and a hero's six figures, each line with the
// tone a card may colour it in. The dice gamble's boxes and their detail, the friend events' reward card and
// every reward popup after them draw from here:
//
//     const RewardLook look = rewardLook({.type = gift.gt, .number = gift.pn, .count = gift.cnt}, store, texts);
//     for (size_t k = 0; k < look.layers.size(); ++k) {
//         if (look.layers[k]) {
//             addRewardPicture(page, *look.layers[k], kPictureAt, 0.8f, 2 + static_cast<int>(k));
//         }
//     }
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

class TextDictionary;
class xTemplateData;
namespace eng {
class Node;
class Sprite;
}  // namespace eng

// One reward, whichever list it came from.
struct RewardGift {
    int32_t type = 0;    // rules::GiftKind
    int32_t number = 0;  // the item, hero or beast number, or the divine item's kind
    int32_t count = 0;
    int32_t level = 0;  // a dragon stone's level
};

struct RewardPicture {
    std::string path;
    std::optional<eng::Rect> cell;  // a cell of a sheet, in image pixels
    float scale = 1.0f;
    float turnDegrees = 0;  // turned by this much every 1.5 s, for ever; 0 stands still
};

// What a line says beside its words, for a card that colours its lines.
enum class RewardTone : uint8_t {
    Plain,
    Stat,         // what the reward adds to a hero: an equipment's stats, a soul's attribute
    Description,  // the item's own description
};

struct RewardLine {
    std::string text;
    RewardTone tone = RewardTone::Plain;
};

struct RewardLook {
    std::array<std::optional<RewardPicture>, 3> layers;  // drawn in this order, the first at the bottom
    std::string count;                                   // on the reward's icon; empty for none
    std::string name;
    RewardLine line1;
    RewardLine line2;
    std::string stats;  // equipment: its stat line (tone Stat) and its job line
    std::string job;
    // A hero: the six figures, caption and value.
    std::array<std::string, 6> heroLabels;
    std::array<std::string, 6> heroValues;
};

// Where two cards word or picture a reward differently.
struct RewardLookStyle {
    enum class HeroPicture : uint8_t {
        Portrait,  // the hero's first image at 0.82
        Figure,    // its second image
    };
    HeroPicture heroPicture = HeroPicture::Portrait;
    // The first line of equipment: the text of the key, formatted with the strengthen level (0: a new item)
    // when `equipmentLevel` says so.
    std::string_view equipmentKey = "gamblerewardinfopopup_000";
    bool equipmentLevel = false;
    // The first line of the fifth item category.
    std::string_view fifthCategoryKey = "gamblerewardinfopopup_001";
    // A craft scroll describes what it makes (else what it is for); descriptions are written through this format.
    bool craftScrollMakes = false;
    std::string_view descriptionFormat = "%s";
};

// The look of one reward. A kind outside the shared gift kinds, or an item or hero without its row, leaves it
// empty; an item category without pictures (7, 8, 10 and on) shows only the item's name.
RewardLook rewardLook(const RewardGift& gift, const xTemplateData& store, const TextDictionary& texts,
                      const RewardLookStyle& style = {});

// Adds a picture of a look to the parent, centred on the design point, at its scale times `scale`, turning as
// it says; null when the picture is missing.
eng::Sprite* addRewardPicture(eng::Node& parent, const RewardPicture& picture, eng::Vec2 at, float scale, int z);
