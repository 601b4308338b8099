/*
 * Turns an item, an empty box or a locked box into the title and six coloured lines of the detail
 * panel, and an item's trade setting into what the action buttons offer. Nothing is drawn or
 * stored here: results are returned by value and the bag's layer puts them on screen. Item texts
 * branch on the item type, and for dragon stones each property passes through dragonStoneProperty,
 * which compares the value with the range of its group. Texts come from the dictionary by key,
 * numbers from the item and its table row.
 */
#include "hero/BagDetail.h"

#include "data/rules/DragonStones.h"
#include "data/state/OwnRecords.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "hero/DragonStoneText.h"
#include "support/TextFormat.h"

namespace {

// Both ends belong to the range: types 11 to 16 are described as equipment.
constexpr int kEquipmentFirst = 11;
constexpr int kEquipmentLast = 16;
constexpr int kStackedType = 20;
// Added to a text to leave a blank line below it; the panel stacks its lines by height, so this
// pushes the following ones down.
constexpr std::string_view kMore = "\n ";

std::string priceLine(const TextDictionary& texts, const ItemTemplate& row, int count) {
    // Widened before multiplying: 50000 gold times 99999 pieces is 4999950000, which does not fit
    // in 32 bits.
    return support::formatText(texts.text("common_172"), int64_t{row.tradegold} * count);
}

// Jobs 0 to 4 have their own text; any other number falls to the last key.
std::string_view jobLineKey(int job) {
    switch (job) {
        case 0:
            return "common_145";
        case 1:
            return "common_147";
        case 2:
            return "common_144";
        case 3:
            return "common_142";
        case 4:
            return "common_143";
        default:
            return "common_146";
    }
}

// The caller passes types 41 to 44, so the default is the text of 44.
std::string_view emblemScrollKey(int type) {
    switch (type) {
        case 41:
            return "common_192";
        case 42:
            return "common_181";
        case 43:
            return "common_065";
        default:
            return "common_095";
    }
}

// The stone's property keys by type: below the group's maximum, then at it.
struct PropertyKeys {
    int type;
    std::string_view below;
    std::string_view atMost;
};
// Searched from start to end by type, so the order is free. A type with no row, such as 0, gives
// an empty text.
constexpr PropertyKeys kPropertyKeys[] = {
    {1, "bagscene_027", "bagscene_026"},  {2, "common_122", "bagscene_028"},    {3, "common_175", "bagscene_029"},
    {4, "common_177", "bagscene_030"},    {5, "bagscene_032", "bagscene_031"},  {6, "bagscene_034", "bagscene_033"},
    {7, "common_093", "bagscene_035"},    {8, "bagscene_037", "bagscene_036"},  {9, "bagscene_039", "bagscene_038"},
    {10, "bagscene_041", "bagscene_040"}, {11, "bagscene_043", "bagscene_042"}, {12, "bagscene_045", "bagscene_044"},
    {13, "bagscene_047", "bagscene_046"}, {14, "bagscene_049", "bagscene_048"}, {16, "bagscene_051", "bagscene_050"},
    {17, "bagscene_053", "bagscene_052"},
};

}  // namespace

BagLine dragonStoneProperty(const xTemplateData& store, const TextDictionary& texts, int kind, int level, int type,
                            int value) {
    // Row numbers join kind and level: kind 3 at level 7 is 3007. Levels must stay below 1000, or
    // they would run into the next kind.
    const int32_t infoNo = kind * 1000 + level;
    const std::optional<rules::StoneRange> range =
        rules::stonePropertyRange(store.find<DragonStoneTemplate>(infoNo), type);
    BagLine line;
    for (const PropertyKeys& keys : kPropertyKeys) {
        if (keys.type == type) {
            // Reaching the maximum counts as being at it: with a maximum of 20, 19 takes the first
            // text and 20 the second. Where no range is found the first text is used.
            const bool below = !range || value < range->max;
            line.text = support::formatText(texts.text(below ? keys.below : keys.atMost), value);
        }
    }
    // Without a colour from the rules the line stays white, the default of BagLine.
    if (const std::optional<eng::Color3B> color = stones::propertyColor(store, type, value, infoNo)) {
        line.color = *color;
    }
    return line;
}

