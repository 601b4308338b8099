// The local server's guild commands packet by packet: the list's pages and the search by name, founding
// (the price, a taken name, too little gold), an application that the master takes minutes later and one
// withdrawn before, the fixtures that apply to a founded guild, the officers' commands with the day's
// expulsions, leaving and the wait to join again, and the board with its barred words and its added entries.
#include <gtest/gtest.h>

#include <map>

#include "data/protocol/GuildCommands.h"
#include "data/rules/Guild.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "support/ServerSessionFixture.h"

namespace {

// The raw JSON bodies below spell out 7001 and 900001 instead of using these constants, so a
// changed number has to be changed there too.
constexpr int32_t kEmberVale = 7001;
constexpr int32_t kRowan = 900004;
constexpr int32_t kPip = 900001;
constexpr int32_t kMarrow = 900002;
constexpr int32_t kTamsin = 900003;

// The derived fixtures further down inherit these helpers. Where a test reads values over several
// statements, it keeps the answer's document in a named local and takes the values from that.
class GuildCommands : public testing_support::ServerSessionFixture {
  protected:
    GuildCommands() : ServerSessionFixture("guild-first", "Ada") {}

    const SettingTemplate& setting() const { return server_->templates().setting(); }
    JsonValue ui(const JsonDocument& data) { return rd(data)["ui"]; }
    std::string uno(int32_t userNo) { return R"({"uno":)" + std::to_string(userNo) + "}"; }
    // Overwrites the gold in the stored record instead of adding to it, so a test knows the exact
    // balance before its next request.
    void giveGold(int64_t gold) {
        edit([gold](server::PlayerRecord& player) { player.game.ui.gd = gold; });
    }
    // Founds "Dawn" and lets the three fixtures apply.
    void foundWithApplicants() {
        // A million is enough although the request names 5000000, so the amount in the request is
        // not what the server charges. An ASSERT that fails here only returns from this helper,
        // and the calling test goes on.
        giveGold(1'000'000);
        const JsonDocument made = send(protocol::kGuildCreate, R"({"gnm":"Dawn","gd":5000000})");
        ASSERT_EQ(rc(made), 0);
        ASSERT_EQ(rd(made)["result"].toInt32(), protocol::kGuildResultDone);
        // The fixtures apply only as the clock moves. Without these ten minutes the member list
        // would hold no applicants to approve.
        server_->clock().advance(10 * 60);
    }
    // The roles of the member list by user number.
    std::map<int32_t, int32_t> roles() {
        // Asks the server on each call, so the result shows the state after the latest command.
        // Reading the returned map with [] adds a missing user with the role 0, so a test for
        // absence has to use count().
        const JsonDocument list =
            send(protocol::kGuildMemberList, R"({"gno":)" + std::to_string(guildNo()) + R"(,"ltype":2})");
        EXPECT_EQ(rc(list), 0);
        std::map<int32_t, int32_t> out;
        for (const JsonValue row : rd(list)["list"]) {
            out[row["uno"].toInt32()] = row["role"].toInt32();
        }
        return out;
    }
    int32_t guildNo() { return ui(user())["gno"].toInt32(); }
    int32_t ownNo() { return rd(user())["uno"].toInt32(); }
};

TEST_F(GuildCommands, TheListPagesFourAtATimeAndTheSearchFindsTheExactName) {
    const JsonDocument first =
        send(protocol::kGuildListOrSearch, R"({"gnm":"","sorttype":0,"offset":0,"limit":4,"asc":0})");
    ASSERT_EQ(rc(first), 0);
    // There are five guilds. The first page holds offsets 0 to 3 and names 4 as the next offset.
    // The second page holds the one guild left and names 4 - 4 = 0 as the previous offset. An
    // offset of -1 means there is no page on that side.
    EXPECT_EQ(rd(first)["list"].size(), 4u);
    EXPECT_EQ(rd(first)["prevoffset"].toInt32(), -1);
    EXPECT_EQ(rd(first)["nextoffset"].toInt32(), 4);
    const JsonDocument second =
        send(protocol::kGuildListOrSearch, R"({"gnm":"","sorttype":0,"offset":4,"limit":4,"asc":0})");
    EXPECT_EQ(rd(second)["list"].size(), 1u);
    EXPECT_EQ(rd(second)["prevoffset"].toInt32(), 0);
    EXPECT_EQ(rd(second)["nextoffset"].toInt32(), -1);

    const JsonDocument found =
        send(protocol::kGuildListOrSearch, R"({"gnm":"Ember Vale","sorttype":0,"offset":0,"limit":1,"asc":0})");
    ASSERT_EQ(rd(found)["list"].size(), 1u);
    EXPECT_EQ(rd(found)["list"].at(0)["gno"].toInt32(), kEmberVale);
    // Six members before the player joins. The application test below expects seven once the
    // player is taken in.
    EXPECT_EQ(rd(found)["list"].at(0)["ms"].toInt32(), 6);
    // The same name in lower case finds nothing, so the search respects case. An unknown name
    // gives an empty list.
    const JsonDocument none =
        send(protocol::kGuildListOrSearch, R"({"gnm":"ember vale","sorttype":0,"offset":0,"limit":1,"asc":0})");
    EXPECT_EQ(rd(none)["list"].size(), 0u);
}

TEST_F(GuildCommands, FoundingTakesTheSettingsGoldAndRefusesATakenNameOrTooLittleGold) {
    const int64_t price = setting().guildestablishgold;
    // One gold short of the price. The return code is still 0 and the refusal stands in "result",
    // so a test that looked only at the return code would miss it.
    giveGold(price - 1);
    const JsonDocument poor = send(protocol::kGuildCreate, R"({"gnm":"Dawn","gd":5000000})");
    ASSERT_EQ(rc(poor), 0);
    EXPECT_EQ(rd(poor)["result"].toInt32(), protocol::kGuildResultFailed);
    EXPECT_EQ(ui(user())["gno"].toInt32(), 0);

    // Exactly the price, and it is set before the two refused names. The balance of 0 after the
    // founding shows both that the full price was taken and that the refused attempts cost
    // nothing, since otherwise the gold would not have sufficed.
    giveGold(price);
    const JsonDocument taken = send(protocol::kGuildCreate, R"({"gnm":"Ashen","gd":5000000})");
    EXPECT_EQ(rd(taken)["result"].toInt32(), protocol::kGuildResultRefused);
    // A name of one letter is turned down by the return code, while a taken name comes back with
    // the return code 0 and a refused result.
    EXPECT_EQ(rc(send(protocol::kGuildCreate, R"({"gnm":"D","gd":5000000})")), protocol::kRcGuildName);

    const JsonDocument made = send(protocol::kGuildCreate, R"({"gnm":"Dawn","gd":5000000})");
    ASSERT_EQ(rd(made)["result"].toInt32(), protocol::kGuildResultDone);
    const JsonDocument data = user();
    const JsonValue info = ui(data);
    EXPECT_EQ(info["gd"].toInt64(), 0);
    EXPECT_EQ(info["gno"].toInt32(), rd(made)["gno"].toInt32());
    EXPECT_EQ(info["gnm"].toString(), "Dawn");
    EXPECT_EQ(info["grole"].toInt32(), rules::kGuildRoleMaster);
    // The joining time in the founding's answer must be the one stored with the player, so that
    // the client holds the same value before and after it loads the player again.
    EXPECT_EQ(info["gjtm"].toInt32(), rd(made)["gjtm"].toInt32());
    const JsonDocument guild = send(protocol::kGuildInfo, R"({"gno":)" + std::to_string(info["gno"].toInt32()) + "}");
    EXPECT_EQ(rd(guild)["guildinfo"]["nm"].toString(), "Dawn");
    // Only the founder counts so far. The fixtures have not applied yet, because the clock has not
    // moved.
    EXPECT_EQ(rd(guild)["guildinfo"]["ms"].toInt32(), 1);
}

TEST_F(GuildCommands, RowanTakesAnApplicationMinutesLaterButNotOneWithdrawn) {
    const JsonDocument applied = send(protocol::kGuildSignUp, R"({"gno":7001})");
    ASSERT_EQ(rc(applied), 0);
    EXPECT_EQ(rd(applied)["result"].toInt32(), protocol::kGuildResultDone);
    EXPECT_EQ(rd(applied)["grole"].toInt32(), rules::kGuildRoleApplicant);
    // A second application while one waits is refused.
    EXPECT_EQ(rd(send(protocol::kGuildSignUp, R"({"gno":7002})"))["result"].toInt32(), protocol::kGuildResultRefused);
    // The withdrawal comes before the clock moves, while the application is still waiting.
    // Advancing first would let Rowan take it, and there would be nothing left to withdraw.
    ASSERT_EQ(rc(send(protocol::kGuildSignUpCancel, "{}")), 0);
    EXPECT_EQ(ui(user())["grole"].toInt32(), rules::kGuildRoleNone);
    // The withdrawn application's act finds nothing to take.
    server_->clock().advance(10 * 60);
    EXPECT_EQ(ui(user())["gno"].toInt32(), 0);

    // A withdrawn application does not hold back a new one, unlike leaving a guild, which starts a
    // wait. This time the clock advances with the application in place, and the role goes from
    // applicant to member.
    ASSERT_EQ(rd(send(protocol::kGuildSignUp, R"({"gno":7001})"))["result"].toInt32(), protocol::kGuildResultDone);
    EXPECT_EQ(rd(send(protocol::kGuildRole, "null"))["grole"].toInt32(), rules::kGuildRoleApplicant);
    server_->clock().advance(10 * 60);
    EXPECT_EQ(rd(send(protocol::kGuildRole, "null"))["grole"].toInt32(), rules::kGuildRoleMember);
    const JsonDocument guild = send(protocol::kGuildInfo, R"({"gno":7001})");
    EXPECT_EQ(rd(guild)["guildinfo"]["ms"].toInt32(), 7);
    EXPECT_EQ(roles()[kRowan], rules::kGuildRoleMaster);
}

TEST_F(GuildCommands, TheMasterRunsTheGuildWithinTheDaysExpulsions) {
    // Noon of a zone day, far from its midnight.
    constexpr int64_t kNoon = 1893499200;
    // The clock is set before the founding, so that the ten minutes in foundWithApplicants end at
    // 12:10 of the same day. The expulsion limit below depends on the clock still being in the day
    // of kNoon.
    server_->clock().set(kNoon);
    foundWithApplicants();
    std::map<int32_t, int32_t> now = roles();
    ASSERT_EQ(now[kPip], rules::kGuildRoleApplicant);
    ASSERT_EQ(now[kMarrow], rules::kGuildRoleApplicant);
    ASSERT_EQ(now[kTamsin], rules::kGuildRoleApplicant);
    for (const int32_t fixture : {kPip, kMarrow, kTamsin}) {
        const JsonDocument yes = send(protocol::kGuildSignUpYes, uno(fixture));
        ASSERT_EQ(rc(yes), 0);
        EXPECT_EQ(rd(yes)["result"].toInt32(), protocol::kGuildResultDone);
    }
    // Pip is a member by now and no longer an applicant, so a second approval finds nobody to take
    // in.
    EXPECT_EQ(rc(send(protocol::kGuildSignUpYes, uno(kPip))), protocol::kRcNoSuchGuildMember);
    // The role 8 makes Pip a sub-master and 2 an ordinary member again. The 9 sent further down
    // hands over the guild itself.
    ASSERT_EQ(rc(send(protocol::kGuildMemberRoleChange, R"({"uno":900001,"role":8})")), 0);
    EXPECT_EQ(roles()[kPip], rules::kGuildRoleSubMaster);
    ASSERT_EQ(rc(send(protocol::kGuildMemberRoleChange, R"({"uno":900001,"role":2})")), 0);
    EXPECT_EQ(roles()[kPip], rules::kGuildRoleMember);

    // The limit of the day, then the next day's first expulsion.
    edit([](server::PlayerRecord& player) {
        player.serverOnly.guild->info.dkomc = 3;
        player.serverOnly.guild->info.lkomt = static_cast<int32_t>(kNoon);
    });
    EXPECT_EQ(rd(send(protocol::kGuildExpulsion, uno(kMarrow)))["result"].toInt32(), protocol::kGuildResultRefused);
    server_->clock().advance(86400);
    const JsonDocument out = send(protocol::kGuildExpulsion, uno(kMarrow));
    ASSERT_EQ(rd(out)["result"].toInt32(), protocol::kGuildResultDone);
    const JsonDocument guild = send(protocol::kGuildInfo, R"({"gno":)" + std::to_string(guildNo()) + "}");
    const JsonValue info = rd(guild)["guildinfo"];
    // The count starts again with the new day, so it is 1 and not 3 + 1 = 4. The members are the
    // master, Pip and Tamsin: four before, less Marrow.
    EXPECT_EQ(info["dkomc"].toInt32(), 1);
    EXPECT_EQ(info["ms"].toInt32(), 3);
    // Uses count(), because [] would add Marrow to the map and hide that the row is gone.
    EXPECT_EQ(roles().count(kMarrow), 0u);

    // A master does not leave a guild of others; after handing over, the player may.
    EXPECT_EQ(rc(send(protocol::kGuildWithdraw, "{}")), protocol::kRcGuildState);
    // Giving Pip the role of master makes the player an ordinary member in the same step. That is
    // why the expulsion of Tamsin right after is refused by the return code, and why leaving works
    // now.
    ASSERT_EQ(rc(send(protocol::kGuildMemberRoleChange, R"({"uno":900001,"role":9})")), 0);
    EXPECT_EQ(ui(user())["grole"].toInt32(), rules::kGuildRoleMember);
    EXPECT_EQ(rc(send(protocol::kGuildExpulsion, uno(kTamsin))), protocol::kRcGuildState);
    const JsonDocument left = send(protocol::kGuildWithdraw, "{}");
    ASSERT_EQ(rc(left), 0);
    const JsonDocument data = user();
    const JsonValue after = ui(data);
    EXPECT_EQ(after["gno"].toInt32(), 0);
    // The time in the answer to leaving must match the stored one, from which the wait below
    // counts.
    EXPECT_EQ(after["gotm"].toInt32(), rd(left)["gotm"].toInt32());
    // The wait before joining again.
    EXPECT_EQ(rd(send(protocol::kGuildSignUp, R"({"gno":7001})"))["result"].toInt32(), protocol::kGuildResultRefused);
    server_->clock().advance(setting().rerequestjoinguildsecs);
    EXPECT_EQ(rd(send(protocol::kGuildSignUp, R"({"gno":7001})"))["result"].toInt32(), protocol::kGuildResultDone);
}

TEST_F(GuildCommands, TheBoardRefusesBarredWordsAndAnswersWithWhatWasAddedSince) {
    foundWithApplicants();
    // A barred word is answered with the return code 0 and a refused result, and nothing is added.
    // A comment of spaces alone gets the same result.
    const JsonDocument barred = send(protocol::kGuildBoardWrite, R"({"cmt":"no hacking","lrcn":0})");
    ASSERT_EQ(rc(barred), 0);
    EXPECT_EQ(rd(barred)["result"].toInt32(), protocol::kGuildResultRefused);
    EXPECT_EQ(rd(barred)["addedlist"].size(), 0u);
    EXPECT_EQ(rd(send(protocol::kGuildBoardWrite, R"({"cmt":"   ","lrcn":0})"))["result"].toInt32(),
              protocol::kGuildResultRefused);

    const JsonDocument first = send(protocol::kGuildBoardWrite, R"({"cmt":"Hello","lrcn":0})");
    ASSERT_EQ(rd(first)["result"].toInt32(), protocol::kGuildResultDone);
    ASSERT_EQ(rd(first)["addedlist"].size(), 1u);
    const int32_t firstNo = rd(first)["addedlist"].at(0)["cn"].toInt32();
    const JsonDocument second = send(protocol::kGuildBoardWrite, R"({"cmt":"Again","lrcn":0})");
    // Both entries since 0, newest first.
    ASSERT_EQ(rd(second)["addedlist"].size(), 2u);
    EXPECT_EQ(rd(second)["addedlist"].at(0)["cmt"].toString(), "Again");
    // The entries are numbered one after the other, so firstNo + 1 is the number of "Again". Sent
    // as the last one known, it leaves only "Third" in the answer, where 0 would bring all three.
    const JsonDocument third =
        send(protocol::kGuildBoardWrite, R"({"cmt":"Third","lrcn":)" + std::to_string(firstNo + 1) + "}");
    EXPECT_EQ(rd(third)["addedlist"].size(), 1u);
    const JsonDocument list = send(protocol::kGuildBoardList, "{}");
    // Three entries in all: the two refused comments left no trace on the board.
    ASSERT_EQ(rd(list)["list"].size(), 3u);
    EXPECT_EQ(rd(list)["list"].at(0)["cmt"].toString(), "Third");
}

TEST_F(GuildCommands, EmberValesMembersAnswerAPostAWhileLater) {
    ASSERT_EQ(rd(send(protocol::kGuildSignUp, R"({"gno":7001})"))["result"].toInt32(), protocol::kGuildResultDone);
    // An applicant reads no board.
    EXPECT_EQ(rc(send(protocol::kGuildBoardList, "{}")), protocol::kRcGuildState);
    server_->clock().advance(10 * 60);
    const JsonDocument before = send(protocol::kGuildBoardList, "{}");
    const size_t seeded = rd(before)["list"].size();
    ASSERT_GT(seeded, 0u);
    // The list starts with the newest entry, so its first row gives the highest number to count on
    // from.
    const int32_t newest = rd(before)["list"].at(0)["cn"].toInt32();
    ASSERT_EQ(
        rd(send(protocol::kGuildBoardWrite, R"({"cmt":"Hi all","lrcn":)" + std::to_string(newest) + "}"))["result"]
            .toInt32(),
        protocol::kGuildResultDone);
    server_->clock().advance(5 * 60);
    // Names the player's own first post as the last one known. If the newest entry was 12, "Hi
    // all" became 13, the member's answer 14 and "Anyone?" 15, so the answer brings 15 and 14.
    // With the newest first, the member's answer stands at index 1.
    const JsonDocument next =
        send(protocol::kGuildBoardWrite, R"({"cmt":"Anyone?","lrcn":)" + std::to_string(newest + 1) + "}");
    // The member's answer comes with the next write.
    ASSERT_EQ(rd(next)["addedlist"].size(), 2u);
    EXPECT_NE(rd(next)["addedlist"].at(1)["uno"].toInt32(), ownNo());
}

TEST_F(GuildCommands, AMembersGatesAndWarLogAnswerAndAnApplicantsAreRefused) {
    ASSERT_EQ(rd(send(protocol::kGuildSignUp, R"({"gno":7001})"))["result"].toInt32(), protocol::kGuildResultDone);
    // An applicant gets the same return code for the gates and the war log as for the board. Ten
    // minutes later the board's list answers, which proves that the membership has begun before
    // the gates are read.
    EXPECT_EQ(rc(send(protocol::kGuildKeeper, "{}")), protocol::kRcGuildState);
    EXPECT_EQ(rc(send(protocol::kGuildWarLog, "{}")), protocol::kRcGuildState);
    server_->clock().advance(10 * 60);
    ASSERT_EQ(rc(send(protocol::kGuildBoardList, "{}")), 0);
    const JsonDocument keepers = send(protocol::kGuildKeeper, "{}");
    ASSERT_EQ(rc(keepers), 0);
    EXPECT_EQ(rd(keepers)["gkd"]["gkl"].size(), 3u);
    // No war window has passed since the player joined: the log is empty.
    const JsonDocument log = send(protocol::kGuildWarLog, "{}");
    ASSERT_EQ(rc(log), 0);
    EXPECT_EQ(rd(log)["logs"].size(), 0u);
}

}  // namespace

