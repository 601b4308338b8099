// The loading's version gate against the local server's zones: a server that expects a newer client offers
// the update or another zone; a chosen zone moves every address there, and the loading runs again against
// it, from the tables cached under that zone's number, keeping the session.
#include <algorithm>
#include <filesystem>

#include "Common/SessionValues.h"
#include "StartupFixture.h"
#include "engine/render/Label.h"
#include "network/gate/QuenGateNetwork.h"
#include "startup/UpdatePopup.h"
#include "startup/loading/GameLoadingLayer.h"
#include "startup/loading/SelectServerPopup.h"

namespace startup_tests {
namespace {

class StartupVersionGate : public StartupFixture {
  protected:
    void setZones(const std::string& json) {
        httplib::Client controls("127.0.0.1", server_->port());
        const auto answer = controls.Post("/test/zones", json, "application/json");
        ASSERT_TRUE(answer && answer->status == 200) << json;
    }
    // From a fresh start to the loading's update offer.
    GameLoadingLayer* reachOffer() {
        start(true);
        GameLoadingLayer* loading = client_->waitForScreen<GameLoadingLayer>(30);
        if (!loading || !client_->waitUntil([&] { return loading->updatePopup() != nullptr; }, 60, "the offer")) {
            return nullptr;
        }
        client_->advance(0.3);  // the popup's fade
        return loading;
    }
    int requestsFor(const std::string& path) const {
        int count = 0;
        for (const auto& request : server_->game().controls().requests()) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }
};

TEST_F(StartupVersionGate, TheStoreButtonKeepsTheOffer) {
    setStatus(R"({"gameVersion": "101"})");
    GameLoadingLayer* loading = reachOffer();
    ASSERT_TRUE(loading);
    UpdatePopup* offer = loading->updatePopup();
    EXPECT_EQ(offer->message()->string(), local("gameloadinglayer_006"));
    tapNode(offer->buttonSprite(UpdatePopup::kButton1Tag));
    client_->advance(0.5);
    EXPECT_EQ(loading->updatePopup(), offer);
    EXPECT_FALSE(offer->isClosing());
    EXPECT_EQ(requestsFor("/gameapi/Info.qf"), 0);
    EXPECT_EQ(driver::Client::currentScreen<GameLoadingLayer>(), loading);
}

TEST_F(StartupVersionGate, AChosenZoneMovesEveryAddressAndLoadsItsOwnTables) {
    // Zone 1, where the login leads, expects a newer client; zone 7 does not.
    setStatus(R"({"gameVersion": "101"})");
    setZones(R"({"zones": [{"id": "1", "name": "Dawn"}, {"id": "7", "name": "Dusk", "gameVersion": "100"},
                           {"id": "9", "name": "Night", "gameVersion": "100"}]})");
    GameLoadingLayer* loading = reachOffer();
    ASSERT_TRUE(loading);
    EXPECT_EQ(ex_nServerNo, 1);
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "1_hero.xml"));
    EXPECT_FALSE(std::filesystem::exists(client_->filesDirectory() / "7_hero.xml"));

    // Another zone: the list of three opens.
    tapNode(loading->updatePopup()->buttonSprite(UpdatePopup::kButton2Tag));
    ASSERT_TRUE(client_->waitUntil([&] { return loading->serverPopup() != nullptr; }, 5, "the zone list"));
    client_->advance(0.5);
    EXPECT_EQ(loading->updatePopup(), nullptr) << "the offer closed";
    ASSERT_EQ(ex_QuenGate.zones.size(), 3u);

    // Zone 7 is chosen and started.
    loading->serverPopup()->serverButtonTouched(7);
    ASSERT_EQ(loading->serverPopup()->selected(), 7);
    ASSERT_TRUE(loading->serverPopup()->startButton() && loading->serverPopup()->startButton()->isVisible());
    tapNode(loading->serverPopup()->startButton()->sprite());
    EXPECT_EQ(ex_nServerNo, 7);
    EXPECT_EQ(eng::Settings::shared().getInt("nServerNo", -1), 7);
    const std::string zone7 = server_->address() + "/zone/7";
    EXPECT_EQ(ex_strServerURL, zone7);
    EXPECT_EQ(ex_strAPIServerURL, zone7 + "/api.qf");
    EXPECT_EQ(ex_strXMLServerURL, zone7 + "/config/");
    EXPECT_EQ(ex_strInfoServerURL, zone7 + "/info.qf");
    // From a clean state, with one progress display.
    EXPECT_EQ(loading->statusText(), local("gameloadinglayer_009"));
    EXPECT_EQ(loading->percentageText(), "0%");
    const auto screen = client_->screen();
    EXPECT_EQ(std::count_if(screen.begin(), screen.end(),
                            [](const driver::ScreenItem& item) {
                                return item.name.ends_with("Game/loading_progressbar_point.png");
                            }),
              1);

    // The loading runs again on the same screen, against zone 7, and leads on: a new account creates its
    // character next, with the session it logged in with.
    EXPECT_TRUE(waitForScene(Scene::CharacterSelect, 60));
    EXPECT_EQ(requestsFor("/zone/7/info.qf"), 1);
    EXPECT_GE(requestsFor("/zone/7/config/templateXml.qf"), 1);
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "7_hero.xml"));
    EXPECT_EQ(requestsFor("/zone/9/info.qf"), 0);
}

}  // namespace
}  // namespace startup_tests
