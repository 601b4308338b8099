/*
 * Finds the first child of the director's active scene and lends it out as a raw pointer.
 */
#include "support/RunningRootLayer.h"

#include "engine/Director.h"
#include "engine/Scene.h"

eng::Node* runningRootNode() {
    eng::Scene* scene = eng::Director::instance().activeScene();
    if (!scene || scene->children().empty()) {
        return nullptr;
    }
    return scene->children().front().get();
}
