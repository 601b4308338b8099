// The maps of other players' ruins in both realms, a plunder target's and a guild mate's, each with its list
// handed over; and their ruin windows over a screen: a guild mate's occupied ruin and a plunder target's ruin.
#include <memory>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Tour.h"
#include "airships/AirshipRealm.h"
#include "data/state/UserGameInfo.h"
#include "heaven/explore/HeavenRuinWindows.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "ruins/RuinPlunderPopup.h"
#include "ruins/RuinStatePopup.h"
#include "ruins/RuinVisitRootLayer.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/TextFormat.h"

namespace {

// Three ruins open: the second occupied by Corwin, the third shielded by Brisa; a Ruin Key and two crystals
// toward the fourth.
void ruinsPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.vde = 2;
    player.ui.mhlv = 60;
    player.ui.rb = 250;
    player.ui.dia = 40;
    player.ui.rafc = 3;
    player.ui.dfbc = 1;
    const auto now = static_cast<int32_t>(time_error_adjustment());
    for (int32_t number = 1; number <= 3; ++number) {
        xOpendRuinsData ruin;
        ruin.rn = number;
        ruin.lv = number == 1 ? 2 : 1;
        ruin.ert = 0;
        player.openedRuins.push_back(ruin);
    }
    xOpendRuinsData& occupied = *player.getOpenRuinsDataAtIndex(2);
    occupied.pun = 900006;
    occupied.pnick = "Corwin";
    occupied.pmhn = 6;
    occupied.art = now + 5 * 3600 + 125;
    xOpendRuinsData& guarded = *player.getOpenRuinsDataAtIndex(3);
    guarded.hun = 900007;
    guarded.hnick = "Brisa";
    guarded.hmhn = 4;
    guarded.set = now + 2 * 3600 + 7;
    player.ownItems.push_back({.on = 20105000, .in = 20105, .cnt = 1});
    player.ownItems.push_back({.on = 20015000, .in = 20015, .cnt = 2});
    player.ownItemsChanged();
}

// A popup of the map over the stage; the stage keeps it and its owner's handlers until the picture is taken.
// The popup is made as the realm's screens make it.
template <typename Popup>
tour::Row popupRow(const char* name, std::function<void(Popup&)> open,
                   std::shared_ptr<Popup> (*make)(eng::Node& parent, XBasePopupWindowDelegate* owner)) {
    return {name, [open, make](pictures::Stage& stage) {
                ruinsPlayer(stage);
                auto handlers = std::make_shared<WindowHandlers>(WindowHandlers::Handlers{});
                std::shared_ptr<Popup> popup = make(stage.root, handlers.get());
                open(*popup);
                stage.keep.emplace_back(handlers);
                stage.keep.emplace_back(popup);
                stage.run(0.4);
            }};
}

// Another player's six ruins as the ruin list answers them: the second shielded by Brisa, the fourth and the
// sixth occupied by Pip.
std::string otherRuins(int32_t userNo, const char* name, int32_t mainHero, const char* listKey = "ordl") {
    const auto now = static_cast<int32_t>(time_error_adjustment());
    std::string ruins;
    for (int32_t rn = 1; rn <= 6; ++rn) {
        const bool shielded = rn == 2;
        const bool occupied = rn == 4 || rn == 6;
        ruins += support::formatText(R"(%s{"rn":%d,"lv":%d,"ert":0,"pun":%d,"pnick":"%s","pmhn":%d,"art":%d,)"
                                     R"("hun":%d,"hnick":"%s","hmhn":%d,"set":%d})",
                                     rn == 1 ? "" : ",", rn, 1 + rn % 3, occupied ? 900001 : -1, occupied ? "Pip" : "",
                                     occupied ? 1 : -1, occupied ? now + 4 * 3600 : -1, shielded ? 900007 : -1,
                                     shielded ? "Brisa" : "", shielded ? 4 : -1, shielded ? now + 3 * 3600 : -1);
    }
    return support::formatText(R"({"uno":%d,"unm":"%s","mhn":%d,"mhlv":50,"%s":[%s]})", userNo, name, mainHero, listKey,
                               ruins);
}

// A map through the table of scenes, its list answer handed over and its opening played out.
// The list is made when the row runs, on the stage's clock.
template <typename Args>
tour::Row mapRow(const char* name, Args args, std::string (*list)(), int32_t command = 6031) {
    return {name,
            [args, list, command](pictures::Stage& stage) {
                ruinsPlayer(stage);
                ex_pSearchRuinListResultData.reset();
                ex_pSearchHeavenRuinListResultData.reset();
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(0.5);
                if (RuinVisitRootLayer* map = runningRootLayer<RuinVisitRootLayer>()) {
                    HttpResponsePacket answer = testing_support::handedAnswer("requestRuinList", command, list());
                    map->onHttpRequestCompleted(&client, &answer);
                    stage.run(1.5);
                }
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            Args::kScene};
}

// A guild mate's ruin and a target's, as their scenes hand them over.
const tour::Rows ruinRows({
    mapRow("ruin_plunder_map", scenes::RuinPlunder{.fromScene = 91, .slotNo = 1},
           [] { return otherRuins(900010, "Oona", 2); }),
    mapRow("ruin_help_map", scenes::RuinHelp{.memberUserNo = 900005}, [] { return otherRuins(900005, "Isolde", 2); }),
    popupRow<RuinHelpPopup>(
        "ruin_help",
        [](RuinHelpPopup& popup) { popup.createPopRuinHelpPopup(*ex_pUserGameInfo->getOpenRuinsDataAtIndex(2)); },
        [](eng::Node& parent, XBasePopupWindowDelegate* owner) {
            return std::make_shared<RuinHelpPopup>(airships::realm(), parent, owner);
        }),
    popupRow<RuinPlunderPopup>(
        "ruin_plunder",
        [](RuinPlunderPopup& popup) { popup.createPopRuinPlunderPopup(*ex_pUserGameInfo->getOpenRuinsDataAtIndex(2)); },
        [](eng::Node& parent, XBasePopupWindowDelegate* owner) {
            return std::make_shared<RuinPlunderPopup>(airships::realm(), parent, owner);
        }),
    mapRow(
        "heaven_ruin_plunder_map", scenes::HeavenRuinPlunder{.fromScene = 93, .slotNo = 1},
        [] { return otherRuins(900010, "Oona", 2, "ohrdl"); }, 6035),
    mapRow(
        "heaven_ruin_help_map", scenes::HeavenRuinHelp{.memberUserNo = 900005},
        [] { return otherRuins(900005, "Isolde", 2, "ohrdl"); }, 6035),
    popupRow<HeavenRuinHelpPopup>(
        "heaven_ruin_help",
        [](HeavenRuinHelpPopup& popup) {
            popup.createPopHeavenRuinHelpPopup(*ex_pUserGameInfo->getOpenRuinsDataAtIndex(2));
        },
        [](eng::Node& parent, XBasePopupWindowDelegate* owner) {
            return std::make_shared<HeavenRuinHelpPopup>(parent, owner);
        }),
    // An occupied ruin: the occupation plays over its picture.
    popupRow<HeavenRuinPlunderPopup>(
        "heaven_ruin_plunder",
        [](HeavenRuinPlunderPopup& popup) {
            popup.createPopHeavenRuinPlunderPopup(*ex_pUserGameInfo->getOpenRuinsDataAtIndex(2));
        },
        [](eng::Node& parent, XBasePopupWindowDelegate* owner) {
            return std::make_shared<HeavenRuinPlunderPopup>(parent, owner);
        }),
});

}  // namespace
