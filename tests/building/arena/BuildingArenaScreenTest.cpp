// The arena and its ranking on their own, with the request queue held and answers handed to them: errors
// that wait behind the rank change and the season reward, the log's lines, the tickets' guards and the back
// key's order; the ranking's start, badges and rows.
#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "building/BuildingScenes.h"
#include "building/arena/StadiumRankingScene.h"
#include "building/arena/StadiumRootLayer.h"
#include "data/state/ResultRecords.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

// SetUp writes these into the tables and the tests expect numbers derived from them: with a base
// of 10 the day's tickets cost 10, 20, 30 and so on.
constexpr int kBasePrice = 10;
constexpr int kTicketMost = 5;
constexpr int kCoolDown = 600;

// Drives the two arena screens without a server. The held queue keeps each request where a test
// can count it by tag, and the answer is handed straight to the screen's completion method. The
// screens read the shared ex_pStadiumVsUserListArray and ex_pUserGameInfo, so a test fills these
// before it opens a screen; the arena list is emptied before and after each test so that nothing
// carries over.
class BuildingArenaScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        building::registerScenes();
        client().setHeld(true);
        SettingTemplate setting;
        setting.normalbuybasicruby = kBasePrice;
        setting.stadiumvsperiodsecs = kCoolDown;
        putRow(0, setting);
        VipInfoTemplate vip;
        vip.vipdegree = 0;
        vip.stadiumticketmaxcnt = kTicketMost;
        putRow(0, vip);
        // Short texts stand in for the real ones, so that a message in an expectation shows both
        // which key was chosen and which numbers were filled in. The log's texts have separate
        // keys for several points, one point and gold alone.
        for (const auto& [key, value] :
             std::vector<std::pair<const char*, const char*>>{{"common_000", "OK"},
                                                              {"common_004", "%d more ruby"},
                                                              {"common_013", "Place %d"},
                                                              {"common_089", "Refresh"},
                                                              {"common_184", "No heroes to show"},
                                                              {"stadiumscene_000", "beat %s %d"},
                                                              {"stadiumscene_001", "lost %s %d"},
                                                              {"stadiumscene_002", "%d gold %d points"},
                                                              {"stadiumscene_003", "%d gold %d point"},
                                                              {"stadiumscene_004", "%d gold"},
                                                              {"stadiumscene_014", "Fight"},
                                                              {"stadiumscene_015", "No fights"},
                                                              {"stadiumscene_016", "No tickets"},
                                                              {"stadiumscene_017", "New opponents?"},
                                                              {"stadiumscene_019", "Ticket for %d?"}}) {
            ex_pLanguageDic->set(key, value);
        }
        // The two network errors get different words, which lets a test tell from the text which
        // kind of failure the screen saw.
        ex_pLocalLanguageDic->set("xbasenetwork_003", "session");
        ex_pLocalLanguageDic->set("xbasenetwork_004", "server");
        *ex_pStadiumVsUserListArray = {};
    }
    void TearDown() override {
        // The waiting requests are dropped while the queue is still held; lifting the hold first
        // could let them go out.
        client().releaseAllRequestQueue();
        client().setHeld(false);
        *ex_pStadiumVsUserListArray = {};
        ex_pLocalLanguageDic->clear();
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }

    // The arena as a list answer leaves it: five opponents, the second a bot without heroes to show, and a
    // season that runs (or has ended).
    void holdArena(bool seasonOver = false) {
        xStadiumVsUserListArray& arena = *ex_pStadiumVsUserListArray;
        // Ranks run from 100 down to 96, all better than the player's 120. Slot 1 has the user
        // number 2, which marks the bot; the others get 900, 902, 903 and 904.
        for (int i = 0; i < 5; ++i) {
            arena.opponents.push_back({.uno = i == 1 ? 2 : 900 + i,
                                       .nick = "Rival" + std::to_string(i),
                                       .rank = 100 - i,
                                       .mhn = 1,
                                       .mhlv = 9});
        }
        // The season's end is set relative to the adjusted server time that the screens go by,
        // five seconds past or an hour ahead.
        const auto now = static_cast<int32_t>(time_error_adjustment());
        arena.record = {.rk = 120, .et = seasonOver ? now - 5 : now + 3600, .wc = 2, .lc = 1};
    }
    // Call holdArena first if the screen should open with its list: without opponents it asks for
    // one and stays not ready. The result is checked by the caller, since another screen may be
    // running after the wait.
    StadiumRootLayer* openArena(const scenes::Stadium& args = {}) {
        director().replaceScene(scenes::build(args));
        run(0.6);
        return runningRootLayer<StadiumRootLayer>();
    }
    // A failed answer of the request with the tag.
    static HttpResponsePacket failed(const std::string& tag, int rs, int rc) {
        // The handed answer supplies the tag, by which the screen tells its requests apart, and
        // its body is then replaced. Here rs is the result of the whole packet and rc that of the
        // one command in it, so either level can fail alone.
        HttpResponsePacket answer = testing_support::handedAnswer(tag, 2002, "{}");
        answer.body = R"({"xse":"s","pktn":2,"cts":1,"sts":)" + std::to_string(time_error_adjustment()) + R"(,"rs":)" +
                      std::to_string(rs) + R"(,"results":[{"order":1,"cmd":2002,"rc":)" + std::to_string(rc) +
                      R"(,"rd":{}}]})";
        return answer;
    }
    // A closed message reads as an empty text, so a comparison fails cleanly instead of following
    // a null message.
    static std::string shown(XBaseLayer& screen) {
        return screen.messages().isOpen() ? screen.messages().current()->text : std::string();
    }
    // A fatal assertion leaves only the function it stands in: with a missing button this helper
    // returns, the failure is recorded and the calling test runs on.
    static void tapButton(ButtonSet::Button* button) {
        ASSERT_NE(button, nullptr);
        testing_support::pressButton(*button);
    }
};

