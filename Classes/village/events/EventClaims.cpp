// What touching a row's receive button does: direct rewards are added at once and then reported, items and
// heroes are added when their notice closes, joinable events join, and the client rows send their own
// commands, whose answers only report errors.
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "data/rules/EventRewards.h"
#include "data/rules/Inventory.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Settings.h"
#include "network/ServerClock.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/commands/UserEventNetwork.h"
#include "support/JavaBridge.h"
#include "support/TextFormat.h"
#include "village/BlessPopup.h"
#include "village/events/EventLayer.h"

// Adds the item to the local player data at once under the kEventAdding rule and returns the on
// field of the result. messageClosed passes that number to the server as ownItemNo of the claim;
// the coupon answer uses the call only for the adding.
int32_t EventLayer::OwnItemAdd(int32_t itemNo, int32_t count) {
    return rules::addItem(*ex_pUserGameInfo, *ex_pTemplateData, itemNo, count, rules::kEventAdding).on;
}

void EventLayer::onRecvButtonTouched(int tag) {
    // Button tags are the row's position in the whole list plus kRowButtonTag, so the subtraction
    // gives the index into rows_. Pages beside the current one keep their buttons, hence the page
    // test: with four rows to a page, position 5 passes only while currentPage_ is 1.
    const int position = tag - kRowButtonTag;
    if (position < 0 || position >= static_cast<int>(rows_.size()) || position / kRowsPerPage != currentPage_) {
        return;
    }
    claim(position);
}

eng::Vec2 EventLayer::takeIconPlace(int position) const {
    // Design heights by slot on the page, taken from the remainder: position 6 is slot 2 of page 1
    // and gets 300. The table needs one entry for each of the kRowsPerPage slots.
    static constexpr float kRowY[] = {130, 220, 300, 400};
    return getWindowPoint({650, kRowY[position % kRowsPerPage]});
}

void EventLayer::showTakeIcon(int position, int iconType, int count) {
    if (!takeIcon_) {
        return;
    }
    takeIcon_->setLabel(support::formatText(".%d", count));
    takeIcon_->setIconType(iconType);
    takeIcon_->setIconPosition(takeIconPlace(position));
    takeIcon_->startAnimation();
}

