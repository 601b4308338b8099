/*
 * Shows the player's pets in a paged strip and lets one be selected, equipped or unequipped, and
 * further slots be bought. A tap on a cell sets selectedIndex_, from which the price, stats,
 * picture and buttons are redrawn; a player without pets gets just a summon button. Equipping and
 * buying slots change the local player state at once and post a request beside it, while
 * upbringing and property changes are applied when their answer arrives. The strip is never
 * patched in place: after a change it is thrown away and rebuilt, and the selection is made again.
 * Handlers ask IsTouchEnable before they leave the scene.
 */
#include "pet/PetUpbringingRootLayer.h"

#include <algorithm>
#include <cmath>

#include "Common/AnswerForms.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/popups/XBaseProgressCircleLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/commands/HeroNetwork.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "pet/PetInfoLayer.h"
#include "pet/PetListStrip.h"
#include "pet/PetReincarnationPopup.h"
#include "support/TextFormat.h"

namespace {

// Cell k of a page is centred at x 104 + 84 * k, so the first stands at 104 and the eighth at 692.
constexpr float kCellLeft = 104;
constexpr float kCellStep = 84;
constexpr float kCellY = 425;
constexpr int kSelectionFrameTag = 200;
// The strip's clip runs from x 50 to 745.
constexpr float kListClipWidth = 695;
// Drawing order above the screen: the progress circle at 99, the gained experience at 100, and
// messages at 101 over both.
constexpr int kProgressZ = 99;
constexpr int kExperienceZ = 100;
constexpr int kPopupZ = 101;
constexpr eng::Vec2 kPicturePoint{400, 240};
constexpr eng::Vec2 kStatsPoint{70, 160};

// This helper and store() dereference global pointers without a check, so the player's data and
// the tables must be loaded before the scene is built.
xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

}  // namespace

// Returns null when initLoadData fails; the half-built layer then goes with its last reference.
eng::RefPtr<eng::Scene> PetUpbringingRootLayer::scene(const scenes::PetUpbringing& args) {
    eng::RefPtr<PetUpbringingRootLayer> layer = eng::makeRef<PetUpbringingRootLayer>();
    return layer->initLoadData(args.ownPetNo) ? sceneWith(layer) : nullptr;
}

// The gates hold conditions instead of flags, so nobody has to reopen them: each closes while its
// own state lasts. They are registered before initLoadData has built anything, which is why the
// effect condition tests gainedExperience_ for null.
PetUpbringingRootLayer::PetUpbringingRootLayer()
    : reincarnationEvents_([this](const PopupResult&) { reincarnationClosed(); }) {
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Window, [this] { return reincarnation_ != nullptr; });
    gates_.closeWhile(InputGate::Answer, [this] { return waiting_ || busyShown_; });
    gates_.closeWhile(InputGate::Effect, [this] {
        return changeRunning_ || effectRunning_ || (gainedExperience_ && gainedExperience_->isAnimating());
    });
}

