// The recommender window of character creation: a name field, what a recommendation is worth, and one
// button. The character screen makes it once and hears its events: button 1 with the typed name as the
// result's text, the close button, and the window's close.
#pragma once

#include <string>

#include "Common/popups/PopupWindowPage.h"
#include "Common/widgets/XBaseEditInputLayer.h"

class RecommandInputLayer : public PopupWindowPage, public XBaseEditInputLayerDelegate {
  public:
    static constexpr int kNameMaxCharacters = 6;

    RecommandInputLayer(eng::Node& parent, XBasePopupWindowDelegate* owner) : PopupWindowPage(parent, owner) {}

    // Opens the window on the parent.
    void createPopRecommandInput();

    XBaseEditInputLayer* nameInput() const { return nameInput_.get(); }
    // False while the player types a name.
    bool isNotEditing() const { return notEditing_; }

  private:
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;

    void XBaseEditBoxEditingDidBegin(eng::EditBox* editBox) override;
    void XBaseEditBoxEditingDidEnd(eng::EditBox* editBox) override;
    void XBaseEditBoxReturn(eng::EditBox* editBox) override;

    eng::RefPtr<XBaseEditInputLayer> nameInput_;
    bool notEditing_ = true;
};
