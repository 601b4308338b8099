// The army training ground's rules: who is listed (the built-in trainer first, then the friends by level),
// the training tickets (one a training, recharged one per interval up to the VIP row's most, bought up to a
// number a day at a price that grows with each purchase), a friend's cool-down until the next daily reset, the
// trainer's early refresh for dia, and the experience one training gives. The training screen applies them
// before it sends, and the local server applies the same to its commands.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/rules/Currency.h"

class xTemplateData;
class xUserGameInfo;
struct xFriendShipData;

namespace rules {

// One entry of the training list.
struct ArmyTrainFriendData {
    int32_t userNo = 0;  // "uno" of the friendship record
    int32_t level = 0;   // "mhlv" of the friendship record
};

// The friends (state 2) of the player's friendship list: the built-in trainer (user number 1) first when the
// list holds it, then the others by level, highest first; equal levels keep the list's order.
std::vector<ArmyTrainFriendData> armyTrainFriends(const xUserGameInfo& player);

// Whether the friend cannot be trained with at `now`: its cool-down "atcrt" lies ahead.
bool isTrainingCoolingDown(const xFriendShipData& friendship, int64_t now);

// The most tickets the player's VIP row holds ("armytrainingmaxcnt"); 0 without the row.
int32_t trainingTicketMax(const xUserGameInfo& player, const xTemplateData& store);

// Adds the tickets that have recharged by `now`: every whole or begun interval past "atrt" adds one and
// moves "atrt" on by an interval; at the most tickets "atrt" becomes 0. Answers whether a recharge still
// runs (then "atrt" is the second the next ticket comes).
bool rechargeTrainingTickets(xUserGameInfo& player, const xTemplateData& store, int64_t now);

// A training spends one ticket; a player at the most starts the recharge. The recharge is brought up to date
// before and after, so a ticket that came back by `now` can be spent. False, and nothing spent, without a ticket.
bool spendTrainingTicket(xUserGameInfo& player, const xTemplateData& store, int64_t now);

// The recharge time of one ticket as the refusal names it: whole hours and the minutes left over.
struct RechargeTime {
    int32_t hours = 0;
    int32_t minutes = 0;
};
RechargeTime trainingRechargeTime(const xTemplateData& store);

// Why a ticket cannot be bought now.
enum class TicketPurchaseRefusal {
    NotForVip,    // the VIP row allows no purchase
    NoneLeft,     // the day's purchases are used up
    NearlyFull,   // one ticket short of the most, or more: a purchase needs ratc + 1 below the most
    UnknownKind,  // the setting names no currency
};
// The price of the next ticket: the day's purchases times the increment plus the first price, in the setting's
// currency; none when the setting names no currency.
std::optional<Price> trainingTicketPrice(const xUserGameInfo& player, const xTemplateData& store);
// The first reason the purchase is refused; none when it may go on (the player may still lack the price).
std::optional<TicketPurchaseRefusal> trainingTicketRefusal(const xUserGameInfo& player, const xTemplateData& store);
// Buys one ticket: the price paid, one more bought today, one more ticket. False, and nothing changed, when
// the purchase is refused or the player lacks the price.
bool buyTrainingTicket(xUserGameInfo& player, const xTemplateData& store);

// The dia of the trainer's early refresh ("direfreshdia").
Price trainerRefreshPrice(const xTemplateData& store);
// Pays the refresh and ends the trainer's cool-down; false, and nothing changed, when the player lacks the dia
// or has no trainer.
bool refreshTrainer(xUserGameInfo& player, const xTemplateData& store);

// A training with the friend: one more today, and no other until the next daily reset ("nsrt").
void recordTraining(xUserGameInfo& player, xFriendShipData& friendship);

// The experience one training gives at the player's level: "armytrainingexp" of the level row (its low 32
// bits), times the integer part of the rate while the training window of the timed events is on.
struct TrainingGain {
    int32_t experience = 0;
    int32_t multiplier = 1;  // 1 outside the window
};
TrainingGain trainingGain(const xUserGameInfo& player, const xTemplateData& store, int64_t now);

// What the experience panel foresees for the main hero after one training of `gain`: the level it reaches
// when above the player level, else the percentages of the current level now and after.
struct TrainingPreview {
    int32_t reachedLevel = 0;  // 0 when no level is reached
    int32_t nowPercent = 0;
    int32_t afterPercent = 0;
};
TrainingPreview trainingPreview(const xUserGameInfo& player, const xTemplateData& store, int32_t gain);

}  // namespace rules
