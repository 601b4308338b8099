/*
 * Chooses which popups and notices greet the player and keeps at most one follow-up chained to
 * each close. The visit functions work out what is due from the player's data, the clock and
 * persisted settings; the class turns that into popups. Two process-wide flags and the stored
 * values stop the same thing from showing at each set-up. Control then moves through the close
 * callbacks: the event popup leads to the arena results or the rank change, and the results lead
 * to the rank change. The open flags and the map lock change together with the popup references.
 */
#include "village/VillageVisitPopups.h"

#include <algorithm>

#include "Common/SettingKeys.h"
#include "Common/popups/XBaseNotiWindow.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Settings.h"
#include "network/ServerClock.h"
#include "network/XBaseNetwork.h"
#include "village/EventPopup.h"

namespace visit {

// Both ends of an event's time are inclusive: one from 100 to 200 still runs at 200 and is over at
// 201. Two running events with priorities 3 and 7 give a count of 2 and a highest priority of 7.
RunningEvents runningEvents(const std::vector<xEventInfo>& events, std::int64_t now) {
    RunningEvents running;
    for (const xEventInfo& event : events) {
        if (event.stime <= now && now <= event.etime) {
            ++running.count;
            running.highestPriority = std::max(running.highestPriority, event.prino);
        }
    }
    return running;
}

// The review reward has no ofn threshold, while the other three count only once the player's ofn
// has reached theirs. One waiting reward is enough.
bool localEventRewardWaits(std::int64_t now, const eng::Settings& settings) {
    const xUserInfo& user = ex_pUserGameInfo->ui;
    const FunctionTemplate& open = ex_pTemplateData->functionOpen();
    return (user.rv == 0 && !settings.getBool(kReviewEventKey, false)) ||
           (user.ofn >= open.kingdom_gold && user.btkf == 0) ||
           (user.ofn >= open.kingdom_position && user.kprt < now) || (user.ofn >= open.kingdom_bless && user.btgb == 0);
}

void localEventCheck() {
    if (localEventRewardWaits(time_error_adjustment(), eng::Settings::shared())) {
        ex_EnableEventReward = 1;
    }
}

// Calling this consumes the notices, because each one is marked as announced while it is queued.
// With a stored grade of 3 and a present grade of 5 it queues HonorGrade and stores 5, so the next
// call queues nothing. A count that falls leaves the stored value alone and is not announced again
// on climbing back to it.
std::deque<int> noticeQueue(eng::Settings& settings) {
    const xUserGameInfo& player = *ex_pUserGameInfo;
    const FunctionTemplate& open = ex_pTemplateData->functionOpen();
    const int ofn = player.ui.ofn;
    std::deque<int> queue;
    if (ofn >= open.pub) {
        const int grade = player.getEmployHonorGradeMax();
        const int stored = settings.getInt(kHonorGradeWindowKey, -1);
        if (stored == -1) {
            settings.setInt(kHonorGradeWindowKey, grade);
        } else if (stored < grade) {
            queue.push_back(HonorGrade);
            settings.setInt(kHonorGradeWindowKey, grade);
        }
    }
    if (ofn >= open.formation) {
        const int slots = player.getDisposeSlotCnt();
        int stored = settings.getInt(settingkeys::kDisposeSlotWindow, -1);
        if (stored == -1) {
            settings.setInt(settingkeys::kDisposeSlotWindow, slots);
            // The local copy has to follow the setting, otherwise -1 would still be below the slot
            // count and the first sight would be announced.
            stored = slots;
        }
        // A new slot is announced only while the slot and hero counts differ. With 4 stored, 5
        // slots and 5 heroes, nothing is stored, so the notice stays due for a later call.
        if (slots != player.getDisposeHeroCnt() && stored < slots) {
            queue.push_back(FormationSlot);
            settings.setInt(settingkeys::kDisposeSlotWindow, slots);
        }
    }
    if (ofn >= open.armyskill) {
        const int skills = player.getOpenTacticsCnt();
        const int stored = settings.getInt(settingkeys::kArmySkillWindow, -1);
        if (stored == -1) {
            settings.setInt(settingkeys::kArmySkillWindow, skills);
        } else if (stored < skills) {
            queue.push_back(ArmySkill);
            settings.setInt(settingkeys::kArmySkillWindow, skills);
        }
    }
    if (player.isSSSPetAcceptEnable() && settings.getInt(kSssPetShownKey, -1) != 1) {
        settings.setInt(kSssPetShownKey, 1);
        queue.push_back(SssPet);
    }
    return queue;
}

}  // namespace visit

VillageVisitPopups::VillageVisitPopups(eng::Node& village, VillageVisitHandlers handlers, XBaseScrollLayerExt* map)
    : village_(village), handlers_(std::move(handlers)), map_(map) {}

// Calling an empty std::function would throw, so an unset handler is skipped here.
void VillageVisitPopups::setMapLocked(bool locked) {
    if (handlers_.setMapLocked) {
        handlers_.setMapLocked(locked);
    }
}

VillageVisitPopups::~VillageVisitPopups() {
    // The popups outlive this object only inside a village that is going away: they must not call back.
    for (eng::Layer* popup : {static_cast<eng::Layer*>(event_.get()), static_cast<eng::Layer*>(arena_.get()),
                              static_cast<eng::Layer*>(ranking_.get())}) {
        if (popup) {
            popup->setTouchEnabled(false);
            popup->removeFromParent();
        }
    }
}

