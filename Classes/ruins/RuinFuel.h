// A realm's fuel on its exploration map: the plate with the fuel button, the points left and the count-down to
// the next point that comes back. Each recount applies the realm's timed recovery to the player's records (a
// point for each step gone by, up to the top; fuel bought above the top stays) and redraws; the count-down's end
// recounts by itself. The map hears the button's touch and each recount.
#pragma once

#include <functional>

#include "Common/ButtonSet.h"
#include "Common/widgets/BoundListeners.h"
#include "ruins/RuinRealm.h"

class XBaseTimeLabel;
namespace eng {
class Label;
}

namespace ruins {

class RuinFuel {
  public:
    static constexpr int kFuelTag = 2;

    RuinFuel(const RuinRealm& realm, eng::Node& map, ButtonSet& buttons, std::function<void()> touched,
             std::function<void()> recounted = {});
    ~RuinFuel();
    RuinFuel(const RuinFuel&) = delete;
    RuinFuel& operator=(const RuinFuel&) = delete;

    void build();
    // Applies the recovery due by now, restarts or stops the count-down and redraws the points.
    void resetLabelFuelRechangeTime();
    // Redraws the points as the records hold them.
    void refreshFuelCnt();

    eng::Label* count() const { return count_; }
    XBaseTimeLabel* countDown() const { return countDown_.get(); }

  private:
    const RuinRealm& realm_;
    eng::Node& map_;
    ButtonSet& buttons_;
    std::function<void()> touched_;
    std::function<void()> recounted_;
    eng::Label* count_ = nullptr;
    TimeUpHandler timeUp_;
    eng::RefPtr<XBaseTimeLabel> countDown_;
};

}  // namespace ruins
