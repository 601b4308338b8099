// The guild screens: the hub of a member of a guild of six inside a war window, and without a guild number;
// the board with entries and with a barred word refused; the join-or-found notice, the join wait and its
// question, the founding and its question, the search with a page of guilds; the member list as its master,
// with a promotion's question, and the join approvals. Each screen's request is held and its answer given by
// hand.
#include <string>

#include "Tour.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "guild/GuildChattingLayer.h"
#include "guild/GuildJoinApprovedLayer.h"
#include "guild/GuildJoinWaitScene.h"
#include "guild/GuildMainRootLayer.h"
#include "guild/GuildMakeScene.h"
#include "guild/GuildMemberLayer.h"
#include "guild/GuildSearchScene.h"
#include "network/ServerClock.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

constexpr int32_t kGuildNo = 7001;

void putMember(int32_t role) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.gno = kGuildNo;
    player.ui.gnm = "Ember Vale";
    player.ui.grole = role;
    xGuildInfoData& guild = *ex_pGuildInfoData;
    guild = {};
    guild.gno = kGuildNo;
    guild.nm = "Ember Vale";
    guild.mnm = "Rowan";
    guild.ms = 6;
    guild.medal = 1200;
    guild.gawc = 14;
    guild.gdlc = 5;
    guild.icon = 3;
    const int32_t now = static_cast<int32_t>(time_error_adjustment());
    guild.dst = now - 3600;
    guild.det = now + 3600;
}

// Opens a screen whose opening request is held, hands it the answer and lets it show.
template <typename Screen, typename Args>
Screen* openHeld(pictures::Stage& stage, const Args& args, const char* tag = nullptr, int command = 0,
                 const std::string& rd = {}) {
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    client.setHeld(true);
    eng::Director::instance().replaceScene(scenes::build(args));
    stage.run(0.5);
    client.releaseAllRequestQueue();
    client.setHeld(false);
    Screen* screen = runningRootLayer<Screen>();
    if (screen && tag) {
        HttpResponsePacket packet = testing_support::handedAnswer(tag, command, rd);
        screen->onHttpRequestCompleted(&client, &packet);
    }
    stage.run(0.7);
    return screen;
}

std::string boardEntries() {
    const int32_t now = static_cast<int32_t>(time_error_adjustment());
    std::string rd = R"({"list":[)";
    const char* const writers[] = {"Brisa", "Isolde", "Rowan", "Nyx", "Halvard"};
    const char* const messages[] = {"Who is up for the boss raid?", "War windows are at noon and eight.",
                                    "Welcome to Ember Vale. Be kind, fight hard.", "Gate two needs defenders.",
                                    "Good fights today, everyone."};
    for (int i = 0; i < 5; ++i) {
        rd += std::string(i ? "," : "") + R"({"cn":)" + std::to_string(9 - i) + R"(,"uno":90000)" +
              std::to_string(i + 4) + R"(,"um":")" + writers[i] + R"(","cmt":")" + messages[i] + R"(","rtm":)" +
              std::to_string(now - 600 * (i + 1) * (i + 1)) + "}";
    }
    return rd + "]}";
}

std::string memberRows(bool withApplicants) {
    const int32_t self = ex_pUserGameInfo->uno;
    std::string rd = R"({"list":[)";
    rd += R"({"uno":)" + std::to_string(self) + R"(,"mhn":1,"role":9,"um":")" + ex_pUserGameInfo->ui.um +
          R"(","tct":12,"dct":0,"lctt":0,"jtm":0,"rk":40})";
    rd += R"(,{"uno":900005,"mhn":2,"role":8,"um":"Isolde","tct":9,"dct":0,"lctt":0,"jtm":0,"rk":77})";
    rd += R"(,{"uno":900007,"mhn":4,"role":2,"um":"Brisa","tct":4,"dct":0,"lctt":0,"jtm":0,"rk":151})";
    rd += R"(,{"uno":900008,"mhn":1,"role":2,"um":"Halvard","tct":7,"dct":0,"lctt":0,"jtm":0,"rk":5188})";
    rd += R"(,{"uno":900009,"mhn":5,"role":2,"um":"Nyx","tct":2,"dct":0,"lctt":0,"jtm":0,"rk":0})";
    if (withApplicants) {
        rd += R"(,{"uno":900010,"mhn":2,"role":1,"um":"Oona","tct":0,"dct":0,"lctt":0,"jtm":0,"rk":373})";
        rd += R"(,{"uno":900001,"mhn":1,"role":1,"um":"Pip","tct":0,"dct":0,"lctt":0,"jtm":0,"rk":40})";
    }
    return rd + "]}";
}

