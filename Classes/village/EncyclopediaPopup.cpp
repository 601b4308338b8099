/*
 * Shows the items that belong to the player's equipment level and which of them are made. The slot
 * rows and items come from ex_pTemplateData; the level, the hero number and the record of made
 * pieces come from ex_pUserGameInfo. init first resolves the items into items_, then builds
 * sprites and labels from them, and setMaketState afterwards sets visibility, colour and button
 * text from the record, so it must follow the builders. One piece index, 0 to 5, runs through the
 * position tables, items_, the sprite arrays and the made flags, while index 6 of items_ and
 * images_ is the reward. Both buttons end in a call to the delegate.
 */
#include "village/EncyclopediaPopup.h"

#include "Common/Sound.h"
#include "Common/popups/PopupLayout.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

// Only touches on a button are taken.
ButtonSet::Options encyclopediaButtons() {
    return {.dragLimit = 15, .claimsMiss = false, .claimsOtherFingers = false};
}

// This table and the three after it are read with the same piece index, so their order must match
// that of setItems and madePieces.
constexpr std::array<eng::Vec2, encyclopedia::kPieces> kMarkAt{
    {{148, 122}, {241, 122}, {334, 122}, {429, 122}, {525, 122}, {618, 122}}};
constexpr std::array<eng::Vec2, encyclopedia::kPieces> kSilhouetteAt{
    {{138, 143}, {231, 143}, {324, 143}, {419, 143}, {514, 143}, {608, 143}}};
constexpr std::array<eng::Vec2, encyclopedia::kPieces> kImageAt{
    {{138, 143}, {231, 143}, {327, 143}, {419, 143}, {514, 143}, {608, 143}}};
constexpr std::array<eng::Vec2, encyclopedia::kPieces> kNameAt{
    {{171, 230}, {264, 230}, {358, 230}, {454, 230}, {547, 230}, {641, 230}}};
constexpr eng::Color3B kMadeColor{255, 255, 255};
constexpr eng::Color3B kMissingColor{166, 166, 166};

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// The index is the row's key in the table, not a level; the level is the row's own equiplv. Slots
// may be empty, so each caller has to allow for null.
const EncyclopediaTemplate* slot(int index) {
    return ex_pTemplateData->find<EncyclopediaTemplate>(index);
}

// Searches downwards from slot 19, so gaps further down do not matter: with rows in slots 0 to 4
// and 7 the result is 7. An empty table gives -1.
int lastFilledSlot() {
    for (int index = encyclopedia::kSlots - 1; index >= 0; --index) {
        if (slot(index)) {
            return index;
        }
    }
    return -1;
}

// Empty slots are stepped over and do not end the search. When two rows carry the same level, the
// lower slot wins.
int slotOfLevel(int level) {
    for (int index = 0; index < encyclopedia::kSlots; ++index) {
        if (const EncyclopediaTemplate* row = slot(index); row && row->equiplv == level) {
            return index;
        }
    }
    return -1;
}

}  // namespace

namespace encyclopedia {

// With an empty table both searches give -1, and that index is what gets looked up; initData tests
// the result for null before using it.
const EncyclopediaTemplate* rowOfLevel(int level) {
    const int index = slotOfLevel(level);
    return slot(index >= 0 ? index : lastFilledSlot());
}

// With rows in slots 0 to 3, a level found in slot 2 gives row 3, and a level found in slot 3
// gives row 3 again, as there is nothing beyond it.
const EncyclopediaTemplate* nextRowOfLevel(int level) {
    const int index = slotOfLevel(level);
    const int last = lastFilledSlot();
    if (index < 0 || index >= last) {
        return slot(last);
    }
    // The following slot can be empty although a later one is filled; the last row then stands in
    // for it.
    const EncyclopediaTemplate* next = slot(index + 1);
    return next ? next : slot(last);
}

// Only the weapon and the reward depend on the hero; the five pieces between them are the same for
// everyone. Hero 4, for example, gets paladinweapon at index 0 and paladinrewarditem at index 6.
std::array<int, kPieces + 1> setItems(const EncyclopediaTemplate& row, int mainHeroNo) {
    int weapon = 0;
    int reward = 0;
    if (mainHeroNo == 1 || mainHeroNo == 2) {
        weapon = row.assassinweapon;
        reward = row.assassinrewarditem;
    } else if (mainHeroNo == 3 || mainHeroNo == 4) {
        weapon = row.paladinweapon;
        reward = row.paladinrewarditem;
    } else if (mainHeroNo == 5 || mainHeroNo == 6) {
        weapon = row.archerweapon;
        reward = row.archerrewarditem;
    }
    return {weapon, row.helmet, row.armor, row.shoes, row.necklace, row.ring, reward};
}

// The pointer leads into the player's own list and holds only while that list is unchanged. The
// popup therefore looks the record up again at each use instead of keeping it.
const xMakeEncyclopedia* playerRecord(int level) {
    for (const xMakeEncyclopedia& record : ex_pUserGameInfo->makeEncyclopedia) {
        if (record.eqlv == level) {
            return &record;
        }
    }
    return nullptr;
}

// Only the value 1 counts as made. The order is weapon, helmet, armour, shoes, necklace, ring, the
// same as in setItems.
std::array<bool, kPieces> madePieces(const xMakeEncyclopedia& record) {
    return {record.bmw == 1, record.bmh == 1, record.bma == 1, record.bms == 1, record.bmn == 1, record.bmr == 1};
}

}  // namespace encyclopedia

