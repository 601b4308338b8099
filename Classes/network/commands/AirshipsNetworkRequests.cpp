// The builders of the airship area.
#include "network/commands/AirshipsNetwork.h"

#include "data/protocol/AirshipCommands.h"

// The ruby value goes out under "rb" exactly as the caller gives it; no builder here checks a
// price or a range. Called with ruin 3 and 50 rubies, this one sends "rn" 3 and "rb" 50.
std::string AirshipsNetwork::getRequestOpenRuins(int32_t ruinNo, int32_t ruby) {
    return buildRequest(protocol::kOpenRuins, {{"rn", ruinNo}, {"rb", ruby}});
}

// The level is sent unchanged under "lv": nothing is added to it here, so a caller that passes 4
// sends 4.
std::string AirshipsNetwork::getRequestRuinsUpgrade(int32_t ruinNo, int32_t level, int32_t ruby) {
    return buildRequest(protocol::kRuinsUpgrade, {{"rn", ruinNo}, {"lv", level}, {"rb", ruby}});
}

std::string AirshipsNetwork::getRequestAirshipsUpgrade(int32_t level, int32_t ruby) {
    return buildRequest(protocol::kAirshipsUpgrade, {{"lv", level}, {"rb", ruby}});
}

// The five values travel in one struct, so a call site names each instead of lining up bare
// arguments. The heaven counterpart, getRequestHeavenExploreRuins, sends the ruin number alone.
std::string AirshipsNetwork::getRequestExploreRuins(const ExploreRequest& explore) {
    return buildRequest(protocol::kExploreRuins, {{"hn", explore.heroNo},
                                                  {"rn", explore.ruinNo},
                                                  {"ed", explore.grade},
                                                  {"rb", explore.ruby},
                                                  {"fnu", explore.withoutFuel}});
}

// The remodel level has its own key, "rlv"; "lv" belongs to getRequestAirshipsUpgrade.
std::string AirshipsNetwork::getRequestAirshipsRemodel(int32_t remodelLevel, int32_t ruby) {
    return buildRequest(protocol::kAirshipsRemodel, {{"rlv", remodelLevel}, {"rb", ruby}});
}

// With no arguments to send, the parameters are the explicit null value and the command alone
// tells the request apart. The convoy finish and the four lists without arguments further down
// follow the same form.
std::string AirshipsNetwork::getRequestConvoyStart() {
    return buildRequest(protocol::kConvoyStart, RequestParams::null());
}

std::string AirshipsNetwork::getRequestConvoyFinish() {
    return buildRequest(protocol::kConvoyFinish, RequestParams::null());
}

std::string AirshipsNetwork::getRequestReExploreTimeInit(int32_t ruinNo, int32_t ruby) {
    return buildRequest(protocol::kReExploreTimeInit, {{"rn", ruinNo}, {"rb", ruby}});
}

std::string AirshipsNetwork::getRequestAirshipFuelBuy(int32_t ruby) {
    return buildRequest(protocol::kAirshipFuelBuy, {{"rb", ruby}});
}

// The keys are those of getRequestOpenRuins, so only the command number separates a heaven ruin
// from an ordinary one.
std::string AirshipsNetwork::getRequestOpenHeavenRuins(int32_t ruinNo, int32_t ruby) {
    return buildRequest(protocol::kOpenHeavenRuins, {{"rn", ruinNo}, {"rb", ruby}});
}

std::string AirshipsNetwork::getRequestHeavenRuinsUpgrade(int32_t ruinNo, int32_t level, int32_t ruby) {
    return buildRequest(protocol::kHeavenRuinsUpgrade, {{"rn", ruinNo}, {"lv", level}, {"rb", ruby}});
}

std::string AirshipsNetwork::getRequestHeavenExploreRuins(int32_t ruinNo) {
    return buildRequest(protocol::kHeavenExploreRuins, {{"rn", ruinNo}});
}

std::string AirshipsNetwork::getRequestHeavenFuelBuy(int32_t ruby) {
    return buildRequest(protocol::kHeavenFuelBuy, {{"rb", ruby}});
}

std::string AirshipsNetwork::getRequestRuinList(int32_t listKind, int32_t userNo, int32_t plunderSlot) {
    return buildRequest(protocol::kRuinList, {{"rdt", listKind}, {"uno", userNo}, {"prn", plunderSlot}});
}

std::string AirshipsNetwork::getRequestPlunderRuinInfoList() {
    return buildRequest(protocol::kPlunderRuinInfoList, RequestParams::null());
}

std::string AirshipsNetwork::getRequestRuinHelpList() {
    return buildRequest(protocol::kRuinHelpList, RequestParams::null());
}

// Two keys differ from getRequestRuinList: "rdt" becomes "hrdt" and "prn" becomes "phrn", while
// "uno" stays. Code copied between the two needs both changed.
std::string AirshipsNetwork::getRequestHeavenRuinList(int32_t listKind, int32_t userNo, int32_t plunderSlot) {
    return buildRequest(protocol::kHeavenRuinList, {{"hrdt", listKind}, {"uno", userNo}, {"phrn", plunderSlot}});
}

std::string AirshipsNetwork::getRequestHeavenPlunderRuinInfoList() {
    return buildRequest(protocol::kHeavenPlunderRuinInfoList, RequestParams::null());
}

std::string AirshipsNetwork::getRequestHeavenRuinHelpList() {
    return buildRequest(protocol::kHeavenRuinHelpList, RequestParams::null());
}

std::string AirshipsNetwork::getRequestPlunderRuinReward(int32_t plunderSlot) {
    return buildRequest(protocol::kPlunderRuinReward, {{"prn", plunderSlot}});
}

// The slot key follows the heaven list as well: "phrn" here, "prn" in getRequestPlunderRuinReward.
std::string AirshipsNetwork::getRequestHeavenPlunderRuinReward(int32_t plunderSlot) {
    return buildRequest(protocol::kHeavenPlunderRuinReward, {{"phrn", plunderSlot}});
}
