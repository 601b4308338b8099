// The event notices and the crafting encyclopedia.
#include <array>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Common/ScreenMetrics.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "VillageFixture.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "village/EncyclopediaPopup.h"
#include "village/EventPopup.h"

namespace {

// The window rectangle between a list's design corners: left and right, top and bottom (y down).
eng::Rect betweenCorners(float left, float top, float right, float bottom) {
    // Design y grows downwards and window y upwards, so the origin is the bottom left corner and
    // the height is top minus bottom. For corners (70, 40) and (730, 385) the origin is design
    // point (70, 385) and the size covers 660 by 345 design units.
    return {{getWindowX(left), getWindowY(bottom)},
            {getWindowX(right) - getWindowX(left), getWindowY(top) - getWindowY(bottom)}};
}

using village::test::VillageTest;
using widgets::test::kNow;

// Serves both popups. The two close callbacks share one counter, so a test learns that a popup
// closed but not through which callback.
struct Recorder : XBasePopupDelegate, EncyclopediaPopupDelegate {
    virtual ~Recorder() = default;
    void endClosePop(eng::Node*, const PopupResult&) override { ++closed; }
    void popupEncyclopediaClose(EncyclopediaPopup*) override { ++closed; }
    void popupEncyclopediaReward(EncyclopediaPopup*) override { ++rewards; }
    int closed = 0;
    int rewards = 0;
};

// Builds one notice; type 1 shows txt and type 2 shows img. The times are narrowed to 32 bits, so
// they must fit that range.
xEventInfo event(int prino, std::int64_t from, std::int64_t to, int type, std::string img, std::string txt = "") {
    return {.prino = prino,
            .img = std::move(img),
            .stime = static_cast<std::int32_t>(from),
            .etime = static_cast<std::int32_t>(to),
            .type = type,
            .txt = std::move(txt)};
}

TEST(VillageEventPages, RunningNoticesBecomePagesAndOnlyPlainImageNamesNameAFile) {
    // Both ends of the period are inclusive: a notice ending at kNow or starting at kNow runs,
    // while one starting a second later or ended a second earlier does not. Of seven notices, 2
    // and 3 drop out and five pages remain in the given order.
    const std::vector<xEventInfo> events{
        event(1, kNow - 10, kNow, 1, "", "Ends now"),                          // the end is still shown
        event(2, kNow + 1, kNow + 100, 1, "", "Not yet"),                      // not started
        event(3, kNow - 100, kNow - 1, 1, "", "Over"),                         // over
        event(4, kNow, kNow + 100, 2, "http://cdn.example/event/spring.png"),  // the part after the last slash
        event(5, kNow, kNow + 100, 2, "http://cdn.example/event/.."),          // refused
        event(6, kNow, kNow + 100, 2, "http://cdn.example/event/"),            // refused
        event(7, kNow, kNow + 100, 2, "plain.png"),
    };
    const std::vector<EventPageInfo> pages = eventPages(events, kNow);
    // An assertion and not an expectation, because the lines below index the pages and must not
    // run past the end.
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[0].kind, EventPageInfo::Text);
    EXPECT_EQ(pages[0].text, "Ends now");
    EXPECT_EQ(pages[1].imageFile, "Event/spring.png");
    // A refused name costs the picture but not the page: the notice stays an image page with an
    // empty file name, so the number of pages still equals the number of running notices.
    EXPECT_EQ(pages[2].kind, EventPageInfo::Image);
    EXPECT_EQ(pages[2].imageFile, "");
    EXPECT_EQ(pages[3].imageFile, "");
    // A name without a slash is taken whole and put under the same folder.
    EXPECT_EQ(pages[4].imageFile, "Event/plain.png");
}

class VillageEventPopup : public VillageTest {
  protected:
    // Tests that need notices fill the event list before calling this, since the pages are there
    // as soon as the popup is created.
    eng::RefPtr<EventPopup> open() {
        eng::RefPtr<EventPopup> popup = EventPopup::create(&recorder);
        root->addChild(popup, 100);
        return popup;
    }
    Recorder recorder;
};

