/*
 * Builds and runs the bag screen, either as the plain bag of the player's slots or as a picker
 * that lists what one hero can wear. Loading fixes the item list and page count, builds the panel
 * and then the pages, and finally chooses a box through the same handler a touch uses. Choosing a
 * box sets mode_, the buttons and the detail text; the action button acts on that mode, and
 * messages return through popupAnswered, which hands over to the next step. From a press until its
 * outcome the Effect gate keeps the screen shut. After a change to the player's items the scene is
 * replaced rather than updated, since the boxes and counts were taken at load.
 */
#include "hero/BagRootLayer.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Deliveries.h"
#include "data/rules/DragonStones.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "hero/WeaponChangePopup.h"
#include "network/commands/ItemNetwork.h"
#include "support/TextFormat.h"

namespace {

// Columns times rows must equal rules::kBagBoxesPerPage. buildPage steps through pages by that
// constant and through boxes by these two, so a mismatch would leave gaps or let one page write
// over the next one's boxes.
constexpr int kColumns = 5;
constexpr int kRows = 3;
// Top left corner of the first box and the steps between boxes, in design units. The box in column
// 2 of row 1, both counted from 0, stands at 58 + 168 = 226 and 153 + 92 = 245.
constexpr float kBoxLeft = 58;
constexpr float kBoxTop = 153;
constexpr float kBoxStepX = 84;
constexpr float kBoxStepY = 92;
// The pages' clip is this wide (design units), from x 50.
constexpr float kClipWidth = 490;
constexpr eng::Vec2 kActionAt{594, 377};
constexpr eng::Vec2 kActionBesideChangeAt{659, 377};
constexpr eng::Vec2 kChangeAt{532, 377};
// The change button and the action button beside it stand 127 apart: both are drawn that much narrower.
constexpr float kButtonScale = 0.95f;
constexpr eng::Vec2 kDetailAt{571, 144};
constexpr eng::Size kDetailSize{230, 236};
constexpr float kDetailTextSize = 16;
constexpr int kStatusFrameZ = 28;
constexpr int kLastSlotTag = (rules::kBagMaxOpenSlots - 1) * BagRootLayer::kTagsPerBox;
constexpr int kTicketItemType = rules::kWeaponChangeTicketType;

// Kinds that merely inform. For these popupAnswered takes the close mark as a confirmation, so the
// step waiting behind the notice still runs; a new notice with such a step must be added here.
bool isNotice(BagRootLayer::BagPopupKind kind) {
    using Kind = BagRootLayer::BagPopupKind;
    return kind == Kind::PageBonus || kind == Kind::LastSlot || kind == Kind::SaleRefused ||
           kind == Kind::DecomposeResult;
}

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

}  // namespace

