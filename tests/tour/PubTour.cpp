// The pub: the NPC's greeting; the list after it on a grade the honour does not reach yet, with new heroes; a
// dismissed hero to re-hire, a hired one, the honour help and a hire's confirmation.
#include "Tour.h"
#include "building/pub/PubHonorHelpPopup.h"
#include "building/pub/PubRootLayer.h"
#include "data/state/UserGameInfo.h"
#include "engine/Settings.h"
#include "support/RunningRootLayer.h"

namespace {

// A player with honour for three grades, one hired hero and one dismissed; the grade seen last was 2, so the
// third grade's heroes are new.
void pubPlayer() {
    ex_pUserGameInfo->ui.hr = 300;
    ex_pUserGameInfo->ui.mhlv = 12;
    ex_pUserGameInfo->ownHeroes.push_back({.hn = 22, .lv = 7, .pos = -1});
    ex_pUserGameInfo->firedHeroes.push_back({.hn = 25, .lv = 4});
    eng::Settings::shared().setInt("nLastHonorGrade", 2);
}

void selectHero(PubRootLayer& pub, int heroNo) {
    for (size_t i = 0; i < pub.list().entries.size(); ++i) {
        if (pub.list().entries[i].heroNo == heroNo) {
            pub.mercenaryIconSelect(static_cast<int>(i));
        }
    }
}

tour::Row pubRow(const char* name, bool greeting, std::function<void(PubRootLayer&, pictures::Stage&)> then) {
    return {name,
            [greeting, then](pictures::Stage& stage) {
                pubPlayer();
                PubRootLayer::PUB_CUTIN_WILL_SHOW = greeting;
                eng::Director::instance().replaceScene(scenes::build(scenes::Pub{}));
                stage.run(0.5);
                if (PubRootLayer* pub = runningRootLayer<PubRootLayer>(); pub && then) {
                    then(*pub, stage);
                    stage.run(0.5);
                }
            },
            Scene::Pub};
}

const tour::Rows pubRows({
    pubRow("pub_greeting", true, {}),
    pubRow("pub", false, {}),
    pubRow("pub_rehire", false, [](PubRootLayer& pub, pictures::Stage&) { selectHero(pub, 25); }),
    pubRow("pub_hired_hero", false, [](PubRootLayer& pub, pictures::Stage&) { selectHero(pub, 22); }),
    pubRow("pub_honor_help", false,
           [](PubRootLayer& pub, pictures::Stage&) { pub.pubHonorHelpButtonTouched(PubRootLayer::kHonorTag); }),
    pubRow("pub_hire_confirm", false,
           [](PubRootLayer& pub, pictures::Stage& stage) {
               selectHero(pub, 21);
               stage.run(0.2);
               pub.employButtonTouched(PubRootLayer::kHireTag);
           }),
});

}  // namespace
