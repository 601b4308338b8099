// The material scenes' screen: building it, choosing the two pets from the sliding strip, the touches, the
// tabs and leaving. The action, its answer and the result windows live in PetMaterialAction.cpp.
#include "pet/PetMaterialRootLayer.h"

#include <algorithm>
#include <cmath>

#include "Common/AnswerForms.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/XBaseProgressCircleLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "pet/PetInfoLayer.h"
#include "pet/PetInfoPopup.h"
#include "pet/PetListStrip.h"
#include "pet/PetStimulantEffectLayer.h"
#include "support/TextFormat.h"

namespace {

// Left edge of the first cell and the distance to the next. The eighth cell starts at 71 + 7 * 84
// = 659, and its picture is centred 33 further right, at 692, inside the strip's clip.
constexpr float kCellLeft = 71;
constexpr float kCellStep = 84;
constexpr float kCellY = 425;
// How far the strip, its arrows and its pages slide (a length that follows the text scale), and how long.
constexpr float kSlide = 240;
// Shared by the moves and by the delay that clears animating_, so the gate opens when the slide is
// over.
constexpr double kSlideSeconds = 0.25;
// The select button, its caption and later the pet's picture all use the same point: choosing a
// pet hides the first two and puts the picture in their place.
constexpr eng::Vec2 kMainPoint{270, 240};
constexpr eng::Vec2 kMaterialPoint{535, 240};
constexpr eng::Vec2 kPanelPoint{400, 380};
constexpr int kTabBarZ = 3;
constexpr int kPictureZ = 4;
// The pages lie over the strip and the arrows over the pages. The cut covers all of these, the
// busy indicator covers the cut, and messages come on top.
constexpr int kStripZ = 4;
constexpr int kPagerZ = 5;
constexpr int kArrowZ = 6;
constexpr int kAnimationZ = 50;
constexpr int kProgressZ = 99;
constexpr int kPopupZ = 101;

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

// Makes the layer and puts it in a scene, or returns null when initLoadData fails, in which case
// the layer is released with its last reference.
template <typename Layer>
eng::RefPtr<eng::Scene> materialScene(int ownPetNo) {
    eng::RefPtr<Layer> layer = eng::makeRef<Layer>();
    return layer->initLoadData(ownPetNo) ? XBaseLayer::sceneWith(layer) : nullptr;
}

}  // namespace

eng::RefPtr<eng::Scene> PetStrengthenRootLayer::scene(int ownPetNo) {
    return materialScene<PetStrengthenRootLayer>(ownPetNo);
}

eng::RefPtr<eng::Scene> PetSynthesisRootLayer::scene(int ownPetNo) {
    return materialScene<PetSynthesisRootLayer>(ownPetNo);
}

eng::RefPtr<eng::Scene> PetStimulantRootLayer::scene(int ownPetNo) {
    return materialScene<PetStimulantRootLayer>(ownPetNo);
}

// Each gate gets a condition that reads the current flags, so the rest of the code just sets
// waiting_, busyShown_ or animating_ and doesn't touch the gates itself. The conditions capture
// this and may run before initLoadData has built the members.
PetMaterialRootLayer::PetMaterialRootLayer(const PetMaterialKind& kind) : kind_(kind) {
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Answer, [this] { return waiting_ || busyShown_; });
    gates_.closeWhile(InputGate::Effect, [this] { return animating_; });
    // Strengthening has detailBlocksTouches off, so there an open detail window doesn't close this
    // gate.
    gates_.closeWhile(InputGate::Window, [this] { return kind_.detailBlocksTouches && isDetailOpen(); });
}

