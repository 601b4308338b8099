/*
 * Shows a row of edit boxes in a popup window and hands their joined text to the owner as one
 * code. Opening builds the page and its fields, then turns on the page's touches, which either
 * stay with the page or go through to a box. The edit box callbacks keep the editing flag and lead
 * to a check of the total length. Closing releases the page and fields before the base class
 * finishes the close.
 */
#include "village/events/CouponInputLayer.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "data/text/TextDictionary.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

namespace {

constexpr float kBoxY = 154;

// Boxes stand 105 apart from 250, so box 0 is at 250, box 1 at 355 and box 2 at 460.
float boxX(int box) {
    return 250.0f + 105.0f * static_cast<float>(box);
}

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

// The page takes every first-finger touch but those that go down on a box, which the box's own edit field
// takes; a second finger is taken and ignored.
class CouponInputLayer::Page : public eng::Layer {
  public:
    explicit Page(CouponInputLayer& owner) : owner_(owner) {}

    bool onTouchBegan(const eng::Touch& touch) override {
        if (touch.id != 0) {
            return true;
        }
        for (int box = 0; box < kBoxes; ++box) {
            const XBaseEditInputLayer* field = owner_.editField(box);
            // A field that is missing, hidden or without an edit box is skipped, so a touch at its
            // place stays with the page.
            if (field && field->isVisible() && field->editBox() && field->editBox()->hitTest(touch.location)) {
                owner_.editInputTouched(box);
                return false;
            }
        }
        return true;
    }

  private:
    CouponInputLayer& owner_;
};

CouponInputLayer::CouponInputLayer(eng::Node& parent, XBasePopupWindowDelegate* owner)
    : PopupWindowPage(parent, owner) {}

CouponInputLayer::~CouponInputLayer() {
    // The page holds a reference to this object and may still be held by the node tree, so its
    // touches must stop before the owner is gone.
    if (page_) {
        page_->setTouchEnabled(false);
    }
}

void CouponInputLayer::createPopCouponInput() {
    // The page is created while the arguments are evaluated, which is why page_ can be used below.
    XBasePopupWindow* window = openWindow(createPopCouponInputLayer(), {.buttonMode = 1,
                                                                        .kind = 2,
                                                                        .touchDelay = 0,
                                                                        .z = 100,
                                                                        .title = text("couponinputlayer_000"),
                                                                        .message = "",
                                                                        .shadow = false});
    window->setLabelButton1(text("common_128"));
    page_->setTouchEnabled(true, 0, true);
    editingFinished_ = true;
}

eng::RefPtr<eng::Node> CouponInputLayer::createPopCouponInputLayer() {
    page_ = eng::makeRef<Page>(*this);
    Page& page = *page_;
    ui::addSprite(page, "Game/option_shadow.png", {.at = {400, 290}});
    for (int box = 0; box < kBoxes; ++box) {
        const float x = boxX(box);
        ui::addSprite(page, "Common/coupon_input_window.png", {.at = {x, kBoxY}, .tag = box});
        // The sprite above is placed in page coordinates, while the field gets its place converted
        // by getWindowX and getWindowY.
        fields_[static_cast<size_t>(box)] = XBaseEditInputLayer::create(
            this, "Common/coupon_input.png", getWindowX(x), getWindowY(kBoxY), "", 17, kBoxCharacters, true);
        // A failed creation leaves the slot null, so each loop over the fields has to check for
        // it.
        if (fields_[static_cast<size_t>(box)]) {
            page.addChild(fields_[static_cast<size_t>(box)], 1);
        }
    }
    ui::addLabel(page, text("couponinputlayer_001"), {.at = {400, 235}, .size = 17});
    const char* const hints[] = {"couponinputlayer_002", "couponinputlayer_003", "couponinputlayer_004"};
    for (int line = 0; line < 3; ++line) {
        ui::addLabel(page, text(hints[line]),
                     {.at = {212, 285.0f + 20.0f * static_cast<float>(line)},
                      .size = 15,
                      .anchor = ui::kLeft,
                      .align = eng::TextAlignment::Left,
                      .color = {80, 180, 50}});
    }
    return page_;
}

// Joins in box order without a separator, so an empty box leaves no trace: "AB", "" and "CD" give
// "ABCD".
std::string CouponInputLayer::joinedText() const {
    std::string code;
    for (const auto& field : fields_) {
        if (field) {
            code += field->getEditText();
        }
    }
    return code;
}

void CouponInputLayer::editInputTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    editingFinished_ = false;
}

// The length is summed over all boxes whichever one ended, so a null from fieldOf does no harm.
void CouponInputLayer::inputDone(XBaseEditInputLayer* /*field*/) {
    size_t length = 0;
    for (const auto& field : fields_) {
        if (field) {
            length += field->getEditText().size();
        }
    }
    if (length == kCodeLength && window()) {
        window()->setLabelButton1(text("common_128"));
    }
}

// The window's own result is replaced by the joined text. It is passed on at whatever length it
// has, so the owner can receive a short or empty code.
void CouponInputLayer::popupButton1Touched(XBasePopupWindow* window, const PopupResult& /*result*/) {
    if (owner()) {
        owner()->popupButton1Touched(window, {.text = joinedText()});
    }
}

// With an owner, closing is left to it; without one, the page closes itself.
void CouponInputLayer::popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& /*result*/) {
    if (owner()) {
        owner()->popupCloseButtonTouched(window, {});
    } else {
        close();
    }
}

void CouponInputLayer::popupClosePop(XBasePopupWindow* window, const PopupResult& result) {
    if (page_) {
        page_->setTouchEnabled(false);
    }
    // After these resets joinedText returns an empty string, so the code has to be read before the
    // window closes.
    page_.reset();
    for (auto& field : fields_) {
        field.reset();
    }
    editingFinished_ = true;
    PopupWindowPage::popupClosePop(window, result);
}

XBaseEditInputLayer* CouponInputLayer::fieldOf(const eng::EditBox* editBox) const {
    for (const auto& field : fields_) {
        if (field && field->editBox() == editBox) {
            return field.get();
        }
    }
    return nullptr;
}

void CouponInputLayer::XBaseEditBoxEditingDidBegin(eng::EditBox* /*editBox*/) {
    editingFinished_ = false;
}

void CouponInputLayer::XBaseEditBoxEditingDidEnd(eng::EditBox* editBox) {
    editingFinished_ = true;
    inputDone(fieldOf(editBox));
}

// Return does the same as the end of editing. Getting both for one edit is harmless, as the steps
// only set the flag and recheck the length.
void CouponInputLayer::XBaseEditBoxReturn(eng::EditBox* editBox) {
    editingFinished_ = true;
    inputDone(fieldOf(editBox));
}