// Gives null when loading fails, so the caller gets either a fully built screen or none.
eng::RefPtr<eng::Scene> BagRootLayer::scene(const scenes::Bag& args) {
    eng::RefPtr<BagRootLayer> layer = eng::makeRef<BagRootLayer>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

BagRootLayer::BagRootLayer() : weaponChange_(std::make_unique<WeaponChangePopup>(*this, &weaponEvents_)) {
    // This gate follows the messages' own state through the callback, so no code has to open or
    // close it by hand.
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
}

BagRootLayer::~BagRootLayer() = default;

bool BagRootLayer::initLoadData(const scenes::Bag& args) {
    if (!init(Scene::Bag)) {
        return false;
    }
    args_ = args;
    // The picker needs a level, a job and a slot type; -1 in any of the three makes this the plain
    // bag.
    picker_ = args.heroLevel != -1 && args.heroJob != -1 && args.slotType != -1;
    // Keeps the click sound quiet while the opening choice is made below.
    firstSelection_ = true;
    if (!picker_) {
        // Looks through all items the player owns, not just the slots. The result decides whether
        // weapons offer the change button.
        hasTicket_ = std::any_of(player().ownItems.begin(), player().ownItems.end(), [](const xOwnItem& item) {
            const ItemTemplate* row = store().find<ItemTemplate>(item.in);
            return row != nullptr && row->itemtype == kTicketItemType;
        });
        itemCount_ = static_cast<int>(player().slotItems.size());
        pages_ = rules::plainBagPages(player().ui.osc);
    } else {
        // The opening scene decides which rule fills the list. From any other scene it stays empty
        // and the picker shows no items.
        if (args.fromScene == sceneNumber(Scene::Inventory)) {
            pickerList_ = rules::equipCandidates(player(), store(), args.heroLevel, args.heroJob, args.slotType);
        } else if (args.fromScene == sceneNumber(Scene::DragonStone)) {
            pickerList_ = rules::stoneCandidates(player(), args.slotType);
        }
        itemCount_ = static_cast<int>(pickerList_.size());
        pages_ = rules::pickerBagPages(itemCount_);
    }
    // Must come before the counter, the pages and the first choice, which write to labels, buttons
    // and the selection frame made here.
    buildScreen();

    // The plain bag states free boxes, then used ones: with 20 open boxes and 13 items the numbers
    // are 7 and 13.
    counter_->setString(picker_ ? text("bagscene_001")
                                : support::formatText(text("bagscene_000"), pages_.openBoxes - itemCount_, itemCount_));
    // A tag past the last page lands on the last one, and -1 on the first, so the pager starts on
    // a page that exists. This relies on there being at least one page.
    const int firstPage = std::clamp(args.selectTag / kTagsPerPage, 0, pages_.pages - 1);
    buildPages(firstPage);
    // Goes through the touch handler so that the frame, buttons and text are set as by a real
    // touch. A negative tag chooses nothing.
    selectIconTouched(args.selectTag);
    firstSelection_ = false;

    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    // The tutorial points at the action button's picture, so it can be set up only after
    // buildScreen.
    if (ButtonSet::Button* action = buttons_.find(kActionTag); action && action->sprite()) {
        tutorial_->addTutorialObject("BAG_ITEM_EQUIP", *action->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::Bag));

    statusFrame_ = XBaseCharacterInfo::create(this, 0);
    if (statusFrame_) {
        addChild(statusFrame_, kStatusFrameZ);
    }
    // Lets the back key close the weapon window while that is open.
    addBackKeyCloser([this] { return weaponChange_->closeByBackKey(); });
    // The pages and the text stand still while anything else has the player's attention; the busy circle
    // goes as soon as the stone's answer is in.
    schedule("bag.locks", [this](float) {
        // Asked anew on each run, so code that opens or closes a gate need not tell the pager or
        // the text window.
        const bool open = IsTouchEnable();
        if (pager_) {
            pager_->setScrollLock(!open);
        }
        if (detail_) {
            detail_->setTouchDispatch(!open);
        }
    });
    return true;
}

void BagRootLayer::buildScreen() {
    addSprite("Hero/bag_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Common/common_iconbox_dumy.png", {.at = {514, 220}, .anchor = ui::kTopLeft, .z = 1});
    const eng::Rect arrowLook{{0, 0}, {32, 80}};
    // Both arrows use just the first 32 by 80 part of their picture.
    previous_ = addSprite("Building/army_armytrain_arrow_left.png", arrowLook,
                          {.at = {41, 265}, .anchor = ui::kTopLeft, .z = 6, .scale = 0.5f});
    next_ = addSprite("Building/army_armytrain_arrow_right.png", arrowLook,
                      {.at = {495, 265}, .anchor = ui::kTopLeft, .z = 6, .scale = 0.5f});
    // The counter ends where the page label begins, so that the two never run into each other.
    counter_ =
        addLabel("", {.at = {196, 122}, .size = 16, .anchor = ui::kRight, .align = eng::TextAlignment::Right, .z = 3});
    pageLabel_ =
        addLabel("", {.at = {230, 122}, .size = 16, .anchor = ui::kRight, .align = eng::TextAlignment::Right, .z = 3});
    if (eng::RefPtr<eng::Sprite> frame = eng::Sprite::create("Hero/hero_icon_select.png")) {
        frame->setAnchorPoint(ui::kTopLeft);
        frame->setScale(ui::nodeScale());
        frame->setVisible(false);
        // Pulses for as long as the frame exists, half a second down to opacity 100 and half a
        // second back to 255.
        frame->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeTo::create(0.5, 100), eng::FadeTo::create(0.5, 255)})));
        // This reference keeps the frame alive while it has no parent: before the first choice,
        // and between two pages in showSelection. selection_ is the plain pointer to the same
        // node.
        selectionHolder_ = frame;
        selection_ = frame.get();
    }
    buildDetail();

    const auto action =
        buttons_.add("Common/common_button.png",
                     {.at = kActionAt, .anchor = ui::kTopLeft, .z = 10, .tag = kActionTag, .scale = kButtonScale},
                     [this](int tag) { sellButtonTouched(tag); });
    // Hidden until a chosen box asks for it through showAction, which also moves the button and
    // its label.
    nodes::show(action, false);
    actionLabel_ = addLabel(text(picker_ ? "common_130" : "common_171"), {.at = {660, 407}, .size = 16, .z = 11});
    const auto change =
        buttons_.add("Common/common_button.png",
                     {.at = kChangeAt, .anchor = ui::kTopLeft, .z = 10, .tag = kChangeTag, .scale = kButtonScale},
                     [this](int tag) { changeButtonTouched(tag); });
    nodes::show(change, false);
    changeLabel_ = addLabel(text("common_077"), {.at = {598, 407}, .size = 16, .z = 12});
    // Centres the label on the button as actually drawn; without a picture it keeps the position
    // given above.
    if (change != nullptr && change->sprite() != nullptr) {
        nodes::placeAt(changeLabel_, getDesignPoint(getSpriteCenterPos(change->sprite())));
    }
    changeLabel_->setVisible(false);
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = 10, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 10, .tag = kCloseTag});

    // Made in advance and hidden. askSale sets its amount and sellConfirmed shows it.
    goldIcon_ = XBaseTakeIconLabelLayer::create(this, 7, -1);
    if (goldIcon_) {
        goldIcon_->setIconPosition(getWindowPoint({260, 200}));
        goldIcon_->setVisible(false);
        addChild(goldIcon_, 12);
    }
}

