/*
 * Builds the screen frame and the paged rows that a derived list screen fills in through fillRow.
 * initBg has to run first, since setCount and setBadge write to labels it creates. rebuildPages
 * then makes the page layers, with the row buttons kept in rows_ and the tabs and close button in
 * buttons_. A touched row button goes through selectRow, which sets selected_; while that is set,
 * takesInput is false and no second row can be chosen. ask holds the pager still until its
 * question is answered.
 */
#include "guild/GuildMemberFrame.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "data/rules/Arena.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr int kPagerZ = 5;
constexpr int kArrowsZ = 6;
// The four rows, from the first bar's top to the last one's foot, between the arrows.
constexpr float kClipLeft = 75;
constexpr float kClipTop = 130;
constexpr float kClipWidth = 650;
constexpr float kClipHeight = 305;

// The middle of a sprite placed by its top-left corner, where its number goes.
eng::Vec2 centreOf(const eng::Sprite* sprite, eng::Vec2 topLeft) {
    // Without a sprite there is no size to halve, so the number lands on the corner itself.
    if (!sprite) {
        return topLeft;
    }
    // The bounding box is converted to design units before it is added, because topLeft is already
    // in them.
    const eng::Size size = sprite->boundingBox().size;
    return {topLeft.x + ui::designLength(size.width) / 2, topLeft.y + ui::designLength(size.height) / 2};
}

}  // namespace

GuildMemberFrameLayer::GuildMemberFrameLayer() : rows_(*this) {}

void GuildMemberFrameLayer::initBg(bool applicants) {
    addSprite("Game/event_background.png", {.at = {400, 240}});
    addSprite("Guild/guild_top_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft, .z = 1});
    // Adds one tab and returns its label apart from the button, so hiding a tab means hiding both.
    const auto tab = [this](int tag, float x, float labelX, const char* key, bool current) {
        ButtonSet::Button* button =
            buttons_.add("Etc/friend_top_button.png", {.at = {x, 32}, .anchor = ui::kTopLeft, .z = 2, .tag = tag},
                         [this](int touched) { tabTouched(touched); });
        if (button) {
            // The current screen's tab shows its pressed look; touches never change it.
            button->setOwnerShowsPressed(true);
            nodes::show(button->pressedSprite(), current);
            nodes::show(button->sprite(), !current);
        }
        return addLabel(text(key), {.at = {labelX, 58}, .size = 17, .z = 3});
    };
    tab(kMemberTabTag, 68, 130, "common_048", !applicants);
    // This label is kept because showApplicantTab hides it together with its button; the member
    // tab stays visible and needs no such handle.
    applicantTabLabel_ = tab(kApplicantTabTag, 580, 645, "common_029", applicants);
    badge_ = addSprite("Game/town_message_cnt_bg.png", {.at = {676, 13}, .anchor = ui::kTopLeft, .z = 4});
    // The badge sprite has to exist by now, as centreOf measures it to place the count.
    badgeCount_ = addLabel("", {.at = centreOf(badge_, {676, 13}), .size = 14, .z = 5});
    nodes::show(badge_, false);
    count_ = addLabel("", {.at = {300, 58}, .size = 17, .box = {200, 46}, .z = 3});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 7, .tag = kCloseTag});
}

void GuildMemberFrameLayer::addColumnHead(const char* key, float x) {
    addLabel(text(key), {.at = {x, 118}, .size = 16, .z = 3});
}

void GuildMemberFrameLayer::setCount(int32_t members) {
    count_->setString(support::formatText(text("common_185"), members, ex_pTemplateData->setting().maxguildmembers));
}

void GuildMemberFrameLayer::setBadge(int32_t applicants) {
    nodes::show(badge_, applicants > 0);
    badgeCount_->setString(applicants > 0 ? support::formatText("%d", applicants) : std::string());
    badgeCount_->setVisible(applicants > 0);
}

