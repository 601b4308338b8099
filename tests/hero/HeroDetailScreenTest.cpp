// Hero detail on the screen itself: the values as the server's answer gives them, the portraits that follow
// the answer's list (at most eight), a selection past a shorter list, and the retry after a lost connection.
#include <string>

#include "HeroScreenFixture.h"
#include "engine/render/Label.h"
#include "hero/HeroDetailRootLayer.h"
#include "network/http/HttpPacket.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"

namespace hero::test {
namespace {

class HeroDetailScreen : public HeroScreenTest {
  protected:
    static std::string member(int heroNo, int attack) {
        return R"({"charid":)" + std::to_string(heroNo) + R"(,"name":"x","job":1,"maxhp":)" +
               std::to_string(1000 + heroNo) + R"(,"sr":0,"na":)" + std::to_string(attack) +
               R"(,"ma":2,"sa":3,"nd":4,"md":5,"sd":6,"cri":7,"pat":8,"hit":9,"eva":10,"blk":11,"des":12,)"
               R"("cdu":13,"cdd":14,"pos":0,"pet":{}})";
    }
    void answer(HeroDetailRootLayer& screen, const std::string& rd) {
        HttpResponsePacket packet = testing_support::handedAnswer(HeroDetailRootLayer::kRequestTag, 2010, rd);
        screen.onHttpRequestCompleted(&client(), &packet);
        run(0.3);
    }
};

TEST_F(HeroDetailScreen, ShowsTheAnsweredValuesOfTheChosenHero) {
    HeroDetailRootLayer* screen = open<HeroDetailRootLayer>(scenes::HeroDetail{.originScene = 11, .heroIndex = 1});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(client().queuedTasks(), 1u);
    EXPECT_FALSE(screen->hasAnswer());
    answer(*screen, "[" + member(3, 111) + "," + member(21, 222) + "," + member(22, 333) + "]");
    ASSERT_TRUE(screen->hasAnswer());
    EXPECT_EQ(screen->portraitCount(), 3);
    EXPECT_EQ(screen->selectedIndex(), 1);
    EXPECT_EQ(screen->value(0)->string(), "222");  // normal attack, the first row
    EXPECT_EQ(screen->value(13)->string(), "14");  // critical damage down, the last
    EXPECT_EQ(screen->rightValue(2)->string(), "1021");
    EXPECT_EQ(screen->title()->string(), "Lv.30 Tomas");  // a hired hero by its table name
    screen->characterImageTouched(0);
    EXPECT_EQ(screen->title()->string(), "Lv.15 Ayla");  // the main hero by the player's name
    EXPECT_EQ(screen->value(0)->string(), "111");
    // Close goes to the hub without touching the stack.
    testing_support::pressButton(*screen->button(HeroDetailRootLayer::kCloseTag));
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Inventory);
    EXPECT_EQ(XBaseSceneManager::create()->count(), 0);
}

TEST_F(HeroDetailScreen, AShortOrLongListStaysWithinItsPortraits) {
    // The server answers for one hero only: the asked index lies past the list and the first is shown.
    HeroDetailRootLayer* screen = open<HeroDetailRootLayer>(scenes::HeroDetail{.heroIndex = 2});
    ASSERT_NE(screen, nullptr);
    answer(*screen, "[" + member(21, 50) + "]");
    EXPECT_EQ(screen->portraitCount(), 1);
    EXPECT_EQ(screen->selectedIndex(), 0);
    EXPECT_EQ(screen->value(0)->string(), "50");
    // Nine heroes answered: eight portraits.
    player().ownHeroes.clear();
    std::string all = "[";
    for (int n = 21; n <= 29; ++n) {
        player().ownHeroes.push_back({.hn = n, .lv = n});
        all += (n > 21 ? "," : "") + member(n, n);
    }
    screen = open<HeroDetailRootLayer>(scenes::HeroDetail{.heroIndex = 8});
    ASSERT_NE(screen, nullptr);
    answer(*screen, all + "]");
    EXPECT_EQ(screen->portraitCount(), 8);
    EXPECT_EQ(screen->selectedIndex(), 0);
    screen->characterImageTouched(8);
    EXPECT_EQ(screen->selectedIndex(), 0);
}

TEST_F(HeroDetailScreen, TouchesWaitForTheAnswer) {
    HeroDetailRootLayer* screen = open<HeroDetailRootLayer>(scenes::HeroDetail{.heroIndex = 0});
    ASSERT_NE(screen, nullptr);
    testing_support::pressButton(*screen->button(HeroDetailRootLayer::kCloseTag));
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Strengthen);  // still the detail (scene 12)
    answer(*screen, "[" + member(3, 1) + "]");
    testing_support::pressButton(*screen->button(HeroDetailRootLayer::kCloseTag));
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Inventory);
}

TEST_F(HeroDetailScreen, ALostConnectionIsOfferedAgainWithARetryButton) {
    HeroDetailRootLayer* screen = open<HeroDetailRootLayer>(scenes::HeroDetail{.heroIndex = 0});
    ASSERT_NE(screen, nullptr);
    // Two lost answers: the first is resent without a word, the second asks.
    for (int lost = 0; lost < 2; ++lost) {
        HttpResponsePacket failed = testing_support::handedAnswer(HeroDetailRootLayer::kRequestTag, 2010, "[]");
        failed.succeed = false;
        failed.code = 0;
        screen->onHttpRequestCompleted(&client(), &failed);
        run(0.1);
    }
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(client().resendCount(), 1);
    ASSERT_TRUE(testing_support::tapLabel(ex_pLanguageDic->text("herodetailscene_007"), 1));
    run(0.3);
    EXPECT_EQ(client().resendCount(), 2);  // sent again, and the busy circle turns on
    EXPECT_EQ(runningScene(), Scene::Strengthen);
    answer(*screen, "[" + member(3, 77) + "]");
    EXPECT_EQ(screen->value(0)->string(), "77");
}

}  // namespace
}  // namespace hero::test
