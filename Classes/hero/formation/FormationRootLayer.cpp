/*
 * Lets the player arrange heroes between the reserve, the battle grid and one hidden slot, by
 * touching a hero and then a place. board_ holds the hero number of each place, with 0 for an
 * empty one, and is what the screen is drawn from. The first touch sets pick_, picked_ and
 * pickedPlace_ and lights the possible targets; the second swaps two numbers in board_ and calls
 * refresh, which redraws, writes the positions into the player's data and clears the pick. The
 * server is told through saveFormation when the scene is closed or at some other ways out.
 * Dismissing a hero, the pub and the purchase of the hidden slot hang on the same state.
 */
#include "hero/formation/FormationRootLayer.h"

#include "Common/NodeUtil.h"
#include "Common/SettingKeys.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/formation/HiddenWeaponOpenPopup.h"
#include "network/commands/HeroNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr const char* kMarkerImage = "Game/formation_select_button.png";
constexpr const char* kBadgeImage = "Hero/inventory_hero_dipose.png";
constexpr const char* kButtonImage = "Common/common_button.png";
// The markers fill a place's pitch, and the pictures sit inside them.
constexpr float kMarkerScale = 0.84f;
constexpr float kPictureScale = 1.1f;
constexpr eng::Vec2 kBadgeAt{6, 58};
constexpr eng::Vec2 kMainMarkAt{36, 6};
constexpr eng::Vec2 kHiddenAt{365, 275};
constexpr eng::Vec2 kHiddenBadgeAt{327, 237};
constexpr float kLevelSize = 13;
constexpr double kFadeInSeconds = 0.3;
constexpr int kPictureZ = 2;
constexpr int kMarkerZ = 1;
constexpr int kStatusFrameZ = 28;
constexpr int kLightsZ = 5;
constexpr eng::Color3B kNextPlaceColour{240, 200, 0};
constexpr const char* kHeroClick = "FORMATION_HERO_CLICK";
constexpr const char* kPositionClick = "FORMATION_POSITION_CLICK";

// Two columns filled row by row, 84 apart. Place 5 is odd and in row 2, so it lies at (154, 278).
eng::Vec2 reserveMarkerAt(int place) {
    return {place % 2 == 0 ? 70.0f : 154.0f, 110.0f + 84.0f * static_cast<float>(place / 2)};
}
// Six units in from the marker on both axes; a change to one of the two functions needs the same
// change in the other.
eng::Vec2 reservePictureAt(int place) {
    return {place % 2 == 0 ? 76.0f : 160.0f, 116.0f + 84.0f * static_cast<float>(place / 2)};
}
// Filled column by column from the right, three places to a column. Place 7 is in column 2 and row
// 1, so it lies at (626 - 186, 141 + 93) = (440, 234).
eng::Vec2 gridMarkerAt(int place) {
    return {626.0f - 93.0f * static_cast<float>(place / 3), 141.0f + 93.0f * static_cast<float>(place % 3)};
}
eng::Vec2 gridPictureAt(int place) {
    return {632.0f - 93.0f * static_cast<float>(place / 3), 147.0f + 93.0f * static_cast<float>(place % 3)};
}

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
const xTemplateData& store() {
    return *ex_pTemplateData;
}

bool tutorialStepIs(const char* event) {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    return step && step->eventcode == event;
}

// Decides whether the dismiss button appears when a reserve hero is picked.
bool mayDismiss() {
    return player().ui.ofn >= store().functionOpen().hero_fire;
}

void sound() {
    setPlayEffect("basic_button");
}

}  // namespace

eng::RefPtr<eng::Scene> FormationRootLayer::scene(const scenes::Formation&) {
    auto layer = eng::makeRef<FormationRootLayer>();
    if (!layer->init()) {
        return nullptr;
    }
    return sceneWith(layer);
}

FormationRootLayer::FormationRootLayer() = default;

FormationRootLayer::~FormationRootLayer() = default;

// The order matters: the main hero's level gives allowed_, which the layout's text and the pub's
// visibility need, and board_ must be read before anything is drawn or the tutorial is built.
bool FormationRootLayer::init() {
    if (!XBaseLayer::init(Scene::Formation)) {
        return false;
    }
    for (const xOwnHero& hero : player().ownHeroes) {
        if (rules::isMainHero(hero.hn)) {
            mainHero_ = hero.hn;
            allowed_ = rules::allowedGridCount(store(), hero.lv);
        }
    }
    board_ = rules::formationBoard(player());
    buildLayout();
    buildPlaces();
    buildHiddenSlot();
    hideMarkers();
    // The board is compared with itself here, so no place counts as changed and the heroes appear
    // without fading in.
    drawHeroes(board_);
    refreshCount();
    refreshHiddenSlot();
    refreshPub();
    buildTutorial();

    statusFrame_ = XBaseCharacterInfo::create(this, 0);
    if (statusFrame_) {
        addChild(statusFrame_, kStatusFrameZ);
    }
    purchase_ = std::make_unique<HiddenWeaponOpenPopup>(*this, [this](bool confirmed) { purchaseClosed(confirmed); });
    addBackKeyCloser([this] { return purchase_ && purchase_->closeByBackKey(); });

    eng::Settings& settings = eng::Settings::shared();
    settings.setInt(settingkeys::kDisposeSlot, player().getDisposeSlotCnt());
    return true;
}

