/*
 * Lets the player choose a divine item and make it from items of the kind below. target_ drives
 * the layout: below 1 the select button and prompt show, otherwise the recipe with its make and
 * change buttons. The picker sets target_, and refreshMakeItem() then brings the screen in line.
 * Making changes the player's state at once, posts the request and plays an effect, and the new
 * counts are drawn when that effect ends.
 */
#include "divinebeast/DivineItemMakeRootLayer.h"

#include "Common/AnswerForms.h"
#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "Common/TextUtil.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/DivineBeasts.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/DivineTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "divinebeast/DivineItemLook.h"
#include "divinebeast/DivineItemSelectPopup.h"
#include "engine/Scene.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/commands/ItemNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr const char* kEffectFile = "UIAnimation/divinemake_effect.sam";
constexpr const char* kSelectEvent = "DIVINE_ITEM_SELECT_BUTTON";
constexpr const char* kMakeEvent = "DIVINE_ITEM_MAKE_BUTTON";
constexpr const char* kCloseEvent = "CLOSE_BUTTON";
constexpr int kTutorialSteps = 30;
constexpr int kHelpZ = 102;

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

// Decides whether the hammer marks show, for which a single makeable kind is enough.
bool anyMakeable() {
    for (int kind = 0; kind < rules::kDivineItemKinds; ++kind) {
        if (rules::divineItemMakeCount(player(), store(), kind) > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Gives null when the layer cannot be loaded, so no half-built screen is wrapped in a scene.
eng::RefPtr<eng::Scene> DivineItemMakeRootLayer::scene(const scenes::DivineItemMake&) {
    eng::RefPtr<DivineItemMakeRootLayer> layer = eng::makeRef<DivineItemMakeRootLayer>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

DivineItemMakeRootLayer::DivineItemMakeRootLayer()
    : makeEnds_([this](const std::string&) { makeEffectEnded(); }),
      pickerEvents_([this](const PopupResult& result) { pickerClosed(result); }) {}

// An open picker still knows the address of pickerEvents_, which goes away with this layer.
DivineItemMakeRootLayer::~DivineItemMakeRootLayer() {
    if (picker_) {
        picker_->detachTouch();
    }
}

bool DivineItemMakeRootLayer::initLoadData() {
    if (!init(Scene::DivineItemMake)) {
        return false;
    }
    answers().setPolicy(ladder::formB());
    buttons_.setOptions({.dragLimit = 15});
    addSprite("Heaven/divinemake_bg.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Heaven/divinemake_top_title.png", {.at = {400, 34}, .z = 1});
    addHelpButton({.at = {718, 33}, .z = 2, .tag = kHelpTag, .sound = ""});
    ButtonSet::Button* close = addCloseButton({.at = {769, 33}, .z = 2, .tag = kCloseTag, .sound = ""});
    if (eng::AnimationNode* backdrop = addLoopingAnimation(kEffectFile, "loop", {.at = {400, 240}})) {
        backdrop->setId(0);
    }
    if (eng::AnimationNode* glow = addLoopingAnimation(kEffectFile, "loop2", {.at = {180, 224}, .z = 1})) {
        glow->setId(2);
    }
    // Built once, hidden, and reused for each making. makeEnds_ is handed over by address and
    // calls makeEffectEnded().
    makeEffect_ = addAnimation(kEffectFile, &makeEnds_, {.at = {400, 224}, .z = 5}, {.id = 1, .visible = false});
    buildSelectGroup();
    buildRecipeGroup();
    // Both groups are built with all their parts, so this first refresh is what hides the recipe
    // while nothing is chosen.
    refreshMakeItem();

    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (ButtonSet::Button* select = buttons_.find(kSelectTag)) {
        tutorial_->addTutorialObject(kSelectEvent, *select->sprite());
    }
    if (ButtonSet::Button* make = buttons_.find(kMakeTag)) {
        tutorial_->addTutorialObject(kMakeEvent, *make->sprite());
    }
    if (close != nullptr) {
        tutorial_->addTutorialObject(kCloseEvent, *close->sprite());
    }
    // A visit that comes back while the tutorial waits for the make button has no target: the tutorial goes
    // back to its choice step.
    if (tutorialWaitsForMake()) {
        for (int step = 0; step < kTutorialSteps; ++step) {
            // Goes through steps 0 to 29 of the current tutorial group and stops at the first one
            // that waits for the select event. Steps without a row are passed over, and if none
            // matches the step stays as it was.
            const TutorialTemplate* row = store().find<TutorialTemplate>(XBaseTutorialUI::currentGroup(), step);
            if (row != nullptr && row->eventcode == kSelectEvent) {
                XBaseTutorialUI::setCurrentStep(step);
                break;
            }
        }
    }
    // Comes after the targets are registered and the step is put back, so that the tutorial starts
    // from the corrected step.
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::DivineItemMake));

    addBackKeyCloser([this] {
        if (!picker_) {
            return false;
        }
        // The popup's close handler is used instead of removing it directly, so that
        // pickerClosed() runs and opens the gate.
        picker_->closeButtonTouched(kBackKeyTag);
        return true;
    });
    return true;
}

// True only while the current tutorial row expects the make event; no current row counts as not
// waiting. The product and change handlers use it to keep the picker shut, which leaves the make
// button in view as the target.
bool DivineItemMakeRootLayer::tutorialWaitsForMake() const {
    const TutorialTemplate* row = XBaseTutorialUI::currentRow();
    return row != nullptr && row->eventcode == kMakeEvent;
}

void DivineItemMakeRootLayer::buildSelectGroup() {
    buttons_.add("Common/common_button.png", {.at = {400, 406}, .z = 2, .tag = kSelectTag, .sound = ""},
                 [this](int tag) { centerSelectMakeItemButtonTouched(tag); });
    selectLabel_ = addLabel(text("divineitemmakescene_000"), {.at = {400, 406}, .size = 16, .z = 3});
    prompt_ = addLabel(text("divineitemmakescene_002"), {.at = {400, 224}, .size = 18, .z = 3});
    selectHammer_ = addSprite("Heaven/heaven_hammer_bg.png", {.at = {450, 381}, .z = 4});
}

// Creates the lasting parts of the recipe with empty texts. Those that depend on the chosen kind's
// images are made in refreshMakeItem().
void DivineItemMakeRootLayer::buildRecipeGroup() {
    materialCount_ = addLabel("", {.at = {180, 274}, .size = 16, .z = 3});
    arrow_ = addSprite("Heaven/heaven_arrow.png", {.at = {265, 226}, .z = 2});
    freeLine_ = addLabel("", {.at = {400, 310}, .size = 16, .z = 3});
    nameLine_ = addLabel("", {.at = {620, 194}, .size = 16, .z = 3});
    recipeLine_ = addLabel("", {.at = {620, 234}, .size = 16, .z = 3});
    // The sheet's cells are counted from 'a', so "h" picks the one at index 7.
    goldIcon_ = addAtlasLabel("h", "Common/common_icon_small.png", 30, 30, 'a', {.at = {280, 360}, .z = 3});
    price_ = addLabel("", {.at = {305, 360}, .size = 16, .anchor = ui::kLeft, .z = 3});
    buttons_.add("Common/common_button.png", {.at = {310, 405}, .z = 2, .tag = kMakeTag, .sound = ""},
                 [this](int tag) { makeButtonTouched(tag); });
    makeLabel_ = addLabel(text("divineitemmakescene_003"), {.at = {310, 405}, .size = 16, .z = 3});
    buttons_.add("Common/common_button.png", {.at = {485, 405}, .z = 2, .tag = kChangeTag, .sound = ""},
                 [this](int tag) { reSelectButtonTouched(tag); });
    changeLabel_ = addLabel(text("divineitemmakescene_000"), {.at = {485, 405}, .size = 16, .z = 3});
    recipeHammer_ = addSprite("Heaven/heaven_hammer_bg.png", {.at = {535, 380}, .z = 4});
}

// Can be called at any time after both groups are built, and must be called after target_ or the
// player's items change. It switches the two groups against each other and fills the recipe from
// the tables and the player's state.
void DivineItemMakeRootLayer::refreshMakeItem() {
    // Kind 0 is never a target: a product is made from the kind one below it, and 0 has none.
    const bool chosen = target_ >= 1;
    const bool hammers = anyMakeable();
    nodes::show(buttons_.find(kSelectTag), !chosen);
    nodes::show(selectLabel_, !chosen);
    nodes::show(prompt_, !chosen);
    nodes::show(selectHammer_, !chosen && hammers);

    // The images of the previous target are removed and their pointers cleared before anything
    // else, so that going back to no choice leaves none behind.
    for (eng::Node** piece : {reinterpret_cast<eng::Node**>(&material_), reinterpret_cast<eng::Node**>(&productFrame_),
                              reinterpret_cast<eng::Node**>(&productNumber_)}) {
        if (*piece != nullptr) {
            (*piece)->removeFromParent();
            *piece = nullptr;
        }
    }
    // The product is a button whose picture depends on the kind, so it is taken out and added
    // again under the same tag.
    buttons_.remove(kProductTag);
    for (eng::Node* piece : std::initializer_list<eng::Node*>{materialCount_, arrow_, freeLine_, nameLine_, recipeLine_,
                                                              goldIcon_, price_, makeLabel_, changeLabel_}) {
        nodes::show(piece, chosen);
    }
    nodes::show(buttons_.find(kMakeTag), chosen);
    nodes::show(buttons_.find(kChangeTag), chosen);
    nodes::show(recipeHammer_, chosen && hammers);
    if (!chosen) {
        return;
    }
    // For target 4 the recipe row is that of kind 4 and the material is kind 3. A missing row
    // leaves the name empty and the count and price at 0.
    const DivineItemTemplate* row = store().find<DivineItemTemplate>(target_);
    const DivineItemTemplate* below = store().find<DivineItemTemplate>(target_ - 1);
    const int32_t makeCount = row != nullptr ? row->makecnt : 0;
    material_ = addSprite(divineitems::icon(target_ - 1), {.at = {180, 224}, .z = 2});
    // Reads as owned / needed: with 5 free items of the kind below and a makecnt of 3 it shows "5
    // / 3".
    materialCount_->setString(support::formatText("%d / %d", rules::freeDivineItems(player(), target_ - 1), makeCount));
    // The colour frame lies behind the product and rims it.
    productFrame_ = addSprite(divineitems::colourFrame(target_), {.at = {400, 220}, .z = 2});
    buttons_.add(divineitems::icon(target_), {.at = {400, 220}, .z = 3, .tag = kProductTag, .looks = 1, .sound = ""},
                 [this](int tag) { centerSelectMakeItemTouched(tag); });
    productNumber_ = divineitems::addKindNumber(*this, target_, {424, 246}, 4);
    freeLine_->setString(
        support::formatText(text("divineitemmakescene_004"), rules::freeDivineItems(player(), target_)));
    nameLine_->setString(support::formatText(text("divineitemmakescene_005"), row != nullptr ? row->name : ""));
    recipeLine_->setString(
        support::formatText(text("divineitemmakescene_006"), below != nullptr ? below->name : "", makeCount));
    price_->setString(getStr10thousandLabel(row != nullptr ? row->makegold : 0, text("common_008"), "%d"));
}

// ---------------------------------------------------------------- the picker

void DivineItemMakeRootLayer::centerSelectMakeItemButtonTouched(int) {
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess(kSelectEvent);
    tutorial_->setRotationVisible(false);
    // The picker opens on the first kind that can be made now, whereas the change button opens it
    // on the present target.
    openPicker(rules::firstMakeableKind(player(), store()));
}

void DivineItemMakeRootLayer::centerSelectMakeItemTouched(int) {
    if (tutorialWaitsForMake()) {
        return;
    }
    openPicker(rules::firstMakeableKind(player(), store()));
}

void DivineItemMakeRootLayer::reSelectButtonTouched(int) {
    if (tutorialWaitsForMake()) {
        return;
    }
    setPlayEffect("basic_button");
    openPicker(target_);
}

void DivineItemMakeRootLayer::openPicker(int kind) {
    picker_ = DivineItemSelectPopup::create(&pickerEvents_, DivineItemSelectPopup::kMake, kind);
    // Without a picker the gate has to stay open, since only pickerClosed() would open it again.
    if (picker_) {
        gates_.close(InputGate::Window);
        addChild(picker_, kPickerZ);
    }
}

void DivineItemMakeRootLayer::pickerClosed(const PopupResult& result) {
    gates_.open(InputGate::Window);
    // Only a real kind replaces the target. Any other code, such as that of a plain close, keeps
    // the earlier choice.
    if (result.code >= 1 && result.code <= rules::kHighestDivineItem) {
        target_ = result.code;
    }
    refreshMakeItem();
    tutorial_->changeRotatinParentsNode(this);
    if (picker_) {
        picker_->removeFromParent();
        picker_ = nullptr;
    }
}

// ---------------------------------------------------------------- making

void DivineItemMakeRootLayer::makeButtonTouched(int) {
    setPlayEffect("basic_button");
    const DivineItemTemplate* row = store().find<DivineItemTemplate>(target_);
    // Nothing is spent or sent until the check gives None. A missing recipe and too few materials
    // share one message.
    switch (rules::checkMakeDivineItem(player(), store(), target_)) {
        case rules::MakeRefusal::NoRecipe:
        case rules::MakeRefusal::FewMaterials:
            messages().show({.text = text("divineitemmakescene_007"), .button = text("common_000")});
            return;
        case rules::MakeRefusal::LittleGold: {
            // The player's progress chooses between two texts, and both are given the missing
            // amount.
            const bool goldBoxOpen = player().ui.ofn >= store().functionOpen().goldbox;
            // Price less gold held: a price of 10000 with 7500 in hand gives 2500.
            const int64_t missing = (row != nullptr ? row->makegold : 0) - player().ui.gd;
            messages().show({.text = support::formatText(text(goldBoxOpen ? "common_002" : "common_001"), missing),
                             .button = text("common_000")});
            return;
        }
        case rules::MakeRefusal::None:
            break;
    }
    // Reported only once the check has passed, so a refused attempt does not move the tutorial on.
    tutorial_->tutorialEventProcess(kMakeEvent);
    // The price and the item are applied here; the answer can only report an error.
    rules::makeDivineItem(player(), store(), target_);
    requestMakeDivineItem(target_);
    // Blocks touches until the effect ends, which also prevents a second making in the meantime.
    // The screen keeps showing the old counts until then, although the state has already changed.
    making_ = true;
    makeEffect_->setVisible(true);
    makeEffect_->play("enter");
}

void DivineItemMakeRootLayer::requestMakeDivineItem(int kind) {
    postOptimistic(kRequestMake, ItemNetwork{}.getRequestMakeDivineItem(kind));
}

// Has to run after each making: without it making_ would stay set and the screen would go on
// refusing touches. The effect is hidden and paused for its next use, and the refresh shows the
// spent materials and the new item.
void DivineItemMakeRootLayer::makeEffectEnded() {
    making_ = false;
    makeEffect_->setVisible(false);
    makeEffect_->pause();
    refreshMakeItem();
}

// ---------------------------------------------------------------- help, close and touches

void DivineItemMakeRootLayer::helpButtonTouched(int) {
    setPlayEffect("basic_button");
    if (!help_.isOpen()) {
        help_.open(sceneNumber(Scene::DivineItemMake), {}, kHelpZ);
    }
}

void DivineItemMakeRootLayer::closeButtonTouched(int) {
    if (!acceptsTouches()) {
        return;
    }
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess(kCloseEvent);
    sceneReplace();
}

// Any one of these is enough to refuse: the base layer's own grounds, an open picker, message or
// help, or a making in progress.
bool DivineItemMakeRootLayer::acceptsTouches() const {
    return acceptsInput() && !picker_ && !messages_.isOpen() && !help_.isOpen() && !making_;
}

bool DivineItemMakeRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (!acceptsTouches()) {
        return true;  // the screen swallows what it ignores
    }
    // Remembers whether the touch began on the visible prompt while nothing was chosen. The touch
    // still goes on to the base layer, so the buttons get it as well.
    promptPressed_ = target_ < 1 && prompt_ != nullptr && prompt_->isVisible() &&
                     prompt_->boundingBox().containsPoint(touch.location);
    return XBaseLayer::onTouchBegan(touch);
}

void DivineItemMakeRootLayer::onTouchEnded(const eng::Touch& touch) {
    // The prompt is touchable with the select button's action.
    if (promptPressed_) {
        // Cleared before the tests, so the mark never outlives its touch. The prompt acts only
        // when the touch also ends on it; one that slid off is passed on to the base layer like
        // any other.
        promptPressed_ = false;
        if (acceptsTouches() && prompt_->isVisible() && prompt_->boundingBox().containsPoint(touch.location)) {
            centerSelectMakeItemButtonTouched(kSelectTag);
            return;
        }
    }
    XBaseLayer::onTouchEnded(touch);
}
