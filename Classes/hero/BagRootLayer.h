// The bag (scene 8): the player's bag slots as pages of 3 x 5 boxes, a detail panel for the chosen box and one
// action button whose meaning follows the choice. The plain bag sells items, breaks dragon stones, changes
// weapons with a ticket and buys more open slots; as a picker (opened by the equipment hub or the dragon stone
// tab for an empty slot of a hero) it lists only what fits and equips the chosen item. Every action that
// stays in the bag ends by building the plain bag again on the same box.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/popups/XBasePopupWindow.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "data/rules/Bag.h"
#include "data/state/OwnRecords.h"
#include "hero/BagDetail.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class WeaponChangePopup;
class XBaseTutorialUI;

class BagRootLayer : public XBaseLayer,
                     public XBaseScrollLayerDelegate,
                     public XBaseScrollLayerExtDelegate,
                     public XBaseCharacterInfoTouchedDelegate,
                     public XBaseTakeIconLabelLayerDelegate {
  public:
    // What the action button does for the current choice.
    enum class BagActionMode { Nothing = 0, EmptyBox = 1, Sell = 2, OpenSlots = 3, Equip = 4, Decompose = 5 };
    // The bag's questions and notices; closing a notice with its close mark counts as reading it.
    enum class BagPopupKind {
        None = 0,
        Sell = 1,
        OpenSlots = 2,
        RubyShortage = 4,
        PageBonus = 5,
        LastSlot = 6,
        SaleRefused = 7,
        Decompose = 8,
        DecomposeResult = 9,
    };

    static constexpr int kActionTag = 11;
    static constexpr int kChangeTag = 12;
    static constexpr int kHelpTag = 13;
    static constexpr int kCloseTag = 14;
    // A box's tag is 5 × its index; its pieces take the tags above it.
    static constexpr int kTagsPerBox = 5;
    static constexpr int kTagsPerPage = rules::kBagBoxesPerPage * kTagsPerBox;
    static constexpr const char* kSellTag = "RequestSellItem";
    static constexpr const char* kUnlockTag = "RequestUnlockSlot";
    static constexpr const char* kEquipTag = "RequestEquipHero";
    static constexpr const char* kStoneEquipTag = "RequestDragonStoneEquip";
    static constexpr const char* kWeaponChangeTag = "RequestWeaponChagne";
    static constexpr const char* kDecomposeTag = "RequestDragonStoneDecomposition";

    static eng::RefPtr<eng::Scene> scene(const scenes::Bag& args);

    BagRootLayer();  // use scene()
    ~BagRootLayer() override;
    bool initLoadData(const scenes::Bag& args);

    // The handlers, as a touch calls them.
    void selectIconTouched(int tag);
    void sellButtonTouched(int tag);
    void changeButtonTouched(int tag);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;

    // Input is open: no message, window, help, busy circle or request, the bag idle and staying.
    bool isSceneMoveEnable() const { return IsTouchEnable(); }

    // What the tests look at.
    bool isPicker() const { return picker_; }
    int selectedTag() const { return selectedTag_; }
    int selectedIndex() const { return selectedTag_ < 0 ? -1 : selectedTag_ / kTagsPerBox; }
    BagActionMode actionMode() const { return mode_; }
    BagPopupKind popupKind() const { return popupKind_; }
    int currentPage() const;
    int pageCount() const { return pages_.pages; }
    int openBoxes() const { return pages_.openBoxes; }
    int itemCount() const { return itemCount_; }
    bool hasTicket() const { return hasTicket_; }
    const std::vector<xOwnItem>& pickerList() const { return pickerList_; }
    const std::optional<rules::SlotPurchase>& slotPurchase() const { return purchase_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* actionLabel() const { return actionLabel_; }
    eng::Label* counterLabel() const { return counter_; }
    eng::Label* pageLabel() const { return pageLabel_; }
    eng::Label* titleLabel() const { return title_; }
    eng::Label* detailLabel(int row) const { return details_[static_cast<size_t>(row)]; }
    eng::Sprite* selectionFrame() const { return selection_; }
    eng::Sprite* previousArrow() const { return previous_; }
    eng::Sprite* nextArrow() const { return next_; }
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    WeaponChangePopup* weaponChange() const { return weaponChange_.get(); }
    XBaseTakeIconLabelLayer* goldIcon() const { return goldIcon_.get(); }
    // The count label of a box (tag 5 i + 2) and its image (5 i + 4), on the box's page.
    eng::Label* boxCount(int index) const;
    eng::Node* boxImage(int index) const;
    // The frame of a box (tag 5 i), which takes its touches.
    eng::Sprite* boxFrame(int index) const;

    // The status panel, the weapon-change window and the gold's rise.
    void characterInfoTouched(eng::Node* frame, int tag) override;
    // The weapon-change window: its change button with the chosen weapon, its close button, its close.
    void weaponChangeConfirmed(int32_t target);
    void weaponChangeDismissed();
    void weaponChangeClosed();
    void endTakeIconLabelAnimation(XBaseTakeIconLabelLayer* layer) override;
    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    struct Box {
        eng::Node* page = nullptr;
        ButtonSet::Button* frame = nullptr;
        eng::Sprite* lock = nullptr;
        eng::Node* image = nullptr;
        eng::Label* count = nullptr;
    };

    // Building.
    void buildScreen();
    void buildPages(int firstPage);
    eng::RefPtr<eng::Layer> buildPage(int page);
    void buildDetail();
    void refreshArrows();
    // The own item of a box, or null for an empty box.
    const xOwnItem* itemAt(int index) const;
    int countAt(int index) const;

    // Selection and the detail panel.
    void showSelection(int tag);
    void showAction(BagActionMode mode, bool shown, bool besideChange, std::string_view label, bool change);
    void showDetail(const BagDetail& detail);
    void selectLockedBox(int index);

    // Actions.
    void askSale();
    void sellConfirmed();
    void onEndSellEffect();
    void askSlotOpening();
    void slotOpeningConfirmed();
    void applySlotOpening();
    void equipSelected();
    void closeHeroEquip();
    void askDecomposition();
    void decompositionConfirmed();
    void applyDecompositionAnswer(const HttpResponsePacket& answer);
    void onEndDecompositionEffect();
    void WeaponChangePopupInit(const xOwnItem& source);
    void rebuild();
    void setIdle(bool idle);

    // Messages.
    void onViewPopup(BagPopupKind kind, const std::string& message, const std::string& buttonLabel);
    void popupAnswered(BagPopupKind kind, Messages::Answer answer);
    void lockScrolling(bool locked);

    scenes::Bag args_;
    bool picker_ = false;
    std::vector<xOwnItem> pickerList_;
    rules::BagPages pages_;
    int itemCount_ = 0;
    int firstPage_ = 0;
    int selectedTag_ = -1;
    BagActionMode mode_ = BagActionMode::Nothing;
    BagPopupKind popupKind_ = BagPopupKind::None;
    std::optional<rules::SlotPurchase> purchase_;
    bool hasTicket_ = false;
    bool firstSelection_ = true;
    bool decomposing_ = false;
    bool idle_ = true;

    std::vector<Box> boxes_;
    std::vector<eng::RefPtr<eng::Layer>> pageLayers_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<XBaseScrollLayerExt> detail_;
    eng::RefPtr<XBaseCharacterInfo> statusFrame_;
    eng::RefPtr<XBaseTakeIconLabelLayer> goldIcon_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    WindowHandlers weaponEvents_{{.closed = [this](const PopupResult&) { weaponChangeClosed(); },
                                  .button1 = [this](const PopupResult& result) { weaponChangeConfirmed(result.code); },
                                  .closeButton = [this](const PopupResult&) { weaponChangeDismissed(); }}};
    std::unique_ptr<WeaponChangePopup> weaponChange_;  // after its handlers
    eng::Sprite* previous_ = nullptr;
    eng::Sprite* next_ = nullptr;
    eng::RefPtr<eng::Sprite> selectionHolder_;  // moves to the page of the chosen box
    eng::Sprite* selection_ = nullptr;
    eng::Label* counter_ = nullptr;
    eng::Label* pageLabel_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* actionLabel_ = nullptr;
    eng::Label* changeLabel_ = nullptr;
    std::array<eng::Label*, kBagDetailLines> details_{};
};
