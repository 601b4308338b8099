/*
 * Turns table rates and a player's record into the gain of an exploration, first as a forecast,
 * later as a change to the player. explorePreview starts from exploreEstimate, which sums the
 * percent rates and applies them to an airship row, and then fits the result to one hero.
 * spendForExplore takes ruby and fuel at the start; applyExploreReward later writes the numbers
 * the answer carries, so the forecast never enters the player's record. No state is kept between
 * calls.
 */
#include "data/rules/Explore.h"

#include <algorithm>
#include <cmath>

#include "data/rules/Airships.h"
#include "data/rules/BattleRules.h"
#include "data/rules/Rewards.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

constexpr int32_t kLastLevelRow = 299;

struct GradeRates {
    int32_t experience = 0;
    int32_t gold = 0;
};

// Grades count from 0 but the setting's columns from 1, so grade 2 reads the "exploredegree3"
// rates. A grade outside the range gets zero rates.
GradeRates gradeRates(const SettingTemplate& setting, int32_t grade) {
    switch (grade) {
        case 0:
            return {setting.exploredegree1expuprate, setting.exploredegree1golduprate};
        case 1:
            return {setting.exploredegree2expuprate, setting.exploredegree2golduprate};
        case 2:
            return {setting.exploredegree3expuprate, setting.exploredegree3golduprate};
        case 3:
            return {setting.exploredegree4expuprate, setting.exploredegree4golduprate};
        default:
            return {};
    }
}

// A share of a level row's span in whole percent, at most 100 and truncated.
int32_t wholePercent(int64_t part, int64_t span) {
    // An empty span would divide by zero below, so it reads as 0 percent.
    if (span <= 0) {
        return 0;
    }
    // 50 of a span of 300 is 16.67 and gives 16. The clamp also turns a negative part into 0.
    const float percent = static_cast<float>(part) / static_cast<float>(span) * 100.0f;
    return static_cast<int32_t>(std::clamp(percent, 0.0f, 100.0f));
}

}  // namespace

int32_t exploreGradePrice(const SettingTemplate& setting, int32_t grade) {
    switch (grade) {
        case 1:
            return setting.exploredegree2costruby;
        case 2:
            return setting.exploredegree3costruby;
        case 3:
            return setting.exploredegree4costruby;
        default:
            return 0;
    }
}

ExploreEstimate exploreEstimate(const xTemplateData& store, const xUserInfo& user, const xOpendRuinsData& ruin,
                                int32_t grade) {
    const SettingTemplate& setting = store.setting();
    // The free grade goes by the airship's own level, the paid ones by the user level. Without
    // that row there is no base to raise, so the whole estimate stays zero.
    const AirshipLvTemplate* airship = store.find<AirshipLvTemplate>(grade == 0 ? user.aslv : user.mhlv);
    if (airship == nullptr || grade < 0 || grade >= kExploreGrades) {
        return {};
    }
    // A missing ruin row costs just its own rates; the airship's base still pays.
    const RuinsLvTemplate* level = store.find<RuinsLvTemplate>(ruin.lv);
    const int32_t ruinExperience = level != nullptr ? level->rewardexpuprate : 0;
    const int32_t ruinGold = level != nullptr ? level->rewardgolduprate : 0;
    const int32_t remodel = remodelBonus(store, user.asrlv).explore;
    const GradeRates rates = gradeRates(setting, grade);
    ExploreEstimate estimate;
    // The rates are added up, not compounded: a base of 200 with rates of 10, 20 and 5 gives 200 *
    // 1.35 = 270.
    estimate.experience = static_cast<float>(airship->myruinsrewardexp) *
                          (static_cast<float>(ruinExperience + rates.experience + remodel + 100) * 0.01f);
    estimate.gold = static_cast<float>(airship->myruinsrewardgold) *
                    (static_cast<float>(ruinGold + rates.gold + remodel + 100) * 0.01f);
    // The cut applies to the gold already raised: 300 with a down rate of 30 leaves 210.
    // Experience is not lowered.
    if (user.rafc < 1) {
        estimate.gold *= static_cast<float>(100 - setting.exploregolddownrate) * 0.01f;
    }
    return estimate;
}

