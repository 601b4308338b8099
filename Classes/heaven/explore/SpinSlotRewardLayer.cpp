/*
 * Builds the rune slot's reward window: init asks the rules which places the reward fills, picks
 * the x row for that many, and hands each place to fillGift or fillMaterial. The places list, the
 * x row and the node records share one index, which is also the id of the place's glow animation,
 * so OnAnimSectionEnd can find its way back. Glows start hidden and are shown by the fill methods
 * once a place has content. Closing stops touches and then hands the window to the delegate.
 */
#include "heaven/explore/SpinSlotRewardLayer.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr float kIconY = 255;
constexpr float kNameY = 300;
constexpr float kCountY = 320;
constexpr const char* kDigitSheet = "Dungeon/combat_number.png";

// The places' x by how many are shown.
const std::vector<float>& placeXs(size_t shown) {
    // Indexed by the number of places, so index 0 is an empty row. Every other row is centred on x
    // 400: two places stand at 300 and 500, four at 250, 350, 450 and 550.
    static const std::array<std::vector<float>, rules::kRunePlaces + 1> kXs{
        {{}, {400}, {300, 500}, {300, 400, 500}, {250, 350, 450, 550}, {200, 300, 400, 500, 600}}};
    // A larger number falls back to the last row instead of reading past the table.
    return kXs[std::min(shown, kXs.size() - 1)];
}

}  // namespace

eng::RefPtr<SpinSlotRewardLayer> SpinSlotRewardLayer::create(XBasePopupDelegate* closed,
                                                             const xSpinRuneReward* reward) {
    // The null test comes first because init dereferences the reward. On failure the only
    // reference is dropped, and the window with it.
    eng::RefPtr<SpinSlotRewardLayer> window = eng::makeRef<SpinSlotRewardLayer>();
    return reward != nullptr && window->init(closed, reward) ? window : nullptr;
}

// A touch that begins outside the close button reaches the layers below.
SpinSlotRewardLayer::SpinSlotRewardLayer() : ButtonLayer({.claimsMiss = false, .claimsOtherFingers = false}) {}

// The glows were given this layer as their listener and are reference counted, so one may outlive
// it. Clearing the listener keeps a late section end from calling a destroyed window.
SpinSlotRewardLayer::~SpinSlotRewardLayer() {
    for (Place& place : pieces_) {
        if (place.glow) {
            place.glow->setListener(nullptr);
        }
    }
}

bool SpinSlotRewardLayer::init(XBasePopupDelegate* closed, const xSpinRuneReward* reward) {
    closed_ = closed;
    places_ = rules::runeRewardPlaces(*reward);
    if (eng::Sprite* dimmer = ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {400, 240}})) {
        dimmer->setScaleX(ui::nodeScale(8));
        dimmer->setScaleY(ui::nodeScale(4.8f));
    }
    ui::addSprite(*this, "Heaven/slot_reward_bg.png", {.at = {400, 240}});
    buttons_.add("Heaven/slot_reward_button.png", {.at = {400, 390}, .z = 2, .tag = kCloseTag},
                 [this](int tag) { closeButtonTouched(tag); });
    bonus_ = ui::addLabel(*this, "", {.at = {400, 345}, .size = 15, .color = {190, 10, 10}, .z = 2});

    const std::vector<float>& xs = placeXs(places_.size());
    for (size_t i = 0; i < places_.size(); ++i) {
        // pieces_ has room for kRunePlaces entries, so the places must not exceed that.
        Place& place = pieces_[i];
        place.glow = ui::addAnimation(*this, "UIAnimation/rolling_3.sam", this, {.at = {xs[i], kIconY}, .z = 1},
                                      {.id = static_cast<int>(i), .visible = false, .section = "start"});
        // A material place reads heavenRewardItem, which must then be set; any other place carries
        // an index into the gifts.
        if (places_[i].material()) {
            fillMaterial(place, xs[i], *reward->heavenRewardItem);
        } else {
            fillGift(place, xs[i], reward->gifts[static_cast<size_t>(places_[i].gift)]);
        }
    }
    // The bonus label always exists but stays empty unless drgd is above 0.
    if (reward->drgd > 0) {
        bonus_->setString(ex_pLanguageDic->text("spinslotrewardlayer_000"));
    }
    setTouchEnabled(true, kTouchPriority, true);
    return true;
}