// Hiding the tab also empties the badge, which is drawn above it and would otherwise stay on
// screen. Showing it leaves the badge alone, so the caller sets that afterwards.
void GuildMemberFrameLayer::showApplicantTab(bool shown) {
    if (ButtonSet::Button* tab = buttons_.find(kApplicantTabTag)) {
        tab->setVisible(shown);
        if (shown) {
            // The normal look: this is the member screen.
            nodes::show(tab->pressedSprite(), false);
        }
    }
    nodes::show(applicantTabLabel_, shown);
    if (!shown) {
        setBadge(0);
    }
}

// Has to run after each change in the order or length of list_, because every row button holds the
// index its row had when the page was built.
void GuildMemberFrameLayer::rebuildPages(size_t rows) {
    if (pager_) {
        pager_->removeFromParent();
        pager_.reset();
    }
    // One rectangle in window units serves both the row buttons' touch filter and the pager, so
    // the two areas agree.
    const eng::Rect clip = ui::windowRect({kClipLeft, kClipTop, kClipWidth, kClipHeight});
    // The rows' buttons take only the touches inside the list.
    rows_.reset(*this, [clip](eng::Vec2 at) { return clip.containsPoint(at); });
    pageLayers_.clear();
    // Rounds up to whole pages: 9 rows give (9 + 3) / 4 = 3. No rows give 0, which is raised to 1
    // so that the pager still has a layer to show.
    pages_ = std::max<int32_t>(1, static_cast<int32_t>((rows + kRowsPerPage - 1) / kRowsPerPage));
    // If the last page has gone, the view falls back to the new last one: page 2 of three becomes
    // page 1 when only 8 rows remain.
    page_ = std::min(page_, pages_ - 1);
    for (int32_t page = 0; page < pages_; ++page) {
        eng::RefPtr<eng::Layer> layer = eng::Layer::create();
        for (int k = 0; k < kRowsPerPage; ++k) {
            // The index runs on across pages, so the third row of page 1 is 1 * 4 + 2 = 6. On the
            // last page the slots past the end stay empty.
            const size_t index = static_cast<size_t>(page * kRowsPerPage + k);
            if (index < rows) {
                // Rows sit 75 apart, at 144, 219, 294 and 369.
                fillRow(*layer, index, 144 + 75 * static_cast<float>(k));
            }
        }
        pageLayers_.push_back(layer);
    }
    pager_ = XBaseScrollLayerClip::nodeWithLayers(pageLayers_, static_cast<int>(ui::textLength(136)), clip);
    addChild(pager_, kPagerZ);
    pager_->selectPage(static_cast<unsigned>(page_));
    pager_->setMarginOffset(0);
    pager_->setShowPagesIndicator(false);
    // A drag has to cover a tenth of the scene's width to turn the page; a width of 800 gives 80.
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth) / 10.0f);
    // The arrows were created for the previous pager, so they are replaced along with it.
    if (arrows_) {
        arrows_->removeFromParent();
    }
    arrows_ = XBasePagerArrows::create(
        *pager_, this, {.left = {0, 237}, .right = {725, 237}, .arrowAnchor = ui::kTopLeft, .showsLabel = false});
    addChild(arrows_, kArrowsZ);
    arrows_->refresh();
}

void GuildMemberFrameLayer::addRowBack(eng::Layer& page, const GuildMemberData& row, float y) {
    ui::addSprite(page, "Guild/guild_bar_back.png", {.at = {80, y - 8}, .anchor = ui::kTopLeft});
    // A hero number without a template leaves the portrait out, while the bar and the edge are
    // still drawn.
    if (const HeroTemplate* hero = ex_pTemplateData->getHeroTemplate(row.m_nMainHeroNo)) {
        ui::addSprite(page, hero->imgpath2, {.at = {94, y + 1}, .anchor = ui::kTopLeft, .z = 1, .scale = 0.63f});
    }
    ui::addSprite(page, "Airships/explore_friend_list_edge.png",
                  {.at = {89, y - 3}, .anchor = ui::kTopLeft, .z = 2, .scale = 0.83f});
}

