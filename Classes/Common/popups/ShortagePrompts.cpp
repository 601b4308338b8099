/*
 * Builds prompts from dictionary texts and hands them to a Messages object with a closure that
 * runs once the player has answered. The closure tells the caller's continuation first; where the
 * prompt leads somewhere, it then checks the answer and moves to that scene. showShortage merely
 * picks the prompt by currency, and the others can be called directly. The dictionary has to be
 * loaded before any of them, while the gold and dia prompts fall back to a default when the
 * template tables are absent.
 */
#include "Common/popups/ShortagePrompts.h"

#include <algorithm>
#include <utility>

#include "Common/XBaseLayer.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "data/rules/Currency.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Log.h"
#include "support/RunningRootLayer.h"
#include "support/TextFormat.h"

namespace prompts {
namespace {

using Answer = Messages::Answer;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// The dictionary text is itself the format, so the translation decides where the amount stands in
// the sentence.
std::string missingText(std::string_view key, int64_t missing) {
    return support::formatText(text(key), missing);
}

// The server's one ruby text serves the screens that name one figure and those that name two: a text that
// stops after the first figure leaves the second out, and only other disagreements are worth a warning.
std::string rubyText(const RubyFigures& figures) {
    if (!figures.second) {
        return missingText("common_004", figures.first);
    }
    const std::string& format = text("common_004");
    // Given the figures 50 and 200, a text with a single %d shows 50, and the 200 comes back as a
    // SurplusArguments issue, which the test below lets pass without a warning.
    support::FormatResult result = support::formatChecked(format, {figures.first, *figures.second});
    if (std::any_of(result.issues.begin(), result.issues.end(), [](const support::FormatIssue& issue) {
            return issue.kind != support::FormatIssue::Kind::SurplusArguments;
        })) {
        eng::logWarning("text format \"{}\" does not fit its 2 argument(s)", format);
    }
    // A member of a local is not moved implicitly on return, so without std::move the text would
    // be copied.
    return std::move(result.text);
}

// Hears the answer, then moves on when it was the wanted one.
Messages::Continuation thenOn(Messages::Continuation then, Answer wanted, std::function<void()> move) {
    // The continuation hears every answer, refusals included, while the move runs on the wanted
    // one alone. An empty continuation is allowed and is skipped.
    return [then = std::move(then), wanted, move = std::move(move)](Answer answer) {
        if (then) {
            then(answer);
        }
        if (answer == wanted) {
            move();
        }
    };
}

// Without a record the back stack stays as it is. Callers run this before they open the next
// scene, so that the record already lies on the stack when that scene starts.
void pushReturn(const Return& back) {
    if (back.record) {
        XBaseSceneManager::create()->stackPush(*back.record);
    }
}

}  // namespace

void showShortage(XBaseLayer& screen, const rules::Shortage& lack, Return back, Messages::Continuation then,
                  GoldText gold) {
    // The return record matters to dia alone and the gold text to gold alone; for the other
    // currencies they are dropped.
    switch (lack.currency) {
        case rules::Currency::Ruby:
            showRubyShortage(screen, lack.missing, std::move(then));
            return;
        case rules::Currency::Gold:
            showGoldShortage(screen, lack.missing, std::move(then), gold);
            return;
        case rules::Currency::Dia:
            showDiaShortage(screen, lack.missing, std::move(back), std::move(then));
            return;
    }
}

void showRubyShortage(XBaseLayer& screen, RubyFigures figures, Messages::Continuation then,
                      std::string_view buttonKey) {
    // The answer comes after this function has returned, so the closure keeps a pointer to the
    // screen, which must still exist by then.
    XBaseLayer* target = &screen;
    const std::string message = rubyText(figures);
    screen.messages().show({.text = message, .button = text(buttonKey)},
                           thenOn(std::move(then), Answer::Confirmed,
                                  [target] { target->sceneMoveBySceneNo(sceneNumber(Scene::RubyCharge), 0.2f); }));
}

void showPopupRubyShortage(Messages& messages, int z, int64_t missing, std::function<void()> leaving) {
    messages.show({.text = missingText("common_004", missing), .button = text("common_154"), .z = z},
                  thenOn({}, Answer::Confirmed, [leaving = std::move(leaving)] {
                      if (leaving) {
                          leaving();
                      }
                      if (XBaseLayer* screen = runningRootLayer<XBaseLayer>()) {
                          screen->openScene(scenes::RubyCharge{.fromScene = 0, .luckyTicket = false, .giftKind = -1},
                                            0.2f);
                      }
                  }));
}

void showGoldShortage(XBaseLayer& screen, int64_t missing, Messages::Continuation then, GoldText gold) {
    // The tables are tested before they are read, so ByGoldBox without tables gives the plain
    // text. If goldbox were 40, a player with ofn 39 would read common_001 and one with ofn 40
    // common_002.
    const bool goldBoxOpen =
        gold == GoldText::GoldBox || (gold == GoldText::ByGoldBox && ex_pTemplateData &&
                                      ex_pUserGameInfo->ui.ofn >= ex_pTemplateData->functionOpen().goldbox);
    screen.messages().show(
        {.text = missingText(goldBoxOpen ? "common_002" : "common_001", missing), .button = text("common_000")},
        std::move(then));
}

void showDiaShortage(XBaseLayer& screen, int64_t missing, Return back, Messages::Continuation then) {
    XBaseLayer* target = &screen;
    // Both forms of the prompt share this step. It holds its own copy of the return record, since
    // the caller's is gone when the answer comes.
    const auto openMarket = [target, back] {
        pushReturn(back);
        target->openScene(scenes::Shop{.fromScene = sceneNumber(Scene::Shop), .pageKind = 0});
    };
    // Social rewards are on until the settings say otherwise.
    if (ex_pTemplateData && !ex_pTemplateData->isSocialRewardEnable()) {
        screen.messages().show({.text = missingText("common_254", missing), .button = text("common_054")},
                               thenOn(std::move(then), Answer::Confirmed, openMarket));
        return;
    }
    // Two answers lead to two different places here, so thenOn, which knows one wanted answer,
    // does not fit. The continuation still goes first, and any third answer moves nowhere.
    screen.messages().show(
        {.text = missingText("common_003", missing), .button = text("common_054"), .button2 = text("common_163")},
        [then = std::move(then), openMarket, target](Answer answer) {
            if (then) {
                then(answer);
            }
            if (answer == Answer::Confirmed) {
                openMarket();
            } else if (answer == Answer::Second) {
                target->sceneMoveBySceneNo(sceneNumber(Scene::Friends), 0.2f);
            }
        });
}

void showEnergyShortage(XBaseLayer& screen, Messages::Continuation then) {
    XBaseLayer* target = &screen;
    screen.messages().show({.text = text("common_133"), .button = text("common_163"), .button2 = text("common_055")},
                           thenOn(std::move(then), Answer::Confirmed, [target] {
                               // The stack is cleared before the move, so no earlier record is
                               // left on it when the friends scene opens.
                               XBaseSceneManager::create()->stackClear();
                               target->sceneMoveBySceneNo(sceneNumber(Scene::Friends), 0.2f);
                           }));
}

void showBagFull(XBaseLayer& screen, std::string_view textKey, std::string_view buttonKey, Return back, scenes::Bag bag,
                 Messages::Continuation then) {
    XBaseLayer* target = &screen;
    // The record and the bag arguments are copied into the closure because both parameters end
    // with this call.
    screen.messages().show({.text = text(textKey), .button = text(buttonKey)},
                           thenOn(std::move(then), Answer::Confirmed, [target, back, bag] {
                               pushReturn(back);
                               target->openScene(bag);
                           }));
}

}  // namespace prompts
