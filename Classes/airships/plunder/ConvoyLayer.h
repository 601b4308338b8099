// The convoy popups of the plunder scene. ConvoyLayer offers a convoy with the gold and honour the player's
// airship would bring home; its button tells the scene to start it. ConvoyResultLayer shows what an arrived
// convoy paid, and what raiders took from it on the way.
#pragma once

#include <functional>

#include "Common/Builders.h"
#include "airships/plunder/CargoPopup.h"
#include "data/state/ResultRecords.h"

class XBaseTutorialUI;

class ConvoyLayer final : public CargoPopup {
  public:
    // Hears true when the start button was used.
    using Closed = std::function<void(bool start)>;

    ConvoyLayer(eng::Node& owner, Closed closed);
    ~ConvoyLayer() override;

    void createLayerConvoy();
    void convoyButtonTouched(int tag);
    void closeButtonTouched(int tag) override;

  private:
    void bottomButtonTouched(int tag) override { convoyButtonTouched(tag); }
    void initRight();

    Closed closed_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};

class ConvoyResultLayer final : public CargoPopup {
  public:
    ConvoyResultLayer(eng::Node& owner, std::function<void()> closed);

    void createLayerConvoyResult(const xConvoyResultData& result);
    void confirmButtonTouched(int tag);
    void closeButtonTouched(int tag) override;

    // What the tests look at: the four labels of the left panel (y 301, 261, 305, 329).
    eng::Label* leftLabel(int index) const { return left_[static_cast<size_t>(index)]; }

  private:
    void bottomButtonTouched(int tag) override { confirmButtonTouched(tag); }
    void initLeft();
    void initRight(const xConvoyResultData& result);

    std::function<void()> closed_;
    std::array<eng::Label*, 4> left_{};
};