void press(ButtonSet::Button* button, pictures::Stage& stage) {
    if (button) {
        testing_support::pressButton(*button);
    }
    stage.run(0.3);
}

const tour::Rows guildRows({
    {"guild_hub",
     [](pictures::Stage& stage) {
         putMember(2);
         eng::Director::instance().replaceScene(scenes::build(scenes::GuildMain{.fromScene = -1}));
         stage.run(0.5);
     },
     Scene::GuildMain},
    {"guild_hub_no_guild",
     [](pictures::Stage& stage) {
         putMember(2);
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
         if (auto* board = openHeld<GuildChattingLayer>(stage, scenes::GuildChatting{}, GuildChattingLayer::kListTag,
                                                        9033, boardEntries());
             board && board->input() && board->input()->editBox()) {
             ex_pTemplateData->prohibitWords = {"cheat"};
             board->input()->editBox()->setText("no cheating here");
             board->sendButtonTouched();
             stage.run(0.3);
         }
     }},
    tour::screen("guild_join_state", scenes::GuildJoinState{}),
    {"guild_join_wait",
     [](pictures::Stage& stage) {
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
         if (auto* wait = runningRootLayer<GuildJoinWaitScene>()) {
             wait->cancelButtonTouched();
         }
         stage.run(0.3);
     }},
    tour::screen("guild_make", scenes::GuildMake{}),
    {"guild_make_question",
     [](pictures::Stage& stage) {
         ex_pUserGameInfo->ui.gd = 500000;
         eng::Director::instance().replaceScene(scenes::build(scenes::GuildMake{}));
         stage.run(0.5);
         if (auto* make = runningRootLayer<GuildMakeScene>(); make && make->nameInput()) {
             make->nameInput()->editBox()->setText("Dawn");
             make->makeButtonTouched();
         }
         stage.run(0.3);
     }},
    {"guild_search",
     [](pictures::Stage& stage) {
         openHeld<GuildSearchScene>(
             stage, scenes::GuildSearch{}, GuildSearchScene::kListTag, 9001,
             R"({"list":[{"gno":7001,"nm":"Ember Vale","mnm":"Rowan","muno":900004,"ms":6,"mlv":60,"icon":3},)"
             R"({"gno":7002,"nm":"Iron Tide","mnm":"Bram","muno":0,"ms":12,"mlv":44,"icon":1},)"
             R"({"gno":7003,"nm":"Skyward","mnm":"Liesel","muno":0,"ms":7,"mlv":38,"icon":2},)"
             R"({"gno":7005,"nm":"Moonrise","mnm":"Wren","muno":0,"ms":30,"mlv":60,"icon":5}],)"
             R"("total":5,"prevoffset":-1,"nextoffset":4})");
     },
     Scene::GuildSearch},
    {"guild_members",
     [](pictures::Stage& stage) {
         putMember(9);
         openHeld<GuildMemberLayer>(stage, scenes::GuildMember{}, GuildMemberLayer::kListTag, 9003, memberRows(true));
     },
     Scene::GuildMember},
    {"guild_member_question",
     [](pictures::Stage& stage) {
         putMember(9);
         if (auto* members = openHeld<GuildMemberLayer>(stage, scenes::GuildMember{}, GuildMemberLayer::kListTag, 9003,
                                                        memberRows(true))) {
             press(members->rowButton(GuildMemberLayer::kPromoteTag + 2), stage);
         }
     }},
    {"guild_approvals",
     [](pictures::Stage& stage) {
         putMember(9);
         openHeld<GuildJoinApprovedLayer>(stage, scenes::GuildJoinApproved{}, GuildJoinApprovedLayer::kListTag, 9003,
                                          memberRows(true));
     }},
});

}  // namespace
