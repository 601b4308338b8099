// The six-reel rune slot that every heaven exploration ends in, laid over the exploration map. The server
// draws how many runes match ("hbsrc"); the slot only shows it: the first reels from the left stop on a
// match, the others on a miss. Below six the player may re-match the misses (8060: free ones first, then for
// ruby, asked unless the don't-ask box is ticked) or open the box, which the map turns into the reward request.
// When the map has applied the reward the frame plays "result"; at its end the map hears endClosePop with the
// code kRewarded. The slot is a plain layer with its own answer ladder and messages.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Common/AnswerLadder.h"
#include "Common/InputGates.h"
#include "Common/Messages.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/widgets/ButtonLayer.h"
#include "Common/widgets/TickBox.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class LabelAtlas;
}  // namespace eng

class HeavenExploreDelegate;
class XBaseCharacterInfo;
class XBaseHttpClientFile;
class XBaseTakeIconLabelLayer;
class XBaseTutorialUI;
struct HttpResponsePacket;

class RollingSlotLayer : public ButtonLayer, public eng::AnimationListener, public AnswerHost {
  public:
    static constexpr int kRematchTag = 1;
    static constexpr int kOpenBoxTag = 2;
    static constexpr int kCheckTag = 3;
    static constexpr int kFrameId = 0;
    static constexpr int kTouchPriority = -1;
    // The code of the close once the reward has been shown.
    static constexpr int kRewarded = 1;
    static constexpr const char* kRequestTag = "requestHeavenRuneSpineRune";
    // The device setting that spends ruby on a paid re-match without asking (1) or asks every time (0).
    static constexpr const char* kRubySetting = "nRollingRubyChk";
    static constexpr int kTutorialGroup = 26;
    static constexpr int kTutorialScreen = 84;

    // startCount -1 spins the reels towards the player's "hbsrc"; a count of 1 or more shows it at once.
    static eng::RefPtr<RollingSlotLayer> create(HeavenExploreDelegate* explore, XBasePopupDelegate* closed,
                                                XBaseCharacterInfo* topBar, int startCount);
    RollingSlotLayer();  // use create
    ~RollingSlotLayer() override;

    // The map has applied the box's reward.
    void startGetRewardAnimation();
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response);
    // The back key: closes an open message.
    void backKeyCallback();

    void reMatchButtonTouched();
    void reMatchCheckButtonTouched();
    void openBoxButtonTouched();

    Messages& messages() override { return messages_; }
    bool showsMessages() const override { return isRunning() && !leaving_; }

    // What the tests look at.
    eng::AnimationNode* frame() const { return frame_.get(); }
    eng::AnimationNode* reel(int i) const { return reels_[static_cast<size_t>(i)].get(); }
    int stopTime(int i) const { return stopTimes_[static_cast<size_t>(i)]; }
    int startCount() const { return startCount_; }
    bool isButtonShown(int tag) const;
    bool isChecked() const;
    eng::Label* freeLabel() const { return freeLabel_; }
    eng::Label* priceLabel() const { return priceLabel_; }
    eng::LabelAtlas* rubyIcon() const { return rubyIcon_; }
    XBaseTakeIconLabelLayer* spentRuby() const { return spent_.get(); }
    XBaseTutorialUI* tutorial() const { return tutorial_.get(); }
    bool isWaiting() const { return waiting_; }

  protected:
    bool acceptsTouches() const override { return gates_.allOpen(); }

  private:
    bool init(HeavenExploreDelegate* explore, XBasePopupDelegate* closed, XBaseCharacterInfo* topBar, int startCount);
    void moveTutorialStep();
    void refreshButtonLabel(bool show);
    void paidRematch();
    void requestHeavenRuneSpineRune(int32_t ruby);
    void reStartSlotAnimation();
    void spin(eng::AnimationNode& reel, int index);
    bool allReelsPaused() const;
    void OnAnimSectionEnd(int id, const std::string& section) override;

    HeavenExploreDelegate* explore_ = nullptr;
    XBasePopupDelegate* closed_ = nullptr;
    XBaseCharacterInfo* topBar_ = nullptr;
    int startCount_ = 0;
    std::array<int, 6> stopTimes_{};
    bool waiting_ = false;
    bool leaving_ = false;
    Messages messages_;
    const TickBox check_{buttons_, kCheckTag, kRubySetting};
    InputGates gates_;
    AnswerLadder answers_;

    eng::RefPtr<eng::AnimationNode> frame_;
    std::array<eng::RefPtr<eng::AnimationNode>, 6> reels_;
    eng::Label* freeLabel_ = nullptr;
    eng::Label* priceLabel_ = nullptr;
    eng::LabelAtlas* rubyIcon_ = nullptr;
    eng::RefPtr<XBaseTakeIconLabelLayer> spent_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
