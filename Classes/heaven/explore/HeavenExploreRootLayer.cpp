/*
 * Carries one exploration from the choice of a ruin to the reward window and leaves the rest of
 * the map to ruinMap_. Control runs from ruinButtonTouched through startExploreSelect to
 * exploreButtonTouched, which starts the request and the flight together: the answer comes in at
 * exploreAnswered, the ship at shipLanded, which opens the slot. The slot's box leads through
 * getSlotBoxReward and rewardAnswered to slotClosed, which shows the stored reward_. The steps
 * share player().ui, where an hbsrc above 0 is a slot still owed and holds back a new exploration.
 */
#include "heaven/explore/HeavenExploreRootLayer.h"

#include <string>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/RuinStatus.h"
#include "data/rules/RuneSlot.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Sprite.h"
#include "heaven/explore/HeavenRealm.h"
#include "heaven/explore/RollingSlotLayer.h"
#include "heaven/explore/SpinSlotRewardLayer.h"
#include "network/ServerClock.h"
#include "network/commands/AirshipsNetwork.h"
#include "network/commands/UserEventNetwork.h"
#include "network/http/HttpPacket.h"

namespace {

constexpr float kShipDrop = 15;

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
const xTemplateData& store() {
    return *ex_pTemplateData;
}
int64_t now() {
    return time_error_adjustment();
}

}  // namespace

eng::RefPtr<eng::Scene> HeavenExploreRootLayer::scene(int32_t fromScene, bool refresh) {
    eng::RefPtr<HeavenExploreRootLayer> layer = eng::makeRef<HeavenExploreRootLayer>();
    return layer->initLoadData(fromScene, refresh) ? sceneWith(layer) : nullptr;
}

// realm_ has to stay declared before ruinMap_: members are initialised in declaration order, and
// the map is built from it. The callbacks capture a bare this, which holds because the layer owns
// the objects that keep them.
HeavenExploreRootLayer::HeavenExploreRootLayer()
    : realm_(heaven::realm()),
      ruinMap_(std::make_unique<ruins::RuinMap>(realm_, *this, buttons_,
                                                ruins::RuinMap::Host{
                                                    .ruinTouched = [this](int tag) { ruinButtonTouched(tag); },
                                                    .explore = [this] { startExploreSelect(); },
                                                    .landed = [this] { shipLanded(); },
                                                    .back = scenes::stackRecord(scenes::HeavenExplore{}),
                                                    .plunderBadge = &S_HEAVEN_BOTTOM_CHAT_CNT,
                                                })),
      markerEnds_([this](const std::string& section) {
          // Playing the ended section again makes the marker pulse without end. Once
          // hideExploreSelect has made it invisible the chain breaks, and startExploreSelect has
          // to call play() to start it anew.
          if (marker_ && marker_->isVisible()) {
              marker_->play(section);
          }
      }),
      slotEvents_([this](const PopupResult& result) { slotClosed(result); }),
      rewardEvents_([this](const PopupResult&) { rewardWindowClosed(); }) {}

HeavenExploreRootLayer::~HeavenExploreRootLayer() = default;

