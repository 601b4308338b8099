/*
 * Feeds made-up touches and back-key presses to the director and compares the exact list of events
 * the handlers receive. Pads write each event, with their name and the finger's id, to one log
 * shared by the test, so a missing, extra or misplaced event fails the comparison. The pads keep a
 * plain pointer to that log, which is why each test declares the log before them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Layer.h"

using eng::RefPtr;
using eng::Touch;
using eng::Vec2;

namespace {

// A layer whose answers and received events the test controls and reads.
class Pad : public eng::Layer {
  public:
    // The log is borrowed and must outlive the pad. The last argument becomes the pad's answer to
    // every touch that begins.
    static RefPtr<Pad> create(std::vector<std::string>* log, std::string name, bool takes = true) {
        RefPtr<Pad> pad(new Pad);
        pad->log_ = log;
        pad->setName(std::move(name));
        pad->takes_ = takes;
        return pad;
    }
    // The hooks run after the event is logged, so a hook that renames or removes its pad doesn't
    // change the line already written.
    std::function<void(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;

    bool onTouchBegan(const Touch& touch) override {
        log_->push_back(name() + ".began" + std::to_string(touch.id));
        if (onBegan) {
            onBegan(touch);
        }
        // A pad that answers false hears the beginning of a touch and nothing after it: popup and
        // later log began0 in the first test but no ended0.
        return takes_;
    }
    void onTouchMoved(const Touch& touch) override {
        log_->push_back(name() + ".moved" + std::to_string(touch.id));
        if (onMoved) {
            onMoved(touch);
        }
    }
    void onTouchEnded(const Touch& touch) override { log_->push_back(name() + ".ended" + std::to_string(touch.id)); }
    void onTouchCancelled(const Touch& touch) override {
        log_->push_back(name() + ".cancelled" + std::to_string(touch.id));
    }
    // Answering false lets the key go on to the next handler, so one press can reach several pads.
    bool onBackKey() override {
        log_->push_back(name() + ".back");
        return false;
    }

  private:
    std::vector<std::string>* log_ = nullptr;
    bool takes_ = true;
};

using Log = std::vector<std::string>;

}  // namespace

using EngineTouch = EngineTest;

// Order is -129, then the two at -1, then 0. At -1, later precedes popup because it was enabled
// after it. Scroll takes the touch without swallowing, so the others are still asked.
TEST_F(EngineTouch, LowestPriorityFirstLatestFirstAtEqualPriorityAndSwallowing) {
    Log log;
    auto root = Pad::create(&log, "root");
    auto popup = Pad::create(&log, "popup", false);
    auto later = Pad::create(&log, "later", false);
    auto scroll = Pad::create(&log, "scroll");
    root->setTouchEnabled(true, 0, true);
    popup->setTouchEnabled(true, -1, true);
    later->setTouchEnabled(true, -1, true);
    scroll->setTouchEnabled(true, -129, false);
    director().touchBegan(0, {1, 1});
    director().touchEnded(0, {1, 1});
    EXPECT_EQ(log,
              (Log{"scroll.began0", "later.began0", "popup.began0", "root.began0", "scroll.ended0", "root.ended0"}));

    // A swallowing handler that takes the touch hides it from the rest.
    log.clear();
    // At -3 the modal comes after scroll but before the handlers at -1 and 0, which therefore hear
    // nothing.
    auto modal = Pad::create(&log, "modal");
    modal->setTouchEnabled(true, -3, true);
    director().touchBegan(0, {1, 1});
    EXPECT_EQ(log, (Log{"scroll.began0", "modal.began0"}));
}

TEST_F(EngineTouch, FingersAreTrackedApartAndACancelGoesToTheOthers) {
    Log log;
    auto root = Pad::create(&log, "root");
    auto pager = Pad::create(&log, "pager");
    root->setTouchEnabled(true, 0, true);
    pager->setTouchEnabled(true, -129, false);
    // Finger 1 moves by 1 and stays with both pads. Finger 0 moves by 30, past 15, so root gets a
    // cancel in place of that move, while its hold on finger 1 remains.
    pager->onMoved = [&](const Touch& touch) {
        if (touch.location.distance(touch.startLocation) > 15) {
            director().touchDispatcher().cancelTouchForOthers(*pager, touch.id);
        }
    };
    director().touchBegan(0, {0, 0});
    director().touchBegan(1, {200, 0});
    director().touchMoved(1, {201, 0});
    director().touchMoved(0, {30, 0});
    director().touchEnded(0, {40, 0});
    director().touchEnded(1, {201, 0});
    EXPECT_EQ(log, (Log{"pager.began0", "root.began0", "pager.began1", "root.began1", "pager.moved1", "root.moved1",
                        "pager.moved0", "root.cancelled0", "pager.ended0", "pager.ended1", "root.ended1"}));
}

TEST_F(EngineTouch, HandlersComeAndGoDuringDispatchAndTwiceIsHarmless) {
    Log log;
    auto first = Pad::create(&log, "first", false);
    auto second = Pad::create(&log, "second");
    auto added = Pad::create(&log, "added");
    first->setTouchEnabled(true, -1);
    first->setTouchEnabled(true, -1);
    second->setTouchEnabled(true, 0);
    // Second loses its handler before its turn and is skipped, while added joins too late for the
    // touch being dispatched and first hears the next one.
    first->onBegan = [&](const Touch&) {
        second->setTouchEnabled(false);
        second->setTouchEnabled(false);
        added->setTouchEnabled(true, 5);
    };
    director().touchBegan(0, {1, 1});
    EXPECT_EQ(log, (Log{"first.began0"}));
    director().touchEnded(0, {1, 1});
    log.clear();
    first->onBegan = nullptr;
    director().touchBegan(0, {1, 1});
    EXPECT_EQ(log, (Log{"first.began0", "added.began0"}));
}

TEST_F(EngineTouch, HandlersNeedNoSceneAndEndWithTheirNode) {
    Log log;
    auto scene = runScene();
    auto offstage = Pad::create(&log, "offstage");
    offstage->setTouchEnabled(true);
    director().touchBegan(0, {1, 1});
    director().touchEnded(0, {1, 1});
    EXPECT_EQ(log, (Log{"offstage.began0", "offstage.ended0"}));

    // Removed inside its own touch: it lives to the end of the call and hears nothing more.
    log.clear();
    auto onstage = Pad::create(&log, "onstage");
    onstage->setTouchEnabled(true, -1);
    onstage->setKeypadEnabled(true);
    scene->addChild(onstage);
    // The hook uses a plain pointer, because a counted one would keep the pad alive and hide what
    // the test is after.
    Pad* raw = onstage.get();
    onstage->onBegan = [&](const Touch&) {
        raw->removeFromParent();
        raw->setName("removed");
    };
    // From here the test holds no reference of its own, so removal from the parent gives up the
    // one held by the scene.
    onstage.reset();
    director().touchBegan(0, {1, 1});
    director().touchEnded(0, {1, 1});
    // The keypad handler must have gone with the node too, or a "removed.back" line would appear.
    director().backKey();
    EXPECT_EQ(log, (Log{"onstage.began0", "offstage.began0", "offstage.ended0"}));

    // Destroyed without ever being on screen.
    log.clear();
    offstage.reset();
    director().touchBegan(0, {1, 1});
    EXPECT_TRUE(log.empty());
}

// Popup was enabled last and so hears the key first, and enabling it twice still gives it one
// call.
TEST_F(EngineTouch, TheBackKeyGoesToKeypadHandlersInTouchOrder) {
    Log log;
    auto root = Pad::create(&log, "root");
    auto popup = Pad::create(&log, "popup");
    root->setKeypadEnabled(true);
    popup->setKeypadEnabled(true);
    popup->setKeypadEnabled(true);
    director().backKey();
    EXPECT_EQ(log, (Log{"popup.back", "root.back"}));
}
