// The running screen's root layer: child 0 of the running scene, or of the incoming scene while a fade runs,
// so that results that arrive during a fade reach the screen being opened. Null when the scene has no child.
#pragma once

#include "engine/Node.h"

eng::Node* runningRootNode();

template <typename T>
T* runningRootLayer() {
    return dynamic_cast<T*>(runningRootNode());
}
