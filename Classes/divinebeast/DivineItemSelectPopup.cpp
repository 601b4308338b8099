/*
 * Lets the player browse item kinds in a grid of six cells, with the details of the selected kind
 * on the right, and hands the pick to the owner. selected_ and pageStart_ drive what is drawn:
 * paging rebuilds the cells and then selects the page's first kind, while a selection moves the
 * marker, rewrites the texts and decides whether the main button shows. create builds the popup
 * through init, which draws the first state before the tutorial exists. The main button and the
 * close button both end in report, which calls the owner at most once.
 */
#include "divinebeast/DivineItemSelectPopup.h"

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/DivineBeasts.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/DivineTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "divinebeast/DivineItemLook.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

// Cell centres in reading order, 120 apart across and 112 apart down. A kind sits at index kind %
// kCells, so kind 8 is at index 2 of the second page, {368, 208}.
constexpr std::array<eng::Vec2, DivineItemSelectPopup::kCells> kCellAt{
    {{128, 208}, {248, 208}, {368, 208}, {128, 320}, {248, 320}, {368, 320}}};
constexpr eng::Color3B kGold{240, 200, 0};
constexpr int kTutorialScreen = 86;
constexpr const char* kEquipEvent = "POPUP_DIVINE_ITEM_SELECT_EQUIP";
constexpr const char* kMakeEvent = "POPUP_DIVINE_ITEM_SELECT_MAKE";

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

const xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

}  // namespace

DivineItemSelectPopup::DivineItemSelectPopup() : ButtonLayer({.dragLimit = 15}) {}

DivineItemSelectPopup::~DivineItemSelectPopup() = default;

eng::RefPtr<DivineItemSelectPopup> DivineItemSelectPopup::create(XBasePopupDelegate* owner, int mode, int kind) {
    eng::RefPtr<DivineItemSelectPopup> popup = eng::makeRef<DivineItemSelectPopup>();
    return popup->init(owner, mode, kind) ? popup : nullptr;
}

// Builds the fixed pieces first, then the page, then the selection. The refresh methods write to
// name_, line_, the two boxes and mainLabel_ without null checks, so those labels must exist
// before the first refresh runs.
bool DivineItemSelectPopup::init(XBasePopupDelegate* owner, int mode, int kind) {
    owner_ = owner;
    mode_ = mode;
    // A kind out of range is pulled to the nearest end, so -1 opens on kind 0.
    selected_ = std::clamp(kind, 0, rules::kHighestDivineItem);
    // Integer division finds the first kind of the page: 8 / 6 = 1 gives 6, and 5 / 6 = 0 gives 0.
    pageStart_ = (selected_ / kCells) * kCells;
    setTouchEnabled(true, 0, true);

    if (eng::Sprite* dim =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        ui::stretchOver(*dim, {800, 480});
    }
    ui::addSprite(*this, "Heaven/divineselect_popup_bg.png", {.at = {400, 240}});
    selection_ = ui::addSprite(*this, "Common/common_top_menu_select.png", {.at = kCellAt[0], .z = 4});
    if (selection_ != nullptr) {
        selection_->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeTo::create(0.5, 100), eng::FadeTo::create(0.5, 255)})));
    }
    name_ = ui::addLabel(*this, "", {.at = {610, 120}, .size = 18, .z = 2});
    line_ = ui::addLabel(*this, "", {.at = {610, 200}, .size = 15, .z = 2});
    box1_ = ui::addLabel(*this, "",
                         {.at = {610, 270},
                          .size = 14,
                          .anchor = ui::kTop,
                          .box = {264, 150},
                          .valign = eng::VerticalTextAlignment::Top,
                          .color = kGold,
                          .z = 2});
    // This box starts only 20 below the top of box1_ and overlaps the rest of it, so when both are
    // filled the text of box1_ has room for about one line.
    box2_ = ui::addLabel(*this, "",
                         {.at = {610, 290},
                          .size = 14,
                          .anchor = ui::kTop,
                          .box = {264, 150},
                          .valign = eng::VerticalTextAlignment::Top,
                          .z = 2});
    ButtonSet::Button* main =
        buttons_.add("Common/common_button.png", {.at = {610, 415}, .z = 2, .tag = kMainTag, .sound = ""},
                     [this](int tag) { mainButtonTouched(tag); });
    mainLabel_ = ui::addLabel(*this, "", {.at = {610, 415}, .size = 16, .z = 3});
    buttons_.add("Building/pet_prev_button.png", {.at = {186, 414}, .z = 2, .tag = kPrevTag, .sound = ""},
                 [this](int tag) { prevButtonTouched(tag); });
    buttons_.add("Building/pet_next_button.png", {.at = {310, 414}, .z = 2, .tag = kNextTag, .sound = ""},
                 [this](int tag) { nextButtonTouched(tag); });
    buttons_.add("Common/common_close_button.png", {.at = {730, 80}, .z = 2, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });

    refreshLeftIcon();
    refreshPrevNextButton();
    refreshMainButton();
    // Must run before tutorial_ is made: its guard returns early while the tutorial shows, which
    // would leave the marker and the texts unset.
    matterialItemTouched(selected_);

    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (main != nullptr) {
        // The event name has to match the one mainButtonTouched sends for the same mode.
        tutorial_->addTutorialObject(mode_ == kEquip ? kEquipEvent : kMakeEvent, *main->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, kTutorialScreen);
    return true;
}

