/*
 * Shows another player's ruins on a map, either a target to plunder or a guild mate to help, and
 * leads from a touched ruin through its window into battle. The map is built with its spots
 * hidden; a list request closes the transition over it, and the answer fills the spots and opens
 * it again. shown() is the one way to the current list, which the realm keeps for a plunder and
 * own_ for a help visit. Flags for an open window, a running transition and a pending request,
 * together with the message box, close the input gates.
 */
#include "ruins/RuinVisitRootLayer.h"

#include <string>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "Common/popups/DungeonLoseHelpPopup.h"
#include "Common/popups/XBaseCloudLayer.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseDegreeStars.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "data/state/UserGameInfo.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "network/ServerClock.h"
#include "network/http/HttpPacket.h"
#include "ruins/RuinSpots.h"
#include "support/TextFormat.h"

namespace {

// The clouds drift over the background and under the ruins, the caption and the portrait.
constexpr int kCloudZ = 1;
constexpr int kSpotZ = 2;
constexpr int kMarkZ = 3;
constexpr int kLevelZ = 4;  // over the shield's ring
constexpr int kPortraitZ = 5;
constexpr int kBarZ = 6;
// Above the bottom bar's layer, so that a closed transition lies over the whole map while a list
// is awaited.
constexpr int kTransitionZ = 99;
constexpr const char* kTagRuinList = "requestRuinList";
// The door's way back after a battle: through the battle's reward window to the plunder dashboard.
constexpr int32_t kBackFromBattle = 17;
// The how-to-get-stronger window's dragon-stone shortcut opens the stones for this origin.
constexpr int kDragonStoneOrigin = 51;

// What a visit's map marks on a ruin and how it looks.
struct VisitLook {
    int32_t listKind;  // "rdt"
    const char* overlay;
    const char* caption;
    const char* mark;
    int firstMarkId;     // the mark of ruin n has the animation id firstMarkId + n - 1
    eng::Vec2 markFrom;  // the mark's place from the ruin's spot
    int32_t markedStatus;
    // A pointer to the record's end-time field, which lets refreshRuin start the count-down for
    // either visit without asking which one it is: set for a shield, art for an occupation.
    int32_t xOpendRuinsData::*markEnd;
};

// A target's shielded ruins are marked until their shield ends.
constexpr VisitLook kPlunderLook{.listKind = 3,
                                 .overlay = "Airships/ruin_plunder_enemy_background.png",
                                 .caption = "Airships/ruin_plunder_ment1.png",
                                 .mark = "UIAnimation/ruin_state_shield.sam",
                                 .firstMarkId = 10,
                                 .markFrom = {0, 0},
                                 .markedStatus = kRuinIconShielded,
                                 .markEnd = &xOpendRuinsData::set};
// A guild mate's occupied ruins call for help until the occupation ends.
constexpr VisitLook kHelpLook{.listKind = 2,
                              .overlay = "Airships/ruin_plunder_alliance_background.png",
                              .caption = "Airships/ruin_plunder_ment2.png",
                              .mark = "UIAnimation/ruin_state_help.sam",
                              .firstMarkId = 20,
                              .markFrom = {40, -30},
                              .markedStatus = kRuinIconOccupied,
                              .markEnd = &xOpendRuinsData::art};

// Each visit has one fixed look, so code that differs only in pictures, list kind or marked status
// reads it from here instead of branching on the visit.
const VisitLook& lookOf(RuinVisitRootLayer::Visit visit) {
    return visit == RuinVisitRootLayer::Visit::Plunder ? kPlunderLook : kHelpLook;
}

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

}  // namespace

eng::RefPtr<eng::Scene> RuinPlunderRootLayer::scene(const ruins::RuinRealm& realm, int32_t fromScene,
                                                    int32_t plunderSlot) {
    // The reference is held here while the layer initialises; if that fails, the layer is released
    // on return and the caller gets no scene.
    eng::RefPtr<RuinPlunderRootLayer> layer = eng::makeRef<RuinPlunderRootLayer>(realm);
    return layer->initPlunder(fromScene, plunderSlot) ? sceneWith(layer) : nullptr;
}

