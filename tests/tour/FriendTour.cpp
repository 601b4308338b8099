// The friend screens: the friend list with friends in each gift state and with none, the removal question,
// the received requests with the blocking switched on, and the search with its random candidates and with a
// player found. Each screen's request is held and its answer given by hand.
#include "Common/SessionValues.h"
#include "Tour.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "engine/Settings.h"
#include "friend/FriendDetailInfoRootLayer.h"
#include "friend/FriendFindLayer.h"
#include "friend/FriendInviteRootLayer.h"
#include "friend/FriendInviteRootLayer_US.h"
#include "friend/FriendListRootLayer.h"
#include "friend/FriendRecommandEventLayer.h"
#include "friend/FriendReqRecvRootLayer.h"
#include "localserver/Json.h"
#include "localserver/others/Fixtures.h"
#include "localserver/others/OtherPlayers.h"
#include "network/ServerClock.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"

namespace {

using friends::FriendDetailInfoRootLayer;
using friends::FriendFindLayer;
using friends::FriendInviteRootLayer;
using friends::FriendInviteRootLayer_US;
using friends::FriendListRootLayer;
using friends::FriendRecommandEventLayer;
using friends::FriendReqRecvRootLayer;

void putFriends() {
    // Taken from the server's clock at the time of the call, so Rowan's gdrt lies an hour ahead
    // whenever the tour runs.
    const int32_t now = static_cast<int32_t>(time_error_adjustment());
    std::vector<xFriendShipData>& friendships = ex_pUserGameInfo->friendships;
    // Replaces whatever an earlier row left. Four entries have state 2 and two have state 3. Among
    // the four, Rowan has a gdrt still to come, Solvane and Pip have tda set, and Isolde has
    // neither, so the list shows its gift states side by side.
    friendships = {
        {.uno = 1, .nick = "Solvane", .mhlv = 1, .state = 2, .tsd = now, .tda = 1},
        {.uno = 900004, .mbid = "fx-rowan", .nick = "Rowan", .mhlv = 60, .state = 2, .tsd = now, .gdrt = now + 3600},
        {.uno = 900001, .mbid = "fx-pip", .nick = "Pip", .mhlv = 2, .state = 2, .tsd = now, .tda = 1},
        {.uno = 900005, .mbid = "fx-isolde", .nick = "Isolde", .mhlv = 58, .state = 2, .tsd = now},
        {.uno = 900002, .mbid = "fx-marrow", .nick = "Marrow", .mhlv = 4, .state = 3, .tsd = now},
        {.uno = 900007, .mbid = "fx-brisa", .nick = "Brisa", .mhlv = 55, .state = 3, .tsd = now},
    };
}

// Opens a screen whose entry request is held, and empties the queue.
template <typename Screen>
Screen* openHeld(pictures::Stage& stage, const std::function<eng::RefPtr<eng::Scene>()>& build) {
    // The scene comes as a function, not ready made, so that it is built only once the hold is on;
    // a request made while building it is then caught too.
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    client.setHeld(true);
    eng::Director::instance().replaceScene(build());
    stage.run(0.5);
    // Must come before the hold is lifted, or the waiting request would go out and could be
    // answered a second time, after the answer given by hand.
    client.releaseAllRequestQueue();
    client.setHeld(false);
    // Null when the running scene's root is another layer, so callers that go on to use the screen
    // check it first.
    return runningRootLayer<Screen>();
}

// Sets the player's friendships first, then opens the screen and answers its request from those
// same friendships, so that the answer cannot contradict the state the screen was built on.
FriendListRootLayer* openList(pictures::Stage& stage, bool withFriends) {
    if (withFriends) {
        putFriends();
    } else {
        // With no friendships the loop below adds nothing and the answer becomes the empty list
        // "[]".
        ex_pUserGameInfo->friendships.clear();
    }
    FriendListRootLayer* list = openHeld<FriendListRootLayer>(stage, [] { return FriendListRootLayer::scene(); });
    if (list) {
        // The answer holds what the player state holds.
        std::string rd = "[";
        for (const xFriendShipData& f : ex_pUserGameInfo->friendships) {
            // The text starts as "[" with size 1, so the first friend gets no comma before it and
            // each later one does. Names are put in as they stand, so they must hold no quote or
            // backslash.
            rd += std::string(rd.size() > 1 ? "," : "") + R"({"uno":)" + std::to_string(f.uno) + R"(,"mbid":")" +
                  f.mbid + R"(","nick":")" + f.nick + R"(","mhn":1,"mhlv":)" + std::to_string(f.mhlv) + R"(,"state":)" +
                  std::to_string(f.state) + R"(,"tsd":)" + std::to_string(f.tsd) + R"(,"gdrt":)" +
                  std::to_string(f.gdrt) + R"(,"tda":)" + std::to_string(f.tda) + "}";
        }
        // The closing bracket is added only here, after the last friend. The packet is a local
        // whose address is passed on, so it has to stay in place until the call returns.
        HttpResponsePacket packet = testing_support::handedAnswer(FriendListRootLayer::kListTag, 7006, rd + "]");
        list->onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &packet);
    }
    // Runs for both kinds of list, after the answer, so that the picture shows the filled or empty
    // list and not the state before it.
    stage.run(0.4);
    return list;
}

