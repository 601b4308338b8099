// The two server pickers, driven by real touches on the running client.
#include <gtest/gtest.h>

#include "Common/ScreenMetrics.h"
#include "driver/Client.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/render/Sprite.h"
#include "network/gate/PelkNetwork.h"
#include "network/gate/QuenGateNetwork.h"
#include "startup/loading/SelectServerPopup.h"
#include "startup/login/PELK_SelectServerPopup.h"

namespace {

// Opens each server picker on the running scene and records what it reports, so a test can compare
// touches with the choices that come out. Picks serves as the delegate of both popups: area codes,
// zone numbers and closings land in its fields. The lists come from the globals ex_PelkServerList
// and ex_QuenGate, and the last zone from the settings, so a test fills these before it creates a
// popup.
class Picks : public PELK_SelectServerPopupDelegate, public SelectServerPopupDelegate {
  public:
    std::vector<std::string> areas;
    std::vector<int> zones;
    int closed = 0;

    void selectPELKServerTouched(PELK_SelectServerPopup*, const char* areaCode) override {
        areas.emplace_back(areaCode);
    }
    void closePELKServerTouched(PELK_SelectServerPopup*) override { ++closed; }
    void selectServerTouched(SelectServerPopup*, int serverNo) override { zones.push_back(serverNo); }
};

class StartupPickers : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test touches a client
    // that did not start.
    void SetUp() override { ASSERT_TRUE(client.started()) << client.error(); }

    // Puts a popup on the running scene and lets it settle for 0.1 s before any touch. The raw
    // pointer handed back is for use while the popup hangs in the scene.
    template <typename Popup>
    Popup* show(eng::RefPtr<Popup> popup) {
        Popup* shown = popup.get();
        eng::Director::instance().runningScene()->addChild(popup, 100);
        client.advance(0.1);
        return shown;
    }

    // Replaces the shared list, which would otherwise keep the areas of an earlier call. Names and
    // codes count from 1, and the first area is the closed one, with status1 1 instead of 2.
    static void putAreas(int count) {
        ex_PelkServerList.areas.clear();
        for (int i = 0; i < count; ++i) {
            ex_PelkServerList.areas.push_back({.name = "Area " + std::to_string(i + 1),
                                               .status1 = i == 0 ? 1 : 2,
                                               .status2 = 1,
                                               .server_order = i,
                                               .area_code = std::to_string(i + 1)});
        }
    }

    // Zone ids count from 1 but icons from 0, so zone 6 has icon 5. Zone 3, at index 2, is the
    // closed one with status 0.
    static void putZones(int count) {
        ex_QuenGate.zones.clear();
        for (int i = 0; i < count; ++i) {
            ex_QuenGate.zones.push_back({.id = std::to_string(i + 1),
                                         .name = "Zone " + std::to_string(i + 1),
                                         .apipath = "http://127.0.0.1:9/zone/" + std::to_string(i + 1),
                                         .status = i == 2 ? 0 : 1,
                                         .icon = i,
                                         .newicon = 0});
        }
    }

    // The centre of a zone's button on the current page, in window pixels.
    static eng::Vec2 slot(int position) {
        // Five zones share a page, 124 apart from x 162. Position 5 is the first of the second
        // page and lands on x 162 again, so the page must already be showing when it is tapped.
        return getWindowPoint({162.0f + 124.0f * static_cast<float>(position % 5), 296});
    }

    driver::Client client;
    Picks picks;
};

TEST_F(StartupPickers, TheAreaListScrollsOnlyWithFiveAreasOrMoreAndADragPicksNothing) {
    putAreas(4);
    auto* four = show(PELK_SelectServerPopup::create(&picks));
    // Four rows of 60 make 240, which fits into the 270 of the view, so the content keeps the
    // view's height. Five rows would make 300; the six below make 360.
    EXPECT_EQ(four->list()->getContentLayerSize().height, 270 * ex_fScale);
    // The closed area can be picked: refusing it is the login screen's part.
    ASSERT_TRUE(client.tapLabel("Area 1"));
    ASSERT_EQ(picks.areas, std::vector<std::string>{"1"});
    picks.areas.clear();
    // The first popup has to go, or its rows would share the scene with equal labels of the
    // second.
    four->removeFromParent();

    putAreas(6);
    auto* six = show(PELK_SelectServerPopup::create(&picks));
    EXPECT_EQ(six->list()->getContentLayerSize().height, 6 * 60 * ex_fScale);
    // The list starts at y 128 with rows of 60, so the middle of the third row is 128 + 120 + 30 =
    // 278.
    const eng::Vec2 thirdRow = getWindowPoint({300, 128 + 2 * 60 + 30});
    client.drag(thirdRow, {thirdRow.x, thirdRow.y + 80});
    client.advance(1);
    // The drag began on a row, yet it must count as scrolling and not as a touch of that row.
    EXPECT_TRUE(picks.areas.empty());
    EXPECT_GT(six->list()->getContentLayerPosition().y, six->list()->contentSize().height);

    // A row scrolled out of the view takes no touch; a row in it reports its area.
    client.tapLabel("Area 1");
    // The result of tapLabel is left unasserted, because what matters is that no area is reported.
    EXPECT_TRUE(picks.areas.empty());
    ASSERT_TRUE(client.tapLabel("Area 4"));
    ASSERT_EQ(picks.areas, std::vector<std::string>{"4"});
    ASSERT_TRUE(client.tapImage("Common/common_close_button.png"));
    EXPECT_EQ(picks.closed, 1);
}

