/*
 * Plays a short effect on up to five sprites that build() adds hidden and play() restarts. Each
 * sprite runs its own actions side by side, and the caption's sequence is the one that keeps time:
 * its last step sends the wings out again and calls the caller's handler. build() must come before
 * play(), which without a caption reports the end at once.
 */
#include "Common/widgets/CompletionFlourish.h"

#include <utility>

#include "Common/Builders.h"
#include "Common/Sound.h"
#include "engine/Actions.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float kWingFlight = 150;  // design units each wing flies out
constexpr double kFlashIn = 0.01;
constexpr double kFlashOut = 0.2;

}  // namespace

void CompletionFlourish::build(eng::Node& parent, const Pictures& pictures, eng::Vec2 at, const Depths& depths) {
    parent_ = &parent;
    at_ = at;
    const auto add = [&](std::string_view path, int pieceZ) {
        eng::Sprite* sprite = path.empty() ? nullptr : ui::addSprite(parent, path, {.at = at, .z = pieceZ});
        if (sprite != nullptr) {
            sprite->setVisible(false);
        }
        return sprite;
    };
    burst_ = add(pictures.burst, depths.burst);
    leftWing_ = add(pictures.leftWing, depths.wings);
    rightWing_ = add(pictures.rightWing, depths.wings);
    caption_ = add(pictures.caption, depths.caption);
    flash_ = add(pictures.flash, depths.flash);
}

void CompletionFlourish::play(const Timing& timing, std::function<void()> done) {
    if (timing.sound) {
        setPlayEffect("quest_complete_effect");
    }
    // setScale() and ScaleTo take absolute scales, so each design scale is multiplied by the
    // window's.
    const float s = ui::nodeScale();
    if (burst_ != nullptr) {
        burst_->stopAllActions();
        burst_->setVisible(true);
        burst_->setScale(timing.burstFrom * s);
        // The burst overshoots to 1.25 by 1.5, settles at 1, waits and then flattens to no height
        // at full width, 0.6 s in all.
        burst_->runAction(
            eng::Sequence::create({eng::ScaleTo::create(0.08, 1.25f * s, 1.5f * s), eng::ScaleTo::create(0.12, s),
                                   eng::DelayTime::create(0.1), eng::ScaleTo::create(0.3, s, 0)}));
    }
    flyWings();
    if (flash_ != nullptr) {
        flash_->stopAllActions();
        flash_->setVisible(true);
        flash_->setOpacity(0);
        flash_->runAction(eng::Sequence::create({eng::FadeIn::create(kFlashIn), eng::FadeOut::create(kFlashOut)}));
    }
    if (caption_ == nullptr) {
        if (done) {
            done();
        }
        return;
    }
    // Playing again before the end drops the earlier sequence, and with it the earlier `done`,
    // which then does not run.
    caption_->stopAllActions();
    caption_->setVisible(true);
    caption_->setScale(timing.captionFrom * s);
    // With the default hold this takes 0.08 + 0.12 + 0.5 + 0.3 = 1 s. The last step uses this
    // object, so it must live as long as the caption can run the sequence.
    caption_->runAction(
        eng::Sequence::create({eng::ScaleTo::create(0.08, timing.captionPeak * s), eng::ScaleTo::create(0.12, s),
                               eng::DelayTime::create(timing.captionHold), eng::ScaleTo::create(0.3, 0),
                               eng::CallFunc::create([this, wingsAgain = timing.wingsAgain, done = std::move(done)] {
                                   if (wingsAgain) {
                                       flyWings();
                                   }
                                   if (done) {
                                       done();
                                   }
                               })}));
}

// Only the caption counts: the wings' second flight of 0.3 s starts as the caption's sequence
// ends.
bool CompletionFlourish::isPlaying() const {
    return caption_ != nullptr && caption_->numberOfRunningActions() > 0;
}

void CompletionFlourish::flyWings() {
    for (const auto& [wing, direction] : {std::pair{leftWing_, -1.0f}, std::pair{rightWing_, 1.0f}}) {
        if (wing == nullptr) {
            continue;
        }
        wing->stopAllActions();
        wing->setVisible(true);
        // MoveBy is relative, so without this reset each flight would start where the last one
        // ended, 150 units further out.
        wing->setPosition(ui::placePosition(*parent_, at_, false));
        wing->setOpacity(255);
        wing->runAction(eng::Spawn::create(
            {eng::FadeOut::create(0.3), eng::MoveBy::create(0.3, ui::windowVector({direction * kWingFlight, 0}))}));
    }
}
