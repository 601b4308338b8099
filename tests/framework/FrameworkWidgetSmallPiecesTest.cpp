/*
 * Checks the small widgets: a text input that counts characters, a row of icon buttons that
 * depends on the player's progress, and two kinds of star displays. The text and icon tests go
 * through taps or the platform's text client and compare what the delegates recorded. The layout
 * tests set the player's data or a degree and read back which pieces are visible and where. The
 * icon row reads that data on creation, so it is set first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Common/widgets/XBaseDegreeStars.h"
#include "Common/widgets/XBaseEditInputLayer.h"
#include "Common/widgets/XBottomSmallIconSetLayer.h"
#include "WidgetFixture.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

// Writes begin, end and return into one list, so that a test can check their order as well as
// their number.
class EditEvents : public XBaseEditInputLayerDelegate {
  public:
    void XBaseEditBoxEditingDidBegin(eng::EditBox*) override { events.emplace_back("begin"); }
    void XBaseEditBoxEditingDidEnd(eng::EditBox*) override { events.emplace_back("end"); }
    void XBaseEditBoxReturn(eng::EditBox* box) override { events.push_back("return " + box->text()); }
    std::vector<std::string> events;
};

class FrameworkWidgetTextInput : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        input = XBaseEditInputLayer::create(&events, "Common/popup_input_window.png", 400, 240, "Your name", 20, 6);
        ASSERT_TRUE(input);
        root->addChild(input);
    }
    void TearDown() override {
        // Lets go of the input before the base fixture is taken down. The recorder is declared
        // before the input and so outlives it as well.
        input.reset();
        WidgetTest::TearDown();
    }
    EditEvents events;
    eng::RefPtr<XBaseEditInputLayer> input;
};

TEST_F(FrameworkWidgetTextInput, CountsCharactersNotBytes) {
    struct Case {
        std::string text;
        int count;
        std::string kept;
    };
    const std::string hangul6 = "가나다라마바";
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // An empty third field means the kept text is not checked. With a limit of 6, a text of seven
    // characters keeps its first six.
    const Case cases[] = {
        {"", 0, ""},
        {hangul6, 6, ""},
        {hangul6 + "사", 7, hangul6},
        {std::string(kBom) + "abcdef", 6, ""},         // the byte-order mark is not counted
        {std::string(kBom) + "abcdefg", 7, "abcdef"},  // nor kept
        {"😀😀😀😀😀😀😀", 7, "😀😀😀😀😀😀"},                      // four bytes, one character
        {"ab\xFF", 3, ""},                             // a broken lead byte reads nothing past the end
    };
    for (const Case& c : cases) {
        // wlen also updates the kept text while it counts, so keptText has to be read after it.
        EXPECT_EQ(input->wlen(c.text), c.count) << c.text;
        if (!c.kept.empty()) {
            EXPECT_EQ(input->keptText(), c.kept) << c.text;
        }
    }
}

TEST_F(FrameworkWidgetTextInput, ReportsBeginEndAndTheConfirmedTextOnly) {
    eng::EditBox* box = input->editBox();
    EXPECT_EQ(box->placeholder(), "Your name");
    EXPECT_EQ(box->maxLength(), 6u);
    EXPECT_EQ(box->returnType(), eng::KeyboardReturnType::Done);
    EXPECT_EQ(box->inputFlag(), eng::EditBoxInputFlag::InitialCapsSentence);
    tap({400, 240});
    ASSERT_NE(platform.client, nullptr);
    platform.client->textInputChanged("Ay");
    // The platform may hand over more than the limit. These eight characters are cut to six,
    // Ayla가나, by the time the text is reported.
    platform.client->textInputChanged("Ayla가나다라");
    EXPECT_EQ(events.events, std::vector<std::string>{"begin"});
    // Confirming reports the end first and the return with the text after it. The changes while
    // typing reported nothing.
    platform.client->textInputFinished(true);
    EXPECT_EQ(events.events, (std::vector<std::string>{"begin", "end", "return Ayla가나"}));
    EXPECT_EQ(input->getEditText(), "Ayla가나");
}

class IconRowTouches : public XBottomSmallIconSetTouchedDelegate {
  public:
    void bottomSmallIconSetTouched(int tag) override { tags.push_back(tag); }
    std::vector<int> tags;
};

class FrameworkWidgetIconRow : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The rows set the limits the layout depends on: progress 10 and 20 for two of the
        // buttons, and level 30 for the plunder ruins.
        FunctionTemplate open;
        open.strong_button = 10;
        open.explore_button = 20;
        putRow(0, open);
        SettingTemplate setting;
        setting.plunderruinsopenlv = 30;
        putRow(0, setting);
    }
    // The tags shown, right to left, each with its right edge in design units.
    static std::vector<std::pair<int, int>> shown(const XBottomSmallIconSetLayer& row) {
        // Collects the visible buttons by tag and then sorts them by right edge, because the tag
        // order says nothing about the place on screen.
        std::vector<std::pair<int, int>> result;
        for (int tag = 0; tag < XBottomSmallIconSetLayer::kButtonCount; ++tag) {
            const ButtonSet::Button* b = row.button(tag);
            if (b->isVisible()) {
                result.emplace_back(tag, static_cast<int>(b->sprite()->position().x));
            }
        }
        std::ranges::sort(result, [](auto a, auto b) { return a.second > b.second; });
        return result;
    }
    IconRowTouches touches;
};

TEST_F(FrameworkWidgetIconRow, LaysOutFromTheRightByProgress) {
    struct Case {
        int kind, level, progress;
        std::vector<std::pair<int, int>> row;
    };
    // Progress 25 passes both limits, 15 only the first and 5 neither. The first button ends at
    // 790 and takes 120 units, the following ones 60 each, so four buttons end at 790, 670, 610
    // and 550. At level 1 tag 3 stands where level 30 shows tags 6 and 4.
    const Case cases[] = {
        {26, 30, 25, {{6, 790}, {4, 670}, {2, 610}, {0, 550}}},
        {26, 1, 25, {{3, 790}, {2, 670}, {0, 610}}},
        {26, 1, 15, {{1, 790}, {0, 670}}},
        {87, 30, 5, {{5, 790}}},
        {88, 30, 15, {{1, 790}, {0, 670}}},
    };
    for (const Case& c : cases) {
        ex_pUserGameInfo->ui.mhlv = c.level;
        ex_pUserGameInfo->ui.ofn = c.progress;
        auto row = XBottomSmallIconSetLayer::create(&touches, c.kind);
        EXPECT_EQ(shown(*row), c.row) << c.kind << " " << c.level << " " << c.progress;
    }
}

TEST_F(FrameworkWidgetIconRow, ButtonsAndTheChatCount) {
    ex_pUserGameInfo->ui.mhlv = 30;
    ex_pUserGameInfo->ui.ofn = 25;
    auto row = XBottomSmallIconSetLayer::create(&touches, 26);
    root->addChild(row);
    // x 730 lies in the first button, between 670 and 790, and 640 in the second, between 610 and
    // 670. These are tags 6 and 4.
    tap({730, 450});
    tap({640, 450});
    tap({100, 450});  // no button there: passed on
    EXPECT_EQ(touches.tags, (std::vector<int>{6, 4}));

    row->refreshChat(3);
    EXPECT_TRUE(row->chatLabel()->isVisible());
    EXPECT_EQ(row->chatLabel()->string(), "3");
    // A count of 0 hides the label together with its background.
    row->refreshChat(0);
    EXPECT_FALSE(row->chatLabel()->isVisible());
    EXPECT_FALSE(row->chatBackground()->isVisible());

    // Without an occupation button the count stays as it is.
    auto plunder = XBottomSmallIconSetLayer::create(&touches, 87);
    plunder->refreshChat(4);
    EXPECT_FALSE(plunder->chatLabel()->isVisible());
}

using FrameworkWidgetStars = widgets::test::WidgetTest;

TEST_F(FrameworkWidgetStars, HonourHalvesByDegree) {
    struct Case {
        int degree;
        const char* colour;
        int lit;
    };
    // A full ten still belongs to the lower colour: 10 is blue with ten halves lit, and 11 starts
    // green with one. 25 is purple with five, while 47 lights all ten yellow halves, not seven.
    // The step down to 12 shows that halves lit before are hidden again.
    const Case cases[] = {{10, "blue", 10}, {11, "green", 1}, {25, "purple", 5}, {47, "yellow", 10}, {12, "green", 2}};
    auto stars = XBaseHonorDegreeStarLayer::create({400, 240}, 15);
    for (const Case& c : cases) {
        stars->setHonorDegree(c.degree);
        ASSERT_EQ(stars->halves().size(), 10u);
        int lit = 0;
        for (const auto& half : stars->halves()) {
            lit += half->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(lit, c.lit) << c.degree;
        const std::string file = stars->halves()[0]->texture()->path();
        EXPECT_NE(file.find(c.colour), std::string::npos) << c.degree << " " << file;
    }
    // The halves of a star meet in its middle: the left one ends there, the mirrored right one starts there.
    const auto& halves = stars->halves();
    // Halves 4 and 5 form the third of five stars, so their meeting point is the centre given to
    // create.
    EXPECT_EQ(halves[4]->position(), halves[5]->position());
    EXPECT_EQ(halves[4]->position(), at(400, 240));
    EXPECT_TRUE(halves[5]->isFlipX());
    // The ten halves and five further children.
    EXPECT_EQ(stars->childCount(), 15u);
}

TEST_F(FrameworkWidgetStars, DegreeStarsAreCentred) {
    auto stars = XBaseStarDegreeLayer::create({400, 240});
    const auto visible = [&] {
        std::vector<float> xs;
        for (const auto& star : stars->stars()) {
            if (star->isVisible()) {
                xs.push_back(star->position().x);
            }
        }
        return xs;
    };
    stars->setStarDegree(7);
    // A degree above five shows five stars.
    EXPECT_EQ(visible().size(), 5u);
    stars->setStarDegree(0);
    EXPECT_TRUE(visible().empty());
    stars->setStarDegree(3);
    // Three stars 24 apart around 400. An odd number puts the middle one on the centre.
    EXPECT_EQ(visible(), (std::vector<float>{376, 400, 424}));
    // Moving the centre keeps the number of stars shown and shifts each of them by the same
    // distance.
    stars->setStarCenterPosition({200, 100});
    EXPECT_EQ(visible(), (std::vector<float>{176, 200, 224}));
    stars->setStartVisible(false);
    EXPECT_TRUE(visible().empty());
}

}  // namespace
