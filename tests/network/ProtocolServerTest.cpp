// The local server's own rules: sessions, saves, resent packets, malformed packets and the daily reset,
// driven with literal packets.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/tables/WorldTables.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerRecord.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingAccounts.h"
#include "support/TestServer.h"

namespace {

namespace fs = std::filesystem;

// The content folder is the data folder itself and holds a single small table, so the rules under
// test do not depend on the sample content. Packets go straight to handlePacket, and each test
// chooses its own packet numbers, since the server's answer depends on them.
class ProtocolServer : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_support::freshFolder("server");
        // The folder must exist before the stream can create a file in it, and the table must be
        // written before restart builds the server that reads it.
        fs::create_directories(root_ / "tables");
        // The two rows differ in their tickets, 5 and 12, so the daily reset test can tell which
        // row was used.
        std::ofstream(root_ / "tables" / "vip.xml")
            << R"(<vipinfolist ver="1" total="2"><vipinfo vipdegree="0" stadiumticketmaxcnt="5"/>)"
            << R"(<vipinfo vipdegree="5" stadiumticketmaxcnt="12"/></vipinfolist>)";
        restart();
    }
    void TearDown() override {
        server_.reset();
        fs::remove_all(root_);
    }

    // A new server over the same saves, as after a kill.
    void restart() {
        // The clock is not set here, so tests that compare times ask the server's clock for the
        // present moment.
        server::ServerOptions options;
        options.dataDirectory = root_.string();
        options.contentDirectory = root_.string();
        server_ = std::make_unique<server::GameServer>(options, "http://127.0.0.1:1");
    }

    // Only the body is returned. Tests that need the HTTP status or the kind of the reply call
    // handlePacket themselves.
    std::string post(const std::string& packet) { return server_->handlePacket(packet, "/zone/1/api.qf").body; }

    // Equal arguments give the same bytes, which the tests of resent packets rely on. The params
    // text is pasted in unquoted and must be JSON.
    static std::string packet(const std::string& xse, int pktn, int cmd, const std::string& params) {
        return R"({"xse":")" + xse + R"(","pktn":)" + std::to_string(pktn) + R"(,"cts":1,"cmds":[{"order":)" +
               std::to_string(pktn) + R"(,"cmd":)" + std::to_string(cmd) + R"(,"params":)" + params + "}]}";
    }

    // Logs in and returns the session key.
    std::string login(const std::string& member, int pktn = 1) {
        // The login goes out with an empty session key, since there is none yet. Its packet number
        // counts like any other, so a test that goes on numbering after an earlier login passes
        // the next number.
        const auto answer = JsonDocument::parse(
            post(packet("", pktn, 1002, R"({"type":6,"oscode":20,"mumbiid":")" + member + R"(","mtoken":"t"})")));
        EXPECT_EQ(rc(answer), 0);
        return answer.root()["results"].at(0)["rd"]["xse"].toString();
    }

    // "rs" judges the packet as a whole and "rc" a single command, here the first. The default of
    // -1 keeps a missing field from passing for 0, which means success.
    static int rs(const JsonDocument& answer) { return answer.root()["rs"].toInt32(-1); }
    static int rc(const JsonDocument& answer) { return answer.root()["results"].at(0)["rc"].toInt32(-1); }
    static JsonValue rd(const JsonDocument& answer) { return answer.root()["results"].at(0)["rd"]; }

    // Unlike login, this checks nothing, so that tests can look at refusals.
    JsonDocument send(const std::string& xse, int pktn, int cmd, const std::string& params) {
        return JsonDocument::parse(post(packet(xse, pktn, cmd, params)));
    }

    fs::path root_;
    std::unique_ptr<server::GameServer> server_;
};

