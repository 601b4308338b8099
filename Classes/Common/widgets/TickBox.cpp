/*
 * Treats the visibility of the button's second look as the state of the box and writes each change
 * to the setting. add() does not read the setting, so a saved tick has to be applied with
 * setTicked().
 */
#include "Common/widgets/TickBox.h"

#include "Common/NodeUtil.h"
#include "engine/Settings.h"
#include "engine/render/Sprite.h"

ButtonSet::Button* TickBox::add(std::string_view image, ButtonPlace place, ButtonSet::Handler tapped) const {
    place.tag = tag;
    ButtonSet::Button* box = buttons.add(image, place, std::move(tapped));
    if (box != nullptr) {
        box->setOwnerShowsPressed(true);
    }
    return box;
}

bool TickBox::isTicked() const {
    const ButtonSet::Button* box = buttons.find(tag);
    return box != nullptr && box->pressedSprite() != nullptr && box->pressedSprite()->isVisible();
}

void TickBox::setTicked(bool ticked) const {
    eng::Settings::shared().setInt(setting, ticked ? 1 : 0);
    if (const ButtonSet::Button* box = buttons.find(tag)) {
        nodes::show(box->pressedSprite(), ticked);
    }
}

void TickBox::tap(Messages& messages, Message question, std::function<void()> changed) const {
    if (isTicked()) {
        setTicked(false);
        if (changed) {
            changed();
        }
        return;
    }
    // The answer comes later, so the handler keeps a copy of this small struct; the copy still
    // refers to the same button set, which must outlive the question.
    messages.show(std::move(question), [box = *this, changed = std::move(changed)](Messages::Answer answer) {
        if (answer == Messages::Answer::Confirmed) {
            box.setTicked(true);
            if (changed) {
                changed();
            }
        }
    });
}
