/*
 * Runs the popup where a hero and a reward grade are picked for one ruin, as a switch between
 * three pages in one container. createLayerExploreSelect builds the pages hidden and shows one; a
 * page keeps just its own mark and reports presses through the delegate to
 * ExploreSelectLayer::buttonTouched. That method holds the confirmed hero and grade, changes the
 * page and refills the info page. Exploring or closing first stops touches with closeLayer and
 * then calls the owner's callback, with the choice or with nothing. The container stays on screen
 * until the owner calls removeContainer.
 */
#include "airships/ExploreSelectLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "Common/popups/PopupLayout.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Explore.h"
#include "data/rules/RuinStatus.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "support/TextFormat.h"

namespace {

constexpr int kTouchPriority = -1;
constexpr int kPageZ = 5;
constexpr int kCutInZ = 30;
constexpr int kGuideNpc = 9;
constexpr const char* kFont = "Fonts/MSYHBD.TTF.mp3";
constexpr const char* kSmallIcons = "Common/common_icon_small.png";
constexpr int kIconCell = 30;
// An icon is picked by its letter's distance from this first one: 'f' is cell 5, 'h' cell 7 and
// 'i' cell 8. Reordering the cells of the image means changing the glyph letters as well.
constexpr char kIconFirst = 'a';
constexpr const char* kExperienceGlyph = "i";
constexpr const char* kGoldGlyph = "h";
constexpr const char* kRubyGlyph = "f";
// Shared by the main button of all three pages and by both tutorial anchors, so moving it moves
// them together.
constexpr eng::Vec2 kButtonAt{278, 421};
constexpr eng::Vec2 kTitleAt{278, 96};
// Both anchors are compared with the eventcode of the current tutorial row, so they have to match
// the table's spelling.
constexpr const char* kHeroSelectAnchor = "EXPLORE_HERO_SELECT";
constexpr const char* kStartAnchor = "EXPLORE_START_BUTTON";
// The hero page's name plates and the grade page's price plates stand some 100 units apart: drawn at four
// fifths of their size, neighbours keep a gap between them.
constexpr float kRowPlateScale = 0.8f;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}
xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
const xTemplateData& store() {
    return *ex_pTemplateData;
}

// The ruin the popup is for; an empty record when the player has none of that number.
xOpendRuinsData ruinOf(int32_t ruinNo) {
    const xOpendRuinsData* ruin = player().getOpenRuinsDataAtIndex(ruinNo);
    return ruin != nullptr ? *ruin : xOpendRuinsData{};
}

// Rounds up, so a fractional estimate is shown as the next whole number: 12.1 gives "13", while
// 12.0 stays "12".
std::string whole(float value) {
    return support::formatText("%d", static_cast<int32_t>(std::ceil(value)));
}

// Anchored at its left edge, so an amount beside an icon grows to the right and keeps its distance
// from the icon whatever its number of digits.
ui::TextStyle leftText(eng::Vec2 at, float size = 15) {
    return {.at = at, .size = size, .anchor = ui::kLeft, .align = eng::TextAlignment::Left};
}

eng::LabelAtlas* addGlyph(eng::Node& page, eng::Vec2 at, const char* glyph) {
    return ui::addAtlasLabel(page, glyph, kSmallIcons, kIconCell, kIconCell, kIconFirst, {.at = at});
}

void setGlyph(eng::LabelAtlas* icon, const char* glyph) {
    if (icon != nullptr) {
        icon->setString(glyph);
    }
}

void setText(eng::Label* label, const std::string& value) {
    if (label != nullptr) {
        label->setString(value);
    }
}

// The left half of the marker image, the pressed look of the formation's slot: a halo behind the marked frame.
eng::Sprite* addMarker(eng::Node& page) {
    eng::Sprite* marker = nullptr;
    std::vector<eng::RefPtr<eng::Sprite>> looks =
        cutButtonLooks(page, "Game/formation_select_button.png", 2, {.at = {0, 0}, .z = -1});
    if (!looks.empty()) {
        marker = looks.front().get();
        // The remaining looks were put on the page along with the first, so they are taken off
        // again; otherwise they would stay visible at the origin.
        for (size_t k = 1; k < looks.size(); ++k) {
            looks[k]->removeFromParent();
        }
        marker->setVisible(false);
    }
    return marker;
}

}  // namespace

