// The fault sweep of the summon scene and the encyclopedia: the hatch from an owned egg and the book's list
// of discovered pets, each met once by every way an answer can fail. The player must get back to a screen
// that works (the scene goes on, or an error message leads through the update gate), and the server must
// hold the hatch once or not at all: one pet more for one egg less, or neither.
#include <string>

#include "PetMaterialJourney.h"
#include "data/rules/Inventory.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "pet/PetExplanationScene.h"
#include "support/SweptRequests.h"

namespace {

using Kind = server::Fault::Kind;

enum class Action { Hatch, Encyclopedia };

struct Request {
    const char* name;
    Action action;
    std::int32_t command;
    bool needsRecord;  // a success must carry a record to apply
};
constexpr Request kRequests[] = {
    {"Hatch", Action::Hatch, 5025, true},
    {"Encyclopedia", Action::Encyclopedia, 5027, false},
};

struct FaultCase {
    const char* name;
    Kind kind;
    std::int64_t value;
    int times = 1;
};
constexpr FaultCase kFaults[] = {
    {"DroppedAfterApplying", Kind::DropAfterApplying, 0},
    {"Http500Twice", Kind::HttpStatus, 500, 2},
    {"Garbage", Kind::Garbage, 0},
    {"EmptyRd", Kind::EmptyResult, 0},
    {"Rs2", Kind::ServerResult, 2},
    {"Rs1001", Kind::ServerResult, 1001},
    {"NonZeroRc", Kind::ResultCode, 99},
};

struct Held {
    size_t pets = 0;
    int64_t eggs = 0;
};

class PetSummonFaultSweep : public pet::test::PetMaterialJourney,
                            public ::testing::WithParamInterface<std::tuple<Request, FaultCase>> {
  protected:
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            held = {player.game.ownPets.size(), rules::ownedCount(player.game, 20103)};
        }));
        return held;
    }
    static bool queueEmpty() {
        const XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
        return http.queuedTasks() == 0 && http.pendingAnswers() == 0;
    }
    // An error of the answer ladder is on show (the plain texts: the sample's debug mode is off).
    static bool errorShown() {
        XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
        const Message* shown = screen != nullptr ? screen->messages().current() : nullptr;
        for (const char* key : {"xbasenetwork_001", "xbasenetwork_003", "xbasenetwork_004"}) {
            if (shown != nullptr && shown->text == ex_pLocalLanguageDic->text(key)) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(PetSummonFaultSweep, EachFailureEndsInAMessageOrGoesOnAndHatchesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start();
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.opsc = static_cast<int32_t>(player.game.ownPets.size()) + 1;
    });
    logIn();
    const Held before = server();
    game().controls().addFault(
        {.kind = fault.kind, .value = fault.value, .command = request.command, .times = fault.times});
    if (request.action == Action::Hatch) {
        auto* summon = openScreen<PetSummonScene>(scenes::PetSummon{});
        ASSERT_NE(summon, nullptr);
        tapEgg(*summon, 0);
        ASSERT_TRUE(client().tapLabel(text("common_097")));
    } else {
        ASSERT_NE(openScreen<PetExplanationScene>(scenes::PetExplanation{}), nullptr);
    }
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                   "the answers or an error"));
    client().advance(0.5);
    // Every failure is told but a lost answer sent again, and an empty "rd" where nothing needs applying.
    const bool told = fault.kind == Kind::DropAfterApplying ? false
                      : fault.kind == Kind::EmptyResult     ? request.needsRecord
                                                            : true;
    EXPECT_EQ(errorShown(), told);
    if (errorShown()) {
        ASSERT_TRUE(client().tapLabel(text("common_000")));
        ASSERT_TRUE(client().waitUntil(
            [] {
                const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                return screen && screen->sceneNo() == Scene::Update;
            },
            10, "the update gate"));
        restAfterStartUp();
        testing_support::loadSampleContent();
    } else if (request.action == Action::Hatch) {
        // A hatch that went on shows its pet, added once.
        auto* summon = driver::Client::currentScreen<PetSummonScene>();
        ASSERT_NE(summon, nullptr);
        ASSERT_TRUE(client().waitUntil([&] { return summon->pictureLayer() != nullptr; }, hero::test::kAnswerWait,
                                       "the hatched pet"));
        EXPECT_EQ(ex_pUserGameInfo->ownPets.size(), before.pets + 1);
    }
    ASSERT_TRUE(settle());
    const Held after = server();
    const bool applied = after.pets != before.pets;
    EXPECT_EQ(after.pets, before.pets + (applied ? 1 : 0));
    EXPECT_EQ(after.eggs, before.eggs - (applied ? 1 : 0));
    EXPECT_TRUE(request.action == Action::Hatch || !applied);
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ownPets.size(), after.pets);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Request, FaultCase>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Requests, PetSummonFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("PetSummonFaultSweep", kRequests),
                                            ::testing::ValuesIn(kFaults)),
                         caseName);

}  // namespace
