// The emblem tab on a power emblem that a scroll of the bag raises, on one the market sells a scroll for,
// and its upgrade popup ready, with a material to find, and upgraded.
#include <functional>

#include "Tour.h"
#include "hero/EmblemMakeRootLayer.h"
#include "hero/EmblemRootLayer.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/EmblemPlayers.h"
#include "support/RunningRootLayer.h"

namespace {

// The caller's args choose the emblem and whether the upgrade popup opens; `then` receives the
// tab, not the popup, and has to fetch that itself.
tour::Row emblemRow(const char* name, std::function<void()> prepare, scenes::Emblem args,
                    std::function<void(EmblemRootLayer&, pictures::Stage&)> then = {}) {
    return {name,
            [prepare, args, then](pictures::Stage& stage) {
                // The player's state is set first, so the tab is built from it.
                prepare();
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(0.8);
                // A row without `then`, or one whose running layer isn't the emblem tab, just goes
                // on to the last run.
                if (auto* tab = runningRootLayer<EmblemRootLayer>(); tab && then) {
                    then(*tab, stage);
                }
                stage.run(0.5);
                // Requests still waiting are dropped here, before the hold ends, so none is left
                // for the next row.
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            Scene::Emblem};
}

const tour::Rows heroEmblemRows({
    emblemRow("hero_emblem", [] { testing_support::putEmblemPlayer(); }, {.heroNo = 3, .slideIn = true}),
    emblemRow("hero_emblem_shop", [] { testing_support::putEmblemPlayer(); }, {.heroNo = 3, .emblemKind = 42}),
    emblemRow("hero_emblem_popup", [] { testing_support::putEmblemPlayer(); }, {.heroNo = 3, .openUpgrade = true}),
    emblemRow("hero_emblem_popup_find", [] { testing_support::putEmblemPlayer(1); },
              {.heroNo = 3, .openUpgrade = true}),
    emblemRow(
        "hero_emblem_popup_done", [] { testing_support::putEmblemPlayer(); }, {.heroNo = 3, .openUpgrade = true},
        [](EmblemRootLayer& tab, pictures::Stage& stage) {
            // The popup may be null even with openUpgrade set, so it is checked before the press.
            if (tab.popup()) {
                tab.popup()->mainButtonTouched(RecipePopupLayer::kMainTag);
            }
            // Runs with or without a popup, so this row takes 0.8 + 2.5 + 0.5 = 3.8 seconds of
            // stage time, against 1.3 for the others.
            stage.run(2.5);
        }),
});

}  // namespace
