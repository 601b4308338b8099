#include "airships/ExploreRootLayer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/popups/XBaseCloudLayer.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "airships/AirshipRealm.h"
#include "airships/EffectiveExplorePopup.h"
#include "airships/ExploreResultLayer.h"
#include "data/rules/Energy.h"
#include "data/rules/Explore.h"
#include "data/rules/Inventory.h"
#include "data/rules/RuinStatus.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/AirshipsNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr int kEffectZ = 1;
constexpr int kRuinTextZ = ruins::RuinSpots::kTextZ;
// The clouds drift over the sea, under the ruins and the fuel.
constexpr int kCloudZ = 1;
constexpr int kStatusZ = 28;
constexpr int kTakeIconZ = 29;
constexpr int kHelpZ = 102;
constexpr const char* kTagExplore = "requestExploreRuin";
constexpr const char* kTagRuinList = "requestRuinList";
constexpr const char* kTagWaitReset = "EXPLORE_RUINS_TIME_INIT";

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
const xTemplateData& store() {
    return *ex_pTemplateData;
}
int64_t now() {
    return time_error_adjustment();
}

int32_t ruinMaxLevel() {
    return rules::ruinMaxLevel(store(), player().ui.vde);
}

}  // namespace

eng::RefPtr<eng::Scene> ExploreRootLayer::scene(int32_t fromScene, bool requestList) {
    eng::RefPtr<ExploreRootLayer> layer = eng::makeRef<ExploreRootLayer>();
    return layer->initLoadData(fromScene, requestList) ? sceneWith(layer) : nullptr;
}

ExploreRootLayer::ExploreRootLayer()
    : realm_(airships::realm()),
      shipEnds_([this](const std::string& section) { shipSectionEnded(section); }),
      effectEnds_([](const std::string&) {}),
      effectiveEvents_({.closed = [this](const PopupResult&) { windowClosed(); },
                        .button1 = [this](const PopupResult& result) { effectiveExploreChosen(result); }}) {}

ExploreRootLayer::~ExploreRootLayer() {
    if (status_) {
        status_->detachTouch();
    }
    if (bottomBar_) {
        bottomBar_->detachTouch();
    }
}

std::vector<xOpendRuinsData>& ExploreRootLayer::ownRuins() const {
    return player().*realm_.records->ruins;
}

