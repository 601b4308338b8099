// The ruby shop (scene 22): six ruby products and the monthly product on one view, the VIP levels' pages on
// the other. On entry it reads the purchase bonus (1302); a purchase runs through the publisher's payment
// SDK, after which the server has credited the rubies and the shop reads the new totals (1105). The bonus,
// VIP and monthly rules are data/rules/RubyShop.h, which the local server applies too.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/scenes/BuildingArgs.h"
#include "building/rubyshop/AgeCheckPopup.h"
#include "building/rubyshop/MonthlyRubyPopup.h"
#include "data/rules/RubyShop.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class XBaseNpcCutIn;
class XBaseScrollLayerExt;

class VIPRubyChargeLayer : public XBaseLayer, public MonthlyRubyPopupDelegate, public AgeCheckPopupDelegate {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kViewTag = 1;
    static constexpr int kFirstProductTag = 2;
    static constexpr int kPreviousTag = 8;
    static constexpr int kNextTag = 9;
    static constexpr int kMonthlyTag = 16;
    static constexpr int kMonthlyZ = 7;
    static constexpr int kAgeCheckZ = 8;
    static constexpr const char* kPayEventTag = "requestPayAddInfo";
    static constexpr const char* kOwnRubyTag = "requestOwnRubyInfo";
    static constexpr const char* kPayDataTag = "payinfo";
    // The SDK's result waits this long, and a paid result as long again before the totals are read.
    static constexpr double kPayResultDelay = 0.2;
    static constexpr double kCreditWait = 2.0;

    enum class View { Vip = 0, Products = 1 };

    VIPRubyChargeLayer();
    ~VIPRubyChargeLayer() override;
    static eng::RefPtr<eng::Scene> scene(const scenes::RubyCharge& args);

    // The state a test or the tour reads.
    View view() const { return view_; }
    int vipPage() const { return vipPage_; }
    bool awaitsPayEvent() const { return waitingPayEvent_; }
    bool isPaying() const { return busy_ || waiting_; }
    bool eventActive() const { return eventActive_; }
    bool monthlyActive() const { return monthlyActive_; }
    int32_t monthlyDaysLeft() const { return monthlyDays_; }
    int32_t productBonus(int index) const { return bonus_[static_cast<size_t>(index)]; }
    const rules::RubyShopProducts& products() const { return products_; }
    MonthlyRubyPopup* monthlyPopup() const { return monthlyPopup_.get(); }
    AgeCheckPopup* ageCheckPopup() const { return ageCheck_.get(); }
    eng::Sprite* vipBadge() const { return badge_; }
    eng::Label* gaugeLabel() const { return gaugeLabel_; }
    eng::Label* rubyCountLabel() const { return rubyCount_; }
    eng::Label* priceLabel(int index) const { return priceLabels_[static_cast<size_t>(index)]; }
    XBaseScrollLayerExt* pageScroll() const { return pageScroll_.get(); }

    // The 1302 answer's effect: the bonus rates and event window at the answer's server time.
    void applyPayEvent(int32_t defaultRate, int32_t eventRate, int64_t start, int64_t end, int64_t now);

    void onViewSet(bool reset);
    void onArrowButtonTouched(int tag);
    void onRubyChargeButtonTouched(int tag);
    void onMonthlyRubyButtonTouched();
    // Shows the age check, as a store edition would before a purchase.
    void showAgeCheck();
    // The one-second step of the bonus event and the monthly product.
    void setMonthlyLimitTime();

    // JavaCallbacks: the SDK's result, on the main thread.
    void PELK_Pay_Return(int code, const char* message) override;
    // The store-receipt path: a store edition's purchase result with its proofs.
    void onBuyRubyResult(int result, int storeCode, const char* payCountry, const char* receipt, const char* signature,
                         const char* spare, const char* error) override;

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

