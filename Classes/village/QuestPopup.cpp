/*
 * Shows one entry of the player's quest list and tells a delegate which button was used. init
 * builds the nodes once and hides those that depend on the quest's state; setQuest then fills the
 * texts and reveals what the state in ps calls for. The army-training button's visibility doubles
 * as a flag that buttonTouched reads to decide what a touch means. The short form skips the
 * mission and reward nodes, so the code that fills them checks for that form or for null.
 */
#include "village/QuestPopup.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/PopupLayout.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

ButtonSet::Options questButtons() {
    return {.dragLimit = 15, .claimsMiss = false, .claimsOtherFingers = false};
}

// These values index kRewardRowY, kRewardIcon and the two reward arrays of the popup, so the order
// must be the same in all of them.
enum RewardRow { Gold = 0, Experience = 1, Item = 2 };
constexpr std::array<float, 3> kRewardRowY{262, 292, 322};
// Each letter picks one 30 by 30 cell of an atlas that starts at 'a': "h" is cell 7, "i" cell 8
// and "d" cell 3, counted from 0.
constexpr std::array<const char*, 3> kRewardIcon{"h", "i", "d"};
constexpr eng::Vec2 kCompleteAt{275, 95};

const std::string& dictionary(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

QuestPopup::QuestPopup() : ButtonLayer(questButtons()) {}

eng::RefPtr<QuestPopup> QuestPopup::create(QuestPopupDelegate* delegate, bool shortForm) {
    eng::RefPtr<QuestPopup> popup = eng::makeRef<QuestPopup>();
    popup->init(delegate, shortForm);
    return popup;
}

void QuestPopup::init(QuestPopupDelegate* delegate, bool shortForm) {
    delegate_ = delegate;
    shortForm_ = shortForm;
    setTouchEnabled(true, kTouchPriority, true);
    tutorial_ = eng::makeRef<XBaseTutorialUI>();

    popups::addFullBackdrop(*this);
    cutIn_ = eng::makeRef<XBaseNpcCutIn>();
    addChild(cutIn_, 1);
    window_ = ui::addSprite(*this, "Common/common_popup_back3.png", {.at = {288, 243}, .z = 2});
    title_ = ui::addLabel(*this, "", {.at = {278, 96}, .size = 20, .z = 5});
    text_ = ui::addLabel(*this, "", {.at = {278, 170}, .size = 17, .box = {360, 46}, .z = 5});

    // The short form leaves mission_ and the reward arrays null. showMission tests the pointer,
    // while showRewards returns early on shortForm_.
    if (!shortForm) {
        ui::addSprite(*this, "Common/common_popup_back4.png", {.at = {172, 289}, .z = 3});
        ui::addLabel(*this, dictionary("questpopup_000"), {.at = {172, 221}, .size = 15, .z = 5});
        mission_ = ui::addLabel(*this, "", {.at = {168, 290}, .size = 17, .box = {170, 0}, .z = 5});
        ui::addSprite(*this, "Common/common_popup_back4.png", {.at = {376, 289}, .z = 3});
        ui::addLabel(*this, dictionary("common_078"), {.at = {375, 221}, .size = 15, .z = 5});
        for (int row = 0; row < 3; ++row) {
            rewardIcons_[row] = ui::addAtlasLabel(*this, kRewardIcon[row], "Common/common_icon_small.png", 30, 30, 'a',
                                                  {.at = {307, kRewardRowY[row]}, .z = 5});
            rewardLabels_[row] = ui::addLabel(*this, "",
                                              {.at = {330, kRewardRowY[row]},
                                               .size = 15,
                                               .anchor = ui::kLeft,
                                               .align = eng::TextAlignment::Left,
                                               .z = 5});
            // Icons stay hidden until showRewards fills their row, so a quest without an item
            // reward shows no stray icon.
            if (rewardIcons_[row]) {
                rewardIcons_[row]->setVisible(false);
            }
        }
    }
    // Over the panels, which the locked form leaves empty.
    lowLevelPanel_ = ui::addSprite(*this, "Common/quest_popup_low_level_desc_bg.png", {.at = {275, 285}, .z = 6});
    if (lowLevelPanel_) {
        lowLevelPanel_->setVisible(false);
    }
    hint_ = ui::addLabel(*this, "", {.at = {275, 290}, .size = 15, .box = {330, 0}, .z = 7});
    hint_->setVisible(false);

    ButtonSet::Button* main =
        buttons_.add("Common/common_button.png", {.at = {210, 388}, .z = 8, .tag = kMainTag, .sound = ""},
                     [this](int tag) { buttonTouched(tag); });
    // If the button could not be made, buttonLabel_ stays null and setLabelButton does nothing.
    if (main) {
        buttonLabel_ = popups::addButtonLabel(*this, *main->sprite(), 17);
        reorderChild(buttonLabel_, 9);  // over the button
    }
    buttons_.add("Common/common_close_button.png", {.at = {474, 64}, .z = 8, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
    // The building's own picture, at half size, stays clear of the hint below it.
    if (ButtonSet::Button* army = buttons_.add(
            "Game/town_academy.png", {.at = {300, 235}, .z = 8, .tag = kArmyTrainTag, .scale = 0.5f, .sound = ""},
            [this](int tag) { buttonTouched(tag); })) {
        // Hidden until setQuest offers army training; armyTrainButtonShown takes this visibility
        // as the answer.
        army->setVisible(false);
    }

    if (!shortForm) {
        complete_.build(
            *this,
            {.caption = "Etc/quest_label_quest_complete.png", .flash = "Etc/quest_label_quest_complete_white.png"},
            kCompleteAt, {9, 9, 9, 9});
    }
}

// Reveals nodes but hides none, so it expects a popup fresh from create. index_ and locked_ are
// stored before the checks; with a bad index or an unknown quest the texts stay empty.
void QuestPopup::setQuest(int index, bool locked) {
    index_ = index;
    locked_ = locked;
    std::vector<xQuestStatus>& quests = ex_pUserGameInfo->quests;
    if (index < 0 || static_cast<size_t>(index) >= quests.size()) {
        return;
    }
    // A reference and not a copy, because setting ps below must change the player's own list.
    xQuestStatus& status = quests[static_cast<size_t>(index)];
    quest_ = ex_pTemplateData->find<QuestTemplate>(status.qn);
    if (!quest_) {
        return;
    }
    const QuestTemplate& quest = *quest_;
    cutIn_->createNpcCutIn(quest.clientno, XBaseNpcCutIn::kPortraitOnly, XBaseNpcCutIn::kCorner);
    title_->setString(quest.questname);

    // Puts the progress on a second line: 3 of 10 reads "(3/10)". Without a mission label it does
    // nothing.
    const auto showMission = [this, &quest](int progress) {
        if (mission_) {
            mission_->setString(
                support::formatText("%s\n(%d/%d)", quest.missiontargethead, progress, quest.missiontargetvalue));
        }
    };
    // State 1 is offered, 2 accepted and 4 completed. Any other value leaves just the title and
    // the quest giver.
    switch (status.ps) {
        case 1:
            if (locked) {
                text_->setString(support::formatText(dictionary("questpopup_001"), quest.openlv));
                // This label stands when army training is not open yet; the else branch below
                // replaces it.
                setLabelButton(dictionary("common_000"));
                if (lowLevelPanel_) {
                    lowLevelPanel_->setVisible(true);
                }
                hint_->setVisible(true);
                // An ofn equal to armytrain already counts as open. If armytrain were 12, 11 would
                // give the centred hint alone, and 12 the army button with a narrower,
                // left-aligned hint.
                if (ex_pUserGameInfo->ui.ofn < ex_pTemplateData->functionOpen().armytrain) {
                    hint_->setString(dictionary("questpopup_004"));
                    hint_->setAnchorPoint(ui::kCenter);
                    hint_->setHorizontalAlignment(eng::TextAlignment::Center);
                    hint_->setDimensions({ui::textLength(380), 0});
                    hint_->setPosition(getWindowPoint({275, 290}));
                } else {
                    setLabelButton(dictionary("questpopup_002"));
                    if (ButtonSet::Button* army = buttons_.find(kArmyTrainTag)) {
                        army->setVisible(true);
                    }
                    hint_->setString(dictionary("questpopup_003"));
                    hint_->setAnchorPoint(ui::kLeft);
                    hint_->setHorizontalAlignment(eng::TextAlignment::Left);
                    hint_->setDimensions({ui::textLength(280), 0});
                    hint_->setPosition(getWindowPoint({195, 290}));
                }
                // Leaves before ps is changed, so a locked quest remains offered and can be
                // accepted on a later showing.
                break;
            }
            status.ps = 2;  // shown is accepted, however the popup is closed
            [[fallthrough]];
        case 2:
            text_->setString(quest.questdescibe);
            showMission(status.pn);
            setLabelButton(dictionary("common_117"));
            showRewards(quest);
            break;
        case 4:
            text_->setString(quest.finishment);
            // A completed quest shows the target as its progress, whatever pn holds: a target of
            // 10 reads "(10/10)".
            showMission(quest.missiontargetvalue);
            showRewards(quest);
            setLabelButton(dictionary("common_000"));
            startQuestCompleteAnimation();
            break;
        default:
            break;
    }
}

// The early return is needed because the rows write to their labels without a null test, and the
// short form has none. Gold and experience show even when they are 0; the item row needs a nonzero
// item id.
void QuestPopup::showRewards(const QuestTemplate& quest) {
    if (shortForm_) {
        return;
    }
    const auto show = [this](int row, const std::string& label) {
        if (rewardIcons_[row]) {
            rewardIcons_[row]->setVisible(true);
        }
        rewardLabels_[row]->setString(label);
    };
    show(Gold, support::formatText("%d", quest.rewardgold));
    show(Experience, support::formatText("%d", quest.rewardxp));
    if (quest.rewarditem1 != 0) {
        const ItemTemplate* item = ex_pTemplateData->find<ItemTemplate>(quest.rewarditem1);
        const std::string name = item ? item->name : std::string();
        // A count of 1 shows the name alone and a count of 3 shows "name x 3". An id missing from
        // the item table gives an empty name.
        show(Item, quest.rewarditem1cnt == 1 ? support::formatText("%s", name)
                                             : support::formatText("%s x %d", name, quest.rewarditem1cnt));
    }
}

void QuestPopup::setLabelButton(std::string_view label) {
    if (buttonLabel_) {
        buttonLabel_->setString(label);
    }
}

// The army-training choice is recorded first because the next test depends on it. With that button
// showing, the main button means the same choice; a locked quest without it treats the main button
// as close.
void QuestPopup::buttonTouched(int tag) {
    if (armyTrainButtonShown() && (tag == kMainTag || tag == kArmyTrainTag)) {
        armyTrainChosen_ = true;
    }
    if (locked_ && !armyTrainChosen_) {
        // closeButtonTouched plays the click itself, so returning here keeps it from sounding
        // twice.
        closeButtonTouched(tag);
        return;
    }
    setPlayEffect("basic_button");
    if (quest_ && quest_->questtype == 2) {
        tutorial_->resetTutorial();
    }
    if (delegate_) {
        // The delegate is told last, so nothing in this method uses the popup after its owner has
        // acted.
        delegate_->onQuestPopupButtonTouched(this);
    }
}

void QuestPopup::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    if (delegate_) {
        delegate_->onQuestPopupCloseButtonTouched(this);
    }
}

void QuestPopup::questPopupClose() {
    // Touches go off before the delegate call, since the owner may remove the popup in answer to
    // it.
    setTouchEnabled(false);
    if (delegate_) {
        delegate_->onQuestPopupClose(this);
    }
}

// Fades each direct child except the cut-in over 0.2 seconds. Opacity is set to 0 at once so that
// nothing appears at full strength first; nodes hidden by setVisible remain hidden.
void QuestPopup::startOpenAnimation() {
    for (const eng::RefPtr<eng::Node>& child : children()) {
        if (child.get() != cutIn_.get()) {
            child->setOpacity(0);
            child->runAction(eng::FadeIn::create(0.2));
        }
    }
}

bool QuestPopup::armyTrainButtonShown() const {
    const ButtonSet::Button* army = buttons_.find(kArmyTrainTag);
    return army && army->isVisible();
}

bool QuestPopup::isCompleteAnimationPlaying() const {
    return complete_.isPlaying();
}

void QuestPopup::startQuestCompleteAnimation() {
    // The caption lands from twice its size, a little past its own.
    complete_.play({.burstFrom = 1, .captionFrom = 2, .captionPeak = 1.2f});
}
