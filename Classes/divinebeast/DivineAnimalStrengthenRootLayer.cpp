/*
 * Shows what one strengthen step costs and adds, and carries it out. The button itself pays
 * nothing: it starts an effect, and only when that effect ends are the stones and level changed,
 * the request posted and the scene opened again. The panels are therefore filled once per opening
 * from the player's data, and the new level is seen through the reopened screen. While the effect
 * plays, the screen reports itself busy to the frame.
 */
#include "divinebeast/DivineAnimalStrengthenRootLayer.h"

#include "Common/NodeUtil.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/DivineBeasts.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/DivineTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "engine/Scene.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/HeroNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kGold{240, 200, 0};
constexpr eng::Color3B kGreen{80, 180, 50};
constexpr eng::Color3B kRed{190, 10, 10};
constexpr std::array<float, 4> kLineY{143, 163, 183, 203};
constexpr float kDetailTop = 105;
constexpr float kDetailStep = 18;
constexpr const char* kStrengthenEvent = "DIVINE_ANIMAL_STRENGTHEN_BUTTON";

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

}  // namespace

eng::RefPtr<eng::Scene> DivineAnimalStrengthenRootLayer::scene(const scenes::DivineAnimalStrengthen& args) {
    eng::RefPtr<DivineAnimalStrengthenRootLayer> layer = eng::makeRef<DivineAnimalStrengthenRootLayer>();
    return layer->initLoadData(args.ownBeastNo) ? sceneWith(layer) : nullptr;
}

// The listener calls back into this layer when a section of the effect ends. effectEnds_ is
// declared before effect_, so it is built first and outlives this layer's reference to the effect.
DivineAnimalStrengthenRootLayer::DivineAnimalStrengthenRootLayer()
    : DivineBeastFrameLayer(
          {.scene = Scene::DivineAnimalStrengthen, .selectedTab = kStrengthTab, .arrowsWaitForTutorial = true}),
      effectEnds_([this](const std::string& section) { effectEnded(section); }) {}

bool DivineAnimalStrengthenRootLayer::initLoadData(int32_t beastNo) {
    // The frame has to come first, since the panels below ask it for beastNo(), the picture and
    // the tutorial.
    if (!buildFrame(beastNo)) {
        return false;
    }
    const xOwnDivineBeastData* beast = player().getDivineBeastOwnBeastNo(beastNo);
    const int32_t level = beast != nullptr ? beast->stlv : 0;
    ButtonSet::Button* strengthen =
        buttons_.add("Common/common_button.png", {.at = {670, 415}, .z = 2, .tag = kStrengthenTag},
                     [this](int tag) { strengthButtonTouched(tag); });
    buttonLabel_ = addLabel(text("divineanimalstrengthenlayer_007"), {.at = {670, 415}, .size = 16, .z = 3});
    // Must follow the button and its label, because the panel hides both when the step is refused.
    buildRightPanel();
    buttons_.add("Heaven/divine_animal_strength_button.png", {.at = {317, 424}, .z = 2, .tag = kDetailTag},
                 [this](int tag) { infoButtonTouched(tag); });
    addLabel(support::formatText(text("divineanimalstrengthenlayer_006"), level),
             {.at = {317, 459}, .size = 15, .color = kGold, .z = 2});
    buildDetailPanel();
    // Created hidden, and shown by strengthButtonTouched.
    effect_ = addAnimation(DIVINEANIMALSTRENGTHEN_EFFECT, &effectEnds_, {.at = {328, 258}, .z = 3}, {.visible = false});
    if (strengthen != nullptr) {
        // The button is registered before startTutorial so that the tutorial can find it.
        tutorial()->addTutorialObject(kStrengthenEvent, *strengthen->sprite());
    }
    startTutorial();
    // A tutorial that waits for a strengthen does not hold up a player who cannot pay for one.
    if (beast != nullptr) {
        const rules::StrengthenStep step = rules::strengthenStep(player(), *ex_pTemplateData, *beast);
        // At the maximum there is no price to compare, and step.next is tested before it is read.
        // With a cost of 50 and 30 stones held, the event is sent here just as a press would send
        // it; with 50 held it waits for the press.
        if (step.refusal != rules::StrengthenRefusal::AtMaximum && step.next != nullptr &&
            player().ui.sps < step.next->spiritstonecnt) {
            tutorial()->tutorialEventProcess(kStrengthenEvent);
        }
    }
    return true;
}

