// The template store: every static row of the server's data tables, one block per table, found by
// arithmetic on the row's number and never by searching. Lookups are typed and bounds-checked: a
// number outside its table's shape, like an empty position, finds no row (null).
//
//     const ItemTemplate* item = ex_pTemplateData->find<ItemTemplate>(20072);
//     const BlessInfoTemplate* bless = ex_pTemplateData->find<BlessInfoTemplate>(type, degree);
//
// A caller includes the header of the tables it reads (HeroTables.h, ItemTables.h, ...).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/TableBlock.h"
#include "data/tables/TableRecord.h"

struct FunctionTemplate;
struct HeroTemplate;
struct LuckyBoxVerTemplate;
struct SettingTemplate;

namespace tables {

inline constexpr int kTableCount = 50;
inline constexpr int kAchievementTypes = 51;

// The position of a row numbered `number` in its block, or -1 when the number lies outside its shape.
// Tables placed by number take it whole or split; tables placed in file order take the position itself.
int positionOf(const TableLayout& layout, int64_t number);
// The position of (group, index) in a two-level block, or -1 outside it.
int positionOf(const TableLayout& layout, int64_t group, int64_t index);

// A 24-bit RGB colour.
using Rgb = uint32_t;
inline constexpr Rgb kWhite = 0xffffff;

// The values that fill an equipment item's status line, and the dictionary key of its text.
struct ItemStatusLine {
    std::string textKey;
    std::array<int64_t, 2> values{};
    int valueCount = 0;
};

}  // namespace tables

class xTemplateData {
  public:
    xTemplateData();
    ~xTemplateData();
    xTemplateData(const xTemplateData&) = delete;
    xTemplateData& operator=(const xTemplateData&) = delete;

    // The row of a table keyed by one number: hero, item, dungeon or mob number, level, degree, or the
    // position of a file-order table. Null when there is none.
    template <typename Row>
    const Row* find(int64_t number) const {
        return block<Row>().at(tables::positionOf(Row::kTable, number));
    }
    // The row of a two-level table: bless type and degree, achievement type and level, tutorial group and
    // step, dialogue group and line, NPC and line, pet degree and build-up or stimulant level.
    template <typename Row>
    const Row* find(int64_t group, int64_t index) const {
        return block<Row>().at(tables::positionOf(Row::kTable, group, index));
    }

    template <typename Row>
    tables::TableBlock<Row>& block() {
        return static_cast<tables::TableBlock<Row>&>(*blocks_[Row::kTable.index]);
    }
    template <typename Row>
    const tables::TableBlock<Row>& block() const {
        return static_cast<const tables::TableBlock<Row>&>(*blocks_[Row::kTable.index]);
    }
    // The block of a table by its loading index; null for the tables kept elsewhere (texts, forbidden words).
    tables::BlockBase* blockAt(int tableIndex);
    const tables::BlockBase* blockAt(int tableIndex) const;
    // Empties a table's block before a full parse of it.
    void emptyTable(int tableIndex);

    // The setting and function-open records. Until their tables are loaded these answer a record of
    // zeros and empty texts, so that no reader meets a missing record.
    const SettingTemplate& setting() const;
    const FunctionTemplate& functionOpen() const;

    // Display helpers over the item and plating tables.
    std::string getStrItemName(int itemNo, int strengthenLevel) const;
    std::string getStrItemImageUrl(int itemNo, int platingLevel) const;
    std::string getStrItemStrengthLvBgUrl(int itemNo, int platingLevel) const;
    // The status line of an equipment item from the server's texts, and its plating twin; empty for items
    // that are not equipment of types 11 to 16, and when the item has no row.
    std::string getStrItemStatusValue(int itemNo, int strengthenLevel, int platingLevel) const;
    std::string getStrItemStatusPlatingValue(int itemNo, int strengthenLevel, int platingLevel) const;
    // The key and values of an equipment item's status line, or of its plating twin; no key for items
    // that are not equipment of types 11 to 16, or when the item has no row.
    tables::ItemStatusLine itemStatusLine(int itemNo, int strengthenLevel, int platingLevel, bool plating) const;

    const LuckyBoxVerTemplate* getLuckyBoxVerTemplate(int mainHeroLevel) const;
    static bool checkLuckyBoxVerTemplateData(const LuckyBoxVerTemplate* row);
    // 0 when the level has no row.
    int getUserPetStimulantMaxLevel(int level) const;
    int getHeroLevelPetStimulantMaxLevelNext(int value) const;
    // White also when the degree and level have no stimulant row.
    tables::Rgb getPetStimulantColorByValue(int statType, float value, int degree, int level) const;
    int getVipMaxCnt() const;
    int getTutorialCloseButtonOrder(int group) const;
    int getMaxRegionCnt() const;
    int64_t getGuildWar1StartTime(int64_t dayStart) const;
    int64_t getGuildWar1EndTime(int64_t dayStart) const;
    int64_t getGuildWar2StartTime(int64_t dayStart) const;
    int64_t getGuildWar2EndTime(int64_t dayStart) const;
    // The setting "socialrewardenable"; on until the settings are loaded.
    bool isSocialRewardEnable() const;
    bool isFriendInviteRecommandFunctionEnable(int kind) const { return kind > 1 || isSocialRewardEnable(); }
    // Heroes 1 to 199 only: row 0 is never a hero.
    const HeroTemplate* getHeroTemplate(int heroNo) const;

    // The tutorial being shown and its step; group 0 is current whenever no tutorial runs.
    int tutorialGroup = 0;
    int tutorialStep = 0;
    // The forbidden words of the prohibit table, while the guild chat board holds them.
    std::vector<std::string> prohibitWords;
    // Per achievement type, the level of the last row of that type read; a parse does not reset it.
    std::array<int, tables::kAchievementTypes> achievementLevelMax{};

  private:
    std::array<std::unique_ptr<tables::BlockBase>, tables::kTableCount> blocks_;
};

// The process's store, created at launch.
extern xTemplateData* ex_pTemplateData;
