/*
 * Checks how tools::parseAssetList turns the text of an asset list into lines and errors. Each
 * test passes a file name and the list's text, then reads the two vectors of the result: lines for
 * what was understood, errors for what was refused. A refused line is expected to leave its
 * neighbours intact, so both vectors matter even when there is an error. The first three tests
 * carry their text in the source, while the last one reads the real content/common/art.txt below
 * SOLVANE_SOURCE_ROOT and pins sizes in it.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tools/AssetList.h"

namespace {

// The reason is searched for inside the message, so the wording around that part can change
// without touching the row.
struct BadLine {
    const char* text;
    const char* reason;  // a part of the expected reason
};

// Each row must break exactly one rule: the test expects a single error, so a text that set off a
// second one would fail even with the right reason first.
TEST(EngineAssetsList, BadLinesGiveFileLineAndReason) {
    // Some rows depend on arithmetic across several words of the line. With 4000x10 cells in a 2x1
    // sheet, one cell fits but the sheet is 2 * 4000 = 8000 wide, over the 4096 limit. With
    // chars=./0 there are 3 glyphs for 4 * 1 = 4 cells.
    const BadLine cases[] = {
        {"Common/a.png 10x10 sparkle", "unknown look 'sparkle'"},
        {"Common/a.png tenxten panel", "expected a cell size WxH"},
        {"Common/a.png 0x10 panel", "expected a cell size WxH"},
        {"Common/a.png 10x10 2x1", "expected a look"},
        {"Common/a.png 4000x10 2x1 panel", "larger than 4096x4096"},
        {"Common/a.png 10x10 panel colour=red", "unknown option 'colour'"},
        {"Common/a.png 10x10 panel tone=mauve", "unknown tone 'mauve'"},
        {"Common/a.png 10x10 panel tone=", "option 'tone' has no value"},
        {"Common/a.png 10x10 panel tone=red tone=blue", "option 'tone' is given twice"},
        {"Common/a.png 10x10 panel stray", "unexpected word 'stray'"},
        {"Common/a.png 10x10 panel text=\"open", "unclosed quote"},
        {"/etc/a.png 10x10 panel", "the path must be relative"},
        {"Common/../../a.png 10x10 panel", "'..' part"},
        {"Common/a b.png 10x10 panel", "the path must end in"},
        {"Common/a$.png 10x10 panel", "the character '$'"},
        {"Common/a.bmp 10x10 panel", "the path must end in"},
        {"Common/a_%d.png 10x10 panel", "needs numbers=FROM-TO"},
        {"Common/a.png 10x10 panel numbers=1-3", "needs numbers=FROM-TO"},
        {"Common/a_%d.png 10x10 panel numbers=5-1", "numbers= takes FROM-TO"},
        {"Common/a_%d_%d.png 10x10 panel numbers=1-2", "at most one %d"},
        {"Common/a_%s.png 10x10 panel", "only as %d"},
        {"Dungeon/n.png 14x16 4x1 digits chars=./0", "chars= has 3 glyphs but the sheet has 4 cells"},
        {"Dungeon/n.png 14x16 4x1 digits", "needs chars="},
        {"UI/a.sam 10x10 picture", "needs sections="},
        {"UI/a.sam 10x10 picture sections=start", "not name:motion:seconds"},
        {"UI/a.sam 10x10 picture sections=start:dance:1", "unknown motion 'dance'"},
        {"UI/a.sam 10x10 picture sections=start:bob:0", "above 0 and up to 60"},
        {"UI/a.sam 10x10 picture sections=start:bob:1,start:swing:1", "empty or repeated"},
        {"Common/a.png 10x10 picture sections=start:bob:1", "belongs to .sam lines only"},
        {"Sound/a.mp3 click", "expected a length"},
        {"Sound/a.mp3 0s click", "expected a length"},
        {"Sound/a.mp3 0.2s roar", "expected a sound"},
        {"Sound/a.mp3 0.2s click pitch=9", "pitch is a factor"},
        {"Fonts/a.TTF.mp3 0.2s click", "a font line reads"},
        {"Common/a.png 10x10 shade alpha=150", "alpha is a percentage"},
        {"Common/a.png 10x10 title inset=95", "inset is a percentage"},
        {"UI/a.sam 10x10 glow offset=3 sections=start:bob:1", "offset is X:Y"},
        {"UI/a.sam 10x10 glow offset=3:up sections=start:bob:1", "offset is X:Y"},
        {"Common/a.png 10x10 glow offset=3:4", "belongs to .sam lines only"},
    };
    for (const auto& bad : cases) {
        // Two good lines around the bad one: the error names the bad line's own number.
        const std::string text = std::string("# comment\nCommon/ok.png 10x10 panel\n") + bad.text + "\n";
        const tools::AssetList list = tools::parseAssetList("content/test/art.txt", text);
        // An ASSERT, because errors[0] is read right below. It ends the whole test, so the rows
        // after a failing one are not tried.
        ASSERT_EQ(list.errors.size(), 1u) << bad.text;
        EXPECT_EQ(list.errors[0].file, "content/test/art.txt");
        EXPECT_EQ(list.errors[0].line, 3) << bad.text;
        EXPECT_NE(list.errors[0].reason.find(bad.reason), std::string::npos)
            << bad.text << " gave: " << list.errors[0].reason;
        // Only Common/ok.png may remain: a refused line must not leave a half-read entry behind.
        EXPECT_EQ(list.lines.size(), 1u) << bad.text;
    }
}

// A family claims each path it expands to, not just its pattern. numbers=1-3 makes x_1, x_2 and
// x_3, so the plain x_2 further down collides with it.
TEST(EngineAssetsList, ErrorTextAndRepeatedPaths) {
    const auto list = tools::parseAssetList("content/a/art.txt",
                                            "Common/x_%d.png 10x10 panel numbers=1-3\n"
                                            "\n"
                                            "Common/x_2.png 10x10 panel\n");
    ASSERT_EQ(list.errors.size(), 1u);
    // The blank line is counted too, hence 3. The file, the line and the reason are joined by
    // text() in this form.
    EXPECT_EQ(list.errors[0].text(), "content/a/art.txt:3: 'Common/x_2.png' is already made by an earlier line");
}

// The first line is indented and ends in a carriage return as well as a newline; neither may turn
// it into an asset line or an error.
TEST(EngineAssetsList, ReadsFamiliesCellsQuotedTextAndComments) {
    const auto list =
        tools::parseAssetList("art.txt",
                              "  # a comment line\r\n"
                              "Common/info_%d.png 60x60 picture numbers=1-3,7 pictures=🧙,🧝   # trailing comment\n"
                              "Common/button.png 132x60 3x1 button tone=blue text=\"Buy now\"\n"
                              "Sound/tap.mp3 0.1s click pitch=1.5\n"
                              "Fonts/MSYHBD.TTF.mp3 font\n"
                              "UI/x.sam 40x40 4x1 picture sections=start1:walk:2,stop:hold:0.5\n");
    // The streamed message is evaluated only when the assertion fails, so errors[0] is not touched
    // while the vector is empty.
    ASSERT_TRUE(list.errors.empty()) << list.errors[0].text();
    ASSERT_EQ(list.lines.size(), 5u);
    const auto& family = list.lines[0];
    EXPECT_EQ(family.line, 2);
    EXPECT_EQ(family.kind, tools::AssetKind::Image);
    // Both ends of a range belong to it, and single numbers can follow: 1-3,7 becomes 1, 2, 3, 7.
    EXPECT_EQ(family.numbers, (std::vector<int>{1, 2, 3, 7}));
    // The argument is an index into numbers, not the number itself: index 3 holds 7, which
    // replaces %d.
    EXPECT_EQ(family.outputPath(3), "Common/info_7.png");
    // The second picture must come out without the spaces and the comment that follow it on the
    // line.
    EXPECT_EQ(family.listOption("pictures"), (std::vector<std::string>{"🧙", "🧝"}));
    const auto& button = list.lines[1];
    EXPECT_EQ(button.cellWidth, 132);
    EXPECT_EQ(button.cellHeight, 60);
    EXPECT_EQ(button.columns, 3);
    EXPECT_EQ(button.rows, 1);
    EXPECT_EQ(button.look, "button");
    // The quotes hold the two words together as one value and are not part of it.
    EXPECT_EQ(button.option("text"), "Buy now");
    EXPECT_EQ(list.lines[2].kind, tools::AssetKind::Sound);
    EXPECT_DOUBLE_EQ(list.lines[2].seconds, 0.1);
    EXPECT_EQ(list.lines[3].kind, tools::AssetKind::Font);
    EXPECT_EQ(list.lines[4].kind, tools::AssetKind::Animation);
    EXPECT_EQ(list.lines[4].cellCount(), 4);
}

}  // namespace

namespace {

// The shared widgets' list keeps the sizes that the screens' layouts and hit boxes are built on.
TEST(EngineAssetsList, TheCommonListKeepsTheKnownSizes) {
    std::ifstream in(SOLVANE_SOURCE_ROOT "/content/common/art.txt");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that cannot be opened gives an empty text here, not an error of its own.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto list = tools::parseAssetList("content/common/art.txt", text);
    ASSERT_TRUE(list.errors.empty()) << list.errors[0].text();
    // Compares the path as written in the list, so a family is found by its pattern with %d, not
    // by one of its files. The pointer leads into list.lines and is valid as long as list is.
    auto find = [&](std::string_view path) -> const tools::AssetLine* {
        for (const auto& line : list.lines) {
            if (line.path == path) {
                return &line;
            }
        }
        return nullptr;
    };
    // There is no field for rows, since each sheet in the table is one row high; the loop checks
    // that as a constant.
    struct Known {
        const char* path;
        int cellWidth, cellHeight, columns;
    };
    const Known known[] = {
        {"Common/common_button.png", 132, 60, 2},
        {"Common/common_close_button.png", 46, 46, 2},
        {"Common/common_chat_window_back.png", 100, 100, 1},
        {"Common/common_icon_small.png", 30, 30, 16},
        {"Common/common_icon.png", 50, 50, 16},
        {"Common/common_icon_big.png", 60, 60, 16},
        {"Dungeon/combat_number.png", 14, 16, 12},
        {"Common/common_character_info_vip.png", 110, 30, 16},
        {"Etc/dungeon_strong_button_simple.png", 60, 60, 2},  // the narrow forms are 60 wide
        {"Airships/ruin_plunder_efficiency.png", 60, 60, 2},
    };
    for (const auto& k : known) {
        const auto* line = find(k.path);
        ASSERT_NE(line, nullptr) << k.path;
        EXPECT_EQ(line->cellWidth, k.cellWidth) << k.path;
        EXPECT_EQ(line->cellHeight, k.cellHeight) << k.path;
        EXPECT_EQ(line->columns, k.columns) << k.path;
        EXPECT_EQ(line->rows, 1) << k.path;
    }
    // The 12 glyphs, a dot, a slash and ten digits, match the 12 columns pinned above, one glyph
    // to a cell.
    EXPECT_EQ(find("Dungeon/combat_number.png")->option("chars"), "./0123456789");
    // The drifting cloud must stay under 320 high, or its random start height has no range.
    EXPECT_LT(find("Dungeon/dungeon_map_cloud.png")->cellHeight, 320);
    const auto* npc = find("NPCAnimation/quest_character_large_%d_talk.sam");
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->numbers.front(), 0);
    EXPECT_EQ(npc->numbers.back(), 13);
    // With the colon the whole section name has to match, so a section called start10 would not
    // do.
    EXPECT_NE(npc->option("sections").find("start1:"), std::string::npos);
}

}  // namespace
