// The village's menu in the lower right corner: a toggle that slides the menu in and out, the hero hub,
// bag, formation and army-skill buttons, and the normal and boss dungeon maps. Buttons appear as the
// player's function-open progress reaches them; the formation and army-skill buttons carry a "new" badge
// while more has opened than the player has seen. The layer only reports which button was touched.
#pragma once

#include <array>
#include <string_view>

#include "Common/scenes/CombatArgs.h"
#include "Common/widgets/ButtonLayer.h"

class XBaseLayer;
class XBaseTutorialUI;

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace scenes {
struct DungeonSelect;
}

class BottomRightButtonSetTouchedDelegate {
  public:
    virtual void bottomRightButtonTouched(eng::Node* /*layer*/, int /*tag*/) {}

  protected:
    ~BottomRightButtonSetTouchedDelegate() = default;
};

class BottomRightButtonSetLayer : public ButtonLayer {
  public:
    enum Tag { Toggle = 0, Hero = 1, Bag = 2, Formation = 3, ArmySkill = 4, NormalDungeon = 5, BossDungeon = 6 };
    static constexpr int kTouchPriority = -1;
    static constexpr float kRowY = 425;
    static constexpr float kToggleX = 747;
    // The place next to the toggle, where the formation and then the army skill appear as they open.
    static constexpr float kNewestX = 649;
    static constexpr float kNormalDungeonY = 320;
    static constexpr float kBossDungeonY = 230;
    static constexpr float kSlide = 150;  // how far the buttons leave the screen
    static constexpr double kSlideSeconds = 0.2;

    // The menu of a screen (the village passes 6: only there do the dungeon buttons show); it starts
    // collapsed, sliding out of view.
    static eng::RefPtr<BottomRightButtonSetLayer> create(eng::Node* owner,
                                                         BottomRightButtonSetTouchedDelegate* delegate, int sceneNo);

    // Layout and badges; a value above 0 stands for the function-open progress (a function that is opening).
    void refreshBottomRightSet(int value);
    // Places every button at once, collapsed or expanded.
    void setBottomRightHeightState(bool collapsed);
    void startBottomRightButtonDown();
    void startBottomRightButtonUp();
    // The buttons' handler: while collapsed only the toggle passes to the owner.
    void bottomRightButtonTouched(int tag);
    // The owner calls it before it lets the layer go.
    void deleteTouched();
    // The tutorial's anchors of the hero, formation and army-skill buttons and of the toggle.
    void addTutorialTargets(XBaseTutorialUI& tutorial) const;
    // Moved with the top bar's refresh: the hero's where the hero button stands, the formation's and the
    // army skill's where the row's newest button stands.
    void moveTutorialTargets(XBaseTutorialUI& tutorial) const;
    // For a function that opens in this menu (strengthening, formation, crafting, army skills, emblems,
    // awakening, dragon stones): the menu laid out for it and the toggle, which plays the opening; null for
    // any other function.
    eng::Sprite* openingSprite(int openFunction);

    bool isCollapsed() const { return collapsed_; }
    bool isAnimating() const { return animating_; }
    // The design x of a button's home place (the tutorial's anchors).
    float buttonX(int tag) const { return homeX_[tag]; }
    const ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    bool formationBadgeShown() const;
    bool armySkillBadgeShown() const;
    bool toggleBadgeShown() const;

    BottomRightButtonSetLayer();  // use create

  private:
    struct Badge {
        eng::Sprite* back = nullptr;
        eng::Label* label = nullptr;
    };

    void init(eng::Node* owner, BottomRightButtonSetTouchedDelegate* delegate, int sceneNo);
    void addButton(int tag, std::string_view image, eng::Vec2 at);
    Badge addBadge(eng::Vec2 buttonAt);
    void placeBadge(Badge& badge, eng::Vec2 buttonAt);
    void moveBadge(Badge& badge, eng::Vec2 buttonAt, double delay);
    eng::Vec2 homeOf(int tag) const;
    eng::Vec2 collapsedOf(int tag) const;
    void placeButton(int tag, eng::Vec2 design);
    void slideButton(int tag, eng::Vec2 design, double delay, bool swell, bool endsAnimation);

    eng::Node* owner_ = nullptr;
    BottomRightButtonSetTouchedDelegate* delegate_ = nullptr;
    int sceneNo_ = 0;
    bool collapsed_ = false;
    bool animating_ = false;
    std::array<float, 7> homeX_{kToggleX, 566, 649, 649, 649, kToggleX, kToggleX};
    eng::RefPtr<eng::Sprite> toggleExpanded_;
    Badge formationBadge_;
    Badge armySkillBadge_;
    Badge toggleBadge_;
};

namespace village {

// The tutorial event a menu button of the village sends before it acts; empty for none.
std::string_view bottomMenuTutorialEvent(int tag);
// The dungeon map that the normal (5) or boss (6) button opens: the region of the highest stage the
// player may enter, region 0 while none of the kind is open.
scenes::DungeonSelect bottomMenuDungeonMap(bool boss);
// What buttons 1 to 6 open from the village, each after pushing the village's return record, with a
// 0.2 s fade; other tags do nothing.
void openBottomMenuScreen(XBaseLayer& village, int tag);

}  // namespace village
