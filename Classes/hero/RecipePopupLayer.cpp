/*
 * Builds the shared window of the making popups and runs their touches, their making and their two
 * ways out. The derived popup must fill recipe_ before buildFrame(), which reads pictures, counts
 * and selection from it. A touch on a material changes the selection and the state, then hands
 * over to stateChanged(). startMaking() marks a commit as pending, and whichever comes first, the
 * first material's arrival or a close, carries it out through runCommit(). startClose() ends by
 * telling the delegate, while leaveFor() replaces the scene and tells nobody.
 */
#include "hero/RecipePopupLayer.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/PopupLayout.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/SceneTable.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/tables/WorldTables.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kCompleteCount{80, 180, 50};
constexpr float kCountBelow = 50;
constexpr double kLightTurnSeconds = 12;

ButtonSet::Options popupButtons() {
    // The popup is modal: it takes every touch, the first finger's only.
    return {.claimsMiss = true, .claimsOtherFingers = true};
}

}  // namespace

// Taken from the bounding box because the material pictures are anchored at their top left corner,
// so their position is not their middle.
eng::Vec2 RecipePopupLayer::centreOf(const eng::Node& node) {
    const eng::Rect box = node.boundingBox();
    return getDesignPoint({box.midX(), box.midY()});
}

RecipePopupLayer::RecipePopupLayer(XBasePopupDelegate* delegate) : ButtonLayer(popupButtons()), delegate_(delegate) {}

RecipePopupLayer::~RecipePopupLayer() = default;

void RecipePopupLayer::buildFrame(const Layout& layout) {
    layout_ = layout;
    setTouchEnabled(true, 0, true);
    popups::addFullBackdrop(*this);
    ui::addSprite(*this, layout.panel, {.at = layout.panelAt, .anchor = ui::kTopLeft});
    buttons_.add("Common/common_close_button.png",
                 {.at = layout.closeAt, .anchor = ui::kTopLeft, .z = 2, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
    light_ = ui::addSprite(*this, "Hero/make_rotation.png", {.at = layout.lightAt, .z = 1, .scale = layout.lightScale});
    if (light_ != nullptr) {
        light_->setVisible(false);
        // Turns from the start although hidden, so showing the light later needs only its
        // visibility. Half a turn takes 12 seconds, a full one 24.
        light_->runAction(eng::RepeatForever::create(eng::RotateBy::create(kLightTurnSeconds, -180)));
    }
    // Places without a valid material get a button too, only hidden. That keeps tag and place in
    // step: place 2 has tag 5, and matterialItemTouched() subtracts the base again.
    for (int place = 0; place < rules::kRecipePlaces; ++place) {
        const rules::RecipeMaterial& material = recipe_.materials[static_cast<size_t>(place)];
        const eng::Vec2 at = layout.materialsAt[static_cast<size_t>(place)];
        ButtonSet::Button* icon = buttons_.add(material.imagePath,
                                               {.at = at,
                                                .anchor = ui::kTopLeft,
                                                .z = 3,
                                                .tag = kMaterialTagBase + place,
                                                .scale = layout.iconScale,
                                                .looks = 1,
                                                .sound = ""},
                                               [this](int tag) { matterialItemTouched(tag); });
        // A place whose button could not be made keeps null in materials_ and counts_, and the
        // later code skips it.
        if (icon == nullptr) {
            continue;
        }
        materials_[static_cast<size_t>(place)] = icon->sprite();
        icon->setVisible(material.valid);
        const eng::Vec2 centre = centreOf(*icon->sprite());
        eng::Label* count =
            ui::addLabel(*this, support::formatText("%d/%d", material.ownCount, material.needCount),
                         {.at = {centre.x, centre.y + kCountBelow},
                          .size = 15,
                          .color = material.ownCount >= material.needCount ? kCompleteCount : layout.shortCount,
                          .z = 4});
        counts_[static_cast<size_t>(place)] = count;
        nodes::show(count, material.valid);
    }
    cursor_ = ui::addSprite(*this, "Hero/hero_icon_select.png", {.at = layout.materialsAt[0], .z = 5});
    if (cursor_ != nullptr) {
        cursor_->setVisible(false);
        cursor_->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeTo::create(0.5, 100), eng::FadeTo::create(0.5, 255)})));
    }
    // With nothing selected the cursor stays hidden until a material is touched.
    if (recipe_.selected >= 0) {
        cursorOnMaterial(recipe_.selected);
    }
    ButtonSet::Button* main =
        buttons_.add("Common/common_button.png", {.at = layout.mainAt, .z = 2, .tag = kMainTag, .sound = ""},
                     [this](int tag) { mainButtonTouched(tag); });
    if (main != nullptr) {
        mainLabel_ = popups::addButtonLabel(*this, *main->sprite(), layout.mainLabelSize, {}, 3);
    }
}