bool ExploreRootLayer::initLoadData(int32_t fromScene, bool requestList) {
    if (!init(realm_.map)) {
        return false;
    }
    addSprite(realm_.background, {.at = {0, 0}, .anchor = ui::kTopLeft});
    fuelHint_ = addSprite("Airships/explore_fuel_empty_help.png", {.at = {505, 34}, .z = kRuinTextZ});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = kRuinTextZ, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = kRuinTextZ, .tag = kCloseTag});
    fuel_ = std::make_unique<ruins::RuinFuel>(
        realm_, *this, buttons_, [this] { fuelButtonTouched(); }, [this] { refreshFuelHint(); });
    fuel_->build();
    spots_ = std::make_unique<ruins::RuinSpots>(realm_, *this, buttons_,
                                                ruins::RuinSpots::Host{
                                                    .ruinTouched = [this](int tag) { ruinButtonTouched(tag); },
                                                    .lockTouched = [this](int tag) { ruinLockTouched(tag); },
                                                    .waitChanged = [this] { refreshFuelHint(); },
                                                });
    for (int index = 0; index < spots_->count(); ++index) {
        spots_->build(index);
        spots_->refresh(index);
    }
    buildEffects();
    buttons_.add("Airships/upgrade_button.png", {.at = {49, 425}, .z = kRuinTextZ, .tag = kUpgradeTag, .sound = ""},
                 [this](int tag) { upgradeButtonTouched(tag); });
    refreshUpgradeButton();
    bottomBar_ = XBottomSmallIconSetLayer::create(this, sceneNumber(realm_.map));
    if (bottomBar_) {
        addChild(bottomBar_, kRuinTextZ);
    }
    if (eng::RefPtr<XBaseCloudLayer> clouds = XBaseCloudLayer::create(0, 0)) {
        addChild(clouds, kCloudZ);
    }
    select_ = eng::makeRef<ExploreSelectLayer>(
        *this, [this](std::optional<ExploreSelectData> choice) { exploreChosen(std::move(choice)); });
    result_ = eng::makeRef<ExploreResultLayer>(*this, [this] { resultClosed(); });
    windows_ = std::make_unique<ruins::RuinMapWindows>(
        realm_, *this,
        ruins::RuinMapWindows::Host{
            .closed = [this] { windowClosed(); },
            .fuelBought = [this] { fuelBought(); },
            .opened = [this](int ruinNo) { ruinOpened(ruinNo); },
            .upgraded = [this](int ruinNo) { ruinUpgraded(ruinNo); },
            .explore = [this] { startExploreSelect(); },
            .retake = [this](ruins::AttackType attack) { startPlunderAttack(selectedRuin_, attack); },
            .userInfo = [this](int userNo, const std::string& name) { showUserInfo(userNo, name); },
            .back = {.record = scenes::stackRecord(scenes::Explore{})}});
    effective_ = std::make_unique<EffectiveExplorePopup>(*this, &effectiveEvents_);
    guide_ =
        std::make_unique<ruins::StrengthenGuide>(*this, scenes::stackRecord(scenes::Explore{}),
                                                 sceneNumber(Scene::Explore), [this](bool open) { popupOpen_ = open; });
    buildTutorial();
    status_ = XBaseCharacterInfo::create(this, realm_.statusStyle);
    if (status_) {
        addChild(status_, kStatusZ);
    }
    takeIcon_ = XBaseTakeIconLabelLayer::create(nullptr, 1, -1);
    if (takeIcon_) {
        takeIcon_->setIconPosition(getWindowPoint({105, 125}));
        takeIcon_->setLabel(support::formatText("/%d", 1));
        addChild(takeIcon_, kTakeIconZ);
    }

    // The popups close before the screen does; the select and result layers take the back key as their close.
    addBackKeyCloser([this] { return select_->isOpen() && (select_->closeButtonTouched(kBackKeyTag), true); });
    addBackKeyCloser([this] { return result_->isOpen() && (result_->closeButtonTouched(kBackKeyTag), true); });
    addBackKeyCloser([this] { return windows_->closeByBackKey(); });
    addBackKeyCloser([this] { return effective_->closeByBackKey(); });
    addBackKeyCloser([this] { return guide_->closeByBackKey(); });

    // Form A, with "rs" 2 a failure. An exploration answered without its fuel ("rf") cannot be applied: the
    // reward, the fuel and the ruin's wait would all read 0, so it counts as a server failure.
    AnswerPolicy policy;
    policy.requiredKeys = {{.tag = kTagExplore, .key = "rf"}};
    answers().setPolicy(std::move(policy));

    if ((realm_.plunderOpen(player()) && fromScene == sceneNumber(Scene::Shipyard)) || requestList) {
        requestRuinList();
    } else {
        spots_->refreshAll();
        refreshBottomSmallIconSet(realm_.plunderSlots(player(), static_cast<int32_t>(now())));
    }
    return true;
}

void ExploreRootLayer::buildEffects() {
    ship_ = addAnimation("UIAnimation/ship.sam", &shipEnds_, {.at = {400, 240}, .z = kEffectZ + kRuinTextZ},
                         {.id = 0, .visible = false});
    heal_ = addAnimation("CombatEffect/buff_heal.sam", &effectEnds_, {.at = {400, 240}, .z = kEffectZ + kRuinTextZ},
                         {.id = 1, .visible = false});
    levelUpEffect_ = addAnimation("UIAnimation/build_levelup.sam", &effectEnds_,
                                  {.at = {400, 240}, .anchor = ui::kBottom, .z = kEffectZ + kRuinTextZ},
                                  {.id = 2, .visible = false});
    openEffect_ = addAnimation("UIAnimation/build_open.sam", &effectEnds_,
                               {.at = {400, 240}, .anchor = ui::kBottom, .z = kEffectZ + kRuinTextZ},
                               {.id = 3, .visible = false});
}

void ExploreRootLayer::buildTutorial() {
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (const ButtonSet::Button* first = spots_->spot(1).button) {
        tutorial_->addTutorialObject("EXPLORE_RUINS", *first->sprite());
    }
    if (const ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::Explore));
}

// ---------------------------------------------------------------- the map

void ExploreRootLayer::refreshFuelHint() {
    nodes::show(fuelHint_, rules::fuelHintShown(player(), now()));
}

void ExploreRootLayer::refreshUpgradeButton() {
    // Once every opened ruin stands at the VIP's highest level (or none is open) the button goes, for as long as
    // the map lives.
    if (!rules::anyRuinBelowMaxLevel(ownRuins(), ruinMaxLevel())) {
        upgradeHidden_ = true;
    }
    if (upgradeHidden_) {
        nodes::show(buttons_.find(kUpgradeTag), false);
    }
}

