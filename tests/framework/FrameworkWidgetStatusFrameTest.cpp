/*
 * Builds the player status frame over player state and table rows written into shared globals,
 * then checks its labels, bars, refill count-down and touch handling. The fixture fills a basic
 * player and setting row; a test adds what it needs and only then calls make(), since the frame
 * takes its first values when it is created. Later changes to the globals are followed by one of
 * the frame's set or reset calls, or by ticks of the test clock. Two of the art files are also
 * decoded, to measure where the drawn parts lie and how bright they are.
 */
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "Common/widgets/XBaseCharacterInfo.h"
#include "WidgetFixture.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "engine/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"

namespace {

using widgets::test::kNow;

class TouchRecorder : public XBaseCharacterInfoTouchedDelegate {
  public:
    void characterInfoTouched(eng::Node*, int tag) override { tags.push_back(tag); }
    std::vector<int> tags;
};

using framework::test::Below;

// Holds the frame under test and the delegate it reports to. Energy is capped at 100 and comes
// back once in 600 seconds; the cap of 100 also makes the energy value equal to its percentage on
// the bar.
class FrameworkWidgetStatusFrame : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        SettingTemplate setting;
        setting.maxenergy = 100;
        setting.energyrecoverysecs = 600;
        putRow(0, setting);
        xUserInfo& user = ex_pUserGameInfo->ui;
        user.mhn = 3;
        user.mhlv = 12;
        user.vde = 2;
        user.dia = 40;
        user.rb = 250;
        user.gd = 123456789;
        // The text is given the gold in units of ten thousand and puts a zero and K behind it:
        // 123456789 / 10000 is 12345, shown as "123450K". Smaller amounts such as 99999 are shown
        // in full.
        ex_pLanguageDic->set("xbasecharacterinfo_000", "%lld0K");
        ex_pLanguageDic->set("xbasecharacterinfo_001", "%lld XP to go");
    }
    // Creates the frame from the globals as they stand now, so rows and player values must be set
    // first. A second call replaces the held reference but leaves the earlier frame in the tree; a
    // test that builds several removes each one itself.
    XBaseCharacterInfo& make() {
        frame = XBaseCharacterInfo::create(&recorder, 0);
        root->addChild(frame);
        return *frame;
    }

    TouchRecorder recorder;
    eng::RefPtr<XBaseCharacterInfo> frame;
};

TEST_F(FrameworkWidgetStatusFrame, ShowsThePlayersValues) {
    LevelInfoTemplate level;
    level.lv = 12;
    level.nextlvexp = 1000;
    level.accruedexp = 5000;
    putRow(12, level);
    ex_pUserGameInfo->ownHeroes.push_back({.hn = 25, .lv = 12, .xp = 9999});  // a hired hero is skipped
    // This hero's number matches mhn, so its experience is the one shown. 5250 less the 5000
    // accrued before level 12 gives 250 of the 1000 needed: 25 %, with 750 to go.
    ex_pUserGameInfo->ownHeroes.push_back({.hn = 3, .lv = 12, .xp = 5250});
    make();
    EXPECT_EQ(frame->diaLabel()->string(), "40");
    EXPECT_EQ(frame->rubyLabel()->string(), "250");
    EXPECT_EQ(frame->goldLabel()->string(), "123450K");
    EXPECT_EQ(frame->levelLabel()->string(), "12");
    EXPECT_EQ(frame->expPercentLabel()->string(), "25%");
    EXPECT_FLOAT_EQ(frame->levelBar()->percentage(), 25);
    EXPECT_EQ(frame->expLeftLabel()->string(), "750 XP to go");

    ex_pUserGameInfo->ui.gd = 99999;
    frame->setLabelGold();
    EXPECT_EQ(frame->goldLabel()->string(), "99999");
    // A level with nothing more to gain shows a full bar, not an undefined share.
    ex_pTemplateData->block<LevelInfoTemplate>().at(tables::positionOf(LevelInfoTemplate::kTable, 12))->nextlvexp = 0;
    // The player's own hero was pushed last, so back() reaches it. Its experience now equals
    // accruedexp, which makes the share 0 of 0, the case that must not end in a division by zero.
    ex_pUserGameInfo->ownHeroes.back().xp = 5000;
    frame->setLabelExp();
    EXPECT_EQ(frame->expPercentLabel()->string(), "100%");
    EXPECT_EQ(frame->expLeftLabel()->string(), "");
}

// The pictures of the art the frame is drawn with, as the build made them.
eng::Image picture(std::string_view path) {
    const auto bytes = eng::FileUtils::shared().readBytes(path);
    // A file that can't be read gives an empty image. Callers must assert that the image isn't
    // empty before they look at pixels.
    return bytes ? eng::decodeImage(*bytes) : eng::Image{};
}

const std::uint8_t* pixel(const eng::Image& image, int x, int y) {
    // Pixels lie row by row with four bytes each, so in an image 10 wide the pixel at x 2, y 1
    // starts at byte (10 + 2) * 4 = 48. x and y must lie inside the image. The casts come before
    // the multiplication so that it is done in size_t.
    return &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
}

