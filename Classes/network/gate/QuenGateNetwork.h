// The maker's gate: the client status and maintenance of this build, and the list of server zones with the
// base address of each zone's servers. Both answers are plain JSON without the game envelope.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/XBaseNetwork.h"

// The client status and maintenance window of the gate service.
struct xQuenGateInfo {
    std::string clientStatus;  // "prepare", "test", "service", "upgraderecommend", "upgradeneed", "finish"
    std::string domain;
    std::string maintenanceBegin;  // "%Y%m%d%H%M%S"
    std::string maintenanceEnd;
    std::string maintenanceReason;
    std::string maintenanceStyle;  // "regular" or "temporary": maintenance is running

    bool isMaintenanceRunning() const { return maintenanceStyle == "regular" || maintenanceStyle == "temporary"; }
};

// One server zone.
struct xQuenGate_ServerZoneList {
    std::string id;  // a decimal number, as text
    std::string name;
    std::string apipath;  // the base address of the zone's servers
    int32_t status = 0;
    int32_t icon = 0;
    int32_t newicon = 0;
};

struct xQuenGate {
    std::vector<xQuenGate_ServerZoneList> zones;  // in the answer's order

    // The first zone whose id, read as a decimal number, is n ("01" is 1); null when none is.
    const xQuenGate_ServerZoneList* getServerZoneListByServerNo(int32_t n) const;
    // Null outside 0 to count - 1.
    const xQuenGate_ServerZoneList* getServerZoneListByIndex(int32_t index) const;
};

inline xQuenGateInfo ex_QuenGateInfo;
inline xQuenGate ex_QuenGate;

inline constexpr const char* REQUEST_QUENGATE_INFO = "requestQuenGate Info";
inline constexpr const char* REQUEST_QUENGATE = "requestQuenGate";

class QuenGateNetwork : public XBaseNetwork {
  public:
    // The gate service on the maker's host: "/gateway/quenGate/service.qf?market=%s&version=%s".
    static std::string serviceUrl(std::string_view host, std::string_view market, std::string_view version);
    // The zone list on the publisher's download host.
    static std::string zoneListUrl(std::string_view host);

    // Fills ex_QuenGateInfo from "client" and "maintenance"; an absent object, or a body that is not JSON,
    // leaves its texts as they were.
    void resposeQuenGateInfoPacketProcess(JsonValue json);
    // Refills ex_QuenGate from "serverzonelist"; without that list the old one stays.
    void resposeQuenGatePacketProcess(JsonValue json);
    static void createServerZoneListData(JsonValue list);
};
