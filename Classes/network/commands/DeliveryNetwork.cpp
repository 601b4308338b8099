/*
 * Builds the two mail box requests and reads their answers into shared records. dispatchResults
 * calls the lambda per result, and the command number picks the target: the mail list is replaced
 * as a whole, while a receive updates the single received-mail record, which partly keeps its
 * earlier content.
 */
#include "network/commands/DeliveryNetwork.h"

#include "data/json/JsonFields.h"
#include "data/protocol/VillageCommands.h"
#include "data/state/ResultRecords.h"
#include "network/commands/AnswerReaders.h"

namespace {

void receiveProcess(JsonValue rd, xItemDeliveryGetItem& received) {
    received.success = rd["success"].toInt32();
    received.itemtype = rd["itemtype"].toInt32();
    received.itemcnt = rd["itemcnt"].toInt32();
    // An absent key keeps the value of the previous receive.
    if (rd["itempno"].exists()) {
        received.itempno = rd["itempno"].toInt32();
    }
    if (rd["itemetc1"].exists()) {
        received.itemetc1 = rd["itemetc1"].toInt32();
    }
    // The mail screen adds these to the player's owned items.
    received.items.clear();
    for (const JsonValue element : rd["item"]) {
        // ownItemDataProcess may return no item; such an element is skipped, so items can be
        // shorter than the "item" array.
        if (auto item = ownItemDataProcess(element)) {
            received.items.push_back(*item);
        }
    }
}

}  // namespace

std::string DeliveryNetwork::getRequestItemDeliveryList() {
    return buildRequest(protocol::kMailList, {});
}

std::string DeliveryNetwork::getRequestItemDeliveryItemReceive(const std::string& requestKey) {
    return buildRequest(protocol::kMailReceive, {{"rk", requestKey}});
}

void DeliveryNetwork::resposeDataPacketProcess(JsonValue reply) {
    dispatchResults(reply, RsGate::Any, [](const xCommonResultsData& result) {
        const JsonValue rd = result.rd;
        switch (result.cmd) {
            case protocol::kMailList:
                // The list is emptied first because appendRecords adds to it; otherwise a second
                // listing would repeat the mails.
                ex_pItemDeliveryList->mails.clear();
                appendRecords(rd["dl"], ex_pItemDeliveryList->mails, readDeliveryData);
                break;
            case protocol::kMailReceive:
                receiveProcess(rd, *ex_pItemDeliveryGetItem);
                break;
            default:
                break;
        }
    });
}
