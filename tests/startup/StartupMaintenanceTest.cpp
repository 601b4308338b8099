// The maintenance notice: its period in the device's local time, its titles, and its only way out.
#include "StartupFixture.h"
#include "engine/render/Label.h"
#include "network/gate/QuenGateNetwork.h"
#include "startup/MainTenanceRootLayer.h"
#include "support/TextFormat.h"

namespace startup_tests {
namespace {

// Checks the maintenance notice in two steps. First maintenancePeriod is tested alone, with the
// offset passed in, so the results do not depend on the machine's time zone. Then the real screen
// is opened from the values in ex_QuenGateInfo, and its period text is compared with what the same
// function gives for the device's own offset.
TEST(StartupMaintenancePeriod, ShiftsBothTimesByTheDeviceOffset) {
    using Period = std::optional<std::array<int, 8>>;
    // The offset is in seconds. The eight numbers are month, day, hour and minute of the begin,
    // then the same of the end; year and seconds are dropped.
    struct Case {
        const char* begin;
        const char* end;
        std::int64_t offset;
        Period period;
    };
    // For example, 20:00 on 31 December plus 5 * 3600 seconds is 01:00 on 1 January, hence 1, 1,
    // 1, 0. One bad text is enough to lose the whole period, be it 13 digits instead of 14 or a
    // month 13.
    const Case cases[] = {
        {"20260301090000", "20260301120000", 8 * 3600, std::array{3, 1, 17, 0, 3, 1, 20, 0}},
        {"20260301090000", "20260301120000", 0, std::array{3, 1, 9, 0, 3, 1, 12, 0}},
        // Across the month and the year, and behind UTC.
        {"20261231200000", "20270101013000", 5 * 3600, std::array{1, 1, 1, 0, 1, 1, 6, 30}},
        {"20260301030000", "20260301040000", -5 * 3600, std::array{2, 28, 22, 0, 2, 28, 23, 0}},
        // Texts of another form show no period.
        {"2026030109000", "20260301120000", 0, std::nullopt},
        {"20260301090000", "2026-03-01 12:00", 0, std::nullopt},
        {"20261301090000", "20260301120000", 0, std::nullopt},
        {"", "", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainTenanceRootLayer::maintenancePeriod(c.begin, c.end, c.offset), c.period)
            << c.begin << " " << c.end;
    }
}

class StartupMaintenance : public StartupFixture {};

TEST_F(StartupMaintenance, TitlesByStyleAndTheCloseButtonQuits) {
    struct Case {
        const char* style;
        const char* titleKey;
    };
    // The third style is an unknown one: the notice still opens, with an empty title.
    for (const Case& c :
         {Case{"regular", "maintencescene_000"}, Case{"temporary", "maintencescene_001"}, Case{"other", ""}}) {
        SCOPED_TRACE(c.style);
        start();
        // The values are filled in before the scene is made, since the notice takes its title and
        // period from them.
        ex_QuenGateInfo.maintenanceStyle = c.style;
        ex_QuenGateInfo.maintenanceBegin = "20260301090000";
        ex_QuenGateInfo.maintenanceEnd = "20260301120000";
        eng::Director::instance().replaceScene(MainTenanceRootLayer::scene());
        auto* notice = client_->waitForScreen<MainTenanceRootLayer>(1);
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->title()->string(), *c.titleKey ? local(c.titleKey) : std::string());
        // The offset comes from the device here, so the expected text fits any time zone the test
        // runs in.
        const auto period = MainTenanceRootLayer::maintenancePeriod("20260301090000", "20260301120000",
                                                                    MainTenanceRootLayer::deviceUtcOffset());
        // Stops here if there is no period, because the next line dereferences it.
        ASSERT_TRUE(period);
        const auto& p = *period;
        EXPECT_EQ(notice->period()->string(),
                  support::formatText(local("maintencescene_002"), p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]));

        // The close button leaves at once, without asking; the back key only offers to leave.
        ASSERT_TRUE(client_->tapImage("Common/common_close_button.png"));
        EXPECT_TRUE(client_->host().quitRequested());
        client_->pressBack();
        client_->advance(0.5);
        EXPECT_TRUE(notice->isEndPopupOpen());
        EXPECT_EQ(driver::Client::currentScreen<MainTenanceRootLayer>(), notice);
        // Each style gets a new client, so an open exit popup or a quit request does not carry
        // over into the next round.
        client_.reset();
    }
}

}  // namespace
}  // namespace startup_tests
