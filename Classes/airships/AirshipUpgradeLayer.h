// The upgrade popup over the shipyard: the four materials that the airship's level asks for, with what the
// player owns of them, the ruby price of the missing ones, and a page for each material and for the airship
// (its rewards now and at the next level). A missing material that a cleared dungeon drops can be searched on
// the dungeon map, whose way back opens the shipyard with this popup again. The popup changes nothing: its
// upgrade button hands the price to the owner, who carries the upgrade out.
#pragma once

#include <array>
#include <vector>

#include "Common/widgets/ButtonLayer.h"
#include "airships/AirshipPanel.h"
#include "data/rules/Materials.h"

class XBaseTutorialUI;

class AirshipUpgradeLayerDelegate {
  public:
    virtual ~AirshipUpgradeLayerDelegate() = default;
    // Closed without upgrading; the owner removes the popup.
    virtual void popupUpgradeClosePop(eng::Node* /*popup*/) {}
    // The player chose to upgrade; the ruby price of the missing materials, 0 when all are owned.
    virtual void popupUpgradeButtonTouched(eng::Node* /*popup*/, int /*rubyPrice*/) {}
};

// One material slot as the popup shows it.
using UpgradeItemMatterialInfo = rules::MaterialSlot;

class AirshipUpgradeLayer : public ButtonLayer {
  public:
    static constexpr int kAirshipTag = 4;
    static constexpr int kCloseTag = 5;
    static constexpr int kUpgradeTag = 6;
    static constexpr int kSearchTag = 7;
    static constexpr int kTouchPriority = -1;
    static constexpr int kTutorialScreen = 25;

    // The right-hand pages.
    enum class Page { Upgrade = 0, Material = 1, Airship = 2 };

    static eng::RefPtr<AirshipUpgradeLayer> create(AirshipUpgradeLayerDelegate* owner);
    explicit AirshipUpgradeLayer(AirshipUpgradeLayerDelegate* owner);
    ~AirshipUpgradeLayer() override;

    void matterialItemTouched(int slot);
    void airshipTouched(int tag);
    // The close button, and the owner's back key with tag -100.
    void closeButtonTouched(int tag);
    void upgradeButtonTouched(int tag);
    void dungeonSearchButtonTouched(int tag);

    // All four materials are complete (empty slots count as complete).
    bool isUpgradeEnableItem() const { return materials_.complete(); }
    // The airship may rise up to the user level.
    bool isUpgradeEnableLv() const;

    int rubyPrice() const { return materials_.rubyPrice; }
    const rules::MaterialView& materials() const { return materials_; }
    Page page() const { return page_; }
    int selectedMaterial() const { return selected_; }
    bool isLeaving() const { return leaving_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* title() const { return panel_.title; }
    eng::Sprite* selectionFrame() const { return selection_; }
    const airships::AirshipPanel& panel() const { return panel_; }
    // The labels of the page on show, in their order of the page.
    std::vector<eng::Label*> shownLabels() const;

  protected:
    bool acceptsTouches() const override { return !leaving_; }

  private:
    bool init();
    void initLoadData();
    void buildUpgradePage();
    void buildMaterialPages();
    void buildAirshipPage();
    void buildButtons();
    void setRightInfo(Page page, int slot);
    void showActionButton(int tag, bool shown);
    // The tutorial waits for the upgrade: the other touches only sound.
    bool tutorialHoldsTouches() const;
    // Leaves the touch dispatcher and the buttons, before the owner hears of the close.
    void finish();

    AirshipUpgradeLayerDelegate* owner_;
    rules::MaterialView materials_;
    int selected_ = -1;
    Page page_ = Page::Upgrade;
    bool leaving_ = false;
    bool finished_ = false;
    airships::AirshipPanel panel_;
    std::array<eng::Label*, 2> upgradePage_{};
    std::array<std::array<eng::Label*, 2>, rules::kMaterialSlots> materialPages_{};
    std::vector<eng::Label*> airshipPage_;
    std::vector<eng::Label*> convoyLabels_;
    eng::Label* upgradeLabel_ = nullptr;
    eng::Label* searchLabel_ = nullptr;
    eng::Sprite* selection_ = nullptr;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
