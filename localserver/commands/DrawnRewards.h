// A reward drawn by weight from a list of the shared reward kinds, with the two comment lines that its
// answer carries: the lucky box's and the friend-return chest's; and a list of gifts as answers carry it.
#pragma once

#include <cstdint>
#include <span>

#include "localserver/Json.h"

struct xGiftType;

namespace server {

class Draws;

struct WeightedReward {
    int weight;
    std::int32_t kind;
    std::int32_t number;
    std::int32_t count;
    const char* comment1;
    const char* comment2;
};

// One of the rewards, each as likely as its weight; the list must not be empty.
const WeightedReward& drawReward(Draws& draws, std::span<const WeightedReward> rewards);

// The answer of a drawn reward: "result" 1, "reward" with "rgt", "rpn" and "rcnt", and "cmt1" and "cmt2".
JsonPtr rewardAnswer(const WeightedReward& reward);

// The gifts with a count above 0 as an answer's list ("rl"), each with "rgt", "rpn", "rcnt" and "etc1".
JsonPtr giftList(std::span<const xGiftType> gifts);

}  // namespace server