eng::RefPtr<eng::Scene> RuinHelpRootLayer::scene(const ruins::RuinRealm& realm, int32_t memberUserNo) {
    eng::RefPtr<RuinHelpRootLayer> layer = eng::makeRef<RuinHelpRootLayer>(realm);
    return layer->initHelp(memberUserNo) ? sceneWith(layer) : nullptr;
}

RuinVisitRootLayer::RuinVisitRootLayer(const ruins::RuinRealm& realm, Visit visit)
    : realm_(realm),
      visit_(visit),
      transitionEnds_([this](const std::string& section) { transitionEnded(section); }),
      loseHelpEvents_({.closed = [this](const PopupResult&) { windowOpen_ = false; },
                       .button1 = [this](const PopupResult& result) { loseHelpShortcut(result); }}),
      ruinEvents_({.closed = [this](const PopupResult&) { windowClosed(); },
                   .button1 = [this](const PopupResult&) { askBonus(); },
                   .button2 =
                       [this](const PopupResult&) {
                           // The attack is started from selectedRuin_ before the windows are
                           // closed. Both windows are told to close without asking which one is
                           // open, as a visit only opens its own.
                           startPlunderAttack(selectedRuin_, ruins::kPlainAttack);
                           plunderPopup_->closePop();
                           helpPopup_->closePop();
                       },
                   .userInfo = [this](int userNo, std::string_view name) { showUserInfo(userNo, name); }}),
      plunderPopup_(realm.windows.plunder(*this, &ruinEvents_)),
      helpPopup_(realm.windows.help(*this, &ruinEvents_)) {}

RuinVisitRootLayer::~RuinVisitRootLayer() {
    // The bar was created with a pointer to this layer, and each count-down with a pointer to a
    // handler that its spot owns. Both are cut off here, so that neither reports to an object that
    // is gone if something else still holds it.
    if (bottomBar_) {
        bottomBar_->detachTouch();
    }
    for (Spot& spot : spots_) {
        if (spot.countDown) {
            spot.countDown->stopTimeUpdate();
        }
    }
}

bool RuinVisitRootLayer::initPlunder(int32_t fromScene, int32_t plunderSlot) {
    // Stored before anything else because the list request, the way back and the battle all carry
    // the slot.
    plunderSlot_ = plunderSlot;
    if (!build()) {
        return false;
    }
    // Back from the bag, the market or a shortcut the target stands as it was found; from the dashboard the slot
    // always looks anew.
    if (fromScene != sceneNumber(realm_.visits.plunderBoard) && realm_.visits.keptSearch() != nullptr) {
        // The transition was built invisible, so a kept target is drawn at once and needs no
        // opening.
        showResult(false);
    } else {
        requestRuinList();
    }
    return true;
}

bool RuinVisitRootLayer::initHelp(int32_t memberUserNo) {
    memberUserNo_ = memberUserNo;
    if (!build()) {
        return false;
    }
    requestRuinList();
    return true;
}

