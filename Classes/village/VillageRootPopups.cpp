// The popups the village opens over itself: the quest popup and the quest's talk, the encyclopedia, the
// bottom menu's destinations and the start-of-visit popups.
#include "Common/Sound.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "network/commands/EncyclopediaNetwork.h"
#include "village/BottomRightButtonSetLayer.h"
#include "village/EncyclopediaPopup.h"
#include "village/QuestPopup.h"
#include "village/VillageMap.h"
#include "village/VillageQuestColumn.h"
#include "village/VillageRootLayer.h"
#include "village/VillageTalkPopup.h"
#include "village/VillageVisitPopups.h"

namespace {

constexpr int kPopupZ = 100;

}  // namespace

// ---------------------------------------------------------------- the quest popup and the talk

void VillageRootLayer::openQuestPopup(int index, bool locked, const std::string& buttonText) {
    // Creation comes first so that a failure leaves no trace: the selection, the open flag and the
    // map's lock are still untouched when this returns.
    eng::RefPtr<QuestPopup> popup = QuestPopup::create(this);
    if (!popup) {
        return;
    }
    selectedQuest_ = index;
    popup->setQuest(index, locked);
    // An empty text leaves the button as setQuest() prepared it; the paths that follow a fresh
    // acceptance pass a label of their own.
    if (!buttonText.empty()) {
        popup->setLabelButton(buttonText);
    }
    // Cleared for each showing, so a popup closed without either button handler counts as not
    // confirmed and cannot repeat the answer of the one before.
    questConfirmed_ = false;
    questPopupOpen_ = true;
    map_->setLocked(true);
    questPopup_ = popup;
    addChild(popup, kPopupZ);
}

// The button only records the choice and asks the popup to close; the quest moves on in
// onQuestPopupClose(). The flag is set before the close call so that it is right however soon the
// closing is reported.
void VillageRootLayer::onQuestPopupButtonTouched(QuestPopup* popup) {
    questConfirmed_ = true;
    popup->questPopupClose();
}

void VillageRootLayer::onQuestPopupCloseButtonTouched(QuestPopup* popup) {
    questConfirmed_ = false;
    popup->questPopupClose();
}

void VillageRootLayer::onQuestPopupClose(QuestPopup* popup) {
    // Holds a reference for the length of this call: the next steps take the popup off its parent
    // and empty questPopup_, and without this one it could be destroyed while it is still
    // reporting.
    const eng::RefPtr<QuestPopup> closed(popup);
    const int index = popup->questIndex();
    const bool armyTraining = popup->choseArmyTrain();
    popup->removeFromParent();
    questPopup_.reset();
    questPopupClosed(index, questConfirmed_, armyTraining);
}

// False means that no talk was started and the map's lock was not touched; visibleChattingWindow()
// then opens the popup itself.
bool VillageRootLayer::startTalk(int group, int questNo) {
    if (!talk_->initVisibleChattingWindow(this, group, questNo)) {
        return false;
    }
    map_->setLocked(true);
    return true;
}

bool VillageRootLayer::isTalkActive() const {
    return talk_ && talk_->isActive();
}

// Each tap moves the talk on by one step. At the end the window is removed before talkEnded()
// opens the popup of selectedQuest_, which was stored before the talk began.
void VillageRootLayer::talkTapped() {
    if (talk_->villiageChattingStartWindowProcess() != VillageTalkPopup::Ended) {
        return;
    }
    talk_->removeLayer(this);
    talkEnded();
}

// ---------------------------------------------------------------- the encyclopedia

void VillageRootLayer::openEncyclopedia() {
    setPlayEffect("basic_button");
    encyclopedia_ = EncyclopediaPopup::create(this);
    if (!encyclopedia_) {
        return;
    }
    addChild(encyclopedia_, kPopupZ);
    encyclopediaOpen_ = true;
    map_->setLocked(true);
}

void VillageRootLayer::closeEncyclopedia() {
    if (encyclopedia_) {
        encyclopedia_->removeFromParent();
        encyclopedia_.reset();
    }
    encyclopediaOpen_ = false;
    // A modal state held by someone else keeps the map locked even though the encyclopedia is
    // gone.
    map_->setLocked(modal_);
}