// Builds the fixed parts. The text about the next place is chosen once from allowed_: at 5 there
// is no further place to name, below that it gives the level at which the next one comes.
void FormationRootLayer::buildLayout() {
    addSprite("Game/formation_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Game/formation_dipose_back.png", {.at = {416, 116}, .anchor = ui::kTopLeft});
    addSprite("Game/formation_nondipose_back.png", {.at = {65, 106}, .anchor = ui::kTopLeft});
    countLabel_ = addLabel("", {.at = {580, 100}, .size = 17});
    const std::string next = allowed_ == 5
                                 ? text("formationscene_001")
                                 : support::formatText(text("formationscene_002"),
                                                       rules::nextGridLevel(store(), player().ui.mhlv, allowed_));
    nextLabel_ = addLabel(next, {.at = {580, 120}, .size = 17, .color = kNextPlaceColour});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = 3, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 3, .tag = kCloseTag});

    pubHint_ = addLabel(text("formationscene_003"), {.at = {335, 362}, .size = 17});
    // The label is a node of its own above the button, made only if the button was. Whoever shows
    // or hides one has to do the same with the other.
    if (buttons_.add(kButtonImage, {.at = {335, 417}, .z = 3, .tag = kPubTag},
                     [this](int) { heroHireButtonTouched(); })) {
        pubLabel_ = ui::addLabel(*this, text("formationscene_006"), {.at = {335, 417}, .size = 17, .z = 4});
    }
    if (buttons_.add(kButtonImage, {.at = {305, 425}, .z = 3, .tag = kFireTag, .scale = 0.75f},
                     [this](int) { heroFireButtonTouched(); })) {
        fireLabel_ = ui::addLabel(*this, text("common_182"), {.at = {305, 425}, .size = 17, .z = 4});
    }
    showFireButton(false);
}

// Each place gets two pictures cut from one image: the first marks a possible target, the second
// the picked hero. The button sits on the first. If the image cannot be cut in two, the place has
// neither marker nor button, and its pointers stay null.
void FormationRootLayer::buildPlaces() {
    const auto addPlace = [this](PlaceNodes& place, eng::Vec2 at, int tag, std::function<void()> touched) {
        auto looks = cutButtonLooks(*this, kMarkerImage, 2,
                                    {.at = at, .anchor = ui::kTopLeft, .z = kMarkerZ, .scale = kMarkerScale});
        if (looks.size() < 2) {
            return;
        }
        place.target = looks[0].get();
        place.picked = looks[1].get();
        // A place takes touches while its markers are hidden: the target marker turns transparent.
        buttons_.add(
            looks[0], nullptr, tag, [touched = std::move(touched)](int) { touched(); }, "");
    };
    // The handlers capture the place's index and ignore the tag. The tags serve the lookups in
    // heroPicture, isTargetShown and isPickedShown.
    for (int i = 0; i < rules::kReservePlaces; ++i) {
        addPlace(reserve_[static_cast<size_t>(i)], reserveMarkerAt(i), kReserveTagBase + i,
                 [this, i] { nonDisposeCharacterButtonTouched(i); });
    }
    for (int i = 0; i < rules::kGridPlaces; ++i) {
        addPlace(grid_[static_cast<size_t>(i)], gridMarkerAt(i), kGridTagBase + i,
                 [this, i] { disposeCharacterButtonTouched(i); });
    }
}

