// The raising actions of the pet upbringing scene: the price panel with the daily count, upbringing with
// gold or ruby, the experience walk with its level-up effects, the property change behind its cut animation,
// and the entry to the reincarnation popup.
#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/TextUtil.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/popups/XBaseProgressCircleLayer.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/HeroNetwork.h"
#include "network/http/HttpPacket.h"
#include "pet/PetInfoLayer.h"
#include "pet/PetReincarnationPopup.h"
#include "pet/PetUpbringingRootLayer.h"
#include "support/TextFormat.h"

namespace {

constexpr float kPanelX = 680;
constexpr float kPanelTextSize = 17;
constexpr eng::Color3B kGoldColor{240, 200, 0};
constexpr eng::Color3B kGreen{80, 180, 50};
// Centre of the cut animation and of the level-up effect. It passes through getWindowPoint for the
// effect but goes to cut_.build as it stands.
constexpr eng::Vec2 kPicturePoint{400, 240};
constexpr eng::Vec2 kGainedAt{400, 150};
constexpr int kExperienceIcon = 8;
// Both layers lie above the panel's buttons and labels (z 2 and 3), and the reincarnation popup
// lies one step above the cut animation.
constexpr int kCutZ = 100;
constexpr int kReincarnationZ = 101;
constexpr float kLevelUpScale = 0.75f;
constexpr const char* kProgressTimer = "pet.progress";

// Dereferences the global without a check, so the user data must be loaded before a handler here
// runs. The same holds for store() and the templates.
xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

}  // namespace

// Builds the panel once with empty labels; refreshUpbringPrice later fills them and decides which
// are visible. The level row and the none-left row share y 250 because at most one of them shows
// at a time, in the place of the buttons.
void PetUpbringingRootLayer::initUpbringButtonSet() {
    const struct {
        PriceRow row;
        float y;
        eng::Color3B color;
        bool left;
    } rows[] = {{kLeftRow, 150, eng::Color3B::kWhite, false},
                {kGoldRow, 170, kGoldColor, false},
                {kPriceRow, 190, kGoldColor, false},
                {kLevelRow, 250, kGreen, true},
                {kNoneLeftRow, 250, kGreen, true}};
    for (const auto& row : rows) {
        // The slot comes from the row's enum value, not from its place in the table, so the table
        // can be reordered without breaking the lookups in refreshUpbringPrice.
        priceLabels_[static_cast<size_t>(row.row)] =
            addLabel("", {.at = {kPanelX, row.y},
                          .size = kPanelTextSize,
                          .align = row.left ? eng::TextAlignment::Left : eng::TextAlignment::Center,
                          .color = row.color,
                          .z = 3});
    }
    buttons_.add("Common/common_button.png", {.at = {kPanelX, 244}, .z = 2, .tag = kUpbringTag},
                 [this](int tag) { upbringButtonTouched(tag); });
    // The caption is a separate label over the button, not a child of it, so hiding the button
    // alone would leave its text on screen. showUpbringButtons switches both.
    upbringCaptions_[0] = addLabel(text("petupbringingrootlayer_000"), {.at = {kPanelX, 244}, .size = 17, .z = 3});
    buttons_.add("Common/common_button.png", {.at = {kPanelX, 306}, .z = 2, .tag = kHighUpbringTag},
                 [this](int tag) { highUpbringButtonTouched(tag); });
    upbringCaptions_[1] = addLabel(text("petupbringingrootlayer_001"), {.at = {kPanelX, 306}, .size = 17, .z = 3});
}

void PetUpbringingRootLayer::initPetChangePropertyButton() {
    // This layer is also the listener, and kCutAnimationId is the id by which OnAnimSectionEnd
    // recognises the cut animation.
    cut_.build(*this, this, kPicturePoint, kCutZ, kCutAnimationId);
    buttons_.add("Game/pet_change_property_button.png", {.at = {490, 290}, .z = 2, .tag = kChangePropertyTag},
                 [this](int tag) { changePropertyButtonTouched(tag); });
    // Placed on the same point as the property change button, so the two would overlap if both
    // were visible.
    buttons_.add("Game/pet_high_change_property_button.png",
                 {.at = {490, 290}, .z = 2, .tag = kReincarnationTag, .sound = ""},
                 [this](int tag) { highChangePropertyButtonTouched(tag); });
}

void PetUpbringingRootLayer::showUpbringButtons(bool shown) {
    nodes::show(buttons_.find(kUpbringTag), shown);
    nodes::show(buttons_.find(kHighUpbringTag), shown);
    for (eng::Label* caption : upbringCaptions_) {
        nodes::show(caption, shown);
    }
}

