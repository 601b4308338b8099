// The update popup on its own: which button reaches which callback, what it lets through, and when it
// reports that it closed.
#include <vector>

#include "StartupFixture.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "startup/UpdatePopup.h"

namespace startup_tests {
namespace {

class Recorder final : public UpdatePopupDelegate {
  public:
    std::vector<std::string> heard;
    void onUpdatePopupClose(UpdatePopup*, const PopupResult&) override { heard.push_back("close"); }
    void onUpdatePopupCloseButtonTouched(UpdatePopup*, const PopupResult&) override { heard.push_back("single"); }
    void onUpdatePopupButton1Touched(UpdatePopup*, const PopupResult&) override { heard.push_back("1"); }
    void onUpdatePopupButton2Touched(UpdatePopup*, const PopupResult&) override { heard.push_back("2"); }
};

class StartupUpdatePopup : public StartupFixture {
  protected:
    UpdatePopup* show(int buttons) {
        popup_ = UpdatePopup::create(&recorder_, buttons);
        eng::Director::instance().runningScene()->addChild(popup_, 100);
        popup_->setUpdate();
        client_->advance(0.3);
        return popup_.get();
    }
    Recorder recorder_;
    eng::RefPtr<UpdatePopup> popup_;
};

TEST_F(StartupUpdatePopup, ButtonsReachTheirCallbacksAndMissesPassThrough) {
    start();
    UpdatePopup* single = show(0);
    EXPECT_EQ(single->buttonSprite(UpdatePopup::kButton1Tag), nullptr);
    tapNode(single->buttonSprite(UpdatePopup::kSingleTag));
    EXPECT_EQ(recorder_.heard, std::vector<std::string>{"single"});
    // A touch beside the buttons is not taken.
    EXPECT_FALSE(single->onTouchBegan({.location = {5, 5}}));
    single->removeFromParent();

    recorder_.heard.clear();
    UpdatePopup* two = show(1);
    EXPECT_EQ(two->buttonSprite(UpdatePopup::kSingleTag), nullptr);
    tapNode(two->buttonSprite(UpdatePopup::kButton2Tag));
    tapNode(two->buttonSprite(UpdatePopup::kButton1Tag));
    // The popup never closes by itself.
    EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"2", "1"}));
    EXPECT_FALSE(two->isClosing());
}

// A short message stands as a block in the middle of its place, a long one wraps near the full width; a short
// message after a long one narrows again.
TEST_F(StartupUpdatePopup, MessageBlockNarrowsToItsWidestLine) {
    start();
    UpdatePopup* popup = show(1);
    eng::Label& message = *popup->message();
    const float full = message.dimensions().width;
    popup->setDescMessage("A long message that says a great deal more than one line of this popup can hold.");
    EXPECT_GT(message.dimensions().width, full * 0.9f);
    EXPECT_LE(message.dimensions().width, full);
    const float twoLines = message.textHeight();
    popup->setDescMessage("Update now?");
    EXPECT_LT(message.textHeight() * 1.5f, twoLines);
    EXPECT_LT(message.dimensions().width, full / 2);
    EXPECT_LE(message.textWidth(), message.dimensions().width);
    // The box is centred on the message's place, so the short block is too.
    EXPECT_FLOAT_EQ(message.anchorPoint().x, 0.5f);
}

TEST_F(StartupUpdatePopup, ReportsTheCloseWhenItsFadeEnds) {
    start();
    UpdatePopup* popup = show(1);
    EXPECT_NE(popup->character(), nullptr);
    popup->updatePopupClose();
    EXPECT_EQ(popup->character(), nullptr) << "the NPC goes at once";
    client_->advance(0.15);
    EXPECT_TRUE(recorder_.heard.empty());
    client_->advance(0.1);
    EXPECT_EQ(recorder_.heard, std::vector<std::string>{"close"});
    // Closed, it takes no more touches.
    tapNode(popup->buttonSprite(UpdatePopup::kButton1Tag));
    EXPECT_EQ(recorder_.heard, std::vector<std::string>{"close"});
}

}  // namespace
}  // namespace startup_tests
