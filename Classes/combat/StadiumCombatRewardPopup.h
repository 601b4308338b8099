// The end of an arena battle in place of the reward window: after a win the player turns over cards, each
// showing the next arena reward, until a failure card ends the pick; after a loss a hint, go on and replay.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "Common/widgets/ButtonLayer.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/commands/CombatScript.h"

class StadiumCombatRewardPopup;

class StadiumCombatRewardPopupDelegate {
  public:
    virtual ~StadiumCombatRewardPopupDelegate() = default;
    virtual void popupStadiumCombatRewardClosePop(StadiumCombatRewardPopup* popup) = 0;
};

class StadiumCombatRewardPopup : public ButtonLayer, public eng::AnimationListener {
  public:
    static constexpr int kCards = 4;
    static constexpr int kGoOnButton = 100;
    static constexpr int kReplayButton = 101;

    static eng::RefPtr<StadiumCombatRewardPopup> create() { return eng::makeRef<StadiumCombatRewardPopup>(); }
    ~StadiumCombatRewardPopup() override;

    // Keeps the arguments; builds nothing. The reward must outlive the popup.
    void initVisibleCombatRewardPopup(StadiumCombatRewardPopupDelegate* delegate, const xReward* reward, bool won);
    // Builds the win or the loss layout and takes touches.
    void startAction();

    void cardButtonTouched(int card);
    int replay() const { return replay_; }
    bool isReady() const { return ready_; }
    int revealed() const { return revealed_; }
    int rewardCount() const { return rewardCount_; }
    bool isGoOnShown() const;
    bool isCardRevealed(int card) const { return cardShown_[static_cast<size_t>(card)]; }
    bool isFailureShown() const { return fail_ && fail_->isVisible(); }
    std::string cardAmount(int card) const;

    void OnAnimSectionEnd(int id, const std::string& section) override;

  private:
    friend eng::RefPtr<StadiumCombatRewardPopup> eng::makeRef<StadiumCombatRewardPopup>();
    StadiumCombatRewardPopup();
    bool acceptsTouches() const override { return ready_; }
    // A touch while the window is busy is swallowed and does nothing.
    bool onTouchBegan(const eng::Touch& touch) override { return !ready_ || ButtonLayer::onTouchBegan(touch); }

    void initWinRewardPopup();
    void initLoseRewardPopup();
    void buildReward(int number, int card);
    void close(int replay);
    ButtonSet::Button* addButton(int tag, eng::Vec2 at, std::string_view caption, std::function<void()> handler);

    StadiumCombatRewardPopupDelegate* delegate_ = nullptr;
    const xReward* reward_ = nullptr;
    bool won_ = false;
    bool ready_ = false;
    bool closed_ = false;
    int replay_ = 0;
    int revealed_ = 0;
    int rewardCount_ = 2;
    std::array<eng::RefPtr<eng::AnimationNode>, kCards> cards_;
    std::array<bool, kCards> cardShown_{};
    std::array<eng::Node*, kCards> icons_{};
    std::array<eng::Label*, kCards> amounts_{};
    std::array<eng::Label*, kCards> names_{};
    eng::RefPtr<eng::AnimationNode> back_, win_, fail_;
    eng::Sprite* select_ = nullptr;
    eng::Sprite* bonus_ = nullptr;
    ButtonSet::Button* goOn_ = nullptr;
    eng::Label* goOnLabel_ = nullptr;
};
