// The guild screens: the hub of a member of a guild of six inside a war window, and without a guild number;
// the board with entries and with a barred word refused; the join-or-found notice, the join wait and its
// question, the founding and its question, the search with a page of guilds; the member list as its master,
// with a promotion's question, and the join approvals; the market, with goods that it does not sell below their
// level. Each screen's request is held and its answer given by hand.
#include <string>

#include "Tour.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "guild/GuildBossRaidLayer.h"
#include "guild/GuildChattingLayer.h"
#include "guild/GuildJoinApprovedLayer.h"
#include "guild/GuildJoinWaitScene.h"
#include "guild/GuildMainRootLayer.h"
#include "guild/GuildMakeScene.h"
#include "guild/GuildMemberLayer.h"
#include "guild/GuildSearchScene.h"
#include "guild/GuildShopRootLayer.h"
#include "guild/GuildWarAttackPopup.h"
#include "guild/GuildWarLayer.h"
#include "network/ServerClock.h"
#include "network/commands/CombatNetwork.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

// The player's own guild number. The first guild in the search answer carries the same 7001, while
// the war and war log answers use 7101 for the opposing guild.
constexpr int32_t kGuildNo = 7001;

// Writes both records that hold the membership, the player's and the guild's, with the same number
// and name. Rows call it before they build the scene. The role passed in is 1 for an applicant, 2
// for a plain member and 9 for the master, in step with the roles in memberRows.
void putMember(int32_t role) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.gno = kGuildNo;
    player.ui.gnm = "Ember Vale";
    player.ui.grole = role;
    xGuildInfoData& guild = *ex_pGuildInfoData;
    // Clears the whole record first, so a field not set below falls back to its default and does
    // not keep a value from a row run earlier.
    guild = {};
    guild.gno = kGuildNo;
    guild.nm = "Ember Vale";
    guild.mnm = "Rowan";
    guild.ms = 6;
    guild.medal = 1200;
    guild.gawc = 14;
    guild.gdlc = 5;
    guild.icon = 3;
    // The window's ends are 32-bit seconds on the server-adjusted clock. An hour is taken off for
    // dst and added for det, so the present moment sits in the middle of the window however long a
    // picture takes.
    const int32_t now = static_cast<int32_t>(time_error_adjustment());
    guild.dst = now - 3600;
    guild.det = now + 3600;
}

// A member of level 30 with medals and ruby to spend, whose bag has room.
void putShopper() {
    // Comes first to give the player a guild. A row that wants another level changes mhlv after
    // calling putShopper, because the call sets it back to 30.
    putMember(2);
    xUserInfo& ui = ex_pUserGameInfo->ui;
    ui.mhlv = 30;
    ui.medal = 240;
    ui.rb = 50;
    ui.osc = 40;
}

// Opens the market without holding the client or handing over an answer, unlike openHeld. The half
// second lets the scene change take effect before the running layer is looked up. The result can
// be null, so callers that use it test it.
GuildShopRootLayer* openMarket(pictures::Stage& stage) {
    eng::Director::instance().replaceScene(scenes::build(scenes::GuildShop{}));
    stage.run(0.5);
    return runningRootLayer<GuildShopRootLayer>();
}

// The hub's version of openMarket, for rows that go on to press a button or hand the hub an
// answer. The player and guild records must be filled before the call.
GuildMainRootLayer* openHub(pictures::Stage& stage) {
    eng::Director::instance().replaceScene(scenes::build(scenes::GuildMain{.fromScene = -1}));
    stage.run(0.5);
    return runningRootLayer<GuildMainRootLayer>();
}

// Opens a screen whose opening request is held, hands it the answer and lets it show.
template <typename Screen, typename Args>
Screen* openHeld(pictures::Stage& stage, const Args& args, const char* tag = nullptr, int command = 0,
                 const std::string& rd = {}) {
    // The hold has to be on before the scene is replaced, as the screen asks for its data while
    // opening. The half second gives it time to queue that request. The queue is then released
    // with the hold still on, and the hold is lifted last.
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    client.setHeld(true);
    eng::Director::instance().replaceScene(scenes::build(args));
    stage.run(0.5);
    client.releaseAllRequestQueue();
    client.setHeld(false);
    Screen* screen = runningRootLayer<Screen>();
    // With a null tag no answer is handed over, and command and rd go unused. The screen then
    // shows as it looks while it still waits.
    if (screen && tag) {
        // The packet lives only to the end of this block. The handler is called directly and does
        // its reading before it returns, just as it would with an answer from the network.
        HttpResponsePacket packet = testing_support::handedAnswer(tag, command, rd);
        screen->onHttpRequestCompleted(&client, &packet);
    }
    stage.run(0.7);
    return screen;
}

