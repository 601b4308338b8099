// The framework's popups through real touches: the message popup's touch protocol, the popup window and
// its one-page owner, the help and notice panels, the image notice and the notification queue.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/popups/PopupWindowPage.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/popups/XBaseImageNoticeLayer.h"
#include "Common/popups/XBaseNotiWindow.h"
#include "Common/popups/XBasePopupCutIn.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/popups/XBasePopupHelp.h"
#include "Common/popups/XBasePopupNotice.h"
#include "Common/popups/XBasePopupWindow.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "FrameworkFixture.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

using framework::test::FrameworkTest;

// The screen under a popup: a swallowing layer at the root layers' priority that notes every touch it hears.
class ScreenBelow : public eng::Layer {
  public:
    static eng::RefPtr<ScreenBelow> create() { return eng::makeRef<ScreenBelow>(); }
    // Returning true claims the touch. What counts in the tests is whether a touch gets this far
    // at all, since a popup that takes it first leaves no entry here.
    bool onTouchBegan(const eng::Touch& touch) override {
        began.push_back(touch.id);
        return true;
    }
    // Finger numbers rather than a plain count, so that a test can tell which finger came through.
    std::vector<int> began;
};

// Every delegate operation of the popups, written down in order.
class Recorder : public XBasePopupCutInDelegate,
                 public XBasePopupWindowDelegate,
                 public XBasePopupHelpDelegate,
                 public XBasePopupNoticeDelegate,
                 public XBasePopupDelegate {
  public:
    virtual ~Recorder() = default;
    // Taking the popup out of the tree is the delegate's part of closing. That can drop the last
    // reference, so a test that goes on using the popup holds one of its own.
    void popupCutInClosePop(XBasePopupCutIn* popup, const PopupResult&) override {
        calls.push_back("closePop");
        popup->removeFromParent();
    }
    // The button calls are only noted and close nothing, so a popup that stays open afterwards
    // does so by its own rules.
    void popupCutInCloseButtonTouched(XBasePopupCutIn*, const PopupResult&) override { calls.push_back("close"); }
    void popupCutInButtonTouched(XBasePopupCutIn*, const PopupResult&) override { calls.push_back("button"); }
    void popupCutInButton1Touched(XBasePopupCutIn*, const PopupResult&) override { calls.push_back("button1"); }
    void popupCutInButton2Touched(XBasePopupCutIn*, const PopupResult&) override { calls.push_back("button2"); }

    void popupClosePop(XBasePopupWindow* window, const PopupResult&) override {
        calls.push_back("windowClosePop");
        window->removeFromParent();
    }
    void popupButton1Touched(XBasePopupWindow*, const PopupResult&) override { calls.push_back("window1"); }
    void popupButton2Touched(XBasePopupWindow*, const PopupResult&) override { calls.push_back("window2"); }
    void popupCloseButtonTouched(XBasePopupWindow*, const PopupResult&) override { calls.push_back("windowClose"); }

    void popupHelpCancelClose(XBasePopupHelp*) override { calls.push_back("helpClose"); }
    void popupNoticeCancelClose(XBasePopupNotice*) override { calls.push_back("noticeClose"); }
    void endClosePop(eng::Node*, const PopupResult&) override { calls.push_back("endClosePop"); }

    // One list for all kinds of popup keeps the order of calls across them.
    std::vector<std::string> calls;
};

class FrameworkPopup : public FrameworkTest {
  protected:
    // The layer listens at priority 0 and swallows what it takes, so it hears only the touches
    // that a popup above has let pass. The single step makes the replaced scene current before a
    // test sends touches.
    void SetUp() override {
        FrameworkTest::SetUp();
        scene = eng::Scene::create();
        below = ScreenBelow::create();
        below->setTouchEnabled(true, 0, true);
        scene->addChild(below, 0, 0);
        director().replaceScene(scene, 0);
        director().step(1.0 / 60);
    }
    // The fixture's own references go before the base class tears down.
    void TearDown() override {
        below.reset();
        scene.reset();
        FrameworkTest::TearDown();
    }

