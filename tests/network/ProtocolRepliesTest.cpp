// The plain JSON replies of the gate, the publisher's area list and the table server's information answer,
// against literal answers.
#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/state/ResultRecords.h"
#include "network/gate/PelkNetwork.h"
#include "network/gate/QuenGateNetwork.h"
#include "network/loading/GameLoadingNetwork.h"

namespace {

TEST(ProtocolGateReplies, ServiceAnswerFillsWhatIsPresent) {
    // The replies are written to a global that outlives a test, so it is emptied first to keep
    // values of an earlier test out of the checks.
    ex_QuenGateInfo = {};
    QuenGateNetwork network;
    network.resposeQuenGateInfoPacketProcess(JsonDocument::parse(
                                                 R"({"client":{"clientStatus":"service","domain":"d.example"},
                "maintenance":{"begin":"20260101000000","end":"20260101020000","reason":"Patch","maintenanceStyle":"regular"}})")
                                                 .root());
    EXPECT_EQ(ex_QuenGateInfo.clientStatus, "service");
    EXPECT_EQ(ex_QuenGateInfo.domain, "d.example");
    EXPECT_EQ(ex_QuenGateInfo.maintenanceEnd, "20260101020000");
    EXPECT_TRUE(ex_QuenGateInfo.isMaintenanceRunning());

    // The second reply carries only "client". What it names is overwritten, even by an empty text,
    // and what it leaves out stays from the first reply.
    network.resposeQuenGateInfoPacketProcess(
        JsonDocument::parse(R"({"client":{"clientStatus":"upgradeneed","domain":""}})").root());
    EXPECT_EQ(ex_QuenGateInfo.clientStatus, "upgradeneed");
    EXPECT_EQ(ex_QuenGateInfo.maintenanceReason, "Patch");  // no "maintenance": kept
    // A page of HTML is not JSON, so its root has no keys and the record keeps all it had.
    network.resposeQuenGateInfoPacketProcess(JsonDocument::parse("<html>").root());
    EXPECT_EQ(ex_QuenGateInfo.clientStatus, "upgradeneed");
}

