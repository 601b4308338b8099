/*
 * Builds the divine beast screen for one degree: tabs with badges on the left, a clipped pager of
 * cards beside them, and the flows that summon a beast or give it to a hero. Tab 0 gathers the
 * summoned beasts with their hero slots, while the other tabs show one degree's beasts, summoned
 * or not. Player data are changed through the rules first and the request follows. A summon spans
 * two scenes: the first plays one section of the effect and reopens the screen with the card's
 * column, and the second plays the closing section there. Picker, help, messages and effect shut
 * out touches through acceptsTouches().
 */
#include "divinebeast/DivineAnimalDegreeRootLayer.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/widgets/XBaseDegreeStars.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/DivineBeasts.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/DivineTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "divinebeast/DivineBeastLook.h"
#include "divinebeast/DivineEquipHeroPopup.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/HeroNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kGold{240, 200, 0};
// Tab d stands at y 135 + 67 * d and its badge at 110 + 67 * d, so the badge sits 25 units right
// of its tab and 25 above it: for d = 2 the heights are 269 and 244.
constexpr float kTabX = 53;
constexpr float kTabTop = 135;
constexpr float kTabStep = 67;
constexpr float kBadgeX = 78;
constexpr float kBadgeTop = 110;
// The effect covers the cards, titles and badges, the picker covers the effect, and the help lies
// over them all.
constexpr int kPickerZ = 100;
constexpr int kHelpZ = 102;
constexpr int kEffectZ = 50;
// These codes are compared with the event code of the current tutorial row, so they must match the
// table's text exactly.
constexpr const char* kCallEvent = "DIVINE_ANIMAL_CALL_BUTTON";
constexpr const char* kSelectEvent = "SELECT_DIVINE_ANIMAL";
constexpr const char* kMenuEvent = "MENU_1LV_DIVINE_ANIMAL";
constexpr const char* kCloseEvent = "CLOSE_BUTTON";
constexpr const char* kSummonEffect = "UIAnimation/divinebeast_effect.sam";

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

// The same x serves a card inside its page and the summon effect, which hangs on the screen
// itself; the two must agree for the effect to land on its card.
float columnX(int column) {
    return DivineAnimalDegreeRootLayer::kFirstColumnX +
           DivineAnimalDegreeRootLayer::kColumnStep * static_cast<float>(column);
}

// False as well when no tutorial row is current, so outside a tutorial none of the step checks
// hold anything back.
bool tutorialStepIs(std::string_view event) {
    const TutorialTemplate* row = XBaseTutorialUI::currentRow();
    return row != nullptr && row->eventcode == event;
}

}  // namespace

eng::RefPtr<eng::Scene> DivineAnimalDegreeRootLayer::scene(const scenes::DivineAnimalDegree& args) {
    eng::RefPtr<DivineAnimalDegreeRootLayer> layer = eng::makeRef<DivineAnimalDegreeRootLayer>();
    return layer->initLoadData(args.degree, args.page, args.summonPosition) ? sceneWith(layer) : nullptr;
}

// The animation is handed the address of summonEnds_, so the callback is a member, not a local,
// and lasts beyond the setup.
DivineAnimalDegreeRootLayer::DivineAnimalDegreeRootLayer()
    : summonEnds_([this](const std::string& section) { summonEffectEnded(section); }) {}

// The picker and the arrows were both given a pointer to this layer at creation, so their touch
// handling is detached before the layer is gone.
DivineAnimalDegreeRootLayer::~DivineAnimalDegreeRootLayer() {
    if (picker_) {
        picker_->detachTouch();
    }
    if (arrows_) {
        arrows_->detachTouch();
    }
}

