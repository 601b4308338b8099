/*
 * Checks what the engine keeps on disk: the settings store, file lookup over search paths, and the
 * atomic writer. Every test works in a TempFolder of its own, and results are confirmed by opening
 * the file again or listing the folder, so a value held only in memory or a forgotten temporary
 * would show. Atomic writes go to a temporary beside the target that is renamed over it on commit.
 * The shared settings, the platform and the stage hook are global to the process, so the tests
 * that set them also reset them.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"
#include "engine/Platform.h"
#include "engine/Settings.h"

namespace fs = std::filesystem;
using eng::FileUtils;
using eng::Settings;

namespace {

// A fresh folder per test, removed afterwards.
class TempFolder {
  public:
    // Suite, test name and process id make the path unique among tests and among test programs
    // running side by side. A folder left by an earlier run with the same id is cleared first.
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / (std::string("solvane-") + test->test_suite_name() + "-" + test->name() +
                                             "-" + std::to_string(getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    // Parent folders are made as needed, so a name may hold slashes. The stream is a temporary, so
    // the content is flushed and closed when the statement ends.
    void write(const std::string& name, const std::string& content) const {
        fs::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << content;
    }

  private:
    fs::path path_;
};

}  // namespace

TEST(EngineSettings, EveryTypeSurvivesReopeningAndMismatchesGiveTheFallback) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings";
    {
        // The inner scope destroys this store before the second one opens, so the checks below can
        // only be met from the file.
        Settings settings(file);
        EXPECT_TRUE(settings.getBool("bBgm", true));  // a fresh install
        settings.setBool("bBgm", false);
        settings.setInt("nServerNo", -7);
        settings.setInt64("gold", 9'000'000'000'123LL);
        // Read back with exact equality, so the stored form has to keep every bit of the float.
        settings.setFloat("volume", 0.1f);
        // Tab and line break separate fields and entries in the file, and the backslash starts an
        // escape. All three must be escaped on writing and restored on reading.
        settings.setString("strAreaCode", "tab\tnew\nline\\ and 한국");
        settings.setString("gone", "x");
        settings.remove("gone");
    }
    Settings settings(file);
    EXPECT_FALSE(settings.getBool("bBgm", true));
    EXPECT_EQ(settings.getInt("nServerNo"), -7);
    // An int may be read as an int64 because it fits. The other way is checked by value:
    // 9'000'000'000'123 is past the int range and gives the fallback.
    EXPECT_EQ(settings.getInt64("nServerNo"), -7);
    EXPECT_EQ(settings.getInt64("gold"), 9'000'000'000'123LL);
    EXPECT_EQ(settings.getInt("gold", 5), 5);  // does not fit
    EXPECT_EQ(settings.getFloat("volume"), 0.1f);
    EXPECT_EQ(settings.getString("strAreaCode"), "tab\tnew\nline\\ and 한국");
    EXPECT_FALSE(settings.contains("gone"));
    // A string is not parsed into a number, nor a number turned into text; either way the caller's
    // fallback is returned.
    EXPECT_EQ(settings.getInt("strAreaCode", 3), 3);
    EXPECT_EQ(settings.getString("nServerNo", "none"), "none");
    // Only the file itself is left: the temporary was renamed over it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(EngineSettings, ADamagedFileGivesTheDefaults) {
    // The format is a header line with a version, then one line per entry: type letter, key and
    // value, split by tabs and closed by a line break.
    const std::string good = "solvane-settings 1\ni\tnServerNo\t3\n";
    const std::string damaged[] = {
        "",                                              // empty
        "\x89PNG\r\n\x1a\n",                             // another kind of file
        "solvane-settings 1\ni\tnServerNo\t3",           // cut short in the last line
        "solvane-settings 1\ni\tnServerNo\t3x\n",        // not a number
        "solvane-settings 1\nq\tnServerNo\t3\n",         // no such type
        "solvane-settings 1\nb\tbBgm\t2\n",              // not a bool
        "solvane-settings 1\ns\tkey\tbad escape \\q\n",  // unknown escape
        "solvane-settings 1\ns\t\tvalue\n",              // no key
        "solvane-settings 2\ni\tnServerNo\t3\n",         // a format this build does not know
    };
    TempFolder folder;
    folder.write("good", good);
    // The undamaged text is read first. Without this, the fallbacks below could also come from a
    // store that reads nothing.
    EXPECT_EQ(Settings(folder.path() / "good").getInt("nServerNo", -1), 3);
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content);
        folder.write("settings", content);
        Settings settings(folder.path() / "settings");
        // One bad line discards the whole file. The entry cut short still reads as 3, yet the
        // missing line break at its end makes it count as damaged.
        EXPECT_EQ(settings.getInt("nServerNo", -1), -1);
        EXPECT_TRUE(settings.getBool("bBgm", true));
        // And it can be written again.
        EXPECT_TRUE(settings.setInt("nServerNo", 4));
        // A second store reads the file while the first is still open, so setInt has to reach the
        // disk before it returns, not when the store is destroyed.
        EXPECT_EQ(Settings(folder.path() / "settings").getInt("nServerNo"), 4);
    }
}

TEST(EngineSettings, ThreadsWriteAtOnceWithoutLosingKeys) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings";
    {
        Settings settings(file);
        std::vector<std::thread> threads;
        // Four threads with 25 keys each. No two share a key, so each must read its own value
        // straight back, and all 100 must be in the file afterwards.
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&settings, t] {
                for (int i = 0; i < 25; ++i) {
                    const std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
                    settings.setInt(key, i);
                    EXPECT_EQ(settings.getInt(key, -1), i);
                }
            });
        }
        for (auto& thread : threads) {
            // The threads hold a reference to settings, so they must end before the scope destroys
            // it.
            thread.join();
        }
    }
    Settings reread(file);
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 25; ++i) {
            EXPECT_EQ(reread.getInt("k" + std::to_string(t) + "_" + std::to_string(i), -1), i);
        }
    }
}

TEST(EngineFiles, TheFirstSearchPathThatHasTheFileWins) {
    TempFolder folder;
    folder.write("files/Common/a.png", "downloaded");
    folder.write("assets/Common/a.png", "packed");
    folder.write("assets/Common/b.png", "packed b");
    FileUtils files;
    files.setSearchPaths({(folder.path() / "assets").string()});
    // Put in front of the path set above, so "files" is asked before "assets". A name found only
    // in "assets", such as b.png, still resolves.
    files.addSearchPath((folder.path() / "files").string(), /*first=*/true);
    EXPECT_EQ(files.readText("Common/a.png"), "downloaded");
    EXPECT_EQ(files.readText("Common/b.png"), "packed b");
    EXPECT_EQ(files.fullPathFor("Common/b.png"), (folder.path() / "assets/Common/b.png").string());
    EXPECT_FALSE(files.readBytes("Common/none.png"));
    EXPECT_EQ(files.fullPathFor("Common"), "");  // a folder is no file
    const std::string absolute = (folder.path() / "assets/Common/a.png").string();
    // An absolute path skips the search order, so it reaches the copy that the search would hide.
    EXPECT_EQ(files.readText(absolute), "packed");
    auto bytes = files.readBytes("Common/a.png");
    ASSERT_TRUE(bytes);
    // "downloaded" has 10 bytes and "packed" has 6, so the size also tells which copy was read.
    EXPECT_EQ(bytes->size(), 10u);
}

