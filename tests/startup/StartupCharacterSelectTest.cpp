// Character creation: the nickname rules as a table of cases, then the screen against the local server —
// the creation and its refusals, the recommender, the failures and the choice of character.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/NotAvailableLayer.h"
#include "Common/scenes/SceneTable.h"
#include "engine/Director.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "startup/CharacterSelectRootLayer.h"
#include "support/SceneBuilders.h"
#include "support/ScreenServerFixture.h"

namespace {

using Kind = server::Fault::Kind;

TEST(StartupNickname, TheRulesOfANickname) {
    struct Case {
        const char* nickname;
        const char* problem;
    };
    const Case cases[] = {
        {"", "characterselectscene_003"},
        {"a", "characterselectscene_004"},
        {"ab", ""},
        {"Mira42", ""},
        {"Mira421", "characterselectscene_004"},
        {"가나다라마바", ""},                            // six Hangul syllables
        {"가나다라마바사", "characterselectscene_004"},  // seven
        {"さくらサクラ", ""},                            // kana
        {"ｻｸﾗ", ""},                                     // half-width katakana
        {"龍之介", ""},                                  // ideographs
        {"ab cd", "characterselectscene_004"},
        {"ab_cd", "characterselectscene_004"},
        {"café", "characterselectscene_004"},        // a two-byte letter
        {"ab😀", "characterselectscene_004"},         // a four-byte character
        {"ab\xE3\x81", "characterselectscene_004"},  // a cut character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nicknameProblem(c.nickname), c.problem) << c.nickname;
    }
}

class StartupCharacterSelect : public testing_support::ScreenServerFixture {
  protected:
    void SetUp() override {
        ScreenServerFixture::SetUp();
        for (const char* key : {"characterselectscene_003", "characterselectscene_004", "characterselectscene_005",
                                "characterselectscene_006", "characterselectscene_008", "characterselectscene_009",
                                "characterselectscene_010", "characterselectscene_011", "characterselectscene_012",
                                "characterselectscene_013", "characterselectscene_015", "characterselectscene_016",
                                "characterselectscene_017", "common_128", "common_153"}) {
            ex_pLanguageDic->set(key, key);
        }
        ex_pLanguageDic->set("recommandinputlayer_004", "%d ruby");
        ex_bIsGuest = false;
        ex_bIsAlreadyRecommand = false;
        // The door as character creation opens it: its record is kept, the screen is the stand-in.
        builders_.set<scenes::Door>([this](const scenes::Door& args) {
            door_ = args.data;
            return NotAvailableLayer::scene(Scene::Door);
        });
    }
    void TearDown() override {
        builders_.restore();
        ex_bIsGuest = false;
        ex_bIsAlreadyRecommand = false;
        ScreenServerFixture::TearDown();
    }

    CharacterSelectRootLayer* open() {
        eng::Director::instance().runWithScene(CharacterSelectRootLayer::scene());
        stepFor(0.6);  // the first portrait fades in
        return running<CharacterSelectRootLayer>();
    }
    // Chooses a character, names it and presses OK.
    void create(CharacterSelectRootLayer& screen, int index, const std::string& nickname) {
        screen.setCharacterState(index);
        stepFor(0.6);
        screen.nicknameInput()->editBox()->setText(nickname);
        screen.okButtonTouched(10);
    }
    int creations() const {
        int count = 0;
        for (const auto& request : server_->game().controls().requests()) {
            count += request.command == 1100 ? 1 : 0;
        }
        return count;
    }
    const xUserInfo* userInfo(const std::string& member) {
        server::PlayerRecord* player = nullptr;
        server_->game().players().find(member, player);
        return player ? &player->game.ui : nullptr;
    }

    std::optional<xDoorSceneEnterData> door_;
    testing_support::SceneBuilders builders_;
};

TEST_F(StartupCharacterSelect, ACharacterIsCreatedAndTheDoorLeadsIntoTheVillage) {
    ASSERT_TRUE(login("mira"));
    CharacterSelectRootLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    create(*screen, 5, "Mira");
    EXPECT_EQ(shownText(), "characterselectscene_017");  // the archer's confirmation
    ASSERT_TRUE(tapLabel("OK"));
    // No recommender yet: the question comes first; its first button creates at once.
    EXPECT_EQ(shownText(), "characterselectscene_011");
    ASSERT_TRUE(tapLabel("characterselectscene_012"));
    ASSERT_TRUE(stepUntil([&] { return door_.has_value(); }));
    EXPECT_EQ(door_->nNextScene, 6);
    EXPECT_EQ(door_->nOriginKind, -1);
    // Index 5 is the archer woman: class 2, sex 0, main hero 6.
    const xUserInfo* info = userInfo("mira");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->um, "Mira");
    EXPECT_EQ(info->mhn, 6);
    EXPECT_EQ(info->runo, 0);
}

