// The table of battle kinds, row by row: the request each kind sends from its entry record, its tag, the
// door's look and the scene a battle of that kind returns to.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "Common/scenes/CombatArgs.h"
#include "combat/BattleKinds.h"
#include "data/json/JsonValue.h"
#include "data/state/ResultRecords.h"
#include "data/tables/SettingTemplate.h"

namespace {

using combat::DoorLook;

// One row drives one pass of the first test: fill writes the kind's fields into a fresh entry
// record, the kind found by originKind builds its request from that record, and the other fields
// say what must come out. A field that fill leaves alone keeps the record's default, so the
// expected params also pin defaults on the wire, such as "m":-1 for the dungeon from the bag.
struct KindCase {
    const char* name;
    std::int32_t originKind;
    std::function<void(xDoorSceneEnterData&)> fill;
    std::int32_t command;
    const char* tag;
    // Compared as text with the compacted params of the parsed request, so a missing key, an extra
    // key or another key order fails the row.
    const char* params;  // the request's params, as the wire carries them
    DoorLook door;
    Scene returnsTo;
};

// The ruin kinds fill the same fields.
void ruinFields(xDoorSceneEnterData& e) {
    // Four different values, so that a request reading the wrong field shows up: the plain attack
    // sends rn 14 and at 1, the ruins plunder sends 3 as prn, 14 as trn and 5005 as tuno, and the
    // help kinds send 5005 as uno.
    e.nRuinNo = 14;
    e.nAttackType = 1;
    e.nTargetUserNo = 5005;
    e.nMyRuinNo = 3;
}

const std::vector<KindCase>& kindCases() {
    static const std::vector<KindCase> cases{
        {"ruin attack", 26, ruinFields, 2061, "RequestPlunderAttack", R"({"rn":14,"at":1})", DoorLook::Versus,
         Scene::Explore},
        {"plunder", 27,
         [](xDoorSceneEnterData& e) {
             e.nTargetIndex = 2;
             e.nTargetUserNo = 77;
         },
         2007, "RequestPlunderCombat", R"({"idx":2,"uno":77})", DoorLook::Normal, Scene::Plunder},
        {"plunder revenge", 28,
         [](xDoorSceneEnterData& e) {
             // A revenge sends this number as pdn and leaves the target user out of the request,
             // unlike a plain plunder, which sends both fields.
             e.nTargetIndex = 9001;
             e.nTargetUserNo = 77;
         },
         2008, "RequestPlunderRevengeCombat", R"({"pdn":9001})", DoorLook::Normal, Scene::Plunder},
        // The arena names its opponent by position in the opponent list; the request carries its user number.
        {"arena", 33, [](xDoorSceneEnterData& e) { e.nTargetIndex = 1; }, 2003, "RequestStadiumCombat",
         R"({"uno":4321})", DoorLook::Normal, Scene::Stadium},
        {"army training", 38, [](xDoorSceneEnterData& e) { e.nTargetUserNo = 88; }, 2004, "RequestArmyTrainCombat",
         R"({"uno":88})", DoorLook::Normal, Scene::ArmyTrain},
        {"pirate invasion", 48,
         [](xDoorSceneEnterData& e) {
             e.nTargetIndex = 3;
             e.nMultiple = 1;
         },
         2023, "RequestInvadeCombat", R"({"army":3,"usedia":1})", DoorLook::Normal, Scene::Invade},
        {"cave", 51,
         [](xDoorSceneEnterData& e) {
             e.nDungeonNo = 10204;
             // Set here, yet absent from the expected params: the cave sends just its dn.
             e.nMultiple = 1;
         },
         2031, "RequestUnderDungeon", R"({"dn":10204})", DoorLook::Cave, Scene::Cave},
        {"guild boss raid", 67, [](xDoorSceneEnterData& e) { e.nBossLevel = 4; }, 2041, "RequestBossRaid",
         R"({"bosslv":4})", DoorLook::Cave, Scene::GuildBossRaid},
        {"guild war", 69,
         [](xDoorSceneEnterData& e) {
             e.nGate = 2;
             e.nWarType = 1;
             e.nBuffRuby = 30;
         },
         2052, "RequestGuildWar", R"({"gate":2,"at":1,"crb":30})", DoorLook::Normal, Scene::GuildWar},
        {"heaven tower", 76,
         [](xDoorSceneEnterData& e) {
             e.nDungeonNo = 10305;
             e.nMultiple = 1;
         },
         2035, "RequestTower", R"({"dn":10305})", DoorLook::Heaven, Scene::HeavenTower},
        {"heaven ruin attack", 77, ruinFields, 2064, "RequestHeavenPlunderAttack", R"({"rn":14,"at":1})",
         DoorLook::Versus, Scene::HeavenExplore},
        {"ruins plunder", 87, ruinFields, 2063, "RequestRuinPlunderAttack", R"({"prn":3,"tuno":5005,"trn":14,"at":1})",
         DoorLook::Versus, Scene::PlunderDashBoard},
        {"ruin help", 88, ruinFields, 2062, "RequestHelpPlunderAttack", R"({"uno":5005,"rn":14,"at":1})",
         DoorLook::Versus, Scene::PlunderDashBoard},
        {"heaven ruins plunder", 89, ruinFields, 2066, "RequestHeavenRuinPlunderAttack",
         R"({"phrn":3,"tuno":5005,"thrn":14,"at":1})", DoorLook::Versus, Scene::HeavenPlunderDashBoard},
        {"heaven ruin help", 90, ruinFields, 2065, "RequestHeavenHelpPlunderAttack", R"({"uno":5005,"rn":14,"at":1})",
         DoorLook::Versus, Scene::HeavenPlunderDashBoard},
        // Every other number is a dungeon battle: the dungeon map's own origins among them.
        {"dungeon from the village", 6,
         [](xDoorSceneEnterData& e) {
             e.nDungeonNo = 11003;
             e.nMultiple = 2;
             // Quests 2 and 3 stay unset and go out as -1; their keys are sent even without a
             // quest.
             e.nQuestNo1 = 5;
         },
         2001, "RequestCombat", R"({"dn":11003,"m":2,"qn1":5,"qn2":-1,"qn3":-1})", DoorLook::Normal,
         Scene::DungeonSelect},
        {"dungeon from the battle", 17,
         [](xDoorSceneEnterData& e) {
             e.nDungeonNo = 10100;
             e.nMultiple = 1;
             e.bBossDungeon = true;
         },
         2001, "RequestCombat", R"({"dn":10100,"m":1,"qn1":-1,"qn2":-1,"qn3":-1})", DoorLook::Normal,
         Scene::DungeonSelect},
        {"dungeon from the bag", 9, [](xDoorSceneEnterData& e) { e.nDungeonNo = 10001; }, 2001, "RequestCombat",
         R"({"dn":10001,"m":-1,"qn1":-1,"qn2":-1,"qn3":-1})", DoorLook::Normal, Scene::DungeonSelect},
    };
    return cases;
}

// Supplies what two kinds read from outside the entry record: the arena its opponent list, the
// invasion its setting.
class CombatBattleKinds : public combat::test::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // The arena row asks for index 1 and expects uno 4321, so a request that sent the index
        // itself or the first opponent would fail.
        ex_pStadiumVsUserListArray->opponents = {{.uno = 1234, .nick = "Ash"}, {.uno = 4321, .nick = "Bryn"}};
        SettingTemplate setting;
        // The invasion row expects usedia 1, not 5: the request carries a flag, and the amount
        // stays in the setting.
        setting.defenseinvasionspentdia = 5;
        combat::test::putRow(0, setting);
    }
};

