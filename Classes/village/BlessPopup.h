// The blessing of the day, taken from the event scene's blessing row: three grades side by side, each
// with its ruby price (or free), what the chosen grade gives, and a confirm button. A grade above the
// first may be locked by the player's VIP row. Confirming takes the price, grants the blessing to the
// player at once and reports it to the server; the owner hears popupButton1Touched after a blessing, with
// the honour gained as the result's count, and showRubyLackCutInPopup when rubies are short.
#pragma once

#include "Common/popups/PopupWindowPage.h"

class XBaseScrollLayerClip;
struct BlessInfoTemplate;

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

class BlessPopup : public PopupWindowPage {
  public:
    static constexpr int kGrades = 3;
    static constexpr int kBlessType = 1;

    BlessPopup(eng::Node& parent, XBasePopupWindowDelegate* delegate);
    ~BlessPopup() override;

    // Opens the window with grade 0 chosen; the list (may be null) stops scrolling.
    void createPopBless(XBaseScrollLayerClip* list);
    void blessPopTouched(int grade);
    // Shows the frame over the chosen grade, its values, and the button or the VIP notice.
    void refreshBlessInfo();

    int selectedGrade() const { return selected_; }
    // The table row of a grade (0 to 2); null when the tables lack it.
    static const BlessInfoTemplate* gradeRow(int grade);
    eng::Label* priceLabel(int grade) const;
    eng::LabelAtlas* rubyIcon(int grade) const;
    eng::Sprite* gradeImage(int grade) const;
    eng::Label* countLabel() const { return value1_; }
    eng::Label* honorLabel() const { return value2_; }
    eng::Label* vipNotice() const { return vipNotice_; }
    eng::Sprite* selectionFrame() const { return frame_; }

    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;

  private:
    class Page;
    eng::RefPtr<eng::Node> createPopBlessLayer();
    void requestApiTakeBless();

    int selected_ = 0;
    eng::RefPtr<Page> page_;
    eng::Sprite* grades_[kGrades] = {};
    eng::LabelAtlas* rubies_[kGrades] = {};
    eng::Label* prices_[kGrades] = {};
    eng::Sprite* frame_ = nullptr;
    eng::Label* value1_ = nullptr;
    eng::Label* value2_ = nullptr;
    eng::Label* vipNotice_ = nullptr;
};
