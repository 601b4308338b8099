// The ticking time text of the UI kit: a layer with one label that counts seconds down to a target (or up
// to a limit), rewrites its text once a second in one of three formats, and tells its delegate when the
// time is up. Most owners create it idle and start it later:
//
//     timeLabel_ = XBaseTimeLabel::create(this, {296, 54}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kMinSec);
//     timeLabel_->restartUntil(ruin.endTime);  // a server time
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Layer.h"

namespace eng {
class Label;
}

class XBaseTimeLabel;

class XBaseTimeLabelDelegate {
  public:
    virtual ~XBaseTimeLabelDelegate() = default;
    virtual void endTimeup(XBaseTimeLabel* /*label*/) {}
};

class XBaseTimeLabel : public eng::Layer {
  public:
    // Directions (the `increase` argument).
    static constexpr int kCountDown = 0;
    static constexpr int kCountUp = 1;
    // Formats.
    static constexpr int kHourMinSec = 0;  // "%02d:%02d:%02d"
    static constexpr int kMinSec = 1;      // "%02d:%02d", minutes within the hour
    static constexpr int kSeconds = 2;     // the server text "common_006" with the seconds

    // Starts ticking at once. `at` is a design point; the label is centred on it.
    static eng::RefPtr<XBaseTimeLabel> create(XBaseTimeLabelDelegate* delegate, eng::Vec2 at, int curTime,
                                              int targetTime, int increase, int format);

    // Restarts the count in the label's direction; the text changes only at the first tick.
    void restartTimeUpdate(float curTime, float targetTime);
    // Where a count down to a server time starts. From the time left, the first tick shows that figure once more
    // and the end comes on time; from a second less, every tick shows the time then left and the end comes a
    // second early. Each screen counts as its design says.
    enum class CountFrom { TimeLeft, SecondLess };
    // Counts down to a time on the server clock (time_error_adjustment) and shows the time left at once.
    void restartUntil(std::int64_t serverTime, CountFrom from = CountFrom::TimeLeft);
    // Stops the tick and every other timer of the layer; the text stays.
    void stopTimeUpdate();
    // A tick is scheduled: from the start until the end or stopTimeUpdate.
    bool isTimeRunning() const { return running_; }

    float getCurTime() const { return static_cast<float>(curTime_); }
    float getTargetTime() const { return static_cast<float>(targetTime_); }

    void timeLabelVisible(bool visible);
    bool isTimeLabelVisible() const;
    // A design point.
    void setTimeLabelPosition(eng::Vec2 at);
    void setTimeString(std::string_view text);
    const std::string& getTimeString() const;
    void setTimeLabelFontSize(int size);
    void setTimeLabelOpacity(int opacity);
    void setTimeLabelColor(eng::Color3B color);
    void setTimeLabelAnchorPoint(eng::Vec2 anchor);
    void startTimeLabelFadeOutAnimation(int seconds);
    eng::Label* label() const { return label_.get(); }

    // The text of a value in a format; counting down with time left, format 2 uses the server's text.
    static std::string timeText(int seconds, int format, bool countingDown);

    XBaseTimeLabel(XBaseTimeLabelDelegate* delegate, eng::Vec2 at, int curTime, int targetTime, int increase,
                   int format);

  private:
    void start();
    void tick(float dt);
    void end();

    XBaseTimeLabelDelegate* delegate_;
    int increase_;
    int format_;
    double curTime_;
    double targetTime_;
    eng::RefPtr<eng::Label> label_;
    bool running_ = false;
};