    // The parent holds the popup from here on. The returned pointer is plain and stays good only
    // while the popup is in the tree or a test holds a reference.
    template <typename Popup>
    Popup* show(eng::RefPtr<Popup> popup) {
        below->addChild(popup, 101);
        return popup.get();
    }
    // A tap split into its three phases, for drags and for fingers left down. Points are in design
    // units and are converted with the current screen metrics at each call.
    static void down(eng::Vec2 design, int id = 0) { director().touchBegan(id, getWindowPoint(design)); }
    static void move(eng::Vec2 design, int id = 0) { director().touchMoved(id, getWindowPoint(design)); }
    static void up(eng::Vec2 design, int id = 0) { director().touchEnded(id, getWindowPoint(design)); }
    // The audio record holds full paths, so the short name goes through soundPath() before it is
    // compared.
    size_t effects(std::string_view name) const {
        return static_cast<size_t>(std::count(audio.effects.begin(), audio.effects.end(), soundPath(name)));
    }

    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<ScreenBelow> below;
    Recorder recorder;
};

// Button centres of the message popup, from its top-left placed images (132 x 60 buttons, 46 x 46 close).
constexpr eng::Vec2 kSingle{440 + 66, 307 + 30};
// At 132 wide, the left button covers x from 365 to 497 and the right one 515 to 647. The single
// button's centre, 506, falls in the gap between them.
constexpr eng::Vec2 kLeft{365 + 66, 307 + 30};
constexpr eng::Vec2 kRight{515 + 66, 307 + 30};
constexpr eng::Vec2 kCutInClose{655 + 23, 133 + 23};

TEST_F(FrameworkPopup, CutInButtonsReachTheDelegateAndLeaveThePopupOpen) {
    // Form 0 has the single button and the close mark only.
    XBasePopupCutIn* popup = show(XBasePopupCutIn::create(&recorder, 0));
    popup->setMessage("Not enough ruby.");
    popup->setLabelButton("OK");
    popup->setLabelButton1("ignored");

    tap(kSingle);
    // The second tap reports again, because a button tells the delegate and leaves the closing to
    // it.
    tap(kSingle);
    tap(kCutInClose);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"button", "button", "close"}));
    EXPECT_EQ(effects("basic_button"), 3u);
    EXPECT_FALSE(popup->isClosed());

    // Beside the buttons the backdrop takes the touch, and the screen below never hears of it.
    tap({100, 450});
    EXPECT_EQ(recorder.calls.size(), 3u);
    EXPECT_TRUE(below->began.empty());
    // A second finger is not the popup's.
    down({100, 450}, 1);
    // Only finger 1 is listed: the same spot touched by finger 0 was taken by the backdrop.
    EXPECT_EQ(below->began, std::vector<int>{1});

    // The back key is the close mark, sound and all.
    popup->closeButtonTouched(-100);
    EXPECT_EQ(recorder.calls.back(), "close");
    EXPECT_EQ(effects("basic_button"), 4u);

    // The recorder removes the popup from its parent during popupClosePop(), so this reference
    // keeps it alive for the checks that follow.
    const eng::RefPtr<XBasePopupCutIn> held(popup);
    popup->popupClosePop();
    EXPECT_EQ(recorder.calls.back(), "closePop");
    EXPECT_TRUE(popup->isClosed());
    tap(kSingle);
    EXPECT_EQ(recorder.calls.back(), "closePop");
    // Finger 1 from before and this last tap: once closed, the popup lets touches through even
    // where its button was.
    EXPECT_EQ(below->began.size(), 2u);
}

TEST_F(FrameworkPopup, CutInTwoButtonFormPutsButtonOneOnTheLeft) {
    // Form 1 has two buttons; the empty string is the image name for button 1.
    XBasePopupCutIn* popup = show(XBasePopupCutIn::create(&recorder, 1, ""));
    popup->setLabelButton("ignored");
    popup->setLabelButton1("Shop");
    popup->setLabelButton2("Friends");
    const ButtonSet::Button* left = popup->buttons().find(XBasePopupCutIn::kButton1Tag);
    const ButtonSet::Button* right = popup->buttons().find(XBasePopupCutIn::kButton2Tag);
    ASSERT_TRUE(left && right);
    // The single button is absent from this form, not just hidden, which is why its label call
    // above has no effect.
    EXPECT_EQ(popup->buttons().find(XBasePopupCutIn::kButtonTag), nullptr);
    // An empty button-1 image is the standard button.
    EXPECT_EQ(left->sprite()->texture(), right->sprite()->texture());

    tap(kLeft);
    tap(kRight);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"button1", "button2"}));
    // Its close animation is the close step itself.
    const eng::RefPtr<XBasePopupCutIn> held(popup);
    // No time is stepped after this call, so the popup must be closed by the time it returns.
    popup->startCloseAnimation();
    EXPECT_TRUE(popup->isClosed());
    EXPECT_EQ(recorder.calls.back(), "closePop");
}

