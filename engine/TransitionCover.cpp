#include "engine/Transition.h"

namespace eng {

// The cover goes through the renderer's solid rectangle once the renderer is part of the engine.
void TransitionFade::drawCover(Renderer&) {}

}  // namespace eng