ExplorePreview explorePreview(const xUserGameInfo& player, const xTemplateData& store, int32_t heroNo,
                              const xOpendRuinsData& ruin, int32_t grade) {
    ExplorePreview preview;
    preview.estimate = exploreEstimate(store, player.ui, ruin, grade);
    const xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo);
    // For a hero the player lacks, the estimate is returned without any cut.
    if (hero == nullptr) {
        return preview;
    }
    // An explored hero never passes the main hero's experience.
    const xOwnHero* main = player.getOwnHeroAtHeroNo(player.ui.mhn);
    const float held = static_cast<float>(hero->xp);
    // With the hero at 900, the main hero at 1000 and an estimate of 250, the estimate becomes
    // 100.
    if (main != nullptr && held + preview.estimate.experience >= static_cast<float>(main->xp)) {
        preview.estimate.experience = static_cast<float>(main->xp) - held;
    }
    // The experience cut above still counts for a hero at or over the user level, but the level
    // and the gauge stay at 0.
    if (hero->lv >= player.ui.mhlv) {
        return preview;
    }
    preview.gainsExperience = true;
    const int64_t cap = heroExperienceCap(store);
    // The fraction of the estimate is dropped before adding. A cap of 0 or less means no limit.
    int64_t after = hero->xp + static_cast<int64_t>(preview.estimate.experience);
    if (cap > 0) {
        after = std::min(after, cap);
    }
    const int32_t top = store.setting().maxherolevel;
    // Takes the highest level whose accrued experience is within the new total: with row 6 at 800
    // and row 7 at 1200, a total of 1000 reaches 6. The setting's top level limits the result, and
    // the first missing row ends the search.
    for (int32_t row = std::max(hero->lv, 1); row <= kLastLevelRow; ++row) {
        const LevelInfoTemplate* info = store.find<LevelInfoTemplate>(row);
        if (info == nullptr) {
            break;
        }
        if (info->accruedexp <= after && info->lv > hero->lv) {
            preview.reachedLevel = std::max(preview.reachedLevel, std::min(info->lv, top));
        }
    }
    if (preview.reachedLevel > hero->lv) {
        return preview;
    }
    // The limit can leave the hero's own level here: at level 60 with a top of 60, passing row 61
    // yields 60. That is no rise, so it goes back to 0 and the gauge is filled instead.
    preview.reachedLevel = 0;
    if (const LevelInfoTemplate* own = store.find<LevelInfoTemplate>(hero->lv)) {
        preview.nowPercent = wholePercent(hero->xp - own->accruedexp, own->nextlvexp);
        // The gauge counts from the row's accrued experience: with 800 accrued and a span of 400,
        // a hero at 900 who gains 200 goes from 25 to 75 percent.
        preview.afterPercent = wholePercent(
            hero->xp + static_cast<int64_t>(preview.estimate.experience) - own->accruedexp, own->nextlvexp);
    }
    return preview;
}

std::vector<int32_t> exploreCandidates(const xUserGameInfo& player) {
    std::vector<int32_t> heroes;
    for (const xOwnHero& hero : player.ownHeroes) {
        if (hero.hn > kLastMainHeroNo) {
            heroes.push_back(hero.hn);
        }
    }
    return heroes;
}

bool fuelHintShown(const xUserGameInfo& player, int64_t now) {
    return player.ui.rafc < 1 && std::any_of(player.openedRuins.begin(), player.openedRuins.end(),
                                             [&](const xOpendRuinsData& ruin) { return mayExploreNow(ruin, now); });
}

bool spendForExplore(xUserInfo& user, int32_t ruby) {
    // Read before the fuel goes down, so that an exploration using the last unit still counts as
    // fuelled.
    const bool withoutFuel = user.rafc <= 0;
    user.rb -= std::max(ruby, 0);
    if (!withoutFuel) {
        --user.rafc;
    }
    return withoutFuel;
}

bool applyExploreReward(xUserGameInfo& player, const xTemplateData& store, const xExploreReward& reward,
                        int32_t heroNo) {
    if (const std::optional<xOpendRuinsData>& explored = reward.m_pOpenedRuin;
        explored && isRuinNumber(airshipRuins(), explored->rn)) {
        // Erasing before adding keeps one record for a ruin number. The renewed ruin moves to the
        // end of the list, and a ruin not held before is simply added.
        std::erase_if(player.openedRuins, [&](const xOpendRuinsData& ruin) { return ruin.rn == explored->rn; });
        player.openedRuins.push_back(*explored);
    }
    // The fuel is set, not added, so the unit that spendForExplore already took is not counted
    // twice.
    player.ui.rafc = reward.m_nRemainFuel;
    player.ui.furt = reward.m_nFuelRechargeTime;
    bool rose = false;
    // Without the hero just the experience is lost: gold and items below are still given, and the
    // answer is false.
    if (xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo)) {
        hero->xp += std::max(reward.m_nRewardXp, 0);
        const int64_t cap = heroExperienceCap(store);
        if (cap > 0) {
            hero->xp = std::min(hero->xp, cap);
        }
        // The level is worked out after the cap, so experience beyond the cap cannot raise it.
        const int32_t level = levelForExperience(store, hero->lv, hero->xp);
        rose = level > hero->lv;
        hero->lv = level;
    }
    player.ui.gd += reward.m_nRewardGold;
    for (const xOwnItem& item : reward.m_arrItem) {
        // A held item gains the count alone and keeps its other values; a new record takes them
        // from the reward.
        if (xOwnItem* held = player.getOwnItemAtItemNo(item.in)) {
            held->cnt += item.cnt;
        } else if (item.in != 0) {
            player.ownItems.push_back({.on = item.on, .in = item.in, .cnt = item.cnt, .de = item.de, .xp = item.xp});
        }
    }
    player.ownItemsChanged();
    return rose;
}

bool resetExploreWait(xUserGameInfo& player, const SettingTemplate& setting, int32_t ruinNo) {
    xOpendRuinsData* ruin = player.getOpenRuinsDataAtIndex(ruinNo);
    const int32_t price = setting.ruinswaittimeresetruby;
    if (ruin == nullptr || player.ui.rb < price) {
        return false;
    }
    player.ui.rb -= price;
    // With 0 here, mayExploreNow holds at once.
    ruin->ert = 0;
    return true;
}

}  // namespace rules
