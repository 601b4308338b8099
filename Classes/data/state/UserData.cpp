/*
 * Turns the server's user-data object into the player state and writes a state back as the same
 * kind of object. A whole read empties the lists, stores three plain numbers and then runs one
 * step per part; a single part can also be applied alone. List parts append to what is there, so a
 * caller that wants to replace a list through one part must empty it first. Reading and writing
 * pair up by key, so a key changed on one side must change on the other. Nothing is sorted here,
 * and bag slots have no counts until the state is arranged afterwards.
 */
#include "data/state/UserData.h"

#include <cjson/cJSON.h>

#include "data/json/JsonFields.h"
#include "data/json/JsonValue.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"

namespace {

// A slot arrives as a bare own item number, so its count is stored as 0. For the bag this lasts
// only until slotItemArraySetting discards these slots and builds counted ones from ownItems; that
// rebuild does not touch slotDisks.
void appendSlots(JsonValue array, std::vector<xSlotItem>& slots) {
    appendRecords(array, slots, [](JsonValue number) { return xSlotItem{number.toInt32(), 0}; });
}

}  // namespace

// Each case changes only its own fields of info, so parts can be applied singly. A list case does
// not clear first: applying OwnHeroes twice with the same rd puts the heroes in the list twice.
// The switch has no default, which lets a compiler that checks enum switches report a part without
// a case.
void applyUserDataPart(JsonValue rd, UserDataPart part, xUserGameInfo& info) {
    switch (part) {
        case UserDataPart::UserInfo:
            // Reads into the existing record, not a fresh one, so what becomes of a field whose
            // key is missing is up to readUserInfo.
            readUserInfo(rd["ui"], info.ui);
            return;
        case UserDataPart::OwnItems:
            // readOwnItem also takes the kind of answer the item came from, so the lambda supplies
            // that second argument.
            appendRecords(rd["il"], info.ownItems,
                          [](JsonValue item) { return readOwnItem(item, ItemSource::UserData); });
            return;
        case UserDataPart::OwnHeroes:
            appendRecords(rd["hl"], info.ownHeroes, readOwnHero);
            return;
        case UserDataPart::SlotItems:
            appendSlots(rd["si"], info.slotItems);
            return;
        case UserDataPart::SlotDisks:
            appendSlots(rd["sd"], info.slotDisks);
            return;
        case UserDataPart::QuestStatus:
            appendRecords(rd["ql"], info.quests, readQuestStatus);
            return;
        case UserDataPart::DungeonRaids:
            appendRecords(rd["drl"], info.dungeonRaids, readDungeonRaidData);
            return;
        case UserDataPart::TrainingTactics:
            appendRecords(rd["ttl"], info.trainedTactics, readTrainingTacticsData);
            return;
        case UserDataPart::Friendships:
            appendRecords(rd["friends"], info.friendships, readFriendShipData);
            return;
        case UserDataPart::OpenedRuins:
            appendRecords(rd["rl"], info.openedRuins, readOpendRuinsData);
            // Gets the whole list after the append, so ruins that were already in it are covered
            // as well as the new ones.
            rules::dropRuinsOutsideRealm(rules::airshipRuins(), info.openedRuins);
            return;
        case UserDataPart::OpenedHeavenRuins:
            appendRecords(rd["hrl"], info.openedHeavenRuins, readOpendHeavenRuinsData);
            rules::dropRuinsOutsideRealm(rules::heavenRuins(), info.openedHeavenRuins);
            return;
        case UserDataPart::PlunderDefenses:
            appendRecords(rd["pd"], info.plunderDefenses, readPlunderDefenseData);
            return;
        case UserDataPart::Stadium:
            // The record is a single object and is replaced, while the logs below are appended.
            // Without the else branch, a record from an earlier answer would survive an answer
            // that has none.
            if (rd["sr"].hasElements()) {
                readStadiumRecordData(rd["sr"], info.stadiumRecord);
            } else {
                info.stadiumRecord = {};
            }
            appendRecords(rd["sl"], info.stadiumLogs, readStadiumLogData);
            return;
        case UserDataPart::Encyclopedia:
            appendRecords(rd["me"], info.makeEncyclopedia, readMakeEncyclopedia);
            return;
        case UserDataPart::Pets:
            appendRecords(rd["opl"], info.ownPets, readOwnPet);
            return;
        case UserDataPart::GuildMarketPurchases:
            appendRecords(rd["gmpl"], info.guildMarketPurchases, readGuildMarketPurchaseData);
            return;
        case UserDataPart::FiredHeroes:
            appendRecords(rd["fhl"], info.firedHeroes, readFiredOwnHeroData);
            return;
        case UserDataPart::MultipleEffects:
            readMultipleEffectData(rd["meffect"], info.effects);
            return;
        case UserDataPart::DivineItems: {
            // The position in the array is the item kind, so counts are assigned in place. If
            // three elements arrive, kinds 0 to 2 are set and kinds 3 to 9 keep what they had: 0
            // in a whole read, which zeroes the stock first, or the old counts when this part is
            // applied alone.
            const JsonValue stock = rd["odil"];
            // Elements past the tenth are ignored.
            for (size_t i = 0; i < info.divineItemStock.size() && i < stock.size(); ++i) {
                info.divineItemStock[i] = stock.at(i).toInt32();
            }
            return;
        }
        case UserDataPart::DivineBeasts:
            appendRecords(rd["odbl"], info.ownDivineBeasts, readOwnDivineBeastData);
            return;
        case UserDataPart::PlunderRuins:
            appendRecords(rd["prl"], info.plunderRuinSlots, readPlunderRuinInfoData);
            return;
        case UserDataPart::HeavenPlunderRuins:
            appendRecords(rd["hprl"], info.heavenPlunderRuinSlots, readHeavenPlunderRuinInfoDataOfUserData);
            return;
    }
}

