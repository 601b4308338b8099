/*
 * Builds the list of heroes for hire, prices each entry and records a hire. pubList and pubEntry
 * join a hero's table row with the player's state into a PubMercenarInfo, whose ownership then
 * decides the path through hirePrice and hireState. Grades steer the list: the highest grade the
 * player may employ locks entries, and the last grade seen marks new ones. applyHire makes no
 * checks of its own, so hireState and heroCapReached have to be asked before it.
 */
#include "data/rules/Pub.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {

// Both the honour and the main-hero level of a row must be met. The loop does not stop at a row
// that fails, so the highest degree that is met wins; when none is met the grade is 1.
int32_t honorGrade(const xUserGameInfo& player, const xTemplateData& store) {
    int32_t grade = 1;
    for (int32_t degree = 0; degree < kHonorDegrees; ++degree) {
        const HdInfoTemplate* row = store.find<HdInfoTemplate>(degree);
        if (row != nullptr && player.ui.hr >= row->accruedhonor && player.ui.mhlv >= row->mainherolv) {
            grade = degree;
        }
    }
    return grade;
}

namespace {

// lastGrade must already be resolved here: a raw -1 would mark every visible hero of degree 0 or
// more as new. Both callers replace it with gradeMax first.
PubMercenarInfo entryOf(const xUserGameInfo& player, const xTemplateData& store, const HeroTemplate& row,
                        int32_t lastGrade, int32_t gradeMax) {
    PubMercenarInfo entry;
    entry.heroNo = row.herono;
    entry.largeImage = row.imgpath3;
    entry.iconImage = row.imgpath2;
    entry.job = row.job;
    entry.degree = row.degree;
    entry.name = row.name;
    entry.power = row.initpower;
    entry.magic = row.initmagic;
    entry.special = row.initspecial;
    entry.hp = row.inithp;
    entry.skillName = row.skillname;
    entry.skillDescription = row.skilldescribe;
    const HdInfoTemplate* degreeRow = store.find<HdInfoTemplate>(row.degree);
    // A degree without a row asks for no honour.
    entry.honorNeeded = degreeRow ? degreeRow->accruedhonor : 0;
    entry.hireGold = row.hiregold;
    entry.hidden = row.hidden != 0;
    // With a last grade of 2 and a maximum of 3, a visible hero of degree 3 is new and open, while
    // one of degree 4 is new and locked.
    entry.isNew = !entry.hidden && row.degree > lastGrade;
    entry.locked = row.degree > gradeMax;
    // The dismissed test comes first, so a hero found among both the fired and the owned ones
    // shows as dismissed, with the level he was fired at.
    if (player.IsFiredHero(row.herono)) {
        entry.ownership = Ownership::Dismissed;
        entry.level = player.getFiredOwnHeroLevel(row.herono);
    } else if (const xOwnHero* own = player.getOwnHeroAtHeroNo(row.herono)) {
        entry.ownership = Ownership::Owned;
        entry.level = own->lv;
    }
    return entry;
}

}  // namespace

std::optional<PubMercenarInfo> pubEntry(const xUserGameInfo& player, const xTemplateData& store, int32_t heroNo,
                                        int32_t lastGrade) {
    const HeroTemplate* row = store.getHeroTemplate(heroNo);
    if (!row) {
        return std::nullopt;
    }
    const int32_t gradeMax = employGradeMax(player, store);
    return entryOf(player, store, *row, lastGrade == -1 ? gradeMax : lastGrade, gradeMax);
}

