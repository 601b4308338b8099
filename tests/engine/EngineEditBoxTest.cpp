/*
 * Drives an eng::EditBox with simulated touches and with text fed in as if from a system keyboard,
 * then checks its text, label and delegate events. The fixture installs a fake platform that
 * records each input request and keeps the client the box passes in; the tests call that client
 * directly to play the user's typing. A delegate logs its callbacks as strings in one list, so a
 * single comparison checks both their order and their content.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Platform.h"
#include "engine/render/EditBox.h"

namespace {

using eng::RefPtr;

constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class TypingPlatform : public eng::Platform {
  public:
    void showMessageBox(std::string_view, std::string_view) override {}
    // Keeps a non-owning pointer to the typist. A second open overwrites it without touching the
    // closed count.
    void openTextInput(const eng::TextInputRequest& request, eng::TextInputClient& typist) override {
        opened.push_back(request);
        client = &typist;
    }
    void closeTextInput() override {
        ++closed;
        // After a close, a test must open an input again before using client.
        client = nullptr;
    }
    std::string writableDirectory() const override { return "/tmp/"; }
    eng::Size windowSize() const override { return {960, 640}; }
    std::string language() const override { return "en"; }

    std::vector<eng::TextInputRequest> opened;
    int closed = 0;
    eng::TextInputClient* client = nullptr;
};

class Recorder : public eng::EditBoxDelegate {
  public:
    void editBoxEditingDidBegin(eng::EditBox&) override { events.push_back("begin"); }
    void editBoxEditingDidEnd(eng::EditBox&) override { events.push_back("end"); }
    void editBoxTextChanged(eng::EditBox&, std::string_view text) override {
        events.push_back("changed:" + std::string(text));
    }
    void editBoxReturn(eng::EditBox& box) override { events.push_back("return:" + box.text()); }

    std::vector<std::string> events;
};

class EngineEditBox : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Read after the base SetUp, so TearDown puts back whatever platform was current at that
        // point.
        previous = eng::platform();
        eng::setPlatform(&host);
        scene = runScene();
        box = eng::EditBox::create({200, 40}, nullptr, kFont, 20);
        box->setPosition(300, 200);  // covers (200, 180) to (400, 220)
        box->setPlaceholder("Name");
        box->setMaxLength(6);
        box->setDelegate(&recorder);
        scene->addChild(box);
    }
    void TearDown() override {
        // Scene and box are released while host is still the current platform, because a box
        // leaving the screen may call closeTextInput on it. The old platform must be back before
        // host is destroyed with the fixture.
        scene.reset();
        box.reset();
        EngineTest::TearDown();
        eng::setPlatform(previous);
    }
    void tap(eng::Vec2 at) {
        director().touchBegan(0, at);
        director().touchEnded(0, at);
    }

    TypingPlatform host;
    eng::Platform* previous = nullptr;
    Recorder recorder;
    RefPtr<eng::Scene> scene;
    RefPtr<eng::EditBox> box;
};

TEST_F(EngineEditBox, TapOpensThePlatformInputAndTextArrivesCutToTheCharacterLimit) {
    tap({50, 50});
    EXPECT_TRUE(host.opened.empty());
    // One unit inside the top right corner, so it hits, while (50, 50) above lies outside.
    tap({399, 219});
    // Fatal on failure, since opened[0] is read next.
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].placeholder, "Name");
    EXPECT_EQ(host.opened[0].maxLength, 6u);
    EXPECT_TRUE(box->isEditing());
    ASSERT_EQ(host.client, box.get());

    host.client->textInputChanged("용사님들만세");  // six Hangul syllables, 18 bytes: whole
    EXPECT_EQ(box->text(), "용사님들만세");
    host.client->textInputChanged("勇者们在村庄里");  // seven: cut to six
    EXPECT_EQ(box->text(), "勇者们在村庄");
    // Eight characters go in; a, b, two emoji, c and d make six, which is 12 bytes.
    host.client->textInputChanged("ab😀😀cdef");  // four-byte emoji count one each
    EXPECT_EQ(box->text(), "ab😀😀cd");
    host.client->textInputFinished(true);
    EXPECT_FALSE(box->isEditing());
    // The delegate gets the text already cut, and "end" comes before "return".
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "changed:용사님들만세", "changed:勇者们在村庄",
                                                         "changed:ab😀😀cd", "end", "return:ab😀😀cd"}));
}

TEST_F(EngineEditBox, ClosingWithoutReturnEndsEditingOnlyAndTheLabelShowsTextPlaceholderOrDots) {
    EXPECT_EQ(box->label()->string(), "Name");
    box->openKeyboard();
    host.client->textInputChanged("pass");
    EXPECT_EQ(box->label()->string(), "pass");
    box->setInputFlag(eng::EditBoxInputFlag::Password);
    // Setting the flag redraws the label at once, one dot for each of the four letters.
    EXPECT_EQ(box->label()->string(), "\u25CF\u25CF\u25CF\u25CF");
    host.client->textInputFinished(false);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "changed:pass", "end"}));
    box->setText("");
    // The password flag is still set, yet the placeholder is shown unmasked.
    EXPECT_EQ(box->label()->string(), "Name");
}

TEST_F(EngineEditBox, LeavingTheScreenClosesTheInputAndASecondFieldTakesItOver) {
    RefPtr<eng::EditBox> other = eng::EditBox::create({100, 40}, nullptr, kFont, 20);
    scene->addChild(other);
    box->openKeyboard();
    other->openKeyboard();
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(other->isEditing());
    // Only box has the recorder, so the other field's begin is not logged.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "end"}));
    box->openKeyboard();
    box->removeFromParent();
    // Passing the input between fields does not call closeTextInput; only the removal does.
    EXPECT_EQ(host.closed, 1);
    EXPECT_FALSE(box->isEditing());
    tap({300, 200});  // no longer on screen: no handler
    // Three opens came from openKeyboard: box, other, box. The tap adds none.
    EXPECT_EQ(host.opened.size(), 3u);
}

}  // namespace
