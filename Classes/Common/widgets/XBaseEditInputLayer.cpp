/*
 * Wraps an engine edit box and stands between it and the owner as its delegate. The begin and end
 * events are passed straight on. On return the text is first measured by wlen(), which leaves the
 * part that fits in keptText_; the box is then given that part, and only afterwards is the owner
 * told.
 */
#include "Common/widgets/XBaseEditInputLayer.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "engine/render/Scale9Sprite.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of a character from its lead byte: one below 0x80, else as many bytes as the lead byte has
// leading one bits.
size_t characterBytes(unsigned char lead) {
    // The result is at least 1 for any byte, so the loop in wlen() moves forward even on broken
    // text. A lead byte 0xE3 has three leading ones and gives 3; a stray continuation byte such as
    // 0x80 gives 1.
    if (lead < 0x80) {
        return 1;
    }
    return static_cast<size_t>(std::countl_one(lead));
}

}  // namespace

eng::RefPtr<XBaseEditInputLayer> XBaseEditInputLayer::create(XBaseEditInputLayerDelegate* delegate,
                                                             std::string_view backgroundImage, float x, float y,
                                                             std::string_view placeholder, int fontSize, int maxLength,
                                                             bool /*flag*/) {
    eng::RefPtr<eng::Scale9Sprite> background = eng::Scale9Sprite::create(backgroundImage);
    if (!background) {
        return nullptr;
    }
    auto layer = eng::makeRef<XBaseEditInputLayer>(delegate);
    // The font size is divided by the resource scale and truncated here, and the whole box is then
    // scaled by ex_fScale.
    const auto size = static_cast<float>(static_cast<int>(static_cast<float>(fontSize) / ex_fScaleFactor));
    layer->editBox_ = eng::EditBox::create(background->originalSize(), background, ui::kGameFont, size);
    eng::EditBox& box = *layer->editBox_;
    box.setPosition(x, y);
    box.setAnchorPoint({0.5f, 0.5f});
    box.setScale(ex_fScale);
    box.setFontColor({255, 255, 255});
    box.setPlaceholder(placeholder);
    // Zero or a negative maximum becomes 0, which wlen() takes as no limit.
    box.setMaxLength(maxLength > 0 ? static_cast<std::uint32_t>(maxLength) : 0);
    box.setReturnType(eng::KeyboardReturnType::Done);
    box.setInputFlag(eng::EditBoxInputFlag::InitialCapsSentence);
    box.setDelegate(layer.get());
    layer->addChild(layer->editBox_);
    return layer;
}

std::string XBaseEditInputLayer::getEditText() const {
    return editBox_->text();
}

int XBaseEditInputLayer::wlen(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    const auto maximum = static_cast<int>(editBox_->maxLength());
    int count = 0;
    size_t at = 0;
    while (at < text.size()) {
        // Tested before stepping over the next character, so a text of exactly the maximum length
        // leaves the loop normally and keptText_ is untouched. With a maximum of 3, "abcde" stops
        // at the fourth character, keeps "abc" and answers 4.
        if (maximum > 0 && count == maximum) {
            keptText_ = std::string(text.substr(0, at));
            return maximum + 1;
        }
        // A cut or malformed character at the end counts once and reads nothing past the text.
        at += std::min(characterBytes(static_cast<unsigned char>(text[at])), text.size() - at);
        ++count;
    }
    return count;
}

void XBaseEditInputLayer::editBoxEditingDidBegin(eng::EditBox& box) {
    if (delegate_) {
        delegate_->XBaseEditBoxEditingDidBegin(&box);
    }
}

void XBaseEditInputLayer::editBoxEditingDidEnd(eng::EditBox& box) {
    if (delegate_) {
        delegate_->XBaseEditBoxEditingDidEnd(&box);
    }
}

void XBaseEditInputLayer::editBoxReturn(eng::EditBox& box) {
    // The wlen() call has to come first because it fills keptText_. The second test matters when
    // there is no limit: a non-empty text then counts more than 0, yet nothing was kept to replace
    // it with.
    if (wlen(box.text()) > static_cast<int>(box.maxLength()) && box.maxLength() > 0) {
        box.setText(keptText_);
    }
    if (delegate_) {
        delegate_->XBaseEditBoxReturn(&box);
    }
}
