/*
 * Turns a PlayerRecord into one JSON save tree and back. writeSave puts the identity, the
 * user-data answer, the server-only part and the owed fixture acts side by side; readSave checks
 * that the save belongs to the member before it rebuilds the same parts. Writer and reader helpers
 * come in pairs that must agree on key names and number forms, since nothing but the key ties a
 * saved value to its field. Values that may pass what a double holds exactly mostly travel as
 * decimal texts. The session key digest is made here too, so a save holds that digest in the key's
 * place.
 */
#include "localserver/PlayerRecord.h"

#include <cjson/cJSON.h>
#include <openssl/evp.h>

#include <string>

#include "data/json/JsonFields.h"
#include "data/json/JsonValue.h"
#include "data/state/UserData.h"

namespace server {
namespace {

// The keys of what only the server keeps. Saves of the older form held them inside the user data.
constexpr const char* kMailbox = "mailbox";
// These names are shared by writeServerOnly and readServerOnly, so a changed text would leave the
// value in existing saves unread.
constexpr const char* kMailSerial = "mailserial";
constexpr const char* kEvents = "evl";
// Sits inside each event's own object under "evl", not beside the other keys at the top of the
// server part.
constexpr const char* kEventInterval = "itv";
constexpr const char* kUsedCoupons = "cpu";
constexpr const char* kPaidProofs = "paidproofs";
constexpr const char* kPaidOrders = "paidorders";
constexpr const char* kPaidRuby = "paidrb";
constexpr const char* kDungeonLosses = "tdlc";
constexpr const char* kInvasion = "ivd";
constexpr const char* kInvasionsTaken = "ivc";
constexpr const char* kInvasionDay = "ivday";
constexpr const char* kSession = "session";
constexpr const char* kBlackMarket = "bms";
constexpr const char* kSoulBatch = "soulBatch";
constexpr const char* kSixSouls = "sixsouls";
constexpr const char* kPetsOwned = "petnos";
constexpr const char* kGamble = "gmb";
constexpr const char* kAchievements = "achv";
constexpr const char* kFriendReturn = "frr";
constexpr const char* kFriendGiftsTaken = "fgtaken";
constexpr const char* kInvitedIds = "invited";
constexpr const char* kGuild = "guild";
constexpr const char* kPlunderRefreshTime = "lrt";
// The guild object has a "raids" of its own, which is an object with the player's guild raids;
// this one is an array at the top of the server part. The different depth keeps them apart.
constexpr const char* kConvoyRaids = "raids";
constexpr const char* kDefenseSerial = "pdnserial";
constexpr const char* kRuinSearchSlot = "ruinsearchslot";
constexpr const char* kRuinSearchTarget = "ruinsearchtarget";
constexpr const char* kHeavenRuinSearchSlot = "heavenruinsearchslot";
constexpr const char* kHeavenRuinSearchTarget = "heavenruinsearchtarget";

// Declared ahead because writeGuild and readGuild use the pair before its definitions further
// down.
void writeTexts(cJSON* object, const char* key, const std::vector<std::string>& texts);
std::vector<std::string> readTexts(JsonValue array);

// Builds a new tree that belongs to the caller; writeServerOnly hands it on to the server object.
// The key names are plain literals repeated in readGuild, so a field added here needs its twin
// there.
cJSON* writeGuild(const StoredGuild& guild) {
    cJSON* object = cJSON_CreateObject();
    cJSON_AddItemToObject(object, "info", toJson(guild.info));
    writeRecords(object, "members", guild.members, [](const StoredGuild::Member& member) {
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddNumberToObject(entry, "uno", member.uno);
        cJSON_AddNumberToObject(entry, "role", member.role);
        cJSON_AddNumberToObject(entry, "jtm", member.jtm);
        cJSON_AddNumberToObject(entry, "tct", member.tct);
        return entry;
    });
    // The entries keep the order of the vector, and readGuild appends them in the same order, so
    // the board stays oldest first without being sorted on load.
    writeRecords(object, "board", guild.board, [](const StoredGuild::Entry& written) {
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddNumberToObject(entry, "cn", written.cn);
        cJSON_AddNumberToObject(entry, "uno", written.uno);
        cJSON_AddStringToObject(entry, "um", written.um.c_str());
        cJSON_AddStringToObject(entry, "cmt", written.cmt.c_str());
        cJSON_AddNumberToObject(entry, "rtm", written.rtm);
        return entry;
    });
    cJSON* boss = cJSON_AddObjectToObject(object, "boss");
    cJSON_AddNumberToObject(boss, "lv", guild.boss.level);
    cJSON_AddNumberToObject(boss, "clears", guild.boss.clears);
    // Hit points are 64-bit and cJSON keeps a number as a double, which is exact only up to 2^53.
    // As a number 9007199254740993 would come back as 9007199254740992; as a decimal text it keeps
    // its last digit.
    cJSON_AddStringToObject(boss, "maxhp", std::to_string(guild.boss.maxhp).c_str());
    cJSON_AddStringToObject(boss, "hp", std::to_string(guild.boss.hp).c_str());
    writeRecords(boss, "raiders", guild.boss.raiders, [](const StoredGuild::Raider& raider) {
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddNumberToObject(entry, "uno", raider.uno);
        cJSON_AddStringToObject(entry, "um", raider.um.c_str());
        cJSON_AddStringToObject(entry, "deal", std::to_string(raider.deal).c_str());
        return entry;
    });
    cJSON* raids = cJSON_AddObjectToObject(object, "raids");
    // The cast makes the 64-bit day a double, which is exact as long as the day stays within 2^53;
    // the reader takes it back with toInt64.
    cJSON_AddNumberToObject(raids, "day", static_cast<double>(guild.raids.day));
    cJSON_AddNumberToObject(raids, "left", guild.raids.left);
    cJSON_AddNumberToObject(raids, "next", guild.raids.next);
    cJSON_AddNumberToObject(raids, "reward", guild.raids.reward);
    cJSON_AddNumberToObject(raids, "clearMedal", guild.raids.clearMedal);
    cJSON* war = cJSON_AddObjectToObject(object, "war");
    cJSON_AddNumberToObject(war, "start", guild.war.start);
    cJSON_AddNumberToObject(war, "end", guild.war.end);
    cJSON_AddNumberToObject(war, "attacks", guild.war.attacks);
    // The position in this array is the meaning of the number: gate 2, place 1 is entry 2 × 3 + 1
    // = 7. Leaving out or reordering entries would give strengths to the wrong defenders.
    writeRecords(war, "hpr", guild.war.hpr, [](std::int32_t hpr) { return cJSON_CreateNumber(hpr); });
    writeTexts(war, "lines", guild.war.lines);
    writeRecords(object, "warLog", guild.warLog, [](const StoredGuild::WarLog& log) {
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddNumberToObject(entry, "ln", log.ln);
        cJSON_AddNumberToObject(entry, "wt", log.wt);
        cJSON_AddNumberToObject(entry, "vs", log.vs);
        cJSON_AddNumberToObject(entry, "medal", log.medal);
        cJSON_AddNumberToObject(entry, "rtime", log.rtime);
        return entry;
    });
    return object;
}

// The reverse of writeGuild. It starts from a default StoredGuild and fills it by key, so the
// order of keys in the save does not matter, while the order inside each array does.
StoredGuild readGuild(JsonValue object) {
    StoredGuild guild;
    readGuildInfoData(object["info"], guild.info);
    appendRecords(object["members"], guild.members, [](JsonValue member) {
        return StoredGuild::Member{.uno = member["uno"].toInt32(),
                                   .role = member["role"].toInt32(),
                                   .jtm = member["jtm"].toInt32(),
                                   .tct = member["tct"].toInt32()};
    });
    appendRecords(object["board"], guild.board, [](JsonValue entry) {
        return StoredGuild::Entry{.cn = entry["cn"].toInt32(),
                                  .uno = entry["uno"].toInt32(),
                                  .um = entry["um"].toString(),
                                  .cmt = entry["cmt"].toString(),
                                  .rtm = entry["rtm"].toInt32()};
    });
    const JsonValue boss = object["boss"];
    guild.boss.level = boss["lv"].toInt32();
    guild.boss.clears = boss["clears"].toInt32();
    guild.boss.maxhp = boss["maxhp"].toInt64();
    guild.boss.hp = boss["hp"].toInt64();
    appendRecords(boss["raiders"], guild.boss.raiders, [](JsonValue raider) {
        return StoredGuild::Raider{
            .uno = raider["uno"].toInt32(), .um = raider["um"].toString(), .deal = raider["deal"].toInt64()};
    });
    const JsonValue raids = object["raids"];
    // Replaces the whole struct at once; a field of Raids left out of this list would silently
    // take its default 0 instead of the saved value.
    guild.raids = {.day = raids["day"].toInt64(),
                   .left = raids["left"].toInt32(),
                   .next = raids["next"].toInt32(),
                   .reward = raids["reward"].toInt32(),
                   .clearMedal = raids["clearMedal"].toInt32()};
    const JsonValue war = object["war"];
    guild.war.start = war["start"].toInt32();
    guild.war.end = war["end"].toInt32();
    guild.war.attacks = war["attacks"].toInt32();
    appendRecords(war["hpr"], guild.war.hpr, [](JsonValue hpr) { return hpr.toInt32(); });
    guild.war.lines = readTexts(war["lines"]);
    appendRecords(object["warLog"], guild.warLog, [](JsonValue log) {
        return StoredGuild::WarLog{.ln = log["ln"].toInt32(),
                                   .wt = log["wt"].toInt32(),
                                   .vs = log["vs"].toInt32(),
                                   .medal = log["medal"].toInt32(),
                                   .rtime = log["rtime"].toInt32()};
    });
    return guild;
}

// The array is added even when there are no texts. cJSON copies each text, so the vector need not
// outlive the tree, but a copy made from c_str() ends at the first null character.
void writeTexts(cJSON* object, const char* key, const std::vector<std::string>& texts) {
    cJSON* array = cJSON_AddArrayToObject(object, key);
    for (const std::string& text : texts) {
        cJSON_AddItemToArray(array, cJSON_CreateString(text.c_str()));
    }
}

std::vector<std::string> readTexts(JsonValue array) {
    std::vector<std::string> texts;
    for (JsonValue entry : array) {
        // An entry of another type is skipped rather than turned into text, so the result can be
        // shorter than the array and positions may shift.
        if (entry.isString()) {
            texts.push_back(entry.toString());
        }
    }
    return texts;
}

// Builds the "server" object, owned by the caller until writeSave attaches it. An optional part is
// written only when it is set: the missing key is what tells readServerOnly to leave that optional
// empty, so writing an empty object in its place would make it look present after a load.
cJSON* writeServerOnly(const ServerOnlyRecord& kept) {
    cJSON* object = cJSON_CreateObject();
    writeRecords(object, kMailbox, kept.mailbox, [](const xDeliveryData& mail) { return toJson(mail); });
    cJSON_AddNumberToObject(object, kMailSerial, kept.mailSerial);
    if (kept.events) {
        writeRecords(object, kEvents, *kept.events, [](const StoredEvent& stored) {
            // The wait is added to the object the event itself was written to, so one array entry
            // carries both halves of a StoredEvent and the reader takes both from that entry.
            cJSON* event = toJson(stored.event);
            cJSON_AddNumberToObject(event, kEventInterval, stored.interval);
            return event;
        });
    }
    // These three lists are the memory of what has already been used or credited, so they must be
    // saved whole; an entry lost here would be unknown after the next load.
    writeTexts(object, kUsedCoupons, kept.usedCoupons);
    writeTexts(object, kPaidProofs, kept.paidProofs);
    writeTexts(object, kPaidOrders, kept.paidOrders);
    cJSON_AddNumberToObject(object, kPaidRuby, kept.paidRuby);
    cJSON_AddNumberToObject(object, kDungeonLosses, kept.dungeonLosses);
    if (kept.invasion) {
        cJSON_AddItemToObject(object, kInvasion, toJson(*kept.invasion));
    }
    cJSON_AddNumberToObject(object, kInvasionsTaken, kept.invasionsTaken);
    cJSON_AddNumberToObject(object, kInvasionDay, kept.invasionDay);
    if (kept.session) {
        cJSON* session = cJSON_AddObjectToObject(object, kSession);
        cJSON_AddStringToObject(session, "key", kept.session->keyDigest.c_str());
        cJSON_AddStringToObject(session, "pktn", std::to_string(kept.session->lastPktn).c_str());
        // The last answer is kept as one string, not as a nested tree, so it comes back character
        // for character when a resent packet has to be answered again.
        cJSON_AddStringToObject(session, "answer", kept.session->lastAnswer.c_str());
    }
    if (kept.blackMarket) {
        cJSON_AddItemToObject(object, kBlackMarket, toJson(*kept.blackMarket));
    }
    cJSON* pets = cJSON_AddArrayToObject(object, kPetsOwned);
    for (const std::int32_t petNo : kept.petsOwned) {
        cJSON_AddItemToArray(pets, cJSON_CreateNumber(petNo));
    }
    if (kept.soulBatch) {
        // The new object is already attached to the server object when writeSoulResultList fills
        // it, so it must not be added a second time. The six-soul status below works the same way.
        cJSON* batch = cJSON_AddObjectToObject(object, kSoulBatch);
        writeSoulResultList(batch, *kept.soulBatch);
    }
    if (kept.sixSouls) {
        writeSixSoulStatus(cJSON_AddObjectToObject(object, kSixSouls), *kept.sixSouls);
    }
    if (kept.gamble) {
        cJSON_AddItemToObject(object, kGamble, toJson(*kept.gamble));
    }
    writeRecords(object, kAchievements, kept.achievements.achievements,
                 [](const xAchievement& achievement) { return toJson(achievement); });
    if (kept.friendReturn) {
        cJSON* event = cJSON_AddObjectToObject(object, kFriendReturn);
        cJSON_AddNumberToObject(event, "earlier", kept.friendReturn->earlier);
        cJSON_AddNumberToObject(event, "spent", kept.friendReturn->spent);
        writeRecords(event, "calls", kept.friendReturn->calls, [](const FriendReturnRecord::Call& call) {
            cJSON* entry = cJSON_CreateObject();
            cJSON_AddStringToObject(entry, "id", call.id.c_str());
            // The time of the call is 64-bit, cast for cJSON; times up to 2^53 survive the round
            // trip exactly.
            cJSON_AddNumberToObject(entry, "at", static_cast<double>(call.at));
            return entry;
        });
    }
    cJSON* taken = cJSON_AddArrayToObject(object, kFriendGiftsTaken);
    for (const std::int32_t giftNo : kept.friendGiftsTaken) {
        cJSON_AddItemToArray(taken, cJSON_CreateNumber(giftNo));
    }
    writeTexts(object, kInvitedIds, kept.invitedIds);
    if (kept.guild) {
        cJSON_AddItemToObject(object, kGuild, writeGuild(*kept.guild));
    }
    cJSON_AddNumberToObject(object, kPlunderRefreshTime, kept.plunderRefreshTime);
    writeRecords(object, kConvoyRaids, kept.convoyRaids, [](const xPlunderDefenseData& raid) { return toJson(raid); });
    cJSON_AddNumberToObject(object, kDefenseSerial, kept.defenseSerial);
    cJSON_AddNumberToObject(object, kRuinSearchSlot, kept.ruinSearchSlot);
    cJSON_AddNumberToObject(object, kRuinSearchTarget, kept.ruinSearchTarget);
    cJSON_AddNumberToObject(object, kHeavenRuinSearchSlot, kept.heavenRuinSearchSlot);
    cJSON_AddNumberToObject(object, kHeavenRuinSearchTarget, kept.heavenRuinSearchTarget);
    return object;
}

// The reverse of writeServerOnly. The object may be the "server" part or, for a save of the older
// form, the whole user data, so keys that belong to the user data proper can stand beside the ones
// looked up here and are simply not asked for.
ServerOnlyRecord readServerOnly(JsonValue object) {
    ServerOnlyRecord kept;
    appendRecords(object[kMailbox], kept.mailbox, readDeliveryData);
    kept.mailSerial = object[kMailSerial].toInt32();
    // Tests for an array rather than for entries: an empty array still gives a list that exists
    // with no events, while a missing one leaves the optional empty, which means the list has not
    // been made yet.
    if (object[kEvents].isArray()) {
        kept.events.emplace();
        appendRecords(object[kEvents], *kept.events, [](JsonValue event) {
            // A timed event of an early save may lack its wait: an hour.
            return StoredEvent{readUserEvent(event), event[kEventInterval].toInt32(3600)};
        });
    }
    kept.usedCoupons = readTexts(object[kUsedCoupons]);
    kept.paidProofs = readTexts(object[kPaidProofs]);
    kept.paidOrders = readTexts(object[kPaidOrders]);
    kept.paidRuby = object[kPaidRuby].toInt32();
    kept.dungeonLosses = object[kDungeonLosses].toInt32();
    if (object[kInvasion].isObject()) {
        // emplace creates the record first and hands back a reference, so the reader fills it in
        // place. The other optional records below that have a reader of this kind are loaded the
        // same way.
        readInvasionDefenseStatus(object[kInvasion], kept.invasion.emplace());
    }
    kept.invasionsTaken = object[kInvasionsTaken].toInt32();
    kept.invasionDay = object[kInvasionDay].toInt32();
    // An object with an empty key counts as no session, so the player is loaded as logged out
    // instead of with a session that has no digest.
    if (const JsonValue session = object[kSession]; session.isObject() && !session["key"].toString().empty()) {
        // The values are given by position: digest, packet number, answer. The first and last are
        // both strings, so swapping those members in StoredSession would still compile and mix
        // them up.
        kept.session =
            StoredSession{session["key"].toString(), session["pktn"].toInt64(), session["answer"].toString()};
    }
    if (object[kBlackMarket].isObject()) {
        readBlackMarketSale(object[kBlackMarket], kept.blackMarket.emplace());
    }
    for (const JsonValue petNo : object[kPetsOwned]) {
        // Appended as saved, with no check for duplicates; keeping a number once is up to the code
        // that adds pets.
        kept.petsOwned.push_back(petNo.toInt32());
    }
    if (object[kGamble].isObject()) {
        readGambleData(object[kGamble], kept.gamble.emplace());
    }
    if (object[kSoulBatch].isObject()) {
        readSoulResultList(object[kSoulBatch], kept.soulBatch.emplace());
    }
    if (object[kSixSouls].isObject()) {
        readSixSoulStatus(object[kSixSouls], kept.sixSouls.emplace(), true);
    }
    appendRecords(object[kAchievements], kept.achievements.achievements, readAchievement);
    if (const JsonValue event = object[kFriendReturn]; event.isObject()) {
        FriendReturnRecord& record = kept.friendReturn.emplace();
        record.earlier = event["earlier"].toInt32();
        record.spent = event["spent"].toInt32();
        appendRecords(event["calls"], record.calls, [](JsonValue call) {
            // Also given by position, the id first and then the time, and so tied to the order of
            // members in FriendReturnRecord::Call.
            return FriendReturnRecord::Call{call["id"].toString(), call["at"].toInt64()};
        });
    }
    for (const JsonValue giftNo : object[kFriendGiftsTaken]) {
        kept.friendGiftsTaken.push_back(giftNo.toInt32());
    }
    kept.invitedIds = readTexts(object[kInvitedIds]);
    if (object[kGuild].isObject()) {
        // The guild is set only when an object was saved, since a guild that is present means the
        // player has applied to or belongs to one.
        kept.guild = readGuild(object[kGuild]);
    }
    kept.plunderRefreshTime = object[kPlunderRefreshTime].toInt32();
    appendRecords(object[kConvoyRaids], kept.convoyRaids, readPlunderDefenseData);
    kept.defenseSerial = object[kDefenseSerial].toInt32();
    kept.ruinSearchSlot = object[kRuinSearchSlot].toInt32();
    kept.ruinSearchTarget = object[kRuinSearchTarget].toInt32();
    kept.heavenRuinSearchSlot = object[kHeavenRuinSearchSlot].toInt32();
    kept.heavenRuinSearchTarget = object[kHeavenRuinSearchTarget].toInt32();
    return kept;
}

}  // namespace

// Hashes exactly key.size() bytes, so the view needs no terminating null. SHA-256 gives 32 bytes,
// hence a text of 64 characters. The same key always gives the same text, which is what lets a key
// be compared with a stored digest; another hash or upper-case digits would no longer match the
// sessions in existing saves.
std::string sessionKeyDigest(std::string_view key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(key.data(), key.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first: 0xA7 gives index 10, "a", and then index 7, "7".
        // Every byte yields two characters, so a small one such as 0x05 becomes "05" and keeps its
        // leading zero.
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0xF];
    }
    return text;
}

