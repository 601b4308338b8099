// The agreement check between the client's records of the player and the server's: what it names, what it
// leaves out, and the faults it was shown to catch, each played as the client applied it before its rule
// was shared, against the server's command.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/protocol/FriendCommands.h"
#include "data/rules/Friends.h"
#include "data/state/UserData.h"
#include "data/state/UserGameInfo.h"
#include "support/ClientServerAgreement.h"
#include "support/ServerSessionFixture.h"

namespace {

using testing_support::differingFields;
using Edit = std::function<void(xUserGameInfo&)>;

xUserGameInfo samplePlayer() {
    xUserGameInfo player;
    player.uno = 4;
    player.ui.gd = 1200;
    player.ui.um = "Ada";
    player.ownItems = {{.on = 101001, .in = 101, .cnt = 1}, {.on = 205001, .in = 205, .cnt = 3}};
    player.slotItems = {{101001, 0}, {205001, 0}};
    player.friendships = {{.uno = 7, .nick = "Odo", .state = 2, .tsd = 100}, {.uno = 9, .nick = "Ines", .state = 3}};
    return player;
}

TEST(ClientServerAgreement, NamesEveryFieldThatDiffersWithBothValues) {
    const struct {
        const char* what;
        Edit client;
        Edit server;
        std::vector<std::string> named;
    } cases[] = {
        {"the same records", {}, {}, {}},
        {"a field of the user record",
         [](xUserGameInfo& p) { p.ui.gd = 900; },
         {},
         {"ui.gd: client \"900\", server \"1200\""}},
        {"a text", {}, [](xUserGameInfo& p) { p.ui.um = "Eda"; }, {"ui.um: client \"Ada\", server \"Eda\""}},
        {"a field of a list element, by its identity",
         [](xUserGameInfo& p) { p.friendships[1].tda = 1; },
         {},
         {"friends[uno=9].tda: client 1, server 0"}},
        {"elements in another order are the same elements",
         [](xUserGameInfo& p) { std::swap(p.friendships[0], p.friendships[1]); },
         {},
         {}},
        {"an element one side lacks",
         [](xUserGameInfo& p) { p.ownItems.pop_back(); },
         [](xUserGameInfo& p) { p.ownItems.push_back({.on = 301001, .in = 301, .cnt = 1}); },
         {"il[on=205001]: only the server's", "il[on=301001]: only the server's"}},
        {"an element only the client has",
         [](xUserGameInfo& p) { p.friendships.push_back({.uno = 11}); },
         {},
         {"friends[uno=11]: only the client's"}},
        {"a list without identities, by position",
         [](xUserGameInfo& p) { std::swap(p.slotItems[0], p.slotItems[1]); },
         {},
         {"si[0]: client 205001, server 101001", "si[1]: client 101001, server 205001"}},
        {"a list of another length",
         [](xUserGameInfo& p) { p.slotItems.pop_back(); },
         {},
         {"si: 1 elements on the client, 2 on the server"}},
        {"a slot of the divine-item stock",
         {},
         [](xUserGameInfo& p) { p.divineItemStock[3] = 2; },
         {"odil[3]: client 0, server 2"}},
        {"a request the client sent stands for the server's record of that nickname",
         [](xUserGameInfo& p) { p.friendships.push_back({.uno = -1, .nick = "Bo", .state = 4, .gdrt = -1}); },
         [](xUserGameInfo& p) { p.friendships.push_back({.uno = 900002, .nick = "Bo", .state = 2}); },
         {}},
        {"but only for that nickname",
         [](xUserGameInfo& p) { p.friendships.push_back({.uno = -1, .nick = "Bo", .state = 4}); },
         [](xUserGameInfo& p) { p.friendships.push_back({.uno = 900002, .nick = "Cy", .state = 4}); },
         {"friends[uno=-1]: only the client's", "friends[uno=900002]: only the server's"}},
        {"a request another player sent that the client has not read yet",
         {},
         [](xUserGameInfo& p) { p.friendships.push_back({.uno = 900003, .state = 3}); },
         {}},
        {"but not a friendship the client lacks",
         {},
         [](xUserGameInfo& p) { p.friendships.push_back({.uno = 900003, .state = 2}); },
         {"friends[uno=900003]: only the server's"}},
        {"a request the client sent that the other player has answered since",
         [](xUserGameInfo& p) { p.friendships[1].state = 4; },
         [](xUserGameInfo& p) { p.friendships[1].tsd = 7; },
         {}},
        {"a part left out with its reason", [](xUserGameInfo& p) { p.stadiumRecord.rk = 55; }, {}, {}},
    };
    for (const auto& c : cases) {
        xUserGameInfo client = samplePlayer();
        xUserGameInfo server = samplePlayer();
        if (c.client) {
            c.client(client);
        }
        if (c.server) {
            c.server(server);
        }
        EXPECT_EQ(differingFields(client, server), c.named) << c.what;
    }
}

TEST(ClientServerAgreement, EveryFieldLeftOutHasAReason) {
    for (const testing_support::LeftOutField& field : testing_support::kLeftOutFields) {
        EXPECT_FALSE(field.reason.empty()) << field.path;
    }
    for (const testing_support::StandIn& standIn : testing_support::kStandIns) {
        EXPECT_FALSE(standIn.reason.empty()) << standIn.list;
    }
    for (const auto& news : {testing_support::kServerNews, testing_support::kAwaitingOthers}) {
        for (const testing_support::ServerNews& item : news) {
            EXPECT_FALSE(item.reason.empty()) << item.list;
        }
    }
}

// The friend commands against the server, with the client's copy of the records as the user-data read
// brings it.
class ClientServerAgreementFriends : public testing_support::ServerSessionFixture {
  protected:
    ClientServerAgreementFriends() : ServerSessionFixture("agreement-friend", "Ada") {}

