// The material scenes' action: the checks of the action button, the request with its busy indicator and
// cut animation, the answer applied to the player state, and the success and failure windows. Also the
// three kinds, the table of what differs between the scenes.
#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/popups/XBaseProgressCircleLayer.h"
#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/HeroNetwork.h"
#include "network/http/HttpPacket.h"
#include "pet/PetInfoLayer.h"
#include "pet/PetMaterialRootLayer.h"
#include "pet/PetStimulantEffectLayer.h"
#include "support/TextFormat.h"

namespace {

// One name for schedule and unschedule; they must match or the timer would keep running.
constexpr const char* kProgressTimer = "pet.material.progress";
// Result pieces share this depth, and the button captions go one above it so that they aren't
// covered by their buttons.
constexpr int kResultZ = 6;

// Dereferences the global unchecked, so the player state must exist before any function here runs.
xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

}  // namespace

namespace petmaterial {

// Each kind is a function-local static, built on the first call and kept until the program ends,
// so a reference to it stays valid. Strengthening is the kind that removes the material pet as
// soon as the request is posted, and the one that leaves the screen's gate open behind the detail
// window.
const PetMaterialKind& strengthen() {
    static const PetMaterialKind kind{.scene = Scene::PetStrengthen,
                                      .action = rules::PetMaterialAction::Strengthen,
                                      .requestTag = "requestBuildupPet",
                                      .request = &HeroNetwork::getRequestBuildupPet,
                                      .tutorial = true,
                                      .bagFullKey = "petstrengthenrootlayer_006",
                                      .noMainKey = "petstrengthenrootlayer_007",
                                      .nest = "Building/pet_nest.png",
                                      .titleKey = "petstrengthenrootlayer_000",
                                      .titleAt = {400, 430},
                                      .actionKey = "common_031",
                                      .cancelKey = "petstrengthenrootlayer_001",
                                      .pictureMode = PetInfoSpriteLayer::kMaterial,
                                      .spendsMaterialAtStart = true,
                                      .successKey = "petstrengthenrootlayer_002",
                                      .secondSuccessKey = nullptr,
                                      .successButtonAt = {640, 275},
                                      .goldKey = "petstrengthenrootlayer_003",
                                      .itemKey = "petstrengthenrootlayer_004",
                                      .plainKey = "petstrengthenrootlayer_005",
                                      .detailBlocksTouches = false,
                                      .stimulantPanels = false};
    return kind;
}

// Synthesis leaves the material pet in the player state until the answer is applied. Its success
// is read from the presence of a pet in the answer, not from a success flag.
const PetMaterialKind& synthesis() {
    static const PetMaterialKind kind{.scene = Scene::PetSynthesis,
                                      .action = rules::PetMaterialAction::Synthesis,
                                      .requestTag = "requestSystehsisPet",
                                      .request = &HeroNetwork::getRequestCreatePet,
                                      .tutorial = true,
                                      .bagFullKey = "petsynthesisrootlayer_008",
                                      .noMainKey = "petsynthesisrootlayer_007",
                                      .nest = "Building/pet_nest.png",
                                      .titleKey = "petsynthesisrootlayer_000",
                                      .titleAt = {400, 450},
                                      .actionKey = "petsynthesisrootlayer_001",
                                      .cancelKey = "petsynthesisrootlayer_002",
                                      .pictureMode = PetInfoSpriteLayer::kMaterial,
                                      .spendsMaterialAtStart = false,
                                      .successKey = "petsynthesisrootlayer_003",
                                      .secondSuccessKey = nullptr,
                                      .successButtonAt = {640, 275},
                                      .goldKey = "petsynthesisrootlayer_004",
                                      .itemKey = "petsynthesisrootlayer_005",
                                      .plainKey = "petsynthesisrootlayer_006",
                                      .detailBlocksTouches = true,
                                      .stimulantPanels = false};
    return kind;
}

// The null bagFullKey makes the action skip the check for free bag slots. This kind also has a
// second success line, the range and effect panels, and no tutorial, so code that uses those
// members has to test for them.
const PetMaterialKind& stimulant() {
    static const PetMaterialKind kind{.scene = Scene::PetStimulant,
                                      .action = rules::PetMaterialAction::Stimulant,
                                      .requestTag = "requestStimulantPet",
                                      .request = &HeroNetwork::getRequestPetStimulant,
                                      .tutorial = false,
                                      .bagFullKey = nullptr,
                                      .noMainKey = "petstimulantrootlayer_008",
                                      .nest = "Building/pet_temple.png",
                                      .titleKey = "petstimulantrootlayer_000",
                                      .titleAt = {400, 450},
                                      .actionKey = "sixsoulabsorber_001",
                                      .cancelKey = "petstimulantrootlayer_001",
                                      .pictureMode = PetInfoSpriteLayer::kTemple,
                                      .spendsMaterialAtStart = false,
                                      .successKey = "petstimulantrootlayer_002",
                                      .secondSuccessKey = "petstimulantrootlayer_003",
                                      .successButtonAt = {640, 320},
                                      .goldKey = "petstimulantrootlayer_004",
                                      .itemKey = "petstimulantrootlayer_005",
                                      .plainKey = "petstimulantrootlayer_006",
                                      .detailBlocksTouches = true,
                                      .stimulantPanels = true};
    return kind;
}

}  // namespace petmaterial

