/*
 * Turns the server's event list and the player's state into the rows of the event scene, and
 * decides what each row shows. buildEventRows puts the listed events first and adds the client
 * rows that the player's state allows; eventRowLook then reads one row at a given time and fills
 * in its title, button, caption and countdown. No state is kept between calls, but eventRowLook
 * may write to the row it is given, so the look and the reward state have to be read from the same
 * EventData. copyRowInto carries a changed row back to its server record.
 */
#include "village/events/EventRows.h"

#include "data/rules/EventRewards.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace {

// Makes a row with no server record behind it: position, event number, reward number, target and
// progress are all -1, so nothing may index the event list or count progress with them.
EventData clientRow(int32_t type, std::string text, int32_t rewardKind, int32_t count, int32_t state, int32_t nextTime,
                    int32_t clientKind) {
    return {.listPosition = -1,
            .eventNo = -1,
            .eventType = type,
            .description = std::move(text),
            .rewardKind = rewardKind,
            .rewardNo = -1,
            .rewardCount = count,
            .rewardState = state,
            .rowKind = kEventClientRow,
            .target = -1,
            .progress = -1,
            .nextTime = nextTime,
            .targetType = 0,
            .targetParam = 0,
            .link = {},
            .clientKind = clientKind};
}

}  // namespace

// The position is kept so that the row can be traced back to its record. Server rows carry
// kEventReview (0) as clientKind, the same value as the real review row, so test isClientRow()
// before trusting clientKind.
EventData eventRowOf(const xUserEvent& event, int32_t listPosition) {
    return {.listPosition = listPosition,
            .eventNo = event.evn,
            .eventType = event.evmt,
            .description = event.evd,
            .rewardKind = event.rgt,
            .rewardNo = event.rpn,
            .rewardCount = event.rcnt,
            .rewardState = event.rtst,
            .rowKind = event.evpt,
            .target = event.tgn,
            .progress = event.pgn,
            .nextTime = event.nrt,
            .targetType = event.tgt,
            .targetParam = event.tgp1,
            .link = event.url,
            .clientKind = kEventReview};
}

// The inverse of eventRowOf. The whole record is replaced, and listPosition and clientKind are
// dropped because the record has no field for them.
void copyRowInto(const EventData& row, xUserEvent& event) {
    event = {.evn = row.eventNo,
             .evmt = row.eventType,
             .evd = row.description,
             .rgt = row.rewardKind,
             .rpn = row.rewardNo,
             .rcnt = row.rewardCount,
             .rtst = row.rewardState,
             .evpt = row.rowKind,
             .tgn = row.target,
             .pgn = row.progress,
             .nrt = row.nextTime,
             .tgt = row.targetType,
             .tgp1 = row.targetParam,
             .url = row.link};
}

std::vector<EventData> buildEventRows(const xUserEventList& events, const xUserGameInfo& player,
                                      const xTemplateData& store, int64_t now, bool reviewFlag) {
    std::vector<EventData> rows;
    for (size_t i = 0; i < events.events.size(); ++i) {
        rows.push_back(eventRowOf(events.events[i], static_cast<int32_t>(i)));
    }
    const xUserInfo& user = player.ui;
    const SettingTemplate& setting = store.setting();
    const FunctionTemplate& open = store.functionOpen();
    // The review row is there while rv is 0. It starts as not yet, which offers the visit, and
    // becomes ready once the visit flag is set.
    if (user.rv == 0) {
        rows.push_back(clientRow(4, setting.revieweventment, rules::kEventRuby, setting.revieweventrewardruby,
                                 reviewFlag ? kEventReady : kEventNotYet, -1, kEventReview));
    }
    // A ready row gets -1 as its time, since no countdown runs; a used one counts down to the next
    // system reset.
    if (user.ofn >= open.kingdom_gold) {
        const int32_t state = user.btkf == 0 ? kEventReady : kEventNotYet;
        rows.push_back(clientRow(1, setting.kingdomfundeventment, rules::kEventGold,
                                 rules::kingdomFundGold(store, user.mhlv), state,
                                 state == kEventReady ? -1 : player.getNextSystemResetTime(), kEventKingdomFund));
    }
    if (user.ofn >= open.kingdom_position) {
        // The comparison is strict: at now == kprt the row is still built as not yet, but
        // eventRowLook finds 0 seconds left and makes it ready at once.
        const int32_t state = now > user.kprt ? kEventReady : kEventNotYet;
        rows.push_back(clientRow(2, setting.kingdompotioneventment, rules::kEventExtraEnergy,
                                 rules::kingdomPotionEnergy(store, user.vde), state,
                                 state == kEventReady ? -1 : user.kprt, kEventKingdomPotion));
    }
    if (user.ofn >= open.kingdom_bless) {
        const int32_t state = user.btgb == 0 ? kEventReady : kEventNotYet;
        // The blessing has no direct reward, so its kind is -1 and the count field holds rgbc,
        // which the row shows through blessingCount instead of a reward icon.
        rows.push_back(clientRow(3, setting.godblesseventment, -1, user.rgbc, state,
                                 state == kEventReady ? -1 : player.getNextSystemResetTime(), kEventBlessing));
    }
    return rows;
}

