// Playing a battle to its end as a player does: once the battle scene runs, its reward window is waited for at
// rest, its heroes' page turned to, and the go-on button pressed. The program links the combat library.
#pragma once

#include <algorithm>

#include "combat/CombatRootLayer.h"
#include "combat/XBaseRewardPopup.h"
#include "driver/Client.h"

namespace testing_support {

// The battle that has begun (or begins within answerWait seconds), played to its reward window and left by its
// go-on button; false when no battle came or its reward window did not.
inline bool playBattleToItsEnd(driver::Client& client, double answerWait) {
    auto* battle = client.waitForScreen<combat::CombatRootLayer>(answerWait);
    if (battle == nullptr) {
        return false;
    }
    const auto rest = [battle] {
        XBaseRewardPopup* window = battle->rewardWindow();
        const auto& pieces = window->children();
        return !window->isBusy() && std::all_of(pieces.begin(), pieces.end(),
                                                [](const auto& piece) { return piece->numberOfRunningActions() == 0; });
    };
    const auto press = [&client](const ButtonSet::Button* button) {
        const eng::Size size = button->sprite()->contentSize();
        client.tap(button->sprite()->convertToWorldSpace({size.width / 2, size.height / 2}));
    };
    if (!client.waitUntil([&] { return battle->isRewardShown() && rest(); }, 180, "the reward window")) {
        return false;
    }
    press(battle->rewardWindow()->buttons().find(XBaseRewardPopup::kHeroButton));
    client.waitUntil(rest, 20, "the heroes' window");
    press(battle->rewardWindow()->buttons().find(XBaseRewardPopup::kGoOnButton));
    return true;
}

}  // namespace testing_support