bool DivineAnimalDegreeRootLayer::initLoadData(int degree, int page, int summonPosition) {
    if (!init(Scene::DivineAnimalDegree)) {
        return false;
    }
    buttons_.setOptions({.dragLimit = 15});
    // A degree outside the tabs is pulled to the nearest one. A page is only kept from being
    // negative here; its upper limit waits for buildPages, which knows how many pages there are.
    degree_ = std::clamp(degree, 0, rules::kBeastTabDegrees);
    startPage_ = std::max(0, page);
    summonPosition_ = summonPosition;

    addSprite("Heaven/divine_degree_bg.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addHelpButton({.at = {718, 33}, .z = 2, .tag = kHelpTag});
    addCloseButton({.at = {769, 33}, .z = 2, .tag = kCloseTag});
    // A tutorial waiting for a summon or a selection overrides the requested degree. This must
    // precede buildTabs and buildPages, which both read degree_.
    if (tutorialWaitsForCall()) {
        degree_ = 1;
    }
    buildTabs();
    buildPages(startPage_);
    // Created hidden and without playing; its x here is provisional, since it is moved to the
    // right column before each play.
    summonEffect_ = addAnimation(kSummonEffect, &summonEnds_, {.at = {kFirstColumnX, kCardY}, .z = kEffectZ},
                                 {.id = kSummonEffectId, .visible = false});

    // The tutorial comes after the tabs and the close button because it points at their sprites.
    // The call and select steps point at fixed places on the screen instead.
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (ButtonSet::Button* first = buttons_.find(kFirstTabTag + 1)) {
        tutorial_->addTutorialObject(kMenuEvent, *first->sprite());
    }
    tutorial_->addTutorialObject(kCallEvent, eng::Vec2{230, 240});
    tutorial_->addTutorialObject(kSelectEvent, eng::Vec2{240, 240});
    if (ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject(kCloseEvent, *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::DivineAnimalDegree));
    // While the tutorial waits for the player to summon or select a beast, the page must not be
    // swiped away from under it.
    if (tutorialWaitsForCall()) {
        lockScrolling(true);
    }
    // Second half of a summon begun in the previous scene. Column 0 is a valid position, so a
    // negative number, not zero, means that nothing is to be played. Touches stay shut until
    // summonEffectEnded.
    if (summonPosition_ >= 0) {
        summonPlaying_ = true;
        gates_.close(InputGate::Effect);
        nodes::placeAt(summonEffect_.get(), {columnX(summonPosition_), kCardY});
        summonEffect_->setVisible(true);
        summonEffect_->play("apparition");
    }

    // The back key's own step after the message and the help: the open hero picker, closed without a choice.
    addBackKeyCloser([this] {
        if (!picker_) {
            return false;
        }
        picker_->closeButtonTouched(kBackKeyTag);
        return true;
    });
    return true;
}

// Both steps, the summon and the selection after it, keep the player on degree 1 with scrolling
// locked.
bool DivineAnimalDegreeRootLayer::tutorialWaitsForCall() const {
    return tutorialStepIs(kCallEvent) || tutorialStepIs(kSelectEvent);
}

// ---------------------------------------------------------------- tabs

void DivineAnimalDegreeRootLayer::buildTabs() {
    for (int d = 0; d < kTabs; ++d) {
        const float y = kTabTop + kTabStep * static_cast<float>(d);
        // The tag carries the degree, which leftButtonTouched gets back by subtracting
        // kFirstTabTag. The sound is empty because that handler plays the click itself, once it
        // has accepted the touch.
        ButtonSet::Button* tab = buttons_.add(support::formatText("Heaven/divine_degree%d_button.png", d),
                                              {.at = {kTabX, y}, .z = 2, .tag = kFirstTabTag + d, .sound = ""},
                                              [this](int tag) { leftButtonTouched(tag); });
        // Tabs have no pressed look of their own: the current one shows it for good.
        if (tab != nullptr) {
            tab->setOwnerShowsPressed(true);
        }
        if (d == degree_) {
            if (tab != nullptr && tab->pressedSprite() != nullptr) {
                tab->pressedSprite()->setVisible(true);
            }
            // The marker over the current tab pulses without end between opacity 100 and 255, half
            // a second each way.
            if (eng::Sprite* marker = addSprite("Common/common_top_menu_select.png", {.at = {kTabX, y}, .z = 3})) {
                marker->runAction(eng::RepeatForever::create(
                    eng::Sequence::create({eng::FadeTo::create(0.5, 100), eng::FadeTo::create(0.5, 255)})));
            }
        }
        // Tab 0 mixes the degrees and has no count of its own, so it gets no badge.
        if (d == 0) {
            continue;
        }
        // The count is taken once, as the tab is built. It need not be refreshed in place: a
        // successful summon reopens the scene, which counts again.
        const int count = player().getDivinBeastSummonEnableCntByDegree(d);
        const eng::Vec2 at{kBadgeX, kBadgeTop + kTabStep * static_cast<float>(d)};
        badges_[static_cast<size_t>(d)] = addSprite("Game/town_message_cnt_bg.png", {.at = at, .z = 4});
        eng::Label* label = addLabel(support::formatText("%d", count), {.at = at, .size = 13, .z = 5});
        nodes::show(badges_[static_cast<size_t>(d)], count > 0);
        nodes::show(label, count > 0);
    }
}

void DivineAnimalDegreeRootLayer::leftButtonTouched(int tag) {
    const int tab = tag - kFirstTabTag;
    // The current tab does nothing, not even a click, and neither does a tab touched while a
    // window or the effect is up.
    if (tab == degree_ || !acceptsTouches()) {
        return;
    }
    setPlayEffect("basic_button");
    // Past this point the click has sounded, but the tutorial may still refuse: during the call
    // and select steps no tab opens, and during the menu step only tab 1 does.
    if (tutorialWaitsForCall() || (tutorialStepIs(kMenuEvent) && tab != 1)) {
        return;
    }
    tutorial_->tutorialEventProcess(kMenuEvent);
    // A summonPosition of -1 tells the new scene that no effect is to be finished.
    openScene(scenes::DivineAnimalDegree{.degree = tab, .page = 0, .summonPosition = -1}, 0);
}

// ---------------------------------------------------------------- pages

void DivineAnimalDegreeRootLayer::buildPages(int startPage) {
    beastList_.clear();
    if (degree_ == 0) {
        const std::vector<xOwnDivineBeastData>& beasts = player().ownDivineBeasts;
        for (auto it = beasts.rbegin(); it != beasts.rend(); ++it) {
            // The player can hold a record of level 0, which gathers pieces for a beast not yet
            // summoned; such records belong on the degree tabs.
            if (it->lv > 0) {
                beastList_.push_back(it->odbno);
            }
        }
        // Highest number first. Numbers are degree * 1000 + index, so higher degrees lead: 3002,
        // 3001, 1004.
        std::sort(beastList_.begin(), beastList_.end(), std::greater<>());
        cardCount_ = static_cast<int>(beastList_.size());
    } else {
        cardCount_ = 0;
        // The count stands for the positions to lay out, and buildPage turns a position back into
        // a number by counting up from index 1. The rows of a degree must therefore be numbered
        // without gaps.
        for (int index = 1; index <= rules::kBeastIndexes; ++index) {
            if (store().find<DivineBeastTemplate>(degree_ * 1000 + index) != nullptr) {
                ++cardCount_;
            }
        }
    }
    // Rounded up, so one card beyond a full page opens another. With no cards there is still one
    // page, which on tab 0 carries the empty-list text.
    pageCount_ = std::max(1, (cardCount_ + rules::kBeastsPerPage - 1) / rules::kBeastsPerPage);
    // The requested page may no longer exist, for example when the list is shorter than the caller
    // thought; the last page is shown then.
    const int shown = std::min(startPage, pageCount_ - 1);
    for (int page = 0; page < pageCount_; ++page) {
        pages_.push_back(buildPage(page));
    }
    // The clip window runs from x 110 to 800, which leaves the strip of tabs outside the moving
    // pages.
    pager_ = XBaseScrollLayerClip::nodeWithLayers(pages_, static_cast<int>(ui::textLength(110)),
                                                  ui::windowRect({{110, 0}, {690, 480}}));
    pager_->setMarginOffset(0);
    pager_->setShowPagesIndicator(false);
    pager_->setStealTouches(true);
    // A drag shorter than a tenth of the scene's width does not change the page.
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth) / 10.0f);
    // The start page is chosen before this layer becomes the delegate, so that choice cannot call
    // back into a screen still being built.
    pager_->selectPage(static_cast<unsigned>(shown));
    pager_->setDelegate(this);
    addChild(pager_, 1);

    // Without cards there is neither title nor arrows, and arrows_ stays null, which is why the
    // destructor tests it.
    if (cardCount_ >= 1) {
        title_ =
            addLabel(text("divineanimaldegreerootlayer_000"), {.at = {410, 34}, .size = 17, .color = kGold, .z = 2});
        arrows_ = XBasePagerArrows::create(*pager_, this,
                                           {.left = {350, 72},
                                            .right = {468, 72},
                                            .arrowImage = "Heaven/divine_animal_right_arrow.png",
                                            .dimsAtEnds = true,
                                            .spacedLabel = true,
                                            .label = {410, 72},
                                            .labelSize = 16,
                                            .touchPriority = 0});
        addChild(arrows_, 2);
    }
}