BagDetail bagItemDetail(const xOwnItem& item, int count, const xTemplateData& store, const TextDictionary& texts) {
    BagDetail detail;
    // The colours are laid down before the row is looked up, so an item without a row still
    // returns six valid, empty lines.
    for (int k = 0; k < kBagDetailLines; ++k) {
        detail.lines[static_cast<size_t>(k)].color = bag::kLineColors[static_cast<size_t>(k)];
    }
    const ItemTemplate* row = store.find<ItemTemplate>(item.in);
    if (row == nullptr) {
        return detail;
    }
    auto& lines = detail.lines;
    // Line numbers here count from 1, as seen on the panel. Leaving out the colour keeps the
    // starting one set above.
    const auto set = [&](int line, std::string text, std::optional<eng::Color3B> color = std::nullopt) {
        lines[static_cast<size_t>(line - 1)].text = std::move(text);
        if (color) {
            lines[static_cast<size_t>(line - 1)].color = *color;
        }
    };
    const int type = row->itemtype;
    detail.title = row->name;
    if (type >= kEquipmentFirst && type <= kEquipmentLast) {
        // Equipment names and values depend on plv as well as the template, so the plain row name
        // is replaced.
        detail.title = store.getStrItemName(item.in, item.plv);
        set(1, support::formatText(texts.text("bagscene_022"), item.de), bag::kWhite);
        set(2, store.getStrItemStatusValue(item.in, item.de, item.plv), bag::kGreen);
        set(3, support::formatText(texts.text(jobLineKey(row->equipjob)), row->equiplv), bag::kWhite);
        set(4, priceLine(texts, *row, count), bag::kGold);
    } else if (type == kStackedType) {
        set(1, support::formatText(texts.text("common_033"), count));
        set(2, row->usebydescribe + std::string(kMore));
        set(3, priceLine(texts, *row, count));
    } else if (type >= 31 && type <= 36) {
        set(1, row->makebydescribe + std::string(kMore), bag::kBlue);
        set(2, priceLine(texts, *row, count), bag::kGold);
    } else if (type >= 41 && type <= 44) {
        set(1, support::formatText(texts.text(emblemScrollKey(type)), row->maxemblemlv), bag::kWhite);
        set(2, priceLine(texts, *row, count), bag::kGold);
    } else if (type == rules::kWeaponChangeTicketType) {
        set(1, texts.text("common_050"), bag::kWhite);
        set(3, texts.text("bagscene_023"), bag::kGreen);
        set(4, priceLine(texts, *row, count));
    } else if (type == rules::kDragonStoneItemType) {
        const int kind = rules::dragonStoneKind(item.in);
        // A level without a grade colour shows its title in gold.
        detail.titleColor = stones::gradeColor(item.dslv).value_or(bag::kGold);
        set(1, support::formatText(texts.text("common_116"), item.dslv), bag::kWhite);
        // Property 1 on line 2; the others, when set, on the lines that follow; the last one placed ends the
        // block with a blank line.
        int next = 2;
        // Remembers the line most recently filled, while next is already one beyond it.
        int last = 2;
        const std::array<std::pair<int, int>, 3> properties{
            {{item.dsp1t, item.dsp1v}, {item.dsp2t, item.dsp2v}, {item.dsp3t, item.dsp3v}}};
        for (size_t p = 0; p < properties.size(); ++p) {
            const auto [propertyType, value] = properties[p];
            if (p > 0 && propertyType == 0) {
                continue;
            }
            BagLine line = dragonStoneProperty(store, texts, kind, item.dslv, propertyType, value);
            set(next, std::move(line.text), line.color);
            last = next++;
        }
        lines[static_cast<size_t>(last - 1)].text += kMore;
        set(5, support::formatText(texts.text("bagscene_024"), kind), bag::kGreen);
        set(6, texts.text("bagscene_025"), bag::kGold);
    } else {
        detail.title = row->name;
    }
    return detail;
}

BagDetail bagEmptyBoxDetail(const TextDictionary& texts) {
    BagDetail detail;
    detail.title = texts.text("common_085");
    detail.lines[0] = {texts.text("bagscene_016"), bag::kLineColors[0]};
    return detail;
}

BagDetail bagLockedBoxDetail(const rules::SlotPurchase& purchase, int ruby, const TextDictionary& texts) {
    BagDetail detail;
    detail.title = texts.text("bagscene_018");
    detail.lines[0] = {texts.text("bagscene_019"), bag::kLineColors[0]};
    // The purchase's ruby is the price; the parameter of the same name, on the next line, is what
    // the player owns.
    detail.lines[1] = {support::formatText(texts.text("bagscene_020"), purchase.count, purchase.ruby), bag::kBlue};
    detail.lines[2] = {support::formatText(texts.text("bagscene_021"), ruby), bag::kWhite};
    return detail;
}

BagAction bagActionFor(const xTemplateData& store, int templateNo, bool hasTicket) {
    const ItemTemplate* row = store.find<ItemTemplate>(templateNo);
    // A missing row counts as 0, which is why the case for 1 may use the row without testing it.
    const int trade = row ? row->tradeenable : 0;
    switch (trade) {
        case 0:
            return {.mode = 2, .label = "bagscene_015"};
        case 1:
            // Room for the change button is made just for a weapon while a ticket is owned. The
            // caller still drops the button if the weapon has no targets.
            if (row->itemtype == rules::kWeaponType && hasTicket) {
                return {
                    .mode = 2, .actionShown = true, .besideChange = true, .label = "common_171", .changeShown = true};
            }
            return {.mode = 2, .actionShown = true, .label = "common_171"};
        case 2:
            return {.mode = 5, .actionShown = true, .label = "common_081"};
        default:
            // Mode 0 tells the caller to leave the mode and the buttons alone.
            return {};
    }
}