TEST_F(BuildingArenaScreen, AnErrorWaitsBehindTheRankChangeAndTheRewardThenShowsAndRestarts) {
    holdArena();
    // The arguments describe the return from a ranked win, which is what makes the arena open with
    // the rank change over it.
    StadiumRootLayer* arena =
        openArena({.fromScene = 17, .opponentIndex = 0, .won = true, .ranked = true, .ownRank = 96, .rivalRank = 100});
    ASSERT_NE(arena, nullptr);
    ASSERT_NE(arena->rankChange(), nullptr);
    // The packet itself is good (rs 0) and only the command is refused (rc 7), which gives the
    // "server" text.
    HttpResponsePacket refused = failed(StadiumRootLayer::kListTag, 0, 7);
    arena->onHttpRequestCompleted(&client(), &refused);
    run(1);
    // The rank change stays, the error waits behind it.
    EXPECT_NE(arena->rankChange(), nullptr);
    EXPECT_FALSE(arena->messages().isOpen());
    EXPECT_TRUE(arena->messages().isWaiting());
    // The back key goes to the rank change first, and its closing is what lets the waiting error
    // open.
    director().backKey();
    run(0.6);
    EXPECT_EQ(arena->rankChange(), nullptr);
    EXPECT_EQ(shown(*arena), "server");
    // Its close restarts the client.
    director().backKey();
    run(0.6);
    ASSERT_NE(runningRootLayer<XBaseLayer>(), nullptr);
    EXPECT_EQ(runningRootLayer<XBaseLayer>()->sceneNo(), Scene::Update);

    // The ticket purchase's failure (applied before it was sent) waits behind the season's reward likewise;
    // its "rs" 2 is a success.
    *ex_pStadiumVsUserListArray = {};
    holdArena(true);
    arena = openArena();
    ASSERT_NE(arena, nullptr);
    // Called directly in place of a claim's answer, to put the reward popup on screen before the
    // failures arrive.
    arena->refreshAndRewardReceiveDataUISetting();
    ASSERT_NE(arena->rewardPopup(), nullptr);
    // This holds for the purchase alone; a list request answered with rs 2 ends in an error.
    // Purchase answers also enter through onAppHttpRequestCompleted, while the list's go through
    // onHttpRequestCompleted.
    HttpResponsePacket secondSuccess = failed(StadiumRootLayer::kTicketBuyTag, 2, 0);
    arena->onAppHttpRequestCompleted(&client(), &secondSuccess);
    EXPECT_FALSE(arena->messages().isWaiting());
    // The command's own rc is 0 here, so the failure rests on rs 1001 alone, and that value leads
    // to the "session" text.
    HttpResponsePacket expired = failed(StadiumRootLayer::kTicketBuyTag, 1001, 0);
    arena->onAppHttpRequestCompleted(&client(), &expired);
    run(0.5);
    EXPECT_FALSE(arena->messages().isOpen());
    EXPECT_TRUE(arena->messages().isWaiting());
    // The popup's own confirm handler runs with the back key's tag; once the popup is gone, the
    // waiting error opens.
    arena->rewardPopup()->confirmButtonTouched(XBaseLayer::kBackKeyTag);
    run(0.2);
    EXPECT_EQ(arena->rewardPopup(), nullptr);
    EXPECT_EQ(shown(*arena), "session");
}

