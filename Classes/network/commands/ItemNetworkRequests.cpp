// The builders of the item area.
#include "network/commands/ItemNetwork.h"

#include "data/protocol/DivineBeastCommands.h"
#include "data/protocol/HeroCommands.h"
#include "data/protocol/ItemCommands.h"
#include "data/protocol/MarketCommands.h"
#include "data/protocol/SoulShopCommands.h"

namespace {

// A JSON array of own item numbers.
RequestParams numbers(std::span<const int32_t> values) {
    // The iterator pair converts each int32_t into a RequestValue and copies it, so the caller's
    // span is needed only during the call. Order and duplicates are kept: 12, 7, 7 goes out as
    // [12, 7, 7]. An empty span gives an empty array, and the key it belongs to is still sent.
    return RequestParams::array(std::vector<RequestValue>(values.begin(), values.end()));
}

}  // namespace

// resultProcess has no case for this command, so the answer never takes the sold item out of the
// player's owned items. The caller has to change the local state itself.
std::string ItemNetwork::getRequestOwnItemSale(int32_t ownItemNo, int32_t count) {
    return buildRequest(protocol::kSellOwnItem, {{"on", ownItemNo}, {"cnt", count}});
}

std::string ItemNetwork::getRequestBagSlotOpen(int32_t slotsBought) {
    return buildRequest(protocol::kOpenBagSlots, {{"osc", slotsBought}});
}

std::string ItemNetwork::getRequestHeroItemEquip(const HeroEquipment& equipment) {
    // All six slots go out on each call, changed or not. A field left at its default of 0
    // therefore reports that slot as empty, so the caller fills in the items that stay on as well.
    return buildRequest(protocol::kEquipHero, {{"hn", equipment.heroNo},
                                               {"eqw", equipment.weapon},
                                               {"eqa", equipment.armour},
                                               {"eqh", equipment.helmet},
                                               {"eqs", equipment.shoes},
                                               {"eqr", equipment.ring},
                                               {"eqn", equipment.necklace}});
}

std::string ItemNetwork::getRequestOwnItemStrength(int32_t ownItemNo) {
    return buildRequest(protocol::kStrengthenItem, {{"on", ownItemNo}});
}

std::string ItemNetwork::getRequestShopItemPurchase(int32_t ownItemNo, int32_t itemNo, int32_t count) {
    // Here "on" is the number of the item being gained, while in the sale it is the item being
    // given up. The black-market purchase sends the same three keys and differs only in its
    // command.
    return buildRequest(protocol::kShopItemPurchase, {{"on", ownItemNo}, {"in", itemNo}, {"cnt", count}});
}

std::string ItemNetwork::getRequesBlackMarketItemPurchase(int32_t ownItemNo, int32_t itemNo, int32_t count) {
    return buildRequest(protocol::kBlackMarketPurchase, {{"on", ownItemNo}, {"in", itemNo}, {"cnt", count}});
}

std::string ItemNetwork::getRequesBlackMarketItemSaleList(int32_t refresh) {
    // A result code of 0 makes resultProcess read the answer into the shared black-market list;
    // after any other code the list keeps its old content.
    return buildRequest(protocol::kBlackMarketList, {{"rf", refresh}});
}

std::string ItemNetwork::getRequesItemManufacture(int32_t heroNo, int32_t materialOwnItemNo, int32_t newOwnItemNo) {
    // The key "on" carries the material and "newon" the crafted item, unlike the purchases, where
    // "on" is the new item. Both are plain int32_t, so swapped arguments would compile without a
    // warning.
    return buildRequest(protocol::kCraftItem, {{"hn", heroNo}, {"on", materialOwnItemNo}, {"newon", newOwnItemNo}});
}

std::string ItemNetwork::getRequesSoulList(int32_t fourthMasterCall) {
    return buildRequest(protocol::kSoulList, {{"dc4", fourthMasterCall}});
}

std::string ItemNetwork::getRequesSoulSummon(const SoulSummonReport& summon) {
    // This reports an outcome the client already knows, which is why it carries the dropped stones
    // and the new own number. In the summon in sequence these come from the answer instead.
    return buildRequest(protocol::kSoulSummon, {{"idx", summon.index},
                                                {"in", summon.itemNo},
                                                {"psyno", summon.masterNo},
                                                {"dssc", summon.droppedSoulStones},
                                                {"on", summon.ownItemNo}});
}

std::string ItemNetwork::getRequesSoulAbsorber(int32_t mainOwnItemNo, std::span<const int32_t> absorbed) {
    return buildRequest(protocol::kAbsorbSouls, {{"main", mainOwnItemNo}, {"sublist", numbers(absorbed)}});
}

std::string ItemNetwork::getRequesSoulEquip(int32_t heroNo, std::span<const int32_t> souls) {
    return buildRequest(protocol::kEquipSouls, {{"hn", heroNo}, {"souls", numbers(souls)}});
}

std::string ItemNetwork::getRequesSoulSequnceSummon(int32_t index, int32_t itemNo, int32_t masterNo) {
    // A successful answer goes to createSoulSeaunceResultListData, which subtracts the gold and
    // adds the souls to the owned items. A caller that also did either would count it twice.
    return buildRequest(protocol::kSoulSequenceSummon, {{"idx", index}, {"in", itemNo}, {"psyno", masterNo}});
}

