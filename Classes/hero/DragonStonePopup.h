// The dragon stone popup over the dragon stone tab, on one worn stone. Its refine tab shows the three
// properties: a closed one opens for rubies, open ones lock (one always stays free), and a refine rerolls the
// free ones for gold and refine stones, or rubies in their place. Its strengthen tab raises the stone a level
// for gold and the row's material, or rubies. Every action takes its costs at once, sends its request through
// the tab and waits; the tab hands the result over, the popup applies it, plays its effect and asks the tab to
// build it again on the same tab with the same locks (the result's code the tab, its marks the locks), or
// closes (kClosedCode). Shortfalls and questions are the tab's messages.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Common/popups/XBasePopupDelegate.h"
#include "Common/widgets/ButtonLayer.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

class DragonStoneRootLayer;
class TextDictionary;
class xTemplateData;
class xUserGameInfo;
struct xOwnItem;
struct DragonStoneTemplate;
struct xDragonStoneOpen;
struct xDragonStoneRefine;
struct xDragonStoneStrengthen;

// What the cost display shows, worked out apart from drawing.
struct DragonStoneCostView {
    bool shown = false;        // false: nothing is redrawn (a locked count out of range, or the highest level)
    bool rubyPayment = false;  // the material is short: the action is paid with rubies
    std::string icon;          // the material's icon; empty for the ruby icon
    float iconScale = 1.0f;
    bool rubyCell = false;  // the ruby is the cell of the small icon sheet (refine), else its own picture
    std::string costText;
    std::optional<eng::Color3B> costColor;  // the strengthen tab leaves the colour as it was
    int64_t gold = 0;
    bool goldEnough = false;  // the action button shows
    std::string goldText;
};
DragonStoneCostView dragonStoneCostView(const xUserGameInfo& player, const xTemplateData& store,
                                        const TextDictionary& texts, const xOwnItem& stone, bool refineTab,
                                        int32_t locked);

class DragonStonePopup : public ButtonLayer, private eng::AnimationListener {
  public:
    static constexpr int kTouchPriority = -1;
    // The codes of its result: closed, or built again on the strengthen or the refine tab.
    enum Code { kClosedCode = -1, kStrengthenTabCode = 0, kRefineTabCode = 1 };
    static constexpr int kCloseTag = 0;
    static constexpr int kRefineTabTag = 1;
    static constexpr int kStrengthenTabTag = 2;
    static constexpr int kRefineTag = 3;
    static constexpr int kStrengthenTag = 4;
    static constexpr int kPropertyTagBase = 200;
    static constexpr int kStrengthenEffectId = 100;

    // On the own item `stone`; a lock of 1 locks that property once the refine tab shows. Null when the
    // player owns no such stone.
    static eng::RefPtr<DragonStonePopup> create(DragonStoneRootLayer& tab, XBasePopupDelegate* delegate, int32_t stone,
                                                bool refineTab, std::array<int, 3> locks);
    DragonStonePopup(DragonStoneRootLayer& tab, XBasePopupDelegate* delegate, int32_t stone);
    ~DragonStonePopup() override;

    // The handlers.
    void closeButtonTouched(int tag);
    void refineTabButtonTouched(int tag);
    void strengthenTabButtonTouched(int tag);
    void refineButtonTouched(int tag);
    void strengthenButtonTouched(int tag);
    void refineSlotButtonTouched(int tag);

    // The results the tab hands over.
    void responceApiOpen(const xDragonStoneOpen& record);
    void responceApiRefine(const xDragonStoneRefine& record);
    void responceApiStrengthen(const xDragonStoneStrengthen& record);

    // Lets go of the touches and tells the tab: closed, or to be built again.
    void startClose();
    void startRefresh();

    // The lock marks shown: 1 for a locked property.
    std::array<int, 3> lockMarks() const;