void ExploreRootLayer::refreshBottomSmallIconSet(int32_t count) {
    S_BOTTOM_CHAT_CNT = count;
    if (bottomBar_) {
        bottomBar_->refreshChat(count);
    }
}

// ---------------------------------------------------------------- touches

bool ExploreRootLayer::IsTouchEnable() const {
    return acceptsInput() && !popupOpen_ && !messages_.isOpen() && !requestPending_ && !shipEntering_ && !exploring_ &&
           !help_.isOpen();
}

bool ExploreRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (!IsTouchEnable()) {
        return false;
    }
    return XBaseLayer::onTouchBegan(touch);
}

void ExploreRootLayer::closeButtonTouched(int tag) {
    if (tag == kBackKeyTag && !isSceneMoveEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    sceneReplace();
}

// The map's help stands above its message popups.
void ExploreRootLayer::helpButtonTouched(int /*tag*/) {
    help_.open(sceneNumber(realm_.map), {}, kHelpZ);
}

void ExploreRootLayer::ruinButtonTouched(int tag) {
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess("EXPLORE_RUINS");
    tutorial_->setRotationVisible(false);
    selectedRuin_ = tag - kRuinTag;
    const xOpendRuinsData* ruin = spots_->ownRuin(selectedRuin_);
    if (ruin == nullptr) {
        return;
    }
    const int32_t status = spots_->iconStatus(selectedRuin_);
    if (!rules::mayExploreNow(*ruin, now())) {
        offerWaitReset(status);
        return;
    }
    if (status == kRuinIconShielded) {
        openGuardian(selectedRuin_);
    } else if (status == kRuinIconOccupied) {
        openOccupation(selectedRuin_);
    } else {
        startExploreSelect();
    }
}

void ExploreRootLayer::ruinLockTouched(int tag) {
    setPlayEffect("basic_button");
    openRuinOpen(tag - kLockTag - 1);
}

void ExploreRootLayer::upgradeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    const int32_t ruinNo = rules::ruinToUpgrade(*realm_.records, ownRuins(), ruinMaxLevel());
    if (ruinNo == 0) {
        messages().show({.text = text("explorescene_003"), .button = text("common_000")});
        return;
    }
    openRuinUpgrade(ruinNo);
}

void ExploreRootLayer::fuelButtonTouched() {
    setPlayEffect("basic_button");
    openFuelPopup();
}

// A waiting ruin offers to end the wait; a shielded or occupied one also leads to its window.
void ExploreRootLayer::offerWaitReset(int32_t status) {
    const std::string question =
        support::formatText(text("explorescene_000"), store().setting().ruinswaittimeresetruby);
    if (status == kRuinIconNone) {
        messages().show({.text = question, .button = text("common_000")}, [this](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                setRuinExploreWaitTimeInit();
            }
        });
        return;
    }
    const bool shielded = status == kRuinIconShielded;
    const int32_t ruinNo = selectedRuin_;
    messages().show(
        {.text = question, .button = text("common_000"), .button2 = text(shielded ? "common_224" : "common_225")},
        [this, shielded, ruinNo](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                setRuinExploreWaitTimeInit();
            } else if (answer == Messages::Answer::Second) {
                shielded ? openGuardian(ruinNo) : openOccupation(ruinNo);
            }
        });
}

void ExploreRootLayer::setRuinExploreWaitTimeInit() {
    const int32_t price = store().setting().ruinswaittimeresetruby;
    if (player().ui.rb < price) {
        prompts::showRubyShortage(*this, price - player().ui.rb);
        return;
    }
    if (!rules::resetExploreWait(player(), store().setting(), selectedRuin_)) {
        return;
    }
    postOptimistic(kTagWaitReset, AirshipsNetwork{}.getRequestReExploreTimeInit(selectedRuin_, price));
    if (status_) {
        status_->setLabelRuby();
    }
    const int index = selectedRuin_ - 1;
    spots_->resetLabelExploreRechangeTime(index);
    refreshFuelHint();
    heal_->setPosition(spots_->buttonPosition(selectedRuin_));
    heal_->setVisible(true);
    heal_->resume();
    heal_->play("buff_heal");
}

// ---------------------------------------------------------------- exploring

