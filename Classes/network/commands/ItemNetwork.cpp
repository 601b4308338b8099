// The answers of the item area.
#include "network/commands/ItemNetwork.h"

#include <string>

#include "data/protocol/HeroCommands.h"
#include "data/protocol/ItemCommands.h"
#include "data/protocol/MarketCommands.h"
#include "data/protocol/SoulShopCommands.h"
#include "data/rules/SixSouls.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "network/commands/AnswerReaders.h"

namespace {

// A stone's item: read whole when the object has an own item number, else all 0.
xOwnItem stoneItemOf(JsonValue json) {
    xOwnItem item;
    if (json["on"].exists()) {
        item = readOwnItem(json);
    }
    return item;
}

}  // namespace

void ItemNetwork::resposeDataPacketProcess(JsonValue reply) {
    dispatchResults(
        reply, RsGate::Zero,
        [this](const xCommonResultsData& result) { resultProcess(result.cmd, result.rc, result.rd); },
        ResultFilter::All);
}

void ItemNetwork::resultProcess(int32_t command, int32_t rc, JsonValue rd) {
    const bool succeeded = rc == kResultSuccess;
    switch (command) {
        case protocol::kBlackMarketList:
            if (succeeded) {
                readBlackMarketSale(rd, *ex_pBlackMarketResultList);
            }
            break;
        case protocol::kSoulList:
            if (succeeded) {
                readSoulResultList(rd, *ex_pSoulResultList);
            }
            break;
        case protocol::kSoulSequenceSummon:
            if (succeeded) {
                createSoulSeaunceResultListData(rd);
            }
            break;
        // The stimulant and dragon-stone answers make a record for every result; its fields stay 0 when
        // the result carries no "rd".
        case protocol::kIdentifyStimulant:
            m_pStimulantResult = std::make_unique<xStimulantIdentify>(xStimulantIdentify{
                .stp = rd["stp"].toInt32(),
                .sts = rd["sts"].toInt32(),
                .stm = rd["stm"].toInt32(),
            });
            break;
        case protocol::kRefineDragonStone:
            m_pRefineResult = std::make_unique<xDragonStoneRefine>(xDragonStoneRefine{
                .p1t = rd["p1t"].toInt32(),
                .p1v = rd["p1v"].toInt32(),
                .p2t = rd["p2t"].toInt32(),
                .p2v = rd["p2v"].toInt32(),
                .p3t = rd["p3t"].toInt32(),
                .p3v = rd["p3v"].toInt32(),
            });
            break;
        case protocol::kStrengthenDragonStone: {
            auto result = std::make_unique<xDragonStoneStrengthen>(xDragonStoneStrengthen{
                .success = rd["success"].toInt32(),
                .stlv = rd["stlv"].toInt32(),
                .p1v = rd["p1v"].toInt32(),
                .p2v = rd["p2v"].toInt32(),
                .p3v = rd["p3v"].toInt32(),
            });
            // Pieces come only with a failure.
            if (result->success == 0) {
                result->fri = stoneItemOf(rd["fri"]);
            }
            m_pStrengthenResult = std::move(result);
            break;
        }
        case protocol::kBreakDragonStone:
            m_pDecompositionResult = std::make_unique<xDragonStoneDecomposition>(
                xDragonStoneDecomposition{.gd = rd["gd"].toInt32(), .ri = stoneItemOf(rd["ri"])});
            break;
        case protocol::kOpenDragonStoneProperty:
            m_pOpenResult = std::make_unique<xDragonStoneOpen>(
                xDragonStoneOpen{.pt = rd["pt"].toInt32(), .pv = rd["pv"].toInt32()});
            break;
        // The six-soul answers are read whatever their result code, when they carry data.
        case protocol::kSixSoulStatus:
            if (rd.exists()) {
                readSixSoulStatus(rd["scenedata"], *ex_p6SummonSoulStatus, true);
            }
            break;
        case protocol::kSixSoulSummon:
            if (rd.exists()) {
                m_nSixSoulItemNo = rd["in"].toInt32();
                readSixSoulStatus(rd["scenedata"], *ex_p6SummonSoulStatus, false);
            }
            break;
        case protocol::kSixSoulMake:
            if (rd.exists()) {
                sixSummonSoulLockFreeProcess(rd);
            }
            break;
        default:
            break;
    }
}

void ItemNetwork::createSoulSeaunceResultListData(JsonValue rd) {
    readSoulResultList(rd, *ex_pSoulResultList);
    m_nGoldSpent = rd["gd"].toInt64();
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.gd -= m_nGoldSpent;  // 64-bit gold
    m_nSummonCounter = rd["tsc"].toInt32();
    m_nResultCount = rd["ssc"].toInt32();
    m_nDroppedSoulStones = rd["dssc"].toInt32();
    bool added = false;
    for (const JsonValue element : rd["ssl"]) {
        if (auto soul = ownItemDataProcess(element)) {
            player.ownItems.push_back(*soul);
            player.slotDisks.push_back({.on = soul->on, .cnt = 1});
            added = true;
        }
    }
    if (added) {
        player.ownItemsChanged();
    }
}

void ItemNetwork::sixSummonSoulLockFreeProcess(JsonValue rd) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    // The made soul joins the owned items and the soul-disk list by the rule the server made it with: its
    // kind and experience from the answer, at the first free number of the kind, the owned items in order.
    if (auto soul = ownItemDataProcess(rd["oi"])) {
        rules::addSixSoul(player, soul->in, soul->xp);
    }
    // An empty "sd" still empties the slots and carries the status; only a missing one stops here.
    const JsonValue disks = rd["sd"];
    if (!disks.isArray()) {
        return;
    }
    player.slotDisks.clear();
    for (const JsonValue ownItemNo : disks) {
        player.slotDisks.push_back({.on = ownItemNo.toInt32(), .cnt = 1});
    }
    readSixSoulStatus(rd["scenedata"], *ex_p6SummonSoulStatus, false);
}
