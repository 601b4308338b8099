// The maker's zone list of the local server: the zones the test controls set, each served under its own
// address with the game version it announces, and read into the client's zone list.
#include "StartupFixture.h"
#include "data/json/JsonValue.h"
#include "network/gate/QuenGateNetwork.h"

namespace startup_tests {
namespace {

class StartupZones : public StartupFixture {
  protected:
    std::string get(const std::string& path) {
        httplib::Client http("127.0.0.1", server_->port());
        const auto answer = http.Get(path);
        return answer && answer->status == 200 ? answer->body : std::string();
    }
    std::string gameVersion(const std::string& zone) {
        return JsonDocument::parse(get("/zone/" + zone + "/info.qf")).root()["version"]["gamever"].toString();
    }
};

TEST_F(StartupZones, ListedServedAndAnnouncingTheirVersions) {
    // One zone by default, announcing the status's version.
    QuenGateNetwork network;
    network.resposeQuenGatePacketProcess(JsonDocument::parse(get("/gameapi/Info.qf")).root());
    ASSERT_EQ(ex_QuenGate.zones.size(), 1u);
    EXPECT_EQ(ex_QuenGate.zones[0].apipath, server_->address() + "/zone/1");
    setStatus(R"({"gameVersion": "101"})");
    EXPECT_EQ(gameVersion("1"), "101");

    httplib::Client controls("127.0.0.1", server_->port());
    const auto set = controls.Post("/test/zones", R"({"zones": [
        {"id": "1", "name": "Dawn"}, {"id": "7", "name": "Dusk", "gameVersion": "100"},
        {"id": "9", "name": "Night", "status": 0, "newicon": 1}]})",
                                   "application/json");
    ASSERT_TRUE(set && set->status == 200);
    network.resposeQuenGatePacketProcess(JsonDocument::parse(get("/gameapi/Info.qf")).root());
    ASSERT_EQ(ex_QuenGate.zones.size(), 3u);
    const xQuenGate_ServerZoneList* dusk = ex_QuenGate.getServerZoneListByServerNo(7);
    ASSERT_TRUE(dusk);
    EXPECT_EQ(dusk->name, "Dusk");
    EXPECT_EQ(dusk->apipath, server_->address() + "/zone/7");
    EXPECT_EQ(ex_QuenGate.getServerZoneListByServerNo(9)->status, 0);
    EXPECT_EQ(ex_QuenGate.getServerZoneListByServerNo(9)->newicon, 1);
    EXPECT_EQ(gameVersion("1"), "101");
    EXPECT_EQ(gameVersion("7"), "100");
    EXPECT_EQ(gameVersion("9"), "101");
    // Every zone serves the same tables.
    EXPECT_EQ(get("/zone/7/config/settingXml.qf"), get("/zone/1/config/settingXml.qf"));
    EXPECT_FALSE(get("/zone/7/config/settingXml.qf").empty());

    // A zone needs a decimal id.
    const auto refused = controls.Post("/test/zones", R"({"zones": [{"id": "../1"}]})", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
}

}  // namespace
}  // namespace startup_tests
