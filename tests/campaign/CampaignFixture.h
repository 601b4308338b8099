// What the journeys through the sample's campaign share: a new player brought by the chain's own rules to the
// quest of a function, and the moves a player makes in the village to take a quest, follow its tutorial and
// report it. The tutorial is followed by tapping its cursor wherever it points, so a step whose anchor is not
// shown, hidden or does not take the tap fails with its group, step, event code and screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "JourneyFixture.h"
#include "airships/ExploreRootLayer.h"
#include "data/tables/CommerceTables.h"
#include "heaven/explore/HeavenExploreRootLayer.h"
#include "heaven/explore/SpinSlotRewardLayer.h"
#include "localserver/accounts/ChainProgress.h"
#include "support/BattleDriving.h"
#include "support/TutorialDriving.h"
#include "village/QuestPopup.h"

namespace campaign::test {

using village::test::kAnswerWait;

class CampaignFixture : public village::test::VillageJourneyFixture {
  protected:
    // The quest of the chain that opens the function.
    static int functionQuest(int32_t FunctionTemplate::*function) {
        return server::functionQuestNo(*ex_pTemplateData, ex_pTemplateData->functionOpen().*function);
    }

    // A new member with a character, brought through the chain until the function's quest shows in the
    // village's column, then logged in again and in the village. `alsoHeld` adds to the player's records what
    // the chain's fast-forward leaves out (what the tutorials and fights before would have left behind).
    VillageRootLayer* startAtFunctionQuest(const std::string& member, int32_t FunctionTemplate::*function,
                                           const std::function<void(server::PlayerRecord&)>& alsoHeld = nullptr) {
        start(member);
        const int questNo = functionQuest(function);
        EXPECT_GT(questNo, 0);
        bool reached = false;
        editPlayer([&](server::PlayerRecord& player) {
            reached = server::advanceChain(player.game, game().templates(), [&](const xUserGameInfo& state) {
                return server::nextChainStep(state, game().templates()).questNo == questNo;
            });
        });
        EXPECT_TRUE(reached) << "the chain does not reach quest " << questNo;
        if (alsoHeld) {
            editPlayer(alsoHeld);
        }
        logIn();
        return enterVillage();
    }

    // The column's entry of the quest, or -1.
    static int columnEntry(VillageRootLayer& village, int questNo) {
        for (size_t n = 0; n < village.questColumn().count(); ++n) {
            if (village.questColumn().entry(static_cast<int>(n))->questNo == questNo) {
                return static_cast<int>(n);
            }
        }
        return -1;
    }

    // Taps the quest in the column, listens to its talk and confirms its popup: accepting an offered quest,
    // or reporting a done one. The village left for another screen, or opened again, is not waited for.
    bool confirmFromColumn(VillageRootLayer& village, int questNo) {
        const int entry = columnEntry(village, questNo);
        if (entry < 0) {
            ADD_FAILURE() << "quest " << questNo << " is not in the column";
            return false;
        }
        tapNode(*village.questColumn().scroll(entry));
        client().advance(0.8);
        for (int line = 0; line < 10 && village.isTalkActive(); ++line) {
            client().tap(at({400, 240}));
            client().advance(0.6);
        }
        QuestPopup* popup = village.questPopup();
        if (popup == nullptr) {
            ADD_FAILURE() << "quest " << questNo << " shows no popup";
            return false;
        }
        tapNode(*popup->buttons().find(QuestPopup::kMainTag)->sprite());
        client().advance(0.5);
        return true;
    }