// Makes a fresh tree on each call and passes it to the caller, who must attach it to another tree,
// as writeSave does, or delete it.
cJSON* PlayerRecord::userDataAnswer() const {
    return writeUserData(game);
}

void applyUserDataAnswer(JsonValue userData, PlayerRecord& player) {
    applyUserData(userData, player.game);
    // Must follow applyUserData, because the order and the bag are worked out from the items just
    // loaded; called earlier it would work on the old ones.
    player.game.ownItemsChanged();
}

// The returned tree belongs to the caller. The subtrees added to it become its own, so a single
// cJSON_Delete of the save frees them all.
cJSON* writeSave(const PlayerRecord& player) {
    cJSON* save = cJSON_CreateObject();
    cJSON_AddStringToObject(save, "memberId", player.memberId.c_str());
    cJSON_AddNumberToObject(save, "userNo", player.userNo);
    cJSON_AddBoolToObject(save, "hasCharacter", player.hasCharacter);
    cJSON_AddItemToObject(save, "userData", player.userDataAnswer());
    cJSON_AddItemToObject(save, "server", writeServerOnly(player.serverOnly));
    cJSON* acts = cJSON_AddArrayToObject(save, "fixtureActs");
    for (const FixtureAct& act : player.fixtureActs) {
        cJSON* item = cJSON_CreateObject();
        cJSON_AddNumberToObject(item, "kind", act.kind);
        cJSON_AddNumberToObject(item, "fixture", act.fixture);
        // Both are full 64-bit values, and what the second one means is up to the act's area, so
        // they go as decimal texts that keep every digit.
        cJSON_AddStringToObject(item, "due", std::to_string(act.due).c_str());
        cJSON_AddStringToObject(item, "value", std::to_string(act.value).c_str());
        cJSON_AddItemToArray(acts, item);
    }
    return save;
}

