// The maps of another player's ruins, in either realm: a plunder target's (the airships' scene 87, the heaven's
// 89), which a search finds for one of the player's plunder slots, and a guild mate's (88 and 90), whose occupied
// ruins the player may free. Both show the ruin spots of that player (ten over the sea, eight in heaven) behind
// a transition that stays closed until the list is in, count down the mark of their ruins (the shield of a
// target's, the occupation of a mate's) without asking the server again, open the ruin's window and start the
// battle through the door, with the bonus bought for dia or without. One screen with two visits; the realm says
// where the other player's ruins stand, how they are asked for and kept, how their spots look and where the
// maps lead.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/widgets/BoundListeners.h"
#include "Common/widgets/XBottomSmallIconSetLayer.h"
#include "data/state/ResultRecords.h"
#include "ruins/RuinPlunderPopup.h"
#include "ruins/RuinRealm.h"
#include "ruins/RuinRetake.h"
#include "ruins/RuinStatePopup.h"

class DungeonLoseHelpPopup;
class XBaseTimeLabel;
namespace eng {
class AnimationNode;
class Label;
class Sprite;
}  // namespace eng

class RuinVisitRootLayer : public XBaseLayer, public XBottomSmallIconSetTouchedDelegate {
  public:
    enum class Visit {
        Plunder,  // a plunder slot's target: a shielded ruin is refused, any other may be plundered
        Help,     // a guild mate: only an occupied ruin may be freed
    };
    static constexpr int kCloseTag = 1;
    // Ruin n (1 to the realm's count) has the button n + 3.
    static constexpr int kRuinTag = 3;
    static constexpr int kMaxRuins = 10;
    // The transition's sections: closed while the list is asked for, opening on it, closing for a new search.
    static constexpr const char* kClosed = "stop";
    static constexpr const char* kOpening = "start";
    static constexpr const char* kClosing = "close";

    ~RuinVisitRootLayer() override;

    void onEnterForeground() override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void bottomSmallIconSetTouched(int tag) override;

    // Touches are taken while no window, message, request, transition or scene change is under way.
    bool isSceneMoveEnable() const { return IsTouchEnable(); }

    void ruinButtonTouched(int tag);
    // Fills the door's record of a battle on ruin rn and opens the door.
    void startPlunderAttack(int32_t ruinNo, ruins::AttackType attack);
    // A new search for the same slot: the kept result goes and the map is built again.
    void startSearch();

    // What the tests look at.
    struct Spot {
        ButtonSet::Button* button = nullptr;
        eng::Sprite* plate = nullptr;  // under the level, where the realm has one
        eng::Label* level = nullptr;
        eng::RefPtr<eng::AnimationNode> mark;   // the shield of a target's ruin, the occupation of a mate's
        eng::RefPtr<XBaseTimeLabel> countDown;  // to the mark's end; shown where the realm says
        std::unique_ptr<TimeUpHandler> ends;
        std::unique_ptr<AnimationEnds> loops;
    };
    const Spot& spot(int ruinNo) const { return spots_[static_cast<size_t>(ruinNo - 1)]; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::AnimationNode* transition() const { return transition_.get(); }
    const ruins::RuinSearch* shown() const;
    bool isRequestPending() const { return requestPending_; }
    int32_t selectedRuin() const { return selectedRuin_; }
    int32_t plunderSlot() const { return plunderSlot_; }
    int32_t memberUserNo() const { return memberUserNo_; }
    XBottomSmallIconSetLayer* bottomBar() const { return bottomBar_.get(); }
    RuinPlunderPopup& plunderPopup() { return *plunderPopup_; }
    RuinStatePopup& helpPopup() { return *helpPopup_; }
    DungeonLoseHelpPopup& loseHelp() { return *loseHelp_; }

  protected:
    RuinVisitRootLayer(const ruins::RuinRealm& realm, Visit visit);
    // A plunder map: from the dashboard (its stack number) it always searches; from anywhere else it shows the
    // kept result when there is one.
    bool initPlunder(int32_t fromScene, int32_t plunderSlot);
    // A help map asks for the guild mate's ruins on every entry.
    bool initHelp(int32_t memberUserNo);

    void closeButtonTouched(int tag) override;

  private:
    bool build();
    void buildSpot(int index);
    void requestRuinList();
    void listAnswered(const HttpResponsePacket& answer);
    void nobodyFound();
    void showResult(bool opening);
    void refreshRuin(int index);
    void refreshAllRuins();
    void transitionEnded(const std::string& section);
    int32_t statusOf(const xOpendRuinsData& ruin) const;
    const xOpendRuinsData* shownRuin(int32_t ruinNo) const;
    // Pushes the map's back-stack record before it leaves for a screen that comes back to it.
    void replaceStack();

    void openRuinWindow(const xOpendRuinsData& ruin);
    void windowClosed();
    void askBonus();
    void showUserInfo(int32_t userNo, std::string_view nickname);
    void openLoseHelp();
    void loseHelpShortcut(const PopupResult& result);

    const ruins::RuinRealm& realm_;
    const Visit visit_;
    int32_t plunderSlot_ = -1;
    int32_t memberUserNo_ = -1;
    int32_t selectedRuin_ = 0;
    bool requestPending_ = false;
    bool animating_ = false;
    bool windowOpen_ = false;
    // A guild mate's ruins live with the map; a search's are the realm's, kept for a rebuild from the stack.
    std::optional<ruins::RuinSearch> own_;

    std::array<Spot, kMaxRuins> spots_;
    AnimationEnds transitionEnds_;
    eng::RefPtr<eng::AnimationNode> transition_;
    eng::RefPtr<XBottomSmallIconSetLayer> bottomBar_;
    eng::RefPtr<eng::Node> portrait_;
    // Each window's handlers are declared before it.
    WindowHandlers loseHelpEvents_;
    std::unique_ptr<DungeonLoseHelpPopup> loseHelp_;
    WindowHandlers ruinEvents_;
    std::unique_ptr<RuinPlunderPopup> plunderPopup_;
    std::unique_ptr<RuinStatePopup> helpPopup_;
};

// A plunder slot's target, found by a search (scene 87).
class RuinPlunderRootLayer : public RuinVisitRootLayer {
  public:
    static eng::RefPtr<eng::Scene> scene(const ruins::RuinRealm& realm, int32_t fromScene, int32_t plunderSlot);
    explicit RuinPlunderRootLayer(const ruins::RuinRealm& realm) : RuinVisitRootLayer(realm, Visit::Plunder) {}
};

// A guild mate's ruins (scene 88).
class RuinHelpRootLayer : public RuinVisitRootLayer {
  public:
    static eng::RefPtr<eng::Scene> scene(const ruins::RuinRealm& realm, int32_t memberUserNo);
    explicit RuinHelpRootLayer(const ruins::RuinRealm& realm) : RuinVisitRootLayer(realm, Visit::Help) {}
};