// The pictures hold this screen as a plain delegate pointer and claim touches on their own. They
// are reference counted and may outlive the screen, so their touches are detached here; otherwise
// one could be reported to a destroyed delegate.
PetMaterialRootLayer::~PetMaterialRootLayer() {
    for (const eng::RefPtr<PetInfoSpriteLayer>& picture : {mainPicture_, materialPicture_, resultPicture_}) {
        if (picture) {
            picture->detachTouch();
        }
    }
    if (resultStats_) {
        resultStats_->detachTouch();
    }
    if (tabBar_) {
        tabBar_->deleteTouched();
    }
}

// Builds the screen in a fixed order: the base first, then the answer policy and the shared
// pieces, then the choice or the summon offer, and the preset main pet last. An ownPetNo below 1
// opens the screen with nothing chosen.
bool PetMaterialRootLayer::initLoadData(int ownPetNo) {
    if (!init(kind_.scene)) {
        return false;
    }
    AnswerPolicy policy = ladder::formB();
    // Every outcome carries its data ("frgd" at least): an answer without any could not be applied.
    policy.requiresData = true;
    answers().setPolicy(policy);

    initBgSprite();
    // Created with the screen because visibleProgress and applyAnswer use it without a null check.
    progress_ = XBaseProgressCircleLayer::create();
    addChild(progress_, kProgressZ);
    tabBar_ = PetTopButtonLayer::create(this, sceneNumber(kind_.scene));
    addChild(tabBar_, kTabBarZ);
    detail_ = std::make_unique<PetDetail>(*this);
    addBackKeyCloser([this] { return detail_->closeByBackKey(); });
    // Both panels share one point and start hidden. The range panel appears when a main pet is
    // chosen, the effect panel in the success window; startAction hides the range panel in
    // between.
    if (kind_.stimulantPanels) {
        range_ = PetStimulantRangeLayer::create(kPanelPoint);
        addChild(range_, kPictureZ);
        range_->setAllLabelVisiaible(false);
        effect_ = PetStimulantEffectLayer::create(kPanelPoint);
        addChild(effect_, kPictureZ);
        effect_->setAllLabelVisiaible(false);
    }
    // A player without pets gets just the summon button. The strip, nests, select buttons and
    // arrows are then not built, so code that may run in both cases has to allow for missing ones.
    if (!player().ownPets.empty()) {
        initSelectionSet();
        initPageScrollBg();
        initArrowButtonSprite();
    } else {
        initCenterPetSummon();
    }
    // tutorial_ stays null for a kind without a tutorial, and closeButtonTouched tests for that.
    if (kind_.tutorial) {
        tutorial_ = eng::makeRef<XBaseTutorialUI>();
        tutorial_->initTutorialUI(this, nullptr, sceneNumber(kind_.scene));
    }
    // Comes last because it hides the select button and shows the action buttons, which must exist
    // by then.
    setSelectLeftPet(ownPetNo);
    return true;
}

// ---------------------------------------------------------------- building

