/*
 * Moves a three-section animation on each time its owner reports the end of a section; build must
 * come before start and sectionEnded, which both play node_.
 */
#include "pet/PetCutAnimation.h"

#include "Common/Builders.h"

namespace pet {

void PetCutAnimation::build(eng::Node& screen, eng::AnimationListener* listener, eng::Vec2 at, int z, int id) {
    node_ = ui::addAnimation(screen, "UIAnimation/pet_birth_cut.sam", listener, {.at = at, .z = z},
                             {.id = id, .visible = false});
    node_->pause();
}

void PetCutAnimation::start() {
    // Cleared so that the answer of an earlier run can't end this one after a single "start".
    answerArrived_ = false;
    node_->setVisible(true);
    node_->play("start");
}

bool PetCutAnimation::sectionEnded(std::string_view section) {
    if (section == "start") {
        node_->play(answerArrived_ ? "disappear" : "start");
    } else if (section == "disappear") {
        node_->play("appear");
    } else if (section == "appear") {
        node_->pause();
        node_->setVisible(false);
        return true;
    }
    return false;
}

}  // namespace pet
