// An exploration of an own airship ruin: the ruby price of a reward grade, the estimate that the select popup
// shows of what the hero and the gold may gain, what the exploration takes before it is sent, the answer's
// reward applied to the player, and ending a ruin's waiting time for ruby. The exploration map applies them
// before and after its requests, the local server to the saved player, so both count alike.
#pragma once

#include <cstdint>
#include <vector>

#include "data/state/OwnRecords.h"
#include "data/state/ResultRecords.h"

class xTemplateData;
class xUserGameInfo;
struct SettingTemplate;
struct xUserInfo;

namespace rules {

// The reward grades 0 to 3; the request names them as the exploration degree, grade + 1.
inline constexpr int32_t kExploreGrades = 4;
// Heroes numbered up to this are the main heroes, who never go exploring.
inline constexpr int32_t kLastMainHeroNo = 20;

// The ruby price of a grade: grade 0 is free, 1 to 3 cost "exploredegree2costruby" to "exploredegree4costruby";
// nothing outside them.
int32_t exploreGradePrice(const SettingTemplate& setting, int32_t grade);

// What an exploration of the ruin at the grade brings, before any cap, in single precision as the popup shows
// it raised to whole numbers: the airship row's ruin rewards (of "aslv" for grade 0, of the user level for the
// paid grades) raised by the ruin level's rates, the grade's rates and the remodel's rate, each in percent on
// top of 100; without fuel the gold is lowered by "exploregolddownrate" percent. A missing row adds nothing.
struct ExploreEstimate {
    float experience = 0;
    float gold = 0;
};
ExploreEstimate exploreEstimate(const xTemplateData& store, const xUserInfo& user, const xOpendRuinsData& ruin,
                                int32_t grade);

// What the select popup's info page tells of a hero who explores: the estimate, its experience cut so that the
// hero never passes the main hero's experience; a hero below the user level also learns the level it reaches
// (0 when it stays) or, staying, its gauge now and after, in whole percent of its level row.
struct ExplorePreview {
    ExploreEstimate estimate;
    bool gainsExperience = false;  // the hero is below the user level
    int32_t reachedLevel = 0;
    int32_t nowPercent = 0;
    int32_t afterPercent = 0;
};
ExplorePreview explorePreview(const xUserGameInfo& player, const xTemplateData& store, int32_t heroNo,
                              const xOpendRuinsData& ruin, int32_t grade);

// The heroes who may go exploring, in list order: every own hero but the main heroes.
std::vector<int32_t> exploreCandidates(const xUserGameInfo& player);

// A ruin may be explored from its explore-again time on (0: at once).
inline bool mayExploreNow(const xOpendRuinsData& ruin, int64_t now) {
    return now >= ruin.ert;
}
// The map's hint to buy fuel: no fuel left while an opened ruin may be explored now.
bool fuelHintShown(const xUserGameInfo& player, int64_t now);

// What an exploration takes as it is sent: the grade's ruby and, while any is left, one fuel. Answers whether
// it went without fuel ("fnu"), which the server pays with less gold.
bool spendForExplore(xUserInfo& user, int32_t ruby);

// Applies the reward: the ruin's record replaced (a number outside the map's ten is passed over), the fuel and
// its recovery time taken from the answer, the hero's experience raised up to the cap with the levels it
// reaches, the gold added, and each item added to the own item of its template (a new one for a template not
// held; template 0 is nothing), the items sorted and the bag rebuilt. True when the hero's level rose.
bool applyExploreReward(xUserGameInfo& player, const xTemplateData& store, const xExploreReward& reward,
                        int32_t heroNo);

// Ends the ruin's waiting time for "ruinswaittimeresetruby": false, and nothing changed, without the ruin or
// the ruby.
bool resetExploreWait(xUserGameInfo& player, const SettingTemplate& setting, int32_t ruinNo);

}  // namespace rules