void FormationRootLayer::buildHiddenSlot() {
    hiddenTitle_ = addLabel(text("formationscene_010"), {.at = {365, 205}, .size = 15});
    auto slot = cutButtonLooks(*this, "Game/formation_hiddenweapon_slot.png", 2, {.at = kHiddenAt});
    // The first cut is the lock and the second the opened frame. The button is tied to the frame,
    // and the lock gets its own draw order because both were cut with the same one.
    if (slot.size() == 2) {
        hiddenLock_ = slot[0].get();
        hiddenFrame_ = slot[1].get();
        reorderChild(hiddenLock_, 1);
        buttons_.add(
            slot[1], nullptr, kHiddenSlotTag, [this](int) { hiddenWeaponChracterButtonTouched(); }, "");
    }
    // These markers carry no button, since touches reach the slot through its frame. They can
    // therefore be shown and hidden outright, unlike the target markers of the other places.
    auto markers = cutButtonLooks(*this, kMarkerImage, 2, {.at = kHiddenAt, .z = kMarkerZ, .tag = 24});
    if (markers.size() == 2) {
        hidden_.target = markers[0].get();
        hidden_.picked = markers[1].get();
    }
    hiddenBadge_ = addSprite(kBadgeImage, {.at = kHiddenBadgeAt, .z = 3});
    hiddenLevel_ = addLabel("", {.at = kHiddenBadgeAt, .size = kLevelSize, .z = 4});
    lights_[0] = addSprite("Common/common_circle_light_1.png", {.at = kHiddenAt, .z = kLightsZ});
    lights_[1] = addSprite("Common/common_circle_light_2.png", {.at = kHiddenAt, .z = kLightsZ});
    for (eng::Sprite* light : lights_) {
        nodes::show(light, false);
    }
}

// Brings the tutorial's step in line with the board before the tutorial starts. The two checks can
// work in a row: going back from the position step may land on the hero step, which is then
// skipped if the reserve is empty. board_ must be filled by now.
void FormationRootLayer::buildTutorial() {
    if (tutorialStepIs(kPositionClick)) {
        // The player comes back to the step that picks the hero.
        XBaseTutorialUI::setCurrentStep(XBaseTutorialUI::currentStep() - 1);
    }
    if (tutorialStepIs(kHeroClick) && board_.reserveEmpty()) {
        // Nobody waits in reserve to be picked: the tutorial goes on at its close step.
        const int close = store().getTutorialCloseButtonOrder(XBaseTutorialUI::currentGroup());
        // With -1 there is no close step to go to, and the tutorial stays where it is.
        if (close != -1) {
            XBaseTutorialUI::setCurrentStep(close);
        }
    }
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    // Half a marker in design units moves the tutorial's points from the marker's corner to its
    // middle. The width serves both axes. Without a marker the half is 0 and the points stay at
    // the corners.
    const float half = ui::designLength(reserve_[0].target ? reserve_[0].target->boundingBox().size.width : 0) / 2;
    tutorial_->addTutorialObject(kHeroClick, reserveMarkerAt(0) + eng::Vec2{half, half});
    tutorial_->addTutorialObject(kPositionClick, gridMarkerAt(7) + eng::Vec2{half, half});
    if (ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, static_cast<int>(Scene::Formation));
}

// The common check of the touch handlers, apart from the close button, which asks only whether the
// scene is already changing. purchase_ is tested for null because init makes it near its end.
bool FormationRootLayer::isSceneMoveEnable() const {
    return acceptsInput() && !messages_.isOpen() && !(purchase_ && purchase_->isOpen());
}

// Turns a tag back into a place by taking off the base of its range. Null for an empty place and
// for a tag outside the known ranges.
eng::Sprite* FormationRootLayer::heroPicture(int tag) const {
    if (tag >= kReserveTagBase && tag < kReserveTagBase + rules::kReservePlaces) {
        return reserve_[static_cast<size_t>(tag - kReserveTagBase)].picture.get();
    }
    if (tag >= kGridTagBase && tag < kGridTagBase + rules::kGridPlaces) {
        return grid_[static_cast<size_t>(tag - kGridTagBase)].picture.get();
    }
    return tag == kHiddenSlotTag ? hidden_.picture.get() : nullptr;
}

// Reserve and grid targets are hidden by opacity, so isVisible would not tell them apart; the
// hidden slot's target is really made invisible.
bool FormationRootLayer::isTargetShown(int tag) const {
    const auto shown = [](const PlaceNodes& place) { return place.target && place.target->opacity() > 0; };
    if (tag >= kReserveTagBase && tag < kReserveTagBase + rules::kReservePlaces) {
        return shown(reserve_[static_cast<size_t>(tag - kReserveTagBase)]);
    }
    if (tag >= kGridTagBase && tag < kGridTagBase + rules::kGridPlaces) {
        return shown(grid_[static_cast<size_t>(tag - kGridTagBase)]);
    }
    return tag == kHiddenSlotTag && hidden_.target && hidden_.target->isVisible();
}

bool FormationRootLayer::isPickedShown(int tag) const {
    const auto shown = [](const PlaceNodes& place) { return place.picked && place.picked->isVisible(); };
    if (tag >= kReserveTagBase && tag < kReserveTagBase + rules::kReservePlaces) {
        return shown(reserve_[static_cast<size_t>(tag - kReserveTagBase)]);
    }
    if (tag >= kGridTagBase && tag < kGridTagBase + rules::kGridPlaces) {
        return shown(grid_[static_cast<size_t>(tag - kGridTagBase)]);
    }
    return tag == kHiddenSlotTag && shown(hidden_);
}