TEST_F(ProtocolServer, ChecksSessionsAndRefusesWhatItCannotRead) {
    EXPECT_EQ(rs(send("", 1, 1101, "null")), 1001);
    // The key was given to nobody, and it is refused with the same code as an empty one.
    EXPECT_EQ(rs(send("forged", 1, 1101, "null")), 1001);
    const std::string first = login("mira");
    EXPECT_EQ(rs(send(first, 2, 1101, "null")), 0);
    // The same member logs in again, which must hand out a different key.
    const std::string second = login("mira", 3);
    EXPECT_NE(first, second);
    EXPECT_EQ(rs(send(first, 4, 1101, "null")), 1001);  // a new login ends the old session

    // From top to bottom: nothing at all, plain text, JSON that is not an object, no commands, and
    // a command without its number. Each is refused as a packet, and the answer still carries the
    // server's time in "sts".
    for (const char* garbage : {"", "not json", "[]", R"({"xse":"","pktn":1,"cts":1,"cmds":[]})",
                                R"({"xse":"","pktn":1,"cts":1,"cmds":[{"order":1}]})"}) {
        const auto answer = JsonDocument::parse(post(garbage));
        EXPECT_EQ(rs(answer), server::kRsMalformedPacket) << garbage;
        EXPECT_TRUE(answer.root()["sts"].isNumber()) << garbage;
    }
    // The packet itself is well formed, so "rs" is 0 and only the command's own "rc" reports the
    // unknown number.
    const auto unknown = send(second, 5, 9999, "{}");
    EXPECT_EQ(rs(unknown), 0);
    EXPECT_EQ(rc(unknown), server::kRcUnknownCommand);
    // The member id becomes the name of the save file, so an id with a path in it is refused. An
    // empty token is refused with the same code.
    EXPECT_EQ(rc(send("", 6, 1002, R"({"mumbiid":"../etc/passwd","mtoken":"t"})")), 1);
    EXPECT_EQ(rc(send("", 7, 1002, R"({"mumbiid":"mira","mtoken":""})")), 1);
}

TEST_F(ProtocolServer, StartingAccountsAndCharacterCreation) {
    const std::string veteranKey = login("veteran");
    const auto veteran = send(veteranKey, 2, 1101, "null");
    // Five thousand million does not fit in 32 bits, whose signed limit is 2147483647, so it is
    // read as 64 bits.
    EXPECT_EQ(rd(veteran)["ui"]["gd"].toInt64(), 5000000000);
    EXPECT_GE(rd(veteran)["ui"]["mhlv"].toInt32(), 50);
    EXPECT_GE(rd(veteran)["hl"].size(), 4u);
    EXPECT_GE(rd(veteran)["il"].size(), 5u);
    EXPECT_GT(rd(veteran)["ui"]["nsrt"].toInt64(), server_->clock().now());

    const auto fresh =
        JsonDocument::parse(post(packet("", 1, 1002, R"({"type":6,"oscode":20,"mumbiid":"newcomer","mtoken":"t"})")));
    EXPECT_EQ(rd(fresh)["flag"].toInt32(), 0);  // no character yet
    const std::string key = rd(fresh)["xse"].toString();
    // The session is valid although the player has no character, so the refusal comes from the
    // command and not from the session check.
    EXPECT_EQ(rc(send(key, 2, 1101, "null")), server::kRcNoCharacter);
    // The refusals are an empty name, a name already taken by the veteran who logged in above, and
    // a job out of range. None of them may leave a character behind, or the good request after
    // them would fail with 11000007, as its repeat does.
    EXPECT_EQ(rc(send(key, 3, 1100, R"({"name":"","job":0,"sex":1,"runo":0})")), 11000005);
    EXPECT_EQ(rc(send(key, 4, 1100, R"({"name":"Veteran","job":0,"sex":1,"runo":0})")), 11000004);
    EXPECT_EQ(rc(send(key, 5, 1100, R"({"name":"Ash","job":7,"sex":1,"runo":0})")), server::kRcBadParams);
    EXPECT_EQ(rc(send(key, 6, 1100, R"({"name":"Ash","job":2,"sex":0,"runo":0})")), 0);
    EXPECT_EQ(rc(send(key, 7, 1100, R"({"name":"Ash","job":2,"sex":0,"runo":0})")), 11000007);
    const auto created = send(key, 8, 1101, "null");
    EXPECT_EQ(rd(created)["ui"]["um"].toString(), "Ash");
    // The hero number comes from both choices, job 2 and sex 0 together giving 6.
    EXPECT_EQ(rd(created)["ui"]["mhn"].toInt32(), 6);  // archer, woman
    EXPECT_EQ(rd(created)["hl"].size(), 1u);
}

