/*
 * Draws the player's status frame (portrait, VIP badge, currencies, energy, level and experience)
 * from the shared user information and keeps the energy refill going. Nothing here watches that
 * information, so whoever changes it calls the matching setter. Energy runs in a loop:
 * resetLabelEnergyRechangeTime() works out the refills due, stores the result and starts a
 * count-down, whose end comes back through endTimeup() to the same method. Taps on the two buttons
 * go to the delegate.
 */
#include "Common/widgets/XBaseCharacterInfo.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Common/Builders.h"
#include "Common/NumberUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/TextUtil.h"
#include "data/rules/Energy.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "support/TextFormat.h"

namespace {

constexpr float kValueSize = 15;
constexpr int kLabelZ = 1;
constexpr float kVipCellWidth = 110;
constexpr float kVipCellHeight = 30;
// Energy that one refill adds.
constexpr const char* kRefillDelayKey = "energyRefillDelay";

// A label is null until build() has made it, so the setters do nothing for a part that is not
// there.
void setText(eng::Label* label, std::string_view text) {
    if (label) {
        label->setString(text);
    }
}

// A bar of a gauge picture that fills from the left, placed by its top-left corner.
eng::ProgressTimer* addBar(eng::Node& parent, std::string_view path, eng::Vec2 at) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(path);
    if (!sprite) {
        return nullptr;
    }
    eng::RefPtr<eng::ProgressTimer> bar = eng::ProgressTimer::create(sprite);
    // The midpoint on the left edge and a change rate in x alone keep the left end fixed: at 40
    // percent the left two fifths show, at full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100);
    ui::place(parent, bar, {.at = at, .anchor = ui::kTopLeft});
    // The caller gets a plain pointer, valid while the parent keeps the bar; the reference held
    // here ends with the function.
    return bar.get();
}

// A share in whole percent for a bar: within 0 to 100, and full when nothing is left to gain.
float barPercent(double part, double whole) {
    const float p = percentagelonglong(part, whole);
    // NaN compares false with everything, so it would slip past the check below and reach the bar;
    // it has to be caught first.
    if (std::isnan(p)) {
        return 100;
    }
    return p < 0 ? 0 : p;
}

xUserInfo& user() {
    return ex_pUserGameInfo->ui;
}

}  // namespace

eng::RefPtr<XBaseCharacterInfo> XBaseCharacterInfo::create(XBaseCharacterInfoTouchedDelegate* delegate, int heaven) {
    auto frame = eng::makeRef<XBaseCharacterInfo>(delegate, heaven);
    // The parts must exist before the next two calls, which fill them and start the count-down.
    frame->build();
    frame->setLabelExp();
    frame->resetLabelEnergyRechangeTime();
    frame->setTouchEnabled(true, kTouchPriority, true);
    return frame;
}

XBaseCharacterInfo::XBaseCharacterInfo(XBaseCharacterInfoTouchedDelegate* delegate, int heaven)
    : delegate_(delegate), heaven_(heaven) {}

