// The picker of the hero teaching screen: the heroes that may learn from the teacher, up to eight in two
// rows; the first is chosen at the start. It ends with the chosen hero's number, or -1 when closed.
#pragma once

#include <functional>
#include <vector>

#include "Common/widgets/ButtonLayer.h"

class HeroSelectPopup : public ButtonLayer {
  public:
    static constexpr int kSelectTag = 2000;
    static constexpr int kCloseTag = 3000;
    using Chosen = std::function<void(int heroNo)>;

    static eng::RefPtr<HeroSelectPopup> create(Chosen chosen, int excludedHeroNo);
    HeroSelectPopup();  // use create

    void closeButtonTouched(int tag);
    void selectButtonTouched(int tag);
    void portraitTouched(int cell);

    const std::vector<int>& candidates() const { return candidates_; }
    int selectedHeroNo() const { return selected_ < 0 ? -1 : candidates_[static_cast<size_t>(selected_)]; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  private:
    bool init(Chosen chosen, int excludedHeroNo);
    void end(int heroNo);

    Chosen chosen_;
    std::vector<int> candidates_;
    int selected_ = -1;
    eng::Sprite* frame_ = nullptr;
};
