/*
 * Draws a realm's ruins on the exploration map from the player's records and keeps them current as
 * time passes. build makes a spot's pieces once, out of sight, and must have run for an index
 * before refresh or a reset method touches it. refresh then decides from the records which pieces
 * show. Count-downs drive the later changes: the end of a hold calls refresh again, while the end
 * of an exploration wait brings the level back and tells the host. Index i stands for ruin i + 1
 * throughout.
 */
#include "ruins/RuinSpots.h"

#include <algorithm>
#include <cstdlib>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "data/rules/RuinStatus.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "support/TextFormat.h"

namespace ruins {
namespace {

constexpr float kLevelSize = 15;
// A floating ruin drifts this far above and below its spot, each way in kFloatSeconds and a tenth of a second
// more for each step of the spot's own random pace.
constexpr float kFloatDistance = 5;
constexpr double kFloatSeconds = 3;
constexpr float kEffectDrop = 100;

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
int64_t now() {
    return time_error_adjustment();
}

}  // namespace

// Only ruins with both a design point and room in the records get a spot: 6 points with a count of
// 4 give 4 spots. A negative count is raised to 0 before the cast, which would otherwise turn it
// into a huge size. The vector is not resized afterwards, because handlers made in build keep
// references to its elements.
RuinSpots::RuinSpots(const RuinRealm& realm, eng::Node& map, ButtonSet& buttons, Host host)
    : realm_(realm),
      map_(map),
      buttons_(buttons),
      host_(std::move(host)),
      spots_(std::min(realm.spots.size(), static_cast<size_t>(std::max(realm.records->count, 0)))) {}

RuinSpots::~RuinSpots() = default;

xOpendRuinsData* RuinSpots::ownRuin(int32_t ruinNo) const {
    return rules::findOpenRuin(player(), *realm_.records, ruinNo);
}

int32_t RuinSpots::iconStatus(int32_t ruinNo) const {
    return rules::ownRuinIconStatus(player().*realm_.records->ruins, realm_.plunderOpen(player()), ruinNo, now());
}

eng::Vec2 RuinSpots::buttonPosition(int32_t ruinNo) const {
    const RuinSpot& at = spot(ruinNo);
    return at.button != nullptr ? at.button->sprite()->position() : ui::placePosition(map_, realm_.spots[0], false);
}

// Design points have y growing downward, window points upward, so the negative offset puts the
// effect below the button.
void RuinSpots::playEffect(eng::AnimationNode& effect, int32_t ruinNo) const {
    // The drop follows the text's size, as the effect's caption does.
    effect.setPosition(buttonPosition(ruinNo) + eng::Vec2{0, -ui::textLength(kEffectDrop)});
    effect.setVisible(true);
    effect.resume();
    effect.play("start");
}

void RuinSpots::build(int index) {
    RuinSpot& spot = spots_[static_cast<size_t>(index)];
    const int ruinNo = index + 1;
    const eng::Vec2 at = realm_.spots[static_cast<size_t>(index)];
    const SpotLook& look = realm_.spotLook;
    const eng::Vec2 levelAt = at + eng::Vec2{0, look.levelBelow};
    // Index 0 becomes ruin 1, with button tag 4 and lock tag 14. The ruin tags stay clear of the
    // lock tags up to ruin 10 (tag 13); an eleventh would share tag 14 with the first lock.
    spot.button = buttons_.add(support::formatText(realm_.ruinButton, ruinNo),
                               {.at = at, .z = kRuinZ, .tag = ruinNo + kRuinTag, .sound = ""},
                               [this](int tag) { host_.ruinTouched(tag); });
    nodes::show(spot.button, false);
    if (look.floats && spot.button != nullptr) {
        floatRuinButton(*spot.button);
    }
    spot.lock = buttons_.add("Airships/ruin_lock.png",
                             {.at = at, .z = kTextZ, .tag = ruinNo + kLockTag, .looks = 1, .sound = ""},
                             [this](int tag) { host_.lockTouched(tag); });
    nodes::show(spot.lock, false);
    if (look.levelPlate != nullptr) {
        spot.plate = ui::addSprite(map_, look.levelPlate, {.at = levelAt, .z = kTextZ});
        nodes::show(spot.plate, false);
    }
    spot.level = ui::addLabel(map_, "", {.at = levelAt, .size = kLevelSize, .z = kTextZ});
    nodes::show(spot.level, false);
    // The label gets a bare pointer to its handler, so the handler is made first and kept in the
    // spot beside the label. The label starts stopped and blank; the reset methods set it running.
    auto countDown = [&](std::unique_ptr<TimeUpHandler>& ends, eng::Vec2 labelAt, std::function<void()> handler) {
        ends = std::make_unique<TimeUpHandler>(std::move(handler));
        eng::RefPtr<XBaseTimeLabel> label =
            XBaseTimeLabel::create(ends.get(), labelAt, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
        if (label) {
            label->stopTimeUpdate();
            label->setTimeString("");
            label->setTimeLabelFontSize(static_cast<int>(kLevelSize));
            map_.addChild(label, kTextZ);
        }
        return label;
    };
    spot.exploreCountDown = countDown(spot.exploreEnds, levelAt, [this, index] { exploreCountDownEnded(index); });
    if (spot.exploreCountDown) {
        spot.exploreCountDown->setTimeLabelColor(eng::Color3B::kWhite);
    }
    // The shield's and the occupation's count-downs are never shown: their end only redraws the ruin.
    const eng::Vec2 holdAt = at + eng::Vec2{0, look.holdTimersBelow};
    spot.shieldCountDown = countDown(spot.shieldEnds, holdAt, [this, index] { refresh(index); });
    spot.occupyCountDown = countDown(spot.occupyEnds, holdAt, [this, index] { refresh(index); });
    nodes::show(spot.shieldCountDown.get(), false);
    nodes::show(spot.occupyCountDown.get(), false);
    // Both hold animations loop, shown or not, so that one shown again later plays on.
    spot.shieldLoops = std::make_unique<AnimationEnds>([&spot](const std::string&) { spot.shield->play("start"); });
    // The lambda reads spot.occupation only when a section ends, so it can be made before the
    // animation, which needs its listener at creation.
    spot.occupationLoops =
        std::make_unique<AnimationEnds>([&spot](const std::string&) { spot.occupation->play("start"); });
    spot.shield = ui::addAnimation(map_, "UIAnimation/ruin_state_shield.sam", spot.shieldLoops.get(),
                                   {.at = at, .z = kTextZ}, {.id = ruinNo + 9, .visible = false, .section = "start"});
    spot.occupation =
        ui::addAnimation(map_, "UIAnimation/ruin_state_occupy.sam", spot.occupationLoops.get(), {.at = at, .z = kTextZ},
                         {.id = ruinNo + 19, .visible = false, .section = "start"});
}

// Both looks of the button drift together: from the spot up to y - 5, then down to y + 5 and back for ever,
// each move taking the same time (the first one covers half the way).
void floatRuinButton(const ButtonSet::Button& button) {
    // A random step of 4 gives 3.4 seconds a move; the range is 3.0 to 3.9. It is drawn once for
    // both looks, or the pressed one would drift out of step with the normal one.
    const double seconds = kFloatSeconds + (std::rand() % 10) * 0.1;
    const eng::Vec2 down = ui::windowVector({0, kFloatDistance});
    for (eng::Sprite* look : {button.sprite(), button.pressedSprite()}) {
        if (look == nullptr) {
            continue;
        }
        // Without this half move first, the swing would run from the spot to 10 below it instead
        // of centring on the spot.
        look->runAction(eng::Sequence::create(
            {eng::MoveBy::create(seconds, down * -1), eng::CallFunc::create([look, seconds, down] {
                 look->runAction(eng::RepeatForever::create(eng::Sequence::create(
                     {eng::MoveBy::create(seconds, down * 2), eng::MoveBy::create(seconds, down * -2)})));
             })}));
    }
}

void RuinSpots::refresh(int index) {
    RuinSpot& spot = spots_[static_cast<size_t>(index)];
    const int ruinNo = index + 1;
    // The lock's place comes from the number of records, which relies on ruins being opened in
    // order: with 2 open, ruin 3 gets the lock, ruins 1 and 2 are drawn as open, and ruin 4 finds
    // no record and is left alone.
    if (ruinNo == static_cast<int>((player().*realm_.records->ruins).size()) + 1) {
        nodes::show(spot.lock, true);
        nodes::show(spot.level, false);
        nodes::show(spot.plate, false);
        return;
    }
    const xOpendRuinsData* ruin = ownRuin(ruinNo);
    if (ruin == nullptr) {
        return;
    }
    nodes::show(spot.lock, false);
    spot.level->setString(support::formatText(ex_pLanguageDic->text("common_020"), ruin->lv));
    // The level is shown before the wait is looked at, because resetLabelExploreRechangeTime hides
    // it again when a count-down has to take its place.
    nodes::show(spot.level, true);
    nodes::show(spot.plate, true);
    nodes::show(spot.button, true);
    resetLabelExploreRechangeTime(index);
    // At most one hold mark may show, so the branch for one hold hides the other's mark and stops
    // its timer, which would otherwise redraw the ruin later for nothing.
    const int32_t status = iconStatus(ruinNo);
    if (status == kRuinIconOccupied) {
        spot.shield->setVisible(false);
        resetLabelRuinOccupyEndTime(index);
        spot.shieldCountDown->stopTimeUpdate();
    } else if (status == kRuinIconShielded) {
        spot.occupation->setVisible(false);
        spot.occupyCountDown->stopTimeUpdate();
        resetLabelRuinShieldEndTime(index);
    } else {
        spot.shield->setVisible(false);
        spot.occupation->setVisible(false);
        spot.shieldCountDown->stopTimeUpdate();
        spot.occupyCountDown->stopTimeUpdate();
    }
}

void RuinSpots::refreshAll() {
    for (int index = 0; index < count(); ++index) {
        refresh(index);
    }
}

void RuinSpots::resetLabelExploreRechangeTime(int index) {
    RuinSpot& spot = spots_[static_cast<size_t>(index)];
    const xOpendRuinsData* ruin = ownRuin(index + 1);
    XBaseTimeLabel* label = spot.exploreCountDown.get();
    if (ruin == nullptr || label == nullptr) {
        return;
    }
    if (ruin->ert != 0 && ruin->ert > now()) {
        nodes::show(spot.level, false);
        label->timeLabelVisible(true);
        label->setTimeLabelColor(eng::Color3B::kWhite);
        // The branch without a wait leaves the label at opacity 0, so a new wait has to make it
        // opaque again.
        label->setTimeLabelOpacity(255);
        label->restartUntil(ruin->ert, XBaseTimeLabel::CountFrom::SecondLess);
        return;
    }
    nodes::show(spot.level, true);
    label->setTimeLabelOpacity(0);
    label->setTimeString("");
    label->stopTimeUpdate();
}

void RuinSpots::resetLabelRuinShieldEndTime(int index) {
    RuinSpot& spot = spots_[static_cast<size_t>(index)];
    const xOpendRuinsData* ruin = ownRuin(index + 1);
    // An end equal to now is over: with set at 100, the mark still shows at 99 and is gone at 100.
    const bool ahead = ruin != nullptr && ruin->set > now();
    spot.shield->setVisible(ahead);
    if (ahead) {
        spot.shieldCountDown->restartUntil(ruin->set);
    } else {
        spot.shieldCountDown->setTimeString("");
        spot.shieldCountDown->stopTimeUpdate();
    }
}

void RuinSpots::resetLabelRuinOccupyEndTime(int index) {
    RuinSpot& spot = spots_[static_cast<size_t>(index)];
    const xOpendRuinsData* ruin = ownRuin(index + 1);
    const bool ahead = ruin != nullptr && ruin->art > now();
    spot.occupation->setVisible(ahead);
    if (ahead) {
        spot.occupyCountDown->restartUntil(ruin->art);
    } else {
        spot.occupyCountDown->setTimeString("");
        spot.occupyCountDown->stopTimeUpdate();
    }
}

void RuinSpots::exploreCountDownEnded(int index) {
    RuinSpot& spot = spots_[static_cast<size_t>(index)];
    spot.exploreCountDown->setTimeString("");
    spot.exploreCountDown->stopTimeUpdate();
    nodes::show(spot.level, true);
    // This handler may be left empty, and calling an empty std::function throws. ruinTouched and
    // lockTouched are called without such a test, so a host has to set both.
    if (host_.waitChanged) {
        host_.waitChanged();
    }
}

// The ends are absolute times, so restarting from them makes up for whatever the count-downs
// missed in the background.
void RuinSpots::onEnterForeground() {
    for (int index = 0; index < count(); ++index) {
        if (ownRuin(index + 1) != nullptr) {
            resetLabelExploreRechangeTime(index);
            resetLabelRuinShieldEndTime(index);
            resetLabelRuinOccupyEndTime(index);
        }
    }
}

}  // namespace ruins
