// Following the guided tutorial as a player does: the current step's cursor is found on the running screen
// and tapped where it points. A step counts as followed when the tutorial moves on (another step or group)
// after the tap; a failure names the group, the step, its event code and its screen.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/tables/WorldTables.h"
#include "driver/Client.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace testing_support {

inline constexpr const char* kTutorialCursorFile = "UIAnimation/tutorial_effect.sam";
// The window of a townsperson's words (the NPC cut-in), which hides the cursor while it shows.
inline constexpr const char* kCutInWindowFile = "Common/common_chat_window.png";
// The tip's plate: the arrow beside the cursor, with the step's short description on it.
inline constexpr const char* kTipPlateFile = "common_tutorial_direction.png";
// How long the cursor stands still before it is taken as placed: longer than the tip's pop-in (at most half a
// second's wait, a fade and a bounce of 0.2 s), so that a step's picture shows the tip as it stays.
inline constexpr double kCursorRest = 0.8;

// Where the tutorial stands: its group and step, 0 and 0 when none runs.
struct TutorialPlace {
    int group = 0;
    int step = 0;
    bool operator==(const TutorialPlace&) const = default;
};

inline TutorialPlace tutorialPlace() {
    return {XBaseTutorialUI::currentGroup(), XBaseTutorialUI::currentStep()};
}

// "group 4, step 1 (PUB_HIRE_BUTTON on screen 32)", or "no tutorial step".
inline std::string describeTutorialStep() {
    const TutorialTemplate* row = XBaseTutorialUI::currentRow();
    if (row == nullptr) {
        return "no tutorial step";
    }
    return "group " + std::to_string(row->tutorialgroupno) + ", step " + std::to_string(row->order) + " (" +
           row->eventcode + " on screen " + std::to_string(row->sceneno) + ")";
}

namespace detail {
inline bool shownThroughItsParents(const eng::Node& node) {
    for (const eng::Node* at = &node; at != nullptr; at = at->parent()) {
        if (!at->isVisible()) {
            return false;
        }
    }
    return true;
}
inline const eng::AnimationNode* findCursor(const eng::Node& node) {
    if (!node.isVisible()) {
        return nullptr;
    }
    // The topmost one wins: a popup's overlay draws over its screen's.
    for (auto child = node.children().rbegin(); child != node.children().rend(); ++child) {
        if (const eng::AnimationNode* found = findCursor(**child)) {
            return found;
        }
    }
    const auto* animation = dynamic_cast<const eng::AnimationNode*>(&node);
    return animation != nullptr && animation->path() == kTutorialCursorFile ? animation : nullptr;
}
// The message the running screen shows, if any.
inline const Message* openQuestion() {
    XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
    return screen != nullptr ? screen->messages().current() : nullptr;
}
}  // namespace detail

// The point (window pixels, origin bottom left) that the visible tutorial cursor points at, if one is shown
// inside the window.
inline std::optional<eng::Vec2> tutorialCursorPoint() {
    eng::Director& director = eng::Director::instance();
    const eng::Scene* scene = director.isTransitionRunning() ? nullptr : director.runningScene();
    if (scene == nullptr) {
        return std::nullopt;
    }
    const eng::AnimationNode* cursor = detail::findCursor(*scene);
    if (cursor == nullptr || !detail::shownThroughItsParents(*cursor) || cursor->parent() == nullptr) {
        return std::nullopt;
    }
    const eng::Vec2 at = cursor->parent()->convertToWorldSpace(cursor->position());
    const eng::Size window = director.windowSize();
    if (at.x < 0 || at.y < 0 || at.x > window.width || at.y > window.height) {
        return std::nullopt;
    }
    return at;
}

// The window rectangle of the shown tip's plate beside the cursor, if the step has a description.
inline std::optional<eng::Rect> tutorialTipRect() {
    eng::Director& director = eng::Director::instance();
    const eng::Scene* scene = director.isTransitionRunning() ? nullptr : director.runningScene();
    const eng::AnimationNode* cursor = scene != nullptr ? detail::findCursor(*scene) : nullptr;
    if (cursor == nullptr || cursor->parent() == nullptr) {
        return std::nullopt;
    }
    const eng::Node& pieces = *cursor->parent();
    for (const auto& child : pieces.children()) {
        const auto* plate = dynamic_cast<const eng::Sprite*>(child.get());
        if (plate != nullptr && plate->isVisible() && plate->texture() != nullptr &&
            plate->texture()->path().ends_with(kTipPlateFile)) {
            return pieces.nodeToWorldTransform().apply(plate->boundingBox());
        }
    }
    return std::nullopt;
}