void VillageRootLayer::popupEncyclopediaClose(EncyclopediaPopup* popup) {
    // Read before closeEncyclopedia(), which gives up the village's reference to the popup.
    const bool toHeroes = popup && popup->isClosing();
    closeEncyclopedia();
    if (toHeroes) {
        // Goes the way of a real tap on the menu, with its touch check, sound and tutorial event.
        // The layer argument is not used there, so null will do.
        bottomRightButtonTouched(nullptr, BottomRightButtonSetLayer::Hero);
    }
}

// The encyclopedia is closed first, so every early return below leaves it closed. With a full bag
// nothing is added or sent.
void VillageRootLayer::popupEncyclopediaReward(EncyclopediaPopup* /*popup*/) {
    closeEncyclopedia();
    xUserGameInfo& player = *ex_pUserGameInfo;
    if (rules::freeBagSlots(player) <= 0) {
        showBagFull();
        return;
    }
    const EncyclopediaTemplate* row = nullptr;
    // Takes the first row whose equiplv equals the player's meeqlv; empty positions are passed
    // over, and no match ends the call without a reward.
    for (int position = 0; position < encyclopedia::kSlots; ++position) {
        const EncyclopediaTemplate* candidate = ex_pTemplateData->block<EncyclopediaTemplate>().at(position);
        if (candidate && candidate->equiplv == player.ui.meeqlv) {
            row = candidate;
            break;
        }
    }
    if (!row) {
        return;
    }
    // The reward of the main hero's class: 1 or 2 the assassin's, 3 or 4 the paladin's, 5 or 6 the archer's.
    const int item = encyclopedia::setItems(*row, player.ui.mhn)[encyclopedia::kPieces];
    if (item == 0) {
        return;
    }
    // The reward is added here, once; the answer only moves the encyclopedia on.
    player.OwnItemAdd(item, 1);
    // The item number goes out multiplied by 1000, so item 1234 is sent as 1234000. The tag must
    // stay the one applyOwnAnswer() compares, as that shows the message and rebuilds the column.
    post("EncyclopediaReward", EncyclopediaNetwork{}.getRequestEncyclopediaData(player.ui.meeqlv, item * 1000));
    questColumn_->removeEncyclopediaMark();
}

// ---------------------------------------------------------------- the bottom menu

void VillageRootLayer::bottomRightButtonTouched(eng::Node* /*layer*/, int tag) {
    // Taps are also dropped while the menu is moving, so a second tap on the toggle cannot start
    // the opposite movement half-way.
    if (blocksTouches() || (bottomMenu_ && bottomMenu_->isAnimating())) {
        return;
    }
    setPlayEffect("basic_button");
    switch (tag) {
        case BottomRightButtonSetLayer::Toggle: {
            const TutorialTemplate* step = XBaseTutorialUI::currentRow();
            // While the tutorial's marker is visible on a step with alignment 1 or 2, the toggle
            // does nothing, so the menu keeps its position for that step.
            if (tutorial_ && tutorial_->getRotationVisible() && step &&
                (step->bottombuttonalign == 1 || step->bottombuttonalign == 2)) {
                return;
            }
            tutorialEvent("MENU_RIGHT_BUTTON");
            if (bottomMenu_) {
                bottomMenu_->isCollapsed() ? bottomMenu_->startBottomRightButtonUp()
                                           : bottomMenu_->startBottomRightButtonDown();
            }
            break;
        }
        default:
            // A tag without a tutorial event gives an empty name and just opens its screen. The
            // event is reported first, as opening the screen may leave the village.
            if (const std::string_view event = village::bottomMenuTutorialEvent(tag); !event.empty()) {
                tutorialEvent(event);
            }
            village::openBottomMenuScreen(*this, tag);
            break;
    }
}

// ---------------------------------------------------------------- the start of a visit

void VillageRootLayer::visitNoticesShown() {
    if (bottomMenu_) {
        bottomMenu_->refreshBottomRightSet(0);
    }
    refreshBuildings();
}

// Not limited to the start of a visit: onQuestComplete() runs it again when the main hero's level
// has risen.
void VillageRootLayer::startOfVisitNotices() {
    visit_->checkStartNotiAnimation(notices_.get());
}
