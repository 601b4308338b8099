/*
 * Makes rows of an icon and an amount that rise from a stored point and fade. Each create() runs
 * the shared build(), which adds every piece transparent, and returns null if a sheet is missing.
 * The setters fill the pieces; startAnimation then places them through the subclass and starts
 * each row that takes part. The icon of row 1 alone ends the run, clearing the flag and telling
 * the delegate. Rows count from 1, while the arrays count from 0 and those for pictures begin at
 * row 3.
 */
#include "Common/widgets/XBaseTakeIconLabelLayer.h"

#include <string>

#include "Common/ScreenMetrics.h"
#include "engine/Actions.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

// The atlas maps characters to cells from here on, so type 3 is drawn by the string "d" and type
// 15 by "p".
constexpr char kFirstIcon = 'a';
constexpr int kIconTypes = 16;
constexpr const char* kStartKey = "takeIconStart";
// Rows of the small layer stand this far apart, pairs of the large one this far.
constexpr float kSmallRowGap = 30;
constexpr float kLargePairGap = 45;

// Distances are multiplied by this ratio, whereas pieces are scaled by ex_fScale alone.
float unit() {
    return ex_fScale / ex_fScaleFactor;
}

int cellSize(int cell) {
    // The cast drops the fraction: a cell of 50 gives 25 at a factor of 2, and one of 14 gives 3
    // at a factor of 4.
    return static_cast<int>(static_cast<float>(cell) / ex_fScaleFactor);
}

// A transparent piece at the window scale, anchored as given.
template <typename T>
void prepare(const eng::RefPtr<T>& piece, eng::Node& parent, eng::Vec2 anchor) {
    piece->setAnchorPoint(anchor);
    // Stays at 0 until startRow raises it, so pieces can be filled and placed without being seen.
    piece->setOpacity(0);
    piece->setScale(ex_fScale);
    parent.addChild(piece);
}

}  // namespace

// Must run after construction, as both create() methods do: rowCount() is virtual, and inside this
// class's constructor it would give 2 instead of the small layer's 4.
bool XBaseTakeIconLabelBase::build(std::string_view sheet, int cell, int iconType1, int iconType2) {
    for (auto& icon : icons_) {
        // The "h" stands until a type from 0 to 15 replaces it.
        icon = eng::LabelAtlas::create("h", sheet, cellSize(cell), cellSize(cell), kFirstIcon);
        if (!icon) {
            return false;
        }
        // Icons hang by their right edge and amounts by their left, so one shared point puts the
        // icon to its left and the amount to its right.
        prepare(icon, *this, {1, 0.5f});
    }
    for (int row = 0; row < rowCount(); ++row) {
        numbers_[row] = eng::LabelAtlas::create(".5000", "Dungeon/combat_number.png", cellSize(14), cellSize(16), '.');
        if (!numbers_[row]) {
            return false;
        }
        prepare(numbers_[row], *this, {0, 0.5f});
    }
    setIconType(iconType1);
    // Stored directly because setIconType2 ignores negative types, while here -1 is a valid way to
    // leave the second pair out.
    iconType2_ = iconType2;
    if (iconType2 >= 0 && iconType2 < kIconTypes) {
        icons_[1]->setString(std::string(1, static_cast<char>(kFirstIcon + iconType2)));
    }
    return true;
}

// Null for rows 3 and 4, which have no sheet icon.
eng::LabelAtlas* XBaseTakeIconLabelBase::icon(int row) const {
    return row >= 1 && row <= 2 ? icons_[row - 1].get() : nullptr;
}

eng::LabelAtlas* XBaseTakeIconLabelBase::number(int row) const {
    return row >= 1 && row <= rowCount() ? numbers_[row - 1].get() : nullptr;
}

void XBaseTakeIconLabelBase::setIconType(int type) {
    // The type is kept even when no cell matches: after 20, iconType1() returns 20 while the icon
    // still shows its former cell.
    iconType1_ = type;
    if (type >= 0 && type < kIconTypes && icons_[0]) {
        icons_[0]->setString(std::string(1, static_cast<char>(kFirstIcon + type)));
    }
}

// Once the second pair has a type of 0 or more, this setter can change it but not take the pair
// out again.
void XBaseTakeIconLabelBase::setIconType2(int type) {
    if (type < 0) {
        return;
    }
    iconType2_ = type;
    if (type < kIconTypes && icons_[1]) {
        icons_[1]->setString(std::string(1, static_cast<char>(kFirstIcon + type)));
    }
}

void XBaseTakeIconLabelBase::setLabel(std::string_view text) {
    if (numbers_[0]) {
        numbers_[0]->setString(text);
    }
}

void XBaseTakeIconLabelBase::setLabel2(std::string_view text) {
    if (numbers_[1]) {
        numbers_[1]->setString(text);
    }
}

void XBaseTakeIconLabelBase::setIconPosition(eng::Vec2 position) {
    position_ = position;
    placePieces();
}

