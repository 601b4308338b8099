/*
 * Builds a root node placed by its corner, reading the director's window size once, at creation.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

RefPtr<Scene> Scene::create() {
    return RefPtr<Scene>(new Scene);
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().windowSize());
}

}  // namespace eng