// Brings the panel in line with the pet at the index. It ends in one of three states: level too
// low, none left, or both buttons. With a needed level of 20, a user at level 18 sees the level
// row whatever the count; at level 20 a count of 0 gives the none-left row, and a count of 3 gives
// the buttons.
void PetUpbringingRootLayer::refreshUpbringPrice(int index) {
    xOwnPet* pet = petAt(index);
    if (pet == nullptr || priceLabels_[kLeftRow] == nullptr) {
        return;
    }
    // Must come before pet->rpc is read below, since the refill works on the pet record itself and
    // the count shown has to be the current one.
    rules::refillPetUpbringing(*pet, store(), time_error_adjustment());
    const PetLevelInfoTemplate* row = store().find<PetLevelInfoTemplate>(pet->lv);
    // A level without a table row needs level 0 and shows price 0, so the lookup's null is never
    // dereferenced.
    const int32_t needLevel = row != nullptr ? row->needmainherolv : 0;
    priceLabels_[kLeftRow]->setString(support::formatText(text("petupbringingrootlayer_002"), pet->rpc));
    // The veteran's gold passes the 32-bit range: the wide form.
    priceLabels_[kGoldRow]->setString(getStr10thousandLabellonglong(player().ui.gd, text("petupbringingrootlayer_003"),
                                                                    text("petupbringingrootlayer_004")));
    priceLabels_[kPriceRow]->setString(
        support::formatText(text("petupbringingrootlayer_005"), row != nullptr ? row->promotegold : 0));
    priceLabels_[kLevelRow]->setString(support::formatText(text("petupbringingrootlayer_006"), needLevel));
    priceLabels_[kNoneLeftRow]->setString(text("petupbringingrootlayer_007"));
    const bool levelTooLow = player().ui.mhlv < needLevel;
    const bool left = pet->rpc > 0;
    priceLabels_[kLevelRow]->setVisible(levelTooLow);
    priceLabels_[kNoneLeftRow]->setVisible(!levelTooLow && !left);
    showUpbringButtons(!levelTooLow && left);
}

// Raises the pet for gold without asking first. The price is deducted locally before the request
// goes out; the answer later overwrites lpt and rpc with the server's values.
void PetUpbringingRootLayer::upbringButtonTouched(int) {
    xOwnPet* pet = petAt(selectedIndex_);
    if (pet == nullptr) {
        return;
    }
    const rules::UpbringCheck check = rules::checkUpbringing(player(), *pet, rules::UpbringPay::Gold, store());
    if (check.refusal == rules::UpbringRefusal::NoneLeft) {
        onViewPopup(text("petupbringingrootlayer_009"), text("common_000"));
        return;
    }
    if (check.refusal == rules::UpbringRefusal::Short && check.lack) {
        prompts::showGoldShortage(*this, check.lack->missing);
        return;
    }
    if (check.refusal != rules::UpbringRefusal::None) {
        return;  // the panel hides the buttons while the user level is too low
    }
    // The amount sent is the one the check worked out, taken before the payment changes the player
    // and the pet.
    const int32_t gold = static_cast<int32_t>(check.price.amount);
    rules::payUpbringing(player(), *pet, rules::UpbringPay::Gold, store());
    requestUpbringPet(pet->opn, rules::UpbringPay::Gold, gold, 0);
}

// Only asks. The message states the ruby price and the player's rubies, and nothing is spent until
// upbringConfirmed runs from the Confirmed answer.
void PetUpbringingRootLayer::highUpbringButtonTouched(int) {
    xOwnPet* pet = petAt(selectedIndex_);
    if (pet == nullptr) {
        return;
    }
    if (pet->rpc <= 0) {
        onViewPopup(text("petupbringingrootlayer_009"), text("common_000"));
        return;
    }
    const PetLevelInfoTemplate* row = store().find<PetLevelInfoTemplate>(pet->lv);
    onViewPopup(
        support::formatText(text("petupbringingrootlayer_010"), row != nullptr ? row->promoteruby : 0, player().ui.rb),
        text("petupbringingrootlayer_011"), [this](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                upbringConfirmed();
            }
        });
}

// Looks the pet up and checks again instead of relying on what held when the message opened. A
// shortage gets its prompt; any other refusal ends quietly.
void PetUpbringingRootLayer::upbringConfirmed() {
    xOwnPet* pet = petAt(selectedIndex_);
    if (pet == nullptr) {
        return;
    }
    const rules::UpbringCheck check = rules::checkUpbringing(player(), *pet, rules::UpbringPay::Ruby, store());
    if (check.refusal == rules::UpbringRefusal::Short && check.lack) {
        prompts::showRubyShortage(*this, check.lack->missing);
        return;
    }
    if (check.refusal != rules::UpbringRefusal::None) {
        return;
    }
    const int32_t ruby = static_cast<int32_t>(check.price.amount);
    rules::payUpbringing(player(), *pet, rules::UpbringPay::Ruby, store());
    requestUpbringPet(pet->opn, rules::UpbringPay::Ruby, 0, ruby);
}

