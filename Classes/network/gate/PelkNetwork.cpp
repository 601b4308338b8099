/*
 * Builds the address that asks for the login areas and turns the answer into the shared
 * ex_PelkServerList. A refill clears that list, appends the areas and then sorts them, while the
 * two lookups return pointers into its vector. Such a pointer must not be kept across the next
 * createServerListData.
 */
#include "network/gate/PelkNetwork.h"

#include <algorithm>

#include "network/http/UrlQuery.h"

namespace {

constexpr int32_t kReturnCodeFailure = 1;

// Cuts the text at its commas without trimming spaces: ",a,,b" gives "a" and "b", and an empty
// text gives no pieces.
std::vector<std::string> splitAtCommas(std::string_view text) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        // Without a comma left, find gives npos and substr takes the whole rest, so the last piece
        // is kept before the loop ends.
        if (const std::string_view piece = text.substr(0, comma); !piece.empty()) {
            pieces.emplace_back(piece);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return pieces;
}

int32_t decimalText(JsonValue value) {
    return static_cast<int32_t>(parseDecimalInt64(value.toString()));
}

}  // namespace

std::string PelkNetwork::areaListUrl(std::string_view host, std::string_view appId, std::string_view mid,
                                     std::string_view agent, bool withAreaCode999) {
    const std::string base = std::string(host) + "/merchant/queryAreaInfo";
    if (withAreaCode999) {
        return urlWithQuery(base, {{"appId", appId}, {"area_code", "999"}, {"mid", mid}, {"agent", agent}});
    }
    return urlWithQuery(base, {{"appId", appId}, {"mid", mid}, {"agent", agent}});
}

const xPelkServerInfo* xPelkServerList::getServerInfoByAreaCode(std::string_view code) const {
    const auto it = std::find_if(areas.begin(), areas.end(), [&](const auto& area) { return area.area_code == code; });
    return it == areas.end() ? nullptr : &*it;
}

const xPelkServerInfo* xPelkServerList::getObjectAtIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= areas.size()) {
        return nullptr;
    }
    return &areas[static_cast<size_t>(index)];
}

void PelkNetwork::createServerListData(JsonValue json) {
    // Cleared before the checks, so an absent or refused answer leaves an empty list, not the
    // previous areas.
    ex_PelkServerList.areas.clear();
    if (!json.exists() || json["return_code"].toInt32() == kReturnCodeFailure) {
        return;
    }
    for (const JsonValue element : json["data"]["areaInfo"]) {
        if (!element.isObject()) {
            continue;
        }
        ex_PelkServerList.areas.push_back({
            .name = element["name"].toString(),
            .server_addr = element["server_addr"].toString(),
            .status1 = decimalText(element["status1"]),
            .status2 = decimalText(element["status2"]),
            .default_addr = decimalText(element["default_addr"]),
            .server_order = decimalText(element["server_order"]),
            .white_ips = splitAtCommas(element["white_ips"].toString()),
            .area_code = element["area_code"].toString(),
        });
    }
    // Stable, so areas with an equal server_order keep the answer's order: orders 2, 1, 1 become
    // the second, the third, then the first. getObjectAtIndex counts in this sorted order, not in
    // the answer's.
    std::stable_sort(ex_PelkServerList.areas.begin(), ex_PelkServerList.areas.end(),
                     [](const auto& a, const auto& b) { return a.server_order < b.server_order; });
}