eng::RefPtr<eng::Layer> DivineAnimalDegreeRootLayer::buildPage(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    for (int column = 0; column < rules::kBeastsPerPage; ++column) {
        // Positions run on across pages. On tab 0 they index beastList_, and the last page may end
        // early.
        const int position = page * rules::kBeastsPerPage + column;
        if (degree_ == 0) {
            if (position < cardCount_) {
                buildSummonedCard(*layer, page, column, beastList_[static_cast<size_t>(position)]);
            }
        } else {
            // Position 4 of degree 3 is beast 3005. The table is asked again because the last page
            // can reach past the final row, and buildDegreeCard needs an existing one.
            const int32_t beastNo = degree_ * 1000 + position + 1;
            if (store().find<DivineBeastTemplate>(beastNo) != nullptr) {
                buildDegreeCard(*layer, page, column, beastNo);
            }
        }
    }
    if (degree_ == 0 && cardCount_ == 0) {
        ui::addLabel(*layer, text("divineanimaldegreerootlayer_003"), {.at = {400, 240}, .size = 17, .color = kGold});
    }
    return layer;
}

void DivineAnimalDegreeRootLayer::addCommonCardPieces(eng::Layer& layer, float x, int32_t beastNo, float nameY,
                                                      float shadowY) {
    // On tab 0 the beast comes from the player's data rather than from the table, so the row may
    // be missing; the card then has an empty name. The two heights differ by caller, since a
    // summoned card needs room for the hero slot below its texts.
    const DivineBeastTemplate* row = store().find<DivineBeastTemplate>(beastNo);
    const int32_t degree = numbering::divineBeastDegree(beastNo);
    ui::addSprite(layer, "Heaven/divine_shadow.png", {.at = {x, shadowY}});
    eng::RefPtr<XBaseStarDegreeLayer> stars = XBaseStarDegreeLayer::create({x, 140});
    stars->setStarDegree(degree);
    layer.addChild(stars, 2);
    ui::addLabel(layer, row != nullptr ? row->name : std::string(),
                 {.at = {x, nameY}, .size = 17, .color = divinebeast::degreeColor(degree), .z = 2});
}

