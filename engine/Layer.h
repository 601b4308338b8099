// A full-window node that takes touches and the back key. A layer starts with the window's size and is
// placed by its bottom-left corner; its anchor only centres scale and rotation until told otherwise.
#pragma once

#include "engine/Node.h"
#include "engine/Touch.h"

namespace eng {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
  public:
    static RefPtr<Layer> create();

    // Registers this layer as a touch handler, or ends that. The touch priority, lowest first, decides
    // who hears a touch first; a swallowing handler that takes a touch hides it from the rest.
    void setTouchEnabled(bool enabled, int priority = 0, bool swallows = true);
    bool isTouchEnabled() const;
    void setTouchPriority(int priority);
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const;

  protected:
    Layer();
};

}  // namespace eng
