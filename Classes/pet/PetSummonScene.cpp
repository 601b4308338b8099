/*
 * Takes a hatch from the tapped egg through the question, the check, the payment and the request
 * to the birth animation and the view of the new pet. deciding_ is set when a tap is accepted and
 * cleared when the attempt is refused, cancelled or successfully answered, so a second tap cannot
 * start another one. While a message is open the eggs are locked separately. A successful hatch
 * removes the eggs for good, and the result's button opens the scene anew to bring them back.
 */
#include "pet/PetSummonScene.h"

#include "Common/AnswerForms.h"
#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "Common/TextUtil.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/SceneTable.h"
#include "data/rules/Inventory.h"
#include "data/rules/PetHatch.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "network/commands/HeroNetwork.h"
#include "network/http/HttpPacket.h"
#include "pet/PetInfoLayer.h"
#include "pet/PetInfoPopup.h"
#include "support/TextFormat.h"

namespace {

constexpr int kPopupZ = 101;
constexpr int kHelpZ = 102;
constexpr eng::Vec2 kBirthPoint{400, 240};
constexpr eng::Vec2 kStatsPoint{70, 160};

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

// An item number without a table row gives an empty name, so the questions can still be built.
std::string itemName(int32_t itemNo) {
    const ItemTemplate* row = store().find<ItemTemplate>(itemNo);
    return row != nullptr ? row->name : std::string();
}

// The summon scene's own back-stack record: the market and the encyclopedia come back to it.
SCENEDATA summonRecord() {
    return scenes::stackRecord(scenes::PetSummon{});
}

}  // namespace

eng::RefPtr<eng::Scene> PetSummonScene::scene(const scenes::PetSummon&) {
    eng::RefPtr<PetSummonScene> layer = eng::makeRef<PetSummonScene>();
    return layer->init() ? sceneWith(layer) : nullptr;
}

PetSummonScene::PetSummonScene() = default;

// Cuts the touches of the child layers while they still exist. Each one may be null: a hatch
// clears the eggs, and the picture and stats exist only after one.
PetSummonScene::~PetSummonScene() {
    for (const eng::RefPtr<PetEggInfoLayer>& egg : eggs_) {
        if (egg) {
            egg->detachTouch();
        }
    }
    if (picture_) {
        picture_->detachTouch();
    }
    if (stats_) {
        stats_->detachTouch();
    }
    if (tabBar_) {
        tabBar_->deleteTouched();
    }
}

bool PetSummonScene::init() {
    if (!XBaseLayer::init(Scene::PetSummon)) {
        return false;
    }
    AnswerPolicy policy = ladder::formD();
    // A hatch's success without the new pet could not be applied: a server failure, and nothing is added.
    policy.requiredKeys = {{kRequestSummon, "opd"}};
    answers().setPolicy(policy);
    detail_ = std::make_unique<PetDetail>(*this);
    // detail_ has to be created first, because this condition uses it without a null test.
    gates_.closeWhile(InputGate::Window, [this] { return detail_->isOpen(); });
    addSprite("Building/pet_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    tabBar_ = PetTopButtonLayer::create(this, sceneNumber(Scene::PetSummon));
    addChild(tabBar_, 3);
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = 2, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 2, .tag = kCloseTag});
    // An egg's index in eggs_ is its kind, the same number that petEggTouched receives and the
    // hatch rules take.
    for (int kind = 0; kind < rules::kEggKinds; ++kind) {
        eng::RefPtr<PetEggInfoLayer> egg = PetEggInfoLayer::createPetEggInfoLayer();
        egg->initPetEgg(kind, this);
        addChild(egg, 1);
        eggs_[static_cast<size_t>(kind)] = egg;
    }
    birth_ = addAnimation("UIAnimation/pet_birth_cut.sam", this, {.at = kBirthPoint, .z = 4},
                          {.id = kBirthAnimationId, .visible = false});
    birth_->pause();
    // An open detail window is offered the back key first; it is closed before the scene itself is
    // left.
    addBackKeyCloser([this] { return detail_ && detail_->closeByBackKey(); });
    refreshInfo();
    return true;
}

