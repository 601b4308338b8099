// What the plunder dashboard needs of a realm: its stack number and slots, its list and reward requests, how
// its slots are read, freed and counted, how a claimed reward is applied and shown, its art and texts, its
// guild-help cool-down and where its buttons lead. Both realms are described here: the airships' and the
// heaven's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/scenes/SceneNo.h"
#include "airships/dashboard/PlunderRewardPopup.h"
#include "data/state/OwnRecords.h"

class XBaseLayer;
class xUserGameInfo;
struct HttpResponsePacket;
struct xUserInfo;

struct PlunderBoardRealm {
    Scene stackNo;          // the dashboard's number in back-stack records
    int32_t slotCount = 0;  // slots shown, four to a page

    const char* listTag;
    std::string (*listRequest)();
    const char* rewardTag;
    std::string (*rewardRequest)(int32_t slotNo);
    // The key a reward answer cannot go without: a claim answered without it is a server failure.
    const char* rewardKey;

    // The player's slots in the shared layout, emptying them before a fresh list, the claim's freeing of a
    // slot, and the slots that are free or whose time is up (the badge).
    std::vector<xPlunderRuinInfoData> (*slots)(const xUserGameInfo& player);
    void (*clearSlots)(xUserGameInfo& player);
    void (*freeSlot)(xUserGameInfo& player, int32_t slotNo);
    int32_t (*readyCount)(const xUserGameInfo& player, int32_t now);
    // Reads the reward answer, adds the reward to the player at once and returns what the popup shows; none
    // when the answer holds no reward.
    std::optional<PlunderRewardLook> (*applyReward)(xUserGameInfo& player, const HttpResponsePacket& answer);

    const char* ruinIcon;   // with the ruin number
    const char* blankIcon;  // the enable row's
    const char* ownTabText;
    const char* levelText;  // with the ruin level
    const char* helpTabText;
    int32_t xUserInfo::*helpCoolDown;
    const char* coolDownText;  // the guild-help tab while the cool-down runs
    const char* noGuildText;   // the guild-help tab outside a guild

    // Where the buttons lead; each opens its screen on the layer.
    void (*openHelpBoard)(XBaseLayer& board);
    void (*openRuinPlunder)(XBaseLayer& board, int32_t slotNo);
    void (*openMap)(XBaseLayer& board, bool fromChat);
    void (*reenter)(XBaseLayer& board, int32_t page);
    // Pushes the record that brings the chat board back here (its argument 2 is 68), then opens the board.
    void (*openChat)(XBaseLayer& board);
};

// What the guild-help dashboard needs of a realm.
struct HelpBoardRealm {
    Scene stackNo;
    const char* listTag;
    std::string (*listRequest)();
    int32_t listCommand;
    int32_t (*readyCount)(const xUserGameInfo& player, int32_t now);  // the plunder slots' badge
    const char* plunderTabText;
    const char* ownTabText;
    const char* secondColumn;
    void (*openPlunderBoard)(XBaseLayer& board);
    void (*openRuinHelp)(XBaseLayer& board, int32_t memberUserNo);
    void (*openMap)(XBaseLayer& board, bool fromChat);
    void (*openChat)(XBaseLayer& board);
};

namespace realms {
const PlunderBoardRealm& airshipPlunderBoard();
const HelpBoardRealm& airshipHelpBoard();
const PlunderBoardRealm& heavenPlunderBoard();
const HelpBoardRealm& heavenHelpBoard();
}  // namespace realms