void PetMaterialRootLayer::initBgSprite() {
    addSprite("Building/pet_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 2, .tag = kCloseTag});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = 2, .tag = kHelpTag});
}

void PetMaterialRootLayer::initSelectionSet() {
    plus_ = addSprite("Building/pet_plus.png", {.at = {400, 240}, .z = 2});
    // The screen is the cut's listener; OnAnimSectionEnd recognises the animation by this id.
    cut_.build(*this, this, {400, 240}, kAnimationZ, kResultAnimationId);
    for (const eng::Vec2 at : {eng::Vec2{270, 290}, eng::Vec2{535, 290}}) {
        nests_.push_back(addSprite(kind_.nest, {.at = at, .z = 1}));
    }
    const auto select = [this](int tag, eng::Vec2 at, ButtonSet::Handler handler) {
        if (ButtonSet::Button* button = buttons_.add("Building/pet_egg_select_button.png",
                                                     {.at = at, .z = 2, .tag = tag}, std::move(handler))) {
            // The selected look marks the open list; touches leave it to the screen.
            button->setOwnerShowsPressed(true);
        }
    };
    select(kMainSelectTag, kMainPoint, [this](int tag) { leftEggButtonTouched(tag); });
    mainSelectLabel_ = addLabel(text("common_043"), {.at = kMainPoint, .size = 17, .z = 3});
    select(kMaterialSelectTag, kMaterialPoint, [this](int tag) { rightEggButtonTouched(tag); });
    materialSelectLabel_ = addLabel(text("common_132"), {.at = kMaterialPoint, .size = 17, .z = 3});
    title_ = addLabel(text(kind_.titleKey), {.at = kind_.titleAt, .size = 17, .anchor = ui::kBottom, .z = 3});
    buttons_.add("Common/common_button.png", {.at = {708, 352}, .z = 2, .tag = kActionTag},
                 [this](int tag) { actionButtonTouched(tag); });
    actionLabel_ = addLabel(text(kind_.actionKey), {.at = {708, 352}, .size = 17, .z = 3});
    buttons_.add("Common/common_button.png", {.at = {708, 422}, .z = 2, .tag = kCancelTag},
                 [this](int tag) { cancelButtonTouched(tag); });
    cancelLabel_ = addLabel(text(kind_.cancelKey), {.at = {708, 422}, .size = 17, .z = 3});
    // No pet is chosen yet, so this hides the action and cancel buttons just built.
    refreshStrengthenButton();
}

void PetMaterialRootLayer::initCenterPetSummon() {
    buttons_.add("Common/common_button.png", {.at = {400, 290}, .z = 2, .tag = kSummonTag},
                 [this](int tag) { petSummonButtonTouched(tag); });
    addLabel(text("common_174"), {.at = {400, 290}, .size = 17, .z = 3});
    addLabel(text("common_098"), {.at = {400, 210}, .size = 17, .z = 3});
}

void PetMaterialRootLayer::initPageScrollBg() {
    // Hidden until the first list opens, when setScrollLayerMoveDown shows it one slide below its
    // place.
    strip_ = addSprite("Building/pet_scroll_bg.png", {.at = {0, 480}, .anchor = ui::kBottomLeft, .z = kStripZ});
    nodes::show(strip_, false);
}

void PetMaterialRootLayer::initArrowButtonSprite() {
    petlist::addArrows(
        buttons_, kLeftArrowTag, kRightArrowTag, kArrowZ, [this](int tag) { leftArrowButtonTouched(tag); },
        [this](int tag) { rightArrowButtonTouched(tag); });
}

// The pressed looks are hidden whether the buttons come or go, so a button that was pressed when
// it vanished doesn't return in its pressed look.
void PetMaterialRootLayer::showActionButtons(bool shown) {
    for (const int tag : {kActionTag, kCancelTag}) {
        if (ButtonSet::Button* button = buttons_.find(tag)) {
            button->setVisible(shown);
            nodes::show(button->pressedSprite(), false);
        }
    }
    nodes::show(actionLabel_, shown);
    nodes::show(cancelLabel_, shown);
}

void PetMaterialRootLayer::refreshStrengthenButton() {
    // The main pet alone brings up the buttons, which lets the player cancel the choice before
    // picking a material pet. actionButtonTouched checks for the second pet.
    showActionButtons(main_ > 0);
}

// The pressed look serves as the mark of the open list. It is shown only on a visible button, so a
// select button already replaced by a picture gets no mark.
void PetMaterialRootLayer::showMark(int selectTag, bool shown) {
    if (ButtonSet::Button* button = buttons_.find(selectTag)) {
        nodes::show(button->pressedSprite(), shown && button->isVisible());
    }
}

// ---------------------------------------------------------------- choosing the pets

void PetMaterialRootLayer::setSelectLeftPet(int ownPetNo) {
    // Numbers below 1, such as the -1 passed by rebuild, mean that no pet is preset.
    if (ownPetNo < 1) {
        return;
    }
    main_ = ownPetNo;
    nodes::show(buttons_.find(kMainSelectTag), false);
    nodes::show(mainSelectLabel_, false);
    // The picture is created for the first choice and kept; a later choice just refreshes it with
    // the new number.
    if (!mainPicture_) {
        mainPicture_ = PetInfoSpriteLayer::create(this, kMainPoint, kind_.pictureMode);
        if (mainPicture_) {
            addChild(mainPicture_, kPictureZ);
        }
    }
    if (mainPicture_) {
        mainPicture_->refreshSprite(ownPetNo);
    }
    refreshStrengthenButton();
    // The range panel takes over from the title once there is a pet whose range it can show.
    if (range_) {
        range_->refreshLabel(ownPetNo, 0);
        range_->setAllLabelVisiaible(true);
        nodes::show(title_, false);
    }
}

void PetMaterialRootLayer::pickMaterial(int ownPetNo) {
    material_ = ownPetNo;
    nodes::show(buttons_.find(kMaterialSelectTag), false);
    nodes::show(materialSelectLabel_, false);
    if (!materialPicture_) {
        materialPicture_ = PetInfoSpriteLayer::create(this, kMaterialPoint, kind_.pictureMode);
        if (materialPicture_) {
            addChild(materialPicture_, kPictureZ);
        }
    }
    if (materialPicture_) {
        materialPicture_->refreshSprite(ownPetNo);
    }
    // The action buttons were hidden when the material list opened. A main pet is chosen by then,
    // so this brings them back.
    refreshStrengthenButton();
}

// A second touch closes the main list, and a touch with no list open opens it. While the material
// list is open, no slide starts. The action buttons end up hidden in each of these cases.
void PetMaterialRootLayer::leftEggButtonTouched(int) {
    if (listOpen_ && pick_ == rules::PetPick::Main) {
        showMark(kMainSelectTag, false);
        startScrollLayerMoveDown();
    } else if (!listOpen_) {
        refreshOwnPetList(rules::PetPick::Main);
        // An empty list ends in a message before anything slides or gets marked.
        if (list_.empty()) {
            onViewPopup(text(kind_.noMainKey));
            return;
        }
        showMark(kMainSelectTag, true);
        openList(rules::PetPick::Main);
    }
    showActionButtons(false);
}

void PetMaterialRootLayer::rightEggButtonTouched(int) {
    // The material list is worked out from main_, so the main pet has to be chosen first.
    if (main_ < 1) {
        onViewPopup(text("common_042"));
        return;
    }
    if (listOpen_ && pick_ == rules::PetPick::Material) {
        showMark(kMaterialSelectTag, false);
        startScrollLayerMoveDown();
        // Closing without a pick restores the buttons, since a main pet is already chosen here;
        // leftEggButtonTouched keeps them hidden instead.
        showActionButtons(true);
    } else if (!listOpen_) {
        refreshOwnPetList(rules::PetPick::Material);
        if (list_.empty()) {
            onViewPopup(text("common_087"));
            return;
        }
        showMark(kMaterialSelectTag, true);
        openList(rules::PetPick::Material);
        showActionButtons(false);
    }
}

// The steps depend on their order: the pages are built afresh, put one slide below their places
// and then moved up. setScrollLayerMoveDown adds to the pages' current position, so running it
// twice on the same pages would leave them two slides down.
void PetMaterialRootLayer::openList(rules::PetPick pick) {
    pick_ = pick;
    initScrollLayerClip(0);
    setScrollLayerMoveDown();
    startScrollLayerMoveUp();
}

void PetMaterialRootLayer::petButtonTouched(int ownPetNo) {
    // Touching the pet that is already the main one does nothing, and the list stays open.
    if (ownPetNo == main_) {
        return;
    }
    setPlayEffect("basic_button");
    // Closing the list leaves pick_ as it was, so the branch below still knows which of the two
    // pets was asked for.
    startScrollLayerMoveDown();
    if (pick_ == rules::PetPick::Main) {
        const xOwnPet* pet = player().getOwnPetAtOwnPetNo(ownPetNo);
        // A main pet that has reached its stimulant cap is refused: the list still closes, the
        // mark goes and a message explains why, while main_ stays unchanged. A number with no
        // owned pet behind it skips this check.
        if (kind_.stimulantPanels && pet != nullptr && !rules::isBelowStimulantCap(player(), *pet, store())) {
            showMark(kMainSelectTag, false);
            onViewPopup(support::formatText(text("petstimulantrootlayer_007"), pet->stlv,
                                            store().getHeroLevelPetStimulantMaxLevelNext(pet->stlv)));
            return;
        }
        setSelectLeftPet(ownPetNo);
    } else {
        pickMaterial(ownPetNo);
    }
}

void PetMaterialRootLayer::refreshOwnPetList(rules::PetPick pick) {
    // Run at each opening, so the list reflects the pets owned and the main pet chosen at that
    // moment. The entries are own pet numbers, which setPetListLayer looks up again.
    list_ = rules::petMaterialList(kind_.action, pick, player(), main_, store());
}

// ---------------------------------------------------------------- the strip

void PetMaterialRootLayer::initScrollLayerClip(int page) {
    // Clears the previous list before building the new one. The cell buttons live in the screen's
    // button set under their pet numbers, so they are removed by the tags kept in cellTags_; left
    // there, they would share tags with the new cells.
    if (pager_) {
        pager_->removeFromParent();
        pager_ = nullptr;
    }
    for (const int tag : cellTags_) {
        buttons_.remove(tag);
    }
    cellTags_.clear();
    pageLayers_.clear();
    // Rounds up to whole pages: 8 pets give 1, 9 give ceil(1.125) = 2, and an empty list still
    // gets one empty page. The 0.125 is one eighth and has to follow kPetsPerPage if that changes.
    pageCount_ = std::max(1, static_cast<int>(std::ceil(static_cast<double>(list_.size()) * 0.125)));
    for (int p = 0; p < pageCount_; ++p) {
        pageLayers_.push_back(setPetListLayer(p));
    }
    shownPage_ = std::clamp(page, 0, pageCount_ - 1);
    // The vector is copied into the pager, so pageLayers_ keeps its references to the same layers
    // for the slides.
    pager_ = petlist::makePager(pageLayers_, this, shownPage_);
    addChild(pager_, kPagerZ);
    refreshArrowButton();
}

eng::RefPtr<eng::Layer> PetMaterialRootLayer::setPetListLayer(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    const int32_t equipped = player().ui.opn;
    for (int k = 0; k < kPetsPerPage; ++k) {
        // With eight cells to a page, cell 2 of page 1 is entry 10. The last page stops at the end
        // of the list.
        const size_t index = static_cast<size_t>(page * kPetsPerPage + k);
        if (index >= list_.size()) {
            break;
        }
        const xOwnPet* pet = player().getOwnPetAtOwnPetNo(list_[index]);
        if (pet == nullptr) {
            // A number without an owned pet leaves its cell empty; the pets after it don't move
            // up.
            continue;
        }
        // Cell 3 starts at 71 + 3 * 84 = 323, with its picture centred at 356.
        const float x = kCellLeft + kCellStep * static_cast<float>(k);
        ui::addSprite(*layer, "Building/pet_bag_bg.png", {.at = {x + 33, kCellY}});
        const PetInfoTemplate* kindRow = store().find<PetInfoTemplate>(numbering::ownPetPetNo(pet->opn));
        const std::string picture =
            kindRow != nullptr ? support::formatText("Pet/%s_scroll.png", kindRow->imgpath) : std::string();
        // The page layer is the button's parent, so the picture slides and pages with its cell.
        // The tag is the own pet number, which is how petButtonTouched learns the pet. A tag is
        // recorded only if the button was made.
        if (buttons_.add(
                picture,
                {.at = {x + 33, kCellY}, .z = 1, .tag = pet->opn, .looks = 1, .sound = "", .parent = layer.get()},
                [this](int touched) { petButtonTouched(touched); })) {
            cellTags_.push_back(pet->opn);
        }
        ui::addSprite(*layer, pet->stlv >= 1 ? "Hero/plating_bg.png" : "Hero/inventory_hero_dipose.png",
                      {.at = {x, 392}, .z = 2});
        ui::addLabel(*layer, support::formatText("%d", pet->lv), {.at = {x, 392}, .size = 13, .z = 2});
        // The atlas starts at '0', so a pet of degree 1 prints "0" and gets the first 75 by 75
        // picture, and degree 2 the second.
        ui::addAtlasLabel(*layer, support::formatText("%d", numbering::ownPetDegree(pet->opn) - 1),
                          "Building/pet_degree.png", 75, 75, '0', {.at = {x + 64, 462}, .z = 2, .scale = 0.4f});
        // The plus mark is made for every cell and hidden again when the pet's stlv is 0.
        nodes::show(ui::addSprite(*layer, "Building/pet_plus.png", {.at = {x + 74, 452}, .z = 2, .scale = 0.35f}),
                    pet->stlv > 0);
        if (pet->opn == equipped) {
            ui::addSprite(*layer, "Building/pet_equip_ing.png", {.at = {x + 33, 375}, .z = 2});
        }
    }
    return layer;
}

void PetMaterialRootLayer::refreshArrowButton() {
    petlist::refreshArrows(buttons_, kLeftArrowTag, kRightArrowTag, currentPage(), pageCount_);
}

int PetMaterialRootLayer::currentPage() const {
    // Before a pager exists, the last page noted in shownPage_ is used.
    return pager_ ? static_cast<int>(pager_->getCurrentScreen()) : shownPage_;
}

void PetMaterialRootLayer::scrollLayerScrollingStarted(XBaseScrollLayer*) {
    // Cancels the button under the finger when a swipe starts, so that turning the page doesn't
    // also pick a pet.
    buttons_.touchCancelled({});
}

void PetMaterialRootLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer*, unsigned page) {
    shownPage_ = static_cast<int>(page);
    refreshArrowButton();
}

