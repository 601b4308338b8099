// The bag's rows: the plain bag on an item of a stack (and its sale question), on a weapon that can change (with
// its window open), on a dragon stone and on a locked box, with the question of buying boxes and the notice of a
// page's free one; and the picker of a weapon slot.
#include "Tour.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "hero/BagRootLayer.h"
#include "hero/WeaponChangePopup.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

xOwnItem owned(std::int32_t templateNo, std::int32_t serial, std::int32_t count = 1) {
    return {.on = templateNo * 1000 + serial, .in = templateNo, .cnt = count};
}

// A player well into the story: a full page and a bit, a stack of 120, weapons of two tiers (one plated and
// strengthened), armour, scrolls, a change ticket and two dragon stones.
void bagPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.ofn = 9999;
    player.ui.osc = 35;
    player.ui.rb = 250;
    player.ownHeroes = {{.hn = 3, .lv = 12, .eqw = 10000000}};
    xOwnItem runed = owned(10021, 0);
    runed.de = 7;
    runed.plv = 2;
    xOwnItem stone = owned(61002, 0);
    stone.dslv = 5;
    stone.dsp1t = 1;
    stone.dsp1v = 14;
    stone.dsp2t = 7;
    stone.dsp2v = 180;
    player.ownItems = {owned(10000, 0),    owned(10000, 1),
                       owned(10010, 0),    owned(10001, 0),
                       owned(10003, 0),    runed,
                       owned(10005, 0),    owned(10006, 0),
                       owned(10008, 0),    owned(20001, 0, 7),
                       owned(20007, 0, 2), owned(20072, 0, 120),
                       owned(20076, 0, 9), owned(30003, 0, 2),
                       owned(40001, 0, 1), stone,
                       owned(61004, 0)};
    player.ownItemsChanged();
}

tour::Row bagWith(const char* name, int selectTag, void (*then)(BagRootLayer&) = nullptr) {
    return {
        name,
        [selectTag, then](pictures::Stage& stage) {
            bagPlayer(stage);
            eng::Director::instance().replaceScene(scenes::build(scenes::Bag{.fromScene = 0, .selectTag = selectTag}));
            stage.run(0.5);
            if (auto* bag = runningRootLayer<BagRootLayer>(); bag && then) {
                then(*bag);
                stage.run(0.5);
            }
        },
        Scene::Bag};
}

const tour::Rows heroBagRows({
    bagWith("bag_stack", 11 * BagRootLayer::kTagsPerBox),
    bagWith("bag_weapon", 7 * BagRootLayer::kTagsPerBox),
    bagWith("bag_weapon_change", 7 * BagRootLayer::kTagsPerBox,
            [](BagRootLayer& bag) { bag.changeButtonTouched(BagRootLayer::kChangeTag); }),
    bagWith("bag_sell", 11 * BagRootLayer::kTagsPerBox,
            [](BagRootLayer& bag) { bag.sellButtonTouched(BagRootLayer::kActionTag); }),
    bagWith("bag_stone", 18 * BagRootLayer::kTagsPerBox),
    bagWith("bag_locked", 40 * BagRootLayer::kTagsPerBox),
    bagWith("bag_slot_purchase", 40 * BagRootLayer::kTagsPerBox,
            [](BagRootLayer& bag) { bag.sellButtonTouched(BagRootLayer::kActionTag); }),
    // Up to the last box of the page: the notice of the box that comes free with it.
    bagWith("bag_slot_page_end", 44 * BagRootLayer::kTagsPerBox,
            [](BagRootLayer& bag) {
                bag.sellButtonTouched(BagRootLayer::kActionTag);
                testing_support::tapLabel(ex_pLanguageDic->text("bagscene_009"), 1);
            }),
    tour::screen("bag_picker",
                 scenes::Bag{
                     .fromScene = 11, .selectTag = 0, .heroNo = 3, .heroLevel = 12, .heroJob = 1, .slotType = 11},
                 0.5, bagPlayer),
});

}  // namespace