// Stops with false at the first missing picture, which leaves the members after it null; the
// setters check for that.
bool XBaseCharacterInfo::build() {
    // The portrait follows mhn as it is now; no setter changes the picture later.
    const std::string portrait = support::formatText("Common/common_character_info_%d.png", user().mhn);
    if (!buttons_.add(portrait, {.at = {6, 5}, .anchor = ui::kTopLeft, .tag = kPortraitTag, .looks = 1, .sound = ""},
                      [this](int tag) { onButtonTouched(tag); })) {
        return false;
    }
    const char* back =
        heaven_ ? "Common/common_heaven_character_info_back.png" : "Common/common_character_info_back.png";
    if (!ui::addSprite(*this, back, {.at = {-4, -6}, .anchor = ui::kTopLeft})) {
        return false;
    }
    // The badge picture is a row of cells 110 wide, and vde picks one: 0 starts at x = 0, 3 at x =
    // 330. Like the portrait, it is chosen once.
    vipBadge_ = ui::addSprite(*this, "Common/common_character_info_vip.png",
                              {{static_cast<float>(user().vde) * kVipCellWidth, 0}, {kVipCellWidth, kVipCellHeight}},
                              {.at = {38, 6}, .scale = 0.5f});
    if (!vipBadge_) {
        return false;
    }
    dia_ = ui::addLabel(*this, "", {.at = {138, 25}, .size = kValueSize, .z = kLabelZ});
    gold_ = ui::addLabel(*this, "", {.at = {138, 55}, .size = kValueSize, .z = kLabelZ});
    ruby_ = ui::addLabel(*this, "", {.at = {232, 24}, .size = kValueSize, .z = kLabelZ});
    setLabelDia();
    setLabelGold();
    setLabelRuby();

    ButtonSet::Button* charge = buttons_.add("Common/common_character_info_charge.png",
                                             {.at = {261, -6}, .anchor = ui::kTopLeft, .tag = kChargeTag, .sound = ""},
                                             [this](int tag) { onButtonTouched(tag); });
    if (!charge) {
        return false;
    }
    eng::Sprite* glow = ui::addSprite(*this, "Common/common_character_info_charge_edge.png", {.at = {283, 16}});
    if (!glow) {
        return false;
    }
    // The button is placed by its top-left corner and the glow by its centre, so the centre is
    // taken from the button's real box. This replaces the position given just above.
    glow->setPosition(
        charge->sprite()->boundingBox().origin +
        eng::Vec2{charge->sprite()->boundingBox().size.width / 2, charge->sprite()->boundingBox().size.height / 2});
    // One pulse lasts two seconds, out and back in, and repeats for as long as the glow exists.
    glow->runAction(
        eng::RepeatForever::create(eng::Sequence::create({eng::FadeTo::create(1, 0), eng::FadeTo::create(1, 255)})));

    energyBar_ = addBar(*this, "Common/common_character_info_energy_gauge.png", {200, 44});
    if (!energyBar_) {
        return false;
    }
    energy_ = ui::addLabel(*this, "0", {.at = {232, 55}, .size = kValueSize, .z = kLabelZ});
    extraEnergy_ = ui::addLabel(*this, "", {.at = {270, 55}, .size = kValueSize, .anchor = ui::kLeft, .z = kLabelZ});
    // The frame is the count-down's delegate, so its end arrives in endTimeup(). It stays stopped
    // until the time of the next refill has been worked out.
    countdown_ = XBaseTimeLabel::create(this, {296, 54}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kMinSec);
    countdown_->setTimeLabelFontSize(static_cast<int>(kValueSize));
    countdown_->stopTimeUpdate();
    addChild(countdown_, kLabelZ);

    level_ = ui::addLabel(*this, "",
                          {.at = {30, 85}, .size = kValueSize, .anchor = ui::kLeft, .box = {30, 34}, .z = kLabelZ});
    levelBar_ = addBar(*this, "Common/common_character_info_level_gauge.png", {66, 72});
    if (!levelBar_) {
        return false;
    }
    expPercent_ = ui::addLabel(*this, "0",
                               {.at = {270, 86},
                                .size = 13,
                                .anchor = ui::kLeft,
                                .box = {60, 34},
                                .align = eng::TextAlignment::Left,
                                .z = kLabelZ});
    expLeft_ = ui::addLabel(*this, "", {.at = {260, 77}, .size = 10, .anchor = ui::kRight, .z = kLabelZ});
    return true;
}

void XBaseCharacterInfo::setLabelDia() {
    setText(dia_, support::formatText("%d", user().dia));
}

void XBaseCharacterInfo::setLabelGold() {
    setText(gold_, getStr10thousandLabellonglong(user().gd, ex_pLanguageDic->text("xbasecharacterinfo_000"), "%lld"));
}

void XBaseCharacterInfo::setLabelRuby() {
    setText(ruby_, support::formatText("%d", user().rb));
}

// The level comes from mhlv, not from the hero whose experience is shown, so a level-up has to
// update both.
void XBaseCharacterInfo::setLabelLevel() {
    setText(level_, support::formatText("%d", user().mhlv));
}

// Shows the experience of the first owned hero with hn below 21 whose level has a row in the
// table. When there is none, the experience texts and the bar stay as they were, and only the
// level is refreshed.
void XBaseCharacterInfo::setLabelExp() {
    const xOwnHero* own = nullptr;
    const LevelInfoTemplate* row = nullptr;
    for (const xOwnHero& hero : ex_pUserGameInfo->ownHeroes) {
        if (hero.hn < 21) {
            row = ex_pTemplateData->find<LevelInfoTemplate>(hero.lv);
            if (row) {
                own = &hero;
                break;
            }
        }
    }
    if (own) {
        // xp is a running total, so the level's starting total is taken off. With accruedexp 1000,
        // nextlvexp 500 and xp 1200, 1000 + 500 - 1200 = 300 are left, and 200 of 500 gives 40
        // percent.
        const std::int64_t toNext = row->nextlvexp;
        const std::int64_t atStart = row->accruedexp;
        const std::int64_t left = atStart + toNext - own->xp;
        setText(expLeft_, left > 0 ? support::formatText(ex_pLanguageDic->text("xbasecharacterinfo_001"), left) : "");
        const int percent =
            static_cast<int>(barPercent(static_cast<double>(own->xp - atStart), static_cast<double>(toNext)));
        setText(expPercent_, support::formatText("%d%%", percent));
        if (levelBar_) {
            levelBar_->setPercentage(static_cast<float>(percent));
        }
    }
    setLabelLevel();
}

