/*
 * Fills a new account's mail box with system gifts. Entries go through addMail, which numbers them
 * from a per-player counter and refreshes the mail count the client's record carries.
 * addStartingMail queues the shared gifts first, then branches on the kind of account. The
 * player's userNo must be set beforehand, because it goes into the request key and the recipient.
 */
#include "localserver/accounts/StartingMail.h"

#include <string>

#include "localserver/PlayerStore.h"

namespace server {
namespace {

constexpr std::int32_t kFirstSoul = 90001;

}  // namespace

void addMail(PlayerRecord& player, std::string_view message, std::int32_t type, std::int32_t code,
             std::int32_t amount) {
    ServerOnlyRecord& kept = player.serverOnly;
    // The number comes from a running counter rather than the box's size, so a key is not reused
    // after entries leave. For user 12, serial 3 gives "mail-12-3".
    const std::int32_t serial = ++kept.mailSerial;
    kept.mailbox.push_back({
        .message = std::string(message),
        .source = "system",
        .status = "waiting",
        .requestKey = "mail-" + std::to_string(player.userNo) + "-" + std::to_string(serial),
        .toPlayerKey = std::to_string(player.userNo),
        .postboxId = "system",
        .itemAmount = amount,
        .uuid = serial,
        .toGameId = "solvane",
        .itemCode = std::to_string(type) + ":" + std::to_string(code),
        .fromPlayerKey = "0",
        .fromGameId = "solvane",
    });
    // Recounted from the whole box, whatever each entry's status, so it replaces an earlier value
    // instead of adding to it.
    player.game.dlc = static_cast<std::int32_t>(kept.mailbox.size());
}

void addStartingMail(PlayerRecord& player, bool veteran) {
    addMail(player, "Welcome to the kingdom! Rubies to start your journey.", 5, 0, 50);
    addMail(player, "Energy potions for your first battles.", 1, 20001, 3);
    if (!veteran) {
        // The souls' first use: the soul shop opens only after them, and no quest's reward is a soul.
        addMail(player, "A soul from Sage Tavin, for your first hero.", 1, kFirstSoul, 1);
        // A new player ends with three entries, the veteran with eight.
        return;
    }
    addMail(player, "The treasury thanks you for your loyal service.", 6, 0, 20000);
    addMail(player, "Stimulants from the royal alchemist, to awaken your heroes.", 1, 20072, 10);
    addMail(player, "A sword worthy of a veteran.", 1, 10000, 1);
    addMail(player, "Supplies for the long road: 120 energy potions.", 1, 20001, 120);
    addMail(player, "A hero has heard of you and waits in the pub.", 2, 29, 1);
    addMail(player, "Honour for your deeds at the border.", 9, 0, 300);
}

}  // namespace server
