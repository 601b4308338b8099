// A screen's messages in the message popup, and the shortage prompts on top of them, through real taps.
#include <memory>
#include <string>
#include <vector>

#include "Common/popups/CutInMessageWindow.h"
#include "Common/popups/ShortagePrompts.h"
#include "FrameworkFixture.h"
#include "data/rules/Currency.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

using framework::test::FrameworkTest;
using Answer = Messages::Answer;

// A screen with a help button at (760, 40) and a button at (100, 240) that counts its taps.
class ShopScreen : public XBaseLayer {
  public:
    // The tap handler keeps a raw pointer because buttons_ is a member of the layer: a counted
    // reference stored there would keep the layer alive for good.
    static eng::RefPtr<eng::Scene> scene() {
        eng::RefPtr<ShopScreen> layer = eng::makeRef<ShopScreen>();
        layer->init(Scene::Shop);
        layer->addHelpButton({.at = {760, 40}});
        layer->buttons_.add("Common/common_button.png", {.at = {100, 240}}, [raw = layer.get()] { ++raw->taps; });
        return sceneWith(layer);
    }
    bool isHelpOpen() const { return help_.isOpen(); }
    // The -1 stands for "no popup there", so a help that failed to open cannot pass for the number
    // a test expects.
    int helpNoShown() const { return help_.popup() ? help_.popup()->helpNo() : -1; }
    int taps = 0;
};

// The centres of the message popup's buttons.
constexpr eng::Vec2 kSingle{506, 337};
// The two-button centres lie 75 units to either side of the single one: 506 - 75 = 431 and 506 +
// 75 = 581. With buttons 132 wide, the single one covers x from 440 to 572, so a tap at 431 misses
// it by 9 units.
constexpr eng::Vec2 kLeft{431, 337};
constexpr eng::Vec2 kRight{581, 337};
constexpr eng::Vec2 kClose{678, 156};

class FrameworkPopupMessages : public FrameworkTest {
  protected:
    // The texts go in before any prompt is shown, and the short run lets the scene become the
    // running one before its layer is fetched.
    void SetUp() override {
        FrameworkTest::SetUp();
        for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
                 {"common_000", "OK"},
                 {"common_001", "You need %d more gold."},
                 {"common_002", "You need %d more gold. Open a gold box!"},
                 {"common_003", "You need %d more dia."},
                 {"common_004", "You need %d more ruby."},
                 {"common_054", "Market"},
                 {"common_154", "Get ruby"},
                 {"common_163", "Friends"},
                 {"common_055", "Close"},
                 {"common_133", "Not enough energy."},
                 {"villagescene_000", "Your bag is full."},
                 {"villagescene_001", "Open bag"},
             }) {
            ex_pLanguageDic->set(key, text);
        }
        director().runWithScene(ShopScreen::scene());
        run(0.1);
        screen = running();
    }

    // The continuation holds the fixture itself, so it must not be called after the test ends. It
    // appends and never overwrites, so a message that answered twice would show up as an extra
    // entry.
    Messages::Continuation record() {
        return [this](Answer answer) { answers.push_back(answer); };
    }
    // Looks the window up by type among the screen's direct children, and gives null when no
    // message window is there. Ask again after each show or tap instead of keeping the pointer,
    // which may die with the window.
    XBasePopupCutIn* popup() const {
        for (const auto& child : screen->children()) {
            if (auto* window = dynamic_cast<CutInMessageWindow*>(child.get())) {
                return window->popup();
            }
        }
        return nullptr;
    }
    // An empty string when nothing is open turns a missing popup into a failed comparison instead
    // of a null dereference.
    std::string shownText() const { return popup() ? popup()->message()->string() : std::string(); }
    static void backKey() {
        director().backKey();
        run(0.5);
    }

    // Not owned. A test that moves on to another scene must set it again from running() before it
    // uses it.
    XBaseLayer* screen = nullptr;
    std::vector<Answer> answers;
};

