// The frame of the parsers that read a result whatever its "rc": the item answers that fill their records
// on failure too, and the guild answers, which are read only after the standard answer handling accepted
// them. The other parsers use XBaseNetwork::dispatchResults, which reads successful results only.
#pragma once

#include <cstdint>

#include "network/XBaseNetwork.h"

// Reads the common part of the answer on `network`; when the answer is well formed and `acceptRs` takes
// its "rs", calls onResult for every result in order.
template <typename AcceptRs, typename OnResult>
void forEveryResult(XBaseNetwork& network, JsonValue reply, AcceptRs&& acceptRs, OnResult&& onResult) {
    if (!reply.exists()) {
        return;
    }
    const xCommonResponsePacketData common = network.commonDataProcess(reply);
    if (!common.wellFormed || !acceptRs(common.rs)) {
        return;
    }
    for (const JsonValue element : common.results) {
        onResult(XBaseNetwork::commonResultDataProcess(element));
    }
}
