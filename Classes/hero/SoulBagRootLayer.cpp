/*
 * Builds the soul picker from the player's unworn souls and, on confirmation, writes the chosen
 * one into the hero's set. init fills entries_ and the opening choice first, then draws from them,
 * so loading has to come before drawing. A touch on a soul moves selected_, and the text panel and
 * main button are refreshed from that index. The main button changes the local player state,
 * starts closing and then posts the request. closing_ is shared by the three touch handlers and
 * shuts them all once closing has begun.
 */
#include "hero/SoulBagRootLayer.h"

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseLayer.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/ItemNetwork.h"
#include "support/TextFormat.h"

namespace {

// Two rows of four, indexed by the same position as entries_, pictures_ and the entry tags.
// kEntryAt[i] is read without a range check, so a larger rules::kSoulDiskShown needs more points
// here and in kBadgeAt.
constexpr std::array<eng::Vec2, 8> kEntryAt{
    {{112, 195}, {201, 195}, {289, 195}, {379, 195}, {112, 307}, {201, 307}, {290, 306}, {380, 306}}};
// Each badge stands 25 left of its soul and 22 to 24 above it: the first soul at 112, 195 has its
// badge at 87, 171. Move the two tables together.
constexpr std::array<eng::Vec2, 8> kBadgeAt{
    {{87, 171}, {176, 171}, {264, 171}, {354, 171}, {87, 284}, {176, 284}, {265, 284}, {355, 284}}};
constexpr eng::Vec2 kMainAt{609, 394};
// The rows are name, level line, bonus and message, in the order refreshRightText fills them;
// kPanelColour follows the same order.
constexpr std::array<eng::Vec2, 4> kPanelAt{{{607, 178}, {607, 242}, {607, 252}, {607, 315}}};
constexpr std::array<eng::Color3B, 4> kPanelColour{{{0, 170, 250}, {255, 255, 255}, {80, 180, 50}, {250, 120, 0}}};
constexpr float kPanelWidth = 260;
constexpr double kRingTurnSeconds = 1.5;

}  // namespace

SoulBagRootLayer::SoulBagRootLayer() : ButtonLayer({.dragLimit = 15}) {}

SoulBagRootLayer::~SoulBagRootLayer() = default;

// Hands out the popup only when init accepts the slot. On a refusal the local reference is the
// last one, so the half-made object is freed here and the caller gets null.
eng::RefPtr<SoulBagRootLayer> SoulBagRootLayer::create(XBasePopupDelegate* delegate, int heroNo, int slot) {
    eng::RefPtr<SoulBagRootLayer> popup = eng::makeRef<SoulBagRootLayer>();
    return popup->init(delegate, heroNo, slot) ? popup : nullptr;
}

bool SoulBagRootLayer::init(XBasePopupDelegate* delegate, int heroNo, int slot) {
    // slot_ later indexes the hero's souls in mainButtonTouched with no further check, so a bad
    // slot has to be refused here.
    if (slot < 0 || slot >= rules::kSoulSlots) {
        return false;
    }
    slot_ = slot;
    delegate_ = delegate;
    heroNo_ = heroNo;
    setTouchEnabled(true, 0, true);
    // Needs heroNo_, set above, and must run before initSoulSprite, which reads both entries_ and
    // selected_.
    initLoadData();
    if (eng::Sprite* dim =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        // Multiplies the scale addSprite left on the sprite instead of replacing it, so that scale
        // stays in the result: 8 times as wide, 4.8 times as high.
        dim->setScale(dim->scaleX() * 8, dim->scaleY() * 4.8f);
    }
    ui::addSprite(*this, "Hero/soul_soul_bag_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    buttons_.add("Common/common_close_button.png", {.at = {710, 100}, .anchor = ui::kTopLeft, .z = 2, .tag = kCloseTag},
                 [this](int tag) { closeButtonTouched(tag); });
    if (ButtonSet::Button* main =
            buttons_.add("Common/common_button.png", {.at = kMainAt, .z = 2, .tag = kMainTag, .sound = ""},
                         [this](int tag) { mainButtonTouched(tag); })) {
        // The label is a child of the button's sprite, so its place is measured inside that
        // sprite, half its size each way. If the button could not be made, mainLabel_ stays null,
        // which refreshMainButton allows for.
        const eng::Size size = main->sprite()->contentSize();
        mainLabel_ =
            ui::addLabel(*main->sprite(), "", {.at = {size.width / 2, size.height / 2}, .size = 17, .local = true});
    }
    initSoulSprite();
    for (size_t k = 0; k < panel_.size(); ++k) {
        panel_[k] = ui::addLabel(
            *this, "", {.at = kPanelAt[k], .size = 17, .box = {kPanelWidth, 0}, .color = kPanelColour[k], .z = 2});
    }
    // Both refreshes write into nodes made above and read the opening choice, so they come after
    // the labels, the button and initLoadData.
    refreshRightText();
    refreshMainButton();
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    // Registered at the same constant as the main button, so moving kMainAt moves the tutorial's
    // mark with it.
    tutorial_->addTutorialObject("SOUP_EQUIPPOPUP_EQUIP_BUTTON", kMainAt);
    tutorial_->initTutorialUI(this, nullptr, kTutorialId);
    return true;
}

