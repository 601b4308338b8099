// The fault sweeps of the soul shop and the dice gamble: the veteran fetches a batch of summons, reveals a
// summon and summons in sequence; draws new boxes, rolls and takes the reward; each once for each way an
// answer can fail. The player must get back to a screen that works (the screen goes on, or an error message
// leads through the update gate), and the server must hold the action once or not at all, as the client holds
// it after logging in again.
#include <algorithm>
#include <string>

#include "HeroJourneyFixture.h"
#include "building/gamble/GambleRootLayer.h"
#include "building/soulshop/SoulShopRootLayer.h"
#include "data/rules/Gamble.h"
#include "data/rules/SoulSummon.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "support/SweptRequests.h"

namespace {

using FaultCase = hero::test::AnswerFault;

// The name becomes the first half of the case's name. The command both aims the fault and picks
// the branch of the test body that presses and checks the action, so a new row needs a branch in
// each switch.
struct GambleRequest {
    const char* name;
    std::int32_t command;
    bool applied;  // applied by the client before it is sent: its answer only reports a failure
};

// An applied action's answer only reports a failure: an empty "rd" of it is no fault.
bool told(const GambleRequest& request, const FaultCase& fault) {
    // Summon calls isTold with true and false, the other five requests with false and true.
    return hero::test::isTold(fault, request.applied, !request.applied);
}

// Shared course of both sweeps: startVeteran prepares the server's record and logs in, the test
// injects a fault and presses, endTheRequest checks whether an error shows, and
// expectBalancesAfterLogin compares client and server at the end.
class SweepBase : public hero::test::HeroHubJourney {
  protected:
    // The record is changed on the server first and read by the client at login. The caller's edit
    // runs last, so it can override any value set here.
    template <typename Edit>
    void startVeteran(Edit edit) {
        start();
        editPlayer([&](server::PlayerRecord& player) {
            xUserInfo& ui = player.game.ui;
            ui.ofn = 40;
            ui.gd = 3'000'000;
            ui.rb = 100;
            ui.dia = 50;
            player.game.ownItemsChanged();
            // Twenty above the slot items held: 30 items give 50.
            ui.osc = static_cast<int32_t>(player.game.slotItems.size()) + 20;
            edit(player);
        });
        logIn();
    }
    // Reads through editPlayer, the hook that also changes records, so a reader must leave the
    // record as it found it. A failed access is reported but does not stop the caller, whose
    // values then stay at their defaults.
    template <typename Read>
    void onServer(Read read) {
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) { read(player); }));
    }
    // Waits for the answers or an error, then follows the error through the update gate.
    bool endTheRequest(bool expectTold) {
        // Either condition ends the wait, since an error may show while requests are still queued.
        EXPECT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                       "the answers or an error"));
        client().advance(0.5);
        // Read once: the restart below takes the message away, and the caller still needs to know
        // it was there.
        const bool shown = errorShown();
        EXPECT_EQ(shown, expectTold);
        // The restart follows what is really shown, not what was expected, so a wrong expectation
        // still leaves the game in a state the later checks can use.
        if (shown) {
            restartFromErrorMessage();
        }
        // True means the game was restarted, and screen pointers taken before the call must not be
        // used. The tests look at the screen only after false.
        return shown;
    }
    // The server's values are copied before the login, so they are what the action left behind and
    // not a result of logging in.
    void expectBalancesAfterLogin() {
        xUserInfo kept;
        std::vector<std::int32_t> disks;
        onServer([&](server::PlayerRecord& player) {
            kept = player.game.ui;
            for (const xSlotItem& disk : player.game.slotDisks) {
                disks.push_back(disk.on);
            }
        });
        logIn();
        EXPECT_EQ(ex_pUserGameInfo->ui.gd, kept.gd);
        EXPECT_EQ(ex_pUserGameInfo->ui.rb, kept.rb);
        EXPECT_EQ(ex_pUserGameInfo->ui.dia, kept.dia);
        EXPECT_EQ(ex_pUserGameInfo->ui.ssc, kept.ssc);
        // Equal sizes are a precondition of the indexing below, hence the fatal check.
        ASSERT_EQ(ex_pUserGameInfo->slotDisks.size(), disks.size());
        for (size_t i = 0; i < disks.size(); ++i) {
            EXPECT_EQ(ex_pUserGameInfo->slotDisks[i].on, disks[i]) << i;
        }
    }
};

