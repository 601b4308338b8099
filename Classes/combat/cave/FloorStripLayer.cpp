/*
 * Builds a row of nodes for each floor and moves the bar, name and highlight between rows as the
 * run advances. create calls init, which works out the opening levels, builds the rows from them
 * and lets setCurFloor pick the starting one. A lock is decided once, while its row is built,
 * whereas setCurFloor asks isOpen afresh. setCurFloor and startNextFloorAnimation share current_,
 * and a locked row's arrow and hint wait at opacity 0 until its lock is touched.
 */
#include "combat/cave/FloorStripLayer.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

using nodes::setAlpha;
using nodes::show;

constexpr float kColumnX = 43;
constexpr float kNameX = 71;
constexpr float kArrowX = 66;
constexpr float kHintX = 150;
constexpr float kTextSize = 15;
constexpr float kHighlightScale = 0.55f;
constexpr double kMoveFade = 0.25;
constexpr const char* kHighlight = "UIAnimation/wavelength_blue.sam";
constexpr const char* kHighlightSection = "wavelength_blue";
// The separators run from each of the first five rows of the cave's column to the row below it.
constexpr float kLineY[] = {134, 194, 254, 314, 374};

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// Stops whatever the node is running before the new action starts, so that two fades never fight
// over one opacity. A null node is skipped and the action dropped.
void fade(eng::Node* node, eng::RefPtr<eng::Action> action) {
    if (node != nullptr) {
        node->stopAllActions();
        node->runAction(std::move(action));
    }
}

}  // namespace

FloorStripLayer::FloorStripLayer(const floorrun::FloorRunKind& kind) : kind_(kind) {}

FloorStripLayer::~FloorStripLayer() = default;

eng::RefPtr<FloorStripLayer> FloorStripLayer::create(const floorrun::FloorRunKind& kind, int floorIndex) {
    eng::RefPtr<FloorStripLayer> layer = eng::makeRef<FloorStripLayer>(kind);
    if (!layer->init(floorIndex)) {
        return nullptr;
    }
    return layer;
}

// The kind's step carries the direction: with the tower's 434 and -60, index 0 lies at 434 and
// index 5 at 434 - 300 = 134.
float FloorStripLayer::rowY(int floorIndex) const {
    return kind_.stripFirstY + kind_.stripStepY * static_cast<float>(floorIndex);
}

bool FloorStripLayer::init(int floorIndex) {
    current_ = floorIndex;
    // The levels must be there before the rows are built, because buildRow asks isOpen, which
    // reads them.
    levels_ = floorrun::openingLevels(kind_, *ex_pTemplateData);
    for (const float y : kLineY) {
        ui::addSprite(*this, "Dungeon/cave_under_line.png", {.at = {kColumnX, y}, .anchor = ui::kTop, .z = 0});
    }
    for (int k = 0; k < floorrun::kFloors; ++k) {
        buildRow(k);
    }
    // Needs the finished rows: it takes the highlight, bar and name off all of them before showing
    // one.
    setCurFloor(floorIndex);
    setTouchEnabled(true, kTouchPriority, true);
    return true;
}

bool FloorStripLayer::isOpen(int floorIndex) const {
    return floorrun::floorOpen(kind_, *ex_pTemplateData, ex_pUserGameInfo->ui, levels_, floorIndex);
}

void FloorStripLayer::buildRow(int k) {
    Row& row = rows_[static_cast<size_t>(k)];
    const float y = rowY(k);
    // Picture files count from 1, so index 0 loads cave_under_1.png; the name label below uses the
    // same k + 1.
    row.picture =
        ui::addSprite(*this, support::formatText("Dungeon/cave_under_%d.png", k + 1), {.at = {kColumnX, y}, .z = 1});
    row.bar = ui::addSprite(*this, "Dungeon/cave_under_class.png", {.at = {kColumnX, y}, .anchor = ui::kLeft, .z = 2});
    row.name = ui::addLabel(*this, support::formatText(text(kind_.floorName), k + 1),
                            {.at = {kNameX, y}, .size = kTextSize, .anchor = ui::kLeft, .z = 4});
    // The highlight plays its section again each time it ends.
    row.highlight = ui::addLoopingAnimation(*this, kHighlight, kHighlightSection,
                                            {.at = {kColumnX, y}, .z = 3, .scale = kHighlightScale});
    row.lock = ui::addSprite(*this, "Dungeon/cave_under_lock.png", {.at = {kColumnX, y}, .z = 5, .tag = k});
    row.arrow =
        ui::addSprite(*this, "Common/common_tutorial_direction.png", {.at = {kArrowX, y}, .anchor = ui::kLeft, .z = 6});
    if (row.arrow != nullptr) {
        row.arrow->setFlipX(true);
    }
    row.hint = ui::addLabel(*this, "", {.at = {kHintX, y}, .size = kTextSize, .z = 7});

    // An open floor leaves here, so its hidden lock is never registered as a button.
    if (isOpen(k)) {
        show(row.picture, true);
        show(row.lock, false);
        show(row.arrow, false);
        show(row.hint, false);
        return;
    }
    show(row.picture, false);
    if (row.lock != nullptr) {
        eng::RefPtr<eng::Sprite> lock(row.lock);
        // The row index travels as the button's tag and comes back to lockImageTouched as the
        // floor.
        buttons_.add(
            lock, nullptr, k, [this](int tag) { lockImageTouched(tag); }, "");
    }
    const floorrun::FloorHint hint = floorrun::floorHint(kind_, *ex_pTemplateData, ex_pUserGameInfo->ui, levels_, k);
    if (row.hint != nullptr) {
        row.hint->setString(support::formatText(text(hint.key), hint.value));
    }
    // Arrow and hint are made transparent rather than hidden; lockImageTouched brings them back by
    // raising the opacity to 255.
    setAlpha(row.arrow, 0);
    setAlpha(row.hint, 0);
}