// ---------------------------------------------------------------- a page

ExploreSelectPage::ExploreSelectPage(ExploreSelectDelegate* delegate)
    : ButtonLayer({.claimsMiss = false, .claimsOtherFingers = true}), delegate_(delegate) {}

void ExploreSelectPage::addTouched() {
    setTouchEnabled(true, kTouchPriority, true);
}

void ExploreSelectPage::deleteTouched() {
    setTouchEnabled(false);
}

// A hidden page stays in the container at opacity 0, so its touches have to be switched along with
// its opacity. The main buttons of all pages lie at the same point, and a hidden page still taking
// touches could answer a press meant for the visible one.
void ExploreSelectPage::showPage(bool shown) {
    shown_ = shown;
    layerOpacity(*this, shown ? 255 : 0);
    shown ? addTouched() : deleteTouched();
}

// ---------------------------------------------------------------- the info page

eng::RefPtr<ExploreSelectInfoLayer> ExploreSelectInfoLayer::create(ExploreSelectDelegate* delegate, int32_t ruinNo) {
    eng::RefPtr<ExploreSelectInfoLayer> page = eng::makeRef<ExploreSelectInfoLayer>(delegate, ruinNo);
    // build has to keep returning true: createLayerExploreSelect adds the pages to the container
    // and calls into them without checking for null.
    return page->build() ? page : nullptr;
}

ExploreSelectInfoLayer::ExploreSelectInfoLayer(ExploreSelectDelegate* delegate, int32_t ruinNo)
    : ExploreSelectPage(delegate), ruinNo_(ruinNo) {}

// Lays out the fixed parts and leaves level, name, amounts and price empty. The refresh methods
// fill these through the pointers kept here, so the page has to be refreshed before it is worth
// showing.
bool ExploreSelectInfoLayer::build() {
    ui::addLabel(*this, text("common_168"), {.at = kTitleAt, .size = 20});
    line_ = ui::addLabel(*this, text("exploreselectinfolayer_000"), {.at = {278, 154}, .size = 17});
    ui::addSprite(*this, "Common/common_popup_back4.png", {.at = {172, 264}});
    ui::addLabel(*this, text("common_110"), {.at = {172, 196}, .size = 15});
    heroFrame_ = ui::addSprite(*this, "Common/item_bg.png", {.at = {166, 265}});
    ui::addSprite(*this, "Hero/inventory_hero_dipose.png", {.at = {132, 229}, .z = 1});
    heroLevel_ = ui::addLabel(*this, "", {.at = {132, 229}, .size = 13, .z = 1});
    ui::addSprite(*this, "Common/popup_input_window.png", {.at = {166, 312}, .z = 1});
    heroName_ = ui::addLabel(*this, "", {.at = {166, 312}, .size = 15, .z = 1});
    // The value is 0 because this page has nothing to mark; the popup tells its three buttons
    // apart by tag alone.
    buttons_.add("Airships/explore_hero_change_button.png", {.at = {166, 350}, .tag = kHeroTag, .sound = ""},
                 [this](int tag) { delegate_->buttonTouched(this, tag, 0); });
    ui::addSprite(*this, "Common/common_popup_back4.png", {.at = {376, 264}});
    ui::addLabel(*this, text("common_078"), {.at = {375, 196}, .size = 15});
    // Needs one height for each entry of rows_, since the loop below runs to the size of rows_ and
    // indexes both.
    const float rowYs[] = {236, 271, 306};
    for (size_t row = 0; row < rows_.size(); ++row) {
        rows_[row].icon = addGlyph(*this, {307, rowYs[row]}, kGoldGlyph);
        rows_[row].amount = ui::addLabel(*this, "", leftText({330, rowYs[row]}));
        nodes::show(rows_[row].icon, false);
        nodes::show(rows_[row].amount, false);
    }
    warning_ =
        ui::addLabel(*this, text("common_227"), {.at = {375, 310}, .size = 15, .color = eng::Color3B{190, 10, 10}});
    const xOpendRuinsData ruin = ruinOf(ruinNo_);
    // Decided once, while the page is built: the refresh methods leave the warning alone, so a
    // ruin that becomes occupied while the popup is open does not change it.
    nodes::show(warning_,
                rules::ownRuinIconStatus(player().openedRuins, rules::ruinPlunderOpen(player().ui, store().setting()),
                                         ruinNo_, time_error_adjustment()) == kRuinIconOccupied);
    buttons_.add("Airships/explore_reward_upgrade_button.png", {.at = {375, 350}, .tag = kGradeTag, .sound = ""},
                 [this](int tag) { delegate_->buttonTouched(this, tag, 0); });
    priceFrame_ = ui::addSprite(*this, "Common/popup_input_window.png", {.at = {172, 421}});
    rubyIcon_ = ui::addSprite(*this, "Common/common_ruby_icon.png", {.at = {142, 421}, .z = 1});
    price_ = ui::addLabel(*this, "", {.at = {180, 421}, .size = 14, .z = 1});
    // The casts give the list a single element type; the three pointers differ in type, and the
    // loop could not deduce one without them.
    for (eng::Node* node :
         {static_cast<eng::Node*>(priceFrame_), static_cast<eng::Node*>(rubyIcon_), static_cast<eng::Node*>(price_)}) {
        nodes::show(node, false);
    }
    if (ButtonSet::Button* explore =
            buttons_.add("Common/common_button.png", {.at = kButtonAt, .tag = kExploreTag, .sound = ""},
                         [this](int tag) { delegate_->buttonTouched(this, tag, 0); })) {
        popups::addButtonLabel(*this, *explore->sprite(), 17, text("common_168"), 1);
    }
    return true;
}

