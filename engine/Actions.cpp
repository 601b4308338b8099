/*
 * Implements the concrete actions: simple ones that set one property of the node, and compositions
 * that run other actions inside their own time. Simple actions read the node's state in
 * startWithTarget and compute each value from that start and the fraction t. Sequence, Spawn and
 * Repeat turn t back into seconds and give their parts a fraction of their own; RepeatForever
 * takes the seconds from step instead. A part may run a callback that stops the whole composition,
 * which clears target_, so the compositions compare target_ with a saved copy after finishing a
 * part.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ProgressTarget.h"

namespace eng {
namespace {

// Not limited to 0..1: an ease that passes 1.1 takes 10..20 to 21.
float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

double totalDuration(const std::vector<RefPtr<Action>>& actions) {
    double total = 0;
    for (const auto& action : actions) {
        total += action->duration();
    }
    return total;
}

double longestDuration(const std::vector<RefPtr<Action>>& actions) {
    double longest = 0;
    for (const auto& action : actions) {
        longest = std::max(longest, action->duration());
    }
    return longest;
}

// Lets callers leave gaps in a list; the code that follows calls through each pointer without a
// test.
std::vector<RefPtr<Action>> withoutNulls(std::vector<RefPtr<Action>> actions) {
    std::erase(actions, nullptr);
    return actions;
}

std::vector<RefPtr<Action>> clones(const std::vector<RefPtr<Action>>& actions) {
    std::vector<RefPtr<Action>> copies;
    copies.reserve(actions.size());
    for (const auto& action : actions) {
        copies.push_back(action->clone());
    }
    return copies;
}

}  // namespace

// Move, place.

RefPtr<MoveTo> MoveTo::create(double duration, Vec2 position) {
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}
RefPtr<Action> MoveTo::clone() const {
    return create(duration(), end_);
}

// The start is read when the action begins and not when it is created, so the same action can
// begin from wherever the node is by then.
void MoveTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    start_ = target->position();
}

void MoveTo::update(float t) {
    target_->setPosition(Vec2{lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)});
}

RefPtr<MoveBy> MoveBy::create(double duration, Vec2 delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}
RefPtr<Action> MoveBy::clone() const {
    return create(duration(), delta_);
}
RefPtr<Action> MoveBy::reverse() const {
    return create(duration(), Vec2{-delta_.x, -delta_.y});
}

// previous_ is the position this action set last; here it equals the start, so the first update
// sees no outside movement.
void MoveBy::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    start_ = previous_ = target->position();
}

void MoveBy::update(float t) {
    // Whatever moved the node since the last update moves the path along with it.
    start_ += target_->position() - previous_;
    // With a delta of 100 the node is at 50 for t = 0.5. If something else pushes it to 60, the
    // start becomes 10 and t = 0.6 gives 70. Two such moves on one node therefore add up instead
    // of overwriting each other.
    const Vec2 position = start_ + delta_ * t;
    target_->setPosition(position);
    previous_ = position;
}

RefPtr<Place> Place::create(Vec2 position) {
    return RefPtr<Place>(new Place(position));
}
RefPtr<Action> Place::clone() const {
    return create(position_);
}
void Place::update(float) {
    target_->setPosition(position_);
}

// Scale, rotate.

RefPtr<ScaleTo> ScaleTo::create(double duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}
RefPtr<Action> ScaleTo::clone() const {
    return create(duration(), endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

RefPtr<ScaleBy> ScaleBy::create(double duration, float scaleX, float scaleY) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, scaleX, scaleY));
}
RefPtr<Action> ScaleBy::clone() const {
    return create(duration(), byX_, byY_);
}
// The inverse factors undo the scaling: 2 becomes 0.5.
RefPtr<Action> ScaleBy::reverse() const {
    return create(duration(), 1 / byX_, 1 / byY_);
}

// The base call has to come first, since it reads the scale that the end is computed from: a node
// at 1.5 scaled by 2 ends at 3. The end is worked out again at each start, so repeats multiply.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RefPtr<RotateTo> RotateTo::create(double duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}
RefPtr<Action> RotateTo::clone() const {
    return create(duration(), end_);
}

// Picks the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
// node ends at 370, the same angle as 10. The second fmod is needed because the difference of two
// angles can exceed a full turn: from 350 to -170 it is -520, then -160.
void RotateTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    start_ = std::fmod(target->rotation(), 360.0f);
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) {
        delta_ -= 360;
    } else if (delta_ < -180) {
        delta_ += 360;
    }
}

void RotateTo::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

RefPtr<RotateBy> RotateBy::create(double duration, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}
RefPtr<Action> RotateBy::clone() const {
    return create(duration(), delta_);
}
RefPtr<Action> RotateBy::reverse() const {
    return create(duration(), -delta_);
}

// The angle is not reduced, so 720 makes two full turns. Each update sets start plus delta
// outright, so unlike MoveBy a rotation made by other code meanwhile is overwritten.
void RotateBy::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

// Fades, blink.

RefPtr<FadeTo> FadeTo::create(double duration, uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}
RefPtr<Action> FadeTo::clone() const {
    return create(duration(), end_);
}

void FadeTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    // Eases may overshoot; opacity stays within its byte.
    const float opacity = std::clamp(lerp(start_, end_, t), 0.0f, 255.0f);
    // Rounds instead of cutting off: halfway from 0 to 255 is 127.5, which becomes 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(opacity)));
}

RefPtr<FadeIn> FadeIn::create(double duration) {
    return RefPtr<FadeIn>(new FadeIn(duration));
}
RefPtr<Action> FadeIn::clone() const {
    return create(duration());
}
RefPtr<Action> FadeIn::reverse() const {
    return FadeOut::create(duration());
}

RefPtr<FadeOut> FadeOut::create(double duration) {
    return RefPtr<FadeOut>(new FadeOut(duration));
}
RefPtr<Action> FadeOut::clone() const {
    return create(duration());
}
RefPtr<Action> FadeOut::reverse() const {
    return FadeIn::create(duration());
}

RefPtr<Blink> Blink::create(double duration, int times) {
    return RefPtr<Blink>(new Blink(duration, times));
}
RefPtr<Action> Blink::clone() const {
    return create(duration(), times_);
}

// Remembers whether the node was visible, so that both the end and an early stop can restore it.
void Blink::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink takes one slice, hidden in its first half and visible in its second. With 2
    // blinks the slice is 0.5, so t = 0.1 hides the node and t = 0.3 shows it.
    const float slice = 1.0f / static_cast<float>(times_);
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

// An action removed halfway must not leave the node hidden. The test skips the restoring when
// nothing is running, as after an earlier stop.
void Blink::stop() {
    if (target_) {
        target_->setVisible(originalVisible_);
    }
    Action::stop();
}

// Progress.

RefPtr<ProgressFromTo> ProgressFromTo::create(double duration, float fromPercent, float toPercent) {
    return RefPtr<ProgressFromTo>(new ProgressFromTo(duration, fromPercent, toPercent, false));
}
RefPtr<Action> ProgressFromTo::clone() const {
    return create(duration(), from_, to_);
}
RefPtr<Action> ProgressFromTo::reverse() const {
    return create(duration(), to_, from_);
}

// On a node that shows no progress the updates do nothing, but the action still takes its full
// time, so whatever follows it in a sequence keeps its timing.
void ProgressFromTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    progress_ = dynamic_cast<ProgressTarget*>(target);
    if (!progress_) {
        logWarning("a progress action runs on a node that shows no progress");
        return;
    }
    // The current percentage is read at the start, so the bar goes on from where it stands.
    start_ = fromCurrent_ ? progress_->percentage() : from_;
}

void ProgressFromTo::update(float t) {
    if (progress_) {
        progress_->setPercentage(lerp(start_, to_, t));
    }
}

RefPtr<ProgressTo> ProgressTo::create(double duration, float toPercent) {
    return RefPtr<ProgressTo>(new ProgressTo(duration, toPercent));
}
RefPtr<Action> ProgressTo::clone() const {
    return create(duration(), to_);
}

// Delay, call.

RefPtr<DelayTime> DelayTime::create(double duration) {
    return RefPtr<DelayTime>(new DelayTime(duration));
}
RefPtr<Action> DelayTime::clone() const {
    return create(duration());
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return RefPtr<CallFunc>(new CallFunc(std::move(function)));
}
// Copies the function object, so anything it captured by value is copied too, while captured
// pointers and references lead to the same objects.
RefPtr<Action> CallFunc::clone() const {
    return create(function_);
}

void CallFunc::update(float) {
    if (function_) {
        // The function may remove the node and with it the last other reference, so one is held
        // until the call returns.
        RefPtr<Node> keep(target_);
        function_();
    }
}

// Sequence.

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<Action>> actions) {
    actions = withoutNulls(std::move(actions));
    // Taken before the list is moved from: within one call, the order in which the arguments are
    // evaluated is not fixed.
    const double duration = totalDuration(actions);
    return RefPtr<Sequence>(new Sequence(std::move(actions), duration));
}

// Lists when each part begins, in seconds from the start of the sequence: parts of 1, 0 and 2
// seconds begin at 0, 1 and 1.
Sequence::Sequence(std::vector<RefPtr<Action>> actions, double duration)
    : Action(duration), actions_(std::move(actions)) {
    double start = 0;
    for (const auto& action : actions_) {
        starts_.push_back(start);
        start += action->duration();
    }
}

RefPtr<Action> Sequence::clone() const {
    return create(clones(actions_));
}

// Reverses each part and their order. One part that cannot be reversed makes the whole result
// null, rather than a sequence with a step missing.
RefPtr<Action> Sequence::reverse() const {
    std::vector<RefPtr<Action>> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        RefPtr<Action> back = (*it)->reverse();
        if (!back) {
            return nullptr;
        }
        reversed.push_back(std::move(back));
    }
    return create(std::move(reversed));
}

// No part is started here. Each starts when its turn comes, so a move reads the position that the
// part before it left behind.
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Finishes each part whose time has passed, then gives the current one its share. With parts of 1,
// 0 and 2 seconds, t = 0.5 is 1.5 seconds: the first two end, and the third gets 0.5 / 2 = 0.25.
// current_ only moves forward, so a smaller t later on does not bring back a finished part.
void Sequence::update(float t) {
    Node* const target = target_;
    // At the end the exact duration is used, which also cuts off an ease that overshoots 1.
    const double now = t >= 1 ? duration() : t * duration();
    while (current_ < actions_.size()) {
        Action& action = *actions_[current_];
        if (!currentStarted_) {
            action.startWithTarget(target);
            currentStarted_ = true;
        }
        const double local = now - starts_[current_];
        if (action.duration() > 0 && local + kActionTolerance < action.duration()) {
            action.update(static_cast<float>(local / action.duration()));
            return;
        }
        // Every part gets its final value, even when a long frame jumps over it entirely; a call
        // of zero duration is run here too.
        action.update(1);
        if (target_ != target) {
            return;  // the step stopped this sequence (a call removed the node, say)
        }
        action.stop();
        ++current_;
        currentStarted_ = false;
    }
}

// At most one part is running, the current one, and only if it has been started; the earlier ones
// were stopped as they finished.
void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) {
        actions_[current_]->stop();
    }
    Action::stop();
}

// Spawn.

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<Action>> actions) {
    // Nulls go first, since the duration is that of the longest part and is read from each of
    // them.
    actions = withoutNulls(std::move(actions));
    const double duration = longestDuration(actions);
    return RefPtr<Spawn>(new Spawn(std::move(actions), duration));
}

Spawn::Spawn(std::vector<RefPtr<Action>> actions, double duration)
    : Action(duration), actions_(std::move(actions)), finished_(actions_.size(), false) {}

RefPtr<Action> Spawn::clone() const {
    return create(clones(actions_));
}

RefPtr<Action> Spawn::reverse() const {
    // Reversed, the shorter parts end together with the longest, so they start later.
    std::vector<RefPtr<Action>> reversed;
    for (const auto& action : actions_) {
        RefPtr<Action> back = action->reverse();
        if (!back) {
            return nullptr;
        }
        // For parts of 3 and 1 seconds the short one gets a wait of 2, so it runs over the last
        // second. A part as long as the whole needs no wait and is used as it is.
        const double wait = duration() - action->duration();
        reversed.push_back(wait > 0 ? RefPtr<Action>(Sequence::create({DelayTime::create(wait), back})) : back);
    }
    return create(std::move(reversed));
}

// All parts begin together and so read the node's state before any of them has changed it. The
// flags are cleared so that the spawn can run again.
void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (const auto& action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    Node* const target = target_;
    const double now = t >= 1 ? duration() : t * duration();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) {
            continue;
        }
        Action& action = *actions_[i];
        const double d = action.duration();
        // A part shorter than the whole ends at its own time: with parts of 1 and 4 seconds, t =
        // 0.5 is 2 seconds, so the first is finished and the second gets 0.5. A zero duration
        // fails this test and finishes at the first update.
        if (d > 0 && now + kActionTolerance < d) {
            action.update(static_cast<float>(now / d));
        } else {
            finished_[i] = true;
            action.update(1);
            if (target_ != target) {
                return;
            }
            action.stop();
        }
        if (target_ != target) {
            return;
        }
    }
}

// Finished parts were already stopped in update, so only the others are stopped here.
void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            actions_[i]->stop();
        }
    }
    Action::stop();
}

// Repeat.

RefPtr<Repeat> Repeat::create(RefPtr<Action> action, uint32_t times) {
    return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

// The base is initialised before the members, so the duration is read before the action is moved
// away. times_ looks at inner_ and relies on that member being declared ahead of it. Without an
// action there are no rounds, so update and reverse need no call through a null pointer.
Repeat::Repeat(RefPtr<Action> action, uint32_t times)
    : Action(action ? action->duration() * times : 0), inner_(std::move(action)), times_(inner_ ? times : 0) {}

RefPtr<Action> Repeat::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, times_);
}

RefPtr<Action> Repeat::reverse() const {
    RefPtr<Action> back = inner_ ? inner_->reverse() : nullptr;
    return back ? RefPtr<Action>(create(std::move(back), times_)) : nullptr;
}

// The first round starts in update, so a Repeat of zero times never starts its action.
void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = 0;
    innerStarted_ = false;
}

void Repeat::update(float t) {
    Node* const target = target_;
    const double each = inner_ ? inner_->duration() : 0;
    const double now = t >= 1 ? duration() : t * duration();
    while (done_ < times_) {
        // Each round starts the action afresh: a repeated MoveBy goes on from where the last round
        // ended.
        if (!innerStarted_) {
            inner_->startWithTarget(target);
            innerStarted_ = true;
        }
        // With 3 rounds of 0.5 seconds, t = 0.8 is 1.2 seconds: two rounds are finished and the
        // third is 0.2 in, a fraction of 0.4. If a round takes no time, the test below fails each
        // time and all rounds run in a single update.
        const double local = now - each * done_;
        if (each > 0 && local + kActionTolerance < each) {
            inner_->update(static_cast<float>(local / each));
            return;
        }
        inner_->update(1);
        if (target_ != target) {
            return;
        }
        inner_->stop();
        ++done_;
        innerStarted_ = false;
    }
}

// Between rounds the action has already been stopped, which innerStarted_ records.
void Repeat::stop() {
    if (innerStarted_) {
        inner_->stop();
    }
    Action::stop();
}

// Repeat forever.

RefPtr<RepeatForever> RepeatForever::create(RefPtr<Action> action) {
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

RefPtr<Action> RepeatForever::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

// Null when there is no action or when it cannot be reversed.
RefPtr<Action> RepeatForever::reverse() const {
    RefPtr<Action> back = inner_ ? inner_->reverse() : nullptr;
    return back ? RefPtr<Action>(create(std::move(back))) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    innerElapsed_ = 0;
    if (inner_) {
        inner_->startWithTarget(target);
    }
}

// Keeps its own time in innerElapsed_ and does not call Action::step, so the base class's clock
// and its stepped_ flag do not move.
void RepeatForever::step(double dt) {
    if (!inner_) {
        return;
    }
    Node* const target = target_;
    const double each = inner_->duration();
    // Needs a branch of its own: in the loop below a round of no length would use up no time, and
    // the loop would not end.
    if (each <= 0) {
        // An instant action (or a chain of them) runs once a frame.
        inner_->update(1);
        if (target_ == target) {
            // Stopped and started again so that a composition inside goes back to its first part;
            // without this the next frame would find it finished.
            inner_->stop();
            inner_->startWithTarget(target);
        }
        return;
    }
    innerElapsed_ += std::max(0.0, dt);
    while (true) {
        // The time left over from a round goes into the next, so the rhythm does not drift. With
        // rounds of 0.5 seconds and 1.2 seconds gathered, two rounds finish and the third is
        // updated with 0.2 / 0.5 = 0.4.
        if (innerElapsed_ + kActionTolerance < each) {
            inner_->update(static_cast<float>(innerElapsed_ / each));
            return;
        }
        inner_->update(1);
        if (target_ != target) {
            return;
        }
        inner_->stop();
        // The tolerance may end a round a hair early, which would leave a tiny negative rest; it
        // is raised to 0.
        innerElapsed_ = std::max(0.0, innerElapsed_ - each);
        inner_->startWithTarget(target);
    }
}

// The inner action has been started only while there is a target, so a stop before the start or a
// second stop does not reach it.
void RepeatForever::stop() {
    if (inner_ && target_) {
        inner_->stop();
    }
    Action::stop();
}

}  // namespace eng