bool RuinVisitRootLayer::build() {
    const ruins::VisitMaps& maps = realm_.visits;
    if (!init(visit_ == Visit::Plunder ? maps.plunderMap : maps.helpMap)) {
        return false;
    }
    const VisitLook& look = lookOf(visit_);
    addSprite(maps.background, {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite(look.overlay, {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite(look.caption, {.at = {400, 34}, .z = kPortraitZ});
    transition_ = addAnimation("UIAnimation/enter_heaven.sam", &transitionEnds_, {.at = {400, 240}, .z = kTransitionZ},
                               {.id = 0, .visible = false});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = kBarZ, .tag = kCloseTag, .sound = ""});
    // Limited both by the spots the layer has room for and by the places the realm defines.
    // refreshAllRuins uses the same limits, because only the spots built here have labels to write
    // to.
    for (int index = 0; index < kMaxRuins && index < static_cast<int>(realm_.spots.size()); ++index) {
        buildSpot(index);
    }
    bottomBar_ = XBottomSmallIconSetLayer::create(this, sceneNumber(sceneNo()));
    if (bottomBar_) {
        addChild(bottomBar_, kBarZ);
    }
    if (eng::RefPtr<XBaseCloudLayer> clouds = XBaseCloudLayer::create(0, 0)) {
        addChild(clouds, kCloudZ);
    }
    loseHelp_ = std::make_unique<DungeonLoseHelpPopup>(*this, &loseHelpEvents_);

    // The gates ask these conditions again whenever they are checked, so no code has to open them
    // by hand. In return, a path that sets one of the flags must see to it that it is cleared, or
    // the map stays deaf to touches.
    gates_.closeWhile(InputGate::Window, [this] { return windowOpen_; });
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Effect, [this] { return animating_; });
    gates_.closeWhile(InputGate::Answer, [this] { return requestPending_; });
    // Form A, with "rs" 2 a failure. A list answered without its owner cannot be shown: it is a server failure,
    // not a search that found nobody.
    AnswerPolicy policy;
    policy.requiredKeys = {{.tag = kTagRuinList, .key = "uno"}};
    answers().setPolicy(std::move(policy));
    // After the message: the how-to-get-stronger window, then the ruin's.
    addBackKeyCloser([this] { return loseHelp_->closeByBackKey(); });
    // The help window is asked only when the plunder window had nothing to close, so one press of
    // the back key closes one window.
    addBackKeyCloser([this] { return plunderPopup_->closeByBackKey() || helpPopup_->closeByBackKey(); });
    return true;
}

void RuinVisitRootLayer::buildSpot(int index) {
    // The handlers below keep a reference to this spot, so it has to stay at the same address as
    // long as they live.
    Spot& spot = spots_[static_cast<size_t>(index)];
    const VisitLook& look = lookOf(visit_);
    // Places are counted from 0 and ruins from 1: index 2 is ruin 3. refreshRuin adds the same 1
    // when it looks up the record.
    const int ruinNo = index + 1;
    const eng::Vec2 at = realm_.spots[static_cast<size_t>(index)];
    const ruins::SpotLook& spotLook = realm_.spotLook;
    // The tag carries the ruin number raised by kRuinTag, which ruinButtonTouched takes off again.
    spot.button = buttons_.add(support::formatText(realm_.ruinButton, ruinNo),
                               {.at = at, .z = kSpotZ, .tag = ruinNo + kRuinTag, .sound = ""},
                               [this](int tag) { ruinButtonTouched(tag); });
    if (spot.button != nullptr) {
        // A guild mate's ruins keep their look under the finger.
        spot.button->setOwnerShowsPressed(visit_ == Visit::Help);
        if (spotLook.floats) {
            ruins::floatRuinButton(*spot.button);
        }
    }
    // Button, plate, level and mark all start hidden. refreshRuin shows them once the list holds a
    // record for this ruin, so a ruin the player has not opened leaves its place empty.
    nodes::show(spot.button, false);
    const eng::Vec2 levelAt = at + eng::Vec2{0, spotLook.levelBelow};
    if (spotLook.levelPlate != nullptr) {
        spot.plate = addSprite(spotLook.levelPlate, {.at = levelAt, .z = kLevelZ});
        nodes::show(spot.plate, false);
    }
    spot.level = addLabel("", {.at = levelAt, .size = 15, .z = kLevelZ});
    nodes::show(spot.level, false);
    // Plays the section that has just ended once more, which makes a visible mark loop; a hidden
    // one is left at its end.
    spot.loops = std::make_unique<AnimationEnds>([&spot](const std::string& section) {
        if (spot.mark && spot.mark->isVisible()) {
            spot.mark->play(section);
        }
    });
    // Each mark gets its own animation id. For ruin 3, index 2, that is 10 + 2 = 12 on a plunder
    // map and 20 + 2 = 22 on a help map.
    spot.mark = addAnimation(look.mark, spot.loops.get(), {.at = at + look.markFrom, .z = kMarkZ},
                             {.id = look.firstMarkId + index, .visible = false, .section = "start"});
    // The count-down's end redraws the spots; a realm that shows it counts the mark down under the ruin.
    spot.ends = std::make_unique<TimeUpHandler>([this] { refreshAllRuins(); });
    spot.countDown = XBaseTimeLabel::create(spot.ends.get(), at + eng::Vec2{0, spotLook.holdTimersBelow}, 0, 0,
                                            XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
    if (spot.countDown) {
        // Nothing is being counted yet; the label is halted until refreshRuin gives it the end of
        // a shield or an occupation.
        spot.countDown->stopTimeUpdate();
        spot.countDown->setTimeString("");
        spot.countDown->setTimeLabelFontSize(15);
        // This only governs whether the time can be seen. The count-down runs in every realm,
        // because its end is what redraws the spots when a hold is over.
        spot.countDown->timeLabelVisible(realm_.visits.showsMarkCountDown);
        addChild(spot.countDown, kLevelZ);
    }
}

// ---------------------------------------------------------------- the list

const ruins::RuinSearch* RuinVisitRootLayer::shown() const {
    if (visit_ == Visit::Help) {
        // Empty until the guild mate's list has been read, so callers have to expect null. The
        // same goes for the kept search, which is empty while a new target is being looked for.
        return own_ ? &*own_ : nullptr;
    }
    // Kept by the realm and not by this layer, so the target is still there when the player
    // returns from another scene to a new map.
    return realm_.visits.keptSearch();
}

// The result points into the list that is shown now. It must not be held across a new list;
// callers keep the ruin number and look the record up again.
const xOpendRuinsData* RuinVisitRootLayer::shownRuin(int32_t ruinNo) const {
    const ruins::RuinSearch* search = shown();
    if (search == nullptr) {
        return nullptr;
    }
    for (const xOpendRuinsData& ruin : search->ruins) {
        if (ruin.rn == ruinNo) {
            return &ruin;
        }
    }
    return nullptr;
}

int32_t RuinVisitRootLayer::statusOf(const xOpendRuinsData& ruin) const {
    // Worked out anew at each call and not stored, so a ruin can change from shielded or occupied
    // to free without a new list from the server.
    return ruin.getRuinIconStatus(static_cast<int32_t>(time_error_adjustment()));
}

void RuinVisitRootLayer::requestRuinList() {
    const ruins::VisitMaps& maps = realm_.visits;
    // Two flags shut the input here and end at different times: requestPending_ when the answer
    // arrives, animating_ only when the opening has played to its end.
    animating_ = true;
    transition_->setVisible(true);
    // The transition is paused whenever it has finished, so it has to be resumed before it can
    // play again.
    transition_->resume();
    transition_->play(kClosed);
    requestPending_ = true;
    setBusy(true);
    const int32_t kind = lookOf(visit_).listKind;
    if (visit_ == Visit::Plunder) {
        // Dropped before the request goes out. If the answer fails, shown() finds nothing, and the
        // previous target can neither be redrawn nor attacked.
        maps.keepSearch(nullptr);
        // The list is asked for by slot on a plunder and by user on a help visit; the argument
        // that does not apply is -1.
        post(kTagRuinList, maps.listRequest(kind, -1, plunderSlot_));
    } else {
        post(kTagRuinList, maps.listRequest(kind, memberUserNo_, -1));
    }
}

void RuinVisitRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        if (ok.request().tag == kTagRuinList) {
            listAnswered(ok);
        }
    });
}

