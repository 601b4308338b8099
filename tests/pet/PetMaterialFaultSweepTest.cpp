// The material scenes' fault sweep: a strengthen, a synthesis and a stimulant made by the veteran once for
// each way an answer can fail. The player must get back to a screen that works (the result window, or an
// error message that leads through the update gate), and the server must hold the action applied once or not
// at all, never twice and never half of it; after a login the client holds what the server kept.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "HeroJourneyFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/render/Sprite.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "pet/PetMaterialRootLayer.h"
#include "support/SweptRequests.h"

namespace {

using Layer = PetMaterialRootLayer;
using Kind = server::Fault::Kind;

struct Request {
    const char* name;
    std::int32_t command;
    Scene scene;
    std::int32_t main, material;
    std::vector<std::uint64_t> draws;  // a success, so that an applied action shows in the main pet
};
const Request kRequests[] = {
    {"Strengthen", 5024, Scene::PetStrengthen, 200101, 500101, {0}},
    {"Synthesis", 5023, Scene::PetSynthesis, 200101, 200102, {0, 0, 1, 2, 3}},
    {"Stimulant", 5029, Scene::PetStimulant, 400101, 300101, {0, 5, 6, 7}},
};

struct FaultCase {
    const char* name;
    Kind kind;
    std::int64_t value;
    int times = 1;
    bool told = true;  // the player sees an error message
};
const FaultCase kFaults[] = {
    {"DroppedAfterApplying", Kind::DropAfterApplying, 0, 1, false},
    {"Http500Twice", Kind::HttpStatus, 500, 2},
    {"Garbage", Kind::Garbage, 0},
    {"EmptyRd", Kind::EmptyResult, 0},
    {"Rs2", Kind::ServerResult, 2},
    {"Rs1001", Kind::ServerResult, 1001},
    {"NonZeroRc", Kind::ResultCode, 99},
};

std::ostream& operator<<(std::ostream& out, const Request& request) {
    return out << request.name;
}
std::ostream& operator<<(std::ostream& out, const FaultCase& fault) {
    return out << fault.name;
}

std::vector<std::int32_t> numbers(const xUserGameInfo& game) {
    std::vector<std::int32_t> list;
    for (const xOwnPet& pet : game.ownPets) {
        list.push_back(pet.opn);
    }
    std::sort(list.begin(), list.end());
    return list;
}

class PetMaterialFaultSweep : public hero::test::HeroHubJourney,
                              public ::testing::WithParamInterface<std::tuple<Request, FaultCase>> {
  protected:
    xUserGameInfo server() {
        xUserGameInfo held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) { held = player.game; }));
        return held;
    }
    Layer* open(Scene scene) {
        switch (scene) {
            case Scene::PetStrengthen:
                eng::Director::instance().replaceScene(scenes::build(scenes::PetStrengthen{}), 0);
                break;
            case Scene::PetSynthesis:
                eng::Director::instance().replaceScene(scenes::build(scenes::PetSynthesis{}), 0);
                break;
            default:
                eng::Director::instance().replaceScene(scenes::build(scenes::PetStimulant{}), 0);
                break;
        }
        Layer* layer = client().waitForScreen<Layer>();
        client().advance(0.5);
        return layer;
    }
    void tapButton(Layer& layer, int tag) {
        ButtonSet::Button* button = layer.button(tag);
        ASSERT_NE(button, nullptr) << tag;
        ASSERT_TRUE(button->isVisible()) << tag;
        tapNode(*button->sprite());
        client().advance(0.5);
    }
    static bool queueEmpty() {
        const XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
        return http.queuedTasks() == 0 && http.pendingAnswers() == 0;
    }
    // An error of the answer ladder is on show (the plain texts: the sample's debug mode is off).
    static bool errorShown() {
        XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
        const Message* shown = screen != nullptr ? screen->messages().current() : nullptr;
        if (shown == nullptr) {
            return false;
        }
        return std::any_of(std::begin(kErrors), std::end(kErrors),
                           [&](const char* key) { return shown->text == ex_pLocalLanguageDic->text(key); });
    }
    static constexpr const char* kErrors[] = {"xbasenetwork_001", "xbasenetwork_003", "xbasenetwork_004"};
};

TEST_P(PetMaterialFaultSweep, EachFailureEndsInAMessageOrTheResultAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start();
    Layer* layer = open(request.scene);
    ASSERT_NE(layer, nullptr);
    const xUserGameInfo before = server();
    game().controls().queueDraws(request.draws);
    game().controls().addFault(
        {.kind = fault.kind, .value = fault.value, .command = request.command, .times = fault.times});
    tapButton(*layer, Layer::kMainSelectTag);
    tapButton(*layer, request.main);
    tapButton(*layer, Layer::kMaterialSelectTag);
    tapButton(*layer, request.material);
    tapButton(*layer, Layer::kActionTag);
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || layer->showsResult(); }, hero::test::kAnswerWait,
                                   "the result or an error"));
    EXPECT_EQ(errorShown(), fault.told);
    if (errorShown()) {
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
        ASSERT_TRUE(client().waitUntil(
            [] {
                const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                return screen && screen->sceneNo() == Scene::Update;
            },
            10, "the update gate"));
        restAfterStartUp();
        testing_support::loadSampleContent();
        logIn();
    }
    ASSERT_TRUE(client().waitUntil([] { return queueEmpty(); }, hero::test::kAnswerWait, "the answers"));
    game().controls().clearDraws();

    // Once or not at all: the material is gone exactly when the main pet shows the success.
    const xUserGameInfo after = server();
    const bool applied = after.getOwnPetAtOwnPetNo(request.material) == nullptr;
    const std::vector<std::int32_t> was = numbers(before);
    const std::vector<std::int32_t> is = numbers(after);
    switch (request.command) {
        case 5024:
            EXPECT_EQ(after.getOwnPetAtOwnPetNo(request.main)->bulv,
                      before.getOwnPetAtOwnPetNo(request.main)->bulv + (applied ? 1 : 0));
            EXPECT_EQ(is.size(), was.size() - (applied ? 1 : 0));
            break;
        case 5023:
            EXPECT_EQ(after.getOwnPetAtOwnPetNo(request.main) == nullptr, applied);
            EXPECT_EQ(after.getOwnPetAtOwnPetNo(300102) != nullptr, applied);
            EXPECT_EQ(is.size(), was.size() - (applied ? 1 : 0));
            break;
        default:
            EXPECT_EQ(after.getOwnPetAtOwnPetNo(request.main)->stlv,
                      before.getOwnPetAtOwnPetNo(request.main)->stlv + (applied ? 1 : 0));
            EXPECT_EQ(is.size(), was.size() - (applied ? 1 : 0));
            break;
    }
    EXPECT_EQ(after.ui.gd, before.ui.gd);  // a success pays nothing back
    // What the client holds after a login is what the server kept.
    logIn();
    EXPECT_EQ(numbers(*ex_pUserGameInfo), is);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, after.ui.gd);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Request, FaultCase>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Requests, PetMaterialFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("PetMaterialFaultSweep", kRequests),
                                            ::testing::ValuesIn(kFaults)),
                         caseName);

}  // namespace