FriendFindLayer* openFind(pictures::Stage& stage) {
    // The three candidates answered below have numbers 900003, 900006 and 900008, none of them
    // among these friends. Keep the two sets apart when adding players. Halvard is the one
    // candidate with an empty "piu" and an "fss" other than 0.
    putFriends();
    FriendFindLayer* find = openHeld<FriendFindLayer>(stage, [] { return FriendFindLayer::scene(true); });
    if (find) {
        HttpResponsePacket packet = testing_support::handedAnswer(
            FriendFindLayer::kRandomTag, 7014,
            R"([{"mbid":"fx-tamsin","uno":900003,"piu":"tamsin.jpg","fss":0,"nick":"Tamsin","mhn":5,"mhlv":7},)"
            R"({"mbid":"fx-corwin","uno":900006,"piu":"corwin.jpg","fss":0,"nick":"Corwin","mhn":6,"mhlv":57},)"
            R"({"mbid":"fx-halvard","uno":900008,"piu":"","fss":4,"nick":"Halvard","mhn":1,"mhlv":52}])");
        find->onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &packet);
    }
    stage.run(0.4);
    return find;
}

// Another player's heroes: a fixture's as the local server answers them, on each tab.
FriendDetailInfoRootLayer* openDetail(pictures::Stage& stage) {
    // Number 900004 and the name Rowan belong to the same player as the member id "fx-rowan" used
    // for the answer below; the three have to be changed together.
    FriendDetailInfoRootLayer* detail = openHeld<FriendDetailInfoRootLayer>(stage, [] {
        return scenes::build(
            scenes::FriendDetail{.fromScene = 33, .userNo = 900004, .nickname = "Rowan", .arenaRank = 5001});
    });
    if (detail) {
        // The answer is made by the local server's own heroListAnswer from its fixtures and then
        // printed, so a change to that answer's form reaches this row without a text to update
        // here.
        const server::others::Fixtures fixtures = server::others::Fixtures::build(*ex_pTemplateData);
        // The looked-up fixture is used without a check, so "fx-rowan" has to remain among the
        // fixtures.
        const server::JsonPtr list = server::others::heroListAnswer(fixtures.byMemberId("fx-rowan")->records);
        HttpResponsePacket packet =
            testing_support::handedAnswer(FriendDetailInfoRootLayer::kRequestTag, 5007, server::printJson(list.get()));
        detail->onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &packet);
    }
    // The layout, and the loading look's end on its next quarter turn.
    stage.run(0.7);
    return detail;
}

// The friend events' rewards: gold taken, dia to take, then an item, a hero, bonus energy and ruby.
const char* const kEventGifts =
    R"([{"gn":1,"gt":6,"pn":0,"cnt":150000,"tg":1,"st":3},{"gn":2,"gt":8,"pn":0,"cnt":30,"tg":2,"st":2},)"
    R"({"gn":3,"gt":1,"pn":20001,"cnt":3,"tg":3,"st":1},{"gn":4,"gt":2,"pn":25,"cnt":1,"tg":5,"st":1},)"
    R"({"gn":5,"gt":4,"pn":0,"cnt":10,"tg":8,"st":1},{"gn":6,"gt":1,"pn":10001,"cnt":1,"tg":12,"st":1}])";

