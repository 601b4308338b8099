// The heaven exploration map (scene 77): the player's eight heaven ruins above the clouds and the heaven fuel.
// A free ruin is chosen (its marker and explore button show), explored for one fuel point while the airship
// flies out and back, and every exploration ends in the rune slot, whose box the map turns into the reward
// request (8061) and whose reward it applies and shows. A slot still owed ("hbsrc") opens again as soon as the
// map is entered. The ruins' own windows (fuel, opening, upgrading, the occupation with its retake and the
// guardian) are the realm's shared ones; the map answers what they report. It also asks the player's own ruin
// list (6035) and leads to the bag, the get-stronger shortcuts, the heaven plunder dashboard and the hero hub.
//
// What it shares with the airship map (the fuel, the ruin spots, the ship, the windows, the bottom bar's bag and
// get-stronger icons, the entry's ruin list) is ruins::RuinMap; the choosing of a ruin, the flight's
// request and the rune slot stay here.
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
#include "ruins/RuinMap.h"

class RollingSlotLayer;
class SpinSlotRewardLayer;
namespace eng {
class AnimationNode;
}

class HeavenExploreRootLayer : public XBaseLayer,
                               public ruins::RuinMapTags,
                               public HeavenExploreDelegate,
                               public XBaseCharacterInfoTouchedDelegate,
                               public XBottomSmallIconSetTouchedDelegate {
  public:
    static constexpr int kExploreTag = 26;
    static constexpr const char* kTagExplore = "requestHeavenExploreRuin";
    static constexpr const char* kTagRuneReward = "requestSpinRuneReward";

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
    void exploreButtonTouched();
    // Pushes the map's back-stack record, so that the next screen's way back rebuilds it.
    void heavenExploreReplaceStack();
    void refreshBottomSmallIconSet(int32_t count);

    // What the tests look at.
    const ruins::RuinSpot& ruin(int ruinNo) const { return ruinMap_->spots().spot(ruinNo); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    ruins::RuinFuel& fuel() { return ruinMap_->fuel(); }
    ruins::RuinMapWindows& windows() { return ruinMap_->windows(); }
    RollingSlotLayer* slot() const { return slot_.get(); }
    SpinSlotRewardLayer* rewardWindow() const { return rewardWindow_.get(); }
    eng::AnimationNode* ship() const { return ruinMap_->ship(); }
    eng::AnimationNode* marker() const { return marker_.get(); }
    eng::AnimationNode* openEffect() const { return ruinMap_->openEffect(); }
    eng::AnimationNode* levelUpEffect() const { return ruinMap_->levelUpEffect(); }
    bool isExploring() const { return ruinMap_->isExploring(); }
    bool isRequestPending() const { return ruinMap_->isRequestPending(); }
    int32_t selectedRuin() const { return ruinMap_->selectedRuin(); }
    XBottomSmallIconSetLayer* bottomBar() const { return ruinMap_->bottomBar(); }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    void startExploreSelect();
    void hideExploreSelect();
    void shipLanded();
    void exploreAnswered(const HttpResponsePacket& answer);
    void rewardAnswered(const HttpResponsePacket& answer);
    void openSlot(int startCount);
    void slotClosed(const PopupResult& result);
    void rewardWindowClosed();

    const ruins::RuinRealm& realm_;
    std::optional<xSpinRuneReward> reward_;

    std::unique_ptr<ruins::RuinMap> ruinMap_;
    AnimationEnds markerEnds_;
    eng::RefPtr<eng::AnimationNode> marker_;
    ButtonSet::Button* explore_ = nullptr;
    ClosedHandler slotEvents_;
    ClosedHandler rewardEvents_;
    eng::RefPtr<RollingSlotLayer> slot_;
    eng::RefPtr<SpinSlotRewardLayer> rewardWindow_;
};
