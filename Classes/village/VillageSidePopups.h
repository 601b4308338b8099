// The windows of the village's top icons and their reports: the gold box and the potion, the options and
// the account-removal confirmation that the options lead to. The village makes this part once with its
// scene; each window is made once and reopened on demand, and the village hears only what follows a close
// (a message, the ruby shop, the refreshed counters and icons), and the logout that the options lead to.
// Each window reports to handlers of its own, so its reports need no telling apart.
#pragma once

#include <memory>

#include "Common/popups/WindowHandlers.h"

class VillageRootLayer;
class DailyPurchasePopup;
class GoldBoxPopup;
class PotionPopup;
class OptionPopup;
class GameWithdrawPopup;

class VillageSidePopups {
  public:
    explicit VillageSidePopups(VillageRootLayer& village);
    virtual ~VillageSidePopups();
    VillageSidePopups(const VillageSidePopups&) = delete;
    VillageSidePopups& operator=(const VillageSidePopups&) = delete;

    // The top icons: ignored while the village holds its buttons.
    void openGoldBox();
    void openPotion();
    void openOption();
    // The option window's publisher logout, once its question is confirmed: the logout request.
    void logoutConfirmed();
    // A clean answer to the logout request: the publisher's SDK logs out.
    void logoutAnswered();
    // The stored settings of the account reset, then the restart at the update gate.
    void gameLoadingSceneMove();
    // The back key: closes the open window as its close button would, the options first; false when none is
    // open.
    bool closeForBackKey();

    GoldBoxPopup& goldBox() { return *goldBox_; }
    PotionPopup& potion() { return *potion_; }
    OptionPopup& option() { return *option_; }
    GameWithdrawPopup& withdraw() { return *withdraw_; }

  private:
    // The gold box's or the potion's button 1: a purchase, or nothing left today.
    void purchased(DailyPurchasePopup& popup, const PopupResult& result);
    void rubyLack(DailyPurchasePopup& popup, int missing);
    void purchaseClosed();
    void optionClosed(int code);
    void withdrawClosed(bool confirmed);

    VillageRootLayer& village_;
    WindowHandlers goldBoxEvents_;
    WindowHandlers potionEvents_;
    WindowHandlers optionEvents_;
    WindowHandlers withdrawEvents_;
    std::unique_ptr<GoldBoxPopup> goldBox_;
    std::unique_ptr<PotionPopup> potion_;
    std::unique_ptr<OptionPopup> option_;
    std::unique_ptr<GameWithdrawPopup> withdraw_;
};
