// The army training ground: the trainer's speech on entry; the list with the trainer resting (its refresh
// button), friends and an empty slot, the party on the ground and a multiplier window; a friend chosen with
// its three buttons; the ticket's purchase offer; the completion effect of a training; and the level-ups it
// brings.
#include "Tour.h"
#include "building/armytrain/ArmyTrainRootLayer.h"
#include "data/state/UserGameInfo.h"
#include "network/ServerClock.h"
#include "support/RunningRootLayer.h"

namespace {

// A VIP 3 player at level 12 with a party of three and a hidden hero, three of eight tickets recharging, the
// trainer resting, four friends (one of them trained with today, one whose messenger id is no file name).
void trainingPlayer(bool window) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    const auto now = static_cast<int32_t>(time_error_adjustment());
    player.ui.ratc = 3;
    player.ui.atrt = now + 1234;
    player.ui.dttbc = 1;
    player.ownHeroes = {{.hn = 3, .lv = 12, .xp = 91583, .pos = 0},
                        {.hn = 22, .lv = 11, .xp = 80000, .pos = 1},
                        {.hn = 27, .lv = 9, .xp = 50000, .pos = 2},
                        {.hn = 30, .lv = 5, .xp = 4000, .pos = 9}};
    player.friendships = {
        {.uno = 900004, .mbid = "fx-rowan", .nick = "Rowan", .mhn = 3, .mhlv = 60, .state = 2},
        {.uno = 1, .nick = "Solvane", .mhn = 1, .mhlv = 1, .state = 2, .atcrt = now + 5000},
        {.uno = 900009, .mbid = "../nyx", .nick = "Nyx", .mhn = 5, .mhlv = 59, .state = 2},
        {.uno = 900002,
         .mbid = "fx-marrow",
         .nick = "Marrow",
         .mhn = 4,
         .mhlv = 4,
         .state = 2,
         .atc = 1,
         .atcrt = now + 7000},
        {.uno = 900003, .mbid = "fx-tamsin", .nick = "Tamsin", .mhn = 5, .mhlv = 7, .state = 3},
    };
    player.effects = {};
    if (window) {
        player.effects.windows[xMultipleEffectData::kArmyTraining] = {
            .value = 2.0, .start = now - 60, .end = now + 3600, .minLevel = 1, .maxLevel = 99};
    }
}

tour::Row trainRow(const char* name, scenes::ArmyTrain args,
                   std::function<void(ArmyTrainRootLayer&, pictures::Stage&)> then, bool window = false) {
    return {name,
            [args, then, window](pictures::Stage& stage) {
                trainingPlayer(window);
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(0.5);
                if (ArmyTrainRootLayer* ground = runningRootLayer<ArmyTrainRootLayer>(); ground && then) {
                    then(*ground, stage);
                    stage.run(0.3);
                }
            },
            Scene::ArmyTrain};
}

constexpr scenes::ArmyTrain kBuilt{.fromScene = 38, .friendUserNo = 0, .won = false, .exp = -1};

const tour::Rows armyTrainRows({
    trainRow("armytrain_greeting", {}, {}),
    trainRow("armytrain", kBuilt, {}, true),
    trainRow("armytrain_chosen", kBuilt,
             [](ArmyTrainRootLayer& ground, pictures::Stage&) {
                 ground.friendButtonTouched(ArmyTrainRootLayer::slotTag(1));
             }),
    trainRow("armytrain_ticket", kBuilt,
             [](ArmyTrainRootLayer& ground, pictures::Stage&) {
                 ground.ticketButtonTouched(ArmyTrainRootLayer::kTicketTag);
             }),
    trainRow("armytrain_complete", kBuilt,
             [](ArmyTrainRootLayer& ground, pictures::Stage& stage) {
                 ground.startTrainCompleteAnimation();
                 stage.run(0.05);
             }),
    trainRow("armytrain_levelup", {.fromScene = 38, .friendUserNo = 0, .won = false, .exp = 30000},
             [](ArmyTrainRootLayer& ground, pictures::Stage& stage) {
                 ground.rewardIconLabelAnimation();
                 ground.trainExpAdd();
                 stage.run(0.2);
             }),
});

}  // namespace