// Entry point for a touched receive button. Items, heroes and external coupons leave through their
// own notice or request; other ready rewards are added locally here and then reported by
// claimClientRow or claimServerRow. A row that is not ready skips the switch, which is how
// joinable events reach claimServerRow.
void EventLayer::claim(int position) {
    setPlayEffect("basic_button");
    // From here until the selection is cleared isTouchable refuses new touches, so a second claim
    // cannot start while a notice or a request for this row is pending. The answer handlers find
    // the row again through this index.
    selectedRow_ = position;
    EventData& row = rows_[static_cast<size_t>(position)];
    // The friend row only leads to another scene, whatever its reward state; nothing is added and
    // no claim is sent.
    if (row.rowKind == kEventFriendReturn) {
        openScene(scenes::FriendAwake{});
        return;
    }
    if (row.rewardState == kEventReady) {
        xUserGameInfo& player = *ex_pUserGameInfo;
        switch (row.rewardKind) {
            case rules::kEventItem: {
                // With a free slot nothing is added yet: messageClosed adds the item and sends the
                // claim when the notice closes. An item number without a template still gives a
                // notice, with an empty name.
                if (rules::freeBagSlots(player) > 0) {
                    const ItemTemplate* item = ex_pTemplateData->find<ItemTemplate>(row.rewardNo);
                    showMessage(Purpose::ItemNotice,
                                {.text = support::formatText(text("eventscene_006"), item ? item->name : std::string(),
                                                             row.rewardCount),
                                 .button = text("common_000")});
                } else {
                    // Set by hand because this prompt brings its own answer handler and does not
                    // pass through showMessage. The handler therefore also has to reset the
                    // purpose and let the row go.
                    purpose_ = Purpose::BagFull;
                    prompts::showBagFull(*this, "common_028", "common_000", {scenes::stackRecord(scenes::Event{})},
                                         {.fromScene = 0, .selectTag = 0}, [this](Messages::Answer) {
                                             purpose_ = Purpose::None;
                                             clearSelection();
                                         });
                }
                return;
            }
            case rules::kEventHero:
                if (static_cast<int>(player.ownHeroes.size()) < kHeroRosterLimit) {
                    showMessage(Purpose::HeroNotice, {.text = text("common_101"), .button = text("common_000")});
                } else {
                    showMessage(
                        Purpose::RosterFull,
                        {.text = text("common_113"), .button = text("common_141"), .button2 = text("common_000")});
                }
                return;
            case rules::kEventExternalCoupon:
                // Nothing is added locally here, since the code comes with the answer.
                // applyExternalCoupon then marks the event as taken and shows the code.
                setBusyState(true);
                post("requestExternalCoupon", UserEventNetwork{}.getRequestExternalCoupon(row.eventNo));
                return;
            default:
                // The potion is refused while extra energy is left: with ee at 3 the message names
                // 3 and the method returns before the reward is added or the potion time moved.
                // The row stays ready and can be claimed later.
                if (row.rewardKind == rules::kEventExtraEnergy && row.isClientRow() &&
                    row.clientKind == kEventKingdomPotion && player.ui.ee > 0) {
                    showMessage(Purpose::EnergyLeft, {.text = support::formatText(text("eventscene_007"), player.ui.ee),
                                                      .button = text("common_000")});
                    return;
                }
                // The amount goes into the player data before the server has answered. The return
                // value decides only whether the rising icon is shown; the claim below is sent in
                // both cases.
                if (rules::addEventReward(player.ui, row.rewardKind, row.rewardCount)) {
                    showTakeIcon(position, rules::eventRewardIconType(row.rewardKind), row.rewardCount);
                }
                break;
        }
    }
    // Ready rows of these three kinds have already returned from the switch, so only rows that are
    // not ready arrive here. They are let go, because their rewards must not be claimed through
    // the general path.
    if (row.rewardKind == rules::kEventItem || row.rewardKind == rules::kEventHero ||
        row.rewardKind == rules::kEventExternalCoupon) {
        clearSelection();
        return;
    }
    if (row.isClientRow()) {
        claimClientRow(row);
    } else {
        claimServerRow(row);
    }
}

// Rows that are not join events are claimed straight away. A join event takes two touches: while
// it is not yet joined the touch asks for participation or calls the partner, and once it is ready
// the touch claims the reward. Any other state only lets the row go.
void EventLayer::claimServerRow(EventData& row) {
    if (row.targetType != kEventJoinTarget) {
        sendRewardClaim(row, 0);
        return;
    }
    if (row.rewardState == kEventNotYet && row.targetParam == 0) {
        setBusyState(true);
        post("requestParticipation", UserEventNetwork{}.getRequestUserEventParticipation(row.eventNo));
    } else if (row.rewardState == kEventNotYet && row.targetParam == kEventJoinByCrossPromotion) {
        callCrossPromotion();
    } else if (row.rewardState == kEventReady) {
        sendRewardClaim(row, 0);
    } else {
        clearSelection();
    }
}

// Each case changes the player data or the stored flag before rebuildList, because the new rows
// are built from them. The rebuild replaces rows_, so the row reference must not be used after it.
void EventLayer::claimClientRow(EventData& row) {
    xUserInfo& user = ex_pUserGameInfo->ui;
    const SettingTemplate& setting = ex_pTemplateData->setting();
    switch (row.clientKind) {
        case kEventKingdomFund:
            clearSelection();
            user.btkf = 1;
            rebuildList();
            postOptimistic("requestfund", AccountsAndUserDataNetwork{}.getRequestTakeKingdomFund());
            return;
        case kEventKingdomPotion:
            clearSelection();
            // The next potion time is worked out locally from the reset times and the adjusted
            // clock, so the rebuilt row can show its new state without waiting for the answer.
            user.kprt = rules::nextKingdomPotionTime(user.nsrt, setting.systemresettime, setting.kingdompotiontime,
                                                     time_error_adjustment());
            rebuildList();
            postOptimistic("requestpotion", AccountsAndUserDataNetwork{}.getRequestTakeKingdomPotion());
            return;
        case kEventBlessing:
            // The row stays selected while the window is open, so the rising honour starts at its place.
            blessOpen_ = true;
            // The gate and the pager lock keep the list still under the window. windowClosed
            // releases both once neither window is open.
            gates_.close(InputGate::Window);
            if (pager_) {
                pager_->setScrollLock(true);
            }
            bless_->createPopBless(pager_.get());
            if (takeIcon_) {
                takeIcon_->setIconPosition(takeIconPlace(selectedRow_));
            }
            return;
        case kEventReview:
        default: {
            clearSelection();
            eng::Settings& store = eng::Settings::shared();
            // The review takes two touches. The first stores the flag and opens the store page;
            // the second clears the flag, sets rv and asks for the reward. The stored flag has to
            // be written before the rebuild, since setEventData reads reviewVisited_ back from the
            // settings.
            if (reviewVisited_) {
                store.setBool(kReviewKey, false);
                user.rv = 1;
                postOptimistic("requestreviewevent", UserEventNetwork{}.getRequestReviewEventRewardData());
            } else {
                store.setBool(kReviewKey, true);
                onLinkAppStore(setting.aosreviewurl.c_str());
                reviewVisited_ = true;
            }
            rebuildList();
            return;
        }
    }
}

