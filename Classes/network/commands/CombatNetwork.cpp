// The answers of the battle area.
#include "network/commands/CombatNetwork.h"

#include "data/json/JsonFields.h"
#include "data/protocol/AirshipCommands.h"
#include "data/protocol/ArenaCommands.h"
#include "data/protocol/ArmyTrainCommands.h"
#include "data/protocol/CombatCommands.h"
#include "data/protocol/GuildCommands.h"
#include "data/protocol/HeavenCommands.h"
#include "data/protocol/HeroCommands.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "network/commands/AnswerReaders.h"

namespace {

// Each call parses into a newly made script, because combatPacketProcess expects an empty one. The
// heap object can then move into a slot without copying the script.
std::unique_ptr<xCombatData> scriptOf(JsonValue json) {
    auto script = std::make_unique<xCombatData>();
    CombatNetwork::combatPacketProcess(json, *script);
    return script;
}

// Only experience and gold are read here. Items and "rsps" differ between the cave and tower
// answers, so the cases in resultProcess add them afterwards.
xReward rewardOf(JsonValue rd) {
    return {.m_nRewardXp = rd["rxp"].toInt32(), .m_nRewardGold = rd["rgd"].toInt32()};
}

// Hit points and damage arrive as decimal text and are parsed to 64 bits, since a boss with
// 5,000,000,000 hit points would not fit an int32_t (at most 2,147,483,647). Ranks, levels and
// counts are read as 32-bit numbers.
GuildBossStatusData guildBossStatusData(JsonValue gbrd) {
    GuildBossStatusData status{
        .m_nBossLv = gbrd["lv"].toInt32(),
        .m_llMaxHp = parseDecimalInt64(gbrd["maxhp"].toString()),
        .m_llHp = parseDecimalInt64(gbrd["hp"].toString()),
        .m_nMyDealRank = gbrd["mydrk"].toInt32(),
        .m_llMyDeal = parseDecimalInt64(gbrd["mydeal"].toString()),
    };
    // The ranking keeps the order of the answer; nothing sorts it by "drk".
    for (const JsonValue rank : gbrd["dealrank"]) {
        status.m_arrDealRank.push_back({
            .m_nDealRank = rank["drk"].toInt32(),
            .m_strName = rank["unm"].toString(),
            .m_llDeal = parseDecimalInt64(rank["deal"].toString()),
        });
    }
    status.m_nRewardReady = gbrd["brr"].toInt32();
    status.m_nClearRewardReady = gbrd["bcr"].toInt32();
    status.m_nNextRaidTime = gbrd["nrt"].toInt32();
    status.m_nRaidCnt = gbrd["rcnt"].toInt32();
    status.m_nRaidLeftCnt = gbrd["drrc"].toInt32();
    return status;
}

// The outer index is the gate and the inner one the place at that gate. A shorter answer leaves
// the remaining places as GuildKeeperData initialises them, so a place keeps its position even
// when others are missing.
GuildKeeperData guildKeeperData(JsonValue gkl) {
    GuildKeeperData keepers;
    // A row or a keeper past the grid's 3 × 3 places is outside the protocol and is ignored.
    for (size_t row = 0; row < kGuildGates && row < gkl.size(); ++row) {
        const JsonValue gate = gkl.at(row);
        for (size_t column = 0; column < kKeepersPerGate && column < gate.size(); ++column) {
            const JsonValue keeper = gate.at(column);
            keepers.m_pKeeper[row][column] = GuildKeeper{
                .m_nUserNo = keeper["uno"].toInt32(),
                .m_strNick = keeper["um"].toString(),
                .m_nMainHeroNo = keeper["mhn"].toInt32(),
                .m_nMainHeroLv = keeper["mhlv"].toInt32(),
                .m_nRank = keeper["rk"].toInt32(),
            };
        }
    }
    return keepers;
}

// The result code decides how much is filled: with any value but kGuildWarOn the record carries
// that code alone, and the door lists and log stay empty. Check m_nResult before using the other
// fields.
GuildWarStatusData guildWarStatusData(JsonValue rd) {
    GuildWarStatusData status{.m_nResult = rd["result"].toInt32()};
    if (status.m_nResult != kGuildWarOn) {
        return status;
    }
    const JsonValue gwad = rd["gwad"];
    status.m_nTargetGuildNo = gwad["tgno"].toInt32();
    status.m_strTargetGuildName = gwad["tgnm"].toString();
    status.m_nRewardMedal = gwad["rmedal"].toInt32();
    status.m_nPlMedal = gwad["plmedal"].toInt32();
    status.m_nBlMedal = gwad["blmedal"].toInt32();
    status.m_nWarStartTime = gwad["gwst"].toInt32();
    status.m_nWarEndTime = gwad["gwet"].toInt32();
    status.m_nBwr = gwad["bwr"].toInt32();
    // Door list j gathers entry j of every row; entries past the third gate are outside the protocol.
    for (const JsonValue row : gwad["tgkl"]) {
        // The indices are the other way round from guildKeeperData: here the position inside a row
        // picks the door. Rows of 3 and 2 entries give door lists of 2, 2 and 1 keepers, so an
        // index within a door list need not match the row number when rows differ in length.
        for (size_t door = 0; door < kGuildGates && door < row.size(); ++door) {
            const JsonValue keeper = row.at(door);
            status.m_arrDoor[door].push_back({
                .m_nUserNo = keeper["uno"].toInt32(),
                .m_strNick = keeper["um"].toString(),
                .m_nMainHeroNo = keeper["mhn"].toInt32(),
                .m_nHpRate = keeper["hpr"].toInt32(),
            });
        }
    }
    status.m_nVersus = gwad["vs"].toInt32();
    for (const JsonValue line : gwad["log"]) {
        status.m_arrLog.push_back(line.toString());
    }
    status.m_nRac = gwad["rac"].toInt32();
    status.m_nTargetGuildIcon = gwad["icon"].toInt32();
    return status;
}

GuildWarCombatData guildWarCombatData(JsonValue rd) {
    GuildWarCombatData war{.m_nResult = rd["result"].toInt32()};
    // For results 2 and 3 neither the script nor the reward fields are read; the record goes back
    // with the code only, and the caller must look at it before playing m_combatData.
    if (war.m_nResult == 2 || war.m_nResult == 3) {
        return war;
    }
    CombatNetwork::combatPacketProcess(rd["combatdata"], war.m_combatData);
    war.m_nRewardMedal = rd["rmedal"].toInt32();
    war.m_nRctb = rd["rctb"].toInt32();
    war.m_nGawc = rd["gawc"].toInt32();
    war.m_nGdlc = rd["gdlc"].toInt32();
    war.m_strTargetUserName = rd["tum"].toString();
    return war;
}

// m_nCharId matters beyond display: combatantDataProcess matches it against the owned heroes. The
// pet stays unset when the member has none.
xCombatantMemberData combatantMember(JsonValue json) {
    return {
        .m_nCharId = json["charid"].toInt32(),
        .m_strName = json["name"].toString(),
        .m_nJob = json["job"].toInt32(),
        .m_nMaxHp = json["maxhp"].toInt32(),
        .m_nSr = json["sr"].toInt32(),
        .m_nNa = json["na"].toInt32(),
        .m_nMa = json["ma"].toInt32(),
        .m_nSa = json["sa"].toInt32(),
        .m_nNd = json["nd"].toInt32(),
        .m_nMd = json["md"].toInt32(),
        .m_nSd = json["sd"].toInt32(),
        .m_nCri = json["cri"].toInt32(),
        .m_nPat = json["pat"].toInt32(),
        .m_nHit = json["hit"].toInt32(),
        .m_nEva = json["eva"].toInt32(),
        .m_nBlk = json["blk"].toInt32(),
        .m_nDes = json["des"].toInt32(),
        .m_nCdu = json["cdu"].toInt32(),
        .m_nCdd = json["cdd"].toInt32(),
        .m_nPos = json["pos"].toInt32(),
        .m_pPet = ownPetDataProcess(json["pet"]),
    };
}

}  // namespace

