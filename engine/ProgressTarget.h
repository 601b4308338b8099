// What the progress actions drive: anything that shows a percentage, such as the renderer's bar timer.
#pragma once

namespace eng {

class ProgressTarget {
  public:
    virtual float percentage() const = 0;
    // 0 to 100.
    virtual void setPercentage(float percent) = 0;

  protected:
    ~ProgressTarget() = default;
};

}  // namespace eng
