// Text drawn from a sheet of equal cells, one character a cell in character order from a start
// character, left to right and then down: damage numbers and counters in the game's digit art.
#pragma once

#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/render/Texture2D.h"

namespace eng {

class LabelAtlas : public Node {
  public:
    // Null, with one log line, when the sheet is missing.
    static RefPtr<LabelAtlas> create(std::string_view text, std::string_view sheetPath, int cellWidth, int cellHeight,
                                     char startCharacter);

    // One cell a byte; a character outside the sheet leaves its cell empty.
    void setString(std::string_view text);
    const std::string& string() const { return text_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    LabelAtlas(RefPtr<Texture2D> sheet, int cellWidth, int cellHeight, char startCharacter);

  private:
    RefPtr<Texture2D> sheet_;
    int cellWidth_;
    int cellHeight_;
    unsigned char start_;
    int columns_;
    int cells_;
    std::string text_;
};

}  // namespace eng
