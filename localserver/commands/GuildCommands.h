// What the guild's battle commands take from its membership commands: the player's guild as a member sees it.
#pragma once

namespace server {

struct CommandContext;
struct StoredGuild;

// The player's guild when the player is a member of it (a starting member's copy is made at the first
// look); null for an applicant or a player without a guild.
StoredGuild* guildOfMember(CommandContext& context);

}  // namespace server