// Rebuilds the player only after the checks pass, so a refused save never yields a half-filled
// record. The member id is taken from the argument, which by then equals the saved one.
std::optional<PlayerRecord> readSave(JsonValue save, const std::string& memberId) {
    const JsonValue userData = save["userData"];
    // A save of another member is refused even when it is otherwise complete, and so is one
    // without a user number. The number only has to exist here; its value is not judged.
    if (!save.isObject() || !userData.isObject() || save["memberId"].toString() != memberId ||
        !save["userNo"].exists()) {
        return std::nullopt;
    }
    PlayerRecord player;
    player.memberId = memberId;
    player.userNo = save["userNo"].toInt32();
    // Written as a JSON true or false and read as a number, so this relies on toInt32 giving
    // something other than 0 for true.
    player.hasCharacter = save["hasCharacter"].toInt32() != 0;
    applyUserDataAnswer(userData, player);
    // Without a "server" object the same keys are looked for in the user data: the mailbox then
    // comes from userData "mailbox" instead of server "mailbox". The next writeSave puts them
    // under "server", so a save changes to the newer form once it is written again.
    player.serverOnly = readServerOnly(save["server"].isObject() ? save["server"] : userData);
    for (JsonValue act : save["fixtureActs"]) {
        // Acts are restored in saved order and without regard to their due time, so one that came
        // due while the server was down is still in the list.
        player.fixtureActs.push_back({.kind = act["kind"].toInt32(),
                                      .fixture = act["fixture"].toInt32(),
                                      .due = act["due"].toInt64(),
                                      .value = act["value"].toInt64()});
    }
    return player;
}

}  // namespace server
