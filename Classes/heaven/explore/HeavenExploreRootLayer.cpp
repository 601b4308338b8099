#include "heaven/explore/HeavenExploreRootLayer.h"

#include <string>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "Common/popups/XBaseCloudLayer.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Inventory.h"
#include "data/rules/RuinStatus.h"
#include "data/rules/Ruins.h"
#include "data/rules/RuneSlot.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "heaven/explore/HeavenRealm.h"
#include "heaven/explore/RollingSlotLayer.h"
#include "heaven/explore/SpinSlotRewardLayer.h"
#include "network/ServerClock.h"
#include "network/commands/AirshipsNetwork.h"
#include "network/commands/UserEventNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr int kEffectZ = 4;
constexpr int kCloudZ = 1;
constexpr int kStatusZ = 28;
constexpr int kTakeIconZ = 29;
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

HeavenExploreRootLayer::HeavenExploreRootLayer()
    : realm_(heaven::realm()),
      shipEnds_([this](const std::string& section) { shipSectionEnded(section); }),
      markerEnds_([this](const std::string& section) {
          if (marker_ && marker_->isVisible()) {
              marker_->play(section);
          }
      }),
      effectEnds_([](const std::string&) {}),
      slotEvents_([this](const PopupResult& result) { slotClosed(result); }),
      rewardEvents_([this](const PopupResult&) { rewardWindowClosed(); }) {}

HeavenExploreRootLayer::~HeavenExploreRootLayer() {
    if (status_) {
        status_->detachTouch();
    }
    if (bottomBar_) {
        bottomBar_->detachTouch();
    }
}