TEST_F(FrameworkPopup, CutInDragsAndSlidesFireNothing) {
    // 1200 / 800 and 720 / 480 are both 1.5, and 15 design units x 1.5 = 22.5 pixels.
    setScreenMetrics(1200, 720, 1200, 720);  // the drag limit grows with the scale: 22.5 pixels
    XBasePopupCutIn* popup = show(XBasePopupCutIn::create(&recorder, 0));
    const ButtonSet::Button* button = popup->buttons().find(XBasePopupCutIn::kButtonTag);

    // Farther than 15 design units and back onto the button.
    down(kSingle);
    EXPECT_TRUE(button->pressedSprite()->isVisible());
    // 20 units are 30 pixels, past the limit, yet x = 526 is still on the button, whose edge is at
    // 572. The picture therefore stays pressed although the tap is already lost.
    move({kSingle.x + 20, kSingle.y});
    EXPECT_TRUE(button->pressedSprite()->isVisible());
    up(kSingle);
    EXPECT_FALSE(button->pressedSprite()->isVisible());

    // Off the button and back.
    down(kSingle);
    // 337 + 40 = 377 is below the button's lower edge at 367, so the pressed picture goes. Coming
    // back to the button does not bring the tap back.
    move({kSingle.x, kSingle.y + 40});
    EXPECT_FALSE(button->pressedSprite()->isVisible());
    move(kSingle);
    up(kSingle);

    // Within the limit it still fires.
    down(kSingle);
    // 14 units are 21 pixels, just under the 22.5 allowed.
    move({kSingle.x + 14, kSingle.y});
    up({kSingle.x + 14, kSingle.y});
    // Three gestures, one call: only the last stayed within the limit.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"button"});
}

// The popup window's buttons by their centres.
constexpr eng::Vec2 kWindowLeft{310, 403};
// The pair sits 90 units to either side of the single button's centre at 400.
constexpr eng::Vec2 kWindowRight{490, 403};
constexpr eng::Vec2 kWindowSingle{400, 403};
constexpr eng::Vec2 kWindowClose{624, 82};

TEST_F(FrameworkPopup, WindowTakesTouchesAfterItsDelayAndOnlyOnItsButtons) {
    // The last argument is the delay in seconds before the window listens to touches.
    XBasePopupWindow* window = show(XBasePopupWindow::create(&recorder, {}, XBasePopupWindow::kTwoButtons, 2, 0.05f));
    window->setLabelButton1("Buy");
    window->setLabelButton2("Later");

    // Within the delay the touch goes to the screen below.
    tap(kWindowLeft);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(below->began.size(), 1u);

    // Twice the delay, so the window is surely listening by now.
    run(0.1);
    tap(kWindowLeft);
    tap(kWindowRight);
    tap(kWindowClose);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"window1", "window2", "windowClose"}));
    // Beside the buttons, even on the window's body, the touch is not the window's.
    tap({400, 250});
    // One touch from within the delay and this one. Unlike the message popup, the window has no
    // backdrop that takes what misses its buttons.
    EXPECT_EQ(below->began.size(), 2u);

    window->closeButtonTouched(-100);
    EXPECT_EQ(recorder.calls.back(), "windowClose");
    // Three taps and the direct close call; the tap made during the delay was silent.
    EXPECT_EQ(effects("basic_button"), 4u);

    // Button 1 is the left one.
    EXPECT_LT(window->getButtonLabelPos().x, window->getButton2LabelPos().x);
    // Label positions are in window pixels, so the design x of the left button is converted before
    // comparing.
    EXPECT_FLOAT_EQ(window->getButtonLabelPos().x, getWindowX(310));

    // Closing makes the recorder remove the window; the reference keeps the object alive, so that
    // the next tap tests a closed window and not a destroyed one.
    const eng::RefPtr<XBasePopupWindow> held(window);
    window->popupClosePop();
    EXPECT_EQ(recorder.calls.back(), "windowClosePop");
    tap(kWindowLeft);
    EXPECT_EQ(recorder.calls.back(), "windowClosePop");
}

