/*
 * Creates two black sprites, either left and right or at the top and bottom, and places them just
 * outside the design area. The width offset decides which pair is built, and the offsets must be
 * set before the layer is created, as they are read only once.
 */
#include "Common/popups/XBaseFrame.h"

#include "Common/ScreenMetrics.h"
#include "engine/Director.h"
#include "engine/render/Sprite.h"

eng::RefPtr<XBaseFrame> XBaseFrame::create(int /*sceneNo*/) {
    eng::RefPtr<XBaseFrame> frame = eng::makeRef<XBaseFrame>();
    frame->init();
    return frame;
}

void XBaseFrame::init() {
    const eng::Size window = eng::Director::instance().windowSize();
    // Both bars are cut from the top-left corner of the image at the margin's size, unscaled and black.
    const bool sideBars = ex_nSceneWidthOffset >= 1;
    const char* image = sideBars ? "Frame/default_vertical_aos.png" : "Frame/default_horizontal_aos.png";
    // The bar is as thick as the margin and as long as the window: a width offset of 40 in a
    // window 720 high gives 40 by 720.
    const eng::Rect rect = sideBars ? eng::Rect{{0, 0}, {static_cast<float>(ex_nSceneWidthOffset), window.height}}
                                    : eng::Rect{{0, 0}, {window.width, static_cast<float>(ex_nSceneHeightOffset)}};
    for (int bar = 0; bar < 2; ++bar) {
        eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(image, rect);
        if (!sprite) {
            continue;
        }
        sprite->setColor(eng::Color3B::kBlack);
        if (sideBars) {
            // Each bar is anchored by its inner edge at the border of the design area, so it grows
            // outward and covers nothing of the scene. The second bar is mirrored.
            sprite->setPosition(getWindowPoint({bar == 0 ? 0.0f : kDesignWidth, kDesignHeight / 2}));
            sprite->setAnchorPoint(bar == 0 ? eng::Vec2{1, 0.5f} : eng::Vec2{0, 0.5f});
            sprite->setFlipX(bar == 1);
        } else {
            sprite->setPosition(getWindowPoint({kDesignWidth / 2, bar == 0 ? 0.0f : kDesignHeight}));
            sprite->setAnchorPoint(bar == 0 ? eng::Vec2{0.5f, 0} : eng::Vec2{0.5f, 1});
            sprite->setFlipY(bar == 1);
        }
        addChild(sprite);
    }
}
