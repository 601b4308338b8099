// The daily purchases, one mechanism with four descriptions: the village's gold box (rubies for gold) and
// potion (rubies for energy), the exploration map's fuel (rubies for one unit of airship fuel) and the heaven
// exploration map's fuel (one unit of heaven fuel, without a daily limit). A window shows the
// animation over a turning light, the buys left today, the price and gain of the next one, and one button. A purchase
// is applied to the player at once, plays the animation's "open" section with a rising icon and is reported to the
// server; the window's button rests until both have run. The screen makes each popup once and hears the window's
// events: popupButton1Touched with the code kNothingLeft when nothing is left today (the ruby shop), kBought and the
// gold, energy or fuel gained as the count after a purchase; showRubyLackCutInPopup with the missing rubies;
// and the close.
#pragma once

#include <cstdint>
#include <string>

#include "Common/popups/PopupWindowPage.h"
#include "data/rules/DailyPurchases.h"
#include "engine/animation/AnimationNode.h"

class xUserGameInfo;
class xTemplateData;
class XBaseScrollLayerExt;
class XBaseTakeIconLabelLayer;
class XBaseTutorialUI;

namespace eng {
class Label;
class Sprite;
}  // namespace eng

using DailyPurchaseOffer = rules::DailyPurchaseOffer;

class DailyPurchasePopup : public PopupWindowPage, private eng::AnimationListener {
  public:
    // The kinds are the shared rule's.
    using Kind = rules::DailyPurchase;
    // The codes of button 1's result.
    enum Code { kBought = 0, kNothingLeft = 1 };

    // The offer of the next purchase for the player's state and the tables.
    static DailyPurchaseOffer offer(Kind kind, const xUserGameInfo& player, const xTemplateData& store);
    // Applies one purchase to the player: the count of the day, the rubies and the gold, energy or fuel.
    static void apply(Kind kind, xUserGameInfo& player, const xTemplateData& store, const DailyPurchaseOffer& offer);

    DailyPurchasePopup(Kind kind, eng::Node& parent, XBasePopupWindowDelegate* delegate);
    ~DailyPurchasePopup() override;

    // Opens the window; the view (may be null) stops scrolling sideways.
    void open(XBaseScrollLayerExt* view);
    // Recomputes the offer and redraws the lines, the price and the button label.
    void refresh();

    Kind kind() const { return kind_; }
    const DailyPurchaseOffer& current() const { return offer_; }
    bool isOpening() const { return opening_; }
    bool isClosing() const { return closing_; }
    eng::AnimationNode* animation() const { return animation_.get(); }
    eng::Label* leftLabel() const { return leftLabel_; }
    eng::Label* offerLabel() const { return offerLabel_; }
    eng::Label* priceLabel() const { return priceLabel_; }
    eng::Sprite* pricePlate() const { return pricePlate_; }
    XBaseTakeIconLabelLayer* takeIcon() const { return takeIcon_.get(); }
    XBaseTutorialUI* tutorial() const { return tutorial_.get(); }

    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) override;

    // The texts, art and request that tell them apart.
    struct Description;

  private:
    const Description& description() const;
    eng::RefPtr<eng::Node> createPage();
    void OnAnimSectionEnd(int id, const std::string& section) override;
    void fireTutorial(const char* name);

    Kind kind_;
    DailyPurchaseOffer offer_;
    bool opening_ = false;
    bool closing_ = false;
    eng::RefPtr<eng::AnimationNode> animation_;
    eng::Label* leftLabel_ = nullptr;
    eng::Label* offerLabel_ = nullptr;
    eng::Label* priceLabel_ = nullptr;
    eng::Sprite* pricePlate_ = nullptr;
    eng::Sprite* rubyIcon_ = nullptr;
    eng::RefPtr<XBaseTakeIconLabelLayer> takeIcon_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};

// The two descriptions under the names the village knows them by.
class GoldBoxPopup : public DailyPurchasePopup {
  public:
    GoldBoxPopup(eng::Node& parent, XBasePopupWindowDelegate* delegate)
        : DailyPurchasePopup(Kind::GoldBox, parent, delegate) {}
    void createPopGoldBox(XBaseScrollLayerExt* view) { open(view); }
};

class PotionPopup : public DailyPurchasePopup {
  public:
    PotionPopup(eng::Node& parent, XBasePopupWindowDelegate* delegate)
        : DailyPurchasePopup(Kind::Potion, parent, delegate) {}
    void createPopPotion(XBaseScrollLayerExt* view) { open(view); }
};

// The exploration map's fuel: the map refreshes its fuel count and recharge after each purchase.
class FuelPopup : public DailyPurchasePopup {
  public:
    FuelPopup(eng::Node& parent, XBasePopupWindowDelegate* delegate)
        : DailyPurchasePopup(Kind::Fuel, parent, delegate) {}
    void createPopFuel() { open(nullptr); }
};

// The heaven exploration map's fuel: the map recomputes the fuel's recovery after each purchase.
class HeavenFuelPopup : public DailyPurchasePopup {
  public:
    HeavenFuelPopup(eng::Node& parent, XBasePopupWindowDelegate* delegate)
        : DailyPurchasePopup(Kind::HeavenFuel, parent, delegate) {}
    void createPopFuel() { open(nullptr); }
};
