// The plating popup over the equipment hub: it raises the plating level of the item a hero wears in one
// slot by one, for the materials of the item's current level, with no gold and no chance of failure. It
// says what is missing and where it drops, leads to the dungeon map for a material within reach (never for
// the first, which is only bought), previews the stats of the next level and plates. Plating is applied at
// once and then sent; its answer can only report an error.
//
// It reports its close to the hub with one of its Codes: closed (also after plating), or switch to crafting.
#pragma once

#include <cstdint>

#include "hero/EquipRecipePopup.h"

// One plating material as the popup shows it.
using PlatingItemMatterialInfo = rules::RecipeMaterial;

class PlatingRootLayer : public EquipRecipePopup {
  public:
    static constexpr const char* kRequestTag = "RequestPLATINGPOPUP";
    // The codes of its close's result.
    enum Code { kClosed = 1, kToCrafting = 2 };

    // Too low: the player is below the level's `mainherolevel`; at the highest: the item is at
    // `maxplatinglevel`.
    using PlatingState = RecipeState;

    explicit PlatingRootLayer(XBasePopupDelegate* delegate) : EquipRecipePopup(delegate) {}
    static eng::RefPtr<PlatingRootLayer> create(XBasePopupDelegate* delegate, int heroNo, int slotType, int ownItemNo,
                                                int firstMaterialNo, int platingLevel);

    void mainButtonTouched(int tag) override;
    void requestApiPlating(int heroNo, int ownItemNo);

    int32_t platingLevel() const { return platingLevel_; }
    const PlatingItemMatterialInfo& material(int place) const { return recipe_.materials[static_cast<size_t>(place)]; }

  private:
    bool init(int heroNo, int slotType, int ownItemNo, int firstMaterialNo, int platingLevel);
    void initLoadData();
    void refreshRightText();
    void refreshMainButton();
    std::string completeItemRightText(int32_t level) const;

    void stateChanged() override {
        refreshRightText();
        refreshMainButton();
    }
    void otherTabTouched() override { startClose(kToCrafting); }
    void commit() override;
    void closing(int code) override;

    int heroNo_ = 0;
    int slotType_ = 0;
    int32_t ownItemNo_ = 0;
    int32_t itemNo_ = 0;
    int32_t firstMaterialNo_ = 0;
    int32_t platingLevel_ = 0;
    int32_t clearedNormal_ = 0;
    int32_t enterableBoss_ = 0;
    int32_t neededLevel_ = 0;
};