void RuinVisitRootLayer::listAnswered(const HttpResponsePacket& answer) {
    // Cleared before the list is read, so both outcomes, the result and the message that nobody
    // was found, start with the request settled.
    requestPending_ = false;
    setBusy(false);
    ruins::RuinSearch search;
    const bool read = realm_.readRuinList(answer, search);
    if (visit_ == Visit::Plunder) {
        realm_.visits.keepSearch(read ? &search : nullptr);
    } else if (read) {
        own_ = std::move(search);
    }
    const ruins::RuinSearch* found = shown();
    // A list that could not be read and one that reports no success end in the same message. After
    // a failed read the plunder search is null, which the first half of the test catches.
    if (found != nullptr && found->isRandomDataGetSuccess()) {
        showResult(true);
    } else {
        nobodyFound();
    }
}

// The transition stays closed behind the message.
void RuinVisitRootLayer::nobodyFound() {
    // animating_ is still set at this point, as no opening has played, so the map stays shut and
    // the message's answer decides what follows. On a plunder, confirming searches again and
    // dismissing goes back to the dashboard; a displaced message does neither.
    if (visit_ == Visit::Plunder) {
        messages().show({.text = text("common_243"), .button = text("common_244")}, [this](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                startSearch();
            } else if (answer == Messages::Answer::Dismissed) {
                realm_.visits.openPlunderBoard(*this, 0.2f);
            }
        });
        return;
    }
    messages().show({.text = text("common_232"), .button = text("common_000")}, [this](Messages::Answer answer) {
        // With a guild mate there is nothing to search again, so confirming and dismissing both
        // leave the map. Only a message pushed aside by another one leaves it standing.
        if (answer != Messages::Answer::Displaced) {
            sceneReplace();
        }
    });
}