void BagRootLayer::buildDetail() {
    title_ = addLabel("", {.at = {660, 112}, .size = 17, .z = 3});
    detail_ = XBaseScrollLayerExt::textWindow(kDetailAt, kDetailSize);
    detail_->setScrollDelegate(this);
    addChild(detail_, 3);
    eng::LayerColor& content = *detail_->contentLayer();
    // One label for each detail line, all placed at the origin for now; showDetail stacks them
    // once their texts, and so their heights, are known. The box has a fixed width and a height of
    // 0, leaving the height to the wrapped text.
    for (int k = 0; k < kBagDetailLines; ++k) {
        details_[static_cast<size_t>(k)] = ui::addLabel(content, "",
                                                        {.at = {0, 0},
                                                         .size = ui::windowLength(kDetailTextSize),
                                                         .anchor = ui::kTopLeft,
                                                         .box = {ui::windowLength(kDetailSize.width), 0},
                                                         .align = eng::TextAlignment::Left,
                                                         .color = bag::kLineColors[static_cast<size_t>(k)],
                                                         .local = true});
    }
}

void BagRootLayer::buildPages(int firstPage) {
    // Sized in full before any page is built, because buildPage writes into it by index and does
    // not grow it.
    boxes_.assign(static_cast<size_t>(pages_.pages * rules::kBagBoxesPerPage), Box{});
    pageLayers_.clear();
    for (int page = 0; page < pages_.pages; ++page) {
        pageLayers_.push_back(buildPage(page));
    }
    const eng::Rect clip = ui::windowRect({{50, 90}, {kClipWidth, 370}});
    // Pages stand a clip's width apart on every window, so that no part of the next page shows beside the
    // current one.
    const float step = ui::windowLength(kClipWidth);
    // The pager is given how much narrower than the window a page is. With a window 800 wide and
    // lengths unscaled, that is 800 - 490 = 310.
    pager_ = XBaseScrollLayerClip::nodeWithLayers(pageLayers_,
                                                  static_cast<int>(static_cast<float>(ex_nSceneWidth) - step), clip);
    pager_->setMarginOffset(50);
    pager_->setDelegate(this);
    pager_->setShowPagesIndicator(false);
    // A swipe must cover a tenth of the window's width to turn the page, whatever the window's
    // size.
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth) / 10.0f);
    pager_->selectPage(static_cast<unsigned>(firstPage));
    addChild(pager_, 5);
    // Stands in for the pager's answer in currentPage as long as there is no pager.
    firstPage_ = firstPage;
    refreshArrows();
}

