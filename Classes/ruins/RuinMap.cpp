/*
 * Runs the parts that a realm's exploration map is put together from: fuel, ruin spots, ship,
 * effects, bars, windows and tutorial. The owner calls the build methods, then passes on touches,
 * server answers and the return to the foreground. Four flags for an open popup, a pending
 * request, an entering ship and a running exploration decide together with the message box whether
 * the map is idle. Fuel and spots must be built before the tutorial, and the spots, effects and
 * windows before the handlers that use them. Purchases and changes made in the windows come back
 * through callbacks that redraw the affected parts.
 */
#include "ruins/RuinMap.h"

#include <string>
#include <utility>
#include <vector>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseLayer.h"
#include "Common/popups/XBaseCloudLayer.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "Common/widgets/XBottomSmallIconSetLayer.h"
#include "data/rules/Inventory.h"
#include "data/rules/Ruins.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/animation/AnimationNode.h"
#include "network/ServerClock.h"
#include "network/http/HttpPacket.h"
#include "ruins/RuinPage.h"
#include "ruins/RuinRetake.h"
#include "support/TextFormat.h"

namespace ruins {
namespace {

constexpr const char* kFuelStep = "FUEL_BUTTON";

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

}  // namespace

RuinMap::RuinMap(const RuinRealm& realm, XBaseLayer& map, ButtonSet& buttons, Host host)
    : realm_(realm),
      map_(map),
      buttons_(buttons),
      host_(std::move(host)),
      shipEnds_([this](const std::string& section) { shipSectionEnded(section); }),
      effectEnds_([](const std::string&) {}) {}

RuinMap::~RuinMap() {
    // The map holds both bars as children too, so dropping the references here need not end them;
    // their touch handling is switched off explicitly.
    if (status_) {
        status_->detachTouch();
    }
    if (bottomBar_) {
        bottomBar_->detachTouch();
    }
}

// ---------------------------------------------------------------- the parts

void RuinMap::buildFuel() {
    // Building the fuel ends with a recount, so host_.recounted, if set, already runs inside this
    // call, before later parts exist.
    fuel_ = std::make_unique<RuinFuel>(
        realm_, map_, buttons_, [this] { fuelButtonTouched(); }, host_.recounted);
    fuel_->build();
}

void RuinMap::buildSpots() {
    spots_ = std::make_unique<RuinSpots>(realm_, map_, buttons_,
                                         RuinSpots::Host{
                                             .ruinTouched = host_.ruinTouched,
                                             .lockTouched = [this](int tag) { ruinLockTouched(tag); },
                                             .waitChanged = host_.recounted,
                                         });
    // Indexes run from 0 here, while ruin numbers start at 1: ruin 3 is index 2.
    for (int index = 0; index < spots_->count(); ++index) {
        spots_->build(index);
        spots_->refresh(index);
    }
}

void RuinMap::buildShip() {
    // The ship is created once and hidden; launchShip() moves and replays the same node for each
    // flight.
    ship_ = ui::addAnimation(map_, "UIAnimation/ship.sam", &shipEnds_, {.at = {400, 240}, .z = kEffectZ},
                             {.id = 0, .visible = false});
}

void RuinMap::buildEffects() {
    levelUpEffect_ =
        ui::addAnimation(map_, "UIAnimation/build_levelup.sam", &effectEnds_,
                         {.at = {400, 240}, .anchor = ui::kBottom, .z = kEffectZ}, {.id = 2, .visible = false});
    openEffect_ =
        ui::addAnimation(map_, "UIAnimation/build_open.sam", &effectEnds_,
                         {.at = {400, 240}, .anchor = ui::kBottom, .z = kEffectZ}, {.id = 3, .visible = false});
}

void RuinMap::buildUpgradeButton() {
    buttons_.add("Airships/upgrade_button.png",
                 {.at = {49, 425}, .z = RuinSpots::kTextZ, .tag = kUpgradeTag, .sound = ""},
                 [this](int) { upgradeButtonTouched(); });
    // The button may have to be hidden from the start, when no opened ruin can rise further.
    refreshUpgradeButton();
}

void RuinMap::buildBottomBar(XBottomSmallIconSetTouchedDelegate* delegate) {
    bottomBar_ = XBottomSmallIconSetLayer::create(delegate, sceneNumber(realm_.map));
    if (bottomBar_) {
        map_.addChild(bottomBar_, RuinSpots::kTextZ);
    }
}

void RuinMap::buildTakeIcon(int kind) {
    takeIcon_ = XBaseTakeIconLabelLayer::create(nullptr, kind, -1);
    if (takeIcon_) {
        takeIcon_->setIconPosition(getWindowPoint({105, 125}));
        takeIcon_->setLabel(support::formatText("/%d", 1));
        map_.addChild(takeIcon_, kTakeIconZ);
    }
}

void RuinMap::buildTutorial(std::initializer_list<const char*> ruinSteps) {
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    // Every step in ruinSteps points at the button of ruin 1. The spots must exist by now, but a
    // missing button only leaves its steps out.
    if (const ButtonSet::Button* first = spots_->spot(1).button) {
        for (const char* step : ruinSteps) {
            tutorial_->addTutorialObject(step, *first->sprite());
        }
    }
    if (const ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    // The fuel button opens the fuel popup, whose buy button is the step after it.
    if (const ButtonSet::Button* fuel = buttons_.find(kFuelTag)) {
        tutorial_->addTutorialObject(kFuelStep, *fuel->sprite());
    }
    tutorial_->initTutorialUI(&map_, nullptr, sceneNumber(realm_.map));
}

void RuinMap::buildStatus(XBaseCharacterInfoTouchedDelegate* delegate) {
    status_ = XBaseCharacterInfo::create(delegate, realm_.statusStyle);
    if (status_) {
        map_.addChild(status_, kStatusZ);
    }
}

void RuinMap::buildClouds() {
    if (eng::RefPtr<XBaseCloudLayer> clouds = XBaseCloudLayer::create(0, 0)) {
        map_.addChild(clouds, kCloudZ);
    }
}

void RuinMap::buildWindows() {
    windows_ = std::make_unique<RuinMapWindows>(
        realm_, map_,
        RuinMapWindows::Host{
            .closed =
                [this] {
                    // The other half of the openers below, which set the flag before they open a
                    // window. Without this reset the map would never be idle again.
                    popupOpen_ = false;
                    // The cursor comes back to the map, on the step that follows a window's own.
                    if (tutorial_) {
                        tutorial_->setRotationVisible(true);
                        tutorial_->changeRotatinParentsNode(&map_);
                    }
                },
            .fuelBought = [this] { fuelBought(); },
            .opened = [this](int ruinNo) { ruinOpened(ruinNo); },
            .upgraded = [this](int ruinNo) { ruinUpgraded(ruinNo); },
            .explore = host_.explore,
            .retake =
                [this](AttackType attack) { map_.openScene(retakeBattle(realm_, player(), selectedRuin_, attack)); },
            .userInfo =
                [this](int userNo, const std::string& name) {
                    map_.openScene(
                        scenes::FriendDetail{.fromScene = sceneNumber(realm_.map), .userNo = userNo, .nickname = name});
                },
            .back = {.record = host_.back}});
    // The guide reports both its opening and its closing, so it drives popupOpen_ without help
    // from its callers.
    guide_ = std::make_unique<StrengthenGuide>(map_, host_.back, sceneNumber(realm_.map),
                                               [this](bool open) { popupOpen_ = open; });
}

// ---------------------------------------------------------------- gates and requests

bool RuinMap::isIdle() const {
    // exploring_ stays set until the ship has left, so the map remains busy after the answer has
    // arrived and while the "leave" section still plays.
    return !popupOpen_ && !map_.messages().isOpen() && !requestPending_ && !shipEntering_ && !exploring_;
}

void RuinMap::post(std::string_view tag, std::string_view body) {
    // One flag serves every request. The answer's handler has to clear it, or the map stays busy
    // and a flying ship repeats its "ing" section.
    requestPending_ = true;
    map_.post(tag, body);
}

void RuinMap::requestRuinList() {
    post(kTagRuinList, realm_.ruinListRequest());
}

void RuinMap::ruinListAnswered(const HttpResponsePacket& answer) {
    // Cleared before the answer is read, so an unreadable one also ends the wait; the spots are
    // then redrawn from the records already held.
    requestPending_ = false;
    RuinSearch list;
    if (realm_.readRuinList(answer, list)) {
        refreshBottomSmallIconSet(list.psc);
        // An answer without records (of the realm's numbers) keeps the ruins the player has.
        rules::dropRuinsOutsideRealm(*realm_.records, list.ruins);
        if (!list.ruins.empty()) {
            player().*realm_.records->ruins = std::move(list.ruins);
        }
    }
    spots_->refreshAll();
}

void RuinMap::showOwnRuins() {
    spots_->refreshAll();
    // The count comes from the player's own data and the server-adjusted time, so no request is
    // sent.
    refreshBottomSmallIconSet(realm_.plunderSlots(player(), static_cast<int32_t>(time_error_adjustment())));
}

void RuinMap::refreshBottomSmallIconSet(int32_t count) {
    *host_.plunderBadge = count;
    if (bottomBar_) {
        bottomBar_->refreshChat(count);
    }
}

// ---------------------------------------------------------------- the ruins and their windows

int32_t RuinMap::ruinMaxLevel() const {
    return rules::ruinMaxLevel(*ex_pTemplateData, player().ui.vde);
}

void RuinMap::refreshUpgradeButton() {
    // Once every opened ruin stands at the VIP's highest level (or none is open) the button goes, for as long as
    // the map lives.
    if (!rules::anyRuinBelowMaxLevel(player().*realm_.records->ruins, ruinMaxLevel())) {
        upgradeHidden_ = true;
    }
    if (upgradeHidden_) {
        nodes::show(buttons_.find(kUpgradeTag), false);
    }
}

void RuinMap::ruinLockTouched(int tag) {
    setPlayEffect("basic_button");
    popupOpen_ = true;
    // The tag is turned back into a number: kLockTag + 3 is passed on as 2.
    windows_->openRuinOpen(tag - kLockTag - 1);
}

void RuinMap::upgradeButtonTouched() {
    setPlayEffect("basic_button");
    const int32_t ruinNo = rules::ruinToUpgrade(*realm_.records, player().*realm_.records->ruins, ruinMaxLevel());
    // Zero means no ruin can be upgraded. popupOpen_ stays unset on this path, because isIdle()
    // asks the message box itself.
    if (ruinNo == 0) {
        map_.messages().show({.text = text("explorescene_003"), .button = text("common_000")});
        return;
    }
    popupOpen_ = true;
    windows_->openUpgrade(ruinNo);
}

void RuinMap::fuelButtonTouched() {
    setPlayEffect("basic_button");
    if (tutorial_) {
        tutorial_->tutorialEventProcess(kFuelStep);
        // The cursor is hidden while the fuel window lies over the map; the window's closed
        // callback shows it again.
        tutorial_->setRotationVisible(false);
    }
    popupOpen_ = true;
    windows_->openFuel();
}

void RuinMap::openOccupation(int32_t ruinNo) {
    popupOpen_ = true;
    windows_->openOccupation(ruinNo);
}

void RuinMap::openGuardian(int32_t ruinNo) {
    popupOpen_ = true;
    windows_->openGuardian(ruinNo);
}

void RuinMap::fuelBought() {
    if (status_) {
        status_->setLabelRuby();
    }
    // Goes through the full recount rather than a plain redraw, since a changed amount can also
    // start or stop the count-down.
    fuel_->resetLabelFuelRechangeTime();
}

void RuinMap::ruinOpened(int32_t ruinNo) {
    ruinChanged(*openEffect_, ruinNo);
    setPlayEffect("new_building_effect");
    // The opened ruin adds one to the badge without asking the server: 2 becomes 3. The next ruin
    // list replaces the number with the server's.
    refreshBottomSmallIconSet(*host_.plunderBadge + 1);
}

void RuinMap::ruinUpgraded(int32_t ruinNo) {
    ruinChanged(*levelUpEffect_, ruinNo);
}

void RuinMap::ruinChanged(eng::AnimationNode& effect, int32_t ruinNo) {
    if (status_) {
        status_->setLabelRuby();
    }
    // The spots are redrawn from the changed records first, so the effect plays over the ruin's
    // new look.
    spots_->refreshAll();
    refreshUpgradeButton();
    spots_->playEffect(effect, ruinNo);
}

// ---------------------------------------------------------------- exploring

bool RuinMap::bagHasRoom() {
    if (rules::freeBagSlots(player()) >= 1) {
        return true;
    }
    map_.messages().show({.text = text("explorescene_001"), .button = text("common_000")},
                         [this](Messages::Answer answer) {
                             if (answer == Messages::Answer::Confirmed) {
                                 // The way back goes on the scene stack before the bag opens.
                                 pushBack();
                                 map_.openScene(scenes::Bag{.fromScene = 0, .selectTag = 0});
                             }
                         });
    return false;
}

// Starts the flight animation only; the request is sent separately. Both flags go up here:
// shipEntering_ falls after the "enter" section, exploring_ after "leave".
void RuinMap::launchShip(int32_t ruinNo, float drop) {
    flightRuin_ = ruinNo;
    shipEntering_ = true;
    exploring_ = true;
    ship_->setPosition(spots_->buttonPosition(ruinNo) + ui::windowVector({0, -drop}));
    ship_->setVisible(true);
    // The previous flight left the node paused, so it has to be resumed before it can play.
    ship_->resume();
    ship_->play("enter");
    nodes::show(spots_->spot(ruinNo).level, false);
}

// Steps the flight from one animation section to the next. "enter" leads to "ing", which repeats
// while the request is pending and then gives way to "leave". If the answer arrives during the
// second "ing", that round plays out and "leave" follows, so "ing" is shown twice. At least one
// "ing" plays even when the answer is already there.
void RuinMap::shipSectionEnded(const std::string& section) {
    if (section == "enter") {
        shipEntering_ = false;
        ship_->play("ing");
    } else if (section == "ing") {
        ship_->play(requestPending_ || shipEntering_ ? "ing" : "leave");
    } else if (section == "leave") {
        ship_->pause();
        spots_->resetLabelExploreRechangeTime(flightRuin_ - 1);
        // Cleared before the host is told, so landed() already finds the exploration over.
        exploring_ = false;
        host_.landed();
    }
}

void RuinMap::flightAnswered() {
    requestPending_ = false;
    // An answer that comes while the ship is still entering leaves the ruin's waiting time alone;
    // the end of "leave" refreshes it in either case.
    if (!shipEntering_) {
        spots_->resetLabelExploreRechangeTime(flightRuin_ - 1);
    }
}

void RuinMap::showFuelTaken() {
    if (takeIcon_) {
        takeIcon_->startAnimation();
    }
}

// ---------------------------------------------------------------- leaving and coming back

bool RuinMap::bottomIconTouched(int tag) {
    switch (tag) {
        case XBottomSmallIconSetLayer::kBag:
            setPlayEffect("basic_button");
            pushBack();
            map_.openScene(scenes::Bag{.fromScene = 0, .selectTag = 0});
            return true;
        case XBottomSmallIconSetLayer::kStrengthen:
        case XBottomSmallIconSetLayer::kStrengthenNarrow:
            guide_->open();
            return true;
        default:
            // False tells the caller that the icon was not handled here.
            return false;
    }
}

void RuinMap::close() {
    setPlayEffect("basic_button");
    // Needs buildTutorial() to have run, as the tutorial is used without a check.
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    map_.sceneReplace();
}

void RuinMap::pushBack() {
    XBaseSceneManager::create()->stackPush(host_.back);
}

void RuinMap::onEnterForeground() {
    // The fuel recount waits 0.1 seconds, like the energy label below, while spots and windows are
    // told at once.
    map_.runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.1f), eng::CallFunc::create([this] { fuel_->resetLabelFuelRechangeTime(); })}));
    spots_->onEnterForeground();
    if (status_) {
        status_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
    windows_->onEnterForeground();
}

bool RuinMap::closeByBackKey() {
    // One press closes one thing at most: the guide is asked only when no window took the key.
    return windows_->closeByBackKey() || guide_->closeByBackKey();
}

}  // namespace ruins
