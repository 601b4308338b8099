// The dragon stone tab and its popup on the screen itself, over the sample tables and texts, with the request
// queue held: the slots and their buttons, equipping and taking off, the popup's locks, a refine answered by
// hand, a strengthen's failure reward, the ruby shortage and the back key.
#include <optional>

#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/SceneTable.h"
#include "HeroScreenFixture.h"
#include "data/state/UserGameInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "hero/BagRootLayer.h"
#include "hero/DragonStonePopup.h"
#include "hero/DragonStoneRootLayer.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"

namespace hero::test {
namespace {

// The serial keeps two stones of one kind apart: kind 3 gives 61003000 and 61003001. Other
// properties stay unset, so a test that needs a second one writes it afterwards.
xOwnItem stone(int kind, int serial, int level) {
    xOwnItem item{.on = (61000 + kind) * 1000 + serial, .in = 61000 + kind, .cnt = 1};
    item.dslv = level;
    item.dsp1t = 1;
    item.dsp1v = 3 * level;
    return item;
}

// The tests call the screen's touch handlers directly and then let time run. Requests stay in the
// held queue, so an answer arrives just when a test hands one in, and the states before and after
// it can be checked apart.
class HeroDragonStoneScreen : public HeroScreenTest {
  protected:
    // The hub player three slots into the cave: a level 2 stone worn in slot 1 (its second property open),
    // one kind-2 stone and two kind-3 stones in the bag, three refine stones.
    void SetUp() override {
        // The base set-up has to come first, because the lines below change the player it
        // prepares.
        HeroScreenTest::SetUp();
        player().ui.lcudn = 12500;
        xOwnItem worn = stone(1, 0, 2);
        worn.dsp2t = 7;
        worn.dsp2v = 50;
        // The items are added to those the hub player already has, so bag sizes in the tests are
        // read from the player and not written as fixed numbers.
        for (const xOwnItem& item :
             {worn, stone(2, 0, 1), stone(3, 0, 1), stone(3, 1, 1), xOwnItem{.on = 20076000, .in = 20076, .cnt = 3}}) {
            player().ownItems.push_back(item);
        }
        player().ownHeroes[0].ds[0] = worn.on;
        // The list and the worn slot were written directly, so the player is told once after both,
        // before a screen reads them.
        player().ownItemsChanged();
    }
    // Slots count from zero, and -1 names no slot. The returned layer is valid until the screen
    // rebuilds itself, after which a test has to fetch the new one.
    DragonStoneRootLayer* openTab(int slot = -1) {
        return open<DragonStoneRootLayer>(scenes::DragonStone{.originScene = 11, .heroNo = 3, .slotType = slot});
    }
    // A button that was not created counts as not shown, so a test need not know whether the
    // screen hides it or leaves it out.
    static bool shown(ButtonSet::Button* button) { return button != nullptr && button->isVisible(); }
};

TEST_F(HeroDragonStoneScreen, EachSlotOffersWhatFitsIt) {
    DragonStoneRootLayer* tab = openTab(4);
    ASSERT_NE(tab, nullptr);
    // Slot 5 is locked: chosen, with its condition and no button.
    EXPECT_EQ(tab->selectedSlot(), 4);
    EXPECT_EQ(tab->titleLabel()->string(), tab->info(0).slots[4].title);
    for (int tag : {DragonStoneRootLayer::kCaveTag, DragonStoneRootLayer::kEquipTag, DragonStoneRootLayer::kRefineTag,
                    DragonStoneRootLayer::kUnEquipTag}) {
        EXPECT_FALSE(shown(tab->button(tag))) << tag;
    }
    // Slot tags are the base plus the zero-based slot, so this chooses slot 1, where the worn
    // stone allows refining and taking off.
    tab->dragonStoneToggleTouched(DragonStoneRootLayer::kSlotTagBase + 0);
    EXPECT_TRUE(shown(tab->button(DragonStoneRootLayer::kRefineTag)));
    EXPECT_TRUE(shown(tab->button(DragonStoneRootLayer::kUnEquipTag)));
    tab->dragonStoneToggleTouched(DragonStoneRootLayer::kSlotTagBase + 2);
    EXPECT_TRUE(shown(tab->button(DragonStoneRootLayer::kEquipTag)));
    // The slot of the second hero, who wears nothing, has the same stones waiting; a hero change goes back to
    // slot 1, which is open and empty for that hero.
    ASSERT_TRUE(tab->lockSprite(0, 4)->isVisible());
    // Slot 3 was chosen for the first hero, so a selection of 0 afterwards shows that changing the
    // hero resets it.
    tab->scrollCharacterButtonTouched(1);
    EXPECT_EQ(tab->selectedSlot(), 0);
    EXPECT_EQ(tab->info(1).slots[0].state, rules::DragonStoneSlotState::Open);
    EXPECT_TRUE(shown(tab->button(DragonStoneRootLayer::kCaveTag)));
    EXPECT_FALSE(tab->figurePiece(0, 0)->isVisible());
    EXPECT_TRUE(tab->figurePiece(1, 0)->isVisible());
}

TEST_F(HeroDragonStoneScreen, TheCaveButtonOpensTheCaveWithNoFloorChosen) {
    const scenes::Builder<scenes::Cave> previous = scenes::builder<scenes::Cave>();
    std::optional<scenes::Cave> opened;
    // The replacement builder copies the arguments and returns an empty scene, so the test sees
    // what the cave would be opened with without building it.
    scenes::setBuilder<scenes::Cave>([&](const scenes::Cave& args) {
        opened = args;
        return eng::Scene::create();
    });
    DragonStoneRootLayer* tab = openTab(0);
    ASSERT_NE(tab, nullptr);
    tab->scrollCharacterButtonTouched(1);  // the second hero's first slot is open and empty
    ASSERT_TRUE(shown(tab->button(DragonStoneRootLayer::kCaveTag)));
    tab->undergroundButtonTouched(DragonStoneRootLayer::kCaveTag);
    run(0.5);
    // The builder is shared by the whole program and this one refers to a local variable. It is
    // put back before the checks below, since a failing ASSERT leaves the test at once.
    scenes::setBuilder<scenes::Cave>(previous);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->fromScene, sceneNumber(Scene::DragonStone));
    EXPECT_FALSE(opened->won);
    // A floor of -1 means that none is chosen, unlike 0, which could be read as a floor.
    EXPECT_EQ(opened->floor, -1);
    EXPECT_FALSE(opened->reset);
}

TEST_F(HeroDragonStoneScreen, OneFittingStoneIsWornAtOnceAndTwoOpenThePicker) {
    // Index 1 is slot 2, for which the bag holds exactly one stone, so there is nothing to pick.
    DragonStoneRootLayer* tab = openTab(1);
    ASSERT_NE(tab, nullptr);
    tab->equipButtonTouched(DragonStoneRootLayer::kEquipTag);
    // Equipping rebuilds the screen. From here on the old pointer may be compared but not used,
    // and the new layer must come up with the same slot chosen.
    DragonStoneRootLayer* rebuilt = after<DragonStoneRootLayer>(0.1);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, tab);
    EXPECT_EQ(player().ownHeroes[0].ds[1], 61002000);
    EXPECT_EQ(rebuilt->selectedSlot(), 1);
    EXPECT_EQ(rebuilt->chosenSlot().state, rules::DragonStoneSlotState::Equipped);
    // The stone is already worn in the player's records while its request still waits in the
    // queue: the change does not wait for the answer.
    EXPECT_EQ(client().queuedTasks(), 1u);

