/*
 * Builds the frame of the friend screens and runs the list on its left. initFrame or initBack has
 * to succeed before the rest is used; rebuildTable then creates the table, which asks back through
 * tableCellAtIndex for each cell, and the derived screen draws it in fillCell. Frame buttons and
 * cell buttons live in two separate sets, and a touch is offered to the cell buttons first, then
 * to the base layer. Both sets find a button by its tag, so the tag arithmetic here must stay in
 * step between adding, finding and removing.
 */
#include "friend/FriendFrame.h"

#include <span>

#include "Common/ScreenMetrics.h"
#include "Common/scenes/VillageArgs.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "friend/FriendScenes.h"
#include "network/http/AppFiles.h"
#include "support/JavaBridge.h"
#include "support/TextFormat.h"

namespace friends {
namespace {

// Design units. The table itself works in window units, so this size passes through ui::windowSize
// before the table or a cell receives it.
constexpr eng::Size kCellSize{349, 62};
constexpr float kCellImageScale = 0.7f;

// Places inside a cell are given from its bottom-left corner, y up.
eng::Vec2 inCell(eng::Vec2 at) {
    // Turns the y axis over: with a height of 62, the point {54, 11} becomes {54, 51}. Apply it
    // once per point, since a second pass would undo the first.
    return {at.x, kCellSize.height - at.y};
}

// The tab bar: the button's top-left corner, the caption's centre, and for tabs 2 and 3 the badge.
struct TabPlace {
    int tab;
    eng::Vec2 button;
    const char* caption;
    eng::Vec2 captionAt;
    eng::Vec2 badge;  // the corner of a 40 x 40 badge, whose middle is the number's place
    eng::Vec2 badgeNumber;
};
// The first two entries must stay the list and the requests: initFrame gives badges to positions 0
// and 1, and setBadges fills them as gifts and requests in that order.
constexpr std::array<TabPlace, 4> kTabs{{
    {FriendFrameLayer::kListTab, {64, 25}, "common_161", {130, 50}, {164, 10}, {184, 30}},
    {FriendFrameLayer::kRequestsTab, {198, 25}, "common_099", {264, 50}, {298, 10}, {318, 30}},
    {FriendFrameLayer::kInviteTab, {466, 25}, "common_160", {532, 50}, {}, {}},
    {FriendFrameLayer::kFindTab, {600, 25}, "common_159", {666, 50}, {}, {}},
}};
// The order is that of the four-tab bar with the event tab added at the end, so positions 0 and 1
// keep their badges here too.
constexpr std::array<TabPlace, 5> kEventTabs{{
    {FriendFrameLayer::kListTab, {64, 25}, "common_161", {130, 50}, {164, 10}, {184, 30}},
    {FriendFrameLayer::kRequestsTab, {198, 25}, "common_099", {264, 50}, {298, 10}, {318, 30}},
    {FriendFrameLayer::kInviteTab, {332, 25}, "common_160", {398, 50}, {}, {}},
    {FriendFrameLayer::kFindTab, {466, 25}, "common_159", {532, 50}, {}, {}},
    {FriendFrameLayer::kEventTab, {600, 25}, "common_152", {666, 50}, {}, {}},
}};
// The five-tab bar's back of the event tab.
constexpr eng::Vec2 kEventBackAt{364, 18};

// Cell buttons take tags of their cell's index and their kind.
constexpr int kCellTagStep = 100;

}  // namespace

std::string profileImageName(std::string_view messengerId) {
    // The id becomes part of a path, so it is checked before it is formatted. An empty result
    // makes fillCellLook draw the fall-back picture.
    if (!isPlainPathComponent(messengerId)) {
        return {};
    }
    // The id "42" gives "MumbiImage/42.jpg", relative to the files directory; fillCellLook puts
    // the directory in front when it loads the picture.
    return support::formatText("MumbiImage/%s.jpg", std::string(messengerId));
}

// The cell buttons get a test for the table's visible area. It runs at touch time and reads table_
// then, so it follows a table that is rebuilt or removed.
FriendFrameLayer::FriendFrameLayer() : cellButtons_(*this, [this](eng::Vec2 location) { return inTable(location); }) {}

bool FriendFrameLayer::initBack(Scene scene) {
    if (!init(scene)) {
        return false;
    }
    addSprite("Etc/friend_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 2, .tag = kCloseTag});
    return true;
}

eng::Vec2 FriendFrameLayer::cellPoint(eng::Vec2 at) {
    return inCell(at);
}

bool FriendFrameLayer::initFrame(int current, TabBar bar) {
    if (!initBack(Scene::Friends)) {
        return false;
    }
    current_ = current;
    bar_ = bar;
    addSprite("Etc/friend_icon.png", {.at = {338, -7}, .anchor = ui::kTopLeft, .z = 2});
    // Both bars are read through one span, so the loop below serves either length; tabs_ has room
    // for the longer one.
    const std::span<const TabPlace> places =
        bar == TabBar::Five ? std::span<const TabPlace>(kEventTabs) : std::span<const TabPlace>(kTabs);
    // The event bar's invitation and event tabs go with the event functions.
    const bool eventTabs = bar == TabBar::Five && ex_pTemplateData->isFriendInviteRecommandFunctionEnable(5);
    if (eventTabs) {
        addSprite("Etc/friend_event_back.png", {.at = kEventBackAt, .anchor = ui::kTopLeft, .z = 2});
    }
    for (size_t i = 0; i < places.size(); ++i) {
        const TabPlace& place = places[i];
        // A skipped tab leaves its place empty: the others keep their positions in the bar, and
        // its entry in tabs_ stays null.
        if (bar == TabBar::Five && !eventTabs && (place.tab == kInviteTab || place.tab == kEventTab)) {
            continue;
        }
        // The tag is 100 plus the tab, 102 to 106, which keeps the tabs apart from kCloseTag in
        // the same set. tabButton relies on the same sum.
        tabs_[i] = buttons_.add("Etc/friend_top_button.png",
                                {.at = place.button, .anchor = ui::kTopLeft, .z = 2, .tag = 100 + place.tab},
                                [this, tab = place.tab](int) { topButtonTouched(tab); });
        if (tabs_[i] != nullptr && place.tab == current) {
            // The current tab is held in its pressed look by hand. The normal picture is hidden
            // only when a pressed one exists, so the tab cannot vanish for want of a picture.
            tabs_[i]->setOwnerShowsPressed(true);
            if (eng::Sprite* pressed = tabs_[i]->pressedSprite()) {
                pressed->setVisible(true);
                tabs_[i]->sprite()->setVisible(false);
            }
        }
        addLabel(text(place.caption), {.at = place.captionAt, .size = 17, .z = 3});
        // Holds for positions 0 and 1 only, the size of badges_; the later tabs have no badge
        // place in the tables.
        if (i < badges_.size()) {
            // The badge's corner is its place in the bar; centred on its number, so that a smaller picture
            // still carries the number.
            badges_[i] = addSprite("Game/town_message_cnt_bg.png", {.at = place.badgeNumber, .z = 4});
            // The event screens' bar writes its counts larger.
            badgeLabels_[i] =
                addLabel("", {.at = place.badgeNumber, .size = bar == TabBar::Five ? 17.0f : 14.0f, .z = 5});
        }
    }
    // The new labels are empty and visible, so this hides both badges until a screen sets real
    // counts.
    setBadges(0, 0);
    return true;
}

void FriendFrameLayer::buildRightBack() {
    addSprite("Common/common_popup_shadow_middle.png", {.at = {578, 265}});
    addSprite("Etc/friend_title_back.png", {.at = {469, 105}, .anchor = ui::kTopLeft, .z = 1});
}

// Stores each count in its label and shows the badge only when it is not zero: setBadges(3, 0)
// shows 3 on tab 2 and hides the badge of tab 3. The null tests let it run on a screen built
// without the bar.
void FriendFrameLayer::setBadges(int32_t gifts, int32_t requests) {
    const std::array<int32_t, 2> counts{gifts, requests};
    for (size_t i = 0; i < counts.size(); ++i) {
        const bool shown = counts[i] != 0;
        if (badges_[i]) {
            badges_[i]->setVisible(shown);
        }
        if (badgeLabels_[i]) {
            badgeLabels_[i]->setString(std::to_string(counts[i]));
            badgeLabels_[i]->setVisible(shown);
        }
    }
}

ButtonSet::Button* FriendFrameLayer::tabButton(int tab) const {
    return buttons_.find(100 + tab);
}

eng::Label* FriendFrameLayer::badgeLabel(int tab) const {
    return tab == kListTab ? badgeLabels_[0] : tab == kRequestsTab ? badgeLabels_[1] : nullptr;
}

// Reads the label alone, which is enough because setBadges shows and hides the label and its
// picture together. Tabs without a badge answer false.
bool FriendFrameLayer::isBadgeShown(int tab) const {
    const eng::Label* label = badgeLabel(tab);
    return label != nullptr && label->isVisible();
}

void FriendFrameLayer::topButtonTouched(int tab) {
    // Comes before the test for the current tab, so the hook also runs when the player touches the
    // tab already open.
    beforeTab();
    if (tab == current_) {
        return;
    }
    // The invitation tab does not go through friendScreen: the four-tab bar opens a web page over
    // the current screen, and the five-tab bar leaves the step to the derived screen.
    if (tab == kInviteTab) {
        if (bar_ == TabBar::Five) {
            inviteTabTouched();
        } else {
            openInvitePage();
        }
        return;
    }
    // The friend screens replace each other at once, without a fade.
    replaceScene(friendScreen(tab), 0);
}

void FriendFrameLayer::openInvitePage() {
    showWebView(ex_pTemplateData->setting().pelkfriendinviteurl.c_str(), text("common_000").c_str());
}

void FriendFrameLayer::leaveToVillage() {
    openScene(scenes::Village{.fromScene = sceneNumber(Scene::Friends)});
}

eng::Size FriendFrameLayer::cellSizeForTable(XBaseTableView*) {
    return ui::windowSize(kCellSize);
}

unsigned FriendFrameLayer::numberOfCellsInTableView(XBaseTableView*) {
    return cellCount();
}

void FriendFrameLayer::tableCellTouched(XBaseTableView*, XBaseTableViewCell* cell) {
    // While input is closed the touch is ignored and selected_ keeps its earlier value.
    if (cell != nullptr && acceptsInput()) {
        selected_ = static_cast<int>(cell->getIdx());
    }
}

eng::RefPtr<XBaseTableViewCell> FriendFrameLayer::tableCellAtIndex(XBaseTableView* table, unsigned idx) {
    eng::RefPtr<XBaseTableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = XBaseTableViewCell::create();
    }
    // prepareCell has to come first: it empties a reused cell and returns the new content node
    // that fillCell draws into.
    fillCell(prepareCell(*cell, idx), idx);
    return cell;
}

eng::Node& FriendFrameLayer::prepareCell(XBaseTableViewCell& cell, unsigned idx) {
    // A reused cell still carries the index it showed before. The buttons of that index go, and
    // those of the new one, before the children are removed, so no button outlives the content
    // node it was placed in.
    if (cell.getIdx() != XBaseTableViewCell::kNoIndex) {
        dropCellButtons(cell.getIdx());
    }
    dropCellButtons(idx);
    cell.removeAllChildren();
    cell.setContentSize(ui::windowSize(kCellSize));
    eng::RefPtr<eng::Node> content = eng::Node::create();
    content->setContentSize(kCellSize);
    content->setAnchorPoint({0, 0});
    content->setPosition({0, 0});
    // The cell is sized in window units while its content keeps 349 x 62 and is scaled. Everything
    // placed in the content can therefore use design units on any screen size.
    content->setScale(ui::nodeScale());
    cell.addChild(content);
    return *content;
}

void FriendFrameLayer::fillCellLook(eng::Node& content, const CellLook& look) {
    ui::addSprite(content, look.back, {.at = inCell({44, 0}), .anchor = ui::kBottomLeft, .local = true});
    // The existence test takes the relative name, the loading below the full path. A picture that
    // is not in the cache yet falls to the other branch.
    if (!look.imageName.empty() && isFileExist(look.imageName)) {
        ui::addSprite(content, appFilePath() + look.imageName,
                      {.at = inCell({54, 11}), .anchor = ui::kBottomLeft, .z = 1, .local = true});
    } else {
        // Only the fall-back picture is scaled, to 0.7; a cached profile picture is drawn at its
        // own size.
        ui::addSprite(
            content, look.fallback,
            {.at = inCell({54, 11}), .anchor = ui::kBottomLeft, .z = 1, .scale = kCellImageScale, .local = true});
    }
    ui::addLabel(content, look.nickname,
                 {.at = inCell({190, look.nicknameY}), .size = 17, .box = {142, 23}, .z = 1, .local = true});
    if (!look.secondLine.empty()) {
        ui::addLabel(content, look.secondLine, {.at = inCell({190, 20}), .size = 15, .z = 1, .local = true});
    }
}

void FriendFrameLayer::addCellPicture(eng::Node& content, std::string_view image, eng::Vec2 centre) {
    ui::addSprite(content, image, {.at = inCell(centre), .z = 2, .local = true});
}

void FriendFrameLayer::addCellCaption(eng::Node& content, std::string_view caption) {
    ui::addLabel(content, caption, {.at = inCell({325, 30}), .size = 15, .box = {94, 46}, .z = 3, .local = true});
}

ButtonSet::Button* FriendFrameLayer::addCellButton(eng::Node& content, unsigned idx, int kind, std::string_view image,
                                                   eng::Vec2 at, float scale,
                                                   std::function<void(unsigned idx)> handler) {
    // The tag joins row and kind: row 3 with kind 2 gives 302. The kind must stay below 100, or it
    // would run into the next row's tags. The handler keeps the index the cell was filled for, so
    // it needs no decoding of the tag.
    return cellButtons_.add(image,
                            {.at = inCell(at),
                             .anchor = ui::kBottomLeft,
                             .z = 2,
                             .tag = static_cast<int>(idx) * kCellTagStep + kind,
                             .scale = scale,
                             .local = true,
                             .parent = &content},
                            [handler = std::move(handler), idx](int) { handler(idx); });
}

void FriendFrameLayer::dropCellButtons(unsigned idx) {
    // Tries every kind a row can have, for row 3 the tags 300 to 399, so a screen may add new
    // kinds below 100 without changing this loop.
    for (int kind = 0; kind < kCellTagStep; ++kind) {
        cellButtons_.buttons().remove(static_cast<int>(idx) * kCellTagStep + kind);
    }
}

void FriendFrameLayer::redrawCell(unsigned idx) {
    // There is no table while the list is empty, and then there is nothing to redraw.
    if (table_) {
        table_->updateCellAtIndex(idx);
    }
}

// The count only decides whether a table is built. The table itself asks cellCount, so a screen
// must fill its rows before calling this.
void FriendFrameLayer::rebuildTable(unsigned count, eng::Size size, eng::Vec2 bottomLeft) {
    if (table_) {
        table_->removeFromParent();
        table_.reset();
    }
    // The buttons belong to cells of the table just removed, and the selected index to its old
    // rows, so both are reset even when no new table follows.
    cellButtons_.clear();
    selected_ = -1;
    if (count == 0) {
        return;
    }
    table_ = XBaseTableView::create(this, ui::windowSize(size));
    table_->setTableViewDelegate(this);
    table_->setPosition(getWindowPoint(bottomLeft));
    addChild(table_, 1);
    // Loading comes last, when the delegate, place and parent are set, because it makes the table
    // ask for its cells.
    table_->reloadData();
}

bool FriendFrameLayer::inTable(eng::Vec2 location) const {
    if (!table_) {
        return false;
    }
    // The corner is taken in world space, so the location must be in world space too. The
    // rectangle is the visible view, not the full length of the list, which keeps rows scrolled
    // out of view from taking touches.
    const eng::Vec2 corner = table_->convertToWorldSpace({0, 0});
    const eng::Size size = table_->getViewSize();
    return eng::Rect{corner, size}.containsPoint(location);
}

bool FriendFrameLayer::onTouchBegan(const eng::Touch& touch) {
    // The base layer sees the touch only if no cell button takes it. The moved, ended and
    // cancelled handlers keep this order, so a touch that began on a cell button stays with it.
    return cellButtons_.touchBegan(touch, acceptsInput(), buttons_) || XBaseLayer::onTouchBegan(touch);
}

void FriendFrameLayer::onTouchMoved(const eng::Touch& touch) {
    if (!cellButtons_.touchMoved(touch)) {
        XBaseLayer::onTouchMoved(touch);
    }
}

void FriendFrameLayer::onTouchEnded(const eng::Touch& touch) {
    if (!cellButtons_.touchEnded(touch, acceptsInput())) {
        XBaseLayer::onTouchEnded(touch);
    }
}

void FriendFrameLayer::onTouchCancelled(const eng::Touch& touch) {
    if (!cellButtons_.touchCancelled(touch)) {
        XBaseLayer::onTouchCancelled(touch);
    }
}

}  // namespace friends
