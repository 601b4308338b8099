// Builders that place a node at a point of the 800 x 480 design space. Screens give design points,
// design sizes and an anchor; the conversion to window pixels, the scale and the game's font happen here
// and nowhere else.
//
//     ui::addSprite(*this, "Common/window.png", {.at = {400, 240}});
//     ui::addLabel(*this, text("example_000"), {.at = {400, 95}, .size = 20});
#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/render/TextLayout.h"

namespace eng {
class Action;
class Sprite;
class Label;
class LabelAtlas;
class AnimationNode;
class AnimationListener;
}  // namespace eng

namespace ui {

inline constexpr eng::Vec2 kCenter{0.5f, 0.5f};
inline constexpr eng::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr eng::Vec2 kTop{0.5f, 1.0f};
inline constexpr eng::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr eng::Vec2 kLeft{0.0f, 0.5f};
inline constexpr eng::Vec2 kRight{1.0f, 0.5f};
inline constexpr eng::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr eng::Vec2 kBottom{0.5f, 0.0f};
inline constexpr eng::Vec2 kBottomRight{1.0f, 0.0f};

// The file every label uses.
inline constexpr std::string_view kGameFont = "Fonts/MSYHBD.TTF.mp3";

// Where a node goes. `at` is a design point (origin top-left, y down) of the parent's design space: of the
// screen when the parent is a root layer or a full-window popup, of the parent's own content when
// `local` is set (a node inside a sprite or a cell). `scale` multiplies the window scale.
struct Place {
    eng::Vec2 at;
    eng::Vec2 anchor = kCenter;
    int z = 0;
    int tag = eng::kInvalidTag;
    float scale = 1.0f;
    bool local = false;
};

struct TextStyle {
    eng::Vec2 at;
    float size = 16;  // design points
    eng::Vec2 anchor = kCenter;
    eng::Size box{};  // design units; a side of 0 is measured from the text
    eng::TextAlignment align = eng::TextAlignment::Center;
    eng::VerticalTextAlignment valign = eng::VerticalTextAlignment::Center;
    eng::Color3B color = eng::Color3B::kWhite;
    int z = 0;
    int tag = eng::kInvalidTag;
    bool local = false;
};

// The window position of a design point; for a `local` place, the point inside the parent's content.
eng::Vec2 placePosition(const eng::Node& parent, eng::Vec2 at, bool local);

// Each returns the added node, or null (with the engine's one log line) when its file is missing.
eng::Sprite* addSprite(eng::Node& parent, std::string_view path, const Place& place);
// A rectangle of a picture, in the picture's pixels with the origin at its top-left.
eng::Sprite* addSprite(eng::Node& parent, std::string_view path, const eng::Rect& rect, const Place& place);
eng::Label* addLabel(eng::Node& parent, std::string_view text, const TextStyle& style);
// A digit sheet: cells of cellWidth x cellHeight holding the characters from `first` on.
eng::LabelAtlas* addAtlasLabel(eng::Node& parent, std::string_view text, std::string_view sheet, int cellWidth,
                               int cellHeight, char first, const Place& place);
// An animation that plays `section` at once and again each time it ends.
eng::AnimationNode* addLoopingAnimation(eng::Node& parent, const std::string& path, std::string_view section,
                                        const Place& place);

// How an animation node starts. `id` is the number its listener hears with each section end; a hidden node
// plays on (it shows once made visible); `section` is played at once unless empty.
struct AnimationStart {
    int id = 0;
    bool visible = true;
    std::string_view section;
};

// An animation node at a design point, drawn at its design size. Never null: a missing file makes a node of
// no size whose sections end at once.
eng::RefPtr<eng::AnimationNode> addAnimation(eng::Node& parent, const std::string& path,
                                             eng::AnimationListener* listener, const Place& place,
                                             const AnimationStart& start = {});
// The same node drawn at its design size but not yet added, for a node that follows others at window points
// (a fighter's effects, a balloon over a speaker).
eng::RefPtr<eng::AnimationNode> makeAnimation(const std::string& path, eng::AnimationListener* listener,
                                              const AnimationStart& start = {});

// Places an existing node the same way.
void place(eng::Node& parent, const eng::RefPtr<eng::Node>& node, const Place& place);
// The place of a node inside content that is drawn unscaled (a scroll map's content layer): `design.at` is a
// design point of the content (origin its top-left corner, y down), and the node is drawn at its design size.
Place contentPlace(Place design);
// The same for a label: `design.at`, its size and its box in design units of the unscaled content.
TextStyle contentStyle(TextStyle design);

// A character-map cell that a sheet gives in its pixels, in the engine's units (divided like font sizes).
int atlasCell(float pixels);

// Scales a node so that its content covers `design` units (a dimmer over the whole screen).
void stretchOver(eng::Node& node, eng::Size design);
// Widens a node drawn at its design size, never narrower than that, so that it spans a sibling's drawn width
// and `designMargin` units more (a plate under its caption).
void widenToSpan(eng::Node& node, const eng::Node& sibling, float designMargin);

// Scales a node drawn at its design size to `times` that size (a pulse, a burst, a pop-in).
eng::RefPtr<eng::Action> scaleTo(double seconds, float times);
eng::RefPtr<eng::Action> scaleTo(double seconds, float timesX, float timesY);

// Design lengths in window pixels, for what a screen moves, sizes or clips itself.
//
// The scale of a node drawn at `times` its design size (setScale, ScaleTo).
float nodeScale(float times = 1.0f);
// The scale of a node laid out at its window size (a label at its pixel size, which stays sharp) inside a
// parent drawn at its design size: it undoes the parent's share of the window's scale.
float windowSizedChildScale();
// A design length in window pixels.
float windowLength(float design);
// A design displacement along the window's axes (y up, as MoveBy takes it).
eng::Vec2 windowVector(eng::Vec2 design);
// A design size in window pixels.
eng::Size windowSize(eng::Size design);
// A length that follows the text's size (label boxes, drag thresholds, the travel of a label's pieces).
float textLength(float design);
// The window rectangle of a design rectangle: `design.origin` its top-left corner in design points (y down),
// `design.size` in design units. Clips and scroll views take it.
eng::Rect windowRect(const eng::Rect& design);
// A length in window pixels (a node's bounding box) in design units.
float designLength(float window);

}  // namespace ui
