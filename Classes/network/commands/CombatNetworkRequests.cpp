// The builders of the battle area.
#include "network/commands/CombatNetwork.h"

#include "data/protocol/AirshipCommands.h"
#include "data/protocol/ArenaCommands.h"
#include "data/protocol/ArmyTrainCommands.h"
#include "data/protocol/CombatCommands.h"
#include "data/protocol/GuildCommands.h"
#include "data/protocol/HeavenCommands.h"
#include "data/protocol/HeroCommands.h"
namespace {

// The key set that getRequestCombatData and getRequestFastRaidDungeon share, so a key renamed or
// added here changes both commands. All five keys are sent whatever their values: a battle with
// dungeonNo 12 and quest3 left at 0 still carries "dn" 12 and "qn3" 0.
RequestParams dungeonBattleParams(const DungeonBattleRequest& battle) {
    return {{"dn", battle.dungeonNo},
            {"m", battle.multiple},
            {"qn1", battle.quest1},
            {"qn2", battle.quest2},
            {"qn3", battle.quest3}};
}

}  // namespace

// Returns the text that buildRequest makes, as every builder below does; passing it on is up to
// the caller.
std::string CombatNetwork::getRequestCombatData(const DungeonBattleRequest& battle) {
    return buildRequest(protocol::kDungeonBattle, dungeonBattleParams(battle));
}

std::string CombatNetwork::getRequestStadiumVsList(int32_t refresh) {
    return buildRequest(protocol::kArenaList, {{"refresh", refresh}});
}

// The player number travels as "uno", the same key and shape as in the two army train builders, so
// the command constant alone tells the three requests apart.
std::string CombatNetwork::getRequestStadiumChallenge(int32_t userNo) {
    return buildRequest(protocol::kArenaBattle, {{"uno", userNo}});
}

std::string CombatNetwork::getRequestArmyTrainCombat(int32_t userNo) {
    return buildRequest(protocol::kArmyTrainBattle, {{"uno", userNo}});
}

// Differs from getRequestArmyTrainCombat by its command only. A mix-up of the two compiles and
// asks for the wrong action.
std::string CombatNetwork::getRequestArmyTrainTrain(int32_t userNo) {
    return buildRequest(protocol::kArmyTrainTrain, {{"uno", userNo}});
}

std::string CombatNetwork::getRequestPlunderTargetList(int32_t refresh) {
    return buildRequest(protocol::kPlunderTargetList, {{"refresh", refresh}});
}

// Both arguments are int32_t, so the compiler does not notice swapped ones: the list index comes
// first and the player number second.
std::string CombatNetwork::getRequestPlunder(int32_t index, int32_t userNo) {
    return buildRequest(protocol::kPlunder, {{"idx", index}, {"uno", userNo}});
}

// "pdn" carries the same defenseNo argument here and in getRequestDeletePlunderDefense.
std::string CombatNetwork::getRequestPlunderRevenge(int32_t defenseNo) {
    return buildRequest(protocol::kPlunderRevenge, {{"pdn", defenseNo}});
}

// The ruby amount is the caller's figure and goes out unchanged as "rb", the key that the cave and
// tower resets use as well.
std::string CombatNetwork::getRequestChallenGetTicketRuby(int32_t ruby) {
    return buildRequest(protocol::kArenaTicketBuy, {{"rb", ruby}});
}

// "uno" is fixed at 0 instead of being left out, so a caller cannot choose a player through this
// builder.
std::string CombatNetwork::getRequestCombatantData() {
    return buildRequest(protocol::kCombatValues, {{"uno", 0}});
}

std::string CombatNetwork::getRequestDeletePlunderDefense(int32_t defenseNo) {
    return buildRequest(protocol::kDeletePlunderDefense, {{"pdn", defenseNo}});
}

// Asks for a slice of the ranking: startRank 51 with limit 50 goes out as "startrk" 51 and "limit"
// 50. Neither number is checked here.
std::string CombatNetwork::getRequestStadiumRankingList(int32_t startRank, int32_t limit) {
    return buildRequest(protocol::kArenaRanking, {{"startrk", startRank}, {"limit", limit}});
}

// A request without parameters passes RequestParams::null(), while the guild boss builders pass
// {}. Keep the form each command has unless buildRequest is known to write both alike.
std::string CombatNetwork::getRequestDiTraingRefresh() {
    return buildRequest(protocol::kTrainerRefresh, RequestParams::null());
}

std::string CombatNetwork::getRequestBuyTrainingTicket() {
    return buildRequest(protocol::kTrainingTicketBuy, RequestParams::null());
}

std::string CombatNetwork::getRequestGetInvasionData(int32_t refresh) {
    return buildRequest(protocol::kInvasionData, {{"refresh", refresh}});
}

// buyType and price are sent side by side without being checked against each other, so the caller
// must pass a matching pair.
std::string CombatNetwork::getRequestResetInvasionWaitTime(int32_t buyType, int32_t price) {
    return buildRequest(protocol::kResetInvasionWait, {{"buytype", buyType}, {"price", price}});
}

// useDia is an integer on the wire, not a JSON boolean, and is passed through as given.
std::string CombatNetwork::getRequestDefenseInvasion(int32_t army, int32_t useDia) {
    return buildRequest(protocol::kDefendInvasion, {{"army", army}, {"usedia", useDia}});
}

std::string CombatNetwork::getRequestDefenseInvasionReward() {
    return buildRequest(protocol::kInvasionReward, RequestParams::null());
}

std::string CombatNetwork::getRequestFastRaidDungeon(const DungeonBattleRequest& battle) {
    return buildRequest(protocol::kFastRaidDungeon, dungeonBattleParams(battle));
}