// Drawing.

void FormationRootLayer::drawPicture(PlaceNodes& place, int32_t heroNo, eng::Vec2 at, bool fadeIn, eng::Vec2 anchor) {
    // The old picture goes first, even if nothing replaces it, so calling this with the number of
    // an empty place clears that place.
    if (place.picture) {
        place.picture->removeFromParent();
        place.picture.reset();
    }
    const xOwnHero* hero = player().getOwnHeroAtHeroNo(heroNo);
    const HeroTemplate* row = hero ? store().getHeroTemplate(hero->hn) : nullptr;
    if (!row) {
        return;
    }
    eng::Sprite* picture =
        addSprite(row->imgpath2, {.at = at, .anchor = anchor, .z = kPictureZ, .scale = kPictureScale});
    if (!picture) {
        return;
    }
    place.picture = eng::RefPtr<eng::Sprite>(picture);
    // The anchor also selects the decoration: a picture hung by its top-left corner gets the
    // badge, the level and, for the main hero, the mark. They are children of the picture and
    // leave with it.
    if (anchor.x == ui::kTopLeft.x) {
        ui::addSprite(*picture, kBadgeImage, {.at = kBadgeAt, .local = true});
        ui::addLabel(*picture, support::formatText("%d", hero->lv),
                     {.at = kBadgeAt, .size = kLevelSize, .z = 1, .local = true});
        if (rules::isMainHero(heroNo)) {
            ui::addSprite(*picture, "Etc/quest_main_text.png", {.at = kMainMarkAt, .z = 2, .local = true});
        }
    }
    // The picture has to start transparent for the fade to be seen.
    if (fadeIn) {
        nodes::setAlpha(picture, 0);
        picture->runAction(eng::FadeIn::create(kFadeInSeconds));
    }
}

// Redraws every reserve and grid place and fades in those whose hero differs from before. The
// reserve is compacted first, so a hero who moves up from that fades in too: a place that held 0
// and now holds 9 counts as changed.
void FormationRootLayer::drawHeroes(const rules::FormationBoard& before) {
    board_.compactReserve();
    for (int i = 0; i < rules::kReservePlaces; ++i) {
        const size_t k = static_cast<size_t>(i);
        drawPicture(reserve_[k], board_.reserve[k], reservePictureAt(i), board_.reserve[k] != before.reserve[k],
                    ui::kTopLeft);
    }
    for (int i = 0; i < rules::kGridPlaces; ++i) {
        const size_t k = static_cast<size_t>(i);
        drawPicture(grid_[k], board_.grid[k], gridPictureAt(i), board_.grid[k] != before.grid[k], ui::kTopLeft);
    }
}

void FormationRootLayer::refreshCount() {
    if (countLabel_) {
        countLabel_->setString(support::formatText(text("formationscene_000"), board_.placedCount(), allowed_));
    }
}

// Works out the slot afresh from the rules, the player's sw and board_. The lock shows while the
// slot is shown but not opened; the hero, badge and level need an opened slot with a hero in it.
// Both markers are switched off here, so a pick has to light them afterwards.
void FormationRootLayer::refreshHiddenSlot() {
    const bool shown = rules::hiddenSlotShown(player(), store());
    const bool opened = player().ui.sw == 1;
    nodes::show(hiddenTitle_, shown);
    nodes::show(hiddenFrame_, shown);
    nodes::show(hidden_.target, false);
    nodes::show(hidden_.picked, false);
    nodes::show(hiddenLock_, shown && !opened);
    const xOwnHero* hero = player().getOwnHeroAtHeroNo(board_.hidden);
    const bool withHero = shown && opened && hero;
    if (hidden_.picture) {
        hidden_.picture->removeFromParent();
        hidden_.picture.reset();
    }
    if (withHero) {
        if (const HeroTemplate* row = store().getHeroTemplate(hero->hn)) {
            if (eng::Sprite* picture =
                    addSprite(row->imgpath2, {.at = kHiddenAt, .z = kPictureZ, .scale = kPictureScale})) {
                hidden_.picture = eng::RefPtr<eng::Sprite>(picture);
            }
        }
    }
    nodes::show(hiddenBadge_, withHero);
    nodes::show(hiddenLevel_, withHero);
    if (withHero && hiddenLevel_) {
        hiddenLevel_->setString(support::formatText("%d", hero->lv));
    }
}