namespace {

// Noon of the next zone day on which the medal share opens (every seventh day).
int64_t shareDayNoon(int64_t now, int32_t termDays) {
    const int64_t day = now / 86400;
    return (day + (termDays - day % termDays) % termDays) * 86400 + 43200;
}

// Adds the joining to the helpers above. The tests written for GuildCommands do not run again for
// this class, as GoogleTest binds each of them to its own fixture.
class GuildMemberCommands : public GuildCommands {
  protected:
    // Joins Ember Vale: the application, then Rowan's yes.
    void joinEmberVale() {
        // Leaves the clock ten minutes later than it was, so a test that needs a certain hour has
        // to set it after this call.
        ASSERT_EQ(rd(send(protocol::kGuildSignUp, R"({"gno":7001})"))["result"].toInt32(), protocol::kGuildResultDone);
        server_->clock().advance(10 * 60);
        ASSERT_EQ(rd(send(protocol::kGuildRole, "null"))["grole"].toInt32(), rules::kGuildRoleMember);
    }
    JsonDocument guildInfo() { return send(protocol::kGuildInfo, R"({"gno":7001})"); }
};

TEST_F(GuildMemberCommands, AMemberTakesAShareOfThePoolOncePerWindow) {
    EXPECT_EQ(rc(send(protocol::kGuildRemuneration, "null")), protocol::kRcGuildState);
    joinEmberVale();
    const int32_t term = setting().medaldistributiontermday;
    // Comes after the joining, whose ten minutes would otherwise move the clock off the chosen
    // noon. The record read next must show a window that holds this moment.
    server_->clock().set(shareDayNoon(server_->clock().now(), term));
    const int64_t now = server_->clock().now();
    const JsonDocument before = guildInfo();
    const JsonValue info = rd(before)["guildinfo"];
    EXPECT_LE(info["dst"].toInt64(), now);
    EXPECT_GE(info["det"].toInt64(), now);
    // The share is a whole-number division by the members, the player among them, and the
    // remainder stays in the pool. A pool of 100 with 7 members gives 14 and leaves 86.
    const int32_t pool = info["medal"].toInt32();
    const int32_t members = info["ms"].toInt32();

    const JsonDocument shared = send(protocol::kGuildRemuneration, "null");
    ASSERT_EQ(rc(shared), 0);
    EXPECT_EQ(rd(shared)["result"].toInt32(), protocol::kGuildResultDone);
    EXPECT_EQ(rd(shared)["medal"].toInt32(), pool / members);
    const JsonDocument data = user();
    EXPECT_EQ(ui(data)["medal"].toInt32(), pool / members);
    // The time of the share is kept with the player, and a second request in the same window is
    // refused.
    EXPECT_EQ(ui(data)["gmdst"].toInt64(), now);
    EXPECT_EQ(rd(guildInfo())["guildinfo"]["medal"].toInt32(), pool - pool / members);
    EXPECT_EQ(rd(send(protocol::kGuildRemuneration, "null"))["result"].toInt32(), protocol::kGuildResultRefused);

    // The day after, the window has closed; the next one opens the term's days later.
    server_->clock().advance(86400);
    EXPECT_EQ(rd(send(protocol::kGuildRemuneration, "null"))["result"].toInt32(), protocol::kGuildResultRefused);
    // One day has already passed above, so this adds up to one full term since the first share:
    // with a term of 7 it is 1 + 6 days, the noon of the next share day.
    server_->clock().advance((term - 1) * 86400);
    EXPECT_EQ(rd(send(protocol::kGuildRemuneration, "null"))["result"].toInt32(), protocol::kGuildResultDone);
}

TEST_F(GuildMemberCommands, TheMarketAppliesTheScreensRuleAndRefusesWhatTheScreenRefuses) {
    const std::string potionTwice = R"({"order":1,"gt":1,"pn":20001,"cnt":2,"on":20001000,"db":1})";
    EXPECT_EQ(rc(send(protocol::kBuyGuildMarketItem, potionTwice)), protocol::kRcGuildState);
    joinEmberVale();
    // The medals are set for the whole chain of purchases below: 60 - 10 for the potions, - 25 for
    // the gold, leaves 25, which is too few for the honour at 35. The level of 5 is below what the
    // goods 20003 ask for.
    edit([](server::PlayerRecord& player) {
        player.game.ui.medal = 60;
        player.game.ui.rb = 30;
        player.game.ui.mhlv = 5;
    });
    ASSERT_EQ(rc(send(protocol::kBuyGuildMarketItem, potionTwice)), 0);
    const JsonDocument data = user();
    EXPECT_EQ(ui(data)["medal"].toInt32(), 50);
    EXPECT_EQ(ui(data)["rb"].toInt32(), 20);
    // Adds up the counts of all rows, since one item may lie in several. The request asks for 2
    // with "db" set to 1, and four potions are expected for 10 medals and 10 rubies.
    int32_t potions = 0;
    for (const JsonValue item : rd(data)["il"]) {
        if (item["in"].toInt32() == 20001) {
            potions += item["cnt"].toInt32();
        }
    }
    EXPECT_EQ(potions, 4);
    ASSERT_EQ(rd(data)["gmpl"].size(), 1u);
    EXPECT_EQ(rd(data)["gmpl"].at(0)["gmpno"].toInt32(), 120001);
    // The goods stay locked for ten minutes from the purchase. The clock does not move before the
    // same request is repeated, so that one meets the lock.
    EXPECT_EQ(rd(data)["gmpl"].at(0)["npt"].toInt64(), server_->clock().now() + 600);

    // Locked, of a level above the player's, named wrongly, or short of medals: nothing changes. Gold is bought.
    EXPECT_EQ(rc(send(protocol::kBuyGuildMarketItem, potionTwice)), protocol::kRcGuildGoodsRefused);
    EXPECT_EQ(rc(send(protocol::kBuyGuildMarketItem, R"({"order":2,"gt":1,"pn":20003,"cnt":1,"on":0,"db":0})")),
              protocol::kRcGuildGoodsRefused);
    // Differs from the request before only in "gt". There the goods were found and refused for
    // their level, here the order and the kind do not belong together, so no such goods exist.
    EXPECT_EQ(rc(send(protocol::kBuyGuildMarketItem, R"({"order":2,"gt":4,"pn":20003,"cnt":1,"on":0,"db":0})")),
              protocol::kRcNoSuchGuildGoods);
    EXPECT_EQ(rc(send(protocol::kBuyGuildMarketItem, R"({"order":10,"gt":6,"pn":0,"cnt":0,"on":0,"db":0})")), 0);
    EXPECT_EQ(rc(send(protocol::kBuyGuildMarketItem, R"({"order":13,"gt":9,"pn":0,"cnt":100,"on":0,"db":0})")),
              protocol::kRcGuildGoodsRefused);
    // The gold took 25 medals; the honour, at 35, found too few.
    EXPECT_EQ(ui(user())["medal"].toInt32(), 25);
}

}  // namespace

