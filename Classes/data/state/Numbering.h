// How the game's numbers are built from their parts. An item template number is category × 10000 + index,
// an own item number is template number × 1000 + serial; a pet number is degree × 1000 + index and an own
// pet number pet number × 100 + serial; a dungeon number is region × 1000 + kind × 100 + index.
#pragma once

#include <cstdint>

namespace numbering {

// Item categories (the template number's ten-thousands).
enum ItemCategory : int32_t {
    kEquipment = 1,     // one own item per piece, a new serial each time
    kConsumable = 2,    // stacks; the bag shows slots of at most 50
    kCraftScroll = 3,   // stacks; the bag shows one slot per piece
    kEmblemScroll = 4,  // stacks; one slot per piece
    kStackedFifth = 5,  // stacks; one slot per piece
    kDragonStone = 6,
    kSoul = 9,  // never shown in the bag
};

inline constexpr int32_t kConsumableStack = 50;

constexpr int32_t itemCategory(int32_t templateNo) {
    return templateNo / 10000;
}
constexpr int32_t itemIndex(int32_t templateNo) {
    return templateNo % 1000;
}
constexpr int32_t ownItemNo(int32_t templateNo, int32_t serial) {
    return templateNo * 1000 + serial;
}
constexpr int32_t ownItemTemplate(int32_t ownItemNo) {
    return ownItemNo / 1000;
}
constexpr int32_t ownItemSerial(int32_t ownItemNo) {
    return ownItemNo % 1000;
}
constexpr int32_t ownItemCategory(int32_t ownItemNo) {
    return ownItemNo / 10000000;
}

constexpr int32_t petDegree(int32_t petNo) {
    return petNo / 1000;
}
constexpr int32_t ownPetNo(int32_t petNo, int32_t serial) {
    return petNo * 100 + serial;
}
constexpr int32_t ownPetPetNo(int32_t ownPetNo) {
    return ownPetNo / 100;
}
constexpr int32_t ownPetDegree(int32_t ownPetNo) {
    return ownPetNo / 100000;
}

constexpr int32_t divineBeastDegree(int32_t beastNo) {
    return beastNo / 1000;
}

enum DungeonKind : int32_t { kNormal = 0, kBoss = 1, kUnderground = 2, kTower = 3 };

inline constexpr int32_t kFirstRegion = 10;
inline constexpr int32_t kDungeonsPerRegionKind = 30;

constexpr int32_t dungeonNo(int32_t region, int32_t kind, int32_t index) {
    return region * 1000 + kind * 100 + index;
}
constexpr int32_t dungeonRegion(int32_t dungeonNo) {
    return dungeonNo / 1000;
}
constexpr int32_t dungeonKind(int32_t dungeonNo) {
    return dungeonNo % 1000 / 100;
}
constexpr int32_t dungeonIndex(int32_t dungeonNo) {
    return dungeonNo % 100;
}

}  // namespace numbering