// The numbers differ from the positions on purpose: zone 3 stands at index 0 and zone 7 at index
// 2, so a lookup that confused the two would fail.
TEST(ProtocolGateReplies, ZoneListIsReplacedAndLookedUpByNumber) {
    QuenGateNetwork network;
    network.resposeQuenGatePacketProcess(JsonDocument::parse(R"({"serverzonelist":[
        {"id":"3","name":"Three","apipath":"http://three","status":1,"icon":2},
        {"id":"01","name":"One","apipath":"http://one","status":1,"icon":1,"newicon":1},
        {"id":"7","name":"Seven"}]})")
                                             .root());
    ASSERT_EQ(ex_QuenGate.zones.size(), 3u);
    // The ids arrive as text and are compared as numbers, so "01" is found as 1.
    ASSERT_NE(ex_QuenGate.getServerZoneListByServerNo(1), nullptr);
    EXPECT_EQ(ex_QuenGate.getServerZoneListByServerNo(1)->name, "One");
    EXPECT_EQ(ex_QuenGate.getServerZoneListByServerNo(1)->newicon, 1);
    EXPECT_EQ(ex_QuenGate.getServerZoneListByServerNo(3)->newicon, 0);
    EXPECT_EQ(ex_QuenGate.getServerZoneListByServerNo(2), nullptr);
    EXPECT_EQ(ex_QuenGate.getServerZoneListByIndex(2)->apipath, "");  // a missing key reads empty
    // The list has three zones, so 3 is the first index past its end. Both ends of the range give
    // null.
    EXPECT_EQ(ex_QuenGate.getServerZoneListByIndex(3), nullptr);
    EXPECT_EQ(ex_QuenGate.getServerZoneListByIndex(-1), nullptr);

    // A new list takes the place of the old one and is not merged into it: three zones become one.
    network.resposeQuenGatePacketProcess(
        JsonDocument::parse(R"({"serverzonelist":[{"id":"9","name":"Nine","apipath":"http://nine"}]})").root());
    ASSERT_EQ(ex_QuenGate.zones.size(), 1u);
    EXPECT_EQ(ex_QuenGate.zones[0].name, "Nine");
    network.resposeQuenGatePacketProcess(JsonDocument::parse(R"({"other":1})").root());
    EXPECT_EQ(ex_QuenGate.zones.size(), 1u);  // no list: the old one stays
}

// The areas arrive as B, A, C with the orders 20, 5 and 10, and must end up as A, C, B.
TEST(ProtocolGateReplies, AreaListIsSortedSplitAndMatchedWhole) {
    PelkNetwork::createServerListData(JsonDocument::parse(R"({"return_code":0,"data":{"areaInfo":[
        {"name":"B","server_addr":"http://b","status1":"1","status2":"0","default_addr":"0","server_order":"20",
         "white_ips":"10.0.0.1,,10.0.0.2","area_code":"10"},
        {"name":"A","server_addr":"http://a","status1":"1","status2":"1","default_addr":"1","server_order":"5",
         "white_ips":"","area_code":"1"},
        {"name":"C","server_addr":"http://c","server_order":"10","area_code":"3"}]}})")
                                          .root());
    ASSERT_EQ(ex_PelkServerList.areas.size(), 3u);
    // The order is compared by number, 5 before 10 before 20. Compared as text, "10" and "20"
    // would come before "5" and A would be last.
    EXPECT_EQ(ex_PelkServerList.areas[0].name, "A");
    EXPECT_EQ(ex_PelkServerList.areas[1].name, "C");
    EXPECT_EQ(ex_PelkServerList.areas[2].name, "B");
    // The text is split at the commas and the empty piece between two commas in a row is dropped.
    EXPECT_EQ(ex_PelkServerList.areas[2].white_ips, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
    EXPECT_TRUE(ex_PelkServerList.areas[0].white_ips.empty());
    EXPECT_EQ(ex_PelkServerList.areas[0].default_addr, 1);
    // A code has to match as a whole: "1" must not find the area "10", and "0", which is only a
    // part of "10", finds nothing.
    EXPECT_EQ(ex_PelkServerList.getServerInfoByAreaCode("1")->name, "A");
    EXPECT_EQ(ex_PelkServerList.getServerInfoByAreaCode("10")->name, "B");
    EXPECT_EQ(ex_PelkServerList.getServerInfoByAreaCode("0"), nullptr);
    EXPECT_EQ(ex_PelkServerList.getObjectAtIndex(3), nullptr);

    // A "return_code" other than 0 empties the list, even though this reply brings an area along.
    // The zone list differs here: it stays when a reply has no list.
    PelkNetwork::createServerListData(
        JsonDocument::parse(R"({"return_code":1,"data":{"areaInfo":[{"name":"A","area_code":"1"}]}})").root());
    EXPECT_TRUE(ex_PelkServerList.areas.empty());
}

TEST(ProtocolGateReplies, AddressesEscapeTheirValues) {
    EXPECT_EQ(QuenGateNetwork::serviceUrl("http://gate", "google", "100"),
              "http://gate/gateway/quenGate/service.qf?market=google&version=100");
    EXPECT_EQ(QuenGateNetwork::zoneListUrl("http://dl"), "http://dl/gameapi/Info.qf");
    // Left as they are, the "&" and "=" in the value would start a second "agent" parameter.
    // Escaped as %26 and %3D they stay part of "mid".
    EXPECT_EQ(PelkNetwork::areaListUrl("http://p", "12", "m&agent=9", "0"),
              "http://p/merchant/queryAreaInfo?appId=12&mid=m%26agent%3D9&agent=0");
    // The last argument adds an "area_code" of 999 between "appId" and "mid". A space becomes %20,
    // not a plus sign.
    EXPECT_EQ(PelkNetwork::areaListUrl("http://p", "12", "m 1", "1", true),
              "http://p/merchant/queryAreaInfo?appId=12&area_code=999&mid=m%201&agent=1");
}