bool HeavenExploreRootLayer::initLoadData(int32_t fromScene, bool refresh) {
    if (!init(realm_.map)) {
        return false;
    }
    addSprite(realm_.background, {.at = {0, 0}, .anchor = ui::kTopLeft});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = ruins::RuinSpots::kTextZ, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = ruins::RuinSpots::kTextZ, .tag = kCloseTag});
    ruinMap_->buildFuel();
    // The marker and the explore button are built once, hidden, in the middle of the map;
    // startExploreSelect moves them to the chosen ruin.
    marker_ = addAnimation("UIAnimation/wavelength_blue.sam", &markerEnds_,
                           {.at = {400, 240}, .z = ruins::RuinSpots::kRuinZ}, {.id = 4, .visible = false});
    explore_ = buttons_.add("Heaven/heaven_explore_button.png",
                            {.at = {400, 240}, .z = kEffectZ, .tag = kExploreTag, .sound = ""},
                            [this](int) { exploreButtonTouched(); });
    nodes::show(explore_, false);
    ruinMap_->buildSpots();
    ruinMap_->buildShip();
    ruinMap_->buildEffects();
    ruinMap_->buildUpgradeButton();
    ruinMap_->buildBottomBar(this);
    ruinMap_->buildTakeIcon(13);
    ruinMap_->buildTutorial({"SELECT_HEAVEN_RUIN", "EXPLORE_HEAVEN_RUIN"});
    ruinMap_->buildStatus(this);
    ruinMap_->buildClouds();
    ruinMap_->buildWindows();

    // The windows close before the screen does; the slot's own message before the slot.
    addBackKeyCloser([this] { return ruinMap_->closeByBackKey(); });
    addBackKeyCloser([this] { return slot_ && slot_->messages().closeByBackKey(); });

    // Form A, with "rs" 2 a failure. An exploration answered without its slot's count ("src"), or a box without
    // its gifts ("rl"), cannot be applied: the slot would spin to nothing and the reward would go unseen, so each
    // counts as a server failure.
    AnswerPolicy policy;
    policy.requiredKeys = {{.tag = kTagExplore, .key = "src"}, {.tag = kTagRuneReward, .key = "rl"}};
    answers().setPolicy(std::move(policy));

    // A slot still owed comes first: it opens before anything on the map can be pressed.
    if (player().ui.hbsrc > 0) {
        ruinMap_->tutorial().setRotationVisible(false);
        openSlot(player().ui.hbsrc);
    }
    // From the hub (scene 74), or with refresh set, the list is asked of the server and handled by
    // ruinListAnswered. From elsewhere showOwnRuins runs at once, without a request.
    if (fromScene == sceneNumber(Scene::HeavenMain) || refresh) {
        // Nothing is asked before heaven ruin plunder is open to the player (nor during its tutorial).
        if (realm_.plunderOpen(player())) {
            ruinMap_->requestRuinList();
        }
    } else {
        ruinMap_->showOwnRuins();
    }
    return true;
}

void HeavenExploreRootLayer::refreshBottomSmallIconSet(int32_t count) {
    ruinMap_->refreshBottomSmallIconSet(count);
}

// ---------------------------------------------------------------- touches

bool HeavenExploreRootLayer::IsTouchEnable() const {
    return acceptsInput() && !help_.isOpen() && ruinMap_->isIdle();
}

bool HeavenExploreRootLayer::onTouchBegan(const eng::Touch& touch) {
    return IsTouchEnable() && XBaseLayer::onTouchBegan(touch);
}

void HeavenExploreRootLayer::closeButtonTouched(int tag) {
    // A finger on the button has already passed IsTouchEnable in onTouchBegan. The back key does
    // not come that way, so it is checked here.
    if (tag != kBackKeyTag || IsTouchEnable()) {
        ruinMap_->close();
    }
}

void HeavenExploreRootLayer::ruinButtonTouched(int tag) {
    setPlayEffect("basic_button");
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    // While the tutorial waits for this step, only ruin 1 is accepted; another ruin just makes the
    // button sound.
    if (step != nullptr && step->eventcode == "SELECT_HEAVEN_RUIN" && tag != kRuinTag + 1) {
        return;
    }
    ruinMap_->tutorial().tutorialEventProcess("SELECT_HEAVEN_RUIN");
    const int32_t ruinNo = tag - kRuinTag;
    const xOpendRuinsData* ruin = ruinMap_->spots().ownRuin(ruinNo);
    if (ruin == nullptr) {
        return;
    }
    const int32_t status = ruinMap_->spots().iconStatus(ruinNo);
    // ert is the server time from which the ruin can be explored again. With ert 1000, a touch at
    // 940 on a ruin without an icon does nothing, and one at 1000 goes on. A ruin with an icon
    // opens its window even while it waits.
    const bool waiting = now() < ruin->ert;
    if (waiting && status == kRuinIconNone) {
        return;
    }
    // The selection comes before the branches, as startExploreSelect and later
    // exploreButtonTouched read the ruin back through selectedRuin().
    ruinMap_->selectRuin(ruinNo);
    if (status == kRuinIconNone) {
        startExploreSelect();
        return;
    }
    // The marker and the explore button stay with the ruin they were shown for; a held ruin takes them away.
    hideExploreSelect();
    if (status == kRuinIconShielded) {
        ruinMap_->openGuardian(ruinNo);
    } else {
        ruinMap_->openOccupation(ruinNo);
    }
}