    // MonthlyRubyPopupDelegate, AgeCheckPopupDelegate.
    void MonthlPopupXButtonTouched(MonthlyRubyPopup* popup) override;
    void MonthlPopupBuyButtonTouched(MonthlyRubyPopup* popup, const std::string& rubyText,
                                     const std::string& priceText) override;
    void popupAgeCheckClose(AgeCheckPopup* popup) override;
    void popupAgeCheckReplaceScene(AgeCheckPopup* popup) override;

  protected:
    void closeButtonTouched(int tag) override;
    bool onTouchBegan(const eng::Touch& touch) override;

  private:
    bool initLoadData();
    void onEnterTransitionDidFinish() override;
    void initBg();
    void initButtons();
    void initGageSprite();
    void initVIPInfo();
    void initRubyChargeSprite();

    void replaceRubyInfo();
    void setVipRubyState();
    void setVipInfo(int page);
    void setVipInfoVisible(bool visible);
    void setDisplayNpc(int page);
    void showBadge(eng::Sprite*& badge, int degree, eng::Vec2 at, int z);
    void setMonthlyEnd(int64_t end, int64_t now);
    void startMonthlyTimer();
    int32_t currentRate() const;

    void closeMonthlyPopup();
    bool guestRefused();
    void confirmPurchase(const std::string& message);
    void startPayment();
    void endPurchase();
    void requestOwnRubyInfo();
    void ownRubyAnswered(int32_t paid, int32_t free, int32_t monthlyEnd, int64_t now);
    void showPurchaseResult(int32_t gained);
    void receivePayResult(int valid, int32_t credited);
    void showMessage(const std::string& message, bool endsPurchase = true);
    std::string purchaseFilePath();
    void savePurchase();
    void deletePurchase();

    rules::RubyShopProducts products_;
    std::array<int32_t, rules::kRubyShopProducts> bonus_{};
    View view_ = View::Products;
    int vipPage_ = 0;
    int selected_ = -1;
    bool waitingPayEvent_ = true;
    bool busy_ = false;
    bool waiting_ = false;
    bool levelRose_ = false;
    bool monthlyPurchase_ = false;
    bool timerRunning_ = false;
    // The totals read after a store's proof was checked: the check's own popup has told the player.
    bool rereadAfterReceipt_ = false;

    rules::PayEvent payEvent_;
    int64_t eventSecondsLeft_ = 0;
    bool eventActive_ = false;
    int64_t monthlyEnd_ = 0;
    int64_t monthlySecondsLeft_ = 0;
    int32_t monthlyDays_ = 0;
    bool monthlyActive_ = false;
    bool monthlyLong_ = false;
    int32_t paidRuby_ = 0;
    int32_t freeRuby_ = 0;

    struct Receipt {
        int storeCode = 0;
        std::string payCountry;
        std::string receipt;
        std::string signature;
        int retries = 0;
    } receipt_;

    eng::RefPtr<MonthlyRubyPopup> monthlyPopup_;
    eng::RefPtr<AgeCheckPopup> ageCheck_;
    eng::RefPtr<XBaseNpcCutIn> npc_;
    eng::RefPtr<XBaseScrollLayerExt> pageScroll_;

    std::array<eng::Sprite*, rules::kRubyShopProducts> icons_{};
    std::array<eng::Sprite*, rules::kRubyShopProducts> eventMarks_{};
    std::array<eng::Label*, rules::kRubyShopProducts> rubyLabels_{};
    std::array<eng::Label*, rules::kRubyShopProducts> bonusLabels_{};
    std::array<eng::Label*, rules::kRubyShopProducts> priceLabels_{};
    eng::Label* hint_ = nullptr;
    eng::Label* viewCaption_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* doubleBanner_ = nullptr;
    eng::Label* rubyCount_ = nullptr;
    eng::Sprite* badge_ = nullptr;
    eng::Sprite* gaugeFill_ = nullptr;
    eng::Label* gaugeLabel_ = nullptr;
    eng::Label* pageText_ = nullptr;
    eng::Sprite* pageBadge_ = nullptr;
};