bool HeavenExploreRootLayer::initLoadData(int32_t fromScene, bool refresh) {
    if (!init(realm_.map)) {
        return false;
    }
    addSprite(realm_.background, {.at = {0, 0}, .anchor = ui::kTopLeft});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = ruins::RuinSpots::kTextZ, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = ruins::RuinSpots::kTextZ, .tag = kCloseTag});
    fuel_ = std::make_unique<ruins::RuinFuel>(realm_, *this, buttons_, [this] { fuelButtonTouched(); });
    fuel_->build();
    marker_ = addAnimation("UIAnimation/wavelength_blue.sam", &markerEnds_,
                           {.at = {400, 240}, .z = ruins::RuinSpots::kRuinZ}, {.id = 4, .visible = false});
    explore_ = buttons_.add("Heaven/heaven_explore_button.png",
                            {.at = {400, 240}, .z = kEffectZ, .tag = kExploreTag, .sound = ""},
                            [this](int) { exploreButtonTouched(); });
    nodes::show(explore_, false);
    spots_ = std::make_unique<ruins::RuinSpots>(realm_, *this, buttons_,
                                                ruins::RuinSpots::Host{
                                                    .ruinTouched = [this](int tag) { ruinButtonTouched(tag); },
                                                    .lockTouched = [this](int tag) { ruinLockTouched(tag); },
                                                });
    for (int index = 0; index < spots_->count(); ++index) {
        spots_->build(index);
        spots_->refresh(index);
    }
    buildEffects();
    buttons_.add("Airships/upgrade_button.png",
                 {.at = {49, 425}, .z = ruins::RuinSpots::kTextZ, .tag = kUpgradeTag, .sound = ""},
                 [this](int) { upgradeButtonTouched(); });
    refreshUpgradeButton();
    bottomBar_ = XBottomSmallIconSetLayer::create(this, sceneNumber(realm_.map));
    if (bottomBar_) {
        addChild(bottomBar_, ruins::RuinSpots::kTextZ);
    }
    takeIcon_ = XBaseTakeIconLabelLayer::create(nullptr, 13, -1);
    if (takeIcon_) {
        takeIcon_->setIconPosition(getWindowPoint({105, 125}));
        takeIcon_->setLabel(support::formatText("/%d", 1));
        addChild(takeIcon_, kTakeIconZ);
    }
    buildTutorial();
    status_ = XBaseCharacterInfo::create(this, realm_.statusStyle);
    if (status_) {
        addChild(status_, kStatusZ);
    }
    if (eng::RefPtr<XBaseCloudLayer> clouds = XBaseCloudLayer::create(0, 0)) {
        addChild(clouds, kCloudZ);
    }
    windows_ = std::make_unique<ruins::RuinMapWindows>(
        realm_, *this,
        ruins::RuinMapWindows::Host{.closed = [this] { windowClosed(); },
                                    .fuelBought = [this] { fuelBought(); },
                                    .opened = [this](int ruinNo) { ruinOpened(ruinNo); },
                                    .upgraded = [this](int ruinNo) { ruinUpgraded(ruinNo); },
                                    .explore = [this] { startExploreSelect(); },
                                    .retake =
                                        [this](ruins::AttackType attack) {
                                            openScene(ruins::retakeBattle(realm_, player(), selectedRuin_, attack));
                                        },
                                    .userInfo =
                                        [this](int userNo, const std::string& name) {
                                            openScene(scenes::FriendDetail{.fromScene = sceneNumber(realm_.map),
                                                                           .userNo = userNo,
                                                                           .nickname = name});
                                        },
                                    .back = {.record = scenes::stackRecord(scenes::HeavenExplore{})}});
    guide_ =
        std::make_unique<ruins::StrengthenGuide>(*this, scenes::stackRecord(scenes::HeavenExplore{}),
                                                 sceneNumber(realm_.map), [this](bool open) { popupOpen_ = open; });

    // The windows close before the screen does; the slot's own message before the slot.
    addBackKeyCloser([this] { return guide_->closeByBackKey(); });
    addBackKeyCloser([this] { return windows_->closeByBackKey(); });
    addBackKeyCloser([this] { return slot_ && slot_->messages().closeByBackKey(); });

    // Form A, with "rs" 2 a failure. An exploration answered without its slot's count ("src"), or a box without
    // its gifts ("rl"), cannot be applied: the slot would spin to nothing and the reward would go unseen, so each
    // counts as a server failure.
    AnswerPolicy policy;
    policy.requiredKeys = {{.tag = kTagExplore, .key = "src"}, {.tag = kTagRuneReward, .key = "rl"}};
    answers().setPolicy(std::move(policy));

    // A slot still owed comes first: it opens before anything on the map can be pressed.
    if (player().ui.hbsrc > 0) {
        tutorial_->setRotationVisible(false);
        openSlot(player().ui.hbsrc);
    }
    if (fromScene == sceneNumber(Scene::HeavenMain) || refresh) {
        requestRuinList();
    } else {
        spots_->refreshAll();
        refreshBottomSmallIconSet(realm_.plunderSlots(player(), static_cast<int32_t>(now())));
    }
    return true;
}

void HeavenExploreRootLayer::buildEffects() {
    ship_ = addAnimation("UIAnimation/ship.sam", &shipEnds_, {.at = {400, 240}, .z = kEffectZ},
                         {.id = 0, .visible = false});
    levelUpEffect_ =
        addAnimation("UIAnimation/build_levelup.sam", &effectEnds_,
                     {.at = {400, 240}, .anchor = ui::kBottom, .z = kEffectZ}, {.id = 2, .visible = false});
    openEffect_ = addAnimation("UIAnimation/build_open.sam", &effectEnds_,
                               {.at = {400, 240}, .anchor = ui::kBottom, .z = kEffectZ}, {.id = 3, .visible = false});
}

void HeavenExploreRootLayer::buildTutorial() {
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (const ButtonSet::Button* first = spots_->spot(1).button) {
        tutorial_->addTutorialObject("SELECT_HEAVEN_RUIN", *first->sprite());
        tutorial_->addTutorialObject("EXPLORE_HEAVEN_RUIN", *first->sprite());
    }
    if (const ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(realm_.map));
}

// ---------------------------------------------------------------- the map

void HeavenExploreRootLayer::refreshUpgradeButton() {
    // Once every opened ruin stands at the VIP's highest level (or none is open) the button goes, for as long as
    // the map lives.
    if (!rules::anyRuinBelowMaxLevel(player().openedHeavenRuins, rules::ruinMaxLevel(store(), player().ui.vde))) {
        upgradeHidden_ = true;
    }
    if (upgradeHidden_) {
        nodes::show(buttons_.find(kUpgradeTag), false);
    }
}

