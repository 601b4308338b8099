/*
 * Runs the soul shop screen: five masters, one of them current, give souls out of a batch that the
 * server supplies. A single summon is applied to the player's data first, then posted and animated
 * without waiting for the answer; a sequence summon is posted first, and its answer leads to a
 * summary and a rebuilt scene. The flags ready_, waiting_, effectBusy_, greeting_ and leaving_
 * feed the input gates, so the order in which they are set decides when the player can act.
 * masterIndex_ follows the batch's current master, and nextGrid_ is the next grid cell to fill.
 */
#include "building/soulshop/SoulShopRootLayer.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/SoulAbsorberRootLayer.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/SoulSummon.h"
#include "data/rules/Souls.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/commands/ItemNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr int kGreetingNpc = 6;
constexpr int kPopupZ = 200;
constexpr int kStatusZ = 150;
// The first letter is the start character of the icon atlases. A label's character picks its cell
// by its distance from that letter: "h" is 7 after "a" and "m" is 12 after it.
constexpr const char* kIconLetters = "abcdefghijklmnop";
constexpr std::array<float, 5> kMasterX{177, 268, 361, 453, 546};
constexpr float kMasterY = 362;
// These columns place the names under the masters and are also where a summoned soul starts its
// flight.
constexpr std::array<float, 5> kMasterNameX{218, 308, 402, 493, 586};
constexpr float kMasterNameY = 450;
constexpr std::array<float, 4> kArrowX{254, 346, 438, 530};
constexpr std::array<float, 4> kGridX{248, 350, 452, 555};
constexpr std::array<float, 4> kPlateX{225, 327, 429, 533};
// The icon and number of dropped stones wait hidden at these two points and are put back here
// after each flight, so building and resetting must use the same values.
constexpr eng::Vec2 kDropIconAt{71, 110};
constexpr eng::Vec2 kDropCountAt{118, 110};

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
const xTemplateData& store() {
    return *ex_pTemplateData;
}
// The batch lives outside the layer, so a scene that is built again can go on from a batch still
// held without asking the server.
xSoulResultList& batch() {
    return *ex_pSoulResultList;
}

// Cells run in rows of four. Position 5 is column 5 % 4 = 1 of the second row, at {350, 280}.
eng::Vec2 gridAt(int position) {
    return {kGridX[static_cast<size_t>(position % 4)], position < 4 ? 183.0f : 280.0f};
}
// The level plate sits about 23 units left of and above its cell's centre: position 5 gives {327,
// 258}.
eng::Vec2 plateAt(int position) {
    return {kPlateX[static_cast<size_t>(position % 4)], position < 4 ? 160.0f : 258.0f};
}

}  // namespace

eng::RefPtr<eng::Scene> SoulShopRootLayer::scene(const scenes::SoulShop& args) {
    eng::RefPtr<SoulShopRootLayer> layer = eng::makeRef<SoulShopRootLayer>();
    return layer->initLoadData(args.fromScene, args.flag) ? sceneWith(layer) : nullptr;
}

// The gates hold conditions, not states: each lambda reads the live members, so a path closes or
// opens a gate just by changing a flag. The Answer gate needs both flags, since waiting_ ends with
// the answer while ready_ comes back later, once the screen has caught up.
SoulShopRootLayer::SoulShopRootLayer() : absorberEvents_([this](const PopupResult&) { absorberClosed(); }) {
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Answer, [this] { return !ready_ || waiting_; });
    gates_.closeWhile(InputGate::Effect, [this] { return greeting_ || effectBusy_; });
    gates_.closeWhile(InputGate::Window, [this] { return absorber_ != nullptr; });
    gates_.closeWhile(InputGate::Leaving, [this] { return leaving_; });
}

// The status bar was created with this layer as its listener and is held by a counted reference,
// so it is detached before the layer goes.
SoulShopRootLayer::~SoulShopRootLayer() {
    if (status_) {
        status_->detachTouch();
    }
}

