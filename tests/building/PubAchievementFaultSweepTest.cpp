// The pub's and the achievements' fault sweep: a player opens the achievement list, claims a met level and hires
// a hero, each request once for each way an answer can fail. The player must get back to a screen that works
// (the screen goes on, or an error message leads through the update gate), and the server must hold the claim
// and the hire once or not at all, as the client holds them after logging in again.
#include <algorithm>
#include <string>

#include "HeroJourneyFixture.h"
#include "building/achievement/AchievementLayer.h"
#include "building/pub/PubRootLayer.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "localserver/commands/AchievementCommands.h"
#include "support/SweptRequests.h"

namespace {

using FaultCase = hero::test::AnswerFault;

enum class Action { List, Claim, Hire };

using Request = hero::test::SweptRequest<Action>;
constexpr Request kRequests[] = {
    // An empty list is a player without progress, so the list needs nothing in its answer.
    {"AchievementList", Action::List, 8011, false, false},
    {"AchievementReward", Action::Claim, 8012, true, false},
    {"HireHero", Action::Hire, 5003, false, true},
};

// What the server holds that the actions change.
struct Held {
    std::int64_t gold = 0;
    std::int32_t hires = 0;  // levels taken of the recruiter's kind
    size_t heroes = 0;
    bool operator==(const Held&) const = default;
};

class PubAchievementFaultSweep : public hero::test::HeroHubJourney,
                                 public ::testing::WithParamInterface<std::tuple<Request, FaultCase>> {
  protected:
    // A player with the functions open, level and honour for every grade, gold for any hero, and one hire made:
    // the recruiter's first level waits to be claimed.
    void startPlayer() {
        start("sweep-hall");
        editPlayer([](server::PlayerRecord& player) {
            player.game.ui.ofn = 9999;
            player.game.ui.mhlv = 60;
            player.game.ui.hr = 1000000;
            player.game.ui.gd = 10000000;
            server::advanceAchievement(player, server::kAchievementHires, 1);
        });
        logIn();
        ex_pTemplateData->tutorialGroup = 0;
    }
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            const auto& list = player.serverOnly.achievements.achievements;
            const auto hires = std::find_if(list.begin(), list.end(),
                                            [](const xAchievement& a) { return a.at == server::kAchievementHires; });
            held = {.gold = player.game.ui.gd,
                    .hires = hires == list.end() ? 0 : hires->tgll,
                    .heroes = player.game.ownHeroes.size()};
        }));
        return held;
    }

    AchievementLayer* openAchievements() {
        VillageRootLayer* village = enterVillage();
        if (village == nullptr) {
            return nullptr;
        }
        // As the castle opens it, past any notice the village shows on entry.
        client().advance(0.5);
        village->leaveTo(scenes::Achievement{});
        return client().waitForScreen<AchievementLayer>();
    }
    PubRootLayer* openPub() {
        PubRootLayer::PUB_CUTIN_WILL_SHOW = false;
        VillageRootLayer* village = enterVillage();
        if (village == nullptr) {
            return nullptr;
        }
        client().advance(0.5);
        village->leaveTo(scenes::Pub{.mercenary = -1});
        PubRootLayer* pub = client().waitForScreen<PubRootLayer>();
        client().advance(0.3);
        return pub;
    }
    // The recruiter's row of the list; -1 when the kind is not listed.
    static int hiresRow(const AchievementLayer& screen) {
        const auto& rows = screen.rows();
        const auto row = std::find_if(rows.begin(), rows.end(), [](const rules::AchievementData& d) {
            return d.kind == server::kAchievementHires;
        });
        return row == rows.end() ? -1 : static_cast<int>(row - rows.begin());
    }
    static int listedHires(const AchievementLayer& screen) {
        const int row = hiresRow(screen);
        return row < 0 ? -1 : screen.rows()[static_cast<size_t>(row)].level;
    }
    AchievementLayer* listShown() {
        AchievementLayer* screen = openAchievements();
        EXPECT_NE(screen, nullptr);
        if (screen == nullptr ||
            !client().waitUntil([&] { return !screen->isListRequested(); }, hero::test::kAnswerWait, "the list")) {
            return nullptr;
        }
        client().advance(0.3);
        return screen;
    }
};

