// What the realms' descriptions of their ruin lists and of the maps of other players' ruins share: reading a
// ruin list from its answer with the realm's reader, and keeping a plunder map's search in the realm's process-wide
// record.
#pragma once

#include <optional>
#include <type_traits>

#include "data/state/ResultRecords.h"
#include "network/commands/AirshipsNetwork.h"
#include "network/http/HttpPacket.h"
#include "ruins/RuinRealm.h"

namespace ruins {

// Reads the list with the realm's getter of the answer's records; false when the answer holds none.
template <auto listOf>
bool readRuinList(const HttpResponsePacket& answer, RuinSearch& into) {
    AirshipsNetwork network;
    network.resposeDataPacketProcess(answer.json());
    const auto list = (network.*listOf)();
    if (!list) {
        return false;
    }
    into = *list;
    return true;
}

// The search kept in the record, null when none is kept; keeping null forgets it.
template <auto& kept>
const RuinSearch* keptSearch() {
    return kept ? &*kept : nullptr;
}
template <auto& kept>
void keepSearch(const RuinSearch* search) {
    using Kept = typename std::remove_cvref_t<decltype(kept)>::value_type;
    if (search != nullptr) {
        kept = Kept{*search};
    } else {
        kept.reset();
    }
}

}  // namespace ruins
