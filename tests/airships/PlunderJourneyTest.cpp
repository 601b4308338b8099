// The plunder scene as a player plays it, against the local server: the veteran beats a target and comes back
// to its success mark, refreshes the targets for ruby and then for free; sends a convoy, spends its trip in the
// background, claims it with the raids on it, takes revenge on one raider and deletes another record. Each ends
// by logging in again to the same counts, purses and lists.
#include <algorithm>
#include <string>
#include <vector>

#include "Common/scenes/AirshipArgs.h"
#include "JourneyFixture.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/dashboard/PlunderDashBoardRootLayer.h"
#include "airships/plunder/ConvoyLayer.h"
#include "airships/plunder/PlunderLayer.h"
#include "airships/plunder/PlunderRootLayer.h"
#include "airships/plunder/RevengeListLayer.h"
#include "application/NativeEntries.h"
#include "combat/CombatRootLayer.h"
#include "combat/XBaseRewardPopup.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Sprite.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"

namespace airships::test {
namespace {

using village::test::kAnswerWait;

// The helpers report failure as null or false instead of asserting, so each test stops at its own
// ASSERT. A scene pointer must not be used across a battle or a new login; the tests fetch it
// again with plunderAtRest() or openPlunder().
class AirshipsPlunderJourney : public village::test::VillageJourneyFixture {
  protected:
    // The fight's outcome is fixed before the first battle because the tests that fight go on to
    // expect what a win leaves: a success mark on the target, or a revenge record whose vs is 2.
    void startVeteran() {
        start(std::string(server::kVeteranMemberId));
        game().controls().setFightOutcome(true);
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
    static const SettingTemplate& setting() { return ex_pTemplateData->setting(); }

    // The scene as the shipyard's transport button opens it, once its list is in.
    PlunderRootLayer* openPlunder() {
        eng::Director::instance().replaceScene(scenes::build(scenes::Shipyard{.fromVillage = false, .fromMap = false}),
                                               0.2);
        AirshipShipyardRootLayer* yard = client().waitForScreen<AirshipShipyardRootLayer>();
        // The null check has to come first: it keeps button() from being called on a shipyard that
        // did not appear within the wait. A hidden transport button ends here too, since press()
        // refuses it.
        if (yard == nullptr || !press(yard->button(AirshipShipyardRootLayer::kTransportTag))) {
            return nullptr;
        }
        return plunderAtRest();
    }
    // Looks the current screen up again on every poll, because a battle puts another scene in
    // front and the plunder scene that follows may be a new object. Being open to touches is part
    // of the condition, as the scene stays closed to them while it waits for its target list.
    PlunderRootLayer* plunderAtRest() {
        PlunderRootLayer* scene = nullptr;
        const bool rested = client().waitUntil(
            [&] {
                scene = driver::Client::currentScreen<PlunderRootLayer>();
                return scene != nullptr && scene->IsTouchEnable();
            },
            kAnswerWait, "the plunder scene open to touches");
        // After a timeout scene may still point to a plunder scene that takes no touches, so the
        // wait's result decides and not the pointer.
        return rested ? scene : nullptr;
    }
    // False means the button is missing or hidden, so an ASSERT_TRUE around a press also checks
    // that the player could see it. True says that the tap was made and 0.3 seconds went by, not
    // that the button did anything.
    bool press(const ButtonSet::Button* button) {
        if (button == nullptr || !button->isVisible()) {
            return false;
        }
        tapNode(*button->sprite());
        client().advance(0.3);
        return true;
    }
    // The battle played (or skipped) to its reward window and left.
    bool playBattle() {
        combat::CombatRootLayer* battle = client().waitForScreen<combat::CombatRootLayer>(kAnswerWait);
        if (battle == nullptr) {
            return false;
        }
        // The server lets the veteran skip: a long fight against a full party ends at once.
        if (client().waitUntil(
                [battle] { return battle->skipButton() != nullptr && battle->skipButton()->isVisible(); }, 10,
                "the skip button")) {
            // A skip button that stays away for 10 seconds is no failure: the fight then plays on,
            // and the wait of 120 seconds for the reward window below leaves time for it.
            tapNode(*battle->skipButton()->sprite());
        }
        // The window counts as still when it is not busy and none of its direct children runs an
        // action. Both parts are needed, because all_of is also true for a window without
        // children.
        const auto rest = [battle] {
            XBaseRewardPopup* window = battle->rewardWindow();
            const auto& pieces = window->children();
            return !window->isBusy() && std::all_of(pieces.begin(), pieces.end(), [](const auto& piece) {
                return piece->numberOfRunningActions() == 0;
            });
        };
        // isRewardShown() stands first so that rest() is asked only once the reward is up; a
        // window not yet shown could look still as well. Tapping before it rests could hit a
        // button that is still moving.
        client().waitUntil([&] { return battle->isRewardShown() && rest(); }, 120, "the reward window");
        tapNode(*battle->rewardWindow()->buttons().find(XBaseRewardPopup::kHeroButton)->sprite());
        // Both button taps go to the same popup, which changes its content in between. The second
        // wait lets the heroes' pieces come to rest before the go-on button is looked for.
        client().waitUntil(rest, 20, "the heroes' window");
        tapNode(*battle->rewardWindow()->buttons().find(XBaseRewardPopup::kGoOnButton)->sprite());
        // This tells that the buttons were tapped, not that the fight was won or the plunder scene
        // is back; callers learn that from plunderAtRest() and from the records.
        return true;
    }
    // Keeps the order of the list, so comparing two results checks which targets were drawn as
    // well as the slot each one has.
    static std::vector<std::string> nicknames() {
        std::vector<std::string> names;
        for (const xPlunderTargetList& target : ex_pUserGameInfo->plunderTargets) {
            names.push_back(target.nick);
        }
        return names;
    }
};

// The parts build on each other: the win gives target 0 its mark, the paid refresh replaces that
// marked list, and the free refresh draws the list that must survive the login.
TEST_F(AirshipsPlunderJourney, ABeatenTargetShowsItsMarkAndTheRefreshIsPaidThenFree) {
    startVeteran();
    PlunderRootLayer* scene = openPlunder();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(ex_pUserGameInfo->plunderTargets.size(), 6u);
    const int32_t plunders = ex_pUserGameInfo->ui.dpc;

    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kShipTag)));
    ASSERT_TRUE(scene->targetPopup().isOpen());
    ASSERT_TRUE(client().tapLabel(text("plunderlayer_000")));
    // Checked before the battle is played: starting a plunder uses up one of the day's count,
    // whatever the fight brings.
    EXPECT_EQ(ex_pUserGameInfo->ui.dpc, plunders + 1);
    ASSERT_TRUE(playBattle());
    // The battle took the place of the scene, so the old pointer must not be used any more.
    scene = plunderAtRest();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->plunderTargets[0].pr, 1);
    // A slot shows either its target's name or the success mark, so both are checked.
    EXPECT_TRUE(scene->successMark(0)->isVisible());
    EXPECT_FALSE(scene->nameLabel(0)->isVisible());

    // Before its time the refresh costs its ruby.
    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kRefreshTag)));
    // The first press only asks; the ruby goes when the message is confirmed. The free refresh
    // further down is recognised by this message staying away.
    ASSERT_TRUE(scene->messages().isOpen());
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    // Waiting for the scene to take touches again means waiting for the new list. Read earlier,
    // target 0 could still be the beaten one with pr 1.
    scene = plunderAtRest();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - setting().plundertargetsrefreshruby);
    EXPECT_EQ(ex_pUserGameInfo->plunderTargets[0].pr, 0);

    // With every target plundered, it is free.
    editPlayer([](server::PlayerRecord& player) {
        for (xPlunderTargetList& target : player.game.plunderTargets) {
            target.pr = 1;
        }
    });
    // The client has its own copy of the list, and the scene judges by that copy whether a refresh
    // is free. The change to the server's record is therefore repeated here, so that both sides
    // agree.
    for (xPlunderTargetList& target : ex_pUserGameInfo->plunderTargets) {
        target.pr = 1;
    }
    const int32_t before = ex_pUserGameInfo->ui.rb;
    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kRefreshTag)));
    EXPECT_FALSE(scene->messages().isOpen());
    scene = plunderAtRest();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, before);
    const std::vector<std::string> drawn = nicknames();

    ASSERT_TRUE(settle());
    // Copied by value, because logIn() fills ex_pUserGameInfo again; a reference would compare the
    // new state with itself.
    const xUserInfo held = ex_pUserGameInfo->ui;
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.dpc, held.dpc);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, held.rb);
    scene = openPlunder();
    ASSERT_NE(scene, nullptr);
    // Opening the scene after a login must show the stored targets and not draw new ones, which
    // would be a free refresh for anyone who logs in again.
    EXPECT_EQ(nicknames(), drawn);
}