// The hero goes first: refreshRewardInfo computes its preview from heroNo_, which refreshHeroInfo
// sets. In the other order the estimate would belong to the previous hero.
void ExploreSelectInfoLayer::refreshAllInfo(int32_t heroNo, int32_t grade) {
    refreshHeroInfo(heroNo);
    refreshRewardInfo(grade);
}

void ExploreSelectInfoLayer::refreshHeroInfo(int32_t heroNo) {
    heroNo_ = heroNo;
    // The picture is a new sprite for each hero, so the old one has to leave the page first or the
    // two would lie on top of each other.
    if (heroPicture_ != nullptr) {
        heroPicture_->removeFromParent();
        heroPicture_ = nullptr;
    }
    const xOwnHero* hero = player().getOwnHeroAtHeroNo(heroNo);
    const HeroTemplate* row = store().find<HeroTemplate>(heroNo);
    if (row != nullptr) {
        heroPicture_ = ui::addSprite(*this, row->imgpath2, {.at = {166, 265}, .z = 0, .scale = 0.9f});
    }
    // A hero the player does not own gets an empty level, and a number without a template row gets
    // an empty name and no picture, so nothing of the previous hero remains.
    setText(heroLevel_, hero != nullptr ? support::formatText("%d", hero->lv) : std::string());
    setText(heroName_, row != nullptr ? row->name : std::string());
}

// Takes the grade counted from 0 and reads the hero from heroNo_. A hero who gains experience gets
// two rows, experience above gold; for any other hero gold moves up to the first row. The icons
// are therefore set anew on each call.
void ExploreSelectInfoLayer::refreshRewardInfo(int32_t grade) {
    grade_ = grade;
    const rules::ExplorePreview preview = rules::explorePreview(player(), store(), heroNo_, ruinOf(ruinNo_), grade);
    // All rows are hidden first, so going from a hero with two rows to one with a single row
    // leaves no stale second row.
    for (const RewardRow& row : rows_) {
        nodes::show(row.icon, false);
        nodes::show(row.amount, false);
    }
    if (preview.gainsExperience) {
        // A reached level above 0 selects the line that names the level. With 0 the line shows
        // progress instead, for example from 40 to 65 percent.
        if (preview.reachedLevel > 0) {
            setText(line_, support::formatText(text("exploreselectinfolayer_002"), preview.reachedLevel));
        } else {
            setText(line_,
                    support::formatText(text("exploreselectinfolayer_003"), preview.nowPercent, preview.afterPercent));
        }
        setGlyph(rows_[0].icon, kExperienceGlyph);
        setText(rows_[0].amount, whole(preview.estimate.experience));
        setGlyph(rows_[1].icon, kGoldGlyph);
        setText(rows_[1].amount, whole(preview.estimate.gold));
        for (int row = 0; row < 2; ++row) {
            nodes::show(rows_[static_cast<size_t>(row)].icon, true);
            nodes::show(rows_[static_cast<size_t>(row)].amount, true);
        }
        return;
    }
    setText(line_, text("exploreselectinfolayer_001"));
    setGlyph(rows_[0].icon, kGoldGlyph);
    setText(rows_[0].amount, whole(preview.estimate.gold));
    nodes::show(rows_[0].icon, true);
    nodes::show(rows_[0].amount, true);
    setText(rows_[1].amount, "");
}