    static constexpr std::int32_t kOther = 800000;  // a player of no store: the command changes one side

    // The player holds a relation with the other player, then reads its records as the client does.
    void relate(const xFriendShipData& relation) {
        edit([&](server::PlayerRecord& player) { player.game.friendships.push_back(relation); });
        const JsonDocument data = user();
        applyUserData(rd(data), client_);
        client_.arrangeAfterUserData();
    }
    xFriendShipData& clientsRelation() { return *client_.getFriendShipDataAtUserNo(kOther); }
    std::vector<std::string> disagreement() {
        const std::optional<xUserGameInfo> server = testing_support::serverRecordsOf(*server_, client_);
        return server ? differingFields(client_, *server) : std::vector<std::string>{"no server records"};
    }
    static std::string uno() { return R"({"uno":)" + std::to_string(kOther) + "}"; }

    xUserGameInfo client_;
};

// A request from a player the player was friends with before still carries that friendship's gift time
// and its untaken gift. The server starts the friendship afresh; the acceptance the client applied by hand
// kept them, so the list offered a gift to take that the server no longer had.
TEST_F(ClientServerAgreementFriends, TheAcceptanceByHandKeptAnEarlierFriendshipsGift) {
    relate({.uno = kOther, .nick = "Odo", .state = rules::kFriendRequestReceived, .gdrt = 1999999999, .tda = 1});
    const JsonDocument confirm = send(protocol::kFriendConfirm, uno());
    ASSERT_EQ(rc(confirm), 0);
    ASSERT_EQ(rd(confirm)["sr"].toInt32(), 1);
    const std::int32_t since = rd(confirm)["tsd"].toInt32();

    xFriendShipData before = clientsRelation();
    // The client's acceptance before the rule was shared.
    clientsRelation().state = rules::kFriendAccepted;
    clientsRelation().tsd = since;
    const std::string place = "friends[uno=" + std::to_string(kOther) + "]";
    EXPECT_EQ(disagreement(), (std::vector<std::string>{place + ".gdrt: client 1999999999, server 0",
                                                        place + ".tda: client 1, server 0"}));

    clientsRelation() = before;
    rules::acceptFriendRequest(clientsRelation(), since);
    EXPECT_EQ(disagreement(), std::vector<std::string>{});
}

// A friend removed before the player took the gift the friend had sent: the server lets the gift lapse,
// the removal by hand left it on the client's record.
TEST_F(ClientServerAgreementFriends, TheRemovalByHandKeptTheUntakenGift) {
    relate({.uno = kOther, .nick = "Odo", .state = rules::kFriendAccepted, .tsd = 1, .tda = 1});
    ASSERT_EQ(rc(send(protocol::kFriendDelete, uno())), 0);

    xFriendShipData before = clientsRelation();
    clientsRelation().state = rules::kFriendRemoved;
    EXPECT_EQ(disagreement(),
              std::vector<std::string>{"friends[uno=" + std::to_string(kOther) + "].tda: client 1, server 0"});

    clientsRelation() = before;
    rules::endRelation(clientsRelation());
    EXPECT_EQ(disagreement(), std::vector<std::string>{});
}

}  // namespace