// Reports a claim for a server row. ownItemNo is the number OwnItemAdd returned for an item and 0
// for every other kind. The busy state lasts until onHttpRequestCompleted handles the answer under
// the same tag.
void EventLayer::sendRewardClaim(const EventData& row, int32_t ownItemNo) {
    setBusyState(true);
    post("requestEventReward", UserEventNetwork{}.getRequestUserEventRewardData({.eventNo = row.eventNo,
                                                                                 .giftType = row.rewardKind,
                                                                                 .primaryNo = row.rewardNo,
                                                                                 .count = row.rewardCount,
                                                                                 .ownItemNo = ownItemNo}));
}

// The partner's call may never answer; the row is let go at once, so the scene never stays without touches.
void EventLayer::callCrossPromotion() {
    sendCrossPromoton(ex_pLoginData->userno);
    clearSelection();
}

// Both outcomes are treated alike: the row is let go and touches are allowed again. The zero delay
// moves this out of the partner's call and into the scene's own schedule.
void EventLayer::crossPromotionReturn(bool /*done*/) {
    scheduleOnce(
        "callCrossPromotion",
        [this](float) {
            setBusyState(false);
            clearSelection();
        },
        0);
}

// Puts the event the server sent back in place of the claimed one, using the row's listPosition; a
// position outside the list leaves the list as it is. The row pointer has to be used before
// rebuildList, which replaces rows_.
void EventLayer::applyEventReward() {
    EventData* row = selected();
    if (row && row->listPosition >= 0 && row->listPosition < static_cast<int>(ex_pUserEventList->events.size())) {
        ex_pUserEventList->events[static_cast<size_t>(row->listPosition)] = *ex_pUserEventReward;
    }
    clearSelection();
    rebuildList();
}

void EventLayer::applyParticipation() {
    EventData* row = selected();
    if (row && row->listPosition >= 0 && row->listPosition < static_cast<int>(ex_pUserEventList->events.size())) {
        xUserEvent& event = ex_pUserEventList->events[static_cast<size_t>(row->listPosition)];
        onLinkAppStore(event.url.c_str());
        // The event is marked ready locally, so after the rebuild the same row can be claimed
        // without fetching the list again.
        event.rtst = kEventReady;
    }
    clearSelection();
    rebuildList();
}

void EventLayer::applyExternalCoupon() {
    EventData* row = selected();
    if (row && row->listPosition >= 0 && row->listPosition < static_cast<int>(ex_pUserEventList->events.size())) {
        // A copy is marked as taken and written back to the event list; the row on screen keeps
        // its old look for now. The rebuild and the release of the selection wait until the
        // message with the code is closed.
        EventData taken = *row;
        taken.rewardState = kEventTaken;
        copyRowInto(taken, ex_pUserEventList->events[static_cast<size_t>(row->listPosition)]);
    }
    const std::string& code = ex_pExternalCupon->cn;
    showMessage(Purpose::ExternalCoupon,
                {.text = code.empty() ? text("eventscene_015") : support::formatText(text("eventscene_016"), code),
                 .button = text("common_000")});
}