// ---------------------------------------------------------------- the action

void PetMaterialRootLayer::actionButtonTouched(int) {
    // The bag is checked before the choice of pets, so a full bag is reported even when no pet is
    // chosen. Nothing has been hidden or sent at this point.
    if (kind_.bagFullKey != nullptr && rules::freeBagSlots(player()) <= 0) {
        prompts::showBagFull(*this, kind_.bagFullKey, "common_000",
                             {.record = scenes::stackRecord(scenes::PetStrengthen{}, kind_.scene)},
                             scenes::Bag{.fromScene = 0, .selectTag = 0});
        return;
    }
    // Own pet numbers below 1 stand for "none chosen". The action buttons appear as soon as the
    // main pet is set, so the missing material pet is caught here.
    if (main_ < 1 || material_ < 1) {
        onViewPopup(text("common_044"));
        return;
    }
    // The order matters: the stage is cleared first, then the request is built from main_ and
    // material_, and the material pet leaves the player state after that. requestAction also saves
    // both numbers, which applying the answer needs later.
    startAction();
    requestAction();
    if (kind_.spendsMaterialAtStart) {
        rules::removeOwnPet(player(), material_);
    }
}

// Clears the stage for the cut animation: everything belonging to the choice is hidden, but the
// nodes stay. They needn't be restored, because both result buttons reopen the scene.
void PetMaterialRootLayer::startAction() {
    nodes::show(plus_, false);
    nodes::show(title_, false);
    showActionButtons(false);
    for (eng::Node* nest : nests_) {
        nodes::show(nest, false);
    }
    for (const int tag : {kMainSelectTag, kMaterialSelectTag}) {
        nodes::show(buttons_.find(tag), false);
    }
    nodes::show(mainSelectLabel_, false);
    nodes::show(materialSelectLabel_, false);
    // range_ exists just for the kind with stimulant panels.
    if (range_) {
        range_->setAllLabelVisiaible(false);
    }
    // Either picture may be null, as create can fail. The glow is hidden and paused by a call of
    // its own, next to the opacity change.
    for (PetInfoSpriteLayer* picture : {mainPicture_.get(), materialPicture_.get()}) {
        if (picture != nullptr) {
            layerOpacity(*picture, 0);
            picture->pauseAnimAll();
        }
    }
    // Closes the Effect gate until OnAnimSectionEnd clears the flag, so the screen takes no
    // touches during the cut.
    animating_ = true;
    cut_.start();
}