TEST(ProtocolVersionReply, VersionsDefaultToZeroOnlyWhenTheObjectIsThere) {
    GameLoadingNetwork network;
    // There is no record until a reply has been read, so callers must be ready for null.
    EXPECT_EQ(network.getResultDataXmlVersion(), nullptr);
    network.resposeDataPacketProcess(
        JsonDocument::parse(R"({"version":{"gamever":"100","heroxmlver":"7"},"event":[]})").root());
    const xXmlVersionData* record = network.getResultDataXmlVersion();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->gamever, "100");
    // Each version key has a fixed place in the array, and "heroxmlver" goes to 12. The places
    // whose keys are absent read "0" as long as the "version" object itself is there.
    EXPECT_EQ(record->versions[12], "7");  // the hero table
    EXPECT_EQ(record->versions[0], "0");
    EXPECT_EQ(record->versions[49], "0");
    EXPECT_EQ(record->itemzipver, "0");

    // Without the "version" object the record still exists, but its texts are empty instead of
    // "0", and the "100" of the first reply is gone as well.
    network.resposeDataPacketProcess(JsonDocument::parse(R"({"event":[]})").root());
    EXPECT_EQ(network.getResultDataXmlVersion()->gamever, "");
    EXPECT_EQ(network.getResultDataXmlVersion()->versions[12], "");

    // Versions sent as numbers are taken too and kept as text: 101 becomes "101".
    network.resposeDataPacketProcess(JsonDocument::parse(R"({"version":{"gamever":101,"vipgiftxmlver":3}})").root());
    EXPECT_EQ(network.getResultDataXmlVersion()->gamever, "101");
    EXPECT_EQ(network.getResultDataXmlVersion()->versions[48], "3");

    // A reply that is not JSON makes no record at all, unlike a readable one that merely lacks
    // "version".
    GameLoadingNetwork fresh;
    fresh.resposeDataPacketProcess(JsonDocument::parse("not json").root());
    EXPECT_EQ(fresh.getResultDataXmlVersion(), nullptr);
}

// The events go to a global list and are handled apart from the versions: the later replies have
// no "version" and the rule for the list still holds.
TEST(ProtocolVersionReply, EventsReplaceTheListOnlyWhenThereAreSome) {
    GameLoadingNetwork network;
    network.resposeDataPacketProcess(JsonDocument::parse(R"({"version":{},"event":[
        {"img":"http://h/a/b/banner1.png","stime":100,"etime":200,"prino":4,"order":1,"txt":"Spring","type":2},
        {"stime":150,"etime":250,"prino":5}]})")
                                         .root());
    ASSERT_EQ(ex_pEventInfoList->events.size(), 2u);
    EXPECT_EQ(ex_pEventInfoList->events[0].img, "http://h/a/b/banner1.png");
    EXPECT_EQ(ex_pEventInfoList->events[0].type, 2);
    EXPECT_EQ(ex_pEventInfoList->events[1].img, "");
    EXPECT_EQ(ex_pEventInfoList->events[1].prino, 5);

    // An empty array counts as no news, so the two events stay. The reply after it has one event,
    // and that one replaces both.
    network.resposeDataPacketProcess(JsonDocument::parse(R"({"event":[]})").root());
    EXPECT_EQ(ex_pEventInfoList->events.size(), 2u);
    network.resposeDataPacketProcess(JsonDocument::parse(R"({"event":[{"prino":9}]})").root());
    ASSERT_EQ(ex_pEventInfoList->events.size(), 1u);
    EXPECT_EQ(ex_pEventInfoList->events[0].prino, 9);
}

}  // namespace
