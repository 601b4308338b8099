// The local server keeps a player in the client's own records: its user-data answer is the hand-written one,
// a save of the older form (the server's own keys inside the user data) loads to the same player, and the
// store finds saved players by member id, user number and nickname.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "support/SameJson.h"
#include "support/TestServer.h"
#include "support/VeteranAnswer.h"

namespace {

namespace fs = std::filesystem;

// The login time of the hand-written answer.
constexpr std::int64_t kLoginTime = 1767225606;

// Every test gets a fresh folder and talks to the server by calling handlePacket directly, so no
// port is opened. The tests log in first, because send puts the session key of the last login and
// a rising packet number in each packet.
class ProtocolPlayerRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_support::freshFolder("records");
        restart();
    }
    void TearDown() override {
        server_.reset();
        fs::remove_all(root_);
    }
    // Swaps in a new server over the same folder, so whatever was only in memory is gone and has
    // to come back from the saves. The clock goes back to the fixed login time and the packet
    // numbers start over, while key_ still holds the last session's key; the tests call logIn
    // again before they send anything.
    void restart() {
        server::ServerOptions options;
        options.dataDirectory = root_.string();
        options.contentDirectory = std::string(SOLVANE_SOURCE_ROOT) + "/content";
        server_ = std::make_unique<server::GameServer>(options, "http://127.0.0.1:1");
        server_->clock().set(kLoginTime);
        pktn_ = 0;
    }

    // Sends one command as a packet of its own and hands back the whole answer. The params text is
    // pasted in as it is, so it must be valid JSON itself, such as "null" or "{}". A missing "rc"
    // reads as -1 and fails the check just as an error code does, so callers can take it that the
    // command succeeded.
    server::JsonPtr send(int cmd, const std::string& params) {
        ++pktn_;
        const std::string packet = R"({"xse":")" + key_ + R"(","pktn":)" + std::to_string(pktn_) +
                                   R"(,"cts":1,"cmds":[{"order":1,"cmd":)" + std::to_string(cmd) + R"(,"params":)" +
                                   params + "}]}";
        server::JsonPtr answer = server::parseJson(server_->handlePacket(packet, "/zone/1/api.qf").body);
        EXPECT_EQ(server::intAt(cJSON_GetArrayItem(cJSON_GetObjectItem(answer.get(), "results"), 0), "rc", -1), 0);
        return answer;
    }
    // Gives a pointer into the answer, not a copy: the answer must stay alive as long as the
    // pointer is used. The cJSON getters pass a null along, so an answer without results gives
    // nullptr here.
    static cJSON* rd(const server::JsonPtr& answer) {
        return cJSON_GetObjectItem(cJSON_GetArrayItem(cJSON_GetObjectItem(answer.get(), "results"), 0), "rd");
    }
    void logIn(const std::string& member) {
        // send builds its packet from key_, so the old key has to be cleared first for the login
        // to go out without a session. The answer is a temporary that lives until the end of the
        // statement, long enough for the key to be copied out of it.
        key_ = "";
        key_ = server::textAt(rd(send(1002, R"({"type":6,"oscode":20,"mumbiid":")" + member + R"(","mtoken":"t"})")),
                              "xse");
    }

    // The hand-written answer with the times of this run's login, which the clock's second may move.
    static server::JsonPtr expectedAnswer(const cJSON* actual) {
        // The literal is parsed anew on each call, so a test may change the returned tree freely.
        server::JsonPtr expected = server::parseJson(testing_support::kVeteranUserData);
        cJSON* info = cJSON_GetObjectItem(expected.get(), "ui");
        const cJSON* actualInfo = cJSON_GetObjectItem(actual, "ui");
        // Each time must lie within five seconds of the literal one and is then copied into the
        // expectation. The copy lets the exact comparison pass when the second has moved, and the
        // check before it keeps a wrong time from being copied unnoticed.
        for (const char* key : {"plt", "nivt"}) {
            const std::int64_t time = server::intAt(actualInfo, key, 0);
            EXPECT_NEAR(time, server::intAt(info, key, 0), 5) << key;
            cJSON_SetNumberValue(cJSON_GetObjectItem(info, key), static_cast<double>(time));
        }
        // The read opens the day's dice-gamble period from the moment of the read.
        const std::int64_t start = server::intAt(actualInfo, "gbst", 0);
        EXPECT_NEAR(start, server::intAt(actualInfo, "plt", 0), 5);
        // The period must last exactly 86400 seconds; only its start may drift.
        EXPECT_EQ(server::intAt(actualInfo, "gbet", 0) - start, 24 * 3600);
        cJSON_SetNumberValue(cJSON_GetObjectItem(info, "gbst"), static_cast<double>(start));
        cJSON_SetNumberValue(cJSON_GetObjectItem(info, "gbet"), static_cast<double>(start + 24 * 3600));
        // This is a fixed value, not one copied from the answer, so the comparison still tests it.
        cJSON_SetNumberValue(cJSON_GetObjectItem(info, "gbrw"), 1);
        return expected;
    }

    fs::path root_;
    // Owned here and replaced by restart; a player pointer taken from the old server's store must
    // not be used after that.
    std::unique_ptr<server::GameServer> server_;
    std::string key_;
    int pktn_ = 0;
};

