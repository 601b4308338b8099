// The buildings on the village map: which show and which carry a badge, by the player's function-open
// progress and a few counters, what each opens, and which building or sprite a tutorial's function opening
// plays on. Each building is a two-look button of the map's button set, in the map's content.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/animation/AnimationNode.h"

class ButtonSet;
class VillageRootLayer;
class XBaseTutorialUI;
struct TutorialTemplate;

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng

class VillageBuildings : private eng::AnimationListener {
  public:
    enum Tag : int {
        Castle = 1,
        Pub = 2,
        Shop = 3,
        Arena = 4,
        ArmyTrain = 5,
        SoulShop = 6,
        Dock = 7,
        Airship = 9,
        Cave = 10,
        Gamble = 12,
        Guild = 13,
        Pets = 14,
        HeavenGate = 15,
    };

    explicit VillageBuildings(VillageRootLayer& village);
    ~VillageBuildings() override;
    VillageBuildings(const VillageBuildings&) = delete;
    VillageBuildings& operator=(const VillageBuildings&) = delete;

    // Builds every building in the map's content, with its badges and animations.
    void build(eng::Node& content, ButtonSet& buttons);
    // Visibility and badges from the player state.
    void refreshBuildingSet();
    // Registers the buildings' tutorial targets.
    void addTutorialTargets(XBaseTutorialUI& tutorial) const;

    // A building's tap.
    void buildTouched(int tag);
    // Opens the guild screen for a guild role.
    void changeGuildScene(int role);

    // A tutorial step's function opening on the map: the building to centre, and the sprite that plays it.
    struct Opening {
        std::optional<float> centreX;   // design x of the building to centre
        eng::Sprite* sprite = nullptr;  // null: not a building's opening
        bool cave = false;              // the cave's animation shows once it plays
    };
    Opening openingFor(const TutorialTemplate& step) const;
    void showCaveAnimation();

    bool isShown(int tag) const;
    eng::Sprite* sprite(int tag) const;
    eng::Sprite* badge(int tag) const;
    eng::Label* badgeLabel(int tag) const;
    eng::AnimationNode* animation(int tag) const;

  private:
    struct Building;
    Building* find(int tag) const;
    void setShown(int tag, bool shown);
    void setBadge(int tag, bool shown);
    void OnAnimSectionEnd(int id, const std::string& section) override;

    VillageRootLayer& village_;
    ButtonSet* buttons_ = nullptr;
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
