// Random play (RandomPlayer.h) on the server's two starting accounts and on a player partway through the quest
// chain: nothing may crash or leak (the check build's sanitizers), every screen reached must be one the player
// can leave, and over the runs together every row of the table of reachable screens (ReachableScreens.h) must
// be met.
//
// The newcomer plays two runs of 5,000 events, the wayfarer five and the veteran seven; run N of an account plays
// the seed plus N. Each run prints its seed first, then the screens and popups it reached with how often, and
// leaves that in the build folder; ResilienceRandomPlayReach reads what all the runs left and names the rows
// that none met (ctest runs it after them). SOLVANE_RANDOM_SEED and SOLVANE_RANDOM_EVENTS (events per run)
// set the runs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RandomPlayer.h"
#include "ReachableScreens.h"
#include "data/tables/CommerceTables.h"
#include "data/text/TextDictionary.h"
#include "desktop/JavaStandIn.h"
#include "localserver/LocalServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/ChainProgress.h"
#include "localserver/accounts/StartingAccounts.h"
#include "support/ClientServerAgreement.h"
#include "support/TestFiles.h"

namespace {

using Run = std::tuple<const char*, int>;

// The server's two kinds of account, a new member, who still has to create a character, and the veteran, who
// starts in the village and has every function open, so plays more of the game in each run; and the wayfarer,
// a new character brought by the chain's own rules to where the guild opens, who meets the screens of a player
// on the way (no guild yet, the fuel of a new captain).
constexpr std::string_view kWayfarer = "wayfarer";

std::vector<Run> allRuns() {
    constexpr std::pair<const char*, int> kRunsOfAccount[] = {{"newcomer", 2}, {"wayfarer", 5}, {"veteran", 7}};
    std::vector<Run> runs;
    for (const auto& [account, count] : kRunsOfAccount) {
        for (int run = 0; run < count; ++run) {
            runs.emplace_back(account, run);
        }
    }
    return runs;
}

uint64_t settingFromEnvironment(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

std::string runName(std::string_view account, int run) {
    return std::string(account) + "_" + std::to_string(run);
}

// Where a run leaves what it reached: one line a screen or popup, its count and its name.
std::filesystem::path reachedFile(const std::string& run) {
    return std::filesystem::path(SOLVANE_BUILD_ROOT) / "random-play" / (run + ".txt");
}

void writeReached(const std::string& run, const reach::Reached& reached) {
    std::filesystem::create_directories(reachedFile(run).parent_path());
    std::ofstream out(reachedFile(run));
    for (const auto& [where, count] : reached) {
        out << count << ' ' << where << '\n';
    }
}

bool readReached(const std::string& run, reach::Reached& reached) {
    std::ifstream in(reachedFile(run));
    int count = 0;
    std::string where;
    while (in >> count && std::getline(in >> std::ws, where)) {
        reached[where] += count;
    }
    return static_cast<bool>(in.is_open());
}

class ResilienceRandomPlay : public ::testing::TestWithParam<Run> {
  protected:
    void SetUp() override {
        server::ServerOptions options;
        options.dataDirectory = (folder_ / "server").string();
        options.contentDirectory = SOLVANE_DEFAULT_CONTENT_DIR;
        options.testControls = true;
        server_ = std::make_unique<server::LocalServer>(options);
        ASSERT_GT(server_->bind(0), 0);
        server_->start();
        // A run plays on one fixed day at noon, whatever the day and hour it starts at: what the tables offer
        // changes with the day, and near the daily reset the client, whose clock runs ahead of the server's
        // between answers, would reset at another moment than the server.
        server_->game().clock().set(kPlayedAt);
    }
    static constexpr std::int64_t kPlayedAt = 1798632000;  // 2026-12-30 12:00 UTC
    void TearDown() override {
        server_->stop();
        server_.reset();
    }

    eng::test::TestDirectory folder_;
    std::unique_ptr<server::LocalServer> server_;
};

TEST_P(ResilienceRandomPlay, NothingCrashesAndEveryScreenCanBeLeft) {
    const auto [account, run] = GetParam();
    const std::string name = runName(account, run);
    // A run that ends before its record is written leaves none, rather than an old one.
    std::filesystem::remove(reachedFile(name));
    const uint64_t seed = settingFromEnvironment("SOLVANE_RANDOM_SEED", 20261228) + static_cast<uint64_t>(run);
    const uint64_t events = settingFromEnvironment("SOLVANE_RANDOM_EVENTS", 5000);
    // Said first, so that a crash, which ends the program before any failure text, still names its seed.
    std::printf("account %s, SOLVANE_RANDOM_SEED=%llu\n", account, static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    const bool veteran = std::string_view(account) == server::kVeteranMemberId;
    if (veteran || std::string_view(account) == kWayfarer) {
        // The desktop's stand-in signs an account in under a member id of its own, so the starting player is
        // stored under that id.
        server::GameServer& game = server_->game();
        const std::int64_t now = game.clock().now();
        auto stored = server::startingPlayer(std::string(veteran ? server::kVeteranMemberId : kWayfarer),
                                             game.players().nextUserNo(), now, game.nextResetAfter(now));
        stored->memberId = JavaStandIn::memberId(account);
        if (!veteran) {
            server::createCharacter(*stored, "Wayfarer", 0, 1);
            const std::int32_t guild = game.templates().functionOpen().guild;
            ASSERT_TRUE(server::advanceChain(stored->game, game.templates(), [&](const xUserGameInfo& state) {
                return state.ui.ofn >= guild;
            })) << "the chain does not open the guild";
        }
        ASSERT_NE(game.players().create(std::move(stored)), nullptr);
    }
    reach::RandomPlayer player(account, seed, server_->address(), folder_ / "files", [this] {
        const ::testing::AssertionResult agreed = testing_support::clientAgreesWithServer(server_->game());
        return agreed ? std::string() : std::string(agreed.message());
    });
    const std::string failure = player.play(events);
    EXPECT_EQ(failure, "");
    writeReached(name, player.reached());
    std::string screens;
    const std::string creation = " scene " + std::to_string(sceneNumber(Scene::CharacterSelect));
    for (const auto& [where, count] : player.reached()) {
        screens += "\n  " + std::to_string(count) + " " + where;
        // The veteran and the wayfarer have a character and are never asked to make one.
        EXPECT_FALSE(std::string_view(account) != "newcomer" && where.ends_with(creation)) << where;
    }
    std::string missed;
    for (const auto& [where, count] : player.agreementChecksMissedAt()) {
        missed += "\n  " + std::to_string(count) + " " + where;
    }
    std::printf(
        "%llu events, %d starts, %d agreement checks (%d away from the village), %d that could not "
        "run%s\nreached:%s\n",
        static_cast<unsigned long long>(events), player.starts(), player.agreementChecks(),
        player.agreementChecksAway(), player.agreementChecksMissed(), missed.c_str(), screens.c_str());
}

INSTANTIATE_TEST_SUITE_P(Accounts, ResilienceRandomPlay, ::testing::ValuesIn(allRuns()),
                         [](const ::testing::TestParamInfo<Run>& run) {
                             return runName(std::get<0>(run.param), std::get<1>(run.param));
                         });

TEST(ResilienceRandomPlayReach, EveryScreenOfTheTableIsReached) {
    std::vector<reach::Reached> runs;
    for (const auto& [account, run] : allRuns()) {
        reach::Reached reached;
        EXPECT_TRUE(readReached(runName(account, run), reached))
            << "run " << runName(account, run) << " left no record of what it reached";
        runs.push_back(std::move(reached));
    }
    for (const std::string& name : reach::missed(reach::table(), runs)) {
        ADD_FAILURE() << "no run of random play reached " << name;
    }
}

// The table's rows are the tour's, each named once, and a row left out says why.
TEST(ResilienceRandomPlayReach, TableRowsAreNamedOnce) {
    std::set<std::string> names;
    for (const reach::Row& row : reach::table()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(row.leftOut == nullptr || *row.leftOut != '\0') << row.name;
    }
}

// A mark by place needs the image with the design point inside it, the window's y counting up from its foot.
TEST(ResilienceRandomPlayReach, AMarkByPlaceNeedsThePointInTheImage) {
    const auto marker = reach::imageAt("Hero/dragonstone_toggle_select.png", {540, 111});
    // The marker of the crafting tab: top-left at design (495, 93), 90 by 36.
    const driver::ScreenItem crafting{driver::ScreenItem::Kind::Sprite, "assets/Hero/dragonstone_toggle_select.png",
                                      eng::Rect{495, 480 - 93 - 36, 90, 36}};
    driver::ScreenItem plating = crafting;
    plating.box.origin.x = 605;
    driver::ScreenItem label = crafting;
    label.kind = driver::ScreenItem::Kind::Label;
    EXPECT_TRUE(marker({crafting}));
    EXPECT_FALSE(marker({plating}));
    EXPECT_FALSE(marker({label}));
}

// A row is met by any run: a screen by its scene number whatever its class, a popup by its own name only.
TEST(ResilienceRandomPlayReach, MissedRowsAreNamed) {
    const std::vector<reach::Row> rows{
        {"village", Scene::Village},
        {"village_goldbox_popup", Scene::Village, reach::image("Game/goldbox.png")},
        {"cave", Scene::Cave},
        {"startup_maintenance", Scene::Maintenance, {}, "needs the servers under maintenance"},
    };
    const reach::Reached village{{reach::screenKey("VillageRootLayer", Scene::Village), 3}};
    const reach::Reached cave{{reach::screenKey("FloorRunRootLayer", Scene::Cave), 1}, {"village_goldbox_popup", 2}};
    EXPECT_EQ(reach::missed(rows, {village, cave}), std::vector<std::string>{});
    EXPECT_EQ(reach::missed(rows, {cave}), std::vector<std::string>{"village"});
    EXPECT_EQ(reach::missed(rows, {village}), (std::vector<std::string>{"village_goldbox_popup", "cave"}));
    // A popup's name is not a screen, nor does a screen of another number count.
    const reach::Reached nameOnly{{"village", 1}, {reach::screenKey("VillageRootLayer", Scene::Door), 1}};
    EXPECT_EQ(reach::missed(rows, {nameOnly}), (std::vector<std::string>{"village", "village_goldbox_popup", "cave"}));
    // A row that names its root layer's class is met by that class under any number, and by no other class.
    const std::vector<reach::Row> standIn{{"not_available", Scene::Shop, {}, nullptr, "NotAvailableLayer"}};
    EXPECT_EQ(reach::missed(standIn, {{{reach::screenKey("NotAvailableLayer", Scene::Pub), 1}}}),
              std::vector<std::string>{});
    EXPECT_EQ(reach::missed(standIn, {{{reach::screenKey("ShopRootLayer", Scene::Shop), 1}}}),
              std::vector<std::string>{"not_available"});
}

// A filled text's mark takes any text where the key's text has a placeholder, and nothing else: the question
// of a pet slot purchase is not its button, whose text is the question's first word.
TEST(ResilienceRandomPlayReach, AFilledTextMatchesOnlyItsOwnFilling) {
    ex_pLanguageDic->set("reachtest_000", "Open %d more slots for %lld ruby? 100%% sure.");
    const auto mark = reach::filledServerText("reachtest_000");
    const auto labels = [](std::initializer_list<const char*> texts) {
        std::vector<driver::ScreenItem> items;
        for (const char* text : texts) {
            items.push_back({driver::ScreenItem::Kind::Label, text, {}});
        }
        return items;
    };
    EXPECT_TRUE(mark(labels({"Open", "Open 2 more slots for 150 ruby? 100% sure."})));
    EXPECT_TRUE(mark(labels({"Open  more slots for  ruby? 100% sure."})));
    EXPECT_FALSE(mark(labels({"Open", "Open 2 more slots for 150 ruby?"})));
    EXPECT_FALSE(mark(labels({"Open 2 more slots for 150 gold? 100% sure."})));
    EXPECT_FALSE(mark(labels({"Open 2 more slots for ruby? 100% sure."})));
    ex_pLanguageDic->set("reachtest_000", "");
}

}  // namespace
