// The dice gamble (scene 53). The server opens a period for the player with six reward boxes and a target for
// each roll; the player rolls two dice for gold, ruby or dia (or the dearer sure roll for ruby), a total at
// least as high as the target wins the next box, and the reward of the boxes won can be taken at any time,
// also after the period's end. The screen checks the currency, the time left and the room for the rewards,
// takes the price before it asks, plays the roll and applies the reward answer (data/rules/Gamble.h, which the
// local server applies too). The strip of boxes is GambleRewardLayer, a box's detail GambleRewardInfoPopup;
// the roll's dice and score live in GambleDice.cpp.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/popups/XBaseImageNoticeLayer.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/widgets/BoundListeners.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "building/gamble/GambleRewardInfoPopup.h"
#include "building/gamble/GambleRewardLayer.h"
#include "data/rules/Currency.h"

namespace eng {
class AnimationNode;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng
class XBaseTakeIconLabelLayer;
class XBaseTutorialUI;

class GambleRootLayer : public XBaseLayer, public GambleRewardLayerDelegate, public XBaseTimeLabelDelegate {
  public:
    // What closing a message does; the errors are the answer ladder's.
    enum class PopupKind {
        None = 0,
        BagFull = 1,
        RewardTaken = 2,
        Redraw = 3,
        FirstRoll = 4,
        SureRoll = 5,
        Take = 6,
        TooLate = 7,
        NoneWon = 92,
        NoRoom = 93,
        DiaLack = 97,
        RubyLack = 98,
        GoldLack = 99,
    };

    static constexpr int kCloseTag = 0;
    static constexpr int kNormalRollTag = 1;
    static constexpr int kSureRollTag = 2;
    static constexpr int kTakeTag = 3;
    static constexpr int kHelpTag = 6;
    static constexpr int kNoticeTag = 150;
    static constexpr int kStripZ = 20;
    static constexpr const char* kStateTag = "requestGambleState";
    static constexpr const char* kDiceTag = "requestDiveDice";
    static constexpr const char* kRewardTag = "requestGetReward";
    static constexpr const char* kNoticeImage = "Vari/gamble_notice.png";

    static eng::RefPtr<eng::Scene> scene(const scenes::Gamble& args);

    GambleRootLayer();  // use scene()
    ~GambleRootLayer() override;
    bool initLoadData(int fromScene);

    // The handlers, as a touch calls them.
    void gambleNormalButtonTouched(int tag);
    void gambleGoldButtonTouched(int tag);
    void getRewardButtonTouched(int tag);

    // GambleRewardLayerDelegate, XBaseTimeLabelDelegate.
    void gambleRewardInfoTouched(int tag) override;
    void gmableWinLoseAnimationEnd() override;
    void endTimeup(XBaseTimeLabel* label) override;

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;
    // The state answer's effect, once ex_pGambleData and the period hold it: the boxes, the count-down and
    // the board, and the event's notice after an entry from a hub.
    void applyState();

    // No message, window, notice, help, answer awaited or roll under way, and no scene change.
    bool isSceneMoveEnable() const { return IsTouchEnable(); }