bool FloorStripLayer::isHighlighted(int floorIndex) const {
    if (floorIndex < 0 || floorIndex >= floorrun::kFloors) {
        return false;
    }
    const Row& row = rows_[static_cast<size_t>(floorIndex)];
    return row.highlight != nullptr && row.highlight->isVisible() && !row.highlight->isPaused();
}

void FloorStripLayer::setCurFloor(int floorIndex) {
    if (floorIndex < 0 || floorIndex >= floorrun::kFloors) {
        return;
    }
    // Clearing all rows first leaves at most one highlighted, whichever was lit before.
    for (Row& row : rows_) {
        if (row.highlight != nullptr) {
            row.highlight->pause();
            row.highlight->setVisible(false);
        }
        show(row.bar, false);
        show(row.name, false);
    }
    // Stored before the lock test, so curFloor also reports a locked floor and the next animation
    // counts on from it.
    current_ = floorIndex;
    if (!isOpen(floorIndex)) {
        return;
    }
    Row& row = rows_[static_cast<size_t>(floorIndex)];
    if (row.highlight != nullptr) {
        row.highlight->setVisible(true);
        // The highlight was paused when its row was cleared, so it has to be resumed for the
        // section to run.
        row.highlight->resume();
        row.highlight->play(kHighlightSection);
    }
    show(row.bar, true);
    show(row.name, true);
}

// Stops at index 4 to 5 as the last move: with six floors, current_ = 5 returns at once. Unlike
// setCurFloor it does not ask isOpen about the floor it moves to.
void FloorStripLayer::startNextFloorAnimation() {
    if (current_ < 0 || current_ >= floorrun::kFloors - 1) {
        return;
    }
    Row& old = rows_[static_cast<size_t>(current_)];
    if (old.highlight != nullptr) {
        old.highlight->pause();
        old.highlight->setVisible(false);
    }
    for (eng::Node* node : {static_cast<eng::Node*>(old.bar), static_cast<eng::Node*>(old.name)}) {
        show(node, true);
        fade(node, eng::FadeOut::create(kMoveFade));
    }
    ++current_;
    Row& row = rows_[static_cast<size_t>(current_)];
    if (row.highlight != nullptr) {
        row.highlight->setVisible(true);
        row.highlight->resume();
        row.highlight->play(kHighlightSection);
    }
    for (eng::Node* node : {static_cast<eng::Node*>(row.bar), static_cast<eng::Node*>(row.name)}) {
        show(node, true);
        // Starts from opacity 0 so that the bar and name do not flash at full strength before
        // fading in.
        setAlpha(node, 0);
        fade(node, eng::FadeIn::create(kMoveFade));
    }
}

void FloorStripLayer::lockImageTouched(int floorIndex) {
    if (floorIndex < 0 || floorIndex >= floorrun::kFloors) {
        return;
    }
    Row& row = rows_[static_cast<size_t>(floorIndex)];
    for (eng::Node* node : {static_cast<eng::Node*>(row.arrow), static_cast<eng::Node*>(row.hint)}) {
        if (node == nullptr) {
            continue;
        }
        node->setVisible(true);
        // An earlier touch may have left the node faded or halfway there; full opacity makes each
        // touch start the hint anew.
        node->setOpacity(255);
        // The hint stands for 1.2 s and fades over 1.0 s, so it is gone 2.2 s after the last
        // touch.
        fade(node, eng::Sequence::create(
                       {eng::DelayTime::create(kHintShownSeconds), eng::FadeOut::create(kHintFadeSeconds)}));
    }
}
