// The six-soul summon (scene 83): a summon for soul stones or ruby draws a core of one of the eight grade-6
// kinds or fails, as the server decides; each failure fills the luck gauge, which lapses at the status's end
// time. The eight kinds stand down both sides, lit while a core of the kind is held; touching one opens the
// make popup (SixSoulAbsorberPopup), which turns a core and two recipe souls into the grade-6 soul. The price
// is taken before the summon is sent (data/rules/SixSouls.h, which the local server applies too).
#pragma once

#include <array>
#include <cstdint>

#include "Common/XBaseLayer.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/widgets/BoundListeners.h"

namespace eng {
class AnimationNode;
class Label;
class LabelAtlas;
class ProgressTimer;
class Sprite;
}  // namespace eng
class SixSoulAbsorberPopup;
class XBaseTimeLabel;

class SixDegreeSummonSoulRootLayer : public XBaseLayer {
  public:
    static constexpr int kHelpTag = 1;
    static constexpr int kCloseTag = 2;
    static constexpr int kNormalSummonTag = 3;
    static constexpr int kSpecialSummonTag = 4;
    static constexpr int kResultTag = 10;
    // The kinds' buttons carry their item numbers, 90049 to 90056, as tags.
    static constexpr const char* kStatusRequestTag = "6SoulSummonStatus";
    static constexpr const char* kSummonRequestTag = "6SoulSummon";
    static constexpr const char* kMakeRequestTag = "6SoulSummonUnLock";

    // What the open message is for.
    enum class PopupKind { None = 0, RubyShort = 1003, StoneShort = 1004, SpecialAsk = 1005 };

    static eng::RefPtr<eng::Scene> scene(const scenes::SixDegreeSummonSoul& args);

    SixDegreeSummonSoulRootLayer();  // use scene()
    ~SixDegreeSummonSoulRootLayer() override;
    bool initLoadData();

    // The handlers, as a touch calls them.
    void normalSummonTouched(int tag);
    void specialSummonTouched(int tag);
    void kindTouched(int kind);
    void resultButtonTouched(int tag);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    // The make popup's request: its answer comes back here, and marks both ready again.
    void postMake(int32_t kind, int32_t soul1, int32_t soul2);

    // Ready, and no request, animation, failure display, message, help, make popup or scene change in the way.

    // What the tests and the tour look at.
    bool isReady() const { return ready_; }
    bool isSummoning() const { return summoning_; }
    bool isFailureShown() const { return failureUp_; }
    int32_t drawnKind() const { return drawn_; }
    PopupKind popupKind() const { return popupKind_; }
    SixSoulAbsorberPopup* makePopup() const { return makePopup_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* gaugeLabel() const { return gaugeLabel_; }
    eng::Label* priceLabel(int special) const { return prices_[special != 0 ? 1 : 0]; }
    eng::Label* soulStoneLabel() const { return soulStones_; }
    eng::LabelAtlas* luckGainLabel() const { return luckGain_; }
    XBaseTimeLabel* countdown() const { return countdown_.get(); }
    eng::AnimationNode* summonAnimation() const { return summonAnimation_.get(); }
    bool isKindLit(int kind) const;

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;
    bool onTouchBegan(const eng::Touch& touch) override;

  private:
    struct Kind {
        eng::Sprite* background = nullptr;
        eng::Sprite* ring = nullptr;
    };

    void buildScreen();
    void buildKinds();
    void buildCentre();
    void buildBottom();
    void buildAnimations();
    void refreshDataReceiveDataUISetting();
    void lightKinds();
    void requestStatus();
    void startSummon();
    void summon(int32_t special);
    void showCentre(bool shown);
    void summonSectionEnded(const std::string& section);
    void summonDataReceiveDataSetting();
    void showFailure();
    void statusExpired();
    void onViewPopup(PopupKind kind, const std::string& message);
    void makePopupClosed();
    void rebuild();

    bool ready_ = false;
    bool waiting_ = false;
    bool leaving_ = false;
    bool summoning_ = false;       // the summon animation plays
    bool successPlaying_ = false;  // the success caption plays
    bool failureUp_ = false;
    int32_t drawn_ = 0;
    int32_t luckBefore_ = 0;
    PopupKind popupKind_ = PopupKind::None;

    AnimationEnds summonEnds_;
    AnimationEnds successEnds_;
    AnimationEnds rollingEnds_;
    TimeUpHandler expired_;
    ClosedHandler makeEvents_;
    std::array<Kind, 8> kinds_{};
    std::array<eng::Node*, 6> centre_{};
    std::array<eng::Node*, 6> costs_{};    // the two cost icons and labels, and the two button labels
    std::array<eng::Label*, 2> prices_{};  // soul stones, rubies
    eng::Label* gaugeLabel_ = nullptr;
    eng::Label* soulStones_ = nullptr;
    eng::LabelAtlas* spendIcon_ = nullptr;
    eng::LabelAtlas* spendCount_ = nullptr;
    eng::Sprite* failed_ = nullptr;
    eng::Sprite* luck_ = nullptr;
    eng::LabelAtlas* luckGain_ = nullptr;
    eng::Sprite* resultBack_ = nullptr;
    eng::Sprite* resultSoul_ = nullptr;
    eng::RefPtr<eng::ProgressTimer> gauge_;
    eng::RefPtr<XBaseTimeLabel> countdown_;
    eng::RefPtr<eng::AnimationNode> summonAnimation_;
    eng::RefPtr<eng::AnimationNode> successAnimation_;
    eng::RefPtr<eng::AnimationNode> rollingAnimation_;
    eng::RefPtr<SixSoulAbsorberPopup> makePopup_;
};