// Gives names such as Summon followed by an underscore and the fault's name. GoogleTest needs each
// name in a suite to be unique and made of letters, digits and underscores.
std::string caseName(const ::testing::TestParamInfo<std::tuple<GambleRequest, FaultCase>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

// ---------------------------------------------------------------- the soul shop

constexpr GambleRequest kSoulRequests[] = {
    {"List", 4011, false},
    {"Summon", 4012, true},
    {"Sequence", 4015, false},
};

// The three values a summon can change, read before and after the action. An index of -1 means
// that the server holds no batch.
struct SoulHeld {
    std::int64_t gold = 0;
    size_t souls = 0;
    std::int32_t index = -1;
};

class SoulShopFaultSweep : public SweepBase,
                           public ::testing::WithParamInterface<std::tuple<GambleRequest, FaultCase>> {
  protected:
    // The veteran with room for souls, the summon in sequence offered, and a batch held whose first outcome
    // is a soul.
    void startSummoner() {
        startVeteran([](server::PlayerRecord& player) {
            player.game.ui.mhlv = std::max(player.game.ui.mhlv, 25);
            // At most four disks are kept, so a summoned soul finds a free place.
            player.game.slotDisks.resize(std::min<size_t>(player.game.slotDisks.size(), 4));
            xSoulResultList batch;
            batch.cpsyno = 1;
            batch.cnt = 3;
            // sins, psynos and dsscs run in parallel, one entry for each of the cnt outcomes, so
            // all four must change together. The first entry of sins is not 0, which is why an
            // applied summon must add exactly one disk.
            batch.sins = {90001, 0, 90002};
            batch.psynos = {2, 1, 1};
            batch.dsscs = {1, 0, 0};
            player.serverOnly.soulBatch = batch;
        });
        // The level of 25 is only a floor; the table decides when the sequence is offered. A level
        // that falls short fails here with a clear cause, not later at a hidden button.
        ASSERT_GE(ex_pUserGameInfo->ui.mhlv, ex_pTemplateData->setting().summonsouldozenslevel);
    }
    SoulHeld held() {
        SoulHeld kept;
        onServer([&](server::PlayerRecord& player) {
            kept = {.gold = player.game.ui.gd,
                    .souls = player.game.slotDisks.size(),
                    .index = player.serverOnly.soulBatch ? player.serverOnly.soulBatch->idx : -1};
        });
        return kept;
    }
    SoulShopRootLayer* openShop() {
        VillageRootLayer* village = enterVillage();
        EXPECT_NE(village, nullptr);
        if (village == nullptr) {
            return nullptr;
        }
        client().advance(1);
        village->leaveTo(scenes::SoulShop{.fromScene = 6, .flag = false});
        return client().waitForScreen<SoulShopRootLayer>();
    }
    bool waitReady(SoulShopRootLayer& shop) {
        return client().waitUntil([&] { return shop.IsTouchEnable(); }, hero::test::kAnswerWait, "the soul shop");
    }
};

TEST_P(SoulShopFaultSweep, EachFailureEndsInAMessageOrGoesOnAndSummonsOnceAtMost) {
    const auto& [request, fault] = GetParam();
    startSummoner();
    // Taken before the shop opens, so a change made by fetching the batch would show as well.
    const SoulHeld before = held();
    const server::Fault injected{
        .kind = fault.kind, .value = fault.value, .command = request.command, .times = fault.times};
    // The batch is fetched when the shop opens; the summons are pressed once it is ready.
    if (request.command == 4011) {
        game().controls().addFault(injected);
    }
    SoulShopRootLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    if (request.command != 4011) {
        ASSERT_TRUE(waitReady(*shop));
        ASSERT_EQ(ex_pSoulResultList->idx, 0);
        game().controls().addFault(injected);
        const int tag = request.command == 4012 ? SoulShopRootLayer::kSummonTag : SoulShopRootLayer::kSequenceTag;
        ASSERT_TRUE(shop->button(tag)->isVisible());
        tapNode(*shop->button(tag)->sprite());
        client().advance(0.1);
    }
    if (!endTheRequest(told(request, fault))) {
        // The shop goes on: the one on screen (built again after a sequence) takes touches and holds a batch.
        SoulShopRootLayer* now = nullptr;
        ASSERT_TRUE(client().waitUntil(
            [&] {
                // Looked up on every poll: a sequence builds the shop again, and the pointer from
                // openShop may then be stale.
                now = driver::Client::currentScreen<SoulShopRootLayer>();
                return now != nullptr && now->IsTouchEnable();
            },
            hero::test::kAnswerWait, "the soul shop going on"));
        EXPECT_TRUE(rules::soulBatchHeld(*ex_pSoulResultList));
    }
    ASSERT_TRUE(settle());

    const SoulHeld after = held();
    // Gold is the sign that a summon took effect, as both kinds cost some. The switch then demands
    // that souls and index agree with it, so a charge without a soul, or a soul without a charge,
    // fails.
    const bool applied = after.gold != before.gold;
    switch (request.command) {
        case 4011:
            EXPECT_FALSE(applied);
            EXPECT_EQ(after.index, before.index);
            EXPECT_EQ(after.souls, before.souls);
            break;
        case 4012:
            // The price is that of master 1, the cpsyno of the prepared batch. Applied means one
            // price, one soul and one step of the index; a summon carried out twice would miss all
            // three.
            EXPECT_EQ(after.gold, before.gold - (applied ? rules::soulMasterPrice(*ex_pTemplateData, 1) : 0));
            EXPECT_EQ(after.souls, before.souls + (applied ? 1 : 0));
            EXPECT_EQ(after.index, before.index + (applied ? 1 : 0));
            break;
        // How many summons a sequence makes is not fixed here, so an applied one is checked by
        // direction only: less gold and no fewer souls. One not applied must leave everything as
        // it was.
        default:
            if (applied) {
                EXPECT_LT(after.gold, before.gold);
                EXPECT_GE(after.souls, before.souls);
            } else {
                EXPECT_EQ(after.index, before.index);
                EXPECT_EQ(after.souls, before.souls);
            }
            break;
    }
    expectBalancesAfterLogin();
}

INSTANTIATE_TEST_SUITE_P(Requests, SoulShopFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("SoulShopFaultSweep", kSoulRequests),
                                            ::testing::ValuesIn(hero::test::kAnswerFaults)),
                         caseName);