// Keeps the price as well as showing it: getNeedRubyCnt hands this number to the owner with the
// choice. A price of 0 hides frame, icon and number but is still stored, so a free grade does not
// carry over the price of an earlier one.
void ExploreSelectInfoLayer::refreshNeedRubyInfo(int32_t price) {
    needRuby_ = price;
    const bool shown = price >= 1;
    nodes::show(priceFrame_, shown);
    nodes::show(rubyIcon_, shown);
    nodes::show(price_, shown);
    setText(price_, support::formatText("%d", price));
}

// ---------------------------------------------------------------- the hero page

namespace {
// Two rows of four, filled from left to right. Slots are counted from 1 elsewhere on the page, so
// slot 5 is entry 4, the first of the lower row at {119, 322}.
constexpr std::array<eng::Vec2, ExploreHeroSelectLayer::kSlots> kHeroSlots = {
    {{119, 200}, {223, 200}, {327, 200}, {431, 200}, {119, 322}, {223, 322}, {327, 322}, {431, 322}}};
}  // namespace

eng::RefPtr<ExploreHeroSelectLayer> ExploreHeroSelectLayer::create(ExploreSelectDelegate* delegate) {
    eng::RefPtr<ExploreHeroSelectLayer> page = eng::makeRef<ExploreHeroSelectLayer>(delegate);
    return page->build() ? page : nullptr;
}

ExploreHeroSelectLayer::ExploreHeroSelectLayer(ExploreSelectDelegate* delegate) : ExploreSelectPage(delegate) {}

bool ExploreHeroSelectLayer::build() {
    ui::addLabel(*this, text("exploreheroselectlayer_000"), {.at = kTitleAt, .size = 20});
    // Taken once at build and kept. The list may be longer than the eight slots, and slot n stands
    // for entry n - 1, so its order must not change while the page lives.
    candidates_ = rules::exploreCandidates(player());
    for (int slot = 0; slot < kSlots; ++slot) {
        const eng::Vec2 at = kHeroSlots[static_cast<size_t>(slot)];
        ui::addSprite(*this, "Common/item_bg.png", {.at = at});
        // A slot without a candidate keeps its empty frame but gets no button, so a press can't
        // lead to an index past the end of the list.
        if (static_cast<size_t>(slot) >= candidates_.size()) {
            continue;
        }
        const int32_t heroNo = candidates_[static_cast<size_t>(slot)];
        const HeroTemplate* row = store().find<HeroTemplate>(heroNo);
        const xOwnHero* hero = player().getOwnHeroAtHeroNo(heroNo);
        // Tags run from 1 to 8, which leaves 0 to the choose button.
        buttons_.add(row != nullptr ? row->imgpath2 : std::string("Etc/friend_none_73.png"),
                     {.at = at, .z = 1, .tag = slot + 1, .scale = 0.9f, .looks = 1, .sound = ""},
                     [this](int tag) { heroSelectTouched(tag); });
        ui::addSprite(*this, "Hero/inventory_hero_dipose.png", {.at = at + eng::Vec2{-34, -36}, .z = 2});
        ui::addLabel(*this, support::formatText("%d", hero != nullptr ? hero->lv : 0),
                     {.at = at + eng::Vec2{-34, -36}, .size = 13, .z = 3});
        ui::addSprite(*this, "Common/popup_input_window.png",
                      {.at = at + eng::Vec2{0, 52}, .z = 2, .scale = kRowPlateScale});
        ui::addLabel(*this, row != nullptr ? row->name : std::string(),
                     {.at = at + eng::Vec2{0, 52}, .size = 15, .z = 3});
    }
    marker_ = addMarker(*this);
    // The mark is read when the button is pressed, not when it is made. Without candidates it is
    // still 0, which the popup treats as closing without a choice.
    if (ButtonSet::Button* choose =
            buttons_.add("Common/common_button.png", {.at = kButtonAt, .tag = kChooseTag, .sound = ""},
                         [this](int) { delegate_->buttonTouched(this, 0, marked_); })) {
        popups::addButtonLabel(*this, *choose->sprite(), 17, text("common_112"), 1);
    }
    // mark(1) reads the first candidate, so an empty list has to skip it. It also needs marker_,
    // which is why it comes after addMarker.
    if (!candidates_.empty()) {
        mark(1);
    }
    return true;
}

