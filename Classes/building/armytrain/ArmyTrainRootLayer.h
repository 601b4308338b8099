// The army training ground (scene 38): the player's friends five to a page, the built-in trainer in front of
// them, and the party on the ground. A chosen friend can be viewed, fought (through the door) or trained with:
// a training spends a ticket, runs the training gauge while the request is out and adds the server's
// experience to every hero, with their level-ups. A friend trained with rests until the next daily reset; the
// trainer's rest can be ended for dia. Tickets recharge over time and can be bought.
//
// The list, its buttons, tickets, messages and answers are in ArmyTrainRootLayer.cpp; the party, the
// experience panel and the training run in ArmyTrainRun.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/widgets/BoundListeners.h"
#include "Common/widgets/CompletionFlourish.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseEffectUI.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "data/rules/ArmyTraining.h"
#include "engine/render/ProgressTimer.h"

namespace eng {
class AnimationNode;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

class XBaseNpcCutIn;
class XBaseTutorialUI;
struct xFriendShipData;

class ArmyTrainRootLayer : public XBaseLayer,
                           public XBaseScrollLayerDelegate,
                           public XBaseEffectUIDelegate,
                           public XBaseCharacterInfoTouchedDelegate {
  public:
    static constexpr int kHelpTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kTicketTag = 2;
    static constexpr int kCombatTag = 3;
    static constexpr int kTrainTag = 4;
    static constexpr int kLeftArrowTag = 5;
    static constexpr int kRightArrowTag = 6;
    static constexpr int kInfoTag = 7;
    static constexpr int kSlotsPerPage = 5;
    static constexpr int kPartySlots = 5;
    static constexpr const char* kTrainTagName = "RequestArmyTrainTrain";
    static constexpr const char* kTicketBuyTag = "RequestTrainingTicketBuy";
    static constexpr const char* kRefreshTag = "requestDiTraingRefresh";
    // The screen's messages, by the states their popups stand for.
    enum class MessageKind {
        NoTicket = 0,
        TrainerInfo = 1,
        TrainerCombat = 2,
        CoolingDown = 3,
        RefreshOffer = 4,
        TicketOffer = 5,
        NoPurchase = 6,
        NotForVip = 8,
    };

    // The tags of page p's slot k: the three frames (normal, selected, cool-down) and the parts on them.
    static int slotTag(int index) { return 60 * (index / kSlotsPerPage) + 12 * (index % kSlotsPerPage); }
    static int slotIndexOfTag(int tag) { return tag / 12; }

    static eng::RefPtr<eng::Scene> scene(const scenes::ArmyTrain& args);

    ArmyTrainRootLayer();  // use scene()
    ~ArmyTrainRootLayer() override;
    bool initLoadData(const scenes::ArmyTrain& args);

    // The handlers, as a touch calls them.
    void ticketButtonTouched(int tag);
    void combatButtonTouched(int tag);
    void trainButtonTouched(int tag);
    void leftArrowButtonTouched(int tag);
    void rightArrowButtonTouched(int tag);
    void infoButtonTouched(int tag);
    void friendButtonTouched(int tag);
    void refreshButtonTouched(int tag);
    // The trainer's speech goes; the ground is built.
    void closeCutIn();

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;
    void resetTimeEnd() override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;
    void endUIEffect(XBaseEffectUI* effect) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    // Recomputes the tickets from the recharge rule and shows them with their count-down.
    void resetLabelTicketRechangeTime();
    // The training run (ArmyTrainRun.cpp).
    void startTrainAnimation();
    void progressAniEnd();
    void endTrainAnimation();
    void startTrainCompleteAnimation();
    void endTrainCompleteAnimation();
    void rewardIconLabelAnimation();
    void trainExpAdd();
    void refreshGetTrainExp();

    // What the tests look at.
    const std::vector<rules::ArmyTrainFriendData>& friends() const { return friends_; }
    const rules::ArmyTrainFriendData* getArmyTrainFriendDataAtIndex(int i) const;
    int selectedIndex() const { return selected_; }
    bool isCutInShown() const { return cutInShown_; }
    bool isTraining() const { return training_; }
    bool isWaitingForAnswer() const { return waiting_; }
    int expGain() const { return args_.exp; }
    int partyCount() const { return static_cast<int>(party_.size()); }
    unsigned currentPage() const;
    unsigned pageCount() const;
    bool isListLocked() const;
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    // A slot's frame (0 normal, 1 selected, 2 cool-down) or, for 3, its refresh button.
    ButtonSet::Button* slotButton(int index, int part) const;
    // The look of a listed slot: its picture's file (the trainer's, a profile picture or a portrait).
    const std::string& slotPicture(int index) const;
    bool isSlotCoolingDownShown(int index) const;
    bool isSlotSelectedShown(int index) const;
    eng::Label* ticketLabel() const { return ticketCount_; }
    XBaseTimeLabel* ticketCountdown() const { return ticketTime_.get(); }
    eng::Label* gainLabel() const { return gainText_; }
    eng::Label* previewLabel() const { return previewText_; }
    eng::Sprite* multiplierBadge() const { return badge_; }
    eng::Label* partyLevelLabel(int k) const;
    bool isLevelUpPlaying(int k) const { return levelUpFlags_[static_cast<size_t>(k)]; }
    bool isUserLevelUpPlaying() const { return userLevelUp_; }
    XBaseCharacterInfo* statusFrame() const { return status_.get(); }

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    struct Slot {
        std::array<ButtonSet::Button*, 3> frames{};  // normal, selected, cool-down
        ButtonSet::Button* refresh = nullptr;
        std::string picture;
    };
    struct PartyHero {
        int32_t heroNo = 0;
        eng::Sprite* figure = nullptr;
        eng::Sprite* gaugeBack = nullptr;
        eng::RefPtr<eng::ProgressTimer> gauge;
        eng::Label* level = nullptr;
        eng::Vec2 gaugeCentre;  // design point
    };

    // The list (ArmyTrainRootLayer.cpp).
    void buildBackground();
    void openGroundOrTrainer();
    void initTutorial();
    void initStatusFrame();
    void buildGround();
    void initScrollLayerClip();
    eng::RefPtr<eng::Layer> setFriendLayer(int page);
    void buildTicketPanel();
    void refreshArrowButton();
    void hideActionButtons();
    void deselect();
    void showSlotFrame(int index, int frame);
    void select(int index);
    void lockList(bool locked);
    void unlockListUnlessTutorial();
    bool isSceneMoveEnable() const { return IsTouchEnable() && !cutInShown_; }
    void armyTrainReplaceStack(int index);
    xFriendShipData* friendshipAt(int index) const;
    void showMessage(MessageKind kind, const std::string& message, const std::string& button);
    void messageClosed(MessageKind kind, Messages::Answer answer);
    void buyTicket();
    void refreshTrainerConfirmed();
    void showTicketCount();
    void trainAnswered(int32_t experience);

    // The party and the run (ArmyTrainRun.cpp).
    void initTrainAnimation();
    void initTrainCompleteAnimation();
    void initCharacter();
    void initGetTrainExp();
    void initAnimations();
    void showPartyGauge(PartyHero& hero);

    scenes::ArmyTrain args_;
    std::vector<rules::ArmyTrainFriendData> friends_;
    std::vector<Slot> slots_;
    int selected_ = -1;
    int32_t opponent_ = 0;
    bool cutInShown_ = false;
    bool groundBuilt_ = false;
    bool training_ = false;
    bool gaugeRunning_ = false;
    bool waiting_ = false;
    std::array<bool, kPartySlots> levelUpFlags_{};
    bool userLevelUp_ = false;

    eng::RefPtr<XBaseScrollLayerClip> pager_;
    std::array<eng::Label*, 3> actionLabels_{};  // on the info, combat and train buttons
    eng::Label* ticketCount_ = nullptr;
    TimeUpHandler ticketEnded_{[this] { resetLabelTicketRechangeTime(); }};
    eng::RefPtr<XBaseTimeLabel> ticketTime_;

    std::vector<PartyHero> party_;
    std::array<eng::RefPtr<XBaseEffectUI>, kPartySlots> effects_;
    std::array<eng::LabelAtlas*, kPartySlots> expIcons_{};
    std::array<eng::LabelAtlas*, kPartySlots> expNumbers_{};
    eng::Sprite* trainGaugeBack_ = nullptr;
    eng::RefPtr<eng::ProgressTimer> trainGauge_;
    CompletionFlourish complete_;
    eng::Label* gainText_ = nullptr;
    eng::Label* previewText_ = nullptr;
    eng::Sprite* badge_ = nullptr;
    AnimationEnds healEnded_;
    AnimationEnds levelUpEnded_;
    eng::RefPtr<eng::AnimationNode> heal_;
    eng::RefPtr<eng::AnimationNode> levelUp_;

    eng::RefPtr<XBaseNpcCutIn> cutIn_;
    eng::RefPtr<XBaseCharacterInfo> status_;
    eng::RefPtr<XBaseTakeIconLabelLayer> take_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
