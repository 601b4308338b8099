// The pet material scenes on the screen itself, over the sample tables, with the request queue held: the two
// select eggs and their lists, the pages of the strip, the checks of the action button, the cut animation
// that waits for the answer, the result windows and their ways back. Answers are handed to the scene.
#include <string>

#include "Common/XBaseSceneManager.h"
#include "Common/scenes/PetArgs.h"
#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/http/XBaseHttpClientFile.h"
#include "pet/PetMaterialRootLayer.h"
#include "pet/PetScenes.h"
#include "pet/PetStimulantEffectLayer.h"
#include "pet/PetTopButtonLayer.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace {

using Layer = PetMaterialRootLayer;

class PetMaterialScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        testing_support::loadSampleContent();
        pet::registerScenes();
        client().setHeld(true);
        player().ui.mhlv = 40;
        player().ui.gd = 10'000;
        player().ui.osc = 30;
        player().ui.opsc = 12;
        // Nine pets that can all be strengthened; the first is equipped, the fourth fully built up.
        player().ownPets = {{.opn = 100101, .lv = 5},
                            {.opn = 200101, .lv = 12, .bulv = 2},
                            {.opn = 200201, .lv = 3},
                            {.opn = 400101, .lv = 20, .bulv = 20, .p1t = 3, .p2t = 7, .stlv = 2, .p1r = 75},
                            {.opn = 300101, .lv = 7},
                            {.opn = 300201, .lv = 7},
                            {.opn = 100201, .lv = 1},
                            {.opn = 100301, .lv = 1},
                            {.opn = 100401, .lv = 2, .stlv = 1}};
        player().ui.opn = 100101;
    }
    void TearDown() override {
        client().releaseAllRequestQueue();
        client().setHeld(false);
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
    template <typename Args>
    Layer* open(Args args) {
        director().replaceScene(scenes::build(args));
        run(0.5);
        return runningRootLayer<Layer>();
    }
    void press(Layer& layer, int tag) {
        ASSERT_NE(layer.button(tag), nullptr) << tag;
        ASSERT_TRUE(layer.button(tag)->isVisible()) << tag;
        testing_support::pressButton(*layer.button(tag));
        run(0.4);
    }
    // Picks a pet of the open list, as a tap on its cell.
    void pick(Layer& layer, int32_t ownPetNo) {
        ASSERT_NE(layer.button(ownPetNo), nullptr) << ownPetNo;
        testing_support::pressButton(*layer.button(ownPetNo));
        run(0.4);
    }
    static std::string shownText(Layer& layer) {
        const Message* shown = layer.messages().current();
        return shown != nullptr ? shown->text : std::string();
    }
    void answer(Layer& layer, const std::string& rd) {
        const int command = layer.kind().action == rules::PetMaterialAction::Strengthen  ? 5024
                            : layer.kind().action == rules::PetMaterialAction::Synthesis ? 5023
                                                                                         : 5029;
        HttpResponsePacket packet = testing_support::handedAnswer(layer.kind().requestTag, command, rd);
        layer.onHttpRequestCompleted(&client(), &packet);
    }
    // Both pets chosen through their lists.
    void choose(Layer& layer, int32_t main, int32_t material) {
        press(layer, Layer::kMainSelectTag);
        pick(layer, main);
        press(layer, Layer::kMaterialSelectTag);
        pick(layer, material);
    }
};

TEST_F(PetMaterialScreen, APlayerWithoutPetsSeesOnlyTheSummonButton) {
    player().ownPets.clear();
    player().ui.opn = 0;
    Layer* layer = open(scenes::PetStrengthen{});
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->button(Layer::kSummonTag)->isVisible());
    EXPECT_NE(testing_support::findLabel(*layer, text("common_098")), nullptr);
    EXPECT_EQ(layer->button(Layer::kMainSelectTag), nullptr);
    EXPECT_EQ(layer->button(Layer::kActionTag), nullptr);
}

