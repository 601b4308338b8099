/*
 * Builds a row of six picture tabs, sets a still mark and a turning ring on the tab that belongs
 * to the given scene number, and makes the other tabs touchable. A touch runs from the button to
 * topButtonTouched and on to the delegate, which may call leaveForTab to change the scene. The bar
 * keeps one touch flag: once deleteTouched sets it, nothing here clears it, so a bar that has been
 * left stays dead.
 */
#include "pet/PetTopButtonLayer.h"

#include "Common/NodeUtil.h"
#include "Common/XBaseLayer.h"
#include "Common/XBaseSceneManager.h"
#include "Common/scenes/PetArgs.h"
#include "Common/scenes/SceneNo.h"
#include "engine/Actions.h"
#include "engine/render/Sprite.h"

namespace {

struct TabRow {
    const char* picture;
    float x;
};
// Rows are looked up by tab number, so their order must follow the Tab enum and not the place on
// the screen: kEncyclopedia (4) at x 652 stands to the right of kStimulant (5) at 575.
constexpr std::array<TabRow, PetTopButtonLayer::kTabs> kTabRows{{
    {"Building/pet_top_upbring.png", 152},
    {"Building/pet_top_strength.png", 229},
    {"Building/pet_top_synthesis.png", 306},
    {"Building/pet_top_summon.png", 498},
    {"Building/pet_top_encyclopedia.png", 652},
    {"Building/pet_top_stimulant.png", 575},
}};

// The tab a scene number marks; -1 for a screen that has none (the mark stays where it was built).
int tabOfScene(int sceneNumber) {
    switch (static_cast<Scene>(sceneNumber)) {
        case Scene::PetUpbringing:
            return PetTopButtonLayer::kUpbring;
        case Scene::PetSynthesis:
            return PetTopButtonLayer::kSynthesis;
        case Scene::PetStrengthen:
            return PetTopButtonLayer::kStrength;
        case Scene::PetSummon:
            return PetTopButtonLayer::kSummon;
        case Scene::PetStimulant:
            return PetTopButtonLayer::kStimulant;
        default:
            return -1;
    }
}

}  // namespace

eng::RefPtr<PetTopButtonLayer> PetTopButtonLayer::create(petTopButtonTouchedDelegate* delegate, int sceneNumber) {
    eng::RefPtr<PetTopButtonLayer> bar = eng::makeRef<PetTopButtonLayer>();
    bar->init(delegate, sceneNumber);
    return bar;
}

// The scene number must be stored before refreshTopButtonSet, which reads it to choose the marked
// tab, and the sprites must exist before they are moved or made into buttons.
void PetTopButtonLayer::init(petTopButtonTouchedDelegate* delegate, int sceneNumber) {
    delegate_ = delegate;
    sceneNumber_ = sceneNumber;
    setTouchEnabled(true, kTouchPriority, true);
    initTopButtonSet();
    refreshTopButtonSet();
}

void PetTopButtonLayer::initTopButtonSet() {
    for (int tab = 0; tab < kTabs; ++tab) {
        const TabRow& row = kTabRows[static_cast<size_t>(tab)];
        tabs_[static_cast<size_t>(tab)] = ui::addSprite(*this, row.picture, {.at = {row.x, kTabY}, .z = 1, .tag = tab});
    }
    // Mark and ring lie at z 0, behind the tab pictures at z 1, so the marked tab's picture stays
    // visible.
    mark_ = ui::addSprite(*this, "Common/common_top_menu_select.png", {.at = {kTabRows[0].x, kTabY}, .z = 0});
    ring_ = ui::addSprite(*this, "Common/common_top_menu_select_rotation.png", {.at = {kTabRows[0].x, kTabY}, .z = 0});
    if (ring_ != nullptr) {
        ring_->runAction(eng::RepeatForever::create(eng::RotateBy::create(kRingTurnSeconds, 360)));
    }
}

void PetTopButtonLayer::refreshTopButtonSet() {
    marked_ = tabOfScene(sceneNumber_);
    if (marked_ < 0) {
        return;  // no tab acts on a screen the bar does not know
    }
    const eng::Vec2 at{kTabRows[static_cast<size_t>(marked_)].x, kTabY};
    nodes::placeAt(mark_, at);
    nodes::placeAt(ring_, at);
    for (int tab = 0; tab < kTabs; ++tab) {
        eng::Sprite* sprite = tabs_[static_cast<size_t>(tab)];
        // The marked tab gets no button, so a touch on it is never reported and isTabActive is
        // false for it.
        if (tab == marked_ || sprite == nullptr) {
            continue;
        }
        // The tabs have no pressed look; the screen plays the button sound once its gate lets the tab act.
        buttons_.add(
            eng::RefPtr<eng::Sprite>(sprite), nullptr, tab, [this](int touched) { topButtonTouched(touched); }, "");
    }
}

void PetTopButtonLayer::topButtonTouched(int tab) {
    if (delegate_ != nullptr) {
        delegate_->petTopButtonTouched(this, tab);
    }
}

// A bar can pass through here twice: once in leaveForTab and again when its owner is destroyed.
void PetTopButtonLayer::deleteTouched() {
    // The tabs stay on show; only their touches end.
    touchesDeleted_ = true;
    detachTouch();
}

void PetTopButtonLayer::leaveForTab(XBaseLayer& screen, int tab, const SCENEDATA& encyclopediaReturn) {
    deleteTouched();
    switch (tab) {
        case kUpbring:
            screen.openScene(scenes::PetUpbringing{.ownPetNo = 0}, 0);
            break;
        case kStrength:
            screen.openScene(scenes::PetStrengthen{}, 0);
            break;
        case kSynthesis:
            screen.openScene(scenes::PetSynthesis{}, 0);
            break;
        case kSummon:
            screen.openScene(scenes::PetSummon{}, 0);
            break;
        case kEncyclopedia:
            // The return record goes on the stack before the encyclopedia opens, so it is already
            // there when that scene starts.
            XBaseSceneManager::create()->stackPush(encyclopediaReturn);
            screen.openScene(scenes::PetExplanation{}, 0);
            break;
        case kStimulant:
            screen.openScene(scenes::PetStimulant{}, 0);
            break;
        default:
            break;
    }
}

// Gives null for a number outside 0 to 5, so callers may pass the -1 of markedTab.
eng::Sprite* PetTopButtonLayer::tabSprite(int tab) const {
    return tab >= 0 && tab < kTabs ? tabs_[static_cast<size_t>(tab)] : nullptr;
}