// A member the server is told to start as the veteran gets the veteran's player under its own member id the first
// time it logs in; a player saved before stays as it is, and other members start new.
TEST_F(ProtocolServer, AMemberNamedAtStartPlaysTheVeteran) {
    // This member is saved by the first server, before the second one is told to start it as the
    // veteran.
    login("kept");
    server::ServerOptions options;
    options.dataDirectory = root_.string();
    options.contentDirectory = root_.string();
    options.veteranMembers = {"5403800902", "kept"};
    server_ = std::make_unique<server::GameServer>(options, "http://127.0.0.1:1");
    const auto veteran = send(login("5403800902"), 2, 1101, "null");
    EXPECT_EQ(rd(veteran)["ui"]["um"].toString(), "Veteran");
    EXPECT_EQ(rd(veteran)["ui"]["ofn"].toInt32(), 9999);
    // Being on the list does not help here: the save made earlier has no character, and it wins
    // over the option.
    EXPECT_EQ(rc(send(login("kept", 3), 4, 1101, "null")), server::kRcNoCharacter);
    EXPECT_EQ(rc(send(login("other", 5), 6, 1101, "null")), server::kRcNoCharacter);
    // The veteran's player was made for the named member alone. The built-in veteran id has not
    // logged in, so the store has no player for it.
    server_->readPlayers([&](server::PlayerStore& players) {
        server::PlayerRecord* found = nullptr;
        ASSERT_EQ(players.find("5403800902", found), server::PlayerStore::LoadStatus::Loaded);
        EXPECT_EQ(found->memberId, "5403800902");
        EXPECT_EQ(players.find(std::string(server::kVeteranMemberId), found), server::PlayerStore::LoadStatus::Missing);
    });
}

// Over the sample content, every stage the veteran has cleared or may enter is a row of the tables, in one
// of the regions that exist.
TEST_F(ProtocolServer, TheVeteransStagesLieInTheRegionsOfTheSampleContent) {
    // The fixture's own content has only the VIP table, so this server is pointed at the sample
    // content, while its saves stay in the test's folder.
    server::ServerOptions options;
    options.dataDirectory = root_.string();
    options.contentDirectory = std::string(SOLVANE_SOURCE_ROOT) + "/content";
    server_ = std::make_unique<server::GameServer>(options, "http://127.0.0.1:1");
    const xTemplateData& tables = server_->templates();
    // With no regions loaded the comparison below would mean nothing, so the test stops here.
    ASSERT_GT(tables.getMaxRegionCnt(), 0);
    const JsonDocument veteran = send(login("veteran"), 2, 1101, "null");
    const JsonValue ui = rd(veteran)["ui"];
    for (const char* key : {"lcndn", "londn", "lcbdn", "lobdn", "lcudn"}) {
        const std::int32_t dungeon = ui[key].toInt32();
        EXPECT_NE(tables.find<DungeonTemplate>(dungeon), nullptr) << key << " " << dungeon;
        // Region row n holds the stages numbered from (n + 9) x 1000.
        EXPECT_LE(dungeon / 1000 - 9, tables.getMaxRegionCnt()) << key << " " << dungeon;
    }
}

TEST_F(ProtocolServer, AResentPacketGetsItsStoredAnswerAndIsAppliedOnce) {
    const std::string key = login("mira");
    const std::string create = packet(key, 2, 1100, R"({"name":"Mira","job":1,"sex":1,"runo":0})");
    const std::string first = post(create);
    // The bytes are the same, the packet number included, and that marks it as a resend. The same
    // request under a new number would be applied and refused.
    const std::string again = post(create);
    EXPECT_EQ(first, again);
    EXPECT_EQ(rc(JsonDocument::parse(again)), 0);  // not 11000007: it was not applied a second time
    const auto requests = server_->controls().requests();
    EXPECT_TRUE(requests.back().resent);
    // Number 1 lies before the last packet handled, 2, whose answer is the one stored, so it is
    // refused as stale and not answered again.
    EXPECT_EQ(rs(send(key, 1, 1101, "null")), server::kRsStalePacket);

    // Applied, then the connection dropped: the client's resend finds the stored answer.
    server_->controls().addFault({server::Fault::Kind::DropAfterApplying, 0, 1101});
    const std::string read = packet(key, 3, 1101, "null");
    // The command has been applied by now and its answer stored; only the delivery failed. The
    // fault is used up, so posting the same packet again gets through.
    EXPECT_EQ(server_->handlePacket(read, "/zone/1/api.qf").kind, server::GameServer::Reply::Kind::DropConnection);
    EXPECT_EQ(rd(JsonDocument::parse(post(read)))["ui"]["um"].toString(), "Mira");
}

