// The plunder target popup: the target's airship, level and nickname, and the gold and honour a plunder of it
// is expected to bring. Its button hands the target back to the plunder scene, which starts the battle.
#pragma once

#include <functional>
#include <optional>

#include "airships/plunder/CargoPopup.h"
#include "data/state/OwnRecords.h"

class PlunderLayer final : public CargoPopup {
  public:
    // Hears the target when the plunder button was used, nothing when the popup was closed.
    using Closed = std::function<void(std::optional<xPlunderTargetList> target)>;

    PlunderLayer(eng::Node& owner, Closed closed);

    void createLayerPlunder(const xPlunderTargetList& target);
    void plunderButtonTouched(int tag);
    void closeButtonTouched(int tag) override;

  private:
    void bottomButtonTouched(int tag) override { plunderButtonTouched(tag); }
    void initLeft();
    void initRight();

    Closed closed_;
    xPlunderTargetList target_;
};
