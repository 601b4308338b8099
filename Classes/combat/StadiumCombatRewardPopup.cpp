/*
 * Shows the outcome of a stadium fight: after a win the player turns cards over for prizes, after
 * a loss a panel slides in with a go-on and a replay button. initVisibleCombatRewardPopup has to
 * run before startAction, which picks the layout from the stored result. On a win, the end of the
 * background animation creates the touch targets; a touch builds a hidden prize and starts the
 * card's turn, and OnAnimSectionEnd reveals it. The counters revealed_ and rewardCount_ choose
 * between a prize and a blank. Both layouts leave through close.
 */
#include "combat/StadiumCombatRewardPopup.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/popups/PopupLayout.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "support/TextFormat.h"

namespace {

// Animation ids, told apart in OnAnimSectionEnd. Card ids start at 10, clear of the others, so id
// 12 is card 2. The win banner's id has no branch there, so its section ends are ignored.
constexpr int kBackId = 1;
constexpr int kWinId = 0;
constexpr int kFailId = 5;
constexpr int kFirstCardId = 10;
constexpr float kCardX[StadiumCombatRewardPopup::kCards] = {168, 322, 478, 634};
constexpr eng::Color3B kRed{190, 10, 10};
// Cell indexes in the big icon atlas, counted from 'a': 7 becomes "h" and 4 becomes "e" in
// buildReward.
constexpr int kGoldCell = 7;
constexpr int kHonourCell = 4;

const std::string& serverText(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

StadiumCombatRewardPopup::StadiumCombatRewardPopup() : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}) {}

// The animation nodes are reference-counted and call back through a plain pointer to this popup,
// so the link is cut in case a node outlives it.
StadiumCombatRewardPopup::~StadiumCombatRewardPopup() {
    for (auto* node : {back_.get(), win_.get(), fail_.get()}) {
        if (node != nullptr) {
            node->setListener(nullptr);
        }
    }
    for (const auto& card : cards_) {
        if (card) {
            card->setListener(nullptr);
        }
    }
}

// Both pointers are kept, not the data behind them: the reward is read again each time a prize
// card is turned, and the delegate is called at close.
void StadiumCombatRewardPopup::initVisibleCombatRewardPopup(StadiumCombatRewardPopupDelegate* delegate,
                                                            const xReward* reward, bool won) {
    delegate_ = delegate;
    reward_ = reward;
    won_ = won;
    // Gold and honour count as two prizes whatever their amounts; each item with a non-zero id
    // adds one. With one such item the count is 3, so a fourth touch draws the blank.
    rewardCount_ = 2;
    if (reward != nullptr) {
        for (const xOwnItem& item : reward->m_arrItem) {
            rewardCount_ += item.in != 0;
        }
    }
}

// False until a button exists. On a win it turns true when the draw is over and so also locks the
// remaining cards; on a loss it is true as soon as the layout is built.
bool StadiumCombatRewardPopup::isGoOnShown() const {
    return goOn_ != nullptr && goOn_->isVisible();
}

// Empty for a card with no prize built. The text can be read from the moment of the touch, before
// the label becomes visible. The index must lie in 0 to kCards - 1.
std::string StadiumCombatRewardPopup::cardAmount(int card) const {
    const eng::Label* label = amounts_[static_cast<size_t>(card)];
    return label != nullptr ? label->string() : std::string();
}

ButtonSet::Button* StadiumCombatRewardPopup::addButton(int tag, eng::Vec2 at, std::string_view caption,
                                                       std::function<void()> handler) {
    ButtonSet::Button* button =
        buttons_.add("Common/common_button.png", {.at = at, .anchor = ui::kTopLeft, .z = 20, .tag = tag},
                     [handler = std::move(handler)](int) { handler(); });
    if (button == nullptr) {
        return nullptr;
    }
    eng::Label* label = popups::addButtonLabel(*this, *button->sprite(), 16, caption, 21);
    // The label is a node apart from the button, so it is remembered here to be hidden and shown
    // together with it.
    if (tag == kGoOnButton) {
        goOnLabel_ = label;
    }
    return button;
}

void StadiumCombatRewardPopup::startAction() {
    setTouchEnabled(true, -2, true);
    if (won_) {
        initWinRewardPopup();
    } else {
        initLoseRewardPopup();
    }
}