void DivineAnimalDegreeRootLayer::buildDegreeCard(eng::Layer& layer, int page, int column, int32_t beastNo) {
    const float x = columnX(column);
    // Dereferenced without a test: the caller must have found the row already, as buildPage does.
    const DivineBeastTemplate& row = *store().find<DivineBeastTemplate>(beastNo);
    const xOwnDivineBeastData* beast = player().getDivineBeastOwnBeastNo(beastNo);
    const bool summoned = beast != nullptr && beast->lv >= 1;
    const int32_t pieces = beast != nullptr ? beast->dbpc : 0;
    // Needs a record, level 0 and enough pieces. With a summonpiececnt of 10, 9 pieces leave the
    // beast locked and 10 free it; a beast without a record is not summonable whatever the count.
    const bool summonable = beast != nullptr && !summoned && beast->dbpc >= row.summonpiececnt;

    // The card keeps plain pointers to its pieces so that later steps can change them without
    // searching the page.
    Card card{.beastNo = beastNo, .page = page, .x = x, .layer = &layer};
    // The picture's tag is the bare beast number, and the card's other pieces add an offset that
    // their handlers subtract. A new kind of button needs an offset that keeps its tags apart from
    // these, as buttons are also looked up by tag.
    const ButtonPlace picturePlace{
        .at = {x, kCardY}, .z = 1, .tag = beastNo, .scale = 0.8f, .looks = 1, .sound = "", .parent = &layer};
    // Only a summoned beast is a button that opens its own screen; otherwise a plain sprite takes
    // the same place and no touch.
    if (summoned) {
        if (ButtonSet::Button* button = buttons_.add(divinebeast::beastPicture(beastNo), picturePlace,
                                                     [this](int tag) { ownDivineBeastTouched(tag); })) {
            divinebeast::bobOutOfStep(*button->sprite());
        }
    } else if (eng::Sprite* picture = ui::addSprite(layer, divinebeast::beastPicture(beastNo),
                                                    {.at = {x, kCardY}, .z = 1, .tag = beastNo, .scale = 0.8f})) {
        // A silhouette until the beast is summoned.
        picture->setColor({0, 0, 0});
    }
    card.glow = ui::addSprite(layer, "UIAnimation/divinebeast_effect_150x95.png",
                              {.at = {x, kCardY}, .tag = beastNo + kGlowTag});
    nodes::show(card.glow, !summoned);
    addCommonCardPieces(layer, x, beastNo, 354, 390);
    card.lines[0] = ui::addLabel(layer, "", {.at = {x, 380}, .size = 15, .z = 2});
    card.lines[1] = ui::addLabel(layer, "", {.at = {x, 400}, .size = 15, .z = 2});
    // The dictionary text serves as the format, so its placeholders must fit the arguments here. A
    // summoned beast shows level and pieces on two lines; any other shows held and needed pieces,
    // such as 4 and 10, and leaves the second line empty.
    if (summoned) {
        card.lines[0]->setString(support::formatText(text("divineanimaldegreerootlayer_001"), beast->lv));
        card.lines[1]->setString(support::formatText(text("divineanimaldegreerootlayer_004"), beast->dbpc));
    } else {
        card.lines[0]->setString(
            support::formatText(text("divineanimaldegreerootlayer_002"), pieces, row.summonpiececnt));
    }
    // Made for each card and shown just for the summonable ones. The id, the card's position on
    // the tab, differs from card to card.
    card.wave = ui::addLoopingAnimation(layer, "UIAnimation/wavelength_blue.sam", "wavelength_blue",
                                        {.at = {x, kCardY}, .z = 3});
    if (card.wave != nullptr) {
        card.wave->setId(page * rules::kBeastsPerPage + column);
    }
    nodes::show(card.wave, summonable);
    // The summon button: its left half the normal look, its right half the pressed one, which stays hidden (only
    // close and help show a pressed look here).
    ButtonSet::Button* summon =
        buttons_.add("Heaven/divine_animal_summon_button.png",
                     {.at = {x, kCardY}, .z = 4, .tag = beastNo + kSummonTag, .sound = "", .parent = &layer},
                     [this](int tag) { summonButtonTouched(tag); });
    if (summon != nullptr) {
        summon->setOwnerShowsPressed(true);
    }
    // The button exists on locked and summoned cards too, merely hidden, and summonButtonTouched
    // hides it the same way after a summon.
    nodes::show(summon, summonable);
    // A copy is stored, so this comes last: a piece assigned to the local card afterwards would be
    // unknown to cards_.
    cards_.push_back(card);
}