TEST_F(FrameworkPopupMessages, AMessageClosesAsSoonAsItsButtonIsTouched) {
    screen->messages().show({.text = "The ship is back.", .button = "OK"}, record());
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(shownText(), "The ship is back.");
    tap(kSingle);
    // No run() stands between the tap and these checks: the answer has to be there without waiting
    // for an animation.
    EXPECT_EQ(answers, std::vector<Answer>{Answer::Confirmed});
    EXPECT_FALSE(screen->messages().isOpen());
    EXPECT_EQ(popup(), nullptr);

    screen->messages().show({.text = "Buy it?", .button = "Yes", .button2 = "No"}, record());
    tap(kRight);
    screen->messages().show({.text = "Buy it?", .button = "Yes", .button2 = "No"}, record());
    tap(kLeft);
    screen->messages().show({.text = "Leave?", .button = "OK"}, record());
    tap(kClose);
    screen->messages().show({.text = "Leave?", .button = "OK"}, record());
    backKey();
    // Traced in order: the single button confirms, the right button is Second, the left one is
    // Confirmed, and both the close mark and the back key count as Dismissed.
    EXPECT_EQ(answers, (std::vector<Answer>{Answer::Confirmed, Answer::Second, Answer::Confirmed, Answer::Dismissed,
                                            Answer::Dismissed}));
    // One sound for each of the five closings, the back key's included.
    EXPECT_EQ(audio.effects.size(), 5u);
    // The back key closed only the message; the screen is still there.
    EXPECT_FALSE(screen->isSceneChanging());
}

TEST_F(FrameworkPopupMessages, AQuestionThatAnErrorDisplacesIsNeverConfirmed) {
    screen->messages().show({.text = "Spend 50 ruby?", .button = "Yes", .button2 = "No"}, record());
    // Shown while the question is still open. Its continuation turns Confirmed into Second, so a
    // Confirmed in the list could only have come from the question's own yes button.
    screen->messages().show(
        {.text = "The server did not answer.", .button = "OK", .followsScreen = true},
        [this](Answer answer) { answers.push_back(answer == Answer::Confirmed ? Answer::Second : answer); });
    EXPECT_EQ(answers, std::vector<Answer>{Answer::Displaced});
    EXPECT_EQ(shownText(), "The server did not answer.");
    // Where the question's yes button was, the error's popup takes the touch and nothing more happens.
    tap(kLeft);
    // The tap fell beside the error's single button, so Displaced is still the only answer.
    EXPECT_EQ(answers.size(), 1u);
    tap(kSingle);
    EXPECT_EQ(answers, (std::vector<Answer>{Answer::Displaced, Answer::Second}));
}

TEST_F(FrameworkPopupMessages, TheHelpButtonOpensTheScreensHelpAndRestsItsButtons) {
    auto* shop = dynamic_cast<ShopScreen*>(screen);
    ASSERT_NE(shop, nullptr);
    tap({760, 40});
    ASSERT_TRUE(shop->isHelpOpen());
    // The help button was given only a position, so the number has to come from the screen.
    EXPECT_EQ(shop->helpNoShown(), 34);
    tap({100, 240});
    EXPECT_EQ(shop->taps, 0);

    // The back key closes the help and nothing else.
    backKey();
    EXPECT_FALSE(shop->isHelpOpen());
    EXPECT_FALSE(screen->isSceneChanging());
    tap({100, 240});
    // The same spot counts again, which shows that the button was resting while the help was open
    // and not lost.
    EXPECT_EQ(shop->taps, 1);

    tap({760, 40});
    tap({278, 421});  // its button closes it too
    EXPECT_FALSE(shop->isHelpOpen());
    tap({100, 240});
    EXPECT_EQ(shop->taps, 2);
}

TEST_F(FrameworkPopupMessages, RubyShortageFormatsTheMissingAmountAndLeadsToTheRubyShop) {
    prompts::showShortage(*screen, {.currency = rules::Currency::Ruby, .missing = 35}, {}, record());
    EXPECT_EQ(shownText(), "You need 35 more ruby.");
    tap(kClose);
    EXPECT_EQ(answers, std::vector<Answer>{Answer::Dismissed});
    EXPECT_FALSE(screen->isSceneChanging());

    // The shortcut for ruby takes the bare amount and opens the same one-button prompt; here it is
    // accepted.
    prompts::showRubyShortage(*screen, 1, record());
    tap(kSingle);
    EXPECT_EQ(answers.back(), Answer::Confirmed);
    // The scene change needs time to finish before running() gives the new screen.
    run(0.5);
    EXPECT_EQ(running()->sceneNo(), Scene::RubyCharge);
}