    // What the tests look at.
    bool isRefineTab() const { return refineTab_; }
    int lockedCount() const { return locked_; }
    int openCount() const { return open_; }
    bool isBusy() const { return busy_; }
    bool isResultReceived() const { return resultReceived_; }
    bool isEffectPlaying() const { return effectPlaying_; }
    bool rubyPayment() const { return rubyPayment_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* costLabel() const { return costText_; }
    eng::Label* goldLabel() const { return goldText_; }
    eng::Label* descriptionLabel() const { return description_; }
    eng::Label* nextLevelTitle() const { return nextTitle_; }
    eng::LabelAtlas* rewardCount() const { return rewardCount_; }
    eng::Sprite* lockMark(int property) const { return slots_[static_cast<size_t>(property)].lock; }
    eng::Sprite* openMark(int property) const { return slots_[static_cast<size_t>(property)].open; }
    eng::Label* propertyName(int property) const { return slots_[static_cast<size_t>(property)].name; }
    eng::Label* propertyValue(int property) const { return slots_[static_cast<size_t>(property)].value; }

  protected:
    bool acceptsTouches() const override;

  private:
    struct PropertySlot {
        ButtonSet::Button* back = nullptr;
        eng::Sprite* icon = nullptr;
        eng::Sprite* open = nullptr;
        eng::Sprite* lock = nullptr;
        eng::Label* name = nullptr;
        eng::Label* value = nullptr;
        eng::Label* range = nullptr;
        eng::RefPtr<eng::AnimationNode> effect;
    };

    bool initLoadData(bool refineTab, std::array<int, 3> locks);
    const xOwnItem* stone() const;
    const DragonStoneTemplate* row() const;
    void buildStone();
    void buildProperties();
    void buildNextLevel();
    void buildRight();
    void buildMarks();
    void buildBusy();
    void showRefineTab();
    void showStrengthenTab();
    void showPropertySlots(bool shown);
    void rightLabelRight();
    void recountLocks();
    void visibleOpenRubyPopup();
    bool visibleRubyLessPopup(int32_t cost);
    bool messageOpen() const;
    void requestApiOpen();
    void requestApiRefine(bool withRuby);
    void requestApiStrengthen(bool withRuby);
    void visibleProgress();
    void progressAniEnd();
    // Moves the node up 30 units in 0.5 s and fades it out in 0.5 s, then runs `then`.
    void riseAndFade(eng::Node* node, std::function<void()> then = {});
    void OnAnimSectionEnd(int id, const std::string& section) override;

    DragonStoneRootLayer& tab_;
    XBasePopupDelegate* delegate_ = nullptr;
    int32_t stone_ = 0;
    bool refineTab_ = true;
    int open_ = 0;
    int locked_ = 0;
    int chosen_ = 0;
    bool rubyPayment_ = false;
    bool closing_ = false;
    bool effectPlaying_ = false;
    bool busy_ = false;
    bool resultReceived_ = false;
    bool refreshed_ = false;

    std::array<PropertySlot, 3> slots_{};
    eng::Label* nextTitle_ = nullptr;
    eng::Label* nextLines_ = nullptr;
    eng::Sprite* tabMarker_ = nullptr;
    eng::Label* description_ = nullptr;
    eng::Label* secondText_ = nullptr;
    eng::Sprite* costIcon_ = nullptr;
    eng::Label* costText_ = nullptr;
    eng::Sprite* goldIcon_ = nullptr;
    eng::Label* goldText_ = nullptr;
    std::array<eng::Label*, 2> actionLabels_{};
    eng::Sprite* successMark_ = nullptr;
    eng::Sprite* failMark_ = nullptr;
    eng::Sprite* rewardIcon_ = nullptr;
    eng::LabelAtlas* rewardCount_ = nullptr;
    eng::Sprite* stoneSprite_ = nullptr;
    eng::RefPtr<eng::AnimationNode> strengthenEffect_;
    eng::Sprite* busyShadow_ = nullptr;
    eng::Sprite* busyCircle_ = nullptr;
};
