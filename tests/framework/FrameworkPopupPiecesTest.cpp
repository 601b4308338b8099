// The exit question, the letterbox bars, the busy circle, the clouds and the breathing, through touches and a
// stepped clock.
#include <string>
#include <vector>

#include "Common/popups/XBaseBackKeyPopup.h"
#include "Common/popups/XBaseCloudLayer.h"
#include "Common/popups/XBaseEffectBreath.h"
#include "Common/popups/XBaseFrame.h"
#include "Common/popups/XBaseProgressCircleLayer.h"
#include "FrameworkFixture.h"
#include "engine/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "support/GlTestContext.h"
#include "support/JavaSide.h"
#include "support/TestFiles.h"

namespace {

using framework::test::FrameworkTest;

class ExitRecorder final : public JavaSide {
  public:
    bool callVoid(std::string_view method, std::string_view, Args) override {
        calls.emplace_back(method);
        return true;
    }
    std::optional<std::int32_t> callInt(std::string_view, std::string_view, Args) override { return std::nullopt; }
    std::optional<std::string> callString(std::string_view, std::string_view, Args) override { return std::nullopt; }
    std::vector<std::string> calls;
};

using framework::test::Below;

class FrameworkPopupPieces : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        setJavaSide(&java);
        scene = eng::Scene::create();
        below = eng::makeRef<Below>();
        below->setTouchEnabled(true, 0, true);
        scene->addChild(below, 0, 0);
        director().runWithScene(scene);
        run(0.05);
    }
    void TearDown() override {
        below.reset();
        scene.reset();
        setJavaSide(nullptr);
        director().setWindowSize({800, 480});
        FrameworkTest::TearDown();
    }
    // The sprites of a layer, in drawing order.
    static std::vector<eng::Sprite*> sprites(const eng::Node& layer) {
        std::vector<eng::Sprite*> found;
        for (const auto& child : layer.children()) {
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get())) {
                found.push_back(sprite);
            }
        }
        return found;
    }
    void window(int width, int height) {
        setScreenMetrics(width, height, width, height);
        director().setWindowSize({static_cast<float>(width), static_cast<float>(height)});
    }

    ExitRecorder java;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<Below> below;
};

TEST_F(FrameworkPopupPieces, ExitQuestionTakesEveryTouchWhileOpenAndConfirmEndsTheProcess) {
    eng::RefPtr<XBaseBackKeyPopup> popup = XBaseBackKeyPopup::create();
    below->addChild(popup, 10000);
    tap({400, 240});
    EXPECT_EQ(below->touches, 1);

    popup->startOpenAnimation();
    popup->startOpenAnimation();
    run(0.3);
    for (const eng::Vec2 at : {eng::Vec2{10, 10}, eng::Vec2{400, 240}, eng::Vec2{790, 470}}) {
        tap(at);
    }
    director().touchBegan(1, getWindowPoint({200, 200}));
    director().touchEnded(1, getWindowPoint({200, 200}));
    EXPECT_EQ(below->touches, 1);
    EXPECT_TRUE(java.calls.empty());

    // The close button (46 x 46 at 655, 133) fades the question out; during the fade it takes no touches.
    tap({655 + 23, 133 + 23});
    EXPECT_FALSE(popup->isOpen());
    tap({400, 240});
    EXPECT_EQ(below->touches, 2);
    run(0.3);

    popup->startOpenAnimation();
    run(0.3);
    tap({440 + 66, 307 + 30});  // confirm
    EXPECT_EQ(java.calls, std::vector<std::string>{"killProcess"});
    EXPECT_TRUE(audio.effects.empty());
    EXPECT_TRUE(popup->isOpen());
}

