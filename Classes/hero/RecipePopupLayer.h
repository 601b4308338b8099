// The frame that the making popups share (crafting, plating, the emblem upgrade): a modal layer over its
// screen with the six materials of a recipe around a picture in the middle, their owned and needed counts,
// the blinking cursor on the material the texts talk about, the close and main buttons, the rotating light
// that shows once the making is done, and the run of the making itself.
//
// The making is one run: the materials fly into the middle, the first one's arrival commits the change to
// the player state, and the popup is busy until both the commit and the animation are over. Closing while
// the run goes on commits first, so a close never reports a making that did not happen, nor loses one.
// The popup reports its close through its XBasePopupDelegate with the close code as the result's code.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "Common/widgets/ButtonLayer.h"
#include "data/rules/Recipes.h"
#include "engine/Geometry.h"

class XBasePopupDelegate;
class XBaseTutorialUI;
namespace eng {
class Label;
class Scene;
class Sprite;
}  // namespace eng

class RecipePopupLayer : public ButtonLayer {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kMainTag = 1;
    static constexpr int kMaterialTagBase = 3;
    static constexpr int kBackKeyTag = -100;

    // Where the pieces stand (design points) and how a short count looks.
    struct Layout {
        std::string_view panel;
        eng::Vec2 panelAt;
        eng::Vec2 closeAt;
        eng::Vec2 mainAt;
        float mainLabelSize = 17;
        std::array<eng::Vec2, rules::kRecipePlaces> materialsAt;
        eng::Vec2 lightAt;
        float lightScale = 3.4f;
        float iconScale = 1.0f;  // of the materials' pictures
        eng::Color3B shortCount;
    };
    // How the materials fly into the middle: one move of `moveSeconds` eased in, or a plain move followed
    // by the same move eased in, while they fade out over `fadeSeconds`.
    struct MaterialFlight {
        eng::Vec2 target;
        double moveSeconds = 0.25;
        bool twoLegs = false;
        double fadeSeconds = 0.5;
    };

    // What the popup's texts and main button say. The first three are what the recipe picks
    // (rules::RecipePick); a popup moves on to the others.
    enum class RecipeState : int32_t {
        Unreachable = 0,  // a material is missing and the selected one drops nowhere within reach
        Searchable = 1,   // the selected material is missing and drops within reach
        Ready = 2,        // nothing is missing
        LevelTooLow = 3,  // nothing is missing, but the level the making needs is not reached
        Made = 4,         // the making is done
        Preview = 5,      // the product's stats are shown
        Highest = 6,      // nothing is left to make (the item is at the highest plating level)
    };

    ~RecipePopupLayer() override;

    // The close button, and the back key through the screen with tag -100: closes with closeCode(), unless
    // the popup is closing or leaving for the dungeon map.
    void closeButtonTouched(int tag);
    virtual void mainButtonTouched(int tag) = 0;

    // A touch on a material (tags kMaterialTagBase and on): the click in every state; unless the state holds
    // (ready, too low, made or at the highest), the cursor moves onto it, it becomes the selected place and
    // the state becomes what it picks.
    void matterialItemTouched(int tag);

    RecipeState state() const { return state_; }
    const rules::RecipeView& recipe() const { return recipe_; }
    int selectedMaterial() const { return recipe_.selected; }
    // A making runs: its commit or its animation is not over.
    bool isBusy() const { return animating_ || commitPending_; }
    bool isClosing() const { return closing_; }
    bool isLeaving() const { return leaving_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* mainLabel() const { return mainLabel_; }
    eng::Sprite* cursor() const { return cursor_; }
    eng::Sprite* light() const { return light_; }
    eng::Label* countLabel(int place) const { return counts_[static_cast<size_t>(place)]; }
    XBaseTutorialUI* tutorial() const { return tutorial_.get(); }

  protected:
    explicit RecipePopupLayer(XBasePopupDelegate* delegate);

    // The backdrop, panel, close and main buttons, the six materials with their counts, the cursor and the
    // light. Touching a material calls matterialItemTouched with its tag.
    void buildFrame(const Layout& layout);
    // The state the recipe opens on.
    void startFromRecipe() { state_ = static_cast<RecipeState>(recipe_.pick); }
    // Ready, too low, made or at the highest: touches on the materials and the product change nothing.
    bool stateHolds() const;
    // The state after a touch: the texts and the main button follow it.
    void changeState(RecipeState state);
    virtual void stateChanged() = 0;
    // The main button: shown with the label, or hidden with an empty one.
    void showMainButton(std::string_view label);
    void hideMainButton();
    // The cursor on the middle of a node (a material, the picture in the middle), or hidden.
    void placeCursor(const eng::Node& node);
    void cursorOnMaterial(int place);
    void hideCursor();
    // The popup's tutorial overlay under its scene number, with its close and main buttons as anchors. A
    // popup that opens without the making ready skips the step that asks for the main button.
    void initMakingTutorial(bool ready, const char* mainEvent, const char* closeEvent, int tutorialScene);
    // The design point of a node's middle.
    static eng::Vec2 centreOf(const eng::Node& node);
    eng::Vec2 materialPlace(int place) const { return layout_.materialsAt[static_cast<size_t>(place)]; }

    // Starts a making: the present materials fly in; the first one's arrival runs commit(). With no present
    // material the commit runs at once. The owner calls animationFinished() when its animation is over.
    void startMaking(const MaterialFlight& flight);
    void animationFinished();
    // Applies the making to the player state and sends it; runs once per making.
    virtual void commit() = 0;

    // Leaves the touch dispatcher and reports the code to the delegate, after a pending commit.
    void startClose(int code);
    // What the close button reports, and what it adds (a tutorial event) before the popup closes.
    virtual int closeCode() const { return 1; }
    virtual void closeTouched() {}
    // What closing adds (a sound); before the delegate hears the code.
    virtual void closing(int /*code*/) {}
    // What the dungeon selection keeps of the popup to come back to it after a material search.
    struct MaterialSearch {
        int32_t fromScene = 9;
        int32_t makeItemNo = -1;
        int32_t heroNo = 0;
        int32_t select2 = 0;  // the slot type or the emblem kind
        bool bossMode = false;
        int32_t firstClearDungeonNo = 0;
        int32_t platingLevel = -1;
    };
    // Leaves for the region where the selected material drops: no more touches or buttons, an empty back
    // stack, and the dungeon selection replacing the scene behind a 0.2 s fade. The delegate hears nothing.
    void searchSelectedMaterial(const MaterialSearch& search);

    rules::RecipeView recipe_;
    RecipeState state_ = RecipeState::Ready;
    eng::RefPtr<XBaseTutorialUI> tutorial_;

  private:
    void leaveFor(eng::RefPtr<eng::Scene> scene);
    void runCommit();

    XBasePopupDelegate* delegate_ = nullptr;
    Layout layout_{};
    std::array<eng::Sprite*, rules::kRecipePlaces> materials_{};
    std::array<eng::Label*, rules::kRecipePlaces> counts_{};
    eng::Label* mainLabel_ = nullptr;
    eng::Sprite* cursor_ = nullptr;
    eng::Sprite* light_ = nullptr;
    bool animating_ = false;
    bool commitPending_ = false;
    bool closing_ = false;
    bool leaving_ = false;
};
