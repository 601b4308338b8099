/*
 * Draws eight slots around a beast, each with an attribute type and value and possibly an item,
 * and offers the actions that suit the selected one. Opening a slot goes through a request: the
 * answer is kept in two members, written into the beast record half a second later, and shown by
 * an effect. Putting an item in or taking it out changes the record at once and posts the change
 * afterwards. The pictures of the slots are made only while the screen is built, so these paths
 * end by opening the same scene again at the selected slot. Until then the selected index ties
 * touches, answers and redraws together.
 */
#include "divinebeast/DivineThingsRootLayer.h"

#include <algorithm>

#include "Common/AnswerForms.h"
#include "Common/NodeUtil.h"
#include "Common/NumberUtil.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/DivineBeasts.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/DivineTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "divinebeast/DivineItemLook.h"
#include "divinebeast/DivineItemSelectPopup.h"
#include "divinebeast/DivineThingsChangePopup.h"
#include "engine/Scene.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/HeroNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

// Indexed by slot: 0 to 3 run down the left column, 4 to 7 down the right. The same index reads
// the type, value and item arrays of the beast record, so reordering these points would move slots
// away from their data.
constexpr std::array<eng::Vec2, kDivineItemSlots> kSlotAt{
    {{155, 137}, {142, 224}, {142, 313}, {155, 400}, {473, 137}, {486, 221}, {486, 313}, {473, 403}}};
constexpr float kButtonY = 418;
// The four buttons stand 129 apart at most; a little under their full width they keep clear of each other
// and of the screen's edge.
constexpr float kButtonScale = 0.9f;
constexpr int kSpinnerZ = 20;
constexpr int kEffectZ = 300;
constexpr int kPopupZ = 100;
// The tutorial's put-in step, where the picker starts on the best owned kind.
constexpr int kItemTutorialGroup = 29;
constexpr int kItemTutorialPutInStep = 7;
constexpr const char* kOpenEvent = "OPEN_DIVINE_ANIMAL_PROPERTY";
constexpr const char* kPutInEvent = "DIVINE_ANIMAL_ITEM_EQUIP_BUTTON";
constexpr const char* kAnswerTimer = "divineThingsAnswer";
constexpr const char* kFailTimer = "divineThingsFail";

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

}  // namespace

// A failed load gives a null scene instead of a half-built one, so the caller has to be ready for
// null.
eng::RefPtr<eng::Scene> DivineThingsRootLayer::scene(const scenes::DivineThings& args) {
    eng::RefPtr<DivineThingsRootLayer> layer = eng::makeRef<DivineThingsRootLayer>();
    return layer->initLoadData(args.beastNo, args.slotIndex) ? sceneWith(layer) : nullptr;
}

DivineThingsRootLayer::DivineThingsRootLayer()
    : DivineBeastFrameLayer({.scene = Scene::DivineThings,
                             .selectedTab = kThingsTab,
                             .dimsArrows = false,
                             .arrowsWaitForTutorial = true,
                             .tabGate = FrameKind::TabGate::Strengthen}),
      effectEnds_([this](const std::string& section) { effectEnded(section); }),
      itemPickerEvents_([this](const PopupResult& result) { itemPicked(result); }),
      rerollEvents_([this](const PopupResult&) { rerollClosed(); }) {}

// Only a popup that is still open is detached here. The closing handlers set these pointers to
// null, so one that was closed earlier is skipped.
DivineThingsRootLayer::~DivineThingsRootLayer() {
    if (itemPicker_) {
        itemPicker_->detachTouch();
    }
    if (reroll_) {
        reroll_->detachTouch();
    }
}