void DivineAnimalStrengthenRootLayer::buildRightPanel() {
    addLabel(text("divineanimalstrengthenlayer_000"), {.at = {665, 94}, .size = 16, .z = 2});
    cost_ = addLabel("", {.at = {670, 242}, .size = 16, .color = kGold, .z = 2});
    holdings_ = addLabel("", {.at = {670, 262}, .size = 16, .color = kGold, .z = 2});
    for (size_t line = 0; line < increases_.size(); ++line) {
        increases_[line] = addLabel("", {.at = {665, kLineY[line]}, .size = 16, .z = 2});
    }
    message_ = addLabel("", {.at = {670, 415}, .size = 16, .color = kRed, .z = 3});

    // A beast the player does not own gets the NoRow refusal instead of a lookup through a null
    // pointer.
    const xOwnDivineBeastData* beast = player().getDivineBeastOwnBeastNo(beastNo());
    const rules::StrengthenStep step = beast != nullptr
                                           ? rules::strengthenStep(player(), *ex_pTemplateData, *beast)
                                           : rules::StrengthenStep{.refusal = rules::StrengthenRefusal::NoRow};
    // The label is a node of its own, not part of the button, so both have to be hidden together.
    const auto hideButton = [this] {
        nodes::show(buttons_.find(kStrengthenTag), false);
        nodes::show(buttonLabel_, false);
    };
    // At the maximum the cost line carries a notice instead of a price, and the holdings and
    // increases stay blank.
    if (step.refusal == rules::StrengthenRefusal::AtMaximum) {
        hideButton();
        cost_->setString(text("divineanimalstrengthenlayer_003"));
        return;
    }
    holdings_->setString(support::formatText(text("divineanimalstrengthenlayer_002"), player().ui.sps));
    if (step.current == nullptr || step.next == nullptr) {
        // Without both rows nothing can be shown or paid.
        hideButton();
        return;
    }
    cost_->setString(support::formatText(text("divineanimalstrengthenlayer_001"), step.next->spiritstonecnt));
    size_t line = 0;
    for (const rules::BeastAttribute& attribute : rules::kBeastAttributes) {
        // The rows hold totals accrued up to their level, so the gain of one step is the
        // difference: 130 in the next row against 100 in the current one shows +30. Unchanged
        // attributes take no line, and gains beyond the fourth are left out.
        const int32_t gain = (*step.next).*(attribute.accrued) - (*step.current).*(attribute.accrued);
        if (gain == 0 || line >= increases_.size()) {
            continue;
        }
        increases_[line++]->setString(support::formatText("%s +%d", text(attributeNameKey(attribute.type)), gain));
    }
    // These two refusals keep the cost and the gains on view. Only the button goes, and the
    // message appears in its place, at the same position.
    if (step.refusal == rules::StrengthenRefusal::MainHeroLevel) {
        hideButton();
        message_->setString(support::formatText(text("divineanimalstrengthenlayer_005"), step.next->needmainherolv));
    } else if (step.refusal == rules::StrengthenRefusal::FewStones) {
        hideButton();
        message_->setString(text("divineanimalstrengthenlayer_004"));
    }
}