// The picture and the tab bar were given this layer as their delegate and are reference counted,
// so their touches are ended before the layer goes. Each pointer can be null, for example picture_
// and stats_ when the player has no pet.
PetUpbringingRootLayer::~PetUpbringingRootLayer() {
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

bool PetUpbringingRootLayer::initLoadData(int ownPetNo) {
    if (!init(Scene::PetUpbringing)) {
        return false;
    }
    AnswerPolicy policy = ladder::formB();
    // A property change's success without the pet's record could not be applied: a server failure.
    policy.requiredKeys = {{kRequestChangeProperty, "pet"}};
    answers().setPolicy(policy);
    effects_ = eng::makeRef<XBaseEffectUI>();
    effects_->init(this, this);
    gainedExperience_ = XBaseTakeIconLabelLayer::create(this, 8, -1);
    if (gainedExperience_) {
        gainedExperience_->setVisible(false);
        addChild(gainedExperience_, kExperienceZ);
    }
    initBgSprite();
    tabBar_ = PetTopButtonLayer::create(this, sceneNumber(Scene::PetUpbringing));
    addChild(tabBar_, 3);
    progress_ = XBaseProgressCircleLayer::create();
    addChild(progress_, kProgressZ);

    const std::vector<xOwnPet>& pets = player().ownPets;
    if (pets.empty()) {
        // Without pets the picture, stats and pager are never made and stay null, which is why
        // later methods test them before use.
        initCenterPetSummon();
    } else {
        // A pet number of 0 or less, or one that is not in the list, selects the first pet. The
        // number is turned into an index here, since the rest of the screen works with the place
        // in the list.
        const auto found = std::find_if(pets.begin(), pets.end(),
                                        [ownPetNo](const xOwnPet& pet) { return ownPetNo > 0 && pet.opn == ownPetNo; });
        selectedIndex_ = found != pets.end() ? static_cast<int>(found - pets.begin()) : 0;
        picture_ = PetInfoSpriteLayer::create(this, kPicturePoint, PetInfoSpriteLayer::kUpbring);
        if (picture_) {
            addChild(picture_, 4);
            picture_->refreshSprite(pets[static_cast<size_t>(selectedIndex_)].opn);
        }
        initPetEqupButtonSprite();
        initPetChangePropertyButton();
        initUpbringButtonSet();
        refreshUpbringPrice(selectedIndex_);
        stats_ = PetInfoLayer::create(kStatsPoint);
        addChild(stats_, 4);
        stats_->refreshLabel(pets[static_cast<size_t>(selectedIndex_)].opn);
        initPageScrollBg();
        initArrowButtonSprite();
        // The strip must open on the page of the selected pet, because petButtonTouched ignores a
        // cell on any other page. With eight pets to a page, index 10 opens page 1, the second
        // one.
        initScrollLayerClip(selectedIndex_ / rules::kPetsPerPage);
        // The first selection runs through the same path as a tap, so frame, price, stats and
        // buttons are set in one place. It has to come after the strip is built, and
        // firstSelection_ keeps it silent.
        petButtonTouched(selectedIndex_ + kCellTagBase);
    }
    // Also cleared here for the empty list, where no first selection has run to clear it.
    firstSelection_ = false;

    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::PetUpbringing));

    // The back key's own step: the reincarnation popup, which first closes its own open message.
    addBackKeyCloser([this] {
        if (!reincarnation_) {
            return false;
        }
        if (reincarnation_->backKeyCallback()) {
            reincarnation_->closeButtonTouched(kBackKeyTag);
        }
        return true;
    });
    return true;
}

// ---------------------------------------------------------------- building