TEST_F(BuildingArenaScreen, TheLogShowsEachOutcomeAndTheNoLogTextOnlyWhenEmpty) {
    holdArena();
    // The four entries cover the cases of the two lines: vs 1 and vs 2 both read as a win and vs 0
    // as a loss, with lvp at none, one and several points.
    ex_pStadiumVsUserListArray->logs = {{.anick = "Ann", .amhlv = 4, .vs = 1, .lagd = 300, .lvp = 1},
                                        {.anick = "Bo", .amhlv = 5, .vs = 2, .lagd = 40, .lvp = 0},
                                        {.anick = "Cy", .amhlv = 6, .vs = 0, .lagd = 50, .lvp = 2},
                                        {.anick = "Di", .amhlv = 7, .vs = 2, .lagd = 60, .lvp = 2}};
    StadiumRootLayer* arena = openArena();
    ASSERT_NE(arena, nullptr);
    struct Line {
        const char* first;
        const char* second;
        bool green;
    };
    // The second line depends on the points: 1 takes the singular text, 2 the plural, and 0 leaves
    // only the gold. Cy's loss shows no second line at all, although its entry carries 50 gold and
    // 2 points.
    const Line lines[] = {{"beat Ann 4", "300 gold 1 point", false},
                          {"beat Bo 5", "40 gold", false},
                          {"lost Cy 6", "", true},
                          {"beat Di 7", "60 gold 2 points", false}};
    for (size_t i = 0; i < std::size(lines); ++i) {
        const int line = static_cast<int>(i);
        EXPECT_EQ(arena->logLabel(line, 0)->string(), lines[i].first) << i;
        EXPECT_EQ(arena->logLabel(line, 1)->string(), lines[i].second) << i;
        const eng::Color3B colour = lines[i].green ? eng::Color3B{80, 180, 50} : eng::Color3B::kWhite;
        EXPECT_EQ(arena->logLabel(line, 0)->color(), colour) << i;
    }
    EXPECT_FALSE(arena->noLogLabel()->isVisible());

    // The screen is opened afresh so that it lays out its log from the empty list.
    ex_pStadiumVsUserListArray->logs.clear();
    arena = openArena();
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->noLogLabel()->isVisible());
    // The line's label exists even without a log entry and is only hidden, so it can be asked for
    // here.
    EXPECT_FALSE(arena->logLabel(0, 0)->isVisible());
}