// The session is the player's: a restart of the server keeps it, a packet resent across the restart gets the
// answer it had, and the save holds only the key's digest.
TEST_F(ProtocolServer, ASessionAndItsLastAnswerOutliveARestart) {
    const std::string key = login("mira");
    const std::string create = packet(key, 2, 1100, R"({"name":"Mira","job":1,"sex":1,"runo":0})");
    const std::string first = post(create);
    ASSERT_EQ(rc(JsonDocument::parse(first)), 0);
    // From here on the new server knows only what the save holds, so the equal answer below must
    // have been written to disk.
    restart();
    EXPECT_EQ(post(create), first);  // not 11000007: answered again, not applied twice
    EXPECT_TRUE(server_->controls().requests().back().resent);
    EXPECT_EQ(rd(send(key, 3, 1101, "null"))["ui"]["um"].toString(), "Mira");
    // Packet 3 was handled just before, so number 2 is stale. The order of numbers is still kept
    // after the restart.
    EXPECT_EQ(rs(send(key, 2, 1101, "null")), server::kRsStalePacket);

    std::ifstream in(root_ / "players" / "mira.json");
    std::ostringstream save;
    save << in.rdbuf();
    // The first check shows that the key itself is not in the file, the second that its digest is,
    // so the first cannot pass merely because no session was saved.
    EXPECT_EQ(save.str().find(key), std::string::npos);
    EXPECT_NE(save.str().find(server::sessionKeyDigest(key)), std::string::npos);

    // A login after the restart ends the kept session as it ends a live one.
    const std::string again = login("mira", 4);
    // Number 5 is higher than any sent with this key, so the refusal is about the session and not
    // about a stale packet.
    EXPECT_EQ(rs(send(key, 5, 1101, "null")), 1001);
    EXPECT_EQ(rs(send(again, 5, 1101, "null")), 0);
    // The second restart shows that the save holds the new session in place of the old one: had
    // the old digest been kept, the first key would work again.
    restart();
    EXPECT_EQ(rs(send(key, 6, 1101, "null")), 1001);
    EXPECT_EQ(rs(send(again, 6, 1101, "null")), 0);
}

TEST_F(ProtocolServer, AnEmptyResultIsAppliedAndAnsweredWithoutItsData) {
    const std::string key = login("mira");
    server_->controls().addFault({server::Fault::Kind::EmptyResult, 0, 1100});
    // A fault strikes once unless told otherwise. The count falls to 0 after the request, so the
    // read that follows is answered in full.
    EXPECT_EQ(server_->controls().faultHitsLeft(), 1);
    const auto created = send(key, 2, 1100, R"({"name":"Mira","job":1,"sex":1,"runo":0})");
    EXPECT_EQ(rs(created), 0);
    EXPECT_EQ(rc(created), 0);
    // The "rd" object is there but has nothing in it, so a client that reads fields from it finds
    // them all missing.
    EXPECT_TRUE(rd(created).isObject());
    EXPECT_EQ(rd(created).size(), 0u);
    EXPECT_EQ(server_->controls().faultHitsLeft(), 0);
    // The character was made all the same.
    EXPECT_EQ(rd(send(key, 3, 1101, "null"))["ui"]["um"].toString(), "Mira");

    // "rs" 2 says "done": applied, with no results.
    const std::string other = login("ash");
    // For this kind the value is the "rs" to answer with. In the next test the same kind with 1001
    // is answered without applying the command, whereas 2 applies it.
    server_->controls().addFault({server::Fault::Kind::ServerResult, 2, 1100});
    const auto done = send(other, 2, 1100, R"({"name":"Ash","job":1,"sex":1,"runo":0})");
    EXPECT_EQ(rs(done), 2);
    EXPECT_EQ(done.root()["results"].size(), 0u);
    EXPECT_EQ(rd(send(other, 3, 1101, "null"))["ui"]["um"].toString(), "Ash");
}

// Each fault is set for the creation command and used up by one request. The packet numbers go on
// rising, so no request is taken for a resend of the one before.
TEST_F(ProtocolServer, FaultsAnswerWithoutApplying) {
    const std::string key = login("mira");
    using Kind = server::Fault::Kind;
    server_->controls().addFault({Kind::ResultCode, 17, 1100});
    EXPECT_EQ(rc(send(key, 2, 1100, R"({"name":"Mira","job":1,"sex":1,"runo":0})")), 17);
    server_->controls().addFault({Kind::ServerResult, 1001, 1100});
    EXPECT_EQ(rs(send(key, 3, 1100, R"({"name":"Mira","job":1,"sex":1,"runo":0})")), 1001);
    server_->controls().addFault({Kind::Garbage, 0, 1100});
    // This body must fail to parse as JSON, so the test asks whether the document is readable and
    // not for a code.
    EXPECT_FALSE(JsonDocument::parse(post(packet(key, 4, 1100, R"({"name":"M","job":1,"sex":1})"))).ok());
    server_->controls().addFault({Kind::HttpStatus, 500, 1100});
    EXPECT_EQ(server_->handlePacket(packet(key, 5, 1100, "{}"), "/zone/1/api.qf").status, 500);
    // None of those created the character.
    EXPECT_EQ(rc(send(key, 6, 1100, R"({"name":"Mira","job":1,"sex":1,"runo":0})")), 0);
}