void PetUpbringingRootLayer::initBgSprite() {
    addSprite("Building/pet_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 2, .tag = kCloseTag});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = 2, .tag = kHelpTag});
}

void PetUpbringingRootLayer::initCenterPetSummon() {
    buttons_.add("Common/common_button.png", {.at = {400, 290}, .z = 2, .tag = kSummonTag},
                 [this](int tag) { petSummonButtonTouched(tag); });
    addLabel(text("common_174"), {.at = {400, 290}, .size = 17, .z = 3});
    addLabel(text("common_098"), {.at = {400, 210}, .size = 17, .z = 3});
}

// Both buttons share one point and are built hidden; refreshEquipButton then shows exactly one of
// them.
void PetUpbringingRootLayer::initPetEqupButtonSprite() {
    nodes::show(buttons_.add("Building/pet_equip_button.png", {.at = {490, 330}, .z = 2, .tag = kEquipTag, .sound = ""},
                             [this](int tag) { equipButtonTouched(tag); }),
                false);
    nodes::show(
        buttons_.add("Building/pet_unequip_button.png", {.at = {490, 330}, .z = 2, .tag = kUnequipTag, .sound = ""},
                     [this](int tag) { unEquipButtonTouched(tag); }),
        false);
}

void PetUpbringingRootLayer::initArrowButtonSprite() {
    petlist::addArrows(
        buttons_, kLeftArrowTag, kRightArrowTag, 6, [this](int tag) { leftArrowButtonTouched(tag); },
        [this](int tag) { rightArrowButtonTouched(tag); });
}

void PetUpbringingRootLayer::initPageScrollBg() {
    addSprite("Building/pet_scroll_bg.png", {.at = {0, 480}, .anchor = ui::kBottomLeft, .z = 4});
}

// Replaces the whole strip. The old cell buttons are removed by tag while cells_ still has its old
// size, which gives the range of tags; clearing cells_ first would leave the old buttons
// registered under tags that the new cells use again.
void PetUpbringingRootLayer::initScrollLayerClip(int page) {
    if (pager_) {
        pager_->removeFromParent();
        pager_ = nullptr;
    }
    for (int index = 0; index < static_cast<int>(cells_.size()); ++index) {
        buttons_.remove(index + kCellTagBase);
    }
    cells_.clear();
    selectionFrames_.clear();
    pageLayers_.clear();
    const int slots = store().setting().petslotmaxcnt;
    // Eight slots fill a page, and a started page counts in full: 20 slots give 2.5, so 3 pages.
    // With no slots there is still one page, which keeps the clamp below valid.
    pageCount_ = std::max(1, static_cast<int>(std::ceil(static_cast<double>(slots) * 0.125)));
    // Sized for all pages before any page is built, because setPetListLayer writes into cells_ by
    // index and holds a reference to the entry meanwhile.
    cells_.assign(static_cast<size_t>(pageCount_ * rules::kPetsPerPage), Cell{});
    for (int p = 0; p < pageCount_; ++p) {
        pageLayers_.push_back(setPetListLayer(p));
    }
    // A page beyond the end becomes the last one: page 5 of 3 pages gives 2.
    shownPage_ = std::clamp(page, 0, pageCount_ - 1);
    pager_ = petlist::makePager(pageLayers_, this, shownPage_, kListClipWidth);
    addChild(pager_, 5);
    refreshArrowButton();
}

// Builds one page, with four kinds of cell chosen by index. With 6 pets, 10 open slots and a
// maximum of 20, cells 0 to 5 show pets, 6 to 9 are empty, 10 to 19 are locks that can be touched
// to buy, and 20 to 23 on the third page are lock pictures without a button.
eng::RefPtr<eng::Layer> PetUpbringingRootLayer::setPetListLayer(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    const std::vector<xOwnPet>& pets = player().ownPets;
    const int openSlots = player().ui.opsc;
    const int maxSlots = store().setting().petslotmaxcnt;
    const int equipped = player().ui.opn;
    // The frame's picture is a filled plate: it lies behind the cells so that the chosen pet stays in sight.
    eng::Sprite* frame = ui::addSprite(*layer, "Game/formation_select_button.png", {{0, 0}, {100, 100}},
                                       {.z = -1, .tag = kSelectionFrameTag});
    nodes::show(frame, false);
    selectionFrames_.push_back(frame);
    for (int k = 0; k < rules::kPetsPerPage; ++k) {
        const int index = page * rules::kPetsPerPage + k;
        const float x = kCellLeft + kCellStep * static_cast<float>(k);
        Cell& cell = cells_[static_cast<size_t>(index)];
        cell.page = layer.get();
        ui::addSprite(*layer, "Building/pet_bag_bg.png", {.at = {x, kCellY}});
        const int tag = index + kCellTagBase;
        const ButtonPlace place{.at = {x, kCellY}, .tag = tag, .looks = 1, .sound = "", .parent = layer.get()};
        // Both limits must hold: a pet whose index lies beyond the open slots is drawn as a lock.
        if (index < openSlots && index < static_cast<int>(pets.size())) {
            const xOwnPet& pet = pets[static_cast<size_t>(index)];
            const PetInfoTemplate* kind = store().find<PetInfoTemplate>(numbering::ownPetPetNo(pet.opn));
            const std::string picture =
                kind != nullptr ? support::formatText("Pet/%s_scroll.png", kind->imgpath) : std::string();
            // If no button comes back, cell.sprite stays null and petButtonTouched ignores the
            // cell, so that pet cannot be selected.
            if (ButtonSet::Button* button =
                    buttons_.add(picture, place, [this](int touched) { petButtonTouched(touched); })) {
                cell.sprite = button->sprite();
            }
            ui::addSprite(*layer, pet.stlv >= 1 ? "Hero/plating_bg.png" : "Hero/inventory_hero_dipose.png",
                          {.at = {x - 33, 392}, .z = 2});
            ui::addLabel(*layer, support::formatText("%d", pet.lv), {.at = {x - 33, 392}, .size = 13, .z = 2});
            // The atlas starts at '0' and the degree is written one lower, so degree 1 uses the
            // first 75 by 75 picture.
            ui::addAtlasLabel(*layer, support::formatText("%d", numbering::ownPetDegree(pet.opn) - 1),
                              "Building/pet_degree.png", 75, 75, '0', {.at = {x + 31, 462}, .z = 2, .scale = 0.4f});
            nodes::show(ui::addSprite(*layer, "Building/pet_plus.png", {.at = {x + 41, 452}, .z = 2, .scale = 0.35f}),
                        pet.stlv > 0);
            // The mark is drawn just here, so a change of the equipped pet shows in the strip only
            // after a rebuild.
            if (pet.opn == equipped) {
                cell.equipped = ui::addSprite(*layer, "Building/pet_equip_ing.png", {.at = {x, 375}, .z = 2});
            }
        } else if (index < openSlots) {
            // An open slot without a pet: no button.
        } else if (index < maxSlots) {
            if (ButtonSet::Button* button = buttons_.add("Hero/hero_iconbox_lock.png", place,
                                                         [this](int touched) { petLockButtonTouched(touched); })) {
                cell.sprite = button->sprite();
            }
        } else {
            cell.sprite = ui::addSprite(*layer, "Hero/hero_iconbox_lock.png", {.at = {x, kCellY}, .tag = tag});
        }
    }
    return layer;
}

void PetUpbringingRootLayer::refreshArrowButton() {
    petlist::refreshArrows(buttons_, kLeftArrowTag, kRightArrowTag, currentPage(), pageCount_);
}

// The pager knows the page as soon as it exists; shownPage_ stands in while there is none.
int PetUpbringingRootLayer::currentPage() const {
    return pager_ ? static_cast<int>(pager_->getCurrentScreen()) : shownPage_;
}

void PetUpbringingRootLayer::scrollLayerScrollingStarted(XBaseScrollLayer*) {
    // A swipe is no tap: the pressed cell or arrow lets go as the page starts to move.
    buttons_.touchCancelled({});
}

void PetUpbringingRootLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer*, unsigned page) {
    shownPage_ = static_cast<int>(page);
    refreshArrowButton();
}

