// A picture stretched by its middle: the corners keep their size, the edges stretch along one axis and
// the centre along both, so that one small panel image serves windows of any size. The content size is
// the drawn size; it starts as the picture's own.
#pragma once

#include <string_view>

#include "engine/Node.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class Scale9Sprite : public Node {
  public:
    // capInsets is the stretched centre, in pixels of the picture (origin top-left); an empty one takes
    // the middle third on each axis. Null, with one log line, when the file is missing.
    static RefPtr<Scale9Sprite> create(std::string_view path, const Rect& capInsets = {});
    static RefPtr<Scale9Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame, const Rect& capInsets = {});

    void setPreferredSize(Size size) { setContentSize(size); }
    Size preferredSize() const { return contentSize(); }
    Size originalSize() const { return frame_->rect().size; }
    void setCapInsets(const Rect& capInsets);
    const Rect& capInsets() const { return insets_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    explicit Scale9Sprite(RefPtr<SpriteFrame> frame);

  private:
    RefPtr<SpriteFrame> frame_;
    Rect insets_;
};

}  // namespace eng
