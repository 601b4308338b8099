/*
 * Builds small node trees and checks the order they draw in, how points convert between spaces,
 * hit tests, child lookup and entering a running scene. Draw order is noted by nodes that append
 * their name to a shared log when visit() reaches them, so those tests need no GL context. The
 * director from the fixture matters where a layer takes the window's size or a scene has to be
 * running.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"

using eng::Node;
using eng::RefPtr;
using eng::Vec2;

namespace {

// Records the order in which nodes draw.
class DrawOrderNode : public Node {
  public:
    // The log is kept as a plain pointer, so it has to outlive the node's last draw. Tests that
    // find a node by its name need the names to be unique.
    static RefPtr<DrawOrderNode> create(std::vector<std::string>* log, std::string name) {
        RefPtr<DrawOrderNode> node(new DrawOrderNode);
        node->log_ = log;
        node->setName(std::move(name));
        return node;
    }
    void draw(eng::Renderer&, const eng::AffineTransform&) override { log_->push_back(name()); }

  private:
    std::vector<std::string>* log_ = nullptr;
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

using EngineNode = EngineTest;

TEST_F(EngineNode, DrawsByZThenInsertionOrderAndSkipsHiddenSubtrees) {
    std::vector<std::string> log;
    auto root = DrawOrderNode::create(&log, "root");
    root->addChild(DrawOrderNode::create(&log, "a0"), 0);
    root->addChild(DrawOrderNode::create(&log, "b-1"), -1);
    root->addChild(DrawOrderNode::create(&log, "c0"), 0);
    root->addChild(DrawOrderNode::create(&log, "d5"), 5);
    root->addChild(DrawOrderNode::create(&log, "e0"), 0);
    auto hidden = DrawOrderNode::create(&log, "hidden");
    hidden->addChild(DrawOrderNode::create(&log, "under-hidden"));
    hidden->setVisible(false);
    root->addChild(hidden, 1);
    root->reorderChild(root->getChildByName("a0"), 0);  // a reorder counts as a new arrival

    eng::Renderer renderer;  // never asked to draw: these nodes only note their turn
    root->visit(renderer, eng::AffineTransform::identity());
    // Children with a negative z come before their parent and the others after it, sorted by z.
    // The hidden node would stand between a0 and d5; it is skipped together with its child, which
    // is itself visible.
    EXPECT_EQ(log, (std::vector<std::string>{"b-1", "root", "c0", "e0", "a0", "d5"}));
}

TEST_F(EngineNode, DrawsAboveAgreesWithTheDrawWalkForEveryPair) {
    std::vector<std::string> log;
    std::vector<RefPtr<DrawOrderNode>> nodes;
    // Makes a node, hangs it into the tree and keeps it in nodes, so every node can be compared
    // with every other later on.
    const auto add = [&](Node& parent, const std::string& name, int z) {
        nodes.push_back(DrawOrderNode::create(&log, name));
        parent.addChild(nodes.back(), z);
        return nodes.back();
    };
    nodes.push_back(DrawOrderNode::create(&log, "root"));
    const RefPtr<DrawOrderNode> root = nodes.back();
    const auto back = add(*root, "back", -2);
    add(*back, "back.child", 0);
    add(*back, "back.under", -1);
    const auto screen = add(*root, "screen", 0);
    add(*screen, "screen.button", 0);
    add(*screen, "screen.shadow", -1);
    const auto window = add(*root, "window", 10);
    const auto page = add(*window, "window.page", 0);
    add(*page, "window.page.button", 3);
    add(*page, "window.page.frame", -5);
    // A z counts among siblings only: this 20 puts the node above window.page and all below it,
    // and has no bearing on nodes outside the window.
    add(*window, "window.close", 20);
    add(*root, "late", 0);  // same z as the screen, added after it

    eng::Renderer renderer;
    root->visit(renderer, eng::AffineTransform::identity());
    // Each node must have drawn, or drawn() below would give the end of the log as the place of a
    // missing one.
    ASSERT_EQ(log.size(), nodes.size());
    const auto drawn = [&](const Node& node) { return std::find(log.begin(), log.end(), node.name()) - log.begin(); };
    for (const auto& a : nodes) {
        for (const auto& b : nodes) {
            // The pairs include each node with itself, where the answer has to be no.
            EXPECT_EQ(a->drawsAbove(*b), drawn(*a) > drawn(*b)) << a->name() << " over " << b->name();
        }
    }
    // Nodes of another tree are in no order with these.
    const RefPtr<Node> elsewhere = Node::create();
    EXPECT_FALSE(elsewhere->drawsAbove(*root));
    EXPECT_FALSE(root->drawsAbove(*elsewhere));
}

TEST_F(EngineNode, TransformsFollowAnchorScaleAndRotation) {
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child);

    // The anchor sits at the position; the box extends half its size each way, scaled by the parent.
    expectNear(child->convertToWorldSpace({20, 10}), {120, 70});
    // The corner lies (-20, -10) from the anchor, so at (-10, 0) in the parent. Doubled and moved
    // by (100, 50), that is (80, 50).
    expectNear(child->convertToWorldSpace({0, 0}), {80, 50});
    expectNear(child->convertToNodeSpace({80, 50}), {0, 0});
    // The box is in the parent's space, so the parent's scale of 2 does not show in it.
    EXPECT_EQ(child->boundingBox(), (eng::Rect{-10, 0, 40, 20}));

    child->setRotation(90);  // clockwise: the node's +x points down the window
    // This point is 10 to the right of the anchor, and after the turn 10 below it: (10, 0) in the
    // parent, (120, 50) in the window.
    expectNear(child->convertToWorldSpace({30, 10}), {120, 50});
}

TEST_F(EngineNode, LayersFillTheWindowAndIgnoreTheirAnchorUntilToldOtherwise) {
    auto layer = eng::Layer::create();
    EXPECT_EQ(layer->contentSize(), (eng::Size{960, 640}));
    EXPECT_EQ(layer->anchorPoint(), (Vec2{0.5f, 0.5f}));
    layer->setPosition(10, 20);
    // The anchor is in the middle, yet the position places the lower left corner.
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
    layer->setScale(0.5f);  // scales about its centre
    // The centre stays at (10 + 480, 20 + 320) while the layer shrinks around it.
    expectNear(layer->convertToWorldSpace({480, 320}), {490, 340});
    layer->setScale(1);
    layer->setIgnoreAnchorPointForPosition(false);
    // Now the anchor sits at the position, which puts the corner at 10 - 480 and 20 - 320.
    expectNear(layer->convertToWorldSpace({0, 0}), {-470, -300});
}

TEST_F(EngineNode, HitTestIncludesEdgesAndUsesOnlyTheOwnVisibleFlag) {
    auto parent = Node::create();
    parent->setScale(1.5f);
    parent->setPosition(33, 7);
    auto button = Node::create();
    button->setContentSize({132, 60});
    button->setPosition(10, 10);
    parent->addChild(button);
    const Vec2 corner = button->convertToWorldSpace({0, 0});
    const Vec2 far = button->convertToWorldSpace({132, 60});
    EXPECT_TRUE(button->hitTest(corner));
    EXPECT_TRUE(button->hitTest(far));
    // Half a unit in the window is a third of a unit in the button, because of the parent's scale
    // of 1.5; that is already outside.
    EXPECT_FALSE(button->hitTest(far + Vec2{0.5f, 0}));
    EXPECT_FALSE(button->hitTest(corner - Vec2{0, 0.5f}));
    parent->setVisible(false);
    // The button's parent is hidden, but hitTest() does not look up the tree. A caller that cares
    // about hidden parents has to check them itself.
    EXPECT_TRUE(button->hitTest(corner));
    button->setVisible(false);
    EXPECT_FALSE(button->hitTest(corner));
}

TEST_F(EngineNode, OpacityAndColourStayOnTheirNode) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(10);
    parent->setColor({1, 2, 3});
    // Neither value is handed down, so fading a parent leaves its children as they were.
    EXPECT_EQ(child->opacity(), 255);
    EXPECT_EQ(child->color(), eng::Color3B::kWhite);
}

TEST_F(EngineNode, ChildrenFindByTagAndNameAndRefuseASecondParent) {
    auto a = Node::create();
    auto b = Node::create();
    auto child = Node::create();
    child->setName("close");
    a->addChild(child, 3, 77);
    // The child already has a parent, so this call changes nothing: it stays with a, under its tag
    // 77.
    b->addChild(child);
    EXPECT_EQ(child->parent(), a.get());
    EXPECT_EQ(a->getChildByTag(77), child.get());
    EXPECT_EQ(a->getChildByName("close"), child.get());
    EXPECT_EQ(a->getChildByTag(78), nullptr);
    a->removeChildByTag(77);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(a->childCount(), 0u);
}

TEST_F(EngineNode, EnterAndExitReachTheWholeSubtree) {
    auto scene = runScene();
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    // Having a parent is not enough: the two are not yet part of a running scene.
    EXPECT_FALSE(child->isRunning());
    // The scene is already on screen, so the whole subtree enters during this call, without
    // another step.
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
}
