// The rows of the event scene: one for each event that the server lists, then the rows that the client
// makes from the player's state (the store review, the kingdom fund, the kingdom potion and the blessing),
// and what each row shows by its kind and reward state. Plain records and functions, apart from drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class xTemplateData;
class xUserGameInfo;
struct xUserEvent;
struct xUserEventList;

// How a row behaves ("evpt").
enum EventRowKind : int32_t {
    kEventClientRow = -1,  // made by the client
    kEventNotice = 0,
    kEventTimed = 1,
    kEventCounted = 2,
    kEventJoinable = 3,  // counted, or joined when the target type is 14
    kEventFriendReturn = 4,
};

// What a client row stands for; every server row is 0.
enum EventClientKind : int32_t {
    kEventReview = 0,
    kEventKingdomFund = 1,
    kEventKingdomPotion = 2,
    kEventBlessing = 3,
};

// A reward's state ("rtst").
enum EventRewardState : int32_t {
    kEventNotYet = 0,
    kEventReady = 1,
    kEventTaken = 2,
    kEventOver = 3,
};

// The target type of an event that the player joins.
inline constexpr int32_t kEventJoinTarget = 14;
// The target parameter of a join through the partner's cross-promotion call; 0 joins through the server.
inline constexpr int32_t kEventJoinByCrossPromotion = 1;

struct EventData {
    int32_t listPosition = -1;  // the server record's place in the event list; -1 for client rows
    int32_t eventNo = -1;       // "evn"
    int32_t eventType = 0;      // "evmt": the icon; client rows 1 fund, 2 potion, 3 blessing, 4 review
    std::string description;    // "evd": the title
    int32_t rewardKind = 0;     // "rgt" (rules::EventRewardKind)
    int32_t rewardNo = 0;       // "rpn"
    int32_t rewardCount = 0;    // "rcnt"
    int32_t rewardState = 0;    // "rtst"
    int32_t rowKind = 0;        // "evpt"
    int32_t target = 0;         // "tgn"
    int32_t progress = 0;       // "pgn"
    int32_t nextTime = 0;       // "nrt": when a timed reward becomes ready, on the server clock
    int32_t targetType = 0;     // "tgt"
    int32_t targetParam = 0;    // "tgp1"
    std::string link;           // "url"
    int32_t clientKind = kEventReview;

    bool isClientRow() const { return rowKind == kEventClientRow; }
};

// A row of a listed event.
EventData eventRowOf(const xUserEvent& event, int32_t listPosition);
// The server record that a row stands for, with the row's values.
void copyRowInto(const EventData& row, xUserEvent& event);

// The rows in their order: every listed event, then the client rows whose condition holds. `reviewFlag` is
// the persisted "the store page has been visited".
std::vector<EventData> buildEventRows(const xUserEventList& events, const xUserGameInfo& player,
                                      const xTemplateData& store, int64_t now, bool reviewFlag);
// Pages of four rows; at least one.
int eventPageCount(size_t rows);

// What a row shows.
struct EventRowLook {
    enum class Caption { Hidden, Current, Key, Progress };

    bool title = false;          // the description shows
    bool rewardIcon = false;     // the plate, icon and count of a direct reward
    bool blessingCount = false;  // the count label tells the blessing's uses
    bool button = false;         // the receive button shows
    bool friendButton = false;   // the button is the friend-return one
    bool receivable = false;     // the reward can be taken now
    bool over = false;           // the event is over
    bool unfinished = false;     // counts among the events not over (before `over` takes it off)
    Caption caption = Caption::Hidden;
    std::string captionKey;                // with Caption::Key
    std::optional<int64_t> countdownLeft;  // a count-down, with the seconds left when it began (0 or less: done)
};

// Decides what the row shows at `now`. A timed row or a client row whose count-down has run out becomes
// ready, so that taking it grants the reward.
EventRowLook eventRowLook(EventData& row, int64_t now);