// Sets the screen up in an order that matters: the levels are worked out before buildScreen(),
// whose grid reads them, and the batch is looked at afterwards, because setMasterIndex() needs the
// master sprites and the price label. Returns false when the base layer fails to start, and
// scene() then gives null.
bool SoulShopRootLayer::initLoadData(int fromScene, bool greet) {
    if (!init(Scene::SoulShop)) {
        return false;
    }
    fromScene_ = fromScene;
    greeting_ = greet;
    // A batch answer without its batch is a server failure: the shop cannot go on from it.
    answers().setPolicy({.requiredKeys = {{kListTag, "cpsyno"}, {kSequenceRequestTag, "cpsyno"}}});
    nextGrid_ = static_cast<int>(player().slotDisks.size());
    // The loop stops at the grid's size as well as at the number of disks, so a longer disk list
    // cannot run past levels_. A disk whose item is not found counts as level 1 here, but
    // showGridSoul() draws nothing for it.
    for (int k = 0; k < rules::kSoulShopGrid && k < nextGrid_; ++k) {
        const xOwnItem* soul = player().getOwnItemAtOwnerItemNo(player().slotDisks[static_cast<size_t>(k)].on);
        levels_[static_cast<size_t>(k)] = soul != nullptr ? rules::soulLevel(store(), *soul) : 1;
    }
    buildScreen();
    if (rules::soulBatchHeld(batch())) {
        // The batch counts masters from 1 and masterIndex_ from 0, so master 3 becomes index 2.
        // The clamp turns a 0 into index 0, which keeps the value usable for the master arrays.
        masterIndex_ = std::clamp(batch().cpsyno - 1, 0, rules::kSoulMasters - 1);
        setMasterIndex();
        ready_ = true;
    } else {
        requestBatch(0);
    }
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    for (const auto& [name, tag] :
         {std::pair{"SOULSHOP_CALL_BUTTON", kSummonTag}, std::pair{"SOULSHOP_HEROMOVE_BUTTON", kHeroTag},
          std::pair{"CLOSE_BUTTON", kCloseTag}}) {
        // A button that could not be made is left out of the tutorial, and the sprites must exist
        // by now, so this follows buildScreen().
        if (ButtonSet::Button* button = buttons_.find(tag)) {
            tutorial_->addTutorialObject(name, *button->sprite());
        }
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::SoulShop));
    if (greeting_) {
        tutorial_->setRotationVisible(false);
    }
    status_ = XBaseCharacterInfo::create(this, 0);
    if (status_) {
        addChild(status_, kStatusZ);
    }
    // The back key closes an open absorber window through that window's own close handler, so it
    // ends the same way as its button. Returning false says that there was nothing to close.
    addBackKeyCloser([this] {
        if (!absorber_) {
            return false;
        }
        absorber_->closeButtonTouched(SoulAbsorberRootLayer::kBackKeyTag);
        return true;
    });
    addBackKeyCloser([this] { return greeting_; });  // the greeting holds the screen until it is touched
    return true;
}

// ---------------------------------------------------------------- building

void SoulShopRootLayer::buildScreen() {
    addSprite("Building/soul_shop_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .tag = kHelpTag});
    // The close handler plays the button's sound, for the back key too.
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .tag = kCloseTag, .sound = ""});
    buildMasters();
    buildGrid();
    buildButtons();
    for (int k = 0; k < 4; ++k) {
        if (eng::Sprite* arrow = addSprite("Building/army_armytrain_arrow_right.png",
                                           {.at = {kArrowX[static_cast<size_t>(k)], 388}, .z = 2, .scale = 0.5f})) {
            // The arrow picture is cut to its left half before it is shown, at half scale.
            const eng::Size size = arrow->contentSize();
            arrow->setTextureRect({{0, 0}, {size.width / 2, size.height}});
        }
    }
    addAtlasLabel("h", "Common/common_icon_small.png", 30, 30, kIconLetters[0], {.at = {678, 355}, .z = 3});
    price_ = addLabel("", {.at = {710, 355}, .size = 15, .box = {60, 20}, .z = 3});
    const bool sixth = player().ui.mhlv >= store().setting().sixthsoulopenmainherolevel;
    // The soul stone counter, its number and its icon are built at any level and hidden together
    // below the level for the sixth soul. The label must exist regardless, because
    // dropSoulStones() writes to it without a null check.
    if (eng::Sprite* counter = addSprite("Common/popup_input_window.png", {.at = {90, 129}, .z = 2, .scale = 0.6f})) {
        counter->setVisible(sixth);
    }
    soulStones_ = addLabel(std::to_string(player().ui.ssc), {.at = {106, 129}, .size = 15, .box = {70, 20}, .z = 3});
    soulStones_->setVisible(sixth);
    nodes::show(addAtlasLabel("m", "Common/common_icon.png", 50, 50, kIconLetters[0], {.at = {50, 129}, .z = 3}),
                sixth);
    dropIcon_ = addAtlasLabel("m", "Common/common_icon.png", 50, 50, kIconLetters[0], {.at = kDropIconAt, .z = 20});
    dropCount_ = addAtlasLabel(".", "Dungeon/combat_damage_number.png", 20, 20, '.', {.at = kDropCountAt, .z = 20});
    nodes::show(dropIcon_, false);
    nodes::show(dropCount_, false);
    if (greeting_) {
        cutIn_ = eng::makeRef<XBaseNpcCutIn>();
        cutIn_->createNpcCutIn(kGreetingNpc, XBaseNpcCutIn::kChat, 0);
        addChild(cutIn_, kPopupZ);
    }
    // The layer is passed as the effect's listener too; endUIEffect() is the call that comes back
    // and frees effectBusy_.
    effect_ = eng::makeRef<XBaseEffectUI>();
    effect_->init(this, this);
    // Comes last because it writes to price_ and switches the master sprites made above.
    setMasterIndex();
}

