/*
 * Ties five popup windows to the map, with one set of handlers for each window. The map opens a
 * window through a forwarding call; the window's buttons then come back through its handlers,
 * which settle the matter here by closing the window, asking a question or moving to the shop, or
 * hand the outcome to the Host. The windows live as long as this object and are reopened rather
 * than rebuilt, so one that has closed can still be asked to act, as the ruby question does.
 */
#include "ruins/RuinMapWindows.h"

#include "Common/XBaseLayer.h"
#include "Common/popups/DailyPurchasePopup.h"
#include "ruins/RuinPage.h"
#include "support/TextFormat.h"

namespace ruins {
namespace {

constexpr int kRubyShop = 22;
constexpr float kFade = 0.2f;

}  // namespace

// Members are built in the order of their declaration, so each handler set exists before the
// window that gets its address, and outlives it on destruction. The handlers look up the window
// pointers when they run, which is why they can name windows built later. The opening reports an
// index and gets 1 added (index 0 becomes ruin 1), while the upgrade's count is passed on
// unchanged.
RuinMapWindows::RuinMapWindows(const RuinRealm& realm, XBaseLayer& map, Host host)
    : map_(map),
      host_(std::move(host)),
      fuelEvents_({.closed = [this](const PopupResult&) { host_.closed(); },
                   .button1 = [this](const PopupResult& result) { fuelPurchased(result); },
                   .rubyLack = [this](int missing) { rubyLack(*fuel_, missing); }}),
      openEvents_({.closed = [this](const PopupResult&) { host_.closed(); },
                   .button1 = [this](const PopupResult& result) { host_.opened(result.count + 1); },
                   .rubyLack = [this](int missing) { rubyLack(*open_, missing); },
                   .useRuby = [this](int cost) { askOpenForRuby(cost); }}),
      upgradeEvents_({.closed = [this](const PopupResult&) { host_.closed(); },
                      .button1 =
                          [this](const PopupResult& result) {
                              // The Host hears of the new level while the window is still open;
                              // the close follows.
                              host_.upgraded(result.count);
                              upgrade_->close();
                          },
                      .rubyLack = [this](int missing) { rubyLack(*upgrade_, missing); }}),
      occupationEvents_(
          {.closed = [this](const PopupResult&) { host_.closed(); },
           .button1 = [this](const PopupResult&) { askRetake(); },
           .button2 =
               [this](const PopupResult&) {
                   occupation_->close();
                   // No ruin number goes along: the map explores its own selected ruin, so that
                   // selection has to match the ruin this window was opened for.
                   host_.explore();
               },
           .userInfo = [this](int userNo, std::string_view name) { showUser(*occupation_, userNo, name); }}),
      guardianEvents_({.closed = [this](const PopupResult&) { host_.closed(); },
                       .button1 =
                           [this](const PopupResult&) {
                               guardian_->close();
                               host_.explore();
                           },
                       .userInfo = [this](int userNo, std::string_view name) { showUser(*guardian_, userNo, name); }}),
      fuel_(realm.fuelPopup(map, &fuelEvents_)),
      open_(realm.windows.open(map, &openEvents_)),
      upgrade_(realm.windows.upgrade(map, &upgradeEvents_)),
      occupation_(realm.windows.occupation(map, &occupationEvents_)),
      guardian_(realm.windows.guardian(map, &guardianEvents_)) {}

// Defined here because the header merely declares DailyPurchasePopup, and the unique_ptr needs the
// complete type to delete it.
RuinMapWindows::~RuinMapWindows() = default;

void RuinMapWindows::openFuel() {
    fuel_->open(nullptr);
}

// Takes an index counted from 0, unlike the ruin numbers of the calls below: ruin 4 is opened with
// 3.
void RuinMapWindows::openRuinOpen(int index) {
    open_->createPopRuinOpen(index);
}

void RuinMapWindows::openUpgrade(int ruinNo) {
    upgrade_->createPopRuinUpgrade(ruinNo);
}

void RuinMapWindows::openOccupation(int ruinNo) {
    occupation_->open(ruinNo);
}

void RuinMapWindows::openGuardian(int ruinNo) {
    guardian_->open(ruinNo);
}

bool RuinMapWindows::isOpen() const {
    return fuel_->isOpen() || open_->isOpen() || upgrade_->isOpen() || occupation_->isOpen() || guardian_->isOpen();
}

bool RuinMapWindows::closeByBackKey() {
    // The chain stops at the first window that takes the key, so one press closes no more than
    // one.
    return fuel_->closeByBackKey() || open_->closeByBackKey() || upgrade_->closeByBackKey() ||
           occupation_->closeByBackKey() || guardian_->closeByBackKey();
}

void RuinMapWindows::onEnterForeground() {
    occupation_->onEnterForeground();
    guardian_->onEnterForeground();
}

// Button 1 of the fuel window has two outcomes, told apart by the code; whatever is not
// kNothingLeft counts as a purchase.
void RuinMapWindows::fuelPurchased(const PopupResult& result) {
    if (result.code == DailyPurchasePopup::kNothingLeft) {
        // Nothing is left today: the ruby shop, where a higher VIP degree buys more.
        fuel_->close();
        map_.sceneMoveBySceneNo(kRubyShop, kFade);
        return;
    }
    host_.fuelBought();
}

// The amount is the shortfall, not the price: with 30 ruby against a price of 50 it is 20.
void RuinMapWindows::rubyLack(PopupWindowPage& window, int missing) {
    window.close();
    prompts::showRubyShortage(map_, missing);
}

// The missing opening items are paid in ruby only once the player agrees.
void RuinMapWindows::askOpenForRuby(int cost) {
    // Closing leaves the popup's index and price in place, so the confirmed opening still knows
    // its ruin and what to charge. Any other answer spends nothing.
    open_->close();
    map_.messages().show(
        {.text = support::formatText(text("explorescene_004"), cost), .button = text("explorescene_005")},
        [this](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                open_->ruinOpenInstant();
            }
        });
}

void RuinMapWindows::askRetake() {
    // The qualifier is needed: inside this method the plain name would find the member itself.
    ruins::askRetake(map_, {.ruinNo = occupation_->ruinNo(),
                            .closeOccupation = [this] { occupation_->close(); },
                            .attack = [this](AttackType attack) { host_.retake(attack); },
                            .back = host_.back});
}

void RuinMapWindows::showUser(PopupWindowPage& window, int userNo, std::string_view name) {
    // A number below 1 stands for no player, and the window stays open.
    if (userNo < 1) {
        return;
    }
    window.close();
    host_.userInfo(userNo, std::string(name));
}

}  // namespace ruins