// The order matters: the frame comes first because nothing else is built if it fails, the slots
// and buttons must exist before the selection is placed and the buttons are switched, and the
// tutorial starts last.
bool DivineThingsRootLayer::initLoadData(int32_t beastNo, int slot) {
    if (!buildFrame(beastNo)) {
        return false;
    }
    AnswerPolicy policy = ladder::formC();
    // An opening or reroll that names no new attribute could not be applied: a server failure.
    policy.requiredKeys = {{kRequestSlotOpen, "pt"}, {kRequestChange, "pt"}};
    answers().setPolicy(policy);
    ready_ = true;

    name_ = addLabel("", {.at = {665, 94}, .size = 16, .z = 2});
    value_ = addLabel("", {.at = {671, 141}, .size = 16, .z = 2});
    itemLine_ = addLabel("", {.at = {671, 162}, .size = 15, .z = 2});
    countLine_ = addLabel("", {.at = {671, 202}, .size = 15, .z = 2});
    buildSlots();
    buttons_.add("Heaven/divine_animal_make_button.png", {.at = {317, 424}, .z = 2, .tag = kFactoryTag},
                 [this](int tag) { factoryTouched(tag); });
    hammer_ = addSprite("Heaven/heaven_hammer_bg.png", {.at = {342, 391}, .z = 3});
    // The hammer shows as soon as one kind can be made. Once makeable is true, the short circuit
    // skips the count for the remaining kinds.
    bool makeable = false;
    for (int kind = 0; kind < rules::kDivineItemKinds; ++kind) {
        makeable = makeable || rules::divineItemMakeCount(player(), *ex_pTemplateData, kind) > 0;
    }
    nodes::show(hammer_, makeable);
    buildButtons();
    spinner_.build(*this, kSpinnerZ);
    // The effect waits hidden at the first slot and is moved to the selected one just before it
    // plays.
    effect_ =
        addAnimation(DIVINETHINGS_EFFECT_ANI, &effectEnds_, {.at = kSlotAt[0], .z = kEffectZ}, {.visible = false});

    // The index comes from the scene arguments and is used on arrays of eight from here on, so it
    // is forced into range: -1 becomes 0 and 9 becomes 7.
    selected_ = std::clamp(slot, 0, kDivineItemSlots - 1);
    nodes::placeAt(selection_, kSlotAt[static_cast<size_t>(selected_)]);
    slotTouchedButtonSetting();
    setRightText();

    // The tutorial gets the sprites of both buttons before it starts, so that its steps can refer
    // to them.
    if (ButtonSet::Button* open = buttons_.find(kOpenTag)) {
        tutorial()->addTutorialObject(kOpenEvent, *open->sprite());
    }
    if (ButtonSet::Button* putIn = buttons_.find(kPutInTag)) {
        tutorial()->addTutorialObject(kPutInEvent, *putIn->sprite());
    }
    startTutorial();
    return true;
}

// The reroll popup first, then the item picker; the frame closes the hero picker after them.
bool DivineThingsRootLayer::closeOwnPopupByBackKey() {
    if (reroll_) {
        reroll_->closeButtonTouched(kBackKeyTag);
        return true;
    }
    if (itemPicker_) {
        itemPicker_->closeButtonTouched(kBackKeyTag);
        return true;
    }
    return false;
}

// Looked up anew on each call and null when the player has no such beast, so callers check the
// result before they use it.
xOwnDivineBeastData* DivineThingsRootLayer::beast() const {
    return player().getDivineBeastOwnBeastNo(beastNo());
}

int DivineThingsRootLayer::tier() const {
    return rules::slotTier(player().ui.lchdn);
}

// ---------------------------------------------------------------- building