TEST_F(VillageEventPopup, WithoutARunningNoticeOnlyTheBoardTheBoxAndTheCloseButtonShow) {
    ex_pEventInfoList->events = {event(1, kNow + 10, kNow + 20, 1, "", "Later")};
    const auto popup = open();
    // Without pages the pager and the label are not built at all, so these are null pointers and
    // code using them has to check first.
    EXPECT_EQ(popup->pager(), nullptr);
    EXPECT_EQ(popup->pageLabel(), nullptr);
    EXPECT_FALSE(popup->leftArrowVisible());
    EXPECT_FALSE(popup->rightArrowVisible());
    // Modal: a touch anywhere is the popup's.
    EXPECT_TRUE(popup->onTouchBegan({0, at(400, 300)}));
    // Ends the touch begun above under the same id, so that the tap on the close button starts as
    // a touch of its own.
    popup->onTouchEnded({0, at(400, 300)});
    tap({764, 30});
    EXPECT_EQ(recorder.closed, 1);
}

TEST_F(VillageEventPopup, TheArrowsLeafThroughThePagesAndTheLabelFollows) {
    for (int i = 0; i < 3; ++i) {
        ex_pEventInfoList->events.push_back(event(i + 1, kNow - 5, kNow + 5, 1, "", "Notice"));
    }
    const auto popup = open();
    ASSERT_NE(popup->pager(), nullptr);
    // The clip rectangle is compared in window units, so the expected corners go through the same
    // conversion as the layout.
    EXPECT_EQ(popup->pager()->clipRect(), betweenCorners(70, 40, 730, 385));
    EXPECT_EQ(popup->pageLabel()->string(), "1/3");
    EXPECT_FALSE(popup->leftArrowVisible());
    EXPECT_TRUE(popup->rightArrowVisible());
    tap({730, 240});
    // Gives the page time to slide into place before the label and the arrows are read and the
    // next tap is made.
    run(0.4);
    EXPECT_EQ(popup->pageLabel()->string(), "2/3");
    EXPECT_TRUE(popup->leftArrowVisible());
    EXPECT_TRUE(popup->rightArrowVisible());
    tap({730, 240});
    run(0.4);
    EXPECT_EQ(popup->pageLabel()->string(), "3/3");
    // The ends do not wrap: the first page has no left arrow and the last has no right one.
    EXPECT_FALSE(popup->rightArrowVisible());
    tap({50, 240});
    run(0.4);
    EXPECT_EQ(popup->pageLabel()->string(), "2/3");
}

TEST_F(VillageEventPopup, TheBoxStoresTheServerTimeAndTickingItAgainStoresZero) {
    const auto popup = open();
    tap({80, 420});
    EXPECT_TRUE(popup->isTicked());
    // The stored value is the test's fixed server time, not a yes or no, so whoever reads the key
    // gets the moment of the tick.
    EXPECT_EQ(eng::Settings::shared().getInt(EventPopup::kNotShowTimeKey), kNow);
    tap({80, 420});
    EXPECT_FALSE(popup->isTicked());
    // The default of -1 tells a stored zero from a missing key: had the key been removed, the
    // result would be -1.
    EXPECT_EQ(eng::Settings::shared().getInt(EventPopup::kNotShowTimeKey, -1), 0);
}

TEST_F(VillageEventPopup, AnImagePageShowsAPngFromTheEventFolderAndIsEmptyOtherwise) {
    std::filesystem::create_directories(files / "Event");
    // A real picture from the assets is copied, because the page has to decode it and not merely
    // find the file.
    std::filesystem::copy_file(std::string(SOLVANE_BUILD_ROOT) + "/assets/Item/item_10000.png",
                               files / "Event/real.png");
    // The right ending with the wrong contents. The temporary stream is destroyed at the end of
    // the statement, so the text is written and the file closed before the popup opens it.
    std::ofstream(files / "Event/fake.png") << "not a picture";
    // Start and end are both kNow, which still counts as running. The four cases are a good
    // picture, a file that does not decode, a file that is not there, and a refused name.
    ex_pEventInfoList->events = {
        event(1, kNow, kNow, 2, "http://cdn.example/real.png"), event(2, kNow, kNow, 2, "http://cdn.example/fake.png"),
        event(3, kNow, kNow, 2, "http://cdn.example/missing.png"), event(4, kNow, kNow, 2, "http://cdn.example/..")};
    const auto popup = open();
    ASSERT_EQ(popup->pageLayers().size(), 4u);
    // The one child is the picture. The other three pages stay in the pager with no children, so a
    // failed image leaves a blank page and does not shift the ones after it.
    EXPECT_EQ(popup->pageLayers()[0]->childCount(), 1u);
    for (size_t page = 1; page < 4; ++page) {
        EXPECT_EQ(popup->pageLayers()[page]->childCount(), 0u) << page;
    }
}

