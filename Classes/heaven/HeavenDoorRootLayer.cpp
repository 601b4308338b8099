/*
 * Plays the airship's flight as a chain of animation sections and then changes scene. The ship is
 * loaded paused, starts when the scene's transition has finished, and the end of one section
 * starts the next until "leave" ends.
 */
#include "heaven/HeavenDoorRootLayer.h"

#include "Common/AnswerForms.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/SceneTable.h"
#include "engine/Scene.h"

namespace {

constexpr const char* kEnter = "enter";
constexpr const char* kLeave = "leave";
constexpr const char* kFlying = "ing";

}  // namespace

// The animation holds a bare pointer to this layer as its listener, and could outlive it through
// another reference.
HeavenDoorRootLayer::~HeavenDoorRootLayer() {
    if (ship_) {
        ship_->setListener(nullptr);
    }
}

eng::RefPtr<eng::Scene> HeavenDoorRootLayer::scene() {
    eng::RefPtr<HeavenDoorRootLayer> layer = eng::makeRef<HeavenDoorRootLayer>();
    if (!layer->XBaseLayer::init(Scene::HeavenDoor) || !layer->initLoadData()) {
        return nullptr;
    }
    return sceneWith(layer);
}

bool HeavenDoorRootLayer::initLoadData() {
    answers_.setPolicy(ladder::formB());
    ship_ = addAnimation("UIAnimation/ship.sam", this, {.at = {400, 240}}, {.id = kShipId});
    // Held still so that no part of the flight is lost behind the transition.
    ship_->pause();
    return true;
}

void HeavenDoorRootLayer::onEnterTransitionDidFinish() {
    XBaseLayer::onEnterTransitionDidFinish();
    if (ship_) {
        ship_->resume();
        ship_->play(kEnter);
    }
}

void HeavenDoorRootLayer::nextSceneMove() {
    // The hub plays its entry animation only when told it was opened from the village, so giving
    // its own number here avoids a second arrival after the flight.
    replaceScene(scenes::build(scenes::HeavenMain{.fromScene = sceneNumber(Scene::HeavenMain)}), 0);
}

void HeavenDoorRootLayer::backKeyTouched() {
    // The flight goes on whatever the key does: it closes the open message, or else toggles the exit question.
    if (messages_.closeByBackKey()) {
        return;
    }
    chkEndPopupStateChange();
}

void HeavenDoorRootLayer::OnAnimSectionEnd(int /*id*/, const std::string& section) {
    if (!ship_) {
        return;
    }
    if (section == kEnter) {
        ship_->play(kLeave);
    } else if (section == kLeave) {
        // Stopped first, so that no further section end asks for the scene change again.
        ship_->pause();
        nextSceneMove();
    } else {
        ship_->play(kFlying);
    }
}