std::vector<eng::Node*> XBaseTakeIconLabelBase::rowPieces(int row) const {
    return {icon(row), number(row)};
}

void XBaseTakeIconLabelBase::stopBeforeDelay() {
    for (eng::Node* piece : rowPieces(1)) {
        if (piece) {
            piece->stopAllActions();
        }
    }
}

void XBaseTakeIconLabelBase::startAnimationDelay(float seconds) {
    // Set already for the waiting time, so owners see the layer as busy from this call on.
    animating_ = true;
    // Stopping row 1 also drops the end callback of an earlier run, which would otherwise clear
    // animating_ and tell the delegate during the wait.
    stopBeforeDelay();
    scheduleOnce(
        kStartKey, [this](float) { startAnimation(); }, seconds);
}

void XBaseTakeIconLabelBase::startAnimation() {
    animating_ = true;
    // An earlier run has moved the pieces upward; without placing them again each run would start
    // higher than the last.
    placePieces();
    startRow(1, true);
    for (int row = 2; row <= rowCount(); ++row) {
        if (rowTakesPart(row)) {
            startRow(row, false);
        }
    }
}

// Each piece rises 50 units in 0.5 s, waits 0.1 s and fades in 0.1 s, so a run lasts 0.7 s.
void XBaseTakeIconLabelBase::startRow(int row, bool endsAnimation) {
    const float rise = 50 * unit();
    for (eng::Node* piece : rowPieces(row)) {
        if (!piece) {
            continue;
        }
        // A restart in mid-run would otherwise add a second rise to the one still going. The
        // opacity is reset because the last fade left it at 0.
        piece->stopAllActions();
        piece->setOpacity(255);
        std::vector<eng::RefPtr<eng::Action>> steps = {eng::MoveBy::create(0.5, {0, rise}), eng::DelayTime::create(0.1),
                                                       eng::FadeOut::create(0.1)};
        // The first row's icon ends the animation.
        if (endsAnimation && piece == rowPieces(row).front()) {
            // The flag is cleared before the delegate hears of it, so a delegate that starts the
            // next run from its callback keeps animating_ true.
            steps.push_back(eng::CallFunc::create([this] {
                animating_ = false;
                tellDelegate();
            }));
        }
        piece->runAction(eng::Sequence::create(std::move(steps)));
    }
}

eng::RefPtr<XBaseTakeIconLabelLayer> XBaseTakeIconLabelLayer::create(XBaseTakeIconLabelLayerDelegate* delegate,
                                                                     int iconType1, int iconType2) {
    auto layer = eng::makeRef<XBaseTakeIconLabelLayer>(delegate);
    if (!layer->build("Common/common_icon.png", 50, iconType1, iconType2)) {
        return nullptr;
    }
    return layer;
}

void XBaseTakeIconLabelLayer::placePieces() {
    const eng::Vec2 second = position_ + eng::Vec2{0, kLargePairGap * unit()};
    icons_[0]->setPosition(position_);
    numbers_[0]->setPosition(position_);
    icons_[1]->setPosition(second);
    numbers_[1]->setPosition(second);
}

void XBaseTakeIconLabelLayer::tellDelegate() {
    if (delegate_) {
        delegate_->endTakeIconLabelAnimation(this);
    }
}

eng::RefPtr<XBaseSmallTakeIconLabelLayer> XBaseSmallTakeIconLabelLayer::create(
    XBaseSmallTakeIconLabelLayerDelegate* delegate, int iconType1, int iconType2) {
    auto layer = eng::makeRef<XBaseSmallTakeIconLabelLayer>(delegate);
    if (!layer->build("Common/common_icon_small.png", 30, iconType1, iconType2)) {
        return nullptr;
    }
    // Rows 3 and 4 get empty sprites with the anchors of an icon and an amount, so they line up
    // with the rows above.
    for (int i = 0; i < 2; ++i) {
        layer->pictures_[i] = eng::Sprite::create();
        prepare(layer->pictures_[i], *layer, {1, 0.5f});
        layer->textPictures_[i] = eng::Sprite::create();
        prepare(layer->textPictures_[i], *layer, {0, 0.5f});
    }
    return layer;
}

void XBaseSmallTakeIconLabelLayer::setIconType3(int type) {
    setRowPicture(3, type);
}

void XBaseSmallTakeIconLabelLayer::setIconType4(int type) {
    setRowPicture(4, type);
}

