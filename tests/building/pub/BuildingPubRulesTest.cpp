// The pub's rules over small tables of their own: the list's groups, order, fillers and selection, the price
// of a hire and a re-hire, what blocks a hire, and what a granted hire changes.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/Pub.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using testing_support::putRow;

class BuildingPubRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
        // Degree d asks 100 d honour and level 1 + d.
        for (int d = 0; d < 6; ++d) {
            putRow(d, HdInfoTemplate{.honordegree = d, .accruedhonor = 100 * d, .mainherolv = 1 + d});
        }
        SettingTemplate setting;
        setting.herorehirecostrate = 33;
        putRow(0, setting);
        player_.ui.mhlv = 10;
        player_.ui.hr = 250;  // grade 2, degrees up to 3 listed
        player_.ui.gd = 5000;
    }
    void TearDown() override { ex_pTemplateData = previous_; }
    static void hero(int number, int degree, int gold = 1000, int hidden = 0) {
        HeroTemplate row;
        row.herono = number;
        row.degree = degree;
        row.hiregold = gold;
        row.hidden = hidden;
        row.name = "Hero " + std::to_string(number);
        putRow(number, row);
    }
    std::vector<int> numbers(const rules::PubList& list) {
        std::vector<int> out;
        for (const auto& entry : list.entries) {
            out.push_back(entry.heroNo);
        }
        return out;
    }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
    xUserGameInfo player_;
};

TEST_F(BuildingPubRules, GroupsRunFromTheExtraGroupUpAndFillWholePages) {
    for (int n = 21; n <= 27; ++n) {
        hero(n, 1);  // seven heroes of degree 1: two pages
    }
    hero(30, 3);
    hero(31, 4);           // above the hireable maximum 3
    hero(32, 2, 1000, 1);  // hidden
    hero(33, 2, 1000, 1);  // hidden, but dismissed
    player_.firedHeroes.push_back({.hn = 33, .lv = 5});
    player_.ownHeroes.push_back({.hn = 31, .lv = 9});  // owned above the grade
    const rules::PubList list = rules::pubList(player_, *store_, 1, -1);
    EXPECT_EQ(numbers(list), (std::vector<int>{31, 33, -1, -1, -1, -1, 21, 22, 23, 24, 25, 26,
                                               27, -1, -1, -1, -1, -1, 30, -1, -1, -1, -1, -1}));
    EXPECT_EQ(list.entries.size() % rules::kPubPageSize, 0u);
    // The extra group: locked and owned, hidden and dismissed; fillers carry their group's number.
    EXPECT_TRUE(list.entries[0].locked);
    EXPECT_EQ(list.entries[0].ownership, rules::Ownership::Owned);
    EXPECT_EQ(list.entries[0].level, 9);
    EXPECT_EQ(list.entries[1].ownership, rules::Ownership::Dismissed);
    EXPECT_EQ(list.entries[1].level, 5);
    EXPECT_EQ(list.entries[2].degree, rules::kExtraPubGroup);
    EXPECT_EQ(list.entries[13].degree, 1);
    // Degrees above the grade seen last are new; the selection is the first open hero of the highest degree.
    EXPECT_FALSE(list.entries[6].isNew);
    EXPECT_TRUE(list.entries[18].isNew);
    EXPECT_EQ(list.selected, 18);
}

TEST_F(BuildingPubRules, TheSelectionNeverReadsPastTheList) {
    struct Case {
        const char* what;
        int heroIndex;
        int selected;
    };
    hero(31, 4);  // owned but locked: the only entry
    player_.ownHeroes.push_back({.hn = 31, .lv = 2});
    for (const Case& c : {Case{"every entry locked", -1, 0}, Case{"an index past the list", 40, 0},
                          Case{"a negative index", -7, 0}, Case{"a filler's index", 3, 3}}) {
        EXPECT_EQ(rules::pubList(player_, *store_, -1, c.heroIndex).selected, c.selected) << c.what;
    }
    player_.ownHeroes.clear();
    EXPECT_TRUE(rules::pubList(player_, *store_, -1, -1).entries.empty());
    EXPECT_EQ(rules::pubList(player_, *store_, -1, -1).selected, 0);
}

TEST_F(BuildingPubRules, PriceAndWhatBlocksAHire) {
    hero(21, 1, 2000);
    hero(22, 3, 5000);
    hero(23, 2, 1999);
    const auto entry = [&](int number) { return *rules::pubEntry(player_, *store_, number, -1); };
    // Exactly enough gold and honour allow the hire.
    player_.ui.gd = 2000;
    player_.ui.hr = 300;
    EXPECT_EQ(rules::hireState(player_, *store_, entry(21)).block, rules::HireBlock::None);
    EXPECT_EQ(rules::hireState(player_, *store_, entry(22)).block, rules::HireBlock::Gold);
    EXPECT_EQ(rules::hireState(player_, *store_, entry(22)).missing, 3000);
    player_.ui.hr = 299;
    EXPECT_EQ(rules::hireState(player_, *store_, entry(22)).block, rules::HireBlock::Honor);
    EXPECT_EQ(rules::hireState(player_, *store_, entry(22)).missing, 1);
    player_.ui.hr = 300;
    player_.ui.gd = 6000;
    player_.ui.mhlv = 3;
    EXPECT_EQ(rules::hireState(player_, *store_, entry(22)).block, rules::HireBlock::Level);
    EXPECT_EQ(rules::hireState(player_, *store_, entry(22)).missing, 4);
    // A dismissed hero costs the share, truncated, and needs neither honour nor level.
    player_.firedHeroes.push_back({.hn = 23, .lv = 4});
    player_.ui.hr = 0;
    player_.ui.gd = 659;
    EXPECT_EQ(rules::hirePrice(entry(23), *store_), 659);  // 1999 × 33 × 0.01 = 659.67
    EXPECT_EQ(rules::hireState(player_, *store_, entry(23)).block, rules::HireBlock::None);
    player_.ui.gd = 658;
    EXPECT_EQ(rules::hireState(player_, *store_, entry(23)).block, rules::HireBlock::Gold);
    player_.ownHeroes.push_back({.hn = 21, .lv = 1});
    EXPECT_EQ(rules::hirePrice(entry(21), *store_), 0);
    EXPECT_EQ(rules::hireState(player_, *store_, entry(21)).block, rules::HireBlock::AlreadyOwned);
}

TEST_F(BuildingPubRules, AGrantedHireOrdersThePartyAndPays) {
    player_.ui.gd = 5000000000;
    player_.ownHeroes = {{.hn = 25, .xp = 10, .pos = -1}, {.hn = 3, .xp = 5, .pos = 0}, {.hn = 24, .xp = 50, .pos = 2}};
    player_.firedHeroes = {{.hn = 30, .lv = 3}, {.hn = 26, .lv = 1}};
    rules::applyHire(player_, {.hn = 30, .lv = 3, .xp = 70, .pos = -1}, 1000);
    std::vector<int> order;
    for (const xOwnHero& h : player_.ownHeroes) {
        order.push_back(h.hn);
    }
    // The main hero, the placed by experience, the unplaced by experience.
    EXPECT_EQ(order, (std::vector<int>{3, 24, 30, 25}));
    ASSERT_EQ(player_.firedHeroes.size(), 1u);
    EXPECT_EQ(player_.firedHeroes[0].hn, 26);
    EXPECT_EQ(player_.ui.gd, 4999999000);
    EXPECT_FALSE(rules::heroCapReached(player_));
    player_.ownHeroes.resize(8);
    EXPECT_TRUE(rules::heroCapReached(player_));
}

}  // namespace