// "dn" is also the dungeon key of the ordinary and the tower battles; the command decides which
// kind of dungeon the number refers to.
std::string CombatNetwork::getRaidUnderDungeon(int32_t dungeonNo) {
    return buildRequest(protocol::kCaveBattle, {{"dn", dungeonNo}});
}

std::string CombatNetwork::getHarvestUnderDungeon(int32_t dungeonNo) {
    return buildRequest(protocol::kCaveHarvest, {{"dn", dungeonNo}});
}

// tryCount comes before ruby, the same order as in getInitTowerDungeon; both are plain integers,
// so swapped arguments would compile.
std::string CombatNetwork::getInitUnderDungeon(int32_t tryCount, int32_t ruby) {
    return buildRequest(protocol::kCaveReset, {{"trydcnt", tryCount}, {"rb", ruby}});
}

std::string CombatNetwork::getRapidBreakDungeon() {
    return buildRequest(protocol::kCaveRapidBreak, RequestParams::null());
}

// The four tower builders mirror the four cave builders above key for key and differ in the
// command constants. A change to the parameters of one set does not reach the other.
std::string CombatNetwork::getRaidTowerDungeon(int32_t dungeonNo) {
    return buildRequest(protocol::kTowerBattle, {{"dn", dungeonNo}});
}

std::string CombatNetwork::getHarvestTowerDungeon(int32_t dungeonNo) {
    return buildRequest(protocol::kTowerHarvest, {{"dn", dungeonNo}});
}

std::string CombatNetwork::getInitTowerDungeon(int32_t tryCount, int32_t ruby) {
    return buildRequest(protocol::kTowerReset, {{"trydcnt", tryCount}, {"rb", ruby}});
}

std::string CombatNetwork::getTowerRapidBreakDungeon() {
    return buildRequest(protocol::kTowerRapidBreak, RequestParams::null());
}

// The parameters are an empty initializer here, not RequestParams::null() as in
// getRequestGuildWarLogData.
std::string CombatNetwork::getRequestGuildBossStatusData() {
    return buildRequest(protocol::kGuildBossStatus, {});
}

std::string CombatNetwork::getRequestGuildBossRaidData(int32_t bossLevel) {
    return buildRequest(protocol::kGuildBossRaid, {{"bosslv", bossLevel}});
}

std::string CombatNetwork::getRequestGuildBossRewardData() {
    return buildRequest(protocol::kGuildBossReward, {});
}

std::string CombatNetwork::getRequestGuildBossClearRewardData() {
    return buildRequest(protocol::kGuildBossClearReward, {});
}

std::string CombatNetwork::getRequestGuildKepperData() {
    return buildRequest(protocol::kGuildKeeper, {});
}

std::string CombatNetwork::getRequestGuildWarStatusData() {
    return buildRequest(protocol::kGuildWarStatus, {});
}

// "at" holds the war type here, whereas the plunder builders below use the same key for the attack
// type. buffRuby goes out as "crb", not as the "rb" of the other ruby amounts.
std::string CombatNetwork::getRequestGuildWarCombatData(int32_t gate, int32_t warType, int32_t buffRuby) {
    return buildRequest(protocol::kGuildWarCombat, {{"gate", gate}, {"at", warType}, {"crb", buffRuby}});
}

std::string CombatNetwork::getRequestGuildWarLogData() {
    return buildRequest(protocol::kGuildWarLog, RequestParams::null());
}

std::string CombatNetwork::getRequestPlunderAttack(int32_t ruinNo, int32_t attackType) {
    return buildRequest(protocol::kPlunderAttack, {{"rn", ruinNo}, {"at", attackType}});
}

// The parameters of getRequestPlunderAttack with "uno" added; userNo is the first argument, so the
// ruin number moves to second place.
std::string CombatNetwork::getRequestHelpPlundererAttack(int32_t userNo, int32_t ruinNo, int32_t attackType) {
    return buildRequest(protocol::kHelpPlundererAttack, {{"uno", userNo}, {"rn", ruinNo}, {"at", attackType}});
}

// The request names two ruins: "prn" comes from plunderSlot and "trn" from targetRuinNo, the
// latter belonging with the player in "tuno".
std::string CombatNetwork::getRequestRuinsPlunder(const RuinPlunderRequest& plunder) {
    return buildRequest(protocol::kRuinsPlunder, {{"prn", plunder.plunderSlot},
                                                  {"tuno", plunder.targetUserNo},
                                                  {"trn", plunder.targetRuinNo},
                                                  {"at", plunder.attackType}});
}

std::string CombatNetwork::getRequestHeavenPlunderAttack(int32_t ruinNo, int32_t attackType) {
    return buildRequest(protocol::kHeavenPlunderAttack, {{"rn", ruinNo}, {"at", attackType}});
}

std::string CombatNetwork::getRequestHeavenHelpPlundererAttack(int32_t userNo, int32_t ruinNo, int32_t attackType) {
    return buildRequest(protocol::kHeavenHelpPlundererAttack, {{"uno", userNo}, {"rn", ruinNo}, {"at", attackType}});
}

// Takes the same struct as getRequestRuinsPlunder, but the ruin keys are "phrn" and "thrn" instead
// of "prn" and "trn". "tuno" and "at" stay the same, so the two builders cannot share one
// parameter helper as the dungeon battles do.
std::string CombatNetwork::getRequestHeavenRuinsPlunder(const RuinPlunderRequest& plunder) {
    return buildRequest(protocol::kHeavenRuinsPlunder, {{"phrn", plunder.plunderSlot},
                                                        {"tuno", plunder.targetUserNo},
                                                        {"thrn", plunder.targetRuinNo},
                                                        {"at", plunder.attackType}});
}
