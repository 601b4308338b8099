// The dragon stone tab (scene 52): the six stone slots of the hero chosen on the strip around the hero's figure,
// the right panel of the chosen slot (title, level and properties) and the buttons the slot offers: the cave
// where stones drop, equipping a stone from the bag, taking the stone off, and the stone popup that opens,
// refines and strengthens it. Equipping and taking off are applied at once and then sent; the popup's
// requests are answered here and handed to it 0.5 s later. The strip, the tabs, the right tab and the
// errors-only answers are the frame's.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/HeroArgs.h"
#include "hero/DragonStoneCharacterInfo.h"
#include "hero/HeroTabRootLayer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class DragonStonePopup;
struct xDragonStoneOpen;
struct xDragonStoneRefine;
struct xDragonStoneStrengthen;

class DragonStoneRootLayer : public HeroTabRootLayer {
  public:
    static constexpr int kSlotTagBase = 600;
    static constexpr int kEquipTag = 25;
    static constexpr int kRefineTag = 26;
    static constexpr int kUnEquipTag = 27;
    static constexpr int kCaveTag = 28;
    static constexpr int kPopupZ = 101;
    static constexpr const char* kEquipRequestTag = "RequestUnEquipDragonStone";
    static constexpr const char* kRefineRequestTag = "RequestRefine";
    static constexpr const char* kStrengthenRequestTag = "RequestStrengthen";
    static constexpr const char* kOpenRequestTag = "RequestOpen";
    // The popup's result arrives this long after its answer.
    static constexpr double kResultDelay = 0.5;

    // slotType is the slot index 0 to 5 to show first (-1: the first); flag slides the top window in.
    static eng::RefPtr<eng::Scene> scene(const scenes::DragonStone& args);
    DragonStoneRootLayer();
    ~DragonStoneRootLayer() override;
    bool initLoadData(const scenes::DragonStone& args);

    // The stone's row number in the dragon stone table: kind × 1000 + level; 0 when the item is not owned.
    static int getDragonStoneInfoNo(int ownItemNo);

    // The handlers of the tab's own buttons.
    void dragonStoneToggleTouched(int tag);
    void equipButtonTouched(int tag);
    void refineButtonTouched(int tag);
    void unEquipButtonTouched(int tag);
    void undergroundButtonTouched(int tag);

    // Opens the stone popup on the selected slot's stone, on its refine tab or its strengthen tab, with the
    // properties whose lock argument is 1 locked.
    void visibleDragonStoneLayerPopup(bool refineTab, int lock1, int lock2, int lock3);

    // The popup's requests on a stone (an open names the property place it opens). Their answers are applied
    // to the player's records as they come, so that a popup closed or a screen left meanwhile loses nothing,
    // and handed to the popup for showing after kResultDelay.
    void postStoneRequest(std::string_view tag, std::string_view request, int32_t stoneOwnItemNo,
                          int32_t position = -1);
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void receiveDataOpen(std::shared_ptr<xDragonStoneOpen> record);
    void receiveDataRefine(std::shared_ptr<xDragonStoneRefine> record);
    void receiveDataStrengthen(std::shared_ptr<xDragonStoneStrengthen> record);

    // What the tests look at.
    int selectedSlot() const { return selectedSlot_; }
    const DragonStoneCharacterInfo& info(int heroIndex) const { return infos_[static_cast<size_t>(heroIndex)]; }
    const DragonStoneSlotInfo& chosenSlot() const;
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* titleLabel() const { return title_; }
    // 0 the subtitle, 1 to 3 the property lines.
    eng::Label* panelLabel(int row) const { return panel_[static_cast<size_t>(row)]; }
    eng::Label* nameLabel() const { return name_; }
    DragonStonePopup* popup() const { return popup_.get(); }
    eng::Sprite* stoneSprite(int heroIndex, int slot) const;
    eng::Sprite* lockSprite(int heroIndex, int slot) const;
    eng::Sprite* figurePiece(int heroIndex, int piece) const;
    eng::Sprite* selectionFrame() const { return selection_; }

  protected:
    void heroChanged(int oldIndex) override;
    void pushReturnRecord() override;
    bool isPopupOpen() const override { return popup_ != nullptr; }
    void addTutorialAnchors(XBaseTutorialUI& tutorial) override;
    bool tutorialForbidsHeroTap() const override;
    std::string_view heroTapSound() const override { return ""; }
    void rebuildScreen() override;

  private:
    // One hero's part of the board, slot by slot; pieces whose art is missing are null.
    struct SlotNodes {
        eng::Sprite* lock = nullptr;
        eng::Sprite* stone = nullptr;
        eng::Sprite* background = nullptr;
        eng::Sprite* emblem = nullptr;
        eng::Sprite* badge = nullptr;
        eng::Label* level = nullptr;
    };
    using HeroBoard = std::array<SlotNodes, rules::kDragonStoneSlotCount>;

    void buildScreen(bool slideIn);
    void buildFigures();
    void buildButtons();
    void dragonStoneSlotInit();
    void dragonStoneTextInit();
    void showBoard(int heroIndex, bool shown);
    void showSlot(int slot);
    void setRightScrollLayerColor(const DragonStoneSlotInfo& slot);
    void setRightBottomButtonType(rules::DragonStoneSlotState state);
    void setRightScrollLayerReset();
    void requestApiEquipAndUnEquip(const xOwnHero& hero);
    // Builds the tab again on the same hero and slot: at once without a slide, or with it from elsewhere.
    void reopen(int origin, bool slideIn);
    void popupClosed(const PopupResult& result);
    void removePopup();
    void applyResult(const xDragonStoneOpen& record);
    void applyResult(const xDragonStoneRefine& record);
    void applyResult(const xDragonStoneStrengthen& record);

    int selectedSlot_ = 0;
    // The stone of the popup's request on its way, and the property place an open opens.
    int32_t requestedStone_ = 0;
    int32_t requestedPosition_ = -1;
    std::vector<DragonStoneCharacterInfo> infos_;
    std::vector<HeroBoard> boards_;
    std::vector<std::array<eng::Sprite*, 3>> figures_;
    std::array<ButtonSet::Button*, rules::kDragonStoneSlotCount> slotBacks_{};
    eng::Sprite* selection_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* job_ = nullptr;
    eng::Label* title_ = nullptr;
    std::array<eng::Label*, 4> panel_{};
    std::array<eng::Label*, 5> buttonLabels_{};  // by tag - kEquipTag
    eng::RefPtr<eng::Node> topFrame_;
    eng::RefPtr<XBaseScrollLayerExt> textBox_;
    // Declared before the popup, which keeps a pointer to it.
    ClosedHandler popupEvents_{[this](const PopupResult& result) { popupClosed(result); }};
    eng::RefPtr<DragonStonePopup> popup_;
};