// The slot must lie between 1 and 8 and have a candidate, as neither index is checked here. Slot 3
// marks candidates_[2] and moves the marker to {327, 200}.
void ExploreHeroSelectLayer::mark(int slot) {
    marked_ = candidates_[static_cast<size_t>(slot - 1)];
    nodes::placeAt(marker_, kHeroSlots[static_cast<size_t>(slot - 1)]);
    nodes::show(marker_, true);
}

void ExploreHeroSelectLayer::heroSelectTouched(int slot) {
    setPlayEffect("basic_button");
    mark(slot);
}

// Marks without a click sound, unlike a press on the slot. A hero who is not among the candidates
// leaves the present mark as it was; one at index 2 becomes slot 3.
void ExploreHeroSelectLayer::setSelectedHeroByHeroNo(int32_t heroNo) {
    const auto found = std::find(candidates_.begin(), candidates_.end(), heroNo);
    if (found == candidates_.end()) {
        return;
    }
    const int slot = static_cast<int>(found - candidates_.begin()) + 1;
    if (slot > kSlots) {
        // A candidate beyond the eighth has no slot: the marker stays.
        marked_ = heroNo;
        return;
    }
    mark(slot);
}

// ---------------------------------------------------------------- the grade page

namespace {
constexpr std::array<float, 4> kCardXs = {124, 226, 328, 430};
constexpr float kCardY = 195;
constexpr float kPriceY = 257;
}  // namespace

eng::RefPtr<ExploreRewardUpgradeLayer> ExploreRewardUpgradeLayer::create(ExploreSelectDelegate* delegate,
                                                                         int32_t ruinNo) {
    eng::RefPtr<ExploreRewardUpgradeLayer> page = eng::makeRef<ExploreRewardUpgradeLayer>(delegate, ruinNo);
    return page->build() ? page : nullptr;
}

ExploreRewardUpgradeLayer::ExploreRewardUpgradeLayer(ExploreSelectDelegate* delegate, int32_t ruinNo)
    : ExploreSelectPage(delegate), ruinNo_(ruinNo) {}

// The degree counts from 1 and the price rule from 0, so degree 1 asks for the price of grade 0.
// Being static, it serves the popup's info page as well as the cards.
int32_t ExploreRewardUpgradeLayer::getRubyCost(int32_t degree) {
    return rules::exploreGradePrice(store().setting(), degree - 1);
}