TEST_F(ProtocolServer, TheRecordOfRequestsKeepsOnlyTheNewest) {
    const std::string key = login("mira");
    const int limit = static_cast<int>(server::TestControls::kRecordLimit);
    // The login is number 1 and the loop sends 2 to limit + 2, so two requests too many are made.
    // With a limit of 100 there would be 102, and the record would keep numbers 3 to 102.
    for (int pktn = 2; pktn <= limit + 2; ++pktn) {
        post(packet(key, pktn, 1101, "null"));
    }
    const std::vector<server::RecordedRequest> record = server_->controls().requests();
    ASSERT_EQ(record.size(), server::TestControls::kRecordLimit);
    // The login and the first read went first; the newest is last.
    EXPECT_EQ(record.front().pktn, 3);
    EXPECT_EQ(record.back().pktn, limit + 2);
    EXPECT_EQ(record.front().command, 1101);
    server_->controls().clearRequests();
    EXPECT_TRUE(server_->controls().requests().empty());
}

TEST_F(ProtocolServer, SavesSurviveARestartAndAnUnreadableSaveIsKept) {
    const std::string key = login("mira");
    ASSERT_EQ(rc(send(key, 2, 1100, R"({"name":"Mira","job":1,"sex":1,"runo":0})")), 0);
    // A save is first written under this temporary name, and none may be left once the command has
    // been answered.
    EXPECT_FALSE(fs::exists(root_ / "players" / "mira.json.tmp"));
    // The half-written file lies beside a complete save, and the restart has to load the complete
    // one and pay no heed to the other.
    std::ofstream(root_ / "players" / "mira.json.tmp") << "{half a save";  // left by a kill mid-write
    restart();
    const std::string again = login("mira");
    EXPECT_EQ(rd(send(again, 2, 1101, "null"))["ui"]["um"].toString(), "Mira");

    const fs::path broken = root_ / "players" / "ruin.json";
    // The text breaks off in the middle of the user data, as a damaged save would.
    std::ofstream(broken) << R"({"memberId":"ruin","userNo":9,"userData":{"ui":)";
    restart();
    const auto answer = send("", 1, 1002, R"({"mumbiid":"ruin","mtoken":"t"})");
    // The login fails with a code of its own instead of starting a new player, which would
    // overwrite the file. editPlayer refuses the member too.
    EXPECT_EQ(rc(answer), 9004);
    EXPECT_FALSE(server_->editPlayer("ruin", [](server::PlayerRecord&) {}));
    std::ifstream in(broken);
    std::ostringstream kept;
    kept << in.rdbuf();
    // The file must be the same to the last byte, so that it can still be repaired by hand.
    EXPECT_EQ(kept.str(), R"({"memberId":"ruin","userNo":9,"userData":{"ui":)");
}

TEST_F(ProtocolServer, TheDailyResetZeroesCountersAndKeepsTheResetAhead) {
    const std::string key = login("veteran");
    // The change goes through the server's own editing call, which reports whether the player was
    // found. The tickets are set to 0 so that a refill can be seen.
    ASSERT_TRUE(server_->editPlayer("veteran", [](server::PlayerRecord& player) {
        xUserInfo& info = player.game.ui;
        info.dcbc = 3;
        info.didc = 4;
        info.drctc = 0;
    }));
    const std::int64_t reset = rd(send(key, 2, 1101, "null"))["ui"]["nsrt"].toInt64();
    // The clock jumps past the next reset and three whole days more, so several resets are due at
    // a single read.
    server_->clock().set(reset + 3 * 86400 + 5);  // three days and more go by
    const auto after = send(key, 3, 1101, "null");
    EXPECT_EQ(rd(after)["ui"]["dcbc"].toInt32(), 0);
    // Not every counter is a daily one: this one keeps the 4 it was given.
    EXPECT_EQ(rd(after)["ui"]["didc"].toInt32(), 4);
    // The 12 comes from the row with degree 5 in the small table of SetUp; the row with degree 0
    // would give 5.
    EXPECT_EQ(rd(after)["ui"]["drctc"].toInt32(), 12);  // the VIP row's arena tickets
    const std::int64_t next = rd(after)["ui"]["nsrt"].toInt64();
    EXPECT_GT(next, server_->clock().now());
    EXPECT_LE(next, server_->clock().now() + 86400);
    // The next reset keeps its hour, a whole number of days after the old one. With the bounds
    // above, only reset + 4 x 86400 fits: three days would lie 5 seconds in the past.
    EXPECT_EQ((next - reset) % 86400, 0);
}

}  // namespace