inline bool insideWindow(const eng::Rect& rect) {
    const eng::Size window = eng::Director::instance().windowSize();
    return rect.minX() >= 0 && rect.minY() >= 0 && rect.maxX() <= window.width && rect.maxY() <= window.height;
}

// With SOLVANE_TUTORIAL_PICTURES naming a folder, each step's screen is saved there as the player sees it
// before the tap ("g04_s01_PUB_HIRE_BUTTON.png"), to be looked at.
inline void saveStepPicture(driver::Client& client) {
    const char* folder = std::getenv("SOLVANE_TUTORIAL_PICTURES");
    const TutorialTemplate* row = XBaseTutorialUI::currentRow();
    if (folder == nullptr || *folder == 0 || row == nullptr) {
        return;
    }
    char name[96];
    std::snprintf(name, sizeof name, "g%02d_s%02d_%s.png", row->tutorialgroupno, row->order, row->eventcode.c_str());
    std::filesystem::create_directories(folder);
    client.savePng(std::filesystem::path(folder) / name);
}

// Waits for the current step's cursor to show and come to rest, taps it, and waits for the tutorial to move on.
// A player whose tap went nowhere (a light burst still running, a screen still scrolling to the anchor) taps
// the cursor again, a few times at most; a tap that asked a question (a purchase to confirm) is answered
// with the question's button, and a notice left open by the step before is closed first, as a player who
// follows the tutorial does. False (with the step named in `failure`) when no cursor shows within
// limitSeconds, its tip stands past the window's edge, or the taps leave the step where it was.
inline bool followTutorialStep(driver::Client& client, std::string& failure, double limitSeconds = 10) {
    const TutorialPlace before = tutorialPlace();
    const std::string step = describeTutorialStep();
    constexpr int kTaps = 3;
    for (int tap = 0; tap < kTaps; ++tap) {
        // A notice that the step before left open (a hired hero, a purchase) is read and closed first.
        if (const Message* notice = detail::openQuestion(); notice != nullptr && tutorialPlace() == before) {
            const std::string button = notice->button;
            client.tapLabel(button);
            client.advance(0.5);
        }
        std::optional<eng::Vec2> point;
        eng::Vec2 last{-1, -1};
        double still = 0;
        const bool atRest = client.waitUntil(
            [&] {
                point = tutorialCursorPoint();
                const bool same = point && std::abs(point->x - last.x) < 0.5f && std::abs(point->y - last.y) < 0.5f;
                still = same ? still + driver::kFrameSeconds : 0;
                if (point) {
                    last = *point;
                }
                return still >= kCursorRest || tutorialPlace() != before;
            },
            limitSeconds, "the tutorial cursor at rest");
        if (tutorialPlace() != before) {
            return true;
        }
        if (!atRest || !point) {
            // A townsperson's words stand in the way until a touch sends them off, as they do for a player.
            if (tap + 1 < kTaps && client.tapImage(kCutInWindowFile)) {
                client.advance(0.5);
                continue;
            }
            failure = "no cursor at rest for " + step;
            return false;
        }
        // The tip is read where it rests: a plate cut by the window's edge hides what the step says.
        if (const std::optional<eng::Rect> tip = tutorialTipRect(); tip && !insideWindow(*tip)) {
            saveStepPicture(client);
            failure = "the tip of " + step + " stands past the window's edge";
            return false;
        }
        // The picture of the tap that took stays: a later try overwrites an earlier one.
        saveStepPicture(client);
        const bool askedBefore = detail::openQuestion() != nullptr;
        client.tap(*point);
        if (client.waitUntil([&] { return tutorialPlace() != before; }, 2, "the tutorial to move on")) {
            return true;
        }
        if (const Message* question = detail::openQuestion(); question != nullptr && !askedBefore) {
            const std::string button = question->button;
            if (client.tapLabel(button) &&
                client.waitUntil([&] { return tutorialPlace() != before; }, 2, "the tutorial to move on")) {
                return true;
            }
        }
    }
    failure = "taps on the cursor did not follow " + step;
    return false;
}

}  // namespace testing_support