TEST_F(FrameworkWidgetStatusFrame, ItsNumbersStandClearOfTheirBars) {
    LevelInfoTemplate level;
    level.lv = 12;
    level.nextlvexp = 100000;
    putRow(12, level);
    ex_pUserGameInfo->ownHeroes.push_back({.hn = 3, .lv = 12, .xp = 10});
    ex_pUserGameInfo->ui.ce = 80;
    make();

    // The experience left lies above the part of the level gauge that is drawn.
    const eng::Image gauge = picture("Common/common_character_info_level_gauge.png");
    ASSERT_FALSE(gauge.empty());
    const auto rowIsEmpty = [&](int y) {
        for (int x = 0; x < gauge.width; ++x) {
            // The fourth byte is alpha; a row counts as empty only if each of its pixels is fully
            // transparent.
            if (pixel(gauge, x, y)[3] != 0) {
                return false;
            }
        }
        return true;
    };
    int firstDrawnRow = 0;
    // The height check ends the search in a picture that is transparent throughout, before
    // rowIsEmpty would read past the last row.
    while (firstDrawnRow < gauge.height && rowIsEmpty(firstDrawnRow)) {
        ++firstDrawnRow;
    }
    const eng::Rect bar = frame->levelBar()->boundingBox();
    // Image rows count down from the top while node coordinates grow upwards, so the transparent
    // rows are taken off maxY. With a box 20 high, a picture of 40 rows and the first drawn row at
    // 10, the visible top lies 5 below the box's top.
    const float barTop =
        bar.maxY() - bar.size.height * static_cast<float>(firstDrawnRow) / static_cast<float>(gauge.height);
    EXPECT_GE(frame->expLeftLabel()->boundingBox().minY(), barTop) << frame->expLeftLabel()->string();

    // The white energy number stands on a fill dark enough to read it: at least 3 : 1 against white wherever
    // the number lies, the middle of the bar.
    const eng::Image energy = picture("Common/common_character_info_energy_gauge.png");
    ASSERT_FALSE(energy.empty());
    const auto linear = [](std::uint8_t channel) {
        // Turns an sRGB channel into linear light, as the WCAG definition of relative luminance
        // asks; the weighted sum of the three channels below is that luminance.
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    double brightest = 0;
    // Samples the middle half of the rows and the middle third of the columns. The brightest pixel
    // decides, since a single light spot under the number is enough to make it hard to read.
    for (int y = energy.height / 4; y < energy.height * 3 / 4; ++y) {
        for (int x = energy.width / 3; x < energy.width * 2 / 3; ++x) {
            const std::uint8_t* p = pixel(energy, x, y);
            brightest = std::max(brightest, 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]));
        }
    }
    // White has luminance 1, so the contrast is (1 + 0.05) / (L + 0.05). A ratio of 3 allows a
    // brightest luminance of 0.30 at most.
    EXPECT_GE(1.05 / (brightest + 0.05), 3.0) << "brightest luminance " << brightest;
}

TEST_F(FrameworkWidgetStatusFrame, EnergyRefillsOfFiveUpToTheCap) {
    struct Case {
        int energy;
        int secondsPast;
        int energyAfter;
        std::int32_t refillAfter;  // relative to now; 0 for none
        const char* countdown;
    };
    const Case cases[] = {
        {90, 1200, 100, 0, ""},        // two refills would pass the cap
        {50, 1100, 60, 100, "01:40"},  // two refills; the next one is 100 s away
        {50, 0, 50, 0, ""},            // no refill pending
        {100, 3000, 100, 0, ""},       // full already
    };
    for (const Case& c : cases) {
        xUserInfo& user = ex_pUserGameInfo->ui;
        user.ce = c.energy;
        // eurt is the time the next refill falls due, with 0 for none. When it was due 1100 s ago,
        // refills fell at -1100 and -500 and the next comes at +100, so 50 becomes 60 and the
        // count-down reads 01:40.
        user.eurt = c.secondsPast ? static_cast<std::int32_t>(kNow - c.secondsPast) : 0;
        make();
        EXPECT_EQ(user.ce, c.energyAfter) << c.energy << " " << c.secondsPast;
        EXPECT_EQ(user.eurt, c.refillAfter ? kNow + c.refillAfter : 0) << c.energy << " " << c.secondsPast;
        EXPECT_EQ(frame->refillCountdown()->getTimeString(), c.countdown);
        EXPECT_EQ(frame->refillCountdown()->isTimeRunning(), c.refillAfter != 0);
        EXPECT_EQ(frame->energyLabel()->string(), std::to_string(c.energyAfter));
        EXPECT_FLOAT_EQ(frame->energyBar()->percentage(), static_cast<float>(c.energyAfter));
        // Takes this case's frame out of the tree before the next pass creates another over the
        // same player state.
        frame->removeFromParent();
    }
    // Without the setting table no refill can be counted: the energy stays and nothing counts down.
    ex_pTemplateData->emptyTable(SettingTemplate::kTable.index);
    ex_pUserGameInfo->ui.ce = 3;
    // With the setting row in place this overdue time would have brought a refill; the unchanged 3
    // shows that none was counted.
    ex_pUserGameInfo->ui.eurt = static_cast<std::int32_t>(kNow - 50);
    make();
    EXPECT_EQ(ex_pUserGameInfo->ui.ce, 3);
    EXPECT_FALSE(frame->refillCountdown()->isTimeRunning());
    // There is no maximum to measure the 3 against, and the bar is then drawn full.
    EXPECT_FLOAT_EQ(frame->energyBar()->percentage(), 100);
}

