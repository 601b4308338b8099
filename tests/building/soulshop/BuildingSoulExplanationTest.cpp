// The soul catalogue over the sample table: the cards of a grade up to the first gap in the soul numbers, their
// spacing, the tabs by level and a tab's switch.
#include <gtest/gtest.h>

#include "JourneyFixture.h"
#include "building/soulshop/SoulExplanationRootLayer.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"

namespace village::test {
namespace {

class BuildingSoulExplanation : public VillageJourneyFixture {};

TEST_F(BuildingSoulExplanation, CardsStopAtTheFirstGapAndTabsFollowTheLevel) {
    start("catalogue-player");
    logIn();
    const int grades = 5;
    size_t listed = 0;
    for (int grade = 1; grade <= grades; ++grade) {
        listed += rules::soulDataSetting(*ex_pTemplateData, *ex_pLanguageDic, grade).size();
    }
    int contiguous = 0;
    while (ex_pTemplateData->find<ItemTemplate>(90000 + contiguous) != nullptr) {
        ++contiguous;
    }
    size_t grade6 = 0;
    for (int n = 0; n < contiguous; ++n) {
        grade6 += ex_pTemplateData->find<ItemTemplate>(90000 + n)->souldegree > grades ? 1 : 0;
    }
    EXPECT_EQ(listed + grade6, static_cast<size_t>(contiguous));
    // A soul without a second attribute has an empty second line.
    const std::vector<rules::SoulExplanationData> first =
        rules::soulDataSetting(*ex_pTemplateData, *ex_pLanguageDic, 1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().description.back(), '\n');

    EXPECT_FLOAT_EQ(SoulExplanationRootLayer::cardCentre(1, 3), 77 + 166);
    EXPECT_FLOAT_EQ(SoulExplanationRootLayer::cardCentre(1, 4), 77 + 135);

    // The tabs follow the main hero's level, set here on the client alone and given back at the end, so that
    // the journey still ends agreeing with the server.
    const int fifth = ex_pTemplateData->setting().degree5soulsummonlevel;
    const auto level = ex_pUserGameInfo->ui.mhlv;
    ex_pUserGameInfo->ui.mhlv = fifth - 1;
    eng::Director::instance().replaceScene(scenes::build(scenes::SoulExplanation{.grade = 1}));
    auto* screen = client().waitForScreen<SoulExplanationRootLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->button(SoulExplanationRootLayer::kFirstTabTag + 3), nullptr);
    EXPECT_EQ(screen->button(SoulExplanationRootLayer::kFirstTabTag + 4), nullptr);
    ex_pUserGameInfo->ui.mhlv = fifth;
    screen->tabTouched(SoulExplanationRootLayer::kFirstTabTag + 3);
    client().advance(0.3);
    auto* fourth = client().waitForScreen<SoulExplanationRootLayer>();
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->grade(), 4);
    EXPECT_NE(fourth->button(SoulExplanationRootLayer::kFirstTabTag + 4), nullptr);
    ex_pUserGameInfo->ui.mhlv = level;
}

}  // namespace
}  // namespace village::test
