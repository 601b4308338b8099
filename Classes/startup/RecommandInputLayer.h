// The recommender window of character creation: a name field, what a recommendation is worth, and one
// button. The character screen makes it once and hears its events: button 1 with the typed name (a
// RecommenderName), the close button with none, and the window's close.
#pragma once

#include <string>

#include "Common/popups/PopupWindowPage.h"
#include "Common/widgets/XBaseEditInputLayer.h"

// The name the player typed, handed to the owner with button 1.
class RecommenderName : public eng::Ref {
  public:
    explicit RecommenderName(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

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
    void popupButton1Touched(XBasePopupWindow* window, eng::Ref* sender) override;
    void popupCloseButtonTouched(XBasePopupWindow* window, eng::Ref* sender) override;
    void popupClosePop(XBasePopupWindow* window, eng::Ref* sender) override;

    void XBaseEditBoxEditingDidBegin(eng::EditBox* editBox) override;
    void XBaseEditBoxEditingDidEnd(eng::EditBox* editBox) override;
    void XBaseEditBoxReturn(eng::EditBox* editBox) override;

    eng::RefPtr<XBaseEditInputLayer> nameInput_;
    bool notEditing_ = true;
};
