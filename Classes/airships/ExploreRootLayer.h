// The exploration map (scene 26): the player's ten airship ruins on one background, the fuel with its recovery,
// and the ship that carries a hero out to a ruin. A touched ruin that may be explored opens the select popup;
// the choice's ruby and one fuel are spent at once, the exploration is sent, and the ship loops over the ruin
// until the answer is in and applied (data/rules/Explore.h); then the result popup shows what it brought. A
// ruin still waiting offers to end the wait for ruby. The map also answers the ruin list (6031) and leads to
// the bag, the get-stronger shortcuts, the ruin plunder dashboard and the hero hub.
//
// The map reads its ruins, fuel and art from the airship realm; the ruins' own windows (fuel, opening, upgrading,
// the occupation and the guardian) are the realm's shared ones, and the map answers what they report. The hint
// on exploring better is the airships' own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/widgets/BoundListeners.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBottomSmallIconSetLayer.h"
#include "airships/ExploreResultLayer.h"
#include "airships/ExploreSelectLayer.h"
#include "data/state/ResultRecords.h"
#include "ruins/RuinFuel.h"
#include "ruins/RuinMapWindows.h"
#include "ruins/RuinRealm.h"
#include "ruins/RuinSpots.h"
#include "ruins/StrengthenGuide.h"

class EffectiveExplorePopup;
class XBaseTakeIconLabelLayer;
class XBaseTimeLabel;
class XBaseTutorialUI;
namespace eng {
class AnimationNode;
class Label;
class Sprite;
}  // namespace eng

class ExploreRootLayer : public XBaseLayer,
                         public XBaseCharacterInfoTouchedDelegate,
                         public XBottomSmallIconSetTouchedDelegate {
  public:
    static constexpr int kHelpTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kFuelTag = ruins::RuinFuel::kFuelTag;
    static constexpr int kUpgradeTag = 3;
    // Ruin n (1 to 10) has the button n + 3 and the lock n + 13.
    static constexpr int kRuinTag = ruins::RuinSpots::kRuinTag;
    static constexpr int kLockTag = ruins::RuinSpots::kLockTag;
    static constexpr int kPopupZ = 100;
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
    void ruinLockTouched(int tag);
    void upgradeButtonTouched(int tag);
    void fuelButtonTouched();
    // Pushes the map's back-stack record, so that the next screen's way back rebuilds it.
    void exploreReplaceStack();
    void refreshBottomSmallIconSet(int32_t count);

    // What the tests look at.
    const ruins::RuinSpot& ruin(int ruinNo) const { return spots_->spot(ruinNo); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* fuelCount() const { return fuel_->count(); }
    XBaseTimeLabel* fuelCountDown() const { return fuel_->countDown(); }
    eng::Sprite* fuelHint() const { return fuelHint_; }
    ExploreSelectLayer& selectLayer() { return *select_; }
    ExploreResultLayer& resultLayer() { return *result_; }
    eng::AnimationNode* ship() const { return ship_.get(); }
    bool isExploring() const { return exploring_; }
    bool isRequestPending() const { return requestPending_; }
    int32_t selectedRuin() const { return selectedRuin_; }
    XBottomSmallIconSetLayer* bottomBar() const { return bottomBar_.get(); }
    ruins::RuinMapWindows& windows() { return *windows_; }
    EffectiveExplorePopup& effectiveExplore() { return *effective_; }
    eng::AnimationNode* openEffect() const { return openEffect_.get(); }
    eng::AnimationNode* levelUpEffect() const { return levelUpEffect_.get(); }

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    // The realm's ruins in the player's records.
    std::vector<xOpendRuinsData>& ownRuins() const;

    void buildEffects();
    void buildTutorial();
    void requestRuinList();
    void refreshFuelHint();
    void refreshUpgradeButton();

    void startExploreSelect();
    void exploreChosen(std::optional<ExploreSelectData> choice);
    void requestExploreRuins(const ExploreSelectData& choice);
    void exploreAnswered(const HttpResponsePacket& answer);
    void shipSectionEnded(const std::string& section);
    void resultClosed();
    void offerWaitReset(int32_t status);
    void setRuinExploreWaitTimeInit();
    void leaveTo(std::function<void()> open);

    // The ruins' windows.
    void openFuelPopup();
    void openRuinOpen(int index);
    void openRuinUpgrade(int32_t ruinNo);
    void openOccupation(int32_t ruinNo);
    void openGuardian(int32_t ruinNo);
    void openEffectiveExplore();
    void windowClosed();
    void fuelBought();
    void ruinOpened(int32_t ruinNo);
    void ruinUpgraded(int32_t ruinNo);
    void startPlunderAttack(int32_t ruinNo, ruins::AttackType attack);
    void showUserInfo(int32_t userNo, const std::string& nickname);
    void effectiveExploreChosen(const PopupResult& result);

    bool popupOpen_ = false;
    bool requestPending_ = false;
    bool shipEntering_ = false;
    bool exploring_ = false;
    bool levelUp_ = false;
    bool upgradeHidden_ = false;
    int32_t selectedRuin_ = 0;
    ExploreSelectData choice_;
    std::unique_ptr<xExploreReward> reward_;

    const ruins::RuinRealm& realm_;
    std::unique_ptr<ruins::RuinSpots> spots_;
    std::unique_ptr<ruins::RuinFuel> fuel_;
    eng::Sprite* fuelHint_ = nullptr;
    AnimationEnds shipEnds_;
    AnimationEnds effectEnds_;
    eng::RefPtr<eng::AnimationNode> ship_;
    eng::RefPtr<eng::AnimationNode> heal_;
    eng::RefPtr<eng::AnimationNode> levelUpEffect_;
    eng::RefPtr<eng::AnimationNode> openEffect_;
    eng::RefPtr<XBottomSmallIconSetLayer> bottomBar_;
    eng::RefPtr<XBaseCharacterInfo> status_;
    eng::RefPtr<XBaseTakeIconLabelLayer> takeIcon_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    eng::RefPtr<ExploreSelectLayer> select_;
    eng::RefPtr<ExploreResultLayer> result_;
    std::unique_ptr<ruins::StrengthenGuide> guide_;
    std::unique_ptr<ruins::RuinMapWindows> windows_;
    WindowHandlers effectiveEvents_;
    std::unique_ptr<EffectiveExplorePopup> effective_;
};
