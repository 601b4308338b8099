// The bag's actions on the chosen box: selling, opening slots, equipping from the picker, changing a weapon and
// breaking a dragon stone. All but the stone are applied to the player first and sent through the application,
// whose answer only reports an error; the stone waits for its answer, which says what it gave.
#include <array>

#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Bag.h"
#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "hero/BagRootLayer.h"
#include "hero/WeaponChangePopup.h"
#include "network/commands/ItemNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/TextFormat.h"

namespace {

// The sale waits this long after the player confirms it, so that the gold animation is seen before
// rebuild replaces the screen.
constexpr double kSellEffectSeconds = 0.5;
// Tag of the last box that can ever be opened. Box tags are index times kTagsPerBox, so this
// compares directly with selectedTag_.
constexpr int kLastSlotTag = (rules::kBagMaxOpenSlots - 1) * BagRootLayer::kTagsPerBox;

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

}  // namespace

// One button serves several actions, and mode_, set by showAction when a box was chosen, decides
// which one runs.
void BagRootLayer::sellButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    // The gate closes before the branch runs, so a second press finds the screen shut. A new
    // branch must therefore end in setIdle(true), a message whose answer reopens the gate, or a
    // change of scene.
    setIdle(false);
    switch (mode_) {
        case BagActionMode::Sell:
            askSale();
            break;
        case BagActionMode::OpenSlots:
            askSlotOpening();
            break;
        case BagActionMode::Equip:
            equipSelected();
            break;
        case BagActionMode::Decompose:
            askDecomposition();
            break;
        case BagActionMode::Nothing:
        case BagActionMode::EmptyBox:
            setIdle(true);
            break;
    }
}

// ---------------------------------------------------------------- sale

void BagRootLayer::askSale() {
    const xOwnItem* item = itemAt(selectedIndex());
    const ItemTemplate* row = item ? store().find<ItemTemplate>(item->in) : nullptr;
    // A missing row and a tradeenable other than 1 both end quietly, with the gate open again and
    // no message.
    if (row == nullptr || row->tradeenable != 1) {
        setIdle(true);
        return;
    }
    // The item may be sellable by its row and still be refused by the rule, which is given the
    // player's ofn. The player then reads a notice, and popupAnswered reopens the gate.
    if (rules::saleVerdict(store(), player().ui.ofn, item->in) != rules::SaleVerdict::Sellable) {
        onViewPopup(BagPopupKind::SaleRefused, text("bagscene_005"), text("common_000"));
        return;
    }
    // The whole content of the box is offered, not a single piece: the count goes into both the
    // price and the message.
    const int count = countAt(selectedIndex());
    const int64_t price = rules::salePrice(store(), item->in, count);
    onViewPopup(BagPopupKind::Sell, support::formatText(text("bagscene_006"), row->name, count, price),
                text("bagscene_007"));
    // The icon is still hidden here. Its amount is filled in while the price is at hand, and
    // sellConfirmed later just shows it.
    if (goldIcon_) {
        goldIcon_->setIconPosition(getWindowPoint({260, 200}));
        goldIcon_->setLabel(support::formatText(".%d", price));
    }
}

// Nothing is sold yet. This starts the animation and the sound, and onEndSellEffect does the sale
// when the timer fires.
void BagRootLayer::sellConfirmed() {
    if (goldIcon_) {
        goldIcon_->setVisible(true);
        goldIcon_->startAnimation();
    }
    setPlayEffect("gold_up_down");
    scheduleOnce(
        "bag.sell", [this](float) { onEndSellEffect(); }, kSellEffectSeconds);
}

void BagRootLayer::onEndSellEffect() {
    // The slot is looked up again after the delay and checked against the list as it now stands,
    // because time has passed since the question was asked.
    const int index = selectedIndex();
    if (index < 0 || index >= static_cast<int>(player().slotItems.size())) {
        setIdle(true);
        return;
    }
    // A copy, not a reference: sellItem is handed the whole player state, and the request below
    // still needs the same number and count afterwards.
    const xSlotItem slot = player().slotItems[static_cast<size_t>(index)];
    if (rules::sellItem(player(), store(), slot.on, slot.cnt)) {
        postOptimistic(kSellTag, ItemNetwork{}.getRequestOwnItemSale(slot.on, slot.cnt));
    }
    // Runs whether or not the rule accepted the sale. The replacing scene starts with its own
    // gate, so this path needs no setIdle(true).
    rebuild();
}

void BagRootLayer::endTakeIconLabelAnimation(XBaseTakeIconLabelLayer* layer) {
    if (layer != nullptr) {
        layer->setVisible(false);
    }
}

// ---------------------------------------------------------------- opening slots