// The recommendation event, its list answered (or not yet).
FriendRecommandEventLayer* openEvent(pictures::Stage& stage, bool answered) {
    // Shared by the rows that show the event and those that open one of its rewards. Every call
    // goes through openHeld, whether or not an answer follows.
    putFriends();
    FriendRecommandEventLayer* event =
        openHeld<FriendRecommandEventLayer>(stage, [] { return FriendRecommandEventLayer::scene(); });
    // When not answered, the request has already been dropped from the queue, so the screen stays
    // in its loading state for the picture.
    if (event && answered) {
        // The "cnt" of 2 agrees with kEventGifts: the gifts with "tg" 1 and 2 have "st" 3 and 2,
        // while those from "tg" 3 upward have "st" 1. Raising the count means changing the gifts'
        // states as well.
        HttpResponsePacket packet = testing_support::handedAnswer(
            FriendRecommandEventLayer::kListTag, 7011, std::string(R"({"cnt":2,"gifts":)") + kEventGifts + "}");
        event->onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &packet);
    }
    stage.run(0.4);
    return event;
}

// An invitation page with the platform's friends, its list answered.
template <typename Page>
Page* openInvite(pictures::Stage& stage, const char* listTag, std::vector<xAppFriend> platformFriends) {
    // Both invitation pages go through here. The page type needs a static scene(bool), and listTag
    // must be that same page's own tag, since the answer is labelled with it.
    putFriends();
    // Filled before the page is built, so the friends are there from its first moment. The
    // argument is a copy of the caller's list and can be moved from.
    ex_FriendArray = std::move(platformFriends);
    Page* page = openHeld<Page>(stage, [] { return Page::scene(true); });
    if (page) {
        // "m-brisa" is also in messengerFriends(), so one of the five listed friends appears in
        // the answer's "mbids" and four do not. With an empty platform list the id matches nobody.
        HttpResponsePacket packet = testing_support::handedAnswer(
            listTag, 7009, std::string(R"({"cnt":2,"mbids":["m-brisa"],"gifts":)") + kEventGifts + "}");
        page->onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &packet);
    }
    stage.run(0.4);
    // Cleared after the last run, when the page has been laid out, so that the next row does not
    // start with this row's friends.
    ex_FriendArray.clear();
    return page;
}

std::vector<xAppFriend> messengerFriends() {
    // The id "m-brisa" has to stay, as the answer in openInvite names it, and friend_invite_us
    // selects up to index 2, so at least three friends are needed.
    return {{.id = "m-arden", .nick = "Arden"},
            {.id = "m-brisa", .nick = "Brisa"},
            {.id = "m-cato", .nick = "Cato"},
            {.id = "m-dalia", .nick = "Dalia"},
            {.id = "m-evander", .nick = "Evander"}};
}

// The action is held by value in the row's function, because the row runs long after the call that
// made it has returned.
tour::Row detailRow(const char* name, std::function<void(FriendDetailInfoRootLayer&)> then) {
    return {name,
            [then](pictures::Stage& stage) {
                // An empty action converts to false, so friend_detail shows the screen as it
                // opens; calling an empty function would throw instead.
                if (FriendDetailInfoRootLayer* detail = openDetail(stage); detail && then) {
                    then(*detail);
                    // Only a row with an action needs this further time, for the tab or window it
                    // opened; openDetail has already run the stage for the rest.
                    stage.run(0.4);
                }
            },
            Scene::FriendDetail};
}

