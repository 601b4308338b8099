// Hero teaching on the screen itself: the picker of students, the projection by the kind of teaching, the
// confirmation and its shortages, the teaching applied before it is sent, and a question that an error
// pushes aside, which never teaches.
#include "HeroScreenFixture.h"
#include "data/rules/HeroTeaching.h"
#include "engine/render/Label.h"
#include "hero/HeroSelectPopup.h"
#include "hero/HeroTeachRootLayer.h"
#include "hero/InventoryRootLayer.h"
#include "network/http/HttpPacket.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace hero::test {
namespace {

class HeroTeachScreen : public HeroScreenTest {
  protected:
    HeroTeachRootLayer* openTeacher(int heroNo = 21) {
        return open<HeroTeachRootLayer>(scenes::HeroTeach{.originScene = 11, .heroNo = heroNo});
    }
    // Picks the student through the picker.
    void choose(HeroTeachRootLayer& screen, int cell = 0) {
        screen.chooseStudentTouched(HeroTeachRootLayer::kChooseTag);
        ASSERT_NE(screen.picker(), nullptr);
        screen.picker()->portraitTouched(cell);
        screen.picker()->selectButtonTouched(HeroSelectPopup::kSelectTag);
        run(0.1);
    }
    void confirm() { ASSERT_TRUE(testing_support::tapLabel(ex_pLanguageDic->text("common_000"), 1)); }
};

TEST_F(HeroTeachScreen, ThePickerOffersTheOtherHiredHeroesAndTheProjectionFollows) {
    HeroTeachRootLayer* screen = openTeacher();
    ASSERT_NE(screen, nullptr);
    screen->chooseStudentTouched(HeroTeachRootLayer::kChooseTag);
    ASSERT_NE(screen->picker(), nullptr);
    EXPECT_EQ(screen->picker()->candidates(), (std::vector<int>{22}));  // not the teacher, not the main hero
    screen->picker()->closeButtonTouched(HeroSelectPopup::kCloseTag);
    run(0.1);
    EXPECT_EQ(screen->picker(), nullptr);
    EXPECT_EQ(screen->studentNo(), 0);
    choose(*screen);
    EXPECT_EQ(screen->studentNo(), 22);
    EXPECT_EQ(screen->studentGain(0)->string(), " +3");  // level 12 to 30 × 0.5
    EXPECT_TRUE(screen->button(HeroTeachRootLayer::kTeachTag)->isVisible());
    // VIP 3 has no senior teaching; at VIP 4 the toggle shows and changes the projection.
    EXPECT_FALSE(screen->button(HeroTeachRootLayer::kSeniorTag)->isVisible());
    player().ui.vde = 4;
    screen = openTeacher();
    choose(*screen);
    ASSERT_TRUE(screen->button(HeroTeachRootLayer::kSeniorTag)->isVisible());
    screen->seniorToggleTouched(HeroTeachRootLayer::kSeniorTag);
    EXPECT_EQ(screen->studentGain(0)->string(), " +12");  // 30 × 0.8 = 24
    // An unchanged value says so in the info window.
    EXPECT_EQ(screen->projected(2)->string(), ex_pLanguageDic->text("heroteachscene_006"));
}

TEST_F(HeroTeachScreen, AConfirmedTeachingIsAppliedSentAndEndsOnTheHubWithoutTheTeachButton) {
    HeroTeachRootLayer* screen = openTeacher();
    ASSERT_NE(screen, nullptr);
    choose(*screen);
    const int64_t gold = player().ui.gd;
    screen->teachButtonTouched(HeroTeachRootLayer::kTeachTag);
    confirm();
    EXPECT_TRUE(screen->isTeaching());
    EXPECT_EQ(player().getOwnHeroAtHeroNo(21)->tc, 1);
    EXPECT_EQ(player().getOwnHeroAtHeroNo(22)->lv, 15);
    EXPECT_EQ(player().ui.gd, gold - 30 * 1000);  // the sample's teach gold of level 30
    EXPECT_EQ(client().queuedTasks(), 1u);
    run(2);
    EXPECT_FALSE(screen->isTeaching());
    ASSERT_TRUE(screen->button(HeroTeachRootLayer::kEndTag)->isVisible());
    testing_support::pressButton(*screen->button(HeroTeachRootLayer::kEndTag));
    InventoryRootLayer* hub = after<InventoryRootLayer>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->selectedHeroIndex(), 1);
    EXPECT_FALSE(hub->button(InventoryRootLayer::kTeachTag)->isVisible());
}

