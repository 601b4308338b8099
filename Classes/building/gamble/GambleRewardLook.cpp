/*
 * Fills the shared look's request from a gamble reward's record, with etc1 passed as the level.
 */
#include "building/gamble/GambleRewardLook.h"

#include "data/state/ResultRecords.h"

RewardLook gambleBoxLook(const xGambleRewardData& reward, const xTemplateData& store, const TextDictionary& texts) {
    return rewardLook({.type = reward.gt, .number = reward.pn, .count = reward.cnt, .level = reward.etc1}, store,
                      texts);
}
