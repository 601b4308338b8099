// The equipment hub (scene 11): one hero of the party at a time with its six equipment slots, name, job,
// stats and experience, the main pet and the hero's divine beast. The player equips and takes off items,
// and goes from here to the bag, the shops, the pet and beast screens, hero detail and hero teaching.
// The hero strip, the tabs, the right tab, the back stack and the answers are the tab frame's.
#pragma once

#include <array>
#include <vector>

#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/HeroArgs.h"
#include "engine/animation/AnimationNode.h"
#include "hero/HeroScrollView.h"
#include "hero/HeroTabRootLayer.h"
#include "hero/InventoryCharacterInfo.h"
#include "hero/RecipePopupLayer.h"

namespace eng {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace eng

class InventoryRootLayer : public HeroTabRootLayer, public XBasePopupDelegate, private eng::AnimationListener {
  public:
    static constexpr int kSlotTagBase = 16;
    static constexpr int kEquipTag = 22;
    static constexpr int kShopTag = 23;
    static constexpr int kBlackShopTag = 24;
    static constexpr int kCentreTakeOffTag = 25;
    static constexpr int kCraftTag = 26;
    static constexpr int kTakeOffTag = 27;
    static constexpr int kPetTag = 200;
    static constexpr int kDivineTag = 201;
    static constexpr int kTeachTag = 500;
    static constexpr int kDetailTag = 501;
    static constexpr const char* kEquipRequestTag = "RequestEquip";

    static eng::RefPtr<eng::Scene> scene(const scenes::Inventory& args);
    InventoryRootLayer() : HeroTabRootLayer(HeroTab::Inventory) {}

    // The handlers of the hub's own buttons.
    void inventoryInventoryTouched(int tag);
    void equipButtonTouched(int tag);
    void unEquipButtonTouched(int tag);
    void shopButtonTouched(int tag);
    void blackShopButtonTouched(int tag);
    void makeButtonTouched(int tag);
    void petButtonTouched(int tag);
    void divineTouched(int tag);
    void heroTransmissionButtonTouched(int tag);
    void heroDetailButtonTouched(int tag);

    // The crafting and the plating popups over the hub, for the item the hero wears in the slot.
    void visibleMakeLayerPopup(xOwnHero* hero, int slotType, int ownItemNo, int makeScroll);
    void visiblePlatingLayerPopup(xOwnHero* hero, int slotType, int ownItemNo, int platingItem, int platingLevel);
    void endClosePop(eng::Node* layer, const PopupResult& result) override;
    RecipePopupLayer* recipePopup() const { return recipePopup_.get(); }

    // What the tests look at.
    const InventoryCharacterInfo& info(int heroIndex) const { return infos_[static_cast<size_t>(heroIndex)]; }
    const InventorySlotInfo& selectedSlot() const;
    int selectedSlotIndex() const { return selectedSlot_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* panelTitle() const { return panelTitle_; }
    eng::Label* panelStatus() const { return panelStatus_; }
    eng::Label* nameLabel() const { return nameLabel_; }

  private:
    bool initScreen(const scenes::Inventory& args);
    void buildTopAndBottom();
    void buildPanel();
    void buildBottomButtons();
    void buildPetArea();
    void buildHeroPart();
    void showSlot(int displayIndex);
    void refreshPanel();
    void applyTutorialStep();
    void requestApiEquipAndUnEquip(const xOwnHero& hero);
    void reopen(float fadeSeconds);
    int32_t selectedSlotType() const;
    scenes::Inventory returnRecord() const;

    void heroChanged(int oldIndex) override;
    void pushReturnRecord() override;
    void rebuildScreen() override { reopen(0); }
    void addTutorialAnchors(XBaseTutorialUI& tutorial) override;
    void OnAnimSectionEnd(int id, const std::string& section) override;
    bool isPopupOpen() const override { return recipePopup_ != nullptr; }
    void openMakeFor(int32_t slotType);
    void openPlatingFor(int32_t slotType);
    void showRecipePopup(eng::RefPtr<RecipePopupLayer> popup, int32_t slotType);

    std::vector<InventoryCharacterInfo> infos_;
    int selectedSlot_ = 1;  // display index; the weapon
    eng::Node* topFrame_ = nullptr;
    eng::Node* bottomFrame_ = nullptr;
    eng::Node* heroPart_ = nullptr;
    eng::Label* nameLabel_ = nullptr;
    eng::Label* jobLabel_ = nullptr;
    std::array<eng::Label*, 4> statLabels_{};  // job, power, special, magic
    eng::ProgressTimer* experienceBar_ = nullptr;
    eng::Label* experienceLabel_ = nullptr;
    eng::Label* panelTitle_ = nullptr;
    eng::Label* panelDetail_ = nullptr;
    eng::Label* panelStatus_ = nullptr;
    eng::Label* ringLabel_ = nullptr;
    eng::Label* shopLabel_ = nullptr;
    eng::Sprite* craftIcon_ = nullptr;
    eng::RefPtr<HeroScrollView> panel_;
    std::array<eng::Node*, 6> markers_{};
    eng::RefPtr<eng::AnimationNode> petGlow_;
    eng::Sprite* heroPicture_ = nullptr;
    eng::RefPtr<RecipePopupLayer> recipePopup_;
    int32_t recipeSlotType_ = 0;
};
