/*
 * Asks whether to fight for a held ruin with the bonus or plainly, and fills the door's record for
 * such a battle. askRetake acts only on an answer: it closes the occupation window, pays for a
 * chosen bonus and then calls the attack step. retakeBattle reads the player's records and changes
 * nothing.
 */
#include "ruins/RuinRetake.h"

#include <algorithm>
#include <memory>

#include "Common/XBaseLayer.h"
#include "data/rules/Currency.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "ruins/RuinPage.h"

namespace ruins {
namespace {

// The door comes back to the map through the battle's reward window.
constexpr int32_t kBackFromBattle = 17;

}  // namespace

void askRetake(XBaseLayer& screen, RetakeSteps steps) {
    // The answer may come after this function has returned, and a std::function needs a copyable
    // handler, so all copies of the handler share one set of steps.
    auto shared = std::make_shared<RetakeSteps>(std::move(steps));
    // The bonus attack's button has the second look.
    Message question{.text = text("common_226"),
                     .button = text("guildwarattackpopup_006"),
                     .button2 = text("common_119"),
                     .button1Image = "Common/common_button2.png"};
    screen.messages().show(std::move(question), [&screen, shared](Messages::Answer answer) {
        if (answer != Messages::Answer::Confirmed && answer != Messages::Answer::Second) {
            return;
        }
        if (shared->closeOccupation) {
            shared->closeOccupation();
        }
        if (answer == Messages::Answer::Second) {
            shared->attack(kPlainAttack);
            return;
        }
        const int32_t price = rules::retakeBonusPrice(*ex_pTemplateData);
        // Dia is read before the purchase for the shortage prompt: a price of 30 with 12 in hand
        // passes on 18. No attack follows then.
        const int32_t dia = ex_pUserGameInfo->ui.dia;
        if (!rules::buyRetakeBonus(*ex_pUserGameInfo, *ex_pTemplateData)) {
            prompts::showDiaShortage(screen, int64_t{price} - dia, shared->back);
            return;
        }
        shared->attack(kBonusAttack);
    });
}

scenes::Door retakeBattle(const RuinRealm& realm, const xUserGameInfo& player, int ruinNo, AttackType attack) {
    scenes::Door door;
    xDoorSceneEnterData& data = door.data;
    data.nNextScene = kBackFromBattle;
    data.nOriginKind = realm.battleKind;
    data.bVersus = false;
    data.nMyCharacter = player.ui.mhn;
    data.nMyLevel = -1;
    data.szMyName = player.ui.um;
    data.nEnemyLevel = -1;
    // Without an open ruin of that number, the enemy's hero and name keep the record's defaults.
    if (const xOpendRuinsData* ruin = rules::findOpenRuin(player, *realm.records, ruinNo)) {
        data.nEnemyCharacter = ruin->pmhn;
        data.szEnemyName = ruin->pnick;
    }
    data.nAttackType = attack;
    data.nRuinNo = ruinNo;
    return door;
}

}  // namespace ruins