bool ExploreRewardUpgradeLayer::build() {
    ui::addLabel(*this, text("explorerewardupgradelayer_000"), {.at = kTitleAt, .size = 20});
    for (int card = 0; card < 4; ++card) {
        const float x = kCardXs[static_cast<size_t>(card)];
        // The tag is the card number from 1 to 4, again leaving 0 to the choose button;
        // gradeTouched turns it back into a grade from 0 to 3.
        if (ButtonSet::Button* frame =
                buttons_.add("Common/item_bg.png", {.at = {x, kCardY}, .tag = card + 1, .looks = 1, .sound = ""},
                             [this](int tag) { gradeTouched(tag); })) {
            // The frame's sprite is kept so that refreshReward can read the marker's place from
            // it.
            cards_[static_cast<size_t>(card)] = frame->sprite();
        }
        ui::addSprite(*this, support::formatText("Airships/explore_reward%d.png", card + 1),
                      {.at = {x, kCardY}, .z = 1});
        ui::addSprite(*this, "Common/popup_input_window.png", {.at = {x, kPriceY}, .scale = kRowPlateScale});
        rubyIcons_[static_cast<size_t>(card)] = addGlyph(*this, {x - 30, kPriceY}, kRubyGlyph);
        // The price moves 8 to the right to make room for the ruby icon at x - 30; on card index 2
        // they stand at 336 and 298. The first card's text stays centred, and this depends on the
        // card, not on its price.
        prices_[static_cast<size_t>(card)] =
            ui::addLabel(*this, "", {.at = {card == 0 ? x : x + 8, kPriceY}, .size = 15, .z = 1});
    }
    marker_ = addMarker(*this);
    ui::addSprite(*this, "Common/common_popup_shadow.png", {.at = {279, 337}});
    ui::addSprite(*this, "Common/reward_label.png", {.at = {160, 337}, .z = 1});
    addGlyph(*this, {225, 322}, kExperienceGlyph);
    experience_ = ui::addLabel(*this, "", leftText({253, 322}));
    addGlyph(*this, {225, 352}, kGoldGlyph);
    gold_ = ui::addLabel(*this, "", leftText({253, 352}));
    if (ButtonSet::Button* choose =
            buttons_.add("Common/common_button.png", {.at = kButtonAt, .tag = kChooseTag, .sound = ""},
                         [this](int) { delegate_->buttonTouched(this, 0, marked_); })) {
        popups::addButtonLabel(*this, *choose->sprite(), 17, text("common_000"), 1);
    }
    return true;
}

// Fills the price plates, which build leaves empty. A price below 1 is replaced by a text and
// loses its ruby icon.
void ExploreRewardUpgradeLayer::refreshRubyCnt() {
    for (int card = 0; card < 4; ++card) {
        const int32_t price = getRubyCost(card + 1);
        nodes::show(rubyIcons_[static_cast<size_t>(card)], price >= 1);
        setText(prices_[static_cast<size_t>(card)], price < 1 ? text("common_070") : support::formatText("%d", price));
    }
}

// Changes just the page's own mark and the estimate. The popup's grade stays as it is until the
// choose button reports the mark.
void ExploreRewardUpgradeLayer::gradeTouched(int card) {
    setPlayEffect("basic_button");
    marked_ = card - 1;
    refreshReward();
}

// Shows the estimate for the marked grade and moves the marker to its card. If the player has no
// such ruin, labels and marker stay as they were.
void ExploreRewardUpgradeLayer::refreshReward() {
    const xOpendRuinsData* ruin = player().getOpenRuinsDataAtIndex(ruinNo_);
    if (ruin == nullptr) {
        return;
    }
    const rules::ExploreEstimate estimate = rules::exploreEstimate(store(), player().ui, *ruin, marked_);
    setText(experience_, whole(estimate.experience));
    setText(gold_, whole(estimate.gold));
    if (eng::Sprite* card = cards_[static_cast<size_t>(marked_)]) {
        // The sprite's position goes through getDesignPoint before placeAt; the hero page passes
        // its slot table directly, as those numbers are already the ones used for layout.
        nodes::placeAt(marker_, getDesignPoint(card->position()));
        nodes::show(marker_, true);
    }
}

// ---------------------------------------------------------------- the popup

ExploreSelectLayer::ExploreSelectLayer(eng::Node& owner, Chosen chosen)
    : ButtonLayer({.claimsMiss = false, .claimsOtherFingers = true}), owner_(owner), chosen_(std::move(chosen)) {}

// Defined here because the header merely declares XBaseTutorialUI, while this file includes its
// full definition, where the reference to it can be released.
ExploreSelectLayer::~ExploreSelectLayer() = default;