// Marks the request as running before it is posted. waiting_ holds the Answer gate closed until
// applyAnswer clears it.
void PetMaterialRootLayer::requestAction() {
    requestActive_ = true;
    waiting_ = true;
    // The answer is applied to these copies, and after a failure the scene reopens with sentMain_.
    sentMain_ = main_;
    sentMaterial_ = material_;
    visibleProgress();
    HeroNetwork network;
    // kind_.request is a pointer to a HeroNetwork method, so this one call builds the packet of
    // whichever scene is open. The tag is what onHttpRequestCompleted later recognises the answer
    // by.
    post(kind_.requestTag, (network.*kind_.request)(main_, material_));
}

// busyShown_ keeps the Answer gate closed until the timer's first tick, even if the answer comes
// sooner. The timer keeps calling progressAniEnd until that method unschedules it.
void PetMaterialRootLayer::visibleProgress() {
    busyShown_ = true;
    progress_->setVisible(true);
    progress_->startProgressAnimation();
    schedule(kProgressTimer, [this](float) { progressAniEnd(); });
}

// The first tick clears busyShown_ in either case. While the answer is outstanding the indicator
// goes on turning and the timer stays; the first tick after the answer stops both.
void PetMaterialRootLayer::progressAniEnd() {
    busyShown_ = false;
    if (waiting_) {
        return;
    }
    progress_->stopProgressAnimation();
    unschedule(kProgressTimer);
}

// The answer handler decides whether the callback runs at all. The tag check then drops answers to
// requests other than this scene's action.
void PetMaterialRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        if (answer.request().tag == kind_.requestTag) {
            applyAnswer(answer);
        }
    });
}

// Turns the answer into outcome_, applies it to the player state and reports to the cut last. The
// result windows read outcome_, so it has to be complete before the cut can finish.
void PetMaterialRootLayer::applyAnswer(const HttpResponsePacket& answer) {
    HeroNetwork network;
    network.resposeDataPacketProcess(answer.json());
    // Emptied first, so that no pet, item or gold of an earlier answer remains.
    outcome_ = {};
    outcome_.pet = network.getPetResult();
    // Strengthening goes by the success flag, where just the value 1 counts. The other two kinds
    // succeed when the answer holds a pet.
    outcome_.success =
        kind_.action == rules::PetMaterialAction::Strengthen ? network.getSuccess() == 1 : outcome_.pet.has_value();
    // A failed strengthening may still carry a pet, which is dropped here. Item and gold are read
    // on failure only, so a success leaves them empty.
    if (!outcome_.success) {
        outcome_.pet.reset();
        outcome_.item = network.getItemResult();
        outcome_.gold = network.getBonusGold();
    }
    // Uses the numbers saved with the request, since the outcome belongs to the pets that were
    // sent.
    rules::applyPetMaterialOutcome(player(), store(), kind_.action, sentMain_, sentMaterial_, outcome_);
    waiting_ = false;
    progress_->stopProgressAnimation();
    progress_->setVisible(false);
    requestActive_ = false;
    cut_.answerArrived();
}

// The id is tested first, so cut_ hears just of its own animation's sections. Until sectionEnded
// returns true the cut goes on and no window is built.
void PetMaterialRootLayer::OnAnimSectionEnd(int id, const std::string& section) {
    if (id != kResultAnimationId || !cut_.sectionEnded(section)) {
        return;
    }
    animating_ = false;
    if (outcome_.success) {
        initResultSuccess();
    } else {
        initResultFail();
    }
}

// ---------------------------------------------------------------- the result windows

