// The frame that the six hero tab screens share (equipment hub, strengthen, soul, emblem, awakening, dragon
// stone): the hero strip that picks the hero, the row of six tabs that switch between the screens and keep
// the hero, the help and close buttons, the slide-out right tab, the sliding top and bottom frames, the
// tutorial overlay and the back-stack record a screen pushes before it leaves the six.
//
// A tab screen derives from it, builds its background, calls buildFrame(), lays out its own part and ends
// with finishFrame(); it says what a hero change shows (heroChanged) and what its back-stack record is
// (pushReturnRecord). A tab switch pushes nothing, so the six stand at one level of the back stack and
// closing any of them returns to the screen that opened the first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "hero/HeroRightTab.h"

class HeroScrollView;
class HeroStrip;
struct HeroTextPanel;
struct xOwnHero;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

// The six tab screens, in the order of their tabs.
enum class HeroTab { Inventory, Strengthen, Soul, Emblem, Awakening, DragonStone };
inline constexpr int kHeroTabCount = 6;

class HeroTabRootLayer : public XBaseLayer, public HeroRightTabTouchDelegate, public XBaseTutorialUIDelegate {
  public:
    static constexpr float kTabY = 47;
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kDelayedEntrySeconds = 0.2;

    ~HeroTabRootLayer() override;

    // The scene number of a tab's screen, and whether the player's progress has opened it.
    static Scene sceneOf(HeroTab tab);
    static bool isTabOpen(HeroTab tab);
    // The index in the player's hero list of the hero with that number; 0 (the first) when none has it.
    static int heroIndexOf(int heroNo);

    HeroTab ownTab() const { return ownTab_; }
    int selectedHeroIndex() const { return selected_; }
    int heroCount() const { return heroCount_; }
    // The selected hero; null only when the player has no hero.
    xOwnHero* selectedHero() const;
    HeroStrip* strip() const { return strip_.get(); }
    HeroRightTab* rightTab() const { return rightTab_.get(); }
    XBaseTutorialUI* tutorial() const { return tutorial_.get(); }
    ButtonSet::Button* tabButton(HeroTab tab) const;

    // The frame's handlers.
    void topToggleTouched(HeroTab tab);
    void scrollCharacterButtonTouched(int heroIndex);
    void heroRightTabTouched(HeroRightTab* tab, int id) override;
    // Input is open: no popup of the screen, no message, no scene change.
    bool isSceneMoveEnable() const;

  protected:
    explicit HeroTabRootLayer(HeroTab own);

    // init(scene number) and the selection of the hero: -1, or a number not in the list, selects the first.
    bool initFrame(int heroNo);
    // The strip, the tabs, help and close, and the right tab when the screen has one and the army skills are
    // open. Called after the screen's background.
    void buildFrame(bool withRightTab);
    // The tutorial overlay under the screen's scene number, once every anchor is registered.
    void finishFrame();
    // Moves the top and bottom frames (nodes at the window's origin holding them) into place: from their
    // height (design units) above and below the screen over 0.5 s with slideIn, after 0.2 s with delay.
    void enterFrames(eng::Node* top, float topHeight, eng::Node* bottom, float bottomHeight, bool slideIn, bool delay);

    // The large standing figure of every hero with its feet at the design point, only the selected one shown;
    // showHeroFigure shows the selected one after a change of hero.
    void addHeroFigures(eng::Vec2 feet, int z);
    void showHeroFigure(int oldIndex);
    const std::vector<eng::Sprite*>& heroFigures() const { return figures_; }
    // The window at the top left with the hero's name and job (name at `nameY`, the job 21 below), sliding in
    // from above with slideIn.
    struct TopWindow {
        eng::Label* name = nullptr;
        eng::Label* job = nullptr;
    };
    TopWindow addTopWindow(float nameY, bool slideIn);
    // The text panel at the right (hero/HeroTextPanel.h): the title, and the view of `size` over the screen's
    // panel holding the texts, labels of size 16 wrapping at `textWidth`, one for each place of `texts`.
    HeroTextPanel addTextPanel(eng::Size size, float textWidth, std::span<eng::Label*> texts);

    // What the screen shows for the newly selected hero; the old one's index is given.
    virtual void heroChanged(int oldIndex) = 0;
    // The screen's own back-stack record for the selected hero, pushed before it opens a screen outside the
    // six that comes back to it.
    virtual void pushReturnRecord() = 0;
    // A popup of the screen's own is open (besides the frame's messages and help).
    virtual bool isPopupOpen() const { return false; }
    // Tutorial anchors of the screen's own part, registered before the overlay starts.
    virtual void addTutorialAnchors(XBaseTutorialUI& /*tutorial*/) {}
    // The hero strip refuses touches for the current tutorial step.
    virtual bool stripLockedByTutorial() const { return false; }
    // The tutorial event a tab of the row sends when touched: the hub sends each tab's own, the others none
    // unless they say otherwise.
    virtual const char* tabEvent(HeroTab tab) const;
    // A tap on a hero cell is ignored for the current tutorial step: the hub's two steps, unless the screen
    // names its own.
    virtual bool tutorialForbidsHeroTap() const { return tutorialForbidsHeroChange(); }
    // The sound of an accepted tap on a hero cell; empty for none.
    virtual std::string_view heroTapSound() const { return "basic_button"; }
    // A function-open step without a tab of its own here (crafting) is about to finish.
    virtual void functionOpened() {}
    // Builds the screen again for the selected hero under the raised progress, after a function opened.
    virtual void rebuildScreen() = 0;

    // Leaves the six for another screen that comes back: pushes the record, then opens it behind a fade.
    template <typename Args>
    void leaveTo(const Args& args) {
        pushReturnRecord();
        openScene(args);
    }
    // The tutorial event of the current step.
    void tutorialEvent(std::string_view name);
    // Tap rules of the strip that the screen adds: the current step's event code forbids a hero change.
    static bool tutorialForbidsHeroChange();

    void closeButtonTouched(int tag) override;
    void funtionOpenCloseAnimation() override;

  private:
    void buildTabs();
    void buildRightTab();
    void selectHero(int index);
    void startFunctionOpening();

    HeroTab ownTab_;
    int selected_ = 0;
    int heroCount_ = 0;
    std::unique_ptr<HeroStrip> strip_;
    std::vector<eng::Sprite*> figures_;
    eng::RefPtr<eng::Node> topWindow_;
    std::array<ButtonSet::Button*, kHeroTabCount> tabs_{};
    eng::RefPtr<HeroRightTab> rightTab_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
