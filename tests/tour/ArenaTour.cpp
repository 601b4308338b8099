// The arena and its ranking: the arena with five opponents, a log of both kinds and its record; an opponent
// chosen; the ticket's purchase; the rank change after a won fight and after a defeat the list reports; the
// season's end with its reward; and the ranking's two tabs, their answers handed over as the server writes them.
#include "Tour.h"
#include "building/arena/StadiumRankingScene.h"
#include "building/arena/StadiumRootLayer.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "network/ServerClock.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"

namespace {

// The arena as a list answer leaves it: five opponents above rank 12345, three fights, a running season.
void heldArena(bool seasonOver = false) {
    xStadiumVsUserListArray& arena = *ex_pStadiumVsUserListArray;
    // Clears what an earlier row left, because the opponents below are appended and would
    // otherwise pile up.
    arena = {};
    const char* names[] = {"Rowan", "Iron Warden", "Isolde", "Pip", "Corwin"};
    // Ranks fall by 205 a step: 12140, 11935, 11730, 11525, 11320. Levels climb by 9, from 10 to
    // 46. The second opponent gets user number 2, the others 900001 plus their index.
    for (int i = 0; i < 5; ++i) {
        arena.opponents.push_back({.uno = i == 1 ? 2 : 900001 + i,
                                   .nick = names[i],
                                   .rank = 12345 - 205 * (i + 1),
                                   .mhn = 1 + i,
                                   .mhlv = 10 + 9 * i});
    }
    arena.logs = {{.anick = "Marrow", .amhlv = 4, .vs = 1, .lagd = 380, .lvp = 2},
                  {.anick = "Tamsin", .amhlv = 7, .vs = 0, .lagd = 50},
                  {.anick = "Iron Warden", .amhlv = 27, .vs = 2, .lagd = 120, .lvp = 1}};
    const auto now = static_cast<int32_t>(time_error_adjustment());
    // The end is set relative to the server clock, so the row does not depend on the day it runs.
    // It is either 10 seconds past or 3 days, 1 hour, 2 minutes and 5 seconds ahead.
    arena.record = {
        .rk = 12345, .et = seasonOver ? now - 10 : now + 3 * 86400 + 3725, .agd = 4210, .vp = 36, .wc = 12, .lc = 5};
    arena.rgd = 12000;
    arena.rrb = 10;
    arena.rhr = 60;
    ex_pUserGameInfo->ui.drctc = 3;
}

tour::Row arenaRow(const char* name, scenes::Stadium args,
                   std::function<void(StadiumRootLayer&, pictures::Stage&)> then, bool seasonOver = false) {
    // The captures are copies because the lambda runs after this function has returned.
    return {name,
            [args, then, seasonOver](pictures::Stage& stage) {
                // The state has to be in place before the scene is built, so that the layer finds
                // it from its first frame.
                heldArena(seasonOver);
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(0.5);
                // An empty `then` is skipped, as calling an empty std::function throws. Such a row
                // ends after the first half second.
                if (StadiumRootLayer* arena = runningRootLayer<StadiumRootLayer>(); arena && then) {
                    then(*arena, stage);
                    stage.run(0.6);
                }
            },
            Scene::Stadium};
}

// The ranking with its request held and thirty rows handed over.
tour::Row rankingRow(const char* name, bool firstTab) {
    return {name,
            [firstTab](pictures::Stage& stage) {
                heldArena();
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                // Held before the scene is built, so a request made on entry waits in the queue.
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(scenes::StadiumRanking{.firstTab = firstTab}));
                stage.run(0.3);
                if (auto* ranking = runningRootLayer<StadiumRankingScene>()) {
                    std::string rows = "[";
                    for (int i = 0; i < 30; ++i) {
                        // Numbered from the layer's own start rank, so the rows fit the page it
                        // shows, whichever tab is open.
                        const int rank = ranking->startRank() + i;
                        // Builds one JSON object, with a comma before each but the first. Every
                        // third row, from the second on, has user number 2: the numbers begin
                        // 900001, 2, 900003. Levels run from 60 down to 31.
                        rows += std::string(i ? "," : "") + R"({"rk":)" + std::to_string(rank) + R"(,"uno":)" +
                                std::to_string(i % 3 == 1 ? 2 : 900001 + i % 10) + R"(,"um":"Player )" +
                                std::to_string(rank) + R"(","mhn":)" + std::to_string(1 + i % 6) + R"(,"mhlv":)" +
                                std::to_string(60 - i) + R"(,"stcwc":3,"stclc":1})";
                    }
                    rows += "]";
                    HttpResponsePacket answer =
                        testing_support::handedAnswer(StadiumRankingScene::kRankingTag, 2012, rows);
                    ranking->onHttpRequestCompleted(&client, &answer);
                }
                // The queue is emptied before the hold is lifted; in the other order the waiting
                // request could still go out.
                client.releaseAllRequestQueue();
                client.setHeld(false);
                stage.run(0.5);
            },
            Scene::StadiumRanking};
}

// The ranks of arena_rank_rise are tied to heldArena: opponent 2 stands at 12345 - 205 * 3 = 11730
// and the player at 12345, and the won fight swaps them. Change the formula there and these
// numbers must follow.
const tour::Rows arenaRows({
    arenaRow("arena", {}, {}),
    arenaRow("arena_chosen", {}, [](StadiumRootLayer& arena, pictures::Stage&) { arena.characterImageTouched(52); }),
    arenaRow("arena_ticket", {},
             [](StadiumRootLayer& arena, pictures::Stage&) {
                 arena.ticketButtonTouched(StadiumRootLayer::kTicketTag);
             }),
    arenaRow("arena_rank_rise",
             {.fromScene = 17, .opponentIndex = 2, .won = true, .ranked = true, .ownRank = 11730, .rivalRank = 12345},
             [](StadiumRootLayer&, pictures::Stage& stage) { stage.run(1.5); }),
    arenaRow("arena_season_over", {}, {}, true),
    arenaRow(
        "arena_season_reward", {},
        [](StadiumRootLayer& arena, pictures::Stage&) { arena.refreshAndRewardReceiveDataUISetting(); }, true),
    rankingRow("arena_ranking", true),
    rankingRow("arena_ranking_group", false),
});

}  // namespace
