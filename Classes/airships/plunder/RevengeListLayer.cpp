/*
 * Builds the list from the player's shared defence records, one row per record, with the record's
 * index as the row's identity. That index is the tag of the revenge button, and with kDeleteTag
 * added the tag of the delete button, so a tap leads straight back to its record. Indexes shift
 * when a record goes, so a deletion rebuilds pager, arrows and rows through initScrollLayerClip.
 * Choosing a revenge or closing ends in the closed_ callback; the layer does not remove itself.
 */
#include "airships/plunder/RevengeListLayer.h"

#include <algorithm>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseLayer.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/popups/PopupLayout.h"
#include "data/rules/Plunder.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "network/commands/CombatNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr int kPagerZ = 1;
constexpr int kArrowsZ = 2;
// One height for each row of a page, so it needs kRowsPerPage entries.
constexpr float kRowYs[] = {84, 168, 252, 336};
constexpr float kTextSize = 17;
constexpr eng::Color3B kLostColour{190, 10, 10};
constexpr eng::Color3B kHeldColour{0, 170, 250};
// The pages fill the window from x 70 to its right edge.
const eng::Rect kPagerClip{{70, 0}, {730, 480}};
constexpr const char* kTagDelete = "requestDeletePlunderDefense";

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// A reference to the shared list, not a copy: a deletion here changes it for every other reader.
std::vector<xPlunderDefenseData>& defenses() {
    return ex_pUserGameInfo->plunderDefenses;
}

// The portrait of a main hero by its number, 1 to 6.
std::string portraitOf(int32_t mainHero) {
    static constexpr const char* kPortraits[] = {
        "Character/main_assassin_0_scroll.png", "Character/main_assassin_1_scroll.png",
        "Character/main_paladin_0_scroll.png",  "Character/main_paladin_1_scroll.png",
        "Character/main_archer_0_scroll.png",   "Character/main_archer_1_scroll.png"};
    // Numbers start at 1 and the table at 0: 1 takes the first entry, 6 the last, while 0 or 7
    // falls back to the plain picture.
    return mainHero >= 1 && mainHero <= 6 ? kPortraits[mainHero - 1] : "Etc/friend_none_73.png";
}

}  // namespace

eng::RefPtr<RevengeListLayer> RevengeListLayer::create(Closed closed) {
    eng::RefPtr<RevengeListLayer> layer = eng::makeRef<RevengeListLayer>(std::move(closed));
    return layer->init() ? layer : nullptr;
}

RevengeListLayer::RevengeListLayer(Closed closed)
    : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}), closed_(std::move(closed)) {}

RevengeListLayer::~RevengeListLayer() = default;

bool RevengeListLayer::init() {
    setTouchEnabled(true, 0, true);
    initBg();
    initScrollLayerClip(0);
    return true;
}

void RevengeListLayer::initBg() {
    popups::addFullBackdrop(*this);
    ui::addSprite(*this, "Etc/event_background.png", {.at = {400, 240}});
    ui::addLabel(*this,
                 support::formatText(text("revengelistlayer_000"), ex_pTemplateData->setting().maxplunderdefensecnt),
                 {.at = {726, 422}, .size = 17, .anchor = ui::kRight});
    buttons_.add("Common/common_close_button.png", {.at = {744, 34}, .z = kArrowsZ, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
}

// Rebuilds the whole list and opens it at the given page; used for the first build and after each
// deletion.
void RevengeListLayer::initScrollLayerClip(unsigned page) {
    if (pager_) {
        pager_->removeFromParent();
        pager_ = nullptr;
    }
    if (arrows_) {
        arrows_->removeFromParent();
        arrows_ = nullptr;
    }
    // The old rows are taken from texts_ and not from the records, which are already one shorter
    // after a deletion. Without this the old buttons would stay registered under tags that the new
    // rows use again.
    for (const auto& [tag, label] : texts_) {
        buttons_.remove(tag);
        buttons_.remove(tag + kDeleteTag);
    }
    texts_.clear();
    const int records = static_cast<int>(defenses().size());
    // Rounds up: 4 records give 1 page, 5 give (5 + 3) / 4 = 2. An empty list still gets one page,
    // which carries the message that there is nothing to show.
    const int pages = std::max(1, (records + kRowsPerPage - 1) / kRowsPerPage);
    std::vector<eng::RefPtr<eng::Layer>> layers;
    for (int p = 0; p < pages; ++p) {
        layers.push_back(setRevengeLayer(p));
    }
    pager_ =
        XBaseScrollLayerClip::nodeWithLayers(layers, static_cast<int>(ui::textLength(136)), ui::windowRect(kPagerClip));
    addChild(pager_, kPagerZ);
    // Deleting the only row of the last page leaves one page fewer. With 5 records on page 1, a
    // deletion leaves 4 and one page, so page 1 becomes 0.
    pager_->selectPage(std::min(page, static_cast<unsigned>(pages - 1)));
    pager_->setMarginOffset(0);
    pager_->setShowPagesIndicator(false);
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth / 10));
    // The arrows are bound to this pager, so they are made anew with it.
    arrows_ = XBasePagerArrows::create(*pager_, this,
                                       {.left = {40, 220},
                                        .right = {755, 220},
                                        .leftTag = kLeftTag,
                                        .rightTag = kRightTag,
                                        .label = {374, 422},
                                        .labelSize = 15,
                                        .plate = "Common/popup_input_window.png"});
    addChild(arrows_, kArrowsZ);
    arrows_->refresh();
}

