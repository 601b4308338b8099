// The pet upbringing scene (scene 54), the hub of the pet screens: the player's pets in a paged strip of
// slots along the bottom, the chosen pet's picture and stats, equipping, buying further slots for ruby, the
// raising actions (upbringing with gold or ruby, the property change behind its cut animation, the entry to
// the reincarnation popup) and the tab bar to the other pet screens. The list and the equip and slot
// requests live in PetUpbringingRootLayer.cpp, the raising actions in PetRaising.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/PetArgs.h"
#include "Common/widgets/XBaseEffectUI.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "data/rules/Pets.h"
#include "engine/animation/AnimationNode.h"
#include "pet/PetCutAnimation.h"
#include "pet/PetInfoSpriteLayer.h"
#include "pet/PetTopButtonLayer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class PetInfoLayer;
class PetReincarnationPopup;
class XBaseProgressCircleLayer;
class XBaseTutorialUI;
struct xOwnPet;

class PetUpbringingRootLayer : public XBaseLayer,
                               public eng::AnimationListener,
                               public XBaseScrollLayerDelegate,
                               public XBaseTakeIconLabelLayerDelegate,
                               public XBaseEffectUIDelegate,
                               public PetInfoSpriteLayerDelegate,
                               public petTopButtonTouchedDelegate {
  public:
    // The fixed buttons.
    static constexpr int kCloseTag = 0;
    static constexpr int kHelpTag = 1;
    static constexpr int kLeftArrowTag = 8;
    static constexpr int kRightArrowTag = 9;
    static constexpr int kSummonTag = 10;
    static constexpr int kUpbringTag = 11;
    static constexpr int kHighUpbringTag = 12;
    static constexpr int kEquipTag = 13;
    static constexpr int kUnequipTag = 14;
    static constexpr int kChangePropertyTag = 15;
    static constexpr int kReincarnationTag = 16;
    // A list cell's tag is its list position + 100.
    static constexpr int kCellTagBase = 100;
    static constexpr int kCutAnimationId = 0;
    // What the busy indicator's end leads to.
    enum class Pending { None = 0, Upbring = 1, ChangeProperty = 2 };

    static constexpr const char* kRequestEquip = "requestEquipPet";
    static constexpr const char* kRequestUnlockSlot = "requestUnlockPetSlot";
    static constexpr const char* kRequestUpbring = "requestUpbringPet";
    static constexpr const char* kRequestChangeProperty = "requestChangeProperty";

    static eng::RefPtr<eng::Scene> scene(const scenes::PetUpbringing& args);
    PetUpbringingRootLayer();  // use scene()
    ~PetUpbringingRootLayer() override;
    bool initLoadData(int ownPetNo);

    // The handlers, as a touch calls them.
    void petButtonTouched(int tag);
    void petLockButtonTouched(int tag);
    void leftArrowButtonTouched(int tag);
    void rightArrowButtonTouched(int tag);
    void equipButtonTouched(int tag);
    void unEquipButtonTouched(int tag);
    void petSummonButtonTouched(int tag);
    void upbringButtonTouched(int tag);
    void highUpbringButtonTouched(int tag);
    void changePropertyButtonTouched(int tag);
    void highChangePropertyButtonTouched(int tag);

    // Delegates.
    void petTouched(eng::Node* layer, int ownPetNo) override;
    void petTopButtonTouched(eng::Node* bar, int tab) override;
    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;
    void OnAnimSectionEnd(int id, const std::string& section) override;
    void endUIEffect(XBaseEffectUI* effect) override;
    void endTakeIconLabelAnimation(XBaseTakeIconLabelLayer* layer) override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    // Touches, tabs and leaving are refused while anything is open, waiting or running.
    bool isSceneMoveEnable() const { return IsTouchEnable(); }

    // Shows the daily count and prices of the pet at that list position, refilling its count on a new day.
    void refreshUpbringPrice(int index);
    // Adds gained experience to the pet at that list position and raises its level, with a level-up effect
    // for each level passed.
    void addExpPet(int index, int64_t exp);

    // What the tests look at.
    int selectedIndex() const { return selectedIndex_; }
    const xOwnPet* selectedPet() const;
    int pageCount() const { return pageCount_; }
    int currentPage() const;
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    PetTopButtonLayer* tabBar() const { return tabBar_.get(); }
    PetInfoSpriteLayer* pictureLayer() const { return picture_.get(); }
    PetInfoLayer* statsLayer() const { return stats_.get(); }
    PetReincarnationPopup* reincarnationPopup() const { return reincarnation_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    // The cell sprite of a list position (tag position + 100), on its page.
    eng::Sprite* cell(int index) const;
    eng::Node* equippedMark(int index) const;
    eng::Sprite* selectionFrame(int page) const;
    eng::Label* priceLabel(int row) const { return priceLabels_[static_cast<size_t>(row)]; }
    eng::AnimationNode* cutAnimation() const { return cut_.node(); }
    XBaseProgressCircleLayer* progress() const { return progress_.get(); }
    XBaseTakeIconLabelLayer* experienceLabel() const { return gainedExperience_.get(); }
    bool isWaiting() const { return waiting_; }
    bool isChangeAnimationRunning() const { return changeRunning_; }
    bool isEffectRunning() const { return effectRunning_; }
    bool hasAnswerArrived() const { return cut_.hasAnswerArrived(); }
    Pending pending() const { return pending_; }
    int levelUpsShown() const { return levelUpsShown_; }
    // The price panel's rows: left, gold, price, level needed, none left.
    enum PriceRow { kLeftRow = 0, kGoldRow = 1, kPriceRow = 2, kLevelRow = 3, kNoneLeftRow = 4 };

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    struct Cell {
        eng::Node* page = nullptr;
        eng::Sprite* sprite = nullptr;
        eng::Node* equipped = nullptr;
    };

    // The list (PetUpbringingRootLayer.cpp).
    void initBgSprite();
    void initCenterPetSummon();
    void initPetEqupButtonSprite();
    void initArrowButtonSprite();
    void initPageScrollBg();
    void initScrollLayerClip(int page);
    eng::RefPtr<eng::Layer> setPetListLayer(int page);
    void refreshArrowButton();
    void refreshEquipButton(int ownPetNo);
    void redrawAfterEquip();
    void rebuildList();
    void askSlotPurchase(const rules::PetSlotPurchase& purchase);
    void slotPurchaseConfirmed(const rules::PetSlotPurchase& purchase);
    void requestEquipPet(int32_t ownPetNo);
    void requestUnlockPetSlot(int32_t slotCount, int64_t ruby);
    void leaveForTab(int tab);
    void onViewPopup(const std::string& message, const std::string& buttonLabel, Messages::Continuation then = {});

    // The raising actions (PetRaising.cpp).
    void initUpbringButtonSet();
    void initPetChangePropertyButton();
    void showUpbringButtons(bool shown);
    void upbringConfirmed();
    void changePropertyConfirmed();
    void requestUpbringPet(int32_t ownPetNo, rules::UpbringPay pay, int32_t gold, int32_t ruby);
    void requestChangeProperty(int32_t ownPetNo);
    void applyUpbringAnswer(const HttpResponsePacket& answer);
    void applyChangePropertyAnswer(const HttpResponsePacket& answer);
    void visibleProgress();
    void progressAniEnd();
    void reincarnationClosed();
    xOwnPet* petAt(int index);

    int selectedIndex_ = 0;
    bool firstSelection_ = true;
    int pageCount_ = 1;
    int shownPage_ = 0;
    std::vector<Cell> cells_;
    std::vector<eng::Sprite*> selectionFrames_;
    std::vector<eng::RefPtr<eng::Layer>> pageLayers_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;

    eng::RefPtr<PetTopButtonLayer> tabBar_;
    eng::RefPtr<PetInfoSpriteLayer> picture_;
    eng::RefPtr<PetInfoLayer> stats_;
    eng::RefPtr<XBaseProgressCircleLayer> progress_;
    eng::RefPtr<XBaseTakeIconLabelLayer> gainedExperience_;
    eng::RefPtr<XBaseEffectUI> effects_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    pet::PetCutAnimation cut_;
    std::array<eng::Label*, 5> priceLabels_{};
    std::array<eng::Label*, 2> upbringCaptions_{};

    // The raising state.
    bool waiting_ = false;
    Pending pending_ = Pending::None;
    bool busyShown_ = false;
    bool changeRunning_ = false;
    bool effectRunning_ = false;
    int levelUpsShown_ = 0;

    // The reincarnation popup, while it is open, and its close handler.
    ClosedHandler reincarnationEvents_;
    eng::RefPtr<PetReincarnationPopup> reincarnation_;
};
