// What a popup reports to its owner with an event, as plain values: a code (a close code, a choice, the
// shortcut touched), a text (a typed name or coupon) and a count (an amount bought). The framework's own
// buttons report an empty result; each popup's header says what its results mean.
#pragma once

#include <string>

struct PopupResult {
    int code = 0;
    std::string text;
    int count = 0;
};