eng::RefPtr<eng::Layer> BagRootLayer::buildPage(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Boxes are numbered through all pages, row by row. With 15 boxes to a page, column 3
            // of row 2 on page 1, all counted from 0, is 15 + 10 + 3 = 28.
            const int index = page * rules::kBagBoxesPerPage + row * kColumns + column;
            // Tags lie kTagsPerBox apart, which leaves room for the box's own parts at small
            // offsets and lets selectIconTouched get the index back by division.
            const int tag = index * kTagsPerBox;
            Box& box = boxes_[static_cast<size_t>(index)];
            box.page = layer.get();
            const eng::Vec2 at{kBoxLeft + kBoxStepX * static_cast<float>(column),
                               kBoxTop + kBoxStepY * static_cast<float>(row)};
            // The page layer is the parent, so the box moves with its page while the button set
            // still handles its touch.
            box.frame = buttons_.add(
                "Hero/hero_iconbox.png",
                {.at = at, .anchor = ui::kTopLeft, .z = 6, .tag = tag, .looks = 1, .sound = "", .parent = layer.get()},
                [this](int touched) { selectIconTouched(touched); });
            // A box whose frame could not be made is skipped and keeps its null pointers;
            // selectIconTouched turns such a box away.
            if (box.frame == nullptr) {
                continue;
            }
            const eng::Vec2 centre = getDesignPoint(getSpriteCenterPos(box.frame->sprite()));
            box.lock = ui::addSprite(*layer, "Hero/hero_iconbox_lock.png", {.at = centre, .z = 7, .tag = tag + 3});
            box.count = ui::addLabel(*layer, "",
                                     {.at = {centre.x + 25, centre.y + 20},
                                      .size = 14,
                                      .anchor = ui::kRight,
                                      .box = {100, 18},
                                      .align = eng::TextAlignment::Right,
                                      .z = 10,
                                      .tag = tag + 2});
            // Boxes beyond the last item get no picture and an empty count. The pictures differ by
            // category: stones by grade and kind, equipment by template and plv, the rest by the
            // path in their row.
            if (const xOwnItem* item = itemAt(index)) {
                if (item->category() == numbering::kDragonStone) {
                    box.image = ui::addSprite(
                        *layer, support::formatText("Hero/dragon_stone_%d.png", rules::dragonStoneGrade(item->dslv)),
                        {.at = centre, .z = 9, .tag = tag + 4, .scale = 0.9f});
                    // The kind's emblem sits in the box's lower right corner, clear of the stone.
                    ui::addSprite(
                        *layer,
                        support::formatText("Hero/dragon_stone_emblem_%d.png", rules::dragonStoneKind(item->in)),
                        {.at = {centre.x + 24, centre.y + 26}, .z = 9, .tag = tag + 6, .scale = 0.9f});
                } else if (item->category() == numbering::kEquipment) {
                    box.image = ui::addSprite(*layer, store().getStrItemImageUrl(item->in, item->plv),
                                              {.at = centre, .z = 9, .tag = tag + 4});
                } else if (const ItemTemplate* picture = store().find<ItemTemplate>(item->in)) {
                    box.image = ui::addSprite(*layer, picture->imgpath, {.at = centre, .z = 9, .tag = tag + 4});
                }
                // Just items of type 20 show a count, the same type that bagItemDetail describes
                // with its number of pieces.
                const ItemTemplate* counted = store().find<ItemTemplate>(item->in);
                if (counted != nullptr && counted->itemtype == 20) {
                    box.count->setString(support::formatText("%d", countAt(index)));
                }
            }
            // Locked boxes show the lock and hide any picture and count; open ones hide the lock.
            // selectIconTouched later reads the lock's visibility to tell an empty box from a
            // locked one.
            const bool open = index < pages_.openBoxes;
            nodes::show(box.lock, !open);
            nodes::show(box.image, open);
            if (!open) {
                box.count->setString("");
            }
        }
    }
    return layer;
}