void RuinVisitRootLayer::showResult(bool opening) {
    // The spots are filled before the opening starts, so the transition uncovers a finished map.
    refreshAllRuins();
    if (const ruins::RuinSearch* search = shown()) {
        // The portrait shows the player whose list this is, not someone who occupies one of the
        // ruins.
        portrait_ = XHeroIconLayer::create({60, 56}, search->mhn, search->unm, search->mhlv);
        addChild(portrait_, kPortraitZ);
    }
    if (opening) {
        transition_->play(kOpening);
    }
}

void RuinVisitRootLayer::transitionEnded(const std::string& section) {
    // The closed section repeats itself for as long as the answer takes; showResult breaks the
    // loop by playing the opening. The closing section is played for a new search and ends in
    // startSearch. There animating_ stays set, since this map is about to be left, while the end
    // of the opening clears it and frees the input.
    if (section == kClosed) {
        transition_->play(kClosed);
    } else if (section == kOpening) {
        animating_ = false;
        transition_->pause();
        transition_->setVisible(false);
    } else if (section == kClosing) {
        transition_->pause();
        startSearch();
    }
}

void RuinVisitRootLayer::refreshRuin(int index) {
    Spot& spot = spots_[static_cast<size_t>(index)];
    const xOpendRuinsData* ruin = shownRuin(index + 1);
    // A ruin without a record keeps the hidden state it was built with.
    if (ruin == nullptr) {
        return;
    }
    const VisitLook& look = lookOf(visit_);
    spot.level->setString(support::formatText(text("common_020"), ruin->lv));
    nodes::show(spot.plate, true);
    nodes::show(spot.level, true);
    nodes::show(spot.button, true);
    // The status has to match the one this visit marks: an occupied ruin carries no mark on a
    // plunder map, and a shielded one none on a help map.
    const bool marked = statusOf(*ruin) == look.markedStatus;
    if (spot.mark) {
        spot.mark->setVisible(marked);
        if (marked) {
            spot.mark->resume();
        }
    }
    if (!spot.countDown) {
        return;
    }
    if (marked) {
        // Every refresh sets the count-down from the record's end time, so time spent in the
        // background is made up for, and refreshing twice does no harm.
        spot.countDown->restartUntil(ruin->*look.markEnd, XBaseTimeLabel::CountFrom::SecondLess);
    } else {
        spot.countDown->setTimeString("");
        // A ruin that is no longer marked has no end to wait for, so its count-down must not go on
        // running.
        spot.countDown->stopTimeUpdate();
    }
}

