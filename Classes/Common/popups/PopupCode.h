// The number a popup reports to its owner as the sender of a window event (a close code, a confirmation):
// a small object, so that it travels where the delegates pass an eng::Ref.
#pragma once

#include <string>

#include "engine/Ref.h"

class PopupCode : public eng::Ref {
  public:
    explicit PopupCode(int value) : value_(value) {}
    int value() const { return value_; }

    // The number a sender carries; `otherwise` when it carries none.
    static int of(const eng::Ref* sender, int otherwise) {
        const auto* code = dynamic_cast<const PopupCode*>(sender);
        return code ? code->value_ : otherwise;
    }

  private:
    int value_;
};

// A text a popup hands its owner with a window event (a typed name, a code).
class PopupText : public eng::Ref {
  public:
    explicit PopupText(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

    // The text a sender carries; empty when it carries none.
    static std::string of(const eng::Ref* sender) {
        const auto* text = dynamic_cast<const PopupText*>(sender);
        return text ? text->text_ : std::string();
    }

  private:
    std::string text_;
};
