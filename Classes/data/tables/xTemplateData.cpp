/*
 * Owns one block of rows per data table and answers questions about them: item names, pictures and
 * status lines, grade colours, lucky boxes, level limits and guild war times. The constructor puts
 * each block at the index its row type's layout names, and the table parsers store rows into them
 * through block. The queries read those rows through find or by walking a block, and give a
 * fallback such as an empty text, a default record or -1 when the row is missing. For a status
 * line, itemStatusLine picks the text key and the numbers, and formatStatusLine puts them into the
 * dictionary's text.
 */
#include "data/tables/xTemplateData.h"

#include <fmt/format.h>

#include "data/tables/TableParsers.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

xTemplateData* ex_pTemplateData = nullptr;

namespace {

// Makes a block for each row type, at the index its own layout gives, so the order of the types in
// the list does not matter. The indexes must be distinct and below kTableCount: two types with the
// same index would leave one block, made for the later type.
template <typename... Rows>
void makeBlocks(std::array<std::unique_ptr<tables::BlockBase>, tables::kTableCount>& blocks) {
    ((blocks[static_cast<size_t>(Rows::kTable.index)] =
          std::make_unique<tables::TableBlock<Rows>>(Rows::kTable.capacity())),
     ...);
}

constexpr int kEquipmentCategory = 1;

// Integer division makes this true for item numbers 10000 to 19999.
bool isEquipment(int itemNo) {
    return itemNo / 10000 == kEquipmentCategory;
}

// The grade colour of a value between a minimum and a maximum: gold at the top, then purple, green and blue.
tables::Rgb gradeColor(float value, float low, float high) {
    // Written as a negation so that an equal or reversed range, and a NaN limit, all end here and
    // never reach the division. With no range to measure against, the value is either at the top
    // or in the lowest grade.
    if (!(high > low)) {
        return value >= high ? 0xf0c800 : 0x00aafa;
    }
    // Between 100 and 200, a value of 180 is 80 percent and purple, 150 is green and 130 is blue.
    // A value below the minimum gives a negative percentage and falls through to blue.
    const float percent = (value - low) / (high - low) * 100.0f;
    if (percent >= 100.0f) {
        return 0xf0c800;
    }
    if (percent >= 76.0f) {
        return 0xbe50b4;
    }
    if (percent >= 41.0f) {
        return 0x50b432;
    }
    return 0x00aafa;
}

}  // namespace

xTemplateData::xTemplateData() {
    // A row type must be in this list before block or find is used with it, since its place in
    // blocks_ is null otherwise.
    makeBlocks<AgreementTemplate, SettingTemplate, VipInfoTemplate, BlessInfoTemplate, LevelInfoTemplate,
               EmblemInfoTemplate, HdInfoTemplate, StrengthenInfoTemplate, ItemTemplate, SoulSlotTemplate,
               PsychicsTemplate, SoulLvTemplate, HeroTemplate, MobTemplate, QuestTemplate, DungeonTemplate,
               MarketGoodsTemplate, TacticsTemplate, TacticsLvTemplate, NpcMentTemplate, RuinsTemplate, RuinsLvTemplate,
               AirshipLvTemplate, DungeonTalkTemplate, TutorialTemplate, EffectTemplate, RemodelTemplate,
               RegionTemplate, HelpTemplate, AchievementTemplate, PayTemplate, EncyclopediaTemplate, FunctionTemplate,
               DragonStoneTemplate, PetInfoTemplate, PetLevelInfoTemplate, PetBuildupInfoTemplate,
               GuildMarketGoodsTemplate, PlatingLvTemplate, PatchVersionTemplate, HeavenRuinsTemplate,
               HeavenRuinsLvTemplate, DivineItemTemplate, DivineBeastTemplate, DivineBeastStTemplate,
               LuckyBoxVerTemplate, PetStimulantInfoTemplate, VipGiftTemplate>(blocks_);
}

xTemplateData::~xTemplateData() = default;

// An index outside the table range gives null, so a caller holding a plain number has to test the
// result.
tables::BlockBase* xTemplateData::blockAt(int tableIndex) {
    return tableIndex >= 0 && tableIndex < tables::kTableCount ? blocks_[static_cast<size_t>(tableIndex)].get()
                                                               : nullptr;
}

