// The first region of the sample content as a new player plays its story, against the server itself: every
// main and tutorial quest taken as it is offered, each stage of a main quest fought once, in order, by the
// main hero alone at the level the story has brought it to. Each of these fights must be won.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "data/rules/Quests.h"
#include "data/tables/WorldTables.h"
#include "localserver/PlayerStore.h"
#include "support/ServerSessionFixture.h"

namespace {

constexpr std::int32_t kFirstRegion = 10;  // stage numbers 10000 to 10999
constexpr std::int32_t kLastCamp = 10009;

class CombatFirstRegion : public testing_support::ServerSessionFixture, public testing::WithParamInterface<int> {
  protected:
    CombatFirstRegion() : ServerSessionFixture("newcomer", "Newcomer") {}

    // The next main or tutorial quest the player may take, or null.
    const QuestTemplate* nextQuest(const JsonValue& data) const {
        const JsonValue list = data["ql"];
        for (size_t k = 0; k < list.size(); ++k) {
            const QuestTemplate* row = server_->templates().find<QuestTemplate>(list.at(k)["qn"].toInt32());
            if (row != nullptr && list.at(k)["ps"].toInt32() == rules::kQuestOffered &&
                (row->questtype == rules::kQuestMain || row->questtype == rules::kQuestFunction) &&
                row->openlv <= data["ui"]["mhlv"].toInt32()) {
                return row;
            }
        }
        return nullptr;
    }
};

TEST_P(CombatFirstRegion, ANewPlayerWinsEveryStoryStageAtTheFirstTry) {
    server_->reseed(static_cast<std::uint64_t>(GetParam()));
    for (int taken = 0; taken < 40; ++taken) {
        const JsonDocument read = user();
        const QuestTemplate* quest = nextQuest(rd(read));
        if (quest == nullptr ||
            (quest->questtype == rules::kQuestMain && quest->missionparam1 / 1000 != kFirstRegion)) {
            break;
        }
        const std::string qn = std::to_string(quest->questno);
        ASSERT_EQ(rc(send(3002, R"({"qn":)" + qn + "}")), 0) << qn;
        if (quest->questtype == rules::kQuestFunction) {
            ASSERT_EQ(rc(send(3004, R"({"qn":)" + qn + "}")), 0) << qn;
        }
        for (;;) {
            const JsonDocument now = user();
            const JsonValue info = rd(now)["ui"];
            const std::int32_t stage = std::max(info["lcndn"].toInt32() + 1, kFirstRegion * 1000);
            if (quest->questtype != rules::kQuestMain || stage > quest->missionparam1) {
                break;
            }
            ASSERT_LE(stage, info["londn"].toInt32()) << "the story's next stage is not open";
            // Energy is not what this is about: the march is paid for.
            edit([](server::PlayerRecord& player) { player.game.ui.ce = 60; });
            const JsonDocument fought =
                send(2001, R"({"dn":)" + std::to_string(stage) + R"(,"m":1,"qn1":)" + qn + R"(,"qn2":-1,"qn3":-1})");
            ASSERT_EQ(rc(fought), 0);
            ASSERT_EQ(rd(fought)["vs"].toInt32(), 1) << "stage " << stage << " lost by the main hero at level "
                                                     << rd(now)["hl"].at(0)["lv"].toInt32() << ", seed " << GetParam();
        }
        ASSERT_EQ(rc(send(3003, R"({"qn":)" + qn + "}")), 0) << qn;
    }
    EXPECT_EQ(rd(user())["ui"]["lcndn"].toInt32(), kLastCamp) << "the story stopped before the region's last camp";
}

INSTANTIATE_TEST_SUITE_P(Seeds, CombatFirstRegion, testing::Range(1, 9));

}  // namespace
