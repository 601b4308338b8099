/*
 * Orders the training list, keeps the ticket count "ratc" and its recharge time "atrt" in step,
 * sells tickets and the trainer's refresh, and foresees what a training's experience does.
 * rechargeTrainingTickets turns elapsed seconds into tickets, and spending runs it before and
 * after taking one. A purchase goes from refusal to price to payment, and the counts change only
 * once pay has succeeded. An "atrt" of 0 means that no recharge runs.
 */
#include "data/rules/ArmyTraining.h"

#include <algorithm>
#include <cmath>

#include "data/rules/Friends.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

// Upper end of the level scan in trainingPreview, which stops sooner at the first missing row.
constexpr int32_t kLastLevelRow = 299;

const VipInfoTemplate* vipRow(const xUserGameInfo& player, const xTemplateData& store) {
    return store.find<VipInfoTemplate>(player.ui.vde);
}

// a ÷ b × 100 in single precision, at most 100, cut to an integer; 0 for a row without a span.
int32_t wholePercent(float a, float b) {
    if (!(b > 0.0f)) {
        return 0;
    }
    // Clamped before the cast, because a float outside the int32_t range has no defined
    // conversion. 50 of 80 makes 62.5 and gives 62; a negative share is cut toward zero too.
    return static_cast<int32_t>(std::clamp(a / b * 100.0f, -100.0f, 100.0f));
}

}  // namespace

std::vector<ArmyTrainFriendData> armyTrainFriends(const xUserGameInfo& player) {
    std::vector<ArmyTrainFriendData> list;
    // Held apart until the others are sorted, as the sort would place it by level.
    std::optional<ArmyTrainFriendData> trainer;
    for (const xFriendShipData& friendship : player.friendships) {
        if (friendship.state != kFriendAccepted) {
            continue;
        }
        const ArmyTrainFriendData entry{.userNo = friendship.uno, .level = friendship.mhlv};
        if (friendship.uno == kBuiltInFriend) {
            trainer = entry;
        } else {
            list.push_back(entry);
        }
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const ArmyTrainFriendData& a, const ArmyTrainFriendData& b) { return a.level > b.level; });
    // The trainer heads the list whatever its level: the screen's trainer checks look at the first entry.
    if (trainer) {
        list.insert(list.begin(), *trainer);
    }
    return list;
}

bool isTrainingCoolingDown(const xFriendShipData& friendship, int64_t now) {
    // At the very second "atcrt" names, the cool-down is over.
    return friendship.atcrt > now;
}

int32_t trainingTicketMax(const xUserGameInfo& player, const xTemplateData& store) {
    const VipInfoTemplate* row = vipRow(player, store);
    return row ? row->armytrainingmaxcnt : 0;
}

bool rechargeTrainingTickets(xUserGameInfo& player, const xTemplateData& store, int64_t now) {
    xUserInfo& ui = player.ui;
    const int32_t max = trainingTicketMax(player, store);
    const int32_t interval = store.setting().armytrainingrecoverysecs;
    int64_t added = 0;
    if (ui.atrt != 0 && ui.atrt < now && interval > 0) {
        // The division is done in double so that a begun interval rounds up. With an interval of
        // 600, "atrt" 1000 and `now` 1601, 601 / 600 rounds up to 2 tickets and "atrt" moves to
        // 2200, ahead of `now` again.
        added = static_cast<int64_t>(std::ceil(static_cast<double>(now - ui.atrt) / interval));
        ui.atrt = static_cast<int32_t>(ui.atrt + added * interval);
    }
    // A count already at or above the most stays as it is and only the clock stops, so the
    // assignment at the end of the method never lowers a count.
    if (ui.ratc >= max) {
        ui.atrt = 0;
        return false;
    }
    // `added` is 64 bits wide, so the sum cannot wrap after a long absence, and it is narrowed
    // only once it is known to lie below the most.
    if (ui.ratc + added < max) {
        ui.ratc = static_cast<int32_t>(ui.ratc + added);
        if (ui.atrt == 0 && interval > 0) {
            // Below the most with no recharge running (a record from before the rule): one starts now.
            ui.atrt = static_cast<int32_t>(now + interval);
        }
        return ui.atrt != 0;
    }
    ui.ratc = max;
    ui.atrt = 0;
    return false;
}

bool spendTrainingTicket(xUserGameInfo& player, const xTemplateData& store, int64_t now) {
    xUserInfo& ui = player.ui;
    // The tickets that came back since the record was last brought up to date count: the screen has shown them.
    rechargeTrainingTickets(player, store, now);
    if (ui.ratc < 1) {
        return false;
    }
    // Tested before the ticket goes. Leaving the full count starts the clock one whole interval
    // from now; below the most the clock already runs, and setting it anew would lose the time
    // waited.
    if (ui.ratc == trainingTicketMax(player, store)) {
        ui.atrt = static_cast<int32_t>(now + store.setting().armytrainingrecoverysecs);
    }
    --ui.ratc;
    // Settles the clock for the lowered count: still at or above the most, "atrt" goes to 0; below
    // it with no clock running, a positive interval starts one.
    rechargeTrainingTickets(player, store, now);
    return true;
}

RechargeTime trainingRechargeTime(const xTemplateData& store) {
    const int32_t seconds = store.setting().armytrainingrecoverysecs;
    // 5400 seconds give 1 hour and 30 minutes; seconds short of a minute are dropped.
    return {.hours = seconds / 3600, .minutes = seconds % 3600 / 60};
}