void VillageVisitPopups::showStartOfVisitPopups() {
    const std::int64_t now = time_error_adjustment();
    const visit::RunningEvents running = visit::runningEvents(ex_pEventInfoList->events, now);
    eng::Settings& settings = eng::Settings::shared();
    // The stored value is the highest priority already shown, so only a higher one counts as new.
    // With 5 stored and 7 running, the flag is raised again even if it was used up earlier in this
    // process.
    const bool isNew = settings.getInt(visit::kEventLastShownKey, 0) < running.highestPriority;
    if (isNew) {
        S_bTownEventWillShow = true;
    }
    // This comes after the raise, so that having no running event wins.
    if (running.count == 0) {
        S_bTownEventWillShow = false;
    }
    if (S_bTownEventWillShow) {
        S_bTownEventWillShow = false;
        if (isNew) {
            settings.setInt(visit::kEventLastShownKey, running.highestPriority);
            showEventPopup();
            return;
        }
        // Events already seen come back only when more than 86400 seconds have passed since the
        // stored time: stored at 1000, they show from 87401. Otherwise control falls through to
        // the arena popups.
        const std::int64_t hiddenAt = settings.getInt(EventPopup::kNotShowTimeKey, 0);
        if (hiddenAt + visit::kNotShowSeconds < now) {
            showEventPopup();
            return;
        }
    }
    if (S_bStadiumPopupWillShow) {
        S_bStadiumPopupWillShow = false;
        showArenaPopups();
    }
}

void VillageVisitPopups::showEventPopup() {
    eventOpen_ = true;
    event_ = EventPopup::create(this);
    village_.addChild(event_, kZ);
    setMapLocked(true);
}

void VillageVisitPopups::showArenaPopups() {
    if (ex_pUserGameInfo->ui.ofn < ex_pTemplateData->functionOpen().stadium) {
        return;
    }
    // The results go first. The rank change is not lost, since closing the results checks for it
    // again.
    if (!ex_pUserGameInfo->stadiumLogs.empty()) {
        arenaOpen_ = true;
        setMapLocked(true);
        arena_ = eng::makeRef<StadiumResultPopup>();
        arena_->setTag(StadiumResultPopup::kTag);
        arena_->initVisibleStadiumResultPopup(&village_, this, map_);
        return;
    }
    if (ex_pUserGameInfo->stadiumRecord.brd == 1) {
        showRankingChange();
    }
}

void VillageVisitPopups::showRankingChange() {
    rankingOpen_ = true;
    setMapLocked(true);
    const xUserInfo& user = ex_pUserGameInfo->ui;
    const xStadiumRecordData& record = ex_pUserGameInfo->stadiumRecord;
    ranking_ = eng::makeRef<RankingChangePopup>();
    ranking_->initVisibleRankingChangePopup(this, 0, record.ark, user.mhn, user.mhlv, user.um, record.mrk, record.amhn,
                                            record.amhlv, record.anick);
    village_.addChild(ranking_, kZ);
}

bool VillageVisitPopups::checkStartNotiAnimation(XBaseNotiWindow* window) {
    std::deque<int> queue = visit::noticeQueue(eng::Settings::shared());
    if (queue.empty()) {
        return false;
    }
    // The handler below runs even without a window, as the due counts have already been stored.
    if (window) {
        window->startNotiAnimation(std::move(queue));
    }
    if (handlers_.noticesShown) {
        handlers_.noticesShown();
    }
    return true;
}

// This only calls the popup's own button handler. The open flags and the map lock are updated in
// the close callbacks.
bool VillageVisitPopups::closeForBackKey() {
    if (eventOpen_ && event_) {
        event_->closeButtonTouched(-100);
        return true;
    }
    if (rankingOpen_ && ranking_) {
        ranking_->exitButtonTouched(-100);
        return true;
    }
    if (arenaOpen_ && arena_) {
        arena_->closeButtonTouched(-100);
        return true;
    }
    return false;
}

void VillageVisitPopups::endClosePop(eng::Node* layer, const PopupResult& /*result*/) {
    if (!event_ || layer != event_.get()) {
        return;
    }
    eventOpen_ = false;
    // Moving the reference out keeps the popup alive through its removal and empties the member
    // first, so a repeated callback for it stops at the check above.
    eng::RefPtr<EventPopup> closed = std::move(event_);
    closed->removeFromParent();
    // Unlocking has to come before the next popup is shown, which locks the map again; the other
    // way round the map would be free beneath it.
    setMapLocked(false);
    // The arena popups follow each event popup, whatever showed before.
    S_bStadiumPopupWillShow = false;
    showArenaPopups();
}

void VillageVisitPopups::popupStadiumResultClosePop(StadiumResultPopup* popup) {
    if (!arena_ || popup != arena_.get()) {
        return;
    }
    arenaOpen_ = false;
    eng::RefPtr<StadiumResultPopup> closed = std::move(arena_);
    closed->removeFromParent();
    setMapLocked(false);
    // Going through showArenaPopups instead would open the results again for as long as the log
    // holds entries.
    if (ex_pUserGameInfo->stadiumRecord.brd == 1) {
        showRankingChange();
    }
}

void VillageVisitPopups::popupRankingChangeClosePop(RankingChangePopup* popup) {
    if (!ranking_ || popup != ranking_.get()) {
        return;
    }
    rankingOpen_ = false;
    eng::RefPtr<RankingChangePopup> closed = std::move(ranking_);
    closed->removeFromParent();
    setMapLocked(false);
}
