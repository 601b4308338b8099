/*
 * Ties the guild area's argument structs to the functions that build their screens. Each builder
 * is stored under the type of its argument, so calling code names only a struct from the scene
 * arguments and needs no screen class.
 */
#include "guild/GuildScenes.h"

#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/SceneTable.h"
#include "guild/GuildBossRaidLayer.h"
#include "guild/GuildChattingLayer.h"
#include "guild/GuildJoinApprovedLayer.h"
#include "guild/GuildJoinStateScene.h"
#include "guild/GuildJoinWaitScene.h"
#include "guild/GuildMainRootLayer.h"
#include "guild/GuildMakeScene.h"
#include "guild/GuildMemberLayer.h"
#include "guild/GuildSearchScene.h"
#include "guild/GuildShopRootLayer.h"
#include "guild/GuildWarLayer.h"

namespace guild {

// A new guild screen needs its own setBuilder call here, because the argument type is the only
// link between a request to open the screen and its class.
void registerScenes() {
    scenes::setBuilder<scenes::GuildMain>(
        [](const scenes::GuildMain& args) { return GuildMainRootLayer::scene(args); });
    scenes::setBuilder<scenes::GuildChatting>(
        [](const scenes::GuildChatting& args) { return GuildChattingLayer::scene(args); });
    // The argument stays unnamed where the screen takes nothing from it; its type alone selects
    // the builder.
    scenes::setBuilder<scenes::GuildJoinState>(
        [](const scenes::GuildJoinState&) { return GuildJoinStateScene::scene(); });
    scenes::setBuilder<scenes::GuildMember>([](const scenes::GuildMember&) { return GuildMemberLayer::scene(); });
    scenes::setBuilder<scenes::GuildJoinApproved>(
        [](const scenes::GuildJoinApproved&) { return GuildJoinApprovedLayer::scene(); });
    scenes::setBuilder<scenes::GuildMake>([](const scenes::GuildMake&) { return GuildMakeScene::scene(); });
    scenes::setBuilder<scenes::GuildSearch>([](const scenes::GuildSearch&) { return GuildSearchScene::scene(); });
    // The arguments are handed over for a uniform call, though GuildShopRootLayer::scene reads
    // nothing from them.
    scenes::setBuilder<scenes::GuildShop>(
        [](const scenes::GuildShop& args) { return GuildShopRootLayer::scene(args); });
    scenes::setBuilder<scenes::GuildWar>([](const scenes::GuildWar& args) { return GuildWarLayer::scene(args); });
    scenes::setBuilder<scenes::GuildBossRaid>(
        [](const scenes::GuildBossRaid& args) { return GuildBossRaidLayer::scene(args); });
    scenes::setBuilder<scenes::GuildJoinWait>([](const scenes::GuildJoinWait&) { return GuildJoinWaitScene::scene(); });
}

}  // namespace guild
