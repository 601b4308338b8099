/*
 * Puts in a sink that collects level and text, logs at two levels, then restores the former sink
 * and checks that later lines stay out.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"

TEST(EngineLog, SinkReceivesFormattedLinesAndCanBeRestored) {
    std::vector<std::string> lines;
    eng::LogSink previous = eng::setLogSink([&](eng::LogLevel level, std::string_view text) {
        lines.push_back(std::to_string(static_cast<int>(level)) + ":" + std::string(text));
    });
    eng::log("SceneManager Stack is overflow!!");
    eng::logError("missing image {}", "Common/none.png");
    // The sink refers to lines, so it must go first.
    eng::setLogSink(std::move(previous));
    eng::log("not captured");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1:SceneManager Stack is overflow!!");
    EXPECT_EQ(lines[1], "3:missing image Common/none.png");
}
