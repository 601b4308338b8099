/*
 * Turns design coordinates into window ones and hangs finished nodes under a parent. Sprites,
 * digit labels and added animations are created first and then pass through place(), which sets
 * anchor, position and scale; text labels skip it, because their scale goes into the font size.
 * The local flag decides whether ex_fScale is applied there, and the content helpers multiply by
 * it beforehand and set the flag so that it does not count twice. The globals are read at each
 * call, and nothing here revisits a node once built.
 */
#include "Common/Builders.h"

#include <algorithm>

#include "Common/ScreenMetrics.h"
#include "engine/Actions.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"

namespace ui {
namespace {

// An animation that is its own listener and starts its section again whenever it ends.
class LoopingAnimationNode : public eng::AnimationNode, private eng::AnimationListener {
  public:
    static eng::RefPtr<LoopingAnimationNode> create(const std::string& path) {
        return eng::makeRef<LoopingAnimationNode>(path);
    }
    // The listener is registered in the body because the AnimationListener base is constructed
    // only after AnimationNode.
    explicit LoopingAnimationNode(const std::string& path) : AnimationNode(path, nullptr) { setListener(this); }

  private:
    void OnAnimSectionEnd(int /*id*/, const std::string& section) override { play(section); }
};

// The scale of a node placed directly in screen space, or inside an already scaled parent.
float nodeScale(const Place& place) {
    return place.local ? place.scale : place.scale * ex_fScale;
}

}  // namespace

eng::Vec2 placePosition(const eng::Node& parent, eng::Vec2 at, bool local) {
    if (local) {
        // Flips y, since content is measured from its bottom: in a parent 100 high, a design y of
        // 30 becomes 70.
        return {at.x, parent.contentSize().height - at.y};
    }
    return getWindowPoint(at);
}

void place(eng::Node& parent, const eng::RefPtr<eng::Node>& node, const Place& place) {
    node->setAnchorPoint(place.anchor);
    node->setPosition(placePosition(parent, place.at, place.local));
    node->setScale(nodeScale(place));
    parent.addChild(node, place.z, place.tag);
}

eng::Sprite* addSprite(eng::Node& parent, std::string_view path, const Place& where) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(path);
    if (!sprite) {
        return nullptr;
    }
    place(parent, sprite, where);
    return sprite.get();
}

eng::Sprite* addSprite(eng::Node& parent, std::string_view path, const eng::Rect& rect, const Place& where) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(path, rect);
    if (!sprite) {
        return nullptr;
    }
    place(parent, sprite, where);
    return sprite.get();
}

// The window scale goes into font size and box, not into the node's scale. With ex_fScale 1.5 and
// ex_fScaleFactor 1, size 20 is laid out at 30; a local label stays at 20 and grows only with its
// parent.
eng::Label* addLabel(eng::Node& parent, std::string_view text, const TextStyle& style) {
    // Text is laid out at its final pixel size, so it stays sharp at every window scale.
    const float scale = (style.local ? 1.0f : ex_fScale) / ex_fScaleFactor;
    eng::RefPtr<eng::Label> label =
        eng::Label::create(text, kGameFont, style.size * scale, {style.box.width * scale, style.box.height * scale},
                           style.align, style.valign);
    label->setColor(style.color);
    label->setAnchorPoint(style.anchor);
    label->setPosition(placePosition(parent, style.at, style.local));
    parent.addChild(label, style.z, style.tag);
    return label.get();
}

eng::LabelAtlas* addAtlasLabel(eng::Node& parent, std::string_view text, std::string_view sheet, int cellWidth,
                               int cellHeight, char first, const Place& where) {
    eng::RefPtr<eng::LabelAtlas> label = eng::LabelAtlas::create(text, sheet, cellWidth, cellHeight, first);
    if (!label) {
        return nullptr;
    }
    place(parent, label, where);
    return label.get();
}

eng::RefPtr<eng::AnimationNode> makeAnimation(const std::string& path, eng::AnimationListener* listener,
                                              const AnimationStart& start) {
    eng::RefPtr<eng::AnimationNode> animation = eng::AnimationNode::create(path, listener);
    animation->setId(start.id);
    animation->setScale(ex_fScale);
    animation->setVisible(start.visible);
    if (!start.section.empty()) {
        animation->play(start.section);
    }
    return animation;
}

