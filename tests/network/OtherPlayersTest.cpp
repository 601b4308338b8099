// The other players of the local server: the fixture roster and its guild over the sample tables, their
// search by nickname and their heroes by user number as the client reads them, and their acts on the
// server's clock and seed, packet by packet.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/state/UserData.h"
#include "data/tables/DivineTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/PetTables.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/accounts/StartingAccounts.h"
#include "localserver/battle/Rewards.h"
#include "localserver/others/FixtureActs.h"
#include "localserver/others/Fixtures.h"
#include "network/commands/HeroNetwork.h"
#include "network/http/AppFiles.h"
#include "support/ServerSessionFixture.h"

namespace {

using server::others::FixturePlayer;

// The session belongs to the member "seeker", who is not on the roster, so these tests meet the
// fixtures as another player does: through packets sent and answers read back.
class OtherPlayers : public testing_support::ServerSessionFixture {
  protected:
    OtherPlayers() : ServerSessionFixture("seeker", "Seeker") {}

    // Gives a reference into the roster of the running server, so it holds only as long as that
    // server does. A test that replaces server_ takes a copy of the player first.
    const FixturePlayer& fixture(const std::string& nickname) const {
        const FixturePlayer* found = server_->fixtures().byNickname(nickname);
        EXPECT_NE(found, nullptr) << nickname;
        return *found;
    }
    // Reads the friends by applying a fresh user data answer to an empty record, so the list holds
    // what a client would have and not what the server keeps. It is returned by value: keep it in
    // a local before holding a pointer into it.
    std::vector<xFriendShipData> friends() {
        xUserGameInfo records;
        applyUserData(rd(user()), records);
        return records.friendships;
    }
    // Returns a pointer into the list that was passed, or null when nobody in it has this number.
    // The pointer ends with the list.
    static const xFriendShipData* friendship(const std::vector<xFriendShipData>& list, std::int32_t userNo) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.uno == userNo; });
        return it == list.end() ? nullptr : &*it;
    }
    // Logs the member in again, as after a restart of the server.
    void login() {
        // The counter and the key of the old session are dropped before the packet goes out, and
        // the new key is then taken from "xse" in the result. Without this, later packets would
        // still carry the old session.
        pktn_ = 0;
        key_.clear();
        key_ =
            rd(send(1002, R"({"type":6,"oscode":20,"mumbiid":")" + account_ + R"(","mtoken":"t"})"))["xse"].toString();
    }
    // Builds the params for the commands that name one player, such as {"uno":12345}.
    std::string request(std::int32_t userNo) { return R"({"uno":)" + std::to_string(userNo) + "}"; }
};

