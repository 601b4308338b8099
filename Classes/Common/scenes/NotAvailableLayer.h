// The screen that stands in for a destination whose area is not built yet: a plain notice under the
// destination's scene number and a close button that goes back, as the back key does.
#pragma once

#include "Common/XBaseLayer.h"

class NotAvailableLayer : public XBaseLayer {
  public:
    static eng::RefPtr<eng::Scene> scene(Scene number);

    NotAvailableLayer() = default;

  private:
    bool initWith(Scene number);
};
