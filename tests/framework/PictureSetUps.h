// The set-ups of the framework's pictures, shared by the picture tests and the screen tour: each builds a
// widget or popup on a plain layer from the player state below and steps it to the moment worth looking at.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/tables/xTemplateData.h"
#include "engine/Node.h"
#include "support/TableRows.h"

namespace pictures {

// A server time well after 1970, so that times in the past stay positive.
inline constexpr std::int64_t kNow = 1'800'000'000;

// Where a set-up builds: the plain layer of a running scene, frames of 1/60 s that move the clock, whole
// seconds, and a place for what must live as long as the picture (a button set, an overlay's owner).
struct Stage {
    eng::Node& root;
    std::function<void(double seconds)> run;
    std::function<void(int seconds)> tick;
    std::vector<std::any> keep;
};

struct SetUp {
    const char* name;
    std::function<void(Stage&)> build;
};

using testing_support::putRow;

// The player of the pictures: level 12 with a hero, some of every currency and an energy refill due.
void putPlayer();
// The table rows and texts the widgets read, for tests that load no sample tables or dictionaries.
void putWidgetRowsAndTexts();
// The texts the popups read, likewise.
void putPopupTexts();

const std::vector<SetUp>& widgetSetUps();
const std::vector<SetUp>& popupSetUps();

}  // namespace pictures
