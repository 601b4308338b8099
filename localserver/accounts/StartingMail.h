// The mail that waits for a member's new player: a welcome for everyone, a first soul for a new player, and for
// the veteran two pages of gifts of every kind, among them a stack of supplies that a full bag refuses.
#pragma once

#include <cstdint>
#include <string_view>

namespace server {

class PlayerRecord;

// Adds an entry to the player's mail box ("type:code" as the entry's item code) and counts it in "dlc".
void addMail(PlayerRecord& player, std::string_view message, std::int32_t type, std::int32_t code, std::int32_t amount);

void addStartingMail(PlayerRecord& player, bool veteran);

}  // namespace server