    // Slot 3 has two fitting stones, so the choice goes to the bag screen instead.
    rebuilt->dragonStoneToggleTouched(DragonStoneRootLayer::kSlotTagBase + 2);
    rebuilt->equipButtonTouched(DragonStoneRootLayer::kEquipTag);
    BagRootLayer* bag = after<BagRootLayer>();
    ASSERT_NE(bag, nullptr);
    const SCENEDATA top = XBaseSceneManager::create()->getTopStackData();
    EXPECT_EQ(top.sceneNo(), 52);
    // The chosen slot travels with the scene data as its zero-based index, 2 for slot 3.
    EXPECT_EQ(top.arg(4), 2);
}

TEST_F(HeroDragonStoneScreen, TakingOffWithAFullBagChangesNothing) {
    // The bag's size is set to the number of places in use, which leaves no room for the stone
    // that would come back.
    player().ui.osc = static_cast<int32_t>(player().slotItems.size());
    DragonStoneRootLayer* tab = openTab(0);
    ASSERT_NE(tab, nullptr);
    tab->unEquipButtonTouched(DragonStoneRootLayer::kUnEquipTag);
    run(0.2);
    EXPECT_EQ(player().ownHeroes[0].ds[0], 61001000);
    ASSERT_TRUE(tab->messages().isOpen());
    // The refusal comes before a request is made, so the queue stays empty and the stone stays
    // worn.
    EXPECT_EQ(client().queuedTasks(), 0u);
    tab->messages().closeByBackKey();
    // With room again the same touch succeeds. The slot then holds 0, and the stone, now in the
    // bag, makes it read StoneInBag and not Open.
    player().ui.osc = 40;
    tab->unEquipButtonTouched(DragonStoneRootLayer::kUnEquipTag);
    DragonStoneRootLayer* rebuilt = after<DragonStoneRootLayer>(0.1);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(player().ownHeroes[0].ds[0], 0);
    EXPECT_EQ(rebuilt->chosenSlot().state, rules::DragonStoneSlotState::StoneInBag);
}