void PetSummonScene::refreshInfo() {
    for (const eng::RefPtr<PetEggInfoLayer>& egg : eggs_) {
        if (egg) {
            egg->refreshInfo();
        }
    }
}

void PetSummonScene::setPetEggTouchState(bool locked) {
    for (const eng::RefPtr<PetEggInfoLayer>& egg : eggs_) {
        if (egg) {
            egg->setLocked(locked);
        }
    }
}

// ---------------------------------------------------------------- choosing an egg

void PetSummonScene::petEggTouched(eng::Node*, int kind) {
    setPlayEffect("basic_button");
    // Besides the gates, deciding_ and the open message are tested here, because an attempt lasts
    // longer than any one of its windows.
    if (deciding_ || !IsTouchEnable() || messages().isOpen()) {
        return;
    }
    deciding_ = true;
    kind_ = kind;
    const std::string question = confirmationText(kind);
    // No question means that the payment is not possible as things stand. The attempt still goes
    // on, because requestSummonPet finds the reason and tells the player.
    if (question.empty()) {
        requestSummonPet();
        return;
    }
    onViewPopup(question, text("common_097"), [this](Messages::Answer answer) {
        if (answer == Messages::Answer::Confirmed) {
            requestSummonPet();
        } else {
            deciding_ = false;
        }
    });
}

// Looks at the payment alone and changes nothing. An empty result tells petEggTouched to skip the
// question.
std::string PetSummonScene::confirmationText(int kind) const {
    const rules::HatchCheck payment = rules::hatchPayment(player(), store(), kind);
    const std::string name = itemName(rules::eggItemNo(kind));
    if (rules::isStoneEgg(kind)) {
        return payment.refusal == rules::HatchRefusal::None
                   ? support::formatText(text("petsummonscene_009"), name, payment.needed, name, payment.owned)
                   : std::string();
    }
    if (payment.refusal != rules::HatchRefusal::None) {
        return {};
    }
    // No refusal and no price means that the egg is not paid in a currency, so the question names
    // the item and how many are owned.
    if (!payment.price) {
        return support::formatText(text("petsummonscene_001"), name, name, payment.owned);
    }
    const xUserInfo& user = player().ui;
    const auto price = static_cast<int>(payment.price->amount);
    std::string first;
    std::string second;
    // The first line gives the cost and the second what the player has of the same currency; gold
    // gets its own number format for the balance.
    switch (payment.price->currency) {
        case rules::Currency::Gold:
            first = support::formatText(text("petsummonscene_002"), price);
            second = getStr10thousandLabellonglong(user.gd, text("petupbringingrootlayer_003"),
                                                   text("petupbringingrootlayer_004"));
            break;
        case rules::Currency::Dia:
            first = support::formatText(text("petsummonscene_005"), price);
            second = support::formatText(text("petsummonscene_006"), user.dia);
            break;
        case rules::Currency::Ruby:
            first = support::formatText(text("petsummonscene_007"), price);
            second = support::formatText(text("petsummonscene_008"), user.rb);
            break;
    }
    return support::formatText("%s\n%s", first, second);
}

// ---------------------------------------------------------------- the hatch attempt