void SoulShopRootLayer::buildMasters() {
    for (size_t k = 0; k < masters_.size(); ++k) {
        // Each master gets two sprites in masters_[k]: setMasterIndex() shows the first while he
        // is idle and the second while he is current.
        nodeButtonAndToggleSpriteInit(*this, support::formatText("Building/soul_shop_master_%d.png", k), masters_[k],
                                      {kMasterX[k], kMasterY}, ui::kTopLeft, -1, 2);
        masterNames_[k] = addLabel(text(support::formatText("soulshopscene_%03d", k)),
                                   {.at = {kMasterNameX[k], kMasterNameY}, .size = 13, .box = {90, 18}, .z = 3});
    }
}

// Each cell gets its touch area, plate and level label up front, the last two hidden. Cells below
// nextGrid_ are then filled from the player's disks; the others wait for flySoulIn().
void SoulShopRootLayer::buildGrid() {
    for (int k = 0; k < rules::kSoulShopGrid; ++k) {
        buttons_.add("Building/soul_shop_soul_back.png",
                     {.at = gridAt(k), .z = 1, .tag = kFirstSoulTag + k, .looks = 1, .sound = ""},
                     [this](int tag) { soulButtonTouched(tag); });
        GridSoul& cell = grid_[static_cast<size_t>(k)];
        cell.plate = addSprite("Hero/inventory_hero_dipose.png", {.at = plateAt(k), .z = 6});
        cell.level = addLabel("", {.at = plateAt(k), .size = 12, .box = {40, 16}, .z = 7});
        nodes::show(cell.plate, false);
        cell.level->setVisible(false);
        if (k < nextGrid_) {
            showGridSoul(k, player().slotDisks[static_cast<size_t>(k)].on, levels_[static_cast<size_t>(k)]);
        }
    }
}

// Draws an owned soul into a cell at rest, with its ring already turning. An item that is not
// owned, or that has no template row, leaves the cell empty. The three pieces stack by z:
// background 3, soul 4, ring 5, with the plate at 6 and its number at 7.
void SoulShopRootLayer::showGridSoul(int position, int32_t ownItemNo, int level) {
    const xOwnItem* soul = player().getOwnItemAtOwnerItemNo(ownItemNo);
    const ItemTemplate* row = soul != nullptr ? store().find<ItemTemplate>(soul->in) : nullptr;
    if (row == nullptr) {
        return;
    }
    GridSoul& cell = grid_[static_cast<size_t>(position)];
    const eng::Vec2 at = gridAt(position);
    cell.background = addSprite(support::formatText("Item/soul_bg_%d.png", row->souldegree), {.at = at, .z = 3});
    cell.soul =
        addSprite(support::formatText("Item/soul_%d_%d.png", row->soultype1, row->soultype2), {.at = at, .z = 4});
    cell.ring = addSprite(support::formatText("Item/soul_rt_%d.png", row->souldegree), {.at = at, .z = 5});
    if (cell.ring) {
        cell.ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.5, -360)));
    }
    levels_[static_cast<size_t>(position)] = level;
    // Level 0 means that no level is shown, so the plate and its number are hidden together.
    nodes::show(cell.plate, level != 0);
    cell.level->setVisible(level != 0);
    cell.level->setString(std::to_string(level));
}