// The pub is offered when a grid place is free and nobody waits to fill it: with 4 allowed, 3
// placed and an empty reserve it shows; one hero in reserve hides it.
void FormationRootLayer::refreshPub() {
    const bool shown = allowed_ > board_.placedCount() && board_.reserveEmpty();
    nodes::show(pubHint_, shown);
    nodes::show(pubLabel_, shown);
    if (ButtonSet::Button* pub = buttons_.find(kPubTag)) {
        pub->setVisible(shown);
    }
}

void FormationRootLayer::showFireButton(bool shown) {
    if (ButtonSet::Button* fire = buttons_.find(kFireTag)) {
        fire->setVisible(shown);
    }
    nodes::show(fireLabel_, shown);
}

// Works by opacity because the place's button lives on this very node; the place has to stay
// touchable when it is not marked.
void FormationRootLayer::setTarget(PlaceNodes& place, bool shown) {
    nodes::setAlpha(place.target, shown ? 255 : 0);
}

void FormationRootLayer::hideMarkers() {
    // Both arrays are walked through a plain pointer, so the count has to be chosen by asking
    // which array the pointer belongs to.
    for (PlaceNodes* places : {reserve_.data(), grid_.data()}) {
        const size_t count = places == reserve_.data() ? reserve_.size() : grid_.size();
        for (size_t i = 0; i < count; ++i) {
            setTarget(places[i], false);
            nodes::show(places[i].picked, false);
        }
    }
    nodes::show(hidden_.target, false);
    nodes::show(hidden_.picked, false);
}

// Ends a pick, whether something moved or not. The handlers pass a copy of the board taken before
// their swap, from which drawHeroes tells what to fade in. writePositions comes after drawHeroes
// because that call compacts the reserve, and the compacted order is the one to keep. The dismiss
// button is not touched here; the handlers hide it themselves.
void FormationRootLayer::refresh(const rules::FormationBoard& before) {
    hideMarkers();
    drawHeroes(before);
    refreshHiddenSlot();
    rules::writePositions(player(), board_);
    refreshCount();
    refreshPub();
    pick_ = Pick::None;
    picked_ = 0;
    pickedPlace_ = -1;
}

// An empty grid place holds 0, so without the first test each empty place would count as the main
// hero's when no main hero was found.
bool FormationRootLayer::mainHeroAt(int gridPlace) const {
    return mainHero_ != 0 && board_.grid[static_cast<size_t>(gridPlace)] == mainHero_;
}

// Picking.

void FormationRootLayer::pickReserve(int place) {
    // Markers are only switched on here, so the old ones must be off already, either from the last
    // refresh or because nothing was picked.
    pick_ = Pick::Reserve;
    picked_ = board_.reserve[static_cast<size_t>(place)];
    pickedPlace_ = place;
    showFireButton(mayDismiss());
    nodes::show(reserve_[static_cast<size_t>(place)].picked, true);
    if (rules::hiddenSlotUsable(player(), store())) {
        nodes::show(hidden_.target, true);
    }
    // A hero from the reserve can take an empty place only while there is room, but can change
    // with a placed hero at any time. With 3 allowed and 3 placed, just the occupied places light
    // up, without the main hero's.
    const bool room = board_.placedCount() < allowed_;
    for (int i = 0; i < rules::kGridPlaces; ++i) {
        if (!mainHeroAt(i) && (room || board_.grid[static_cast<size_t>(i)] != 0)) {
            setTarget(grid_[static_cast<size_t>(i)], true);
        }
    }
}

void FormationRootLayer::pickGrid(int place) {
    pick_ = Pick::Grid;
    picked_ = board_.grid[static_cast<size_t>(place)];
    pickedPlace_ = place;
    nodes::show(grid_[static_cast<size_t>(place)].picked, true);
    // The main hero may not leave the grid, so neither the reserve nor the hidden slot is offered
    // for him.
    if (!rules::isMainHero(picked_)) {
        for (PlaceNodes& reserve : reserve_) {
            setTarget(reserve, true);
        }
        if (rules::hiddenSlotUsable(player(), store())) {
            nodes::show(hidden_.target, true);
        }
    }
    // All other grid places are offered, empty ones too and even on a full board, because a move
    // within the grid leaves the number of placed heroes unchanged.
    for (int i = 0; i < rules::kGridPlaces; ++i) {
        if (i != place) {
            setTarget(grid_[static_cast<size_t>(i)], true);
        }
    }
}

void FormationRootLayer::pickHidden() {
    pick_ = Pick::Hidden;
    picked_ = board_.hidden;
    // The hidden slot is a single place, so there is no index; the handlers reach it through
    // board_.hidden.
    pickedPlace_ = -1;
    for (PlaceNodes& reserve : reserve_) {
        setTarget(reserve, true);
    }
    const bool all = board_.placedCount() >= 5;
    for (int i = 0; i < rules::kGridPlaces; ++i) {
        if (all || !mainHeroAt(i)) {
            setTarget(grid_[static_cast<size_t>(i)], true);
        }
    }
    nodes::show(hidden_.picked, true);
}