void DivineAnimalDegreeRootLayer::buildSummonedCard(eng::Layer& layer, int page, int column, int32_t beastNo) {
    const float x = columnX(column);
    const xOwnDivineBeastData* beast = player().getDivineBeastOwnBeastNo(beastNo);
    Card card{.beastNo = beastNo, .page = page, .x = x, .layer = &layer};
    if (ButtonSet::Button* button = buttons_.add(
            divinebeast::beastPicture(beastNo),
            {.at = {x, kCardY}, .z = 1, .tag = beastNo, .scale = 0.8f, .looks = 1, .sound = "", .parent = &layer},
            [this](int tag) { ownDivineBeastTouched(tag); })) {
        divinebeast::bobOutOfStep(*button->sprite());
    }
    addCommonCardPieces(layer, x, beastNo, 318, 364);
    // Level 0 stands in if the player's record cannot be found.
    card.lines[0] =
        ui::addLabel(layer, support::formatText(text("divineanimaldegreerootlayer_001"), beast ? beast->lv : 0),
                     {.at = {x, 338}, .size = 15, .z = 2});
    // The slot shows its left half only: it has no pressed look here.
    if (ButtonSet::Button* slot =
            buttons_.add("Heaven/divine_animal_hero_select.png",
                         {.at = {x, 390}, .z = 2, .tag = beastNo + kHeroSlotTag, .sound = "", .parent = &layer},
                         [this](int tag) { heroSelectButtonTouched(tag); })) {
        slot->setOwnerShowsPressed(true);
    }
    // The face must be placed before the card is copied into cards_, or refreshFaces could not
    // remove it later.
    placeFace(card);
    cards_.push_back(card);
}