void StadiumCombatRewardPopup::initWinRewardPopup() {
    if (eng::Sprite* dim =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        ui::stretchOver(*dim, {kDesignWidth, kDesignHeight});
    }
    back_ = ui::addAnimation(*this, "UIAnimation/stadium_reward_card_back.sam", this, {.at = {400, 240}, .z = 1},
                             {.id = kBackId, .section = "start1"});
    for (int card = 0; card < kCards; ++card) {
        auto& node = cards_[static_cast<size_t>(card)];
        // Face down, the card twinkles until it is turned.
        node = ui::addAnimation(*this, "UIAnimation/stadium_reward_card.sam", this, {.at = {kCardX[card], 238}, .z = 2},
                                {.id = kFirstCardId + card, .section = "twinkle"});
    }
    ui::addSprite(*this, "Building/stadium_combat_reward_textback.png", {.at = {400, 405}, .z = 3});
    ui::addLabel(*this,
                 support::formatText(serverText("stadiumcombatrewardpopup_000"), ex_pStadiumVsUserListArray->record.agd,
                                     ex_pStadiumVsUserListArray->record.vp),
                 {.at = {400, 405}, .size = 16, .z = 4});
    win_ = ui::addAnimation(*this, "UIAnimation/win.sam", this, {.at = {400, 60}, .z = 5},
                            {.id = kWinId, .section = "start1"});
    // The two captions share one spot: the first touch on a card swaps the selection text for the
    // bonus text.
    select_ = ui::addSprite(*this, "Building/stadium_combat_reward_select_text.png", {.at = {400, 130}, .z = 5});
    bonus_ = ui::addSprite(*this, "Building/stadium_combat_reward_bonus_text.png", {.at = {400, 130}, .z = 5});
    if (bonus_ != nullptr) {
        bonus_->setVisible(false);
    }
    // One blank animation serves all cards. It waits hidden at the first card and is moved to
    // whichever card draws the blank.
    fail_ = ui::addAnimation(*this, "UIAnimation/card_fail.sam", this, {.at = {kCardX[0], 238}, .z = 6},
                             {.id = kFailId, .visible = false});
    goOn_ = addButton(kGoOnButton, {625, 377}, serverText("common_000"), [this] { close(0); });
    if (goOn_ != nullptr) {
        goOn_->setVisible(false);
        goOnLabel_->setVisible(false);
    }
}

// Each node is placed one scene height away from its layout position and then moved back by the
// same distance, so it ends where the layout put it.
void StadiumCombatRewardPopup::initLoseRewardPopup() {
    const float drop = static_cast<float>(ex_nSceneHeight);
    std::vector<eng::Node*> nodes;
    eng::Sprite* back =
        ui::addSprite(*this, "Common/common_popup_back.png", {.at = {160, -30}, .anchor = ui::kTopLeft});
    nodes.push_back(ui::addSprite(*this, "Common/common_reward_popup_shadow.png",
                                  {.at = {238, 193}, .anchor = ui::kTopLeft, .z = 1}));
    nodes.push_back(
        ui::addSprite(*this, "Common/common_reward_red_flag.png", {.at = {280, 53}, .anchor = ui::kTopLeft, .z = 2}));
    nodes.push_back(
        ui::addLabel(*this, serverText("common_134"), {.at = {400, 241}, .size = 20, .color = kRed, .z = 3}));
    nodes.push_back(ui::addLabel(*this, ex_pUserGameInfo->getUserLoseInfoMessage(),
                                 {.at = {400, 281}, .size = 15, .box = {420, 0}, .z = 3}));
    goOn_ = addButton(kGoOnButton, {270, 375}, serverText("common_000"), [this] { close(0); });
    ButtonSet::Button* again = addButton(kReplayButton, {410, 375}, serverText("common_051"), [this] { close(1); });
    // Has to come after the buttons are added, since it picks up the children not yet listed. The
    // search keeps a node from being shifted twice, and the back is left out because it gets its
    // own sequence below.
    for (const auto& child : children()) {
        if (child.get() != back && std::find(nodes.begin(), nodes.end(), child.get()) == nodes.end()) {
            nodes.push_back(child.get());  // the buttons and their labels
        }
    }
    (void)again;
    for (eng::Node* node : nodes) {
        if (node == nullptr) {
            continue;
        }
        node->setPosition({node->position().x, node->position().y + drop});
        node->runAction(eng::EaseBackOut(eng::MoveBy::create(0.7, {0, -drop})));
    }
    // Without the back there is no sequence to report the end of the slide, so the popup becomes
    // ready at once.
    if (back == nullptr) {
        ready_ = true;
        return;
    }
    back->setPosition({back->position().x, back->position().y + drop});
    back->runAction(eng::Sequence::create(
        {eng::EaseBackOut(eng::MoveBy::create(0.7, {0, -drop})), eng::CallFunc::create([this] { ready_ = true; })}));
}

