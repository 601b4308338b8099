/*
 * Runs the whole generator over small content folders and looks at what appears in, stays in or
 * leaves the output folder. Each case writes an art.txt per area, generates, edits the lists and
 * generates again, so the later steps depend on what the earlier runs left behind. The report's
 * counts are checked beside the files themselves, because a run could get one right and the other
 * wrong.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "tools/Generator.h"

namespace {
namespace fs = std::filesystem;

class EngineAssetsGenerate : public ::testing::Test {
  protected:
    void SetUp() override {
        // The list folders must exist before write() is called, since an output file stream does
        // not create missing folders.
        fs::create_directories(root_ / "content/common");
        fs::create_directories(root_ / "content/village");
        options_.content = root_ / "content";
        options_.output = root_ / "assets";
    }

    void write(const std::string& list, const std::string& text) {
        // Opening the stream empties an older list, so each call replaces the whole text. The
        // temporary stream closes at the end of the statement, and the list is complete on disk
        // before the next generate().
        std::ofstream(root_ / "content" / list / "art.txt") << text;
    }

    // ctest runs the cases side by side, and other checkouts may too: a folder of this test's own.
    eng::test::TestDirectory folder_;
    // Initialised from folder_, so it has to stay declared after it.
    fs::path root_ = folder_.path();
    tools::GenerateOptions options_;
};

TEST_F(EngineAssetsGenerate, RemakesOnlyTheListsThatChanged) {
    write("common", "Common/a.png 20x20 panel\n");
    write("village", "Game/b.png 20x20 2x1 button\n");
    auto report = tools::generate(options_);
    ASSERT_TRUE(report.errors.empty());
    EXPECT_EQ(report.listsMade, 2);
    EXPECT_TRUE(fs::exists(options_.output / "Common/a.png"));
    EXPECT_TRUE(fs::exists(options_.output / "Game/b.png"));

    // Nothing was edited in between, so both lists must be recognised as already made.
    report = tools::generate(options_);
    EXPECT_EQ(report.listsMade, 0);
    EXPECT_EQ(report.listsUnchanged, 2);

    write("village", "Game/b.png 20x20 2x1 button tone=blue\n");
    report = tools::generate(options_);
    EXPECT_EQ(report.listsMade, 1);
    EXPECT_EQ(report.listsUnchanged, 1);

    // A file removed by hand is made again even though its list is the same.
    fs::remove(options_.output / "Common/a.png");
    report = tools::generate(options_);
    EXPECT_EQ(report.listsMade, 1);
    EXPECT_TRUE(fs::exists(options_.output / "Common/a.png"));
}

TEST_F(EngineAssetsGenerate, FilesThatNoListNamesAnyMoreAreRemoved) {
    write("common",
          "Common/a.png 20x20 panel\nCommon/old.png 20x20 panel\nUI/spin.sam 20x20 2x1 fill sections=spin:swing:1\n");
    write("village", "Game/b.png 20x20 panel\n");
    ASSERT_TRUE(tools::generate(options_).errors.empty());
    // No list names this file, so it stands for something a person put in the output folder.
    std::ofstream(options_.output / "Common/by-hand.png") << "kept";

    // A dropped line takes its file; a line that moved to another list keeps its file; the animation that
    // stays keeps its sheet.
    write("common", "Common/a.png 20x20 panel\nUI/spin.sam 20x20 2x1 fill sections=spin:swing:1\n");
    write("village", "Game/b.png 20x20 panel\nCommon/old.png 20x20 panel\n");
    auto report = tools::generate(options_);
    ASSERT_TRUE(report.errors.empty());
    EXPECT_TRUE(fs::exists(options_.output / "Common/old.png"));
    EXPECT_TRUE(fs::exists(options_.output / "UI/spin.sam"));
    EXPECT_TRUE(fs::exists(options_.output / "UI/spin.png"));
    EXPECT_EQ(report.filesRemoved, 0);

    write("village", "Game/b.png 20x20 panel\n");
    report = tools::generate(options_);
    EXPECT_EQ(report.filesRemoved, 1);
    EXPECT_FALSE(fs::exists(options_.output / "Common/old.png"));
    EXPECT_TRUE(fs::exists(options_.output / "Game/b.png"));

    // A list that is gone takes all its files, and a file no run made is left alone.
    fs::remove(root_ / "content/common/art.txt");
    report = tools::generate(options_);
    // The three are a.png, spin.sam and spin.png: an animation line makes its sheet as well as its
    // own file. old.png does not count, as the run before removed it.
    EXPECT_EQ(report.filesRemoved, 3);
    EXPECT_FALSE(fs::exists(options_.output / "Common/a.png"));
    EXPECT_FALSE(fs::exists(options_.output / "UI/spin.sam"));
    EXPECT_TRUE(fs::exists(options_.output / "Common/by-hand.png"));
    EXPECT_TRUE(fs::exists(options_.output / "Game/b.png"));
    // A further run finds nothing left to remove, so removed files are not counted twice.
    EXPECT_EQ(tools::generate(options_).filesRemoved, 0);
}

TEST_F(EngineAssetsGenerate, ABadLineStopsItsListAndNamesFileAndLine) {
    write("common", "Common/a.png 20x20 panel\n");
    write("village", "# village art\nGame/b.png 20x20 button\nGame/c.png 20 button\n");
    const auto report = tools::generate(options_);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].file, "content/village/art.txt");
    EXPECT_EQ(report.errors[0].line, 3);
    EXPECT_NE(report.errors[0].reason.find("cell size"), std::string::npos);
    EXPECT_EQ(report.listsMade, 1);
    EXPECT_FALSE(fs::exists(options_.output / "Game/b.png"));
    // The bad list is tried again next time instead of passing as unchanged.
    EXPECT_EQ(tools::generate(options_).errors.size(), 1u);
}

TEST_F(EngineAssetsGenerate, APathMadeByTwoAreasIsRefused) {
    write("common", "Common/a.png 20x20 panel\nEtc/bag.png 20x20 2x1 button\n");
    ASSERT_TRUE(tools::generate(options_).errors.empty());
    // The size differs from the first list's bag.png, but the path alone makes the clash. The
    // message names both places, and the refused list makes none of its files.
    write("village", "Game/b.png 20x20 panel\nEtc/bag.png 30x30 2x1 button\n");
    const auto report = tools::generate(options_);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].text(),
              "content/village/art.txt:2: 'Etc/bag.png' is already made by content/common/art.txt:2");
    EXPECT_FALSE(fs::exists(options_.output / "Game/b.png"));
}

TEST_F(EngineAssetsGenerate, CopiesTheGameFontUnderItsPackedName) {
    write("common", "Fonts/MSYHBD.TTF.mp3 font\nFonts/none.ttf font family=\"No Such Family\"\n");
    const auto report = tools::generate(options_);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].line, 2);
    EXPECT_NE(report.errors[0].reason.find("No Such Family"), std::string::npos);
    EXPECT_GT(fs::file_size(options_.output / "Fonts/MSYHBD.TTF.mp3"), 1'000'000u);
}

}  // namespace
