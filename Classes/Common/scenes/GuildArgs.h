// The typed arguments of the guild screens. Opened through the table of scenes (SceneTable.h).
#pragma once

#include <cstdint>
#include <tuple>

#include "Common/scenes/SceneNo.h"

namespace scenes {

struct GuildMain {
    static constexpr Scene kScene = Scene::GuildMain;
    std::int32_t fromScene = -1;
    auto stackFields() { return std::tie(); }
};
// Without a guild, and with a join request waiting.
struct GuildJoinState {
    static constexpr Scene kScene = Scene::GuildJoinState;
    static constexpr bool kRebuiltAsVillage = true;  // pushed, but back navigation opens the village
    auto stackFields() { return std::tie(); }
};
struct GuildJoinWait {
    static constexpr Scene kScene = Scene::GuildJoinWait;
    static constexpr bool kRebuiltAsVillage = true;  // pushed, but back navigation opens the village
    auto stackFields() { return std::tie(); }
};
struct GuildShop {
    static constexpr Scene kScene = Scene::GuildShop;
    auto stackFields() { return std::tie(); }
};
struct GuildBossRaid {
    static constexpr Scene kScene = Scene::GuildBossRaid;
    static constexpr bool kRebuiltAsVillage = true;  // pushed, but back navigation opens the village
    std::int32_t fromScene = 0;
    auto stackFields() { return std::tie(fromScene); }
};
struct GuildWar {
    static constexpr Scene kScene = Scene::GuildWar;
    std::int32_t fromScene = 0;
    bool fromDoor = false;
    auto stackFields() { return std::tie(fromScene, fromDoor); }
};
struct GuildMember {
    static constexpr Scene kScene = Scene::GuildMember;
};
// The join approvals run under the member list's number; they name themselves 62 to the screens they open.
struct GuildJoinApproved {
    static constexpr Scene kScene = Scene::GuildMember;
    static constexpr Scene kFromNo = Scene::GuildJoinApprovedFrom;
};
struct GuildMake {
    static constexpr Scene kScene = Scene::GuildMake;
};
struct GuildSearch {
    static constexpr Scene kScene = Scene::GuildSearch;
};
// The board's way back is the record its opener pushed: {59}, {69, -1} or a dashboard's {91..94, 68}.
struct GuildChatting {
    static constexpr Scene kScene = Scene::GuildChatting;
    std::int32_t from = 0;  // 0 the hub and the guild-help dashboards, 69 the war, 91 or 93 a plunder dashboard
};

}  // namespace scenes
