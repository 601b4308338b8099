/*
 * Takes asset-list text through the parser, the animation writer and the engine's own animation
 * reader, then checks the keys that come out. Nothing is drawn and no file is written; the
 * animation text passes straight from writer to reader, so a format the two sides disagree on
 * fails here.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/AnimationData.h"
#include "tools/AnimationWriter.h"
#include "tools/AssetList.h"

namespace {

// Every motion the lists can ask for gives a file the engine reads, and its frames really change.
TEST(EngineAssetsAnimation, GeneratedSectionsParseAndMove) {
    for (const auto motion : tools::motions()) {
        // The "%d" in the path is filled from numbers=3, which is why the sheet is expected as
        // a_3.png. Both sections use the motion under test, but the trailing ":2" ties the second
        // one to cell 2.
        const std::string text =
            "UI/a_%d.sam 80x60 4x1 picture numbers=3 picture=🐉 sections=start:" + std::string(motion) +
            ":1.5,still:" + std::string(motion) + ":0.5:2\n";
        const auto list = tools::parseAssetList("art.txt", text);
        ASSERT_TRUE(list.errors.empty()) << list.errors[0].text();
        eng::AnimationParseError error;
        const auto data = eng::parseAnimation(tools::animationText(list.lines[0], 0), &error);
        ASSERT_TRUE(data) << motion << " line " << error.line << ": " << error.reason;
        EXPECT_EQ(data->size.width, 80);
        ASSERT_EQ(data->sheets.size(), 1u);
        EXPECT_EQ(data->sheets[0].path, "UI/a_3.png");
        EXPECT_EQ(data->sheets[0].columns, 4);
        const auto* start = data->section("start");
        ASSERT_NE(start, nullptr);
        EXPECT_FLOAT_EQ(start->duration, 1.5f);
        std::set<std::string> poses;
        // Steps of 0.05 s give about thirty samples. The cell is part of each pose, so a motion
        // that never shifts the picture still gives several poses as its cells change.
        for (float t = 0; t <= 1.5f; t += 0.05f) {
            const auto k = start->layers.at(0).sample(t);
            poses.insert(std::to_string(k.cell) + " " + std::to_string(k.x) + " " + std::to_string(k.y) + " " +
                         std::to_string(k.scaleX) + " " + std::to_string(k.rotation) + " " + std::to_string(k.alpha));
        }
        EXPECT_GE(poses.size(), 4u) << motion;  // even "hold" flips through the four cells
        // A section bound to one cell shows only that cell.
        for (const auto& key : data->section("still")->layers.at(0).keys) {
            EXPECT_EQ(key.cell, 2) << motion;
        }
    }
}

// An offset moves every key of every section by the same pixels, and nothing else of them.
TEST(EngineAssetsAnimation, AnOffsetMovesEveryKey) {
    const auto plain = tools::parseAssetList("art.txt", "UI/a.sam 80x60 glow sections=start:rise:1,still:hold:0.5\n");
    // Only the offset differs from the plain line. One section moves and one holds still, so the
    // shift is checked on both kinds.
    const auto moved =
        tools::parseAssetList("art.txt", "UI/a.sam 80x60 glow offset=-84:-110 sections=start:rise:1,still:hold:0.5\n");
    ASSERT_TRUE(plain.errors.empty() && moved.errors.empty());
    const auto a = eng::parseAnimation(tools::animationText(plain.lines[0], 0), nullptr);
    const auto b = eng::parseAnimation(tools::animationText(moved.lines[0], 0), nullptr);
    ASSERT_TRUE(a && b);
    for (const char* name : {"start", "still"}) {
        const auto& keys = a->section(name)->layers.at(0).keys;
        const auto& shifted = b->section(name)->layers.at(0).keys;
        // Equal counts must hold before the loop, which uses one index for both key lists.
        ASSERT_EQ(keys.size(), shifted.size()) << name;
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_FLOAT_EQ(shifted[i].x, keys[i].x - 84) << name << " " << i;
            EXPECT_FLOAT_EQ(shifted[i].y, keys[i].y - 110) << name << " " << i;
            EXPECT_FLOAT_EQ(shifted[i].alpha, keys[i].alpha) << name << " " << i;
        }
    }
}

}  // namespace