void PetUpbringingRootLayer::leftArrowButtonTouched(int) {
    petlist::turnPage(pager_.get(), pageCount_, -1);
}

void PetUpbringingRootLayer::rightArrowButtonTouched(int) {
    petlist::turnPage(pager_.get(), pageCount_, 1);
}

// Null for an index outside the strip and also for an open slot without a pet, so callers must
// test the result.
eng::Sprite* PetUpbringingRootLayer::cell(int index) const {
    return index >= 0 && index < static_cast<int>(cells_.size()) ? cells_[static_cast<size_t>(index)].sprite : nullptr;
}

eng::Node* PetUpbringingRootLayer::equippedMark(int index) const {
    return index >= 0 && index < static_cast<int>(cells_.size()) ? cells_[static_cast<size_t>(index)].equipped
                                                                 : nullptr;
}

eng::Sprite* PetUpbringingRootLayer::selectionFrame(int page) const {
    return page >= 0 && page < static_cast<int>(selectionFrames_.size()) ? selectionFrames_[static_cast<size_t>(page)]
                                                                         : nullptr;
}

// The pointer leads into the player's vector and is good only until that list changes, so don't
// keep it across calls that may add or remove pets.
xOwnPet* PetUpbringingRootLayer::petAt(int index) {
    std::vector<xOwnPet>& pets = player().ownPets;
    return index >= 0 && index < static_cast<int>(pets.size()) ? &pets[static_cast<size_t>(index)] : nullptr;
}

const xOwnPet* PetUpbringingRootLayer::selectedPet() const {
    const std::vector<xOwnPet>& pets = player().ownPets;
    return selectedIndex_ >= 0 && selectedIndex_ < static_cast<int>(pets.size())
               ? &pets[static_cast<size_t>(selectedIndex_)]
               : nullptr;
}

// ---------------------------------------------------------------- selection and equipping

void PetUpbringingRootLayer::petButtonTouched(int tag) {
    // Every later call plays the button sound, even when the cell is then refused. rebuildList
    // calls this too, so equipping and the rebuild after a slot purchase are heard through this
    // line.
    if (firstSelection_) {
        firstSelection_ = false;
    } else {
        setPlayEffect("basic_button");
    }
    const int index = tag - kCellTagBase;
    eng::Sprite* sprite = cell(index);
    const xOwnPet* pet = petAt(index);
    // Refuses a cell without a picture, an index without a pet and a cell that is not on the shown
    // page. The old selection and its frame then stay as they were.
    if (sprite == nullptr || pet == nullptr || index / rules::kPetsPerPage != currentPage()) {
        return;
    }
    // Each page has a frame of its own, so all are hidden before the one on the current page is
    // moved to the cell; otherwise the frame of an earlier page would show a second selection.
    for (eng::Sprite* frame : selectionFrames_) {
        nodes::show(frame, false);
    }
    if (eng::Sprite* frame = selectionFrame(currentPage())) {
        frame->setPosition(sprite->position());
        frame->setVisible(true);
    }
    // Must be set before refreshEquipButton, which takes the pet from selectedPet() and not just
    // from the number it is given.
    selectedIndex_ = index;
    refreshUpbringPrice(selectedIndex_);
    const int32_t number = pet->opn;
    if (stats_) {
        stats_->refreshLabel(number);
    }
    if (picture_) {
        picture_->refreshSprite(number);
    }
    refreshEquipButton(number);
}