// Every result passed to the callback goes through resultProcess, so one reply can fill several
// slots. If two results write the same slot, the later one replaces the earlier.
void CombatNetwork::resposeDataPacketProcess(JsonValue reply) {
    dispatchResults(reply, RsGate::Zero,
                    [this](const xCommonResultsData& result) { resultProcess(result.cmd, result.rd); });
}

// The command number picks the slot or shared object to fill. Assigning a slot destroys a record
// that was not yet taken, so a screen should fetch its record before the next answer of that kind
// is read. Commands not listed here are ignored without a trace.
void CombatNetwork::resultProcess(int32_t command, JsonValue rd) {
    switch (command) {
        case protocol::kDungeonBattle:
        case protocol::kArenaBattle:
        case protocol::kArmyTrainBattle:
        case protocol::kPlunder:
        case protocol::kPlunderRevenge:
        case protocol::kDefendInvasion:
        case protocol::kFastRaidDungeon:
        case protocol::kCaveBattle:
        case protocol::kTowerBattle:
            // Nine kinds of battle share this one slot, and the slot does not record which command
            // filled it; the caller has to know what it asked for. Here "rd" itself is the script,
            // while the guild and ruin battles below wrap it in "combatdata".
            m_pResultData = scriptOf(rd);
            break;
        case protocol::kArenaList:
            stadiumPacketProcess(rd);
            break;
        case protocol::kArmyTrainTrain:
            // Plain numbers such as this one are not cleared when read, unlike the slots: the
            // getter repeats the last value until another answer overwrites it.
            m_nRewardXp = rd["rxp"].toInt32();
            break;
        case protocol::kPlunderTargetList:
            plunderTargetListProcess(rd);
            break;
        case protocol::kCombatValues:
            combatantDataProcess(rd);
            break;
        case protocol::kArenaRanking: {
            // The list is built in a local and moved into the slot only once complete. For this
            // command "rd" is the array of rows itself.
            auto ranking = std::make_unique<xStadiumRankingList>();
            for (const JsonValue item : rd) {
                ranking->m_arrRanking.push_back({
                    .m_nRank = item["rk"].toInt32(),
                    .m_nUserNo = item["uno"].toInt32(),
                    .m_strNick = item["um"].toString(),
                    .m_nMainHeroNo = item["mhn"].toInt32(),
                    .m_nMainHeroLv = item["mhlv"].toInt32(),
                    .m_nWinCnt = item["stcwc"].toInt32(),
                    .m_nLoseCnt = item["stclc"].toInt32(),
                });
            }
            m_pRankingList = std::move(ranking);
            break;
        }
        case protocol::kInvasionData:
            invasionStatusProcess(rd);
            break;
        case protocol::kInvasionReward:
            invasionClearRewardProcess(rd);
            break;
        case protocol::kCaveHarvest: {
            auto reward = std::make_unique<xReward>(rewardOf(rd));
            // A harvest carries at most one item, under "ri1"; without it the reward still reaches
            // the slot, with an empty item list.
            if (auto item = ownItemDataProcess(rd["ri1"])) {
                reward->m_arrItem.push_back(*item);
            }
            m_pReward = std::move(reward);
            break;
        }
        case protocol::kCaveRapidBreak: {
            m_nLastUnderDungeonNo = rd["lrudn"].toInt32();
            auto reward = std::make_unique<xReward>(rewardOf(rd));
            for (const JsonValue element : rd["rilist"]) {
                // Empty entries are skipped, so the item list can be shorter than "rilist": three
                // entries with one empty give two items.
                if (auto item = ownItemDataProcess(element)) {
                    reward->m_arrItem.push_back(*item);
                }
            }
            m_pReward = std::move(reward);
            break;
        }
        case protocol::kTowerHarvest:
            m_pReward = std::make_unique<xReward>(rewardOf(rd));
            m_pReward->m_nRewardSps = rd["rsps"].toInt32();
            // A tower harvest also puts an empty script in the battle slot. getResultData then
            // gives a non-null script without a battle in it, and a script left there untaken is
            // lost. The rapid break below leaves that slot alone.
            m_pResultData = std::make_unique<xCombatData>();
            break;
        case protocol::kTowerRapidBreak:
            m_nLastHeavenDungeonNo = rd["lrhdn"].toInt32();
            m_pReward = std::make_unique<xReward>(rewardOf(rd));
            m_pReward->m_nRewardSps = rd["rsps"].toInt32();
            break;
        case protocol::kGuildBossStatus:
            m_pGuildBossStatus = std::make_unique<GuildBossStatusData>(guildBossStatusData(rd["gbrd"]));
            break;
        case protocol::kGuildBossRaid: {
            auto raid = std::make_unique<GuildBossRaidData>();
            raid->m_nResult = rd["result"].toInt32();
            // When no battle took place the script stays empty, yet the record is still stored, so
            // the caller can read the result code from it.
            if (raid->m_nResult != kGuildBossRaidNoBattle) {
                combatPacketProcess(rd["combatdata"], raid->m_combatData);
            }
            m_pGuildBossRaid = std::move(raid);
            break;
        }
        case protocol::kGuildBossReward:
            m_pGuildBossReward = std::make_unique<GuildBossRewardData>(
                GuildBossRewardData{.m_nHonor = rd["hr"].toInt32(), .m_nGuildMedal = rd["gmedal"].toInt32()});
            break;
        case protocol::kGuildBossClearReward:
            m_pGuildBossClearReward =
                std::make_unique<GuildBossClearRewardData>(GuildBossClearRewardData{.m_nMedal = rd["medal"].toInt32()});
            break;
        case protocol::kGuildKeeper:
            m_pGuildKeeper = std::make_unique<GuildKeeperData>(guildKeeperData(rd["gkd"]["gkl"]));
            break;
        case protocol::kGuildWarStatus:
            m_pGuildWarStatus = std::make_unique<GuildWarStatusData>(guildWarStatusData(rd));
            break;
        case protocol::kGuildWarCombat:
            m_pGuildWarCombat = std::make_unique<GuildWarCombatData>(guildWarCombatData(rd));
            break;
        case protocol::kGuildWarLog:
            guildWarLogsData(rd);
            break;
        case protocol::kPlunderAttack: {
            auto attack = std::make_unique<PlunderAttackCombatData>();
            attack->m_nResult = rd["result"].toInt32();
            attack->m_nAttackType = rd["at"].toInt32();
            combatPacketProcess(rd["combatdata"], attack->m_combatData);
            // The ruin is optional: it is set only when "ord" came with members, so test it before
            // updating the stored ruin.
            attack->m_pOpendRuin = openRuinDataProcess(rd["ord"]);
            m_pPlunderAttack = std::move(attack);
            break;
        }
        case protocol::kHelpPlundererAttack: {
            auto help = std::make_unique<HelpPlunderAttackCombatData>();
            help->m_nAttackType = rd["at"].toInt32();
            combatPacketProcess(rd["combatdata"], help->m_combatData);
            // This value goes straight into the shared user data while the answer is being read,
            // whether or not the screen ever takes the record.
            ex_pUserGameInfo->ui.rht = rd["rht"].toInt32();
            m_pHelpPlunderAttack = std::move(help);
            break;
        }
        case protocol::kRuinsPlunder: {
            auto plunder = std::make_unique<RuinPlunderCombatData>();
            combatPacketProcess(rd["combatdata"], plunder->m_combatData);
            m_pRuinPlunder = std::move(plunder);
            break;
        }
        case protocol::kHeavenPlunderAttack: {
            auto attack = std::make_unique<HeavenPlunderAttackCombatData>();
            attack->m_nResult = rd["result"].toInt32();
            attack->m_nAttackType = rd["at"].toInt32();
            combatPacketProcess(rd["combatdata"], attack->m_combatData);
            attack->m_pOpendHeavenRuin = heavenOpenRuinDataProcess(rd["ohrd"]);
            m_pHeavenPlunderAttack = std::move(attack);
            break;
        }
        case protocol::kHeavenHelpPlundererAttack: {
            ex_pUserGameInfo->ui.hrht = rd["hrht"].toInt32();
            auto help = std::make_unique<HeavenHelpPlunderAttackCombatData>();
            help->m_nAttackType = rd["at"].toInt32();
            combatPacketProcess(rd["combatdata"], help->m_combatData);
            // This has to follow combatPacketProcess: the count lies beside "combatdata", not
            // inside it, and setting it last makes it win over whatever the parser left in the
            // field.
            help->m_combatData.m_nRuneSpinCnt = rd["rsrc"].toInt32();
            m_pHeavenHelpPlunderAttack = std::move(help);
            break;
        }
        case protocol::kHeavenRuinsPlunder: {
            auto plunder = std::make_unique<HeavenRuinPlunderCombatData>();
            combatPacketProcess(rd["combatdata"], plunder->m_combatData);
            m_pHeavenRuinPlunder = std::move(plunder);
            break;
        }
        default:
            break;
    }
}