// Sets waiting_ and pending_ before the indicator starts, because progressAniEnd reads both to
// decide whether the action is finished. The caller passes 0 for the currency that is not used.
void PetUpbringingRootLayer::requestUpbringPet(int32_t ownPetNo, rules::UpbringPay pay, int32_t gold, int32_t ruby) {
    waiting_ = true;
    pending_ = Pending::Upbring;
    visibleProgress();
    HeroNetwork network;
    post(kRequestUpbring, network.getRequestPromotePet(ownPetNo, static_cast<int32_t>(pay), gold, ruby));
}

// Writes the answer to the pet at selectedIndex_, not to a remembered number, so it relies on the
// selection staying put while the request runs.
void PetUpbringingRootLayer::applyUpbringAnswer(const HttpResponsePacket& answer) {
    HeroNetwork network;
    network.resposeDataPacketProcess(answer.json());
    waiting_ = false;
    const PetUpbringResultData& result = network.getUpbringResult();
    xOwnPet* pet = petAt(selectedIndex_);
    if (pet == nullptr) {
        return;
    }
    pet->lpt = result.lpt;
    pet->rpc = result.rpc;
    // Experience goes in before the price is refreshed, since the price and the needed level are
    // looked up by pet->lv. After a step from level 9 to 10 the panel must show the row of 10.
    addExpPet(selectedIndex_, result.xp);
    refreshUpbringPrice(selectedIndex_);
    const int32_t number = pet->opn;
    if (picture_) {
        picture_->refreshSprite(number);
    }
    refreshEquipButton(number);
    if (stats_) {
        stats_->refreshLabel(number);
    }
    rebuildList();
    // The label is filled even if it cannot start yet, because progressAniEnd only shows and
    // starts it.
    if (gainedExperience_) {
        gainedExperience_->setIconType(kExperienceIcon);
        gainedExperience_->setLabel(support::formatText(".%d", result.xp));
        gainedExperience_->setIconPosition(getWindowPoint(kGainedAt));
    }
    // The answer and the indicator's timer can finish in either order, and the later one completes
    // the action. If the indicator is still up or an earlier gain label is running, pending_ stays
    // set and progressAniEnd does this work instead.
    const bool labelAnimating = gainedExperience_ && gainedExperience_->isAnimating();
    if (!busyShown_ && !labelAnimating) {
        progress_->stopProgressAnimation();
        if (pending_ == Pending::Upbring) {
            pending_ = Pending::None;
            if (gainedExperience_) {
                gainedExperience_->setVisible(true);
                gainedExperience_->startAnimation();
            }
        }
    }
}

void PetUpbringingRootLayer::addExpPet(int index, int64_t exp) {
    xOwnPet* pet = petAt(index);
    if (pet == nullptr) {
        return;
    }
    // One sound and one effect are started for each level returned: experience worth two levels
    // adds 2 to levelUpsShown_, and none leaves the effect state untouched.
    for (int32_t level : rules::addPetExperience(*pet, exp, store())) {
        (void)level;
        effectRunning_ = true;
        ++levelUpsShown_;
        setPlayEffect("strengthen_level_up");
        effects_->levelUpEffect(getWindowPoint(kPicturePoint), kLevelUpScale);
    }
}

void PetUpbringingRootLayer::endUIEffect(XBaseEffectUI*) {
    effectRunning_ = false;
}

// Changes nothing, as pending_ is already cleared when the label is started.
void PetUpbringingRootLayer::endTakeIconLabelAnimation(XBaseTakeIconLabelLayer*) {}

void PetUpbringingRootLayer::visibleProgress() {
    busyShown_ = true;
    progress_->startProgressAnimation();
    schedule(kProgressTimer, [this](float) { progressAniEnd(); });
}

// The timer's half of the completion. While the answer is outstanding it only drops busyShown_,
// which lets the apply method finish later. Once pending_ is None further calls change nothing, so
// the gain label starts once per request.
void PetUpbringingRootLayer::progressAniEnd() {
    busyShown_ = false;
    const bool labelAnimating = gainedExperience_ && gainedExperience_->isAnimating();
    if (waiting_ || labelAnimating || pending_ == Pending::None) {
        return;
    }
    progress_->stopProgressAnimation();
    if (pending_ == Pending::Upbring) {
        if (gainedExperience_) {
            gainedExperience_->setVisible(true);
            gainedExperience_->startAnimation();
        }
    }
    pending_ = Pending::None;
}

// ---------------------------------------------------------------- the property change

