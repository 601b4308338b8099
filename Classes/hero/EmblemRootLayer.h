// The emblem tab (scene 15): the four emblems of the hero chosen on the strip, each with its level as a
// picture of pieces, its bonus and its texts, and for the chosen emblem one thing at the bottom right: the
// upgrade button when the bag holds a fitting scroll, the shop button when the market sells one, or the
// grade of scroll it needs. The upgrade opens the emblem upgrade popup; after an upgrade the tab plays the
// new piece and builds itself again. The strip, the tabs, the right tab and the answers are the frame's.
#pragma once

#include <array>
#include <vector>

#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/HeroArgs.h"
#include "hero/EmblemCharacterInfo.h"
#include "hero/EmblemMakeRootLayer.h"
#include "hero/HeroScrollView.h"
#include "hero/HeroTabRootLayer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class EmblemRootLayer : public HeroTabRootLayer, public XBasePopupDelegate {
  public:
    static constexpr int kEmblemTagBase = 11;
    static constexpr int kUpgradeTag = 15;
    static constexpr int kShopTag = 105;
    static constexpr int kPieces = 5;

    static eng::RefPtr<eng::Scene> scene(const scenes::Emblem& args);
    EmblemRootLayer() : HeroTabRootLayer(HeroTab::Emblem) {}

    void emblemEmblemTouched(int tag);
    void upgradeButtonTouched(int tag);
    void shopButtonTouched(int tag);
    void endClosePop(eng::Node* layer, const PopupResult& result) override;

    // What the tests look at.
    int selectedSlot() const { return selectedSlot_; }
    const EmblemCharacterInfo& info(int heroIndex) const { return infos_[static_cast<size_t>(heroIndex)]; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* titleLabel() const { return title_; }
    eng::Label* statLabel() const { return texts_[0]; }
    eng::Label* infoLabel() const { return info_; }
    eng::Label* actionLabel() const { return actionLabel_; }
    eng::Sprite* piece(int heroIndex, int slot, int k) const {
        return nodes_[static_cast<size_t>(heroIndex)][static_cast<size_t>(slot)].pieces[static_cast<size_t>(k)];
    }
    eng::Sprite* upgradeMark(int heroIndex, int slot) const {
        return nodes_[static_cast<size_t>(heroIndex)][static_cast<size_t>(slot)].mark;
    }
    EmblemMakeRootLayer* popup() const { return popup_.get(); }
    bool isUpgradePopupFlag() const { return upgradePopupOpen_; }

  protected:
    void heroChanged(int oldIndex) override;
    void pushReturnRecord() override;
    bool isPopupOpen() const override { return upgradePopupOpen_; }
    void addTutorialAnchors(XBaseTutorialUI& tutorial) override;
    bool stripLockedByTutorial() const override;
    void rebuildScreen() override;

  private:
    // One emblem of one hero: its selection frame, upgrade mark, bonus label and five pieces.
    struct SlotNodes {
        eng::Sprite* frame = nullptr;
        eng::Sprite* mark = nullptr;
        eng::Label* bonus = nullptr;
        std::array<eng::Sprite*, kPieces> pieces{};
    };
    using HeroNodes = std::array<SlotNodes, rules::kEmblemSlots>;

    bool initLoadData(const scenes::Emblem& args);
    void buildScreen(bool slideIn);
    void emblemEmblemInit();
    void buildRightSide();
    void showHero(int heroIndex, bool shown);
    void setRightScrollLayerReset();
    void setRightBottomButtonType(rules::EmblemScrollState state);
    void applyTutorialStep();
    void visibleMakePopUp(int slot);
    void playUpgradedPiece();
    void endClosePopEmblemActionEnd();
    const EmblemSlotInfo& slotInfo(int slot) const;
    int32_t selectedKind() const { return rules::kEmblemSlotKinds[static_cast<size_t>(selectedSlot_)]; }
    static bool tutorialStepIsUpgrade();

    std::vector<EmblemCharacterInfo> infos_;
    std::vector<HeroNodes> nodes_;
    std::vector<eng::Sprite*> heroImages_;
    int selectedSlot_ = 0;
    bool upgradePopupOpen_ = false;
    bool rebuildStarted_ = false;
    eng::RefPtr<EmblemMakeRootLayer> popup_;
    eng::RefPtr<eng::Node> topFrame_;
    eng::RefPtr<HeroScrollView> textBox_;
    eng::Label* name_ = nullptr;
    eng::Label* job_ = nullptr;
    eng::Label* title_ = nullptr;
    std::array<eng::Label*, 2> texts_{};  // the stat, then the detail
    eng::Label* info_ = nullptr;
    eng::Label* actionLabel_ = nullptr;
    eng::Sprite* upgradeIcon_ = nullptr;
};
