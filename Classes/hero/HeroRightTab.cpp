/*
 * Builds the tab, slides it in and out and passes its shortcuts on to the delegate. The open and
 * close buttons share one place and one handler, which starts a slide towards the opposite of
 * open_. While sliding_ is set, touches and a second toggle are refused; slideEnded then settles
 * open_ and swaps the two buttons.
 */
#include "hero/HeroRightTab.h"

#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "engine/Actions.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float kIconScale = 0.75f;

}  // namespace

eng::RefPtr<HeroRightTab> HeroRightTab::create() {
    return eng::makeRef<HeroRightTab>();
}

// The delegate is kept as a plain pointer, so it must live as long as the tab can report to it;
// with null the shortcuts do nothing.
void HeroRightTab::initHeroRightTab(XBaseLayer* owner, HeroRightTabTouchDelegate* delegate) {
    owner_ = owner;
    delegate_ = delegate;
    back_ = ui::addSprite(*this, "Hero/hero_right_back.png", {.at = {784, 100}, .anchor = ui::kTopLeft});
    const auto add = [this](const char* image, eng::Vec2 at, float scale, int tag, ButtonSet::Handler handler) {
        return buttons_.add(image, {.at = at, .anchor = ui::kTopLeft, .z = 1, .tag = tag, .scale = scale, .sound = ""},
                            std::move(handler));
    };
    add("Hero/hero_right_open_button.png", {751, 190}, 1, kOpen, [this](int tag) { openCloseButtonTouched(tag); });
    if (ButtonSet::Button* close = add("Hero/hero_right_close_button.png", {751, 190}, 1, kClose,
                                       [this](int tag) { openCloseButtonTouched(tag); })) {
        // Hidden because the tab starts closed; it lies exactly where the open button does.
        close->setVisible(false);
    }
    add("Game/town_inven_icon.png", {810, 110}, kIconScale, kBag, [this](int tag) { bagButtonTouched(tag); });
    add("Game/town_skill_icon.png", {810, 260}, kIconScale, kArmySkill, [this](int tag) { skillButtonTouched(tag); });
    add("Game/town_formation_icon.png", {810, 185}, kIconScale, kFormation,
        [this](int tag) { formationButtonTouched(tag); });
    setTouchEnabled(true, kTouchPriority, true);
}

void HeroRightTab::deleteTouched() {
    buttons_.clear();
    detachTouch();
}

void HeroRightTab::openCloseButtonTouched(int /*tag*/) {
    if (sliding_) {
        return;
    }
    setPlayEffect("basic_button");
    sliding_ = true;
    const bool opening = !open_;
    // Opening moves left, hence the minus. The moves are relative, so the parts return to their
    // places only if every slide runs to its end, which the sliding_ check above ensures.
    const float dx = ui::windowLength(kSlideLength) * (opening ? -1.0f : 1.0f);
    // The back and every look of every button slide together; the last one to arrive ends the slide.
    std::vector<eng::Node*> parts;
    if (back_) {
        parts.push_back(back_);
    }
    // Relies on the tags running without a gap from kOpen (1) to kFormation (5); a button with a
    // tag outside that range would stay behind.
    for (int tag = kOpen; tag <= kFormation; ++tag) {
        if (const ButtonSet::Button* button = buttons_.find(tag)) {
            parts.push_back(button->sprite());
            if (button->pressedSprite()) {
                parts.push_back(button->pressedSprite());
            }
        }
    }
    for (eng::Node* part : parts) {
        part->runAction(eng::MoveBy::create(kSlideSeconds, {dx, 0}));
    }
    // Waits as long as the moves take. Until then open_ keeps its old value, so isOpen() changes
    // only when the tab has arrived.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kSlideSeconds), eng::CallFunc::create([this, opening] { slideEnded(opening); })}));
}

void HeroRightTab::slideEnded(bool opened) {
    sliding_ = false;
    open_ = opened;
    for (int tag : {kOpen, kClose}) {
        if (ButtonSet::Button* button = buttons_.find(tag)) {
            button->setVisible(tag == (opened ? kClose : kOpen));
        }
    }
}

void HeroRightTab::shortcut(int id) {
    if (open_ && delegate_) {
        delegate_->heroRightTabTouched(this, id);
    }
}
