// The exploration map (scene 26): the player's ten airship ruins on one background, the fuel with its recovery,
// and the ship that carries a hero out to a ruin. A touched ruin that may be explored opens the select popup;
// the choice's ruby and one fuel are spent at once, the exploration is sent, and the ship loops over the ruin
// until the answer is in and applied (data/rules/Explore.h); then the result popup shows what it brought. A
// ruin still waiting offers to end the wait for ruby. The map also answers the ruin list (6031) and leads to
// the bag, the get-stronger shortcuts, the ruin plunder dashboard and the hero hub.
//
// The map reads its ruins, fuel and art from the airship realm. What it shares with the heaven map (the fuel, the
// ruin spots, the ship, the ruins' own windows with what they report, the bottom bar's bag and get-stronger
// icons, the entry's ruin list) is ruins::RuinMap; what is the airships' own stays here: the wait reset,
// the select and result popups, the fuel-empty hint and the hint on exploring better.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/widgets/BoundListeners.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBottomSmallIconSetLayer.h"
#include "airships/ExploreResultLayer.h"
#include "airships/ExploreSelectLayer.h"
#include "data/state/ResultRecords.h"
#include "ruins/RuinMap.h"

class EffectiveExplorePopup;
class XBaseTimeLabel;
namespace eng {
class AnimationNode;
class Label;
class Sprite;
}  // namespace eng

class ExploreRootLayer : public XBaseLayer,
                         public ruins::RuinMapTags,
                         public XBaseCharacterInfoTouchedDelegate,
                         public XBottomSmallIconSetTouchedDelegate {
  public:
    static constexpr int kMaxRuins = 10;

    static eng::RefPtr<eng::Scene> scene(int32_t fromScene, bool requestList);
    ExploreRootLayer();
    ~ExploreRootLayer() override;
    bool initLoadData(int32_t fromScene, bool requestList);

    void onEnterForeground() override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    void bottomSmallIconSetTouched(int tag) override;

    // Touches are taken while no popup, message, help, request, exploration or scene change is under way.
    bool IsTouchEnable() const;
    bool isSceneMoveEnable() const { return IsTouchEnable(); }

    void ruinButtonTouched(int tag);
    // Pushes the map's back-stack record, so that the next screen's way back rebuilds it.
    void exploreReplaceStack();
    void refreshBottomSmallIconSet(int32_t count);

    // What the tests look at.
    const ruins::RuinSpot& ruin(int ruinNo) const { return ruinMap_->spots().spot(ruinNo); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* fuelCount() const { return ruinMap_->fuel().count(); }
    XBaseTimeLabel* fuelCountDown() const { return ruinMap_->fuel().countDown(); }
    eng::Sprite* fuelHint() const { return fuelHint_; }
    ExploreSelectLayer& selectLayer() { return *select_; }
    ExploreResultLayer& resultLayer() { return *result_; }
    eng::AnimationNode* ship() const { return ruinMap_->ship(); }
    bool isExploring() const { return ruinMap_->isExploring(); }
    bool isRequestPending() const { return ruinMap_->isRequestPending(); }
    int32_t selectedRuin() const { return ruinMap_->selectedRuin(); }
    XBottomSmallIconSetLayer* bottomBar() const { return ruinMap_->bottomBar(); }
    ruins::RuinMapWindows& windows() { return ruinMap_->windows(); }
    EffectiveExplorePopup& effectiveExplore() { return *effective_; }
    eng::AnimationNode* openEffect() const { return ruinMap_->openEffect(); }
    eng::AnimationNode* levelUpEffect() const { return ruinMap_->levelUpEffect(); }

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    void refreshFuelHint();

    void startExploreSelect();
    void exploreChosen(std::optional<ExploreSelectData> choice);
    void requestExploreRuins(const ExploreSelectData& choice);
    void exploreAnswered(const HttpResponsePacket& answer);
    void shipLanded();
    void resultClosed();
    void offerWaitReset(int32_t status);
    void setRuinExploreWaitTimeInit();
    void openEffectiveExplore();
    void effectiveExploreChosen(const PopupResult& result);

    bool levelUp_ = false;
    ExploreSelectData choice_;
    std::unique_ptr<xExploreReward> reward_;

    const ruins::RuinRealm& realm_;
    std::unique_ptr<ruins::RuinMap> ruinMap_;
    eng::Sprite* fuelHint_ = nullptr;
    AnimationEnds healEnds_;
    eng::RefPtr<eng::AnimationNode> heal_;
    eng::RefPtr<ExploreSelectLayer> select_;
    eng::RefPtr<ExploreResultLayer> result_;
    WindowHandlers effectiveEvents_;
    std::unique_ptr<EffectiveExplorePopup> effective_;
};
