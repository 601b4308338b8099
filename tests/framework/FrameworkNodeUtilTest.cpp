/*
 * Checks the helpers that place, show, fade and animate nodes, and the one that words a remaining
 * time. Positions are given in design points and turned into window points by the current screen
 * metrics, so tests that check placement or scale set 1280 x 720 first. Animations need their node
 * in the running scene and frames stepped by the fixture; the direct setters work on a node
 * outside any scene. The texts for times come from a shared dictionary that the test fills and
 * empties itself.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "Common/NodeUtil.h"
#include "Common/TextUtil.h"
#include "FrameworkFixture.h"
#include "data/text/TextDictionary.h"
#include "engine/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

namespace {

using framework::test::FrameworkTest;

class FrameworkNodeUtil : public FrameworkTest {};

TEST_F(FrameworkNodeUtil, ButtonPairsAreCutFromOneImageAndPlacedAtTheDesignPoint) {
    // 720 against a design height of 480 gives the scale of 1.5 expected below.
    setScreenMetrics(1280, 720, 1280, 720);
    const eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    std::array<eng::RefPtr<eng::Sprite>, 2> sprites;
    ASSERT_TRUE(nodeButtonAndToggleSpriteInit(*layer, "Common/common_button.png", sprites, {440, 307}, {0, 1}, 9, 4));
    for (const auto& sprite : sprites) {
        EXPECT_FLOAT_EQ(sprite->contentSize().width, 132);  // half of the 264-pixel image
        EXPECT_EQ(sprite->position(), getWindowPoint({440, 307}));
        EXPECT_FLOAT_EQ(sprite->scale(), 1.5f);
        EXPECT_EQ(sprite->tag(), 9);
        EXPECT_EQ(sprite->localZOrder(), 4);
        EXPECT_EQ(sprite->parent(), layer.get());
    }
    // Both halves lie on the same spot, so just one of them may show at a time; the pair starts
    // with the first.
    EXPECT_TRUE(sprites[0]->isVisible());
    EXPECT_FALSE(sprites[1]->isVisible());
    // Its centre, by the top-left corner it was placed by.
    const eng::Vec2 centre = getSpriteCenterPos(sprites[0].get());
    // Half the width, 132 / 2 = 66, times the scale is 99 to the right. The 30 * 1.5 = 45 is
    // subtracted because window y grows upwards and the centre lies below the top edge.
    EXPECT_FLOAT_EQ(centre.x, getWindowX(440) + 66 * 1.5f);
    EXPECT_FLOAT_EQ(centre.y, getWindowY(307) - 30 * 1.5f);
    EXPECT_EQ(getSpriteCenterPos(nullptr), eng::Vec2{});

    std::array<eng::RefPtr<eng::Sprite>, 2> none;
    // A missing image must leave nothing half done: the array stays null and the layer keeps just
    // the two sprites from before.
    EXPECT_FALSE(nodeButtonAndToggleSpriteInit(*layer, "Common/no_such_button.png", none, {0, 0}, {0, 1}, 1, 0));
    EXPECT_EQ(none[0], nullptr);
    EXPECT_EQ(layer->childCount(), 2u);
}

TEST_F(FrameworkNodeUtil, NullSafeStepsActOnWhatExistsAndPassOverMissingArt) {
    setScreenMetrics(1280, 720, 1280, 720);
    const eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    ButtonSet buttons(*layer);
    ButtonSet::Button* button = buttons.add("Common/common_button.png", {.at = {0, 0}}, [] {});
    ASSERT_NE(button, nullptr);
    const auto sprite = eng::Sprite::create("Common/common_close_button.png");

    nodes::placeButton(button, {440, 307});
    // The normal and the pressed sprite have to move together, or the button would jump when
    // touched.
    EXPECT_EQ(button->sprite()->position(), getWindowPoint({440, 307}));
    EXPECT_EQ(button->pressedSprite()->position(), getWindowPoint({440, 307}));
    EXPECT_TRUE(button->isVisible());
    nodes::show(button, false);
    EXPECT_FALSE(button->isVisible());
    // Takes window coordinates as they are, with no conversion from design points. It also shows
    // the button again, which the line before had hidden.
    nodes::placeButtonAtWindow(button, {12, 34});
    EXPECT_EQ(button->sprite()->position(), (eng::Vec2{12, 34}));
    EXPECT_EQ(button->pressedSprite()->position(), (eng::Vec2{12, 34}));
    EXPECT_TRUE(button->isVisible());
    nodes::show(sprite.get(), false);
    EXPECT_FALSE(sprite->isVisible());
    nodes::setAlpha(sprite.get(), 40);
    EXPECT_EQ(sprite->opacity(), 40);
    nodes::placeAt(sprite.get(), {10, 20});
    EXPECT_EQ(sprite->position(), getWindowPoint({10, 20}));

    // A piece whose art is missing is null: each step passes over it.
    nodes::show(static_cast<eng::Node*>(nullptr), true);
    // The casts pick the overload: a bare nullptr would fit both the node and the button version.
    nodes::show(static_cast<ButtonSet::Button*>(nullptr), true);
    nodes::setAlpha(nullptr, 0);
    nodes::placeAt(nullptr, {1, 1});
    nodes::placeButton(nullptr, {1, 1});
    nodes::placeButtonAtWindow(nullptr, {1, 1});
}

TEST_F(FrameworkNodeUtil, OpacityReachesDrawablesOfNestedLayersOnly) {
    const eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    const auto sprite = eng::Sprite::create("Common/common_button.png");
    const auto label = eng::Label::create("x", "Fonts/MSYHBD.TTF.mp3", 12);
    const auto inner = eng::Layer::create();
    const auto innerSprite = eng::Sprite::create("Common/common_close_button.png");
    const auto plain = eng::Node::create();
    layer->addChild(sprite);
    layer->addChild(label);
    layer->addChild(inner);
    layer->addChild(plain);
    inner->addChild(innerSprite);

    layerOpacity(*layer, 40);
    EXPECT_EQ(sprite->opacity(), 40);
    EXPECT_EQ(label->opacity(), 40);
    EXPECT_EQ(innerSprite->opacity(), 40);
    // A plain node and the nested layer itself keep 255; the nested layer is only passed through
    // to reach the sprite inside it.
    EXPECT_EQ(plain->opacity(), 255);
    EXPECT_EQ(inner->opacity(), 255);

    director().runWithScene(eng::Scene::create());
    director().step(0);
    // The fade runs as actions over frames, so the layer has to be in the running scene, unlike
    // for the immediate setting above.
    director().runningScene()->addChild(layer);
    layerFadeToAnimation(*layer, 0.5f, 200);
    // A little longer than the fade of 0.5 s, so that it has ended at exactly 200.
    run(0.6);
    EXPECT_EQ(sprite->opacity(), 200);
    EXPECT_EQ(innerSprite->opacity(), 200);
    EXPECT_EQ(plain->opacity(), 255);
}

TEST_F(FrameworkNodeUtil, TheDivineFloatSinksAndRisesForever) {
    director().runWithScene(eng::Scene::create());
    director().step(0);
    const auto node = eng::Node::create();
    director().runningScene()->addChild(node);
    node->setPosition(100, 100);
    divineAnimalMoveAnimation(*node, 0.5f);
    run(1.5);
    // Down 10 in 1.5 s and up again in the next 1.5 s. The third check, at 4.5 s, shows that the
    // cycle repeats. The tolerance allows for frames that don't fall exactly on the turning point.
    EXPECT_NEAR(node->position().y, 90, 0.5);
    run(1.5);
    EXPECT_NEAR(node->position().y, 100, 0.5);
    run(1.5);
    EXPECT_NEAR(node->position().y, 90, 0.5);
}

TEST_F(FrameworkNodeUtil, AStampWaitsThenFadesInAndShrinksToItsSize) {
    setScreenMetrics(1280, 720, 1280, 720);
    director().runWithScene(eng::Scene::create());
    director().step(0);
    const auto stamp = eng::Sprite::create("Common/common_close_button.png");
    director().runningScene()->addChild(stamp);
    stampAnimation(*stamp);
    // Hidden at once by the call itself, before any frame, so the stamp can't flash up at full
    // size during its wait.
    EXPECT_EQ(stamp->opacity(), 0);
    run(0.4);
    EXPECT_EQ(stamp->opacity(), 0);
    // 0.52 s in all: the wait is over, while fading and shrinking are still under way.
    run(0.12);
    EXPECT_GT(stamp->opacity(), 0);
    EXPECT_GT(stamp->scale(), 1.2f * ex_fScale);  // still well above its size
    run(1.0);
    EXPECT_EQ(stamp->opacity(), 255);
    EXPECT_FLOAT_EQ(stamp->scale(), ex_fScale);
}

// The largest unit that fits is used and the rest is dropped, never rounded up: 86399 s is one
// second short of a day and gives 86399 / 3600 = 23 h, and the 5 s beyond three days vanish.
TEST_F(FrameworkNodeUtil, RoughTimeLeftFromTheServerTexts) {
    ex_pLanguageDic->set("common_010", "%d min");
    ex_pLanguageDic->set("common_012", "%d h");
    ex_pLanguageDic->set("common_014", "%d d");
    const std::pair<int, std::string> cases[] = {
        {59, "0 min"},   {60, "1 min"},  {3599, "59 min"},       {3600, "1 h"},
        {86399, "23 h"}, {86400, "1 d"}, {3 * 86400 + 5, "3 d"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(getStrHourMinPrev(seconds), text) << seconds;
    }
    // The dictionary is shared, so these short texts must not stay behind for other tests.
    ex_pLanguageDic->clear();
}

}  // namespace