EncyclopediaPopup::EncyclopediaPopup() : ButtonLayer(encyclopediaButtons()) {
    eng::log("EncyclopediaPopup::EncyclopediaPopup()");
}

EncyclopediaPopup::~EncyclopediaPopup() {
    eng::log("EncyclopediaPopup::~EncyclopediaPopup()");
}

eng::RefPtr<EncyclopediaPopup> EncyclopediaPopup::create(EncyclopediaPopupDelegate* delegate) {
    eng::log("EncyclopediaPopup::create()");
    eng::RefPtr<EncyclopediaPopup> popup = eng::makeRef<EncyclopediaPopup>();
    popup->init(delegate);
    return popup;
}

void EncyclopediaPopup::init(EncyclopediaPopupDelegate* delegate) {
    eng::log("EncyclopediaPopup::init");
    delegate_ = delegate;
    initData();
    initBG();
    initItem();
    initLabel();
    initButton();
    setMaketState();
    setTouchEnabled(true, kTouchPriority, true);
}

void EncyclopediaPopup::initData() {
    eng::log("EncyclopediaPopup::initData()");
    const EncyclopediaTemplate* row = encyclopedia::rowOfLevel(ex_pUserGameInfo->ui.meeqlv);
    // Without a row items_ stays all null, and initItem then adds no item pictures or names.
    if (!row) {
        return;
    }
    const auto numbers = encyclopedia::setItems(*row, ex_pUserGameInfo->ui.mhn);
    for (size_t piece = 0; piece < numbers.size(); ++piece) {
        items_[piece] = ex_pTemplateData->find<ItemTemplate>(numbers[piece]);
        // The first number that has no item ends the loop, so that piece and all later ones, the
        // reward included, stay null. The code that reads items_ must test each entry.
        if (!items_[piece]) {
            break;
        }
    }
}

void EncyclopediaPopup::initBG() {
    eng::log("EncyclopediaPopup::initBG()");
    popups::addBackdrop(*this, {400, 240}, ui::kCenter, 8, 5);
    ui::addSprite(*this, "Etc/encyclopedia_bg.png", {.at = {400, 240}});
}

// The silhouette and the picture of a piece lie at nearly the same place and are both created
// here; setMaketState later shows one and hides the other. The layers rise from the made mark (1)
// over the silhouette (2) to the picture and the name (3).
void EncyclopediaPopup::initItem() {
    eng::log("EncyclopediaPopup::initItem()");
    for (int piece = 0; piece < encyclopedia::kPieces; ++piece) {
        madeMarks_[piece] = ui::addSprite(*this, "Etc/encyclopedia_complate.png",
                                          {.at = kMarkAt[piece], .anchor = ui::kTopLeft, .z = 1});
        const ItemTemplate* item = items_[piece];
        if (!item) {
            continue;
        }
        // The silhouette's file is found by item number, so item 12 uses Item/e12_b.png, whereas
        // the picture's path comes from the item's row.
        silhouettes_[piece] = ui::addSprite(*this, support::formatText("Item/e%d_b.png", item->itemno),
                                            {.at = kSilhouetteAt[piece], .anchor = ui::kTopLeft, .z = 2});
        images_[piece] = ui::addSprite(*this, item->imgpath, {.at = kImageAt[piece], .anchor = ui::kTopLeft, .z = 3});
        names_[piece] = ui::addLabel(*this, item->name, {.at = kNameAt[piece], .size = 13, .z = 3});
    }
    rewardMark_ =
        ui::addSprite(*this, "Etc/encyclopedia_reward.png", {.at = {155, 283}, .anchor = ui::kTopLeft, .z = 1});
    // The reward has neither silhouette nor name, and setMaketState's loop ends at piece 5, so its
    // picture is not hidden there.
    if (const ItemTemplate* reward = items_[encyclopedia::kPieces]) {
        images_[encyclopedia::kPieces] =
            ui::addSprite(*this, reward->imgpath, {.at = {145, 305}, .anchor = ui::kTopLeft, .z = 2});
    }
}