void SoulShopRootLayer::buildButtons() {
    const xUserInfo& user = player().ui;
    const SettingTemplate& setting = store().setting();
    buttons_.add("Building/soul_shop_summon_4master_button.png",
                 {.at = {493, 402}, .z = 8, .tag = kFourthMasterTag, .sound = ""},
                 [this](int tag) { fourthMasterButtonTouched(tag); });
    // The plate above the button answers as the button does.
    fourthPlate_ = buttons_.add("Building/soul_shop_summon_4master_text_back.png",
                                {.at = {493, 451}, .z = 8, .tag = kFourthMasterTag, .looks = 1, .sound = ""},
                                [this](int tag) { fourthMasterButtonTouched(tag); });
    fourthText_ = addLabel(text("soulshopscene_008"), {.at = {493, 451}, .size = 12, .box = {96, 18}, .z = 9});
    // The button, plate and text must all exist before this call, which shows or hides them
    // together.
    refreshFourthMaster();
    buttons_.add("Building/soul_shop_summon_button.png",
                 {.at = {662, 356}, .anchor = ui::kTopLeft, .z = 2, .tag = kSummonTag, .sound = ""},
                 [this](int tag) { summonButtonTouched(tag); });
    buttons_.add("Building/soul_shop_explanation_button.png",
                 {.at = {684, 153}, .anchor = ui::kTopLeft, .z = 2, .tag = kExplanationTag, .sound = ""},
                 [this](int tag) { explanationButtonTouched(tag); });
    buttons_.add("Building/soul_shop_hero_soul_button.png",
                 {.at = {684, 240}, .anchor = ui::kTopLeft, .z = 2, .tag = kHeroTag, .sound = ""},
                 [this](int tag) { heroButtonTouched(tag); });
    if (ButtonSet::Button* sequence =
            buttons_.add("Building/soul_shop_sequence_summon_button.png",
                         {.at = {40, 356}, .anchor = ui::kTopLeft, .z = 2, .tag = kSequenceTag, .sound = ""},
                         [this](int tag) { sequenceButtonTouched(tag); })) {
        // Below its level this button is hidden, not left out, and sequenceButtonTouched() checks
        // the level again. The six-summon button below is not created at all until its level is
        // reached.
        sequence->setVisible(user.mhlv >= setting.summonsouldozenslevel);
    }
    if (user.mhlv >= setting.sixthsoulopenmainherolevel) {
        buttons_.add("Building/soul_shop_6summon_button.png",
                     {.at = {16, 223}, .anchor = ui::kTopLeft, .z = 2, .tag = kSixSummonTag, .sound = ""},
                     [this](int tag) { sixSummonButtonTouched(tag); });
    }
}

// ---------------------------------------------------------------- masters, price and the call

void SoulShopRootLayer::setMasterIndex() {
    for (size_t k = 0; k < masters_.size(); ++k) {
        const bool current = static_cast<int>(k) == masterIndex_;
        nodes::show(masters_[k][0].get(), !current);
        nodes::show(masters_[k][1].get(), current);
        if (masterNames_[k] != nullptr) {
            masterNames_[k]->setVisible(current);
        }
    }
    // The price comes from the batch's own master number, not from masterIndex_, so the label
    // follows the batch even when the index was clamped.
    price_->setString(std::to_string(rules::soulMasterPrice(store(), batch().cpsyno)));
}

// Brings the fourth master's button, plate and text in line with the current offer. The plate
// shares the button's tag, and a search by tag yields one button, so the plate is reached through
// its own pointer.
void SoulShopRootLayer::refreshFourthMaster() {
    const bool shown = rules::fourthMasterCallOffered(player(), store(), batch());
    ButtonSet::Button* call = buttons_.find(kFourthMasterTag);
    nodes::show(call, shown);
    nodes::show(fourthPlate_, shown);
    fourthText_->setVisible(shown);
    if (call != nullptr && call->sprite() != nullptr) {
        // The pulse starts again from the button's own size, whatever point of the last one it stopped at.
        call->sprite()->stopAllActions();
        call->sprite()->setScale(ui::nodeScale());
        if (shown) {
            call->sprite()->runAction(
                eng::RepeatForever::create(eng::Sequence::create({ui::scaleTo(0.8, 1.3f), ui::scaleTo(0.8, 1)})));
        }
    }
}

// Runs a moment after a summon. By then summonReveal() has moved masterIndex_ on, so this shows
// the next master and his price together with the changed gold and ruby.
void SoulShopRootLayer::refreshAfterSummon() {
    setMasterIndex();
    if (status_) {
        status_->setLabelGold();
        status_->setLabelRuby();
    }
    refreshFourthMaster();
}

// Asks first and spends nothing: the call itself is made by callFourthMaster() once the message is
// confirmed.
void SoulShopRootLayer::fourthMasterButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    onViewPopup(PopupKind::FourthCall,
                support::formatText(text("soulshopscene_007"), store().setting().fourthpsychicscallruby,
                                    rules::fourthMasterCallsLeft(player(), store())),
                text("common_000"));
}

// The offer is checked again here, because this runs after the player has answered a message. When
// ruby is short, the message names the difference: a cost of 100 with 60 in hand asks for 40 more.
void SoulShopRootLayer::callFourthMaster() {
    switch (rules::fourthMasterCallAllowed(player(), store(), batch())) {
        case rules::FourthMasterCall::NotOffered:
            return;
        case rules::FourthMasterCall::RubyShort:
            onViewPopup(
                PopupKind::RubyShort,
                support::formatText(text("common_004"), store().setting().fourthpsychicscallruby - player().ui.rb),
                text("common_154"));
            return;
        case rules::FourthMasterCall::Allowed:
            break;
    }
    rules::callFourthMaster(player(), store());
    if (status_) {
        status_->setLabelRuby();
    }
    // The three pieces are hidden at once, without waiting for the new batch;
    // refreshFourthMaster() decides about them again when it has arrived.
    nodes::show(buttons_.find(kFourthMasterTag), false);
    nodes::show(fourthPlate_, false);
    fourthText_->setVisible(false);
    requestBatch(1);
}

