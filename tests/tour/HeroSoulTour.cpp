// The soul tab's rows: a hero with worn souls and unworn ones (the chosen slot offers absorb and take-off), an
// empty slot that a soul fits, a locked slot, the take-off refused with eight unworn souls, the soul picker
// with a clashing soul chosen, and the absorber for a grade 5 and a grade 6 soul.
#include "Common/popups/SoulAbsorberRootLayer.h"
#include "Tour.h"
#include "data/state/UserGameInfo.h"
#include "hero/SoulBagRootLayer.h"
#include "hero/SoulEquipRootLayer.h"
#include "support/RunningRootLayer.h"

namespace {

xOwnItem soul(std::int32_t templateNo, std::int32_t serial, std::int32_t experience) {
    return {.on = templateNo * 1000 + serial, .in = templateNo, .cnt = 1, .xp = experience};
}

// A paladin of level 30 (six slots open) wearing a grade 1 soul of attack and a grade 5 soul of magic and life;
// seven souls unworn, of every grade.
void soulPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.ofn = 9999;
    xOwnHero main{.hn = 3, .lv = 30};
    main.soul[0] = 90001001;
    main.soul[1] = 90009001;
    player.ownHeroes = {main, {.hn = 21, .lv = 8}};
    player.ownItems = {soul(90001, 1, 120), soul(90009, 1, 4100), soul(90002, 1, 30),
                       soul(90003, 1, 0),   soul(90012, 1, 900),  soul(90005, 1, 260),
                       soul(90010, 1, 0),   soul(90006, 1, 0),    soul(90004, 1, 75)};
    player.slotDisks = {{.on = 90002001}, {.on = 90003001}, {.on = 90012001}, {.on = 90005001},
                        {.on = 90010001}, {.on = 90006001}, {.on = 90004001}};
    player.ownItemsChanged();
}

void eightUnworn(pictures::Stage& stage) {
    soulPlayer(stage);
    ex_pUserGameInfo->ownItems.push_back(soul(90007, 1, 0));
    ex_pUserGameInfo->slotDisks.push_back({.on = 90007001});
    ex_pUserGameInfo->ownItemsChanged();
}

template <typename Then>
tour::Row onTab(const char* name, int slot, void (*prepare)(pictures::Stage&), Then then) {
    return {name,
            [slot, prepare, then](pictures::Stage& stage) {
                prepare(stage);
                eng::Director::instance().replaceScene(
                    scenes::build(scenes::SoulEquip{.originScene = 11, .heroNo = 3, .slotType = slot}));
                stage.run(0.5);
                if (auto* tab = runningRootLayer<SoulEquipRootLayer>()) {
                    then(*tab);
                }
                stage.run(0.5);
            },
            Scene::SoulEquip};
}

const tour::Rows heroSoulRows({
    tour::screen("soul_tab", scenes::SoulEquip{.originScene = 11, .heroNo = 3, .slotType = 1, .flag = true}, 1.0,
                 soulPlayer),
    tour::screen("soul_tab_empty_slot", scenes::SoulEquip{.originScene = 11, .heroNo = 3, .slotType = 2}, 0.5,
                 soulPlayer),
    tour::screen("soul_tab_locked_slot", scenes::SoulEquip{.originScene = 11, .heroNo = 3, .slotType = 7}, 0.5,
                 soulPlayer),
    onTab("soul_tab_take_off_refused", 0, eightUnworn,
          [](SoulEquipRootLayer& tab) { tab.unEquipButtonTouched(SoulEquipRootLayer::kUnequipTag); }),
    onTab("soul_picker", 2, soulPlayer,
          [](SoulEquipRootLayer& tab) {
              tab.equipButtonTouched(SoulEquipRootLayer::kEquipTag);
              if (SoulBagRootLayer* picker = tab.picker()) {
                  // The grade 6 soul shares life with the worn grade 5 soul.
                  picker->soulSlotTouched(SoulBagRootLayer::kEntryTagBase + 2);
              }
          }),
    onTab("soul_absorber_grade5", 1, soulPlayer,
          [](SoulEquipRootLayer& tab) { tab.absorberButtonTouched(SoulEquipRootLayer::kAbsorbTag); }),
    onTab("soul_absorber_fodder", 0, soulPlayer,
          [](SoulEquipRootLayer& tab) {
              tab.absorberButtonTouched(SoulEquipRootLayer::kAbsorbTag);
              if (SoulAbsorberRootLayer* absorber = tab.absorber()) {
                  absorber->soulSlotTouched(SoulAbsorberRootLayer::kFodderTagBase);
              }
          }),
    onTab("soul_absorber_question", 1, soulPlayer,
          [](SoulEquipRootLayer& tab) {
              tab.absorberButtonTouched(SoulEquipRootLayer::kAbsorbTag);
              if (SoulAbsorberRootLayer* absorber = tab.absorber()) {
                  absorber->soulSlotTouched(SoulAbsorberRootLayer::kFodderTagBase + 4);
                  absorber->mainButtonTouched(SoulAbsorberRootLayer::kMainButtonTag);
              }
          }),
});

}  // namespace