TEST_F(FrameworkPopupMessages, GoldShortageOnlyInformsAndNamesTheGoldBoxOnceItIsOpen) {
    // The gold box opens at progress 30; the tables are this test's own.
    xTemplateData store;
    xTemplateData* const previousStore = ex_pTemplateData;
    // The global points at a local store from here on, so it has to be put back before the test
    // returns. The checks in between are EXPECTs, which do not leave the test early as an ASSERT
    // would.
    ex_pTemplateData = &store;
    FunctionTemplate functions;
    functions.goldbox = 30;
    store.block<FunctionTemplate>().put(tables::positionOf(FunctionTemplate::kTable, 0),
                                        std::make_unique<FunctionTemplate>(functions));
    // One short of the opening progress gives the plain text; exactly 30, further down, already
    // counts as open.
    ex_pUserGameInfo->ui.ofn = 29;
    prompts::showShortage(*screen, {.currency = rules::Currency::Gold, .missing = 1200});
    EXPECT_EQ(shownText(), "You need 1200 more gold.");
    tap(kSingle);
    run(0.5);
    // The button only closes the prompt: half a second later the same screen is still running.
    EXPECT_EQ(running(), screen);

    ex_pUserGameInfo->ui.ofn = 30;
    prompts::showShortage(*screen, {.currency = rules::Currency::Gold, .missing = 5});
    EXPECT_EQ(shownText(), "You need 5 more gold. Open a gold box!");
    tap(kSingle);
    run(0.5);

    // A screen that asks for the plain text has it with the box open too.
    prompts::showShortage(*screen, {.currency = rules::Currency::Gold, .missing = 7}, {}, {}, prompts::GoldText::Plain);
    EXPECT_EQ(shownText(), "You need 7 more gold.");
    tap(kSingle);
    run(0.5);
    // Progress is global state as well, so it is set back along with the tables.
    ex_pUserGameInfo->ui.ofn = 0;
    ex_pTemplateData = previousStore;
}

TEST_F(FrameworkPopupMessages, DiaShortageOffersTheMarketWithAReturnOrTheFriends) {
    // The record passed here is the way back: accepting the prompt puts it on top of the scene
    // stack.
    prompts::showShortage(*screen, {.currency = rules::Currency::Dia, .missing = 4},
                          {.record = SCENEDATA::make(34, {34, 1})});
    EXPECT_EQ(shownText(), "You need 4 more dia.");
    tap(kLeft);
    run(0.5);
    EXPECT_EQ(running()->sceneNo(), Scene::Shop);
    EXPECT_EQ(XBaseSceneManager::create()->getTopStackData().arg(3), 1);

    // The first screen has been left, so the next prompt needs the one now running.
    screen = running();
    prompts::showDiaShortage(*screen, 4, {});
    tap(kRight);
    run(0.5);
    EXPECT_EQ(running()->sceneNo(), Scene::Friends);
    EXPECT_EQ(XBaseSceneManager::create()->count(), 1);
}

TEST_F(FrameworkPopupMessages, EnergyAndBagPromptsLeadOnOnlyWhenAccepted) {
    prompts::showEnergyShortage(*screen, record());
    EXPECT_EQ(shownText(), "Not enough energy.");
    tap(kRight);
    // The right button is the refusal: it answers Second and leads nowhere.
    EXPECT_FALSE(screen->isSceneChanging());

    // Takes dictionary keys, not finished texts: "villagescene_000" comes out as "Your bag is
    // full."
    prompts::showBagFull(*screen, "villagescene_000", "villagescene_001", {.record = SCENEDATA::make(34)}, {},
                         record());
    EXPECT_EQ(shownText(), "Your bag is full.");
    tap(kSingle);
    run(0.5);
    EXPECT_EQ(running()->sceneNo(), Scene::Bag);
    EXPECT_EQ(XBaseSceneManager::create()->getTopStackData().sceneNo(), 34);

    screen = running();
    prompts::showEnergyShortage(*screen, record());
    tap(kLeft);
    run(0.5);
    EXPECT_EQ(running()->sceneNo(), Scene::Friends);
    // The way to the friends starts afresh.
    EXPECT_EQ(XBaseSceneManager::create()->count(), 0);
    // Second from the refused energy prompt, then one Confirmed each from the bag and the accepted
    // energy prompt.
    EXPECT_EQ(answers, (std::vector<Answer>{Answer::Second, Answer::Confirmed, Answer::Confirmed}));
}

}  // namespace