// The arguments set the texts and the bar, but the count-down goes by the stored ee and ce. Store
// new values before calling this, or the two can disagree.
void XBaseCharacterInfo::setLabelEnergy(int energy, int extra) {
    const int maxEnergy = ex_pTemplateData->setting().maxenergy;
    setText(energy_, support::formatText("%d", energy));
    setText(extraEnergy_, extra >= 1 ? support::formatText("+%d", extra) : std::string());
    if (energyBar_) {
        energyBar_->setPercentage(barPercent(energy, maxEnergy));
    }
    if (!countdown_) {
        return;
    }
    // Extra energy only hides the count-down, whose place its text shares; it is not stopped here,
    // so its end can still bring the next refill. At full energy it is stopped and cleared as
    // well.
    if (user().ee > 0) {
        countdown_->timeLabelVisible(false);
    } else if (user().ce < maxEnergy) {
        countdown_->timeLabelVisible(true);
    } else {
        countdown_->stopTimeUpdate();
        countdown_->setTimeString("");
        countdown_->timeLabelVisible(false);
    }
}

// Brings the stored energy up to the present and sets the count-down to the next refill. It can be
// called at any time, since it works from the stored refill time and the adjusted clock, not from
// what the label shows.
void XBaseCharacterInfo::resetLabelEnergyRechangeTime() {
    xUserInfo& info = user();
    const SettingTemplate& setting = ex_pTemplateData->setting();
    const std::int64_t now = time_error_adjustment();
    const rules::EnergyState state = rules::rechargeEnergy({info.ce, info.eurt}, now, setting.energyrecoverysecs,
                                                           setting.maxenergy, rules::kEnergyPerRefill);
    // Energy and time are stored together: new energy beside the old time would let the next call
    // count the same refills again.
    info.ce = state.energy;
    info.eurt = state.rechargeTime;
    if (countdown_) {
        if (info.eurt == 0 || setting.energyrecoverysecs <= 0) {
            // Nothing pending, or no refill can be counted: a count-down to a time long past would restart
            // every second.
            countdown_->setTimeString("");
            countdown_->stopTimeUpdate();
        } else {
            // With eurt 1090 and now 1000, the text is set for 90 seconds at once and the
            // count-down restarts from 89.
            const std::int64_t left = info.eurt - now;
            countdown_->setTimeString(getStrMinSec(static_cast<int>(left)));
            countdown_->restartTimeUpdate(static_cast<float>(left - 1), 0);
        }
    }
    setLabelEnergy(info.ce, info.ee);
}

// The clock is read when the delay has passed, not now, so refills that fall due in between are
// counted.
void XBaseCharacterInfo::resetLabelEnergyRechangeTimeDelay(float seconds) {
    scheduleOnce(
        kRefillDelayKey, [this](float) { resetLabelEnergyRechangeTime(); }, seconds);
}

void XBaseCharacterInfo::endTimeup(XBaseTimeLabel* /*label*/) {
    resetLabelEnergyRechangeTime();
}

// Only the charge button changes its look here; any other tag, the portrait's included, is
// ignored.
void XBaseCharacterInfo::buttonTouchBegan(int tag) {
    if (ButtonSet::Button* charge = buttons_.find(kChargeTag); tag == kChargeTag && charge) {
        charge->pressedSprite()->setVisible(true);
    }
}

void XBaseCharacterInfo::buttonTouchEnd(int tag) {
    if (ButtonSet::Button* charge = buttons_.find(kChargeTag); tag == kChargeTag && charge) {
        charge->pressedSprite()->setVisible(false);
    }
}

// Both buttons end here, and the tag tells the delegate which was tapped. Without a delegate a tap
// does nothing and makes no sound here.
void XBaseCharacterInfo::onButtonTouched(int tag) {
    if (!delegate_) {
        return;
    }
    setPlayEffect("basic_button");
    delegate_->characterInfoTouched(this, tag);
}