TEST_F(FrameworkPopup, WindowOneButtonFormIgnoresTheSecondButton) {
    XBasePopupWindow* window = show(XBasePopupWindow::create(&recorder, {}, 1, 0, 0));
    run(0.05);
    // With no second button in this form, its setters do nothing and its label position reads (0,
    // 0), so callers need not check the form first.
    window->setLabelButton2("ignored");
    window->setButton2VisibleState(true);
    EXPECT_EQ(window->getButton2LabelPos(), (eng::Vec2{0, 0}));
    EXPECT_EQ(window->buttons().find(XBasePopupWindow::kButton2Tag), nullptr);

    tap(kWindowSingle);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"window1"});
    window->setButton1VisibleState(false);
    tap(kWindowSingle);
    EXPECT_EQ(recorder.calls.size(), 1u);
    // A hidden button gives up its touch as well, so this tap reached the screen below.
    EXPECT_EQ(below->began.size(), 1u);
    window->setButton1VisibleState(true);
    tap(kWindowSingle);
    EXPECT_EQ(recorder.calls.size(), 2u);
}

TEST_F(FrameworkPopup, WindowShowsTheFirstPageAndHidesTheOthers) {
    eng::RefPtr<eng::Node> first = eng::Layer::create();
    eng::RefPtr<eng::Node> second = eng::Layer::create();
    // Both sprites stand in the same place, so the page that shows is told by opacity alone.
    eng::Sprite* onFirst = ui::addSprite(*first, "Common/common_button.png", {.at = {400, 240}});
    eng::Sprite* onSecond = ui::addSprite(*second, "Common/common_button.png", {.at = {400, 240}});
    XBasePopupWindow* window = show(XBasePopupWindow::create(&recorder, {first, second}, 1, 0, 0));
    run(0.05);
    // The window becomes the parent of every page handed to it, the hidden ones too.
    EXPECT_EQ(first->parent(), window);
    EXPECT_EQ(second->parent(), window);
    EXPECT_EQ(onFirst->opacity(), 255);
    // A page out of view is faded out through its sprites' opacity; it stays in the tree.
    EXPECT_EQ(onSecond->opacity(), 0);
    EXPECT_EQ(window->currentPage(), 0);
}

// A small popup of a screen that shows one page in a window and handles its own button.
class OfferPopup : public PopupWindowPage {
  public:
    using PopupWindowPage::PopupWindowPage;
    void open() { openWindow(eng::Layer::create(), {.title = "Offer", .message = "One more?"}); }
    int bought = 0;

  private:
    // Button 1 is handled here and never reaches the owner. The handlers left alone keep the base
    // class's behaviour, which passes the event on.
    void popupButton1Touched(XBasePopupWindow*, const PopupResult&) override { ++bought; }
};

TEST_F(FrameworkPopup, WindowPageOpensOnDemandAndPassesTheRestToItsOwner) {
    OfferPopup offer(*below, &recorder);
    // False with no window open tells the caller that the back key was not used up here.
    EXPECT_FALSE(offer.closeByBackKey());
    offer.open();
    ASSERT_TRUE(offer.isOpen());
    EXPECT_EQ(offer.window()->parent(), below.get());
    EXPECT_EQ(offer.window()->title()->string(), "Offer");
    run(0.05);

    tap(kWindowSingle);
    EXPECT_EQ(offer.bought, 1);
    EXPECT_TRUE(offer.closeByBackKey());
    // The back key came through as the close button. The purchase before it left no trace with the
    // owner, since the page handled that itself.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"windowClose"});

    // The owner closes it from its close handler; the page takes the window away and tells the owner.
    const eng::RefPtr<XBasePopupWindow> window(offer.window());
    offer.close();
    EXPECT_FALSE(offer.isOpen());
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(recorder.calls.back(), "windowClosePop");
    tap(kWindowSingle);
    // The window object still exists through the reference above, but once out of the tree it gets
    // no more taps.
    EXPECT_EQ(offer.bought, 1);
}