// A touch on a reserve place, whose meaning depends on what is picked. here refers into board_, so
// a swap through it changes the board, while before keeps the old state for refresh.
void FormationRootLayer::nonDisposeCharacterButtonTouched(int place) {
    if (!isSceneMoveEnable() || place < 0 || place >= rules::kReservePlaces) {
        return;
    }
    // Hidden on every accepted touch; pickReserve and the tutorial cases bring it back if a
    // reserve hero is still picked.
    showFireButton(false);
    int32_t& here = board_.reserve[static_cast<size_t>(place)];
    const rules::FormationBoard before = board_;
    switch (pick_) {
        case Pick::None:
            // With nothing picked, a touch on an empty place does nothing.
            if (here != 0) {
                sound();
                tutorial_->tutorialEventProcess(kHeroClick);
                tutorial_->setRotationVisible(false);
                pickReserve(place);
            }
            break;
        case Pick::Reserve:
            // While the tutorial waits for a position, the picked hero cannot be put down or
            // changed here. The pick stays, and the dismiss button hidden above is restored.
            if (tutorialStepIs(kPositionClick)) {
                showFireButton(mayDismiss());
                break;
            }
            // The same place puts the hero down, an empty one drops the pick without a sound, and
            // another hero takes over the pick. In that last case refresh must run first, as it
            // clears the pick and the markers that pickReserve then sets.
            if (place == pickedPlace_) {
                refresh(before);
                sound();
            } else if (here == 0) {
                refresh(before);
            } else {
                refresh(before);
                sound();
                pickReserve(place);
            }
            break;
        case Pick::Grid: {
            sound();
            // The main hero stays on the grid and only the pick is dropped. For others the two
            // numbers change places: hero 12 on the grid and 0 here become 0 on the grid and 12
            // here, which takes him off the grid.
            if (!rules::isMainHero(picked_)) {
                std::swap(here, board_.grid[static_cast<size_t>(pickedPlace_)]);
            }
            refresh(before);
            break;
        }
        case Pick::Hidden:
            sound();
            // An empty reserve place works too: its 0 goes into the hidden slot and leaves it
            // empty.
            std::swap(here, board_.hidden);
            refresh(before);
            break;
    }
}

void FormationRootLayer::disposeCharacterButtonTouched(int place) {
    if (!isSceneMoveEnable() || place < 0 || place >= rules::kGridPlaces) {
        return;
    }
    showFireButton(false);
    int32_t& here = board_.grid[static_cast<size_t>(place)];
    const rules::FormationBoard before = board_;
    // Taken before any swap, since it decides whether an empty place may be filled from outside
    // the grid.
    const bool full = board_.placedCount() >= allowed_;
    switch (pick_) {
        case Pick::None:
            if (here != 0) {
                sound();
                pickGrid(place);
            }
            break;
        case Pick::Reserve:
            // The main hero cannot be sent to the reserve by a change, so the pick is dropped, or
            // kept if the tutorial still waits for a position.
            if (mainHeroAt(place)) {
                if (tutorialStepIs(kPositionClick)) {
                    showFireButton(mayDismiss());
                } else {
                    refresh(before);
                }
            } else if (here != 0) {
                // One hero goes in and one comes out, so the count stays the same and a full board
                // does not matter.
                sound();
                std::swap(here, board_.reserve[static_cast<size_t>(pickedPlace_)]);
                refresh(before);
            } else if (full) {
                // Filling an empty place would go over allowed_: with 3 of 3 placed the touch
                // merely drops the pick.
                refresh(before);
            } else {
                sound();
                // Among the branches for a reserve pick, only filling an empty place reports the
                // position step. The rotation switched off when the hero was picked is switched on
                // again.
                tutorial_->tutorialEventProcess(kPositionClick);
                tutorial_->setRotationVisible(true);
                std::swap(here, board_.reserve[static_cast<size_t>(pickedPlace_)]);
                refresh(before);
            }
            break;
        case Pick::Grid:
            sound();
            // A move within the grid is written into the positions like every other move, so that a way
            // out that saves nothing (the pub, the bag) keeps it.
            if (place != pickedPlace_) {
                // The main hero may move here as well, since he stays on the grid. Touching the
                // picked place itself just puts the hero down.
                std::swap(here, board_.grid[static_cast<size_t>(pickedPlace_)]);
            }
            refresh(before);
            break;
        case Pick::Hidden:
            // The same limits as for a reserve hero: the main hero is not exchanged, and an empty
            // place needs room.
            if (mainHeroAt(place)) {
                refresh(before);
            } else if (here != 0 || !full) {
                sound();
                std::swap(here, board_.hidden);
                refresh(before);
            } else {
                refresh(before);
            }
            break;
    }
}

