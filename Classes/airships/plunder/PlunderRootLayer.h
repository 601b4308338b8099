// The plunder scene (27): six other captains' airships that the server drew, to attack one in a plunder
// battle; the refresh of that list, free once its time has come or every target is plundered, else for ruby;
// the player's own convoy, a timed cargo run that pays gold and honour once it has arrived and is claimed; and
// the revenge list of the raiders of the player's convoys. The battles go through the door and come back
// here. Every count and price is checked here before a request; the server decides each result.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "Common/XBaseLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/widgets/BoundListeners.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "data/state/OwnRecords.h"
#include "data/state/ResultRecords.h"

class ConvoyLayer;
class ConvoyResultLayer;
class DungeonLoseHelpPopup;
class PlunderLayer;
class RevengeListLayer;
class XBaseTimeLabel;
class XBaseTutorialUI;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

class PlunderRootLayer : public XBaseLayer, public XBaseCharacterInfoTouchedDelegate {
  public:
    static constexpr int kHelpTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kRefreshTag = 2;
    static constexpr int kRevengeTag = 4;
    static constexpr int kConvoyTag = 5;
    static constexpr int kShipTag = 6;  // target ship i has tag 6 + i
    static constexpr int kStrongTag = 12;
    static constexpr int kBagTag = 13;
    static constexpr int kArrivalTag = 20;  // the convoy's arrival icon; the scene names it no tag

    // The popup the back key closes first.
    enum class OpenPopup { None = -1, LoseHelp = 0, ConvoyStart = 1, ConvoyResult = 2, Target = 3, Revenge = 4 };

    // The six slots: where each ship floats and how large it is drawn.
    struct Slot {
        eng::Vec2 at;
        float scale;
    };
    static constexpr std::array<Slot, 6> kSlots{{{{92, 334}, 1.0f},
                                                 {{138, 171}, 0.66f},
                                                 {{286, 238}, 0.58f},
                                                 {{510, 204}, 0.58f},
                                                 {{696, 160}, 0.75f},
                                                 {{660, 338}, 1.0f}}};

    // The server time from which the next refresh of the targets is free: 0 until the first list answer. It
    // outlives the scene.
    static int32_t m_nRefreshTime;

    static eng::RefPtr<eng::Scene> scene();
    PlunderRootLayer();
    ~PlunderRootLayer() override;
    bool initLoadData();

    void onEnterForeground() override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void characterInfoTouched(eng::Node* frame, int tag) override;

    // Touches are taken while no popup, message or help is open, no request is out and the scene stays.
    bool IsTouchEnable() const;
    bool isSceneMoveEnable() const { return IsTouchEnable(); }

    void refreshButtonSpriteTouched(int tag);
    void revengeButtonSpriteTouched(int tag);
    void convoyButtonSpriteTouched(int tag);
    void plunderShipSpriteTouched(int tag);
    void convoyResultButtonSpriteTouched(int tag);
    void strongButtonTouched(int tag);
    void bagButtonTouched(int tag);
    // Pushes the scene's record, so that the next screen's way back rebuilds it.
    void plunderReplaceStack();

    // What the tests look at.
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    OpenPopup openPopup() const { return openPopup_; }
    eng::Label* plundersLeftLabel() const { return plundersLeft_; }
    eng::Label* nameLabel(int slot) const { return slots_[static_cast<size_t>(slot)].name; }
    eng::Sprite* successMark(int slot) const { return slots_[static_cast<size_t>(slot)].success; }
    eng::Label* convoyStatus() const { return convoyStatus_; }
    eng::Label* convoyBadge() const { return convoyCount_; }
    eng::Label* revengeBadge() const { return revengeCount_; }
    XBaseTimeLabel* refreshCountDown() const { return refreshCountDown_.get(); }
    XBaseTimeLabel* convoyCountDown() const { return convoyCountDown_.get(); }
    PlunderLayer& targetPopup() { return *target_; }
    ConvoyLayer& convoyPopup() { return *convoy_; }
    ConvoyResultLayer& convoyResultPopup() { return *convoyResult_; }
    RevengeListLayer* revengeList() const { return revenge_.get(); }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    struct TargetSlot {
        ButtonSet::Button* ship = nullptr;
        eng::Sprite* plate = nullptr;
        eng::Label* name = nullptr;
        eng::Sprite* success = nullptr;
    };

    void buildTop();
    void buildSlot(int index);
    void buildConvoy();
    void buildBottom();
    void buildTutorial();

    void refreshPlunder();
    void refreshPlunderCntLabel();
    void refreshConvoyLabel();
    void refreshRevengeLabel();
    void resetLabelConvoyInfoTime();
    void resetLabelRefreshLabelTime();
    void refreshTimeEnded();
    void convoyTimeEnded();
    void showConvoy(bool rising);
    void showConvoyButton(bool shown);
    void fadeSlots(bool in);

    void requestPlunderTargetList(int32_t refresh);
    void requestConvoyResult();
    void requestConvoyStart();
    void paidRefresh();
    void targetChosen(std::optional<xPlunderTargetList> target);
    void startPlunder(const xPlunderTargetList& target);
    void startRevenge(const xPlunderDefenseData& defense);
    void convoyChosen(bool start);
    void startConvoy();
    void convoyResultClosed();
    void revengeClosed(std::optional<xPlunderDefenseData> revenge);
    void targetsAnswered(const HttpResponsePacket& answer);
    void convoyAnswered(const HttpResponsePacket& answer);
    void openBag();
    void loseHelpShortcut(const PopupResult& result);
    void setOpen(OpenPopup popup) { openPopup_ = popup; }

    OpenPopup openPopup_ = OpenPopup::None;
    bool requestInFlight_ = false;

    eng::Label* plundersLeft_ = nullptr;
    TimeUpHandler refreshEnds_;
    TimeUpHandler convoyEnds_;
    eng::RefPtr<XBaseTimeLabel> refreshCountDown_;
    eng::RefPtr<XBaseTimeLabel> convoyCountDown_;
    std::array<TargetSlot, 6> slots_{};
    eng::Sprite* convoyShip_ = nullptr;
    ButtonSet::Button* arrival_ = nullptr;
    eng::Label* convoyStatus_ = nullptr;
    eng::Sprite* convoyBadgeBack_ = nullptr;
    eng::Label* convoyCount_ = nullptr;
    eng::Label* revengeCount_ = nullptr;
    std::unique_ptr<xConvoyResultData> result_;

    eng::RefPtr<XBaseCharacterInfo> status_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    eng::RefPtr<PlunderLayer> target_;
    eng::RefPtr<ConvoyLayer> convoy_;
    eng::RefPtr<ConvoyResultLayer> convoyResult_;
    eng::RefPtr<RevengeListLayer> revenge_;
    WindowHandlers loseHelpEvents_;
    std::unique_ptr<DungeonLoseHelpPopup> loseHelp_;
};
