// The soul tab (scene 13): the eight soul slots of the hero chosen on the strip, in two columns of four around
// the hero's figure, and the panel of the chosen slot (the soul's name, level and experience, its bonuses and
// a footnote) with the buttons its state offers: equip through the soul picker, take the soul off, or feed it
// in the absorber. Every change of souls ends with the tab built again on the same hero and slot. The strip,
// the tabs, the right tab and the answers are the frame's.
#pragma once

#include <array>
#include <vector>

#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/HeroArgs.h"
#include "hero/HeroScrollView.h"
#include "hero/HeroTabRootLayer.h"
#include "hero/SoulCharacterInfo.h"

class SoulAbsorberRootLayer;
class SoulBagRootLayer;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

class SoulEquipRootLayer : public HeroTabRootLayer {
  public:
    static constexpr int kShopTag = 9;
    static constexpr int kSlotTagBase = 18;  // slots 1 to 8: 18 to 25
    static constexpr int kEquipTag = 26;
    static constexpr int kAbsorbTag = 27;
    static constexpr int kUnequipTag = 28;
    static constexpr int kUnequipCentreTag = 29;
    static constexpr int kPopupZ = 100;
    static constexpr const char* kRequestTag = "soulUnEquip";

    static eng::RefPtr<eng::Scene> scene(const scenes::SoulEquip& args);
    SoulEquipRootLayer();
    ~SoulEquipRootLayer() override;
    bool initLoadData(const scenes::SoulEquip& args);

    // The handlers of the tab's own buttons.
    void inventorySoulTouched(int tag);
    void equipButtonTouched(int tag);
    void absorberButtonTouched(int tag);
    void unEquipButtonTouched(int tag);
    void unEquipCenterButtonTouched(int tag);
    void soulShopButtonTouched(int tag);

    // What the tests look at.
    int chosenSlot() const { return chosen_; }
    const SoulCharacterInfo& info(int heroIndex) const { return infos_[static_cast<size_t>(heroIndex)]; }
    const SoulSlotInfo& chosenSlotInfo() const;
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* titleLabel() const { return title_; }
    eng::Label* panelLabel(int row) const { return panel_[static_cast<size_t>(row)]; }
    eng::Label* noneLabel() const { return none_; }
    SoulBagRootLayer* picker() const { return picker_.get(); }
    SoulAbsorberRootLayer* absorber() const { return absorber_.get(); }
    eng::Sprite* lockOf(int slot) const { return slots_[static_cast<size_t>(slot)].lock; }

  protected:
    void heroChanged(int oldIndex) override;
    void pushReturnRecord() override;
    bool isPopupOpen() const override { return picker_ || absorber_; }
    void addTutorialAnchors(XBaseTutorialUI& tutorial) override;
    bool stripLockedByTutorial() const override;
    void rebuildScreen() override;

  private:
    struct SlotNodes {
        eng::Sprite* background = nullptr;
        eng::Sprite* ring = nullptr;
        eng::Sprite* frame = nullptr;
        eng::Sprite* badge = nullptr;
        eng::Label* level = nullptr;
        eng::Sprite* lock = nullptr;
    };

    void buildScreen(bool slideIn);
    void buildButtons();
    void buildPanel();
    void showHero(int index);
    void showSlots();
    void setRightBottomButtonType(SoulSlotState state);
    void setRightScrollLayerReset(int slot);
    void visibleBagPopUp(int slot);
    void visibleAbsorberLayerPopup(const xOwnHero& hero);
    bool unEquipButtonTouchedVisibleNoUnEquipPopup();
    void takeOff();
    void popupOpened();
    void popupClosed();
    void rebuild();
    void requestSoulEquip(const xOwnHero& hero);
    static bool tutorialStepIsEquip();

    int chosen_ = 0;
    std::vector<SoulCharacterInfo> infos_;
    std::array<SlotNodes, rules::kSoulSlots> slots_{};
    eng::Label* name_ = nullptr;
    eng::Label* job_ = nullptr;
    eng::Label* title_ = nullptr;
    std::array<eng::Label*, 3> panel_{};
    eng::Label* none_ = nullptr;
    eng::RefPtr<HeroScrollView> textBox_;
    // Each popup reports its close to a handler of its own.
    ClosedHandler pickerEvents_;
    ClosedHandler absorberEvents_;
    eng::RefPtr<SoulBagRootLayer> picker_;
    eng::RefPtr<SoulAbsorberRootLayer> absorber_;
};
