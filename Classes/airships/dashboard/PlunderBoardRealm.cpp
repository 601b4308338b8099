/*
 * Describes the airship and heaven realms as four constant tables of texts, numbers and function
 * pointers, two for the plunder dashboards and two for the guild-help dashboards. A dashboard
 * calls through its table for requests, badge counts and scene changes, and so needs no branches
 * of its own for most differences. The functions keep no state: the player, the answer or the
 * board is passed in on each call. The two reward helpers at the top parse an answer, change the
 * player and return what is to be shown, in that order.
 */
#include "airships/dashboard/PlunderBoardRealm.h"

#include "Common/XBaseLayer.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "data/protocol/AirshipCommands.h"
#include "data/rules/Deliveries.h"
#include "data/rules/Plunder.h"
#include "data/state/UserGameInfo.h"
#include "network/commands/AirshipsNetwork.h"
#include "network/http/HttpPacket.h"

namespace realms {
namespace {

// Numbers by which a dashboard names itself as the origin in the arguments of scenes it opens. The
// help boards' chat buttons are an exception and pass 0.
constexpr int32_t kPlunderBoardNo = 91;
constexpr int32_t kHelpBoardNo = 92;
constexpr int32_t kHeavenPlunderBoardNo = 93;
constexpr int32_t kHeavenHelpBoardNo = 94;
// The chat board comes back to a dashboard through its record, whose argument says so.
constexpr int32_t kFromChat = 68;

std::optional<PlunderRewardLook> applyAirshipReward(xUserGameInfo& player, const HttpResponsePacket& answer) {
    AirshipsNetwork network;
    network.resposeDataPacketProcess(answer.json());
    const std::unique_ptr<xPlunderRuinRewardData> reward = network.getPlunderRuinReward();
    // Without a reward in the answer the player is left untouched and the caller gets nullopt, so
    // it can tell this from a reward of zero.
    if (!reward) {
        return std::nullopt;
    }
    // Gold and honor go straight into the player's own record, so calling this twice for one
    // answer would add them twice.
    rules::applyPlunderRuinReward(player.ui, reward->m_nRewardGold, reward->m_nRewardHonor);
    return plunderRewardLook(*reward);
}

std::optional<PlunderRewardLook> applyHeavenReward(xUserGameInfo& player, const HttpResponsePacket& answer) {
    AirshipsNetwork network;
    network.resposeDataPacketProcess(answer.json());
    // The heaven answer holds a list of gifts instead of the gold and honor pair, so it has its
    // own getter and is applied to the whole player object rather than to player.ui alone.
    const std::unique_ptr<xHeavenPlunderRuinRewardListData> reward = network.getHeavenPlunderRuinReward();
    if (!reward) {
        return std::nullopt;
    }
    rules::addHeavenGifts(player, reward->m_arrGift);
    return plunderRewardLook(*reward);
}

}  // namespace

const PlunderBoardRealm& airshipPlunderBoard() {
    // Built on the first call and then shared, so the returned reference stays good for as long as
    // the program runs normally. The lambdas must stay without captures, since only those convert
    // to the plain function pointers of the struct. The initialisers have to follow the order of
    // the struct's fields. Ten slots at four to a page make three pages, the last with two slots.
    static const PlunderBoardRealm realm{
        .stackNo = Scene::PlunderDashBoard,
        .slotCount = 10,
        .listTag = "RequestPlunderRuin",
        .listRequest = [] { return AirshipsNetwork{}.getRequestPlunderRuinInfoList(); },
        .rewardTag = "RequestPlunderRuinReward",
        .rewardRequest = [](int32_t slotNo) { return AirshipsNetwork{}.getRequestPlunderRuinReward(slotNo); },
        .rewardKey = "rgd",
        .slots = [](const xUserGameInfo& player) { return player.plunderRuinSlots; },
        .clearSlots = [](xUserGameInfo& player) { player.plunderRuinSlots.clear(); },
        .freeSlot = [](xUserGameInfo& player,
                       int32_t slotNo) { rules::freePlunderSlot(player.plunderRuinSlots, slotNo); },
        .readyCount = [](const xUserGameInfo& player, int32_t now) { return player.getPlunderEnableCnt(now); },
        .applyReward = applyAirshipReward,
        .ruinIcon = "Airships/ruin_plunder_icon_%d.png",
        .blankIcon = "Airships/ruin_plunder_icon_blank.png",
        .ownTabText = "plunderdashboardscene_000",
        .levelText = "plunderdashboardscene_001",
        .helpTabText = "common_202",
        .helpCoolDown = &xUserInfo::rht,
        .coolDownText = "common_223",
        .noGuildText = "common_222",
        .openHelpBoard = [](XBaseLayer& board) { board.openScene(scenes::GuildHelpDashBoard{.fromScene = 0}, 0); },
        .openRuinPlunder =
            [](XBaseLayer& board, int32_t slotNo) {
                board.openScene(scenes::RuinPlunder{.fromScene = kPlunderBoardNo, .slotNo = slotNo});
            },
        .openMap =
            [](XBaseLayer& board, bool fromChat) {
                // A return from chat makes the map ask for its list again; any other way of
                // closing passes false.
                board.openScene(scenes::Explore{.fromScene = kPlunderBoardNo, .requestList = fromChat});
            },
        .reenter =
            [](XBaseLayer& board, int32_t page) {
                // Opens the same dashboard anew and hands over the page, so the player's place in
                // the slots is not lost. Slots are not asked for again, as refresh is false.
                board.openScene(scenes::PlunderDashBoard{.fromScene = kPlunderBoardNo, .refresh = false, .page = page},
                                0);
            },
        .openChat =
            [](XBaseLayer& board) {
                // The return record is pushed before the chat opens, and it carries kFromChat in
                // place of a board number. That value is how the dashboard later knows where it
                // was reopened from.
                board.pushReturn(scenes::PlunderDashBoard{.fromScene = kFromChat});
                board.openScene(scenes::GuildChatting{.from = kPlunderBoardNo});
            },
    };
    return realm;
}

const HelpBoardRealm& airshipHelpBoard() {
    // The help realm's plunder tab and own tab use the same two texts as the plunder realm's own
    // tab and help tab, in swapped roles. The badge also uses the same count, so both screens show
    // the same number for the same moment.
    static const HelpBoardRealm realm{
        .stackNo = Scene::GuildHelpDashBoard,
        .listTag = "RequestGuildHelpInfoList",
        .listRequest = [] { return AirshipsNetwork{}.getRequestRuinHelpList(); },
        .listCommand = protocol::kRuinHelpList,
        .readyCount = [](const xUserGameInfo& player, int32_t now) { return player.getPlunderEnableCnt(now); },
        .plunderTabText = "plunderdashboardscene_000",
        .ownTabText = "common_202",
        .secondColumn = "common_217",
        .openPlunderBoard =
            [](XBaseLayer& board) {
                // The tab opens the plunder board at its first page, since this screen does not
                // know which page was shown there before.
                board.openScene(scenes::PlunderDashBoard{.fromScene = kHelpBoardNo, .refresh = false, .page = 0}, 0);
            },
        .openRuinHelp = [](XBaseLayer& board,
                           int32_t memberUserNo) { board.openScene(scenes::RuinHelp{.memberUserNo = memberUserNo}); },
        .openMap =
            [](XBaseLayer& board, bool fromChat) {
                board.openScene(scenes::Explore{.fromScene = kHelpBoardNo, .requestList = fromChat});
            },
        .openChat =
            [](XBaseLayer& board) {
                // The way back, traced: the record holds 68, the reopened help board gets it as
                // its from value, its close button then calls openMap with fromChat true, and
                // Explore opens with requestList true.
                board.pushReturn(scenes::GuildHelpDashBoard{.fromScene = kFromChat});
                board.openScene(scenes::GuildChatting{.from = 0});
            },
    };
    return realm;
}

const PlunderBoardRealm& heavenPlunderBoard() {
    // Same shape as the airship table with the heaven's slots, requests, art and texts. Eight
    // slots fill exactly two pages. The reward key differs as well, because it names a part of
    // this realm's own answer format and has to change together with applyHeavenReward.
    static const PlunderBoardRealm realm{
        .stackNo = Scene::HeavenPlunderDashBoard,
        .slotCount = 8,
        .listTag = "RequestHeavenPlunderRuin",
        .listRequest = [] { return AirshipsNetwork{}.getRequestHeavenPlunderRuinInfoList(); },
        .rewardTag = "RequestHeavenPlunderRuinReward",
        .rewardRequest = [](int32_t slotNo) { return AirshipsNetwork{}.getRequestHeavenPlunderRuinReward(slotNo); },
        .rewardKey = "rl",
        .slots =
            [](const xUserGameInfo& player) {
                // The heaven slots are kept in a container of their own, so each one is converted
                // into the shared layout. The result is a snapshot: changing it does not change
                // the player, which is why clearing and freeing have separate functions that work
                // on the stored slots.
                return std::vector<xPlunderRuinInfoData>(player.heavenPlunderRuinSlots.begin(),
                                                         player.heavenPlunderRuinSlots.end());
            },
        .clearSlots = [](xUserGameInfo& player) { player.heavenPlunderRuinSlots.clear(); },
        .freeSlot = [](xUserGameInfo& player,
                       int32_t slotNo) { rules::freePlunderSlot(player.heavenPlunderRuinSlots, slotNo); },
        .readyCount = [](const xUserGameInfo& player, int32_t now) { return player.getHeavenPlunderEnableCnt(now); },
        .applyReward = applyHeavenReward,
        .ruinIcon = "Airships/ruin_heaven_plunder_icon_%d.png",
        .blankIcon = "Airships/ruin_heaven_plunder_icon_blank.png",
        .ownTabText = "heavenplunderdashboardscene_000",
        .levelText = "heavenplunderdashboardscene_001",
        .helpTabText = "common_215",
        .helpCoolDown = &xUserInfo::hrht,
        .coolDownText = "common_253",
        .noGuildText = "common_252",
        .openHelpBoard =
            [](XBaseLayer& board) {
                board.openScene(scenes::HeavenGuildHelpDashBoard{.fromScene = kHeavenPlunderBoardNo}, 0);
            },
        .openRuinPlunder =
            [](XBaseLayer& board, int32_t slotNo) {
                board.openScene(scenes::HeavenRuinPlunder{.fromScene = kHeavenPlunderBoardNo, .slotNo = slotNo});
            },
        .openMap =
            [](XBaseLayer& board, bool fromChat) {
                // The heaven map calls its flag refresh where the airship map says requestList;
                // both are fed from the same fromChat value.
                board.openScene(scenes::HeavenExplore{.fromScene = kHeavenPlunderBoardNo, .refresh = fromChat});
            },
        .reenter =
            [](XBaseLayer& board, int32_t page) {
                // Keeps the page like the airship version, but must name the heaven scene, or the
                // player would change realms by reentering.
                board.openScene(
                    scenes::HeavenPlunderDashBoard{.fromScene = kHeavenPlunderBoardNo, .refresh = false, .page = page},
                    0);
            },
        .openChat =
            [](XBaseLayer& board) {
                // The record must name this realm's board, because the chat scene opened next is
                // the same type for both realms.
                board.pushReturn(scenes::HeavenPlunderDashBoard{.fromScene = kFromChat});
                board.openScene(scenes::GuildChatting{.from = kHeavenPlunderBoardNo});
            },
    };
    return realm;
}

const HelpBoardRealm& heavenHelpBoard() {
    // The listCommand matters beyond the request: the help dashboard compares it with
    // kHeavenRuinHelpList to choose the getter that reads the answer. With the airship command
    // here the heaven list would be looked for in the wrong place.
    static const HelpBoardRealm realm{
        .stackNo = Scene::HeavenGuildHelpDashBoard,
        .listTag = "RequestHeavenGuildHelpInfoList",
        .listRequest = [] { return AirshipsNetwork{}.getRequestHeavenRuinHelpList(); },
        .listCommand = protocol::kHeavenRuinHelpList,
        .readyCount = [](const xUserGameInfo& player, int32_t now) { return player.getHeavenPlunderEnableCnt(now); },
        .plunderTabText = "heavenplunderdashboardscene_000",
        .ownTabText = "common_215",
        .secondColumn = "common_251",
        .openPlunderBoard =
            [](XBaseLayer& board) {
                board.openScene(
                    scenes::HeavenPlunderDashBoard{.fromScene = kHeavenHelpBoardNo, .refresh = false, .page = 0}, 0);
            },
        .openRuinHelp =
            [](XBaseLayer& board, int32_t memberUserNo) {
                // Only the member's user number is passed on; unlike the map and plunder scenes,
                // this one is given no origin.
                board.openScene(scenes::HeavenRuinHelp{.memberUserNo = memberUserNo});
            },
        .openMap =
            [](XBaseLayer& board, bool fromChat) {
                board.openScene(scenes::HeavenExplore{.fromScene = kHeavenHelpBoardNo, .refresh = fromChat});
            },
        .openChat =
            [](XBaseLayer& board) {
                // As on the other boards, the record goes onto the stack first and the chat opens
                // second, so that leaving the chat leads back to the heaven help board.
                board.pushReturn(scenes::HeavenGuildHelpDashBoard{.fromScene = kFromChat});
                board.openScene(scenes::GuildChatting{.from = 0});
            },
    };
    return realm;
}

}  // namespace realms