void ExploreRootLayer::startExploreSelect() {
    if (rules::freeBagSlots(player()) < 1) {
        messages().show({.text = text("explorescene_001"), .button = text("common_000")},
                        [this](Messages::Answer answer) {
                            if (answer == Messages::Answer::Confirmed) {
                                exploreReplaceStack();
                                openScene(scenes::Bag{.fromScene = 0, .selectTag = 0});
                            }
                        });
        return;
    }
    if (player().ownHeroes.size() <= 1) {
        messages().show({.text = text("explorescene_002"), .button = text("common_000")});
        return;
    }
    popupOpen_ = true;
    select_->createLayerExploreSelect(selectedRuin_);
}

void ExploreRootLayer::exploreChosen(std::optional<ExploreSelectData> choice) {
    popupOpen_ = false;
    tutorial_->setRotationVisible(true);
    tutorial_->changeRotatinParentsNode(this);
    select_->removeContainer();
    if (!choice) {
        return;
    }
    choice_ = *choice;
    if (player().ui.rb < choice_.ruby) {
        prompts::showRubyShortage(*this, choice_.ruby - player().ui.rb);
        return;
    }
    requestExploreRuins(choice_);
    const bool hadFuel = !rules::spendForExplore(player().ui, choice_.ruby);
    if (hadFuel && takeIcon_) {
        takeIcon_->startAnimation();
    }
    fuel_->refreshFuelCnt();
    if (status_) {
        status_->setLabelGold();
        status_->setLabelRuby();
    }
    shipEntering_ = true;
    exploring_ = true;
    const ruins::RuinSpot& spot = spots_->spot(choice_.ruinNo);
    ship_->setPosition(spots_->buttonPosition(choice_.ruinNo));
    ship_->setVisible(true);
    ship_->resume();
    ship_->play("enter");
    nodes::show(spot.level, false);
}

void ExploreRootLayer::requestExploreRuins(const ExploreSelectData& choice) {
    requestPending_ = true;
    // "fnu" is taken from the fuel before it is spent.
    post(kTagExplore, AirshipsNetwork{}.getRequestExploreRuins({.heroNo = choice.heroNo,
                                                                .ruinNo = choice.ruinNo,
                                                                .grade = choice.grade + 1,
                                                                .ruby = choice.ruby,
                                                                .withoutFuel = player().ui.rafc <= 0 ? 1 : 0}));
}

void ExploreRootLayer::shipSectionEnded(const std::string& section) {
    if (section == "enter") {
        shipEntering_ = false;
        ship_->play("ing");
    } else if (section == "ing") {
        ship_->play(requestPending_ || shipEntering_ ? "ing" : "leave");
    } else if (section == "leave") {
        ship_->pause();
        const int index = choice_.ruinNo - 1;
        spots_->resetLabelExploreRechangeTime(index);
        spots_->refresh(index);
        popupOpen_ = true;
        exploring_ = false;
        if (reward_) {
            result_->createLayerExploreResult(*reward_, choice_.heroNo, levelUp_);
            result_->startLabelAnimation();
        } else {
            popupOpen_ = false;
        }
    }
}

void ExploreRootLayer::resultClosed() {
    popupOpen_ = false;
    result_->removeContainer();
}

void ExploreRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        const std::string& tag = ok.request().tag;
        if (tag == kTagRuinList) {
            requestPending_ = false;
            setBusy(false);
            AirshipsNetwork network;
            network.resposeDataPacketProcess(ok.json());
            std::unique_ptr<xRuinLisResultData> list = network.getRuinList();
            if (list) {
                refreshBottomSmallIconSet(list->psc);
                // An answer without records (of the realm's numbers) keeps the list the player has.
                rules::dropRuinsOutsideRealm(*realm_.records, list->ruins);
                if (!list->ruins.empty()) {
                    ownRuins() = std::move(list->ruins);
                }
            }
            spots_->refreshAll();
            refreshFuelHint();
        } else if (tag == kTagExplore) {
            exploreAnswered(ok);
        }
    });
}

void ExploreRootLayer::exploreAnswered(const HttpResponsePacket& answer) {
    AirshipsNetwork network;
    network.resposeDataPacketProcess(answer.json());
    reward_ = network.getExploreReward();
    if (reward_) {
        levelUp_ = rules::applyExploreReward(player(), store(), *reward_, choice_.heroNo);
        fuel_->resetLabelFuelRechangeTime();
    }
    if (status_) {
        status_->setLabelGold();
        status_->setLabelRuby();
    }
    requestPending_ = false;
    if (!shipEntering_) {
        spots_->resetLabelExploreRechangeTime(choice_.ruinNo - 1);
    }
    refreshFuelHint();
}

