// The summon scene and the encyclopedia on the screen itself, over the sample tables, with the request queue
// held and answers handed to the scene: a price the player cannot pay goes straight to its shortage, a
// question ignores further eggs, the rare names wait for the seventh degree, a hatch's success without its
// pet adds none; the book's pages, its seventh degree, an empty list answer and a touch past the list; the
// pet detail popup of the material scenes.
#include <string>

#include "Common/scenes/PetArgs.h"
#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/http/XBaseHttpClientFile.h"
#include "pet/PetExplanationScene.h"
#include "pet/PetInfoPopup.h"
#include "pet/PetMaterialRootLayer.h"
#include "pet/PetScenes.h"
#include "pet/PetSummonScene.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"
#include "support/TextFormat.h"

namespace {

// Puts the summon scene, the book and the material scenes in front of a player with little money,
// one pet, no items and an empty book, then touches them or hands them answers directly. open()
// builds a scene from its arguments and returns its root layer; shown() reads the message on top
// of it. Expected shortages follow from the amounts set here and the sample prices, so changing
// either changes the numbers in the tests. Player and client are shared between tests, which is
// why SetUp rewrites the one and TearDown releases the other.
class PetSummonScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        testing_support::loadSampleContent();
        pet::registerScenes();
        client().setHeld(true);
        player().ui.mhlv = 30;
        player().ui.ofn = 9999;
        // Below both prices on purpose: the gold egg costs 800 and the dia egg 40, so the
        // shortages are 800 - 100 = 700 and 40 - 10 = 30.
        player().ui.gd = 100;
        player().ui.dia = 10;
        player().ui.opsc = 3;
        player().ownPets = {{.opn = 100101, .lv = 1, .p1t = 1}};
        player().ownItems.clear();
        player().petEncyclopedia.clear();
    }
    void TearDown() override {
        client().releaseAllRequestQueue();
        client().setHeld(false);
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
    // Args selects the scene to build, Layer the root layer expected from it. The former scene is
    // replaced, so layer pointers from an earlier call must not be used afterwards.
    template <typename Layer, typename Args>
    Layer* open(const Args& args) {
        director().replaceScene(scenes::build(args));
        run(0.5);
        return runningRootLayer<Layer>();
    }
    // Without an open message this gives an empty string, so a comparison with an expected text
    // fails instead of dereferencing null.
    static std::string shown(XBaseLayer& layer) {
        return layer.messages().current() != nullptr ? layer.messages().current()->text : std::string();
    }
};

// Each touch ends in a message that is closed before the next egg is tried, since the scene
// ignores eggs while a decision is open. The time run after the back key lets that state clear.
TEST_F(PetSummonScreen, APriceThatCannotBePaidSkipsTheQuestionAndTakesNothing) {
    auto* summon = open<PetSummonScene>(scenes::PetSummon{});
    ASSERT_NE(summon, nullptr);
    // Gold says the plain text, even with the gold box open.
    summon->petEggTouched(summon->egg(0), 0);
    EXPECT_EQ(shown(*summon), support::formatText(text("common_001"), 700));
    summon->messages().closeByBackKey();
    run(0.3);
    EXPECT_FALSE(summon->isDeciding());
    summon->petEggTouched(summon->egg(1), 1);
    EXPECT_EQ(shown(*summon), support::formatText(text("common_003"), 30));
    summon->messages().closeByBackKey();
    run(0.3);
    // Too few stones: the stone egg's own message.
    summon->petEggTouched(summon->egg(3), 3);
    EXPECT_EQ(shown(*summon), text("petsummonscene_012"));
    summon->messages().closeByBackKey();
    run(0.3);
    EXPECT_EQ(player().ui.gd, 100);
    EXPECT_EQ(player().ui.dia, 10);
    // The client is held, so a request sent by mistake would still be waiting in the queue here.
    EXPECT_EQ(client().queuedTasks(), 0u);
    EXPECT_FALSE(summon->isDeciding());
}

TEST_F(PetSummonScreen, AnEggTouchedWhileAQuestionIsOpenDoesNothing) {
    // Five stones are exactly the price of egg 2, and the owned egg makes egg 0 payable as well.
    // The second touch is therefore ignored because of the open question and not because of a
    // shortage.
    player().ownItems = {{.on = 20101000, .in = 20101, .cnt = 5}, {.on = 20103000, .in = 20103, .cnt = 1}};
    player().ownItemsChanged();
    auto* summon = open<PetSummonScene>(scenes::PetSummon{});
    ASSERT_NE(summon, nullptr);
    summon->petEggTouched(summon->egg(2), 2);
    const std::string question = shown(*summon);
    EXPECT_NE(question.find("× 5"), std::string::npos) << question;
    EXPECT_TRUE(summon->egg(0)->isLocked());
    summon->petEggTouched(summon->egg(0), 0);
    // The unchanged text shows that the touch neither replaced the question nor put another
    // message over it.
    EXPECT_EQ(shown(*summon), question);
    summon->messages().closeByBackKey();
    run(0.3);
    EXPECT_FALSE(summon->egg(0)->isLocked());
    EXPECT_EQ(client().queuedTasks(), 0u);
}

