// The frame that the beast info (80), item slot (81) and strengthen (82) screens share: the background and
// its animation, the top bar with the beast's name, degree and the arrows to the previous and next summoned
// beast, the left column with the hero slot and the three tabs, the beast's picture, the encyclopedia button
// back to the temple, help and close, and the one equip routine behind the hero slot and its picker (5032).
// A screen derives from it, calls buildFrame() first and startTutorial() last, and says how it is opened for
// a beast. The answers are the ladder's variant C for its own requests and for the ones applied before they
// were sent.
#pragma once

#include <cstdint>

#include "Common/AnswerLadder.h"
#include "Common/XBaseLayer.h"
#include "Common/popups/XBasePopupDelegate.h"

namespace eng {
class AnimationNode;
class Label;
class Sprite;
}  // namespace eng

class DivineEquipHeroPopup;
class XBaseTutorialUI;

class DivineBeastFrameLayer : public XBaseLayer {
  public:
    static constexpr int kHelpTag = 1;
    static constexpr int kCloseTag = 2;
    static constexpr int kLeftArrowTag = 3;
    static constexpr int kRightArrowTag = 4;
    static constexpr int kHeroSlotTag = 5;
    static constexpr int kEncyclopediaTag = 6;
    static constexpr int kInfoTab = 10;
    static constexpr int kThingsTab = 11;
    static constexpr int kStrengthTab = 12;
    static constexpr int kPickerZ = 100;
    static constexpr int kHelpZ = 102;
    static constexpr const char* kRequestEquip = "RequestBeastEquip";
    static constexpr const char* DIVINEANIMAL_BACK_EFFECT_ANI = "UIAnimation/beast_bottom_effect.sam";
    static constexpr const char* DIVINEANIMAL_BACK_EFFECT_PLAY2_TAG = "start";

    // What differs between the three screens.
    struct FrameKind {
        Scene scene;
        int selectedTab;
        // At an end of the beast list the arrow shows its dim look; the item slots hide it instead.
        bool dimsArrows = true;
        // The arrows do nothing while the tutorial cursor shows.
        bool arrowsWaitForTutorial = false;
        // The beast info screen's tutorial: its hero slot and tabs are targets and send their events.
        bool frameTutorial = false;
        // Which tabs the function-open progress hides.
        enum class TabGate { ItemsThenStrengthen, Strengthen, None } tabGate = TabGate::None;
    };

    ~DivineBeastFrameLayer() override;

    int32_t beastNo() const { return beastNo_; }

    // 5032 for this beast onto the hero, and off the hero (its "db" cleared first).
    void requestApiBeastEquip(int heroNo);
    void requestApiBeastUnEquip(int heroNo);

    // The frame's handlers, as a touch calls them.
    void heroSelectTouched(int tag);
    void leftTabTouched(int tag);
    void arrowTouched(int tag);
    void encyclopediaTouched(int tag);

    void onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

    // What the tests look at.
    DivineEquipHeroPopup* heroPicker() const { return picker_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Sprite* heroFace() const { return face_; }
    eng::Sprite* heroCross() const { return cross_; }
    eng::Sprite* beastSprite() const { return beast_; }
    XBaseTutorialUI* tutorial() const { return tutorial_.get(); }
    bool acceptsTouches() const;

  protected:
    explicit DivineBeastFrameLayer(FrameKind kind);

    // Sets the layer up under the screen's number for the beast and builds the frame.
    bool buildFrame(int32_t beastNo);
    // Starts the tutorial overlay once the screen has added its own targets.
    void startTutorial();
    // Opens this screen again for a beast (its arrows, the picker's end, a change that rebuilds it).
    virtual void reopenFor(int32_t beastNo) = 0;
    // The screen's own reasons to refuse touches (an effect, a request, a popup of its own).
    virtual bool isScreenBusy() const { return false; }
    // Closes the screen's own popup that the back key finds before the hero picker; false when none is open.
    virtual bool closeOwnPopupByBackKey() { return false; }

    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    const FrameKind kind_;

  private:
    void buildTopBar();
    void buildLeftColumn();
    void pickerClosed(const PopupResult& result);
    void showFace();

    int32_t beastNo_ = 0;
    eng::Sprite* face_ = nullptr;
    eng::Sprite* cross_ = nullptr;
    eng::Sprite* beast_ = nullptr;
    eng::AnimationNode* backEffect_ = nullptr;
    ClosedHandler pickerEvents_;
    eng::RefPtr<DivineEquipHeroPopup> picker_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    AnswerLadder appliedAnswers_;
};
