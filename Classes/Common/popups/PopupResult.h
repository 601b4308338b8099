// What a popup reports to its owner with an event, as plain values: a code (a close code, a choice, the
// shortcut touched), a text (a typed name or coupon), a count (an amount bought) and marks (a flag for each of
// its items, such as the properties locked). The framework's own buttons report an empty result; each popup's
// header names its codes.
#pragma once

#include <string>
#include <vector>

struct PopupResult {
    int code = 0;
    std::string text;
    int count = 0;
    std::vector<int> marks;
};