TEST_F(HeroTeachScreen, ShortGoldOrAQuestionPushedAsideTeachesNothing) {
    player().ui.gd = 29'999;
    player().ui.ofn = 0;  // the teaching names the gold box even before it opens
    HeroTeachRootLayer* screen = openTeacher();
    ASSERT_NE(screen, nullptr);
    choose(*screen);
    screen->teachButtonTouched(HeroTeachRootLayer::kTeachTag);
    confirm();
    ASSERT_NE(screen->messages().current(), nullptr);  // the gold shortage, one gold short
    EXPECT_EQ(screen->messages().current()->text, support::formatText(ex_pLanguageDic->text("common_002"), 1));
    EXPECT_EQ(player().getOwnHeroAtHeroNo(21)->tc, 0);
    screen->messages().closeByBackKey();
    run(0.3);
    player().ui.gd = 100'000;
    // An error answer arrives while the question is open: the question is pushed aside, not confirmed.
    screen->teachButtonTouched(HeroTeachRootLayer::kTeachTag);
    ASSERT_TRUE(screen->messages().isOpen());
    HttpResponsePacket failed = testing_support::handedAnswer("RequestEquip", 4005, "null");
    failed.body = R"({"xse":"s","pktn":2,"cts":1,"sts":1,"rs":1001,"results":[]})";
    screen->onAppHttpRequestCompleted(&client(), &failed);
    run(0.3);
    EXPECT_EQ(player().getOwnHeroAtHeroNo(21)->tc, 0);
    EXPECT_EQ(player().ui.gd, 100'000);
    EXPECT_FALSE(screen->isTeaching());
}

TEST_F(HeroTeachScreen, ShortRubiesNameTheShortfallAndThePrice) {
    ex_pLanguageDic->set("common_004", "%d short of %d");
    player().ui.rb = 1;
    player().ui.vde = 4;  // the first VIP degree that offers senior teaching
    HeroTeachRootLayer* screen = openTeacher();
    ASSERT_NE(screen, nullptr);
    choose(*screen);
    screen->seniorToggleTouched(HeroTeachRootLayer::kSeniorTag);
    screen->teachButtonTouched(HeroTeachRootLayer::kTeachTag);
    confirm();
    const rules::Price price =
        rules::teachPrice(*ex_pTemplateData, *player().getOwnHeroAtHeroNo(21), rules::TeachKind::Senior);
    ASSERT_GT(price.amount, 1);
    ASSERT_NE(screen->messages().current(), nullptr);
    EXPECT_EQ(screen->messages().current()->text,
              std::to_string(price.amount - 1) + " short of " + std::to_string(price.amount));
    EXPECT_EQ(player().ui.rb, 1);
}

TEST_F(HeroTeachScreen, WithoutAnotherHiredHeroThereIsNoOneToTeach) {
    player().ownHeroes.resize(2);  // the main hero and the teacher
    HeroTeachRootLayer* screen = openTeacher();
    ASSERT_NE(screen, nullptr);
    screen->chooseStudentTouched(HeroTeachRootLayer::kChooseTag);
    EXPECT_EQ(screen->picker(), nullptr);
    ASSERT_NE(screen->messages().current(), nullptr);
    EXPECT_EQ(screen->messages().current()->text, ex_pLanguageDic->text("heroteachscene_005"));
}

}  // namespace
}  // namespace hero::test
