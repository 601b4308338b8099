// The crafting encyclopedia of the player's current equipment level: the six pieces of the set for the
// player's class (made ones marked), the reward item, the next level and a reward button. It only reports
// the player's choice; the village sends the reward request and removes the popup.
#pragma once

#include <array>

#include "Common/widgets/ButtonLayer.h"

class EncyclopediaPopup;
struct EncyclopediaTemplate;
struct ItemTemplate;
struct xMakeEncyclopedia;

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class EncyclopediaPopupDelegate {
  public:
    virtual void popupEncyclopediaClose(EncyclopediaPopup* /*popup*/) {}
    virtual void popupEncyclopediaReward(EncyclopediaPopup* /*popup*/) {}

  protected:
    ~EncyclopediaPopupDelegate() = default;
};

namespace encyclopedia {

inline constexpr int kSlots = 20;
inline constexpr int kPieces = 6;  // weapon, helmet, armour, shoes, necklace, ring

// The row of the level: the first of the table's slots whose level matches, else the last row there is.
const EncyclopediaTemplate* rowOfLevel(int level);
// The row after it; the last row there is when it is the last or matched no level.
const EncyclopediaTemplate* nextRowOfLevel(int level);
// The pieces 0 to 5 and the reward item (6) of a row for a main hero: 1 or 2 the assassin's, 3 or 4 the
// paladin's, 5 or 6 the archer's; the class items are 0 for any other hero.
std::array<int, kPieces + 1> setItems(const EncyclopediaTemplate& row, int mainHeroNo);
// The player's record of the level, or null.
const xMakeEncyclopedia* playerRecord(int level);
// The made marks of a record, pieces 0 to 5.
std::array<bool, kPieces> madePieces(const xMakeEncyclopedia& record);

}  // namespace encyclopedia

class EncyclopediaPopup : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = -1;
    static constexpr int kRewardTag = 0;
    static constexpr int kCloseTag = 1;

    static eng::RefPtr<EncyclopediaPopup> create(EncyclopediaPopupDelegate* delegate);
    ~EncyclopediaPopup() override;

    // Sound and the touches let go; the reward when the level's reward waits, otherwise a close.
    void onButtonTouchedReward(int tag);
    // Sound, the touches let go, and a close; the back key passes -100.
    void onButtonTouchedX(int tag);
    void setMaketState();

    // The reward button ended in a close: the player goes on to the hero screen.
    bool isClosing() const { return closing_; }
    const std::array<const ItemTemplate*, encyclopedia::kPieces + 1>& items() const { return items_; }
    eng::Sprite* madeMark(int piece) const { return madeMarks_[piece]; }
    eng::Sprite* silhouette(int piece) const { return silhouettes_[piece]; }
    eng::Sprite* itemImage(int piece) const { return images_[piece]; }
    eng::Label* nameLabel(int piece) const { return names_[piece]; }
    eng::Label* buttonLabel() const { return buttonLabel_; }
    eng::Label* nextLevelLabel() const { return nextLevel_; }

    EncyclopediaPopup();  // use create

  private:
    void init(EncyclopediaPopupDelegate* delegate);
    void initData();
    void initBG();
    void initItem();
    void initLabel();
    void initButton();

    EncyclopediaPopupDelegate* delegate_ = nullptr;
    std::array<const ItemTemplate*, encyclopedia::kPieces + 1> items_{};
    std::array<eng::Sprite*, encyclopedia::kPieces> madeMarks_{};
    std::array<eng::Sprite*, encyclopedia::kPieces> silhouettes_{};
    std::array<eng::Sprite*, encyclopedia::kPieces + 1> images_{};
    std::array<eng::Label*, encyclopedia::kPieces> names_{};
    eng::Sprite* rewardMark_ = nullptr;
    eng::Label* nextLevel_ = nullptr;
    eng::Label* buttonLabel_ = nullptr;
    bool closing_ = false;
};