// A popup that hands its owner a typed result with button 1: a code, its name and how often it was picked.
class PickPopup : public PopupWindowPage {
  public:
    PickPopup(eng::Node& parent, XBasePopupWindowDelegate* owner, std::string name)
        : PopupWindowPage(parent, owner), name_(std::move(name)) {}
    void open() { openWindow(eng::Layer::create(), {.title = name_}); }

  private:
    // Passes button 1 on with a result filled in. The count goes up before it is sent, so the
    // first pick reports 1.
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult&) override {
        owner()->popupButton1Touched(window, {.code = 7, .text = name_, .count = ++picks_});
    }
    std::string name_;
    // Belongs to the page and not to the window, so opening the window again would go on counting.
    int picks_ = 0;
};

TEST_F(FrameworkPopup, EachWindowReportsItsTypedResultToHandlersOfItsOwn) {
    std::vector<std::string> heard;
    // Makes a handler that writes its name, then code, text and count, as in "gold 7 Gold 1". An
    // event without a result has an empty text between two spaces: "gold closed 0  0".
    const auto note = [&heard](std::string who) {
        return [&heard, who](const PopupResult& result) {
            heard.push_back(who + " " + std::to_string(result.code) + " " + result.text + " " +
                            std::to_string(result.count));
        };
    };
    // Declared before the popups that point to them, so the handlers are destroyed after those
    // popups.
    WindowHandlers goldEvents({.closed = note("gold closed"), .button1 = note("gold")});
    WindowHandlers potionEvents(
        {.closed = note("potion closed"), .button1 = note("potion"), .closeButton = note("potion close")});
    PickPopup gold(*below, &goldEvents, "Gold");
    PickPopup potion(*below, &potionEvents, "Potion");

    gold.open();
    run(0.05);
    tap(kWindowSingle);
    tap(kWindowSingle);
    // Without a close-button handler the close button closes the window.
    EXPECT_TRUE(gold.closeByBackKey());
    EXPECT_FALSE(gold.isOpen());

    potion.open();
    run(0.05);
    tap(kWindowSingle);
    // With one, the owner decides; here the window stays until the owner closes it.
    EXPECT_TRUE(potion.closeByBackKey());
    EXPECT_TRUE(potion.isOpen());
    potion.close();
    // Gold's picks never show up under potion, and potion's count starts at 1 again: each page has
    // its own handlers and its own counter.
    EXPECT_EQ(heard, (std::vector<std::string>{"gold 7 Gold 1", "gold 7 Gold 2", "gold closed 0  0",
                                               "potion 7 Potion 1", "potion close 0  0", "potion closed 0  0"}));
}

TEST_F(FrameworkPopup, HelpShowsTheRowOfItsNumberAndClosesOnEitherButton) {
    ex_pLanguageDic->set("xbasepopuphelp_000", "No help here yet.");
    ex_pLanguageDic->set("common_055", "Close");
    HelpTemplate row;
    row.helpno = 26;
    row.title = "Exploration";
    row.describe = "Send an airship to a ruin.";
    xTemplateData store;
    xTemplateData* const previousStore = ex_pTemplateData;
    // The store lives only in this test, so the previous pointer is put back at the end.
    ex_pTemplateData = &store;
    // The row has to lie at the position worked out from its help number, since that is where the
    // lookup by number goes.
    store.block<HelpTemplate>().put(tables::positionOf(HelpTemplate::kTable, 26), std::make_unique<HelpTemplate>(row));

    XBasePopupHelp* help = show(XBasePopupHelp::create(&recorder, 26));
    EXPECT_EQ(help->title()->string(), "Exploration");
    EXPECT_EQ(help->text()->string(), "Send an airship to a ruin.");
    EXPECT_EQ(help->buttonLabel()->string(), "Close");
    // 250 has no row in the store, so title and text both fall back to the same dictionary line.
    XBasePopupHelp* missing = show(XBasePopupHelp::create(&recorder, 250));
    EXPECT_EQ(missing->title()->string(), "No help here yet.");
    EXPECT_EQ(missing->text()->string(), "No help here yet.");
    // It was added over the first help and would otherwise get the coming taps.
    missing->removeFromParent();

    // Beside the buttons the touch goes on to the screen.
    tap({400, 300});
    EXPECT_EQ(below->began.size(), 1u);
    tap({278, 421});
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"helpClose"});
    // Closed, it no longer takes touches: the close button's place now reaches the screen.
    tap({494, 96});
    // The recorder only noted the close and removed nothing, so the help stopped listening by
    // itself.
    EXPECT_EQ(recorder.calls.size(), 1u);

    XBasePopupHelp* again = show(XBasePopupHelp::create(&recorder, 26));
    tap({494, 96});
    EXPECT_EQ(recorder.calls.size(), 2u);
    again->closeButtonTouched(-100);
    EXPECT_EQ(recorder.calls.back(), "helpClose");
    ex_pTemplateData = previousStore;
}