// Builds five board entries, newest first. For i = 0 the entry is cn 9, uno 900004, ten minutes
// old; for i = 4 it is cn 5, uno 900008, and 600 * 5 * 5 = 15000 seconds old. The squared step
// spreads the ages from minutes to hours.
std::string boardEntries() {
    const int32_t now = static_cast<int32_t>(time_error_adjustment());
    std::string rd = R"({"list":[)";
    const char* const writers[] = {"Brisa", "Isolde", "Rowan", "Nyx", "Halvard"};
    const char* const messages[] = {"Who is up for the boss raid?", "War windows are at noon and eight.",
                                    "Welcome to Ember Vale. Be kind, fight hard.", "Gate two needs defenders.",
                                    "Good fights today, everyone."};
    // The count must match both arrays. Their texts go into the JSON unescaped, so they have to
    // stay free of quotes and backslashes.
    for (int i = 0; i < 5; ++i) {
        // The comma goes before each entry but the first, which keeps the list valid JSON. The
        // digit i + 4 is joined as text to 90000, so i = 2 gives 900006.
        rd += std::string(i ? "," : "") + R"({"cn":)" + std::to_string(9 - i) + R"(,"uno":90000)" +
              std::to_string(i + 4) + R"(,"um":")" + writers[i] + R"(","cmt":")" + messages[i] + R"(","rtm":)" +
              std::to_string(now - 600 * (i + 1) * (i + 1)) + "}";
    }
    return rd + "]}";
}

// Builds the member answer shared by the member list and the approvals. The order matters to
// callers that pick a row by its place: the player is 0, Isolde 1, Brisa 2, Halvard 3, Nyx 4, then
// the two applicants.
std::string memberRows(bool withApplicants) {
    // The player's row takes the live number and name, so the screen can tell which row is the
    // player's own. Its role is fixed at 9, which is why the rows using it call putMember(9).
    const int32_t self = ex_pUserGameInfo->uno;
    std::string rd = R"({"list":[)";
    rd += R"({"uno":)" + std::to_string(self) + R"(,"mhn":1,"role":9,"um":")" + ex_pUserGameInfo->ui.um +
          R"(","tct":12,"dct":0,"lctt":0,"jtm":0,"rk":40})";
    rd += R"(,{"uno":900005,"mhn":2,"role":8,"um":"Isolde","tct":9,"dct":0,"lctt":0,"jtm":0,"rk":77})";
    rd += R"(,{"uno":900007,"mhn":4,"role":2,"um":"Brisa","tct":4,"dct":0,"lctt":0,"jtm":0,"rk":151})";
    rd += R"(,{"uno":900008,"mhn":1,"role":2,"um":"Halvard","tct":7,"dct":0,"lctt":0,"jtm":0,"rk":5188})";
    rd += R"(,{"uno":900009,"mhn":5,"role":2,"um":"Nyx","tct":2,"dct":0,"lctt":0,"jtm":0,"rk":0})";
    // Applicants come in the same list as members and differ by role 1.
    if (withApplicants) {
        rd += R"(,{"uno":900010,"mhn":2,"role":1,"um":"Oona","tct":0,"dct":0,"lctt":0,"jtm":0,"rk":373})";
        rd += R"(,{"uno":900001,"mhn":1,"role":1,"um":"Pip","tct":0,"dct":0,"lctt":0,"jtm":0,"rk":40})";
    }
    return rd + "]}";
}