void EncyclopediaPopup::initLabel() {
    const int level = ex_pUserGameInfo->ui.meeqlv;
    ui::addLabel(*this, support::formatText(text("encyclopediapopup_000"), level),
                 {.at = {330, 60}, .size = 20, .anchor = ui::kTopLeft, .align = eng::TextAlignment::Left});
    // next is null only when the table gives no row at all; the label then shows level 0.
    const EncyclopediaTemplate* next = encyclopedia::nextRowOfLevel(level);
    nextLevel_ = ui::addLabel(*this, support::formatText(text("encyclopediapopup_001"), next ? next->equiplv : 0),
                              {.at = {240, 295},
                               .size = 16,
                               .anchor = ui::kTopLeft,
                               .align = eng::TextAlignment::Left,
                               .color = {240, 200, 0}});
    ui::addLabel(*this, text("encyclopediapopup_002"),
                 {.at = {240, 345}, .size = 16, .anchor = ui::kTopLeft, .align = eng::TextAlignment::Left});
}

void EncyclopediaPopup::initButton() {
    ButtonSet::Button* reward =
        buttons_.add("Common/common_button.png", {.at = {625, 330}, .z = 5, .tag = kRewardTag, .sound = ""},
                     [this](int tag) { onButtonTouchedReward(tag); });
    // The label is placed by the button's sprite, so it exists only if the button does;
    // setMaketState tests buttonLabel_ for that reason.
    if (reward) {
        buttonLabel_ = popups::addButtonLabel(*this, *reward->sprite(), 17);
        reorderChild(buttonLabel_, 6);  // over the button
        buttonLabel_->setString(text("common_079"));
    }
    buttons_.add("Common/common_close_button.png", {.at = {715, 70}, .z = 5, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { onButtonTouchedX(tag); });
}

// Reads the record afresh and only changes nodes that already exist, so it can be called again
// after the record has changed.
void EncyclopediaPopup::setMaketState() {
    eng::log("EncyclopediaPopup::setMaketState()");
    const xMakeEncyclopedia* record = encyclopedia::playerRecord(ex_pUserGameInfo->ui.meeqlv);
    if (!record) {
        return;
    }
    const auto made = encyclopedia::madePieces(*record);
    // A made piece shows its mark and its picture with a white name; a missing one shows its
    // silhouette with a grey name. Each pointer is tested because a piece without an item has no
    // silhouette, picture or name.
    for (int piece = 0; piece < encyclopedia::kPieces; ++piece) {
        if (madeMarks_[piece]) {
            madeMarks_[piece]->setVisible(made[piece]);
        }
        if (images_[piece]) {
            images_[piece]->setVisible(made[piece]);
        }
        if (silhouettes_[piece]) {
            silhouettes_[piece]->setVisible(!made[piece]);
        }
        if (names_[piece]) {
            names_[piece]->setColor(made[piece] ? kMadeColor : kMissingColor);
        }
    }
    // The caption depends on the same test, rst equal to 1, that onButtonTouchedReward uses to
    // choose its action. The two must change together, or the button would promise something other
    // than it does.
    if (buttonLabel_) {
        buttonLabel_->setString(text(record->rst == 1 ? "common_079" : "encyclopediapopup_003"));
    }
}

void EncyclopediaPopup::onButtonTouchedReward(int /*tag*/) {
    setPlayEffect("basic_button");
    setTouchEnabled(false);
    // The record is read at the moment of the touch, so its present state decides, not the one at
    // opening. A missing record takes the closing path below.
    const xMakeEncyclopedia* record = encyclopedia::playerRecord(ex_pUserGameInfo->ui.meeqlv);
    if (record && record->rst == 1) {
        if (delegate_) {
            delegate_->popupEncyclopediaReward(this);
        }
        return;
    }
    // Set before the delegate is called, so that the delegate can already read isClosing() inside
    // popupEncyclopediaClose. The X button leaves it false, which is how the two kinds of close
    // are told apart.
    closing_ = true;
    if (delegate_) {
        delegate_->popupEncyclopediaClose(this);
    }
}

void EncyclopediaPopup::onButtonTouchedX(int /*tag*/) {
    setPlayEffect("basic_button");
    setTouchEnabled(false);
    if (delegate_) {
        delegate_->popupEncyclopediaClose(this);
    }
}
