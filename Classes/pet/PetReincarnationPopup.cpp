/*
 * Carries one reroll from the tap to the redrawn pet. A confirmed question leads to the checks,
 * the local payment and the request; the answer replaces the owned pet and starts the awakening
 * effect, and the end of that effect redraws slots, panels and lock marks. Four flags, the open
 * message and the spend icon's animation feed the input gates, so no step reopens touches by hand.
 * The pet is looked up by ownPetNo_ at each step instead of being kept as a pointer, because an
 * answer may change both the record and its number.
 */
#include "pet/PetReincarnationPopup.h"

#include "Common/AnswerForms.h"
#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/XBaseLayer.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/popups/XBaseProgressCircleLayer.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "data/rules/Pets.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/HeroNetwork.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "pet/PetStimulantEffectLayer.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Vec2 kPetPoint{239, 238};
constexpr std::array<eng::Vec2, PetReincarnationPopup::kProperties> kSlotPoints{{{238, 85}, {95, 239}, {379, 237}}};
constexpr eng::Vec2 kPricePoint{607, 330};
constexpr int kSpendIcon = 5;
constexpr int kMessageZ = 101;
constexpr const char* kProgressTimer = "reincarnation.progress";

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

}  // namespace

eng::RefPtr<PetReincarnationPopup> PetReincarnationPopup::create(XBasePopupDelegate* delegate, int ownPetNo) {
    eng::RefPtr<PetReincarnationPopup> popup = eng::makeRef<PetReincarnationPopup>();
    return popup->init(delegate, ownPetNo) ? popup : nullptr;
}

PetReincarnationPopup::PetReincarnationPopup()
    : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}),
      messages_(*this),
      answers_(*this, ladder::formA()) {
    AnswerPolicy policy = ladder::formA();
    // A success without the pet's record could not be applied: it counts as a server failure.
    policy.requiredKeys = {{kRequestTag, "pet"}};
    answers_.setPolicy(policy);
    // The gates are conditions over the popup's state, so code that changes a flag need not touch
    // them. spend_ is tested because it stays null until initPrice has run, and also afterwards if
    // its creation gave nothing.
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Answer, [this] { return waiting_ || busyShown_; });
    gates_.closeWhile(InputGate::Effect, [this] { return changeRunning_ || (spend_ && spend_->isAnimating()); });
    gates_.closeWhile(InputGate::Leaving, [this] { return leaving_; });
}

PetReincarnationPopup::~PetReincarnationPopup() = default;