// Clearing has to come before the parts, because they append; otherwise a second answer would add
// its records behind the old ones. The user record, the effects and the arena record are not reset
// here but left to their parts.
void applyUserData(JsonValue rd, xUserGameInfo& info) {
    info.ownItems.clear();
    info.quests.clear();
    info.ownHeroes.clear();
    info.slotItems.clear();
    info.slotDisks.clear();
    info.dungeonRaids.clear();
    info.trainedTactics.clear();
    info.friendships.clear();
    info.openedRuins.clear();
    info.openedHeavenRuins.clear();
    // No part fills this list, nor petEncyclopedia below, so both are empty after a whole read.
    info.plunderTargets.clear();
    info.plunderDefenses.clear();
    info.makeEncyclopedia.clear();
    info.ownPets.clear();
    info.petEncyclopedia.clear();
    info.guildMarketPurchases.clear();
    info.firedHeroes.clear();
    info.ownDivineBeasts.clear();
    info.plunderRuinSlots.clear();
    info.heavenPlunderRuinSlots.clear();
    info.stadiumLogs.clear();
    info.divineItemStock.fill(0);

    info.uno = rd["uno"].toInt32();
    info.plt = rd["plt"].toInt32();
    info.dlc = rd["dlc"].toInt32();

    // The parts are listed by hand, since C++ cannot loop over an enum. A new part needs an entry
    // here as well as a case in applyUserDataPart, or a whole read skips it.
    for (UserDataPart part : {UserDataPart::UserInfo,
                              UserDataPart::OwnItems,
                              UserDataPart::OwnHeroes,
                              UserDataPart::SlotItems,
                              UserDataPart::SlotDisks,
                              UserDataPart::QuestStatus,
                              UserDataPart::DungeonRaids,
                              UserDataPart::TrainingTactics,
                              UserDataPart::Friendships,
                              UserDataPart::OpenedRuins,
                              UserDataPart::OpenedHeavenRuins,
                              UserDataPart::PlunderDefenses,
                              UserDataPart::Stadium,
                              UserDataPart::Encyclopedia,
                              UserDataPart::Pets,
                              UserDataPart::GuildMarketPurchases,
                              UserDataPart::FiredHeroes,
                              UserDataPart::MultipleEffects,
                              UserDataPart::DivineItems,
                              UserDataPart::DivineBeasts,
                              UserDataPart::PlunderRuins,
                              UserDataPart::HeavenPlunderRuins}) {
        applyUserDataPart(rd, part, info);
    }
}

cJSON* writeUserData(const xUserGameInfo& info) {
    // The name toJson stands for a different call per record type and cannot be passed as an
    // argument itself; the generic lambda settles the call for each element type.
    const auto write = [](const auto& record) { return toJson(record); };
    // Writes the number without the count, matching appendSlots. An item split over three bag
    // slots therefore appears three times.
    const auto slots = [](const xSlotItem& slot) { return cJSON_CreateNumber(slot.on); };
    cJSON* rd = cJSON_CreateObject();
    cJSON_AddNumberToObject(rd, "uno", info.uno);
    cJSON_AddNumberToObject(rd, "plt", info.plt);
    cJSON_AddNumberToObject(rd, "dlc", info.dlc);
    // cJSON attaches the new object to rd and returns it for filling, so rd owns it and deleting
    // rd frees it too.
    writeUserInfo(info.ui, cJSON_AddObjectToObject(rd, "ui"));
    writeRecords(rd, "il", info.ownItems, write);
    writeRecords(rd, "hl", info.ownHeroes, write);
    writeRecords(rd, "si", info.slotItems, slots);
    writeRecords(rd, "sd", info.slotDisks, slots);
    writeRecords(rd, "ql", info.quests, write);
    writeRecords(rd, "drl", info.dungeonRaids, write);
    writeRecords(rd, "ttl", info.trainedTactics, write);
    writeRecords(rd, "friends", info.friendships, write);
    writeRecords(rd, "rl", info.openedRuins, write);
    writeRecords(rd, "hrl", info.openedHeavenRuins, write);
    writeRecords(rd, "pd", info.plunderDefenses, write);
    cJSON_AddItemToObject(rd, "sr", toJson(info.stadiumRecord));
    writeRecords(rd, "sl", info.stadiumLogs, write);
    writeRecords(rd, "me", info.makeEncyclopedia, write);
    writeRecords(rd, "opl", info.ownPets, write);
    writeRecords(rd, "gmpl", info.guildMarketPurchases, write);
    writeRecords(rd, "fhl", info.firedHeroes, write);
    writeMultipleEffectData(info.effects, cJSON_AddObjectToObject(rd, "meffect"));
    // Zero counts are written as well, because the reader goes by position: leaving one out would
    // shift every later kind down by one.
    writeRecords(rd, "odil", info.divineItemStock, [](int32_t count) { return cJSON_CreateNumber(count); });
    writeRecords(rd, "odbl", info.ownDivineBeasts, write);
    writeRecords(rd, "prl", info.plunderRuinSlots, write);
    writeRecords(rd, "hprl", info.heavenPlunderRuinSlots, write);
    return rd;
}