TEST_F(BuildingArenaScreen, TicketsAndFightsKeepToTheirLimits) {
    holdArena();
    ex_pUserGameInfo->ui.drctc = kTicketMost;
    ex_pUserGameInfo->ui.rb = 25;
    ex_pUserGameInfo->ui.dctbc = 0;
    StadiumRootLayer* arena = openArena();
    ASSERT_NE(arena, nullptr);
    // At the most the ticket button does nothing.
    tapButton(arena->button(StadiumRootLayer::kTicketTag));
    run(0.2);
    EXPECT_FALSE(arena->messages().isOpen());

    // One below: the first ticket costs the base price, the day's third three times that.
    ex_pUserGameInfo->ui.drctc = 0;
    // Nothing is bought yet today, so the price is 10 * (0 + 1) = 10, which the 25 rubies cover,
    // and the question opens.
    tapButton(arena->button(StadiumRootLayer::kTicketTag));
    run(0.2);
    EXPECT_EQ(shown(*arena), "Ticket for 10?");
    arena->messages().closeByBackKey();
    run(0.2);
    // Now the price is 10 * (2 + 1) = 30; with 25 rubies the message names the 5 that are missing
    // instead of asking.
    ex_pUserGameInfo->ui.dctbc = 2;
    tapButton(arena->button(StadiumRootLayer::kTicketTag));
    run(0.2);
    EXPECT_EQ(shown(*arena), "5 more ruby");
    arena->messages().closeByBackKey();
    run(0.2);
    // Neither the question closed by the back key nor the refusal for missing rubies may leave a
    // purchase in the queue.
    EXPECT_EQ(client().queuedTasks(), 0u);

    // Without a ticket the fight is refused and nothing is spent.
    tapButton(arena->button(StadiumRootLayer::kFirstOpponentTag + 2));
    // The opponents' tags run on from kFirstOpponentTag, so adding 2 chooses slot 2. A slot has to
    // be chosen before the fight and info buttons have an opponent to act on.
    run(0.2);
    ASSERT_EQ(arena->selectedSlot(), 2);
    tapButton(arena->button(StadiumRootLayer::kBattleTag));
    run(0.2);
    EXPECT_EQ(shown(*arena), "No tickets");
    EXPECT_EQ(ex_pUserGameInfo->ui.drctc, 0);
    arena->messages().closeByBackKey();
    run(0.2);

    // The bot has no heroes to show.
    tapButton(arena->button(StadiumRootLayer::kFirstOpponentTag + 1));
    // Slot 1 is the opponent that holdArena gave the user number 2.
    run(0.2);
    tapButton(arena->button(StadiumRootLayer::kInfoTag));
    run(0.2);
    EXPECT_EQ(shown(*arena), "No heroes to show");
    // The message takes the place of a change of screen, so the same arena must still be running.
    EXPECT_EQ(runningRootLayer<StadiumRootLayer>(), arena);
}

TEST_F(BuildingArenaScreen, TheChosenSlotsNameStaysInSightOverItsButtons) {
    holdArena();
    StadiumRootLayer* arena = openArena();
    ASSERT_NE(arena, nullptr);
    tapButton(arena->button(StadiumRootLayer::kFirstOpponentTag + 2));
    run(0.2);
    ASSERT_EQ(arena->selectedSlot(), 2);
    // Labels are found by their text: "Rival2" is the nick holdArena gave slot 2, and "Fight"
    // comes from the texts in SetUp.
    const eng::Label* name = testing_support::findLabel(*arena, "Rival2");
    const eng::Label* fight = testing_support::findLabel(*arena, "Fight");
    const ButtonSet::Button* button = arena->button(StadiumRootLayer::kBattleTag);
    ASSERT_TRUE(name && fight && button && button->sprite());
    // The button stands where it should and reaches the name's line; the name is drawn over it.
    const eng::Rect nameBox = name->nodeToWorldTransform().apply(eng::Rect{{0, 0}, name->contentSize()});
    // Each box starts at its own node's origin, so both are carried into world coordinates before
    // they are compared.
    const eng::Rect buttonBox =
        button->sprite()->nodeToWorldTransform().apply(eng::Rect{{0, 0}, button->sprite()->contentSize()});
    EXPECT_TRUE(nameBox.intersectsRect(buttonBox));
    // A local z order ranks a node only among its siblings. Without a shared parent the comparison
    // of name and button below would say nothing about which is drawn on top.
    ASSERT_EQ(name->parent(), button->sprite()->parent());
    EXPECT_GT(name->localZOrder(), button->sprite()->localZOrder());
    EXPECT_GT(name->localZOrder(), fight->localZOrder());
}

