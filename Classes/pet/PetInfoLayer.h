// The stats of one owned pet in the pet screens: its name with its build-up level, its stimulant level, its
// three properties with their values and its skill description. It only shows; it takes no touch.
#pragma once

#include <array>

#include "engine/Layer.h"

namespace eng {
class Label;
}

class PetInfoLayer : public eng::Layer {
  public:
    static constexpr int kProperties = 3;

    static eng::RefPtr<PetInfoLayer> create(eng::Vec2 point);
    PetInfoLayer() = default;  // use create

    void refreshLabel(int ownPetNo);
    // Kept for the owners' destructors: the stats take no touches to end.
    void detachTouch() {}

    int ownPetNo() const { return ownPetNo_; }
    eng::Label* nameLabel() const { return name_; }
    eng::Label* stimulantLabel() const { return stimulant_; }
    eng::Label* propertyName(int k) const { return propertyNames_[static_cast<size_t>(k)]; }
    eng::Label* propertyValue(int k) const { return propertyValues_[static_cast<size_t>(k)]; }
    eng::Label* skillLabel() const { return skill_; }

  private:
    void init(eng::Vec2 point);

    eng::Vec2 point_;
    int ownPetNo_ = 0;
    eng::Label* name_ = nullptr;
    eng::Label* stimulant_ = nullptr;
    std::array<eng::Label*, kProperties> propertyNames_{};
    std::array<eng::Label*, kProperties> propertyValues_{};
    eng::Label* skill_ = nullptr;
};