void PetMaterialRootLayer::initResultSuccess() {
    resultShown_ = true;
    // A strengthening can succeed without a pet in the answer; the window then shows the main pet
    // that was sent.
    const int32_t shown = outcome_.pet ? outcome_.pet->opn : sentMain_;
    resultPicture_ = PetInfoSpriteLayer::create(this, {400, 240}, kind_.pictureMode);
    if (resultPicture_) {
        addChild(resultPicture_, kResultZ);
        resultPicture_->refreshSprite(shown);
    }
    resultStats_ = PetInfoLayer::create({70, 160});
    addChild(resultStats_, kResultZ);
    resultStats_->refreshLabel(shown);
    const eng::Vec2 at = kind_.successButtonAt;
    buttons_.add("Common/common_button.png", {.at = at, .z = kResultZ, .tag = kSuccessTag},
                 [this](int tag) { successButtonTouched(tag); });
    addLabel(text("common_000"), {.at = at, .size = 17, .z = kResultZ + 1});
    // With a second line the two texts stand on y 220 and y 280, both anchored at the bottom.
    // Otherwise the single text uses the default anchor at y 220.
    if (kind_.secondSuccessKey != nullptr) {
        resultText_ =
            addLabel(text(kind_.successKey), {.at = {640, 220}, .size = 17, .anchor = ui::kBottom, .z = kResultZ});
        addLabel(text(kind_.secondSuccessKey), {.at = {640, 280}, .size = 17, .anchor = ui::kBottom, .z = kResultZ});
    } else {
        resultText_ = addLabel(text(kind_.successKey), {.at = {640, 220}, .size = 17, .z = kResultZ});
    }
    // The effect panel has been hidden since the screen was built and appears here with the
    // resulting pet's values.
    if (effect_) {
        effect_->setAllLabelVisiaible(true);
        effect_->refreshLabel(shown);
    }
}

void PetMaterialRootLayer::initResultFail() {
    resultShown_ = true;
    std::string message;
    // Gold comes before an item: an answer with 500 gold and an item shows the gold text alone.
    // With neither, the plain text is used.
    if (outcome_.gold >= 1) {
        message = support::formatText(text(kind_.goldKey), outcome_.gold);
    } else if (outcome_.item) {
        const ItemTemplate* row = store().find<ItemTemplate>(outcome_.item->in);
        // An item without a table row is announced with an empty name and its count, so the null
        // row isn't dereferenced.
        message =
            support::formatText(text(kind_.itemKey), row != nullptr ? row->name : std::string(), outcome_.item->cnt);
    } else {
        message = text(kind_.plainKey);
    }
    resultText_ = addLabel(message, {.at = {400, 210}, .size = 17, .z = kResultZ});
    buttons_.add("Common/common_button.png", {.at = {400, 275}, .z = kResultZ, .tag = kFailTag},
                 [this](int tag) { failButtonTouched(tag); });
    addLabel(text("common_000"), {.at = {400, 275}, .size = 17, .z = kResultZ + 1});
}

void PetMaterialRootLayer::successButtonTouched(int) {
    // With -1 the new scene starts with no pet chosen, because setSelectLeftPet returns at once
    // for numbers below 1.
    rebuild(-1);
}

void PetMaterialRootLayer::failButtonTouched(int) {
    // The main pet stays chosen for the next try.
    rebuild(sentMain_);
}

// Starts over by opening the same kind of scene again, so the choices, flags and result nodes of
// this screen needn't be reset one by one. A new kind needs its own case here, or its result and
// cancel buttons would do nothing.
void PetMaterialRootLayer::rebuild(int ownPetNo) {
    switch (kind_.action) {
        case rules::PetMaterialAction::Strengthen:
            openScene(scenes::PetStrengthen{{.ownPetNo = ownPetNo}}, 0);
            break;
        case rules::PetMaterialAction::Synthesis:
            openScene(scenes::PetSynthesis{{.ownPetNo = ownPetNo}}, 0);
            break;
        case rules::PetMaterialAction::Stimulant:
            openScene(scenes::PetStimulant{{.ownPetNo = ownPetNo}}, 0);
            break;
    }
}