// The convoy is what supplies the raids: its claim brings one record to revenge and one to delete,
// and the last part checks that both changes reached the server.
TEST_F(AirshipsPlunderJourney, AConvoyClaimedAfterTheBackgroundBringsItsRaidsToRevengeAndDelete) {
    startVeteran();
    editPlayer([](server::PlayerRecord& player) { player.game.plunderDefenses.clear(); });
    // Emptied on the client as well as on the server, so that the two records counted after the
    // claim can come from this convoy alone.
    ex_pUserGameInfo->plunderDefenses.clear();
    PlunderRootLayer* scene = openPlunder();
    ASSERT_NE(scene, nullptr);
    const int64_t gold = ex_pUserGameInfo->ui.gd;

    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kConvoyTag)));
    ASSERT_TRUE(scene->convoyPopup().isOpen());
    ASSERT_TRUE(client().tapLabel(text("convoylayer_003")));
    ASSERT_TRUE(settle());
    // A cft other than 0 means a convoy is out, whether under way or arrived; it returns to 0 with
    // the claim. Until the arrival there must be no button to claim it.
    EXPECT_NE(ex_pUserGameInfo->ui.cft, 0);
    EXPECT_FALSE(scene->button(PlunderRootLayer::kArrivalTag)->isVisible());

    // The trip passes while the game is in the background.
    native::pause();
    const int64_t away = setting().convoysecs + 10;
    // The client's clock takes milliseconds and the server's takes seconds: with convoysecs at
    // 3600, away is 3610 and the client moves by 3,610,000. Both have to move, or the client would
    // show an arrival that the server still holds to be under way.
    client().clock().advance(away * 1000);
    game().clock().advance(away);
    // Resuming comes after both clocks have moved, so the scene meets the whole trip as one jump
    // and has to work out the arrival from the time, not from a running count-down.
    native::resume();
    client().advance(0.5);
    ASSERT_TRUE(scene->button(PlunderRootLayer::kArrivalTag)->isVisible());
    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kArrivalTag)));
    // The claim is settled by the server's answer, so purse, cft and raids may be read only once
    // the result popup is open.
    ASSERT_TRUE(
        client().waitUntil([&] { return scene->convoyResultPopup().isOpen(); }, kAnswerWait, "the convoy's result"));
    EXPECT_EQ(ex_pUserGameInfo->ui.cft, 0);
    EXPECT_GT(ex_pUserGameInfo->ui.gd, gold);
    ASSERT_EQ(ex_pUserGameInfo->plunderDefenses.size(), 2u);
    // The badge counts the records still open to revenge, those with vs 0. Two raids came in, but
    // the one the guards held off has vs 1 and is left out.
    EXPECT_EQ(scene->revengeBadge()->string(), "1");
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    client().advance(0.5);

    // The raider who won is revenged; the one the guards held off is deleted.
    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kRevengeTag)));
    RevengeListLayer* list = scene->revengeList();
    ASSERT_NE(list, nullptr);
    // A reference on purpose: the same name shows the list after the battle and again after the
    // delete. Iterators into it do not last that long, which is why the raider's pdn is copied out
    // below and the second record is searched for afresh.
    const auto& defenses = ex_pUserGameInfo->plunderDefenses;
    const auto won = std::find_if(defenses.begin(), defenses.end(), [](const auto& d) { return d.vs == 0; });
    ASSERT_NE(won, defenses.end());
    const int32_t revenged = won->pdn;
    // A row's revenge button is tagged with the record's index in the list, and its delete button
    // with kDeleteTag plus that index. The position found in the data therefore leads straight to
    // the button.
    ASSERT_TRUE(press(list->button(static_cast<int>(won - defenses.begin()))));
    ASSERT_TRUE(playBattle());
    scene = plunderAtRest();
    ASSERT_NE(scene, nullptr);
    // A won revenge turns the record's vs from 0 to 2. The record stays in the list but no longer
    // counts for the badge.
    EXPECT_EQ(scene->revengeBadge()->string(), "0");
    // The list belonged to the scene before the battle, so it is opened again and its pointer
    // fetched anew.
    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kRevengeTag)));
    list = scene->revengeList();
    ASSERT_NE(list, nullptr);
    const auto held = std::find_if(defenses.begin(), defenses.end(), [](const auto& d) { return d.vs == 1; });
    ASSERT_NE(held, defenses.end());
    ASSERT_TRUE(press(list->button(RevengeListLayer::kDeleteTag + static_cast<int>(held - defenses.begin()))));
    ASSERT_EQ(defenses.size(), 1u);
    // Makes sure the delete hit the right row: the record left over must be the revenged one, not
    // merely some single record.
    EXPECT_EQ(defenses[0].pdn, revenged);
    EXPECT_EQ(defenses[0].vs, 2);

    ASSERT_TRUE(settle());
    // The whole state is copied, as the comparison after the login needs the purses, the day's
    // convoy count and the records as they were.
    const xUserGameInfo kept = *ex_pUserGameInfo;
    logIn();
    const xUserGameInfo& again = *ex_pUserGameInfo;
    EXPECT_EQ(again.ui.gd, kept.ui.gd);
    EXPECT_EQ(again.ui.hr, kept.ui.hr);
    EXPECT_EQ(again.ui.cft, 0);
    EXPECT_EQ(again.ui.dcc, kept.ui.dcc);
    ASSERT_EQ(again.plunderDefenses.size(), 1u);
    EXPECT_EQ(again.plunderDefenses[0].vs, 2);
}