eng::RefPtr<eng::AnimationNode> addAnimation(eng::Node& parent, const std::string& path,
                                             eng::AnimationListener* listener, const Place& where,
                                             const AnimationStart& start) {
    eng::RefPtr<eng::AnimationNode> animation = eng::AnimationNode::create(path, listener);
    // The id is set before play, so that even a section that ends at once reports the right
    // number.
    animation->setId(start.id);
    place(parent, animation, where);
    animation->setVisible(start.visible);
    if (!start.section.empty()) {
        animation->play(start.section);
    }
    return animation;
}

// Expects design units, not a place already converted: a second pass would multiply by ex_fScale
// again. With local set, place() takes the scale as it stands.
Place contentPlace(Place design) {
    design.at = windowVector(design.at);
    design.scale = nodeScale(design.scale);
    design.local = true;
    return design;
}

TextStyle contentStyle(TextStyle design) {
    design.at = windowVector(design.at);
    design.size = windowLength(design.size);
    design.box = windowSize(design.box);
    design.local = true;
    return design;
}

void stretchOver(eng::Node& node, eng::Size design) {
    const eng::Size content = node.contentSize();
    // Empty content would divide by zero, so it is left alone. Each axis gets its own factor:
    // content of 100 x 100 over 800 x 480 is scaled by 8 and 4.8, times ex_fScale.
    if (content.width > 0 && content.height > 0) {
        node.setScale(nodeScale(design.width / content.width), nodeScale(design.height / content.height));
    }
}

void widenToSpan(eng::Node& node, const eng::Node& sibling, float designMargin) {
    const float width = node.contentSize().width;
    if (width <= 0) {
        return;
    }
    // Example with ex_fScale 1.5 and a node 200 wide: a sibling drawn 300 wide plus a margin of 20
    // wants 330, so the scale is 1.65; a sibling of 200 wants 230, or 1.15, and the floor of 1.5
    // holds.
    const float wanted = sibling.contentSize().width * sibling.scaleX() + windowLength(designMargin);
    node.setScaleX(std::max(nodeScale(), wanted / width));
}

int atlasCell(float pixels) {
    // The cast cuts the fraction off: 25 pixels at a factor of 2 give a cell of 12.
    return static_cast<int>(pixels / ex_fScaleFactor);
}

eng::RefPtr<eng::Action> scaleTo(double seconds, float times) {
    return eng::ScaleTo::create(seconds, nodeScale(times));
}

eng::RefPtr<eng::Action> scaleTo(double seconds, float timesX, float timesY) {
    return eng::ScaleTo::create(seconds, nodeScale(timesX), nodeScale(timesY));
}

float nodeScale(float times) {
    return times * ex_fScale;
}

float windowSizedChildScale() {
    return 1 / ex_fScale;
}

float windowLength(float design) {
    return design * ex_fScale;
}

eng::Vec2 windowVector(eng::Vec2 design) {
    return {design.x * ex_fScale, design.y * ex_fScale};
}

eng::Size windowSize(eng::Size design) {
    return {design.width * ex_fScale, design.height * ex_fScale};
}

float textLength(float design) {
    return design * ex_fScale / ex_fScaleFactor;
}

eng::Rect windowRect(const eng::Rect& design) {
    // A window rectangle starts at its lower-left corner, hence the added height: a design
    // rectangle at (100, 50) of 200 x 80 starts at the design point (100, 130).
    return {{getWindowX(design.origin.x), getWindowY(design.origin.y + design.size.height)}, windowSize(design.size)};
}

float designLength(float window) {
    return window / ex_fScale;
}

eng::AnimationNode* addLoopingAnimation(eng::Node& parent, const std::string& path, std::string_view section,
                                        const Place& where) {
    eng::RefPtr<LoopingAnimationNode> animation = LoopingAnimationNode::create(path);
    place(parent, animation, where);
    animation->play(section);
    return animation.get();
}

}  // namespace ui