TEST_F(BuildingArenaScreen, TheBackKeyClosesTheOpenWindowFirstAndOtherwiseLeaves) {
    HelpTemplate help;
    help.helpno = 33;
    help.title = "Arena";
    help.describe = "Fight for a better rank.";
    putRow(33, help);
    holdArena(true);
    StadiumRootLayer* arena = openArena();
    ASSERT_NE(arena, nullptr);
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    // The reward is added when the popup opens, not when it closes: the gold is up by 500 at once
    // and must stay there after the back key, or closing would pay twice.
    ex_pStadiumVsUserListArray->rgd = 500;
    arena->refreshAndRewardReceiveDataUISetting();
    ASSERT_NE(arena->rewardPopup(), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 500);
    director().backKey();
    run(0.6);
    EXPECT_EQ(arena->rewardPopup(), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 500);

    // The help, then the screen itself.
    tapButton(arena->button(StadiumRootLayer::kHelpTag));
    run(0.2);
    director().backKey();
    run(0.6);
    EXPECT_EQ(runningRootLayer<StadiumRootLayer>(), arena);
    tapButton(arena->button(StadiumRootLayer::kHelpTag));
    run(0.2);
    // Unlike the rank change and the reward popup, an open help window lets the error through at
    // once.
    HttpResponsePacket refused = failed(StadiumRootLayer::kTicketBuyTag, 0, 7);
    arena->onAppHttpRequestCompleted(&client(), &refused);
    // The help holds no error back.
    EXPECT_EQ(shown(*arena), "server");
    // The error is displaced rather than closed by the back key, because closing it would restart
    // the client. The next back key then closes the help, and only the one after that leaves the
    // arena.
    arena->messages().displace();
    director().backKey();
    run(0.6);
    EXPECT_EQ(runningRootLayer<StadiumRootLayer>(), arena);
    director().backKey();
    run(0.6);
    EXPECT_EQ(runningRootLayer<StadiumRootLayer>(), nullptr);
}

TEST_F(BuildingArenaScreen, EnteringAsksOnlyWithoutAHeldListAndARefreshStartsTheCoolDown) {
    // SetUp left the shared list empty, so entering has to ask for it.
    StadiumRootLayer* arena = openArena();
    ASSERT_NE(arena, nullptr);
    EXPECT_FALSE(arena->isDataReady());
    EXPECT_EQ(client().queuedTags(), std::vector<std::string>{StadiumRootLayer::kListTag});
    // The request sent on entering does not start the cool-down; only a refresh the player asks
    // for does.
    EXPECT_EQ(ex_pStadiumVsUserListArray->refreshEnd, 0);
    // Waiting for the list, the back key does not leave.
    director().backKey();
    run(0.6);
    EXPECT_EQ(runningRootLayer<StadiumRootLayer>(), arena);
    // Drops the entry request, so that the counts below cover only what the second arena sends.
    client().releaseAllRequestQueue();

    holdArena();
    arena = openArena();
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->isDataReady());
    EXPECT_EQ(client().queuedTasks(), 0u);
    tapButton(arena->button(StadiumRootLayer::kRefreshTag));
    run(0.2);
    // The screen's own refresh label reads "Refresh" as well, so the index picks the question's
    // button.
    ASSERT_TRUE(testing_support::tapLabel("Refresh", 1));
    run(0.2);
    EXPECT_EQ(client().queuedTags(), std::vector<std::string>{StadiumRootLayer::kListTag});
    // The cool-down starts when the request is sent, with no answer needed. The tolerance of one
    // second allows for the clock moving on between the tap and the check.
    EXPECT_NEAR(ex_pStadiumVsUserListArray->refreshEnd, time_error_adjustment() + kCoolDown, 1);
    // The old opponents go as soon as the refresh is confirmed, so none of them can be fought
    // while the new list is on its way.
    EXPECT_TRUE(ex_pStadiumVsUserListArray->opponents.empty());
    EXPECT_FALSE(arena->isDataReady());

    // An answer without the arena record is a failure, not a season long over with its claim.
    HttpResponsePacket empty = testing_support::handedAnswer(StadiumRootLayer::kListTag, 2002, "{}");
    arena->onHttpRequestCompleted(&client(), &empty);
    run(0.6);
    EXPECT_EQ(shown(*arena), "server");
    EXPECT_FALSE(arena->button(StadiumRootLayer::kRewardTag)->isVisible());
}

