// The mark of a filled-in text: each placeholder of the format stands for any run of characters, and the
// literal pieces around them must all be there, in order.
#include <gtest/gtest.h>

#include "ReachableScreens.h"

namespace {

TEST(ResilienceReachMarks, AFilledTextMatchesItsFormatAndNothingElse) {
    struct Case {
        const char* format;
        const char* shown;
        bool fills;
    };
    const Case cases[] = {
        {"Absorb a grade %d soul? It cannot be undone.", "Absorb a grade 5 soul? It cannot be undone.", true},
        {"Absorb a grade %d soul? It cannot be undone.", "Absorb a grade 5 soul?", false},
        {"Absorb a grade %d soul? It cannot be undone.", "Absorb all", false},
        {"You have no %s. Identify for %d rubies? You have %d.",
         "You have no Blue stimulant. Identify for 30 rubies? You have 120.", true},
        {"You have no %s. Identify for %d rubies? You have %d.", "You have no Blue stimulant. You have 120.", false},
        {"%d / %d", "12 / 40", true},
        {"A change is below zero.", "A change is below zero.", true},
        {"A change is below zero.", "A change is below zero. Apply?", false},
        // The pieces around a placeholder may not overlap.
        {"ab%dba", "aba", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reach::fillsFormat(c.format, c.shown), c.fills) << c.format << " / " << c.shown;
    }
}

}  // namespace
