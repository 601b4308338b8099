// The builders of the airship area.
#include "network/commands/AirshipsNetwork.h"

std::string AirshipsNetwork::getRequestOpenRuins(int32_t ruinNo, int32_t ruby) {
    return buildRequest(6001, {{"rn", ruinNo}, {"rb", ruby}});
}

std::string AirshipsNetwork::getRequestRuinsUpgrade(int32_t ruinNo, int32_t level, int32_t ruby) {
    return buildRequest(6002, {{"rn", ruinNo}, {"lv", level}, {"rb", ruby}});
}

std::string AirshipsNetwork::getRequestAirshipsUpgrade(int32_t level, int32_t ruby) {
    return buildRequest(6003, {{"lv", level}, {"rb", ruby}});
}

std::string AirshipsNetwork::getRequestExploreRuins(const ExploreRequest& explore) {
    return buildRequest(6004, {{"hn", explore.heroNo},
                               {"rn", explore.ruinNo},
                               {"ed", explore.grade},
                               {"rb", explore.ruby},
                               {"fnu", explore.withoutFuel}});
}

std::string AirshipsNetwork::getRequestAirshipsRemodel(int32_t remodelLevel, int32_t ruby) {
    return buildRequest(6007, {{"rlv", remodelLevel}, {"rb", ruby}});
}

std::string AirshipsNetwork::getRequestConvoyStart() {
    return buildRequest(6008, RequestParams::null());
}

std::string AirshipsNetwork::getRequestConvoyFinish() {
    return buildRequest(6009, RequestParams::null());
}

std::string AirshipsNetwork::getRequestReExploreTimeInit(int32_t ruinNo, int32_t ruby) {
    return buildRequest(6010, {{"rn", ruinNo}, {"rb", ruby}});
}

std::string AirshipsNetwork::getRequestAirshipFuelBuy(int32_t ruby) {
    return buildRequest(6011, {{"rb", ruby}});
}

std::string AirshipsNetwork::getRequestOpenHeavenRuins(int32_t ruinNo, int32_t ruby) {
    return buildRequest(6020, {{"rn", ruinNo}, {"rb", ruby}});
}

std::string AirshipsNetwork::getRequestHeavenRuinsUpgrade(int32_t ruinNo, int32_t level, int32_t ruby) {
    return buildRequest(6021, {{"rn", ruinNo}, {"lv", level}, {"rb", ruby}});
}

std::string AirshipsNetwork::getRequestHeavenExploreRuins(int32_t ruinNo) {
    return buildRequest(6022, {{"rn", ruinNo}});
}

std::string AirshipsNetwork::getRequestHeavenFuelBuy(int32_t ruby) {
    return buildRequest(6023, {{"rb", ruby}});
}

std::string AirshipsNetwork::getRequestRuinList(int32_t listKind, int32_t userNo, int32_t plunderSlot) {
    return buildRequest(6031, {{"rdt", listKind}, {"uno", userNo}, {"prn", plunderSlot}});
}

std::string AirshipsNetwork::getRequestPlunderRuinInfoList() {
    return buildRequest(6032, RequestParams::null());
}

std::string AirshipsNetwork::getRequestRuinHelpList() {
    return buildRequest(6034, RequestParams::null());
}

std::string AirshipsNetwork::getRequestHeavenRuinList(int32_t listKind, int32_t userNo, int32_t plunderSlot) {
    return buildRequest(6035, {{"hrdt", listKind}, {"uno", userNo}, {"phrn", plunderSlot}});
}

std::string AirshipsNetwork::getRequestHeavenPlunderRuinInfoList() {
    return buildRequest(6036, RequestParams::null());
}

std::string AirshipsNetwork::getRequestHeavenRuinHelpList() {
    return buildRequest(6038, RequestParams::null());
}

std::string AirshipsNetwork::getRequestPlunderRuinReward(int32_t plunderSlot) {
    return buildRequest(8071, {{"prn", plunderSlot}});
}

std::string AirshipsNetwork::getRequestHeavenPlunderRuinReward(int32_t plunderSlot) {
    return buildRequest(8072, {{"phrn", plunderSlot}});
}
