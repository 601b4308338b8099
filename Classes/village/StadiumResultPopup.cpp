/*
 * Shows the player's stadium log as pages of rows, each with a portrait, a result line and the age
 * of the entry. initVisibleStadiumResultPopup builds all the pages at once, gives them to a
 * clipped pager, puts arrows on that pager and finally adds the popup to its parent. The pages are
 * a snapshot, so log entries that arrive later do not appear in an open popup. The two
 * stadiumResult functions only turn log values into text and need no popup.
 */
#include "village/StadiumResultPopup.h"

#include <array>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/popups/RankingChangePopup.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "support/TextFormat.h"

namespace {

// Only touches on a button are taken; the pager and the dimmed village see the rest.
ButtonSet::Options resultButtons() {
    return {.dragLimit = 0, .claimsMiss = false, .claimsOtherFingers = false};
}

// Window coordinates by row. buildPage indexes all four tables with its row number, so
// kRowsPerPage must not exceed their four entries.
constexpr std::array<float, 4> kBarY{46, 128, 214, 299};
constexpr std::array<float, 4> kPortraitY{88, 169, 256, 341};
constexpr std::array<float, 4> kDefendedY{77, 160, 245, 329};  // also the time line's
constexpr std::array<float, 4> kLostY{70, 153, 238, 322};

constexpr const char* kPlate = "Common/popup_input_window.png";

// Loads the plate just to measure it. If the image is missing the result is zero, and the page
// label is then placed at the plate's top left corner.
eng::Vec2 plateHalfSize() {
    const eng::RefPtr<eng::Sprite> plate = eng::Sprite::create(kPlate);
    return plate ? eng::Vec2{plate->contentSize().width / 2, plate->contentSize().height / 2} : eng::Vec2{};
}

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

// The text follows vs: 0 is a single sentence, 1 adds the amounts lagd and lvp, and 2 adds the
// rank group and place worked out from crk as well. Any other value gives an empty line, which
// buildPage treats as unknown.
std::string stadiumResultLine(const xStadiumLogData& log) {
    switch (log.vs) {
        case 0:
            return support::formatText(text("stadiumresultpopup_000"), log.anick);
        case 1:
            return support::formatText(text("stadiumresultpopup_001"), log.anick) +
                   support::formatText(text("stadiumresultpopup_002"), log.lagd, log.lvp);
        case 2:
            return support::formatText(text("stadiumresultpopup_001"), log.anick) +
                   support::formatText(text("stadiumresultpopup_003"), log.lagd, log.lvp, arenaRankGroup(log.crk),
                                       arenaRankPlace(log.crk));
        default:
            return {};
    }
}

// Picks the largest unit that fits and rounds down: 3599 seconds are 59 minutes, 3600 are 1 hour,
// 86399 are 23 hours and 86400 are 1 day. Less than a minute reads as 0 minutes.
std::string stadiumResultTime(std::int64_t secondsAgo) {
    const auto minutes = static_cast<int>(secondsAgo / 60);
    if (minutes <= 59) {
        return support::formatText(text("common_010"), minutes);
    }
    const auto hours = static_cast<int>(secondsAgo / 3600);
    if (hours > 23) {
        return support::formatText(text("common_014"), static_cast<int>(secondsAgo / 86400));
    }
    return support::formatText(text("common_012"), hours);
}

StadiumResultPopup::StadiumResultPopup() : ButtonLayer(resultButtons()) {}

void StadiumResultPopup::initVisibleStadiumResultPopup(eng::Node* parent, StadiumResultPopupDelegate* delegate,
                                                       XBaseScrollLayerExt* view) {
    delegate_ = delegate;
    view_ = view;
    if (view_) {
        view_->setLockHorizontal(true);
    }
    setTouchEnabled(true, kTouchPriority, true);

    ui::addSprite(*this, "Etc/event_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    const int entries = static_cast<int>(ex_pUserGameInfo->stadiumLogs.size());
    // Rounds up, so a partly filled page counts: at four rows a page, 9 entries give (9 + 3) / 4 =
    // 3 pages. An empty log still gets one blank page, so that page 0 exists for selectPage below.
    pageCount_ = std::max(1, (entries + kRowsPerPage - 1) / kRowsPerPage);
    for (int page = 0; page < pageCount_; ++page) {
        pageLayers_.push_back(buildPage(page));
    }
    // The list's clip: left 72, right 732, top 39, bottom 420.
    const eng::Rect clip = ui::windowRect({72, 39, 732 - 72, 420 - 39});
    pager_ = XBaseScrollLayerClip::nodeWithLayers(pageLayers_, static_cast<int>(ui::textLength(130)), clip);
    pager_->selectPage(0);
    pager_->setMarginOffset(0);
    pager_->setShowPagesIndicator(false);
    // A swipe has to cover a tenth of the scene's width to turn the page, for example 80 on a
    // scene 800 wide.
    pager_->setMinimumTouchLengthToChangePage(ex_nSceneWidth / 10.0f);
    addChild(pager_, 1);

    buttons_.add("Common/common_close_button.png",
                 {.at = {716, 7}, .anchor = ui::kTopLeft, .z = 10, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
    // The page label sits on the centre of its plate, whose top left is at (349, 408).
    const eng::Vec2 plateSize = plateHalfSize();
    // Needs the finished pager, which it is given by reference. For a plate of 100 by 24 the label
    // would land at (349 + 50, 408 + 12) = (399, 420).
    arrows_ = XBasePagerArrows::create(*pager_, nullptr,
                                       {.left = {3, 193},
                                        .right = {725, 196},
                                        .arrowAnchor = ui::kTopLeft,
                                        .leftTag = kLeftTag,
                                        .rightTag = kRightTag,
                                        .label = eng::Vec2{349, 408} + plateSize,
                                        .labelSize = 16,
                                        .plate = kPlate,
                                        .touchPriority = kTouchPriority - 1});
    addChild(arrows_, 10);

    // The popup adds itself once everything is built, and the parent then shares its ownership.
    // With a null parent it is left unattached.
    if (parent) {
        parent->addChild(eng::RefPtr<eng::Node>(this), kZ, tag());
    }
}

eng::RefPtr<eng::Layer> StadiumResultPopup::buildPage(int page) const {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    const std::vector<xStadiumLogData>& logs = ex_pUserGameInfo->stadiumLogs;
    // Read once per page, so that all its rows measure their age from the same moment.
    const std::int64_t now = time_error_adjustment();
    for (int row = 0; row < kRowsPerPage; ++row) {
        // At four rows a page, row 1 of page 2 is entry 2 * 4 + 1 = 9. The loop stops at the end
        // of the log, which leaves the last page short.
        const size_t index = static_cast<size_t>(page * kRowsPerPage + row);
        if (index >= logs.size()) {
            break;
        }
        const xStadiumLogData& log = logs[index];
        ui::addSprite(*layer, "Airships/plunder_revenge_bar.png", {.at = {74, kBarY[row]}, .anchor = ui::kTopLeft});
        // A hero id missing from the tables leaves the frame empty, and the rest of the row is
        // still built.
        if (const HeroTemplate* hero = ex_pTemplateData->getHeroTemplate(log.amhn)) {
            ui::addSprite(*layer, hero->imgpath2, {.at = {116, kPortraitY[row]}, .scale = 0.75f});
        }
        ui::addSprite(*layer, "Airships/explore_friend_list_edge.png", {.at = {116, kPortraitY[row]}});
        const bool defended = log.vs == 0;
        // Keeps to the values stadiumResultLine has text for. Value 0 is blue, 1 and 2 are red and
        // start a little higher (70 against 77 in the first row), and an unknown value is white
        // with an empty line.
        const bool known = log.vs >= 0 && log.vs <= 2;
        ui::addLabel(*layer, stadiumResultLine(log),
                     {.at = {161, defended || !known ? kDefendedY[row] : kLostY[row]},
                      .size = 16,
                      .anchor = ui::kTopLeft,
                      .box = {800, 100},
                      .align = eng::TextAlignment::Left,
                      .valign = eng::VerticalTextAlignment::Top,
                      .color = defended ? eng::Color3B{0, 170, 250}
                               : known  ? eng::Color3B{190, 10, 10}
                                        : eng::Color3B::kWhite});
        ui::addLabel(*layer, stadiumResultTime(now - log.atime),
                     {.at = {621, kDefendedY[row]}, .size = 16, .anchor = ui::kTopLeft});
    }
    return layer;
}

void StadiumResultPopup::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    // Touches go off before the delegate is told, so a second tap cannot report the close again.
    setTouchEnabled(false);
    if (delegate_) {
        delegate_->popupStadiumResultClosePop(this);
    }
}

// Needs arrows_, so it may be called after initVisibleStadiumResultPopup but not before; the same
// holds for rightArrowVisible.
bool StadiumResultPopup::leftArrowVisible() const {
    return arrows_->leftArrow() && arrows_->leftArrow()->isVisible();
}

bool StadiumResultPopup::rightArrowVisible() const {
    return arrows_->rightArrow() && arrows_->rightArrow()->isVisible();
}
