// The number a popup reports to its owner as the sender of a window event (a close code, a confirmation):
// a small object, so that it travels where the delegates pass an eng::Ref.
#pragma once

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
