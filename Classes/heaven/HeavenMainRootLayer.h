// The heaven hub (scene 74): the second map of the game, a sky twice as wide as the screen with the heaven
// realm's five working buildings (the divine-beast temple, the divine-item factory, the gamble house, the
// heaven tower, the exploration gate) and four decorative ones. The player's function-open progress and a
// few live counts show, dim or hide each building; a building opens its screen through the table of scenes.
// The hub sends no request of its own.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "engine/animation/AnimationNode.h"

class HubMapView;

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class HeavenMainRootLayer : public XBaseLayer,
                            public XBaseTutorialUIDelegate,
                            public XBaseCharacterInfoTouchedDelegate,
                            public XBaseTakeIconLabelLayerDelegate,
                            private eng::AnimationListener {
  public:
    // Button tags: the two fixed buttons, then the buildings.
    enum Tag : int {
        kCloseTag = 0,
        kHelpTag = 1,
        kTempleTag = 2,
        kFactoryTag = 3,
        kGambleTag = 4,
        kTowerTag = 5,
        kExploreTag = 6,
        kFirstObjectTag = 7,
        kLastObjectTag = 10,
    };
    // The animations' listener ids.
    enum AnimationId : int { kEnterId = 0, kCircleId = 1, kFactoryId = 2, kTempleId = 3, kTowerId = 4 };

    static constexpr float kContentWidth = 1600;  // design units
    static constexpr float kContentHeight = 480;

    // The content's x when the hub was last left, for the next visit; 0 at the start of the program.
    static float S_fHeavenPosX;

    // `from`: 6 from the village (plays the entry), 74 from the heaven door, 0 from the back stack.
    static eng::RefPtr<eng::Scene> scene(int from);
    HeavenMainRootLayer();
    ~HeavenMainRootLayer() override;

    // Pushes the record that brings the hub back, as a plain return.
    static void heavenMainReplaceStack();
    // Shows, dims or hides the buildings and their badges by the player state.
    void refreshBuilding();
    // The handler of every building.
    void buildingTouched(int tag);

    // For tests and the tour.
    int from() const { return from_; }
    HubMapView& map() const { return *map_; }
    ButtonSet::Button* building(int tag) const { return buttons_.find(tag); }
    eng::Sprite* badge(int tag) const;
    eng::Label* badgeLabel(int tag) const;
    eng::AnimationNode* animation(int tag) const;
    eng::AnimationNode* enterAnimation() const { return enter_.get(); }
    bool isEnterRunning() const { return enterRunning_; }
    // No busy condition holds: the buildings and the close button take touches.
    bool touchesAllowed() const;

  protected:
    bool initLoadData(int from);

  private:
    struct Building {
        ButtonSet::Button* button = nullptr;
        eng::RefPtr<eng::AnimationNode> animation;
        eng::RefPtr<eng::Sprite> badge;
        eng::RefPtr<eng::Label> badgeLabel;
    };

    void buildMap();
    void buildBuildings();
    void buildTutorial();
    void startFunctionOpening();
    Building* find(int tag);
    const Building* find(int tag) const;
    void setShown(int tag, bool shown, std::uint8_t opacity);
    void bob(int tag);
    void showBadge(int tag, bool shown);
    eng::Node* tutorialParent();
    void leaveFor(const std::function<void()>& open);

    // XBaseLayer.
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onEnterForeground() override;
    // Delegates.
    void funtionOpenCloseAnimation() override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    void OnAnimSectionEnd(int id, const std::string& section) override;

    int from_ = 0;
    bool enterRunning_ = false;
    std::unique_ptr<HubMapView> map_;
    std::array<Building, kLastObjectTag + 1> buildings_{};
    eng::RefPtr<eng::AnimationNode> enter_;
    eng::RefPtr<XBaseCharacterInfo> characterInfo_;
    eng::RefPtr<XBaseTakeIconLabelLayer> takeIcon_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
