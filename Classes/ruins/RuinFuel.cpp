/*
 * Keeps the fuel plate of one realm in step with the player's fuel record. build() adds the nodes
 * to the map and ends with a first recount; after that a recount comes from the count-down running
 * out or from a caller. Each recount reads fuel and recovery time through the realm's member
 * pointers, writes the result back, resets the count-down and redraws the number, so the records
 * stay the only copy of the amount.
 */
#include "ruins/RuinFuel.h"

#include "Common/Builders.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "data/rules/Energy.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/render/Label.h"
#include "network/ServerClock.h"
#include "ruins/RuinSpots.h"
#include "support/TextFormat.h"

namespace ruins {
namespace {

constexpr float kTextSize = 15;

}  // namespace

RuinFuel::RuinFuel(const RuinRealm& realm, eng::Node& map, ButtonSet& buttons, std::function<void()> touched,
                   std::function<void()> recounted)
    : realm_(realm),
      map_(map),
      buttons_(buttons),
      touched_(std::move(touched)),
      recounted_(std::move(recounted)),
      timeUp_([this] { resetLabelFuelRechangeTime(); }) {}

RuinFuel::~RuinFuel() {
    // The map holds the label as a child as well, so it can outlive this object. Stopping it keeps
    // it from calling timeUp_, which dies here.
    if (countDown_) {
        countDown_->stopTimeUpdate();
    }
}

void RuinFuel::build() {
    ui::addSprite(map_, "Common/popup_input_window.png", {.at = {82, 119}, .z = RuinSpots::kRuinZ});
    buttons_.add(realm_.fuelButton, {.at = {34, 119}, .z = RuinSpots::kTextZ, .tag = kFuelTag, .sound = ""},
                 [this](int) { touched_(); });
    count_ = ui::addLabel(map_, "", {.at = {88, 119}, .size = kTextSize, .z = RuinSpots::kTextZ});
    countDown_ =
        XBaseTimeLabel::create(&timeUp_, {88, 149}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
    if (countDown_) {
        countDown_->setTimeLabelFontSize(static_cast<int>(kTextSize));
        map_.addChild(countDown_, RuinSpots::kTextZ);
    }
    resetLabelFuelRechangeTime();
}

void RuinFuel::resetLabelFuelRechangeTime() {
    xUserInfo& user = ex_pUserGameInfo->ui;
    const rules::RuinRecords& records = *realm_.records;
    // References into the player's records, so the assignments below store the new amount and time
    // for every other reader.
    int32_t& fuel = user.*records.fuel;
    int32_t& recovery = user.*records.fuelRecovery;
    const rules::RechargeState after =
        rules::recharge({fuel, recovery}, time_error_adjustment(), records.fuelRecharge(ex_pTemplateData->setting()));
    fuel = after.amount;
    recovery = after.rechargeTime;
    if (countDown_) {
        // The recovery time is a moment to count towards, not a length; zero means no point is
        // due.
        if (recovery != 0) {
            countDown_->restartUntil(recovery, XBaseTimeLabel::CountFrom::SecondLess);
        } else {
            // Also below the top without a recovery time: nothing is coming, so nothing counts down.
            countDown_->setTimeString("");
            countDown_->stopTimeUpdate();
        }
    }
    refreshFuelCnt();
    // The callback is optional, and calling an empty std::function would throw.
    if (recounted_) {
        recounted_();
    }
}

void RuinFuel::refreshFuelCnt() {
    if (count_ != nullptr) {
        count_->setString(support::formatText("%d", ex_pUserGameInfo->ui.*realm_.records->fuel));
    }
}

}  // namespace ruins