// Finds the item behind a box: the picker's own list, or the owned item whose number the slot
// holds. Null means an empty or locked box or an index out of range. itemCount_ dates from
// loading, so once slotItems has changed the screen must be rebuilt before boxes are looked up
// again. The pointer leads into live data and should not be kept across such a change.
const xOwnItem* BagRootLayer::itemAt(int index) const {
    if (index < 0 || index >= itemCount_) {
        return nullptr;
    }
    if (picker_) {
        return &pickerList_[static_cast<size_t>(index)];
    }
    return player().getOwnItemAtOwnerItemNo(player().slotItems[static_cast<size_t>(index)].on);
}

int BagRootLayer::countAt(int index) const {
    if (index < 0 || index >= itemCount_) {
        return 0;
    }
    // The two modes count differently: the picker takes the item's own count, the plain bag that
    // of the slot.
    return picker_ ? pickerList_[static_cast<size_t>(index)].cnt : player().slotItems[static_cast<size_t>(index)].cnt;
}

int BagRootLayer::currentPage() const {
    return pager_ ? static_cast<int>(pager_->getCurrentScreen()) : firstPage_;
}

void BagRootLayer::refreshArrows() {
    const int page = currentPage();
    // An arrow shows when there is a page on its side: on the first of three pages just the next
    // arrow, on the middle one both.
    nodes::show(previous_, page > 0);
    nodes::show(next_, page + 1 < pages_.pages);
    // Pages count from 0 inside and from 1 on the label, so page 0 of 3 reads 1/3. The picker
    // shows no page number.
    pageLabel_->setString(picker_ ? std::string() : support::formatText("%d/%d", page + 1, pages_.pages));
}

void BagRootLayer::scrollLayerScrollingStarted(XBaseScrollLayer*) {
    // A swipe is no tap: the pressed box lets go as the page starts to move.
    buttons_.touchCancelled({});
}

void BagRootLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer*, unsigned) {
    // Arrows and number follow once the pager reports the page it has reached.
    refreshArrows();
}

eng::Label* BagRootLayer::boxCount(int index) const {
    // Null for an index outside the pages, and also for a box whose parts were not built.
    return index >= 0 && index < static_cast<int>(boxes_.size()) ? boxes_[static_cast<size_t>(index)].count : nullptr;
}

eng::Node* BagRootLayer::boxImage(int index) const {
    return index >= 0 && index < static_cast<int>(boxes_.size()) ? boxes_[static_cast<size_t>(index)].image : nullptr;
}

eng::Sprite* BagRootLayer::boxFrame(int index) const {
    if (index < 0 || index >= static_cast<int>(boxes_.size())) {
        return nullptr;
    }
    const ButtonSet::Button* frame = boxes_[static_cast<size_t>(index)].frame;
    return frame ? frame->sprite() : nullptr;
}

void BagRootLayer::setIdle(bool idle) {
    // From an action button's press until its outcome nothing else answers.
    idle_ = idle;
    // The gate is the reverse of idle_, and the two are set together here. A path that passes
    // false must later pass true or replace the scene, or the screen would stay shut.
    gates_.set(InputGate::Effect, !idle);
}

// ---------------------------------------------------------------- selection and the detail panel

