// The journeys of the pet material scenes, with the veteran from the village's pet building through the tab
// bar: a strengthen that fails with gold and one that succeeds, and the bag message first with a full bag; a
// synthesis of two pets of one degree, a stimulant of the fully built-up pet and the refusal at the level's
// cap; and a synthesis whose answer is lost after the server applied it. Each ends by logging in again to the
// same pets, items and gold.
#include <algorithm>

#include "PetMaterialJourney.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "pet/PetMaterialRootLayer.h"
#include "pet/PetStimulantEffectLayer.h"
#include "pet/PetUpbringingRootLayer.h"
#include "support/TextFormat.h"

namespace {

using Layer = PetMaterialRootLayer;
using pet::test::PetMaterialJourney;

TEST_F(PetMaterialJourney, AStrengthenFailsWithGoldThenSucceedsAndAFullBagStopsItFirst) {
    start();
    Layer* layer = openByTab(PetTopButtonLayer::kStrength);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->sceneNo(), Scene::PetStrengthen);
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    // 99 fails: the material's level 12 pays back 2400 gold.
    game().controls().queueDraws({99});
    choose(*layer, 200101, 500101);
    ASSERT_TRUE(act(*layer));
    EXPECT_FALSE(layer->outcome().success);
    EXPECT_EQ(pet(500101), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 2400);
    EXPECT_EQ(layer->resultText()->string(), support::formatText(text("petstrengthenrootlayer_003"), 2400));
    EXPECT_EQ(pet(200101)->bulv, 2);

    // The failure's button comes back with the main pet chosen.
    tapButton(*layer, Layer::kFailTag);
    layer = nextScreen<Layer>(layer);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->mainPet(), 200101);
    game().controls().queueDraws({0});
    tapButton(*layer, Layer::kMaterialSelectTag);
    tapButton(*layer, 200102);
    ASSERT_TRUE(act(*layer));
    EXPECT_TRUE(layer->outcome().success);
    EXPECT_EQ(pet(200102), nullptr);
    EXPECT_EQ(pet(200101)->bulv, 3);
    EXPECT_EQ(layer->resultText()->string(), text("petstrengthenrootlayer_002"));
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 2400);
    expectSameAfterLogin();

    // A full bag: the bag message comes before the check of the pair.
    editPlayer(
        [](server::PlayerRecord& player) { player.game.ui.osc = static_cast<int32_t>(player.game.slotItems.size()); });
    logIn();
    layer = openScreen<Layer>(scenes::PetStrengthen{});
    ASSERT_NE(layer, nullptr);
    choose(*layer, 200101, 0);
    tapButton(*layer, Layer::kActionTag);
    EXPECT_EQ(shownText(*layer), text("petstrengthenrootlayer_006"));
    layer->messages().closeByBackKey();
    client().advance(0.5);
    EXPECT_FALSE(layer->isWaiting());
    expectSameAfterLogin();
}

TEST_F(PetMaterialJourney, SynthesiseAPairStimulateTheBuiltUpPetAndMeetTheLevelsCap) {
    start();
    Layer* layer = openByTab(PetTopButtonLayer::kSynthesis);
    ASSERT_NE(layer, nullptr);
    // Success, the first kind of the third degree (its first serial is taken), then three property draws.
    game().controls().queueDraws({0, 0, 1, 2, 3});
    choose(*layer, 200101, 200102);
    ASSERT_TRUE(act(*layer));
    EXPECT_TRUE(layer->outcome().success);
    EXPECT_EQ(pet(200101), nullptr);
    EXPECT_EQ(pet(200102), nullptr);
    ASSERT_NE(pet(300102), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ownPets.back().opn, 300102);
    EXPECT_EQ(layer->resultPicture()->ownPetNo(), 300102);
    expectSameAfterLogin();

    // The stimulant through the tab bar of the rebuilt scene.
    tapButton(*layer, Layer::kSuccessTag);
    layer = nextScreen<Layer>(layer);
    ASSERT_NE(layer, nullptr);
    tapNode(*layer->tabBar()->tabSprite(PetTopButtonLayer::kStimulant));
    layer = nextScreen<Layer>(layer);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->sceneNo(), Scene::PetStimulant);
    const xOwnPet before = *pet(400101);
    game().controls().queueDraws({0, 5, 6, 7});
    choose(*layer, 400101, 300101);
    ASSERT_TRUE(act(*layer));
    EXPECT_TRUE(layer->outcome().success);
    EXPECT_EQ(pet(400101)->stlv, before.stlv + 1);
    EXPECT_EQ(pet(300101), nullptr);
    EXPECT_TRUE(layer->effectPanel()->isVisible());
    expectSameAfterLogin();

    // At level 12 the cap is the pet's level: it is refused, naming the level that allows more.
    editPlayer([](server::PlayerRecord& player) { player.game.ui.mhlv = 12; });
    logIn();
    layer = openScreen<Layer>(scenes::PetStimulant{});
    ASSERT_NE(layer, nullptr);
    const int32_t level = pet(400101)->stlv;
    ASSERT_GE(level, ex_pTemplateData->getUserPetStimulantMaxLevel(12));
    tapButton(*layer, Layer::kMainSelectTag);
    tapButton(*layer, 400101);
    EXPECT_EQ(shownText(*layer), support::formatText(text("petstimulantrootlayer_007"), level,
                                                     ex_pTemplateData->getHeroLevelPetStimulantMaxLevelNext(level)));
    EXPECT_EQ(layer->mainPet(), 0);
    layer->messages().closeByBackKey();
    client().advance(0.5);
    expectSameAfterLogin();
}

TEST_F(PetMaterialJourney, ALostSynthesisAnswerIsSentAgainAndTheNewPetComesOnce) {
    start();
    Layer* layer = openByTab(PetTopButtonLayer::kSynthesis);
    ASSERT_NE(layer, nullptr);
    game().controls().clearRequests();
    game().controls().addFault({.kind = server::Fault::Kind::DropAfterApplying, .command = 5023});
    game().controls().queueDraws({0, 0, 1, 2, 3});
    choose(*layer, 200101, 200102);
    ASSERT_TRUE(act(*layer));
    EXPECT_FALSE(layer->messages().isOpen());
    EXPECT_TRUE(layer->outcome().success);
    const auto born = std::count_if(ex_pUserGameInfo->ownPets.begin(), ex_pUserGameInfo->ownPets.end(),
                                    [](const xOwnPet& p) { return p.opn / 100000 == 3; });
    EXPECT_EQ(born, 2);  // the veteran's own and the new one
    ASSERT_NE(pet(300102), nullptr);
    // The second sending was answered from the stored answer, not applied again.
    const auto requests = game().controls().requests();
    const auto sent = std::count_if(requests.begin(), requests.end(),
                                    [](const server::RecordedRequest& r) { return r.command == 5023; });
    const auto resent = std::count_if(requests.begin(), requests.end(),
                                      [](const server::RecordedRequest& r) { return r.command == 5023 && r.resent; });
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(resent, 1);
    expectSameAfterLogin();
}

}  // namespace