TEST_F(FrameworkWidgetStatusFrame, TheCountDownRefillsWhenItEnds) {
    xUserInfo& user = ex_pUserGameInfo->ui;
    user.ce = 50;
    user.eurt = static_cast<std::int32_t>(kNow + 3);
    make();
    EXPECT_EQ(frame->refillCountdown()->getTimeString(), "00:03");
    tick(2);
    EXPECT_EQ(frame->refillCountdown()->getTimeString(), "00:01");
    EXPECT_EQ(user.ce, 50);
    // The count-down starts one second short and the refill is counted once its time has passed.
    tick(1);
    EXPECT_EQ(user.ce, 50);
    tick(1);
    EXPECT_EQ(user.ce, 55);
    // The next refill is counted from the old due time, kNow + 3, and not from the tick that
    // noticed it. At kNow + 4 that leaves 599 seconds, hence 09:59 below.
    EXPECT_EQ(user.eurt, kNow + 603);
    EXPECT_EQ(frame->refillCountdown()->getTimeString(), "09:59");
    EXPECT_TRUE(frame->refillCountdown()->isTimeRunning());

    // Extra energy hides the count-down; the delayed refresh redraws.
    user.ee = 5;
    frame->resetLabelEnergyRechangeTimeDelay(0.5f);
    // The new extra energy must not show before the half second is over; the run of 0.6 s then
    // passes it.
    EXPECT_EQ(frame->extraEnergyLabel()->string(), "");
    run(0.6);
    EXPECT_EQ(frame->extraEnergyLabel()->string(), "+5");
    EXPECT_FALSE(frame->refillCountdown()->isTimeLabelVisible());
}

TEST_F(FrameworkWidgetStatusFrame, ButtonsReportTheirTagsAndPassOtherTouchesOn) {
    // Stands in for the screen under the frame and counts the touches that the frame lets through.
    auto below = eng::makeRef<Below>();
    below->setTouchEnabled(true, 0, true);
    root->addChild(below);
    make();
    const eng::Vec2 portrait{34, 33};
    const eng::Vec2 charge{283, 16};

    tap(portrait);
    tap(charge);
    // The portrait reports tag 1 and the charge button tag 0, in the order tapped. The count of 0
    // below shows that the frame kept both touches to itself.
    EXPECT_EQ(recorder.tags, (std::vector<int>{1, 0}));
    EXPECT_EQ(audio.effects, (std::vector<std::string>{"Sound/basic_button.mp3", "Sound/basic_button.mp3"}));
    EXPECT_EQ(below->touches, 0);

    // Pressed while held; a slide off the portrait fires nothing.
    director().touchBegan(0, at(charge.x, charge.y));
    EXPECT_EQ(frame->touchedTag(), 0);
    EXPECT_TRUE(frame->button(0)->pressedSprite()->isVisible());
    // Two units of movement stay on the button, so it remains pressed and the release counts as a
    // tap. That is the third tag, 0, in the list further down.
    director().touchMoved(0, at(charge.x + 2, charge.y));
    EXPECT_TRUE(frame->button(0)->pressedSprite()->isVisible());
    director().touchEnded(0, at(charge.x + 2, charge.y));
    EXPECT_FALSE(frame->button(0)->pressedSprite()->isVisible());
    director().touchBegan(0, at(portrait.x, portrait.y));
    director().touchMoved(0, at(portrait.x + 60, portrait.y));
    director().touchEnded(0, at(portrait.x + 60, portrait.y));
    EXPECT_EQ(recorder.tags, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(frame->touchedTag(), -1);

    // A miss, a second finger and a locked frame reach the screen below.
    tap({500, 300});
    director().touchBegan(1, at(portrait.x, portrait.y));
    director().touchEnded(1, at(portrait.x, portrait.y));
    frame->setInputLock(true);
    tap(portrait);
    // One touch each from the miss, the second finger and the locked frame.
    EXPECT_EQ(below->touches, 3);
    // The lock is lifted first, so that the next touch gets through because of detachTouch alone.
    frame->setInputLock(false);
    frame->detachTouch();
    tap(portrait);
    EXPECT_EQ(below->touches, 4);
    EXPECT_EQ(recorder.tags.size(), 3u);
}

}  // namespace