// ---------------------------------------------------------------- the dice gamble

constexpr GambleRequest kGambleRequests[] = {
    {"Redraw", 8031, false},
    {"Roll", 8032, false},
    {"Take", 8033, false},
};

// Written into the board by startGambler and used again in the final checks, so the prices charged
// and expected come from one place.
constexpr std::int32_t kRollGold = 1000;
constexpr std::int32_t kRedrawRuby = 5;
constexpr std::int32_t kBoxGold = 25000;

struct GambleHeld {
    std::int64_t gold = 0;
    std::int32_t rb = 0;
    std::int32_t gbrw = 0;
    xGambleData board;
};

class GambleFaultSweep : public SweepBase, public ::testing::WithParamInterface<std::tuple<GambleRequest, FaultCase>> {
  protected:
    // The veteran inside a period whose board the test sets: no box won, gold in the first box.
    void startGambler() {
        // The period is laid around the server's clock, from 60 seconds ago to 86400 seconds
        // ahead, so it cannot run out during a test.
        const std::int64_t now = game().clock().now();
        startVeteran([now](server::PlayerRecord& player) {
            xUserInfo& ui = player.game.ui;
            ui.gbst = static_cast<std::int32_t>(now - 60);
            ui.gbet = static_cast<std::int32_t>(now + 24 * 3600);
            ui.gbrw = rules::kGambleOpen;
            xGambleData& board = player.serverOnly.gamble.emplace();
            board.rewards = {{{.gt = 6, .cnt = kBoxGold},
                              {.gt = 8, .cnt = 10},
                              {.gt = 5, .cnt = 10},
                              {.gt = 14, .cnt = 5},
                              {.gt = 3, .cnt = 10},
                              {.gt = 9, .cnt = 50}}};
            // -1 means no box won. roll() reads the client's copy of this to know whether a
            // question will come.
            board.curidx = -1;
            board.rct = 2;
            // rcp is the redraw's price in rubies and dcp the roll's in gold; the veteran's 100
            // rubies and 3,000,000 gold cover both.
            board.rcp = kRedrawRuby;
            board.dct = 1;
            board.dcp = kRollGold;
            board.gcrb = 10;
            board.gcwr = 70;
            board.ndtn = 4;
        });
    }
    // A record without a gamble yields an empty board, so the checks can compare it without
    // testing for one.
    GambleHeld held() {
        GambleHeld kept;
        onServer([&](server::PlayerRecord& player) {
            kept = {.gold = player.game.ui.gd,
                    .rb = player.game.ui.rb,
                    .gbrw = player.game.ui.gbrw,
                    .board = player.serverOnly.gamble.value_or(xGambleData{})};
        });
        return kept;
    }
    GambleRootLayer* openGamble() {
        VillageRootLayer* village = enterVillage();
        EXPECT_NE(village, nullptr);
        if (village == nullptr) {
            return nullptr;
        }
        client().advance(1);
        village->leaveTo(scenes::Gamble{.fromScene = -1});
        GambleRootLayer* gamble = client().waitForScreen<GambleRootLayer>();
        if (gamble != nullptr) {
            EXPECT_TRUE(waitReady(*gamble));
        }
        return gamble;
    }
    bool waitReady(GambleRootLayer& gamble) {
        const bool ready =
            client().waitUntil([&] { return gamble.IsTouchEnable(); }, hero::test::kAnswerWait, "the gamble");
        client().advance(1);
        return ready;
    }
    // A normal roll of two sixes; the first asks first.
    void roll(GambleRootLayer& gamble) {
        // Draws count from 0, so 5 is a six. They are queued before the tap because the server
        // uses them for this roll, and they make it land on box 0, the one with the gold.
        game().controls().queueDraws({5, 5});
        // Read before the tap, since the roll itself changes curidx.
        const bool asks = ex_pGambleData->curidx == -1;
        tapNode(*gamble.button(GambleRootLayer::kNormalRollTag)->sprite());
        client().advance(0.2);
        if (asks) {
            // A fatal check in a helper leaves only the helper; the test looks for it with
            // HasFatalFailure.
            ASSERT_TRUE(client().tapLabel("Roll"));
        }
    }
};