const tables::BlockBase* xTemplateData::blockAt(int tableIndex) const {
    return tableIndex >= 0 && tableIndex < tables::kTableCount ? blocks_[static_cast<size_t>(tableIndex)].get()
                                                               : nullptr;
}

void xTemplateData::emptyTable(int tableIndex) {
    if (tables::BlockBase* block = blockAt(tableIndex)) {
        block->clear();
    }
}

// Without a stored row, callers get one shared default record instead of null. Its fields are zero
// or empty, so the guild war times below, for example, all fall on dayStart.
const SettingTemplate& xTemplateData::setting() const {
    static const SettingTemplate kNone;
    const SettingTemplate* row = find<SettingTemplate>(0);
    return row ? *row : kNone;
}

// Reads the row itself and not setting(), because the default record's zero would mean off. Here a
// missing row means on, and just a stored 0 turns the reward off.
bool xTemplateData::isSocialRewardEnable() const {
    const SettingTemplate* row = find<SettingTemplate>(0);
    return row == nullptr || row->socialrewardenable != 0;
}

const FunctionTemplate& xTemplateData::functionOpen() const {
    static const FunctionTemplate kNone;
    const FunctionTemplate* row = find<FunctionTemplate>(0);
    return row ? *row : kNone;
}

// The level shows only on equipment above level 0: item 10005 at level 3 reads as its name
// followed by "+3", while item 20005 keeps its plain name at every level.
std::string xTemplateData::getStrItemName(int itemNo, int strengthenLevel) const {
    const ItemTemplate* item = find<ItemTemplate>(itemNo);
    if (item == nullptr) {
        return {};
    }
    if (isEquipment(itemNo) && strengthenLevel > 0) {
        return fmt::format("{}+{}", item->name, strengthenLevel);
    }
    return item->name;
}

std::string xTemplateData::getStrItemImageUrl(int itemNo, int platingLevel) const {
    const ItemTemplate* item = find<ItemTemplate>(itemNo);
    if (item == nullptr) {
        return "Item/item_icon_none.png";
    }
    std::string path = item->imgpath;
    if (isEquipment(itemNo) && platingLevel > 0) {
        // The plated look sits beside the plain one, its file name prefixed with "g_".
        const size_t slash = path.find('/');
        // "Item/sword.png" becomes "Item/g_sword.png", and a path without a slash gets the prefix
        // at its front. The search takes the first slash, so this counts on image paths with no
        // more than one folder.
        path.insert(slash == std::string::npos ? 0 : slash + 1, "g_");
    }
    return path;
}

std::string xTemplateData::getStrItemStrengthLvBgUrl(int itemNo, int platingLevel) const {
    // The lookup tests that the item exists: a number in the equipment range without a row gets
    // the plain background.
    if (isEquipment(itemNo) && platingLevel >= 1 && find<ItemTemplate>(itemNo) != nullptr) {
        return "Hero/plating_bg.png";
    }
    return "Hero/inventory_hero_dipose.png";
}

