// The reincarnation popup over the upbringing scene, over the sample tables, with the request queue held: the
// remembered hold toggle and its question, the price and the lock marks that follow it, the answer's pet put
// in place with the equipped mark moved along, an answer without the pet, and the back key's order.
#include <string>

#include "Common/scenes/PetArgs.h"
#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/http/XBaseHttpClientFile.h"
#include "pet/PetReincarnationPopup.h"
#include "pet/PetScenes.h"
#include "pet/PetStimulantEffectLayer.h"
#include "pet/PetUpbringingRootLayer.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace {

using Popup = PetReincarnationPopup;

// Drives the popup from the scene's own button to the handling of a server answer that the test
// supplies itself. open() replaces the running scene, presses its reincarnation button and keeps
// the scene in a member; press() then works the popup's buttons by tag, and answerWith() feeds the
// completion handler. The player, the settings and the HTTP client are shared between tests, so
// SetUp writes the starting values and TearDown puts back the toggle and the client's hold. A test
// that needs another starting value writes it before open().
class PetReincarnationScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        testing_support::loadSampleContent();
        pet::registerScenes();
        client().setHeld(true);
        // The toggle outlives the popup, so a test that ended with it on would otherwise give the
        // next one the other price and visible lock marks.
        eng::Settings::shared().setInt(Popup::kHoldSetting, 0);
        player().ui.mhlv = 40;
        player().ui.rb = 1000;
        player().ui.opsc = 6;
        // Two property types of three: the third slot has none.
        player().ownPets = {{.opn = 100101, .lv = 5, .xp = 7000, .p1t = 1, .rpc = 5},
                            {.opn = 400101,
                             .lv = 20,
                             .xp = 880000,
                             .bulv = 20,
                             .p1t = 3,
                             .p2t = 7,
                             .rpc = 5,
                             .stlv = 2,
                             .p1r = 75,
                             .p2r = 120}};
        // The equipped pet is the one the popup opens on, so a changed number has to carry the
        // equipped mark along. Its opn / 100000 gives degree 4, and with stlv 2 it meets
        // rules::canReincarnate, which refuses degrees 1 and 2 and pets without a stimulant level.
        player().ui.opn = 400101;
    }
    void TearDown() override {
        eng::Settings::shared().setInt(Popup::kHoldSetting, 0);
        client().releaseAllRequestQueue();
        client().setHeld(false);
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
    static const SettingTemplate& setting() { return ex_pTemplateData->setting(); }

    // The scene on the stimulated pet with its popup open.
    Popup* open() {
        director().replaceScene(scenes::build(scenes::PetUpbringing{.ownPetNo = 400101}));
        run(0.5);
        scene = runningRootLayer<PetUpbringingRootLayer>();
        // Null stands for a wrong running scene as well as for a missing button. Callers have to
        // stop on it, because scene itself may then be null.
        if (scene == nullptr || scene->button(PetUpbringingRootLayer::kReincarnationTag) == nullptr) {
            return nullptr;
        }
        testing_support::pressButton(*scene->button(PetUpbringingRootLayer::kReincarnationTag));
        run(0.2);
        return scene->reincarnationPopup();
    }
    // ASSERT_NE can only be used in a function returning void, and its failure leaves just this
    // helper: the calling test runs on.
    void press(Popup& popup, int tag) {
        const ButtonSet::Button* button = popup.buttons().find(tag);
        ASSERT_NE(button, nullptr);
        testing_support::pressButton(*button);
        run(0.2);
    }
    // Confirms the open question and hands the server's answer over.
    void answerWith(Popup& popup, const std::string& rd) {
        // The packet goes straight to the popup's handler and not through the held queue. The
        // tests tap the question's confirmation themselves before they call this, so the popup is
        // already waiting for tag kRequestTag.
        HttpResponsePacket answer = testing_support::handedAnswer(Popup::kRequestTag, 5030, rd);
        popup.onHttpRequestCompleted(&client(), &answer);
    }

    // Set by open() and null before it. It lets a test look at the scene after the popup has gone;
    // another open() replaces the scene it points to.
    PetUpbringingRootLayer* scene = nullptr;
};

TEST_F(PetReincarnationScreen, TurningHoldOnAsksFirstOffIsAtOnceAndThePriceAndLocksFollow) {
    Popup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isPropLock());
    EXPECT_EQ(popup->priceLabel()->string(), support::formatText("%d", setting().highgraderebirthruby));
    EXPECT_FALSE(popup->lockMark(0)->isVisible());

    press(*popup, Popup::kHoldTag);
    ASSERT_TRUE(popup->messages().isOpen());
    EXPECT_FALSE(popup->isPropLock());  // not before the answer
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    EXPECT_TRUE(popup->isPropLock());
    // The fallback is the opposite of the expected value, here and in the check for 0 below, so a
    // setting that was never written fails the test.
    EXPECT_EQ(eng::Settings::shared().getInt(Popup::kHoldSetting, 0), 1);
    EXPECT_EQ(popup->priceLabel()->string(), support::formatText("%d", setting().fixedproprebirthruby));
    // A mark needs both the hold and a property type in its slot: p1t is 3 and p2t is 7, while p3t
    // was left at 0.
    EXPECT_TRUE(popup->lockMark(0)->isVisible());
    EXPECT_TRUE(popup->lockMark(1)->isVisible());
    EXPECT_FALSE(popup->lockMark(2)->isVisible());  // a slot without a type

    press(*popup, Popup::kHoldTag);
    EXPECT_FALSE(popup->messages().isOpen());
    EXPECT_FALSE(popup->isPropLock());
    EXPECT_EQ(eng::Settings::shared().getInt(Popup::kHoldSetting, 1), 0);
}