TEST(EngineFiles, TheWritablePathIsASettingThatDefaultsToThePlatformsFolder) {
    struct Host : eng::Platform {
        void showMessageBox(std::string_view, std::string_view) override {}
        void openTextInput(const eng::TextInputRequest&, eng::TextInputClient&) override {}
        void closeTextInput() override {}
        std::string writableDirectory() const override { return "/data/solvane"; }
        eng::Size windowSize() const override { return {}; }
        std::string language() const override { return "en"; }
    } host;
    FileUtils files;
    eng::setPlatform(&host);
    // Nothing has been set yet, so the platform is asked. The closing slash is added to its
    // answer, and to a path set by hand, so callers can append a name directly.
    EXPECT_EQ(files.writablePath(), "/data/solvane/");
    files.setWritablePath("/tmp/other");
    EXPECT_EQ(files.writablePath(), "/tmp/other/");
    // host is a local object and the platform is kept as a pointer, so it is taken out before the
    // test ends.
    eng::setPlatform(nullptr);

    TempFolder folder;
    const fs::path target = folder.path() / "Event" / "banner.png";
    // The "Event" folder does not exist yet; the write creates it. The second write replaces the
    // file, and the count below shows that neither left a temporary.
    EXPECT_TRUE(FileUtils::writeAtomically(target, std::string_view("new")));
    EXPECT_TRUE(FileUtils::writeAtomically(target, std::string_view("newer")));
    EXPECT_EQ(files.readText(target.string()), "newer");
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

TEST(EngineSettings, TheSharedStoreKeepsItsIdentityWhenOpenedElsewhere) {
    TempFolder folder;
    Settings::openShared(folder.path() / "first");
    Settings& shared = Settings::shared();
    shared.setString("strAreaCode", "north");
    Settings::openShared(folder.path() / "second");
    // Opening another file changes the content and not the object, so references taken earlier
    // stay valid and now see the second file, which lacks the key.
    EXPECT_EQ(&Settings::shared(), &shared);
    EXPECT_FALSE(shared.contains("strAreaCode"));
    shared.reopen(folder.path() / "first");
    // The value had been written to the first file, so it returns when that file is opened again.
    EXPECT_EQ(shared.getString("strAreaCode"), "north");
    Settings::openShared({});  // no file: nothing of this test stays open
}

namespace {

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives names in no fixed order; sorting lets the tests compare whole
    // lists.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A writer stopped at any stage before the rename leaves the old file and, once destroyed, nothing else;
// one that commits leaves the new file alone. The stages come in order, once each.
TEST(EngineAtomicFile, TheTargetIsTheOldFileUntilTheRenameAndNoTemporaryStays) {
    TempFolder folder;
    const fs::path target = folder.path() / "save.json";
    folder.write("save.json", "old");
    std::vector<eng::AtomicFile::Stage> seen;
    std::vector<std::string> contents;
    // The hook is set on the class, not on one writer, so it sees every atomic write until it is
    // cleared. It reads the target at each stage to record what another reader would find at that
    // moment. It refers to locals of this test and must be cleared before they go.
    eng::AtomicFile::setStageHook([&](const fs::path& path, eng::AtomicFile::Stage stage) {
        EXPECT_EQ(path, target);
        seen.push_back(stage);
        contents.push_back(readAll(target));
    });
    {
        // Destroyed without a commit at the end of this scope, which must remove the temporary and
        // leave "old" in place.
        eng::AtomicFile abandoned(target);
        ASSERT_TRUE(abandoned.isOpen());
        EXPECT_TRUE(abandoned.write(std::string_view("ne")));
        EXPECT_EQ(namesIn(folder.path()).size(), 2u);  // the target and the temporary beside it
    }
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"save.json"});
    EXPECT_EQ(readAll(target), "old");

    // Drops what the abandoned writer reported, so that the lists below hold one full write only.
    seen.clear();
    contents.clear();
    eng::AtomicFile file(target);
    // Written in two pieces, yet Written is expected once: the stages belong to the whole write,
    // not to each call.
    EXPECT_TRUE(file.write(std::string_view("ne")));
    EXPECT_TRUE(file.write(std::string_view("w")));
    EXPECT_TRUE(file.commit());
    eng::AtomicFile::setStageHook(nullptr);
    using Stage = eng::AtomicFile::Stage;
    EXPECT_EQ(seen, (std::vector<Stage>{Stage::Opened, Stage::Written, Stage::Synced, Stage::Replaced}));
    // One entry per stage. Only at Replaced does the target read "new"; even with all data written
    // and synced it still reads "old".
    EXPECT_EQ(contents, (std::vector<std::string>{"old", "old", "old", "new"}));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"save.json"});
    EXPECT_EQ(readAll(target), "new");
}

