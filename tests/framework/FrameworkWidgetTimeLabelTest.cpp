/*
 * Drives the time label tick by tick and checks the texts it shows and the tick on which it
 * reports its end. make() creates a label wired to a recorder that counts ends, and ticks()
 * collects the text after each step. A label created with a start value shows nothing before its
 * first tick, while restartUntil fills the text at once, so the expected lists differ by one
 * entry. Tests that loop over cases set the recorder back to zero first, because the end position
 * is read from its count.
 */
#include <string>
#include <vector>

#include "Common/widgets/XBaseTimeLabel.h"
#include "WidgetFixture.h"

namespace {

class EndRecorder : public XBaseTimeLabelDelegate {
  public:
    void endTimeup(XBaseTimeLabel*) override { ++ends; }
    int ends = 0;
};

class FrameworkWidgetTimeLabel : public widgets::test::WidgetTest {
  protected:
    XBaseTimeLabel& make(int cur, int target, int increase, int format) {
        label = XBaseTimeLabel::create(&recorder, {400, 240}, cur, target, increase, format);
        root->addChild(label);
        return *label;
    }
    // The texts of the next ticks, and on which of them the end came (0 for none).
    std::pair<std::vector<std::string>, int> ticks(int count) {
        std::vector<std::string> texts;
        int endedAt = 0;
        for (int i = 1; i <= count; ++i) {
            tick();
            texts.push_back(label->getTimeString());
            // Notes the first tick after which an end has been reported, counted from 1. The
            // recorder must stand at 0 when ticks() is called, or an earlier end would be taken
            // for one on tick 1.
            if (recorder.ends > 0 && endedAt == 0) {
                endedAt = i;
            }
        }
        return {texts, endedAt};
    }

