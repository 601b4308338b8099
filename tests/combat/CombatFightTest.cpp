// The local server's one fight: the rules every script it draws keeps, its outcome by strength and by force,
// and the dungeon battle that uses it.
#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/battle/BattleAnswer.h"
#include "localserver/battle/FightGenerator.h"
#include "network/commands/CombatNetwork.h"
#include "support/ServerSessionFixture.h"

namespace {

using server::fight::Fighter;

// Draws fights with the local server's generator and checks them in three ways. Scripts are
// printed, read back through the client's own packet reader and replayed on hit points by
// broken(), which names the first rule that fails. Outcomes are compared over lopsided parties and
// then forced against the odds. Last, command 2001 is sent to a server session to check what a
// battle pays, opens, costs and refuses. Fighters built here differ only in character, position,
// hit points, attack and morale.
Fighter fighter(int character, int position, std::int64_t hp, int attack, int morale = 0) {
    Fighter f;
    f.character = character;
    f.position = position;
    f.hp = hp;
    f.attack = attack;
    f.defence = 2;
    f.level = 5;
    f.morale = morale;
    return f;
}

// Places fighters by index, friends numbered from 21 and enemies from 417, each with 400 hit
// points. Only the first friend starts with morale, at 90.
server::fight::Setup party(int friends, int enemies, int friendAttack, int enemyAttack) {
    server::fight::Setup setup;
    for (int i = 0; i < friends; ++i) {
        setup.friends.push_back(fighter(21 + i, i, 400, friendAttack, i == 0 ? 90 : 0));
    }
    for (int i = 0; i < enemies; ++i) {
        setup.enemies.push_back(fighter(417 + i, i, 400, enemyAttack));
    }
    return setup;
}

// Checks the rules of a drawn script and returns the reason of the first one broken, or "".
std::string broken(const cJSON* script) {
    // Printing and parsing again sends the script through the same reader the client uses, so a
    // key that the reader does not understand shows up as a broken rule.
    const std::string text = server::printJson(script);
    const JsonDocument document = JsonDocument::parse(text);
    const JsonValue root = document.root();
    xCombatData data;
    CombatNetwork::combatPacketProcess(root, data);
    if (data.m_arrFriend.empty() || data.m_arrFriend.size() > 6 || data.m_arrEnemy.empty() ||
        data.m_arrEnemy.size() > 6) {
        return "side size";
    }
    // Keyed by the numbers the script uses for its fighters: friends count from 0 and enemies from
    // 10, so the third enemy is 12.
    std::map<int, std::int64_t> hp;
    for (size_t i = 0; i < data.m_arrFriend.size(); ++i)
        hp[static_cast<int>(i)] = data.m_arrFriend[i].m_llCurrentHp;
    for (size_t i = 0; i < data.m_arrEnemy.size(); ++i)
        hp[10 + static_cast<int>(i)] = data.m_arrEnemy[i].m_llCurrentHp;
    std::set<int> dead;
    for (const xTurnData& turn : data.m_arrTurn) {
        if (turn.m_arrAction.empty()) {
            return "empty turn";
        }
        for (const xActionData& action : turn.m_arrAction) {
            if (!hp.contains(action.m_nActor)) {
                return "actor " + std::to_string(action.m_nActor);
            }
            // Made anew for each action but shared by its three effect lists, so a target hit in
            // one list may not be hit again in another.
            std::set<int> hitTargets;
            const bool actorFriend = action.m_nActor < 10;
            for (const auto* list : {&action.m_arrPrevEffect, &action.m_arrEffect, &action.m_arrAfterEffect}) {
                for (const xEffectData& effect : *list) {
                    // Must come before the subtraction below, because indexing the map with an
                    // unknown target would quietly add a fighter with 0 hit points.
                    if (!hp.contains(effect.m_nTarget)) {
                        return "effect target";
                    }
                    if (effect.m_nType == 0 || effect.m_nType == 10) {
                        // Both types take hit points, but only type 0 is limited to one per
                        // target; a type 10 effect may fall on a fighter that is also hit.
                        if (effect.m_nType == 0 && !hitTargets.insert(effect.m_nTarget).second) {
                            return "two hits on one target";
                        }
                        hp[effect.m_nTarget] -= effect.m_nValue;
                    }
                    const bool ownSide = (effect.m_nTarget < 10) == actorFriend;
                    // Effects from 70 upwards may land on the actor's own side only in actions of
                    // type 1 or 4. For example, actor 0 giving type 70 to target 1 is fine in a
                    // type 1 action and broken in a type 0 action.
                    if (effect.m_nType >= 70 && ownSide && action.m_nActionType != 1 && action.m_nActionType != 4) {
                        return "own-side buff outside a special attack";
                    }
                }
            }
            if (action.m_nActionType == 5) {
                // The fighter must already be at 0 or below when its death action comes, and may
                // have only one. The insert runs only if the first test passes, so dead holds real
                // deaths alone.
                if (hp[action.m_nActor] > 0 || !dead.insert(action.m_nActor).second) {
                    return "death action without a death";
                }
            }
        }
    }
    for (const auto& [id, points] : hp) {
        // The reverse of the check above: whoever ends at 0 or below must have had a death action.
        if (points <= 0 && !dead.contains(id)) {
            return "a death without its action: " + std::to_string(id);
        }
    }
    // These keys are checked for presence only, not for their values.
    for (const char* key :
         {"rxp",  "rgd", "rrb", "rsp",  "rhr",  "ri1", "qpn1",  "frk", "erk", "vp",  "agd",  "dlmc",
          "tdlc", "ce",  "ee",  "eurt", "free", "lt",  "bskip", "ln",  "lgt", "lgn", "lgc6", "ltrr"}) {
        if (!root[key].exists()) {
            return std::string("missing ") + key;
        }
    }
    return "";
}

TEST(CombatFight, EveryDrawnScriptKeepsTheRulesOfTheAnswer) {
    // The fixed seed gives the same sequence of draws in each run, which the minimum counts at the
    // end rely on.
    std::mt19937_64 generator(7);
    server::TestControls controls;
    server::Draws random(generator, controls);
    int specials = 0, deaths = 0, counters = 0, poisons = 0;
    for (int seed = 0; seed < 60; ++seed) {
        // The loop number picks the sides and attacks; it does not seed the draws. The first 36
        // rounds cover each pairing of 1 to 6 friends with 1 to 6 enemies. Round 13 has 2 friends
        // with attack 43 against 3 enemies with attack 38.
        auto setup = party(1 + seed % 6, 1 + (seed / 6) % 6, 30 + seed % 20, 25 + seed % 17);
        if (seed % 5 == 0) {
            setup.friends.push_back(fighter(40, 9, 300, 30));  // a hidden fighter enters
            // Keeps the side within the limit of six. In round 10 the hidden fighter joins five
            // friends and stays; in round 5 there are already six, so it is the one cut off.
            setup.friends.resize(std::min<size_t>(setup.friends.size(), 6));
        }
        auto fight = server::fight::generate(setup, random);
        ASSERT_NE(fight.script, nullptr);
        // broken() also asks for the reward keys, which are added here and are not part of what
        // the generator is relied on to write.
        server::battle::addRewardKeys(fight.script.get());
        EXPECT_EQ(broken(fight.script.get()), "") << seed << "\n" << server::printJson(fight.script.get());
        const std::string text = server::printJson(fight.script.get());
        // Adds one for each script that contains the mark, however often it occurs, so each count
        // is at most 60.
        specials += text.find("\"y\":1") != std::string::npos;
        deaths += text.find("\"y\":5") != std::string::npos;
        counters += text.find("\"y\":2") != std::string::npos;
        poisons += text.find(",10,") != std::string::npos;
    }
    // The draws give the battle scene something of every kind to show.
    EXPECT_GT(specials, 10);
    EXPECT_GT(deaths, 30);
    EXPECT_GT(counters, 5);
    EXPECT_GT(poisons, 2);
}

TEST(CombatFight, TheStrongerPartyWinsAndATestMayForceTheOutcome) {
    std::mt19937_64 generator(3);
    server::TestControls controls;
    server::Draws random(generator, controls);
    int strongWins = 0, weakWins = 0;
    for (int i = 0; i < 20; ++i) {
        strongWins += server::fight::generate(party(4, 3, 80, 20), random).won;
        weakWins += server::fight::generate(party(1, 4, 15, 60), random).won;
    }
    // The draws leave room for chance, so two upsets in twenty fights are allowed on either side.
    EXPECT_GE(strongWins, 18);
    EXPECT_LE(weakWins, 2);
    for (const bool forced : {true, false}) {
        // The odds are set against the forced result: one weak friend has to beat five strong
        // enemies, and six strong friends have to lose to a single weak one.
        auto setup = forced ? party(1, 5, 10, 90) : party(6, 1, 90, 10);
        setup.forcedWin = forced;
        const auto fight = server::fight::generate(setup, random);
        EXPECT_EQ(fight.won, forced);
        // The default of -1 makes a missing key fail in both rounds instead of passing as a loss.
        EXPECT_EQ(server::intAt(fight.script.get(), "vs", -1), forced ? 1 : 0);
    }
    // With nobody on the friends' side there is no fight to draw, and the caller gets a null
    // script.
    EXPECT_EQ(server::fight::generate(party(0, 3, 10, 10), random).script, nullptr);
}

// The dungeon battle against the server itself, over the sample tables.
class CombatDungeonBattle : public testing_support::ServerSessionFixture {
  protected:
    CombatDungeonBattle() : ServerSessionFixture("fighter", "Fighter") {}
};

TEST_F(CombatDungeonBattle, AWinPaysTheStageOpensTheNextAndALossWithinTheFreeLossesRefundsTheEnergy) {
    // Read before the first battle, because both battles are measured against it.
    const std::int64_t energy = rd(user())["ui"]["ce"].toInt64();
    server_->controls().setFightOutcome(true);
    const JsonDocument won = send(2001, R"({"dn":10000,"m":1,"qn1":-1,"qn2":-1,"qn3":-1})");
    ASSERT_EQ(rc(won), 0);
    xCombatData script;
    CombatNetwork::combatPacketProcess(rd(won), script);
    EXPECT_EQ(script.m_nVersus, 1);
    EXPECT_EQ(script.m_nRewardXp, 32);
    EXPECT_EQ(script.m_nRewardGold, 120);
    EXPECT_EQ(script.m_nCurEnergy, energy - 6);  // absolute, as the player now holds it
    EXPECT_EQ(script.m_arrFriend.size(), 1u);
    EXPECT_EQ(script.m_arrEnemy.front().m_nCharacterId, 417);
    const JsonDocument read = user();
    const JsonValue after = rd(read)["ui"];
    EXPECT_EQ(after["lcndn"].toInt32(), 10000);
    // The 120 gold of the reward has been added to the 1000 the player had.
    EXPECT_EQ(after["gd"].toInt64(), 1120);

    server_->controls().setFightOutcome(false);
    // Stage 10001 can be fought only because the win on 10000 has just opened it.
    const JsonDocument lost = send(2001, R"({"dn":10001,"m":1})");
    ASSERT_EQ(rc(lost), 0);
    // The script is reset in the same call, so values from the won battle cannot pass for values
    // of the lost one.
    CombatNetwork::combatPacketProcess(rd(lost), script = xCombatData{});
    EXPECT_EQ(script.m_nVersus, 0);
    EXPECT_EQ(script.m_nFree, 1);
    EXPECT_EQ(script.m_nTodayDungeonLoseCnt, 1);
    // Still only the 6 paid for the win: the loss was among the free ones, so its own cost came
    // back.
    EXPECT_EQ(script.m_nCurEnergy, energy - 6);
    EXPECT_EQ(script.m_nRewardGold, 0);
    EXPECT_EQ(rd(user())["ui"]["lcndn"].toInt32(), 10000);
}

TEST_F(CombatDungeonBattle, ClosedStagesUnknownNumbersAndAShortageAreRefusedWithNothingTaken) {
    EXPECT_EQ(rc(send(2001, R"({"dn":10005,"m":1})")), 20010001);  // not open yet
    EXPECT_EQ(rc(send(2001, R"({"dn":99999,"m":1})")), 9002);
    EXPECT_EQ(rc(send(2001, R"({"dn":10200,"m":1})")), 9002);  // a cave floor is no stage
    // A body that is valid JSON but no object is refused with the same code as an unknown stage.
    EXPECT_EQ(rc(send(2001, R"("garbage")")), 9002);
    EXPECT_EQ(rc(send(2001, R"({"dn":10000,"m":6})")), 20010002);  // 36 energy of 30
    // One read after all five refusals is enough, since energy taken by any of them would leave
    // less than 30.
    EXPECT_EQ(rd(user())["ui"]["ce"].toInt32(), 30);
}
}  // namespace