// A lost answer leaves the client unable to tell whether its claim was counted. The server has
// already paid at the first try, so the repeat must not pay again, and the restart must show the
// server's purse.
TEST_F(AirshipsPlunderJourney, AClaimWhoseAnswersAreLostTwiceRestartsAndCountsTheRewardOnce) {
    startVeteran();
    // Taken from the server's clock because the slot is the server's record; pt then lies ten
    // seconds in the past for the side that judges the claim.
    const auto now = static_cast<std::int32_t>(game().clock().now());
    editPlayer([&](server::PlayerRecord& player) {
        player.game.plunderRuinSlots = {
            {.prn = 1, .prun = 900004, .prnick = "Rowan", .prrn = 2, .prlv = 1, .rgd = 900, .ps = 2, .pt = now - 10}};
    });
    // The login brings the edited slot to the client, so it needs no second edit there. The gold
    // is read after it, as the starting point for the reward.
    logIn();
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    eng::Director::instance().replaceScene(
        scenes::build(scenes::PlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0}), 0.2);
    PlunderDashBoardRootLayer* board = nullptr;
    ASSERT_TRUE(client().waitUntil(
        [&] {
            board = driver::Client::currentScreen<PlunderDashBoardRootLayer>();
            return board != nullptr && board->IsTouchEnable() && board->pager() != nullptr;
        },
        kAnswerWait, "the dashboard at rest"));
    // The fault is set only when the dashboard is at rest and names one command, so opening the
    // scene is not disturbed. DropAfterApplying carries the command out and then loses the answer,
    // twice here, which ends in the error message.
    game().controls().addFault({.kind = server::Fault::Kind::DropAfterApplying, .command = 8071, .times = 2});
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kSlotTag)));
    ASSERT_TRUE(client().waitUntil([] { return errorShown(); }, kAnswerWait, "the error"));
    restartFromErrorMessage();
    // Gold plus 900 is a single payment of the slot's rgd. Plus 1800 would mean the repeat was
    // paid too, and no rise at all that the reward was lost with the answers.
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 900);
    // The server has given the veteran all its slots; the claimed one is free again.
    ASSERT_FALSE(ex_pUserGameInfo->plunderRuinSlots.empty());
    EXPECT_EQ(ex_pUserGameInfo->plunderRuinSlots[0].prn, 1);
    EXPECT_EQ(ex_pUserGameInfo->plunderRuinSlots[0].ps, 0);
}

}  // namespace
}  // namespace airships::test
