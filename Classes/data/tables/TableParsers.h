// The parser of each data table, under the table's name. Most are the shared row parser; the
// achievement, agreement and prohibit tables add what is theirs.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "data/tables/AirshipTables.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/DivineTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/TableXmlParser.h"
#include "data/tables/WorldTables.h"

using SettingXmlParser = TableXmlParser<SettingTemplate>;
using VipInfoXmlParser = TableXmlParser<VipInfoTemplate>;
using BlessInfoXmlParser = TableXmlParser<BlessInfoTemplate>;
using LevelInfoXmlParser = TableXmlParser<LevelInfoTemplate>;
using EmblemInfoXmlParser = TableXmlParser<EmblemInfoTemplate>;
using HdInfoXmlParser = TableXmlParser<HdInfoTemplate>;
using StrengthenInfoXmlParser = TableXmlParser<StrengthenInfoTemplate>;
using ItemXmlParser = TableXmlParser<ItemTemplate>;
using SoulSlotXmlParser = TableXmlParser<SoulSlotTemplate>;
using PsychicsXmlParser = TableXmlParser<PsychicsTemplate>;
using SoulLvXmlParser = TableXmlParser<SoulLvTemplate>;
using HeroXmlParser = TableXmlParser<HeroTemplate>;
using MobXmlParser = TableXmlParser<MobTemplate>;
using QuestXmlParser = TableXmlParser<QuestTemplate>;
using DungeonXmlParser = TableXmlParser<DungeonTemplate>;
using MarketGoodsXmlParser = TableXmlParser<MarketGoodsTemplate>;
using TacticsXmlParser = TableXmlParser<TacticsTemplate>;
using TacticsLvXmlParser = TableXmlParser<TacticsLvTemplate>;
using NpcMentXmlParser = TableXmlParser<NpcMentTemplate>;
using RuinsXmlParser = TableXmlParser<RuinsTemplate>;
using RuinsLvXmlParser = TableXmlParser<RuinsLvTemplate>;
using AirshipsLvXmlParser = TableXmlParser<AirshipLvTemplate>;
using DungeonTalkXmlParser = TableXmlParser<DungeonTalkTemplate>;
using TutorialXmlParser = TableXmlParser<TutorialTemplate>;
using EffectXmlParser = TableXmlParser<EffectTemplate>;
using RemodelXmlParser = TableXmlParser<RemodelTemplate>;
using RegionXmlParser = TableXmlParser<RegionTemplate>;
using HelpXmlParser = TableXmlParser<HelpTemplate>;
using PayXmlParser = TableXmlParser<PayTemplate>;
using EncyclopediaXmlParser = TableXmlParser<EncyclopediaTemplate>;
using FunctionXmlParser = TableXmlParser<FunctionTemplate>;
using DragonStoneXmlParser = TableXmlParser<DragonStoneTemplate>;
using PetInfoXmlParser = TableXmlParser<PetInfoTemplate>;
using PetLevelInfoXmlParser = TableXmlParser<PetLevelInfoTemplate>;
using PetBuildupXmlParser = TableXmlParser<PetBuildupInfoTemplate>;
using GuildMarketGoodsXmlParser = TableXmlParser<GuildMarketGoodsTemplate>;
using PlatingLvXmlParser = TableXmlParser<PlatingLvTemplate>;
using PatchVersionXmlParser = TableXmlParser<PatchVersionTemplate>;
using HeavenRuinsXmlParser = TableXmlParser<HeavenRuinsTemplate>;
using HeavenRuinsLvXmlParser = TableXmlParser<HeavenRuinsLvTemplate>;
using DivineItemXmlParser = TableXmlParser<DivineItemTemplate>;
using DivineBeastXmlParser = TableXmlParser<DivineBeastTemplate>;
using DivineBeastStXmlParser = TableXmlParser<DivineBeastStTemplate>;
using LuckyBoxVerXmlParser = TableXmlParser<LuckyBoxVerTemplate>;
using PetStimulantInfoXmlParser = TableXmlParser<PetStimulantInfoTemplate>;
using VipGiftXmlParser = TableXmlParser<VipGiftTemplate>;

// Also keeps, per achievement type, the level of the last row read.
class AchievementXmlParser : public TableXmlParser<AchievementTemplate> {
  public:
    using TableXmlParser::TableXmlParser;

  private:
    // Assigns the level without comparing it with the one already held, so the result is the
    // highest level only while the file lists each type in ascending order: levels 1, 2, 3 leave
    // 3, but 3, 1, 2 would leave 2. The type is used directly as the array index.
    void rowRead(const AchievementTemplate& row) override;
};

// The terms come as element texts. The parser keeps filling its one record and stores it at every
// element end, in both modes, so a version-only pass also leaves the record in the store.
class AgreementXmlParser : public XBaseXMLParser {
  public:
    // Keeps a reference to the store, which must outlive the parser.
    explicit AgreementXmlParser(xTemplateData& store) : store_(store) {}

    // The list element is handed to readListElement before ver() is read, since the record's
    // number is taken from that version text. Other elements only reset the text buffer here;
    // their names matter at the end element.
    void startElement(std::string_view name, std::span<const eng::SaxAttribute> attributes) override;
    // The digits after the prefix choose the slot, counted from one: "use7" fills use[6], while
    // "use", "use07" and "use21" fill nothing. Each call puts a new copy at position 0 and
    // destroys the previous one, so a pointer to the stored record must not be kept while parsing
    // goes on.
    void endElement(std::string_view name) override;
    // Replaces the buffer instead of adding to it; endElement then copies it into the slot its
    // name selects.
    void textHandler(std::string_view text) override;
    // A fixed result whatever was parsed: the terms form a single record, with no run of positions
    // to check for gaps.
    int xmlErrorCheck() const { return -1; }

  private:
    xTemplateData& store_;
    // Lives as long as the parser and is not reset between elements, so each stored copy holds all
    // texts read so far: after "privacy1" and "use1" it has both.
    AgreementTemplate record_;
    std::string text_;
};

// The forbidden words of the guild chat board, appended in file order.
class ProhibitXmlParser : public XBaseXMLParser {
  public:
    // The layout stands in the parser because the words have no row record. They go into a plain
    // list and not a block, so the group sizes stay at their default of 1 and don't limit how many
    // words are read.
    static constexpr tables::TableLayout kTable = {.index = 49,
                                                   .typeName = "prohibit",
                                                   .fileName = "prohibit.xml",
                                                   .versionKey = "prohibitinfoxmlver",
                                                   .listElement = "prohibitlist",
                                                   .rowElement = "prohibit"};

    explicit ProhibitXmlParser(xTemplateData& store) : store_(store) {}

    // A version-only pass handles the list element and skips the words. Otherwise each row appends
    // its "bad" attribute with no search for duplicates, so a word listed twice is held twice.
    void startElement(std::string_view name, std::span<const eng::SaxAttribute> attributes) override;
    int xmlErrorCheck() const { return -1; }

  private:
    xTemplateData& store_;
};
