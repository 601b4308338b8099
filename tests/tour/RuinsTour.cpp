// The ruin windows of the scenes of other players' ruins, over a screen: a guild mate's occupied ruin and a
// plunder target's ruin.
#include <memory>

#include "Common/XBaseLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Tour.h"
#include "airships/AirshipRealm.h"
#include "data/state/UserGameInfo.h"
#include "network/ServerClock.h"
#include "ruins/RuinPlunderPopup.h"
#include "ruins/RuinStatePopup.h"
#include "support/RunningRootLayer.h"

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
template <typename Popup>
tour::Row popupRow(const char* name, std::function<void(Popup&)> open, void (*player)(pictures::Stage&) = ruinsPlayer) {
    return {name, [open, player](pictures::Stage& stage) {
                player(stage);
                auto handlers = std::make_shared<WindowHandlers>(WindowHandlers::Handlers{});
                auto popup = std::make_shared<Popup>(airships::realm(), stage.root, handlers.get());
                open(*popup);
                stage.keep.emplace_back(handlers);
                stage.keep.emplace_back(popup);
                stage.run(0.4);
            }};
}

// A guild mate's ruin and a target's, as their scenes hand them over.
const tour::Rows ruinRows({
    popupRow<RuinHelpPopup>("ruin_help",
                            [](RuinHelpPopup& popup) {
                                popup.createPopRuinHelpPopup(*ex_pUserGameInfo->getOpenRuinsDataAtIndex(2));
                            }),
    popupRow<RuinPlunderPopup>("ruin_plunder",
                               [](RuinPlunderPopup& popup) {
                                   popup.createPopRuinPlunderPopup(*ex_pUserGameInfo->getOpenRuinsDataAtIndex(2));
                               }),
});

}  // namespace
