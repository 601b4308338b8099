#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Notifications.h"
#include "engine/Platform.h"

TEST(EngineClock, TestsReplaceTheClockTheTimeZoneAndTheRandomSource) {
    // The clock counts milliseconds. The extra 500 show that nowSeconds() rounds down, and the
    // advance of 86'400'000 is exactly one day.
    auto stepped = std::make_shared<eng::ManualClock>(1'700'000'000'500);
    auto previousClock = eng::setClock(stepped);
    auto previousZone = eng::setTimeZone(std::make_shared<eng::FixedTimeZone>(9 * 3600));
    auto previousRandom = eng::setRandom(std::make_shared<eng::Random48>(42));
    EXPECT_EQ(eng::clock().nowSeconds(), 1'700'000'000);
    stepped->advance(86'400'000);
    EXPECT_EQ(eng::clock().nowSeconds(), 1'700'086'400);
    EXPECT_EQ(eng::timeZone().utcOffsetSeconds(0), 9 * 3600);
    const double first = eng::random().nextDouble();
    eng::random().seed(42);
    // Seeding again restarts the sequence, so the first number comes back exactly.
    EXPECT_EQ(eng::random().nextDouble(), first);

    eng::setClock(nullptr);
    eng::setTimeZone(std::move(previousZone));
    eng::setRandom(std::move(previousRandom));
    EXPECT_GT(eng::clock().nowSeconds(), 1'700'000'000);  // the system's again
    // One millisecond before the epoch belongs to second -1; division that cuts toward zero would
    // give 0.
    EXPECT_EQ(eng::ManualClock(-1).nowSeconds(), -1);
}

TEST(EngineClock, TheRandomSourceRollsAsTheCLibraryDoesForTheSameSeed) {
    eng::Random48 ours(1'234'567);
    srand48(1'234'567);
    for (int i = 0; i < 5; ++i) {
        // Doubles and integers are drawn in turn from one state on both sides. If either kind of
        // draw moved the state differently from the C library, the pairs after it would differ.
        EXPECT_EQ(ours.nextDouble(), drand48());
        EXPECT_EQ(ours.nextInt(), lrand48());
    }
    for (int i = 0; i < 1000; ++i) {
        // Both ends belong to the range, and equal ends, as below, leave one possible value.
        const int32_t roll = ours.nextInRange(-3, 3);
        ASSERT_GE(roll, -3);
        ASSERT_LE(roll, 3);
    }
    EXPECT_EQ(ours.nextInRange(5, 5), 5);
}

TEST(EnginePlatform, TheMessageBoxReturnsAtOnceAndIsLogged) {
    struct Host : eng::Platform {
        std::vector<std::string> shown;
        void showMessageBox(std::string_view title, std::string_view message) override {
            shown.push_back(std::string(title) + "|" + std::string(message));
        }
        void openTextInput(const eng::TextInputRequest&, eng::TextInputClient&) override {}
        void closeTextInput() override {}
        std::string writableDirectory() const override { return "/tmp/"; }
        eng::Size windowSize() const override { return {800, 480}; }
        std::string language() const override { return "en"; }
    } host;
    std::vector<std::string> lines;
    auto previous = eng::setLogSink([&](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    eng::messageBox("Error", "table 3 failed");  // no platform yet: logged only
    eng::setPlatform(&host);
    eng::messageBox("Error", "table 4 failed");
    eng::messageBox("Error", "table 5 failed");  // a second one while the first is still up
    eng::setPlatform(nullptr);
    eng::setLogSink(std::move(previous));
    EXPECT_EQ(host.shown, (std::vector<std::string>{"Error|table 4 failed", "Error|table 5 failed"}));
    // Three lines but only two boxes: the log gets every message, with or without a platform.
    EXPECT_EQ(lines.size(), 3u);
}

using EngineNotifications = EngineTest;

TEST_F(EngineNotifications, ObserversHearInOrderAndANodesObservationsEndWithIt) {
    auto& center = eng::NotificationCenter::instance();
    std::vector<std::string> heard;
    int plain = 0;
    center.addObserver(&plain, "event_come_to_foreground", [&](eng::Ref*) { heard.push_back("plain"); });
    // The same observer and name again: the first registration stays and this one is ignored, so
    // "twice" is not heard.
    center.addObserver(&plain, "event_come_to_foreground", [&](eng::Ref*) { heard.push_back("twice"); });
    auto scene = runScene();
    auto node = eng::Node::create();
    scene->addChild(node);
    center.addObserver(*node, "event_come_to_foreground", [&](eng::Ref*) {
        // Removing the node drops the scene's hold and the reset drops the test's. The closure
        // that is running belongs to this observation, so the node and the closure must last until
        // the call returns.
        heard.push_back("node");
        node->removeFromParent();
        node.reset();  // the last holder goes; the node lives until this call ends
    });
    center.post("event_come_to_foreground");
    center.post("event_come_to_foreground");
    center.post("other");
    center.removeAllObservers(&plain);
    center.post("event_come_to_foreground");
    // The first post gives "plain" and "node", the second only "plain" since the node is gone.
    // "other" has no observer, and the last post comes after plain was removed.
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "node", "plain"}));
}
