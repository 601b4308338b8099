/*
 * Runs the gold box, potion, option and withdrawal popups over the village, and the logout that
 * may follow. The first three open only while touches are not blocked and make the village modal;
 * each reports back through its set of callbacks, whose closing handlers settle the modal state
 * and the map's lock. Messages, requests and scene changes are handed to the village. A logout
 * passes through logoutConfirmed(), logoutAnswered() and, after the publisher's answer,
 * gameLoadingSceneMove(), which resets stored values and moves to the restart.
 */
#include "village/VillageSidePopups.h"

#include "Common/SessionValues.h"
#include "Common/SettingKeys.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/popups/DailyPurchasePopup.h"
#include "Common/popups/GameWithdrawPopup.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Currency.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Settings.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "support/JavaBridge.h"
#include "support/TextFormat.h"
#include "village/OptionPopup.h"
#include "village/VillageMap.h"
#include "village/VillageRootLayer.h"

// The popups receive the addresses of the event sets, and the callbacks hold this object's own
// address, so it must stay where it was built. The callbacks reach the popups through the members
// only when they are called, which is why they can be written before the popups exist.
VillageSidePopups::VillageSidePopups(VillageRootLayer& village)
    : village_(village),
      goldBoxEvents_({.closed = [this](const PopupResult&) { purchaseClosed(); },
                      .button1 = [this](const PopupResult& result) { purchased(*goldBox_, result); },
                      .rubyLack = [this](int missing) { rubyLack(*goldBox_, missing); }}),
      potionEvents_({.closed = [this](const PopupResult&) { purchaseClosed(); },
                     .button1 = [this](const PopupResult& result) { purchased(*potion_, result); },
                     .rubyLack = [this](int missing) { rubyLack(*potion_, missing); }}),
      optionEvents_({.closed = [this](const PopupResult& result) { optionClosed(result.code); },
                     .button1 = [this](const PopupResult&) { option_->close(); }}),
      withdrawEvents_(
          {.closed =
               [this](const PopupResult& result) { withdrawClosed(result.code == GameWithdrawPopup::kConfirmed); },
           .button1 = [this](const PopupResult&) { withdraw_->close(); }}),
      goldBox_(std::make_unique<GoldBoxPopup>(village, &goldBoxEvents_)),
      potion_(std::make_unique<PotionPopup>(village, &potionEvents_)),
      option_(std::make_unique<OptionPopup>(village, &optionEvents_)),
      withdraw_(std::make_unique<GameWithdrawPopup>(village, &withdrawEvents_)) {}

// Defined here, where the popup types are complete, as the owning pointers need that to delete
// them.
VillageSidePopups::~VillageSidePopups() = default;

void VillageSidePopups::openGoldBox() {
    if (village_.blocksTouches()) {
        return;
    }
    // Modal from before the popup is built until purchaseClosed() releases it.
    village_.setModal(true);
    goldBox_->createPopGoldBox(village_.map().view());
}

void VillageSidePopups::openPotion() {
    if (village_.blocksTouches()) {
        return;
    }
    village_.setModal(true);
    potion_->createPopPotion(village_.map().view());
}

void VillageSidePopups::openOption() {
    if (village_.blocksTouches()) {
        return;
    }
    village_.setModal(true);
    option_->createPopOption(village_.map().view());
}

// The first popup that takes the key ends the chain, so one press closes at most one of them, with
// the option popup asked first.
bool VillageSidePopups::closeForBackKey() {
    return option_->closeByBackKey() || goldBox_->closeByBackKey() || potion_->closeByBackKey() ||
           withdraw_->closeByBackKey();
}

// A completed purchase does not close the popup here; only the labels and the quest column follow
// the new amounts.
void VillageSidePopups::purchased(DailyPurchasePopup& popup, const PopupResult& result) {
    if (result.code == DailyPurchasePopup::kNothingLeft) {
        // Nothing is left today: the ruby shop, where a higher VIP degree buys more.
        popup.close();
        village_.jumpTo(sceneNumber(Scene::RubyCharge));
    } else if (XBaseCharacterInfo* frame = village_.statusFrame()) {
        // The gold box changes the gold and the potion the energy, so only the label concerned is
        // set.
        if (popup.kind() == DailyPurchasePopup::Kind::GoldBox) {
            frame->setLabelGold();
        } else {
            frame->setLabelEnergy(ex_pUserGameInfo->ui.ce, ex_pUserGameInfo->ui.ee);
        }
    }
    // Rubies are refreshed for both kinds, and also after the branch in which nothing was left to
    // buy.
    if (XBaseCharacterInfo* frame = village_.statusFrame()) {
        frame->setLabelRuby();
    }
    village_.rebuildQuestColumn();
}

void VillageSidePopups::purchaseClosed() {
    village_.rebuildQuestColumn();
    village_.setModal(false);
    if (village_.map().view()) {
        village_.map().view()->setLockHorizontal(false);
    }
    village_.refreshTopBar();
}

