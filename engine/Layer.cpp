/*
 * Builds a window-sized node that can sign up with the director's touch and key dispatchers.
 * Whether it is enabled is not stored here; the dispatchers are asked each time.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace eng {

RefPtr<Layer> Layer::create() {
    return RefPtr<Layer>(new Layer);
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().windowSize());
}

void Layer::setTouchEnabled(bool enabled, int priority, bool swallows) {
    TouchDispatcher& touches = Director::instance().touchDispatcher();
    if (enabled) {
        // The layer is passed for both parts, and later calls find the entry by the layer alone.
        // When disabling, priority and swallows are ignored.
        touches.add(*this, *this, priority, swallows);
    } else {
        touches.remove(*this);
    }
}

bool Layer::isTouchEnabled() const {
    return Director::instance().touchDispatcher().contains(*this);
}

void Layer::setTouchPriority(int priority) {
    Director::instance().touchDispatcher().setPriority(*this, priority);
}

void Layer::setKeypadEnabled(bool enabled) {
    KeypadDispatcher& keys = Director::instance().keypadDispatcher();
    if (enabled) {
        keys.add(*this, *this);
    } else {
        keys.remove(*this);
    }
}

bool Layer::isKeypadEnabled() const {
    return Director::instance().keypadDispatcher().contains(*this);
}

}  // namespace eng
