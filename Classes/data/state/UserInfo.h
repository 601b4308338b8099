// The player's own record inside the player state: currencies, levels, counters and reset times, each
// filled from the key of the user-data answer's "ui" object that names it. Copyable as a whole, so a
// screen can keep a snapshot to compare with after an answer.
#pragma once

#include <cstdint>
#include <string>

class JsonValue;
struct cJSON;

struct xUserInfo {
    std::string um;           // nickname
    int32_t vde = 0;          // VIP level; selects the VIP row
    int32_t vxp = 0;          // VIP experience
    int32_t nsrt = 0;         // next daily reset
    int32_t plt = 0;          // previous login time
    int32_t ofn = 0;          // feature-open progress, compared with the thresholds of the function-open table
    int32_t mhn = 0;          // main hero number
    int32_t mhlv = 0;         // main hero level; this is the player level used by every level check
    int32_t opn = 0;          // own pet number of the pet in use
    int32_t aslv = 0;         // airship level
    int32_t asrlv = 0;        // airship remodel level
    int64_t gd = 0;           // gold; sent as a decimal text
    int32_t rb = 0;           // ruby
    int32_t dia = 0;          // dia
    int32_t ssc = 0;          // soul stones
    int32_t medal = 0;        // guild medals
    int32_t hr = 0;           // honour
    int32_t ce = 0;           // energy
    int32_t ee = 0;           // extra energy above the cap (shown as "+%d" next to the energy)
    int32_t sp = 0;           // army skill points
    int32_t sps = 0;          // stones spent by divine-beast strengthening and divine-item rerolls
    int32_t rstc = 0;         // remaining strengthen tries
    int32_t rafc = 0;         // remaining airship fuel
    int32_t ratc = 0;         // remaining army-training tickets
    int32_t rgbc = 0;         // counter raised by the "count" of the bless row when a bless is bought
    int32_t rsrc = 0;         // remaining rune spins of the rune slot machine
    int32_t drctc = 0;        // remaining arena tickets today
    int32_t dcbc = 0;         // gold chests bought today
    int32_t dpbc = 0;         // potions bought today
    int32_t dfbc = 0;         // fuel bought today
    int32_t dctbc = 0;        // arena tickets bought today
    int32_t dbdic = 0;        // boss-dungeon resets today
    int32_t d4pcc = 0;        // four-soul-master summons today
    int32_t dttbc = 0;        // army-training tickets bought today
    int32_t didc = 0;         // counter (not reset daily)
    int32_t dfrbc = 0;        // daily counter (reset daily)
    int32_t dcc = 0;          // convoys today
    int32_t dpc = 0;          // plunders today
    int32_t dudic = 0;        // underground-dungeon resets today
    int32_t dhdic = 0;        // tower resets today
    int32_t btkf = 0;         // kingdom-fund flag (cleared daily)
    int32_t btgb = 0;         // bless-bought flag (set to 1 when a bless is bought, cleared daily)
    int32_t eurt = 0;         // energy recharge reference time (0 when full)
    int32_t kprt = 0;         // kingdom potion end time
    int32_t strt = 0;         // strengthen-try recharge time
    int32_t bmrt = 0;         // black-market refresh time
    int32_t furt = 0;         // fuel recharge time
    int32_t atrt = 0;         // army-training ticket recharge time
    int32_t cft = 0;          // convoy finish time
    int32_t nivt = 0;         // invasion time
    int32_t lcndn = 0;        // last cleared normal dungeon number (0 none)
    int32_t lcbdn = 0;        // last cleared boss dungeon number (0 none)
    int32_t londn = 0;        // highest opened normal dungeon number
    int32_t lobdn = 0;        // highest opened boss dungeon number
    int32_t lcudn = 0;        // last cleared underground dungeon number
    int32_t lrudn = 0;        // last reached underground dungeon number (0 none)
    int32_t lchdn = 0;        // last cleared tower dungeon number
    int32_t lrhdn = 0;        // last reached tower dungeon number (0 none)
    int32_t gbst = 0;         // dice-gamble window start
    int32_t gbet = 0;         // dice-gamble window end
    int32_t gbrw = 0;         // dice-gamble reward state
    int32_t osc = 0;          // open bag slots
    int32_t pushAllowed = 0;  // push notifications allowed; set by the client, never sent
    int32_t blfs = 0;         // friend-request state flag
    int32_t stcwc = 0;        // arena win count
    int32_t stclc = 0;        // arena loss count
    int32_t dic = 0;          // invitations today
    int32_t tic = 0;          // invitations in total
    int32_t rcc = 0;          // recommendation count
    int32_t runo = 0;         // recommender's user number
    int32_t dtegc = 0;        // event gift counter
    int32_t dgegc = 0;        // event gift counter
    int32_t deegc = 0;        // event gift counter
    int32_t rv = 0;           // value of key "rv"
    int32_t meeqlv = 0;       // highest crafting-encyclopedia equipment level rewarded
    int32_t ivst = 0;         // invasion state: 0 none, 1 on its way, 2 arrived, 3 under way
    int32_t dssmc = 0;        // soul-summon counter
    int32_t dsstc = 0;        // soul-summon counter
    int32_t opsc = 0;         // open pet slots
    int32_t bdpe = 0;         // purchase-event flag
    int32_t bpdpe = 0;        // purchase-event flag
    int32_t gno = 0;          // guild number (0 none)
    std::string gnm;          // guild name
    int32_t grole = 0;        // guild role (0 and 1 count as not joined)
    int32_t gjtm = 0;         // guild join time
    int32_t gotm = 0;         // guild leave time
    int32_t gwat = 0;         // guild-war attack time
    int32_t gwac = 0;         // guild-war attack count
    int32_t lgbrt = 0;        // last guild boss raid time
    int32_t dgbrc = 0;        // guild boss raids today
    int32_t gmdst = 0;        // last guild medal share
    int32_t sw = 0;           // secret-weapon slot opened
    int32_t dhfbc = 0;        // heaven fuel bought today
    int32_t rhfc = 0;         // remaining heaven fuel
    int32_t hfurt = 0;        // heaven fuel recharge time
    int32_t dsrc = 0;         // rune spins bought today
    int32_t hbsrc = 0;        // heaven box rune spins
    int32_t lrct = 0;         // time
    int32_t rht = 0;          // ruin help time
    int32_t lhrct = 0;        // time
    int32_t hrht = 0;         // heaven ruin help time
    int32_t fpet = 0;         // end of the monthly ruby product
    int32_t fptt = 0;         // monthly-product value
    int32_t fppid = 0;        // monthly-product product number
    // Whether the player belongs to a guild: a guild number, and a role other than none (0) or applied (1).
    bool isGuildJoinIn() const { return gno != 0 && grole != 0 && grole != 1; }
    // Whether the guild's medals may be shared now (server-corrected time), by the window of ex_pGuildInfoData.
    bool getIsMedalShareEnable(int64_t now) const;

    // Dungeon progress; dungeon numbers as in data/state/Numbering.h.
    int32_t getEnterEnableNormalDungeonNum() const;
    int32_t getEnterEnableBossDungeonNum() const;
    int32_t getEnterEnableUndergroundDungeonNum() const;
    int32_t getNextTagetUndergroundDungeonNum() const;
    int32_t getEnterEnableTowerDungeonNum() const;
    int32_t getNextTagetTowerDungeonNum() const;
};

// Applies a "ui" object: every key the record knows, optional ones only when present. A missing or empty
// object leaves the record as it is.
void readUserInfo(JsonValue object, xUserInfo& info);

// Writes every key the reader reads into the object (the "ui" of the user-data answer).
void writeUserInfo(const xUserInfo& info, cJSON* object);