// A war status: Thornwall's castle with gate 0 taken, one defender of gate 2 beaten, an empty place, and a war
// that runs for `runsFor` seconds more (in the past when negative).
std::string warStatus(int runsFor) {
    // The clock is read when the string is built, which is before the screen opens. The half
    // second or so until the answer is handed over is small beside the 600 and 1800 seconds used
    // here.
    const int32_t now = static_cast<int32_t>(time_error_adjustment());
    const std::string end = std::to_string(now + runsFor);
    // Writes one defender. An hpr of 0 marks a beaten one, and uno 0 with an empty name marks an
    // empty place.
    const auto keeper = [](int uno, const char* name, int hero, int hpr) {
        return R"({"uno":)" + std::to_string(uno) + R"(,"um":")" + name + R"(","mhn":)" + std::to_string(hero) +
               R"(,"hpr":)" + std::to_string(hpr) + "}";
    };
    // In tgkl the position inside each inner list is the gate, not the list itself. Gate 0 is
    // Garrick, Maelis and Torvin, all at 0, hence taken. Gate 1 is Quenna, Hesper and the empty
    // place. Gate 2 is Dagny, beaten, with Ulric and Faelan. The log texts count gates from 1.
    return R"({"result":1,"gwad":{"tgno":7101,"tgnm":"Thornwall","rmedal":120,"plmedal":5,"blmedal":20,"gwst":)" +
           std::to_string(now - 600) + R"(,"gwet":)" + end + R"(,"bwr":0,"icon":4,"tgkl":[[)" +
           keeper(900101, "Garrick", 1, 0) + "," + keeper(900104, "Quenna", 4, 100) + "," +
           keeper(900107, "Dagny", 1, 0) + "],[" + keeper(900102, "Maelis", 2, 0) + "," +
           keeper(900105, "Hesper", 5, 65) + "," + keeper(900108, "Ulric", 2, 100) + "],[" +
           keeper(900103, "Torvin", 3, 0) + "," + keeper(0, "", 0, 0) + "," + keeper(900109, "Faelan", 3, 100) +
           R"(]],"vs":0,"log":["Ada beat Garrick at gate 1.","Garrick was held off gate 2.",)"
           R"("Ada lost to Quenna at gate 2.","Ada beat Maelis at gate 1.","Ada beat Torvin at gate 1.",)"
           R"("Garrick broke our gate 3."],"rac":2}})";
}

// The two variants differ only in nrt: ten seconds ago when the fight is open, seven minutes ahead
// when it is not.
std::string bossStatus(bool fight) {
    const int32_t now = static_cast<int32_t>(time_error_adjustment());
    // Hit points and damage are sent as strings, since 4500000000 does not fit in 32 bits. The
    // player's own standing, mydrk 4 with 88000, repeats the fourth entry of dealrank, and the two
    // must be changed together.
    return R"({"gbrd":{"lv":3,"maxhp":"4500000000","hp":"1234567890","mydrk":4,"mydeal":"88000",)"
           R"("dealrank":[{"drk":1,"unm":"Rowan","deal":"910000"},{"drk":2,"unm":"Isolde","deal":"640000"},)"
           R"({"drk":3,"unm":"Corwin","deal":"420000"},{"drk":4,"unm":"Ayla","deal":"88000"},)"
           R"({"drk":5,"unm":"Brisa","deal":"61000"},{"drk":6,"unm":"Halvard","deal":"30000"},)"
           R"({"drk":7,"unm":"Nyx","deal":"1200"}],"brr":0,"bcr":0,"nrt":)" +
           std::to_string(fight ? now - 10 : now + 420) + R"(,"rcnt":2,"drrc":2}})";
}

// Accepts null, so callers can pass a button lookup straight in. A missing button is skipped and
// the time still runs, so the picture then shows the screen as it was before the press.
void press(ButtonSet::Button* button, pictures::Stage& stage) {
    if (button) {
        testing_support::pressButton(*button);
    }
    stage.run(0.3);
}