// Prize 1 is gold, 2 is honour, and from 3 on the number indexes the item list, so 3 reads entry
// 0. An entry with no id or no template row leaves the icon null and both texts empty.
void StadiumCombatRewardPopup::buildReward(int number, int card) {
    const float x = kCardX[card];
    eng::Node* icon = nullptr;
    std::string amount;
    std::string name;
    if (number == 1 || number == 2) {
        const std::string cell(1, static_cast<char>('a' + (number == 1 ? kGoldCell : kHonourCell)));
        icon = ui::addAtlasLabel(*this, cell, "Common/common_icon_big.png", 60, 60, 'a', {.at = {x, 238}, .z = 7});
        amount = std::to_string(number == 1 ? reward_->m_nRewardGold : reward_->m_nRewardHonor);
        name = serverText(number == 1 ? "common_037" : "common_067");
    } else if (static_cast<size_t>(number - 3) < reward_->m_arrItem.size()) {
        const xOwnItem& item = reward_->m_arrItem[static_cast<size_t>(number - 3)];
        if (const ItemTemplate* row = item.in != 0 ? ex_pTemplateData->find<ItemTemplate>(item.in) : nullptr) {
            icon = ui::addSprite(*this, row->imgpath, {.at = {x, 238}, .z = 7});
            amount = std::to_string(item.cnt);
            name = row->name;
        }
    }
    eng::Label* amountLabel = ui::addLabel(*this, amount, {.at = {x, 288}, .size = 15, .z = 7});
    eng::Label* nameLabel = ui::addLabel(*this, name, {.at = {x, 315}, .size = 15, .z = 7});
    // Kept hidden while the card turns; OnAnimSectionEnd shows them when its "start1" section
    // ends.
    for (eng::Node* node : {icon, static_cast<eng::Node*>(amountLabel), static_cast<eng::Node*>(nameLabel)}) {
        if (node != nullptr) {
            node->setVisible(false);
        }
    }
    icons_[static_cast<size_t>(card)] = icon;
    amounts_[static_cast<size_t>(card)] = amountLabel;
    names_[static_cast<size_t>(card)] = nameLabel;
}

// Prizes follow the order of touches, not the position of the card: the first card turned gives
// gold wherever it lies. A card already turned is ignored.
void StadiumCombatRewardPopup::cardButtonTouched(int card) {
    if (!ready_ || card < 0 || card >= kCards || isGoOnShown() || cardShown_[static_cast<size_t>(card)]) {
        return;
    }
    if (select_ != nullptr && select_->isVisible()) {
        select_->setVisible(false);
        if (bonus_ != nullptr) {
            bonus_->setVisible(true);
        }
    }
    cardShown_[static_cast<size_t>(card)] = true;
    // No prizes are left, so this card is the blank and ends the draw. With no items that is the
    // third touch: revealed_ is 2 and rewardCount_ is 2.
    if (revealed_ >= rewardCount_) {
        fail_->setPosition(cards_[static_cast<size_t>(card)]->position());
        fail_->setVisible(true);
        fail_->play("start1");
        if (goOn_ != nullptr) {
            goOn_->setVisible(true);
            goOnLabel_->setVisible(true);
        }
        return;
    }
    // Three prizes are already out and another remains, so this touch is the fourth and last: the
    // bonus text goes and the go-on button appears while the card still turns.
    if (revealed_ > 2) {
        if (bonus_ != nullptr) {
            bonus_->setVisible(false);
        }
        if (goOn_ != nullptr) {
            goOn_->setVisible(true);
            goOnLabel_->setVisible(true);
        }
    }
    buildReward(revealed_ + 1, card);
    cards_[static_cast<size_t>(card)]->play("start1");
    ++revealed_;
}

void StadiumCombatRewardPopup::OnAnimSectionEnd(int id, const std::string& section) {
    // The cards become touchable only here. The branch adds a full set of touch targets each time
    // it runs, so it is meant to run once; the background is paused first.
    if (id == kBackId) {
        back_->pause();
        ready_ = true;
        // From now on the cards answer touches.
        for (int card = 0; card < kCards; ++card) {
            eng::AnimationNode* node = cards_[static_cast<size_t>(card)].get();
            // A fully transparent sprite serves as the touch area, above the prizes at z 7. Its
            // tag is the card index, which comes back to cardButtonTouched.
            eng::RefPtr<eng::Sprite> target = eng::Sprite::create();
            target->setContentSize(ui::windowSize({120, 160}));
            target->setAnchorPoint({0.5f, 0.5f});
            target->setPosition(node->position());
            target->setOpacity(0);
            addChild(target, 8);
            buttons_.add(
                target, nullptr, card, [this](int tag) { cardButtonTouched(tag); }, "basic_button");
        }
    } else if (id >= kFirstCardId && id < kFirstCardId + kCards) {
        eng::AnimationNode* card = cards_[static_cast<size_t>(id - kFirstCardId)].get();
        if (section == "start1") {
            card->pause();
            const auto index = static_cast<size_t>(id - kFirstCardId);
            for (eng::Node* node :
                 {icons_[index], static_cast<eng::Node*>(amounts_[index]), static_cast<eng::Node*>(names_[index])}) {
                if (node != nullptr) {
                    node->setVisible(true);
                }
            }
        }
        // Restarted after either section, which keeps the twinkle looping on untouched cards and
        // resumes it on a turned card after the pause.
        card->play("twinkle");
    } else if (id == kFailId && revealed_ >= rewardCount_ && bonus_ != nullptr) {
        bonus_->setVisible(false);
    }
}

// Takes 0 to go on and 1 to fight again. The flag lets only the first call through, so the
// delegate hears once even if both buttons are pressed. The choice is stored before the delegate
// is called, and no member is touched after that call.
void StadiumCombatRewardPopup::close(int replay) {
    if (closed_) {
        return;
    }
    closed_ = true;
    replay_ = replay;
    detachTouch();
    if (delegate_ != nullptr) {
        delegate_->popupStadiumCombatRewardClosePop(this);
    }
}
