// The loading's own small rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "startup/loading/GameLoadingLayer.h"

namespace {

// Runs eventImagePath over a table of addresses and checks that the part after the last slash is
// kept under Event/.
TEST(StartupLoading, AnEventBannerIsKeptUnderItsPlainFileNameOnly) {
    struct Case {
        const char* address;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"http://cdn.example/a/b/banner1.png", "Event/banner1.png"},
        {"banner2.png", "Event/banner2.png"},
        {"http://cdn.example/a/..", std::nullopt},
        {"http://cdn.example/a/.", std::nullopt},
        {"http://cdn.example/a/", std::nullopt},
        {"http://cdn.example/a/bad\nname.png", std::nullopt},
    };
    // The address is printed on failure, since the loop gives no other hint which row broke.
    for (const Case& c : cases) {
        EXPECT_EQ(eventImagePath(c.address), c.path) << c.address;
    }
}

}  // namespace
