#include "localserver/accounts/StartingMail.h"

#include <string>

#include "localserver/Json.h"
#include "localserver/PlayerStore.h"

namespace server {

void addMail(PlayerRecord& player, std::string_view message, std::int32_t type, std::int32_t code,
             std::int32_t amount) {
    cJSON* box = player.list(kMailboxKey);
    const std::int64_t serial = intAt(player.userData.get(), "mailserial", 0) + 1;
    setInt(player.userData.get(), "mailserial", serial);
    cJSON* entry = cJSON_CreateObject();
    setText(entry, "message", message);
    setText(entry, "source", "system");
    setText(entry, "status", "waiting");
    setInt(entry, "expiredTime", 0);
    setText(entry, "requestKey", "mail-" + std::to_string(player.userNo) + "-" + std::to_string(serial));
    setText(entry, "toPlayerKey", std::to_string(player.userNo));
    setText(entry, "postboxId", "system");
    setInt(entry, "itemAmount", amount);
    setInt(entry, "uuid", serial);
    setInt(entry, "usedTime", 0);
    setInt(entry, "readTime", 0);
    setText(entry, "toGameId", "solvane");
    setText(entry, "itemCode", std::to_string(type) + ":" + std::to_string(code));
    setText(entry, "metaData", "");
    setText(entry, "fromPlayerKey", "0");
    setText(entry, "fromGameId", "solvane");
    setInt(entry, "registTime", 0);
    setInt(entry, "limitation", 0);
    cJSON_AddItemToArray(box, entry);
    setInt(player.userData.get(), "dlc", cJSON_GetArraySize(box));
}

void addStartingMail(PlayerRecord& player, bool veteran) {
    addMail(player, "Welcome to the kingdom! Rubies to start your journey.", 5, 0, 50);
    addMail(player, "Energy potions for your first battles.", 1, 20001, 3);
    if (!veteran) {
        return;
    }
    addMail(player, "The treasury thanks you for your loyal service.", 6, 0, 20000);
    addMail(player, "Ore from the royal mines, for your smiths.", 1, 20072, 10);
    addMail(player, "A sword worthy of a veteran.", 1, 10000, 1);
    addMail(player, "Supplies for the long road: 120 energy potions.", 1, 20001, 120);
    addMail(player, "A hero has heard of you and waits in the pub.", 2, 29, 1);
    addMail(player, "Honour for your deeds at the border.", 9, 0, 300);
}

}  // namespace server
