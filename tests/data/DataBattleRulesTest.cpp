// The level walk of the experience and the skip permission.
#include <gtest/gtest.h>

#include "DataTableTestSupport.h"
#include "data/rules/BattleRules.h"
#include "data/tables/xTemplateData.h"

TEST(DataBattleRules, LevelsFollowTheCumulativeExperience) {
    xTemplateData store;
    parseInto<LevelInfoXmlParser>(store, tableXml("levelinfolist", R"(
        <levelinfo lv="1" accruedexp="0" nextlvexp="100"/>
        <levelinfo lv="2" accruedexp="100" nextlvexp="200"/>
        <levelinfo lv="3" accruedexp="300" nextlvexp="300"/>
        <levelinfo lv="4" accruedexp="600" nextlvexp="9223372036854775807"/>)"));
    struct Case {
        int32_t level;
        int64_t xp;
        int32_t expected;
    };
    const Case cases[] = {
        {1, 0, 1},
        {1, 99, 1},
        {1, 100, 2},
        {1, 299, 2},
        {1, 300, 3},
        {1, 999, 4},
        {1, INT64_MAX, 4},  // the last row's end lies past the 64-bit limit: the walk stops
                            // there
        {3, 10, 3},         // a level is never lowered
        {0, 150, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::levelForExperience(store, c.level, c.xp), c.expected) << c.level << " " << c.xp;
    }
}

TEST(DataBattleRules, TheSkipPermissionIsTheRestOfNow) {
    using rules::SkipPermission;
    EXPECT_EQ(rules::skipPermission(0), SkipPermission::Allowed);
    EXPECT_EQ(rules::skipPermission(rules::kSkipModulus * 41), SkipPermission::Allowed);
    EXPECT_EQ(rules::skipPermission(1), SkipPermission::Hidden);  // an answer without "now"
    EXPECT_EQ(rules::skipPermission(rules::kSkipModulus * 3 + 2), SkipPermission::Tip);
    EXPECT_EQ(rules::skipPermission(-6), SkipPermission::Hidden);  // the rest is taken as a positive number
}