TEST_F(FrameworkPopup, NoticeKeepsItsTouchesUntilItsOwnerLetsThemGo) {
    // This title comes from the local dictionary, a different object from the one the help panel's
    // texts are set in.
    ex_pLocalLanguageDic->set("xbasepopupnotice_000", "Notice");
    XBasePopupNotice* notice = show(XBasePopupNotice::create(&recorder, "The ruins open at noon."));
    EXPECT_EQ(notice->title()->string(), "Notice");
    EXPECT_EQ(notice->text()->string(), "The ruins open at noon.");
    EXPECT_EQ(notice->character()->npcNo(), 9);

    tap({278, 421});
    tap({494, 96});
    // Both buttons report, one after the other: unlike the help, the notice goes on listening
    // after its first close call.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"noticeClose", "noticeClose"}));
    EXPECT_TRUE(below->began.empty());
    // The owner's call that ends the listening; the same spot then belongs to the screen again.
    notice->deleteTouched();
    tap({278, 421});
    EXPECT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(below->began.size(), 1u);
}

TEST_F(FrameworkPopup, ImageNoticeTakesEveryTouchAndOnlyItsCloseButtonActs) {
    XBaseImageNoticeLayer* notice = show(XBaseImageNoticeLayer::create(&recorder, "Vari/gamble_notice.png"));
    tap({400, 240});
    tap({10, 470});
    // Another finger is blocked as well, while the message popup lets a second one pass.
    down({100, 100}, 1);
    EXPECT_TRUE(below->began.empty());
    EXPECT_TRUE(recorder.calls.empty());

    // A fully transparent close button cannot be pressed.
    notice->buttons().find(XBaseImageNoticeLayer::kCloseTag)->sprite()->setOpacity(0);
    tap({736 + 23, 20 + 23});
    EXPECT_TRUE(recorder.calls.empty());
    notice->buttons().find(XBaseImageNoticeLayer::kCloseTag)->sprite()->setOpacity(255);
    tap({736 + 23, 20 + 23});
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"endClosePop"});
    // Only the press that worked made a sound; the one on the transparent button was silent.
    EXPECT_EQ(effects("basic_button"), 1u);
    tap({400, 240});
    // The single entry is this last tap, so nothing came through before the close, and afterwards
    // the layer no longer blocks.
    EXPECT_EQ(below->began, std::vector<int>{0});
}

TEST_F(FrameworkPopup, NotificationWindowPlaysItsQueueThenHides) {
    XBaseNotiWindow* window = show(XBaseNotiWindow::create(nullptr, 0));
    eng::AnimationNode* animation = window->animation();
    // An empty queue must leave the animation without a section instead of reading a first entry.
    window->startNotiAnimation({});
    EXPECT_TRUE(animation->currentSection().empty());

    std::vector<std::string> played;
    window->startNotiAnimation({1, 3});
    // The limit of 600 frames, 10 seconds, makes an animation that never hides fail the checks
    // below instead of hanging the test.
    for (int frame = 0; frame < 60 * 10 && animation->isVisible(); ++frame) {
        // Notes a section only when it differs from the last one noted, so many frames of one
        // section give one entry. The same number queued twice in a row would show up once.
        if (played.empty() || played.back() != animation->currentSection()) {
            played.push_back(animation->currentSection());
        }
        director().step(1.0 / 60);
    }
    // The queue numbers 1 and 3 pick the sections by name and play in the order given.
    EXPECT_EQ(played, (std::vector<std::string>{"notification1", "notification3"}));
    EXPECT_FALSE(animation->isVisible());
    // Paused as well as hidden, so the animation does not run on unseen after the queue is done.
    EXPECT_TRUE(animation->isPaused());

    // The village below hears every touch.
    tap({400, 240});
    EXPECT_EQ(below->began.size(), 1u);
}

}  // namespace