void DivineAnimalDegreeRootLayer::placeFace(Card& card) {
    // Clears the old pieces first, so the method can run again on the same card without stacking
    // faces. The pointers are reset because removal may destroy the sprites.
    for (eng::Sprite** piece : {&card.face, &card.cross}) {
        if (*piece != nullptr) {
            (*piece)->removeFromParent();
            *piece = nullptr;
        }
    }
    // The link is read from the hero's side: the hero carrying this beast, or null, which leaves
    // the slot bare.
    const xOwnHero* carrier = player().getOwnHeroDivineBeast(card.beastNo);
    if (carrier == nullptr) {
        return;
    }
    card.face = ui::addSprite(*card.layer, divinebeast::heroFace(carrier->hn),
                              {.at = {card.x, 390}, .z = 3, .tag = card.beastNo + kFaceTag, .scale = 0.65f});
    // The cross stands 25 units right of the face and 25 above it.
    const auto cross =
        cutButtonLooks(*card.layer, "Common/common_close_button.png", 2,
                       {.at = {card.x + 25, 365}, .z = 4, .tag = card.beastNo + kCrossTag, .scale = 0.5f});
    // Of the two looks cut from the image only the first is kept. The cross gets no handler of its
    // own; taking the beast off goes through the slot button.
    card.cross = cross.empty() ? nullptr : cross.front().get();
}

void DivineAnimalDegreeRootLayer::refreshFaces() {
    // Hero slots exist on tab 0 alone; on a degree tab this would draw faces onto cards that have
    // no place for them.
    if (degree_ != 0) {
        return;
    }
    // All cards are redone, not just the touched one, so that a hero who changes beasts also
    // disappears from the old card.
    for (Card& card : cards_) {
        placeFace(card);
    }
}

int DivineAnimalDegreeRootLayer::currentPage() const {
    return pager_ ? static_cast<int>(pager_->getCurrentScreen()) : 0;
}

// Buttons of all pages share the one set, so the card handlers ask here whether the touched card
// is on the page being shown before they act.
bool DivineAnimalDegreeRootLayer::isOnCurrentPage(int32_t beastNo) const {
    return std::any_of(cards_.begin(), cards_.end(),
                       [&](const Card& card) { return card.beastNo == beastNo && card.page == currentPage(); });
}

void DivineAnimalDegreeRootLayer::scrollLayerScrollingStarted(XBaseScrollLayer*) {
    // A swipe is no tap: the pressed button lets go as the page starts to move.
    buttons_.touchCancelled({});
}

// Nothing is stored on a page change, since currentPage() asks the pager each time.
void DivineAnimalDegreeRootLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer*, unsigned) {}

void DivineAnimalDegreeRootLayer::lockScrolling(bool locked) {
    if (pager_) {
        pager_->setScrollLock(locked);
    }
}

// ---------------------------------------------------------------- summon