// Opens the popup for one ruin with grade 0. Everything visible hangs under container_, so
// removing that one node later takes the whole popup off the owner.
void ExploreSelectLayer::createLayerExploreSelect(int32_t ruinNo) {
    grade_ = 0;
    ruinNo_ = ruinNo;
    container_ = eng::Layer::create();
    owner_.addChild(container_, 100);
    popups::addBackdrop(*container_, {400, 240}, ui::kCenter, 10, 8);
    ui::addSprite(*container_, "Common/common_popup_back3.png", {.at = {288, 243}});
    eng::RefPtr<XBaseNpcCutIn> cutIn = eng::makeRef<XBaseNpcCutIn>();
    cutIn->createNpcCutIn(kGuideNpc, 0, 0);
    container_->addChild(cutIn, kCutInZ);
    // buttons_ belongs to the popup, not to the container, so buttons from an earlier opening are
    // dropped before the new close button is added.
    buttons_.clear();
    buttons_.add("Common/common_close_button.png",
                 {.at = {494, 96}, .z = kPageZ + 1, .tag = kCloseTag, .sound = "", .parent = container_.get()},
                 [this](int tag) { closeButtonTouched(tag); });

    // The pages keep this popup as a plain pointer to their delegate, so it has to outlive them.
    heroes_ = ExploreHeroSelectLayer::create(this);
    info_ = ExploreSelectInfoLayer::create(this, ruinNo);
    grades_ = ExploreRewardUpgradeLayer::create(this, ruinNo);
    for (ExploreSelectPage* page :
         {static_cast<ExploreSelectPage*>(heroes_.get()), static_cast<ExploreSelectPage*>(info_.get()),
          static_cast<ExploreSelectPage*>(grades_.get())}) {
        container_->addChild(eng::RefPtr<eng::Node>(page), kPageZ);
        page->showPage(false);
    }

    heroNo_ = 0;
    // The hero of the last confirmed exploration is offered again if the player still owns him,
    // and the info page opens at once. Otherwise the hero page comes first, and the info page is
    // filled when a hero is chosen.
    if (ex_nExploreHeroNo > 0 && player().getOwnHeroAtHeroNo(ex_nExploreHeroNo) != nullptr) {
        heroNo_ = ex_nExploreHeroNo;
        show(info_.get());
        info_->refreshAllInfo(heroNo_, 0);
        // Degree 1 is grade 0, matching the grade passed to refreshAllInfo one line earlier.
        info_->refreshNeedRubyInfo(ExploreRewardUpgradeLayer::getRubyCost(1));
    } else {
        show(heroes_.get());
    }

    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    const std::string anchor = step != nullptr ? step->eventcode : std::string();
    // Opening the popup while the start button is the current step moves the tutorial back by one.
    // anchor was read before that, so the branch marking a hero does not run in this case.
    if (anchor == kStartAnchor) {
        XBaseTutorialUI::setCurrentStep(XBaseTutorialUI::currentStep() - 1);
    } else if (anchor == kHeroSelectAnchor) {
        // The tutorial marks the hero of the lowest level below the top.
        const int32_t top = store().setting().maxherolevel;
        const xOwnHero* lowest = nullptr;
        for (const xOwnHero& hero : player().ownHeroes) {
            // The strict comparison keeps the first of several equals: with levels 30, 12 and 12
            // and a top of 30, the first 12 is taken. If all heroes are at the top, the mark from
            // build stays.
            if (hero.lv < top && (lowest == nullptr || hero.lv < lowest->lv)) {
                lowest = &hero;
            }
        }
        if (lowest != nullptr) {
            heroes_->setSelectedHeroByHeroNo(lowest->hn);
        }
    }
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    // Both anchors get the same point because the choose button and the explore button stand at
    // the same place on their pages.
    tutorial_->addTutorialObject(kHeroSelectAnchor, eng::Vec2{kButtonAt});
    tutorial_->addTutorialObject(kStartAnchor, eng::Vec2{kButtonAt});
    tutorial_->initTutorialUI(container_.get(), nullptr, 29);
    // These are the popup's own touches, for the close button; each page switches its touches by
    // itself in showPage.
    setTouchEnabled(true, kTouchPriority, true);
}