TEST_F(PetMaterialScreen, TheMainListPagesByEightAndTheMaterialNeedsAMainPetFirst) {
    Layer* layer = open(scenes::PetStrengthen{});
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->button(Layer::kActionTag)->isVisible());
    // The material first: "choose the main pet".
    press(*layer, Layer::kMaterialSelectTag);
    EXPECT_EQ(shownText(*layer), text("common_042"));
    layer->messages().closeByBackKey();
    run(0.3);

    press(*layer, Layer::kMainSelectTag);
    EXPECT_TRUE(layer->isListOpen());
    EXPECT_EQ(layer->petList().size(), 8u);  // every pet but the fully built-up one
    EXPECT_EQ(layer->pageCount(), 1);
    EXPECT_FALSE(layer->button(Layer::kRightArrowTag)->isVisible());
    // Closing the list with the same egg, then the ninth pet: a second page and the right arrow.
    press(*layer, Layer::kMainSelectTag);
    EXPECT_FALSE(layer->isListOpen());
    player().ownPets.push_back({.opn = 100102, .lv = 1});
    press(*layer, Layer::kMainSelectTag);
    EXPECT_EQ(layer->pageCount(), 2);
    EXPECT_FALSE(layer->button(Layer::kLeftArrowTag)->isVisible());
    EXPECT_TRUE(layer->button(Layer::kRightArrowTag)->isVisible());
    press(*layer, Layer::kRightArrowTag);
    run(0.5);
    EXPECT_EQ(layer->currentPage(), 1);
    EXPECT_TRUE(layer->button(Layer::kLeftArrowTag)->isVisible());
    EXPECT_FALSE(layer->button(Layer::kRightArrowTag)->isVisible());

    pick(*layer, 100102);
    EXPECT_FALSE(layer->isListOpen());
    EXPECT_EQ(layer->mainPet(), 100102);
    EXPECT_FALSE(layer->button(Layer::kMainSelectTag)->isVisible());
    EXPECT_TRUE(layer->button(Layer::kActionTag)->isVisible());
    EXPECT_TRUE(layer->button(Layer::kCancelTag)->isVisible());
    // The material list leaves out the main pet and the equipped one, and hides the action while open.
    press(*layer, Layer::kMaterialSelectTag);
    EXPECT_EQ(layer->listPick(), rules::PetPick::Material);
    EXPECT_EQ(layer->petList().size(), 8u);
    EXPECT_FALSE(layer->button(Layer::kActionTag)->isVisible());
    press(*layer, Layer::kMaterialSelectTag);
    EXPECT_TRUE(layer->button(Layer::kActionTag)->isVisible());
}

TEST_F(PetMaterialScreen, TheBagCheckComesBeforeTheChoiceAndLeadsToTheBag) {
    Layer* layer = open(scenes::PetStrengthen{});
    ASSERT_NE(layer, nullptr);
    press(*layer, Layer::kMainSelectTag);
    pick(*layer, 200101);
    // Without a material: "choose both".
    press(*layer, Layer::kActionTag);
    EXPECT_EQ(shownText(*layer), text("common_044"));
    layer->messages().closeByBackKey();
    run(0.3);
    // A full bag answers first, with or without the material.
    player().ui.osc = static_cast<int32_t>(player().slotItems.size());
    press(*layer, Layer::kActionTag);
    EXPECT_EQ(shownText(*layer), text("petstrengthenrootlayer_006"));
    EXPECT_TRUE(testing_support::tapLabel(text("common_000")));
    run(0.5);
    const XBaseLayer* bag = runningRootLayer<XBaseLayer>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->sceneNo(), Scene::Bag);
    // The bag comes back to the strengthen scene.
    const SCENEDATA top = XBaseSceneManager::create()->stackPop();
    EXPECT_EQ(top.value[0], sceneNumber(Scene::PetStrengthen));
}

