/*
 * Builds, at compile time, the fixed list that pairs each table's layout with a function creating
 * its parser. Rows are written in one array, then placed by the index in their layout, and a
 * static assertion refuses a list with an empty slot. dataTables() hands out that list, whose
 * parsers fill the store passed to them, except the one for server texts. After a table has been
 * parsed, gapCheckMessage() looks up its layout by the same index, runs the gap check on its block
 * in the store and formats the result.
 */
#include "data/tables/DataTables.h"

#include "data/tables/TableParsers.h"
#include "data/text/LanguageXmlParsers.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

namespace tables {
namespace {

// This layout stands alone because no record type carries it: the texts have no rows in the store.
// It names no number key, group size or gap message.
constexpr TableLayout kMultiLang = {.index = kMultiLangTable,
                                    .typeName = "multilang",
                                    .fileName = "multilang.xml",
                                    .versionKey = "multilangxmlver",
                                    .listElement = "multilanglist",
                                    .rowElement = "multilang"};

// One instance of this template exists per parser type, which gives every table a plain function
// of the same signature to point at. Each call creates a new parser that the caller owns.
template <typename Parser>
std::unique_ptr<XBaseXMLParser> make(xTemplateData& store) {
    return std::make_unique<Parser>(store);
}

// The server's texts go to the game's dictionary, not into the store.
std::unique_ptr<XBaseXMLParser> makeMultiLang(xTemplateData& /*store*/) {
    // The dictionary is dereferenced when a parser is made, not when the list is built, so it must
    // exist before the makeParser of table 39 is called.
    return std::make_unique<MultiLangXmlParser>(*ex_pLanguageDic);
}

// Pairs a record's own layout with its parser. Records that name no parser get the generic
// TableXmlParser; agreements and achievements pass their own. ProhibitXmlParser is given twice
// because it holds the layout itself.
template <typename Record, typename Parser = TableXmlParser<Record>>
constexpr DataTable table() {
    return {&Record::kTable, &make<Parser>};
}

// The order of the rows does not matter, as each goes to the slot of its layout's index. A new
// table needs a row here, the next free index and a larger array size here, in kTables and in
// dataTables().
constexpr std::array<DataTable, 50> build() {
    const DataTable tables[] = {
        table<AgreementTemplate, AgreementXmlParser>(),
        table<SettingTemplate>(),
        table<VipInfoTemplate>(),
        table<BlessInfoTemplate>(),
        table<LevelInfoTemplate>(),
        table<EmblemInfoTemplate>(),
        table<HdInfoTemplate>(),
        table<StrengthenInfoTemplate>(),
        table<ItemTemplate>(),
        table<SoulSlotTemplate>(),
        table<PsychicsTemplate>(),
        table<SoulLvTemplate>(),
        table<HeroTemplate>(),
        table<MobTemplate>(),
        table<QuestTemplate>(),
        table<DungeonTemplate>(),
        table<MarketGoodsTemplate>(),
        table<TacticsTemplate>(),
        table<TacticsLvTemplate>(),
        table<NpcMentTemplate>(),
        table<RuinsTemplate>(),
        table<RuinsLvTemplate>(),
        table<AirshipLvTemplate>(),
        table<DungeonTalkTemplate>(),
        table<TutorialTemplate>(),
        table<EffectTemplate>(),
        table<RemodelTemplate>(),
        table<RegionTemplate>(),
        table<HelpTemplate>(),
        table<AchievementTemplate, AchievementXmlParser>(),
        table<PayTemplate>(),
        table<EncyclopediaTemplate>(),
        table<FunctionTemplate>(),
        table<DragonStoneTemplate>(),
        table<PetInfoTemplate>(),
        table<PetLevelInfoTemplate>(),
        table<PetBuildupInfoTemplate>(),
        table<GuildMarketGoodsTemplate>(),
        table<PlatingLvTemplate>(),
        {&kMultiLang, &makeMultiLang},
        table<PatchVersionTemplate>(),
        table<HeavenRuinsTemplate>(),
        table<HeavenRuinsLvTemplate>(),
        table<DivineItemTemplate>(),
        table<DivineBeastTemplate>(),
        table<DivineBeastStTemplate>(),
        table<LuckyBoxVerTemplate>(),
        table<PetStimulantInfoTemplate>(),
        table<VipGiftTemplate>(),
        table<ProhibitXmlParser, ProhibitXmlParser>(),
    };
    std::array<DataTable, 50> list{};
    for (const DataTable& entry : tables) {
        // For example, HeroTemplate has index 12 and lands in list[12]. An index outside 0 to 49
        // stops the compilation, since an out-of-range access is not allowed in a constant
        // expression.
        list[static_cast<size_t>(entry.layout->index)] = entry;
    }
    return list;
}

// Being constexpr, the list is ready before any dynamic initialization runs, so other static
// objects may use it at start-up.
constexpr std::array<DataTable, 50> kTables = build();

// Every index is taken once, so the list is in index order (an index left out would hold no layout).
static_assert([] {
    for (size_t i = 0; i < kTables.size(); ++i) {
        // An empty slot has a null layout, and reading through it cannot be evaluated at compile
        // time, so the build stops here. With fifty rows, two sharing an index would leave another
        // slot empty and be caught this way.
        if (kTables[i].layout->index != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}());

}  // namespace

// The reference stays valid for the whole run, and the list never changes.
const std::array<DataTable, 50>& dataTables() {
    return kTables;
}

// Call it once the table's rows are in the store. An empty result covers several cases alike: an
// unknown index, a table without a gap message, no block in the store, or no hole found.
std::optional<std::string> gapCheckMessage(const xTemplateData& store, int tableIndex) {
    // The range test must come before the lookup, because operator[] does not check bounds: 49 is
    // the last index accepted, while -1 and 50 give no message.
    if (tableIndex < 0 || tableIndex >= static_cast<int>(kTables.size())) {
        return std::nullopt;
    }
    const TableLayout& layout = *kTables[static_cast<size_t>(tableIndex)].layout;
    const BlockBase* block = store.blockAt(tableIndex);
    // The gap message doubles as the switch for the check: a table whose layout has an empty one,
    // such as plating levels, is never checked. The null test protects the dereference in the call
    // below.
    if (layout.gapMessage.empty() || block == nullptr) {
        return std::nullopt;
    }
    const int position = gapCheck(*block, layout);
    // Only a negative result means that there is no hole; position 0 is still reported.
    if (position < 0) {
        return std::nullopt;
    }
    // The position fills the %d of the layout's message, so a hole at 7 in the hero table reads
    // "Hero Xml Error = 7". Each gap message therefore needs exactly one integer placeholder.
    return support::formatText(layout.gapMessage, position);
}

}  // namespace tables