void DivineAnimalDegreeRootLayer::summonButtonTouched(int tag) {
    const int32_t beastNo = tag - kSummonTag;
    if (!acceptsTouches() || !isOnCurrentPage(beastNo)) {
        return;
    }
    setPlayEffect("basic_button");
    // Reported before the tutorial is asked again, so the lock below follows the step that is
    // current after this event.
    tutorial_->tutorialEventProcess(kCallEvent);
    tutorial_->setRotationVisible(false);
    if (tutorialWaitsForCall()) {
        lockScrolling(true);
    }
    // Reverses the numbering of buildPage: beast 2005 on degree 2 has position 4, and the
    // remainder by the page size is its column.
    const int column = (beastNo - degree_ * 1000 - 1) % rules::kBeastsPerPage;
    // The summon is applied before it is sent; the answer only reports an error.
    if (!rules::summonBeast(player(), store(), beastNo)) {
        // A refused summon ends here: no request, no effect, and the card keeps its button.
        return;
    }
    requestDivineBeastSummon(beastNo);
    // Only the button, wave and glow are put away at once. The silhouette and the texts stay as
    // built, since the reopened scene draws the card anew from the changed data.
    nodes::show(buttons_.find(tag), false);
    for (const Card& card : cards_) {
        if (card.beastNo == beastNo) {
            nodes::show(card.wave, false);
            nodes::show(card.glow, false);
        }
    }
    lockScrolling(true);
    // From here until the effect ends, the flag and the gate keep further touches out, so a second
    // summon cannot begin in between.
    summonPlaying_ = true;
    gates_.close(InputGate::Effect);
    nodes::placeAt(summonEffect_.get(), {columnX(column), kCardY});
    summonEffect_->setVisible(true);
    summonEffect_->play("start");
    // Kept for summonEffectEnded, which passes the column to the next scene.
    summonPosition_ = column;
}

void DivineAnimalDegreeRootLayer::summonEffectEnded(const std::string& section) {
    summonEffect_->pause();
    summonEffect_->setVisible(false);
    // After the first section the screen is opened again on the same degree and page. The flag and
    // the gate are left closed on this layer, so it takes no touches while it is being replaced.
    if (section == "start") {
        openScene(
            scenes::DivineAnimalDegree{.degree = degree_, .page = currentPage(), .summonPosition = summonPosition_}, 0);
        return;
    }
    // The closing section is over: input opens again, and scrolling too unless the tutorial still
    // needs the page held.
    summonPlaying_ = false;
    gates_.open(InputGate::Effect);
    if (!tutorialWaitsForCall()) {
        lockScrolling(false);
    }
}

void DivineAnimalDegreeRootLayer::requestDivineBeastSummon(int beastNo) {
    // The callers change the player's data first and come here only if the rule allowed it.
    postOptimistic(kRequestSummon, HeroNetwork{}.getRequestBeastSummon(beastNo));
}

void DivineAnimalDegreeRootLayer::requestDivineBeastEquip(int ownBeastNo, int heroNo) {
    // Beast number 0 stands for taking the hero's beast off.
    postOptimistic(kRequestEquip, HeroNetwork{}.getRequestBeastEquip(ownBeastNo, heroNo));
}

// ---------------------------------------------------------------- hero slots and beasts

void DivineAnimalDegreeRootLayer::heroSelectButtonTouched(int tag) {
    const int32_t beastNo = tag - kHeroSlotTag;
    if (!acceptsTouches() || !isOnCurrentPage(beastNo)) {
        return;
    }
    setPlayEffect("basic_button");
    if (const xOwnHero* carrier = player().getOwnHeroDivineBeast(beastNo)) {
        // Taken off at once, without a question.
        const int32_t heroNo = carrier->hn;
        // Works from the copied hero number, not from carrier, which points into the player data
        // being changed here.
        rules::equipBeast(player(), 0, heroNo);
        requestDivineBeastEquip(0, heroNo);
        refreshFaces();
        return;
    }
    // The picker reports just a hero, so the beast it was opened for is remembered until
    // endClosePop.
    waitingBeast_ = beastNo;
    lockScrolling(true);
    picker_ = DivineEquipHeroPopup::create(this);
    if (picker_) {
        gates_.close(InputGate::Window);
        addChild(picker_, kPickerZ);
    }
}