TEST_F(HeroDragonStoneScreen, OneFreePropertyAlwaysStaysAndARefineKeepsTheLock) {
    DragonStoneRootLayer* tab = openTab(0);
    ASSERT_NE(tab, nullptr);
    tab->refineButtonTouched(DragonStoneRootLayer::kRefineTag);
    DragonStonePopup* popup = tab->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->openCount(), 2);
    // Two properties are open, so one lock is the most allowed. The first touch locks property 1;
    // the second would lock the last free one and is ignored.
    popup->refineSlotButtonTouched(DragonStonePopup::kPropertyTagBase + 0);
    popup->refineSlotButtonTouched(DragonStonePopup::kPropertyTagBase + 1);
    EXPECT_EQ(popup->lockMarks(), (std::array<int, 3>{1, 0, 0})) << "the second must stay free";
    EXPECT_EQ(popup->lockedCount(), 1);
    // Two of three stones for one lock, and its gold.
    EXPECT_EQ(popup->costLabel()->string(), "2 / 3");
    // The gold is noted before the touch because the price is taken at once, not when the answer
    // comes. Two of the three refine stones go at the same moment, leaving one.
    const int64_t gold = player().ui.gd;
    popup->refineButtonTouched(DragonStonePopup::kRefineTag);
    EXPECT_TRUE(popup->isBusy());
    EXPECT_EQ(player().getOwnItemAtItemNo(20076)->cnt, 1);
    EXPECT_EQ(player().ui.gd, gold - 3000);
    // The answer repeats the locked property unchanged, type 1 with 6, and gives the free one a
    // new type 8 with 3. The closed third property stays at zero.
    HttpResponsePacket answer = testing_support::handedAnswer(DragonStoneRootLayer::kRefineRequestTag, 4022,
                                                              R"({"p1t":1,"p1v":6,"p2t":8,"p2v":3,"p3t":0,"p3v":0})");
    tab->onHttpRequestCompleted(&client(), &answer);
    // Two steps of 0.3 seconds stand on either side of the half second: after the first nothing
    // has changed on the screen, after the second the effect runs.
    run(0.3);
    EXPECT_EQ(tab->popup(), popup) << "the result waits half a second";
    run(0.3);
    EXPECT_TRUE(popup->isEffectPlaying());
    run(1.5);
    const xOwnItem& refined = *player().getOwnItemAtOwnerItemNo(61001000);
    EXPECT_EQ(refined.dsp2t, 8);
    EXPECT_EQ(refined.dsp2v, 3);
    ASSERT_NE(tab->popup(), nullptr);
    // The popup is made anew after the effect, so the old pointer is merely compared. The lock
    // marks have to be carried over, or the next refine would reroll the property the player meant
    // to keep.
    EXPECT_NE(tab->popup(), popup);
    EXPECT_TRUE(tab->popup()->isRefineTab());
    EXPECT_EQ(tab->popup()->lockMarks(), (std::array<int, 3>{1, 0, 0}));
}