void HeavenExploreRootLayer::refreshBottomSmallIconSet(int32_t count) {
    S_HEAVEN_BOTTOM_CHAT_CNT = count;
    if (bottomBar_) {
        bottomBar_->refreshChat(count);
    }
}

void HeavenExploreRootLayer::requestRuinList() {
    // Nothing is asked before heaven ruin plunder is open to the player (nor during its tutorial).
    if (!realm_.plunderOpen(player())) {
        return;
    }
    requestPending_ = true;
    post(kTagRuinList, realm_.ruinListRequest());
}

void HeavenExploreRootLayer::ruinListAnswered(const HttpResponsePacket& answer) {
    requestPending_ = false;
    AirshipsNetwork network;
    network.resposeDataPacketProcess(answer.json());
    if (std::unique_ptr<xHeavenRuinLisResultData> list = network.getHeavenRuinList()) {
        refreshBottomSmallIconSet(list->psc);
        // An answer without records (of the realm's numbers) keeps the ruins the player has.
        rules::dropRuinsOutsideRealm(*realm_.records, list->ruins);
        if (!list->ruins.empty()) {
            player().openedHeavenRuins = list->ruins;
        }
    }
    spots_->refreshAll();
}

// ---------------------------------------------------------------- touches

bool HeavenExploreRootLayer::IsTouchEnable() const {
    return acceptsInput() && !popupOpen_ && !messages_.isOpen() && !requestPending_ && !shipEntering_ && !exploring_ &&
           !help_.isOpen();
}

bool HeavenExploreRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (!IsTouchEnable()) {
        return false;
    }
    return XBaseLayer::onTouchBegan(touch);
}