    // What the tests and the tour look at.
    PopupKind popupKind() const { return popupKind_; }
    bool isRolling() const { return rolling_; }
    bool isWaiting() const { return waiting_; }
    GambleRewardLayer* strip() const { return strip_.get(); }
    GambleRewardInfoPopup* rewardInfo() const { return info_.get(); }
    XBaseImageNoticeLayer* notice() const { return notice_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* infoLabel(int index) const { return infoLabels_[static_cast<size_t>(index)]; }
    eng::Label* takeLabel() const { return takeLabel_; }
    eng::Label* ownDiaLabel() const { return ownDia_; }
    eng::Label* ownRubyLabel() const { return ownRuby_; }
    eng::Label* normalPriceLabel() const { return normalPrice_; }
    eng::LabelAtlas* leftNumber() const { return leftNumber_; }
    eng::LabelAtlas* rightNumber() const { return rightNumber_; }
    eng::Sprite* resultLabel(int index) const { return results_[static_cast<size_t>(index)]; }
    eng::Sprite* scoreBoard() const { return scoreBoard_; }
    XBaseTimeLabel* countdown() const { return countdown_.get(); }
    // The text under the info labels that shows, or the empty text.
    std::string shownInfo() const;

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;
    bool onTouchBegan(const eng::Touch& touch) override;

  private:
    // Building.
    void buildScreen();
    void buildRollButtons();
    void buildBoard();
    void buildNpc();
    void buildOwnBalances();

    // The period.
    void refreshGambleSceneState();
    void refreshGetRewardButtonVisible();
    void refreshGamblePrice();
    void refreshOwnBalances();
    void resetEndTimeLabel();
    void showRollButtons(bool shown);
    void showInfo(int index);
    void enterNpcAndStrip(bool strip);

    // The roll (GambleDice.cpp).
    void startDiceRoll(bool sure);
    bool charge(const rules::Price& price);
    void showSpent(const rules::Price& price);
    void diceSectionEnded(const std::string& section);
    void refreshDiceLabel();
    void showRollResult();

    // The reward and the redraw.
    void checkGetItemEnable();
    void applyRewards(const HttpResponsePacket& answer);
    void rewardTakenClosed();
    void askRedraw();
    void redrawConfirmed();

    // Messages: the kind says what the answer does.
    void onViewPopup(PopupKind kind, const std::string& message, const std::string& buttonLabel);
    void popupAnswered(PopupKind kind, Messages::Answer answer);
    void showShortage(const rules::Shortage& lack);
    void tutorialEvent(std::string_view name);

    int fromScene_ = -1;
    PopupKind popupKind_ = PopupKind::None;
    bool waiting_ = false;
    bool rolling_ = false;
    bool answerArrived_ = false;
    int32_t curidxBefore_ = -1;

    eng::RefPtr<GambleRewardLayer> strip_;
    WindowHandlers infoEvents_{{.closed = [this](const PopupResult&) {},
                                .button1 = [this](const PopupResult&) { info_->close(); },
                                .closeButton = [this](const PopupResult&) { info_->close(); }}};
    std::unique_ptr<GambleRewardInfoPopup> info_;  // after its handlers
    ClosedHandler noticeClosed_{[this](const PopupResult&) {
        if (notice_) {
            notice_->removeFromParent();
            notice_ = nullptr;
        }
    }};
    eng::RefPtr<XBaseImageNoticeLayer> notice_;
    AnimationEnds diceEnds_{[this](const std::string& section) { diceSectionEnded(section); }};
    eng::RefPtr<eng::AnimationNode> dice_;
    eng::AnimationNode* npc_ = nullptr;
    eng::Sprite* npcShadow_ = nullptr;
    eng::Label* npcName_ = nullptr;
    eng::RefPtr<XBaseTimeLabel> countdown_;
    eng::Label* timeTitle_ = nullptr;
    std::array<eng::Label*, 3> infoLabels_{};
    std::array<eng::LabelAtlas*, 2> faces_{};
    std::array<eng::Sprite*, 3> results_{};
    eng::Sprite* scoreBoard_ = nullptr;
    eng::LabelAtlas* leftNumber_ = nullptr;
    eng::LabelAtlas* rightNumber_ = nullptr;
    eng::LabelAtlas* rightWhite_ = nullptr;
    eng::LabelAtlas* normalIcon_ = nullptr;
    eng::Label* normalPrice_ = nullptr;
    eng::Label* surePrice_ = nullptr;
    std::array<eng::Node*, 4> pricePieces_{};  // the plates and the sure roll's icon
    eng::Sprite* takePlate_ = nullptr;
    eng::Label* takeLabel_ = nullptr;
    eng::Label* ownDia_ = nullptr;
    eng::Label* ownRuby_ = nullptr;
    eng::RefPtr<XBaseTakeIconLabelLayer> spent_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
