// The monthly ruby product's window over the ruby shop: its rubies, bonus and price, and what it pays each
// day. It shows the row the shop sells and hands a purchase back to the shop, which runs the payment.
#pragma once

#include <string>

#include "Common/widgets/ButtonLayer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
struct PayTemplate;
class MonthlyRubyPopup;

class MonthlyRubyPopupDelegate {
  public:
    virtual ~MonthlyRubyPopupDelegate() = default;
    virtual void MonthlPopupXButtonTouched(MonthlyRubyPopup* popup) = 0;
    // The rubies the product gives with its bonus, and its price, as the window shows them.
    virtual void MonthlPopupBuyButtonTouched(MonthlyRubyPopup* popup, const std::string& rubyText,
                                             const std::string& priceText) = 0;
};

class MonthlyRubyPopup : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = -1;
    static constexpr int kCloseTag = 1;
    static constexpr int kBuyTag = 2;

    MonthlyRubyPopup();
    // `monthly` is the ruby shop's monthly row; without one the window shows no product and buys nothing.
    static eng::RefPtr<MonthlyRubyPopup> create(MonthlyRubyPopupDelegate* delegate, const PayTemplate* monthly);

    void setRubyInfo(int defaultRate, int eventRate, bool eventActive);

    void onXButtonTouched();
    void onBuyBottonTouched();

    int bonus() const { return bonus_; }
    eng::Label* rubyLabel() const { return rubyLabel_; }
    eng::Label* bonusLabel() const { return bonusLabel_; }
    eng::Label* priceLabel() const { return priceLabel_; }
    eng::Label* infoLabel() const { return infoLabel_; }
    eng::Sprite* eventMark() const { return eventMark_; }

  private:
    void init(MonthlyRubyPopupDelegate* delegate, const PayTemplate* monthly);

    MonthlyRubyPopupDelegate* delegate_ = nullptr;
    const PayTemplate* monthly_ = nullptr;
    int bonus_ = 0;
    eng::Label* rubyLabel_ = nullptr;
    eng::Label* bonusLabel_ = nullptr;
    eng::Label* priceLabel_ = nullptr;
    eng::Label* infoLabel_ = nullptr;
    eng::Sprite* eventMark_ = nullptr;
};