// Takes row 3 or 4 only. The type is stored whether or not a picture matches, and rowTakesPart
// goes by it, so a negative type takes the row out of the next run.
void XBaseSmallTakeIconLabelLayer::setRowPicture(int row, int type) {
    iconTypes34_[row - 3] = type;
    eng::Sprite& picture = *pictures_[row - 3];
    const float s = ex_fScale;
    // If the image cannot be loaded, the former picture keeps its own anchor and scale.
    const auto show = [&](std::string_view path, eng::Vec2 anchor, float scale) {
        if (picture.setTexture(path)) {
            picture.setAnchorPoint(anchor);
            picture.setScale(scale);
        }
    };
    if (type >= 12 && type <= 15) {
        // Always the thirteenth of the sheet's sixteen cells.
        if (picture.setTexture("Common/common_icon_small.png")) {
            // Read after the texture is set, when the size is that of the whole sheet. At a width
            // of 480 a cell is 30 wide and the cut starts at 360.
            const eng::Size sheet = picture.contentSize();
            const float cell = sheet.width / 16;
            picture.setTextureRect({{cell * 12, 0}, {cell, sheet.height}});
            picture.setAnchorPoint({1, 0.5f});
            picture.setScale(s);
            picture.setVisible(true);
        }
    } else if (type == 20) {
        show("Common/common_spritstone.png", {1, 0.5f}, 0.5f * s);
    } else if (type >= 21 && type <= 25) {
        // Types 21 to 25 load images 0 to 4. The anchor of 1.2 shifts the picture left by a
        // further fifth of its width.
        show(support::formatText("Hero/dragon_stone_%d.png", type - 21), {1.2f, 0.5f}, 0.35f * s);
    } else if (type >= 31 && type <= 35) {
        // Type 31 gives r20076 and type 35 gives r20080.
        show(support::formatText("Item/r%d_i.png", 20076 + type - 31), {1, 0.5f}, s);
    } else if (type == 36) {
        show("Item/r20156_i.png", {1, 0.5f}, s);
    }
}

void XBaseSmallTakeIconLabelLayer::setLabel3(std::string_view text) {
    setRowLabel(3, text);
}

void XBaseSmallTakeIconLabelLayer::setLabel4(std::string_view text) {
    setRowLabel(4, text);
}

void XBaseSmallTakeIconLabelLayer::setRowLabel(int row, std::string_view text) {
    numbers_[row - 1]->setString(text);
    numbers_[row - 1]->setVisible(true);
    // Amount and text picture share one place, and the last setter called decides which shows.
    // Visibility makes the choice, since startRow sets the opacity of both to 255.
    textPictures_[row - 3]->setVisible(false);
}

void XBaseSmallTakeIconLabelLayer::setSpriteLabel3(std::string_view image) {
    setRowTextPicture(3, image);
}

void XBaseSmallTakeIconLabelLayer::setSpriteLabel4(std::string_view image) {
    setRowTextPicture(4, image);
}

void XBaseSmallTakeIconLabelLayer::setRowTextPicture(int row, std::string_view image) {
    eng::Sprite& picture = *textPictures_[row - 3];
    if (picture.setTexture(image)) {
        picture.setAnchorPoint({0, 0.5f});
    }
    picture.setVisible(true);
    numbers_[row - 1]->setVisible(false);
}

std::vector<eng::Node*> XBaseSmallTakeIconLabelLayer::rowPieces(int row) const {
    if (row <= 2) {
        return XBaseTakeIconLabelBase::rowPieces(row);
    }
    // The picture, amount and sprite of these rows all exist once create() has succeeded, as do
    // the pieces of rows 1 and 2, so this class's loops need no null test.
    return {pictures_[row - 3].get(), numbers_[row - 1].get(), textPictures_[row - 3].get()};
}

bool XBaseSmallTakeIconLabelLayer::rowTakesPart(int row) const {
    // Valid from row 2 on; row 1 would index before the array, and startAnimation starts that row
    // without asking.
    return row == 2 ? iconType2_ >= 0 : iconTypes34_[row - 3] >= 0;
}

void XBaseSmallTakeIconLabelLayer::stopBeforeDelay() {
    // Covers all four rows, including any that ran last time but have since been taken out.
    for (int row = 1; row <= 4; ++row) {
        for (eng::Node* piece : rowPieces(row)) {
            piece->stopAllActions();
        }
    }
}

void XBaseSmallTakeIconLabelLayer::placePieces() {
    // Rows stack upward from the lowest shown row.
    int lowest = 2;
    // Row 4 decides first, whatever row 3 holds. With type 20 in row 4, that row stands at the
    // position itself and rows 3, 2 and 1 stand 30, 60 and 90 units above it.
    if (iconTypes34_[1] >= 1) {
        lowest = 4;
    } else if (iconTypes34_[0] >= 1) {
        lowest = 3;
    }
    for (int row = 1; row <= lowest; ++row) {
        const eng::Vec2 at = position_ + eng::Vec2{0, static_cast<float>(lowest - row) * kSmallRowGap * unit()};
        for (eng::Node* piece : rowPieces(row)) {
            piece->setPosition(at);
        }
    }
}

void XBaseSmallTakeIconLabelLayer::tellDelegate() {
    if (delegate_) {
        delegate_->endSmallTakeIconLabelAnimation(this);
    }
}
