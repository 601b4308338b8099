// Two small label panels of a pet's stimulant bonuses, for the stimulant scene and the reincarnation popup:
// PetStimulantEffectLayer lists the three bonuses an owned pet has now, each coloured by how high it lies in
// the range its degree and stimulant level allow; PetStimulantRangeLayer lists the possible range of each of
// the three bonus groups for the pet's degree at its current or next stimulant level. Neither takes input.
#pragma once

#include <array>

#include "engine/Layer.h"

namespace eng {
class Label;
}

class PetStimulantEffectLayer : public eng::Layer {
  public:
    static constexpr int kRows = 3;

    static eng::RefPtr<PetStimulantEffectLayer> create(eng::Vec2 point);
    PetStimulantEffectLayer() = default;  // use create

    void refreshLabel(int ownPetNo);
    void setAllLabelVisiaible(bool visible);
    void detachTouch() {}

    int ownPetNo() const { return ownPetNo_; }
    eng::Label* title() const { return title_; }
    eng::Label* nameLabel(int row) const { return names_[static_cast<size_t>(row)]; }
    eng::Label* valueLabel(int row) const { return values_[static_cast<size_t>(row)]; }

  private:
    void init(eng::Vec2 point);

    eng::Vec2 point_;
    int ownPetNo_ = 0;
    eng::Label* title_ = nullptr;
    std::array<eng::Label*, kRows> names_{};
    std::array<eng::Label*, kRows> values_{};
};

class PetStimulantRangeLayer : public eng::Layer {
  public:
    static constexpr int kRows = 3;

    static eng::RefPtr<PetStimulantRangeLayer> create(eng::Vec2 point);
    PetStimulantRangeLayer() = default;  // use create

    // current 0: the next stimulant level (never above the highest); otherwise the pet's current level.
    void refreshLabel(int ownPetNo, int current);
    void setAllLabelVisiaible(bool visible);
    void detachTouch() {}

    int ownPetNo() const { return ownPetNo_; }
    int mode() const { return current_; }
    eng::Label* title() const { return title_; }
    eng::Label* groupLabel(int row) const { return groups_[static_cast<size_t>(row)]; }
    eng::Label* rangeLabel(int row) const { return ranges_[static_cast<size_t>(row)]; }

  private:
    void init(eng::Vec2 point);

    eng::Vec2 point_;
    int ownPetNo_ = 0;
    int current_ = 0;
    eng::Label* title_ = nullptr;
    std::array<eng::Label*, kRows> groups_{};
    std::array<eng::Label*, kRows> ranges_{};
};