TEST_F(OtherPlayers, TheRosterIsUniqueLevelledAroundBothStartsAndFitsTheSampleTables) {
    const xTemplateData& tables = server_->templates();
    // Duplicates are found at the end by size: a repeated number, member id or nickname leaves its
    // set smaller than the roster.
    std::set<std::int32_t> userNos;
    std::set<std::string> memberIds, nicknames;
    int nearNew = 0, nearVeteran = 0, unsafeIds = 0;
    for (const FixturePlayer& fixture : server_->fixtures().players()) {
        const xUserGameInfo& records = fixture.records;
        SCOPED_TRACE(records.ui.um);
        EXPECT_TRUE(server::others::isFixtureUserNo(records.uno));
        userNos.insert(records.uno);
        memberIds.insert(fixture.memberId);
        nicknames.insert(records.ui.um);
        EXPECT_FALSE(fixture.picture.empty());
        // A comparison adds 0 or 1. Levels up to 8 count as near a new player and levels from 50
        // as near the veteran; a level of 9 to 49 counts for neither.
        nearNew += records.ui.mhlv <= 8;
        nearVeteran += records.ui.mhlv >= 50;
        unsafeIds += !isPlainPathComponent(fixture.memberId);
        // Stops the test here, because front() on an empty list below would be undefined.
        ASSERT_FALSE(records.ownHeroes.empty());
        EXPECT_EQ(records.ownHeroes.front().hn, records.ui.mhn);
        EXPECT_EQ(records.ownHeroes.front().lv, records.ui.mhlv);
        for (const xOwnHero& hero : records.ownHeroes) {
            EXPECT_NE(tables.find<HeroTemplate>(hero.hn), nullptr) << hero.hn;
            // A fixture's hero fights like any hero of its level, not with empty stats.
            xOwnHero sameLevel;
            // The expected stats come from the server's own level function and not from numbers
            // written here, so a change of the level curve needs no change in this test.
            server::battle::setHeroLevel(sameLevel, hero.lv);
            EXPECT_GT(hero.hp, 0) << hero.hn;
            EXPECT_EQ(std::tie(hero.hp, hero.pwr, hero.mag, hero.spe),
                      std::tie(sameLevel.hp, sameLevel.pwr, sameLevel.mag, sameLevel.spe))
                << hero.hn;
            int souls = 0, stones = 0;
            for (const EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Armour, EquipSlot::Helmet, EquipSlot::Shoes,
                                         EquipSlot::Ring, EquipSlot::Necklace}) {
                const xOwnItem* item = records.getOwnItemAtOwnerItemNo(hero.equipped(slot));
                // The item is dereferenced on the next lines, so a bare slot has to end the test
                // instead of merely being counted as a failure.
                ASSERT_NE(item, nullptr) << "every slot is worn";
                const ItemTemplate* row = tables.find<ItemTemplate>(item->in);
                ASSERT_NE(row, nullptr) << item->in;
                EXPECT_LE(row->equiplv, hero.lv) << item->in;
            }
            // A soul slot holds the number of an owned item, or 0 when it is empty. A number that
            // is not among the player's items fails.
            for (const std::int32_t worn : hero.soul) {
                souls += worn != 0;
                EXPECT_TRUE(worn == 0 || records.getOwnItemAtOwnerItemNo(worn) != nullptr);
            }
            for (const std::int32_t worn : hero.ds) {
                stones += worn != 0;
                // The lookup is skipped for an empty slot, so the check below passes on 0 and
                // otherwise wants both the owned stone and its row in the tables.
                const xOwnItem* stone = worn == 0 ? nullptr : records.getOwnItemAtOwnerItemNo(worn);
                EXPECT_TRUE(worn == 0 || (stone != nullptr && tables.find<ItemTemplate>(stone->in) != nullptr));
            }
            // From level 50 a hero must wear at least eight souls and three stones and have spent
            // some elixir points. Below that level the two counts are gathered but not judged.
            if (hero.lv >= 50) {
                EXPECT_GE(souls, 8);
                EXPECT_GE(stones, 3);
                EXPECT_GT(hero.pel + hero.mel + hero.sel + hero.hel, 0);
            }
        }
        if (records.ui.mhlv >= 50) {
            // Fixtures of the higher levels have a pet, found through the number the user record
            // points at. Its template is that number without the last two digits: 1203 would look
            // up template 12.
            const xOwnPet* pet = records.getOwnPetAtOwnPetNo(records.ui.opn);
            ASSERT_NE(pet, nullptr);
            EXPECT_NE(tables.find<PetInfoTemplate>(pet->opn / 100), nullptr) << pet->opn;
            // The beast the main hero carries is looked up twice with one number, first among the
            // player's own beasts and then in the tables.
            const std::int32_t beast = records.ownHeroes.front().db;
            ASSERT_NE(records.getDivineBeastOwnBeastNo(beast), nullptr);
            EXPECT_NE(tables.find<DivineBeastTemplate>(beast), nullptr) << beast;
        }
        // Every own item number is unique and names its template.
        std::set<std::int32_t> items;
        for (const xOwnItem& item : records.ownItems) {
            EXPECT_TRUE(items.insert(item.on).second) << item.on;
            // An own item number is its template number times 1000 plus a running part, so 12003
            // belongs to template 12. A running part of 1000 or more would spill into the next
            // template.
            EXPECT_EQ(item.on / 1000, item.in);
        }
    }
    const size_t count = server_->fixtures().players().size();
    EXPECT_EQ(userNos.size(), count);
    EXPECT_EQ(memberIds.size(), count);
    EXPECT_EQ(nicknames.size(), count);
    EXPECT_GE(nearNew, 3);
    EXPECT_GE(nearVeteran, 3);
    // The one that fails the check is Nyx, whose member id is "../nyx"; the search test below
    // expects that same text to come back unchanged.
    EXPECT_EQ(unsafeIds, 1) << "one member id tries the image paths";
}

