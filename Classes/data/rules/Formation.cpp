/*
 * Translates between the heroes' stored positions and a board of places, and judges boards and the
 * purchase of the hidden slot. The board is a copy: changes to it reach the heroes only through
 * writePositions, which does not judge them, so checkFormation has to be asked separately. The
 * hidden slot follows two conditions, the user level that shows it and the flag that opens it, and
 * both the formation check and the purchase rely on them.
 */
#include "data/rules/Formation.h"

#include <algorithm>
#include <set>

#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

constexpr int32_t kLastLevelAsked = 299;

}  // namespace

int FormationBoard::placedCount() const {
    return static_cast<int>(std::count_if(grid.begin(), grid.end(), [](int32_t heroNo) { return heroNo != 0; }));
}

bool FormationBoard::reserveEmpty() const {
    return std::all_of(reserve.begin(), reserve.end(), [](int32_t heroNo) { return heroNo == 0; });
}

void FormationBoard::compactReserve() {
    // The stable form keeps the heroes' order: 5, 0, 7, 0 becomes 5, 7, 0, 0.
    std::stable_partition(reserve.begin(), reserve.end(), [](int32_t heroNo) { return heroNo != 0; });
}

bool isMainHero(int32_t heroNo) {
    // Number 0 marks an empty place, so it must not count as a main hero.
    return heroNo > 0 && heroNo <= kMaxMainHeroNo;
}

FormationBoard formationBoard(const xUserGameInfo& player) {
    FormationBoard board;
    size_t nextReserve = 0;
    for (const xOwnHero& hero : player.ownHeroes) {
        if (hero.pos == kNoFormationPosition) {
            // An unplaced main hero is left off the board, and so are unplaced heroes beyond the
            // reserve's places.
            if (!isMainHero(hero.hn) && nextReserve < board.reserve.size()) {
                board.reserve[nextReserve++] = hero.hn;
            }
        } else if (hero.pos == kHiddenSlotPosition) {
            board.hidden = hero.hn;
        } else if (hero.pos >= 0 && hero.pos < kGridPlaces) {
            board.grid[static_cast<size_t>(hero.pos)] = hero.hn;
        }
    }
    return board;
}

// A hero whose number is nowhere on the board keeps its old position. One named twice ends with
// the last position written: grid first, then reserve, then the hidden slot.
void writePositions(xUserGameInfo& player, const FormationBoard& board) {
    for (int place = 0; place < kGridPlaces; ++place) {
        if (xOwnHero* hero = player.getOwnHeroAtHeroNo(board.grid[static_cast<size_t>(place)])) {
            hero->pos = place;
        }
    }
    for (int32_t heroNo : board.reserve) {
        if (xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo)) {
            hero->pos = kNoFormationPosition;
        }
    }
    if (xOwnHero* hero = player.getOwnHeroAtHeroNo(board.hidden)) {
        hero->pos = kHiddenSlotPosition;
    }
    player.arrangeHeroes();
}

int32_t allowedGridCount(const xTemplateData& store, int32_t level) {
    const LevelInfoTemplate* row = store.find<LevelInfoTemplate>(level);
    return row ? row->heroposcnt : kDefaultGridCount;
}

int32_t nextGridLevel(const xTemplateData& store, int32_t level, int32_t allowed) {
    // The search includes the given level and steps over missing rows. With 3 allowed at level 10
    // and row 15 the first to hold 4, the answer is 15.
    for (int32_t next = std::max(level, 1); next <= kLastLevelAsked; ++next) {
        const LevelInfoTemplate* row = store.find<LevelInfoTemplate>(next);
        if (row && row->heroposcnt > allowed) {
            return next;
        }
    }
    return 0;
}

bool hiddenSlotShown(const xUserGameInfo& player, const xTemplateData& store) {
    return player.ui.mhlv >= store.setting().secretweaponablelevel;
}

bool hiddenSlotUsable(const xUserGameInfo& player, const xTemplateData& store) {
    return hiddenSlotShown(player, store) && player.ui.sw == 1;
}