// The sprites and atlas labels of the ranking's rows, in drawing order.
template <typename Node>
void collect(const eng::Node& node, std::vector<const Node*>& found, std::string_view path = {}) {
    if (const auto* hit = dynamic_cast<const Node*>(&node)) {
        // The branch is chosen at compile time because LabelAtlas nodes are collected without the
        // texture check, which is written for sprites. The path therefore filters sprites only.
        if constexpr (std::is_same_v<Node, eng::Sprite>) {
            if (hit->texture() && hit->texture()->path().ends_with(path)) {
                found.push_back(hit);
            }
        } else {
            found.push_back(hit);
        }
    }
    // A node comes before its children and siblings keep their stored order. The row checks rely
    // on this when they take the i-th find for the i-th row.
    for (const auto& child : node.children()) {
        collect(*child, found, path);
    }
}

TEST_F(BuildingArenaScreen, TheRankingAsksFromItsTabsStartAndNumbersItsRowsInOrder) {
    // The first tab starts at 1 whatever the own rank. The second divides the rank by 5000 and
    // adds one: 12345 gives 2 + 1 = 3, and 5000 gives 1 + 1 = 2.
    struct Case {
        bool firstTab;
        int32_t ownRank, start;
    };
    for (const Case c : {Case{true, 12345, 1}, Case{false, 12345, 3}, Case{false, 5000, 2}}) {
        // The rank has to be in place before the scene is built, since the request for the tab's
        // start goes out on entering.
        ex_pStadiumVsUserListArray->record.rk = c.ownRank;
        director().replaceScene(scenes::build(scenes::StadiumRanking{.firstTab = c.firstTab}));
        run(0.3);
        StadiumRankingScene* ranking = runningRootLayer<StadiumRankingScene>();
        ASSERT_NE(ranking, nullptr);
        EXPECT_EQ(ranking->startRank(), c.start) << c.ownRank;
        EXPECT_EQ(client().queuedTags(), std::vector<std::string>{StadiumRankingScene::kRankingTag});
        // Each case expects exactly one queued tag, so the request is dropped before the next
        // scene adds its own. The last scene stays open without an answer and is given one by hand
        // below.
        client().releaseAllRequestQueue();
    }

    // Five rows whatever their ranks: numbered 1 to 5, the badges' first three cells and then the fourth.
    StadiumRankingScene* ranking = runningRootLayer<StadiumRankingScene>();
    // The ranks fall from 700 to 696 while the rows count up from 1, so a number taken from the
    // rank would show at once. The fourth row gets the user number 2, the bot's.
    std::string rows = "[";
    for (int i = 0; i < 5; ++i) {
        rows += std::string(i ? "," : "") + R"({"rk":)" + std::to_string(700 - i) + R"(,"uno":)" +
                std::to_string(i == 3 ? 2 : 50 + i) + R"(,"um":"P","mhn":1,"mhlv":3})";
    }
    HttpResponsePacket answer = testing_support::handedAnswer(StadiumRankingScene::kRankingTag, 2012, rows + "]");
    ranking->onHttpRequestCompleted(&client(), &answer);
    run(0.3);
    ASSERT_TRUE(ranking->isDataReady());
    std::vector<const eng::LabelAtlas*> numbers;
    collect(*ranking->list(), numbers);
    std::vector<const eng::Sprite*> badges;
    collect(*ranking->list(), badges, "Building/stadium_ranking_back.png");
    // The counts are checked before any indexing, and they also show that nothing else in the list
    // matches.
    ASSERT_EQ(numbers.size(), 5u);
    ASSERT_EQ(badges.size(), 5u);
    // The badges are cells of one texture side by side, so a cell's left edge is its index times
    // the width: row 3 starts at two widths, and rows 4 and 5 both at three.
    const float cell = badges[0]->textureRect().size.width;
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(numbers[i]->string(), std::to_string(i + 1));
        EXPECT_EQ(badges[i]->textureRect().origin.x, cell * static_cast<float>(std::min<size_t>(i, 3))) << i;
    }
    // The bot's row shows no heroes; the active tab does nothing.
    ranking->infoButtonTouched(StadiumRankingScene::kFirstRowTag + 3);
    EXPECT_EQ(shown(*ranking), "No heroes to show");
    ranking->messages().closeByBackKey();
    run(0.2);
    // The last case opened the ranking on its second tab, so this touches the tab already shown,
    // and the same scene object has to stay.
    ranking->rightTabTouched(StadiumRankingScene::kSecondTabTag);
    run(0.2);
    EXPECT_EQ(runningRootLayer<StadiumRankingScene>(), ranking);
}

}  // namespace