void SoulShopRootLayer::resetTimeEnd() {
    refreshFourthMaster();
}

// Both flags are set before the request goes out, which closes the Answer gate. The argument is 1
// when the batch is asked for through the fourth master and 0 otherwise.
void SoulShopRootLayer::requestBatch(int32_t fourthMasterCall) {
    ready_ = false;
    waiting_ = true;
    setBusy(true);
    post(kListTag, ItemNetwork{}.getRequesSoulList(fourthMasterCall));
}

// ---------------------------------------------------------------- summons

void SoulShopRootLayer::summonButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    summonReveal();
}

// Checks and carries out one summon. sequenceButtonTouched() comes here too when a summon is
// refused, so that both buttons give the same messages.
void SoulShopRootLayer::summonReveal() {
    // The price is read before the summon, while the batch still stands at the master who is about
    // to be paid.
    const int64_t price = rules::soulMasterPrice(store(), batch().cpsyno);
    switch (rules::soulSummonAllowed(player(), store(), batch())) {
        case rules::SoulSummonCheck::NeedsBatch:
            requestBatch(0);
            return;
        case rules::SoulSummonCheck::BadMaster:
            return;
        case rules::SoulSummonCheck::DiskFull:
            onViewPopup(PopupKind::DiskFull, text("soulshopscene_005"), text("common_000"));
            return;
        case rules::SoulSummonCheck::GoldShort: {
            // The wording depends on whether the player has reached the gold box function. Both
            // texts take the missing gold: a price of 500 with 320 in hand gives 180.
            const char* key = player().ui.ofn < store().functionOpen().goldbox ? "common_001" : "common_002";
            onViewPopup(PopupKind::GoldShort, support::formatText(text(key), price - player().ui.gd),
                        text("common_000"));
            return;
        }
        case rules::SoulSummonCheck::Allowed:
            break;
    }
    if (effectBusy_) {
        return;
    }
    // The tutorial hears of the call after the checks, so a refused summon does not move it on.
    tutorialEvent("SOULSHOP_CALL_BUTTON");
    // Taken before summonSoul(), since the effect belongs to the master who was current at the
    // touch. The idle sprite serves as the measure even though it is hidden at this moment.
    const eng::Vec2 masterCentre = getSpriteCenterPos(masters_[static_cast<size_t>(masterIndex_)][0].get());
    const rules::SoulSummonOutcome outcome = rules::summonSoul(player(), store(), batch());
    // The player's data has changed already, so the request reports the outcome instead of asking
    // for it. The answer needs no redraw of its own; a failed one closes the Answer gate in
    // onHttpRequestCompleted().
    postOptimistic(kSummonRequestTag, ItemNetwork{}.getRequesSoulSummon({.index = outcome.index,
                                                                         .itemNo = outcome.itemNo,
                                                                         .masterNo = outcome.masterNo,
                                                                         .droppedSoulStones = outcome.droppedSoulStones,
                                                                         .ownItemNo = outcome.ownItemNo}));
    if (outcome.droppedSoulStones != 0) {
        dropSoulStones(outcome.droppedSoulStones, {71, 80}, {118, 80}, true);
    }
    // Stays set until endUIEffect(), which keeps a second summon from starting in the middle of
    // this one.
    effectBusy_ = true;
    if (outcome.itemNo != 0) {
        setPlayEffect("soul_summon_success");
        effect_->successEffect(masterCentre, static_cast<int>(outcome.price));
        scheduleOnce(
            "soulshop.redraw", [this](float) { refreshAfterSummon(); }, 0.5);
        // The target is capped at the last cell, so a count that has reached the grid's size still
        // gives a valid position.
        flySoulIn(std::min(nextGrid_, rules::kSoulShopGrid - 1), outcome.itemNo);
    } else {
        setPlayEffect("soul_summon_fail");
        effect_->failedEffect(masterCentre, static_cast<int>(outcome.price));
        // A failed summon redraws almost at once, as no soul is flying; a successful one waits
        // half a second.
        scheduleOnce(
            "soulshop.redraw", [this](float) { refreshAfterSummon(); }, 0.04);
    }
    // The index moves on last. flySoulIn() has just used the old value to start the soul from the
    // master who gave it, and refreshAfterSummon() will show the new one.
    masterIndex_ = std::clamp(batch().cpsyno - 1, 0, rules::kSoulMasters - 1);
}

