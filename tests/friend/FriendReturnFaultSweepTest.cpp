// The friend-return event's fault sweep: the event's status and a chest bought for rubies, each asked for by
// the veteran once for every way an answer can fail. The player must get to a screen that works (the status
// or the chest's reward shown, or an error message that leads through the update gate), the server must hold
// the chest paid for and given once or not at all, and after a login the client holds what the server kept.
#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

#include "AnswerFaults.h"
#include "Common/popups/FriendAwakeRewardPopup.h"
#include "Common/scenes/FriendArgs.h"
#include "JourneyFixture.h"
#include "data/state/ResultRecords.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "friend/FriendAwakeLayer.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"
#include "support/SweptRequests.h"

namespace friends::test {
namespace {

using village::test::AnswerFault;
using village::test::kAnswerWait;

struct Request {
    const char* name;
    std::int32_t command;
};
constexpr Request kRequests[] = {{"Status", 8050}, {"BoughtChest", 8053}};

constexpr std::int32_t kChestPrice = 30;  // the server's "rrnrb"
constexpr std::uint64_t kDiaDraw = 55;    // the chest's draw that gives 10 dia
constexpr std::int32_t kDiaInTheChest = 10;

void PrintTo(const Request& request, std::ostream* out) {
    *out << request.name;
}

class FriendReturnFaultSweep : public village::test::VillageJourneyFixture,
                               public ::testing::WithParamInterface<std::tuple<Request, AnswerFault>> {
  protected:
    xUserGameInfo held() {
        xUserGameInfo game;
        EXPECT_TRUE(this->game().editPlayer(member_, [&](server::PlayerRecord& player) { game = player.game; }));
        return game;
    }
    FriendAwakeLayer* openEvent() {
        eng::Director::instance().replaceScene(scenes::build(scenes::FriendAwake{}), 0);
        // The screen open before, if it was this one, goes at the next frame.
        client().advance(0.1);
        return client().waitForScreen<FriendAwakeLayer>();
    }
    static bool statusShown(FriendAwakeLayer& screen) {
        ButtonSet::Button* chest = screen.button(FriendAwakeLayer::kChestTag);
        return chest != nullptr && chest->isVisible() && !screen.isBusyWaiting();
    }
    static bool rewardShown(FriendAwakeLayer& screen) {
        return screen.isChestOpen() && screen.chest().reward() != nullptr && !screen.chest().isBusy();
    }
};

TEST_P(FriendReturnFaultSweep, EachFailureEndsInAMessageOrTheAnswerAndPaysOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start(std::string(server::kVeteranMemberId));
    // The free chest the event starts with is spent: the next is bought.
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.rb = 100;
        player.serverOnly.friendReturn.emplace().earlier = 3;
        player.serverOnly.friendReturn->spent = 3;
    });
    logIn();
    const xUserGameInfo before = held();
    game().controls().queueDraws({kDiaDraw});
    addFault(request.command, fault);

    FriendAwakeLayer* screen = openEvent();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || statusShown(*screen); }, kAnswerWait,
                                   "the status or an error"));
    if (request.command == 8053 && !errorShown()) {
        ASSERT_EQ(ex_pFriendReturnData->getOpenEnableRandomReward(), 0);
        tapNode(*screen->button(FriendAwakeLayer::kChestTag)->sprite());
        client().advance(0.3);
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_109")));
        client().advance(0.3);
        EXPECT_EQ(ex_pUserGameInfo->ui.rb, before.ui.rb - kChestPrice);
        ASSERT_TRUE(client().waitUntil([&] { return errorShown() || rewardShown(*screen); }, kAnswerWait,
                                       "the reward or an error"));
    }
    const bool told = errorShown();
    // A connection dropped once is sent again and answered from what the server kept; an empty answer is
    // taken as it comes.
    EXPECT_EQ(told, village::test::isTold(fault, false, false));
    if (told) {
        restartFromErrorMessage();
        if (HasFatalFailure()) {
            return;
        }
    }
    ASSERT_TRUE(settle());
    game().controls().clearDraws();

    // Paid and given together, once or not at all.
    const xUserGameInfo after = held();
    const bool paid = after.ui.rb != before.ui.rb;
    EXPECT_EQ(after.ui.rb, before.ui.rb - (paid ? kChestPrice : 0));
    EXPECT_EQ(after.ui.dia, before.ui.dia + (paid ? kDiaInTheChest : 0));
    if (request.command == 8050) {
        EXPECT_FALSE(paid);
    }
    // What the client holds after a login, and the event as it opens then, is what the server kept.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, after.ui.rb);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, after.ui.dia);
    FRIEND_AWAKEN_TIME = 0;
    screen = openEvent();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return statusShown(*screen); }, kAnswerWait, "the status"));
    EXPECT_EQ(ex_pFriendReturnData->returneecnt, 3);
    EXPECT_EQ(ex_pFriendReturnData->rrufc, 3);
}

INSTANTIATE_TEST_SUITE_P(Requests, FriendReturnFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("FriendReturnFaultSweep", kRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<Request>);

}  // namespace
}  // namespace friends::test
