#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/render/ClippingRectNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "support/GlTestContext.h"
#include "support/PixelCheck.h"
#include "support/TestFiles.h"

namespace {

// Counts the program's own allocations: every operator new, whoever calls it (this program holds this
// test alone, so that the replacement changes no other test). The GL driver's C code
// allocates with malloc as it pleases and is not counted.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

void* allocate(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (counting) {
        ++allocations;
    }
    const auto alignment = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using eng::RefPtr;

class EngineDrawIdleFrame : public EngineTest {};

TEST_F(EngineDrawIdleFrame, AllocatesNothing) {
    eng::test::GlTestContext gl{320, 200};
    ASSERT_TRUE(gl.ok()) << gl.error();
    eng::Renderer renderer;
    const eng::test::TestDirectory dir;
    const std::string picture = (dir / "p.png").string();
    ASSERT_TRUE(eng::test::writePng(eng::test::paintedImage(30, 30,
                                                            [](int x, int) {
                                                                return eng::Color4B{uint8_t(x * 8), 90, 160, 255};
                                                            }),
                                    picture));

    // A screen's worth of the node kinds, with a label scaled as screens scale them.
    RefPtr<eng::Node> root = eng::Node::create();
    root->addChild(eng::LayerColor::create({0, 0, 0, 128}, {320, 200}));
    RefPtr<eng::ClippingRectNode> clip = eng::ClippingRectNode::create({{0, 0}, {300, 180}});
    root->addChild(clip);
    for (int i = 0; i < 200; ++i) {
        RefPtr<eng::Sprite> sprite = eng::Sprite::create(picture);
        sprite->setPosition(float(i % 20) * 16, float(i / 20) * 20);
        sprite->setRotation(float(i));
        clip->addChild(sprite);
    }
    RefPtr<eng::Scale9Sprite> panel = eng::Scale9Sprite::create(picture);
    panel->setPreferredSize({120, 60});
    root->addChild(panel);
    RefPtr<eng::Label> text = eng::Label::create("Gold 12,345 勇者", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                                 17, {150, 40}, eng::TextAlignment::Center);
    text->setScale(1.5f);
    root->addChild(text);
    root->addChild(eng::LabelAtlas::create("123", picture, 10, 10, '0'));
    RefPtr<eng::ProgressTimer> bar = eng::ProgressTimer::create(eng::Sprite::create(picture));
    bar->setPercentage(60);
    root->addChild(bar);

    const auto frame = [&] {
        renderer.beginFrame(gl.size());
        root->visit(renderer, eng::AffineTransform::identity());
        renderer.endFrame();
    };
    for (int i = 0; i < 3; ++i) {
        frame();  // uploads, glyphs and the driver's own first-use work
    }
    counting = true;
    frame();
    frame();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(renderer.lastFrameStats().quads, 200);
    // A while later the screen is copied from the picture of what stayed the same (the driver's first
    // use of that is its own). Given up when the clear colour changes, the picture is drawn anew 30
    // frames later and copied again: none of those frames allocates either.
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    const auto greyFrame = [&] {
        renderer.beginFrame(gl.size(), {40, 40, 40, 255});
        root->visit(renderer, eng::AffineTransform::identity());
        renderer.endFrame();
    };
    counting = true;
    greyFrame();
    const int direct = renderer.lastFrameStats().drawCalls;
    for (int i = 0; i < 40; ++i) {
        greyFrame();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(direct, 1);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    eng::TextureCache::shared().removeAllTextures();
}

}  // namespace