TEST_P(GambleFaultSweep, EachFailureEndsInAMessageOrGoesOnAndPlaysOnceAtMost) {
    const auto& [request, fault] = GetParam();
    startGambler();
    GambleRootLayer* gamble = openGamble();
    ASSERT_NE(gamble, nullptr);
    ASSERT_EQ(ex_pGambleData->curidx, -1);
    ASSERT_EQ(ex_pGambleData->rewards[0].cnt, kBoxGold);
    // Taking needs a won box, so this case rolls first. The fault is added later and aimed at
    // 8033, which keeps this roll out of it.
    if (request.command == 8033) {
        // A box won before the reward is taken.
        roll(*gamble);
        ASSERT_TRUE(client().waitUntil([&] { return !gamble->isRolling(); }, 20, "the roll"));
        client().advance(0.6);
        ASSERT_EQ(ex_pGambleData->curidx, 0);
    }
    // Taken after the preparing roll, whose 1000 gold is therefore already gone: 3,000,000 becomes
    // 2,999,000, and an applied take must end at 3,024,000.
    const GambleHeld before = held();
    addFault(request.command, fault);
    switch (request.command) {
        case 8031:
            ASSERT_TRUE(gamble->strip()->redrawButton()->isVisible());
            tapNode(*gamble->strip()->redrawButton()->sprite());
            client().advance(0.2);
            ASSERT_TRUE(client().tapLabel("Refresh"));
            break;
        case 8032:
            roll(*gamble);
            break;
        default:
            tapNode(*gamble->button(GambleRootLayer::kTakeTag)->sprite());
            client().advance(0.2);
            ASSERT_TRUE(client().tapLabel("Take"));
            break;
    }
    // Stops here if the roll's question never came, as waiting for an answer would then only hide
    // the cause.
    if (HasFatalFailure()) {
        return;
    }
    if (!endTheRequest(told(request, fault))) {
        // The gamble goes on: the reward's notice closes, and the board on screen takes touches.
        ASSERT_TRUE(client().waitUntil([&] { return !gamble->isRolling() && !gamble->isWaiting(); },
                                       hero::test::kAnswerWait, "the gamble's answer"));
        client().advance(1);
        // Only a taken reward shows this notice; a redraw or roll has nothing to close.
        if (gamble->popupKind() == GambleRootLayer::PopupKind::RewardTaken) {
            ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
        }
        GambleRootLayer* now = nullptr;
        ASSERT_TRUE(client().waitUntil(
            [&] {
                now = driver::Client::currentScreen<GambleRootLayer>();
                return now != nullptr && now->IsTouchEnable();
            },
            hero::test::kAnswerWait, "the gamble going on"));
    }
    ASSERT_TRUE(settle());

    const GambleHeld after = held();
    switch (request.command) {
        case 8031: {
            // The rubies tell whether the redraw took effect: 100 become 95 once, and 90 would
            // mean it was charged twice. The gold must not move.
            const bool applied = after.rb != before.rb;
            EXPECT_EQ(after.rb, before.rb - (applied ? kRedrawRuby : 0));
            EXPECT_EQ(after.gold, before.gold);
            // The boxes are compared only when nothing was applied, because a new draw may by
            // chance repeat a kind.
            if (!applied) {
                for (size_t box = 0; box < after.board.rewards.size(); ++box) {
                    EXPECT_EQ(after.board.rewards[box].gt, before.board.rewards[box].gt) << box;
                }
            }
            break;
        }
        case 8032: {
            const bool applied = after.gold != before.gold;
            EXPECT_EQ(after.gold, before.gold - (applied ? kRollGold : 0));
            // The queued sixes fix the result, so a paid roll must stand on box 0 and an unpaid
            // one still on none.
            EXPECT_EQ(after.board.curidx, applied ? 0 : -1);
            break;
        }
        default: {
            // Here the period's state, not the gold, is the sign, so that a reward marked as taken
            // but never paid, or paid but not marked, fails the next check.
            const bool applied = after.gbrw == rules::kGambleTaken;
            EXPECT_EQ(after.gold, before.gold + (applied ? kBoxGold : 0));
            EXPECT_EQ(after.rb, before.rb);
            break;
        }
    }
    // Comes last because it logs in anew and replaces the client's state.
    expectBalancesAfterLogin();
}

INSTANTIATE_TEST_SUITE_P(Requests, GambleFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("GambleFaultSweep", kGambleRequests),
                                            ::testing::ValuesIn(hero::test::kAnswerFaults)),
                         caseName);

}  // namespace
