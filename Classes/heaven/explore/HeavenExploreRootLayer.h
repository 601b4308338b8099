// The heaven exploration map (scene 77): the player's eight heaven ruins above the clouds and the heaven fuel.
// A free ruin is chosen (its marker and explore button show), explored for one fuel point while the airship
// flies out and back, and every exploration ends in the rune slot, whose box the map turns into the reward
// request (8061) and whose reward it applies and shows. A slot still owed ("hbsrc") opens again as soon as the
// map is entered. The ruins' own windows (fuel, opening, upgrading, the occupation with its retake and the
// guardian) are the realm's shared ones; the map answers what they report. It also asks the player's own ruin
// list (6035) and leads to the bag, the get-stronger shortcuts, the heaven plunder dashboard and the hero hub.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Common/XBaseLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/widgets/BoundListeners.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBottomSmallIconSetLayer.h"
#include "data/state/ResultRecords.h"
#include "ruins/HeavenExploreDelegate.h"
#include "ruins/RuinFuel.h"
#include "ruins/RuinMapWindows.h"
#include "ruins/RuinRetake.h"
#include "ruins/RuinSpots.h"
#include "ruins/StrengthenGuide.h"

class RollingSlotLayer;
class SpinSlotRewardLayer;
class XBaseTakeIconLabelLayer;
class XBaseTutorialUI;
namespace eng {
class AnimationNode;
}

class HeavenExploreRootLayer : public XBaseLayer,
                               public HeavenExploreDelegate,
                               public XBaseCharacterInfoTouchedDelegate,
                               public XBottomSmallIconSetTouchedDelegate {
  public:
    static constexpr int kHelpTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kFuelTag = ruins::RuinFuel::kFuelTag;
    static constexpr int kUpgradeTag = 3;
    // Ruin n (1 to 8) has the button n + 3 and the lock n + 13.
    static constexpr int kRuinTag = ruins::RuinSpots::kRuinTag;
    static constexpr int kLockTag = ruins::RuinSpots::kLockTag;
    static constexpr int kExploreTag = 26;
    static constexpr int kPopupZ = 100;
    static constexpr const char* kTagExplore = "requestHeavenExploreRuin";
    static constexpr const char* kTagRuneReward = "requestSpinRuneReward";
    static constexpr const char* kTagRuinList = "requestRuinList";

    static eng::RefPtr<eng::Scene> scene(int32_t fromScene, bool refresh);
    HeavenExploreRootLayer();
    ~HeavenExploreRootLayer() override;
    bool initLoadData(int32_t fromScene, bool refresh);

    void onEnterForeground() override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    void bottomSmallIconSetTouched(int tag) override;
    // The rune slot's box was opened.
    void getSlotBoxReward() override;

    // Touches are taken while no window, message, help, request, flight or scene change is under way.
    bool IsTouchEnable() const;

    void ruinButtonTouched(int tag);
    void ruinLockTouched(int tag);
    void upgradeButtonTouched();
    void fuelButtonTouched();
    void exploreButtonTouched();
    // Pushes the map's back-stack record, so that the next screen's way back rebuilds it.
    void heavenExploreReplaceStack();
    void refreshBottomSmallIconSet(int32_t count);

    // What the tests look at.
    const ruins::RuinSpot& ruin(int ruinNo) const { return spots_->spot(ruinNo); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    ruins::RuinFuel& fuel() { return *fuel_; }
    ruins::RuinMapWindows& windows() { return *windows_; }
    RollingSlotLayer* slot() const { return slot_.get(); }
    SpinSlotRewardLayer* rewardWindow() const { return rewardWindow_.get(); }
    eng::AnimationNode* ship() const { return ship_.get(); }
    eng::AnimationNode* marker() const { return marker_.get(); }
    eng::AnimationNode* openEffect() const { return openEffect_.get(); }
    eng::AnimationNode* levelUpEffect() const { return levelUpEffect_.get(); }
    bool isExploring() const { return exploring_; }
    bool isRequestPending() const { return requestPending_; }
    int32_t selectedRuin() const { return selectedRuin_; }
    XBottomSmallIconSetLayer* bottomBar() const { return bottomBar_.get(); }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    void buildEffects();
    void buildTutorial();
    void requestRuinList();
    void refreshUpgradeButton();

    void startExploreSelect();
    void hideExploreSelect();
    void shipSectionEnded(const std::string& section);
    void exploreAnswered(const HttpResponsePacket& answer);
    void rewardAnswered(const HttpResponsePacket& answer);
    void ruinListAnswered(const HttpResponsePacket& answer);
    void openSlot(int startCount);
    void slotClosed(const PopupResult& result);
    void rewardWindowClosed();

    // The ruins' windows.
    void windowOpened();
    void windowClosed();
    void fuelBought();
    void ruinOpened(int32_t ruinNo);
    void ruinUpgraded(int32_t ruinNo);

    const ruins::RuinRealm& realm_;
    bool popupOpen_ = false;
    bool requestPending_ = false;
    bool shipEntering_ = false;
    bool exploring_ = false;
    bool upgradeHidden_ = false;
    int32_t selectedRuin_ = 0;
    std::optional<xSpinRuneReward> reward_;

    std::unique_ptr<ruins::RuinSpots> spots_;
    std::unique_ptr<ruins::RuinFuel> fuel_;
    AnimationEnds shipEnds_;
    AnimationEnds markerEnds_;
    AnimationEnds effectEnds_;
    eng::RefPtr<eng::AnimationNode> ship_;
    eng::RefPtr<eng::AnimationNode> marker_;
    eng::RefPtr<eng::AnimationNode> levelUpEffect_;
    eng::RefPtr<eng::AnimationNode> openEffect_;
    ButtonSet::Button* explore_ = nullptr;
    eng::RefPtr<XBottomSmallIconSetLayer> bottomBar_;
    eng::RefPtr<XBaseCharacterInfo> status_;
    eng::RefPtr<XBaseTakeIconLabelLayer> takeIcon_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    ClosedHandler slotEvents_;
    ClosedHandler rewardEvents_;
    eng::RefPtr<RollingSlotLayer> slot_;
    eng::RefPtr<SpinSlotRewardLayer> rewardWindow_;
    std::unique_ptr<ruins::StrengthenGuide> guide_;
    std::unique_ptr<ruins::RuinMapWindows> windows_;
};