// Flies a new soul from the current master to its cell. Without a template row nothing is drawn,
// and nextGrid_ stays as it is.
void SoulShopRootLayer::flySoulIn(int position, int32_t itemNo) {
    const ItemTemplate* row = store().find<ItemTemplate>(itemNo);
    if (row == nullptr) {
        return;
    }
    levels_[static_cast<size_t>(position)] = 1;
    GridSoul& cell = grid_[static_cast<size_t>(position)];
    const eng::Vec2 from{kMasterNameX[static_cast<size_t>(masterIndex_)], 402};
    cell.background = addSprite(support::formatText("Item/soul_bg_%d.png", row->souldegree), {.at = from, .z = 3});
    cell.soul =
        addSprite(support::formatText("Item/soul_%d_%d.png", row->soultype1, row->soultype2), {.at = from, .z = 4});
    cell.ring = addSprite(support::formatText("Item/soul_rt_%d.png", row->souldegree), {.at = from, .z = 5});
    // The sprites are placed in design units, but a MoveTo works on the node's real position, so
    // its target is converted to window points.
    const eng::Vec2 to = getWindowPoint(gridAt(position));
    for (eng::Sprite* piece : {cell.background, cell.soul, cell.ring}) {
        // Easing changes the pace of the move and not its length, so the pieces arrive after 0.2
        // seconds, just when the landing step below is due.
        if (piece != nullptr) {
            piece->runAction(eng::EaseOut(eng::MoveTo::create(0.2, to), 1.5f));
        }
    }
    scheduleOnce(
        "soulshop.landed",
        [this, position](float) {
            GridSoul& landed = grid_[static_cast<size_t>(position)];
            if (landed.ring != nullptr) {
                landed.ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.5, -360)));
            }
            nodes::show(landed.plate, true);
            landed.level->setVisible(true);
            landed.level->setString("1");
            // The cell counts as filled from the landing on, and soulButtonTouched() ignores it
            // until then.
            ++nextGrid_;
        },
        0.2);
}

// Updates the stone total, then flies the icon and the number together. The total is read from the
// player's data, so the dropped stones must have been added before this is called.
void SoulShopRootLayer::dropSoulStones(int dropped, eng::Vec2 iconTo, eng::Vec2 countTo, bool move) {
    soulStones_->setString(std::to_string(player().ui.ssc));
    nodes::setString(dropCount_, support::formatText(".%d", dropped));
    const auto fly = [move](eng::Node* node, eng::Vec2 from, eng::Vec2 to) {
        if (node == nullptr) {
            return;
        }
        // An earlier flight ends by hiding the node, so one that is still running must be stopped
        // or it would hide the new flight halfway.
        node->stopAllActions();
        node->setPosition(getWindowPoint(from));
        node->setVisible(true);
        node->setOpacity(0);
        // Without movement a delay of the same 0.4 seconds takes its place, so the pieces stay
        // visible equally long either way.
        eng::RefPtr<eng::Action> travel = move ? eng::RefPtr<eng::Action>(eng::MoveTo::create(0.4, getWindowPoint(to)))
                                               : eng::RefPtr<eng::Action>(eng::DelayTime::create(0.4));
        node->runAction(eng::Sequence::create(
            {eng::Spawn::create({travel, eng::FadeIn::create(0.1)}), eng::CallFunc::create([node, from] {
                 node->setVisible(false);
                 node->setPosition(getWindowPoint(from));
             })}));
    };
    fly(dropIcon_, kDropIconAt, iconTo);
    fly(dropCount_, kDropCountAt, countTo);
}

void SoulShopRootLayer::endUIEffect(XBaseEffectUI* /*effect*/) {
    effectBusy_ = false;
}

// Asks the server to summon in sequence from the batch's present position. Unlike a single summon
// it changes nothing locally, so the screen is held until the answer has been shown.
void SoulShopRootLayer::sequenceButtonTouched(int /*tag*/) {
    if (!IsTouchEnable() || player().ui.mhlv < store().setting().summonsouldozenslevel) {
        return;
    }
    setPlayEffect("basic_button");
    switch (rules::soulSummonAllowed(player(), store(), batch())) {
        case rules::SoulSummonCheck::Allowed:
            break;
        case rules::SoulSummonCheck::NeedsBatch:
            requestBatch(0);
            return;
        default:
            summonReveal();  // the same refusals as a summon, none of which reveals anything
            return;
    }
    // Read after the check has returned Allowed; the entry at this index supplies both values sent
    // with the request.
    const auto at = static_cast<size_t>(batch().idx);
    waiting_ = true;
    ready_ = false;
    setBusy(true);
    post(kSequenceRequestTag,
         ItemNetwork{}.getRequesSoulSequnceSummon(batch().idx, batch().sins[at], batch().psynos[at]));
}