void ExploreRootLayer::requestRuinList() {
    requestPending_ = true;
    setBusy(true);
    post(kTagRuinList, realm_.ruinListRequest());
}

// ---------------------------------------------------------------- leaving

void ExploreRootLayer::exploreReplaceStack() {
    pushReturn(scenes::Explore{});
}

void ExploreRootLayer::bottomSmallIconSetTouched(int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    switch (tag) {
        case XBottomSmallIconSetLayer::kBag:
            setPlayEffect("basic_button");
            exploreReplaceStack();
            openScene(scenes::Bag{.fromScene = 0, .selectTag = 0});
            break;
        case XBottomSmallIconSetLayer::kStrengthen:
        case XBottomSmallIconSetLayer::kStrengthenNarrow:
            guide_->open();
            break;
        case XBottomSmallIconSetLayer::kEfficientExplore:
        case XBottomSmallIconSetLayer::kEfficientExploreNarrow:
            setPlayEffect("basic_button");
            openEffectiveExplore();
            break;
        case XBottomSmallIconSetLayer::kRuinOccupation:
            openScene(scenes::PlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0});
            break;
        default:
            break;
    }
}

void ExploreRootLayer::characterInfoTouched(eng::Node* /*frame*/, int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    statusFrameTouched(tag);
}

void ExploreRootLayer::onEnterForeground() {
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.1f), eng::CallFunc::create([this] { fuel_->resetLabelFuelRechangeTime(); })}));
    spots_->onEnterForeground();
    if (status_) {
        status_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
    windows_->onEnterForeground();
}

// ---------------------------------------------------------------- the ruins' windows

void ExploreRootLayer::openFuelPopup() {
    popupOpen_ = true;
    windows_->openFuel();
}

void ExploreRootLayer::openRuinOpen(int index) {
    popupOpen_ = true;
    windows_->openRuinOpen(index);
}

void ExploreRootLayer::openRuinUpgrade(int32_t ruinNo) {
    popupOpen_ = true;
    windows_->openUpgrade(ruinNo);
}

void ExploreRootLayer::openOccupation(int32_t ruinNo) {
    popupOpen_ = true;
    windows_->openOccupation(ruinNo);
}

void ExploreRootLayer::openGuardian(int32_t ruinNo) {
    popupOpen_ = true;
    windows_->openGuardian(ruinNo);
}

void ExploreRootLayer::openEffectiveExplore() {
    popupOpen_ = true;
    effective_->createPopEffectiveExplorePopup();
}

void ExploreRootLayer::windowClosed() {
    popupOpen_ = false;
}

void ExploreRootLayer::fuelBought() {
    if (status_) {
        status_->setLabelRuby();
    }
    fuel_->resetLabelFuelRechangeTime();
}

void ExploreRootLayer::ruinOpened(int32_t ruinNo) {
    if (status_) {
        status_->setLabelRuby();
    }
    spots_->refreshAll();
    refreshUpgradeButton();
    spots_->playEffect(*openEffect_, ruinNo);
    setPlayEffect("new_building_effect");
    refreshBottomSmallIconSet(S_BOTTOM_CHAT_CNT + 1);
}

void ExploreRootLayer::ruinUpgraded(int32_t ruinNo) {
    if (status_) {
        status_->setLabelRuby();
    }
    spots_->refreshAll();
    refreshUpgradeButton();
    spots_->playEffect(*levelUpEffect_, ruinNo);
}

void ExploreRootLayer::startPlunderAttack(int32_t ruinNo, ruins::AttackType attack) {
    openScene(ruins::retakeBattle(realm_, player(), ruinNo, attack));
}

void ExploreRootLayer::showUserInfo(int32_t userNo, const std::string& nickname) {
    openScene(scenes::FriendDetail{.fromScene = sceneNumber(realm_.map), .userNo = userNo, .nickname = nickname});
}

void ExploreRootLayer::effectiveExploreChosen(const PopupResult& result) {
    if (result.code == EffectiveExplorePopup::kUpgrade) {
        XBaseSceneManager::create()->stackClear();
        openScene(scenes::Shipyard{.fromVillage = false, .fromMap = true});
    }
    effective_->close();
}
