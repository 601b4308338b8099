// The publisher's list of login areas. Plain JSON without the game envelope; every value is a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/XBaseNetwork.h"

struct xPelkServerInfo {
    std::string name;
    std::string server_addr;
    int32_t status1 = 0;
    int32_t status2 = 0;
    int32_t default_addr = 0;
    int32_t server_order = 0;
    std::vector<std::string> white_ips;  // "white_ips" split at each ",", empty pieces dropped
    std::string area_code;
};

struct xPelkServerList {
    std::vector<xPelkServerInfo> areas;  // by server_order, ascending

    // The first area whose code is exactly this text; null when none is.
    const xPelkServerInfo* getServerInfoByAreaCode(std::string_view code) const;
    // Null when i is negative or not below the count.
    const xPelkServerInfo* getObjectAtIndex(int32_t index) const;
};

inline xPelkServerList ex_PelkServerList;

inline constexpr const char* PELK_SERVER_LIST_REQUEST_TAG = "RequestServerList";

class PelkNetwork : public XBaseNetwork {
  public:
    // "/merchant/queryAreaInfo?appId=%s&mid=%s&agent=%s"; the variant adds "area_code=999" after the app id.
    static std::string areaListUrl(std::string_view host, std::string_view appId, std::string_view mid,
                                   std::string_view agent, bool withAreaCode999 = false);

    // Empties ex_PelkServerList, then fills it from "data"."areaInfo" unless "return_code" is 1 (a missing
    // "return_code" reads the list).
    static void createServerListData(JsonValue json);
};