// A touch on the hidden slot. While it is not opened the touch leads to the purchase, before pick_
// is looked at, so a hero picked earlier stays picked.
void FormationRootLayer::hiddenWeaponChracterButtonTouched() {
    if (!isSceneMoveEnable() || !rules::hiddenSlotShown(player(), store())) {
        return;
    }
    if (player().ui.sw != 1) {
        sound();
        openPurchase();
        return;
    }
    showFireButton(false);
    const rules::FormationBoard before = board_;
    switch (pick_) {
        case Pick::None:
            if (board_.hidden != 0) {
                sound();
                pickHidden();
            }
            break;
        case Pick::Reserve:
            sound();
            // Whoever sat in the slot goes to the picked reserve place. If the slot was empty that
            // place becomes 0, and the redraw compacts the reserve.
            std::swap(board_.hidden, board_.reserve[static_cast<size_t>(pickedPlace_)]);
            refresh(before);
            break;
        case Pick::Grid:
            // The main hero does not go into the hidden slot; the touch ends his pick without a
            // sound.
            if (!rules::isMainHero(picked_)) {
                sound();
                std::swap(board_.hidden, board_.grid[static_cast<size_t>(pickedPlace_)]);
            }
            refresh(before);
            break;
        case Pick::Hidden:
            sound();
            refresh(before);
            break;
    }
}

// Dismissing a hero and the pub.

void FormationRootLayer::heroFireButtonTouched() {
    // Only a hero picked from the reserve can be dismissed, so one on the grid or in the hidden
    // slot has to be moved there first.
    if (!isSceneMoveEnable() || pick_ != Pick::Reserve) {
        return;
    }
    sound();
    const xOwnHero* hero = player().getOwnHeroAtHeroNo(picked_);
    if (!hero) {
        return;
    }
    // A hero who still wears something is refused with a message, and the pick stays.
    if (rules::wearsAnything(*hero)) {
        messages().show({.text = text("formationscene_004"), .button = text("common_000")});
        return;
    }
    messages().show({.text = text("formationscene_007"), .button = text("formationscene_008")},
                    [this](Messages::Answer answer) {
                        if (answer == Messages::Answer::Confirmed) {
                            dismissConfirmed();
                        }
                    });
}

// Removes the hero from the player's data, then from the board, then tells the server. If the
// rules refuse, nothing changes. The board must be cleared as well, or the saveFormation below
// would write a hero who is gone.
void FormationRootLayer::dismissConfirmed() {
    const int32_t heroNo = picked_;
    if (!rules::dismissHero(player(), heroNo)) {
        return;
    }
    for (int32_t& place : board_.reserve) {
        if (place == heroNo) {
            place = 0;
        }
    }
    postOptimistic("requestFireHero", HeroNetwork{}.getRequestFireHero(heroNo));
    messages().show({.text = text("formationscene_005"), .button = text("common_000")},
                    [this](Messages::Answer answer) {
                        // A message that was displaced neither saves nor reopens the scene.
                        if (answer == Messages::Answer::Displaced) {
                            return;
                        }
                        saveFormation();
                        // Opening the scene anew rebuilds the pictures, the counts and the pick,
                        // none of which were refreshed after the dismissal.
                        openScene(scenes::Formation{}, 0);
                    });
}

// The way back is pushed before the pub opens. No formation is posted here; moves made so far are
// already in the player's positions through refresh.
void FormationRootLayer::heroHireButtonTouched() {
    if (!isSceneMoveEnable()) {
        return;
    }
    pushReturn(scenes::Formation{});
    openScene(scenes::Pub{.mercenary = -1});
}

// Leaving.

void FormationRootLayer::saveFormation() {
    // Positions are written once more because a dismissal changes board_ without going through
    // refresh. The request carries the grid and the hidden slot, not the reserve.
    rules::writePositions(player(), board_);
    postOptimistic("requestSetFormation", HeroNetwork{}.getRequestSetFormation(board_.grid, board_.hidden));
}

// A hero picked but not yet placed has changed nothing in board_, so leaving in the middle of a
// pick saves the last finished arrangement.
void FormationRootLayer::closeButtonTouched(int) {
    if (isSceneChanging()) {
        return;
    }
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    saveFormation();
    sceneReplace();
}

void FormationRootLayer::characterInfoTouched(eng::Node*, int tag) {
    if (!isSceneMoveEnable()) {
        return;
    }
    // For these two buttons the formation is posted before the touch is passed on; for the others
    // it is not.
    if (tag == XBaseCharacterInfo::kChargeTag || tag == XBaseCharacterInfo::kPortraitTag) {
        saveFormation();
    }
    statusFrameTouched(tag);
}