// Walks the unworn list by position and copies into each entry all that the drawing and the text
// panel need; the later handlers read entries_ and do not go back to the item tables.
void SoulBagRootLayer::initLoadData() {
    const xUserGameInfo& player = *ex_pUserGameInfo;
    const xTemplateData& store = *ex_pTemplateData;
    const TextDictionary& texts = *ex_pLanguageDic;
    const xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo_);
    // A hero that is not found counts as wearing nothing, so loading still completes.
    // mainButtonTouched looks the hero up again and closes without a change if there is none.
    const std::vector<int32_t> worn = hero ? rules::wornSoulKinds(player, store, *hero) : std::vector<int32_t>{};
    // Stops at the shorter of the two: 3 unworn souls fill positions 0 to 2, and with 12 of them
    // those past the last entry are left out.
    for (size_t i = 0; i < entries_.size() && i < player.slotDisks.size(); ++i) {
        const xOwnItem* soul = player.getOwnItemAtOwnerItemNo(player.slotDisks[i].on);
        const ItemTemplate* row = soul ? store.find<ItemTemplate>(soul->in) : nullptr;
        // An item or template that cannot be found leaves a gap, not a shift: the entry stays
        // absent, and later souls keep their own positions.
        if (row == nullptr) {
            continue;
        }
        SoulBagInfo& entry = entries_[i];
        entry.present = true;
        entry.equippable = rules::soulFits(*row, worn);
        // The number of the owned item, not its place in the list, because that is what a hero's
        // soul slots hold.
        entry.ownItemNo = soul->on;
        entry.soul = soulDescription(store, texts, *soul);
        entry.bonus = entry.soul.bonuses(texts, kSoulBonusesTwo, kSoulBonusesOne);
        entry.message = entry.equippable ? std::string() : support::formatText("%s", texts.text("soulbagscene_000"));
    }
    // The picker opens on the first soul that may be worn; with none, nothing is chosen.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Example: position 0 clashes, 1 is a gap and 2 fits, so selected_ becomes 2. If none fits
        // it stays -1, which the other methods read as no choice.
        if (entries_[i].present && entries_[i].equippable) {
            selected_ = static_cast<int>(i);
            break;
        }
    }
}

// Draws each present entry as a stack: background 1, picture 2, ring 3, glass 4, badge 5 and level
// text 6. The glass lies above the turning ring.
void SoulBagRootLayer::initSoulSprite() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const SoulBagInfo& entry = entries_[i];
        if (!entry.present) {
            continue;
        }
        ui::addSprite(*this, entry.soul.background, {.at = kEntryAt[i], .z = 1});
        pictures_[i] = ui::addSprite(*this, entry.soul.picture, {.at = kEntryAt[i], .z = 2});
        if (eng::Sprite* ring = ui::addSprite(*this, entry.soul.ring, {.at = kEntryAt[i], .z = 3})) {
            // A full turn ends at the angle it began with, so repeating it shows no jump.
            ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(kRingTurnSeconds, -360)));
        }
        // The glass over the soul is its button.
        buttons_.add("Hero/soul_soul_bag_glass.png",
                     {.at = kEntryAt[i], .z = 4, .tag = kEntryTagBase + static_cast<int>(i), .looks = 1, .sound = ""},
                     [this](int tag) { soulSlotTouched(tag); });
        if (!entry.soul.levelText.empty()) {
            ui::addSprite(*this, "Hero/inventory_hero_dipose.png", {.at = kBadgeAt[i], .z = 5});
            ui::addLabel(*this, entry.soul.levelText, {.at = kBadgeAt[i], .size = 13, .z = 6});
        }
    }
    // Made even when nothing is chosen: it then waits hidden at the first position, so that
    // soulSlotTouched only has to move it and show it.
    frame_ = ui::addSprite(*this, "Hero/soul_soul_select.png",
                           {.at = selected_ >= 0 ? kEntryAt[static_cast<size_t>(selected_)] : kEntryAt[0], .z = 5});
    nodes::show(frame_, selected_ >= 0);
}