TEST_F(OtherPlayers, TheGuildHasSixMembersOrMoreAndEveryRole) {
    const server::others::FixtureGuild& guild = server_->fixtures().guild();
    // Counts the members by role. Reading a role nobody has gives 0, as the map adds the missing
    // entry, so the checks below need no lookup first.
    std::map<std::int32_t, int> roles;
    for (const std::int32_t userNo : guild.members) {
        const FixturePlayer* member = server_->fixtures().byUserNo(userNo);
        // Every number in the guild's list has to belong to a fixture, and that fixture has to
        // carry the guild's number and name in turn. The two sides are stored apart and could
        // drift.
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->records.ui.gno, guild.info.gno);
        EXPECT_EQ(member->records.ui.gnm, guild.info.nm);
        ++roles[member->records.ui.grole];
    }
    EXPECT_GE(guild.members.size(), 6u);
    EXPECT_EQ(roles[9], 1);
    EXPECT_EQ(roles[8], 2);
    EXPECT_GE(roles[2], 1);
    EXPECT_GE(roles[1], 1);
    // Role 1 stands in the member list but is left out of the guild's own count: a list of seven
    // with one of them in role 1 gives 6.
    EXPECT_EQ(guild.info.ms, static_cast<std::int32_t>(guild.members.size()) - roles[1]) << "applicants not counted";
    // The first entry of the list must be the player the guild's info names, and the name beside
    // it must be that player's nickname.
    EXPECT_EQ(guild.info.muno, guild.members.front());
    EXPECT_EQ(guild.info.mnm, server_->fixtures().byUserNo(guild.info.muno)->records.ui.um);
    EXPECT_NE(guild.info.sm1uno, 0);
    EXPECT_NE(guild.info.sm2uno, 0);
}

