// The village's side windows: the gold box and the potion of the day (with buys left and with none), the
// options, the blessing, the account-removal confirmation and the battle record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Common/SessionValues.h"
#include "Common/popups/DailyPurchasePopup.h"
#include "Common/popups/GameWithdrawPopup.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/widgets/AppRequests.h"
#include "Tour.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "network/gate/QuenGateNetwork.h"
#include "support/JavaSide.h"
#include "village/BlessPopup.h"
#include "village/CombatRecordPopup.h"
#include "village/OptionPopup.h"

namespace {

using tour::Row;

// An owner that lets every report pass.
struct Owner : XBasePopupWindowDelegate, XBasePopupDelegate {
    virtual ~Owner() = default;
    void endClosePop(eng::Node*, const PopupResult&) override {}
};

// The local static is built on first use and lives to the end of the process, so the raw pointer
// handed to each popup outlasts every row's stage.
Owner& owner() {
    static Owner instance;
    return instance;
}

// The activity's side as far as the options window asks it: the client's version.
struct VersionOnly final : JavaSide {
    bool callVoid(std::string_view, std::string_view, Args) override { return false; }
    std::optional<std::int32_t> callInt(std::string_view, std::string_view, Args) override { return std::nullopt; }
    std::optional<std::string> callString(std::string_view method, std::string_view, Args) override {
        // Only the version question gets an answer; any other string request returns nullopt, as
        // callInt does for each request.
        return method == "getClientVersion" ? std::optional<std::string>("1.4.2") : std::nullopt;
    }
};

// Hands back the same pointer it stores, so a row can build, keep and open a popup in one
// expression. The stage's share keeps the popup alive after the row's lambda returns, since the
// tour draws and inspects the tree only after that.
template <typename Popup>
std::shared_ptr<Popup> keep(pictures::Stage& stage, std::shared_ptr<Popup> popup) {
    stage.keep.emplace_back(popup);
    return popup;
}

// Each name becomes part of a test name and of a picture file, such as village_goldbox_popup_800
// and village_goldbox_popup_800x480.png. It therefore has to be unique and hold only letters,
// digits and underscores.
const tour::Rows sidePopupRows({
    {"village_goldbox_popup",
     [](pictures::Stage& stage) {
         ex_pUserGameInfo->ui.dcbc = 1;
         keep(stage, std::make_shared<GoldBoxPopup>(stage.root, &owner()))->createPopGoldBox(nullptr);
         // At 60 frames a second this steps 30 frames. The manual clock moves in whole
         // milliseconds, 16 a frame, so it gains 480 ms while the director is stepped by 0.5 s.
         stage.run(0.5);
     }},
    {"village_goldbox_popup_none_left",
     [](pictures::Stage& stage) {
         // Changes to the player need no undoing: each TourRun puts the fixture player in place
         // before the row and resets the state afterwards.
         ex_pUserGameInfo->ui.dcbc = 99;
         keep(stage, std::make_shared<GoldBoxPopup>(stage.root, &owner()))->createPopGoldBox(nullptr);
         stage.run(0.5);
     }},
    {"village_potion_popup",
     [](pictures::Stage& stage) {
         ex_pUserGameInfo->ui.dpbc = 0;
         keep(stage, std::make_shared<PotionPopup>(stage.root, &owner()))->createPopPotion(nullptr);
         stage.run(0.5);
     }},
    {"village_potion_popup_opening",
     [](pictures::Stage& stage) {
         ex_pUserGameInfo->ui.dpbc = 0;
         ex_pUserGameInfo->ui.rb = 1000;
         auto popup = keep(stage, std::make_shared<PotionPopup>(stage.root, &owner()));
         popup->createPopPotion(nullptr);
         // The purchase is reported to nobody here.
         setAppRequestPoster([](std::string_view, std::string, HttpSettle) {});
         // The press has to come while the silent poster is installed. That poster never calls its
         // HttpSettle, so the window is pictured with the purchase still unanswered.
         popup->popupButton1Touched(popup->window(), {});
         setAppRequestPoster({});
         stage.run(1.3);
     }},
    {"village_option_popup",
     [](pictures::Stage& stage) {
         // The number matches the id of the second zone below, Borealis.
         ex_nServerNo = 2;
         ex_QuenGate.zones = {{.id = "1", .name = "Aurora"}, {.id = "2", .name = "Borealis"}};
         VersionOnly java;
         // Has to be set before the window is created, which is when the version is asked for.
         setJavaSide(&java);
         auto popup = keep(stage, std::make_shared<OptionPopup>(stage.root, &owner()));
         popup->createPopOption(nullptr);
         // The object is a local of this lambda, so the global pointer must be cleared before the
         // row returns or it would dangle.
         setJavaSide(nullptr);
         popup->effectButtonTouched(OptionPopup::Effect);
         stage.run(0.5);
         // The zones are global and TourRun does not reset them, so they are emptied here for
         // later rows. The picture is drawn after this point.
         ex_QuenGate.zones.clear();
     }},
    {"village_withdraw_popup",
     [](pictures::Stage& stage) {
         auto popup = keep(stage, std::make_shared<GameWithdrawPopup>(stage.root, &owner()));
         popup->createPopGameWithdraw(nullptr, false);
         popup->gameWithdrawTouched(0);
         popup->gameWithdrawTouched(5);
         stage.run(0.5);
     }},
    {"village_bless_popup",
     [](pictures::Stage& stage) {
         // The first grade free, as some editions' tables have it.
         pictures::putRow(1, 1, BlessInfoTemplate{.blesstype = 1, .blessdegree = 1, .honor = 20, .count = 2});
         ex_pUserGameInfo->ui.vde = 5;
         auto popup = keep(stage, std::make_shared<BlessPopup>(stage.root, &owner()));
         popup->createPopBless(nullptr);
         popup->blessPopTouched(2);
         stage.run(0.5);
     }},
    {"village_bless_popup_vip_locked",
     [](pictures::Stage& stage) {
         ex_pUserGameInfo->ui.vde = 0;
         auto popup = keep(stage, std::make_shared<BlessPopup>(stage.root, &owner()));
         popup->createPopBless(nullptr);
         popup->blessPopTouched(1);
         stage.run(0.5);
     }},
    {"village_combat_record_popup",
     [](pictures::Stage& stage) {
         // This popup is a node, so the root layer owns it and keep is not needed. Order 100 puts
         // it above the backdrop at -10 and below the letterbox frame at 9999.
         stage.root.addChild(CombatRecordPopup::create(&owner()), 100);
         stage.run(0.5);
     }},
    {"village_combat_record_popup_presents",
     [](pictures::Stage& stage) {
         eng::RefPtr<CombatRecordPopup> popup = CombatRecordPopup::create(&owner());
         stage.root.addChild(popup, 100);
         popup->presentButtonTouched(CombatRecordPopup::kPresentTag);
         popup->list()->moveToPage(1);
         stage.run(0.8);
     }},
});

}  // namespace