void SoulShopRootLayer::showSequenceResult() {
    // ready_ opens one gate while effectBusy_ closes another in the same call, so no touch gets in
    // between. effectBusy_ is not cleared again, because the scene is replaced at the end.
    ready_ = true;
    effectBusy_ = true;
    const auto rise = [](eng::Node* node) {
        if (node == nullptr) {
            return;
        }
        node->setOpacity(0);
        node->runAction(
            eng::Spawn::create({eng::MoveBy::create(0.7, ui::windowVector({0, -50})), eng::FadeIn::create(0.2)}));
    };
    // The atlas starts at ".", so "/" is the next cell and the digits follow it. The slash
    // therefore selects a picture in front of the number and is not shown as a slash.
    sequencePieces_[0] = addAtlasLabel(support::formatText("/%d", sequenceGold_), "Dungeon/combat_damage_number.png",
                                       20, 20, '.', {.at = {341, 303}, .z = 30});
    sequencePieces_[1] =
        addAtlasLabel("h", "Common/common_icon_small.png", 30, 30, kIconLetters[0], {.at = {328, 313}, .z = 30});
    sequencePieces_[2] = addSprite("Building/soul_shop_sequence_summon_text.png", {.at = {447, 280}, .z = 30});
    sequencePieces_[3] = addLabel(std::to_string(sequenceCount_), {.at = {398, 280}, .size = 22, .z = 31});
    for (eng::Node* piece : sequencePieces_) {
        rise(piece);
    }
    if (sequenceStones_ != 0) {
        dropSoulStones(sequenceStones_, {71, 80}, {118, 80}, true);
    }
    // The summary rises for 0.7 seconds and rests for 0.6. The rebuilt scene then draws the new
    // souls from the player's data, so none of them is added to the grid here.
    scheduleOnce(
        "soulshop.sequenceEnd", [this](float) { rebuild(); }, 0.7 + 0.6);
}

// ---------------------------------------------------------------- the grid, links and the top bar

void SoulShopRootLayer::soulButtonTouched(int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("item_click");
    const int position = tag - kFirstSoulTag;
    // The click is heard on an empty cell too. The position must lie below nextGrid_, so that the
    // soul has landed, and within slotDisks, which is indexed next.
    if (position < 0 || position >= nextGrid_ || position >= static_cast<int>(player().slotDisks.size())) {
        return;
    }
    absorber_ = SoulAbsorberRootLayer::create(&absorberEvents_, player().slotDisks[static_cast<size_t>(position)].on);
    if (absorber_) {
        addChild(absorber_, kPopupZ);
        // The rings stop while the window is open and need no restart, because absorberClosed()
        // rebuilds the scene.
        for (GridSoul& cell : grid_) {
            if (cell.ring != nullptr) {
                cell.ring->stopAllActions();
            }
        }
    }
}

// The window is removed and its pointer cleared first; the rebuild then reads grid and levels
// afresh, whatever was changed in the window.
void SoulShopRootLayer::absorberClosed() {
    if (absorber_) {
        absorber_->removeFromParent();
        absorber_ = nullptr;
    }
    rebuild();
}

void SoulShopRootLayer::explanationButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    leaving_ = true;
    // The shop is pushed on the stack so that closing the explanation comes back here. The second
    // value, 0, stands in the place of the greeting flag, so the greeting is not repeated.
    XBaseSceneManager::create()->stackPush(SCENEDATA::make(sceneNumber(Scene::SoulShop), {fromScene_, 0}));
    openScene(scenes::SoulExplanation{.grade = 1}, 0.5f);
}

void SoulShopRootLayer::heroButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    tutorialEvent("SOULSHOP_HEROMOVE_BUTTON");
    leaving_ = true;
    // When the soul equip scene is already on top of the stack, the shop returns to it instead of
    // opening another one over it.
    if (XBaseSceneManager::create()->getTopStackData().sceneNo() == sceneNumber(Scene::SoulEquip)) {
        sceneReplace();
        return;
    }
    openScene(scenes::SoulEquip{.originScene = 0, .heroNo = -1, .slotType = -1, .flag = true}, 0.5f);
}

void SoulShopRootLayer::sixSummonButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    leaving_ = true;
    openScene(scenes::SixDegreeSummonSoul{}, 0.2f);
}