void HeavenExploreRootLayer::closeButtonTouched(int tag) {
    if (tag == kBackKeyTag && !IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    sceneReplace();
}

void HeavenExploreRootLayer::ruinButtonTouched(int tag) {
    setPlayEffect("basic_button");
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    if (step != nullptr && step->eventcode == "SELECT_HEAVEN_RUIN" && tag != kRuinTag + 1) {
        return;
    }
    tutorial_->tutorialEventProcess("SELECT_HEAVEN_RUIN");
    const int32_t ruinNo = tag - kRuinTag;
    const xOpendRuinsData* ruin = spots_->ownRuin(ruinNo);
    if (ruin == nullptr) {
        return;
    }
    const int32_t status = spots_->iconStatus(ruinNo);
    const bool waiting = now() < ruin->ert;
    if (waiting && status == kRuinIconNone) {
        return;
    }
    selectedRuin_ = ruinNo;
    if (status == kRuinIconNone) {
        startExploreSelect();
        return;
    }
    // The marker and the explore button stay with the ruin they were shown for; a held ruin takes them away.
    hideExploreSelect();
    windowOpened();
    if (status == kRuinIconShielded) {
        windows_->openGuardian(ruinNo);
    } else {
        windows_->openOccupation(ruinNo);
    }
}

void HeavenExploreRootLayer::ruinLockTouched(int tag) {
    setPlayEffect("basic_button");
    windowOpened();
    windows_->openRuinOpen(tag - kLockTag - 1);
}

void HeavenExploreRootLayer::upgradeButtonTouched() {
    setPlayEffect("basic_button");
    const int32_t ruinNo = rules::ruinToUpgrade(*realm_.records, player().openedHeavenRuins,
                                                rules::ruinMaxLevel(store(), player().ui.vde));
    if (ruinNo == 0) {
        messages().show({.text = text("explorescene_003"), .button = text("common_000")});
        return;
    }
    windowOpened();
    windows_->openUpgrade(ruinNo);
}

void HeavenExploreRootLayer::fuelButtonTouched() {
    setPlayEffect("basic_button");
    windowOpened();
    windows_->openFuel();
}

// ---------------------------------------------------------------- exploring

void HeavenExploreRootLayer::startExploreSelect() {
    if (player().ui.hbsrc > 0) {
        return;  // the slot owed comes first
    }
    if (rules::freeBagSlots(player()) < 1) {
        messages().show({.text = text("explorescene_001"), .button = text("common_000")},
                        [this](Messages::Answer answer) {
                            if (answer == Messages::Answer::Confirmed) {
                                heavenExploreReplaceStack();
                                openScene(scenes::Bag{.fromScene = 0, .selectTag = 0});
                            }
                        });
        return;
    }
    if (player().ui.rhfc <= 0) {
        messages().show({.text = text("heavenexplorescene_003"), .button = text("common_000")});
        return;
    }
    const eng::Vec2 at = spots_->buttonPosition(selectedRuin_);
    marker_->setPosition(at);
    marker_->setVisible(true);
    marker_->resume();
    marker_->play("wavelength_blue");
    if (explore_ != nullptr) {
        explore_->sprite()->setPosition(at);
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
    if (takeIcon_) {
        takeIcon_->startAnimation();
    }
    fuel_->refreshFuelCnt();
    tutorial_->tutorialEventProcess("EXPLORE_HEAVEN_RUIN");
    tutorial_->setRotationVisible(false);
    requestPending_ = true;
    post(kTagExplore, AirshipsNetwork{}.getRequestHeavenExploreRuins(selectedRuin_));
    shipEntering_ = true;
    exploring_ = true;
    ship_->setPosition(spots_->buttonPosition(selectedRuin_) + ui::windowVector({0, -kShipDrop}));
    ship_->setVisible(true);
    ship_->resume();
    ship_->play("enter");
    nodes::show(spots_->spot(selectedRuin_).level, false);
    hideExploreSelect();
}

void HeavenExploreRootLayer::shipSectionEnded(const std::string& section) {
    if (section == "enter") {
        shipEntering_ = false;
        ship_->play("ing");
    } else if (section == "ing") {
        ship_->play(requestPending_ || shipEntering_ ? "ing" : "leave");
    } else if (section == "leave") {
        ship_->pause();
        ship_->setVisible(false);
        spots_->resetLabelExploreRechangeTime(selectedRuin_ - 1);
        exploring_ = false;
        openSlot(-1);
    }
}

void HeavenExploreRootLayer::exploreAnswered(const HttpResponsePacket& answer) {
    AirshipsNetwork network;
    network.resposeDataPacketProcess(answer.json());
    if (std::unique_ptr<xHeavenExploreReward> found = network.getHeavenExploreReward()) {
        xUserInfo& user = player().ui;
        user.rhfc = found->m_nRemainHeavenFuel;
        user.hfurt = found->m_nHeavenFuelRechargeTime;
        user.hbsrc = found->m_nSlotResult;
        fuel_->resetLabelFuelRechangeTime();
    }
    requestPending_ = false;
    if (xOpendRuinsData* ruin = spots_->ownRuin(selectedRuin_)) {
        const HeavenRuinsLvTemplate* level = store().find<HeavenRuinsLvTemplate>(ruin->lv);
        ruin->ert = static_cast<int32_t>(now() + (level != nullptr ? level->reopentime : 0));
    }
    if (!shipEntering_) {
        spots_->resetLabelExploreRechangeTime(selectedRuin_ - 1);
    }
}

// ---------------------------------------------------------------- the rune slot

void HeavenExploreRootLayer::openSlot(int startCount) {
    popupOpen_ = true;
    slot_ = RollingSlotLayer::create(this, &slotEvents_, status_.get(), startCount);
    if (slot_) {
        addChild(slot_, kPopupZ);
    } else {
        popupOpen_ = false;
    }
}

void HeavenExploreRootLayer::getSlotBoxReward() {
    setBusy(true);
    requestPending_ = true;
    post(kTagRuneReward, UserEventNetwork{}.getRequestSpinRuneReward(player().ui.hbsrc));
    // The slot is cashed in once asked: a slot that is not owed any more is never offered again.
    player().ui.hbsrc = 0;
}

void HeavenExploreRootLayer::rewardAnswered(const HttpResponsePacket& answer) {
    UserEventNetwork network;
    network.resposeDataPacketProcess(answer.json());
    requestPending_ = false;
    setBusy(false);
    if (std::unique_ptr<xSpinRuneReward> found = network.getSpinRuneReward()) {
        reward_ = *found;
        rules::applyRuneReward(player(), *reward_);
        if (status_) {
            status_->setLabelGold();
        }
    }
    if (slot_) {
        slot_->startGetRewardAnimation();
    }
}

void HeavenExploreRootLayer::slotClosed(const PopupResult& result) {
    popupOpen_ = false;
    if (slot_) {
        slot_->removeFromParent();
        slot_ = nullptr;
    }
    tutorial_->setRotationVisible(true);
    tutorial_->changeRotatinParentsNode(this);
    if (result.code != RollingSlotLayer::kRewarded || !reward_) {
        return;
    }
    popupOpen_ = true;
    rewardWindow_ = SpinSlotRewardLayer::create(&rewardEvents_, &*reward_);
    if (rewardWindow_) {
        addChild(rewardWindow_, kPopupZ);
    } else {
        popupOpen_ = false;
    }
    spots_->refreshAll();
}

void HeavenExploreRootLayer::rewardWindowClosed() {
    popupOpen_ = false;
    if (rewardWindow_) {
        rewardWindow_->removeFromParent();
        rewardWindow_ = nullptr;
    }
}

// ---------------------------------------------------------------- answers

void HeavenExploreRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        const std::string& tag = ok.request().tag;
        if (tag == kTagRuinList) {
            ruinListAnswered(ok);
        } else if (tag == kTagExplore) {
            exploreAnswered(ok);
        } else if (tag == kTagRuneReward) {
            rewardAnswered(ok);
        }
    });
}