bool PetReincarnationPopup::init(XBasePopupDelegate* delegate, int ownPetNo) {
    // A pet the player does not own is refused before anything is built, and create then returns
    // null, which the caller has to expect.
    if (player().getOwnPetAtOwnPetNo(ownPetNo) == nullptr) {
        return false;
    }
    delegate_ = delegate;
    ownPetNo_ = ownPetNo;
    setTouchEnabled(true, kTouchPriority, true);

    if (eng::Sprite* dimmer =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        // The backdrop's picture is a tenth of the screen each way.
        dimmer->setScaleX(ui::nodeScale(8));
        dimmer->setScaleY(ui::nodeScale(4.8f));
    }
    ui::addSprite(*this, "Building/pet_reincarnation_bg.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    ui::addLabel(*this, text("petreincarnationpopup_000"), {.at = {605, 93}, .size = 17});
    holdText_ = ui::addLabel(*this, "", {.at = {607, 152}, .size = 16, .anchor = ui::kTop, .box = {300, 0}});
    buttons_.add("Common/common_close_button.png", {.at = {730, 60}, .anchor = ui::kTopLeft, .z = 1, .tag = kCloseTag},
                 [this](int tag) { closeButtonTouched(tag); });
    buttons_.add("Common/common_button.png", {.at = {607, 373}, .z = 1, .tag = kReincarnationTag},
                 [this](int tag) { reincarnationButtonTouched(tag); });
    ui::addLabel(*this, text("petreincarnationpopup_001"), {.at = {607, 373}, .size = 15, .z = 2});
    initPropLockButtonSprite();
    initPrice();
    initPetProperty();
    // Built hidden and paused; startChangeAnimation brings it out. Both animations report to this
    // popup, and the id tells OnAnimSectionEnd which of them has finished a section.
    awakening_ = ui::addAnimation(*this, "UIAnimation/awakening_effect.sam", this, {.at = kPetPoint, .z = 1},
                                  {.id = kAwakeningId, .visible = false});
    awakening_->pause();
    progress_ = XBaseProgressCircleLayer::create(kPetPoint);
    addChild(progress_, 99);
    rangePanel_ = PetStimulantRangeLayer::create({607, 230});
    // Both panels stay hidden until refreshPetProperty has found the pet and filled their labels.
    rangePanel_->setAllLabelVisiaible(false);
    addChild(rangePanel_, 2);
    effectPanel_ = PetStimulantEffectLayer::create({238, 340});
    effectPanel_->setAllLabelVisiaible(false);
    addChild(effectPanel_, 2);
    // The two refreshes come last: they write to the labels, slots and panels made above, most of
    // them without a null test.
    refreshPetProperty();
    refreshHoldState();
    return true;
}

void PetReincarnationPopup::initPropLockButtonSprite() {
    // The right half is the check mark, shown exactly while hold is on.
    if (ButtonSet::Button* hold = hold_.add("Building/pet_prop_hold_button.png", {.at = {507, 373}, .z = 1},
                                            [this](int tag) { propLockButtonTouched(tag); })) {
        // Restores the remembered choice; a device that has never stored one reads 0, which leaves
        // the mark off.
        nodes::show(hold->pressedSprite(), eng::Settings::shared().getInt(kHoldSetting, 0) != 0);
    }
}

// Leaves the price label empty, since the amount depends on the hold and refreshHoldState writes
// it. The spend icon is kept ready but hidden until a request goes out.
void PetReincarnationPopup::initPrice() {
    ui::addAtlasLabel(*this, "f", "Common/common_icon_small.png", 30, 30, 'a', {.at = {577, 330}, .z = 2});
    price_ = ui::addLabel(*this, "", {.at = {612, 330}, .size = 14, .z = 2});
    spend_ = XBaseTakeIconLabelLayer::create(nullptr, kSpendIcon, -1);
    if (spend_) {
        spend_->setVisible(false);
        addChild(spend_, 100);
    }
}

void PetReincarnationPopup::initPetProperty() {
    glow_ = ui::addAnimation(*this, "UIAnimation/pet_shinecolor.sam", this, {.at = kPetPoint},
                             {.id = kGlowId, .visible = false});
    glow_->pause();
    const xOwnPet* pet = player().getOwnPetAtOwnPetNo(ownPetNo_);
    // The table row is found by the number derived from the owned pet's number, not by the owned
    // number itself. init has checked the pet already, so the null test here is only a second
    // guard.
    const PetInfoTemplate* kind =
        pet ? ex_pTemplateData->find<PetInfoTemplate>(numbering::ownPetPetNo(pet->opn)) : nullptr;
    picture_ = ui::addSprite(*this, kind ? support::formatText("Pet/%s_large.png", kind->imgpath) : std::string(),
                             {.at = kPetPoint, .z = 1});
    // Every slot gets its icon, name, value and lock once, whatever the pet has; the refreshes
    // later only change and show or hide them. The name sits 40 and the value 60 below the slot's
    // point, so slot 0 at y 85 has them at 125 and 145.
    for (int k = 0; k < kProperties; ++k) {
        Slot& slot = slots_[static_cast<size_t>(k)];
        slot.at = kSlotPoints[static_cast<size_t>(k)];
        slot.icon = ui::addSprite(*this, "Skill/ability_1.png", {.at = slot.at, .z = 1});
        slot.name = ui::addLabel(*this, "", {.at = {slot.at.x, slot.at.y + 40}, .size = 15, .z = 1});
        slot.value = ui::addLabel(*this, "", {.at = {slot.at.x, slot.at.y + 60}, .size = 17, .z = 1});
        slot.lock = ui::addSprite(*this, "Hero/refine_attribute_lock.png", {.at = slot.at, .z = 2});
        nodes::show(slot.lock, false);
    }
}

// The tick box is the one source of the mode: the text, the price, the lock marks and the question
// all read it through here.
bool PetReincarnationPopup::isPropLock() const {
    return hold_.isTicked();
}

void PetReincarnationPopup::refreshHoldState() {
    const bool hold = isPropLock();
    holdText_->setString(text(hold ? "petreincarnationpopup_002" : "petreincarnationpopup_003"));
    price_->setString(support::formatText("%d", rules::reincarnationPrice(hold, *ex_pTemplateData).amount));
    const xOwnPet* pet = player().getOwnPetAtOwnPetNo(ownPetNo_);
    // Without the pet all three types count as 0, so no lock is shown and the text and price still
    // follow the hold. With types 3, 0 and 7 and the hold on, the first and third slots are
    // marked.
    const int32_t types[kProperties] = {pet ? pet->p1t : 0, pet ? pet->p2t : 0, pet ? pet->p3t : 0};
    for (int k = 0; k < kProperties; ++k) {
        nodes::show(slots_[static_cast<size_t>(k)].lock, hold && types[k] > 0);
    }
}

// Redraws everything that depends on the pet's record. If the pet is not found, the old picture
// and texts stay as they are.
void PetReincarnationPopup::refreshPetProperty() {
    const xOwnPet* pet = player().getOwnPetAtOwnPetNo(ownPetNo_);
    if (pet == nullptr) {
        return;
    }
    if (const PetInfoTemplate* kind = ex_pTemplateData->find<PetInfoTemplate>(numbering::ownPetPetNo(pet->opn))) {
        if (picture_ != nullptr) {
            picture_->setTexture(support::formatText("Pet/%s_large.png", kind->imgpath));
        }
    }
    // The pet's state names the glow section to play; an empty name means no glow. The node is
    // paused as well as hidden, so it does not run unseen.
    const std::string section = pet->getEffectPlaySectionName();
    if (section.empty()) {
        glow_->setVisible(false);
        glow_->pause();
    } else {
        glow_->setVisible(true);
        glow_->resume();
        glow_->play(section);
    }
    const int32_t types[kProperties] = {pet->p1t, pet->p2t, pet->p3t};
    for (int k = 0; k < kProperties; ++k) {
        const Slot& slot = slots_[static_cast<size_t>(k)];
        const int32_t type = types[k];
        // A type below 1 marks a slot without a property; its three nodes are hidden and its old
        // texts stay behind unseen.
        const bool shown = type >= 1;
        nodes::show(slot.icon, shown);
        nodes::show(slot.name, shown);
        nodes::show(slot.value, shown);
        if (!shown) {
            continue;
        }
        if (slot.icon != nullptr) {
            slot.icon->setTexture(support::formatText("Skill/ability_%d.png", type));
        }
        slot.name->setString(text(attributeNameKey(type)));
        // Slots count from 0 here but the lookup counts from 1, so k = 2 asks for the third
        // property.
        slot.value->setString(support::formatText("+%d", player().getPetInfoValueByOwnPetNo(pet->opn, type, k + 1)));
    }
    // The panels look the pet up again by its number. The 1 asks the range panel for the pet's
    // current stimulant level instead of the next one.
    effectPanel_->setAllLabelVisiaible(true);
    effectPanel_->refreshLabel(pet->opn);
    rangePanel_->setAllLabelVisiaible(true);
    rangePanel_->refreshLabel(pet->opn, 1);
}

// Touches are cut before the delegate is told, so that none reaches the popup while it is being
// closed.
void PetReincarnationPopup::closeButtonTouched(int) {
    detachTouch();
    if (delegate_ != nullptr) {
        delegate_->endClosePop(this, {});
    }
}

bool PetReincarnationPopup::backKeyCallback() {
    if (messages_.isOpen()) {
        messages_.closeByBackKey();
        return false;
    }
    return IsTouchEnable();
}

// The refresh is handed over as a callback because the text, the price and the lock marks all
// follow the tick and must change together.
void PetReincarnationPopup::propLockButtonTouched(int) {
    hold_.tap(messages_, {.text = text("petreincarnationpopup_004"), .button = text("common_000"), .z = kMessageZ},
              [this] { refreshHoldState(); });
}

// The hold is read once and copied into the continuation, so the mode the question describes is
// also the mode that is priced and requested. An answer other than Confirmed changes nothing.
void PetReincarnationPopup::reincarnationButtonTouched(int) {
    const bool hold = isPropLock();
    messages_.show({.text = support::formatText(text(hold ? "petreincarnationpopup_005" : "petreincarnationpopup_006"),
                                                player().ui.rb),
                    .button = text("petupbringingrootlayer_013"),
                    .z = kMessageZ},
                   [this, hold](Messages::Answer answer) {
                       if (answer == Messages::Answer::Confirmed) {
                           reincarnationConfirmed(hold);
                       }
                   });
}

// The order is fixed: the pet is checked first, then the balance, and only then is the ruby taken
// and the request sent. The check is repeated here because the question has been open in between;
// a pet that no longer qualifies ends the attempt silently.
void PetReincarnationPopup::reincarnationConfirmed(bool hold) {
    const xOwnPet* pet = player().getOwnPetAtOwnPetNo(ownPetNo_);
    if (pet == nullptr || !rules::canReincarnate(*pet)) {
        return;
    }
    const rules::Price price = rules::reincarnationPrice(hold, *ex_pTemplateData);
    if (const auto lack = rules::shortage(player(), price)) {
        // The callback cuts touches and sets leaving_. Nothing resets that flag, so the gate stays
        // shut for the rest of the popup's life and showsMessages answers false.
        prompts::showPopupRubyShortage(messages_, kMessageZ, lack->missing, [this] {
            detachTouch();
            leaving_ = true;
        });
        return;
    }
    rules::pay(player(), price);
    // The amount sent is the one just taken from the local balance. The last argument carries the
    // hold: 1 keeps the property types, 0 rerolls the whole set.
    requestPetReincation(ownPetNo_, static_cast<int32_t>(price.amount), hold ? 1 : 0);
}

void PetReincarnationPopup::requestPetReincation(int32_t ownPetNo, int32_t ruby, int32_t fp) {
    // The spend effect is decoration and is skipped if the icon is missing; the request goes out
    // either way. A price of 30 is shown as "/30".
    if (spend_) {
        spend_->setIconType(kSpendIcon);
        spend_->setIconPosition(getWindowPoint(kPricePoint));
        spend_->setLabel(support::formatText("/%d", ruby));
        spend_->setVisible(true);
        spend_->startAnimation();
    }
    // Set before the timer is started and the request is posted, so the gate is already closed and
    // progressAniEnd cannot stop the circle before an answer has come.
    waiting_ = true;
    visibleProgress();
    HeroNetwork network;
    XBaseHttpClientFile::sharedHttpClientFile()->addPostTask(
        ex_strAPIServerURL, network.getRequestPetHighChangePetProperty(ownPetNo, ruby, fp), kRequestTag, this,
        &PetReincarnationPopup::onHttpRequestCompleted);
}

void PetReincarnationPopup::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // The ladder judges the answer and runs this function for a success; the tag test then keeps
    // answers to other requests from being applied as a reroll.
    const AnswerOutcome outcome = answers_.handle(sender, response, [this](const HttpResponsePacket& answer) {
        if (answer.request().tag == kRequestTag) {
            applyAnswer(answer);
        }
    });
    // A resent request still has an answer to come, so waiting_ must stay set; an ignored answer
    // changes nothing, and after a success applyAnswer has already cleared the flag.
    if (outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored && outcome != AnswerOutcome::Succeeded) {
        // The failure's message leads to the update gate, which reloads the player.
        waiting_ = false;
    }
}