TEST_F(PetReincarnationScreen, TheAnswersPetTakesThePopupsNumberAndTheEquippedMarkAlong) {
    // Written after SetUp's 0 and before open(), so the popup starts with the hold already on and
    // charges the fixed-property price without the hold question.
    eng::Settings::shared().setInt(Popup::kHoldSetting, 1);
    Popup* popup = open();
    ASSERT_NE(popup, nullptr);
    press(*popup, Popup::kReincarnationTag);
    ASSERT_TRUE(testing_support::tapLabel(text("petupbringingrootlayer_013")));
    // The ruby is taken at the confirmation, while the answer is still outstanding.
    EXPECT_EQ(player().ui.rb, 1000 - setting().fixedproprebirthruby);
    EXPECT_TRUE(popup->isWaiting());
    // Only the number and the rates differ from the pet held: 400101 becomes 400102, p1r goes from
    // 75 to 110 and p2r from 120 to 60. The types 3 and 7 stay, as the hold demands. The
    // experience arrives as a string, the other numbers as plain JSON numbers.
    answerWith(*popup, R"({"pet":{"opn":400102,"lv":20,"xp":"880000","bulv":20,"p1t":3,"p2t":7,"p3t":0,)"
                       R"("rpc":5,"lpt":0,"stlv":2,"p1r":110,"p2r":60,"p3r":0}})");
    EXPECT_FALSE(popup->isWaiting());
    EXPECT_EQ(popup->ownPetNo(), 400102);
    EXPECT_EQ(player().ui.opn, 400102);
    ASSERT_NE(player().getOwnPetAtOwnPetNo(400102), nullptr);
    EXPECT_EQ(player().getOwnPetAtOwnPetNo(400102)->p1r, 110);
    // The player's data has already changed at this point; the animation only delays the display,
    // and two seconds are enough to outlast it.
    EXPECT_TRUE(popup->isChangeAnimationRunning());
    run(2);
    EXPECT_FALSE(popup->isChangeAnimationRunning());
    EXPECT_TRUE(popup->IsTouchEnable());
    EXPECT_EQ(popup->effectPanel()->ownPetNo(), 400102);
    // Closed, the scene draws its selection again from the changed pet: still the equipped one.
    press(*popup, Popup::kCloseTag);
    EXPECT_EQ(scene->reincarnationPopup(), nullptr);
    EXPECT_TRUE(scene->button(PetUpbringingRootLayer::kUnequipTag)->isVisible());
}

TEST_F(PetReincarnationScreen, ASuccessWithoutThePetChangesNothingAndIsAServerFailure) {
    Popup* popup = open();
    ASSERT_NE(popup, nullptr);
    press(*popup, Popup::kReincarnationTag);
    ASSERT_TRUE(testing_support::tapLabel(text("petupbringingrootlayer_013")));
    // The result object has no "pet" member, so there is nothing to put in place. The old number,
    // the equipped mark and the first rate of 75 must all survive, and the wait must end in a
    // message instead of the animation.
    answerWith(*popup, "{}");
    EXPECT_EQ(popup->ownPetNo(), 400101);
    EXPECT_EQ(player().ui.opn, 400101);
    EXPECT_EQ(player().getOwnPetAtOwnPetNo(400101)->p1r, 75);
    EXPECT_FALSE(popup->isChangeAnimationRunning());
    EXPECT_TRUE(popup->messages().isOpen());
}

TEST_F(PetReincarnationScreen, ShortOfRubyNothingIsSentAndTheChargeIsOffered) {
    // With the hold off the price is highgraderebirthruby, which the sample table must keep above
    // 30 for this case to be a shortage. The question still opens; the shortage is only reported
    // once it is confirmed.
    player().ui.rb = 30;
    Popup* popup = open();
    ASSERT_NE(popup, nullptr);
    press(*popup, Popup::kReincarnationTag);
    ASSERT_TRUE(testing_support::tapLabel(text("petupbringingrootlayer_013")));
    ASSERT_TRUE(popup->messages().isOpen());
    EXPECT_EQ(popup->messages().current()->text,
              support::formatText(text("common_004"), setting().highgraderebirthruby - 30));
    EXPECT_FALSE(popup->isWaiting());
    EXPECT_EQ(player().ui.rb, 30);
}

TEST_F(PetReincarnationScreen, TheBackKeyClosesTheQuestionFirstThenThePopup) {
    Popup* popup = open();
    ASSERT_NE(popup, nullptr);
    press(*popup, Popup::kHoldTag);
    ASSERT_TRUE(popup->messages().isOpen());
    director().backKey();
    run(0.5);
    EXPECT_FALSE(popup->messages().isOpen());
    EXPECT_EQ(scene->reincarnationPopup(), popup);
    // Leaving the question by the back key counts as a refusal, so the hold stays off.
    EXPECT_FALSE(popup->isPropLock());
    director().backKey();
    run(0.5);
    EXPECT_EQ(scene->reincarnationPopup(), nullptr);
    EXPECT_EQ(runningRootLayer<PetUpbringingRootLayer>(), scene);
}

}  // namespace
