#include "engine/render/EditBox.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace eng {

std::string_view utf8Prefix(std::string_view utf8, std::uint32_t characters) {
    std::size_t end = 0;
    for (std::uint32_t counted = 0; counted < characters && end < utf8.size(); ++counted) {
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return utf8.substr(0, end);
}

RefPtr<EditBox> EditBox::create(Size size, RefPtr<Scale9Sprite> background, std::string_view fontPath, float fontSize) {
    return RefPtr<EditBox>(new EditBox(size, std::move(background), fontPath, fontSize));
}

EditBox::EditBox(Size size, RefPtr<Scale9Sprite> background, std::string_view fontPath, float fontSize)
    : background_(std::move(background)), fontPath_(fontPath), fontSize_(fontSize) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    if (background_) {
        background_->setAnchorPoint({0, 0});
        background_->setPreferredSize(size);
        addChild(background_, -1);
    }
    refreshLabel();
}

EditBox::~EditBox() {
    if (editing_ == this) {
        editing_ = nullptr;
        if (Platform* host = platform()) {
            host->closeTextInput();
        }
    }
}

void EditBox::setText(std::string_view utf8) {
    text_ = maxLength_ > 0 ? utf8Prefix(utf8, maxLength_) : utf8;
    refreshLabel();
}

void EditBox::setPlaceholder(std::string_view utf8) {
    placeholder_ = utf8;
    refreshLabel();
}

void EditBox::setFont(std::string_view fontPath, float fontSize) {
    fontPath_ = fontPath;
    fontSize_ = fontSize;
    if (label_) {
        label_->removeFromParent();
        label_.reset();
    }
    refreshLabel();
}

void EditBox::setFontColor(Color3B color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(Color3B color) {
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setMaxLength(std::uint32_t characters) {
    maxLength_ = characters;
    setText(text_);
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
    inputFlag_ = flag;
    refreshLabel();
}

void EditBox::setTouchPriority(int priority) {
    touchPriority_ = priority;
    TouchDispatcher& touches = Director::instance().touchDispatcher();
    if (touches.contains(*this)) {
        touches.setPriority(*this, priority);
    }
}

void EditBox::refreshLabel() {
    const Size size = contentSize();
    const Size box{std::max(size.width - 2 * kPadding, 0.0f), size.height};
    if (!label_) {
        label_ = Label::create("", fontPath_, fontSize_, box, TextAlignment::Left, VerticalTextAlignment::Center);
        label_->setWrapping(false);
        label_->setAnchorPoint({0, 0});
        label_->setPosition(kPadding, 0);
        addChild(label_);
    }
    const bool showsPlaceholder = text_.empty();
    std::string shown;
    if (showsPlaceholder) {
        shown = placeholder_;
    } else if (inputFlag_ == EditBoxInputFlag::Password) {
        const std::size_t characters = decodeUtf8(text_).size();
        for (std::size_t i = 0; i < characters; ++i) {
            shown += "\u25CF";
        }
    } else {
        shown = text_;
    }
    label_->setDimensions(box);
    label_->setHorizontalAlignment(TextAlignment::Left);
    label_->setString(shown);
    // A text longer than the field shows its end, where the player types.
    if (label_->textWidth() > box.width) {
        label_->setHorizontalAlignment(TextAlignment::Right);
    }
    label_->setColor(showsPlaceholder ? placeholderColor_ : fontColor_);
}

void EditBox::openKeyboard() {
    Platform* host = platform();
    if (host == nullptr) {
        logWarning("EditBox: no platform to type on");
        return;
    }
    EditBox* previous = editing_;
    if (previous == this) {
        return;
    }
    editing_ = this;
    if (previous != nullptr) {
        RefPtr<EditBox> keep(previous);
        if (previous->delegate_ != nullptr) {
            previous->delegate_->editBoxEditingDidEnd(*previous);
        }
    }
    RefPtr<EditBox> keep(this);
    host->openTextInput({.text = text_,
                         .placeholder = placeholder_,
                         .maxLength = maxLength_,
                         .secret = inputFlag_ == EditBoxInputFlag::Password},
                        *this);
    if (delegate_ != nullptr) {
        delegate_->editBoxEditingDidBegin(*this);
    }
}

void EditBox::closeKeyboard() {
    if (editing_ != this) {
        return;
    }
    if (Platform* host = platform()) {
        host->closeTextInput();
    }
    textInputFinished(false);
}

bool EditBox::onTouchBegan(const Touch& touch) {
    return isVisible() && hitTest(touch.location);
}

void EditBox::onTouchEnded(const Touch& touch) {
    if (hitTest(touch.location)) {
        openKeyboard();
    }
}

void EditBox::textInputChanged(std::string_view utf8) {
    if (editing_ != this) {
        return;
    }
    RefPtr<EditBox> keep(this);
    setText(utf8);
    if (delegate_ != nullptr) {
        delegate_->editBoxTextChanged(*this, text_);
    }
}

void EditBox::textInputFinished(bool returned) {
    if (editing_ != this) {
        return;
    }
    editing_ = nullptr;
    RefPtr<EditBox> keep(this);
    if (delegate_ != nullptr) {
        delegate_->editBoxEditingDidEnd(*this);
    }
    if (returned && delegate_ != nullptr) {
        delegate_->editBoxReturn(*this);
    }
}

void EditBox::onEnter() {
    Node::onEnter();
    Director::instance().touchDispatcher().add(*this, *this, touchPriority_, true);
}

void EditBox::onExit() {
    // Leaving the screen ends the typing without a word to the delegate, which may be leaving too.
    if (editing_ == this) {
        editing_ = nullptr;
        if (Platform* host = platform()) {
            host->closeTextInput();
        }
    }
    Director::instance().touchDispatcher().remove(*this);
    Node::onExit();
}

}  // namespace eng