// Takes each row through both ends of a battle: the request made from the entry record, then the
// scene built from the battle arguments made of the same record.
TEST_F(CombatBattleKinds, EachKindSendsItsRequestAndReturnsToItsScene) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        xDoorSceneEnterData entry;
        entry.nNextScene = 17;
        entry.nOriginKind = c.originKind;
        c.fill(entry);
        const combat::BattleKind& kind = combat::battleKind(c.originKind);

        const JsonDocument request = JsonDocument::parse(kind.request(entry));
        const JsonValue command = request.root()["cmds"].at(0);
        EXPECT_EQ(command["cmd"].toInt32(), c.command);
        // The kind's command field is checked apart from the request text, because the answer
        // tests build their envelopes from the field.
        EXPECT_EQ(kind.command, c.command);
        EXPECT_EQ(combat::test::compact(command["params"]), c.params);
        EXPECT_STREQ(kind.tag, c.tag);
        EXPECT_EQ(kind.door, c.door);

        // Empties the record of built scenes, so that the count of one below covers returnScene
        // alone.
        scenes::takeBuiltScenes();
        combat::CombatEnterData battle = combat::battleArguments(entry, {});
        ASSERT_TRUE(kind.returnScene(battle, true));
        const std::vector<Scene> built = scenes::takeBuiltScenes();
        ASSERT_EQ(built.size(), 1u);
        // The dashboards run under one scene number of their own.
        EXPECT_EQ(built.front(), c.returnsTo == Scene::PlunderDashBoard || c.returnsTo == Scene::HeavenPlunderDashBoard
                                     ? Scene::Dashboard
                                     : c.returnsTo);
    }
}