void DivineAnimalDegreeRootLayer::endClosePop(eng::Node*, const PopupResult& result) {
    // Runs for a choice and for a plain close alike, so gate, scrolling and picker are restored
    // before the result is looked at.
    gates_.open(InputGate::Window);
    lockScrolling(false);
    if (picker_) {
        picker_->removeFromParent();
        // Must be cleared: acceptsTouches() refuses all touches for as long as picker_ is set.
        picker_ = nullptr;
    }
    const std::vector<xOwnHero>& heroes = player().ownHeroes;
    // The code is a position in ownHeroes. A negative one, or one past the end, means no hero was
    // chosen, and nothing changes.
    if (result.code < 0 || result.code >= static_cast<int>(heroes.size())) {
        return;
    }
    // Code 0 is the first hero of the list, so the order of ownHeroes must not change while the
    // picker is open.
    const int32_t heroNo = heroes[static_cast<size_t>(result.code)].hn;
    if (rules::equipBeast(player(), waitingBeast_, heroNo)) {
        requestDivineBeastEquip(waitingBeast_, heroNo);
    }
    // Redrawn even if the rule refused, which simply shows the unchanged state again.
    refreshFaces();
}

void DivineAnimalDegreeRootLayer::ownDivineBeastTouched(int tag) {
    // The tag needs no subtraction, as pictures carry the bare beast number.
    if (!acceptsTouches() || !isOnCurrentPage(tag)) {
        return;
    }
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess(kSelectEvent);
    openScene(scenes::DivineAnimal{.fromScene = 0, .ownBeastNo = tag}, 0.2f);
}

// ---------------------------------------------------------------- help, close and touches

void DivineAnimalDegreeRootLayer::helpButtonTouched(int) {
    if (help_.isOpen()) {
        return;
    }
    // Closing the help sets the lock to what the tutorial needs at that moment instead of simply
    // freeing the pages.
    lockScrolling(true);
    help_.open(
        sceneNumber(Scene::DivineAnimalDegree), [this] { lockScrolling(tutorialWaitsForCall()); }, kHelpZ);
}

void DivineAnimalDegreeRootLayer::closeButtonTouched(int) {
    if (!acceptsTouches()) {
        return;
    }
    // The tutorial learns of the close before the scene is replaced.
    tutorial_->tutorialEventProcess(kCloseEvent);
    sceneReplace();
}

// Asked when a touch begins and again by most handlers, because a window or the effect may have
// come up between press and release.
bool DivineAnimalDegreeRootLayer::acceptsTouches() const {
    return acceptsInput() && !messages_.isOpen() && !picker_ && !summonPlaying_ && !help_.isOpen();
}

bool DivineAnimalDegreeRootLayer::onTouchBegan(const eng::Touch& touch) {
    // A touch refused here does not reach the base layer.
    return acceptsTouches() && XBaseLayer::onTouchBegan(touch);
}

// Null when no card shows the beast and also when its slot is bare, so a caller cannot tell the
// two apart.
eng::Sprite* DivineAnimalDegreeRootLayer::heroFace(int beastNo) const {
    for (const Card& card : cards_) {
        if (card.beastNo == beastNo) {
            return card.face;
        }
    }
    return nullptr;
}

// Set and cleared together with the face, and null in the same cases.
eng::Sprite* DivineAnimalDegreeRootLayer::heroCross(int beastNo) const {
    for (const Card& card : cards_) {
        if (card.beastNo == beastNo) {
            return card.cross;
        }
    }
    return nullptr;
}

eng::Label* DivineAnimalDegreeRootLayer::statusLine(int beastNo, int line) const {
    for (const Card& card : cards_) {
        if (card.beastNo == beastNo && line >= 0 && line < 2) {
            return card.lines[static_cast<size_t>(line)];
        }
    }
    return nullptr;
}

eng::Sprite* DivineAnimalDegreeRootLayer::badge(int degree) const {
    // The range test leaves out tab 0, which has no badge, and guards the array index.
    return degree >= 1 && degree < kTabs ? badges_[static_cast<size_t>(degree)] : nullptr;
}