// Both lists are appended to, never cleared here. Reading an answer with 5 opponents twice without
// emptying them would leave 10. The record and the three numbers are written over the shared
// object in place.
void CombatNetwork::stadiumPacketProcess(JsonValue rd) {
    // The arena screen empties the two lists before it asks.
    xStadiumVsUserListArray& arena = *ex_pStadiumVsUserListArray;
    appendRecords(rd["cl"], arena.opponents, readStadiumVsUserList);
    appendRecords(rd["sl"], arena.logs, readStadiumLogData);
    readStadiumRecordData(rd["sr"], arena.record);
    arena.rgd = rd["rgd"].toInt32();
    arena.rrb = rd["rrb"].toInt32();
    arena.rhr = rd["rhr"].toInt32();
}

// The old targets are cleared first, so a refresh replaces the list instead of growing it.
// References into the previous entries are invalid afterwards.
void CombatNetwork::plunderTargetListProcess(JsonValue rd) {
    std::vector<xPlunderTargetList>& targets = ex_pUserGameInfo->plunderTargets;
    targets.clear();
    m_nPlunderTargetRefreshTime = rd["lrt"].toInt32();
    const JsonValue list = rd["ptl"];
    for (size_t i = 0; i < list.size(); ++i) {
        // Each target also receives its zero-based place in the answer, so the third entry gets 2.
        targets.push_back(readPlunderTargetList(list.at(i), static_cast<int32_t>(i)));
    }
}

