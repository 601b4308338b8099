#include "data/rules/EventRewards.h"

#include <algorithm>

#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

int32_t* directField(xUserInfo& user, int32_t kind) {
    switch (kind) {
        case kEventEnergy:
            return &user.ce;
        case kEventExtraEnergy:
            return &user.ee;
        case kEventRuby:
            return &user.rb;
        case kEventSkillPoints:
            return &user.sp;
        case kEventDia:
            return &user.dia;
        case kEventHonour:
            return &user.hr;
        default:
            return nullptr;
    }
}

bool isEquipmentType(int32_t type) {
    return (type >= 11 && type <= 16) || type == 61;
}

bool isStackType(int32_t type) {
    return type == 20 || (type >= 31 && type <= 36) || (type >= 41 && type <= 44) || type == 50;
}

}  // namespace

const char* eventRewardField(int32_t kind) {
    switch (kind) {
        case kEventEnergy:
            return "ce";
        case kEventExtraEnergy:
            return "ee";
        case kEventRuby:
            return "rb";
        case kEventGold:
            return "gd";
        case kEventSkillPoints:
            return "sp";
        case kEventDia:
            return "dia";
        case kEventHonour:
            return "hr";
        default:
            return nullptr;
    }
}

bool addEventReward(xUserInfo& user, int32_t kind, int64_t count) {
    if (kind == kEventGold) {
        user.gd = support::saturateTo<int64_t>(user.gd + count);
        return true;
    }
    int32_t* field = directField(user, kind);
    if (!field) {
        return false;
    }
    *field = support::saturateTo<int32_t>(int64_t{*field} + count);
    return true;
}

int eventRewardIconType(int32_t kind) {
    switch (kind) {
        case kEventEnergy:
        case kEventExtraEnergy:
            return 2;
        case kEventRuby:
            return 5;
        case kEventGold:
            return 7;
        case kEventSkillPoints:
            return 9;
        case kEventDia:
            return 6;
        case kEventHonour:
            return 4;
        default:
            return -1;
    }
}

int32_t kingdomFundGold(const xTemplateData& store, int32_t level) {
    const LevelInfoTemplate* row = store.find<LevelInfoTemplate>(level);
    return row ? row->kingdomfund : 0;
}

int32_t kingdomPotionEnergy(const xTemplateData& store, int32_t vipDegree) {
    const VipInfoTemplate* row = store.find<VipInfoTemplate>(vipDegree);
    return row ? row->recoveryenergybykingdompotion : 0;
}

int32_t nextKingdomPotionTime(int32_t nextReset, int32_t resetTime, int32_t potionTime, int64_t now) {
    const int64_t untilDayStart = (int64_t{nextReset} - resetTime) - now;
    const int64_t next = untilDayStart > kSecondsPerDay - potionTime ? int64_t{nextReset} - kSecondsPerDay + potionTime
                                                                     : int64_t{nextReset} + potionTime;
    return support::saturateTo<int32_t>(next);
}

int32_t addEventItem(xUserGameInfo& player, int32_t itemNo, int32_t count) {
    const ItemTemplate* item = ex_pTemplateData->find<ItemTemplate>(itemNo);
    int32_t result = 0;
    if (xOwnItem* same = player.getOwnItemAtOwnerItemNo(itemNo)) {
        same->cnt = support::saturateTo<int32_t>(int64_t{same->cnt} + count);
        result = same->on;
    } else if (item && isEquipmentType(item->itemtype)) {
        int32_t own = numbering::ownItemNo(item->itemno, 0);
        for (const xOwnItem& owned : player.ownItems) {
            if (owned.on == own) {
                ++own;
            }
        }
        // Serials end at 999; past that the number would name another template's item.
        if (numbering::ownItemTemplate(own) == item->itemno) {
            player.ownItems.push_back({.on = own, .in = itemNo, .cnt = count});
            result = own;
        }
    } else if (item && isStackType(item->itemtype)) {
        for (xOwnItem& owned : player.ownItems) {
            if (owned.in == itemNo) {
                owned.cnt = support::saturateTo<int32_t>(int64_t{owned.cnt} + count);
                result = owned.on;
            }
        }
        if (result == 0) {
            result = numbering::ownItemNo(item->itemno, 0);
            player.ownItems.push_back({.on = result, .in = itemNo, .cnt = count});
        }
    }
    player.ownItemsChanged();
    return result;
}

bool addEventHero(xUserGameInfo& player, int32_t heroNo) {
    const HeroTemplate* hero = ex_pTemplateData->find<HeroTemplate>(heroNo);
    if (!hero) {
        return false;
    }
    player.ownHeroes.push_back({.hn = heroNo,
                                .lv = 1,
                                .xp = 0,
                                .hp = hero->inithp,
                                .pwr = hero->initpower,
                                .mag = hero->initmagic,
                                .spe = hero->initspecial,
                                .pos = kNoFormationPosition});
    return true;
}

}  // namespace rules