TEST_F(StartupCharacterSelect, ARefusedNicknameLeavesTheScreenAsItWas) {
    struct Case {
        const char* name;
        std::int32_t rc;  // 0: the server's own answer
        const char* message;
    };
    // The name is one the game keeps for itself; the other two refusals come from the server's controls.
    const Case cases[] = {
        {"taken", 0, "characterselectscene_005"},
        {"refused", 11000005, "characterselectscene_006"},
        {"created already", 11000007, "characterselectscene_008"},
    };
    ASSERT_TRUE(login("mira"));
    ex_bIsAlreadyRecommand = true;  // no question on the way
    CharacterSelectRootLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rc != 0) {
            game().controls().addFault({.kind = Kind::ResultCode, .value = c.rc, .command = 1100});
        }
        create(*screen, 2, "Guide");  // a name the game keeps for itself
        EXPECT_EQ(shownText(), "characterselectscene_016");
        ASSERT_TRUE(tapLabel("OK"));
        ASSERT_TRUE(stepUntil([&] { return shownText() == c.message; }, 5)) << shownText();
        ASSERT_TRUE(tapLabel("OK"));
        EXPECT_EQ(running<CharacterSelectRootLayer>(), screen);
        EXPECT_FALSE(door_.has_value());
        EXPECT_EQ(screen->characterIndex(), 2);
    }
}

TEST_F(StartupCharacterSelect, AFailedCreationIsReportedAtOnceAndRestartsAtTheUpdateGate) {
    ASSERT_TRUE(login("mira"));
    ex_bIsAlreadyRecommand = true;
    game().controls().addFault({.kind = Kind::HttpStatus, .value = 500, .command = 1100});
    CharacterSelectRootLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    create(*screen, 0, "Mira");
    ASSERT_TRUE(tapLabel("OK"));
    // In the server failure's words, without a second try.
    ASSERT_TRUE(stepUntil([] { return shownText() == "server"; }));
    stepFor(1);
    EXPECT_EQ(creations(), 1);
    ASSERT_TRUE(tapLabel("OK"));
    EXPECT_TRUE(stepUntil([] { return onScreen(Scene::Update); }));
}

TEST_F(StartupCharacterSelect, TheRecommenderIsFoundClearedAndSentWithTheCreation) {
    // Another player, who took the nickname "Ally".
    ASSERT_TRUE(login("ally"));
    const std::int32_t allyNo = ex_pLoginData->userno;
    server::PlayerRecord* ally = nullptr;
    server_->game().players().find("ally", ally);
    ASSERT_NE(ally, nullptr);
    ally->hasCharacter = true;
    ally->game.ui.um = "Ally";
    ASSERT_TRUE(login("mira"));
    CharacterSelectRootLayer* screen = open();
    ASSERT_NE(screen, nullptr);

    // A name of one character clears nothing but asks nothing either.
    screen->recommandInputButtonTouched(11);
    ASSERT_TRUE(screen->recommandInput().isOpen());
    stepFor(0.5);
    screen->recommandInput().nameInput()->editBox()->setText("V");
    ASSERT_TRUE(tapLabel("common_128"));
    EXPECT_EQ(shownText(), "characterselectscene_009");
    EXPECT_FALSE(screen->recommandInput().isOpen());
    ASSERT_TRUE(tapLabel("OK"));

    // A name nobody has.
    screen->recommandInputButtonTouched(11);
    stepFor(0.5);
    screen->recommandInput().nameInput()->editBox()->setText("Nobody");
    ASSERT_TRUE(tapLabel("common_128"));
    ASSERT_TRUE(stepUntil([] { return shownText() == "characterselectscene_009"; }));
    EXPECT_EQ(screen->recommenderUserNo(), 0);
    ASSERT_TRUE(tapLabel("OK"));

    // The other player.
    screen->recommandInputButtonTouched(11);
    stepFor(0.5);
    screen->recommandInput().nameInput()->editBox()->setText("Ally");
    ASSERT_TRUE(tapLabel("common_128"));
    ASSERT_TRUE(stepUntil([&] { return screen->recommenderUserNo() == allyNo; }));
    EXPECT_EQ(screen->recommenderLabel()->string(), "Ally");
    EXPECT_EQ(screen->recommenderButtonLabel()->string(), "characterselectscene_010");

    // With a recommender the confirmation creates at once, and the creation names it.
    create(*screen, 1, "Mira");
    ASSERT_TRUE(tapLabel("OK"));
    ASSERT_TRUE(stepUntil([&] { return door_.has_value(); }));
    ASSERT_NE(userInfo("mira"), nullptr);
    EXPECT_EQ(userInfo("mira")->runo, allyNo);
}

