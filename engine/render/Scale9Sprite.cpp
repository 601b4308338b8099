/*
 * Draws one frame as a grid of up to nine quads, each stretching a cell of the picture over a cell
 * of the node. The factories refuse a null frame and then set the insets, so the other methods
 * read the frame unchecked. The insets are relative to the frame's own rectangle; drawing adds
 * that rectangle's origin to reach texture pixels. Target cells are worked out afresh on each
 * draw, so a new content size needs no other call.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace eng {

RefPtr<Scale9Sprite> Scale9Sprite::create(std::string_view path, const Rect& capInsets) {
    RefPtr<Texture2D> texture = TextureCache::shared().addImage(path);
    return texture ? createWithSpriteFrame(SpriteFrame::create(std::move(texture)), capInsets) : RefPtr<Scale9Sprite>{};
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame, const Rect& capInsets) {
    if (!frame) {
        return {};
    }
    RefPtr<Scale9Sprite> sprite(new Scale9Sprite(std::move(frame)));
    // The constructor leaves the insets unset, so this call is needed even for a default
    // rectangle, which it turns into the middle third.
    sprite->setCapInsets(capInsets);
    return sprite;
}

Scale9Sprite::Scale9Sprite(RefPtr<SpriteFrame> frame) : frame_(std::move(frame)) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(frame_->rect().size);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    const Size whole = frame_->rect().size;
    if (capInsets.size.width <= 0 || capInsets.size.height <= 0) {
        insets_ = Rect(whole.width / 3, whole.height / 3, whole.width / 3, whole.height / 3);
        return;
    }
    const float left = std::clamp(capInsets.minX(), 0.0f, whole.width);
    const float top = std::clamp(capInsets.minY(), 0.0f, whole.height);
    // Limited to what remains past the corner: in a picture 30 wide, left 10 and width 40 give 20,
    // leaving a right column of no width.
    insets_ = Rect(left, top, std::clamp(capInsets.size.width, 0.0f, whole.width - left),
                   std::clamp(capInsets.size.height, 0.0f, whole.height - top));
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Rect& source = frame_->rect();
    const Size size = contentSize();
    // Column and row edges in the picture (x right, y down) and in the node (x right, y up).
    const float srcX[4] = {source.minX(), source.minX() + insets_.minX(), source.minX() + insets_.maxX(),
                           source.maxX()};
    const float srcY[4] = {source.minY(), source.minY() + insets_.minY(), source.minY() + insets_.maxY(),
                           source.maxY()};
    float left = insets_.minX();
    float right = source.size.width - insets_.maxX();
    float top = insets_.minY();
    float bottom = source.size.height - insets_.maxY();
    // Smaller than its corners: they shrink together rather than overlap.
    if (left + right > size.width && left + right > 0) {
        // Corners of 10 and 10 in a width of 10 get a share of 0.5: each is drawn 5 wide from its
        // full 10 source pixels, and the middle column is skipped below.
        const float share = size.width / (left + right);
        left *= share;
        right *= share;
    }
    if (top + bottom > size.height && top + bottom > 0) {
        const float share = size.height / (top + bottom);
        top *= share;
        bottom *= share;
    }
    const float dstX[4] = {0, left, size.width - right, size.width};
    // Runs downwards from the top edge, so that row 0 pairs the top of the picture with the top of
    // the node although their y axes are opposite.
    const float dstY[4] = {size.height, size.height - top, bottom, 0};
    Quad quad = spriteQuad(*this, frame_->texture(), {});
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float width = dstX[column + 1] - dstX[column];
            const float height = dstY[row] - dstY[row + 1];
            if (width <= 0 || height <= 0) {
                continue;
            }
            quad.rect = Rect(dstX[column], dstY[row + 1], width, height);
            quad.textureRect =
                Rect(srcX[column], srcY[row], srcX[column + 1] - srcX[column], srcY[row + 1] - srcY[row]);
            renderer.drawQuad(quad, nodeToWorld);
        }
    }
}

}  // namespace eng