// Compares the whole user data of a first login with the literal, after moving the times that
// depend on the moment the character was made.
TEST_F(ProtocolPlayerRecords, TheNewVeteransUserDataIsTheHandWrittenAnswer) {
    logIn("veteran");
    const server::JsonPtr answer = send(1101, "null");
    const cJSON* actual = rd(answer);
    ASSERT_NE(actual, nullptr);
    const server::JsonPtr expected = expectedAnswer(actual);
    // This "plt" stands at the top level of the answer, beside the one inside "ui" that
    // expectedAnswer has already moved.
    cJSON_SetNumberValue(cJSON_GetObjectItem(expected.get(), "plt"),
                         static_cast<double>(server::intAt(actual, "plt", 0)));
    // The built-in trainer's friendship starts with the character.
    cJSON_SetNumberValue(
        cJSON_GetObjectItem(cJSON_GetArrayItem(cJSON_GetObjectItem(expected.get(), "friends"), 0), "tsd"),
        static_cast<double>(server::intAt(actual, "plt", 0)));
    // Corwin occupies the second ruin and Brisa shields the third for eight hours from the character's start, in
    // both realms.
    for (const char* list : {"rl", "hrl"}) {
        cJSON* ruins = cJSON_GetObjectItem(expected.get(), list);
        // Array indexes start at 0, so 1 is the second ruin and 2 the third. Eight hours are 28800
        // seconds: a start at 1767225606 puts both ends at 1767254406.
        cJSON_SetNumberValue(cJSON_GetObjectItem(cJSON_GetArrayItem(ruins, 1), "art"),
                             static_cast<double>(server::intAt(actual, "plt", 0) + 8 * 3600));
        cJSON_SetNumberValue(cJSON_GetObjectItem(cJSON_GetArrayItem(ruins, 2), "set"),
                             static_cast<double>(server::intAt(actual, "plt", 0) + 8 * 3600));
    }
    // The differences come back as text, so a failure prints what differs and not just that
    // something does.
    const std::vector<std::string> differences = testing_support::jsonDifferences(expected.get(), actual);
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
}

