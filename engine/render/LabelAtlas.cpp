/*
 * Maps each byte of the text to a cell of a shared sheet texture and draws it as one quad. The
 * constructor works out the grid once from the sheet's size; setString only stores the text and
 * resizes the node, and draw finds the cells anew each time.
 */
#include "engine/render/LabelAtlas.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace eng {

RefPtr<LabelAtlas> LabelAtlas::create(std::string_view text, std::string_view sheetPath, int cellWidth, int cellHeight,
                                      char startCharacter) {
    RefPtr<Texture2D> sheet = TextureCache::shared().addImage(sheetPath);
    if (!sheet) {
        return {};
    }
    RefPtr<LabelAtlas> label(new LabelAtlas(std::move(sheet), cellWidth, cellHeight, startCharacter));
    label->setString(text);
    return label;
}

LabelAtlas::LabelAtlas(RefPtr<Texture2D> sheet, int cellWidth, int cellHeight, char startCharacter)
    : sheet_(std::move(sheet)),
      cellWidth_(std::max(cellWidth, 1)),
      cellHeight_(std::max(cellHeight, 1)),
      start_(static_cast<unsigned char>(startCharacter)) {
    // Whole cells only: a sheet 105 pixels wide with cells of 10 has 10 columns, and the last 5
    // pixels go unused.
    columns_ = std::max(sheet_->pixelsWide() / cellWidth_, 0);
    cells_ = columns_ * std::max(sheet_->pixelsHigh() / cellHeight_, 0);
    if (cells_ == 0) {
        logError("LabelAtlas: {} holds no {}x{} cell", sheet_->path(), cellWidth_, cellHeight_);
    }
}

void LabelAtlas::setString(std::string_view text) {
    text_ = text;
    setContentSize({static_cast<float>(text_.size()) * cellWidth_, static_cast<float>(cellHeight_)});
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Quad quad = spriteQuad(*this, sheet_.get(), {});
    const auto width = static_cast<float>(cellWidth_);
    const auto height = static_cast<float>(cellHeight_);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // Both sides are unsigned, so bytes above 127 don't turn negative. With start '0' and 5
        // columns, '7' is cell 7: column 2, row 1. When the sheet holds no cell, every byte is
        // skipped here, before the division by columns_.
        const int cell = static_cast<unsigned char>(text_[i]) - start_;
        if (cell < 0 || cell >= cells_) {
            continue;
        }
        quad.rect = Rect(static_cast<float>(i) * width, 0, width, height);
        quad.textureRect = Rect(static_cast<float>(cell % columns_) * width,
                                static_cast<float>(cell / columns_) * height, width, height);
        renderer.drawQuad(quad, nodeToWorld);
    }
}

}  // namespace eng