void PetSummonScene::requestSummonPet() {
    // Checked again after the question, so the decision rests on the player's state at this
    // moment. Each case must see to deciding_: clear it at once, clear it when its message closes,
    // or leave it to the answer of the request.
    const rules::HatchCheck check = rules::checkHatch(player(), store(), kind_);
    switch (check.refusal) {
        case rules::HatchRefusal::SlotsFull:
            refused(text("petsummonscene_010"));
            return;
        case rules::HatchRefusal::Short:
            // This prompt does not go through onViewPopup, so the eggs are locked here and
            // unlocked in its continuation.
            setPetEggTouchState(true);
            prompts::showShortage(
                *this, *check.lack, {.record = summonRecord()},
                [this](Messages::Answer) {
                    setPetEggTouchState(false);
                    deciding_ = false;
                },
                prompts::GoldText::Plain);
            break;
        case rules::HatchRefusal::TooFewStones:
            refused(text(kind_ == 2 ? "petsummonscene_011" : "petsummonscene_012"));
            break;
        case rules::HatchRefusal::NoPrice:
            deciding_ = false;
            break;
        case rules::HatchRefusal::None:
            // payHatch takes the payment and returns what to report to the server. Without an
            // order nothing is sent and the egg can be tapped again.
            if (const std::optional<rules::HatchOrder> order = rules::payHatch(player(), store(), kind_)) {
                requestHatchPet(order->hatchType, order->costType, order->gold, order->dia, order->ruby);
            } else {
                deciding_ = false;
            }
            break;
    }
    // Past the slot check the bag is sorted and rebuilt, whether a request went out or not.
    player().ownItemsChanged();
    // Comes after the rebuild, so the eggs are redrawn from the bag as it stands after the
    // payment.
    refreshInfo();
}

// deciding_ is cleared only when the message closes, so no new attempt can start behind it.
void PetSummonScene::refused(const std::string& message) {
    onViewPopup(message, text("common_000"), [this](Messages::Answer) { deciding_ = false; });
}

// The amounts come in as 64-bit values but the request holds 32-bit ones, so they must fit that
// range. The busy state set here lasts until the answer is handled.
void PetSummonScene::requestHatchPet(int htype, int ctype, int64_t gold, int64_t dia, int64_t ruby) {
    HeroNetwork network;
    const PetHatchRequest hatch{.hatchType = htype,
                                .costType = ctype,
                                .gold = static_cast<int32_t>(gold),
                                .dia = static_cast<int32_t>(dia),
                                .ruby = static_cast<int32_t>(ruby)};
    post(kRequestSummon, network.getRequestHatchPet(hatch));
    setBusy(true);
}

void PetSummonScene::onViewPopup(const std::string& message, const std::string& buttonLabel,
                                 Messages::Continuation then) {
    setPetEggTouchState(true);
    messages().show({.text = message, .button = buttonLabel, .z = kPopupZ},
                    [this, then = std::move(then)](Messages::Answer answer) {
                        // Unlocking must come before the continuation, which may open the next
                        // message: confirming a question can lead to a refusal that locks the eggs
                        // again. The other way round, the eggs would be unlocked under that new
                        // message.
                        setPetEggTouchState(false);
                        if (then) {
                            then(answer);
                        }
                    });
}

// ---------------------------------------------------------------- the answer and the hatch animation

void PetSummonScene::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // Failures are dealt with inside the ladder; this function sees successes, and only the hatch
    // request's are applied.
    answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        if (answer.request().tag == kRequestSummon) {
            applySummonAnswer(answer);
        }
    });
}

void PetSummonScene::applySummonAnswer(const HttpResponsePacket& answer) {
    deciding_ = false;
    HeroNetwork network;
    network.resposeDataPacketProcess(answer.json());
    setBusy(false);
    // The ladder refuses a success without "opd", so the pet is here.
    if (!network.getPetResult()) {
        return;
    }
    startHatchAnimation(*network.getPetResult());
}

// Adds the pet to the player's list and keeps just its number for the result view, as a reference
// into the list could go stale when it grows.
void PetSummonScene::startHatchAnimation(const xOwnPet& hatched) {
    player().ownPets.push_back(hatched);
    hatchedPetNo_ = hatched.opn;
    // Closed by hand and opened by hand: OnAnimSectionEnd opens it when the last section ends, so
    // the sections must run through for input to return.
    gates_.close(InputGate::Effect);
    birth_->setVisible(true);
    birth_->play("start");
    // Each egg is detached, removed and set to null; refreshInfo, setPetEggTouchState and the
    // destructor rely on the null to skip it.
    for (eng::RefPtr<PetEggInfoLayer>& egg : eggs_) {
        if (egg) {
            egg->setVisible(false);
            egg->detachTouch();
            egg->removeFromParent();
            egg = nullptr;
        }
    }
}