int eventPageCount(size_t rows) {
    // Rounds up: 4 rows give 7 / 4 = 1 page, 5 rows give 8 / 4 = 2. No rows give 0, raised to 1
    // below. The 4 has to agree with EventLayer::kRowsPerPage.
    const int pages = static_cast<int>((rows + 3) / 4);
    return pages < 1 ? 1 : pages;
}

EventRowLook eventRowLook(EventData& row, int64_t now) {
    EventRowLook look;
    using Caption = EventRowLook::Caption;
    const auto receivable = [&] {
        look.receivable = true;
        look.button = true;
        // A caption chosen beforehand is kept, so a caller that wants its own text must set it
        // before calling this.
        if (look.caption == Caption::Hidden) {
            look.caption = Caption::Current;
        }
    };
    const auto over = [&] {
        look.over = true;
        look.button = false;
        look.caption = Caption::Key;
        look.captionKey = "eventscene_002";
    };
    const auto caption = [&](const char* key) {
        look.caption = Caption::Key;
        look.captionKey = key;
    };
    // A count-down that has already run out makes the row ready: the reward is then taken as any ready one.
    const auto countdown = [&] {
        // With nextTime 1000 and now 940, 60 seconds are left. At 1000 or later the value is 0 or
        // less, and the row itself is changed to ready; countdownLeft stays set beside receivable.
        look.countdownLeft = int64_t{row.nextTime} - now;
        if (*look.countdownLeft <= 0) {
            row.rewardState = kEventReady;
            receivable();
        }
    };
    // Shared by the counted, joinable and review rows. Progress and taken show a caption without a
    // button; an unknown state leaves the row with neither.
    const auto counted = [&] {
        switch (row.rewardState) {
            case kEventNotYet:
                look.caption = Caption::Progress;
                break;
            case kEventReady:
                receivable();
                break;
            case kEventTaken:
                caption("common_075");
                break;
            case kEventOver:
                over();
                break;
            default:
                break;
        }
    };

    // Tested before the row kind, so an external coupon looks the same whatever its evpt is, even
    // one outside the known range.
    if (row.rewardKind == rules::kEventExternalCoupon) {
        look.title = true;
        look.unfinished = true;
        switch (row.rewardState) {
            case kEventNotYet:
                look.caption = Caption::Progress;
                break;
            case kEventReady:
                // The caption comes first: receivable() would otherwise set Caption::Current.
                caption("eventscene_000");
                receivable();
                break;
            case kEventTaken:
                // Unlike other taken rewards, a taken coupon keeps its button, though it does not
                // count as receivable.
                look.button = true;
                caption("eventscene_001");
                break;
            case kEventOver:
                over();
                break;
            default:
                break;
        }
        return look;
    }

    // A range test, so it relies on EventRowKind running without gaps from -1 to 4. A kind outside
    // it gives an empty look that counts nowhere.
    const bool known = row.rowKind >= kEventClientRow && row.rowKind <= kEventFriendReturn;
    if (!known) {
        return look;
    }
    look.title = true;
    // A notice shows its title alone and stays out of the unfinished count.
    if (row.rowKind == kEventNotice) {
        return look;
    }
    look.unfinished = true;
    const bool blessing = row.isClientRow() && row.clientKind == kEventBlessing;
    if (row.rowKind != kEventFriendReturn) {
        // The icon needs a kind between kEventEnergy and kEventHonour, so the order of those
        // reward kinds matters here.
        look.rewardIcon = !blessing && row.rewardKind >= rules::kEventEnergy && row.rewardKind <= rules::kEventHonour;
        look.blessingCount = blessing;
    }
    switch (row.rowKind) {
        case kEventTimed:
            // Taken waits like not yet: a timed reward comes round again, and when nextTime passes
            // it turns from taken to ready.
            if (row.rewardState == kEventNotYet || row.rewardState == kEventTaken) {
                countdown();
            } else if (row.rewardState == kEventReady) {
                receivable();
            } else if (row.rewardState == kEventOver) {
                over();
            }
            break;
        case kEventCounted:
            counted();
            break;
        case kEventJoinable:
            // The join button shows while the event is not yet joined; in any later state the row
            // behaves as a counted one.
            if (row.targetType == kEventJoinTarget && row.rewardState == kEventNotYet) {
                look.button = true;
                caption("common_117");
            } else {
                counted();
            }
            break;
        case kEventFriendReturn:
            // The button shows whatever the reward state is.
            look.friendButton = true;
            look.button = true;
            caption("common_117");
            break;
        case kEventClientRow:
            if (row.clientKind == kEventReview) {
                // Goes round counted(), which would show progress, while a client row has -1 for
                // both progress and target.
                if (row.rewardState == kEventNotYet) {
                    look.button = true;
                    caption("common_117");
                } else {
                    counted();
                }
            } else if (row.rewardState == kEventNotYet) {
                countdown();
            } else if (row.rewardState == kEventReady) {
                receivable();
            }
            break;
        default:
            break;
    }
    return look;
}