TEST_F(FrameworkPopupPieces, LetterboxBarsCoverOnlyTheMargins) {
    struct Case {
        int width, height;
        float barWidth, barHeight;
    };
    // A wide window has side margins, a tall one top and bottom margins; 5 : 3 has bars of no height.
    // Phones and tablets of today are larger than the bar pictures' 2048 pixels one way and 256 the other.
    for (const Case& c : {Case{1000, 480, 100, 480}, Case{800, 600, 800, 60}, Case{1200, 720, 1200, 0},
                          Case{3200, 1440, 400, 1440}, Case{2560, 1600, 2560, 32}}) {
        SCOPED_TRACE(c.width);
        window(c.width, c.height);
        eng::RefPtr<XBaseFrame> frame = XBaseFrame::create(6);
        const std::vector<eng::Sprite*> bars = sprites(*frame);
        ASSERT_EQ(bars.size(), 2u);
        const eng::Rect first = bars[0]->boundingBox();
        const eng::Rect second = bars[1]->boundingBox();
        EXPECT_FLOAT_EQ(first.size.width, c.barWidth);
        EXPECT_FLOAT_EQ(first.size.height, c.barHeight);
        EXPECT_EQ(bars[0]->color(), eng::Color3B::kBlack);
        if (c.width * 3 > c.height * 5) {
            EXPECT_FLOAT_EQ(first.minX(), 0);
            EXPECT_FLOAT_EQ(second.maxX(), static_cast<float>(c.width));
            EXPECT_FLOAT_EQ(second.minX(), getWindowX(800));
        } else {
            EXPECT_FLOAT_EQ(first.minY(), getWindowY(0));
            EXPECT_FLOAT_EQ(second.minY(), 0);
            EXPECT_FLOAT_EQ(second.maxY(), getWindowY(480));
        }
    }
}

TEST_F(FrameworkPopupPieces, BusyCircleSpinsOnFromWhereItStopped) {
    eng::RefPtr<XBaseProgressCircleLayer> busy = XBaseProgressCircleLayer::create({300, 200});
    below->addChild(busy);
    const std::vector<eng::Sprite*> parts = sprites(*busy);
    ASSERT_EQ(parts.size(), 2u);
    eng::Sprite* circle = parts[1];
    EXPECT_FALSE(circle->isVisible());
    EXPECT_EQ(circle->position(), getWindowPoint({300, 200}));

    busy->startProgressAnimation();
    run(0.25);
    const float stopped = circle->rotation();
    EXPECT_NEAR(stopped, 45, 4);
    busy->stopProgressAnimation();
    run(0.5);
    EXPECT_FALSE(circle->isVisible());
    EXPECT_FLOAT_EQ(circle->rotation(), stopped);
    busy->startProgressAnimation();
    run(0.5);
    EXPECT_NEAR(circle->rotation(), stopped + 90, 4);
    EXPECT_EQ(below->touches, 0);

    // A stop at the quarter turn lets the turn under way (the second since the start) end: busy until then,
    // hidden after, and still once more.
    run(0.2);
    busy->stopAtQuarterTurn();
    EXPECT_TRUE(busy->isSpinning());
    run(0.2);
    EXPECT_TRUE(busy->isSpinning());
    run(0.2);
    EXPECT_FALSE(busy->isSpinning());
    EXPECT_FALSE(circle->isVisible());
    EXPECT_NEAR(circle->rotation(), stopped + 180, 1);
    run(1);
    EXPECT_NEAR(circle->rotation(), stopped + 180, 1);
}