// Writes a save by hand, lets a server load it, and follows the player through the answer to the
// client, the record in memory, the rewritten file and a second load from that file.
TEST_F(ProtocolPlayerRecords, ASaveOfTheOlderFormLoadsToTheSamePlayer) {
    // The older form kept the server's own keys inside the user data.
    server::JsonPtr userData = server::parseJson(testing_support::kVeteranUserData);
    // The user data takes ownership of each parsed tree added to it and frees it along with
    // itself. The two mails differ in amount and item code, so a mix-up of the entries would show.
    cJSON_AddItemToObject(userData.get(), "mailbox", cJSON_Parse(R"([
        {"message": "Old gold.", "source": "system", "status": "waiting", "expiredTime": 0,
         "requestKey": "mail-1-1", "toPlayerKey": "1", "postboxId": "system", "itemAmount": 500, "uuid": 1,
         "usedTime": 0, "readTime": 0, "toGameId": "solvane", "itemCode": "6:0", "metaData": "",
         "fromPlayerKey": "0", "fromGameId": "solvane", "registTime": 0, "limitation": 0},
        {"message": "Old potions.", "source": "system", "status": "waiting", "expiredTime": 0,
         "requestKey": "mail-1-2", "toPlayerKey": "1", "postboxId": "system", "itemAmount": 3, "uuid": 2,
         "usedTime": 0, "readTime": 0, "toGameId": "solvane", "itemCode": "1:20001", "metaData": "",
         "fromPlayerKey": "0", "fromGameId": "solvane", "registTime": 0, "limitation": 0}])"));
    // The serial equals the highest "uuid" among the two mails above.
    cJSON_AddNumberToObject(userData.get(), "mailserial", 2);
    cJSON_AddNumberToObject(userData.get(), "tdlc", 3);
    // The values are picked to be told apart later: "t2dn" 409 must come back as the dungeon of
    // slot 2, and "bt1cl" 1 as slot 1 being cleared.
    cJSON_AddItemToObject(userData.get(), "ivd", cJSON_Parse(R"({"mhl": 60, "tc": 2, "t1dn": 407, "bt1cl": 1,
        "t2dn": 409, "bt2cl": 0, "t3dn": 0, "bt3cl": 0, "t4dn": 0, "bt4cl": 0, "t5dn": 0, "bt5cl": 0,
        "t6dn": 0, "bt6cl": 0, "btdn": 402, "bbtcl": 0, "rgd": 9000, "rxp": 4000})"));
    // The "nrt" time is the login time plus one "itv", 1767225606 + 3600 = 1767229206, so it is
    // still ahead when the player logs in and must come back unchanged.
    cJSON_AddItemToObject(userData.get(), "evl", cJSON_Parse(R"([{"evn": 105, "evmt": 6,
        "evd": "Hourly supply crate of gold.", "rgt": 6, "rpn": 0, "rcnt": 2000, "rtst": 2, "evpt": 1, "tgn": 0,
        "pgn": 0, "nrt": 1767229206, "tgt": 0, "tgp1": 0, "url": "", "itv": 3600}])"));
    cJSON_AddItemToObject(userData.get(), "cpu", cJSON_Parse(R"(["GOLDENSOLVANE001"])"));
    cJSON_AddItemToObject(userData.get(), "paidproofs", cJSON_Parse(R"(["proof-1"])"));
    // Unlike the keys added above, "dlc" belongs to what the client is sent, so the expectation
    // below gets the same 2.
    cJSON_SetNumberValue(cJSON_GetObjectItem(userData.get(), "dlc"), 2);
    const server::JsonPtr save(cJSON_CreateObject());
    cJSON_AddStringToObject(save.get(), "memberId", "veteran");
    cJSON_AddNumberToObject(save.get(), "userNo", 1);
    cJSON_AddBoolToObject(save.get(), "hasCharacter", true);
    // release gives the tree up to the save, which now frees it; with get both owners would free
    // the same nodes.
    cJSON_AddItemToObject(save.get(), "userData", userData.release());
    fs::create_directories(root_ / "players");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the new server starts. The file carries the member id as its name.
    std::ofstream(root_ / "players" / "veteran.json") << server::printJson(save.get());
    // The save has to be in place before the login, or "veteran" would start as a new player
    // instead of being loaded.
    restart();

    logIn("veteran");
    const server::JsonPtr answer = send(1101, "null");
    const cJSON* actual = rd(answer);
    // Only the times set by expectedAnswer need moving here. The friend's and the ruins' times
    // come from the save, which was built from the same literal.
    const server::JsonPtr expected = expectedAnswer(actual);
    cJSON_SetNumberValue(cJSON_GetObjectItem(expected.get(), "dlc"), 2);
    const std::vector<std::string> differences = testing_support::jsonDifferences(expected.get(), actual);
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);

    // Looks the player up through server_ on each call, so after a restart it checks the new
    // server's record. A failed ASSERT leaves only the lambda, and the test goes on after it.
    const auto checkKept = [&] {
        server::PlayerRecord* player = nullptr;
        ASSERT_EQ(server_->players().find("veteran", player), server::PlayerStore::LoadStatus::Loaded);
        const server::ServerOnlyRecord& kept = player->serverOnly;
        ASSERT_EQ(kept.mailbox.size(), 2u);
        EXPECT_EQ(kept.mailbox[1].requestKey, "mail-1-2");
        EXPECT_EQ(kept.mailbox[1].itemCode, "1:20001");
        EXPECT_EQ(kept.mailSerial, 2);
        EXPECT_EQ(kept.dungeonLosses, 3);
        ASSERT_TRUE(kept.invasion.has_value());
        EXPECT_EQ(kept.invasion->dungeonOf(2), 409);
        EXPECT_TRUE(kept.invasion->isCleared(1));
        EXPECT_EQ(kept.invasion->rxp, 4000);
        ASSERT_TRUE(kept.events.has_value());
        ASSERT_EQ(kept.events->size(), 1u);
        EXPECT_EQ(kept.events->at(0).event.nrt, 1767229206);
        EXPECT_EQ(kept.events->at(0).interval, 3600);
        EXPECT_EQ(kept.usedCoupons, std::vector<std::string>{"GOLDENSOLVANE001"});
        EXPECT_EQ(kept.paidProofs, std::vector<std::string>{"proof-1"});
    };
    checkKept();
    // The login saved the player in the present form, which reads back the same.
    std::ifstream in(root_ / "players" / "veteran.json");
    std::ostringstream text;
    text << in.rdbuf();
    const JsonDocument rewritten = JsonDocument::parse(text.str());
    // The server's own keys have moved out of the user data into an object of their own beside it.
    EXPECT_FALSE(rewritten.root()["userData"]["mailbox"].exists());
    EXPECT_EQ(rewritten.root()["server"]["mailbox"].size(), 2u);
    restart();
    // Nobody has logged in since the restart, so this lookup has to load the rewritten file.
    checkKept();
    logIn("veteran");
    const server::JsonPtr mail = send(8080, "{}");
    // The mails are listed in the order of the save, the gold first.
    const cJSON* list = cJSON_GetObjectItem(rd(mail), "dl");
    ASSERT_EQ(cJSON_GetArraySize(list), 2);
    EXPECT_EQ(server::textAt(cJSON_GetArrayItem(list, 0), "message"), "Old gold.");
}

// Two saves are made, one with a character and one without, so the lookups have to pick the right
// player and pass over the one that has no name.
TEST_F(ProtocolPlayerRecords, TheStoreFindsSavedPlayersByUserNumberAndNickname) {
    logIn("veteran");
    logIn("newcomer");
    restart();  // nothing in memory: the lookups read the saves
    server::PlayerStore& players = server_->players();
    server::PlayerRecord* veteran = players.findByNickname("Veteran");
    ASSERT_NE(veteran, nullptr);
    EXPECT_EQ(veteran->memberId, "veteran");
    // The same pointer must come back, not an equal copy: the store holds one record per player,
    // whichever key it is found by.
    EXPECT_EQ(players.findByUserNo(veteran->userNo), veteran);
    EXPECT_EQ(players.findByNickname("veteran"), nullptr);  // nicknames match exactly
    EXPECT_EQ(players.findByNickname(""), nullptr);         // a player without a character has none
    EXPECT_EQ(players.findByUserNo(999), nullptr);
}

}  // namespace
