/*
 * Turns one offer into the title and four text lines of the information panel. Both builders leave
 * finished strings in a ShopDetail, and priceLine tells the caller which line to rewrite once the
 * balance has changed. shopItemDetail chooses its layout by ranges of item type and takes its
 * price text from shopPriceText, while the exchange panel formats its price itself.
 */
#include "building/shop/ShopDetail.h"

#include "data/state/UserInfo.h"
#include "data/tables/ItemTables.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

namespace {

constexpr const char* kMore = "%s\n ";
// The crafting scrolls' second line, types 31 to 36, and the emblem scrolls' first, types 41 to 44.
constexpr std::array<const char*, 6> kScrollKeys{"shopscene_016", "shopscene_017", "shopscene_018",
                                                 "shopscene_019", "shopscene_020", "shopscene_021"};

}  // namespace

std::string shopPriceText(const std::optional<rules::Price>& price, const xUserInfo& user,
                          const TextDictionary& texts) {
    if (!price) {
        return texts.text("common_039");
    }
    switch (price->currency) {
        case rules::Currency::Gold:
            return support::formatText(texts.text("shopscene_009"), price->amount, user.gd);
        case rules::Currency::Ruby:
            return support::formatText(texts.text("shopscene_010"), price->amount, user.rb);
        case rules::Currency::Dia:
            break;
    }
    // Dia leaves the switch by break and is formatted here, so the function returns a string
    // whichever currency comes in.
    return support::formatText(texts.text("shopscene_011"), price->amount, user.dia);
}

// An item whose type fits none of the ranges keeps its title and four empty lines, with priceLine
// at its default of 2.
ShopDetail shopItemDetail(const ItemTemplate& item, int32_t count, rules::MarketKind kind, const xUserInfo& user,
                          const TextDictionary& texts) {
    ShopDetail detail;
    detail.title = item.name;
    const std::string price = shopPriceText(rules::marketPrice(item, count, kind), user, texts);
    auto& lines = detail.lines;
    const int type = item.itemtype;
    if (type >= 11 && type <= 16) {
        lines = {equipmentStatLine(item, texts), equipmentJobLine(item, texts), price, ""};
    } else if (type == 20) {
        lines = {support::formatText(texts.text("common_033"), count), support::formatText(kMore, item.usebydescribe),
                 price, ""};
    } else if (type >= 31 && type <= 36) {
        // Type 33, for example, gives index 33 - 31 = 2 and so the key "shopscene_018". The range
        // check above keeps the index within the six keys.
        lines = {texts.text("shopscene_015"),
                 support::formatText(texts.text(kScrollKeys[static_cast<size_t>(type - 31)]), item.makeitemlv), "",
                 price};
        // The price stands last here, so priceLine has to move from 2 to 3 with it.
        detail.priceLine = 3;
    } else if (type >= 41 && type <= 44) {
        lines = {emblemScrollLine(item, texts), "", "", price};
        detail.priceLine = 3;
    } else if (type == 50) {
        lines = {texts.text("common_050"), "", "", price};
        detail.priceLine = 3;
    }
    return detail;
}

ShopDetail shopExchangeDetail(const rules::DiaTrade& trade, const xUserInfo& user, const TextDictionary& texts) {
    ShopDetail detail;
    detail.title = texts.text("common_053");
    detail.lines = {support::formatText(texts.text("common_033"), trade.dia),
                    support::formatText(kMore, texts.text("shopscene_014")),
                    support::formatText(texts.text("shopscene_010"), trade.ruby, user.rb), ""};
    return detail;
}
