// The coupon window of the event scene: four boxes of four characters each, a title and three hint lines.
// Its button hands the owner the code as typed, box 1 first (the text of button 1's result); the owner checks
// its length and sends it. While it is open the window takes every touch but those on its boxes.
#pragma once

#include <array>
#include <string>

#include "Common/popups/PopupWindowPage.h"
#include "Common/widgets/XBaseEditInputLayer.h"

class CouponInputLayer : public PopupWindowPage, public XBaseEditInputLayerDelegate {
  public:
    static constexpr int kBoxes = 4;
    static constexpr int kBoxCharacters = 4;
    static constexpr int kCodeLength = kBoxes * kBoxCharacters;

    CouponInputLayer(eng::Node& parent, XBasePopupWindowDelegate* owner);
    ~CouponInputLayer() override;

    // Opens the window on the parent.
    void createPopCouponInput();

    // The four boxes' texts joined in order.
    std::string joinedText() const;
    XBaseEditInputLayer* editField(int box) const {
        return box >= 0 && box < kBoxes ? fields_[static_cast<size_t>(box)].get() : nullptr;
    }
    bool isEditingFinished() const { return editingFinished_; }

    // A box was touched; the keyboard opens for it.
    void editInputTouched(int tag);
    // A box's text was confirmed: with all sixteen characters typed the button reads as the send button.
    void inputDone(XBaseEditInputLayer* field);

    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;

  private:
    class Page;
    eng::RefPtr<eng::Node> createPopCouponInputLayer();

    void XBaseEditBoxEditingDidBegin(eng::EditBox* editBox) override;
    void XBaseEditBoxEditingDidEnd(eng::EditBox* editBox) override;
    void XBaseEditBoxReturn(eng::EditBox* editBox) override;
    XBaseEditInputLayer* fieldOf(const eng::EditBox* editBox) const;

    eng::RefPtr<Page> page_;
    std::array<eng::RefPtr<XBaseEditInputLayer>, kBoxes> fields_;
    bool editingFinished_ = true;
};