void SpinSlotRewardLayer::fillGift(Place& place, float x, const xGiftType& gift) {
    const eng::Vec2 at{x, kIconY};
    const char* name = nullptr;
    switch (gift.m_nGiftType) {
        case rules::kRuneGiftGold:
            // The eighth of the sheet's sixteen cells is the gold.
            place.icon = ui::addAtlasLabel(*this, "h", "Common/common_icon_big.png", 60, 60, 'a', {.at = at, .z = 2});
            name = "Heaven/spinslot_gold.png";
            break;
        case rules::kRuneGiftDivineItem:
            place.icon =
                ui::addSprite(*this, support::formatText("Item/divine_%d.png", gift.m_nPrimaryNo), {.at = at, .z = 2});
            name = "Heaven/spinslot_divineitem.png";
            break;
        case rules::kRuneGiftBeastPieces:
            place.icon = ui::addSprite(*this, support::formatText("Character/da_%d_i.png", gift.m_nPrimaryNo),
                                       {.at = at, .z = 2});
            name = "Heaven/spinslot_divinepiece.png";
            break;
        case rules::kRuneGiftDivineStones:
            place.icon = ui::addSprite(*this, "Common/common_spritstone.png", {.at = at, .z = 2});
            name = "Heaven/spinslot_spritstone.png";
            break;
        default:
            // An unknown gift type leaves its place blank: no icon, name or count, and the glow
            // stays hidden.
            return;
    }
    place.name = ui::addSprite(*this, name, {.at = {x, kNameY}, .z = 2, .scale = 0.8f});
    if (gift.m_nGiftType == rules::kRuneGiftBeastPieces &&
        ex_pUserGameInfo->isDivineBeastSummonEnable(gift.m_nPrimaryNo)) {
        // The beast has its pieces now: the mark says so in place of the count.
        place.summon = ui::addSprite(*this, "Heaven/spinslot_summon.png", {.at = {x, kCountY}, .z = 1});
    } else {
        // The sheet's cells run in character order from '.', so a count of 25 becomes ".25" and
        // draws cells 0, 4 and 7. The leading '.' puts the first cell's picture in front of the
        // digits.
        place.count = ui::addAtlasLabel(*this, support::formatText(".%d", gift.m_nCount), kDigitSheet, 14, 16, '.',
                                        {.at = {x, kCountY}, .z = 3, .scale = 0.9f});
    }
    nodes::show(place.glow.get(), true);
}

void SpinSlotRewardLayer::fillMaterial(Place& place, float x, const xOwnItem& item) {
    // An item without a table row still gets its name picture, count and glow.
    const ItemTemplate* row = ex_pTemplateData->find<ItemTemplate>(item.in);
    place.icon =
        ui::addSprite(*this, row != nullptr ? std::string(row->imgpath) : std::string(), {.at = {x, kIconY}, .z = 2});
    place.name = ui::addSprite(*this, "Heaven/spinslot_ruinmatt.png", {.at = {x, kNameY}, .z = 2, .scale = 0.8f});
    place.count = ui::addAtlasLabel(*this, support::formatText(".%d", item.cnt), kDigitSheet, 14, 16, '.',
                                    {.at = {x, kCountY}, .z = 3, .scale = 0.9f});
    nodes::show(place.glow.get(), true);
}

void SpinSlotRewardLayer::closeButtonTouched(int /*tag*/) {
    // Touch goes first so a second tap cannot report the close twice. The delegate removes the
    // window, so nothing here may use a member after endClosePop.
    detachTouch();
    if (closed_ != nullptr) {
        closed_->endClosePop(this, {});
    }
}

void SpinSlotRewardLayer::OnAnimSectionEnd(int id, const std::string& section) {
    if (id >= 0 && id < static_cast<int>(places_.size()) && pieces_[static_cast<size_t>(id)].glow) {
        // Playing the section that just ended makes the glow loop until the window goes.
        pieces_[static_cast<size_t>(id)].glow->play(section);
    }
}