// Fills the fifteen lines with the totals of the beast's present level and leaves them hidden. One
// index picks both the name and the attribute, so the two rule tables must keep the same order and
// hold at least fifteen entries. A missing beast or row shows zeros.
void DivineAnimalStrengthenRootLayer::buildDetailPanel() {
    const xOwnDivineBeastData* beast = player().getDivineBeastOwnBeastNo(beastNo());
    const DivineBeastStTemplate* row =
        beast != nullptr ? ex_pTemplateData->find<DivineBeastStTemplate>(beast->stlv) : nullptr;
    for (size_t line = 0; line < names_.size(); ++line) {
        const float y = kDetailTop + kDetailStep * static_cast<float>(line);
        names_[line] = addLabel(text(rules::DIVINEANIMALSTRENGTHEN_INFO_ATTRIBUTE[line]),
                                {.at = {216, y}, .size = 16, .anchor = ui::kLeft, .z = 2});
        const int32_t value = row != nullptr ? (*row).*(rules::kBeastAttributes[line].accrued) : 0;
        values_[line] = addLabel(support::formatText("%d", value),
                                 {.at = {427, y}, .size = 16, .anchor = ui::kRight, .color = kGreen, .z = 2});
        names_[line]->setVisible(false);
        values_[line]->setVisible(false);
    }
}

// The first value speaks for the whole panel, as showDetail switches all lines together. Before
// the panel is built the pointer is null and the answer is false.
bool DivineAnimalStrengthenRootLayer::isDetailShown() const {
    return values_[0] != nullptr && values_[0]->isVisible();
}

// Panel and picture share the same place, so one is shown exactly when the other is hidden.
void DivineAnimalStrengthenRootLayer::showDetail(bool shown) {
    for (size_t line = 0; line < names_.size(); ++line) {
        nodes::show(names_[line], shown);
        nodes::show(values_[line], shown);
    }
    nodes::show(beastSprite(), !shown);
}

void DivineAnimalStrengthenRootLayer::infoButtonTouched(int) {
    // A visible picture means the panel is closed, so its visibility is the new state of the
    // panel. Without a picture the panel's own state is flipped instead.
    showDetail(beastSprite() != nullptr ? beastSprite()->isVisible() : !isDetailShown());
}

void DivineAnimalStrengthenRootLayer::strengthButtonTouched(int) {
    tutorial()->tutorialEventProcess(kStrengthenEvent);
    // Brings the picture back, so that the effect does not play over the detail lines.
    if (isDetailShown()) {
        showDetail(false);
    }
    // Makes isScreenBusy answer true from here on. It is not cleared when the effect ends, since
    // effectEnded opens the scene anew.
    effectPlaying_ = true;
    effect_->setVisible(true);
    effect_->play(DIVINEANIMALSTRENGTHEN_EFFECT_PLAY_TAG);
}

void DivineAnimalStrengthenRootLayer::effectEnded(const std::string& section) {
    // Ends of other sections must not pay for a step, so only the play section gets through.
    if (section != DIVINEANIMALSTRENGTHEN_EFFECT_PLAY_TAG) {
        return;
    }
    effect_->pause();
    effect_->setVisible(false);
    // Looked up again by number, as the button handler keeps no pointer to the beast across the
    // effect.
    xOwnDivineBeastData* beast = player().getDivineBeastOwnBeastNo(beastNo());
    // The stones and the level change here; the answer is not waited for.
    if (beast != nullptr && rules::strengthenBeast(player(), *ex_pTemplateData, *beast)) {
        requestApiStrengthen(beast->stlv);
    }
    // Runs after a refusal as well, so the screen is rebuilt from the player's current data either
    // way.
    reopenFor(beastNo());
}

// newLevel is the level reached, not the number of steps, so the beast must be raised before this
// is called.
void DivineAnimalStrengthenRootLayer::requestApiStrengthen(int newLevel) {
    postOptimistic(DIVINEANIMALSTRENGTHEN_REQUEST_STRENGTH, HeroNetwork{}.getRequestBeastStrength(beastNo(), newLevel));
}

// Opening the scene anew rebuilds the cost, gains and totals for the given beast, which may be the
// same one after a strengthen.
void DivineAnimalStrengthenRootLayer::reopenFor(int32_t beastNo) {
    openScene(scenes::DivineAnimalStrengthen{.fromScene = 82, .ownBeastNo = beastNo}, 0);
}
