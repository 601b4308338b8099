// A reward box of the dice gamble in the shared reward look (Common/RewardLook.h): the box strip draws its
// pictures and count, the box's detail popup its pictures and texts, in the look's own words.
#pragma once

#include "Common/RewardLook.h"

class TextDictionary;
class xTemplateData;
struct xGambleRewardData;

RewardLook gambleBoxLook(const xGambleRewardData& reward, const xTemplateData& store, const TextDictionary& texts);
