#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "support/GlTestContext.h"
#include "support/TestFiles.h"

namespace {

class EngineTextureCache : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Image image{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)};
        a = write("a.png", image);
        b = write("b.png", image);
        previousSink = eng::setLogSink([this](eng::LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    void TearDown() override {
        eng::setLogSink(std::move(previousSink));
        cache().removeAllTextures();
        EngineTest::TearDown();
    }
    std::string write(const std::string& name, const eng::Image& image) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(eng::test::writePng(image, path));
        return path;
    }
    static eng::TextureCache& cache() { return eng::TextureCache::shared(); }
    // Steps frames until no preload is pending (the worker decodes meanwhile), at most two seconds.
    void stepUntilDelivered() {
        for (int i = 0; i < 200 && cache().pendingPreloads() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            steps(1);
        }
        EXPECT_EQ(cache().pendingPreloads(), 0);
    }

    eng::test::TestDirectory dir;
    std::string a;
    std::string b;
    std::vector<std::string> logged;
    eng::LogSink previousSink;
};

TEST_F(EngineTextureCache, EveryPreloadCompletesOnceInALaterFrame) {
    cache().addImage(b);  // cached before the preload
    std::vector<std::string> done;
    const auto record = [&done](const std::string& what) {
        return [&done, what](const eng::RefPtr<eng::Texture2D>& texture) {
            done.push_back(what + (texture ? ":ok" : ":null"));
        };
    };
    cache().preload(a, record("a1"));
    cache().preload(a, record("a2"));  // asked twice while the first is on its way
    cache().preload(b, record("b"));
    cache().preload((dir / "missing.png").string(), record("missing"));
    EXPECT_TRUE(done.empty());  // never from inside preload
    EXPECT_EQ(cache().pendingPreloads(), 4);

    stepUntilDelivered();
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<std::string>{"a1:ok", "a2:ok", "b:ok", "missing:null"}));
    EXPECT_EQ(cache().textureForPath(a), cache().addImage(a));
    EXPECT_EQ(logged.size(), 1u);

    // Once delivered, a preload of the now cached file completes once more, and nothing else repeats.
    cache().preload(a, record("a3"));
    stepUntilDelivered();
    steps(3);
    EXPECT_EQ(done.size(), 5u);
    EXPECT_EQ(done.back(), "a3:ok");
}

TEST_F(EngineTextureCache, CallbacksMayPreloadAgain) {
    int completions = 0;
    cache().preload(a, [&](const eng::RefPtr<eng::Texture2D>&) {
        ++completions;
        cache().preload(b, [&](const eng::RefPtr<eng::Texture2D>& texture) { completions += texture ? 10 : 100; });
    });
    stepUntilDelivered();
    EXPECT_EQ(completions, 11);
}

TEST_F(EngineTextureCache, MissingOrBrokenFilesGiveNullWithOneLogLine) {
    const std::string broken = (dir / "broken.png").string();
    { std::ofstream(broken) << "not a picture"; }
    const std::string huge = write("huge.png", eng::Image{9000, 1, std::vector<std::uint8_t>(9000 * 4, 255)});
    EXPECT_FALSE(cache().addImage((dir / "none.png").string()));
    EXPECT_FALSE(cache().addImage(broken));
    EXPECT_FALSE(cache().addImage(huge));  // a side past 8192 pixels is refused before it is allocated
    EXPECT_EQ(logged.size(), 3u);
}

TEST_F(EngineTextureCache, PurgeDropsOnlyTexturesNothingElseHolds) {
    eng::RefPtr<eng::Texture2D> held = cache().addImage(a);
    cache().addImage(b);
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().textureForPath(a), held);
    EXPECT_FALSE(cache().textureForPath(b));
    EXPECT_EQ(held->pixelsWide(), 4);
    EXPECT_EQ(held->pixelsHigh(), 2);

    // A frame holds its texture until the frame itself goes unused.
    eng::SpriteFrameCache::shared().addSpriteFrame("b", eng::SpriteFrame::create(cache().addImage(b)));
    eng::removeUnusedDrawingData();
    EXPECT_FALSE(cache().textureForPath(b));  // frames go first, then their textures
    EXPECT_TRUE(cache().textureForPath(a));
    eng::purgeDrawingCaches();
    EXPECT_FALSE(cache().textureForPath(a));
    EXPECT_EQ(held->pixelsWide(), 4);  // what a node holds stays usable
}

TEST_F(EngineTextureCache, ASceneChangeDropsWhatOnlyTheCacheHoldsOnceTheNewSceneRuns) {
    const std::string c = write("c.png", eng::Image{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)});
    runScene();
    eng::RefPtr<eng::Texture2D> shown = cache().addImage(a);  // a node of the next scene holds it
    cache().addImage(b);
    cache().preload(c, [](const eng::RefPtr<eng::Texture2D>&) {});  // for the scene this one opens
    stepUntilDelivered();

    director().replaceScene(eng::Scene::create());
    EXPECT_TRUE(cache().textureForPath(b));  // nothing changes before the switch
    steps(1);
    EXPECT_EQ(cache().textureForPath(a), shown);
    EXPECT_FALSE(cache().textureForPath(b));
    EXPECT_TRUE(cache().textureForPath(c));  // preloaded while the scene before ran

    // Behind a fade the outgoing scene still draws: the cache drops only once the fade is over. The
    // preload of two scenes ago is now unused like any other.
    cache().addImage(b);
    director().replaceScene(eng::Scene::create(), 0.2);
    steps(6);
    EXPECT_TRUE(director().isTransitionRunning());
    EXPECT_TRUE(cache().textureForPath(b));
    EXPECT_TRUE(cache().textureForPath(c));
    steps(12);
    EXPECT_FALSE(director().isTransitionRunning());
    EXPECT_EQ(cache().textureForPath(a), shown);
    EXPECT_FALSE(cache().textureForPath(b));
    EXPECT_FALSE(cache().textureForPath(c));

    // The background handler frees a fresh preload too: nothing draws it.
    cache().preload(c, [](const eng::RefPtr<eng::Texture2D>&) {});
    stepUntilDelivered();
    eng::removeUnusedDrawingData();
    EXPECT_FALSE(cache().textureForPath(c));
    EXPECT_EQ(cache().textureForPath(a), shown);
}

}  // namespace
