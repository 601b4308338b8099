// The battle scene's rows: the intro, the fight at a few moments, the detail bubble and the reward windows,
// and the backgrounds of the other battle kinds.
#include <memory>

#include "SampleBattle.h"
#include "Tour.h"
#include "combat/CombatEnterData.h"
#include "combat/CombatRootLayer.h"
#include "data/state/UserGameInfo.h"

namespace {

// Each call asks for its own script, so a row can change fields through combatData before opening
// the scene. The won flag goes to the script alone, while kind and dungeonNo are stored in the
// entry data: battle(33, false) is a lost battle of kind 33 in dungeon 10002.
combat::CombatEnterData battle(std::int32_t kind, bool won = true, std::int32_t dungeonNo = 10002) {
    combat::CombatEnterData args;
    args.combatData = combat::sample::everyKindScript(won);
    args.nOriginKind = kind;
    args.nDungeonNo = dungeonNo;
    args.strEnemyName = "Bryn";
    return args;
}

// Keeps kind 19, the same as the ordinary battles here; the boss battle differs by its dungeon
// number, 10100, and by the flag.
combat::CombatEnterData bossBattle() {
    combat::CombatEnterData args = battle(19, true, 10100);
    args.bBossDungeon = true;
    return args;
}

// Gives null when there is no scene, when the scene is empty or when its first child is another
// type of layer. Callers look the layer up afresh after running the stage instead of keeping a
// pointer, since the running scene may have changed in the meantime.
combat::CombatRootLayer* running() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    return scene != nullptr && !scene->children().empty()
               ? dynamic_cast<combat::CombatRootLayer*>(scene->children().front().get())
               : nullptr;
}

// Opens the battle and runs it to its reward window.
void toTheEnd(pictures::Stage& stage, const combat::CombatEnterData& args) {
    eng::Director::instance().replaceScene(scenes::build(args));
    stage.run(0.1);
    // Checks for the reward window every half second, at most 120 times, so a battle that never
    // shows it is given up after 60 seconds of stage time. The loop also stops if the combat layer
    // is gone, which is why callers test for null again afterwards.
    for (int i = 0; i < 120 && running() != nullptr && !running()->isRewardShown(); ++i) {
        stage.run(0.5);
    }
    // This runs however the loop ended, and gives a window that has just appeared time to finish
    // coming in.
    stage.run(1.5);
}

