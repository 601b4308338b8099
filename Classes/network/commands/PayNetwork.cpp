/*
 * Builds the two requests of the ruby purchase and reads their answers. The store code picks the
 * keys under which the two proofs travel, and the other proof keys go out empty. A purchase answer
 * becomes a record that waits until it is fetched, while a granted item goes straight into the
 * player's shared owned items; the promotion answer only fills plain members. Both store the
 * server time of the envelope.
 */
#include "network/commands/PayNetwork.h"

#include <string_view>

#include "data/protocol/AccountCommands.h"
#include "data/state/UserGameInfo.h"
#include "network/commands/AnswerReaders.h"

namespace {

// The proof keys, in the order they are sent; a store code chooses which two carry the proofs.
struct ProofKeys {
    const char* first;
    const char* second;
};

// A null key means there is no such proof. With code 1 the second proof is dropped, and with an
// unknown code both are, so the request still goes out but with every proof key empty.
ProofKeys proofKeys(int32_t storeCode) {
    switch (storeCode) {
        case 1:
            return {"receipt", nullptr};
        case 2:
            return {"pi", "signature"};
        case 3:
            return {"txid", "signdata"};
        case 4:
            return {"n_receipt", "n_signature"};
        default:
            return {nullptr, nullptr};
    }
}

}  // namespace

std::string PayNetwork::getRequestPayData(int32_t storeCode, const std::string& payCountry, const std::string& proof1,
                                          const std::string& proof2, int32_t luckTicket, int32_t luckTicketNumber) {
    const ProofKeys keys = proofKeys(storeCode);
    // Compares the text, since equal literals need not share an address; the null test comes first
    // because a string_view must not be built from null. For store 2, "pi" gives proof1,
    // "signature" gives proof2 and the other five keys give "".
    const auto proof = [&](const char* key) -> std::string {
        if (keys.first != nullptr && std::string_view(keys.first) == key) {
            return proof1;
        }
        if (keys.second != nullptr && std::string_view(keys.second) == key) {
            return proof2;
        }
        return {};
    };
    return buildRequest(protocol::kPayData, {{"storecode", storeCode},
                                             {"paycountry", payCountry},
                                             {"lt", luckTicket},
                                             {"ln", luckTicketNumber},
                                             {"receipt", proof("receipt")},
                                             {"pi", proof("pi")},
                                             {"signature", proof("signature")},
                                             {"txid", proof("txid")},
                                             {"signdata", proof("signdata")},
                                             {"n_receipt", proof("n_receipt")},
                                             {"n_signature", proof("n_signature")}});
}

std::string PayNetwork::getRequestPayEventData() {
    return buildRequest(protocol::kPayEvent, {});
}

void PayNetwork::resposeDataPacketProcess(JsonValue reply) {
    // The time belongs to the envelope, not to a single result, so it is read before the dispatch
    // and captured.
    const int64_t serverTime = reply["sts"].toInt64();
    dispatchResults(reply, RsGate::Any, [&](const xCommonResultsData& result) {
        const JsonValue rd = result.rd;
        switch (result.cmd) {
            case protocol::kPayData:
                payAuthProcess(rd);
                m_nServerTime = serverTime;
                break;
            case protocol::kPayEvent:
                m_nDefaultBonusRuby = rd["arbr"].toInt32();
                m_nEventBonusRuby = rd["earbr"].toInt32();
                m_nEventStartTime = rd["stime"].toInt32();
                m_nEventEndTime = rd["etime"].toInt32();
                m_nServerTime = serverTime;
                break;
            default:
                break;
        }
    });
}

void PayNetwork::payAuthProcess(JsonValue rd) {
    auto result = std::make_unique<xPayAuthData>(xPayAuthData{
        .valid = rd["valid"].toInt32(),
        .ruby = rd["rb"].toInt32(),
        .luckyItemType = rd["lgt"].toInt32(),
        .luckyItemCount = rd["lgc"].toInt32(),
    });
    // Without an item in "lg" the three granted fields stay 0. The record is stored in either case
    // and whatever "valid" says, so the caller has to check that field.
    if (auto item = ownItemDataProcess(rd["lg"])) {
        result->grantedOwnItemNo = item->on;
        result->grantedItemNo = item->in;
        result->grantedCount = item->cnt;
        ex_pUserGameInfo->ownItems.push_back(*item);
        ex_pUserGameInfo->ownItemsChanged();
    }
    m_pPayAuthResult = std::move(result);
}