// The answer is first read whole, then regrouped by owned hero. With owned heroes 7 and 3 and an
// answer for 3, 9 and 7, the result holds 7, then 3. The owned-hero list must therefore be loaded
// beforehand; if it is empty, the slot gets a record with no members, not null.
void CombatNetwork::combatantDataProcess(JsonValue rd) {
    std::vector<xCombatantMemberData> members;
    for (const JsonValue member : rd) {
        members.push_back(combatantMember(member));
    }
    // The figures follow the owned-hero list; a member of no owned hero is dropped.
    auto result = std::make_unique<xCombatantRequestData>();
    for (const xOwnHero& hero : ex_pUserGameInfo->ownHeroes) {
        for (const xCombatantMemberData& member : members) {
            if (member.m_nCharId == hero.hn) {
                result->m_arrMember.push_back(member);
            }
        }
    }
    m_pCombatantData = std::move(result);
}

// The figures go into the shared object, not a slot, so there is no getter for them here. That
// object must exist before the answer is read, as the pointer is used unchecked.
void CombatNetwork::invasionStatusProcess(JsonValue rd) {
    readInvasionDefenseStatus(rd, *ex_pInvasionDefenseStatus);
}

void CombatNetwork::invasionClearRewardProcess(JsonValue rd) {
    readInvasionClearReward(rd, *ex_pInvasionDefenseClearRewardData);
}

// Unlike the arena lists, the log is emptied here before appending, so asking again does not
// double its entries.
void CombatNetwork::guildWarLogsData(JsonValue rd) {
    ex_pGuildWarLogDataArray->logs.clear();
    appendRecords(rd["logs"], ex_pGuildWarLogDataArray->logs, readGuildWarLogData);
}