std::string ItemNetwork::getRequesEmblemUpgrade(int32_t heroNo, int32_t ownItemNo) {
    return buildRequest(protocol::kUpgradeEmblem, {{"hn", heroNo}, {"on", ownItemNo}});
}

std::string ItemNetwork::getRequestWeaponChange(int32_t ownItemNo, int32_t job, int32_t sourceOwnItemNo,
                                                int32_t targetOwnItemNo) {
    // Three of the four values are own item numbers of the same type, so only the argument order
    // tells them apart: "son" takes the source and "ton" the target.
    return buildRequest(protocol::kChangeWeapon,
                        {{"on", ownItemNo}, {"job", job}, {"son", sourceOwnItemNo}, {"ton", targetOwnItemNo}});
}

std::string ItemNetwork::getRequestStimulantIndentify(int32_t heroNo, int32_t stimulantDegree, int32_t ruby) {
    // The answer creates a record whatever its result code, with zeros where data is missing. A
    // caller of getResultData therefore can't tell success from the record's presence and needs
    // the result code too.
    return buildRequest(protocol::kIdentifyStimulant, {{"hn", heroNo}, {"stde", stimulantDegree}, {"rb", ruby}});
}

std::string ItemNetwork::getRequestStimulantUse(const StimulantUse& use) {
    // The changes are listed as power, magic, special but the new values as power, special, magic.
    // The keys bind each value, so match "stm" with "arm" and "sts" with "ars", not by position.
    return buildRequest(protocol::kUseStimulant, {{"hn", use.heroNo},
                                                  {"stp", use.powerChange},
                                                  {"stm", use.magicChange},
                                                  {"sts", use.specialChange},
                                                  {"arp", use.power},
                                                  {"ars", use.special},
                                                  {"arm", use.magic}});
}

std::string ItemNetwork::getRequestDragonStoneEquip(int32_t heroNo, std::span<const int32_t> stones) {
    return buildRequest(protocol::kEquipDragonStones, {{"hn", heroNo}, {"dstones", numbers(stones)}});
}

std::string ItemNetwork::getRequestDragonStoneRefine(const DragonStoneRefineRequest& refine) {
    return buildRequest(protocol::kRefineDragonStone, {{"on", refine.ownItemNo},
                                                       {"fix1", refine.fix1},
                                                       {"fix2", refine.fix2},
                                                       {"fix3", refine.fix3},
                                                       {"rb", refine.ruby}});
}

std::string ItemNetwork::getRequestDragonStoneStrengthen(int32_t ownItemNo, int32_t materialItemNo,
                                                         int32_t materialCount, int32_t ruby) {
    // "on" names the stone to strengthen, while "stin" and "stcnt" describe the material by item
    // number and count. All four keys are sent even when a value is 0.
    return buildRequest(protocol::kStrengthenDragonStone,
                        {{"on", ownItemNo}, {"stin", materialItemNo}, {"stcnt", materialCount}, {"rb", ruby}});
}

std::string ItemNetwork::getRequestDragonStoneDecomposition(int32_t ownItemNo) {
    return buildRequest(protocol::kBreakDragonStone, {{"on", ownItemNo}});
}

std::string ItemNetwork::getRequestDragonStoneOpen(int32_t ownItemNo, int32_t propertyType, int32_t ruby) {
    return buildRequest(protocol::kOpenDragonStoneProperty, {{"on", ownItemNo}, {"pt", propertyType}, {"rb", ruby}});
}

std::string ItemNetwork::getRequestItemPlating(int32_t heroNo, int32_t ownItemNo) {
    return buildRequest(protocol::kPlateItem, {{"hn", heroNo}, {"on", ownItemNo}});
}

std::string ItemNetwork::getRequest6SoulSummonStatus() {
    // This command goes out with absent parameters, not with an empty list. Its answer is read
    // with a last argument of true, whereas the summon and make answers pass false to the same
    // reader.
    return buildRequest(protocol::kSixSoulStatus, RequestParams::absent());
}

std::string ItemNetwork::getRequest6SoulSummon(int32_t special, int32_t ruby, int32_t soulStones) {
    // Both prices are sent for either kind of summon, and nothing here checks that they fit "st".
    // The caller sets the price that does not apply to 0.
    return buildRequest(protocol::kSixSoulSummon, {{"st", special}, {"rb", ruby}, {"ssc", soulStones}});
}

std::string ItemNetwork::getRequest6SoulLockFree(int32_t kindToMake, int32_t soulOwnItemNo1, int32_t soulOwnItemNo2) {
    // The answer to this request adds the made soul and, when it carries an "sd" array, replaces
    // the whole soul-disk list. Positions in that list that were remembered before the answer may
    // no longer hold.
    return buildRequest(protocol::kSixSoulMake,
                        {{"min", kindToMake}, {"soin1", soulOwnItemNo1}, {"soin2", soulOwnItemNo2}});
}

std::string ItemNetwork::getRequestMakeDivineItem(int32_t kind) {
    // No case in resultProcess reads this command's answer, so a made item reaches the player's
    // state only through the caller.
    return buildRequest(protocol::kMakeDivineItem, {{"de", kind}});
}