// The popup is closed first so that the shortage prompt does not have to share the screen with it.
void VillageSidePopups::rubyLack(DailyPurchasePopup& popup, int missing) {
    popup.close();
    village_.showShortage({rules::Currency::Ruby, missing});
}

void VillageSidePopups::optionClosed(int code) {
    // Only the withdrawal keeps the village modal, because its own popup takes over directly;
    // every other code ends the modal state.
    village_.setModal(code == OptionPopup::Withdraw);
    switch (code) {
        case OptionPopup::PublisherLogout:
            // Confirming this message leads through messageClosed() to logoutConfirmed(); closing
            // it otherwise sends nothing.
            village_.showMessage(VillageRootLayer::MessageKind::Logout, ex_pLanguageDic->text("villagescene_012"),
                                 ex_pLanguageDic->text("common_000"));
            break;
        case OptionPopup::Withdraw:
            // Opened without the check for blocked touches that the other popups make, since the
            // modal state is deliberately still held at this point.
            withdraw_->createPopGameWithdraw(village_.map().view(), false);
            break;
        case OptionPopup::ServerChange:
            village_.showMessage(VillageRootLayer::MessageKind::ServerChange, ex_pLanguageDic->text("villagescene_013"),
                                 ex_pLanguageDic->text("common_000"));
            break;
        default:
            break;
    }
    // The rows of other editions keep the map held; every other code lets it go.
    const bool staysLocked = code == OptionPopup::AccountLogout || code == OptionPopup::Withdraw ||
                             code == OptionPopup::FacebookLogin || code == OptionPopup::FacebookLogout;
    if (XBaseScrollLayerExt* view = village_.map().view(); view && !staysLocked) {
        view->setLockHorizontal(false);
    }
    // Has to come after the releases above. With PublisherLogout, for example, the view may scroll
    // again, but the message just shown is open, so the map is locked once more until
    // messageClosed() decides.
    if (staysLocked || village_.messages().isOpen()) {
        village_.map().setLocked(true);
    }
    village_.refreshTopBar();
}

void VillageSidePopups::withdrawClosed(bool confirmed) {
    // Cleared before the message is shown because messageClosed() derives the map's lock from the
    // modal state; if it were still set, the map would stay locked after the message.
    village_.setModal(false);
    if (confirmed) {
        // Nothing is sent: the message's busy indicator ends at the next frame.
        village_.showMessage(VillageRootLayer::MessageKind::Withdraw, ex_pLanguageDic->text("villagescene_014"),
                             ex_pLanguageDic->text("common_000"));
    } else if (XBaseScrollLayerExt* view = village_.map().view()) {
        view->setLockHorizontal(false);
    }
    village_.refreshTopBar();
}

void VillageSidePopups::logoutConfirmed() {
    // The indicator turns until the logout is answered: a clean answer leads to the restart, an error to its
    // message, whose closing restarts as well.
    village_.setRequestOutstanding(true);
    village_.setBusyIndicatorFor(true);
    // The tag is what applyOwnAnswer() compares to reach logoutAnswered(), so the two must be
    // changed together.
    village_.post("RequestLogout", AccountsAndUserDataNetwork{}.getRequestLogout());
}

// The publisher's logout is requested only once the server's has been answered; the way goes on in
// PELK_Logout_Return().
void VillageSidePopups::logoutAnswered() {
    reqLogout();
}

void VillageSidePopups::gameLoadingSceneMove() {
    // These settings are kept in a file and outlast the restart, so each one is put back by its
    // own key.
    eng::Settings& store = eng::Settings::shared();
    store.setString("TANDC", "");
    for (const char* key :
         {"nLastHonorGrade", settingkeys::kArmySkill, settingkeys::kDisposeSlot, "nLastHonorGradeWindow",
          settingkeys::kArmySkillWindow, settingkeys::kDisposeSlotWindow, "nShowSSSPetAccept"}) {
        store.setInt(key, -1);
    }
    store.setInt("nRollingRubyChk", 0);
    store.setBool("AgeCheck", false);
    // The key carries the server number, as in LoginType_3 for server 3, so the types stored for
    // other servers are not touched.
    store.setInt(support::formatText("LoginType_%d", ex_nServerNo), 4);
    // Every value is in the file as it is set, so an interrupted restart keeps them.
    ex_AppFriendArray.clear();
    // The friend lists are globals that a change of scene does not destroy, so they are emptied by
    // hand before the move.
    ex_FriendArray.clear();
    village_.sceneMoveBySceneNo(sceneNumber(Scene::Restart), 0.5f);
}

// ---------------------------------------------------------------- the village's side of the logout

void VillageRootLayer::PELK_Logout_Return(int /*code*/, const char* /*message*/) {
    // The publisher's answer comes on the Java side's thread; the reset runs in the engine's next update.
    runAction(eng::CallFunc::create([this] { side_->gameLoadingSceneMove(); }));
}
