// A player as the server keeps it: the client's own records of the player (the state the user-data answer
// fills), and beside them what only the server knows of the player. Commands change the records through
// the rules of data/rules/, the same functions the client's screens apply; the user-data answer and the
// save are written from the records by the field lists that read them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"

class JsonValue;
struct cJSON;

namespace server {

// An act that a fixture player owes this player (others/FixtureActs.h), kept with the player until it is due,
// so that a restart of the server loses none.
struct FixtureAct {
    std::int32_t kind = 0;     // the act's number, as its area registered it
    std::int32_t fixture = 0;  // the fixture's user number
    std::int64_t due = 0;      // on the server's clock
    std::int64_t value = 0;    // what else the act needs, the area's to choose

    bool operator==(const FixtureAct&) const = default;
};

// One event of the player's event list, with the wait after each reward of a timed event.
struct StoredEvent {
    xUserEvent event;
    std::int32_t interval = 0;  // "itv", seconds
};

// The member's open session. Only a digest of its key is kept, so that a save gives no one the key; the last
// packet's number and answer let a packet resent after a restart of the server be answered again rather than
// applied twice.
struct StoredSession {
    std::string keyDigest;      // sessionKeyDigest of the key handed out at the login
    std::int64_t lastPktn = 0;  // 0 until the login's answer went out
    std::string lastAnswer;     // with an empty "xse"; empty until a packet of the session was answered
};

// The player's friend-return event: the friends called back (each once), and the returnees spent on free
// chests ("rrufc"). A called friend comes back an hour after the call.
struct FriendReturnRecord {
    struct Call {
        std::string id;       // the friend's messenger user id
        std::int64_t at = 0;  // on the server's clock
    };
    std::int32_t earlier = 0;  // friends who came back before the record began
    std::int32_t spent = 0;
    std::vector<Call> calls;
};

// The player's guild as the server keeps it with the player: the guild applied to or joined (a copy of a
// fixture guild, which itself never changes) or the one the player founded, with its members and applicants
// and its message board.
struct StoredGuild {
    struct Member {
        std::int32_t uno = 0;
        std::int32_t role = 0;  // 9 master, 8 sub-master, 2 member, 1 applicant
        std::int32_t jtm = 0;   // joined, or applied
        std::int32_t tct = 0;   // the member's war attacks, shown in the member list
    };
    struct Entry {
        std::int32_t cn = 0;  // the entry's number, ascending
        std::int32_t uno = 0;
        std::string um;
        std::string cmt;
        std::int32_t rtm = 0;
    };
    // The guild's shared boss (level 0 until the first look makes it) and what each raider took off it.
    struct Raider {
        std::int32_t uno = 0;
        std::string um;
        std::int64_t deal = 0;
    };
    struct Boss {
        std::int32_t level = 0;
        std::int32_t clears = 0;  // bosses the guild has beaten
        std::int64_t maxhp = 0;
        std::int64_t hp = 0;
        std::vector<Raider> raiders;
    };
    // The player's own raids: the zone day they count on, those left, the next allowed, the rewards waiting.
    struct Raids {
        std::int64_t day = 0;
        std::int32_t left = 0;
        std::int32_t next = 0;
        std::int32_t reward = 0;      // "brr"
        std::int32_t clearMedal = 0;  // the clear reward waiting; 0 none ("bcr")
    };
    // The war window fought last: its start and end, the enemy defenders' strength by gate × 3 + place, the
    // player's attacks in it and the lines of what happened, newest first.
    struct War {
        std::int32_t start = 0;
        std::int32_t end = 0;
        std::vector<std::int32_t> hpr;
        std::int32_t attacks = 0;
        std::vector<std::string> lines;
    };
    // An entry of the guild's war log ("logs" of the war-log answer).
    struct WarLog {
        std::int32_t ln = 0;
        std::int32_t wt = 0;  // 0 the enemy attacked the guild's gates, 1 the guild attacked
        std::int32_t vs = 0;  // 1 the guild won
        std::int32_t medal = 0;
        std::int32_t rtime = 0;
    };
    xGuildInfoData info;
    std::vector<Member> members;  // the player among them
    std::vector<Entry> board;     // oldest first
    Boss boss;
    Raids raids;
    War war;
    std::vector<WarLog> warLog;  // newest first
};

// What the server keeps of a player that the client never holds as such.
struct ServerOnlyRecord {
    std::vector<xDeliveryData> mailbox;  // waiting mail, in arrival order; "dlc" counts it
    std::int32_t mailSerial = 0;         // the last mail's number
    // The event list, made from the sample list the first time the player asks for it.
    std::optional<std::vector<StoredEvent>> events;
    std::vector<std::string> usedCoupons;  // coupon codes, each used once
    std::vector<std::string> paidProofs;   // the store's purchase proofs already counted
    std::vector<std::string> paidOrders;   // the publisher's paid orders already credited
    // How much of the ruby balance was paid for, so that the paid and free rubies always add up to it.
    std::int32_t paidRuby = 0;
    std::int32_t dungeonLosses = 0;  // the day's dungeon losses
    // The ships of the invasion under way, from their first draw until the reward is taken.
    std::optional<xInvasionDefenseStatus> invasion;
    std::int32_t invasionsTaken = 0;  // invasions taken on the day that ends at invasionDay
    std::int32_t invasionDay = 0;
    std::optional<StoredSession> session;  // one at a time: a new login ends the older one
    // The black market's offers of the player, from their draw until the next; the end time is also "bmrt".
    std::optional<xBlackMarketSale> blackMarket;
    // Every pet number the player has ever owned, for the pet encyclopedia (5027).
    std::vector<std::int32_t> petsOwned;
    // The dice gamble of the current period: its boxes, prices, targets and the last dice; the period itself
    // is the user data's "gbst", "gbet" and "gbrw".
    std::optional<xGambleData> gamble;
    // The soul shop's batch of summon outcomes, from its draw until it is used up; it outlives the logins.
    std::optional<xSoulResultList> soulBatch;
    // The six-soul summon's status: cores, luck and prices; made at the first status asked for.
    std::optional<x6SummonSoulStatus> sixSouls;
    // The achievement progress, one record a kind in ascending kind ("at"), as 8011 sends it.
    xAchievementList achievements;
    // The friend-return event, from the player's first look at it.
    std::optional<FriendReturnRecord> friendReturn;
    // The friend events: the count rewards taken (their numbers) and the messenger ids invited, in order.
    std::vector<std::int32_t> friendGiftsTaken;
    std::vector<std::string> invitedIds;
    std::optional<StoredGuild> guild;  // while the player has applied to or belongs to a guild
    // The time from which a refresh of the plunder targets is free ("lrt"). The targets themselves are the
    // records' list, which the user data does not carry: a restart of the server draws them anew.
    std::int32_t plunderRefreshTime = 0;
    // The raids on the convoy under way, handed over when it is claimed, and the last defence record's number.
    std::vector<xPlunderDefenseData> convoyRaids;
    std::int32_t defenseSerial = 0;
    // The last ruin search: the plunder slot it was for and the target it found (0 when none), the one target
    // that slot may plunder.
    std::int32_t ruinSearchSlot = 0;
    std::int32_t ruinSearchTarget = 0;
    // The same of the last heaven ruin search.
    std::int32_t heavenRuinSearchSlot = 0;
    std::int32_t heavenRuinSearchTarget = 0;
};

// The digest under which a session key is kept: SHA-256, in lower-case hex.
std::string sessionKeyDigest(std::string_view key);

class PlayerRecord {
  public:
    std::string memberId;
    std::int32_t userNo = 0;
    bool hasCharacter = false;
    xUserGameInfo game;  // the client's records of the player
    ServerOnlyRecord serverOnly;
    std::vector<FixtureAct> fixtureActs;  // what the fixture players owe this player, saved as "fixtureActs"

    // The user-data answer (1101), written from the records.
    cJSON* userDataAnswer() const;
};

// The save of a player: the identity, the user-data answer's form of the records, and what only the server
// keeps under "server".
cJSON* writeSave(const PlayerRecord& player);
// Reads a save; a save of the older form (the server's keys inside the user data) reads the same. Nothing
// when it is not a save of this member.
std::optional<PlayerRecord> readSave(JsonValue save, const std::string& memberId);

// Replaces the records with a user-data answer's (whole, as the client's reader applies it) and puts the
// owned items in the client's order with the bag rebuilt.
void applyUserDataAnswer(JsonValue userData, PlayerRecord& player);

}  // namespace server
