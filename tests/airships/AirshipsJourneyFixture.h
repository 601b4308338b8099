// What the airships' journeys and fault sweeps add to the village's journey fixture: a button pressed as a
// finger presses it, and the server's texts.
#pragma once

#include <string>
#include <string_view>

#include "JourneyFixture.h"
#include "data/text/TextDictionary.h"

namespace airships::test {

class AirshipsJourneyFixture : public village::test::VillageJourneyFixture {
  protected:
    // Taps the button if it shows, and lets what it starts run a moment.
    bool press(ButtonSet::Button* button) {
        if (button == nullptr || !button->isVisible()) {
            return false;
        }
        tapNode(*button->sprite());
        client().advance(0.3);
        return true;
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
};

}  // namespace airships::test