// The passed number decides between equip and unequip. Change property and reincarnation start
// hidden, and at most one comes back: for a pet that can reincarnate, stlv 0 shows change property
// and stlv 1 or more shows reincarnation.
void PetUpbringingRootLayer::refreshEquipButton(int ownPetNo) {
    const bool equipped = ownPetNo == player().ui.opn;
    nodes::show(buttons_.find(kEquipTag), !equipped);
    nodes::show(buttons_.find(kUnequipTag), equipped);
    ButtonSet::Button* change = buttons_.find(kChangePropertyTag);
    ButtonSet::Button* reincarnate = buttons_.find(kReincarnationTag);
    nodes::show(change, false);
    nodes::show(reincarnate, false);
    const xOwnPet* pet = selectedPet();
    if (pet != nullptr && pet->isReincarnationEnable()) {
        nodes::show(pet->stlv >= 1 ? reincarnate : change, true);
    }
}

// The equipped pet changes locally right after the request is posted, without waiting for the
// answer, so the redraw already shows the new state.
void PetUpbringingRootLayer::equipButtonTouched(int) {
    const xOwnPet* pet = selectedPet();
    if (pet == nullptr) {
        return;
    }
    const int32_t number = pet->opn;
    requestEquipPet(number);
    rules::equipPet(player(), number);
    redrawAfterEquip();
}

// Number 0 stands for no equipped pet, both in the request and in the player's state.
void PetUpbringingRootLayer::unEquipButtonTouched(int) {
    requestEquipPet(0);
    rules::equipPet(player(), 0);
    redrawAfterEquip();
}

// Without a selected pet nothing is redrawn, the strip included. Otherwise the rebuild comes last
// and moves the equipped mark to its new cell.
void PetUpbringingRootLayer::redrawAfterEquip() {
    const xOwnPet* pet = selectedPet();
    if (pet == nullptr) {
        return;
    }
    if (picture_) {
        picture_->refreshSprite(pet->opn);
    }
    refreshEquipButton(pet->opn);
    rebuildList();
}

// The page is read from the old pager before initScrollLayerClip drops it, so the player stays on
// the page in view. If the selected pet is on another page, petButtonTouched returns early: the
// selection is kept, but no frame is shown.
void PetUpbringingRootLayer::rebuildList() {
    initScrollLayerClip(currentPage());
    petButtonTouched(selectedIndex_ + kCellTagBase);
}

void PetUpbringingRootLayer::requestEquipPet(int32_t ownPetNo) {
    HeroNetwork network;
    postOptimistic(kRequestEquip, network.getRequestEquipPet(ownPetNo));
}

// ---------------------------------------------------------------- pet slots

void PetUpbringingRootLayer::petLockButtonTouched(int tag) {
    setPlayEffect("basic_button");
    // Subtracting one less than the tag base gives the slot's number counted from 1: the lock at
    // index 10 asks for slot 11. No purchase comes back when there is nothing to offer, and then
    // no question opens.
    const auto purchase = rules::petSlotPurchase(player().ui.opsc, tag - (kCellTagBase - 1), store());
    if (purchase) {
        askSlotPurchase(*purchase);
    }
}

// The purchase is captured by value, because the answer comes after this call has returned and the
// caller's object is gone. Any answer but Confirmed leaves everything as it was.
void PetUpbringingRootLayer::askSlotPurchase(const rules::PetSlotPurchase& purchase) {
    onViewPopup(
        support::formatText(text("petupbringingrootlayer_008"), purchase.newSlots, purchase.ruby, player().ui.rb),
        text("common_109"), [this, purchase](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                slotPurchaseConfirmed(purchase);
            }
        });
}

