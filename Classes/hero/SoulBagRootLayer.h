// The soul picker: the popup over the soul tab in which the player chooses an unworn soul for one empty open
// slot of one hero. It lists the first eight unworn souls, marks those that share a kind with a soul the
// hero wears, and its button puts the chosen one into the slot, takes it off the unworn list and sends the
// hero's souls (4014); it then closes and reports to its opener, which builds its scene again.
#pragma once

#include <array>
#include <string>

#include "Common/SoulDescription.h"
#include "Common/widgets/ButtonLayer.h"
#include "data/rules/Souls.h"

class XBasePopupDelegate;
class XBaseTutorialUI;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

// One position of the list.
struct SoulBagInfo {
    bool present = false;
    bool equippable = false;
    int32_t ownItemNo = 0;
    SoulDescription soul;
    std::string bonus;
    std::string message;  // "soulbagscene_000" for a soul that clashes
};

class SoulBagRootLayer : public ButtonLayer {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kMainTag = 1;
    static constexpr int kEntryTagBase = 3;  // positions 0 to 7: 3 to 10
    static constexpr int kTutorialId = 14;
    static constexpr const char* kRequestTag = "RequestSoulEquip";

    // The picker for slot `slot` (0 to 7) of the hero; null when it cannot be made. The opener adds it.
    static eng::RefPtr<SoulBagRootLayer> create(XBasePopupDelegate* delegate, int heroNo, int slot);
    SoulBagRootLayer();  // use create
    ~SoulBagRootLayer() override;

    void closeButtonTouched(int tag);
    void soulSlotTouched(int tag);
    void mainButtonTouched(int tag);

    // What the tests look at.
    int selected() const { return selected_; }
    const SoulBagInfo& entry(int position) const { return entries_[static_cast<size_t>(position)]; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* panelLabel(int row) const { return panel_[static_cast<size_t>(row)]; }
    bool isClosing() const { return closing_; }

  private:
    bool init(XBasePopupDelegate* delegate, int heroNo, int slot);
    void initLoadData();
    void initSoulSprite();
    void refreshRightText();
    void refreshMainButton();
    void close();

    XBasePopupDelegate* delegate_ = nullptr;
    int heroNo_ = -1;
    int slot_ = 0;
    int selected_ = -1;
    bool closing_ = false;
    std::array<SoulBagInfo, rules::kSoulDiskShown> entries_{};
    std::array<eng::Sprite*, rules::kSoulDiskShown> pictures_{};
    eng::Sprite* frame_ = nullptr;
    std::array<eng::Label*, 4> panel_{};
    eng::Label* mainLabel_ = nullptr;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