// ---------------------------------------------------------------- exploring

void HeavenExploreRootLayer::startExploreSelect() {
    if (player().ui.hbsrc > 0) {
        return;  // the slot owed comes first
    }
    if (!ruinMap_->bagHasRoom()) {
        return;
    }
    if (player().ui.rhfc <= 0) {
        messages().show({.text = text("heavenexplorescene_003"), .button = text("common_000")});
        return;
    }
    const eng::Vec2 at = ruinMap_->spots().buttonPosition(ruinMap_->selectedRuin());
    marker_->setPosition(at);
    marker_->setVisible(true);
    // Undoes the pause() of hideExploreSelect; the marker is reused from one choice to the next.
    marker_->resume();
    marker_->play("wavelength_blue");
    if (explore_ != nullptr) {
        explore_->sprite()->setPosition(at);
        // The pressed picture is a sprite of its own and has to move too, or it would appear at
        // the button's former place.
        if (eng::Sprite* pressed = explore_->pressedSprite()) {
            pressed->setPosition(at);
        }
        nodes::show(explore_, true);
    }
}

void HeavenExploreRootLayer::hideExploreSelect() {
    marker_->setVisible(false);
    marker_->pause();
    nodes::show(explore_, false);
}

void HeavenExploreRootLayer::exploreButtonTouched() {
    setPlayEffect("basic_button");
    // The point is taken before the request; it is not given back, since a failed exploration ends at the
    // update gate, which reloads the player.
    player().ui.rhfc -= 1;
    ruinMap_->showFuelTaken();
    ruinMap_->fuel().refreshFuelCnt();
    ruinMap_->tutorial().tutorialEventProcess("EXPLORE_HEAVEN_RUIN");
    ruinMap_->tutorial().setRotationVisible(false);
    ruinMap_->post(kTagExplore, AirshipsNetwork{}.getRequestHeavenExploreRuins(ruinMap_->selectedRuin()));
    ruinMap_->launchShip(ruinMap_->selectedRuin(), kShipDrop);
    hideExploreSelect();
}

// The airship is back and out of sight: every exploration ends in the rune slot.
void HeavenExploreRootLayer::shipLanded() {
    ruinMap_->ship()->setVisible(false);
    // A slot after a flight starts with -1, one owed from before with its hbsrc, which is above 0,
    // so the two openings stay distinct.
    openSlot(-1);
}

void HeavenExploreRootLayer::exploreAnswered(const HttpResponsePacket& answer) {
    AirshipsNetwork network;
    network.resposeDataPacketProcess(answer.json());
    if (std::unique_ptr<xHeavenExploreReward> found = network.getHeavenExploreReward()) {
        xUserInfo& user = player().ui;
        user.rhfc = found->m_nRemainHeavenFuel;
        user.hfurt = found->m_nHeavenFuelRechargeTime;
        // From here the slot is owed: it blocks startExploreSelect and is the count
        // getSlotBoxReward sends.
        user.hbsrc = found->m_nSlotResult;
        ruinMap_->fuel().resetLabelFuelRechangeTime();
    }
    if (xOpendRuinsData* ruin = ruinMap_->spots().ownRuin(ruinMap_->selectedRuin())) {
        const HeavenRuinsLvTemplate* level = store().find<HeavenRuinsLvTemplate>(ruin->lv);
        // The wait is worked out here, from the moment of the answer: at 1000 with a reopentime of
        // 600, ert becomes 1600. Without a row for the ruin's level the wait is zero.
        ruin->ert = static_cast<int32_t>(now() + (level != nullptr ? level->reopentime : 0));
    }
    // Comes last, so that whatever the map does next finds the new fuel, slot count and ert in
    // place.
    ruinMap_->flightAnswered();
}

// ---------------------------------------------------------------- the rune slot

