// The black bars over the margins that a window of another shape than the 5 : 3 design leaves. Every
// root layer adds one; it is built for the metrics of the launch and never changes.
#pragma once

#include "engine/Layer.h"

class XBaseFrame : public eng::Layer {
  public:
    // The scene number is not used: every screen has the same bars.
    static eng::RefPtr<XBaseFrame> create(int sceneNo);

    XBaseFrame() = default;  // use create

  private:
    void init();
};