bool DivineItemSelectPopup::tutorialShowing() const {
    return tutorial_ && tutorial_->getRotationVisible();
}

// Empties the grid before a page is drawn. It removes the buttons of all kinds, because pageStart_
// has already moved when a page changes and no longer tells which kinds were on show.
void DivineItemSelectPopup::clearCells() {
    for (int kind = 0; kind <= rules::kHighestDivineItem; ++kind) {
        buttons_.remove(kind);
    }
    for (Cell& cell : cells_) {
        for (eng::Node* piece : {static_cast<eng::Node*>(cell.frame), static_cast<eng::Node*>(cell.number),
                                 static_cast<eng::Node*>(cell.hammer)}) {
            if (piece != nullptr) {
                piece->removeFromParent();
            }
        }
        // The pointers are raw, so they are reset once their nodes are gone. A cell left empty on
        // the next page would otherwise keep stale ones for the next clear to use.
        cell = {};
    }
}

void DivineItemSelectPopup::refreshLeftIcon() {
    clearCells();
    for (int c = 0; c < kCells; ++c) {
        const int kind = pageStart_ + c;
        // The second page is not full: with ten kinds it holds 6 to 9, and its last two cells stay
        // empty with null pieces.
        if (kind > rules::kHighestDivineItem) {
            continue;
        }
        const eng::Vec2 at = kCellAt[static_cast<size_t>(c)];
        Cell& cell = cells_[static_cast<size_t>(c)];
        const bool free = rules::freeDivineItems(player(), kind) >= 1;
        // The colour frame lies behind the icon and rims it.
        cell.frame = ui::addSprite(*this, divineitems::colourFrame(kind), {.at = at, .z = 1});
        // The kind doubles as the button's tag, so the handler receives it directly. Kinds must
        // stay below kCloseTag (100) to keep clear of the fixed buttons' tags.
        buttons_.add(divineitems::icon(kind, free), {.at = at, .z = 2, .tag = kind, .looks = 1, .sound = ""},
                     [this](int tag) { matterialItemTouched(tag); });
        cell.number = divineitems::addKindNumber(*this, kind, {at.x + 24, at.y + 26}, 3);
        // The hammer marks kinds with a make count above 0. It sits at the upper right of the
        // icon, since y grows downwards, and the kind number at the lower right.
        if (mode_ == kMake && rules::divineItemMakeCount(player(), *ex_pTemplateData, kind) > 0) {
            cell.hammer = ui::addSprite(*this, "Heaven/heaven_hammer_bg.png", {.at = {at.x + 25, at.y - 25}, .z = 3});
        }
    }
}

// The pages start at 0 and 6 only, so exactly one of the two arrows is shown.
void DivineItemSelectPopup::refreshPrevNextButton() {
    nodes::show(buttons_.find(kPrevTag), pageStart_ > 0);
    nodes::show(buttons_.find(kNextTag), pageStart_ == 0);
}