TEST_F(CombatBattleKinds, EveryOwnRowIsFoundByItsNumberAndTheRestIsTheDungeon) {
    for (const combat::BattleKind& kind : combat::battleKinds()) {
        // The dungeon is also what unlisted numbers fall back to, so the loop below covers it
        // instead.
        if (kind.originKind != combat::kDungeon) {
            EXPECT_EQ(combat::battleKind(kind.originKind).originKind, kind.originKind) << kind.name;
        }
    }
    // 25 and 70 lie right beside the kinds 26 and 69, and -1, 0 and 1000 lie below and above the
    // listed kinds, so a lookup by range or by nearest number would fail here.
    for (const std::int32_t other : {-1, 0, 6, 9, 17, 19, 25, 70, 1000}) {
        EXPECT_EQ(combat::battleKind(other).command, 2001) << other;
    }
}

TEST_F(CombatBattleKinds, TheInvasionSpendsDiaOnlyWhenTheSettingAsksForIt) {
    xDoorSceneEnterData entry;
    entry.nOriginKind = 48;
    entry.nTargetIndex = 0;
    SettingTemplate setting;
    setting.defenseinvasionspentdia = 0;
    combat::test::putRow(0, setting);
    const JsonDocument request = JsonDocument::parse(combat::battleKind(48).request(entry));
    EXPECT_EQ(combat::test::compact(request.root()["cmds"].at(0)["params"]), R"({"army":0,"usedia":0})");
}

// Quest rows 5 and 6 must be in the table before the arguments are made, since the dialogue is
// decided by the quest's type there and not by the entry record.
TEST_F(CombatBattleKinds, TheBattleArgumentsCarryTheRecordAndTheDialogueQuestOfTypeOne) {
    QuestTemplate talk;
    talk.questno = 5;
    talk.questtype = 1;
    combat::test::putRow(5, talk);
    QuestTemplate plain;
    plain.questno = 6;
    plain.questtype = 0;
    combat::test::putRow(6, plain);

    xDoorSceneEnterData entry;
    entry.nOriginKind = 19;
    entry.nDungeonNo = 10002;
    entry.nReturnRegionIndex = 0;
    entry.nReturnStageIndex = 2;
    entry.nReturnPlatingLevel = 4;
    // 0 counts as no quest, so the search goes on to nQuestNo2, finds quest 5 of type 1 and gives
    // 5 as nTalkQuestNo.
    entry.nQuestNo1 = 0;
    entry.nQuestNo2 = 5;
    combat::DoorResult result;
    result.nFirstClearDungeonNo = 10002;
    result.nPrevLastClearedNo = 10001;
    const combat::CombatEnterData battle = combat::battleArguments(entry, result);
    EXPECT_EQ(battle.nOriginKind, 19);
    EXPECT_EQ(battle.nDungeonNo, 10002);
    EXPECT_EQ(battle.nReturnStageIndex, 2);
    EXPECT_EQ(battle.nReturnPlatingLevel, 4);
    EXPECT_EQ(battle.nFirstClearDungeonNo, 10002);
    EXPECT_EQ(battle.nPrevLastClearedNo, 10001);
    EXPECT_EQ(battle.nTalkQuestNo, 5);

    // Only the first quest above 0 is looked at; a quest of another type gives no dialogue.
    entry.nQuestNo1 = 6;
    // nQuestNo2 still holds 5, a dialogue quest, but the search has stopped at 6, whose type is 0.
    EXPECT_EQ(combat::talkQuestNo(entry), 0);
}

}  // namespace