TEST_F(PetMaterialScreen, AStrengthenWaitsInItsAnimationAndAFailureComesBackWithTheMainPet) {
    Layer* layer = open(scenes::PetStrengthen{});
    ASSERT_NE(layer, nullptr);
    choose(*layer, 200101, 200201);
    press(*layer, Layer::kActionTag);
    // The material is spent as the action starts; the animation loops on "start" while the answer waits.
    EXPECT_EQ(player().getOwnPetAtOwnPetNo(200201), nullptr);
    EXPECT_TRUE(layer->isWaiting());
    run(3);
    EXPECT_EQ(layer->resultAnimation()->currentSection(), "start");
    EXPECT_FALSE(layer->IsTouchEnable());
    // A failure with both gold and an item shows the gold, and adds both.
    answer(*layer, R"({"success":0,"frgd":1200,"fri":{"on":20109000,"in":20109,"cnt":1}})");
    run(3);
    ASSERT_TRUE(layer->showsResult());
    EXPECT_EQ(layer->resultText()->string(), support::formatText(text("petstrengthenrootlayer_003"), 1200));
    EXPECT_EQ(player().ui.gd, 11'200);
    EXPECT_NE(player().getOwnItemAtOwnerItemNo(20109000), nullptr);
    EXPECT_EQ(player().getOwnPetAtOwnPetNo(200101)->bulv, 2);
    press(*layer, Layer::kFailTag);
    run(0.3);
    Layer* again = runningRootLayer<Layer>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, layer);
    EXPECT_EQ(again->mainPet(), 200101);
}

TEST_F(PetMaterialScreen, TheFailureTextFollowsWhatCameBack) {
    struct Case {
        const char* rd;
        std::string expected;
    } cases[] = {
        {R"({"success":0,"frgd":0,"fri":{"on":20109000,"in":20109,"cnt":3}})",
         support::formatText(text("petsynthesisrootlayer_005"), std::string("Pet Treat I"), 3)},
        {R"({"success":0,"frgd":0})", text("petsynthesisrootlayer_006")},
        {R"({"frgd":250})", support::formatText(text("petsynthesisrootlayer_004"), 250)},
    };
    for (const Case& c : cases) {
        player().ownPets.push_back({.opn = 200301, .lv = 1});
        Layer* layer = open(scenes::PetSynthesis{});
        ASSERT_NE(layer, nullptr);
        choose(*layer, 200101, 200301);
        press(*layer, Layer::kActionTag);
        // A synthesis changes nothing before its answer.
        EXPECT_NE(player().getOwnPetAtOwnPetNo(200301), nullptr);
        answer(*layer, c.rd);
        run(3);
        ASSERT_TRUE(layer->showsResult()) << c.rd;
        EXPECT_EQ(layer->resultText()->string(), c.expected) << c.rd;
        EXPECT_EQ(player().getOwnPetAtOwnPetNo(200301), nullptr) << c.rd;
        EXPECT_NE(player().getOwnPetAtOwnPetNo(200101), nullptr) << c.rd;
    }
}

TEST_F(PetMaterialScreen, ASynthesisSuccessShowsTheNewPetAndComesBackWithNone) {
    Layer* layer = open(scenes::PetSynthesis{});
    ASSERT_NE(layer, nullptr);
    // The equipped pet is in neither list.
    press(*layer, Layer::kMainSelectTag);
    EXPECT_EQ(layer->button(100101), nullptr);
    pick(*layer, 300101);
    press(*layer, Layer::kMaterialSelectTag);
    EXPECT_EQ(layer->petList(), (std::vector<int32_t>{300201}));
    pick(*layer, 300201);
    press(*layer, Layer::kActionTag);
    answer(*layer, R"({"frgd":0,"opd":{"opn":400201,"lv":1,"bulv":1,"p1t":2}})");
    run(3);
    ASSERT_TRUE(layer->showsResult());
    EXPECT_TRUE(layer->outcome().success);
    EXPECT_EQ(layer->resultPicture()->ownPetNo(), 400201);
    EXPECT_EQ(layer->resultText()->string(), text("petsynthesisrootlayer_003"));
    EXPECT_EQ(player().ownPets.back().opn, 400201);
    EXPECT_EQ(player().getOwnPetAtOwnPetNo(300101), nullptr);
    EXPECT_EQ(player().getOwnPetAtOwnPetNo(300201), nullptr);
    press(*layer, Layer::kSuccessTag);
    run(0.3);
    Layer* again = runningRootLayer<Layer>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mainPet(), 0);
}