class VillageEncyclopedia : public VillageTest {
  protected:
    void SetUp() override {
        VillageTest::SetUp();
        // Three levels for equipment levels 1, 11 and 21, with item numbers starting at 10000,
        // 10010 and 10020. A wrong row therefore shows up in the item number.
        for (int level = 0; level < 3; ++level) {
            const int base = 10000 + 10 * level;
            // The offsets do not follow the order of the fields: the paladin's weapon is the base
            // itself, the archer's is one above and the assassin's three above.
            putRow(level, EncyclopediaTemplate{.equiplv = 1 + 10 * level,
                                               .assassinweapon = base + 3,
                                               .paladinweapon = base,
                                               .archerweapon = base + 1,
                                               .helmet = base + 6,
                                               .armor = base + 5,
                                               .shoes = base + 7,
                                               .necklace = base + 9,
                                               .ring = base + 8,
                                               .assassinrewarditem = 20011 + level,
                                               .paladinrewarditem = 20017 + level,
                                               .archerrewarditem = 20023 + level});
            // Covers all ten numbers of the level, so each offset used in the row above has an
            // item behind it.
            for (int slot = 0; slot < 10; ++slot) {
                putItem(base + slot);
            }
            // Adds the level as the row does: the paladin's rewards are 20017, 20018 and 20019,
            // which stay clear of the assassin's and the archer's.
            for (int reward : {20011, 20017, 20023}) {
                putItem(reward + level);
            }
        }
    }
    static void putItem(int number) {
        putRow(number, ItemTemplate{.itemno = number,
                                    .name = "Item " + std::to_string(number),
                                    .imgpath = "Item/item_" + std::to_string(number) + ".png"});
    }
    // The hero, the equipment level and the crafting record are set before this call, as the tests
    // read the finished popup right after it.
    eng::RefPtr<EncyclopediaPopup> open() {
        eng::RefPtr<EncyclopediaPopup> popup = EncyclopediaPopup::create(&recorder);
        root->addChild(popup, 100);
        return popup;
    }
    Recorder recorder;
};

TEST(VillageEncyclopediaClass, EachPairOfMainHeroesHasItsClassAndAnyOtherHeroNone) {
    // Every value is different, so a piece in the wrong place cannot pass by chance.
    const EncyclopediaTemplate row{.equiplv = 1,
                                   .assassinweapon = 11,
                                   .paladinweapon = 12,
                                   .archerweapon = 13,
                                   .helmet = 2,
                                   .armor = 3,
                                   .shoes = 4,
                                   .necklace = 5,
                                   .ring = 6,
                                   .assassinrewarditem = 21,
                                   .paladinrewarditem = 22,
                                   .archerrewarditem = 23};
    // Heroes 1 and 2 are assassins, 3 and 4 paladins, 5 and 6 archers. For 0, -1 and 7 the weapon
    // and the reward are both 0, while the shared pieces are still filled in.
    const struct {
        int mainHero;
        int weapon;
        int reward;
    } cases[] = {{1, 11, 21}, {2, 11, 21}, {3, 12, 22}, {4, 12, 22}, {5, 13, 23},
                 {6, 13, 23}, {0, 0, 0},   {-1, 0, 0},  {7, 0, 0}};
    for (const auto& c : cases) {
        const auto items = encyclopedia::setItems(row, c.mainHero);
        EXPECT_EQ(items[0], c.weapon) << c.mainHero;
        // The pieces come first and the reward sits right behind them, at index kPieces.
        EXPECT_EQ(items[encyclopedia::kPieces], c.reward) << c.mainHero;
        EXPECT_EQ((std::array<int, 5>{items[1], items[2], items[3], items[4], items[5]}),
                  (std::array<int, 5>{2, 3, 4, 5, 6}));
    }
}

