// How a reward box of the dice gamble looks, worked out apart from drawing: up to three pictures, each with its
// scale and its turn, and the count label. The box strip and the box's detail popup draw the same.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

class TextDictionary;
class xTemplateData;
struct xGambleRewardData;

struct GambleBoxPicture {
    std::string path;
    std::optional<eng::Rect> cell;  // a cell of a sheet, in image pixels
    float scale = 1.0f;
    float turnDegrees = 0;  // turned by this much every 1.5 s, for ever; 0 stands still
};

struct GambleBoxLook {
    std::array<std::optional<GambleBoxPicture>, 3> layers;
    std::string count;  // empty: no count label
};

// The look of one box. Any kind outside the shared reward kinds, or an item or hero without its row, leaves it
// empty.
GambleBoxLook gambleBoxLook(const xGambleRewardData& reward, const xTemplateData& store, const TextDictionary& texts);

namespace eng {
class Node;
}

// Adds a picture of a look to the parent, centred on the design point, at its scale times `scale`, turning as
// it says; null when the picture is missing.
eng::RefPtr<eng::Node> addGamblePicture(eng::Node& parent, const GambleBoxPicture& picture, eng::Vec2 at, float scale,
                                        int z);

// What the box's detail popup says: the name and two lines, and for equipment its stat and job lines below.
struct GambleRewardDetail {
    std::string name;
    std::string line1;
    std::string line2;
    std::string stats;  // equipment: at (336, 230)
    std::string job;    // equipment: at (336, 290)
    // A hero: the six figures, label and value, in two columns.
    std::array<std::string, 6> heroLabels;
    std::array<std::string, 6> heroValues;
};
GambleRewardDetail gambleRewardDetail(const xGambleRewardData& reward, const xTemplateData& store,
                                      const TextDictionary& texts);
