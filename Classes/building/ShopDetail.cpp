/*
 * Builds the title and lines of the shop's detail view from an item or an exchange offer, the
 * player's balances and the text dictionary. shopItemDetail picks the layout by item type and
 * fills it from the smaller functions above it. The dictionary's texts serve as format strings, so
 * their placeholders must match the arguments in number, order and type.
 */
#include "building/ShopDetail.h"

#include "data/state/UserInfo.h"
#include "data/tables/ItemTables.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

namespace {

// Ends the text with a line break and a space, which leaves one more row below it.
constexpr const char* kMore = "%s\n ";
// The job line of equipment by its job, 0 to 4; any other job takes the last.
constexpr std::array<const char*, 6> kJobKeys{"common_145", "common_147", "common_144",
                                              "common_142", "common_143", "common_146"};
// The crafting scrolls' second line, types 31 to 36, and the emblem scrolls' first, types 41 to 44.
constexpr std::array<const char*, 6> kScrollKeys{"shopscene_016", "shopscene_017", "shopscene_018",
                                                 "shopscene_019", "shopscene_020", "shopscene_021"};
constexpr std::array<const char*, 4> kEmblemKeys{"common_192", "common_181", "common_065", "common_095"};

}  // namespace

std::string equipmentJobLine(const ItemTemplate& item, const TextDictionary& texts) {
    // The range is checked before the cast, since a negative job would become a huge index. Job 2
    // takes common_144; -1 and 7 both take index 5, common_146.
    const size_t job = item.equipjob >= 0 && item.equipjob < 5 ? static_cast<size_t>(item.equipjob) : 5;
    return support::formatText(texts.text(kJobKeys[job]), item.equiplv);
}

std::string equipmentStatLine(const ItemTemplate& item, const TextDictionary& texts) {
    switch (item.itemtype) {
        case 11:
            // For type 11, job 3 shows its magic attack and the other jobs their normal attack;
            // the special attack comes second in both.
            return item.equipjob == 3
                       ? support::formatText(texts.text("common_062"), item.magicattack, item.specialattack)
                       : support::formatText(texts.text("common_121"), item.normalattack, item.specialattack);
        case 12:
            return support::formatText(texts.text("common_123"), item.normaldefense);
        case 13:
            return support::formatText(texts.text("common_125"), item.normaldefense, item.specialdefense);
        case 14:
            return support::formatText(texts.text("common_178"), item.specialdefense);
        case 15:
            return support::formatText(texts.text("common_176"), item.specialattack);
        case 16:
            return support::formatText(texts.text("common_094"), item.hp);
        default:
            return {};
    }
}

std::string emblemScrollLine(const ItemTemplate& item, const TextDictionary& texts) {
    // Guards the index below: type 43 gives 43 - 41 = 2, common_065, while 40 or 45 would fall
    // outside the array.
    if (item.itemtype < 41 || item.itemtype > 44) {
        return {};
    }
    return support::formatText(texts.text(kEmblemKeys[static_cast<size_t>(item.itemtype - 41)]), item.maxemblemlv);
}

std::string shopPriceText(const std::optional<rules::Price>& price, const xUserInfo& user,
                          const TextDictionary& texts) {
    // An item without a price gets a fixed text and no balance.
    if (!price) {
        return texts.text("common_039");
    }
    switch (price->currency) {
        case rules::Currency::Gold:
            return support::formatText(texts.text("shopscene_009"), price->amount, user.gd);
        case rules::Currency::Ruby:
            return support::formatText(texts.text("shopscene_010"), price->amount, user.rb);
        case rules::Currency::Dia:
            // Leaves the switch for the return below it, so the function ends with a text whatever
            // the currency.
            break;
    }
    return support::formatText(texts.text("shopscene_011"), price->amount, user.dia);
}

ShopDetail shopItemDetail(const ItemTemplate& item, int32_t count, rules::MarketKind kind, const xUserInfo& user,
                          const TextDictionary& texts) {
    ShopDetail detail;
    detail.title = item.name;
    const std::string price = shopPriceText(rules::marketPrice(item, count, kind), user, texts);
    auto& lines = detail.lines;
    const int type = item.itemtype;
    if (type >= 11 && type <= 16) {
        // Equipment and type 20 have the price in the third line and leave priceLine at its
        // default. The scrolls and type 50 have it in the fourth and set priceLine to 3, counted
        // from 0; the two must change together.
        lines = {equipmentStatLine(item, texts), equipmentJobLine(item, texts), price, ""};
    } else if (type == 20) {
        lines = {support::formatText(texts.text("common_033"), count), support::formatText(kMore, item.usebydescribe),
                 price, ""};
    } else if (type >= 31 && type <= 36) {
        lines = {texts.text("shopscene_015"),
                 support::formatText(texts.text(kScrollKeys[static_cast<size_t>(type - 31)]), item.makeitemlv), "",
                 price};
        detail.priceLine = 3;
    } else if (type >= 41 && type <= 44) {
        lines = {emblemScrollLine(item, texts), "", "", price};
        detail.priceLine = 3;
    } else if (type == 50) {
        lines = {texts.text("common_050"), "", "", price};
        detail.priceLine = 3;
    }
    // A type outside these ranges keeps its title, but its lines stay as ShopDetail creates them
    // and the price is not shown.
    return detail;
}

ShopDetail shopExchangeDetail(const rules::DiaTrade& trade, const xUserInfo& user, const TextDictionary& texts) {
    ShopDetail detail;
    detail.title = texts.text("common_053");
    // Follows the layout of type 20: the amount received, a description, then the cost. The cost
    // uses the same text as a ruby price in shopPriceText, with the player's rubies beside it.
    detail.lines = {support::formatText(texts.text("common_033"), trade.dia),
                    support::formatText(kMore, texts.text("shopscene_014")),
                    support::formatText(texts.text("shopscene_010"), trade.ruby, user.rb), ""};
    return detail;
}