// A result belongs to the player's records as soon as its answer comes: a screen left before the popup shows
// it keeps it all the same, as the server does.
TEST_F(HeroDragonStoneScreen, ARefineIsKeptWhenTheScreenIsLeftBeforeThePopupShowsIt) {
    DragonStoneRootLayer* tab = openTab(0);
    ASSERT_NE(tab, nullptr);
    tab->refineButtonTouched(DragonStoneRootLayer::kRefineTag);
    ASSERT_NE(tab->popup(), nullptr);
    // Nothing is locked here, so both open properties change, and the checks at the end cover the
    // first one too.
    tab->popup()->refineButtonTouched(DragonStonePopup::kRefineTag);
    HttpResponsePacket answer = testing_support::handedAnswer(DragonStoneRootLayer::kRefineRequestTag, 4022,
                                                              R"({"p1t":5,"p1v":14,"p2t":8,"p2v":3,"p3t":0,"p3v":0})");
    tab->onHttpRequestCompleted(&client(), &answer);
    // The scene is replaced before any time has run, so the popup's half-second wait never ends on
    // this screen. The layer's pointer must not be used after this.
    eng::Director::instance().replaceScene(eng::Scene::create(), 0);
    run(1.5);
    // The stone is read from the player's records, which outlive the screen.
    const xOwnItem& refined = *player().getOwnItemAtOwnerItemNo(61001000);
    EXPECT_EQ(refined.dsp1t, 5);
    EXPECT_EQ(refined.dsp1v, 14);
    EXPECT_EQ(refined.dsp2t, 8);
    EXPECT_EQ(refined.dsp2v, 3);
}

TEST_F(HeroDragonStoneScreen, TheOwnTabIsMarkedAndAButtonSoundsOnce) {
    DragonStoneRootLayer* tab = openTab(0);
    ASSERT_NE(tab, nullptr);
    // The marker's top-left corner and the turning ring's centre, where this screen puts them.
    const eng::Sprite* marker = testing_support::findSprite(*tab, "Common/common_top_menu_select.png");
    const eng::Sprite* ring = testing_support::findSprite(*tab, "Common/common_top_menu_select_rotation.png");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(ring, nullptr);
    // The sprite's own box is carried into world coordinates, so the check holds whichever parent
    // the sprite hangs on. The top edge is maxY because y grows upwards.
    const eng::Rect markerBox = marker->nodeToWorldTransform().apply(eng::Rect{{0, 0}, marker->contentSize()});
    EXPECT_NEAR(markerBox.minX(), at(585, 5).x, 0.5);
    EXPECT_NEAR(markerBox.maxY(), at(585, 5).y, 0.5);
    const eng::Rect ringBox = ring->nodeToWorldTransform().apply(eng::Rect{{0, 0}, ring->contentSize()});
    EXPECT_NEAR(ringBox.midX(), at(630, 48).x, 0.5);
    EXPECT_NEAR(ringBox.midY(), at(630, 48).y, 0.5);
    // The refine button's own sound, and no other with it.
    audio.effects.clear();
    // The press goes through the button itself and not its handler, so a sound played by either
    // would be recorded. Comparing the whole list catches a second one.
    testing_support::pressButton(*tab->button(DragonStoneRootLayer::kRefineTag));
    ASSERT_NE(tab->popup(), nullptr);
    EXPECT_EQ(audio.effects, std::vector<std::string>{"Sound/item_equip.mp3"});
}