TEST(EngineAtomicFile, AWriteThatCannotBeMadeFailsAndLeavesNothing) {
    TempFolder folder;
    folder.write("plain", "a file where a folder should be");
    // "plain" is a file, so no temporary can be created beneath it. The writer then stays closed,
    // and write and commit report failure.
    eng::AtomicFile blocked(folder.path() / "plain" / "save.json");
    EXPECT_FALSE(blocked.isOpen());
    EXPECT_FALSE(blocked.write(std::string_view("x")));
    EXPECT_FALSE(blocked.commit());
    // The target is a folder: the rename fails and the temporary goes.
    fs::create_directories(folder.path() / "taken");
    EXPECT_FALSE(FileUtils::writeAtomically(folder.path() / "taken", std::string_view("x")));
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"plain", "taken"}));
}

// What another process left in the middle of a write goes; this process's own writes, other names and
// sub-folders stay.
TEST(EngineAtomicFile, LeftoversOfEndedWritesAreRemoved) {
    TempFolder folder;
    // A temporary is named after its target, then the process id, a dash, a number and ".writing".
    // This one carries the id of the running process, so it counts as a write still under way.
    const std::string own = "settings." + std::to_string(getpid()) + "-7.writing";
    // The ids 1 and 99999999 stand for other processes. "notes.writing" has the ending but no id
    // and number, so it is not taken for a temporary.
    const std::vector<std::string> names = {"settings", "settings.1-0.writing", "1_item.xml.99999999-3.writing",
                                            own,        "notes.writing",        "Event/banner.png.1-0.writing"};
    for (const std::string& name : names) {
        folder.write(name, "x");
    }
    eng::AtomicFile::removeLeftovers(folder.path());
    // Two of the six are gone, the ones in this folder with another process's id. The search does
    // not go into "Event", whose file of the same form stays.
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"Event", "notes.writing", "settings", own}));
    EXPECT_TRUE(fs::exists(folder.path() / "Event" / "banner.png.1-0.writing"));
}

TEST(EngineAtomicFile, KillPointsAreReadOnlyInTheirForm) {
    // The form is a file name, a stage and an optional count from 1 up, split by colons. Refused
    // here are a missing name or stage, an unknown stage, a count of 0 or one that is no number,
    // and a fourth part.
    for (const char* spec : {"", "settings", ":written", "settings:half", "settings:written:0", "settings:written:x",
                             "settings:written:2:3"}) {
        EXPECT_FALSE(eng::AtomicFile::killAt(spec)) << spec;
    }
    // An armed point that no write reaches does nothing.
    EXPECT_TRUE(eng::AtomicFile::killAt("UIPack/notice.txt:replaced:2"));
    TempFolder folder;
    EXPECT_TRUE(FileUtils::writeAtomically(folder.path() / "notice.txt", std::string_view("x")));
    EXPECT_TRUE(FileUtils::writeAtomically(folder.path() / "other" / "notice.txt", std::string_view("x")));
    eng::AtomicFile::setStageHook(nullptr);
}