void DivineThingsRootLayer::buildSlots() {
    // A type of 0 means the slot is unopened, and an item kind of 0 means that it is empty. The
    // item's icon wins over the attribute's: type 3 with kind 0 shows Skill/da_ability_3_b.png,
    // while type 3 with kind 2 shows the icon of item 2.
    const xOwnDivineBeastData* shown = beast();
    for (int i = 0; i < kDivineItemSlots; ++i) {
        const eng::Vec2 at = kSlotAt[static_cast<size_t>(i)];
        Slot& slot = slots_[static_cast<size_t>(i)];
        // The slot index travels in the tag: slot 5 gets tag 35, and slotTouched subtracts the
        // base again.
        if (ButtonSet::Button* window =
                buttons_.add("Heaven/divineselect_popup_select_window.png",
                             {.at = at, .z = 2, .tag = kSlotTagBase + i, .scale = 0.8f, .looks = 1, .sound = ""},
                             [this](int tag) { slotTouched(tag); })) {
            slot.window = window->sprite();
        }
        // The lock lies beneath the icon, so only an unopened slot shows it.
        addSprite("Hero/soul_lock.png", {.at = at, .z = 3});
        const int32_t type = shown != nullptr ? shown->propType[static_cast<size_t>(i)] : 0;
        const int32_t kind = shown != nullptr ? shown->di[static_cast<size_t>(i)] : 0;
        if (type != 0) {
            slot.icon =
                addSprite(kind != 0 ? divineitems::icon(kind) : support::formatText("Skill/da_ability_%d_b.png", type),
                          {.at = at, .z = 4, .scale = 0.8f});
        } else {
            slot.marker = addSprite("Heaven/divine_animal_open.png", {.at = {at.x + 24, at.y - 24}, .z = 5});
            // Each unopened slot gets a marker, but it is visible only where the current tier
            // allows opening. An opened slot keeps a null marker, and an unopened one a null icon.
            nodes::show(slot.marker, rules::slotOpenable(i, tier()));
        }
    }
    selection_ = addSprite("Common/common_top_menu_select.png", {.at = kSlotAt[0], .z = 6});
}

void DivineThingsRootLayer::buildButtons() {
    struct Entry {
        int tag;
        float x;
        const char* label;
        void (DivineThingsRootLayer::*handler)(int);
    };
    // Put in and take out share x 606 because slotTouchedButtonSetting never shows both. The
    // position of an entry is also its index in buttonLabels_, so this order must match the list
    // there.
    const std::array<Entry, 4> entries{
        {{kOpenTag, 671, "divinethingslayer_000", &DivineThingsRootLayer::slotOpenTouched},
         {kPutInTag, 606, "divinethingslayer_001", &DivineThingsRootLayer::animalEquipTouched},
         {kTakeOutTag, 606, "divinethingslayer_002", &DivineThingsRootLayer::animalUnEquipTouched},
         {kRerollTag, 735, "divinethingslayer_003", &DivineThingsRootLayer::rerollTouched}}};
    for (size_t n = 0; n < entries.size(); ++n) {
        const Entry& entry = entries[n];
        // The handler is copied into the lambda because entries is a local array that is gone by
        // the time a button is touched.
        buttons_.add("Common/common_button.png",
                     {.at = {entry.x, kButtonY}, .z = 2, .tag = entry.tag, .scale = kButtonScale},
                     [this, handler = entry.handler](int tag) { (this->*handler)(tag); });
        buttonLabels_[n] = addLabel(text(entry.label), {.at = {entry.x, kButtonY}, .size = 16, .z = 3});
    }
}

// ---------------------------------------------------------------- the selected slot

void DivineThingsRootLayer::slotTouched(int tag) {
    // While the tutorial's rotation is visible the selection stays put, so a guided step keeps
    // acting on the slot it began with.
    if (tutorial()->getRotationVisible()) {
        return;
    }
    selected_ = tag - kSlotTagBase;
    nodes::placeAt(selection_, kSlotAt[static_cast<size_t>(selected_)]);
    slotTouchedButtonSetting();
    setRightText();
}

// Works out what the selected slot allows. Locked shows no button, openable shows only open,
// opened and empty shows put in and reroll, and a slot with an item shows take out and reroll.
void DivineThingsRootLayer::slotTouchedButtonSetting() {
    const xOwnDivineBeastData* shown = beast();
    const bool opened = shown != nullptr && shown->propType[static_cast<size_t>(selected_)] != 0;
    const bool holds = opened && shown->di[static_cast<size_t>(selected_)] != 0;
    const bool openable = !opened && rules::slotOpenable(selected_, tier());
    // Same order as the entries in buildButtons, since the labels are found by position while the
    // buttons are found by tag.
    const std::array<std::pair<int, bool>, 4> shownButtons{
        {{kOpenTag, openable}, {kPutInTag, opened && !holds}, {kTakeOutTag, holds}, {kRerollTag, opened}}};
    for (size_t n = 0; n < shownButtons.size(); ++n) {
        nodes::show(buttons_.find(shownButtons[n].first), shownButtons[n].second);
        nodes::show(buttonLabels_[n], shownButtons[n].second);
    }
}