TEST_F(HeroDragonStoneScreen, AFailedStrengthenShowsTheRefineStonesItLeft) {
    DragonStoneRootLayer* tab = openTab(0);
    ASSERT_NE(tab, nullptr);
    // False opens the strengthen tab, and the three zeros are the lock marks, none of them set.
    tab->visibleDragonStoneLayerPopup(false, 0, 0, 0);
    ASSERT_FALSE(shown(tab->popup()->button(DragonStonePopup::kStrengthenTag))) << "level 26 needed";
    tab->popup()->closeButtonTouched(DragonStonePopup::kCloseTag);
    // Closing the popup rebuilds the screen, so the layer is fetched again before the level is
    // raised and the popup opened a second time.
    tab = after<DragonStoneRootLayer>(0.1);
    ASSERT_NE(tab, nullptr);
    player().ui.mhlv = 40;
    tab->visibleDragonStoneLayerPopup(false, 0, 0, 0);
    DragonStonePopup* popup = tab->popup();
    ASSERT_NE(popup, nullptr);
    popup->strengthenButtonTouched(DragonStonePopup::kStrengthenTag);
    ASSERT_TRUE(popup->isBusy());
    EXPECT_EQ(player().getOwnItemAtItemNo(20076)->cnt, 1) << "two for level 2";
    // The failure names the stone's unchanged level and values. Its three refine stones carry the
    // number of the stack already owned, so they join it: 3 held, 2 paid and 3 returned make 4.
    HttpResponsePacket answer = testing_support::handedAnswer(
        DragonStoneRootLayer::kStrengthenRequestTag, 4023,
        R"({"success":0,"stlv":2,"p1v":6,"p2v":50,"p3v":0,"fri":{"on":20076000,"in":20076,"cnt":3}})");
    tab->onHttpRequestCompleted(&client(), &answer);
    // This passes the half-second wait, so the reward is on show but the popup has not yet been
    // replaced.
    run(0.6);
    EXPECT_EQ(player().getOwnItemAtItemNo(20076)->cnt, 4);
    ASSERT_NE(popup->rewardCount(), nullptr);
    EXPECT_TRUE(popup->rewardCount()->isVisible());
    EXPECT_EQ(player().getOwnItemAtOwnerItemNo(61001000)->dslv, 2);
    run(1.2);
    ASSERT_NE(tab->popup(), nullptr);
    EXPECT_FALSE(tab->popup()->isRefineTab()) << "back on the strengthen tab";
}

TEST_F(HeroDragonStoneScreen, ShortRubiesNameTheCostAndTheRubiesHeldAndTheBackKeyClosesOnlyTheMessage) {
    // The text is set here with the price before the rubies held, so the check below also proves
    // the order in which the numbers are passed.
    ex_pLanguageDic->set("common_004", "%d asked, %d held");
    player().ui.rb = 30;
    DragonStoneRootLayer* tab = openTab(0);
    ASSERT_NE(tab, nullptr);
    tab->refineButtonTouched(DragonStoneRootLayer::kRefineTag);
    DragonStonePopup* popup = tab->popup();
    ASSERT_NE(popup, nullptr);
    // Opening property 3 costs 50 of the 30 rubies; the message's one button is the plain one.
    popup->refineSlotButtonTouched(DragonStonePopup::kPropertyTagBase + 2);
    ASSERT_TRUE(tab->messages().isOpen());
    EXPECT_EQ(tab->messages().current()->text, "50 asked, 30 held");
    EXPECT_EQ(tab->messages().current()->button, ex_pLanguageDic->text("common_000"));
    // The back key must reach the message before the popup under it: one press closes the message,
    // and the popup is still the same object.
    director().backKey();
    run(0.5);
    EXPECT_FALSE(tab->messages().isOpen());
    EXPECT_EQ(tab->popup(), popup);
    // The same touch brings the message back, and this time its button is tapped, which leads to
    // the ruby shop. The 30 rubies are untouched by both refusals.
    popup->refineSlotButtonTouched(DragonStonePopup::kPropertyTagBase + 2);
    ASSERT_TRUE(testing_support::tapLabel(tab->messages().current()->button, 1));
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::RubyCharge);
    EXPECT_EQ(player().ui.rb, 30);
}

}  // namespace
}  // namespace hero::test