TEST_P(PubAchievementFaultSweep, EachFailureEndsInAMessageOrGoesOnAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    startPlayer();
    // The claim's list comes clean; the other two meet the fault at their first request.
    AchievementLayer* screen = nullptr;
    int claimed = -1;
    if (request.action == Action::Claim) {
        screen = listShown();
        ASSERT_NE(screen, nullptr);
        claimed = hiresRow(*screen);
        ASSERT_GE(claimed, 0);
        ASSERT_EQ(screen->rows()[static_cast<size_t>(claimed)].state, rules::AchievementState::RewardReady);
    }
    const Held before = server();
    addFault(request.command, fault);
    XBaseLayer* acting = nullptr;
    switch (request.action) {
        case Action::List:
            acting = openAchievements();
            ASSERT_NE(acting, nullptr);
            break;
        case Action::Claim:
            acting = screen;
            ASSERT_NE(screen->rowButton(claimed), nullptr);
            tapNode(*screen->rowButton(claimed)->sprite());
            client().advance(0.3);
            ASSERT_NE(screen->completePopup(), nullptr);
            break;
        case Action::Hire: {
            PubRootLayer* pub = openPub();
            ASSERT_NE(pub, nullptr);
            acting = pub;
            const ButtonSet::Button* hire = pub->button(PubRootLayer::kHireTag);
            ASSERT_TRUE(hire && hire->isVisible());
            tapNode(*hire->sprite());
            client().advance(0.3);
            ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_036")));
            client().advance(0.2);
            break;
        }
    }
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                   "the answers or an error"));
    client().advance(0.5);
    EXPECT_EQ(errorShown(), hero::test::isTold(fault, request.applied, request.needsRecord));
    if (errorShown()) {
        restartFromErrorMessage();
    } else if (request.action == Action::Hire) {
        // The hire is told, and its close opens the pub again.
        auto* pub = static_cast<PubRootLayer*>(acting);
        ASSERT_TRUE(pub->messages().isOpen());
        EXPECT_EQ(pub->messages().current()->text, ex_pLanguageDic->text("pubscene_010"));
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
        PubRootLayer* again = rebuilt(pub);
        ASSERT_NE(again, nullptr);
        client().advance(0.5);
        EXPECT_TRUE(again->IsTouchEnable());
    } else {
        // The list goes on; a claim's popup closes onto the rows built again.
        ASSERT_EQ(driver::Client::currentScreen<AchievementLayer>(), acting);
        auto* list = static_cast<AchievementLayer*>(acting);
        if (list->completePopup() != nullptr) {
            client().advance(1.5);
            ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
            client().advance(0.3);
        }
        EXPECT_TRUE(list->IsTouchEnable());
    }
    ASSERT_TRUE(settle());
    const Held after = server();
    switch (request.action) {
        case Action::List:
            EXPECT_EQ(after, before);
            break;
        case Action::Claim: {
            const AchievementTemplate* row = ex_pTemplateData->find<AchievementTemplate>(server::kAchievementHires, 1);
            ASSERT_NE(row, nullptr);
            const bool applied = after.hires != before.hires;
            EXPECT_EQ(after.hires, before.hires + (applied ? 1 : 0));
            EXPECT_EQ(after.gold, before.gold + (applied && row->gifttype1 == 6 ? row->giftcnt1 : 0));
            break;
        }
        case Action::Hire: {
            const bool applied = after.heroes != before.heroes;
            EXPECT_EQ(after.heroes, before.heroes + (applied ? 1 : 0));
            EXPECT_EQ(after.gold < before.gold, applied);
            break;
        }
    }

    // What the client holds after a login is what the server kept, the list's levels too.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, after.gold);
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes.size(), after.heroes);
    AchievementLayer* again = listShown();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(listedHires(*again), after.hires);
}

INSTANTIATE_TEST_SUITE_P(Requests, PubAchievementFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("PubAchievementFaultSweep", kRequests),
                                            ::testing::ValuesIn(hero::test::kAnswerFaults)),
                         hero::test::faultCaseName<Request>);

}  // namespace