// Button and label are switched separately. Hiding empties the label, so the text has to be given
// anew each time the button is shown.
void RecipePopupLayer::showMainButton(std::string_view label) {
    if (ButtonSet::Button* main = buttons_.find(kMainTag)) {
        main->setVisible(true);
    }
    nodes::show(mainLabel_, true);
    if (mainLabel_ != nullptr) {
        mainLabel_->setString(label);
    }
}

void RecipePopupLayer::hideMainButton() {
    if (ButtonSet::Button* main = buttons_.find(kMainTag)) {
        main->setVisible(false);
    }
    if (mainLabel_ != nullptr) {
        mainLabel_->setString("");
    }
}

void RecipePopupLayer::placeCursor(const eng::Node& node) {
    nodes::placeAt(cursor_, centreOf(node));
    nodes::show(cursor_, true);
}

// An out-of-range place or one without a picture is ignored, and the cursor stays where it was.
// The range is tested before the array is read.
void RecipePopupLayer::cursorOnMaterial(int place) {
    if (place >= 0 && place < rules::kRecipePlaces && materials_[static_cast<size_t>(place)] != nullptr) {
        placeCursor(*materials_[static_cast<size_t>(place)]);
    }
}

void RecipePopupLayer::hideCursor() {
    nodes::show(cursor_, false);
}

// Leaves Unreachable, Searchable and Preview as the states in which a touch may still change the
// selection.
bool RecipePopupLayer::stateHolds() const {
    return state_ == RecipeState::Ready || state_ == RecipeState::LevelTooLow || state_ == RecipeState::Made ||
           state_ == RecipeState::Highest;
}

// The state is stored first because stateChanged() reads it. The hook runs even when the state is
// the same, since another selected material needs new texts.
void RecipePopupLayer::changeState(RecipeState state) {
    state_ = state;
    stateChanged();
}

void RecipePopupLayer::matterialItemTouched(int tag) {
    setPlayEffect("item_click");
    const int place = tag - kMaterialTagBase;
    if (stateHolds() || place < 0 || place >= rules::kRecipePlaces ||
        !recipe_.materials[static_cast<size_t>(place)].valid) {
        return;
    }
    cursorOnMaterial(place);
    // Set before changeState(), whose redraw reads the selected place. The cast relies on the
    // first three RecipeState values having the same numbers as rules::RecipePick.
    recipe_.selected = place;
    changeState(static_cast<RecipeState>(recipe_.pickOf(place)));
}