// Chains the birth as "start", "disappear", "appear", each section starting the next. After the
// last one input opens and the result is built.
void PetSummonScene::OnAnimSectionEnd(int id, const std::string& section) {
    if (id != kBirthAnimationId || !birth_) {
        return;
    }
    if (section == "start") {
        birth_->play("disappear");
    } else if (section == "disappear") {
        birth_->play("appear");
    } else if (section == "appear") {
        gates_.open(InputGate::Effect);
        birth_->pause();
        birth_->setVisible(false);
        initResultSuccess();
    }
}

// Runs once the animation has ended and shows the new pet by its number. The button's text is a
// separate label at the same point, one z step above it.
void PetSummonScene::initResultSuccess() {
    picture_ = PetInfoSpriteLayer::create(this, kBirthPoint, PetInfoSpriteLayer::kMaterial);
    if (picture_) {
        addChild(picture_, 2);
        picture_->refreshSprite(hatchedPetNo_);
    }
    stats_ = PetInfoLayer::create(kStatsPoint);
    addChild(stats_, 2);
    stats_->refreshLabel(hatchedPetNo_);
    buttons_.add("Common/common_button.png", {.at = {640, 275}, .z = 2, .tag = kSuccessTag},
                 [this](int tag) { successButtonTouched(tag); });
    addLabel(text("common_000"), {.at = {640, 275}, .size = 17, .z = 3});
    addLabel(text("petsummonscene_000"), {.at = {640, 220}, .size = 17, .z = 3});
}

// The eggs are gone from this scene, so it is opened afresh instead of being reset.
void PetSummonScene::successButtonTouched(int) {
    openScene(scenes::PetSummon{}, 0);
}

// ---------------------------------------------------------------- the hatched pet's details

PetInfoPopup* PetSummonScene::detailPopup() const {
    return detail_ ? &detail_->popup() : nullptr;
}

void PetSummonScene::petTouched(eng::Node*, int ownPetNo) {
    if (!IsTouchEnable()) {
        return;
    }
    detail_->open(ownPetNo);
}

// ---------------------------------------------------------------- leaving, help, tabs

void PetSummonScene::petTopButtonTouched(eng::Node*, int tab) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    // Numbers outside the tab range and the tab already shown are ignored, after the click has
    // sounded.
    if (tab < PetTopButtonLayer::kUpbring || tab >= PetTopButtonLayer::kTabs || tab == PetTopButtonLayer::kSummon) {
        return;
    }
    tabBar_->leaveForTab(*this, tab, summonRecord());
}

void PetSummonScene::closeButtonTouched(int) {
    if (IsTouchEnable()) {
        sceneReplace();
    }
}

void PetSummonScene::helpButtonTouched(int) {
    if (!IsTouchEnable() || help_.isOpen()) {
        return;
    }
    // The eggs are locked while the help is open and unlocked by its closing callback.
    setPetEggTouchState(true);
    help_.open(
        sceneNumber(Scene::PetSummon), [this] { setPetEggTouchState(false); }, kHelpZ);
}

bool PetSummonScene::onTouchBegan(const eng::Touch& touch) {
    return IsTouchEnable() && XBaseLayer::onTouchBegan(touch);
}

void PetSummonScene::onTouchEnded(const eng::Touch& touch) {
    // The gate may have closed since the touch began. The buttons are then told of a cancelled
    // touch, so a pressed one is let go without acting.
    if (!IsTouchEnable()) {
        buttons_.touchCancelled(touch);
        return;
    }
    XBaseLayer::onTouchEnded(touch);
}