TEST_F(OtherPlayers, FoundByNicknameAndLookedUpByUserNumberWithTheirWholeHeroes) {
    // The search finds a fixture by its exact nickname, with its member id and picture; nobody else.
    const FixturePlayer& nyx = fixture("Nyx");
    const JsonDocument search = send(7007, R"({"scn":"Nyx"})");
    const JsonValue found = rd(search);
    EXPECT_EQ(found["uno"].toInt32(), nyx.records.uno);
    EXPECT_EQ(found["mbid"].toString(), "../nyx");
    EXPECT_EQ(found["piu"].toString(), "nyx.jpg");
    EXPECT_EQ(found["fss"].toInt32(), 0);
    // The case has to match too: with a small first letter the answer still comes, but without
    // "uno".
    EXPECT_FALSE(rd(send(7007, R"({"scn":"nyx"})"))["uno"].exists());
    EXPECT_FALSE(rd(send(7007, R"({"scn":"Seeker"})"))["uno"].exists()) << "never the player themself";

    // Its heroes read as the friend detail reads them: the main hero first, all it wears, the beast, the pet.
    const JsonDocument heroes = send(5007, request(nyx.records.uno));
    ASSERT_EQ(rc(heroes), 0);
    // The answer goes through the client's own parser, so the checks below compare what the game
    // would show with what the roster holds.
    HeroNetwork network;
    network.resposeDataPacketProcess(heroes.root());
    const auto list = network.getFriendOwnHeroListResultData();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_arrHero.size(), nyx.records.ownHeroes.size());
    const xFriendOwnHero& first = list->m_arrHero.front();
    const xOwnHero& mainHero = nyx.records.ownHeroes.front();
    EXPECT_EQ(first.hn, mainHero.hn);
    EXPECT_EQ(first.lv, 59);
    EXPECT_EQ(first.xp, mainHero.xp);
    EXPECT_EQ(first.pel, mainHero.pel);
    const xOwnItem* weapon = nyx.records.getOwnItemAtOwnerItemNo(mainHero.eqw);
    // The client gets the template number of the item and not its own number, so the expected
    // value is looked up through the owned item. Index 0 is the weapon.
    EXPECT_EQ(first.equipment[0].itemNo, weapon->in);
    EXPECT_EQ(first.equipment[0].strengthen, weapon->de);
    EXPECT_EQ(first.equipment[0].plating, weapon->plv);
    // Keeps the comparison above from passing with 0 on both sides.
    EXPECT_GT(first.equipment[0].plating, 0);
    // Index 7 is the eighth soul, so a parser or an answer that stops short of the last slot is
    // noticed.
    EXPECT_EQ(first.souls[7].itemNo, nyx.records.getOwnItemAtOwnerItemNo(mainHero.soul[7])->in);
    EXPECT_GT(first.souls[7].xp, 0);
    const xOwnItem* stone = nyx.records.getOwnItemAtOwnerItemNo(mainHero.ds[0]);
    EXPECT_EQ(first.dragonStones[0].lv, stone->dslv);
    EXPECT_EQ(first.dragonStones[0].p2v, stone->dsp2v);
    EXPECT_EQ(first.dragonStones[5].lv, 0) << "the sixth slot is not open yet";
    EXPECT_EQ(first.lcudn, nyx.records.ui.lcudn);
    const xOwnDivineBeastData* beast = nyx.records.getDivineBeastOwnBeastNo(mainHero.db);
    EXPECT_EQ(first.dbno, beast->odbno);
    // The beast's values are placed by their type and not by their order: a first property of type
    // 3 with value 20 must arrive as 20 at index 3.
    EXPECT_EQ(first.dbp[static_cast<size_t>(beast->propType[0])], beast->propValue[0]);
    EXPECT_EQ(first.pet.opn, nyx.records.ui.opn);
    EXPECT_GT(first.pet.lv, 0);
    EXPECT_EQ(list->m_arrHero[1].pet.opn, 0) << "the pet comes with the first hero only";
    EXPECT_EQ(list->m_arrHero[1].dbno, 0);

    // A young fixture has no pet and no beast, and the stored players are looked up the same way.
    network.resposeDataPacketProcess(send(5007, request(fixture("Pip").records.uno)).root());
    // The same parser has just read a second answer, so the result has to be fetched again; the
    // list taken above belongs to the answer for Nyx.
    EXPECT_EQ(network.getFriendOwnHeroListResultData()->m_arrHero.front().pet.opn, 0);
    server::PlayerStore& players = server_->players();
    auto veteran = server::startingPlayer(std::string(server::kVeteranMemberId), players.nextUserNo(), 1, 2);
    // The number is read before the record is moved into the store, as the local pointer may not
    // be used after that.
    const std::int32_t veteranNo = veteran->userNo;
    ASSERT_NE(players.create(std::move(veteran)), nullptr);
    EXPECT_EQ(rd(send(7007, R"({"scn":"Veteran"})"))["uno"].toInt32(), veteranNo);
    const JsonDocument veteranHeroes = send(5007, request(veteranNo));
    ASSERT_EQ(rc(veteranHeroes), 0);
    // The veteran's answer has six heroes, the first of them at level 60, built from a stored
    // record by the same command that served the fixtures.
    EXPECT_EQ(rd(veteranHeroes).size(), 6u);
    EXPECT_EQ(rd(veteranHeroes).at(0)["lv"].toInt32(), 60);
    // A number that belongs to nobody and params of null get the same result code.
    EXPECT_EQ(rc(send(5007, request(12345))), server::kRcBadParams);
    EXPECT_EQ(rc(send(5007, "null")), server::kRcBadParams);
}