void RecipePopupLayer::initMakingTutorial(bool ready, const char* mainEvent, const char* closeEvent,
                                          int tutorialScene) {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    // Done before the overlay is set up, so the tutorial does not open on a step waiting for a
    // main button that cannot start the making yet.
    if (!ready && step != nullptr && step->eventcode == mainEvent) {
        XBaseTutorialUI::setCurrentStep(XBaseTutorialUI::currentStep() + 1);
    }
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (ButtonSet::Button* close = button(kCloseTag)) {
        tutorial_->addTutorialObject(closeEvent, *close->sprite());
    }
    if (ButtonSet::Button* main = button(kMainTag)) {
        tutorial_->addTutorialObject(mainEvent, *main->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, tutorialScene);
}

void RecipePopupLayer::startMaking(const MaterialFlight& flight) {
    // Both flags are raised before any action starts: runCommit() does nothing unless a commit is
    // pending, and isBusy() holds until both are down.
    animating_ = true;
    commitPending_ = true;
    bool first = true;
    const eng::Vec2 target = getWindowPoint(flight.target);
    for (int place = 0; place < rules::kRecipePlaces; ++place) {
        eng::Sprite* icon = materials_[static_cast<size_t>(place)];
        if (icon == nullptr || !recipe_.materials[static_cast<size_t>(place)].valid) {
            continue;
        }
        std::vector<eng::RefPtr<eng::Action>> legs;
        // The second leg heads for the point already reached, so the material rests there for its
        // duration. With 0.25 seconds per move, the commit then comes after 0.5 seconds instead of
        // 0.25.
        if (flight.twoLegs) {
            legs.push_back(eng::MoveTo::create(flight.moveSeconds, target));
        }
        legs.push_back(eng::EaseIn(eng::MoveTo::create(flight.moveSeconds, target), 0.8f));
        // Only the first present material carries the commit. If places 0 and 1 are empty, that is
        // place 2.
        if (first) {
            legs.push_back(eng::CallFunc::create([this] { runCommit(); }));
            first = false;
        }
        icon->runAction(eng::Sequence::create(std::move(legs)));
        // Runs beside the movement, not after it. With the default times and one leg, a material
        // arrives half faded.
        icon->runAction(eng::FadeOut::create(flight.fadeSeconds));
        if (eng::Label* count = counts_[static_cast<size_t>(place)]) {
            count->runAction(eng::FadeOut::create(flight.fadeSeconds));
        }
    }
    // No material flew, so no arrival will trigger the commit; without this call the popup would
    // stay busy until it is closed.
    if (first) {
        runCommit();
    }
}

// Ends only the animation's half of the busy time. If the commit is still pending, isBusy() stays
// true.
void RecipePopupLayer::animationFinished() {
    animating_ = false;
}

void RecipePopupLayer::runCommit() {
    if (!commitPending_) {
        return;
    }
    // Cleared before the call, so a commit() that leads back here, for instance by closing the
    // popup, cannot apply the making twice.
    commitPending_ = false;
    commit();
}

void RecipePopupLayer::closeButtonTouched(int /*tag*/) {
    if (closing_ || leaving_) {
        return;
    }
    setPlayEffect("basic_button");
    // The hook comes before the commit, and closeCode() is asked after it, so the code can depend
    // on the finished making. The runCommit() inside startClose() then finds nothing pending.
    closeTouched();
    // A making under way is applied first, so that the code says what happened.
    runCommit();
    startClose(closeCode());
}

// Needs a selected place of 0 or more, because the index is not checked here. The region comes
// from the thousands of the source dungeon less 10: 12034 gives 12 - 10 = 2.
void RecipePopupLayer::searchSelectedMaterial(const MaterialSearch& search) {
    const rules::RecipeMaterial& material = recipe_.materials[static_cast<size_t>(recipe_.selected)];
    leaveFor(scenes::build(scenes::DungeonSelect{.nFromScene = search.fromScene,
                                                 .nMakeItemNo = search.makeItemNo,
                                                 .nMaterialItemNo = material.itemNo,
                                                 .nSelect1 = search.heroNo,
                                                 .nSelect2 = search.select2,
                                                 .nQuestNo = -1,
                                                 .nRegionIndex = material.sourceDungeon / 1000 - 10,
                                                 .nStageIndex = -1,
                                                 .bWon = false,
                                                 .bBossMode = search.bossMode,
                                                 .nFirstClearDungeonNo = search.firstClearDungeonNo,
                                                 .nAirshipLevel = -1,
                                                 .nLuckyTicket = 0,
                                                 .nFoughtDungeonNo = -1,
                                                 .nPlatingLevel = search.platingLevel}));
}

// A pending commit is not run on this way out, so callers must come here only when no making is
// under way, as the plating popup ensures with isBusy().
void RecipePopupLayer::leaveFor(eng::RefPtr<eng::Scene> scene) {
    if (leaving_ || closing_) {
        return;
    }
    // The old scene remains during the 0.2 second change, so touches and buttons are taken away
    // before it begins.
    detachTouch();
    buttons_.clear();
    XBaseSceneManager::create()->stackClear();
    leaving_ = true;
    eng::Director::instance().replaceScene(std::move(scene), 0.2f);
}

void RecipePopupLayer::startClose(int code) {
    if (closing_) {
        return;
    }
    // Raised before the commit, so a close requested from within commit() returns at once and the
    // delegate is told only once.
    closing_ = true;
    // A making under way is the player's decision: it is applied before the owner hears of the close.
    runCommit();
    detachTouch();
    // Comes after the commit, so the derived popup sees the final state, and before the delegate,
    // which may take the popup away.
    closing(code);
    // The delegate removes the popup; it stays alive until this call is over.
    eng::RefPtr<RecipePopupLayer> keep(this);
    if (delegate_ != nullptr) {
        delegate_->endClosePop(this, {.code = code});
    }
}