void SoulShopRootLayer::characterInfoTouched(eng::Node* /*frame*/, int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    if (tag == XBaseCharacterInfo::kChargeTag) {
        leaving_ = true;
        sceneMoveBySceneNo(22, 0.2f);
    } else if (tag == XBaseCharacterInfo::kPortraitTag) {
        leaving_ = true;
        // The inventory starts with an empty stack, so the way back to the shop is dropped.
        XBaseSceneManager::create()->stackClear();
        openScene(scenes::Inventory{.originScene = 0, .heroNo = -1, .slotType = -1, .delayEntry = true});
    }
}

// ---------------------------------------------------------------- messages, touches, answers

void SoulShopRootLayer::onViewPopup(PopupKind kind, const std::string& message, const std::string& button) {
    popupKind_ = kind;
    // The kind is captured by value, so the answer acts on the message that was shown. DiskFull
    // and GoldShort have no branch: confirming them just closes the message.
    messages().show({.text = message, .button = button}, [this, kind](Messages::Answer answer) {
        // Cleared before the branches below, because callFourthMaster() can open the RubyShort
        // message, and clearing afterwards would wipe the new kind.
        popupKind_ = PopupKind::None;
        if (answer != Messages::Answer::Confirmed) {
            return;
        }
        if (kind == PopupKind::FourthCall) {
            callFourthMaster();
        } else if (kind == PopupKind::RubyShort) {
            leaving_ = true;
            sceneMoveBySceneNo(22, 0.2f);
        }
    });
}

// Ends the greeting: clearing greeting_ opens the Effect gate, and the tutorial marks hidden in
// initLoadData() come back.
void SoulShopRootLayer::greetingTouched() {
    greeting_ = false;
    if (cutIn_) {
        cutIn_->removeFromParent();
        cutIn_ = nullptr;
    }
    if (tutorial_) {
        tutorial_->setRotationVisible(true);
    }
}

void SoulShopRootLayer::tutorialEvent(std::string_view name) {
    if (tutorial_) {
        tutorial_->tutorialEventProcess(name);
    }
}

// leaving_ closes the gates until the new scene takes over. The greeting is off in that scene, so
// it does not play again after each window or sequence.
void SoulShopRootLayer::rebuild() {
    leaving_ = true;
    replaceScene(scene(scenes::SoulShop{.fromScene = 0, .flag = false}), 0.0f);
}

bool SoulShopRootLayer::onTouchBegan(const eng::Touch& touch) {
    // This comes before the gate check, since the greeting itself keeps a gate closed. The touch
    // is used up, so it does not also press a button under the greeting.
    if (greeting_) {
        greetingTouched();
        return true;
    }
    if (!IsTouchEnable()) {
        return true;  // taken and ignored
    }
    return XBaseLayer::onTouchBegan(touch);
}

void SoulShopRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        waiting_ = false;
        setBusy(false);
        const std::string& tag = ok.request().tag;
        ItemNetwork network;
        network.resposeDataPacketProcess(ok.json());
        if (tag == kListTag) {
            // waiting_ is off by now, but ready_ stays false for this half second, so the player
            // cannot summon before the new master and price are shown.
            scheduleOnce(
                "soulshop.batch",
                [this](float) {
                    masterIndex_ = std::clamp(batch().cpsyno - 1, 0, rules::kSoulMasters - 1);
                    setMasterIndex();
                    refreshFourthMaster();
                    ready_ = true;
                },
                0.5);
        } else if (tag == kSequenceRequestTag) {
            sequenceGold_ = network.getGoldSpent();
            sequenceCount_ = network.getResultCount();
            sequenceStones_ = network.getDroppedSoulStones();
            // The dropped stones are added here, and showSequenceResult() then shows the sum that
            // is already up to date.
            player().ui.ssc += sequenceStones_;
            if (status_) {
                status_->setLabelGold();
            }
            scheduleOnce(
                "soulshop.sequence", [this](float) { showSequenceResult(); }, 0.5);
        }
    });
    // On any other outcome ready_ stays false, which keeps the Answer gate closed. A resent
    // request still has its answer to come, so its flags are left alone.
    if (outcome != AnswerOutcome::Succeeded && outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored) {
        waiting_ = false;
        ready_ = false;  // only the error message can be used
    }
}

void SoulShopRootLayer::onEnterForeground() {
    if (status_) {
        status_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}

void SoulShopRootLayer::helpButtonTouched(int tag) {
    if (IsTouchEnable()) {
        XBaseLayer::helpButtonTouched(tag);
    }
}

void SoulShopRootLayer::closeButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    // The tutorial is told before the scene is given up, and leaving_ is set before the change so
    // that no further touch is taken.
    tutorialEvent("CLOSE_BUTTON");
    leaving_ = true;
    sceneReplace();
}