// Fills the panel for the current choice. With no choice the default entry stands in, which
// overwrites all four rows instead of leaving old text.
void SoulBagRootLayer::refreshRightText() {
    const bool shown = selected_ >= 0 && entries_[static_cast<size_t>(selected_)].present;
    const SoulBagInfo empty;
    const SoulBagInfo& entry = shown ? entries_[static_cast<size_t>(selected_)] : empty;
    panel_[0]->setString(entry.soul.name);
    panel_[1]->setString(entry.soul.levelLine);
    panel_[2]->setString(entry.bonus);
    panel_[3]->setString(entry.message);
}

// A clashing soul can be selected but hides this button, so the panel explains the clash while no
// equip is offered.
void SoulBagRootLayer::refreshMainButton() {
    const bool equippable = selected_ >= 0 && entries_[static_cast<size_t>(selected_)].equippable;
    nodes::show(buttons_.find(kMainTag), equippable);
    if (mainLabel_) {
        mainLabel_->setString(equippable ? ex_pLanguageDic->text("common_130") : std::string());
    }
}

void SoulBagRootLayer::soulSlotTouched(int tag) {
    // Undoes the tag given in initSoulSprite: tag 5 is position 2. Tags below the base turn
    // negative and are dropped by the check that follows.
    const int position = tag - kEntryTagBase;
    if (closing_ || position < 0 || position >= static_cast<int>(entries_.size()) ||
        !entries_[static_cast<size_t>(position)].present) {
        return;
    }
    setPlayEffect("item_click");
    selected_ = position;
    if (frame_) {
        nodes::placeAt(frame_, kEntryAt[static_cast<size_t>(position)]);
        frame_->setVisible(true);
    }
    refreshRightText();
    refreshMainButton();
}

void SoulBagRootLayer::mainButtonTouched(int) {
    // Tests the entry again although the button is hidden for a clashing soul, so a direct call
    // cannot equip one either.
    if (closing_ || selected_ < 0 || !entries_[static_cast<size_t>(selected_)].equippable) {
        return;
    }
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess("SOUP_EQUIPPOPUP_EQUIP_BUTTON");
    xUserGameInfo& player = *ex_pUserGameInfo;
    // Looked up afresh by number; no pointer to the hero is kept from the time the popup was
    // loaded.
    xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo_);
    if (hero == nullptr) {
        close();
        return;
    }
    // Works on a copy, so the hero still holds the old set when changeWornSouls receives the new
    // one. Only slot_ differs: for slot 2, souls[2] gets the chosen item's number and the other
    // slots keep theirs.
    rules::WornSouls souls = hero->soul;
    souls[static_cast<size_t>(slot_)] = entries_[static_cast<size_t>(selected_)].ownItemNo;
    rules::changeWornSouls(player, *hero, souls);
    // close() merely queues the ending, so the request after it is still built in this call, from
    // the hero's changed souls.
    close();
    // Already applied: the answer can only report a refusal, which reaches the running screen.
    XBaseLayer::postOptimistic(kRequestTag, ItemNetwork{}.getRequesSoulEquip(hero->hn, hero->soul));
}

void SoulBagRootLayer::closeButtonTouched(int) {
    // The tag is ignored, which lets the opener's back key use this same path. A second call while
    // closing does nothing, so the opener is told once.
    if (closing_) {
        return;
    }
    setPlayEffect("basic_button");
    close();
}

void SoulBagRootLayer::close() {
    // Set at once, not in the queued step, so touches that arrive in between are refused.
    closing_ = true;
    // One step, then the opener hears of it; the opener removes the picker.
    runAction(eng::Sequence::create({eng::DelayTime::create(0), eng::CallFunc::create([this] {
                                         // Touches are cut off before the opener is told, since
                                         // the opener may remove the popup during that call. The
                                         // local reference below keeps the object alive until the
                                         // call has returned.
                                         detachTouch();
                                         eng::RefPtr<SoulBagRootLayer> self(this);
                                         if (delegate_) {
                                             delegate_->endClosePop(this, {});
                                         }
                                     })}));
}
