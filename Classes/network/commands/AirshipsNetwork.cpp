// The answers of the airship area.
#include "network/commands/AirshipsNetwork.h"

#include "data/json/JsonFields.h"
#include "data/protocol/AirshipCommands.h"
#include "data/state/UserGameInfo.h"
#include "network/commands/AnswerReaders.h"

namespace {

// Serves the normal and the heaven list, which differ only in list type, array key and row reader.
// Both list types must therefore keep the same header members and a "ruins" container.
template <typename List, typename Ruin>
std::unique_ptr<List> ruinListOf(JsonValue rd, const char* listKey, Ruin (*readRuin)(JsonValue)) {
    auto list = std::make_unique<List>();
    list->uno = rd["uno"].toInt32();
    list->unm = rd["unm"].toString();
    list->mhn = rd["mhn"].toInt32();
    // When "psc" is not sent, the record keeps its own default instead of a converted missing
    // value.
    if (rd["psc"].exists()) {
        list->psc = rd["psc"].toInt32();
    }
    list->mhlv = rd["mhlv"].toInt32();
    appendRecords(rd[listKey], list->ruins, readRuin);
    return list;
}

// Here the answer data is itself the array of members, not an object holding one. An empty array
// gives an empty list, not a null pointer.
std::unique_ptr<xGuildRuinHelpListData> helpListOf(JsonValue rd) {
    auto list = std::make_unique<xGuildRuinHelpListData>();
    for (const JsonValue member : rd) {
        // Designated initializers must follow the declaration order of the struct, so reordering
        // its members means reordering these lines.
        list->m_arrHelp.push_back({
            .m_nUserNo = member["uno"].toInt32(),
            .m_nMainHeroNo = member["mhn"].toInt32(),
            .m_strNick = member["um"].toString(),
            .m_nPrc = member["prc"].toInt32(),
        });
    }
    return list;
}

}  // namespace

// Envelopes with "rs" 2 are read like those with 0, yet a result in them still needs "rc" 0 to
// reach resultProcess.
void AirshipsNetwork::resposeDataPacketProcess(JsonValue reply) {
    dispatchResults(reply, RsGate::ZeroOrTwo,
                    [this](const xCommonResultsData& result) { resultProcess(result.cmd, result.rd); });
}

// Fills one slot or one process-wide list per result. A new record replaces and frees one that was
// not fetched yet, so the getter should be called before the next answer of the same command is
// parsed.
void AirshipsNetwork::resultProcess(int32_t command, JsonValue rd) {
    switch (command) {
        case protocol::kExploreRuins: {
            auto reward = std::make_unique<xExploreReward>();
            reward->m_nRewardXp = rd["rxp"].toInt32();
            reward->m_nRewardGold = rd["rgd"].toInt32();
            // Keys that yield no item are skipped, so the list holds zero to two items and an
            // index does not tell the key: if only "ri2" yields one, it sits at index 0.
            for (const char* key : {"ri1", "ri2"}) {
                if (auto item = ownItemDataProcess(rd[key])) {
                    reward->m_arrItem.push_back(*item);
                }
            }
            reward->m_nRemainFuel = rd["rf"].toInt32();
            reward->m_nFuelRechargeTime = rd["frs"].toInt32();
            reward->m_nWithheldGold = rd["drgd"].toInt32();
            reward->m_pOpenedRuin = openRuinDataProcess(rd["ord"]);
            // Moved in last, so the slot goes from the old record to the complete new one.
            m_pExploreReward = std::move(reward);
            break;
        }
        case protocol::kConvoyFinish: {
            auto convoy = std::make_unique<xConvoyResultData>();
            convoy->m_nRewardHonor = rd["rhr"].toInt32();
            convoy->m_nRewardGold = rd["rgd"].toInt32();
            appendRecords(rd["pdl"], convoy->m_arrPlunderDefense, readPlunderDefenseData);
            m_pConvoyResult = std::move(convoy);
            break;
        }
        case protocol::kHeavenExploreRuins:
            m_pHeavenExploreReward = std::make_unique<xHeavenExploreReward>(xHeavenExploreReward{
                .m_nSlotResult = rd["src"].toInt32(),
                .m_nRemainHeavenFuel = rd["rhf"].toInt32(),
                .m_nHeavenFuelRechargeTime = rd["hfrs"].toInt32(),
            });
            break;
        case protocol::kRuinList:
            // The array key and the row reader belong together; the heaven case below uses "ohrdl"
            // with its own reader.
            m_pRuinList = ruinListOf<xRuinLisResultData>(rd, "ordl", readOpendRuinsData);
            break;
        case protocol::kHeavenRuinList:
            m_pHeavenRuinList = ruinListOf<xHeavenRuinLisResultData>(rd, "ohrdl", readOpendHeavenRuinsData);
            break;
        case protocol::kPlunderRuinInfoList: {
            // This list goes into the shared player state, not into a slot, so no getter hands it
            // over. It is cleared first because the rows are appended and would otherwise pile up
            // with each refresh.
            auto& slots = ex_pUserGameInfo->plunderRuinSlots;
            slots.clear();
            appendRecords(rd, slots, readPlunderRuinSlot);
            break;
        }
        case protocol::kHeavenPlunderRuinInfoList: {
            // The heaven slots have their own vector; refreshing them leaves the normal ones
            // alone.
            auto& slots = ex_pUserGameInfo->heavenPlunderRuinSlots;
            slots.clear();
            appendRecords(rd, slots, readHeavenPlunderRuinSlot);
            break;
        }
        case protocol::kRuinHelpList:
            // Both help lists share a type and a reader but keep separate slots, so one does not
            // overwrite the other.
            m_pRuinHelpList = helpListOf(rd);
            break;
        case protocol::kHeavenRuinHelpList:
            m_pHeavenRuinHelpList = helpListOf(rd);
            break;
        case protocol::kPlunderRuinReward:
            m_pPlunderRuinReward = std::make_unique<xPlunderRuinRewardData>(xPlunderRuinRewardData{
                .m_nPrt = rd["prt"].toInt32(),
                .m_nRewardGold = rd["rgd"].toInt32(),
                .m_nRewardHonor = rd["rhr"].toInt32(),
            });
            break;
        case protocol::kHeavenPlunderRuinReward: {
            // Unlike the normal plunder reward with its fixed gold and honor, the heaven one
            // carries a list of gifts of any length.
            auto reward = std::make_unique<xHeavenPlunderRuinRewardListData>();
            reward->m_nPrt = rd["prt"].toInt32();
            appendRecords(rd["rl"], reward->m_arrGift, readGiftType);
            m_pHeavenPlunderRuinReward = std::move(reward);
            break;
        }
        // Commands without a case, such as upgrades or fuel purchases, leave every slot as it was;
        // their outcome is read through getRcValue.
        default:
            break;
    }
}