void PetReincarnationPopup::applyAnswer(const HttpResponsePacket& answer) {
    HeroNetwork network;
    network.resposeDataPacketProcess(answer.json());
    // Input does not reopen here, because startChangeAnimation closes the effect gate a few lines
    // further on, within the same call.
    waiting_ = false;
    if (const std::optional<xOwnPet>& pet = network.getPetResult()) {
        // Every field of the answer's pet, and the equipped mark with it when its number changed.
        rules::replaceOwnPet(player(), ownPetNo_, *pet);
        // Comes after the replacement, which needs the old number to find the record. Without it
        // the later lookups would search for a number the pet may no longer have.
        ownPetNo_ = pet->opn;
    }
    startChangeAnimation();
    // If the timer has not fired yet, busyShown_ is still set and progressAniEnd stops the circle
    // instead.
    if (!waiting_ && !busyShown_) {
        progress_->stopProgressAnimation();
    }
}

// The progress circle waits for two things, the answer and the timer. On a success, whichever
// comes second stops it, so a quick answer does not make it flicker.
void PetReincarnationPopup::visibleProgress() {
    busyShown_ = true;
    progress_->startProgressAnimation();
    schedule(kProgressTimer, [this](float) { progressAniEnd(); });
}

void PetReincarnationPopup::progressAniEnd() {
    busyShown_ = false;
    // The spinning test keeps a circle that applyAnswer has already stopped from being stopped
    // again.
    if (!waiting_ && progress_->isSpinning()) {
        progress_->stopProgressAnimation();
    }
}

// The old glow is hidden because it belongs to the state before the reroll; refreshPetProperty
// picks the new one. Only the end of the awakening section clears changeRunning_, so the gate
// stays closed until that call arrives.
void PetReincarnationPopup::startChangeAnimation() {
    changeRunning_ = true;
    awakening_->setVisible(true);
    awakening_->resume();
    awakening_->play("awakening_effect");
    glow_->setVisible(false);
    glow_->pause();
}

void PetReincarnationPopup::OnAnimSectionEnd(int id, const std::string& section) {
    // The new properties appear only now, so the effect covers the change. The hold state is
    // refreshed too, because the lock marks depend on the new types.
    if (id == kAwakeningId) {
        changeRunning_ = false;
        awakening_->pause();
        awakening_->setVisible(false);
        refreshPetProperty();
        refreshHoldState();
    } else if (id == kGlowId) {
        // Playing the same section again at its end makes the glow loop.
        glow_->play(section);
    }
}
