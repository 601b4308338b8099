// The owner of a layer that closes itself (an image notice, many feature popups): the layer has closed
// and the owner removes it.
#pragma once

namespace eng {
class Node;
class Ref;
}  // namespace eng

class XBasePopupDelegate {
  public:
    virtual void endClosePop(eng::Node* layer, eng::Ref* sender) = 0;

  protected:
    ~XBasePopupDelegate() = default;
};
