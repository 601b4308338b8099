// The arena (scene 33): five opponents above the player on the ladder, the player's record (rank as group and
// place, gold, points, wins and losses, the season's count-down) and the last five fights. A fight spends a
// ticket and goes through the door; tickets are bought for rubies; the opponents can be refreshed after a
// cool-down; once the season has ended its reward is claimed. Back from a fight that changed the ranks, the
// rank change shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/popups/RankingChangePopup.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/widgets/BoundListeners.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "building/arena/StadiumRewardPopup.h"

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

class XBaseTutorialUI;

class StadiumRootLayer : public XBaseLayer,
                         public StadiumRewardPopupDelegate,
                         public RankingChangePopupDelegate,
                         public XBaseCharacterInfoTouchedDelegate,
                         public XBaseTakeIconLabelLayerDelegate {
  public:
    static constexpr int kBattleTag = 1;
    static constexpr int kInfoTag = 2;
    static constexpr int kHelpTag = 3;
    static constexpr int kCloseTag = 4;
    static constexpr int kRefreshTag = 5;
    static constexpr int kRankingTag = 6;
    static constexpr int kFirstOpponentTag = 50;
    static constexpr int kRewardTag = 100;
    static constexpr int kTicketTag = 200;
    static constexpr int kSlots = 5;
    static constexpr const char* kListTag = "RequestStadiumList";
    static constexpr const char* kRewardListTag = "RequestStadiumListAndReward";
    static constexpr const char* kTicketBuyTag = "RequestDailyTicketBuy";
    // The screen's messages, by the numbers their popups carry.
    enum class MessageKind {
        NoTicket = 1000,
        RefreshConfirm = 1002,
        RefreshCooling = 1003,
        TicketConfirm = 1004,
        RubyShort = 1005,
        NoDetail = 1008,
    };
    // The window of the screen's own that is open; errors wait behind it.
    enum class OpenPopup { None, RankChange, Reward };

    static eng::RefPtr<eng::Scene> scene(const scenes::Stadium& args);

    StadiumRootLayer();  // use scene()
    ~StadiumRootLayer() override;
    bool initLoadData(const scenes::Stadium& args);

    // The handlers, as a touch calls them.
    void characterImageTouched(int tag);
    void combatButtonTouched(int tag);
    void infoButtonTouched(int tag);
    void ticketButtonTouched(int tag);
    void refreshButtonTouched(int tag);
    void rewardButtonTouched(int tag);
    void rankingButtonTouched(int tag);

    // The answers shown: the list drawn (and a defeat it reports), and the season's reward.
    void refreshReceiveDataUISetting();
    void refreshAndRewardReceiveDataUISetting();

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;
    void resetTimeEnd() override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    void popupStadiumRewardClosePop(StadiumRewardPopup* popup) override;
    void popupRankingChangeClosePop(RankingChangePopup* popup) override;
    void endTakeIconLabelAnimation(XBaseTakeIconLabelLayer* layer) override;

    // What the tests look at.
    bool isDataReady() const { return dataReady_; }
    int selectedSlot() const { return selected_; }
    bool isSeasonOver() const;
    OpenPopup openPopup() const { return openPopup_; }
    RankingChangePopup* rankChange() const { return rankChange_.get(); }
    StadiumRewardPopup* rewardPopup() const { return reward_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* ticketLabel() const { return ticketCount_; }
    eng::Label* recordLabel() const { return recordValue_; }
    eng::Label* ownPlaceLabel() const { return ownPlace_; }
    eng::Label* logLabel(int line, int part) const {
        return logs_[static_cast<size_t>(line)][static_cast<size_t>(part)];
    }
    eng::Label* noLogLabel() const { return noLog_; }
    eng::Label* seasonOverLabel() const { return seasonOver_; }
    XBaseTimeLabel* refreshCountdown() const { return refreshTime_.get(); }
    XBaseTimeLabel* seasonCountdown() const { return seasonTime_.get(); }
    XBaseCharacterInfo* statusFrame() const { return status_.get(); }

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    struct Slot {
        eng::Sprite* frame = nullptr;
        ButtonSet::Button* hero = nullptr;
        eng::Label* nickname = nullptr;
        eng::Sprite* placeBox = nullptr;
        eng::Label* place = nullptr;
        eng::Sprite* groupBack = nullptr;
        eng::Label* group = nullptr;
        eng::Sprite* levelBack = nullptr;
        eng::Label* level = nullptr;
    };

    void buildScreen();
    void initTutorial();
    void showOrRequestList();
    void showBattleRankChange();
    void initStatusFrame();
    void buildSlots();
    void buildRecord();
    void hideSelection();
    void showSlot(int i, bool shown);
    void refreshVersusCharacter();
    void refreshRightBottomText();
    void refreshRefreshCountdown();
    void requestStadiumVsList(int kind);
    void openRankChange(bool rise, int myRank, int otherRank, int otherHero, int otherLevel, const std::string& other);
    void seasonEnded();
    void startCombat();
    void requestTicketBuy();
    void showMessage(MessageKind kind, const std::string& message, const std::string& button);
    void messageClosed(MessageKind kind, Messages::Answer answer);

    scenes::Stadium args_;
    int selected_ = -1;
    bool dataReady_ = false;
    bool battleStarting_ = false;
    OpenPopup openPopup_ = OpenPopup::None;

    std::array<Slot, kSlots> slots_{};
    eng::Sprite* selection_ = nullptr;
    eng::Label* battleLabel_ = nullptr;
    eng::Label* infoLabel_ = nullptr;
    eng::Label* ticketCount_ = nullptr;
    eng::Node* boughtIcon_ = nullptr;
    eng::Node* boughtCount_ = nullptr;
    eng::Label* seasonOver_ = nullptr;
    eng::Label* rewardLabel_ = nullptr;
    eng::Label* noLog_ = nullptr;
    std::array<std::array<eng::Label*, 2>, 5> logs_{};
    eng::Label* ownPlace_ = nullptr;
    eng::Label* ownGroup_ = nullptr;
    eng::Label* goldValue_ = nullptr;
    eng::Label* pointsValue_ = nullptr;
    eng::Label* recordValue_ = nullptr;
    eng::Sprite* refreshBox_ = nullptr;

    TimeUpHandler refreshEnded_{[this] { refreshRefreshCountdown(); }};
    TimeUpHandler seasonEnded_{[this] { seasonEnded(); }};
    eng::RefPtr<XBaseTimeLabel> refreshTime_;
    eng::RefPtr<XBaseTimeLabel> seasonTime_;
    eng::RefPtr<XBaseCharacterInfo> status_;
    eng::RefPtr<XBaseTakeIconLabelLayer> ticketUse_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    eng::RefPtr<RankingChangePopup> rankChange_;
    eng::RefPtr<StadiumRewardPopup> reward_;
    // The answers of actions applied before they were sent (the ticket purchase, and those of earlier screens).
    AnswerLadder appAnswers_;
};