TEST_F(VillageEncyclopedia, APaladinSeesThePaladinsWeaponAndReward) {
    ex_pUserGameInfo->ui.mhn = 4;
    // Equipment level 11 is the second row: the base is 10010, which is also the paladin's weapon,
    // the reward is 20017 + 1 = 20018, and the next level is 21.
    ex_pUserGameInfo->ui.meeqlv = 11;
    const auto popup = open();
    EXPECT_EQ(popup->items()[0]->itemno, 10010);
    EXPECT_EQ(popup->items()[6]->itemno, 20018);
    EXPECT_EQ(popup->nextLevelLabel()->string(), "Next 21");
}

TEST_F(VillageEncyclopedia, TheMadePiecesShowAndTheButtonClaimsOnlyAWaitingReward) {
    ex_pUserGameInfo->ui.meeqlv = 1;
    // Everything is made except the helmet, which is piece 1, and no reward is waiting.
    ex_pUserGameInfo->makeEncyclopedia = {
        {.eqlv = 1, .bmw = 1, .bmh = 0, .bma = 1, .bms = 1, .bmn = 1, .bmr = 1, .rst = 0}};
    auto popup = open();
    EXPECT_TRUE(popup->madeMark(0)->isVisible());
    EXPECT_TRUE(popup->itemImage(0)->isVisible());
    // With a record, the image and the silhouette exclude each other: a made piece shows the
    // image, a missing one the silhouette and a grey name.
    EXPECT_FALSE(popup->silhouette(0)->isVisible());
    EXPECT_FALSE(popup->madeMark(1)->isVisible());
    EXPECT_TRUE(popup->silhouette(1)->isVisible());
    EXPECT_EQ(popup->nameLabel(1)->color(), (eng::Color3B{166, 166, 166}));
    EXPECT_EQ(popup->buttonLabel()->string(), "Craft");
    // Without a waiting reward the button closes the popup, which leaves the way free for
    // crafting.
    tap({625, 330});
    EXPECT_EQ(recorder.closed, 1);
    EXPECT_TRUE(popup->isClosing());
    // The touches went with the first tap.
    tap({625, 330});
    EXPECT_EQ(recorder.closed, 1);
    // The closing popup is still in the tree, so it is removed before a second one opens in the
    // same place.
    popup->removeFromParent();

    // Now the helmet is made as well and rst is 1, which turns the same button into the claim
    // button.
    ex_pUserGameInfo->makeEncyclopedia[0] = {
        .eqlv = 1, .bmw = 1, .bmh = 1, .bma = 1, .bms = 1, .bmn = 1, .bmr = 1, .rst = 1};
    popup = open();
    EXPECT_EQ(popup->buttonLabel()->string(), "Claim");
    tap({625, 330});
    EXPECT_EQ(recorder.rewards, 1);
    // Claiming reports the reward to the delegate but does not close the popup.
    EXPECT_FALSE(popup->isClosing());
}

TEST_F(VillageEncyclopedia, TheLastLevelRepeatsItselfAndNoRecordLeavesEverythingAsBuilt) {
    // 21 is the highest level in the table. There is no row after it, so the label names the
    // current level again.
    ex_pUserGameInfo->ui.meeqlv = 21;
    const auto popup = open();
    EXPECT_EQ(popup->nextLevelLabel()->string(), "Next 21");
    for (int piece = 0; piece < encyclopedia::kPieces; ++piece) {
        // With no record for this level nothing sets the visibility of the pieces, so the mark,
        // the silhouette and the image all show together, unlike in the test above.
        EXPECT_TRUE(popup->madeMark(piece)->isVisible());
        EXPECT_TRUE(popup->silhouette(piece)->isVisible());
        EXPECT_TRUE(popup->itemImage(piece)->isVisible());
    }
    EXPECT_EQ(popup->buttonLabel()->string(), "Claim");
    tap({715, 70});
    EXPECT_EQ(recorder.closed, 1);
    // Leaving by the close button reports the closing alone, even while the button reads "Claim".
    EXPECT_EQ(recorder.rewards, 0);
}

}  // namespace