TEST_F(StartupPickers, AnEmptyAreaListShowsOnlyTheCloseButton) {
    putAreas(0);
    auto* popup = show(PELK_SelectServerPopup::create(&picks));
    EXPECT_EQ(popup->rowCount(), 0);
    // This point is over the area where rows would be; with none there, nothing may be reported.
    client.tap(getWindowPoint({400, 200}));
    EXPECT_TRUE(picks.areas.empty());
    ASSERT_TRUE(client.tapImage("Common/common_close_button.png"));
    EXPECT_EQ(picks.closed, 1);
}

TEST_F(StartupPickers, SevenZonesMakeTwoPagesWithArrowsAndIndicator) {
    putZones(7);
    // A zone number left in the settings would be selected in place of the first zone and could
    // open another page.
    eng::Settings::shared().remove(SelectServerPopup::kServerNoSetting);
    auto* popup = show(SelectServerPopup::create(&picks));
    EXPECT_EQ(popup->pageCount(), 2u);
    EXPECT_EQ(popup->currentPage(), 0u);
    EXPECT_FALSE(popup->leftArrow()->isVisible());
    EXPECT_TRUE(popup->rightArrow()->isVisible());
    EXPECT_EQ(popup->pageText(), "1/2");
    // Without a zone played before, the first is suggested.
    EXPECT_EQ(popup->selected(), 1);
    EXPECT_TRUE(popup->startButton()->isVisible());

    // The touch goes to the centre of the arrow: half the sprite's size, taken through its world
    // transform.
    client.tap(popup->rightArrow()->sprite()->nodeToWorldTransform().apply(
        eng::Vec2{popup->rightArrow()->sprite()->contentSize().width / 2,
                  popup->rightArrow()->sprite()->contentSize().height / 2}));
    // Gives the page change time to finish before the page, arrows and text are read.
    client.advance(1);
    EXPECT_EQ(popup->currentPage(), 1u);
    EXPECT_TRUE(popup->leftArrow()->isVisible());
    EXPECT_FALSE(popup->rightArrow()->isVisible());
    EXPECT_EQ(popup->pageText(), "2/2");
}

TEST_F(StartupPickers, TheZonePlayedLastOpensItsPageAndASecondTouchStarts) {
    putZones(7);
    // Zone 6 is at index 5, and 5 / 5 = 1, so the popup opens on the second page.
    eng::Settings::shared().setInt(SelectServerPopup::kServerNoSetting, 6);
    auto* popup = show(SelectServerPopup::create(&picks));
    EXPECT_EQ(popup->currentPage(), 1u);
    EXPECT_EQ(popup->selected(), 6);
    EXPECT_TRUE(popup->startButton()->isVisible());
    EXPECT_EQ(popup->selectionText(), "Last played: Zone 6");
    // The highlight's colour is the zone's icon % 5: icon 5 is blue again.
    ASSERT_TRUE(popup->selectionEffect(1));
    EXPECT_TRUE(popup->selectionEffect(1)->isVisible());
    EXPECT_EQ(popup->selectionEffect(1)->currentSection(), "shine_blue");

    // Zone 6 is already selected from the settings, so this single tap counts as the second touch
    // and starts it.
    client.tap(slot(5));
    EXPECT_EQ(picks.zones, std::vector<int>{6});
}

TEST_F(StartupPickers, AClosedZoneIsHighlightedButNeverStarts) {
    putZones(4);
    eng::Settings::shared().setInt(SelectServerPopup::kServerNoSetting, 3);
    auto* popup = show(SelectServerPopup::create(&picks));
    // A closed zone may still be the selected one; what it loses is the start button.
    EXPECT_EQ(popup->selected(), 3);
    EXPECT_FALSE(popup->startButton()->isVisible());
    // On an open zone this touch of the selected slot would start it. Here it must report nothing.
    client.tap(slot(2));
    EXPECT_TRUE(picks.zones.empty());

    // A swipe across another zone does not choose it.
    client.drag(slot(1), {slot(1).x - 40, slot(1).y});
    client.advance(0.5);
    EXPECT_EQ(popup->selected(), 3);
    // The first touch of another zone only selects it. The zone reported at the end therefore
    // comes from the Start label.
    client.tap(slot(0));
    EXPECT_EQ(popup->selected(), 1);
    EXPECT_TRUE(popup->startButton()->isVisible());
    ASSERT_TRUE(client.tapLabel("Start"));
    EXPECT_EQ(picks.zones, std::vector<int>{1});
}

TEST_F(StartupPickers, ASavedZoneThatIsGoneSelectsNothing) {
    putZones(3);
    eng::Settings::shared().setInt(SelectServerPopup::kServerNoSetting, 9);
    auto* popup = show(SelectServerPopup::create(&picks));
    EXPECT_EQ(popup->currentPage(), 0u);
    // A saved number that matches no zone gives -1, unlike a missing setting, where the first zone
    // is suggested.
    EXPECT_EQ(popup->selected(), -1);
    EXPECT_EQ(popup->selectionText(), "");
    EXPECT_FALSE(popup->startButton()->isVisible());
    // Three zones fit on one page of five, so no page indicator is needed.
    EXPECT_FALSE(popup->isPageIndicatorVisible());
}

}  // namespace