void DivineThingsRootLayer::setRightText() {
    const xOwnDivineBeastData* shown = beast();
    const size_t slot = static_cast<size_t>(selected_);
    const int32_t type = shown != nullptr ? shown->propType[slot] : 0;
    // A missing beast is treated as type 0 too, so the code after this branch can use the record
    // without another check.
    if (type == 0) {
        name_->setString(text("divinethingslayer_004"));
        // With tier 3, index 5 is above the tier and shows the locked text with the number 4,
        // while index 3 shows the plain text for an unopened slot.
        value_->setString(selected_ > tier() ? support::formatText(text("divinethingslayer_006"), selected_ - 1)
                                             : text("divinethingslayer_005"));
        name_->setColor(eng::Color3B::kWhite);
        value_->setColor(eng::Color3B::kWhite);
        itemLine_->setString("");
        countLine_->setString("");
        return;
    }
    const int32_t value = shown->propValue[slot];
    const eng::Color3B colour = getDivineColor(value, type);
    name_->setString(text(attributeNameKey(type)));
    value_->setString(support::formatText(text("divinethingslayer_010"), value));
    name_->setColor(colour);
    value_->setColor(colour);
    const int32_t kind = shown->di[slot];
    if (kind != 0) {
        const DivineItemTemplate* row = ex_pTemplateData->find<DivineItemTemplate>(kind);
        const int32_t degree = row != nullptr ? row->degree : 0;
        // The item multiplies the attribute: a value of 12 with degree 3 prints 36 and 3. A kind
        // without a template row counts as degree 0.
        itemLine_->setString(support::formatText(text("divinethingslayer_007"), degree * value, degree));
        countLine_->setString(support::formatText(text("divinethingslayer_008"), kind));
    } else {
        itemLine_->setString("");
        countLine_->setString(support::formatText(text("divinethingslayer_009"), rules::freeSlotItems(player())));
    }
}

// The colour depends on where the value lies between the beast's own minimum and maximum for that
// type, so the same value can look different on another beast. Both bounds are 0 when the beast
// has no template row.
eng::Color3B DivineThingsRootLayer::getDivineColor(int32_t value, int32_t type) const {
    return percentageColor(static_cast<float>(value), static_cast<float>(getAttributeMin(type)),
                           static_cast<float>(getAttributeMax(type)));
}

int32_t DivineThingsRootLayer::getAttributeMin(int32_t type) const {
    const DivineBeastTemplate* row = ex_pTemplateData->find<DivineBeastTemplate>(beastNo());
    return row != nullptr ? rules::attributeMin(*row, type) : 0;
}

int32_t DivineThingsRootLayer::getAttributeMax(int32_t type) const {
    const DivineBeastTemplate* row = ex_pTemplateData->find<DivineBeastTemplate>(beastNo());
    return row != nullptr ? rules::attributeMax(*row, type) : 0;
}

// ---------------------------------------------------------------- opening a slot

void DivineThingsRootLayer::slotOpenTouched(int) {
    // The rule is asked again here with the player and the record, whereas the button's visibility
    // rests on slot and tier alone.
    const xOwnDivineBeastData* shown = beast();
    if (shown == nullptr || !rules::canOpenSlot(player(), *shown, selected_)) {
        return;
    }
    tutorial()->tutorialEventProcess(kOpenEvent);
    tutorial()->setRotationVisible(false);
    // Cleared before the spinner starts, because the spinner is handed a test of this flag. It
    // also makes isScreenBusy true while the answer is awaited.
    ready_ = false;
    spinner_.start(kSlotAt[static_cast<size_t>(selected_)], [this] { return ready_; });
    // Slots are numbered from 1 in requests, so index 0 is sent as 1.
    post(kRequestSlotOpen, HeroNetwork{}.getRequestBeastAttributeOpen(beastNo(), selected_ + 1));
}