void RuinVisitRootLayer::refreshAllRuins() {
    for (int index = 0; index < kMaxRuins && index < static_cast<int>(realm_.spots.size()); ++index) {
        refreshRuin(index);
    }
}

void RuinVisitRootLayer::onEnterForeground() {
    // A shield or occupation that ended in the background ends on the map now.
    if (shown() != nullptr) {
        refreshAllRuins();
    }
}

// ---------------------------------------------------------------- the ruins

void RuinVisitRootLayer::ruinButtonTouched(int tag) {
    setPlayEffect("basic_button");
    const int32_t ruinNo = tag - kRuinTag;
    const xOpendRuinsData* ruin = shownRuin(ruinNo);
    if (visit_ == Visit::Help) {
        // The window's events bring no ruin number to this layer, so the question and the attack
        // that follow rely on selectedRuin_.
        selectedRuin_ = ruinNo;
        // Help is possible only while an enemy holds the ruin. The status is taken at the moment
        // of the touch, so a mark that has just run out opens no window.
        if (ruin != nullptr && statusOf(*ruin) == kRuinIconOccupied) {
            openRuinWindow(*ruin);
        }
        return;
    }
    if (ruin == nullptr) {
        return;
    }
    selectedRuin_ = ruinNo;
    // A shielded ruin cannot be attacked and gets a message in place of the window; an occupied
    // one passes, and its battle is then against the occupier.
    if (statusOf(*ruin) == kRuinIconShielded) {
        messages().show({.text = text("common_242"), .button = text("common_000")});
        return;
    }
    openRuinWindow(*ruin);
}

void RuinVisitRootLayer::openRuinWindow(const xOpendRuinsData& ruin) {
    // Set before the window opens, which shuts the map beneath it; the window's closed event
    // clears it through windowClosed.
    windowOpen_ = true;
    if (visit_ == Visit::Plunder) {
        plunderPopup_->createPopRuinPlunderPopup(ruin);
    } else {
        helpPopup_->open(ruin);
    }
}

void RuinVisitRootLayer::windowClosed() {
    windowOpen_ = false;
}

// The bonus asked for: the ruin's window stays open under the question, and closes once it is answered by its
// button, the dia paid or lacking.
void RuinVisitRootLayer::askBonus() {
    // The attack reads selectedRuin_ when it runs, not when the question is put. The record under
    // back names this map with its slot or member, and the plain attack is offered only on a help
    // visit in a realm that allows it.
    ruins::askRetake(*this, {.ruinNo = selectedRuin_,
                             .closeOccupation =
                                 [this] {
                                     plunderPopup_->closePop();
                                     helpPopup_->closePop();
                                 },
                             .attack = [this](ruins::AttackType attack) { startPlunderAttack(selectedRuin_, attack); },
                             .back = {.record = visit_ == Visit::Plunder ? realm_.visits.plunderMapRecord(plunderSlot_)
                                                                         : realm_.visits.helpMapRecord(memberUserNo_)},
                             .offersPlain = visit_ == Visit::Help && realm_.visits.helpOffersPlain});
}

void RuinVisitRootLayer::startPlunderAttack(int32_t ruinNo, ruins::AttackType attack) {
    const ruins::RuinSearch* search = shown();
    const xOpendRuinsData* ruin = shownRuin(ruinNo);
    // The ruin is looked up again by number because the list may have changed since its window
    // opened; without a record no battle starts.
    if (search == nullptr || ruin == nullptr) {
        return;
    }
    // A guild mate's battle is always against the occupier; a target's against the occupier while one holds the
    // ruin, else against the target.
    const bool occupier = visit_ == Visit::Help || statusOf(*ruin) == kRuinIconOccupied;
    // If a target's ruin 2 is occupied, the enemy is pmhn and pnick from that ruin's record; if it
    // is free, it is mhn and unm from the list's head.
    scenes::Door door = ruins::ruinBattle(
        {.kind = visit_ == Visit::Plunder ? realm_.visits.plunderBattleKind : realm_.visits.helpBattleKind,
         .enemyHero = occupier ? ruin->pmhn : search->mhn,
         .enemyName = occupier ? ruin->pnick : search->unm,
         .ruinNo = ruinNo,
         .attack = attack},
        player());
    door.data.nNextScene = kBackFromBattle;
    // Names the player whose ruins are shown, even when the battle itself is against an occupier.
    door.data.nTargetUserNo = search->uno;
    if (visit_ == Visit::Plunder) {
        door.data.nMyRuinNo = plunderSlot_;
    }
    openScene(door);
}

