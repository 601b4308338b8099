// The crafting popup over the equipment hub: it turns the item a hero wears in one slot into the next item
// of its line. The recipe's scroll and materials stand around the product; the popup says what is missing
// and where it drops, leads to the dungeon map for a material within reach, previews the product's stats,
// and crafts. Crafting is applied at once (materials, scroll, the item's new number and level, the hero's
// slot, the make collection) and then sent; its answer can only report an error.
//
// It reports its close to the hub with one of its Codes: closed (also after crafting), or switch to plating.
#pragma once

#include <cstdint>

#include "hero/EquipRecipePopup.h"

// One ingredient (the scroll, a material) or the product, as the popup shows it.
using EquipMakeItemMatterialInfo = rules::RecipeMaterial;

class EquipMakeRootLayer : public EquipRecipePopup {
  public:
    static constexpr const char* kRequestTag = "RequestEquipMake";
    // The codes of its close's result.
    enum Code { kClosed = 1, kToPlating = 3 };

    // Too low: the hero is below the product's level. Never at the highest.
    using MakeState = RecipeState;

    explicit EquipMakeRootLayer(XBasePopupDelegate* delegate) : EquipRecipePopup(delegate) {}
    static eng::RefPtr<EquipMakeRootLayer> create(XBasePopupDelegate* delegate, int heroNo, int slotType, int ownItemNo,
                                                  int scrollItemNo);

    void mainButtonTouched(int tag) override;
    void topPlatingButtonTouched(int tag);
    void topEquipMakeButtonTouched(int /*tag*/) {}

    int32_t productNo() const { return productNo_; }
    int32_t levelDrop() const { return levelDrop_; }
    const EquipMakeItemMatterialInfo& ingredient(int place) const {
        return recipe_.materials[static_cast<size_t>(place)];
    }

  private:
    bool init(int heroNo, int slotType, int ownItemNo, int scrollItemNo);
    void initLoadData();
    void refreshRightText();
    void refreshMainButton();
    std::string completeItemRightText(int32_t itemNo, int32_t level) const;

    void stateChanged() override {
        refreshRightText();
        refreshMainButton();
    }
    void otherTabTouched() override { topPlatingButtonTouched(kPlatingTabTag); }
    void commit() override;
    void closeTouched() override;
    void closing(int code) override;

    int heroNo_ = 0;
    int slotType_ = 0;
    int32_t ownItemNo_ = 0;
    int32_t baseItemNo_ = 0;
    int32_t scrollItemNo_ = 0;
    int32_t productNo_ = 0;
    int32_t clearedNormal_ = 0;
    int32_t enterableBoss_ = 0;
    int32_t levelDrop_ = 0;
};