void DivineItemSelectPopup::prevButtonTouched(int) {
    setPlayEffect("basic_button");
    if (tutorialShowing()) {
        return;
    }
    // pageStart_ changes first because both refreshes read it. Selecting the page's first kind
    // afterwards keeps selected_ from staying on a kind of the other page.
    pageStart_ = std::max(0, pageStart_ - kCells);
    refreshLeftIcon();
    refreshPrevNextButton();
    matterialItemTouched(pageStart_);
}

void DivineItemSelectPopup::nextButtonTouched(int) {
    setPlayEffect("basic_button");
    // The page stays put while the tutorial cursor is up, so the cells and the main button it may
    // point at do not change.
    if (tutorialShowing()) {
        return;
    }
    // The cap makes 6 the last start: 0 becomes 6, and 6 stays 6 instead of becoming 12.
    pageStart_ = std::min(kCells, pageStart_ + kCells);
    refreshLeftIcon();
    refreshPrevNextButton();
    matterialItemTouched(pageStart_);
}

// Cell touches, page changes and the opening all select through here. The kind must be on the
// current page, as the marker's cell comes from the remainder alone: kind 7 goes to cell 1.
void DivineItemSelectPopup::matterialItemTouched(int kind) {
    // Opening selects its kind even under a tutorial cursor; a touch does not.
    if (tutorial_ && tutorialShowing()) {
        return;
    }
    selected_ = kind;
    nodes::placeAt(selection_, kCellAt[static_cast<size_t>(kind % kCells)]);
    nodes::show(selection_, true);
    refreshRightText();
    refreshMainButton();
}

void DivineItemSelectPopup::refreshRightText() {
    const DivineItemTemplate* row = ex_pTemplateData->find<DivineItemTemplate>(selected_);
    name_->setString(row != nullptr ? row->name : std::string());
    const int32_t free = rules::freeDivineItems(player(), selected_);
    // Kind 0 has its own wording and no recipe. The second box is emptied so that the text of the
    // kind selected before does not remain.
    if (selected_ == 0) {
        line_->setString(support::formatText(text("divineitemselectpopup_005"), 0, free));
        box1_->setString(text("divineitemselectpopup_001"));
        box2_->setString("");
        return;
    }
    line_->setString(support::formatText(text("divineitemselectpopup_000"), selected_, free,
                                         player().getUseOwnDivineItemCnt(selected_)));
    box1_->setString(text("divineitemselectpopup_002"));
    box2_->setString(support::formatText(text("divineitemselectpopup_003"), row != nullptr ? row->makecnt : 0,
                                         rules::divineItemMakeCount(player(), *ex_pTemplateData, selected_)));
}

// Equip mode needs a free item of the kind; make mode offers each kind above 0, even one whose
// make count is 0. Kind 0 gets no button in either mode.
void DivineItemSelectPopup::refreshMainButton() {
    bool shown = false;
    std::string label;
    if (mode_ == kEquip && selected_ > 0 && rules::freeDivineItems(player(), selected_) > 0) {
        shown = true;
        label = text("common_130");
    } else if (mode_ == kMake && selected_ > 0) {
        shown = true;
        label = text("divineitemselectpopup_004");
    }
    nodes::show(buttons_.find(kMainTag), shown);
    mainLabel_->setString(label);
    // The label is a separate node over the button, so it has to be shown and hidden along with
    // it.
    mainLabel_->setVisible(shown);
}

void DivineItemSelectPopup::mainButtonTouched(int) {
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess(mode_ == kEquip ? kEquipEvent : kMakeEvent);
    report(selected_);
}

void DivineItemSelectPopup::closeButtonTouched(int) {
    setPlayEffect("basic_button");
    // kClosed is -1, outside the range of kinds, so the owner can tell closing from a choice. The
    // tag is not read, so the back key takes the same path.
    report(kClosed);
}

// The flag is set before the owner is called, so a second touch, or a call back from the owner,
// does nothing. The owner's call comes last: no member is used after it, in case the owner lets go
// of the popup there.
void DivineItemSelectPopup::report(int code) {
    if (reported_) {
        return;
    }
    reported_ = true;
    detachTouch();
    if (owner_ != nullptr) {
        owner_->endClosePop(this, {.code = code});
    }
}