bool wearsAnything(const xOwnHero& hero) {
    const auto worn = [](int32_t value) { return value >= 1; };
    return worn(hero.eqw) || worn(hero.eqa) || worn(hero.eqh) || worn(hero.eqs) || worn(hero.eqr) || worn(hero.eqn) ||
           std::any_of(hero.soul.begin(), hero.soul.end(), worn) || std::any_of(hero.ds.begin(), hero.ds.end(), worn) ||
           worn(hero.db);
}

// What the hero wears is not looked at here; the caller has to ask wearsAnything first.
bool dismissHero(xUserGameInfo& player, int32_t heroNo) {
    const auto hero = std::find_if(player.ownHeroes.begin(), player.ownHeroes.end(),
                                   [heroNo](const xOwnHero& each) { return each.hn == heroNo; });
    if (hero == player.ownHeroes.end() || isMainHero(heroNo)) {
        return false;
    }
    // Copied before the erase, which invalidates the iterator.
    player.firedHeroes.push_back({.hn = hero->hn, .lv = hero->lv});
    player.ownHeroes.erase(hero);
    player.arrangeHeroes();
    return true;
}

// The first fault found is the one returned, so the order of the tests decides what is reported.
std::optional<FormationFault> checkFormation(const xUserGameInfo& player, const xTemplateData& store,
                                             const std::array<int32_t, kGridPlaces>& grid, int32_t hidden) {
    // Shared by the grid and the hidden slot, so a hero standing in both counts as repeated.
    std::set<int32_t> seen;
    const auto take = [&](int32_t heroNo) -> std::optional<FormationFault> {
        if (heroNo == 0) {
            return std::nullopt;
        }
        if (!player.getOwnHeroAtHeroNo(heroNo)) {
            return FormationFault::HeroNotOwned;
        }
        if (!seen.insert(heroNo).second) {
            return FormationFault::Repeated;
        }
        return std::nullopt;
    };
    for (int32_t heroNo : grid) {
        if (auto fault = take(heroNo)) {
            return fault;
        }
    }
    if (auto fault = take(hidden)) {
        return fault;
    }
    // If the list holds several main heroes, the last one counts. With none, the grid test is
    // skipped and the user level sets the limit below.
    const xOwnHero* main = nullptr;
    for (const xOwnHero& hero : player.ownHeroes) {
        if (isMainHero(hero.hn)) {
            main = &hero;
        }
    }
    if (main && std::find(grid.begin(), grid.end(), main->hn) == grid.end()) {
        return FormationFault::MainHeroOutOfGrid;
    }
    // The main hero takes up one of the allowed places; the hero in the hidden slot does not.
    const int placed = static_cast<int>(std::count_if(grid.begin(), grid.end(), [](int32_t n) { return n != 0; }));
    if (placed > allowedGridCount(store, main ? main->lv : player.ui.mhlv)) {
        return FormationFault::TooMany;
    }
    // An empty hidden slot passes whether or not it has been opened.
    if (hidden != 0 && !hiddenSlotUsable(player, store)) {
        return FormationFault::HiddenSlotClosed;
    }
    return std::nullopt;
}

int64_t hiddenSlotPrice(const xTemplateData& store) {
    return store.setting().secretweaponneedgold;
}

std::optional<HiddenSlotRefusal> hiddenSlotPurchaseRefusal(const xUserGameInfo& player, const xTemplateData& store) {
    if (!hiddenSlotShown(player, store)) {
        return HiddenSlotRefusal::NotShown;
    }
    if (player.ui.sw == 1) {
        return HiddenSlotRefusal::AlreadyOpen;
    }
    // Gold equal to the price is enough.
    if (player.ui.gd < hiddenSlotPrice(store)) {
        return HiddenSlotRefusal::Gold;
    }
    // Seven free slots pass, six are refused.
    if (freeBagSlots(player) < kHiddenSlotBagRoom) {
        return HiddenSlotRefusal::BagRoom;
    }
    return std::nullopt;
}

// Takes the gold without testing it, so hiddenSlotPurchaseRefusal must have returned none. The
// flag that opens the slot is not set here.
void payHiddenSlot(xUserGameInfo& player, const xTemplateData& store) {
    player.ui.gd -= hiddenSlotPrice(store);
}

}  // namespace rules
