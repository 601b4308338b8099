// The one-line text field: a stretched background with the text (or a placeholder) on it. A tap opens
// the platform's text input, which sends the whole UTF-8 text after every change; the field keeps at
// most its maximum number of characters (not bytes) and tells its delegate when editing begins, the
// text changes, editing ends and the player confirms with the return key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"

namespace eng {

class EditBox;

class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox&) {}
    virtual void editBoxEditingDidEnd(EditBox&) {}
    virtual void editBoxTextChanged(EditBox&, std::string_view) {}
    virtual void editBoxReturn(EditBox&) {}
};

// The label of the keyboard's return key.
enum class KeyboardReturnType : std::uint8_t { Default, Done, Send, Search, Go };

// How the keyboard treats what is typed.
enum class EditBoxInputFlag : std::uint8_t {
    Password,                  // shown as dots
    Sensitive,                 // no suggestions
    InitialCapsWord,           // a capital at the start of each word
    InitialCapsSentence,       // a capital at the start of each sentence
    InitialCapsAllCharacters,  // capitals throughout
};

class EditBox : public Node, public TouchDelegate, public TextInputClient {
  public:
    // A field of that size over the background, which is stretched to it (it may be null), with its
    // text in that font.
    static RefPtr<EditBox> create(Size size, RefPtr<Scale9Sprite> background, std::string_view fontPath,
                                  float fontSize);
    ~EditBox() override;

    void setText(std::string_view utf8);
    const std::string& text() const { return text_; }
    void setPlaceholder(std::string_view utf8);
    const std::string& placeholder() const { return placeholder_; }
    void setFont(std::string_view fontPath, float fontSize);
    void setFontColor(Color3B color);
    void setPlaceholderFontColor(Color3B color);
    // Characters; 0 for no limit. A longer text is cut to it.
    void setMaxLength(std::uint32_t characters);
    std::uint32_t maxLength() const { return maxLength_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType returnType() const { return returnType_; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag inputFlag() const { return inputFlag_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* delegate() const { return delegate_; }
    void setTouchPriority(int priority);
    // The label that shows the text, the placeholder or the dots of a password.
    Label* label() const { return label_.get(); }

    // What a tap does; also callable directly.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return editing_ == this; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void textInputChanged(std::string_view utf8) override;
    void textInputFinished(bool returned) override;

    void onEnter() override;
    void onExit() override;

  protected:
    EditBox(Size size, RefPtr<Scale9Sprite> background, std::string_view fontPath, float fontSize);

  private:
    void refreshLabel();

    static constexpr int kDefaultTouchPriority = -128;
    static constexpr float kPadding = 5;

    RefPtr<Scale9Sprite> background_;
    RefPtr<Label> label_;
    std::string text_;
    std::string placeholder_;
    std::string fontPath_;
    float fontSize_;
    Color3B fontColor_{255, 255, 255};
    Color3B placeholderColor_{166, 166, 166};
    std::uint32_t maxLength_ = 0;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::InitialCapsSentence;
    EditBoxDelegate* delegate_ = nullptr;
    int touchPriority_ = kDefaultTouchPriority;

    // The field the platform's text input writes into; at most one at a time.
    static inline EditBox* editing_ = nullptr;
};

// The first characters of UTF-8 text: at most `characters` of them, by their lead bytes.
std::string_view utf8Prefix(std::string_view utf8, std::uint32_t characters);

}  // namespace eng