// Each row has a name, the steps that lead to its picture and, for some, the scene it stands for.
// The steps run only when a stage is passed to them, so the player data and the clock are read at
// that moment and not when the table is built. A row sets up the state it relies on before opening
// its screen.
const tour::Rows guildRows({
    {"guild_hub",
     [](pictures::Stage& stage) {
         putMember(2);
         eng::Director::instance().replaceScene(scenes::build(scenes::GuildMain{.fromScene = -1}));
         stage.run(0.5);
     },
     Scene::GuildMain},
    {"guild_medal_share",
     [](pictures::Stage& stage) {
         putMember(2);
         // Zero lies before the start of the window, so the share of this window counts as not yet
         // taken when the button is pressed.
         ex_pUserGameInfo->ui.gmdst = 0;
         if (GuildMainRootLayer* hub = openHub(stage)) {
             press(hub->button(GuildMainRootLayer::kMedalTag), stage);
         }
     }},
    {"guild_medal_share_taken",
     [](pictures::Stage& stage) {
         putMember(2);
         // One minute after the window's start, which is 59 minutes ago, so the share counts as
         // taken within the present window. It reads dst, so it must follow putMember.
         ex_pUserGameInfo->ui.gmdst = ex_pGuildInfoData->dst + 60;
         if (GuildMainRootLayer* hub = openHub(stage)) {
             press(hub->button(GuildMainRootLayer::kMedalTag), stage);
         }
     }},
    {"guild_market",
     [](pictures::Stage& stage) {
         putShopper();
         openMarket(stage);
     },
     Scene::GuildShop},
    {"guild_market_locked_page",
     [](pictures::Stage& stage) {
         putShopper();
         // At level 4 the honour on the second page asks for level 5.
         ex_pUserGameInfo->ui.mhlv = 4;
         if (GuildShopRootLayer* market = openMarket(stage)) {
             // Pages count from 0, so this is the second one. The half second lets the page settle
             // before its goods is touched.
             market->pager()->moveToPage(1);
             stage.run(0.5);
             market->marketIconButtonTouched(12);
             stage.run(0.3);
         }
     }},
    {"guild_market_unsold_level",
     [](pictures::Stage& stage) {
         putShopper();
         // The third goods becomes leather, which this market does not sell: its level note still shows.
         ex_pUserGameInfo->ui.mhlv = 12;
         // Position 2 is the third goods. The change is made in the shared table, so it has to
         // come before the market is opened and builds its icons from it.
         if (GuildMarketGoodsTemplate* goods = ex_pTemplateData->block<GuildMarketGoodsTemplate>().at(2)) {
             goods->giftprimaryno = 20012;
         }
         if (GuildShopRootLayer* market = openMarket(stage)) {
             market->marketIconButtonTouched(2);
             stage.run(0.3);
         }
     }},
    {"guild_market_lock",
     [](pictures::Stage& stage) {
         putShopper();
         const int32_t now = static_cast<int32_t>(time_error_adjustment());
         // Replaces the whole list of purchases with one record, whose gmpno comes to 120001 and
         // whose npt lies seven minutes ahead. It must be in place before the market opens.
         ex_pUserGameInfo->guildMarketPurchases = {{.gmpno = 100000 + 20001, .npt = now + 420}};
         openMarket(stage);
     }},
    {"guild_market_question",
     [](pictures::Stage& stage) {
         putShopper();
         if (GuildShopRootLayer* market = openMarket(stage)) {
             press(market->button(GuildShopRootLayer::kBuyDoubleTag), stage);
         }
     }},
    {"guild_war",
     [](pictures::Stage& stage) {
         putMember(2);
         // The opening answer is recognised by kStatusTag. The status runs for another half hour,
         // so the war shows as going on.
         openHeld<GuildWarLayer>(stage, scenes::GuildWar{.fromScene = 59}, GuildWarLayer::kStatusTag, 2051,
                                 warStatus(1800));
     },
     Scene::GuildWar},
    {"guild_war_over",
     [](pictures::Stage& stage) {
         putMember(2);
         // The same castle, but the end lies ten minutes in the past.
         openHeld<GuildWarLayer>(stage, scenes::GuildWar{.fromScene = 59}, GuildWarLayer::kStatusTag, 2051,
                                 warStatus(-600));
     }},
    {"guild_war_no_opponent",
     [](pictures::Stage& stage) {
         putMember(2);
         // A result of 3 comes alone, with no gwad block, so the screen has to show itself without
         // any castle data.
         openHeld<GuildWarLayer>(stage, scenes::GuildWar{.fromScene = 59}, GuildWarLayer::kStatusTag, 2051,
                                 R"({"result":3})");
     }},
    {"guild_war_attack",
     [](pictures::Stage& stage) {
         putMember(2);
         ex_pUserGameInfo->ui.rb = 50;
         if (GuildWarLayer* war = openHeld<GuildWarLayer>(stage, scenes::GuildWar{.fromScene = 59},
                                                          GuildWarLayer::kStatusTag, 2051, warStatus(1800))) {
             // Gate 2's touch asks for the status again; the answer is handed over.
             XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
             // openHeld has already lifted its hold, so the client is held again before the touch
             // sends a second request.
             client.setHeld(true);
             // Gates count from 0 here, so 1 is the gate the log texts call gate 2.
             war->gateTouched(1);
             client.releaseAllRequestQueue();
             client.setHeld(false);
             // The command is 2051, as for the opening status. Only the tag tells the screen that
             // this answer belongs to a touched gate and should lead on to the attack popup.
             HttpResponsePacket packet =
                 testing_support::handedAnswer(GuildWarLayer::kDoorStatusTag, 2051, warStatus(1800));
             war->onHttpRequestCompleted(&client, &packet);
             stage.run(0.8);
         }
     }},
    {"guild_war_attack_question",
     [](pictures::Stage& stage) {
         putMember(2);
         ex_pUserGameInfo->ui.rb = 50;
         if (GuildWarLayer* war = openHeld<GuildWarLayer>(stage, scenes::GuildWar{.fromScene = 59},
                                                          GuildWarLayer::kStatusTag, 2051, warStatus(1800))) {
             // Takes a shorter way to the popup than the row above: the answer is read by a
             // CombatNetwork of its own and applied directly. No gate is touched and no request
             // made, so no hold is needed.
             CombatNetwork network;
             HttpResponsePacket packet =
                 testing_support::handedAnswer(GuildWarLayer::kDoorStatusTag, 2051, warStatus(1800));
             network.resposeDataPacketProcess(packet.json());
             if (const auto read = network.getGuildWarStatus()) {
                 // The popup is looked up only after the status is applied and some time has run,
                 // because it does not exist before that.
                 war->applyStatus(*read, true);
                 stage.run(0.3);
                 if (GuildWarAttackPopup* popup = war->attackPopup()) {
                     press(popup->button(GuildWarAttackPopup::kBuffTag), stage);
                 }
             }
         }
     }},
    {"guild_boss_raid",
     [](pictures::Stage& stage) {
         putMember(2);
         openHeld<GuildBossRaidLayer>(stage, scenes::GuildBossRaid{}, GuildBossRaidLayer::kStatusTag, 2040,
                                      bossStatus(true));
     },
     Scene::GuildBossRaid},
    {"guild_boss_raid_waiting",
     [](pictures::Stage& stage) {
         putMember(2);
         openHeld<GuildBossRaidLayer>(stage, scenes::GuildBossRaid{}, GuildBossRaidLayer::kStatusTag, 2040,
                                      bossStatus(false));
     }},
    {"guild_boss_raid_reward",
     [](pictures::Stage& stage) {
         putMember(2);
         if (GuildBossRaidLayer* raid = openHeld<GuildBossRaidLayer>(
                 stage, scenes::GuildBossRaid{}, GuildBossRaidLayer::kStatusTag, 2040, bossStatus(true))) {
             // The reward answer is handed to the raid screen already on show. Nothing is pressed
             // and no request goes out, so the client need not be held.
             XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
             HttpResponsePacket packet =
                 testing_support::handedAnswer(GuildBossRaidLayer::kClearRewardTag, 2043, R"({"medal":60})");
             raid->onHttpRequestCompleted(&client, &packet);
             stage.run(0.7);
         }
     }},
    {"guild_war_log",
     [](pictures::Stage& stage) {
         putMember(2);
         const int32_t now = static_cast<int32_t>(time_error_adjustment());
         if (GuildMainRootLayer* hub = openHub(stage)) {
             // Four entries, newest first, aged five minutes, five hours, two days and three days,
             // to show the different ways of writing an age. Between them they cover all four
             // pairings of wt and vs.
             HttpResponsePacket packet = testing_support::handedAnswer(
                 GuildMainRootLayer::kWarLogTag, 2053,
                 R"({"logs":[)"
                 R"({"ln":4,"wt":0,"vs":1,"tgno":7101,"tgnm":"Thornwall","tgicon":4,"medal":0,"rtime":)" +
                     std::to_string(now - 300) +
                     R"(},{"ln":3,"wt":0,"vs":0,"tgno":7101,"tgnm":"Thornwall","tgicon":4,"medal":18,"rtime":)" +
                     std::to_string(now - 5 * 3600) +
                     R"(},{"ln":2,"wt":1,"vs":1,"tgno":7101,"tgnm":"Thornwall","tgicon":4,"medal":120,"rtime":)" +
                     std::to_string(now - 2 * 86400) +
                     R"(},{"ln":1,"wt":1,"vs":0,"tgno":7101,"tgnm":"Thornwall","tgicon":4,"medal":0,"rtime":)" +
                     std::to_string(now - 3 * 86400) + "}]}");
             hub->onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &packet);
             stage.run(0.3);
         }
     }},
    {"guild_war_log_empty",
     [](pictures::Stage& stage) {
         putMember(2);
         if (GuildMainRootLayer* hub = openHub(stage)) {
             // An empty list is still a valid answer, so this shows the log with no wars in it.
             HttpResponsePacket packet =
                 testing_support::handedAnswer(GuildMainRootLayer::kWarLogTag, 2053, R"({"logs":[]})");
             hub->onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &packet);
             stage.run(0.3);
         }
     }},
    {"guild_gate_keepers",
     [](pictures::Stage& stage) {
         putMember(2);
         if (GuildMainRootLayer* hub = openHub(stage)) {
             XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
             // The hub was opened without a hold, so it is set only around the press. The press
             // runs the stage for a moment, which lets the request reach the queue before it is
             // released.
             client.setHeld(true);
             press(hub->button(GuildMainRootLayer::kFirstGateTag + 1), stage);
             client.releaseAllRequestQueue();
             client.setHeld(false);
             // The three lists show the three cases: one with every place filled, one with two
             // keepers and an empty place, and one with nobody. As in the war status, uno 0 marks
             // an empty place.
             HttpResponsePacket packet = testing_support::handedAnswer(
                 GuildMainRootLayer::kKeeperTag, 2050,
                 R"({"gkd":{"gkl":[[{"uno":900004,"um":"Rowan","mhn":3,"mhlv":60,"rk":5000},)"
                 R"({"uno":900005,"um":"Isolde","mhn":2,"mhlv":58,"rk":5001},{"uno":900006,"um":"Corwin","mhn":6,)"
                 R"("mhlv":57,"rk":151}],[{"uno":900007,"um":"Brisa","mhn":4,"mhlv":55,"rk":188},)"
                 R"({"uno":900008,"um":"Halvard","mhn":1,"mhlv":52,"rk":225},{"uno":0,"um":"","mhn":0,"mhlv":0,"rk":0}],)"
                 R"([{"uno":0,"um":"","mhn":0,"mhlv":0,"rk":0},{"uno":0,"um":"","mhn":0,"mhlv":0,"rk":0},)"
                 R"({"uno":0,"um":"","mhn":0,"mhlv":0,"rk":0}]]}})");
             hub->onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &packet);
             stage.run(0.3);
         }
     }},
    {"guild_war_info",
     [](pictures::Stage& stage) {
         putMember(2);
         if (GuildMainRootLayer* hub = openHub(stage)) {
             // Fills the status by hand and gives it to the popup without any packet. The object
             // stays alive until the stage has run, so its address holds while the popup appears.
             GuildWarStatusData status;
             status.m_nResult = 1;
             status.m_nVersus = 1;
             status.m_nRewardMedal = 120;
             status.m_strTargetGuildName = "Thornwall";
             hub->combatInfo().createPopGuildCombatInfo(&status);
             stage.run(0.3);
         }
     }},
    {"guild_hub_no_guild",
     [](pictures::Stage& stage) {
         putMember(2);
         // Must follow putMember, which would set the number again. Only the player's number is
         // cleared; the role and the guild record stay filled.
         ex_pUserGameInfo->ui.gno = 0;
         eng::Director::instance().replaceScene(scenes::build(scenes::GuildMain{.fromScene = 6}));
         stage.run(0.5);
     }},
    {"guild_board",
     [](pictures::Stage& stage) {
         putMember(2);
         openHeld<GuildChattingLayer>(stage, scenes::GuildChatting{}, GuildChattingLayer::kListTag, 9033,
                                      boardEntries());
     },
     Scene::GuildChatting},
    {"guild_board_barred_word",
     [](pictures::Stage& stage) {
         putMember(2);
         // The screen, its input and the edit box are each tested in turn, so the text is set only
         // when all three exist.
         if (auto* board = openHeld<GuildChattingLayer>(stage, scenes::GuildChatting{}, GuildChattingLayer::kListTag,
                                                        9033, boardEntries());
             board && board->input() && board->input()->editBox()) {
             // The list is replaced before the send button is touched. The barred word is only a
             // part of "cheating", so the picture also shows that a word is refused when it merely
             // contains a barred one.
             ex_pTemplateData->prohibitWords = {"cheat"};
             board->input()->editBox()->setText("no cheating here");
             board->sendButtonTouched();
             stage.run(0.3);
         }
     }},
    tour::screen("guild_join_state", scenes::GuildJoinState{}),
    {"guild_join_wait",
     [](pictures::Stage& stage) {
         // Role 1 is the applicant's role, the same that marks Oona and Pip in memberRows.
         putMember(1);
         eng::Director::instance().replaceScene(scenes::build(scenes::GuildJoinWait{}));
         stage.run(0.5);
     },
     Scene::GuildJoinWait},
    {"guild_join_wait_question",
     [](pictures::Stage& stage) {
         putMember(1);
         eng::Director::instance().replaceScene(scenes::build(scenes::GuildJoinWait{}));
         stage.run(0.5);
         // The handler is called directly and not through a button. It brings up the question;
         // nothing here confirms it, so the application is not withdrawn.
         if (auto* wait = runningRootLayer<GuildJoinWaitScene>()) {
             wait->cancelButtonTouched();
         }
         stage.run(0.3);
     }},
    tour::screen("guild_make", scenes::GuildMake{}),
    {"guild_make_question",
     [](pictures::Stage& stage) {
         // Set before the scene is built, so the founding screen finds the sum from the start. The
         // row does not touch the guild number or role.
         ex_pUserGameInfo->ui.gd = 500000;
         eng::Director::instance().replaceScene(scenes::build(scenes::GuildMake{}));
         stage.run(0.5);
         if (auto* make = runningRootLayer<GuildMakeScene>(); make && make->nameInput()) {
             // The name has to be in the box before the make button is touched, since the question
             // follows from what was entered.
             make->nameInput()->editBox()->setText("Dawn");
             make->makeButtonTouched();
         }
         stage.run(0.3);
     }},
    {"guild_search",
     [](pictures::Stage& stage) {
         // A first page of four guilds out of five. The prevoffset of -1 means there is no page
         // before, and nextoffset 4 is where the fifth guild would start, counting from 0.
         openHeld<GuildSearchScene>(
             stage, scenes::GuildSearch{}, GuildSearchScene::kListTag, 9001,
             R"({"list":[{"gno":7001,"nm":"Ember Vale","mnm":"Rowan","muno":900004,"ms":6,"mlv":60,"icon":3},)"
             R"({"gno":7002,"nm":"Iron Tide","mnm":"Garrick","muno":0,"ms":12,"mlv":44,"icon":1},)"
             R"({"gno":7003,"nm":"Skyward","mnm":"Maelis","muno":0,"ms":7,"mlv":38,"icon":2},)"
             R"({"gno":7005,"nm":"Moonrise","mnm":"Quenna","muno":0,"ms":30,"mlv":60,"icon":5}],)"
             R"("total":5,"prevoffset":-1,"nextoffset":4})");
     },
     Scene::GuildSearch},
    {"guild_members",
     [](pictures::Stage& stage) {
         // The role must agree with the 9 that memberRows gives the player's own row, so that both
         // sources name the player as master.
         putMember(9);
         openHeld<GuildMemberLayer>(stage, scenes::GuildMember{}, GuildMemberLayer::kListTag, 9003, memberRows(true));
     },
     Scene::GuildMember},
    {"guild_member_question",
     [](pictures::Stage& stage) {
         putMember(9);
         if (auto* members = openHeld<GuildMemberLayer>(stage, scenes::GuildMember{}, GuildMemberLayer::kListTag, 9003,
                                                        memberRows(true))) {
             // The tag is offset by the row: 2 is Brisa, a plain member of role 2, whom the master
             // can promote. A change to the order in memberRows would move this press to someone
             // else.
             press(members->rowButton(GuildMemberLayer::kPromoteTag + 2), stage);
         }
     }},
    {"guild_approvals",
     [](pictures::Stage& stage) {
         putMember(9);
         // Uses the same command and rows as the member list under this screen's own tag. The
         // answer must include the applicants, or there would be nobody to approve.
         openHeld<GuildJoinApprovedLayer>(stage, scenes::GuildJoinApproved{}, GuildJoinApprovedLayer::kListTag, 9003,
                                          memberRows(true));
     }},
});

}  // namespace