void PetUpbringingRootLayer::changePropertyButtonTouched(int) {
    // The text takes its price from the settings, while the charge comes from
    // rules::propertyChangePrice; keep the two in step. Nothing is charged before the
    // confirmation.
    onViewPopup(support::formatText(text("petupbringingrootlayer_012"), store().setting().changepetpropertyruby),
                text("petupbringingrootlayer_013"), [this](Messages::Answer answer) {
                    if (answer == Messages::Answer::Confirmed) {
                        changePropertyConfirmed();
                    }
                });
}

// Pays, starts the cut animation and sends the request, in that order, so the animation covers the
// wait. The picture stays hidden until OnAnimSectionEnd shows it again.
void PetUpbringingRootLayer::changePropertyConfirmed() {
    const xOwnPet* pet = selectedPet();
    if (pet == nullptr || !rules::canChangeProperty(*pet)) {
        return;
    }
    const rules::Price price = rules::propertyChangePrice(store());
    if (const auto lack = rules::shortage(player(), price)) {
        prompts::showRubyShortage(*this, lack->missing);
        return;
    }
    rules::pay(player(), price);
    // Stays set until the animation has ended, which may be well after the answer has cleared
    // waiting_.
    changeRunning_ = true;
    cut_.start();
    requestChangeProperty(pet->opn);
    nodes::show(picture_.get(), false);
}

void PetUpbringingRootLayer::requestChangeProperty(int32_t ownPetNo) {
    waiting_ = true;
    pending_ = Pending::ChangeProperty;
    visibleProgress();
    HeroNetwork network;
    post(kRequestChangeProperty, network.getRequestPetChangePetProperty(ownPetNo));
}

// Stores the three new property values but redraws nothing: the picture and the stats are
// refreshed when the cut animation ends, so the result is not given away early.
void PetUpbringingRootLayer::applyChangePropertyAnswer(const HttpResponsePacket& answer) {
    HeroNetwork network;
    network.resposeDataPacketProcess(answer.json());
    waiting_ = false;
    // The ladder refuses a success without "pet" (requiredKeys), so the record is here.
    if (xOwnPet* pet = petAt(selectedIndex_); pet != nullptr && network.getPetResult()) {
        const xOwnPet& changed = *network.getPetResult();
        pet->p1t = changed.p1t;
        pet->p2t = changed.p2t;
        pet->p3t = changed.p3t;
    }
    // The cut animation may leave its first section from now on, whatever the busy indicator does: an answer
    // that arrives in the indicator's first frame must not leave "start" looping.
    cut_.answerArrived();
    // The same meeting of answer and indicator as for upbringing, but with no gain label to start;
    // only the indicator stops.
    const bool labelAnimating = gainedExperience_ && gainedExperience_->isAnimating();
    if (!busyShown_ && !labelAnimating) {
        progress_->stopProgressAnimation();
        if (pending_ == Pending::ChangeProperty) {
            pending_ = Pending::None;
        }
    }
}

void PetUpbringingRootLayer::OnAnimSectionEnd(int id, const std::string& section) {
    // Sections of other animations are ignored, and so are those of the cut animation until
    // sectionEnded reports true.
    if (id != kCutAnimationId || !cut_.sectionEnded(section)) {
        return;
    }
    changeRunning_ = false;
    if (const xOwnPet* pet = selectedPet()) {
        if (picture_) {
            // The picture is refreshed while still hidden, so the old look does not appear for a
            // moment.
            picture_->refreshSprite(pet->opn);
            picture_->setVisible(true);
        }
        if (stats_) {
            stats_->refreshLabel(pet->opn);
        }
    }
}

// ---------------------------------------------------------------- the reincarnation popup

void PetUpbringingRootLayer::highChangePropertyButtonTouched(int) {
    const xOwnPet* pet = selectedPet();
    // A popup that is already open blocks a second one, so a repeated touch does nothing.
    if (pet == nullptr || reincarnation_) {
        return;
    }
    if (pager_) {
        // Keeps the pet list from scrolling under the popup; reincarnationClosed releases it.
        pager_->setScrollLock(true);
    }
    reincarnation_ = PetReincarnationPopup::create(&reincarnationEvents_, pet->opn);
    if (reincarnation_) {
        addChild(reincarnation_, kReincarnationZ);
    }
}

void PetUpbringingRootLayer::reincarnationClosed() {
    if (pager_) {
        pager_->setScrollLock(false);
    }
    // The local reference keeps the popup alive until this method ends, while the member is
    // already empty when the selection is drawn again.
    eng::RefPtr<PetReincarnationPopup> popup = std::move(reincarnation_);
    reincarnation_ = nullptr;
    // The selection is drawn again with the pet's new state (its number may have changed).
    petButtonTouched(selectedIndex_ + kCellTagBase);
    if (popup) {
        popup->removeFromParent();
    }
}