PubList pubList(const xUserGameInfo& player, const xTemplateData& store, int32_t lastGrade, int32_t heroIndex) {
    const int32_t gradeMax = employGradeMax(player, store);
    const int32_t seen = lastGrade == -1 ? gradeMax : lastGrade;
    std::array<HonorDegreeHeroList, kExtraPubGroup + 1> groups;
    // Each group carries its own number because the fillers added later take it as their degree.
    for (size_t g = 0; g < groups.size(); ++g) {
        groups[g].group = static_cast<int32_t>(g);
    }
    for (int32_t heroNo = kFirstPubHeroNo; heroNo <= kLastPubHeroNo; ++heroNo) {
        const HeroTemplate* row = store.getHeroTemplate(heroNo);
        if (!row) {
            continue;
        }
        const bool known = player.IsFiredHero(heroNo) || player.IsOwnHero(heroNo);
        // A degree group takes only visible heroes within the player's grade. The bounds on the
        // degree also keep the array index valid, as the value comes straight from the table.
        if (row->hidden == 0 && row->degree <= gradeMax && row->degree >= 0 && row->degree < kHonorDegrees) {
            groups[static_cast<size_t>(row->degree)].entries.push_back(entryOf(player, store, *row, seen, gradeMax));
        } else if (known) {
            groups[kExtraPubGroup].entries.push_back(entryOf(player, store, *row, seen, gradeMax));
        }
    }
    PubList list;
    const auto append = [&list](HonorDegreeHeroList& degreeGroup) {
        std::vector<PubMercenarInfo>& group = degreeGroup.entries;
        const int32_t number = degreeGroup.group;
        if (group.empty()) {
            return;
        }
        // Highest degree first; equal degrees keep the table's order.
        std::stable_sort(group.begin(), group.end(),
                         [](const PubMercenarInfo& a, const PubMercenarInfo& b) { return a.degree > b.degree; });
        const auto n = static_cast<int32_t>(group.size());
        // Rounds the group up to full pages so that the next group starts on a new one. With a
        // page size of 4, 5 entries need (5 + 3) / 4 * 4 - 5 = 3 fillers, and a group of 8 needs
        // none.
        const int32_t fillers = (n + kPubPageSize - 1) / kPubPageSize * kPubPageSize - n;
        for (int32_t i = 0; i < fillers; ++i) {
            // Being hidden keeps a filler out of the automatic selection below; the hero number -1
            // tells it from a real entry.
            group.push_back({.heroNo = -1, .degree = number, .hidden = true});
        }
        list.entries.insert(list.entries.end(), group.begin(), group.end());
    };
    // The extra group leads the list, followed by the degrees in ascending order. Empty groups add
    // no page.
    append(groups[kExtraPubGroup]);
    for (int32_t degree = 0; degree < kHonorDegrees; ++degree) {
        append(groups[static_cast<size_t>(degree)]);
    }

    const auto count = static_cast<int32_t>(list.entries.size());
    const auto open = [](const PubMercenarInfo& e) { return !e.hidden && !e.locked; };
    // An index of -1 asks for a default: the first open entry of the highest open degree. If
    // nothing is open, the first entry stays selected.
    if (heroIndex == -1) {
        int32_t best = 0;
        for (const PubMercenarInfo& e : list.entries) {
            if (open(e)) {
                best = std::max(best, e.degree);
            }
        }
        list.selected = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (open(list.entries[static_cast<size_t>(i)]) && list.entries[static_cast<size_t>(i)].degree == best) {
                list.selected = i;
                break;
            }
        }
    } else {
        // An index the list does not reach selects the first entry, so that the info never reads past it.
        list.selected = heroIndex >= 0 && heroIndex < count ? heroIndex : 0;
    }
    return list;
}

int64_t hirePrice(const PubMercenarInfo& entry, const xTemplateData& store) {
    switch (entry.ownership) {
        case Ownership::Never:
            return entry.hireGold;
        case Ownership::Dismissed: {
            // The share is computed as the client always has: an int product, then 0.01 in single precision.
            const int32_t product = entry.hireGold * store.setting().herorehirecostrate;
            const float share = static_cast<float>(product) * 0.01f;
            // The fraction is dropped: a hire price of 12345 at a rate of 50 gives 617250 and then
            // about 6172.5, so 6172 is charged.
            return static_cast<int64_t>(std::trunc(share));
        }
        case Ownership::Owned:
            return 0;
    }
    return 0;
}

// Reports the first obstacle only, in the order honour, gold, level. The number beside it is the
// missing amount for honour and gold, but the required level itself for Level: 320 honour where
// 500 is needed gives 180, while a needed level of 30 gives 30.
HireState hireState(const xUserGameInfo& player, const xTemplateData& store, const PubMercenarInfo& entry) {
    const int64_t price = hirePrice(entry, store);
    switch (entry.ownership) {
        case Ownership::Never: {
            if (player.ui.hr < entry.honorNeeded) {
                return {HireBlock::Honor, static_cast<int64_t>(entry.honorNeeded) - player.ui.hr};
            }
            if (player.ui.gd < price) {
                return {HireBlock::Gold, price - player.ui.gd};
            }
            const HdInfoTemplate* row = store.find<HdInfoTemplate>(entry.degree);
            if (row && player.ui.mhlv < row->mainherolv) {
                return {HireBlock::Level, row->mainherolv};
            }
            return {};
        }
        // Hiring a dismissed hero again costs gold only; neither honour nor level is tested.
        case Ownership::Dismissed:
            if (player.ui.gd < price) {
                return {HireBlock::Gold, price - player.ui.gd};
            }
            return {};
        case Ownership::Owned:
            return {HireBlock::AlreadyOwned, 0};
    }
    return {};
}

// hireState does not look at the number of heroes, so this limit has to be tested separately.
bool heroCapReached(const xUserGameInfo& player) {
    return player.ownHeroes.size() >= kMaxOwnHeroes;
}

void applyHire(xUserGameInfo& player, const xOwnHero& hired, int64_t price) {
    player.ownHeroes.push_back(hired);
    player.arrangeAfterUserData();
    // The hero has to leave the fired list, because entryOf looks there first and would go on
    // showing him as dismissed.
    std::erase_if(player.firedHeroes, [&](const auto& fired) { return fired.hn == hired.hn; });
    // The price is passed in, so it must be worked out with hirePrice before the hire, while the
    // entry still tells a first hire from a rehire; for an owned hero it would be 0.
    player.ui.gd -= price;
}

}  // namespace rules