// Picks the text key and the one or two numbers that describe a piece of equipment, by its item
// type. The plating flag chooses between two text keys and leaves the numbers alone, as the
// plating bonus is in both. Anything that is not equipment, has no row or has an unlisted type
// gives a default line, which formatStatusLine turns into an empty text.
tables::ItemStatusLine xTemplateData::itemStatusLine(int itemNo, int strengthenLevel, int platingLevel,
                                                     bool plating) const {
    const ItemTemplate* item = find<ItemTemplate>(itemNo);
    if (item == nullptr || !isEquipment(itemNo)) {
        return {};
    }
    static const PlatingLvTemplate kNoPlating;
    // A plating level without a row counts as no plating, and the bonuses below are then zero.
    const PlatingLvTemplate* found = find<PlatingLvTemplate>(platingLevel);
    const PlatingLvTemplate& p = found ? *found : kNoPlating;
    // 64-bit sums: a large strengthen level times a table's gain cannot overflow.
    const int64_t level = strengthenLevel;
    // The plating bonus raises the gain per strengthen level, not the base. Base 100, gain 10 and
    // bonus 2 give 100 + 5 × 12 = 160 at level 5, but at level 0 the result is 100 whatever the
    // plating.
    const auto grown = [level](int64_t base, int64_t gain, int64_t bonus) { return base + level * (gain + bonus); };
    const auto line = [plating](const char* statusKey, const char* platingKey, std::initializer_list<int64_t> values) {
        tables::ItemStatusLine out{plating ? platingKey : statusKey, {}, 0};
        for (const int64_t value : values) {
            out.values[static_cast<size_t>(out.valueCount++)] = value;
        }
        return out;
    };
    // Uses the weapon's plating bonus, so it serves just the two weapon lines of type 11. The ring
    // in type 15 grows the same item fields with its own bonus.
    const int64_t special = grown(item->specialattack, item->stspecialattack, p.weaponspecialattack);
    switch (item->itemtype) {
        case 11:
            // Weapons of equip job 3 show magic attack where the others show normal attack;
            // special attack is the second number in both.
            if (item->equipjob == 3) {
                return line("common_062", "common_061",
                            {grown(item->magicattack, item->stmagicattack, p.weaponmagicattack), special});
            }
            return line("common_121", "common_120",
                        {grown(item->normalattack, item->stnormalattack, p.weaponnormalattack), special});
        case 12:
            return line("common_123", "common_122",
                        {grown(item->normaldefense, item->stnormaldefense, p.armornormaldefense)});
        case 13:
            return line("common_125", "common_124",
                        {grown(item->normaldefense, item->stnormaldefense, p.helmetnormaldefense),
                         grown(item->specialdefense, item->stspecialdefense, p.helmetspecialdefense)});
        case 14:
            return line("common_178", "common_177",
                        {grown(item->specialdefense, item->stspecialdefense, p.shoesspecialdefense)});
        case 15:
            return line("common_176", "common_175",
                        {grown(item->specialattack, item->stspecialattack, p.ringspecialattack)});
        case 16:
            return line("common_094", "common_093", {grown(item->hp, item->sthp, p.necklacehp)});
        default:
            return {};
    }
}

namespace {

std::string formatStatusLine(const tables::ItemStatusLine& line) {
    // The dictionary is a global that may be null, and then the text is empty, just as for a line
    // without a key.
    if (line.textKey.empty() || ex_pLanguageDic == nullptr) {
        return {};
    }
    const std::string& format = ex_pLanguageDic->text(line.textKey);
    // A line has one value or two, and the number of arguments must match the placeholders in the
    // dictionary's text for that key.
    return line.valueCount == 2 ? support::formatText(format, line.values[0], line.values[1])
                                : support::formatText(format, line.values[0]);
}

}  // namespace

std::string xTemplateData::getStrItemStatusValue(int itemNo, int strengthenLevel, int platingLevel) const {
    return formatStatusLine(itemStatusLine(itemNo, strengthenLevel, platingLevel, false));
}

std::string xTemplateData::getStrItemStatusPlatingValue(int itemNo, int strengthenLevel, int platingLevel) const {
    return formatStatusLine(itemStatusLine(itemNo, strengthenLevel, platingLevel, true));
}

// Both ends of a level range are inclusive. Where ranges overlap, the box at the lowest position
// wins, and null means that no range holds the level.
const LuckyBoxVerTemplate* xTemplateData::getLuckyBoxVerTemplate(int mainHeroLevel) const {
    const auto& boxes = block<LuckyBoxVerTemplate>();
    for (int position = 0; position < boxes.capacity(); ++position) {
        const LuckyBoxVerTemplate* box = boxes.at(position);
        if (box && box->minmainherolv <= mainHeroLevel && mainHeroLevel <= box->maxmainherolv) {
            return box;
        }
    }
    return nullptr;
}

// A row can be stored and still not count: a "ver" of -1 is refused like a missing row.
bool xTemplateData::checkLuckyBoxVerTemplateData(const LuckyBoxVerTemplate* row) {
    return row != nullptr && row->ver != -1;
}

int xTemplateData::getUserPetStimulantMaxLevel(int level) const {
    const LevelInfoTemplate* row = find<LevelInfoTemplate>(level);
    return row ? row->maxpetstimulantlv : 0;
}