void HeavenExploreRootLayer::openSlot(int startCount) {
    ruinMap_->setPopupOpen(true);
    slot_ = RollingSlotLayer::create(this, &slotEvents_, ruinMap_->status(), startCount);
    if (slot_) {
        addChild(slot_, kPopupZ);
    } else {
        // Without a slot there is no close event to clear the flag, and the map would go on
        // refusing touches.
        ruinMap_->setPopupOpen(false);
    }
}

void HeavenExploreRootLayer::getSlotBoxReward() {
    setBusy(true);
    // The request has to be built before hbsrc is cleared below, or it would carry 0. The busy
    // state lasts until rewardAnswered.
    ruinMap_->post(kTagRuneReward, UserEventNetwork{}.getRequestSpinRuneReward(player().ui.hbsrc));
    // The slot is cashed in once asked: a slot that is not owed any more is never offered again.
    player().ui.hbsrc = 0;
}

void HeavenExploreRootLayer::rewardAnswered(const HttpResponsePacket& answer) {
    UserEventNetwork network;
    network.resposeDataPacketProcess(answer.json());
    ruinMap_->requestAnswered();
    setBusy(false);
    if (std::unique_ptr<xSpinRuneReward> found = network.getSpinRuneReward()) {
        reward_ = *found;
        // The reward is applied to the player here, once; the window opened by slotClosed only
        // displays it.
        rules::applyRuneReward(player(), *reward_);
        if (XBaseCharacterInfo* status = ruinMap_->status()) {
            status->setLabelGold();
        }
    }
    if (slot_) {
        slot_->startGetRewardAnimation();
    }
}

void HeavenExploreRootLayer::slotClosed(const PopupResult& result) {
    ruinMap_->setPopupOpen(false);
    if (slot_) {
        // Both the parent and slot_ hold the node, so it is taken from the one and dropped by the
        // other.
        slot_->removeFromParent();
        slot_ = nullptr;
    }
    ruinMap_->tutorial().setRotationVisible(true);
    ruinMap_->tutorial().changeRotatinParentsNode(this);
    if (result.code != RollingSlotLayer::kRewarded || !reward_) {
        return;
    }
    ruinMap_->setPopupOpen(true);
    // The window gets a pointer to the value inside reward_, so reward_ must not be reset while
    // the window is open.
    rewardWindow_ = SpinSlotRewardLayer::create(&rewardEvents_, &*reward_);
    if (rewardWindow_) {
        addChild(rewardWindow_, kPopupZ);
    } else {
        ruinMap_->setPopupOpen(false);
    }
    ruinMap_->spots().refreshAll();
}

void HeavenExploreRootLayer::rewardWindowClosed() {
    ruinMap_->setPopupOpen(false);
    if (rewardWindow_) {
        rewardWindow_->removeFromParent();
        rewardWindow_ = nullptr;
    }
}

// ---------------------------------------------------------------- answers

void HeavenExploreRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // Answers are told apart by the tag their request was posted with; an answer with another tag
    // has no effect here.
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        const std::string& tag = ok.request().tag;
        if (tag == kTagRuinList) {
            ruinMap_->ruinListAnswered(ok);
        } else if (tag == kTagExplore) {
            exploreAnswered(ok);
        } else if (tag == kTagRuneReward) {
            rewardAnswered(ok);
        }
    });
}

// ---------------------------------------------------------------- leaving

void HeavenExploreRootLayer::heavenExploreReplaceStack() {
    ruinMap_->pushBack();
}

void HeavenExploreRootLayer::bottomSmallIconSetTouched(int tag) {
    // The shared map is offered the icon first, and true means it has dealt with it. Only the
    // plunder dashboard is left to this screen.
    if (!IsTouchEnable() || ruinMap_->bottomIconTouched(tag)) {
        return;
    }
    if (tag == XBottomSmallIconSetLayer::kHeavenRuinOccupation) {
        openScene(scenes::HeavenPlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0});
    }
}

void HeavenExploreRootLayer::characterInfoTouched(eng::Node* /*frame*/, int tag) {
    if (IsTouchEnable()) {
        statusFrameTouched(tag);
    }
}

void HeavenExploreRootLayer::onEnterForeground() {
    ruinMap_->onEnterForeground();
}
