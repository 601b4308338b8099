/*
 * Counts seconds up or down in a label, driven by one repeating timer. create() starts it; each
 * tick writes the current time first and then steps it by the time really elapsed. When the count
 * is over, end() stops the timer and tells the delegate. The restart methods replace the times and
 * begin a fresh second, and restartUntil takes the remaining time from the server clock.
 */
#include "Common/widgets/XBaseTimeLabel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/TextUtil.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "network/ServerClock.h"
#include "support/TextFormat.h"

namespace {

constexpr const char* kTickKey = "timeLabelTick";
constexpr float kDefaultFontSize = 17;
// The pattern of format 2 when counting up or at zero; not the dictionary's text.
constexpr std::string_view kPlainSeconds = "%d 초";

// A count in whole seconds. A tick runs on the first frame after its second, so each step takes off (or
// adds) a few milliseconds more than a second; truncated, those would drop a whole second from the text
// and bring the end a tick early.
int wholeSeconds(double seconds) {
    // A double holds the largest int exactly, so the clamped value fits the cast; as a float the
    // limit would round up to one too many.
    constexpr double kLimit = std::numeric_limits<int>::max();
    // After one step of 1.004 s a count of 10 is 8.996: rounding gives 9, truncation would give 8.
    return static_cast<int>(std::lround(std::clamp(seconds, -kLimit, kLimit)));
}

}  // namespace

eng::RefPtr<XBaseTimeLabel> XBaseTimeLabel::create(XBaseTimeLabelDelegate* delegate, eng::Vec2 at, int curTime,
                                                   int targetTime, int increase, int format) {
    auto label = eng::makeRef<XBaseTimeLabel>(delegate, at, curTime, targetTime, increase, format);
    label->start();
    return label;
}

XBaseTimeLabel::XBaseTimeLabel(XBaseTimeLabelDelegate* delegate, eng::Vec2 at, int curTime, int targetTime,
                               int increase, int format)
    : delegate_(delegate), increase_(increase), format_(format), curTime_(curTime), targetTime_(targetTime) {
    label_ = eng::RefPtr<eng::Label>(ui::addLabel(*this, "", {.at = at, .size = kDefaultFontSize}));
}

std::string XBaseTimeLabel::timeText(int seconds, int format, bool countingDown) {
    switch (format) {
        case kHourMinSec:
            return getStrHourMinSec(seconds);
        case kMinSec:
            return getStrMinSec(seconds);
        default:
            // At zero, and whenever it counts up, the plain pattern is used instead of the
            // dictionary's text.
            if (countingDown && seconds > 0) {
                return support::formatText(ex_pLanguageDic->text("common_006"), seconds);
            }
            return support::formatText(kPlainSeconds, seconds);
    }
}

void XBaseTimeLabel::start() {
    running_ = true;
    schedule(kTickKey, [this](float dt) { tick(dt); }, {.interval = 1.0});
}

void XBaseTimeLabel::restartTimeUpdate(float curTime, float targetTime) {
    // Removes the running timer so that the next tick comes a full interval after the restart.
    unschedule(kTickKey);
    curTime_ = curTime;
    targetTime_ = targetTime;
    start();
}

void XBaseTimeLabel::restartUntil(std::int64_t serverTime, CountFrom from) {
    // A time already past counts as 0, so the first tick ends the count.
    const std::int64_t left = std::max<std::int64_t>(serverTime - time_error_adjustment(), 0);
    const std::int64_t start = from == CountFrom::SecondLess ? std::max<std::int64_t>(left - 1, 0) : left;
    restartTimeUpdate(static_cast<float>(start), 0);
    // Shows the full remainder at once instead of leaving the old text for a second. With 10 s
    // left, SecondLess makes the first tick show 9; otherwise it shows 10 once more.
    label_->setString(timeText(static_cast<int>(left), format_, increase_ == kCountDown));
}

// Ends the count silently: the delegate is not called.
void XBaseTimeLabel::stopTimeUpdate() {
    running_ = false;
    unscheduleAllTimers();
}

void XBaseTimeLabel::tick(float dt) {
    if (increase_ != kCountDown) {
        label_->setString(timeText(wholeSeconds(curTime_), format_, false));
        curTime_ += dt;
        // The count has to pass the target, so the target is still shown: from 0 to 2 the ticks
        // write 0, 1 and 2, and the third one ends it.
        if (wholeSeconds(curTime_) > targetTime_) {
            end();
        }
        return;
    }
    // The target lowers only the text. From 10 with a target of 4 the first tick shows 6, the
    // seventh shows 0, and the text stays at 0 until the tenth ends the count.
    label_->setString(timeText(std::max(wholeSeconds(curTime_ - targetTime_), 0), format_, true));
    curTime_ -= dt;
    // The end is when the current time itself reaches zero, not the target.
    if (wholeSeconds(curTime_) <= 0) {
        end();
    }
}

void XBaseTimeLabel::end() {
    // State and timer are settled before the delegate is called, so it may restart the label from
    // its callback; in the reverse order that new timer would be removed. tick() changes nothing
    // after this call either.
    running_ = false;
    unschedule(kTickKey);
    if (delegate_) {
        delegate_->endTimeup(this);
    }
}

void XBaseTimeLabel::timeLabelVisible(bool visible) {
    // Hides the text only; the count runs on and can still end.
    label_->setVisible(visible);
}

bool XBaseTimeLabel::isTimeLabelVisible() const {
    return label_->isVisible();
}

void XBaseTimeLabel::setTimeLabelPosition(eng::Vec2 at) {
    label_->setPosition(getWindowPoint(at));
}

void XBaseTimeLabel::setTimeString(std::string_view text) {
    // While the timer runs, the next tick overwrites this text.
    label_->setString(text);
}

const std::string& XBaseTimeLabel::getTimeString() const {
    return label_->string();
}

void XBaseTimeLabel::setTimeLabelFontSize(int size) {
    label_->setFontSize(static_cast<float>(size) * ex_fScale / ex_fScaleFactor);
}

void XBaseTimeLabel::setTimeLabelOpacity(int opacity) {
    // Clamped before narrowing, because 300 would otherwise wrap to 44 and -1 to 255.
    label_->setOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
}

void XBaseTimeLabel::setTimeLabelColor(eng::Color3B color) {
    label_->setColor(color);
}

void XBaseTimeLabel::setTimeLabelAnchorPoint(eng::Vec2 anchor) {
    label_->setAnchorPoint(anchor);
}

void XBaseTimeLabel::startTimeLabelFadeOutAnimation(int seconds) {
    // The fade affects the opacity alone, so the timer goes on and isTimeLabelVisible() does not
    // change.
    label_->runAction(eng::FadeOut::create(seconds));
}