// Goes through all pages rather than just the new one, so the page shown before is hidden and
// stops taking touches in the same call.
void ExploreSelectLayer::show(ExploreSelectPage* page) {
    for (ExploreSelectPage* each :
         {static_cast<ExploreSelectPage*>(heroes_.get()), static_cast<ExploreSelectPage*>(info_.get()),
          static_cast<ExploreSelectPage*>(grades_.get())}) {
        if (each != nullptr) {
            each->showPage(each == page);
        }
    }
}

// Receives the reports of all three pages and tells them apart by the sender's address. For the
// info page the button tag decides; for the other two the value does, as a hero number or a grade.
void ExploreSelectLayer::buttonTouched(eng::Node* sender, int button, int value) {
    if (!isOpen() || sender == nullptr) {
        return;
    }
    setPlayEffect("basic_button");
    if (sender == info_.get()) {
        if (button == ExploreSelectInfoLayer::kHeroTag) {
            show(heroes_.get());
            // The hero page marks its first slot when built, so the mark has to be moved to the
            // hero now shown on the info page, for instance one remembered from an earlier
            // exploration.
            heroes_->setSelectedHeroByHeroNo(heroNo_);
        } else if (button == ExploreSelectInfoLayer::kGradeTag) {
            show(grades_.get());
            // The grade page has empty amounts and prices until these two calls, so they belong to
            // every switch to it.
            grades_->refreshReward();
            grades_->refreshRubyCnt();
        } else {
            tutorial_->tutorialEventProcess(kStartAnchor);
            // Touches stop before the owner hears of the choice, so a second press can't send it
            // twice while the popup is still on screen.
            closeLayer();
            ex_nExploreHeroNo = heroNo_;
            // The data is complete before the callback starts, so info_ is read before the owner
            // can drop the pages through removeContainer. Nothing after the call uses a member,
            // and it should stay that way.
            chosen_(ExploreSelectData{
                .heroNo = heroNo_, .ruinNo = ruinNo_, .grade = grade_, .ruby = info_->getNeedRubyCnt()});
        }
        return;
    }
    if (sender == heroes_.get()) {
        // Hero number 0 comes from a hero page without candidates; with nobody to send, the popup
        // closes as if by its close button.
        if (value < 1) {
            closeButtonTouched(0);
            return;
        }
        tutorial_->tutorialEventProcess(kHeroSelectAnchor);
        heroNo_ = value;
    } else {
        // The remaining sender is the grade page, whose value counts from 0.
        grade_ = value;
    }
    show(info_.get());
    // Both values are passed again after either choice, since the estimate depends on hero and
    // grade together. Choosing grade 2 previews grade 2 and asks for the price of degree 3.
    info_->refreshAllInfo(heroNo_, grade_);
    info_->refreshNeedRubyInfo(ExploreRewardUpgradeLayer::getRubyCost(grade_ + 1));
}

void ExploreSelectLayer::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    closeLayer();
    // An empty optional tells the owner that nothing was chosen; ex_nExploreHeroNo keeps the hero
    // of the last confirmed exploration.
    chosen_(std::nullopt);
}

// Stops touches and leaves the nodes in place, so isOpen stays true until removeContainer. The
// null checks allow a call before the pages exist or after they are dropped.
void ExploreSelectLayer::closeLayer() {
    for (ExploreSelectPage* page :
         {static_cast<ExploreSelectPage*>(heroes_.get()), static_cast<ExploreSelectPage*>(info_.get()),
          static_cast<ExploreSelectPage*>(grades_.get())}) {
        if (page != nullptr) {
            page->deleteTouched();
        }
    }
    setTouchEnabled(false);
}

// Emptying container_ is what makes isOpen false. The chosen hero and grade are plain members and
// stay readable afterwards; a repeated call finds nothing left to remove.
void ExploreSelectLayer::removeContainer() {
    if (container_) {
        container_->removeFromParent();
        container_ = nullptr;
    }
    info_ = nullptr;
    heroes_ = nullptr;
    grades_ = nullptr;
    tutorial_ = nullptr;
}