// The answer's type and value go into members because the timers use them only after the delay,
// when the packet is no longer at hand. The request tag picks the follow-up, and an answer to an
// item change matches neither branch, so it starts no timer.
void DivineThingsRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        HeroNetwork network;
        network.resposeDataPacketProcess(answer.json());
        answeredType_ = network.getAttributeType();
        answeredValue_ = network.getAttributeValue();
        const std::string& tag = answer.request().tag;
        if (tag == kRequestSlotOpen) {
            scheduleOnce(
                kAnswerTimer, [this](float) { refreshReceiveDataUISetting(); }, kAnswerDelay);
        } else if (tag == kRequestChange) {
            scheduleOnce(
                kAnswerTimer, [this](float) { refreshReceiveDataAttibuteChangeUISetting(); }, kAnswerDelay);
        }
    });
    // These three outcomes lock the screen whichever request failed, including an item change that
    // is already applied locally.
    if (outcome == AnswerOutcome::TransportFailure || outcome == AnswerOutcome::ServerFailure ||
        outcome == AnswerOutcome::SessionExpired) {
        scheduleOnce(
            kFailTimer, [this](float) { receiveDataFail(); }, kAnswerDelay);
    }
}

// The record is updated first, since the scene opened after the effect draws its slots from it.
void DivineThingsRootLayer::refreshReceiveDataUISetting() {
    if (xOwnDivineBeastData* shown = beast()) {
        shown->propType[static_cast<size_t>(selected_)] = answeredType_;
        shown->propValue[static_cast<size_t>(selected_)] = answeredValue_;
    }
    // Set before ready_ turns true, so isScreenBusy has no gap between the wait for the answer and
    // the effect.
    effectPlaying_ = true;
    nodes::placeAt(effect_.get(), kSlotAt[static_cast<size_t>(selected_)]);
    effect_->setVisible(true);
    effect_->play(DIVINETHINGS_EFFECT_PLAY2_TAG);
    ready_ = true;
}

// Sections other than the one started here are ignored. When it ends, the scene is opened again
// and the slot appears with its new attribute.
void DivineThingsRootLayer::effectEnded(const std::string& section) {
    if (section != DIVINETHINGS_EFFECT_PLAY2_TAG) {
        return;
    }
    effect_->pause();
    effect_->setVisible(false);
    reopenAt(selected_);
}

// The record is written before the popup is told, because the popup expects the new attribute to
// be there already. The slot behind it is redrawn only when the popup closes.
void DivineThingsRootLayer::refreshReceiveDataAttibuteChangeUISetting() {
    if (xOwnDivineBeastData* shown = beast()) {
        shown->propType[static_cast<size_t>(selected_)] = answeredType_;
        shown->propValue[static_cast<size_t>(selected_)] = answeredValue_;
    }
    if (reroll_) {
        reroll_->receiveData(answeredType_, answeredValue_);
    }
    ready_ = true;
}

// After an opening the flag is already false and simply stays so. A reroll does not clear it
// beforehand, so for a reroll the lock begins here.
void DivineThingsRootLayer::receiveDataFail() {
    // The screen stays locked until the error message takes the player to the update gate.
    ready_ = false;
}

// ---------------------------------------------------------------- items

void DivineThingsRootLayer::animalEquipTouched(int) {
    // Kind 0 means that the picker gets no starting kind. In the tutorial the search runs from the
    // highest kind down and stops at the first one in stock: with kinds 2 and 5 owned it starts on
    // 5.
    int kind = 0;
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    const bool tutorialPutIn = (step != nullptr && step->eventcode == kPutInEvent) ||
                               (XBaseTutorialUI::currentGroup() == kItemTutorialGroup &&
                                XBaseTutorialUI::currentStep() == kItemTutorialPutInStep);
    if (tutorialPutIn) {
        for (int k = rules::kHighestDivineItem; k >= 1; --k) {
            if (player().divineItemStock[static_cast<size_t>(k)] >= 1) {
                kind = k;
                break;
            }
        }
    }
    // Reported only after the current step has been read above, because handling the event may
    // move the tutorial on.
    tutorial()->tutorialEventProcess(kPutInEvent);
    itemPicker_ = DivineItemSelectPopup::create(&itemPickerEvents_, DivineItemSelectPopup::kEquip, kind);
    if (itemPicker_) {
        // The gate closes only when there is a picker, since itemPicked is what opens it again.
        // Closing it after a failed create would leave the screen shut.
        gates_.close(InputGate::Window);
        addChild(itemPicker_, kPopupZ);
    }
}