std::optional<Price> trainingTicketPrice(const xUserGameInfo& player, const xTemplateData& store) {
    const SettingTemplate& setting = store.setting();
    const std::optional<Currency> currency = currencyFromCode(setting.trainingticketbuytype);
    if (!currency) {
        return std::nullopt;
    }
    // Widened before the multiplication so the product is made in 64 bits. With a first price of
    // 10, an increment of 5 and two purchases today, the next ticket costs 2 * 5 + 10 = 20.
    return Price{.currency = *currency,
                 .amount = static_cast<int64_t>(player.ui.dttbc) * setting.trainingticketbuyincrprice +
                           setting.trainingticketbuyinitprice};
}

std::optional<TicketPurchaseRefusal> trainingTicketRefusal(const xUserGameInfo& player, const xTemplateData& store) {
    const VipInfoTemplate* row = vipRow(player, store);
    const int32_t purchases = row ? row->trainingticketbuymaxcnt : 0;
    // A missing VIP row reads as 0 purchases and ends here too, before the day's count is looked
    // at.
    if (purchases == 0) {
        return TicketPurchaseRefusal::NotForVip;
    }
    if (player.ui.dttbc >= purchases) {
        return TicketPurchaseRefusal::NoneLeft;
    }
    // With a most of 10, a player holding 8 may buy and one holding 9 may not, so a purchase never
    // fills the count.
    if (player.ui.ratc + 1 >= trainingTicketMax(player, store)) {
        return TicketPurchaseRefusal::NearlyFull;
    }
    if (!trainingTicketPrice(player, store)) {
        return TicketPurchaseRefusal::UnknownKind;
    }
    return std::nullopt;
}

bool buyTrainingTicket(xUserGameInfo& player, const xTemplateData& store) {
    if (trainingTicketRefusal(player, store)) {
        return false;
    }
    const std::optional<Price> price = trainingTicketPrice(player, store);
    if (!price || !pay(player, *price)) {
        return false;
    }
    // The day's count feeds the next price, so it rises only after this one is paid. "atrt" needs
    // no change, because the count stays below the most and the recharge goes on.
    ++player.ui.dttbc;
    ++player.ui.ratc;
    return true;
}

Price trainerRefreshPrice(const xTemplateData& store) {
    return {.currency = Currency::Dia, .amount = store.setting().direfreshdia};
}

bool refreshTrainer(xUserGameInfo& player, const xTemplateData& store) {
    xFriendShipData* trainer = player.getFriendShipDataAtUserNo(kBuiltInFriend);
    // The trainer is looked up first, and the short circuit keeps a player without one from
    // paying.
    if (trainer == nullptr || !pay(player, trainerRefreshPrice(store))) {
        return false;
    }
    trainer->atcrt = 0;
    return true;
}

// Changes the record in place, so `friendship` has to be the entry in the player's own list, not a
// copy of it.
void recordTraining(xUserGameInfo& player, xFriendShipData& friendship) {
    ++friendship.atc;
    friendship.atcrt = player.getNextSystemResetTime();
}

TrainingGain trainingGain(const xUserGameInfo& player, const xTemplateData& store, int64_t now) {
    TrainingGain gain;
    if (const LevelInfoTemplate* row = store.find<LevelInfoTemplate>(player.ui.mhlv)) {
        gain.experience = static_cast<int32_t>(static_cast<uint32_t>(row->armytrainingexp & 0xffffffff));
    }
    const auto window = xMultipleEffectData::kArmyTraining;
    if (player.effects.isOn(window, static_cast<int32_t>(now), player.ui.mhlv)) {
        // A rate of 2.5 multiplies by 2.
        gain.multiplier = static_cast<int32_t>(player.effects.windows[window].value);
        gain.experience *= gain.multiplier;
    }
    return gain;
}

TrainingPreview trainingPreview(const xUserGameInfo& player, const xTemplateData& store, int32_t gain) {
    TrainingPreview preview;
    const xOwnHero* hero = player.getOwnHeroAtHeroNo(player.ui.mhn);
    const LevelInfoTemplate* own = store.find<LevelInfoTemplate>(player.ui.mhlv);
    if (hero == nullptr) {
        return preview;
    }
    const int64_t cap = player.getGetEnableAccruedExp();
    // Cut to the cap, so the scan below cannot foresee a level that the cap rules out.
    const int64_t after = std::min(hero->xp + gain, cap);
    const int32_t top = store.setting().maxherolevel;
    for (int32_t level = hero->lv; level <= kLastLevelRow; ++level) {
        const LevelInfoTemplate* row = store.find<LevelInfoTemplate>(level);
        if (row == nullptr) {
            break;
        }
        // Rows whose experience is not reached are passed over, as is the hero's present level.
        // Each later match replaces the one before, so the highest level reached remains, held at
        // `top`.
        if (row->accruedexp > after || row->lv <= hero->lv) {
            continue;
        }
        if (row->lv >= top) {
            preview.reachedLevel = top;
            break;
        }
        preview.reachedLevel = row->lv;
    }
    if (preview.reachedLevel > player.ui.mhlv) {
        return preview;
    }
    // A level gained at or below the player level is not reported; the percentages take its place.
    preview.reachedLevel = 0;
    if (own != nullptr) {
        const auto span = static_cast<float>(own->nextlvexp);
        // Both shares are measured on the player level's row. If it starts at 1000 and spans 400,
        // a hero with 1100 who gains 200 goes from 25 to 75, provided the cap allows 1300.
        preview.nowPercent = wholePercent(static_cast<float>(hero->xp - own->accruedexp), span);
        preview.afterPercent = wholePercent(std::min(static_cast<float>(hero->xp + gain), static_cast<float>(cap)) -
                                                static_cast<float>(own->accruedexp),
                                            span);
    }
    return preview;
}

}  // namespace rules