void PetUpbringingRootLayer::slotPurchaseConfirmed(const rules::PetSlotPurchase& purchase) {
    // The question shows the price beside the player's rubies but does not compare them, so the
    // check is made here, before anything is taken or sent.
    if (const auto lack = rules::shortage(player(), {rules::Currency::Ruby, purchase.ruby})) {
        prompts::showRubyShortage(*this, lack->missing);
        return;
    }
    rules::buyPetSlots(player(), purchase);
    requestUnlockPetSlot(purchase.slotCount, purchase.ruby);
    // The new slots already belong to the player at this point, but the strip keeps its old locks
    // until this message is answered. Any answer except Displaced rebuilds it.
    onViewPopup(text("petupbringingrootlayer_014"), text("common_000"), [this](Messages::Answer answer) {
        if (answer != Messages::Answer::Displaced) {
            rebuildList();
        }
    });
}

void PetUpbringingRootLayer::requestUnlockPetSlot(int32_t slotCount, int64_t ruby) {
    HeroNetwork network;
    // The packet takes a 32-bit price, so a larger one is held at the limit and cannot wrap to a
    // negative number: 3,000,000,000 is sent as 2,147,483,647.
    postOptimistic(kRequestUnlockSlot, network.getRequestUnlockPetSlot(
                                           slotCount, static_cast<int32_t>(std::min<int64_t>(ruby, INT32_MAX))));
}

// ---------------------------------------------------------------- leaving, help, tabs

void PetUpbringingRootLayer::petSummonButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    openScene(scenes::PetSummon{}, 0);
}

// A tap on the pet's picture has no effect on this screen.
void PetUpbringingRootLayer::petTouched(eng::Node*, int) {}

void PetUpbringingRootLayer::petTopButtonTouched(eng::Node*, int tab) {
    if (!IsTouchEnable()) {
        return;
    }
    // The tab bar's buttons leave the sound to the screen, so it is played here, after the gate; a
    // tab touched while the gate is closed stays silent.
    setPlayEffect("basic_button");
    // The bar makes no button for the marked tab, so this holds only for a direct call; it keeps
    // the screen from replacing itself with a fresh copy.
    if (tab == PetTopButtonLayer::kUpbring) {
        return;
    }
    leaveForTab(tab);
}

// The return record carries pet number 0, so coming back from the encyclopedia selects the first
// pet and not the one chosen before.
void PetUpbringingRootLayer::leaveForTab(int tab) {
    // The encyclopedia comes back here: its back key and close pop this record.
    tabBar_->leaveForTab(*this, tab, scenes::stackRecord(scenes::PetUpbringing{.ownPetNo = 0}));
}

void PetUpbringingRootLayer::closeButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    // The tutorial hears of the close before sceneReplace, while this screen is still the current
    // one.
    if (tutorial_) {
        tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    }
    sceneReplace();
}

void PetUpbringingRootLayer::helpButtonTouched(int tag) {
    if (IsTouchEnable()) {
        XBaseLayer::helpButtonTouched(tag);
    }
}

void PetUpbringingRootLayer::onViewPopup(const std::string& message, const std::string& buttonLabel,
                                         Messages::Continuation then) {
    messages().show({.text = message, .button = buttonLabel, .z = kPopupZ}, std::move(then));
}

// A closed gate refuses the touch at its start, so no button gets pressed.
bool PetUpbringingRootLayer::onTouchBegan(const eng::Touch& touch) {
    return IsTouchEnable() && XBaseLayer::onTouchBegan(touch);
}

void PetUpbringingRootLayer::onTouchEnded(const eng::Touch& touch) {
    // The gate can close between press and release, for example when a message opens meanwhile.
    // The pressed button is then let go through touchCancelled, so it neither stays pressed nor
    // acts.
    if (!IsTouchEnable()) {
        buttons_.touchCancelled(touch);
        return;
    }
    XBaseLayer::onTouchEnded(touch);
}

// ---------------------------------------------------------------- answers

void PetUpbringingRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // The request's tag tells which answer this is. Equip and slot answers match neither branch
    // and change nothing here, since their effect was put into the player's state when they were
    // sent.
    answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        const std::string& tag = answer.request().tag;
        if (tag == kRequestUpbring) {
            applyUpbringAnswer(answer);
        } else if (tag == kRequestChangeProperty) {
            applyChangePropertyAnswer(answer);
        }
    });
}