void BagRootLayer::selectIconTouched(int tag) {
    // The old offer goes first, so the price of a locked box chosen earlier cannot be paid after
    // another box was touched.
    purchase_.reset();
    if (tag < 0) {
        nodes::show(selection_, false);
        return;
    }
    const int index = tag / kTagsPerBox;
    // Covers an index past the pages and a box that was not fully built. The choice then stays
    // where it was.
    if (index >= static_cast<int>(boxes_.size()) || boxes_[static_cast<size_t>(index)].frame == nullptr ||
        boxes_[static_cast<size_t>(index)].lock == nullptr) {
        return;
    }
    const Box& box = boxes_[static_cast<size_t>(index)];
    const xOwnItem* item = itemAt(index);
    if (item == nullptr && picker_) {
        // An empty box of the picker offers nothing: the choice stays where it was.
        return;
    }
    // Stored before the panel is filled. rebuild hands this tag to the next scene, which is how
    // the same box is chosen again after a change.
    selectedTag_ = tag;
    showSelection(tag);
    // An item is looked for before the lock: a box with an item is described by that item, and the
    // lock matters just for boxes without one.
    if (item != nullptr) {
        if (picker_) {
            showAction(BagActionMode::Equip, true, false, "common_130", false);
            showDetail(bagItemDetail(*item, item->cnt, store(), *ex_pLanguageDic));
        } else {
            const BagAction action = bagActionFor(store(), item->in, hasTicket_);
            // The ticket and the item's type are not enough: the weapon must also have something
            // to change into. The same flag moves the action button aside, so without targets it
            // keeps its normal place.
            const bool change = action.changeShown && !rules::weaponChangeTargets(store(), item->in).empty();
            // Mode 0 skips showAction, so the buttons stay as they were while the text below still
            // changes.
            if (action.mode != 0) {
                showAction(static_cast<BagActionMode>(action.mode), action.actionShown, change, action.label, change);
            }
            showDetail(bagItemDetail(*item, countAt(index), store(), *ex_pLanguageDic));
        }
    } else if (box.lock->isVisible()) {
        selectLockedBox(index);
    } else {
        showAction(BagActionMode::EmptyBox, false, false, {}, false);
        showDetail(bagEmptyBoxDetail(*ex_pLanguageDic));
    }
    if (!firstSelection_) {
        setPlayEffect("item_click");
    }
}

void BagRootLayer::showSelection(int tag) {
    if (selection_ == nullptr) {
        return;
    }
    const Box& box = boxes_[static_cast<size_t>(tag / kTagsPerBox)];
    // The frame hangs on the page of the chosen box, so it scrolls with it. It changes parent only
    // when the choice moves to another page; selectionHolder_ keeps it alive in between.
    if (selection_->parent() != box.page) {
        selection_->removeFromParent();
        box.page->addChild(selectionHolder_, 11);
    }
    const eng::Vec2 corner = getDesignPoint(box.frame->sprite()->position());
    // Both pictures are placed by their top left corner; 5 units right and down set the frame onto
    // the box.
    nodes::placeAt(selection_, {corner.x + 5, corner.y + 5});
    selection_->setVisible(true);
}

// Sets the mode and everything that depends on it in one go, so that what the button says and what
// a press does stay together. Change the mode without this and the two may part.
void BagRootLayer::showAction(BagActionMode mode, bool shown, bool besideChange, std::string_view label, bool change) {
    mode_ = mode;
    ButtonSet::Button* action = buttons_.find(kActionTag);
    const eng::Vec2 at = besideChange ? kActionBesideChangeAt : kActionAt;
    nodes::placeButton(action, at);
    nodes::show(action, shown);
    nodes::show(buttons_.find(kChangeTag), change);
    changeLabel_->setVisible(change);
    // An empty key clears the label without asking the dictionary.
    actionLabel_->setString(label.empty() ? std::string() : text(label));
    // Done after the button was placed, because the label takes its position from the picture:
    // beside the change button it moves along from x 594 to 659.
    if (action != nullptr && action->sprite() != nullptr) {
        nodes::placeAt(actionLabel_, getDesignPoint(getSpriteCenterPos(action->sprite())));
    }
}

// Works in two passes: the first sets the texts and adds up their heights, the second places the
// labels. The window needs the total height before it can say where the top of the content lies.
void BagRootLayer::showDetail(const BagDetail& detail) {
    title_->setString(detail.title);
    title_->setColor(detail.titleColor);
    float total = 0;
    for (int k = 0; k < kBagDetailLines; ++k) {
        eng::Label* label = details_[static_cast<size_t>(k)];
        label->setString(detail.lines[static_cast<size_t>(k)].text);
        label->setColor(detail.lines[static_cast<size_t>(k)].color);
        // The content size is unscaled, so it is multiplied by the label's scale to get the height
        // on screen.
        total += label->contentSize().height * label->scaleY();
    }
    // Starts slightly below the top. Positions fall as y decreases: with heights 20, 40 and 20,
    // the labels stand at top, top - 20 and top - 60.
    float top = detail_->showContentFromTop(total) - ui::windowLength(2);
    for (eng::Label* label : details_) {
        label->setPosition({0, top});
        top -= label->contentSize().height * label->scaleY();
    }
}

