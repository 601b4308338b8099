// A tick box kept in a device setting: a button of two looks whose second is the tick, shown exactly while the
// box is ticked, whatever the touches do. Clearing it takes a tap; ticking it (a choice that spends more without
// asking again) takes a question the player confirms. Each change is written to the setting at once, 1 for
// ticked and 0 for clear.
#pragma once

#include <functional>

#include "Common/ButtonSet.h"
#include "Common/Messages.h"

struct TickBox {
    ButtonSet& buttons;
    int tag;
    const char* setting;

    // Adds the box's button under its tag (null when the image is missing); the tick starts hidden.
    ButtonSet::Button* add(std::string_view image, ButtonPlace place, ButtonSet::Handler tapped) const;
    bool isTicked() const;
    // Shows or hides the tick and writes the setting.
    void setTicked(bool ticked) const;
    // A tap: a ticked box is cleared at once, a clear one asks first and is ticked when the question is
    // confirmed. `changed` runs after either change.
    void tap(Messages& messages, Message question, std::function<void()> changed = {}) const;
};
