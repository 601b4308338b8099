/*
 * Picks a reward with one draw over the summed weights, and builds the JSON for drawn rewards and
 * gift lists without changing any player's state.
 */
#include "localserver/commands/DrawnRewards.h"

#include "data/state/ResultRecords.h"
#include "localserver/Draws.h"

namespace server {

const WeightedReward& drawReward(Draws& draws, std::span<const WeightedReward> rewards) {
    int total = 0;
    for (const WeightedReward& reward : rewards) {
        total += reward.weight;
    }
    int draw = static_cast<int>(draws.below(static_cast<std::uint64_t>(total)));
    for (const WeightedReward& reward : rewards) {
        // With weights 5, 3 and 2, a draw of 6 passes the first reward, becomes 1 and takes the
        // second, as draws 5 to 7 all do.
        if (draw < reward.weight) {
            return reward;
        }
        draw -= reward.weight;
    }
    return rewards.front();
}

JsonPtr rewardAnswer(const WeightedReward& drawn) {
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "result", 1);
    // The new object belongs to rd, so this pointer is only borrowed and must not be freed.
    cJSON* reward = cJSON_AddObjectToObject(rd.get(), "reward");
    setInt(reward, "rgt", drawn.kind);
    setInt(reward, "rpn", drawn.number);
    setInt(reward, "rcnt", drawn.count);
    setText(rd.get(), "cmt1", drawn.comment1);
    setText(rd.get(), "cmt2", drawn.comment2);
    return rd;
}

JsonPtr giftList(std::span<const xGiftType> gifts) {
    JsonPtr list(cJSON_CreateArray());
    for (const xGiftType& gift : gifts) {
        if (gift.m_nCount <= 0) {
            continue;
        }
        cJSON* entry = cJSON_CreateObject();
        setInt(entry, "rgt", gift.m_nGiftType);
        setInt(entry, "rpn", gift.m_nPrimaryNo);
        setInt(entry, "rcnt", gift.m_nCount);
        setInt(entry, "etc1", gift.m_nEtc1);
        // The array takes ownership of the entry here; an empty span still yields an empty array,
        // not null.
        cJSON_AddItemToArray(list.get(), entry);
    }
    return list;
}

}  // namespace server