TEST_F(StartupCharacterSelect, TheQuestionsSecondButtonOpensTheRecommenderAndTheBackKeyClosesIt) {
    ASSERT_TRUE(login("mira"));
    CharacterSelectRootLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    create(*screen, 3, "Mira");
    ASSERT_TRUE(tapLabel("OK"));
    ASSERT_TRUE(tapLabel("characterselectscene_013"));
    EXPECT_TRUE(screen->recommandInput().isOpen());
    EXPECT_EQ(creations(), 0);
    eng::Director::instance().backKey();
    stepFor(0.5);
    EXPECT_FALSE(screen->recommandInput().isOpen());
    EXPECT_EQ(running<CharacterSelectRootLayer>(), screen);
}

TEST_F(StartupCharacterSelect, AGuestOrARecommendedAccountIsNeverOfferedARecommender) {
    for (const bool guest : {true, false}) {
        SCOPED_TRACE(guest ? "guest" : "recommended");
        ASSERT_TRUE(login(guest ? "guest1" : "mira"));
        // As the login answer says.
        ex_bIsGuest = guest;
        ex_bIsAlreadyRecommand = !guest;
        CharacterSelectRootLayer* screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->recommenderButtonLabel(), nullptr);
        create(*screen, 4, guest ? "Guest" : "Mira");
        ASSERT_TRUE(tapLabel("OK"));
        // Straight to the creation: no question.
        ASSERT_TRUE(stepUntil([&] { return door_.has_value(); }));
        door_.reset();
    }
}

TEST_F(StartupCharacterSelect, ChoicesDuringThePortraitSwapAreIgnored) {
    ASSERT_TRUE(login("mira"));
    CharacterSelectRootLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    const int first = screen->characterIndex();
    const int other = (first + 2) % CharacterSelectRootLayer::kCharacters;
    screen->setCharacterState(other);
    EXPECT_TRUE(screen->isSwapRunning());
    screen->setCharacterState(other ^ 1);  // the other sex, while the portraits still change
    EXPECT_EQ(screen->characterIndex(), other);
    stepFor(0.6);
    EXPECT_FALSE(screen->isSwapRunning());
    // The chosen class's mark and sex show their pressed look; the other classes' sexes are gone.
    screen->setCharacterState(3);  // the paladin woman: mark 1, man 2, woman 3
    stepFor(0.6);
    EXPECT_TRUE(screen->button(1)->pressedSprite()->isVisible());
    EXPECT_FALSE(screen->button(2)->pressedSprite()->isVisible());
    EXPECT_TRUE(screen->button(3)->pressedSprite()->isVisible());
    EXPECT_FALSE(screen->button(4)->pressedSprite()->isVisible());
    EXPECT_FALSE(screen->button(5)->isVisible());
    // The gauges have moved to the class's values.
    const float expected = 50;  // the paladin's first gauge
    EXPECT_FLOAT_EQ(screen->gauge(0)->percentage(), expected);

    // Touches leave the choice's look alone: the current mark tapped, the chosen sex slid off, and
    // another class's mark, whose look shows only once it is chosen.
    eng::TouchDispatcher& touches = eng::Director::instance().touchDispatcher();
    const auto centre = [&](int tag) {
        const eng::Sprite& sprite = *screen->button(tag)->sprite();
        const eng::Rect box = sprite.nodeToWorldTransform().apply(eng::Rect{{0, 0}, sprite.contentSize()});
        return eng::Vec2{box.midX(), box.midY()};
    };
    touches.touchBegan(0, centre(1));
    touches.touchEnded(0, centre(1));
    touches.touchBegan(0, centre(3));
    touches.touchMoved(0, centre(3) + eng::Vec2{0, 200});
    touches.touchEnded(0, centre(3) + eng::Vec2{0, 200});
    stepFor(0.6);
    EXPECT_TRUE(screen->button(1)->pressedSprite()->isVisible());
    EXPECT_TRUE(screen->button(3)->pressedSprite()->isVisible());
    EXPECT_EQ(screen->characterIndex(), 3);
    touches.touchBegan(0, centre(4));
    EXPECT_FALSE(screen->button(4)->pressedSprite()->isVisible());
    touches.touchEnded(0, centre(4));
    stepFor(0.6);
    EXPECT_EQ(screen->characterIndex(), 4);  // the archer opens on its man
    EXPECT_TRUE(screen->button(4)->pressedSprite()->isVisible());
    EXPECT_FALSE(screen->button(1)->pressedSprite()->isVisible());
}

}  // namespace