void RuinVisitRootLayer::showUserInfo(int32_t userNo, std::string_view nickname) {
    // A plunder map gives out no player details, and a user number below 1 stands for nobody who
    // could be looked up.
    if (visit_ != Visit::Help || userNo < 1) {
        return;
    }
    helpPopup_->closePop();
    // This map goes on the stack before the other scene opens, so that the way back from there
    // leads here. The bag and the shortcuts keep the same order.
    replaceStack();
    openScene(scenes::FriendDetail{
        .fromScene = sceneNumber(realm_.visits.helpMap), .userNo = userNo, .nickname = std::string(nickname)});
}

// ---------------------------------------------------------------- leaving

void RuinVisitRootLayer::replaceStack() {
    // The record carries the slot or the member, without which the map could not ask for its list
    // again.
    XBaseSceneManager::create()->stackPush(visit_ == Visit::Plunder ? realm_.visits.plunderMapRecord(plunderSlot_)
                                                                    : realm_.visits.helpMapRecord(memberUserNo_));
}

void RuinVisitRootLayer::startSearch() {
    // The old target has to go first: a map that is not entered from the dashboard shows a kept
    // search instead of asking for a new one.
    realm_.visits.keepSearch(nullptr);
    realm_.visits.searchAgain(*this, plunderSlot_);
}

void RuinVisitRootLayer::closeButtonTouched(int tag) {
    // The back key arrives here as well as the close button, and it alone is held back while the
    // scene may not change.
    if (tag == kBackKeyTag && !isSceneMoveEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    if (visit_ == Visit::Plunder) {
        realm_.visits.openPlunderBoard(*this, 0);
    } else {
        sceneReplace();
    }
}

void RuinVisitRootLayer::bottomSmallIconSetTouched(int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    switch (tag) {
        case XBottomSmallIconSetLayer::kBag:
            setPlayEffect("basic_button");
            replaceStack();
            openScene(scenes::Bag{.fromScene = 0, .selectTag = 0});
            break;
        case XBottomSmallIconSetLayer::kStrengthen:
        case XBottomSmallIconSetLayer::kStrengthenNarrow:
            openLoseHelp();
            break;
        case XBottomSmallIconSetLayer::kSearchAgain:
            // The search does not start here but in transitionEnded, once the closing has played;
            // until then animating_ keeps further touches away. On a help map the button does
            // nothing.
            if (visit_ == Visit::Plunder) {
                animating_ = true;
                transition_->setVisible(true);
                transition_->resume();
                transition_->play(kClosing);
            }
            break;
        default:
            break;
    }
}

void RuinVisitRootLayer::openLoseHelp() {
    // Shares its flag with the ruin windows, so the map is shut under this window too; the closed
    // event clears it.
    windowOpen_ = true;
    loseHelp_->createPopDungeonLoseHelpPopup();
}

void RuinVisitRootLayer::loseHelpShortcut(const PopupResult& result) {
    // Read before the window closes, so the choice does not depend on anything the closing may
    // change.
    const int shortcut = result.code;
    loseHelp_->close();
    // Valid shortcuts run from 0 to kShortcuts - 1. Any other code just closes the window, and the
    // stack is left alone.
    if (shortcut < 0 || shortcut >= DungeonLoseHelpPopup::kShortcuts) {
        return;
    }
    replaceStack();
    DungeonLoseHelpPopup::openShortcut(*this, shortcut, kDragonStoneOrigin);
}