TEST_F(OtherPlayers, FixturesKeepTheirNamesAndTheStoreSkipsTheirNumbers) {
    // No stored player takes a fixture's member id or nickname, or a number of their block.
    EXPECT_EQ(rc(send(1002, R"({"type":6,"oscode":20,"mumbiid":"fx-rowan","mtoken":"t"})")), 1);
    // The member is changed before the new login, so the two creations below are asked by a player
    // who has no character yet.
    account_ = "newcomer";
    login();
    // The fixture's nickname is refused, while "Rowena" goes through: the whole name is compared
    // and not its beginning.
    EXPECT_EQ(rc(send(1100, R"({"name":"Rowan","job":1,"sex":1})")), 11000004);
    EXPECT_EQ(rc(send(1100, R"({"name":"Rowena","job":1,"sex":1})")), 0);
    // A second store in a folder of its own, so its next number depends only on the one player put
    // into it.
    server::PlayerStore numbered(root_.string() + "/numbered");
    // The highest number in use lies directly below the fixtures' block, so adding one would land
    // on the first fixture. The store has to jump past the last one.
    numbered.create(server::startingPlayer("last-real", server::others::kFirstFixtureUserNo - 1, 1, 2));
    EXPECT_EQ(numbered.nextUserNo(), server::others::kLastFixtureUserNo + 1);
}

TEST_F(OtherPlayers, AFixtureAnswersAFriendRequestOnTheServersClockAndSeed) {
    // Both players are copied, because the server they come from is destroyed in the middle of the
    // test.
    const FixturePlayer rowan = fixture("Rowan");
    const FixturePlayer corwin = fixture("Corwin");  // takes no request
    const std::int64_t asked = server_->clock().now();
    ASSERT_EQ(rc(send(7101, request(rowan.records.uno))), 0);
    ASSERT_EQ(rc(send(7101, request(corwin.records.uno))), 0);
    EXPECT_EQ(rc(send(7101, request(rowan.records.uno))), 0) << "asked again while the answer waits";
    EXPECT_EQ(rc(send(7101, request(12345))), server::kRcBadParams);
    // The answer takes a minute at least: until then the request waits on the player's side.
    ASSERT_NE(friendship(friends(), rowan.records.uno), nullptr);
    // The list is a temporary that lives to the end of this statement, so the pointer may be read
    // here but not kept.
    EXPECT_EQ(friendship(friends(), rowan.records.uno)->state, 4);

    // The answer waits in the save: it comes after a restart of the server too.
    server_.reset();
    server::ServerOptions options;
    // The new server opens the folder the old one wrote to; that is how the waiting answer can
    // reach it.
    options.dataDirectory = root_.string();
    options.contentDirectory = std::string(SOLVANE_SOURCE_ROOT) + "/content";
    options.testControls = true;
    server_ = std::make_unique<server::GameServer>(options, "http://127.0.0.1:1");
    // The new server's clock is put ten minutes after the request, by which time the answer must
    // have fallen due.
    server_->clock().set(asked + 600);
    // The key came from the server that has gone, so a new login is needed before the friends can
    // be read.
    login();
    const std::vector<xFriendShipData> list = friends();
    const xFriendShipData* made = friendship(list, rowan.records.uno);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->state, 2);
    EXPECT_EQ(made->nick, "Rowan");
    EXPECT_EQ(made->mbid, "fx-rowan");
    EXPECT_EQ(made->mhlv, 60);
    // The friendship bears the time at which the answer fell due and not the time it was read. For
    // a request at 1000 it lies between 1060 and 1600.
    EXPECT_GE(made->tsd, asked + 60);
    EXPECT_LE(made->tsd, asked + 600);
    // A refused request leaves the player's list altogether and does not stay there in another
    // state.
    EXPECT_EQ(friendship(list, corwin.records.uno), nullptr);
    EXPECT_EQ(rc(send(7101, request(rowan.records.uno))), 0) << "a friend already";
    EXPECT_EQ(friends().size(), 2u);  // Rowan and the built-in trainer

    // The same seed makes the same wait (the clock runs on by a second at most between the two).
    std::int64_t firstWait = 0;
    for (int run = 0; run < 2; ++run) {
        // Both runs begin from the same seed, so the draw that decides the wait is the same.
        server_->reseed(77);
        const FixturePlayer& isolde = fixture("Isolde");
        // The clock has moved on by the second run, so the waits are compared and not the times of
        // the answers.
        const std::int64_t sent = server_->clock().now();
        ASSERT_EQ(rc(send(7101, request(isolde.records.uno))), 0);
        server_->clock().advance(600);
        const std::vector<xFriendShipData> now = friends();
        const xFriendShipData* answered = friendship(now, isolde.records.uno);
        ASSERT_NE(answered, nullptr);
        if (run == 0) {
            firstWait = answered->tsd - sent;
        } else {
            EXPECT_NEAR(answered->tsd - sent, firstWait, 1);
        }
        // Takes the new friend off again so that the second run can ask anew. This relies on the
        // newest friendship standing last.
        edit([&](server::PlayerRecord& player) { player.game.friendships.pop_back(); });
    }
}