void BagRootLayer::askSlotOpening() {
    // The offer exists after a locked box was chosen with a price found; choosing a box drops the
    // previous one.
    if (!purchase_) {
        setIdle(true);
        return;
    }
    onViewPopup(BagPopupKind::OpenSlots, support::formatText(text("bagscene_008"), purchase_->count, purchase_->ruby),
                text("bagscene_009"));
}

// Reads purchase_ without a test, which holds because askSlotOpening shows its question only when
// there is an offer. A new caller must make the same check first.
void BagRootLayer::slotOpeningConfirmed() {
    // Having exactly the price is enough. With a price of 30 and 12 rubies, the prompt is told
    // that 18 are lacking; with 30 rubies the opening goes on.
    if (player().ui.rb < purchase_->ruby) {
        popupKind_ = BagPopupKind::RubyShortage;
        prompts::showRubyShortage(*this, int64_t{purchase_->ruby} - player().ui.rb, [this](Messages::Answer) {
            // Confirming opens the ruby shop; either way the bag waits for the next touch.
            popupKind_ = BagPopupKind::None;
            setIdle(true);
        });
        return;
    }
    // The last slot is tested before the bonus slot. The PageBonus answer moves the choice one box
    // further, which from the last box would point past the end of the bag. Both notices end in
    // applySlotOpening, so the purchase is made after the notice has been read.
    if (selectedTag_ == kLastSlotTag) {
        onViewPopup(BagPopupKind::LastSlot, text("bagscene_011"), text("common_000"));
    } else if (purchase_->extraSlot) {
        onViewPopup(BagPopupKind::PageBonus, text("bagscene_012"), text("common_000"));
    } else {
        applySlotOpening();
    }
}

// buySlots has the final word: if it refuses, no request is sent and the gate opens again. On
// success the ruby label is refreshed at once and the new scene shows the opened boxes.
void BagRootLayer::applySlotOpening() {
    if (!purchase_ || !rules::buySlots(player(), *purchase_)) {
        setIdle(true);
        return;
    }
    if (statusFrame_) {
        statusFrame_->setLabelRuby();
    }
    // The request counts the slots bought; the free one of a completed page is the server's to add.
    postOptimistic(kUnlockTag, ItemNetwork{}.getRequestBagSlotOpen(purchase_->count));
    rebuild();
}

// ---------------------------------------------------------------- equipping from the picker

void BagRootLayer::equipSelected() {
    tutorial_->tutorialEventProcess("BAG_ITEM_EQUIP");
    const int index = selectedIndex();
    // The picker equips the hero it was opened for, whose number came in with the scene's
    // arguments.
    xOwnHero* hero = player().getOwnHeroAtHeroNo(args_.heroNo);
    if (hero == nullptr || index < 0 || index >= static_cast<int>(pickerList_.size())) {
        setIdle(true);
        return;
    }
    const xOwnItem entry = pickerList_[static_cast<size_t>(index)];
    const ItemTemplate* row = store().find<ItemTemplate>(entry.in);
    // Stones and equipment part here because they use different rules, request tags and commands.
    // A stone goes to the place in args_.slotType, while equipment goes by its own item type.
    if (row != nullptr && row->itemtype == rules::kDragonStoneItemType) {
        rules::wearStone(player(), args_.heroNo, args_.slotType, entry.on);
        // The hero is fetched again after the rule has run, so that the request carries what the
        // hero wears now.
        hero = player().getOwnHeroAtHeroNo(args_.heroNo);
        postOptimistic(kStoneEquipTag, ItemNetwork{}.getRequestDragonStoneEquip(hero->hn, hero->ds));
    } else if (row != nullptr && rules::wearEquipment(player(), args_.heroNo, row->itemtype, entry.on)) {
        // The request states all six places of the hero, not just the changed one, so it too must
        // be filled after wearEquipment.
        hero = player().getOwnHeroAtHeroNo(args_.heroNo);
        postOptimistic(kEquipTag, ItemNetwork{}.getRequestHeroItemEquip({.heroNo = hero->hn,
                                                                         .weapon = hero->eqw,
                                                                         .armour = hero->eqa,
                                                                         .helmet = hero->eqh,
                                                                         .shoes = hero->eqs,
                                                                         .ring = hero->eqr,
                                                                         .necklace = hero->eqn}));
    }
    // The picker closes even when nothing was put on, for example when the item has no row or the
    // rule refused it.
    closeHeroEquip();
}

void BagRootLayer::closeHeroEquip() {
    // The screen that opened the picker pushed its record first.
    sceneReplace();
}

// ---------------------------------------------------------------- weapon change

void BagRootLayer::changeButtonTouched(int) {
    // The button exists in the picker as well but stays hidden there, so its visibility is part of
    // the test.
    const ButtonSet::Button* change = buttons_.find(kChangeTag);
    if (!IsTouchEnable() || weaponChange_->isOpen() || change == nullptr || !change->isVisible()) {
        return;
    }
    const xOwnItem* source = itemAt(selectedIndex());
    if (source == nullptr) {
        return;
    }
    WeaponChangePopupInit(*source);
}