eng::RefPtr<eng::Layer> RevengeListLayer::setRevengeLayer(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    const int records = static_cast<int>(defenses().size());
    if (records == 0 && page == 0) {
        ui::addLabel(*layer, text("revengelistlayer_001"), {.at = {400, 200}, .size = kTextSize});
        return layer;
    }
    for (int row = 0; row < kRowsPerPage; ++row) {
        // Row 2 of page 1 is record 1 * 4 + 2 = 6; the last page stops at the first index past the
        // end.
        const int index = page * kRowsPerPage + row;
        if (index >= records) {
            break;
        }
        addRow(*layer, index, kRowYs[row]);
    }
    return layer;
}

void RevengeListLayer::addRow(eng::Layer& page, int index, float y) {
    const xPlunderDefenseData& record = defenses()[static_cast<size_t>(index)];
    ui::addSprite(page, "Airships/plunder_revenge_bar.png", {.at = {399, y}});
    ui::addSprite(page, portraitOf(record.pmhn), {.at = {116, y}, .scale = 0.75f});
    ui::addSprite(page, "Airships/explore_friend_list_edge.png", {.at = {116, y}});
    eng::Label* line = ui::addLabel(
        page, "", {.at = {172, y}, .size = kTextSize, .anchor = ui::kLeft, .align = eng::TextAlignment::Left});
    // Remembers the row for rowText and for the button removal of the next rebuild.
    texts_.emplace_back(index, line);
    ButtonSet::Button* revenge = buttons_.add("Building/army_armytrain_combat_button.png",
                                              {.at = {658, y}, .tag = index, .sound = "", .parent = &page},
                                              [this](int tag) { revengeButtonTouched(tag); });
    eng::Label* revengeLabel =
        ui::addLabel(page, text("revengelistlayer_002"), {.at = {663, y}, .size = kTextSize, .z = 1});
    // Shares its place with the revenge button; the outcome below decides which one shows. Tags
    // stay distinct while indexes are below kDeleteTag: record 3 has 3 for revenge and 203 for
    // delete, and the fixed buttons start at 400.
    ButtonSet::Button* remove = buttons_.add("Common/common_button.png",
                                             {.at = {658, y}, .tag = index + kDeleteTag, .sound = "", .parent = &page},
                                             [this](int tag) { deleteButtonTouched(tag); });
    eng::Label* removeLabel = ui::addLabel(page, text("common_088"), {.at = {658, y}, .size = kTextSize, .z = 1});
    // An outcome other than these three leaves both buttons hidden and the line without text.
    const bool lost = record.vs == rules::kDefenseLost;
    const bool held = record.vs == rules::kDefenseHeld;
    const bool revenged = record.vs == rules::kDefenseRevenged;
    nodes::show(revenge, lost);
    nodes::show(revengeLabel, lost);
    nodes::show(remove, held || revenged);
    nodes::show(removeLabel, held || revenged);
    if (revenged) {
        ui::addLabel(page, text("revengelistlayer_003"), {.at = {529, y}, .size = kTextSize});
    }
    if (line == nullptr) {
        return;
    }
    // A revenged raid keeps the text and colour of a lost one, since the raider did take the
    // goods; the extra label and the delete button tell them apart.
    if (lost || revenged) {
        line->setString(support::formatText(text("revengelistlayer_004"), record.pnick, record.lgd, record.lhr));
        line->setColor(kLostColour);
    } else if (held) {
        line->setString(support::formatText(text("revengelistlayer_005"), record.pnick));
        line->setColor(kHeldColour);
    }
}

eng::Label* RevengeListLayer::rowText(int index) const {
    for (const auto& [row, label] : texts_) {
        if (row == index) {
            return label;
        }
    }
    return nullptr;
}

// The tag is the record's index, checked against the list as it is now.
void RevengeListLayer::revengeButtonTouched(int tag) {
    if (tag < 0 || static_cast<size_t>(tag) >= defenses().size()) {
        return;
    }
    setPlayEffect("combat_start");
    // Touches go off before the callback, so that a further tap cannot report a second choice. The
    // callback gets its own copy of the record.
    setTouchEnabled(false);
    closed_(defenses()[static_cast<size_t>(tag)]);
}

void RevengeListLayer::deleteButtonTouched(int tag) {
    const int index = tag - kDeleteTag;
    if (index < 0 || static_cast<size_t>(index) >= defenses().size()) {
        return;
    }
    setPlayEffect("basic_button");
    // Copied out first, because deleteDefense removes the record that holds it.
    const int32_t defenseNo = defenses()[static_cast<size_t>(index)].pdn;
    // Sent before the record goes; no answer is awaited.
    XBaseLayer::postOptimistic(kTagDelete, CombatNetwork{}.getRequestDeletePlunderDefense(defenseNo));
    rules::deleteDefense(defenses(), defenseNo);
    // Every later record has moved down one index, so the tags must be dealt out again. The
    // current page is kept where it still exists.
    initScrollLayerClip(pager_ ? pager_->getCurrentScreen() : 0);
}

void RevengeListLayer::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    setTouchEnabled(false);
    // No record means closed without a revenge.
    closed_(std::nullopt);
}

void RevengeListLayer::scrollLayerScrollingStarted(XBaseScrollLayer* /*sender*/) {
    // A drag that starts on a button drops the press, so that lifting the finger after a swipe
    // does not start a battle or delete a row.
    buttons_.touchCancelled({});
}

// Nothing to do: the layer keeps no page number and asks the pager when it needs one.
void RevengeListLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer* /*sender*/, unsigned /*page*/) {}