TEST_F(FrameworkPopupPieces, CloudKindsStartAsTheirScenesExpect) {
    eng::RefPtr<XBaseCloudLayer> map = XBaseCloudLayer::create(XBaseCloudLayer::kDrifting, 0);
    ASSERT_EQ(map->clouds().size(), 4u);
    const std::vector<float> startX{-168, -810, -168, -810};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(map->clouds()[i]->position().x, getWindowX(startX[i]));
        // The start height stays above 480 less one and a half heights of the cloud's picture.
        const float height = map->clouds()[i]->contentSize().height;
        EXPECT_GE(map->clouds()[i]->position().y, getWindowY(480 - 1.5f * height));
        EXPECT_FLOAT_EQ(map->clouds()[i]->scale(), 2);
    }

    eng::RefPtr<XBaseCloudLayer> login = XBaseCloudLayer::create(XBaseCloudLayer::kZooming, 0);
    below->addChild(login);
    ASSERT_EQ(login->clouds().size(), 2u);
    eng::Sprite* first = login->clouds()[0];
    eng::Sprite* second = login->clouds()[1];
    run(0.5);
    EXPECT_GT(first->scale(), 1.2f);
    EXPECT_FLOAT_EQ(second->scale(), 1);  // the second waits a second
    run(1.0);
    EXPECT_GT(second->scale(), 1);
    EXPECT_TRUE(second->isFlipX());
    // Cloud 0 starts over after 8 s, at its home and scale.
    run(6.6);
    EXPECT_LT(first->scale(), 1.5f);
    EXPECT_NEAR(first->position().x, getWindowX(480), 30);

    eng::RefPtr<XBaseCloudLayer> invasion = XBaseCloudLayer::create(XBaseCloudLayer::kStreaming, 3);
    below->addChild(invasion);
    run(2.9);
    EXPECT_TRUE(invasion->clouds().empty());
    run(0.2);
    EXPECT_EQ(invasion->clouds().size(), 6u);
    EXPECT_TRUE(XBaseCloudLayer::create(7, 0)->clouds().empty());
}

TEST_F(FrameworkPopupPieces, AMapCloudTooTallForARandomStartStartsAtTheTop) {
    // A picture 320 units tall leaves an empty range for the random start height (480 - 1.5 x 320): no
    // division by zero, the clouds start at the top.
    const std::filesystem::path folder = eng::test::freshTestDirectory();
    std::filesystem::create_directories(folder / "Dungeon");
    const eng::Image tall{.width = 40, .height = 320, .pixels = std::vector<std::uint8_t>(40 * 320 * 4, 255)};
    ASSERT_TRUE(eng::test::writePng(tall, (folder / "Dungeon/dungeon_map_cloud.png").string()));
    const std::vector<std::string> paths = eng::FileUtils::shared().searchPaths();
    eng::FileUtils::shared().addSearchPath(folder.string(), true);
    // Textures are cached by the name asked for: an earlier test's cloud must not stand in for this one,
    // nor this one for a later test's.
    eng::TextureCache::shared().removeTexture("Dungeon/dungeon_map_cloud.png");
    eng::RefPtr<XBaseCloudLayer> map = XBaseCloudLayer::create(XBaseCloudLayer::kDrifting, 0);
    eng::FileUtils::shared().setSearchPaths(paths);
    eng::TextureCache::shared().removeTexture("Dungeon/dungeon_map_cloud.png");
    ASSERT_EQ(map->clouds().size(), 4u);
    for (const eng::Sprite* cloud : map->clouds()) {
        EXPECT_FLOAT_EQ(cloud->position().y, getWindowY(0));
    }
}

TEST_F(FrameworkPopupPieces, BreathingKeepsATopLeftSpriteInPlaceAndStretchesIt) {
    window(1200, 720);
    eng::Sprite* hero = ui::addSprite(*below, "Common/common_button.png", {.at = {100, 100}, .anchor = ui::kTopLeft});
    const eng::Rect before = hero->boundingBox();
    XBaseEffectBreath::startCharacterBreathing(*hero);
    EXPECT_EQ(hero->anchorPoint(), (eng::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(hero->boundingBox().minY(), before.minY());
    EXPECT_FLOAT_EQ(hero->boundingBox().minX(), before.minX());
    run(0.6);
    EXPECT_NEAR(hero->scaleY(), 1.038f * 1.5f, 0.01f);
    EXPECT_NEAR(hero->position().y, before.minY() + 1.038f, 0.05f);
    run(0.6);
    EXPECT_NEAR(hero->scaleY(), 1.5f, 0.01f);

    eng::Sprite* pet = ui::addSprite(*below, "Common/common_button.png", {.at = {300, 100}});
    const eng::Vec2 at = pet->position();
    XBaseEffectBreath::startCharacterBreathingWithScale(*pet, 0.5f);
    run(0.6);
    EXPECT_EQ(pet->position(), at);
    EXPECT_NEAR(pet->scaleY(), 1.038f * 0.75f, 0.01f);
    EXPECT_NEAR(pet->scaleX(), 0.75f, 0.01f);
}

}  // namespace