// The gate and the picker are dealt with for every result, also when nothing was chosen. Only then
// is the code judged.
void DivineThingsRootLayer::itemPicked(const PopupResult& result) {
    gates_.open(InputGate::Window);
    if (itemPicker_) {
        itemPicker_->removeFromParent();
        itemPicker_ = nullptr;
    }
    const int kind = result.code;
    xOwnDivineBeastData* shown = beast();
    // The range is checked before the kind is used as an index into the stock, so the order of
    // these conditions matters.
    if (shown == nullptr || kind <= 0 || kind > rules::kHighestDivineItem ||
        player().divineItemStock[static_cast<size_t>(kind)] == 0) {
        return;
    }
    // Read before the item is placed, because the request must name the kind that was there.
    // Swapping item 3 for item 5 at index 2 sends slot 3, previous kind 3 and new kind 5.
    const int32_t held = shown->di[static_cast<size_t>(selected_)];
    if (!rules::placeDivineItem(player(), *shown, selected_, kind)) {
        return;
    }
    postOptimistic(kRequestThingsEquip,
                   HeroNetwork{}.getRequestThingsEquip(
                       {.ownBeastNo = beastNo(), .slot = selected_ + 1, .previousKind = held, .newKind = kind}));
    // Does not wait for the answer: the record already holds the change, so the new scene shows it
    // at once.
    reopenAt(selected_);
}

void DivineThingsRootLayer::animalUnEquipTouched(int) {
    xOwnDivineBeastData* shown = beast();
    if (shown == nullptr) {
        return;
    }
    // Taking out is placing kind 0. The kind held so far is saved first, as the request still
    // needs it.
    const int32_t held = shown->di[static_cast<size_t>(selected_)];
    rules::placeDivineItem(player(), *shown, selected_, 0);
    postOptimistic(kRequestThingsEquip,
                   HeroNetwork{}.getRequestThingsEquip(
                       {.ownBeastNo = beastNo(), .slot = selected_ + 1, .previousKind = held, .newKind = 0}));
    reopenAt(selected_);
}

// ---------------------------------------------------------------- the reroll, the factory, moving on

void DivineThingsRootLayer::rerollTouched(int) {
    if (tutorial()->getRotationVisible()) {
        return;
    }
    // The popup gets this screen as well as the listener, because its request, its answer and the
    // way to the ruby shop run through the screen.
    reroll_ = DivineThingsChangePopup::create(&rerollEvents_, this, beastNo(), selected_);
    if (reroll_) {
        gates_.close(InputGate::Window);
        addChild(reroll_, kPopupZ);
    }
}

void DivineThingsRootLayer::rerollClosed() {
    gates_.open(InputGate::Window);
    if (reroll_) {
        reroll_->removeFromParent();
        reroll_ = nullptr;
    }
    // Reopens whatever the result was, since one or more rerolls may have changed the record while
    // the popup was open.
    reopenAt(selected_);
}

void DivineThingsRootLayer::openRubyShop() {
    openScene(scenes::RubyCharge{.fromScene = 0, .luckyTicket = false, .giftKind = -1}, 0.2f);
}

void DivineThingsRootLayer::factoryTouched(int) {
    openScene(scenes::DivineItemMake{.fromScene = 81}, 0.2f);
}

// Keeps the beast and the slot and passes 0 where the shop and the factory pass 0.2, so the redraw
// has no fade.
void DivineThingsRootLayer::reopenAt(int slot) {
    openScene(scenes::DivineThings{.fromScene = 81, .beastNo = beastNo(), .slotIndex = slot}, 0);
}

// Another beast starts at its first slot, as the current selection belongs to the beast being
// left.
void DivineThingsRootLayer::reopenFor(int32_t beastNo) {
    openScene(scenes::DivineThings{.fromScene = 81, .beastNo = beastNo, .slotIndex = 0}, 0);
}

// The three conditions overlap on purpose: waiting for an answer, the spinner still on show, and
// the opening effect that runs until the scene is replaced.
bool DivineThingsRootLayer::isScreenBusy() const {
    return !ready_ || spinner_.isShown() || effectPlaying_;
}
