// The pirate invasion (scene 48): up to six pirate ships and their boss, fought one by one through the
// door. When every normal ship is beaten a pirate speaks and the boss ship comes out; once the boss is
// beaten the clear reward can be collected, and its window leads back to the village. The ships come from
// the server when the scene opens an invasion it holds no ships for; the battle's answer marks the ship it
// beat. The rules live in InvasionRules.h; this layer draws them and runs the touches, requests,
// animations and windows.
#pragma once

#include <array>
#include <optional>

#include "Common/XBaseLayer.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "engine/animation/AnimationNode.h"

class PirateInvasionPopup;
class XBaseSimpleSinematicLayer;
class XBaseTutorialUI;

class InvadeRootLayer : public XBaseLayer,
                        public eng::AnimationListener,
                        public XBasePopupDelegate,
                        public XBaseTakeIconLabelLayerDelegate {
  public:
    // Button tags; a ship's is its index (0 the boss, 1 to 6) + kShipTagBase.
    enum Tag {
        kHelpTag = 0,
        kCloseTag = 1,
        kRewardInfoTag = 2,
        kClearRewardTag = 3,
        kCombatTag = 4,
        kShipTagBase = 5,
        kBagTag = 12,
    };
    // What the open message is about.
    enum MessageState {
        kNoMessage = -1,
        kEnergyMessage = 0,
        kBagMessage = 1,
        kDiaMarketMessage = 91,
        kDiaMessage = 97,
    };
    // Animation ids.
    static constexpr int kCombatGlowId = 1;
    static constexpr int kLevelUpId = 2;
    static constexpr int kClearGlowId = 3;
    static constexpr int kPopupTag = 150;
    static constexpr int kShips = 7;
    static constexpr const char* kShipsTag = "requestInvastionData";
    static constexpr const char* kRewardTag = "requestInvastionReward";

    static eng::RefPtr<eng::Scene> scene(const scenes::Invade& args);
    // The record that reopens the invasion from the back stack, pushed before the bag or the market opens.
    static void invadeReplaceStack();
    ~InvadeRootLayer() override;

    // For tests and the tour.
    int selectedShip() const { return selected_; }
    eng::Sprite* shipSprite(int ship) const;
    eng::Sprite* cross(int ship) const;
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::AnimationNode* combatGlow() const { return combatGlow_.get(); }
    eng::AnimationNode* clearGlow() const { return clearGlow_.get(); }
    XBaseSimpleSinematicLayer* dialogue() const { return dialogue_.get(); }
    PirateInvasionPopup* popup() const { return popup_.get(); }
    XBaseTakeIconLabelLayer* costLabel() const { return costLabel_.get(); }
    bool isBossOpening() const { return bossOpening_; }
    bool isLevelUpPlaying() const { return levelUpPlaying_; }
    bool isRequestPending() const { return requestPending_; }
    int messageState() const { return messageState_; }
    // The "refresh" of the last ship request; -1 before.
    int lastRefresh() const { return refresh_; }
    // The reward-multiplier badge, when the pirate reward is raised and its picture has been downloaded.
    eng::Sprite* multipleBadge() const { return badge_; }

    // Ships 1 to "tc" are all beaten; with the boss too.
    static bool IsNormalEnemyAllClear();
    static bool IsEnemyAllClear();

    InvadeRootLayer();

    // Buttons.
    void enemyButtonTouched(int tag);
    void combatButtonTouched();
    void clearRewardButton();
    void rewardInfoButtonTouched();
    void bagButtonTouched();

    void endClosePop(eng::Node* popup, const PopupResult& result) override;

  private:
    struct Ship {
        eng::Sprite* sprite = nullptr;
        eng::Sprite* cross = nullptr;
    };

    void initLoadData(const scenes::Invade& args);
    void buildBackground();
    void initEnemy();
    void buildButtons();
    void afterArrival();
    void requestGetInvasionData(int refresh);
    void requestDefenseInvationReward();
    void applyShips(const HttpResponsePacket& answer);
    void applyReward(const HttpResponsePacket& answer);
    void startCrossAnimation(int ship);
    void showClearReward();
    void hideBoss();
    void showPirateDialogue(float delay);
    void closeCutIn();
    void startBossOpening();
    void combatStart();
    void openPopup(int mode);

    // XBaseLayer.
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    // Delegates.
    void OnAnimSectionEnd(int id, const std::string& section) override;
    void endTakeIconLabelAnimation(XBaseTakeIconLabelLayer* label) override;

    scenes::Invade args_;
    int selected_ = -1;
    int messageState_ = kNoMessage;
    int refresh_ = -1;
    bool requestPending_ = false;
    bool bossOpening_ = false;
    bool battleStarting_ = false;
    bool levelUpPlaying_ = false;

    std::array<Ship, kShips> ships_{};
    eng::RefPtr<eng::AnimationNode> combatGlow_;
    eng::RefPtr<eng::AnimationNode> clearGlow_;
    eng::RefPtr<eng::AnimationNode> levelUp_;
    eng::RefPtr<XBaseTakeIconLabelLayer> costLabel_;
    eng::RefPtr<XBaseSimpleSinematicLayer> dialogue_;
    eng::RefPtr<PirateInvasionPopup> popup_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    eng::Sprite* badge_ = nullptr;
    eng::Sprite* light1_ = nullptr;
    eng::Sprite* light2_ = nullptr;
    ButtonSet::Button* closeButton_ = nullptr;
};