void BagRootLayer::WeaponChangePopupInit(const xOwnItem& source) {
    // This gate keeps the bag below from answering while the window is up; weaponChangeClosed
    // opens it again.
    gates_.close(InputGate::Window);
    weaponChange_->open(source, rules::weaponChangeTargets(store(), source.in));
}

void BagRootLayer::weaponChangeConfirmed(int32_t target) {
    // A confirmation that arrives when the window is no longer open must not change a second
    // weapon.
    if (!weaponChange_->isOpen()) {
        return;
    }
    // Set before the checks, so the bag is rebuilt on closing even if no change took place.
    weaponChange_->setRebuildOnClose(true);
    const xOwnItem* source = itemAt(selectedIndex());
    const int32_t ticket = rules::weaponChangeTicket(player(), store());
    if (source != nullptr && ticket != 0 && target != 0) {
        const int32_t sourceOwnItemNo = source->on;
        // The new weapon's number is picked once, before the change, and given to both the local
        // rule and the request, so that the two name the same item.
        const int32_t targetOwnItemNo = rules::firstFreeOwnItemNo(player(), target);
        if (const auto job = rules::changeWeapon(player(), store(), ticket, sourceOwnItemNo, targetOwnItemNo)) {
            // Asked again because the change may have used up the last ticket.
            hasTicket_ = rules::weaponChangeTicket(player(), store()) != 0;
            postOptimistic(kWeaponChangeTag,
                           ItemNetwork{}.getRequestWeaponChange(ticket, *job, sourceOwnItemNo, targetOwnItemNo));
        }
    }
    weaponChange_->close();
}

void BagRootLayer::weaponChangeDismissed() {
    // Without a change the bag's contents are as before, so closing leaves the scene standing.
    weaponChange_->setRebuildOnClose(false);
    weaponChange_->close();
}

void BagRootLayer::weaponChangeClosed() {
    // The candidate page lets go of touches before the bag's gate opens, so the two do not both
    // listen.
    if (PopupButtonPage* page = weaponChange_->candidates()) {
        page->detachTouch();
    }
    gates_.open(InputGate::Window);
    if (weaponChange_->rebuildOnClose()) {
        rebuild();
    }
}

// ---------------------------------------------------------------- breaking a dragon stone

void BagRootLayer::askDecomposition() {
    onViewPopup(BagPopupKind::Decompose, text("bagscene_010"), text("common_081"));
}

// Unlike a sale, this leaves the player's items alone until the answer arrives. The busy state is
// set before posting and holds until onHttpRequestCompleted or applyDecompositionAnswer ends it.
void BagRootLayer::decompositionConfirmed() {
    const xOwnItem* stone = itemAt(selectedIndex());
    if (stone == nullptr) {
        setIdle(true);
        return;
    }
    mode_ = BagActionMode::Decompose;
    decomposing_ = true;
    setBusy(true);
    post(kDecomposeTag, ItemNetwork{}.getRequestDragonStoneDecomposition(stone->on));
}

void BagRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (response == nullptr) {
        return;
    }
    // "rs" 2 is a failure here (the policy's default): the stone must not be counted as broken.
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        if (answer.request().tag == kDecomposeTag) {
            applyDecompositionAnswer(answer);
        }
    });
    // In these two cases the wait goes on and the busy state must stay. Any other outcome ends it,
    // failure included.
    if (outcome == AnswerOutcome::Resent || outcome == AnswerOutcome::Ignored) {
        return;
    }
    decomposing_ = false;
    setBusy(false);
}

void BagRootLayer::applyDecompositionAnswer(const HttpResponsePacket& answer) {
    // The waiting state ends before the result message goes up.
    decomposing_ = false;
    setBusy(false);
    const xOwnItem* stone = itemAt(selectedIndex());
    ItemNetwork network;
    network.resposeDataPacketProcess(answer.json());
    const std::unique_ptr<xDragonStoneDecomposition> result = network.getDragonStoneDecompositionResultData();
    const rules::DecompositionYield yield{.gold = result ? result->gd : 0, .item = result ? result->ri : xOwnItem{}};
    if (stone != nullptr) {
        rules::applyDecomposition(player(), stone->on, yield);
    }
    // With 500 gold and 3 pieces the message names both; with a count of 0 it names the gold
    // alone.
    const std::string report = yield.item.cnt != 0
                                   ? support::formatText(text("bagscene_014"), yield.gold, yield.item.cnt)
                                   : support::formatText(text("bagscene_013"), yield.gold);
    onViewPopup(BagPopupKind::DecomposeResult, report, text("common_000"));
}

// Called once the result notice was confirmed or closed. The stone is already gone from the player
// state, so the rebuilt bag shows the box without it.
void BagRootLayer::onEndDecompositionEffect() {
    setIdle(true);
    rebuild();
}
