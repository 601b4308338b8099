// The shipyard (scene 24), the hub of the airship: the airship in its remodel look, its level and what it earns
// from explored ruins and convoys, the bottom bar to the exploration map and the convoys, and the upgrade and
// remodel popups. The shipyard carries an upgrade or a remodel out itself: it asks for the ruby of missing
// materials, changes the player at once (data/rules/Airships.h), sends the request, plays the two-part
// animation and refreshes. The answers only report errors.
#pragma once

#include <array>
#include <cstdint>

#include "Common/XBaseLayer.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/widgets/BoundListeners.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "airships/AirshipPicture.h"
#include "airships/AirshipUpgradeLayer.h"

class RemodelRootLayer;
class XBaseNpcCutIn;
namespace eng {
class AnimationNode;
class Label;
class Sprite;
}  // namespace eng

class AirshipShipyardRootLayer : public XBaseLayer,
                                 public XBaseTutorialUIDelegate,
                                 public XBaseCharacterInfoTouchedDelegate,
                                 public AirshipUpgradeLayerDelegate {
  public:
    static constexpr int kHelpTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kUpgradeTag = 2;
    static constexpr int kTransportTag = 3;
    static constexpr int kExploreTag = 4;
    static constexpr int kRemodelTag = 5;
    static constexpr int kPopupZ = 100;
    static constexpr int kHelpZ = 102;

    static eng::RefPtr<eng::Scene> scene(bool enteredFromHub, bool openUpgrade);
    AirshipShipyardRootLayer();
    ~AirshipShipyardRootLayer() override;
    bool initLoadData(bool enteredFromHub, bool openUpgrade);

    void upgradeButtonTouched(int tag);
    void remodelButtonTouched(int tag);
    void transportButtonTouched(int tag);
    void exploreButtonTouched(int tag);
    void openUpgradeLayer();

    // Delegates.
    void popupUpgradeClosePop(eng::Node* popup) override;
    void popupUpgradeButtonTouched(eng::Node* popup, int rubyPrice) override;
    void funtionOpenCloseAnimation() override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    void onEnterForeground() override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    // The shipyard may be left: touches are taken and the guide is not speaking.
    bool isSceneMoveEnable() const { return IsTouchEnable() && !bNpcCutInVisible; }

    // What the tests look at.
    bool isNpcCutInVisible() const { return bNpcCutInVisible; }
    bool isAirshipAnimating() const { return bAirshipAnimating; }
    AirshipUpgradeLayer* upgradePopup() const { return pUpgradePopup.get(); }
    RemodelRootLayer* remodelPopup() const { return pRemodelPopup.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    bool isUpgradeTwinkling() const { return twinkling_; }
    eng::Label* levelLabel() const { return level_; }
    const std::array<eng::Label*, 4>& rewardValues() const { return values_; }
    eng::Sprite* fuelBadge() const { return fuelBadge_; }
    eng::Sprite* convoyBadge() const { return convoyBadge_; }
    eng::Label* convoyBadgeLabel() const { return convoyCount_; }
    eng::Sprite* bottomBar() const { return bar_; }
    const airships::AirshipPicture& airship() const { return airship_; }
    eng::AnimationNode* remodelAnimation() const { return remodelNode_.get(); }
    eng::AnimationNode* upgradeAnimation() const { return upgradeNode_.get(); }
    XBaseTutorialUI* tutorial() const { return tutorial_.get(); }

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    void buildInfoWindow();
    void buildBottomBar();
    void buildButtons();
    void buildAnimations();
    void initTutorial();
    void startFunctionOpen();
    void startBottomSetUp();
    void refreshInfoWindow();
    void refreshBottomBar();
    void refreshUpgradeRemodelButton();
    void refreshAirship();
    void setTwinkle(bool on);
    void openRemodelLayer();
    void remodelClosed(const PopupResult& result);
    void askRuby(const std::string& question, const std::string& button, int price,
                 void (AirshipShipyardRootLayer::*go)(int));
    void startUpgrade(int ruby);
    void startRemodel(int ruby);
    void animationEnded(eng::AnimationNode& node, const std::string& section);
    void closeCutIn();
    void refreshAfterChange();

    bool bEnteredFromHub = true;
    bool bOpenUpgradeOnEnter = false;
    bool bNpcCutInVisible = false;
    bool bAirshipAnimating = false;
    int nUpgradeRubyCost = 0;
    int nRemodelRubyCost = 0;
    bool twinkling_ = false;
    bool cutInTouch_ = false;

    ClosedHandler remodelEvents_;
    AnimationEnds remodelEnds_;
    AnimationEnds upgradeEnds_;
    eng::RefPtr<AirshipUpgradeLayer> pUpgradePopup;
    eng::RefPtr<RemodelRootLayer> pRemodelPopup;
    eng::RefPtr<XBaseNpcCutIn> cutIn_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    eng::RefPtr<XBaseCharacterInfo> status_;
    eng::RefPtr<eng::AnimationNode> remodelNode_;
    eng::RefPtr<eng::AnimationNode> upgradeNode_;
    airships::AirshipPicture airship_;
    eng::Label* level_ = nullptr;
    std::array<eng::Label*, 4> values_{};  // explored ruins' experience and gold, convoys' honour and gold
    std::array<eng::Node*, 5> convoyRows_{};
    eng::Sprite* bar_ = nullptr;
    eng::Sprite* fuelBadge_ = nullptr;
    eng::Label* fuelCount_ = nullptr;
    eng::Sprite* convoyBadge_ = nullptr;
    eng::Label* convoyCount_ = nullptr;
};