TEST_F(PetSummonScreen, TheRareNamesShowOnceTheSeventhDegreeOpens) {
    const int32_t opening = ex_pTemplateData->setting().pet3sopenlevel;
    // Tries both sides of the limit: one level below keeps the ordinary names, and the opening
    // level itself already counts as open. The scene is built anew for each level, after the level
    // is set.
    for (const int32_t level : {opening - 1, opening}) {
        player().ui.mhlv = level;
        auto* summon = open<PetSummonScene>(scenes::PetSummon{});
        ASSERT_NE(summon, nullptr);
        const bool open = level >= opening;
        EXPECT_EQ(summon->egg(1)->nameLabel()->string(), text(open ? "petegginfolayer_009" : "petegginfolayer_001"));
        EXPECT_EQ(summon->egg(3)->nameLabel()->string(), text(open ? "petegginfolayer_008" : "petegginfolayer_003"));
        EXPECT_EQ(summon->egg(0)->nameLabel()->string(), text("petegginfolayer_000"));
    }
}

TEST_F(PetSummonScreen, AHatchAnswerWithoutItsPetAddsNoneAndOneWithItAddsItOnce) {
    player().ownItems = {{.on = 20103000, .in = 20103, .cnt = 2}};
    player().ownItemsChanged();
    auto* summon = open<PetSummonScene>(scenes::PetSummon{});
    ASSERT_NE(summon, nullptr);
    // The answer is handed over without touching an egg first, so only its handling is tested. It
    // lacks the "opd" member that carries the hatched pet.
    HttpResponsePacket empty = testing_support::handedAnswer(PetSummonScene::kRequestSummon, 5025, "{}");
    summon->onHttpRequestCompleted(&client(), &empty);
    run(0.3);
    EXPECT_EQ(player().ownPets.size(), 1u);
    EXPECT_FALSE(summon->isAnimating());
    EXPECT_TRUE(summon->messages().isOpen());  // a server failure

    // A fresh scene is needed because the first one still shows its error message.
    auto* again = open<PetSummonScene>(scenes::PetSummon{});
    ASSERT_NE(again, nullptr);
    HttpResponsePacket hatched = testing_support::handedAnswer(PetSummonScene::kRequestSummon, 5025,
                                                               R"({"opd":{"opn":200101,"lv":1,"xp":"0","p1t":4}})");
    again->onHttpRequestCompleted(&client(), &hatched);
    EXPECT_TRUE(again->isAnimating());
    // The eggs leave the scene as soon as the hatch begins, so egg() returns null from here on and
    // earlier egg pointers must not be kept.
    EXPECT_EQ(again->egg(0), nullptr);
    run(2.5);
    EXPECT_FALSE(again->isAnimating());
    // Counted after the animation has ended, so a pet added once on the answer and again at the
    // end would show up as a third.
    ASSERT_EQ(player().ownPets.size(), 2u);
    EXPECT_EQ(player().ownPets.back().opn, 200101);
    ASSERT_NE(again->pictureLayer(), nullptr);
    EXPECT_EQ(again->pictureLayer()->ownPetNo(), 200101);
}