const tour::Rows friendRows({
    {"friend_list", [](pictures::Stage& stage) { openList(stage, true); }, Scene::Friends},
    {"friend_list_empty", [](pictures::Stage& stage) { openList(stage, false); }, Scene::Friends},
    {"friend_list_remove",
     [](pictures::Stage& stage) {
         if (FriendListRootLayer* list = openList(stage, true)) {
             // Only the press is made. The question it brings up is left unanswered, because the
             // question is the picture.
             list->onFriendDeleteTouched(0);
             stage.run(0.4);
         }
     },
     Scene::Friends},
    {"friend_requests",
     [](pictures::Stage& stage) {
         // Opened without openHeld and with no answer given by hand, so the friendships and the
         // blfs switch are set before the scene is built.
         putFriends();
         ex_pUserGameInfo->ui.blfs = 1;
         eng::Director::instance().replaceScene(FriendReqRecvRootLayer::scene());
         stage.run(0.5);
     },
     Scene::Friends},
    {"friend_requests_empty",
     [](pictures::Stage& stage) {
         // Clears what an earlier row may have left, since rows share one player state.
         ex_pUserGameInfo->friendships.clear();
         eng::Director::instance().replaceScene(FriendReqRecvRootLayer::scene());
         stage.run(0.5);
     },
     Scene::Friends},
    {"friend_find", [](pictures::Stage& stage) { openFind(stage); }, Scene::Friends},
    {"friend_find_found",
     [](pictures::Stage& stage) {
         if (FriendFindLayer* find = openFind(stage)) {
             *ex_pFriendSearch = {.mbid = "fx-oona", .uno = 900010, .piu = "oona.jpg", .fss = 0};
             // The found player is shown directly, without a search request. The record must be
             // filled before this call, and the name goes in separately because the record above
             // sets none.
             find->showFound("Oona");
             stage.run(0.3);
         }
     },
     Scene::Friends},
    detailRow("friend_detail", {}),
    detailRow("friend_detail_soul",
              [](FriendDetailInfoRootLayer& d) { d.tabTouched(FriendDetailInfoRootLayer::kSoulTab); }),
    detailRow("friend_detail_emblem",
              [](FriendDetailInfoRootLayer& d) { d.tabTouched(FriendDetailInfoRootLayer::kEmblemTab); }),
    detailRow("friend_detail_stone",
              [](FriendDetailInfoRootLayer& d) { d.tabTouched(FriendDetailInfoRootLayer::kStoneTab); }),
    detailRow("friend_detail_pet", [](FriendDetailInfoRootLayer& d) { d.petButtonTouched(); }),
    detailRow("friend_detail_beast", [](FriendDetailInfoRootLayer& d) { d.divineBeastButtonTouched(); }),
    {"friend_recommand_event", [](pictures::Stage& stage) { openEvent(stage, true); }, Scene::Friends},
    {"friend_recommand_event_loading", [](pictures::Stage& stage) { openEvent(stage, false); }, Scene::Friends},
    {"friend_reward_info",
     [](pictures::Stage& stage) {
         if (FriendRecommandEventLayer* event = openEvent(stage, true)) {
             // Needs the answered event, since the rewards come with the list's answer. This row
             // and friend_reward_info_item differ only in the number passed, 3 here and 5 there.
             event->rewardInfoTouched(3);
             stage.run(0.4);
         }
     },
     Scene::Friends},
    {"friend_reward_info_item",
     [](pictures::Stage& stage) {
         if (FriendRecommandEventLayer* event = openEvent(stage, true)) {
             event->rewardInfoTouched(5);
             stage.run(0.4);
         }
     },
     Scene::Friends},
    {"friend_invite",
     [](pictures::Stage& stage) {
         openInvite<FriendInviteRootLayer>(stage, FriendInviteRootLayer::kListTag, messengerFriends());
     },
     Scene::Friends},
    {"friend_invite_empty",
     [](pictures::Stage& stage) { openInvite<FriendInviteRootLayer>(stage, FriendInviteRootLayer::kListTag, {}); },
     Scene::Friends},
    {"friend_invite_confirm",
     [](pictures::Stage& stage) {
         if (FriendInviteRootLayer* page =
                 openInvite<FriendInviteRootLayer>(stage, FriendInviteRootLayer::kListTag, messengerFriends())) {
             // Stops at the confirmation, as no further button is pressed.
             page->onFriendInviteReqTouched(0);
             stage.run(0.4);
         }
     },
     Scene::Friends},
    {"friend_invite_us",
     [](pictures::Stage& stage) {
         if (FriendInviteRootLayer_US* page =
                 openInvite<FriendInviteRootLayer_US>(stage, FriendInviteRootLayer_US::kListTag, messengerFriends())) {
             // Two selections with an unselected place between them, so that marked and unmarked
             // friends can be compared in one picture.
             page->toggleSelection(0);
             page->toggleSelection(2);
             stage.run(0.4);
         }
     },
     Scene::Friends},
    {"friend_invite_us_connect",
     [](pictures::Stage& stage) {
         // Removed before the page is built, so that it finds no stored login for this server. The
         // key ends in the server's number: server 1 gives "LoginType_1".
         eng::Settings::shared().remove("LoginType_" + std::to_string(ex_nServerNo));
         openInvite<FriendInviteRootLayer_US>(stage, FriendInviteRootLayer_US::kListTag, {});
     },
     Scene::Friends},
    {"friend_detail_loading",
     [](pictures::Stage& stage) {
         // openHeld drops the entry request and nothing answers it, so the screen is caught while
         // still loading. openDetail opens the same player but goes on to give the answer.
         openHeld<FriendDetailInfoRootLayer>(stage, [] {
             return scenes::build(scenes::FriendDetail{.fromScene = 61, .userNo = 900004, .nickname = "Rowan"});
         });
     },
     Scene::FriendDetail},
});

}  // namespace