void BagRootLayer::selectLockedBox(int index) {
    // The offer runs from the first locked box up to the touched one, so a box further on asks for
    // more slots at once. It is kept for the action button, which asks about this same purchase.
    purchase_ = rules::slotPurchaseUpTo(pages_.openBoxes, index);
    if (!purchase_) {
        return;
    }
    showAction(BagActionMode::OpenSlots, true, false, "bagscene_017", false);
    showDetail(bagLockedBoxDetail(*purchase_, player().ui.rb, *ex_pLanguageDic));
}

// ---------------------------------------------------------------- messages

void BagRootLayer::onViewPopup(BagPopupKind kind, const std::string& message, const std::string& buttonLabel) {
    // The kind is stored and also captured by the callback, so an answer is matched with the
    // message it belongs to even if popupKind_ has changed since.
    popupKind_ = kind;
    messages().show({.text = message, .button = buttonLabel},
                    [this, kind](Messages::Answer answer) { popupAnswered(kind, answer); });
}

void BagRootLayer::popupAnswered(BagPopupKind kind, Messages::Answer answer) {
    // Cleared before the steps below, since some of them open the next message and set the kind
    // anew; clearing afterwards would wipe that out.
    popupKind_ = BagPopupKind::None;
    // Closing a notice with its close mark counts as reading it; a message an error pushed aside never counts.
    const bool confirmed =
        answer == Messages::Answer::Confirmed || (answer == Messages::Answer::Dismissed && isNotice(kind));
    // Declining ends the action, whichever it was, and the screen answers touches again.
    if (!confirmed) {
        setIdle(true);
        return;
    }
    // Confirmed messages may chain: OpenSlots can lead to PageBonus or LastSlot, which then buy,
    // and Decompose later leads to DecomposeResult. The gate stays closed along the way.
    switch (kind) {
        case BagPopupKind::Sell:
            sellConfirmed();
            break;
        case BagPopupKind::OpenSlots:
            slotOpeningConfirmed();
            break;
        case BagPopupKind::PageBonus:
            // Moves the choice one box on, to take in the extra slot that comes with the purchase,
            // so the rebuilt bag opens on that box.
            selectedTag_ += kTagsPerBox;
            applySlotOpening();
            break;
        case BagPopupKind::LastSlot:
            applySlotOpening();
            break;
        case BagPopupKind::Decompose:
            decompositionConfirmed();
            break;
        case BagPopupKind::DecomposeResult:
            onEndDecompositionEffect();
            break;
        case BagPopupKind::SaleRefused:
        case BagPopupKind::RubyShortage:
        case BagPopupKind::None:
            setIdle(true);
            break;
    }
}

// ---------------------------------------------------------------- the status panel, help and leaving

void BagRootLayer::characterInfoTouched(eng::Node*, int tag) {
    // Touches on the status panel obey the same gates as the bag itself, so it cannot be used
    // during a sale or under a message.
    if (!IsTouchEnable()) {
        return;
    }
    statusFrameTouched(tag);
}

void BagRootLayer::helpButtonTouched(int tag) {
    if (IsTouchEnable()) {
        XBaseLayer::helpButtonTouched(tag);
    }
}

void BagRootLayer::closeButtonTouched(int) {
    // The screen cannot be left while an action is under way, as that would drop the scheduled
    // sale or the wait for an answer.
    if (IsTouchEnable()) {
        sceneReplace();
    }
}

void BagRootLayer::onEnterForeground() {
    if (statusFrame_) {
        // Coming back from the background, the energy countdown on the status panel is set again
        // after a short delay.
        statusFrame_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}

void BagRootLayer::rebuild() {
    // The plain bag again, on the same box: its pages, counts and choice all follow the player state.
    mode_ = BagActionMode::Nothing;
    // The new layer loads from the player state as it stands, so changes must be applied before
    // this call. With the mode set to Nothing, a press on the old action button just reopens the
    // gate.
    replaceScene(scene({.fromScene = args_.fromScene, .selectTag = selectedTag_}), 0);
}