// A touch on the chosen pet's picture shows its details; the back key closes only them. While they show, the
// synthesis takes no other touch and strengthening does.
TEST_F(PetSummonScreen, TheMaterialScenesShowTheChosenPetsDetailsFromItsPicture) {
    player().ownPets = {{.opn = 200101, .lv = 12, .bulv = 2, .p1t = 1}, {.opn = 200102, .lv = 1, .p1t = 4}};
    for (const bool synthesis : {false, true}) {
        SCOPED_TRACE(synthesis ? "synthesis" : "strengthening");
        scenes::PetSynthesis synthesise;
        synthesise.ownPetNo = 200101;
        scenes::PetStrengthen strengthen;
        strengthen.ownPetNo = 200101;
        // Both modes run in the same layer class; the type of the arguments decides which one is
        // built. That is why the two argument objects are filled separately.
        auto* layer = synthesis ? open<PetMaterialRootLayer>(synthesise) : open<PetMaterialRootLayer>(strengthen);
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->mainPet(), 200101);
        ASSERT_NE(layer->mainPicture(), nullptr);
        const eng::Sprite& picture = *layer->mainPicture()->picture();
        const eng::Vec2 centre =
            picture.convertToWorldSpace({picture.contentSize().width / 2, picture.contentSize().height / 2});
        // The tap goes through the director at the picture's centre in world coordinates, so it
        // also tests that the touch reaches the picture, which a direct handler call would not.
        director().touchBegan(0, centre);
        director().touchEnded(0, centre);
        run(0.3);
        ASSERT_TRUE(layer->isDetailOpen());
        ASSERT_TRUE(layer->detailPopup()->isOpen());
        EXPECT_EQ(layer->detailPopup()->ownPetNo(), 200101);
        EXPECT_EQ(layer->IsTouchEnable(), !synthesis);
        director().backKey();
        run(0.6);
        EXPECT_FALSE(layer->isDetailOpen());
        EXPECT_FALSE(layer->detailPopup()->isOpen());
        EXPECT_EQ(runningRootLayer<PetMaterialRootLayer>(), layer);
        EXPECT_TRUE(layer->IsTouchEnable());
    }
}

TEST_F(PetSummonScreen, TheBookPagesTheTableAndLeavesTheSeventhDegreeOutUntilItOpens) {
    player().ui.mhlv = ex_pTemplateData->setting().pet3sopenlevel - 1;
    auto* book = open<PetExplanationScene>(scenes::PetExplanation{});
    ASSERT_NE(book, nullptr);
    // Kept as the reference for the counts below, so that they follow the sample table instead of
    // a fixed number.
    const size_t below = book->petList().size();
    for (const PetInfoTemplate* row : book->petList()) {
        EXPECT_NE(row->getPetDegree(), 7) << row->petno;
    }
    EXPECT_EQ(book->noticeLabel()->string(), "");
    HttpResponsePacket seen =
        testing_support::handedAnswer(PetExplanationScene::kRequestExplanation, 5027, R"({"petnos":[1001,3001]})");
    book->onHttpRequestCompleted(&client(), &seen);
    EXPECT_EQ(book->counterLabel()->string(), "2 / " + std::to_string(below));
    // Rounds up to pages of nine slots: 9 pets give 17 / 9 = 1 page, 10 give 18 / 9 = 2.
    EXPECT_EQ(book->pageCount(), static_cast<int>((below + 8) / 9));
    // Pet 1001 fills the first slot; the second stays without a picture because its pet is not
    // among the two discovered.
    EXPECT_NE(book->slotPicture(0), nullptr);
    EXPECT_EQ(book->slotPicture(1), nullptr);
    EXPECT_FALSE(book->button(PetExplanationScene::kPrevTag)->isVisible());
    EXPECT_TRUE(book->button(PetExplanationScene::kNextTag)->isVisible());
    // An empty list answer keeps the discovered pets.
    HttpResponsePacket none =
        testing_support::handedAnswer(PetExplanationScene::kRequestExplanation, 5027, R"({"petnos":[]})");
    book->onHttpRequestCompleted(&client(), &none);
    EXPECT_EQ(book->counterLabel()->string(), "2 / " + std::to_string(below));
    // On the last page a touch past the list leaves the left page as it was.
    book->nextButtonTouched(PetExplanationScene::kNextTag);
    EXPECT_EQ(book->page(), 2);
    const std::string name = book->nameLabel()->string();
    // This is the ninth slot of page 2. It is empty only while the list holds 10 to 17 pets, so a
    // sample table grown beyond that would break this check.
    book->selectPetToched(PetExplanationScene::kSlotTagBase + 8);
    EXPECT_EQ(book->nameLabel()->string(), name);
    // Already on the last page, the next button must neither go past it nor wrap round to the
    // first.
    book->nextButtonTouched(PetExplanationScene::kNextTag);
    EXPECT_EQ(book->page(), 2);

    player().ui.mhlv = ex_pTemplateData->setting().pet3sopenlevel;
    auto* open7 = open<PetExplanationScene>(scenes::PetExplanation{});
    ASSERT_NE(open7, nullptr);
    // The sample table has a single pet of the seventh degree, hence one more. The book is opened
    // again because the level was raised after the first list had been built.
    EXPECT_EQ(open7->petList().size(), below + 1);
    EXPECT_EQ(open7->noticeLabel()->string(), text("petexplanationscene_003"));
}

}  // namespace
