// Journeys of a player from a fresh install, through the real client, its publisher stand-in and the local
// server: maintenance, then a recommended and a needed update.
#include "StartupFixture.h"
#include "engine/render/Label.h"
#include "startup/IntroRootLayer.h"
#include "startup/MainTenanceRootLayer.h"
#include "startup/UpdateRootLayer.h"

namespace startup_tests {
namespace {

class StartupGateJourney : public StartupFixture {
  protected:
    bool waitForUpdatePopup(UpdateRootLayer::UpdateMode mode) {
        return client_->waitUntil(
            [&] {
                auto* gate = driver::Client::currentScreen<UpdateRootLayer>();
                return gate && gate->updateMode() == mode && gate->updatePopup();
            },
            5, "the update popup");
    }
    void tapPopupButton(int tag) {
        tapNode(driver::Client::currentScreen<UpdateRootLayer>()->updatePopup()->buttonSprite(tag));
    }
};

TEST_F(StartupGateJourney, MaintenanceThenARecommendedAndANeededUpdate) {
    // The servers are under maintenance: a fresh install sees the logos, the intro and the notice.
    setStatus(R"({"clientStatus": "service", "maintenanceStyle": "temporary",
                  "maintenanceBegin": "20260101020000", "maintenanceEnd": "20260101060000"})");
    start(false);
    ASSERT_TRUE(client_->waitForScreen<IntroRootLayer>(3));
    auto* notice = client_->waitForScreen<MainTenanceRootLayer>(5);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title()->string(), local("maintencescene_001"));
    EXPECT_FALSE(notice->period()->string().empty());
    EXPECT_TRUE(eng::Settings::shared().getBool("bIntro", false));
    ASSERT_TRUE(client_->tapImage("Common/common_close_button.png"));
    EXPECT_TRUE(client_->host().quitRequested());

    // Maintenance is over and the publisher recommends an update: "Later" plays on, to the login.
    setStatus(R"({"maintenanceStyle": "none"})");
    start(true);
    client_->java().failNext("pelkCheckUpdateSDK", 2);
    ASSERT_TRUE(waitForUpdatePopup(UpdateRootLayer::UpdateMode::Recommended));
    tapPopupButton(UpdatePopup::kButton2Tag);
    EXPECT_TRUE(waitForScene(Scene::Login, 2));
    EXPECT_FALSE(called("pelkStartUpdate"));

    // An update is needed: updating runs the SDK's update, which ends by starting the gate over; the
    // publisher no longer asks, and the login follows.
    start(true);
    client_->java().failNext("pelkCheckUpdateSDK", 1);
    ASSERT_TRUE(waitForUpdatePopup(UpdateRootLayer::UpdateMode::Needed));
    UpdateRootLayer* before = driver::Client::currentScreen<UpdateRootLayer>();
    tapPopupButton(UpdatePopup::kButton1Tag);
    ASSERT_TRUE(client_->waitUntil(
        [&] {
            auto* gate = driver::Client::currentScreen<UpdateRootLayer>();
            return gate && gate != before;
        },
        3, "the gate to start over"));
    EXPECT_TRUE(called("pelkStartUpdate"));
    EXPECT_TRUE(waitForScene(Scene::Login, 3));
    EXPECT_EQ(gateRequests(), 4) << "once per start, and once more after the update";
}

}  // namespace
}  // namespace startup_tests