namespace {

class GuildBattleCommands : public GuildMemberCommands {
  protected:
    JsonValue boss(const JsonDocument& status) { return rd(status)["gbrd"]; }
    // Noon of the next day, in the first war window.
    void toFirstWindow() {
        // Counts from the midnight after the present day, so the clock never goes back, and adds
        // the window's start in seconds of the day. The extra minute puts the clock clearly inside
        // the window.
        const int64_t day = server_->clock().now() / 86400 + 1;
        server_->clock().set(day * 86400 + setting().guildwar1starttime + 60);
    }
};

TEST_F(GuildBattleCommands, TheRaidTakesFromOneSharedPoolAndItsRewardsComeOnce) {
    joinEmberVale();
    const JsonDocument first = send(protocol::kGuildBossStatus, "{}");
    ASSERT_EQ(rc(first), 0);
    const int32_t level = boss(first)["lv"].toInt32();
    // The hit points travel as text, so they are parsed into 64 bits before they are compared.
    const int64_t full = std::stoll(boss(first)["maxhp"].toString());
    EXPECT_EQ(boss(first)["hp"].toString(), boss(first)["maxhp"].toString());
    EXPECT_EQ(boss(first)["drrc"].toInt32(), 3);
    EXPECT_EQ(boss(first)["mydrk"].toInt32(), 0);

    const std::string raid = R"({"bosslv":)" + std::to_string(level) + "}";
    // A level other than the boss's present one gives the result 2, which stands for no fight. It
    // uses up no raid either, as the count falls only from 3 to 2 after the real one.
    EXPECT_EQ(rd(send(protocol::kGuildBossRaid, R"({"bosslv":99})"))["result"].toInt32(), 2);
    const JsonDocument fought = send(protocol::kGuildBossRaid, raid);
    ASSERT_EQ(rc(fought), 0);
    EXPECT_EQ(rd(fought)["result"].toInt32(), 1);
    EXPECT_TRUE(rd(fought)["combatdata"].isObject());
    const JsonDocument after = send(protocol::kGuildBossStatus, "{}");
    const int64_t left = std::stoll(boss(after)["hp"].toString());
    EXPECT_LT(left, full);
    EXPECT_EQ(boss(after)["mydrk"].toInt32(), 1);
    // The clock has not moved since the first status, so no other member has raided, and the
    // pool's loss must be exactly the player's damage.
    EXPECT_EQ(std::stoll(boss(after)["mydeal"].toString()), full - left);
    EXPECT_EQ(boss(after)["brr"].toInt32(), 1);
    EXPECT_EQ(boss(after)["drrc"].toInt32(), 2);
    // Until the reward is taken and the wait is over, no fight.
    EXPECT_EQ(rd(send(protocol::kGuildBossRaid, raid))["result"].toInt32(), 2);
    // Read before the reward is taken, because the check compares the sum. The second request for
    // the reward is refused, and so is the clear reward while the boss still stands.
    const int32_t honour = ui(user())["hr"].toInt32();
    const JsonDocument reward = send(protocol::kGuildBossReward, "{}");
    ASSERT_EQ(rc(reward), 0);
    EXPECT_EQ(ui(user())["hr"].toInt32(), honour + rd(reward)["hr"].toInt32());
    EXPECT_EQ(ui(user())["medal"].toInt32(), rd(reward)["gmedal"].toInt32());
    EXPECT_EQ(rc(send(protocol::kGuildBossReward, "{}")), protocol::kRcGuildState);
    EXPECT_EQ(rc(send(protocol::kGuildBossClearReward, "{}")), protocol::kRcGuildState);

    // Ember Vale's members raid meanwhile, into the ranking, until the pool runs dry: the clear reward waits.
    edit([](server::PlayerRecord& player) { player.serverOnly.guild->boss.hp = 1; });
    server_->clock().advance(3 * 3600);
    const JsonDocument cleared = send(protocol::kGuildBossStatus, "{}");
    EXPECT_EQ(boss(cleared)["lv"].toInt32(), level + 1);
    EXPECT_EQ(boss(cleared)["rcnt"].toInt32(), 1);
    EXPECT_EQ(boss(cleared)["bcr"].toInt32(), 1);
    const int32_t medals = ui(user())["medal"].toInt32();
    const JsonDocument clear = send(protocol::kGuildBossClearReward, "{}");
    ASSERT_EQ(rc(clear), 0);
    // The clear reward is reckoned from the level that was beaten, not from the one that stands
    // now: a beaten level 3 gives 20 * 3 = 60 medals, though the status already shows 4.
    EXPECT_EQ(rd(clear)["medal"].toInt32(), 20 * level);
    EXPECT_EQ(ui(user())["medal"].toInt32(), medals + 20 * level);
    EXPECT_EQ(boss(send(protocol::kGuildBossStatus, "{}"))["bcr"].toInt32(), 0);
}

TEST_F(GuildBattleCommands, TheWarFightsInItsWindowAndTheEnemyAttacksTheGates) {
    joinEmberVale();
    toFirstWindow();
    // The keepers: the members three to a gate, Ember Vale's seven leaving two places empty.
    const JsonDocument keepers = send(protocol::kGuildKeeper, "{}");
    ASSERT_EQ(rc(keepers), 0);
    const JsonValue rows = rd(keepers)["gkd"]["gkl"];
    ASSERT_EQ(rows.size(), 3u);
    int empty = 0;
    // An empty place is sent as a keeper with the user number 0 and not left out, so each gate has
    // three entries. Nine places less seven members leave two.
    for (const JsonValue row : rows) {
        ASSERT_EQ(row.size(), 3u);
        for (const JsonValue keeper : row) {
            empty += keeper["uno"].toInt32() == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(empty, 2);

    const JsonDocument status = send(protocol::kGuildWarStatus, "{}");
    ASSERT_EQ(rd(status)["result"].toInt32(), 1);
    const JsonValue war = rd(status)["gwad"];
    EXPECT_EQ(war["tgnm"].toString(), "Thornwall");
    EXPECT_EQ(war["rac"].toInt32(), setting().maxguildwarattackcnt);
    EXPECT_GT(war["gwet"].toInt64(), server_->clock().now());
    EXPECT_EQ(war["gwet"].toInt64() - war["gwst"].toInt64(), setting().guildperiodsecs);
    // Row i of "tgkl" holds the i-th defender of each gate.
    EXPECT_EQ(war["tgkl"].at(0).at(0)["um"].toString(), "Garrick");
    EXPECT_EQ(war["tgkl"].at(0).at(1)["um"].toString(), "Quenna");

    // A buffed attack takes its ruby only when it is fought.
    edit([](server::PlayerRecord& player) { player.game.ui.rb = 100; });
    // The price sent has to match the setting. The request below that names 1 ruby is turned down
    // as bad parameters.
    const std::string buffed = R"({"gate":0,"at":1,"crb":)" + std::to_string(setting().guildwarbuffattackruby) + "}";
    const JsonDocument attack = send(protocol::kGuildWarCombat, buffed);
    ASSERT_EQ(rc(attack), 0);
    ASSERT_EQ(rd(attack)["result"].toInt32(), 1);
    // Gate 0 is met by its first defender, Garrick, as in the list above. The attack also lowers
    // the attacks left by one.
    EXPECT_EQ(rd(attack)["tum"].toString(), "Garrick");
    EXPECT_EQ(ui(user())["rb"].toInt32(), 100 - setting().guildwarbuffattackruby);
    EXPECT_EQ(rd(send(protocol::kGuildWarStatus, "{}"))["gwad"]["rac"].toInt32(), setting().maxguildwarattackcnt - 1);
    EXPECT_EQ(rc(send(protocol::kGuildWarCombat, R"({"gate":0,"at":1,"crb":1})")), server::kRcBadParams);

    // The window's end: no battle, nothing taken.
    server_->clock().advance(setting().guildperiodsecs);
    EXPECT_EQ(rd(send(protocol::kGuildWarCombat, buffed))["result"].toInt32(), 2);
    EXPECT_EQ(ui(user())["rb"].toInt32(), 100 - setting().guildwarbuffattackruby);
    // Thornwall attacked the gates in the window: an entry of the log.
    const JsonDocument log = send(protocol::kGuildWarLog, "null");
    ASSERT_EQ(rc(log), 0);
    ASSERT_GE(rd(log)["logs"].size(), 1u);
    EXPECT_EQ(rd(log)["logs"].at(0)["wt"].toInt32(), 0);
    EXPECT_EQ(rd(log)["logs"].at(0)["tgnm"].toString(), "Thornwall");
}

}  // namespace