// Gives the level of the first row whose limit is above value, or -1 when no row goes higher. With
// limits 5, 5 and 8 at levels 1, 2 and 3, a value of 5 gives level 3. This is the lowest such
// level as long as the rows stand in rising order of level.
int xTemplateData::getHeroLevelPetStimulantMaxLevelNext(int value) const {
    const auto& levels = block<LevelInfoTemplate>();
    for (int position = 0; position < levels.capacity(); ++position) {
        const LevelInfoTemplate* row = levels.at(position);
        if (row && row->maxpetstimulantlv > value) {
            return row->lv;
        }
    }
    return -1;
}

// The stat type chooses which minimum and maximum of the row the value is graded against: attack
// and defence, hp, or rate. Types 16 and 17 belong to the first and last of these although they
// lie outside the main runs. An unknown type or a missing row gives white, which is not one of the
// grade colours.
tables::Rgb xTemplateData::getPetStimulantColorByValue(int statType, float value, int degree, int level) const {
    const PetStimulantInfoTemplate* row = find<PetStimulantInfoTemplate>(degree, level);
    if (row == nullptr) {
        return tables::kWhite;
    }
    if ((statType >= 1 && statType <= 6) || statType == 16) {
        return gradeColor(value, static_cast<float>(row->atkdefmin), static_cast<float>(row->atkdefmax));
    }
    if (statType == 7) {
        return gradeColor(value, static_cast<float>(row->hpmin), static_cast<float>(row->hpmax));
    }
    if ((statType >= 8 && statType <= 14) || statType == 17) {
        return gradeColor(value, static_cast<float>(row->ratemin), static_cast<float>(row->ratemax));
    }
    return tables::kWhite;
}

// Counts the stored rows wherever they stand, so a hole in the table does not end the count as it
// does in getMaxRegionCnt.
int xTemplateData::getVipMaxCnt() const {
    const auto& vips = block<VipInfoTemplate>();
    int count = 0;
    for (int position = 0; position < vips.capacity(); ++position) {
        count += vips.has(position) ? 1 : 0;
    }
    return count;
}

// Steps are stored at the position their "order" gives, so the index found is that order. If
// several steps wait for the close button, the lowest is returned; -1 means the group has none.
int xTemplateData::getTutorialCloseButtonOrder(int group) const {
    for (int step = 0; step < TutorialTemplate::kTable.groupSize; ++step) {
        const TutorialTemplate* row = find<TutorialTemplate>(group, step);
        if (row && row->eventcode == "CLOSE_BUTTON") {
            return step;
        }
    }
    return -1;
}

// Counts the unbroken run of regions from 1 and ignores position 0. An empty table gives 0, since
// region 1 is already missing; -1 comes back only when every position from 1 to the end is filled,
// so callers must not take it for an empty table.
int xTemplateData::getMaxRegionCnt() const {
    for (int region = 1; region < RegionTemplate::kTable.capacity(); ++region) {
        if (find<RegionTemplate>(region) == nullptr) {
            return region - 1;
        }
    }
    return -1;
}

// dayStart and the setting are simply added, so both must be in the same unit, and the result is
// on the same clock as dayStart.
int64_t xTemplateData::getGuildWar1StartTime(int64_t dayStart) const {
    return dayStart + setting().guildwar1starttime;
}

// Both wars last guildperiodsecs, so changing that setting moves both end times.
int64_t xTemplateData::getGuildWar1EndTime(int64_t dayStart) const {
    return getGuildWar1StartTime(dayStart) + setting().guildperiodsecs;
}

int64_t xTemplateData::getGuildWar2StartTime(int64_t dayStart) const {
    return dayStart + setting().guildwar2starttime;
}

int64_t xTemplateData::getGuildWar2EndTime(int64_t dayStart) const {
    return getGuildWar2StartTime(dayStart) + setting().guildperiodsecs;
}

// Number 0 and negative numbers mean no hero, so a row stored at position 0 is not returned here.
const HeroTemplate* xTemplateData::getHeroTemplate(int heroNo) const {
    return heroNo >= 1 ? find<HeroTemplate>(heroNo) : nullptr;
}