void FormationRootLayer::onEnterForeground() {
    if (statusFrame_) {
        statusFrame_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}

// The hidden-weapon slot.

void FormationRootLayer::openPurchase() {
    // The gate stays closed until purchaseClosed, which the popup calls with the player's choice.
    gates_.close(InputGate::Window);
    purchase_->createPopHiddenWeapon();
}

void FormationRootLayer::purchaseClosed(bool confirmed) {
    // Opened before any of the returns below, so that a cancelled or refused purchase gives the
    // input back too.
    gates_.open(InputGate::Window);
    if (!confirmed) {
        return;
    }
    const auto refusal = rules::hiddenSlotPurchaseRefusal(player(), store());
    if (refusal == rules::HiddenSlotRefusal::Gold) {
        // The prompt gets the missing amount: at a price of 500 with 320 gold it is 180.
        prompts::showGoldShortage(*this, rules::hiddenSlotPrice(store()) - player().ui.gd);
        return;
    }
    if (refusal == rules::HiddenSlotRefusal::BagRoom) {
        prompts::showBagFull(*this, "formationscene_009", "common_000",
                             {.record = scenes::stackRecord(scenes::Formation{})});
        return;
    }
    // Any other refusal ends the purchase without a message.
    if (refusal) {
        return;
    }
    // Reached only when nothing refuses the purchase. The gold is taken and shown here; the slot
    // itself counts as opened when the answer arrives.
    rules::payHiddenSlot(player(), store());
    if (statusFrame_) {
        statusFrame_->setLabelGold();
    }
    requestHiddenWeaponSlotOpen();
}

// Busy is set before the request goes out and is cleared in onHttpRequestCompleted.
void FormationRootLayer::requestHiddenWeaponSlotOpen() {
    setBusy(true);
    post(kOpenSlotTag, HeroNetwork{}.getRequestOpenSecretWeapon());
}

void FormationRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        // Answers to other requests can arrive here too, so the tag picks out the one that opens
        // the slot.
        if (answer.request().tag != kOpenSlotTag) {
            return;
        }
        HeroNetwork network;
        network.resposeDataPacketProcess(answer.json());
        // Must be set before refreshHiddenSlot, which reads it to take the lock away. The
        // animation comes last, as it hides the frame that the refresh has just shown and fades it
        // in.
        player().ui.sw = 1;
        player().ownItemsChanged();
        refreshHiddenSlot();
        startHiddenWeaponSlotOpenAnimation(hiddenFrame_, 0);
    });
    // After a resend the answer is still to come, and an ignored one does not end the wait, so
    // busy stays on in both cases.
    if (outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored) {
        setBusy(false);
    }
}

// Plays two turning lights over the slot, one shrinking and one growing, and then lets the frame
// appear. A null sprite returns before the gate closes, because the gate is opened again by the
// sprite's own sequence.
void FormationRootLayer::startHiddenWeaponSlotOpenAnimation(eng::Sprite* sprite, float delay) {
    if (!sprite) {
        return;
    }
    gates_.close(InputGate::Effect);
    if (lights_[0] && lights_[1]) {
        lights_[0]->setScale(ui::nodeScale(2.55f));
        lights_[1]->setScale(0);
        // The fade at the end of a run leaves this light transparent, so its opacity is set back
        // for the next one.
        lights_[1]->setOpacity(255);
        for (eng::Sprite* light : lights_) {
            light->setPosition(sprite->position());
            light->setVisible(true);
        }
        lights_[0]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay),
             eng::Spawn::create({eng::ScaleTo::create(0.7, 0), eng::RotateBy::create(0.7, 360)})}));
        lights_[1]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay),
             eng::Spawn::create(
                 {eng::Sequence::create({eng::ScaleTo::create(0.7, ui::nodeScale(3.4f)), eng::FadeOut::create(0.1)}),
                  eng::RotateBy::create(0.7, 360)})}));
    }
    sprite->setVisible(true);
    sprite->setOpacity(0);
    // Waits 0.8 seconds, which with a delay of 0 is just when the second light has grown (0.7) and
    // faded (0.1). Fading in and the two scalings take another 0.5, so input returns after 1.3
    // seconds. delay moves the lights alone, not this sequence.
    sprite->runAction(eng::Sequence::create({eng::DelayTime::create(0.8), eng::FadeIn::create(0.2),
                                             eng::Ease::create(eng::EaseCurve::BackOut, ui::scaleTo(0.1, 1.35f), 0),
                                             eng::Ease::create(eng::EaseCurve::BackOut, ui::scaleTo(0.2, 1), 0),
                                             eng::CallFunc::create([this] { gates_.open(InputGate::Effect); })}));
}
