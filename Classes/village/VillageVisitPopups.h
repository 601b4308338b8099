// What the village puts in front of the player when it is set up: the event notices when running events
// are new to the player (or were not hidden for the day), otherwise the arena's results and rank change;
// and, except on arrival from the door, the notice window's announcements of newly opened things. It owns
// those popups and their order; the village asks it whether one is open and lets it close one on the
// back key.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "Common/popups/RankingChangePopup.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "engine/Ref.h"
#include "village/StadiumResultPopup.h"

class EventPopup;
class XBaseNotiWindow;
class XBaseScrollLayerExt;
struct xEventInfo;

namespace eng {
class Settings;
}

namespace visit {

// The persisted keys of the start of a visit.
inline constexpr const char* kEventLastShownKey = "nEventPopLastShowNo";
inline constexpr const char* kReviewEventKey = "REVIEWEVENT";
inline constexpr const char* kHonorGradeWindowKey = "nLastHonorGradeWindow";
inline constexpr const char* kSssPetShownKey = "nShowSSSPetAccept";
inline constexpr std::int64_t kNotShowSeconds = 86400;

// The notices of the notice window.
enum Notice { HonorGrade = 1, ArmySkill = 2, FormationSlot = 3, SssPet = 4 };

struct RunningEvents {
    int count = 0;
    int highestPriority = 0;  // 0 when none runs
};
RunningEvents runningEvents(const std::vector<xEventInfo>& events, std::int64_t now);

// Whether an event reward waits that the client can see for itself: the review reward, the kingdom fund,
// the kingdom potion and the blessing.
bool localEventRewardWaits(std::int64_t now, const eng::Settings& settings);
// Raises the event-reward flag when one waits; it never clears it.
void localEventCheck();

// The notices due, in order, with the counts they announce stored; a count seen for the first time is
// stored without a notice.
std::deque<int> noticeQueue(eng::Settings& settings);

}  // namespace visit

// What the village does for the popups: it locks its map while one is open, and refreshes its menu and
// buildings after new notices. A handler left empty does nothing.
struct VillageVisitHandlers {
    std::function<void(bool locked)> setMapLocked;
    std::function<void()> noticesShown;
};

class VillageVisitPopups : public XBasePopupDelegate,
                           public StadiumResultPopupDelegate,
                           public RankingChangePopupDelegate {
  public:
    static constexpr int kZ = 100;

    // Process-wide: the event popup and the arena popups may show at the next set-up.
    static inline bool S_bTownEventWillShow = true;
    static inline bool S_bStadiumPopupWillShow = true;

    // The popups go on `village`; the arena results lock `map` (may be null).
    VillageVisitPopups(eng::Node& village, VillageVisitHandlers handlers, XBaseScrollLayerExt* map);
    virtual ~VillageVisitPopups();
    VillageVisitPopups(const VillageVisitPopups&) = delete;
    VillageVisitPopups& operator=(const VillageVisitPopups&) = delete;

    // The event popup, else the arena popups (the set-up's step).
    void showStartOfVisitPopups();
    // Hands the due notices to the window; false when there were none.
    bool checkStartNotiAnimation(XBaseNotiWindow* window);

    // An arena popup is open: the village takes no touches (the event popup takes them all itself).
    bool isModal() const { return arenaOpen_ || rankingOpen_; }
    bool isEventOpen() const { return eventOpen_; }
    bool isArenaOpen() const { return arenaOpen_; }
    bool isRankingOpen() const { return rankingOpen_; }
    bool isAnyOpen() const { return eventOpen_ || arenaOpen_ || rankingOpen_; }
    // The back key: closes the event popup, else the rank change, else the arena results; false when none
    // was open.
    bool closeForBackKey();

    EventPopup* eventPopup() const { return event_.get(); }
    StadiumResultPopup* stadiumResultPopup() const { return arena_.get(); }
    RankingChangePopup* rankingChangePopup() const { return ranking_.get(); }

    void endClosePop(eng::Node* layer, const PopupResult& result) override;
    void popupStadiumResultClosePop(StadiumResultPopup* popup) override;
    void popupRankingChangeClosePop(RankingChangePopup* popup) override;

  private:
    void setMapLocked(bool locked);
    void showEventPopup();
    // The arena results when the log holds entries, else the rank change when the rank changed.
    void showArenaPopups();
    void showRankingChange();

    eng::Node& village_;
    VillageVisitHandlers handlers_;
    XBaseScrollLayerExt* map_ = nullptr;
    bool eventOpen_ = false;
    bool arenaOpen_ = false;
    bool rankingOpen_ = false;
    eng::RefPtr<EventPopup> event_;
    eng::RefPtr<StadiumResultPopup> arena_;
    eng::RefPtr<RankingChangePopup> ranking_;
};
