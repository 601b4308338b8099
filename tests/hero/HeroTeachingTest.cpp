// The teaching rule on a small table of its own: what the student's values become, what it costs, who may
// teach and learn, and that a refusal changes nothing.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/HeroTeaching.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using rules::TeachKind;
using rules::TeachRefusal;

class HeroTeaching : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
        SettingTemplate setting;
        setting.normalteachlevelrate = 50;
        setting.normalteachemblemrate = 50;
        setting.normalteacharousalrate = 42;  // 150 × 0.42f is just below 63 in single precision
        setting.seniorteachlevelrate = 80;
        setting.seniorteachemblemrate = 80;
        setting.seniorteacharousalrate = 80;
        testing_support::putRow(0, setting);
        for (int lv = 1; lv <= 60; ++lv) {
            testing_support::putRow(
                lv, LevelInfoTemplate{
                        .lv = lv, .accruedexp = 1000LL * lv * lv, .teachruby = 10 + lv / 5, .teachgold = 1000 * lv});
        }
        testing_support::putRow(1, VipInfoTemplate{.vipdegree = 1, .seniorteach = 0});
        testing_support::putRow(4, VipInfoTemplate{.vipdegree = 4, .seniorteach = 1});
        EmblemInfoTemplate emblem{.emblemlv = 4, .powerincrement = 40, .hpincrement = 100};
        testing_support::putRow(4, emblem);
        player() = xUserGameInfo{};
        player().ui.gd = 1'000'000;
        player().ui.rb = 100;
        player().ui.vde = 4;
        player().ownHeroes = {{.hn = 3, .lv = 50},
                              {.hn = 21, .lv = 41, .xp = 5, .pel = 4, .mel = 1, .hel = 4, .arp = 150, .arm = 10},
                              {.hn = 22, .lv = 10, .xp = 7, .pel = 3, .mel = 6, .arp = 2, .arm = 30},
                              {.hn = 23, .lv = 30, .xp = 9}};
    }
    void TearDown() override {
        ex_pTemplateData = previous_;
        player() = xUserGameInfo{};
    }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static xOwnHero& hero(int heroNo) { return *player().getOwnHeroAtHeroNo(heroNo); }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
};

TEST_F(HeroTeaching, TheStudentGetsAtLeastTheTeachersShareAndNeverLess) {
    const rules::TaughtValues normal = rules::projectedValues(*ex_pTemplateData, hero(21), hero(22), TeachKind::Normal);
    EXPECT_EQ(normal.lv, 20);   // 41 × 0.5 = 20.5, cut to 20
    EXPECT_EQ(normal.pel, 3);   // 4 × 0.5 = 2 is less than the student's 3
    EXPECT_EQ(normal.mel, 6);   // a weaker teacher leaves the value as it is
    EXPECT_EQ(normal.arp, 62);  // 150 × 0.42f, in single precision, is 62.99…
    EXPECT_EQ(normal.arm, 30);
    const rules::TaughtValues senior = rules::projectedValues(*ex_pTemplateData, hero(21), hero(22), TeachKind::Senior);
    EXPECT_EQ(senior.lv, 32);  // 41 × 0.8 = 32.8
    EXPECT_EQ(senior.arp, 120);
    // The totals count the emblem bonus of the level and the awakening value.
    const rules::HeroTotals totals = rules::heroTotals(*ex_pTemplateData, hero(21));
    EXPECT_EQ(totals.power, 40 + 150);
    EXPECT_EQ(totals.hp, 100);
}

TEST_F(HeroTeaching, TeachingPaysRaisesTheStudentAndMarksTheTeacher) {
    player().ui.gd = 41'000;  // exactly the price of a level-41 teacher
    const rules::TeachOutcome outcome = rules::teach(player(), *ex_pTemplateData, 21, 22, TeachKind::Normal);
    ASSERT_FALSE(outcome.refusal);
    EXPECT_EQ(player().ui.gd, 0);
    EXPECT_EQ(hero(21).tc, 1);
    EXPECT_EQ(hero(21).lv, 41);  // the teacher keeps what it had
    EXPECT_EQ(hero(22).lv, 20);
    EXPECT_EQ(hero(22).xp, 1000LL * 20 * 20);  // the start of the new level
    EXPECT_FALSE(rules::mayTeach(hero(21)));
    // A student whose level stays keeps its experience; senior teaching is paid in ruby.
    ASSERT_FALSE(rules::teach(player(), *ex_pTemplateData, 23, 22, TeachKind::Senior).refusal);
    EXPECT_EQ(hero(22).lv, 24);
    player().ui.gd = 100'000;
    ASSERT_FALSE(rules::teach(player(), *ex_pTemplateData, 22, 23, TeachKind::Normal).refusal);
    EXPECT_EQ(hero(23).lv, 30);
    EXPECT_EQ(hero(23).xp, 9);
    EXPECT_EQ(player().ui.rb, 100 - (10 + 30 / 5));
}

TEST_F(HeroTeaching, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        int teacher, student;
        TeachKind kind;
        TeachRefusal refusal;
    };
    player().ui.gd = 40'999;
    const Case cases[] = {
        {"one gold short", 21, 22, TeachKind::Normal, TeachRefusal::Short},
        {"the main hero cannot teach", 3, 22, TeachKind::Normal, TeachRefusal::NotATeacher},
        {"nor learn", 21, 3, TeachKind::Normal, TeachRefusal::NotAStudent},
        {"nor the teacher itself", 21, 21, TeachKind::Normal, TeachRefusal::NotAStudent},
        {"a hero the player has not", 21, 29, TeachKind::Normal, TeachRefusal::NoSuchHero},
    };
    const xUserGameInfo before = player();
    for (const Case& c : cases) {
        const rules::TeachOutcome outcome = rules::teach(player(), *ex_pTemplateData, c.teacher, c.student, c.kind);
        EXPECT_EQ(outcome.refusal, c.refusal) << c.name;
        EXPECT_EQ(player().ui.gd, before.ui.gd) << c.name;
        EXPECT_EQ(hero(21).tc, 0) << c.name;
        EXPECT_EQ(hero(22).lv, 10) << c.name;
    }
    const rules::TeachOutcome shortOne = rules::teach(player(), *ex_pTemplateData, 21, 22, TeachKind::Normal);
    ASSERT_TRUE(shortOne.shortage);
    EXPECT_EQ(shortOne.shortage->missing, 1);
    // A VIP degree without senior teaching refuses it; a teacher that taught once refuses again.
    player().ui.vde = 1;
    EXPECT_EQ(rules::teach(player(), *ex_pTemplateData, 23, 22, TeachKind::Senior).refusal, TeachRefusal::SeniorLocked);
    hero(23).tc = 1;
    EXPECT_EQ(rules::teach(player(), *ex_pTemplateData, 23, 22, TeachKind::Normal).refusal, TeachRefusal::NotATeacher);
}

TEST_F(HeroTeaching, StudentsAreTheOtherHiredHeroes) {
    EXPECT_EQ(rules::studentCandidates(player(), 21), (std::vector<int32_t>{22, 23}));
    player().ownHeroes = {{.hn = 3}, {.hn = 21}};
    EXPECT_TRUE(rules::studentCandidates(player(), 21).empty());
}

}  // namespace