// The battles handed to tour::screen are built while this table is initialised; those inside the
// lambdas are built when their row runs. Code called by battle() must therefore work during static
// initialisation.
const tour::Rows battleRows({
    tour::screen("combat_intro", battle(19), 0.25),
    tour::screen("combat_start_label", battle(19), 0.75),
    tour::screen("combat_special", battle(19), 2.6),
    tour::screen("combat_hits", battle(19), 3.3),
    tour::screen("combat_second_turn", battle(19), 9.0),
    {"combat_detail",
     [](pictures::Stage& stage) {
         eng::Director::instance().replaceScene(scenes::build(battle(19)));
         stage.run(2.4);
         if (combat::CombatRootLayer* layer = running()) {
             // The bubble is caught 2.5 seconds into the scene: 2.4 before the touch and 0.1 after
             // it.
             layer->touchCombatant({false, 1});
         }
         stage.run(0.1);
     },
     Scene::Combat},
    {"combat_skip_refused",
     [](pictures::Stage& stage) {
         // A battle that may not be skipped yet answers the skip button with its tip.
         combat::CombatEnterData args = battle(19);
         // The two counts make the refusal: 2 is still below 3. They are set before the scene is
         // built, so the layer opens with them.
         args.combatData->m_nNow = 2;
         args.combatData->m_nSkip = 3;
         eng::Director::instance().replaceScene(scenes::build(args));
         stage.run(2.4);
         if (combat::CombatRootLayer* layer = running()) {
             layer->skipButtonTouched(0);
         }
         stage.run(1.5);
     },
     Scene::Combat},
    {"combat_reward_heroes", [](pictures::Stage& stage) { toTheEnd(stage, battle(19)); }, Scene::Combat},
    {"combat_reward_items",
     [](pictures::Stage& stage) {
         // A dragon stone beside the gold: its grade's stone with the emblem of its kind.
         combat::CombatEnterData args = battle(19);
         // The reward has to be in the script before toTheEnd opens the battle. Fields not named
         // here take their default values.
         args.combatData->m_rewardItem1 = {.on = 60002001, .in = 60002, .cnt = 1, .dslv = 4};
         toTheEnd(stage, args);
         // toTheEnd stops on the window's first page, the one combat_reward_heroes shows; this
         // call moves on to the gold and items. Both pointers are tested because the battle may
         // have run out its time limit without a reward window.
         if (combat::CombatRootLayer* layer = running(); layer != nullptr && layer->rewardWindow() != nullptr) {
             layer->rewardWindow()->startRewardGoldAndItemWindowAnimation();
         }
         stage.run(1.0);
     },
     Scene::Combat},
    {"combat_reward_lost",
     [](pictures::Stage& stage) {
         combat::CombatEnterData args = battle(19, false);
         // A limit of 5 losses with 2 used today, so the two numbers can be told apart in the
         // picture.
         args.combatData->m_nDungeonLoseMaxCnt = 5;
         args.combatData->m_nTodayDungeonLoseCnt = 2;
         toTheEnd(stage, args);
     },
     Scene::Combat},
    {"combat_reward_result",
     [](pictures::Stage& stage) {
         // Army training with a friend who has a record of its own.
         xFriendShipData friendship;
         friendship.uno = 4321;
         friendship.nick = "Bryn";
         friendship.atwc = 3;
         friendship.atlc = 1;
         // Replaces the whole friend list, leaving this one friend. The entry is tied to the
         // battle by its number: uno 4321 is the same value as nTargetUserNo below, and the two
         // must change together.
         ex_pUserGameInfo->friendships = {friendship};
         combat::CombatEnterData args = battle(38);
         args.nTargetUserNo = 4321;
         toTheEnd(stage, args);
     },
     Scene::Combat},
    {"combat_reward_help",
     [](pictures::Stage& stage) {
         // A won heaven help battle: the gold first, with the free runs it gives.
         combat::CombatEnterData args = battle(90);
         args.combatData->m_nRuneSpinCnt = 2;
         toTheEnd(stage, args);
     },
     Scene::Combat},
    {"combat_arena_pick",
     [](pictures::Stage& stage) {
         combat::CombatEnterData args = battle(33);
         args.combatData->m_nRewardHonor = 25;
         toTheEnd(stage, args);
         if (combat::CombatRootLayer* layer = running(); layer != nullptr && layer->arenaPopup() != nullptr) {
             // The card can be touched once the popup exists, so this follows toTheEnd; the extra
             // second shows the result of the pick.
             layer->arenaPopup()->cardButtonTouched(1);
             stage.run(1.0);
         }
     },
     Scene::Combat},
    {"combat_arena_lost", [](pictures::Stage& stage) { toTheEnd(stage, battle(33, false)); }, Scene::Combat},
    {"combat_dialogue",
     [](pictures::Stage& stage) {
         // This is a static member and outlives the scene, so an earlier battle could leave its
         // dungeon number here. It is reset before the scene is built, along with a last cleared
         // number of 0.
         combat::CombatRootLayer::S_nFinalEnterNormalDungeonNo = 0;
         combat::CombatEnterData args = battle(19, true, 10000);
         args.nPrevLastClearedNo = 0;
         eng::Director::instance().replaceScene(scenes::build(args));
         stage.run(1.2);
     },
     Scene::Combat},
    tour::screen("combat_boss", bossBattle(), 1.6),
    tour::screen("combat_cave", battle(51, true, 10204), 1.6),
    tour::screen("combat_arena", battle(33), 1.6),
    tour::screen("combat_invasion", battle(48), 1.6),
    tour::screen("combat_heaven", battle(76, true, 10305), 1.6),
    tour::screen("combat_guild_war", battle(69), 1.6),
});

}  // namespace