// The mechanism alone, with acts of the test's own.
constexpr std::int32_t kTestAct = 990001;
constexpr std::int32_t kTestRoutine = 990002;
// Filled by the test's acts in the order they run. The routine writes the user number as a
// negative one, which tells its entries from those of the plain act.
std::vector<std::pair<std::int32_t, std::int64_t>> ranActs;

// Registered by an object at namespace scope, so the acts are known before the tests begin to run.
const server::CommandRegistration testActs([](server::CommandRegistry& registry) {
    registry.addFixtureAct(
        kTestAct, [](server::FixtureActContext& act) { ranActs.emplace_back(act.fixture.records.uno, act.act.due); });
    // A daily routine that catches up on the days it missed, then waits for the next.
    registry.addFixtureAct(kTestRoutine, [](server::FixtureActContext& act) {
        ranActs.emplace_back(-act.fixture.records.uno, act.act.due);
        // The next day is counted from the time this act was due and not from the present. A
        // routine two days late therefore runs once for each day, and its times stay on the same
        // second of the day.
        server::others::scheduleAct(act.player, {kTestRoutine, act.act.fixture, act.act.due + 86400, 0});
    });
});

TEST_F(OtherPlayers, DueActsRunInTheOrderOfTheirTimesAndTheOthersWait) {
    const std::int32_t pip = fixture("Pip").records.uno;
    const std::int32_t oona = fixture("Oona").records.uno;
    // The list outlives a single test, so what an earlier run left is cleared first.
    ranActs.clear();
    server::PlayerRecord* player = nullptr;
    ASSERT_EQ(server_->players().find(account_, player), server::PlayerStore::LoadStatus::Loaded);
    const std::int64_t now = 2'000'000'000;
    server::others::scheduleAct(*player, {kTestAct, pip, now - 10, 0});
    server::others::scheduleAct(*player, {kTestAct, oona, now - 50, 0});
    server::others::scheduleAct(*player, {kTestAct + 7, pip, now - 90, 0});  // no area knows it
    server::others::scheduleAct(*player, {kTestAct, 42, now - 70, 0});       // no such fixture
    // Two days and five seconds late: it runs at now - 172805, puts itself back for now - 86405
    // and then for now - 5, and the next one, now + 86395, is left waiting.
    server::others::scheduleAct(*player, {kTestRoutine, pip, now - 2 * 86400 - 5, 0});
    const std::int32_t later = fixture("Tamsin").records.uno;
    server::others::scheduleAct(*player, {kTestAct, later, now + 1, 0});
    EXPECT_TRUE(server::others::runDueActs(*server_, *player, now));
    // Acts that the routine adds during the run are sorted in among the others, so its third turn
    // at now - 5 comes after Pip's plain act at now - 10.
    const std::vector<std::pair<std::int32_t, std::int64_t>> expected{
        {-pip, now - 2 * 86400 - 5}, {-pip, now - 86400 - 5}, {oona, now - 50}, {pip, now - 10}, {-pip, now - 5}};
    EXPECT_EQ(ranActs, expected);
    // The act of an unknown kind and the one for fixture 42 are gone too: both were due, so they
    // are dropped without an entry and do not stay behind to be tried again.
    EXPECT_EQ(player->fixtureActs.size(), 2u) << "the routine's next day and the act not yet due";
    // With nothing due a second call reports false and changes nothing.
    EXPECT_FALSE(server::others::runDueActs(*server_, *player, now));
    EXPECT_TRUE(server::others::hasPendingAct(*player, kTestAct, later));
    // Scheduling the same kind for the same fixture again replaces the act that waits.
    server::others::scheduleAct(*player, {kTestAct, later, now + 99, 0});
    EXPECT_EQ(player->fixtureActs.size(), 2u);
    player->fixtureActs.clear();
}

}  // namespace
