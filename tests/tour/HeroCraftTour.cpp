// The making popups over the equipment hub: crafting ready, with a material to find, and crafted; plating
// ready, and plated.
#include <functional>

#include "Tour.h"
#include "hero/EquipMakeRootLayer.h"
#include "hero/InventoryRootLayer.h"
#include "hero/PlatingRootLayer.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/CraftingPlayers.h"
#include "support/RunningRootLayer.h"

namespace {

// The hub on the weapon with a popup opened over it; `then` acts on the popup.
tour::Row popupRow(const char* name, std::function<void()> prepare, bool plating,
                   std::function<void(RecipePopupLayer&, pictures::Stage&)> then = {}) {
    // The lambda copies its captures, so it stays usable after popupRow has returned and its
    // parameters are gone.
    return {name,
            [prepare, plating, then](pictures::Stage& stage) {
                prepare();
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                // Held before the scene is built, so a request made while the hub or its popup
                // opens waits too, not just one sent by `then`.
                client.setHeld(true);
                // One flag picks the popup: plating false gives openMake true and openPlating
                // false, and true gives the reverse.
                eng::Director::instance().replaceScene(scenes::build(
                    scenes::Inventory{.heroNo = 3, .slotType = 11, .openMake = !plating, .openPlating = plating}));
                stage.run(0.8);
                // Calling an empty std::function throws, so `then` is tested along with the hub
                // and its popup.
                if (auto* hub = runningRootLayer<InventoryRootLayer>(); hub && hub->recipePopup() && then) {
                    then(*hub->recipePopup(), stage);
                }
                stage.run(0.5);
                // The client is shared by the rows: the queue is emptied while still held, then
                // the hold is lifted so it doesn't carry over.
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            Scene::Inventory};
}

// Takes the base popup type, so the crafting and the plating row can both use it.
void make(RecipePopupLayer& popup, pictures::Stage& stage) {
    popup.mainButtonTouched(RecipePopupLayer::kMainTag);
    stage.run(2.5);
}

const tour::Rows heroCraftRows({
    popupRow(
        "hero_craft", [] { testing_support::putCraftingPlayer(); }, false),
    popupRow(
        "hero_craft_find", [] { testing_support::putCraftingPlayer(1); }, false),
    popupRow(
        "hero_craft_preview", [] { testing_support::putCraftingPlayer(1); }, false,
        [](RecipePopupLayer& popup, pictures::Stage&) {
            // popupRow passes the base type; with another kind of popup the cast gives null and
            // nothing is touched.
            if (auto* craft = dynamic_cast<EquipMakeRootLayer*>(&popup)) {
                craft->completeItemTouched(EquipRecipePopup::kProductTag);
            }
        }),
    popupRow(
        "hero_craft_done", [] { testing_support::putCraftingPlayer(); }, false, make),
    popupRow(
        "hero_plating", [] { testing_support::putPlatingPlayer(); }, true),
    popupRow(
        "hero_plating_done", [] { testing_support::putPlatingPlayer(); }, true, make),
});

}  // namespace
