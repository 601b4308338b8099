// What the beast screens show alike of a beast: its picture, its name's colour by degree, the face of a
// hero, and the bobbing that keeps the beasts from moving in step.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Node;
}  // namespace eng

namespace divinebeast {

// "Character/da_%d.png" of the beast number.
std::string beastPicture(int32_t beastNo);
// The grade colours by degree 1 to 4; `other` for any other degree.
eng::Color3B degreeColor(int32_t degree, eng::Color3B other = eng::Color3B::kWhite);
// The face of a hero (its row's imgpath2), empty without the row.
std::string heroFace(int32_t heroNo);
// The temple's bobbing: a time of 0.1 × (a random integer mod 5), so the beasts do not move in step.
void bobOutOfStep(eng::Node& node);

}  // namespace divinebeast