// One rank is shown as two numbers: its arena group inside the badge and its place within that
// group beside it.
void GuildMemberFrameLayer::addRank(eng::Layer& page, int32_t rank, float badgeX, float placeX, float y) {
    const eng::Sprite* badge = ui::addSprite(page, "Building/stadium_group_back.png",
                                             {.at = {badgeX, y + 16}, .anchor = ui::kTopLeft, .z = 1});
    ui::addLabel(page, support::formatText("%d", rules::arenaGroup(rank)),
                 {.at = centreOf(badge, {badgeX, y + 16}), .size = 14, .z = 2});
    ui::addLabel(page, support::formatText(text("common_013"), rules::arenaPlace(rank)),
                 {.at = {placeX, y + 26}, .size = 17, .z = 2});
}

ButtonSet::Button* GuildMemberFrameLayer::addRowButton(eng::Layer& page, const char* image, float x, float y, int tag,
                                                       std::function<void(size_t)> touched, size_t index) {
    // The handler ignores the button's tag and passes on the index captured here.
    return rows_.add(image, {.at = {x, y}, .anchor = ui::kTopLeft, .z = 3, .tag = tag, .parent = &page},
                     ButtonSet::Handler([touched, index](int) { touched(index); }));
}

bool GuildMemberFrameLayer::selectRow(size_t index) {
    // Rows of other pages keep their buttons in rows_ too, so the page is compared: index 5 gives
    // 5 / 4 = 1 and is accepted only on page 1. The range check covers an index beyond the present
    // list.
    if (!takesInput() || static_cast<int32_t>(index / kRowsPerPage) != page_ || index >= list_.size()) {
        return false;
    }
    selected_ = static_cast<int32_t>(index);
    return true;
}

void GuildMemberFrameLayer::ask(const std::string& message, const std::string& button, std::function<void()> confirmed,
                                std::function<void()> dismissed) {
    if (pager_) {
        // A page change would clear selected_, which the confirmed callbacks still use to find
        // their row.
        pager_->setScrollLock(true);
    }
    messages().show({.text = message, .button = button}, [this, confirmed, dismissed](Messages::Answer answer) {
        if (pager_) {
            pager_->setScrollLock(false);
        }
        // A callback that runs takes over the selection: it may need it for a request, or must
        // clear it itself. With no callback for the given answer, the selection is dropped here so
        // that the list takes input again.
        if (answer == Messages::Answer::Confirmed && confirmed) {
            confirmed();
        } else if (answer != Messages::Answer::Confirmed && dismissed) {
            dismissed();
        } else {
            clearSelection();
        }
    });
}

bool GuildMemberFrameLayer::onTouchBegan(const eng::Touch& touch) {
    // The row buttons get the touch first, and the base layer sees it only if they decline.
    return rows_.touchBegan(touch, takesInput(), buttons_) || XBaseLayer::onTouchBegan(touch);
}

void GuildMemberFrameLayer::onTouchMoved(const eng::Touch& touch) {
    if (!rows_.touchMoved(touch)) {
        XBaseLayer::onTouchMoved(touch);
    }
}

void GuildMemberFrameLayer::onTouchEnded(const eng::Touch& touch) {
    if (!rows_.touchEnded(touch, takesInput())) {
        XBaseLayer::onTouchEnded(touch);
    }
}

void GuildMemberFrameLayer::onTouchCancelled(const eng::Touch& touch) {
    if (!rows_.touchCancelled(touch)) {
        XBaseLayer::onTouchCancelled(touch);
    }
}

void GuildMemberFrameLayer::scrollLayerScrollingStarted(XBaseScrollLayer* /*sender*/) {
    // A pressed row button returns to its normal look.
    rows_.touchCancelled(eng::Touch{});
}

void GuildMemberFrameLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer* /*sender*/, unsigned page) {
    // selectRow compares against page_ and rebuildPages returns to it, so it has to follow every
    // scroll. A selected row would now lie on another page, hence the clearing.
    page_ = static_cast<int32_t>(page);
    clearSelection();
}