void PetMaterialRootLayer::leftArrowButtonTouched(int) {
    petlist::turnPage(pager_.get(), pageCount_, -1);
}

void PetMaterialRootLayer::rightArrowButtonTouched(int) {
    petlist::turnPage(pager_.get(), pageCount_, 1);
}

void PetMaterialRootLayer::setScrollLayerMoveDown() {
    // The strip, its arrows and its pages wait one slide below their places.
    if (strip_) {
        strip_->setVisible(true);
        // The strip and the arrows get absolute places, 480 + 240 = 720 and 430 + 240 = 670, so
        // repeated calls don't add up for them.
        nodes::placeAt(strip_, {0, 480 + kSlide});
    }
    for (const int tag : {kLeftArrowTag, kRightArrowTag}) {
        if (ButtonSet::Button* arrow = buttons_.find(tag)) {
            const float x = tag == kLeftArrowTag ? 40 : 760;
            nodes::placeAt(arrow->sprite(), {x, 430 + kSlide});
            nodes::placeAt(arrow->pressedSprite(), {x, 430 + kSlide});
        }
    }
    // The pages slide inside the strip's clip, which stays where it is; the pager itself pages sideways.
    for (const eng::RefPtr<eng::Layer>& page : pageLayers_) {
        page->setPosition(page->position() + eng::Vec2{0, -ui::textLength(kSlide)});
    }
}