TEST_F(PetMaterialScreen, TheStimulantRefusesAPetAtTheLevelsCapWithTheLevelItNeeds) {
    // Level 40 of the sample levels allows stimulant level 6; the fourth pet sits at it.
    player().ownPets[3].stlv = 6;
    Layer* layer = open(scenes::PetStimulant{});
    ASSERT_NE(layer, nullptr);
    press(*layer, Layer::kMainSelectTag);
    EXPECT_EQ(layer->petList(), (std::vector<int32_t>{400101}));
    pick(*layer, 400101);
    EXPECT_EQ(shownText(*layer), support::formatText(text("petstimulantrootlayer_007"), 6,
                                                     ex_pTemplateData->getHeroLevelPetStimulantMaxLevelNext(6)));
    EXPECT_EQ(layer->mainPet(), 0);
    EXPECT_FALSE(layer->isListOpen());
    layer->messages().closeByBackKey();
    run(0.3);
    // Below the cap it is chosen and the range panel shows the next level's ranges.
    player().ownPets[3].stlv = 2;
    press(*layer, Layer::kMainSelectTag);
    pick(*layer, 400101);
    EXPECT_EQ(layer->mainPet(), 400101);
    EXPECT_EQ(layer->rangePanel()->ownPetNo(), 400101);
    // No bag check: a full bag does not stop it.
    player().ui.osc = static_cast<int32_t>(player().slotItems.size());
    press(*layer, Layer::kMaterialSelectTag);
    pick(*layer, 300101);
    press(*layer, Layer::kActionTag);
    EXPECT_TRUE(layer->isWaiting());
    answer(*layer, R"({"frgd":0,"pet":{"opn":400101,"lv":20,"bulv":20,"p1t":3,"p2t":7,"stlv":3,"p1r":90}})");
    run(3);
    ASSERT_TRUE(layer->showsResult());
    EXPECT_EQ(player().ownPets.back().stlv, 3);
    EXPECT_EQ(player().getOwnPetAtOwnPetNo(300101), nullptr);
    EXPECT_EQ(layer->effectPanel()->ownPetNo(), 400101);
}

}  // namespace

TEST_F(PetMaterialScreen, TheEncyclopediaTabComesBackAndTheBackKeyClosesTheMessageFirst) {
    Layer* layer = open(scenes::PetStimulant{});
    ASSERT_NE(layer, nullptr);
    // The back key first closes the open message, then leaves through the back stack.
    press(*layer, Layer::kMaterialSelectTag);
    ASSERT_TRUE(layer->messages().isOpen());
    director().backKey();
    run(0.6);
    EXPECT_FALSE(layer->messages().isOpen());
    EXPECT_EQ(runningRootLayer<Layer>(), layer);
    // The encyclopedia's tab pushes this scene, so that the encyclopedia comes back to it.
    XBaseSceneManager::create()->stackClear();
    layer->petTopButtonTouched(layer->tabBar(), PetTopButtonLayer::kEncyclopedia);
    run(0.5);
    EXPECT_NE(runningRootLayer<Layer>(), layer);
    const SCENEDATA top = XBaseSceneManager::create()->stackPop();
    EXPECT_EQ(top.value[0], sceneNumber(Scene::PetStimulant));
}

TEST_F(PetMaterialScreen, ATabWaitsWhileTheActionRuns) {
    Layer* layer = open(scenes::PetStrengthen{});
    ASSERT_NE(layer, nullptr);
    choose(*layer, 200101, 200201);
    press(*layer, Layer::kActionTag);
    layer->petTopButtonTouched(layer->tabBar(), PetTopButtonLayer::kSynthesis);
    director().backKey();
    run(0.6);
    EXPECT_EQ(runningRootLayer<Layer>(), layer);
    EXPECT_FALSE(layer->isSceneChanging());
}