// ---------------------------------------------------------------- leaving

void HeavenExploreRootLayer::heavenExploreReplaceStack() {
    pushReturn(scenes::HeavenExplore{});
}

void HeavenExploreRootLayer::bottomSmallIconSetTouched(int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    switch (tag) {
        case XBottomSmallIconSetLayer::kBag:
            setPlayEffect("basic_button");
            heavenExploreReplaceStack();
            openScene(scenes::Bag{.fromScene = 0, .selectTag = 0});
            break;
        case XBottomSmallIconSetLayer::kStrengthen:
        case XBottomSmallIconSetLayer::kStrengthenNarrow:
            guide_->open();
            break;
        case XBottomSmallIconSetLayer::kHeavenRuinOccupation:
            openScene(scenes::HeavenPlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0});
            break;
        default:
            break;
    }
}

void HeavenExploreRootLayer::characterInfoTouched(eng::Node* /*frame*/, int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    statusFrameTouched(tag);
}

void HeavenExploreRootLayer::onEnterForeground() {
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.1f), eng::CallFunc::create([this] { fuel_->resetLabelFuelRechangeTime(); })}));
    spots_->onEnterForeground();
    if (status_) {
        status_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
    windows_->onEnterForeground();
}

// ---------------------------------------------------------------- the ruins' windows

void HeavenExploreRootLayer::windowOpened() {
    popupOpen_ = true;
}

void HeavenExploreRootLayer::windowClosed() {
    popupOpen_ = false;
}

void HeavenExploreRootLayer::fuelBought() {
    fuel_->resetLabelFuelRechangeTime();
    if (status_) {
        status_->setLabelRuby();
    }
}

void HeavenExploreRootLayer::ruinOpened(int32_t ruinNo) {
    if (status_) {
        status_->setLabelRuby();
    }
    spots_->refreshAll();
    refreshUpgradeButton();
    spots_->playEffect(*openEffect_, ruinNo);
    setPlayEffect("new_building_effect");
    refreshBottomSmallIconSet(S_HEAVEN_BOTTOM_CHAT_CNT + 1);
}

void HeavenExploreRootLayer::ruinUpgraded(int32_t ruinNo) {
    if (status_) {
        status_->setLabelRuby();
    }
    spots_->refreshAll();
    refreshUpgradeButton();
    spots_->playEffect(*levelUpEffect_, ruinNo);
}
