// The owner of a layer that closes itself (an image notice, many feature popups): the layer has closed,
// reports its typed result, and the owner removes it. An owner of several such layers gives each a
// ClosedHandler of its own, so the handler that runs says which layer closed.
#pragma once

#include <functional>
#include <utility>

#include "Common/popups/PopupResult.h"

namespace eng {
class Node;
}  // namespace eng

class XBasePopupDelegate {
  public:
    virtual void endClosePop(eng::Node* layer, const PopupResult& result) = 0;

  protected:
    ~XBasePopupDelegate() = default;
};

// One layer's own close delegate, bound to its owner's handler.
class ClosedHandler final : public XBasePopupDelegate {
  public:
    explicit ClosedHandler(std::function<void(const PopupResult&)> handler) : handler_(std::move(handler)) {}
    ClosedHandler(const ClosedHandler&) = delete;
    ClosedHandler& operator=(const ClosedHandler&) = delete;

    void endClosePop(eng::Node* /*layer*/, const PopupResult& result) override {
        if (handler_) {
            handler_(result);
        }
    }

  private:
    std::function<void(const PopupResult&)> handler_;
};