    // Follows the current tutorial group step by step until it is over (another group, or none, is current).
    // Fails naming the step that could not be followed. `afterStep` hears the event code of each step followed,
    // for what the player does between two steps (a battle the step started).
    void followTutorialGroup(double limitSeconds = 20,
                             const std::function<void(const std::string& eventcode)>& afterStep = {}) {
        const int group = XBaseTutorialUI::currentGroup();
        ASSERT_GT(group, 0) << "no tutorial runs";
        for (int steps = 0; XBaseTutorialUI::currentGroup() == group && XBaseTutorialUI::currentRow() != nullptr;
             ++steps) {
            ASSERT_LT(steps, 30) << testing_support::describeTutorialStep();
            const std::string eventcode = XBaseTutorialUI::currentRow()->eventcode;
            std::string failure;
            ASSERT_TRUE(testing_support::followTutorialStep(client(), failure, limitSeconds)) << failure;
            if (afterStep) {
                afterStep(eventcode);
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
    }

    // The battle that has begun, fought to its reward window and left by its go-on button, as a player does;
    // false when no battle came, its reward window did not, or the battle did not end.
    bool fightTheBattle() {
        return testing_support::playBattleToItsEnd(client(), kAnswerWait) &&
               client().waitUntil([] { return driver::Client::currentScreen<combat::CombatRootLayer>() == nullptr; },
                                  kAnswerWait, "the battle left");
    }

    // Takes the function's quest from the column and waits for its tutorial: a group of a single opening that no
    // picture plays is over as soon as it starts, its quest done. True when a step of the tutorial is current.
    bool takeFunctionQuest(VillageRootLayer& village, int questNo) {
        if (!confirmFromColumn(village, questNo)) {
            return false;
        }
        EXPECT_TRUE(client().waitUntil(
            [&] { return XBaseTutorialUI::currentRow() != nullptr || quest(questNo)->ps == rules::kQuestDone; }, 5,
            "the tutorial"));
        return XBaseTutorialUI::currentRow() != nullptr;
    }

    // Back in the village from wherever the tutorial ended, the done quest reported from the column.
    void reportFromVillage(int questNo) {
        VillageRootLayer* village = backToVillage();
        ASSERT_NE(village, nullptr);
        client().advance(1);
        ASSERT_TRUE(confirmFromColumn(*village, questNo));
        client().advance(2.5);
        EXPECT_EQ(quest(questNo)->ps, rules::kQuestFinished);
    }

    // The heaven map's first ruin opened with the key the tower's quest gave. Until a ruin is open the map shows
    // the lock of ruin 1 where ruin 1's button, the anchor of "SELECT_HEAVEN_RUIN", will stand: a tap on the
    // cursor there opens the ruin's open popup, whose button the tutorial does not point at. False when the ruin
    // did not open.
    bool openFirstHeavenRuin() {
        std::optional<eng::Vec2> point;
        if (!client().waitUntil([&] { return (point = testing_support::tutorialCursorPoint()).has_value(); }, 20,
                                "the cursor on the first heaven ruin")) {
            return false;
        }
        client().advance(1);
        point = testing_support::tutorialCursorPoint();
        if (!point) {
            return false;
        }
        client().tap(*point);
        client().advance(0.5);
        if (!client().tapLabel(ex_pLanguageDic->text("ruinopenpopup_005"))) {
            return false;
        }
        const bool opened = client().waitUntil([] { return !ex_pUserGameInfo->openedHeavenRuins.empty(); }, kAnswerWait,
                                               "the first heaven ruin open");
        client().advance(1);
        return opened;
    }

    // The first ruin of the shipyard's exploration opened where the cursor points at it, through its opening
    // popup: for the key the quest gave, else for the rubies of the rest. False when it did not open.
    bool openFirstRuin() {
        if (!client().waitUntil([&] { return testing_support::tutorialCursorPoint().has_value(); }, 5,
                                "the cursor on the first ruin")) {
            return false;
        }
        client().advance(0.6);
        const std::optional<eng::Vec2> point = testing_support::tutorialCursorPoint();
        if (!point) {
            return false;
        }
        client().tap(*point);
        client().advance(0.5);
        if (!client().tapLabel(ex_pLanguageDic->text("ruinopenpopup_005"))) {
            if (!client().tapLabel(ex_pLanguageDic->text("ruinopenpopup_004"))) {
                return false;
            }
            client().advance(0.3);
            if (!client().tapLabel(ex_pLanguageDic->text("explorescene_005"))) {
                return false;
            }
        }
        const bool opened = client().waitUntil([] { return ex_pUserGameInfo->getOpenRuinsDataAtIndex(1) != nullptr; },
                                               kAnswerWait, "the first ruin open");
        client().advance(1.5);
        return opened;
    }

    // The exploration's result, read and closed by the back key. False when it did not come or close.
    bool closeExploreResult() {
        ExploreRootLayer* map = nullptr;
        if (!client().waitUntil(
                [&] {
                    map = driver::Client::currentScreen<ExploreRootLayer>();
                    return map != nullptr && map->resultLayer().isOpen();
                },
                kAnswerWait, "the exploration's result")) {
            return false;
        }
        client().advance(2);
        client().pressBack();
        const bool closed = client().waitUntil([&] { return !map->resultLayer().isOpen(); }, 5, "the result closed");
        client().advance(0.5);
        return closed;
    }

    // The rune slot box's reward window on the heaven map, closed by its button once the box has opened (the
    // heaven exploration's tutorial ends with the box). False when it did not come or close.
    bool closeTheBoxsReward() {
        SpinSlotRewardLayer* window = nullptr;
        if (!client().waitUntil(
                [&] {
                    auto* map = driver::Client::currentScreen<HeavenExploreRootLayer>();
                    window = map != nullptr ? map->rewardWindow() : nullptr;
                    return window != nullptr;
                },
                kAnswerWait, "the box's reward")) {
            return false;
        }
        client().advance(3);
        const ButtonSet::Button* close = window->buttons().find(SpinSlotRewardLayer::kCloseTag);
        if (close == nullptr) {
            return false;
        }
        tapNode(*close->sprite());
        return client().waitUntil(
            [] {
                auto* map = driver::Client::currentScreen<HeavenExploreRootLayer>();
                return map != nullptr && map->rewardWindow() == nullptr;
            },
            10, "the reward window closed");
    }

    // Back in the village, wherever the tutorial ended.
    VillageRootLayer* backToVillage() {
        for (int presses = 0; presses < 5; ++presses) {
            if (auto* village = driver::Client::currentScreen<VillageRootLayer>()) {
                return village;
            }
            client().pressBack();
            client().advance(1);
        }
        return client().waitForScreen<VillageRootLayer>();
    }
};

}  // namespace campaign::test
