// The desktop's one-line text input: typing, the character limit, deleting and closing.
#include <gtest/gtest.h>

#include "desktop/DesktopPlatform.h"

namespace {

// Records what DesktopPlatform's text input tells its client, so that tests can compare whole
// histories. Field appends each changed text and each finish flag in the order they come. A test
// opens the input for a Field, types or deletes, then finishes; after that the Field hears nothing
// more.
class Field final : public eng::TextInputClient {
  public:
    std::vector<std::string> changes;
    std::vector<bool> finishes;
    void textInputChanged(std::string_view utf8) override { changes.emplace_back(utf8); }
    void textInputFinished(bool returned) override { finishes.push_back(returned); }
};

TEST(PlatformDesktopText, TypingKeepsToTheLimitAndDeletesWholeCharacters) {
    DesktopPlatform platform("/tmp/files", "en", {800, 480}, false);
    Field field;
    platform.openTextInput({.text = "ab", .maxLength = 4}, field);
    // The limit counts characters, not UTF-8 bytes: ab leaves room for two, so 가 (three bytes) and
    // 😀 (four) go in and xyz is dropped.
    platform.typeText("가😀xyz");  // two characters fit
    platform.deleteBackward();
    platform.deleteBackward();
    platform.typeText("é");
    EXPECT_EQ(field.changes, (std::vector<std::string>{"ab가😀", "ab가", "ab", "abé"}));
    platform.finishTextInput(true);
    EXPECT_EQ(field.finishes, std::vector<bool>{true});
    EXPECT_FALSE(platform.isTextInputOpen());
    platform.typeText("late");  // closed: nobody hears it
    platform.finishTextInput(false);
    EXPECT_EQ(field.changes.size(), 4u);
    EXPECT_EQ(field.finishes.size(), 1u);
    // Given without a final slash, the directory comes back with one.
    EXPECT_EQ(platform.writableDirectory(), "/tmp/files/");
}

TEST(PlatformDesktopText, OpeningForAnotherFieldReplacesTheFirst) {
    DesktopPlatform platform("/tmp/files/", "ko", {800, 480}, false);
    Field first;
    Field second;
    platform.openTextInput({}, first);
    // No finish comes in between; y must reach second alone.
    platform.openTextInput({.text = "x"}, second);
    platform.typeText("y");
    platform.finishTextInput(false);
    EXPECT_TRUE(first.changes.empty());
    EXPECT_EQ(second.changes, std::vector<std::string>{"xy"});
    EXPECT_EQ(second.finishes, std::vector<bool>{false});
    EXPECT_EQ(platform.language(), "ko");
}

}  // namespace