// listOpen_ changes when the slide starts, not when it ends. The Effect gate is closed meanwhile,
// so touches find it already matching the position the list is heading for.
void PetMaterialRootLayer::startScrollLayerMoveUp() {
    listOpen_ = true;
    moveList(-kSlide);
}

void PetMaterialRootLayer::startScrollLayerMoveDown() {
    listOpen_ = false;
    moveList(kSlide);
}

// Moves the strip, pages and arrows together by a design distance, where negative is up: -240
// becomes a positive window distance. The Effect gate is closed for the duration. The moves are
// relative, so an upward slide must start one slide below, and each slide down needs one up before
// it.
void PetMaterialRootLayer::moveList(float designDy) {
    animating_ = true;
    // Window y grows upward.
    const eng::Vec2 delta{0, -ui::textLength(designDy)};
    std::vector<eng::Node*> moving{strip_};
    for (const eng::RefPtr<eng::Layer>& page : pageLayers_) {
        moving.push_back(page.get());
    }
    for (const int tag : {kLeftArrowTag, kRightArrowTag}) {
        if (ButtonSet::Button* arrow = buttons_.find(tag)) {
            moving.push_back(arrow->sprite());
            moving.push_back(arrow->pressedSprite());
        }
    }
    for (eng::Node* node : moving) {
        // The strip is null when the player owns no pet, and a button may lack a sprite.
        if (node != nullptr) {
            node->runAction(eng::MoveBy::create(kSlideSeconds, delta));
        }
    }
    // The slide ends with the right arrow's pressed look, the last node to move.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kSlideSeconds), eng::CallFunc::create([this] { animating_ = false; })}));
}

