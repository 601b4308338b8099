// The village, scene 6: the hub every screen of the game is reached from and returns to. The layer owns
// the parts of the screen and routes the touches between them: the scroll map with its buildings
// (VillageMap, VillageBuildings), the top icons with the pirate corner (VillageTopIcons), the quest column
// (VillageQuestColumn), the status frame and the notice window; and the village's messages, each with a kind
// that says what closing it does. Popups of their own (quest, talk, encyclopedia, event, arena results) are
// opened here and report back through their delegates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Common/XBaseLayer.h"
#include "Common/popups/XBasePopupWindow.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "engine/animation/AnimationNode.h"
#include "village/BottomRightButtonSetLayer.h"
#include "village/EncyclopediaPopup.h"
#include "village/QuestPopup.h"
#include "village/VillageVisitPopups.h"

class VillageBuildings;
class VillageTalkPopup;
class VillageMap;
class VillageQuestColumn;
class VillageSidePopups;
class VillageTopIcons;
class XBaseNotiWindow;
struct QuestTemplate;

namespace rules {
struct Shortage;
}

class VillageRootLayer : public XBaseLayer,
                         public XBaseTutorialUIDelegate,
                         public XBaseCharacterInfoTouchedDelegate,
                         public QuestPopupDelegate,
                         public EncyclopediaPopupDelegate,
                         public BottomRightButtonSetTouchedDelegate,
                         private eng::AnimationListener {
  public:
    // Button tags.
    static constexpr int kQuestEntryTag = 100;  // + the entry's place in the column
    static constexpr int kEncyclopediaTag = 200;
    static constexpr int kPirateTag = 201;

    // The kinds of the village's messages: what closing one does.
    enum class MessageKind {
        None = -1,
        Logout = 0,
        Withdraw = 1,
        BagFull = 3,
        EncyclopediaReward = 4,
        NoInvasion = 5,
        InvasionReset = 6,
        InvasionResetImpossible = 7,
        ServerChange = 9,
        GuildCoolDown = 10,
        Refused = 12,
        DeviceLogin = 13,
        DiaShortShop = 91,
        DiaShort = 97,
        RubyShort = 98,
        GoldShort = 99,
        // A platform's answer failed: closing restarts the client at the update gate.
        NetworkFailure = 100,
        ServerFailure = 101,
    };

    // The village as a scene: `from` is the scene that opens it (5, the door, suppresses the start-of-visit
    // notices), `questNo` a completed quest whose popup opens at once, `openOption` the option window.
    static eng::RefPtr<eng::Scene> scene(int from, int questNo, bool openOption);
    // Pushes the village's back-stack record (scene 6, from 6): the screens opened from here come back to it.
    static void villageReplaceStack();

    VillageRootLayer();
    ~VillageRootLayer() override;

    // Parts, for the screen's own classes and the tests.
    VillageMap& map() { return *map_; }
    VillageBuildings& buildings() { return *buildings_; }
    VillageTopIcons& topIcons() { return *topIcons_; }
    VillageQuestColumn& questColumn() { return *questColumn_; }
    XBaseCharacterInfo* statusFrame() const { return statusFrame_.get(); }
    XBaseTutorialUI* tutorial() const { return tutorial_.get(); }
    BottomRightButtonSetLayer* bottomMenu() const { return bottomMenu_.get(); }
    QuestPopup* questPopup() const { return questPopup_.get(); }
    EncyclopediaPopup* encyclopedia() const { return encyclopedia_.get(); }
    VillageTalkPopup& talk() { return *talk_; }
    VillageVisitPopups& visitPopups() { return *visit_; }
    VillageSidePopups& sidePopups() { return *side_; }
    eng::AnimationNode* levelUpAnimation() const { return levelUp_.get(); }
    ButtonSet& mapButtons() { return mapButtons_; }
    ButtonSet& screenButtons() { return uiButtons_; }

    // A window, a message, the quest popup, the encyclopedia, the busy indicator, the talk or a function
    // opening holds the village's buttons; so does leaving.
    bool blocksTouches() const;
    bool isModal() const { return modal_; }
    void setModal(bool modal);
    bool isQuestPopupOpen() const { return questPopupOpen_; }
    bool isTalkActive() const;
    bool isEncyclopediaOpen() const { return encyclopediaOpen_; }
    MessageKind messageKind() const { return messageKind_; }

    // Leaves for another screen: the village's return record first (unless `comesBack` is false), then the
    // screen through the table of scenes.
    template <typename Args>
    void leaveTo(const Args& args, float fadeSeconds = 0.2f, bool comesBack = true) {
        if (isSceneChanging()) {
            return;
        }
        if (comesBack) {
            villageReplaceStack();
        }
        openScene(args, fadeSeconds);
    }
    // Jumps that leave the back stack alone (the ruby shop, the friend list, the restart).
    void jumpTo(int sceneNo) { sceneMoveBySceneNo(sceneNo, 0.2f); }
    void tutorialEvent(std::string_view name);
    // The busy indicator; it stops by itself once nothing of the village is outstanding.
    void setBusyIndicatorFor(bool on);
    // A request of the options (the logout) is outstanding: the busy indicator turns until it is answered.
    void setRequestOutstanding(bool outstanding) { busy_ = outstanding; }
    bool isRequestOutstanding() const { return busy_; }
    bool isBusyIndicatorOn() const { return busyIndicator_; }

    // The village's message of a kind, with one button or with two.
    void showMessage(MessageKind kind, std::string text, std::string button);
    void showMessage2(MessageKind kind, std::string text, std::string button1, std::string button2);
    // The bag is full: confirming opens the bag.
    void showBagFull();

    // The shortage prompts of the game, coming back to the village.
    void showShortage(const rules::Shortage& lack);

    // Refreshes after a function opened, a level rose or the windows closed.
    void refreshTopBar(int value = 0);
    void refreshCurrencies();
    void refreshBuildings();
    void rebuildQuestColumn();

    // The quest column's entries.
    void questEntryTouched(int entry);
    void encyclopediaTouched();
    // The quest popup has closed: what its buttons lead to.
    void questPopupClosed(int questIndex, bool confirmed, bool armyTraining);
    // Completes the quest at `index` of the player's list, with its rewards, and tells the server.
    void onQuestComplete(int index);

    // Callbacks of the platform and the application.
    void onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;
    void resetTimeEnd() override;
    void resetKingdomPotionTimeEnd() override;
    void PELK_UPDATE_recvNetworkStatus(int status) override;
    void PELK_GetTicket_Return(int code, const char* text, const char* ticket) override;
    // The publisher's logout has answered: the account's settings reset and the restart.
    void PELK_Logout_Return(int code, const char* message) override;
    // The push switch of the options has been set (or not) on the Java side.
    void setAllowPushReturn(bool allowed) override;
    // The social network's and the device's logins of the other editions.
    void loginFacebookResult(int code) override;
    void loginDeviceResult(bool ok) override;
    void getUserInfo(const char* userId, const char* name, const char* imageUrl, bool isDevice, const char* deviceKey,
                     const char* deviceSeq) override;
    void getAccessTokenFacebook(const char* token, const char* plainToken) override;
    // The last result of the social network's login that reached the village; 0 before.
    int facebookResult() const { return facebookResult_; }

    // Delegates.
    void onQuestPopupClose(QuestPopup* popup) override;
    void onQuestPopupButtonTouched(QuestPopup* popup) override;
    void onQuestPopupCloseButtonTouched(QuestPopup* popup) override;
    void popupEncyclopediaClose(EncyclopediaPopup* popup) override;
    void popupEncyclopediaReward(EncyclopediaPopup* popup) override;
    void bottomRightButtonTouched(eng::Node* layer, int tag) override;
    void visitNoticesShown();
    void funtionOpenCloseAnimation() override;
    void characterInfoTouched(eng::Node* frame, int code) override;

    // Touches.
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;
    void onEnterTransitionDidFinish() override;
    bool onBackKey() override;

  private:
    bool init(int from, int questNo, bool openOption);
    void initLoadData(int from, int questNo, bool openOption);
    void buildTutorial();
    void addBackKeyClosers();
    void startFunctionOpening();
    void startOfVisitNotices();
    void playLevelUp();

    // Quests.
    void setQuestDescData(int entry);
    void acceptQuest(int index, const QuestTemplate& quest);
    void visibleChattingWindow(int index, bool locked);
    // The quest popup of the quest at `index`; an empty button text keeps the popup's own.
    void openQuestPopup(int index, bool locked, const std::string& buttonText);
    // The talk of a group before the quest popup; false when the group has no line of the village.
    bool startTalk(int group, int questNo);
    void talkTapped();
    void talkEnded();
    void questEntryOnArrival(int questNo);
    void openEncyclopedia();
    void closeEncyclopedia();

    // Messages and answers.
    void messageClosed(MessageKind kind, Messages::Answer answer);
    // A failure of a platform's answer, in place of any open message; closing it restarts the client.
    void showFailure(MessageKind kind, std::string_view key);
    void applyOwnAnswer(const HttpResponsePacket& answer);

    void OnAnimSectionEnd(int id, const std::string& section) override;

    std::unique_ptr<VillageMap> map_;
    std::unique_ptr<VillageBuildings> buildings_;
    std::unique_ptr<VillageTopIcons> topIcons_;
    std::unique_ptr<VillageQuestColumn> questColumn_;
    // The screen's own buttons (icons, quest column) are asked first, then the buildings on the map.
    ButtonSet uiButtons_;
    ButtonSet mapButtons_;
    eng::RefPtr<XBaseCharacterInfo> statusFrame_;
    eng::RefPtr<XBaseNotiWindow> notices_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    eng::RefPtr<eng::AnimationNode> levelUp_;
    eng::RefPtr<BottomRightButtonSetLayer> bottomMenu_;
    eng::RefPtr<QuestPopup> questPopup_;
    eng::RefPtr<EncyclopediaPopup> encyclopedia_;
    std::unique_ptr<VillageTalkPopup> talk_;
    std::unique_ptr<VillageVisitPopups> visit_;
    std::unique_ptr<VillageSidePopups> side_;
    bool questConfirmed_ = false;

    int from_ = 0;
    bool modal_ = false;
    bool questPopupOpen_ = false;
    bool encyclopediaOpen_ = false;
    bool busyIndicator_ = false;
    bool busy_ = false;
    // A touch that went down while the map was flinging and then dragged: it fires nothing.
    bool touchDuringFling_ = false;
    eng::Vec2 touchStart_;
    bool dragMoved_ = false;
    bool touchTaken_ = false;
    MessageKind messageKind_ = MessageKind::None;
    int selectedQuest_ = -1;  // position in the player's quest list
    int facebookResult_ = 0;
};
