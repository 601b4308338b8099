// The screens and popups a player can reach through play, from the log-in or the village, with the two
// starting accounts: the rows of the screen tour that random play must meet. The rows are in
// ReachableScreenTable.cpp, one a screen; an area adds its own there as its screens land.
//
// A screen row is met when a run's root layer had its scene number (or, for a row that names a root layer
// class, that class under any number); a popup row when the screen showed its
// mark (an image or a text of its own) while its root layer had the row's scene number. A row that no run
// can meet (it needs a state the accounts never have) stays in the table with the reason, and is not asked for.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Common/scenes/SceneNo.h"
#include "driver/Client.h"

namespace reach {

// The window random play runs in.
inline constexpr int kWidth = 800;
inline constexpr int kHeight = 480;

// What a run saw: each screen ("VillageRootLayer scene 6") and popup row name, with how often it came.
using Reached = std::map<std::string, int>;

// The key of a root layer in Reached: its class and its scene number.
std::string screenKey(const std::string& layerClass, Scene scene);

struct Row {
    const char* name;  // the tour's row
    Scene scene;
    // Null for the screen itself; else the popup's mark on what the window shows.
    std::function<bool(const std::vector<driver::ScreenItem>&)> shows;
    // Why no run can reach it; null for a row the runs must meet.
    const char* leftOut = nullptr;
    // For a screen that stands in for many scene numbers: met by this root layer class under any number.
    const char* layerClass = nullptr;

    bool isPopup() const { return static_cast<bool>(shows); }
};

// Marks: a sprite whose image file ends with the path and whose centre is in the window, a label with the text of a key
// of the server's dictionary or of the packed language file, and a label with the literal text.
std::function<bool(const std::vector<driver::ScreenItem>&)> image(std::string path);
// A sprite of that image whose box holds the design point (the window is the design size): for a popup that
// differs from a sibling only by where a shared piece stands.
std::function<bool(const std::vector<driver::ScreenItem>&)> imageAt(std::string path, eng::Vec2 point);
std::function<bool(const std::vector<driver::ScreenItem>&)> serverText(std::string key);
std::function<bool(const std::vector<driver::ScreenItem>&)> localText(std::string key);
// A label with the text of a key of the server's dictionary filled in: any text where it has a placeholder.
std::function<bool(const std::vector<driver::ScreenItem>&)> filledServerText(std::string key);
// Whether `shown` is `format` with each of its conversions filled by some run of characters ("%%" is a per cent
// sign).
bool fillsFormat(std::string_view format, std::string_view shown);
// As filledServerText, for a label that any one of the keys' texts could have been filled into.
std::function<bool(const std::vector<driver::ScreenItem>&)> filledServerTexts(std::vector<std::string> keys);

const std::vector<Row>& table();

// The rows that none of the runs met, by name, leaving out the rows left out.
std::vector<std::string> missed(const std::vector<Row>& rows, const std::vector<Reached>& runs);

}  // namespace reach