// ---------------------------------------------------------------- touches, tabs, leaving

bool PetMaterialRootLayer::onTouchBegan(const eng::Touch& touch) {
    return IsTouchEnable() && XBaseLayer::onTouchBegan(touch);
}

void PetMaterialRootLayer::onTouchEnded(const eng::Touch& touch) {
    // The gate can close between the start and the end of a touch. The pressed button is then
    // cancelled and its handler doesn't run.
    if (!IsTouchEnable()) {
        buttons_.touchCancelled(touch);
        return;
    }
    XBaseLayer::onTouchEnded(touch);
}

void PetMaterialRootLayer::petTouched(eng::Node*, int ownPetNo) {
    // The pictures claim their touches themselves, past this screen's onTouchBegan, so the gate
    // has to be asked here as well.
    if (IsTouchEnable()) {
        detail_->open(ownPetNo);
    }
}

PetInfoPopup* PetMaterialRootLayer::detailPopup() const {
    return detail_ ? &detail_->popup() : nullptr;
}

bool PetMaterialRootLayer::isDetailOpen() const {
    // The Window gate's condition calls this and exists from the constructor on, whereas detail_
    // is made in initLoadData; hence the null test.
    return detail_ && detail_->isOpen();
}

void PetMaterialRootLayer::petTopButtonTouched(eng::Node*, int tab) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    // The tab of the current screen plays its sound but doesn't reopen the scene.
    if (tab == tabBar_->markedTab()) {
        return;
    }
    // The encyclopedia comes back to this scene, with no pet chosen.
    tabBar_->leaveForTab(*this, tab, scenes::stackRecord(scenes::PetStrengthen{}, kind_.scene));
}

void PetMaterialRootLayer::petSummonButtonTouched(int) {
    openScene(scenes::PetSummon{}, 0);
}

void PetMaterialRootLayer::cancelButtonTouched(int) {
    // Drops both choices by reopening the scene with no pet set.
    rebuild(-1);
}

void PetMaterialRootLayer::closeButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    // The tutorial hears of the close before the scene is replaced.
    if (tutorial_) {
        tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    }
    sceneReplace();
}

void PetMaterialRootLayer::helpButtonTouched(int tag) {
    if (IsTouchEnable()) {
        XBaseLayer::helpButtonTouched(tag);
    }
}

void PetMaterialRootLayer::onViewPopup(const std::string& message) {
    // An open message closes the Message gate, so the screen behind it takes no touches until it
    // is gone.
    messages().show({.text = message, .button = text("common_000"), .z = kPopupZ});
}