    EndRecorder recorder;
    eng::RefPtr<XBaseTimeLabel> label;
};

TEST_F(FrameworkWidgetTimeLabel, TicksShowTheValueBeforeEachStepAndEndOnce) {
    ex_pLanguageDic->set("common_006", "%d s left");
    struct Case {
        int cur, target, increase, format;
        std::vector<std::string> texts;
        int endedAt;
    };
    // A tick shows the value and then steps it, so a count from 3 shows 3, 2, 1, ends on tick 3
    // and keeps its last text. Counting up from 0 to 2 also shows the target and ends on tick 3.
    // The dictionary text serves seconds still left in a count-down; zero and counting up use the
    // built-in one. 3725 s is 1:02:05, and the minute format drops the hour.
    const Case cases[] = {
        {3,
         0,
         XBaseTimeLabel::kCountDown,
         XBaseTimeLabel::kHourMinSec,
         {"00:00:03", "00:00:02", "00:00:01", "00:00:01"},
         3},
        {0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kSeconds, {"0 초", "0 초"}, 1},
        {2, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kSeconds, {"2 s left", "1 s left", "1 s left"}, 2},
        {0, 2, XBaseTimeLabel::kCountUp, XBaseTimeLabel::kSeconds, {"0 초", "1 초", "2 초", "2 초"}, 3},
        {3725, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kMinSec, {"02:05", "02:04"}, 0},
    };
    for (const Case& c : cases) {
        recorder.ends = 0;
        make(c.cur, c.target, c.increase, c.format);
        EXPECT_EQ(label->getTimeString(), "");  // nothing until the first tick
        const auto [texts, endedAt] = ticks(static_cast<int>(c.texts.size()));
        EXPECT_EQ(texts, c.texts) << c.cur << " to " << c.target;
        EXPECT_EQ(endedAt, c.endedAt) << c.cur << " to " << c.target;
        EXPECT_EQ(recorder.ends, c.endedAt ? 1 : 0);
        EXPECT_EQ(label->isTimeRunning(), c.endedAt == 0);
        label->removeFromParent();
    }
}

TEST_F(FrameworkWidgetTimeLabel, ACountDownToATargetEndsOnlyWhenItsOwnTimeReachesZero) {
    ex_pLanguageDic->set("common_006", "%d s left");
    make(105, 100, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kSeconds);
    auto [texts, endedAt] = ticks(5);
    EXPECT_EQ(texts, (std::vector<std::string>{"5 s left", "4 s left", "3 s left", "2 s left", "1 s left"}));
    // The text is the distance to the target, 105 - 100 = 5 at first, and stays at zero once the
    // target is passed. The count itself runs on from 105 to 0, so the end comes on tick 105: the
    // five above and 100 here.
    std::tie(texts, endedAt) = ticks(100);
    EXPECT_EQ(texts.front(), "0 초");
    EXPECT_EQ(texts.back(), "0 초");
    EXPECT_EQ(endedAt, 100);
}

TEST_F(FrameworkWidgetTimeLabel, StoppedRestartedAndCountingToAServerTime) {
    make(10, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
    tick(2);
    label->stopTimeUpdate();
    EXPECT_FALSE(label->isTimeRunning());
    tick(20);
    // The two ticks showed 10 and 9; the twenty after the stop changed neither the text nor the
    // count of ends.
    EXPECT_EQ(label->getTimeString(), "00:00:09");
    EXPECT_EQ(recorder.ends, 0);

    // A restart keeps the text until its first tick.
    label->restartTimeUpdate(2, 0);
    EXPECT_TRUE(label->isTimeRunning());
    EXPECT_EQ(label->getTimeString(), "00:00:09");
    tick(2);
    EXPECT_EQ(recorder.ends, 1);

    // To a server time: the device clock runs 100 s ahead of the server's.
    ex_nInterval = 100;
    // The target is given in server time, so it is built from the adjusted clock and the 100 s
    // offset must not show up in the result. 3600 + 61 seconds read 01:01:01 and take 3661 ticks
    // to end.
    label->restartUntil(time_error_adjustment() + 3600 + 61);
    EXPECT_EQ(label->getTimeString(), "01:01:01");
    tick(3661);
    EXPECT_EQ(recorder.ends, 2);
    // A time already past ends on the first tick.
    label->restartUntil(time_error_adjustment() - 500);
    EXPECT_EQ(label->getTimeString(), "00:00:00");
    tick();
    EXPECT_EQ(recorder.ends, 3);
}

TEST_F(FrameworkWidgetTimeLabel, ACountToAServerTimeStartsFromTheTimeLeftOrASecondLess) {
    struct Case {
        XBaseTimeLabel::CountFrom from;
        int left;
        std::vector<std::string> texts;  // at once, then after each tick up to the end
        int endedAt;
    };
    using From = XBaseTimeLabel::CountFrom;
    // TimeLeft starts the count at the full 3, so the first tick repeats the text already shown
    // and the end comes on tick 3. SecondLess starts at 2 and ends a tick earlier. One second left
    // thus starts at 0, and a time already past is held at 0; both end on the first tick.
    const Case cases[] = {
        {From::TimeLeft, 3, {"00:00:03", "00:00:03", "00:00:02", "00:00:01"}, 3},
        {From::SecondLess, 3, {"00:00:03", "00:00:02", "00:00:01"}, 2},
        {From::SecondLess, 1, {"00:00:01", "00:00:00"}, 1},
        {From::SecondLess, -5, {"00:00:00", "00:00:00"}, 1},
    };
    for (const Case& c : cases) {
        recorder.ends = 0;
        make(0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
        label->restartUntil(time_error_adjustment() + c.left, c.from);
        std::vector<std::string> texts{label->getTimeString()};
        // One tick fewer than there are texts, since the first text was read before any tick.
        auto [after, endedAt] = ticks(static_cast<int>(c.texts.size()) - 1);
        texts.insert(texts.end(), after.begin(), after.end());
        EXPECT_EQ(texts, c.texts) << c.left;
        EXPECT_EQ(endedAt, c.endedAt) << c.left;
        EXPECT_EQ(recorder.ends, 1) << c.left;
        root->removeChild(label.get());
    }
}

TEST_F(FrameworkWidgetTimeLabel, FramesALittleLongerThanASixtiethSkipNoSecond) {
    // Frames of 17 ms, as a phone that keeps a little under 60 a second: each tick comes a little after its
    // second and counts the few milliseconds more; the seconds it shows stay whole.
    struct Case {
        int increase;
        int from, to;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {XBaseTimeLabel::kCountDown,
         10,
         0,
         {"00:00:10", "00:00:09", "00:00:08", "00:00:07", "00:00:06", "00:00:05", "00:00:04", "00:00:03", "00:00:02",
          "00:00:01"}},
        {XBaseTimeLabel::kCountUp, 0, 5, {"00:00:00", "00:00:01", "00:00:02", "00:00:03", "00:00:04", "00:00:05"}},
    };
    for (const Case& c : cases) {
        recorder.ends = 0;
        make(c.from, c.to, c.increase, XBaseTimeLabel::kHourMinSec);
        std::vector<std::string> texts;
        // The limit of 720 frames, a little over 12 s, only keeps a label that never ends from
        // looping forever. A second takes 59 frames of 17 ms, 1003 ms, so the count from 10 ends
        // after about 10.03 s.
        for (int frame = 0; frame < 60 * 12 && recorder.ends == 0; ++frame) {
            // The clock and the director move by the same 17 ms, so the label sees one time
            // whichever of them it reads.
            clock->advance(17);
            director().step(0.017);
            // Keeps a text only when it differs from the last one. A skipped second would leave a
            // gap in the list, which the comparison with the expected texts then finds.
            if (!label->getTimeString().empty() && (texts.empty() || texts.back() != label->getTimeString())) {
                texts.push_back(label->getTimeString());
            }
        }
        EXPECT_EQ(texts, c.texts) << c.from << " to " << c.to;
        EXPECT_EQ(recorder.ends, 1);
        label->removeFromParent();
    }
}

TEST_F(FrameworkWidgetTimeLabel, ADestroyedLabelTicksNoMore) {
    make(5, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
    label->removeFromParent();
    // Drops the test's own reference after the parent's. Ten ticks are more than the five the
    // count needed, so a label still scheduled would have reported its end.
    label.reset();
    tick(10);
    EXPECT_EQ(recorder.ends, 0);
}

}  // namespace
