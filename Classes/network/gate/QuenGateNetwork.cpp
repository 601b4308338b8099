/*
 * Builds the two gate addresses and copies their answers into the shared ex_QuenGateInfo and
 * ex_QuenGate. The status is updated object by object, while the zone list is replaced as a whole.
 * The zone lookups return pointers into that list, which the next refill makes invalid.
 */
#include "network/gate/QuenGateNetwork.h"

#include "network/http/UrlQuery.h"

std::string QuenGateNetwork::serviceUrl(std::string_view host, std::string_view market, std::string_view version) {
    return urlWithQuery(std::string(host) + "/gateway/quenGate/service.qf", {{"market", market}, {"version", version}});
}

std::string QuenGateNetwork::zoneListUrl(std::string_view host) {
    return std::string(host) + "/gameapi/Info.qf";
}

const xQuenGate_ServerZoneList* xQuenGate::getServerZoneListByServerNo(int32_t n) const {
    for (const xQuenGate_ServerZoneList& zone : zones) {
        // The text is parsed on each lookup, so ids that differ only in leading zeros match the
        // same number, and the earlier zone wins.
        if (parseDecimalInt64(zone.id) == n) {
            return &zone;
        }
    }
    return nullptr;
}

const xQuenGate_ServerZoneList* xQuenGate::getServerZoneListByIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= zones.size()) {
        return nullptr;
    }
    return &zones[static_cast<size_t>(index)];
}

void QuenGateNetwork::resposeQuenGateInfoPacketProcess(JsonValue json) {
    // The two objects are checked separately: an answer with only "maintenance" updates those four
    // texts and keeps clientStatus and domain.
    if (const JsonValue client = json["client"]; client.isObject()) {
        ex_QuenGateInfo.clientStatus = client["clientStatus"].toString();
        ex_QuenGateInfo.domain = client["domain"].toString();
    }
    if (const JsonValue maintenance = json["maintenance"]; maintenance.isObject()) {
        ex_QuenGateInfo.maintenanceBegin = maintenance["begin"].toString();
        ex_QuenGateInfo.maintenanceEnd = maintenance["end"].toString();
        ex_QuenGateInfo.maintenanceReason = maintenance["reason"].toString();
        ex_QuenGateInfo.maintenanceStyle = maintenance["maintenanceStyle"].toString();
    }
}

void QuenGateNetwork::resposeQuenGatePacketProcess(JsonValue json) {
    createServerZoneListData(json["serverzonelist"]);
}

void QuenGateNetwork::createServerZoneListData(JsonValue list) {
    // Tested before the clear, so an answer without the list keeps the old zones. An empty array
    // passes the test and does empty them.
    if (!list.isArray()) {
        return;
    }
    ex_QuenGate.zones.clear();
    for (const JsonValue element : list) {
        ex_QuenGate.zones.push_back({
            .id = element["id"].toString(),
            .name = element["name"].toString(),
            .apipath = element["apipath"].toString(),
            .status = element["status"].toInt32(),
            .icon = element["icon"].toInt32(),
            .newicon = element["newicon"].toInt32(),
        });
    }
}
