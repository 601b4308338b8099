// The root of what the director shows. A scene has the window's size; its first child is usually the
// screen's root layer.
#pragma once

#include "engine/Node.h"

namespace eng {

class Scene : public Node {
  public:
    static RefPtr<Scene> create();

  protected:
    Scene();
};

}  // namespace eng
