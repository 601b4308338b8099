/*
 * Builds and runs a popup that turns one core and two recipe souls into a soul of the chosen kind.
 * create() hands out a popup only if initLoadData finds the recipe and its item rows; that method
 * also copies the held counts, builds the nodes and selects the centre. Touching a picture goes
 * through setSoulSelectRight, which rewrites the right-hand lines and decides whether the make
 * button shows. A make runs from makeButtonTouched through a short gathering movement to
 * madeAppearance, which spends the souls and passes the request to the parent screen. The parent's
 * setReady call then lets touches in again, and close() reports to the delegate one step later.
 * The flags ready_, moving_, closing_ and done_ keep these stages from overlapping.
 */
#include "building/soulshop/SixSoulAbsorberPopup.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/popups/XBaseProgressCircleLayer.h"
#include "building/soulshop/SixDegreeSummonSoulRootLayer.h"
#include "data/rules/Souls.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

// Layout position of the made soul, where the marker starts and the pieces gather.
constexpr eng::Vec2 kCentreAt{239, 238};
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr eng::Color3B kRed{190, 10, 10};
constexpr eng::Color3B kGold{240, 200, 0};
// The first line is a taller heading; the other three stand 19 apart, the height of their boxes
// (263, 282, 301).
constexpr std::array<eng::Vec2, 4> kLineAt{{{607, 191}, {604, 263}, {604, 282}, {604, 301}}};
// Opacity out of 255 for pictures of pieces the player does not hold.
constexpr std::uint8_t kDimmed = 80;
constexpr double kRingQuarterSeconds = 0.3;
// Used both for the movement of the pieces and for the wait before madeAppearance, so the two end
// together.
constexpr double kGatherSeconds = 0.2;

const xTemplateData& store() {
    return *ex_pTemplateData;
}
const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}
const std::string& attributeName(int32_t type) {
    return text(attributeNameKey(type));
}

// Each step adds a relative quarter turn, so repeating it gives a steady spin of one full turn in
// 4 x 0.3 = 1.2 seconds. A null ring is passed over, so the result of addSprite can be handed in
// directly.
void turnForever(eng::Sprite* ring) {
    if (ring != nullptr) {
        ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(kRingQuarterSeconds, -90)));
    }
}

}  // namespace

// The end handler plays "start" again whenever the animation ends, which makes it loop. It reads
// rolling_ only when it runs, so it can be set up here, before buildCentre creates the node.
SixSoulAbsorberPopup::SixSoulAbsorberPopup()
    : ButtonLayer({.dragLimit = 15}), rollingEnds_([this](const std::string&) { rolling_->play("start"); }) {}

SixSoulAbsorberPopup::~SixSoulAbsorberPopup() = default;

eng::RefPtr<SixSoulAbsorberPopup> SixSoulAbsorberPopup::create(XBasePopupDelegate* delegate,
                                                               SixDegreeSummonSoulRootLayer* parent, int kind) {
    eng::RefPtr<SixSoulAbsorberPopup> popup = eng::makeRef<SixSoulAbsorberPopup>();
    return popup->initLoadData(delegate, parent, kind) ? popup : nullptr;
}

bool SixSoulAbsorberPopup::initLoadData(XBasePopupDelegate* delegate, SixDegreeSummonSoulRootLayer* parent, int kind) {
    // All three item rows are checked before anything is built. The rest of the class dereferences
    // its lookups of the kind and of both recipe souls without a test, so this check must cover
    // every row they use.
    const auto recipe = rules::sixSoulRecipe(kind);
    if (!recipe || store().find<ItemTemplate>(kind) == nullptr || store().find<ItemTemplate>((*recipe)[0]) == nullptr ||
        store().find<ItemTemplate>((*recipe)[1]) == nullptr) {
        return false;
    }
    setTouchEnabled(true, 0, true);
    delegate_ = delegate;
    parent_ = parent;
    kind_ = kind;
    recipe_ = *recipe;
    ready_ = true;
    done_ = false;
    // Both counts are taken once, when the popup opens, and the labels and texts are written from
    // these copies. They are not read again after the souls are given up.
    cores_ = rules::sixSoulCores(*ex_p6SummonSoulStatus, kind);
    held_ = rules::sixSoulIngredients(*ex_pUserGameInfo, kind);
    // build() has to come first: the two calls after it write into labels and move the marker that
    // it creates.
    build();
    setSoulSelectBottom();
    setSoulSelectRight(kCentreTag);
    return true;
}

// ---------------------------------------------------------------- building

void SixSoulAbsorberPopup::build() {
    if (eng::Sprite* dim =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        dim->setScale(dim->scaleX() * 8, dim->scaleY() * 4.8f);
    }
    ui::addSprite(*this, "Building/soul_6soul_make_popup_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    buildCentre();
    const ItemTemplate& kindRow = *store().find<ItemTemplate>(kind_);
    Ingredient& core = pieces_[0];
    core.at = {238, 85};
    const std::string picture = support::formatText("Item/soul_%d_%d.png", kindRow.soultype1, kindRow.soultype2);
    core.background =
        ui::addSprite(*this, support::formatText("Item/soul_bg_%d.png", kindRow.souldegree), {.at = core.at, .z = 2});
    // The picture is itself a button, and its sprite is kept as the piece's soul, so dimming,
    // moving or hiding the piece acts on the button's own image. The core gets no ring, plate or
    // level, and those pointers stay null.
    if (ButtonSet::Button* button =
            buttons_.add(picture, {.at = core.at, .z = 3, .tag = kCoreTag, .looks = 1, .sound = ""},
                         [this](int tag) { pictureTouched(tag); })) {
        core.soul = button->sprite();
    }
    core.count = ui::addLabel(*this, support::formatText("%d / 1", cores_), {.at = {236, 148}, .size = 15, .z = 4});
    if (cores_ <= 0) {
        nodes::setAlpha(core.background, kDimmed);
        nodes::setAlpha(core.soul, kDimmed);
    }
    // Recipe entry 0 becomes pieces_[1] and entry 1 becomes pieces_[2], because the core takes
    // slot 0. setSoulSelectRight relies on this order.
    buildIngredient(pieces_[1], *store().find<ItemTemplate>(recipe_[0]), kFirstSoulTag, held_.count[0], held_.chosen[0],
                    {56, 214}, {87, 295});
    buildIngredient(pieces_[2], *store().find<ItemTemplate>(recipe_[1]), kSecondSoulTag, held_.count[1],
                    held_.chosen[1], {355, 214}, {385, 293});
    name_ = ui::addLabel(*this, kindRow.name, {.at = {240, 347}, .size = 18, .box = {420, 24}, .color = kGold, .z = 2});
    attributes_ = ui::addLabel(*this, "", {.at = {240, 369}, .size = 14, .box = {420, 84}, .z = 2});
    ui::addLabel(*this, text("sixsoulabsorber_000"),
                 {.at = {605, 93}, .size = 19, .box = {260, 26}, .color = kGold, .z = 2});
    // The texts start empty; setSoulSelectRight fills them according to the selection.
    for (size_t k = 0; k < lines_.size(); ++k) {
        lines_[k] = ui::addLabel(
            *this, "",
            {.at = kLineAt[k], .size = k == 0 ? 16.0f : 14.0f, .box = {260, k == 0 ? 60.0f : 19.0f}, .z = 2});
    }
    marker_ = ui::addSprite(*this, "Hero/soul_soul_select.png", {.at = kCentreAt, .z = 6});
    // The make and done buttons share one position, so only one of them may be visible at a time.
    // The caption is a child of the button's sprite and is placed at the middle of it in the
    // sprite's own coordinates.
    const auto addButton = [this](int tag, const char* label, auto handler) {
        ButtonSet::Button* button =
            buttons_.add("Common/common_button.png", {.at = {607, 373}, .z = 3, .tag = tag, .sound = ""}, handler);
        if (button != nullptr) {
            const eng::Size size = button->sprite()->contentSize();
            ui::addLabel(*button->sprite(), text(label),
                         {.at = {size.width / 2, size.height / 2}, .size = 17, .local = true});
        }
        return button;
    };
    addButton(kMakeTag, "sixsoulabsorber_001", [this](int tag) { makeButtonTouched(tag); });
    // Hidden until madeAppearance swaps it in for the make button.
    nodes::show(addButton(kDoneTag, "common_000", [this](int tag) { closeButtonTouched(tag); }), false);
    buttons_.add("Common/common_close_button.png",
                 {.at = {730, 60}, .anchor = ui::kTopLeft, .z = 3, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
    // Added at 50, above everything else here, whose highest order is 6.
    busy_ = XBaseProgressCircleLayer::create({400, 240});
    addChild(busy_, 50);
}

void SixSoulAbsorberPopup::buildCentre() {
    const ItemTemplate& row = *store().find<ItemTemplate>(kind_);
    ui::addSprite(*this, "Item/soul_bg_6.png", {.at = kCentreAt, .z = 2});
    buttons_.add(support::formatText("Item/soul_%d_%d.png", row.soultype1, row.soultype2),
                 {.at = kCentreAt, .z = 3, .tag = kCentreTag, .looks = 1, .sound = ""},
                 [this](int tag) { pictureTouched(tag); });
    turnForever(ui::addSprite(*this, "Item/soul_rt_6.png", {.at = kCentreAt, .z = 4}));
    // Created hidden and not yet playing; madeAppearance shows and starts it.
    rolling_ = ui::addAnimation(*this, "UIAnimation/rolling_3.sam", &rollingEnds_,
                                {.at = kCentreAt, .z = 5, .scale = 1.8f}, {.visible = false});
}

// Builds one recipe soul. A held soul gets a turning ring and a plate with its level; one that is
// not held gets a still ring and dimmed pictures, and its plate and level stay null.
void SixSoulAbsorberPopup::buildIngredient(Ingredient& piece, const ItemTemplate& row, int tag, int held,
                                           int32_t chosen, eng::Vec2 levelAt, eng::Vec2 countAt) {
    piece.at = tag == kFirstSoulTag ? eng::Vec2{85, 239} : eng::Vec2{389, 237};
    piece.background =
        ui::addSprite(*this, support::formatText("Item/soul_bg_%d.png", row.souldegree), {.at = piece.at, .z = 2});
    if (ButtonSet::Button* button = buttons_.add(
            support::formatText("Item/soul_%d_%d.png", row.soultype1, row.soultype2),
            {.at = piece.at, .z = 3, .tag = tag, .looks = 1, .sound = ""}, [this](int t) { pictureTouched(t); })) {
        piece.soul = button->sprite();
    }
    piece.ring =
        ui::addSprite(*this, support::formatText("Item/soul_rt_%d.png", row.souldegree), {.at = piece.at, .z = 4});
    piece.count = ui::addLabel(*this, support::formatText("%d / 1", held), {.at = countAt, .size = 15, .z = 4});
    if (held > 0) {
        turnForever(piece.ring);
        piece.plate = ui::addSprite(*this, "Hero/inventory_hero_dipose.png", {.at = levelAt, .z = 5});
        const xOwnItem* soul = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(chosen);
        // The level belongs to the particular soul chosen to be spent, not to the item kind. If
        // that soul cannot be found among the owned items, 1 is shown.
        piece.level = ui::addLabel(*this, support::formatText("%d", soul ? rules::soulLevel(store(), *soul) : 1),
                                   {.at = levelAt, .size = 12, .box = {26, 16}, .z = 6});
    } else {
        for (eng::Sprite* image : {piece.background, piece.soul, piece.ring}) {
            nodes::setAlpha(image, kDimmed);
        }
    }
}

// ---------------------------------------------------------------- the texts

void SixSoulAbsorberPopup::setSoulSelectBottom() {
    // Shows the value of each attribute after one increment: an initial 100 with an increment of
    // 20 reads "+120". A second type of 0 means the soul has one attribute, so the second line is
    // left out. The two blank lines at the start push the values down inside the box.
    const ItemTemplate& row = *store().find<ItemTemplate>(kind_);
    attributes_->setString(
        row.soultype2 == 0
            ? support::formatText(" \n \n%s+%d", attributeName(row.soultype1), row.soulinit1 + row.soulincrement1)
            : support::formatText(" \n \n%s+%d\n%s+%d", attributeName(row.soultype1),
                                  row.soulinit1 + row.soulincrement1, attributeName(row.soultype2),
                                  row.soulinit2 + row.soulincrement2));
}

void SixSoulAbsorberPopup::setLine(int row, const std::string& line, eng::Color3B colour) {
    eng::Label* label = lines_[static_cast<size_t>(row)];
    label->setString(line);
    label->setColor(colour);
}

// Selects a picture and rewrites the right-hand side for it. The tag must lie between kCentreTag
// and kSecondSoulTag, since it is turned into array indexes without a check. For example, tag 302
// gives index 2, which reads pieces_[1], held_.count[0] and recipe_[0].
void SixSoulAbsorberPopup::setSoulSelectRight(int tag) {
    selection_ = tag;
    const int index = tag - kCentreTag;  // 0 the centre, 1 the core, 2 and 3 the souls
    if (marker_ != nullptr) {
        marker_->setPosition(getWindowPoint(index == 0 ? kCentreAt : pieces_[static_cast<size_t>(index - 1)].at));
    }
    const std::string& kindName = store().find<ItemTemplate>(kind_)->name;
    const auto nameOf = [](int32_t itemNo) -> const std::string& { return store().find<ItemTemplate>(itemNo)->name; };
    bool makeShown = false;
    if (index == 0) {
        // With everything held, the lines preview the result: the experience comes from the two
        // chosen souls, and the level is worked out from that experience at the six-soul grade.
        // Otherwise they list all three needs with the counts held, such as "0 / 1".
        if (rules::sixSoulMakePossible(*ex_p6SummonSoulStatus, kind_, held_)) {
            const int64_t exp = rules::sixSoulMadeExp(*ex_pUserGameInfo, store(), kind_, held_.chosen);
            setLine(0, text("sixsoulabsorber_002"), kWhite);
            setLine(1, text("sixsoulabsorber_003"), kGold);
            setLine(2, support::formatText(text("sixsoulabsorber_004"), exp), kGold);
            setLine(
                3,
                support::formatText(text("sixsoulabsorber_005"), rules::soulLevel(store(), rules::kSixSoulGrade, exp)),
                kGold);
            makeShown = true;
        } else {
            setLine(0, text("sixsoulabsorber_006"), kRed);
            setLine(1, support::formatText("%s     %d / 1", kindName, cores_), kWhite);
            setLine(2, support::formatText("%s     %d / 1", nameOf(recipe_[0]), held_.count[0]), kWhite);
            setLine(3, support::formatText("%s     %d / 1", nameOf(recipe_[1]), held_.count[1]), kWhite);
        }
    } else {
        const bool core = index == 1;
        const int32_t count = core ? cores_ : held_.count[static_cast<size_t>(index - 2)];
        const std::string& name = core ? kindName : nameOf(recipe_[static_cast<size_t>(index - 2)]);
        setLine(0, support::formatText("%s  %d / 1", name, count), count > 0 ? kWhite : kRed);
        // A held piece gets the same text whether it is the core or a soul; a missing one gets a
        // text of its own for each case.
        setLine(1,
                text(count > 0 ? "sixsoulabsorber_011"
                     : core    ? "sixsoulabsorber_007"
                               : "sixsoulabsorber_008"),
                kWhite);
        setLine(2, "", kWhite);
        setLine(3, "", kWhite);
    }
    // The button is set on every selection, so choosing a side picture hides it even when the make
    // is possible. Returning to the centre brings it back.
    nodes::show(buttons_.find(kMakeTag), makeShown);
}

// ---------------------------------------------------------------- touches

void SixSoulAbsorberPopup::pictureTouched(int tag) {
    // After a make the selection is frozen; otherwise a touch would overwrite the result lines and
    // bring back the marker's old meaning. The four picture tags run on from one another, so the
    // range test admits just those.
    if (done_ || tag < kCentreTag || tag > kSecondSoulTag) {
        return;
    }
    setPlayEffect("item_click");
    setSoulSelectRight(tag);
}

void SixSoulAbsorberPopup::makeButtonTouched(int /*tag*/) {
    // The button shows only when everything is held; the check stands again so no request goes without a soul.
    if (done_ || selection_ != kCentreTag || !rules::sixSoulMakePossible(*ex_p6SummonSoulStatus, kind_, held_)) {
        return;
    }
    setPlayEffect("basic_button");
    // Makes acceptsTouches() refuse input until madeAppearance clears it, so the popup cannot be
    // closed by touch while the pieces travel.
    moving_ = true;
    const eng::Vec2 to = getWindowPoint(kCentreAt);
    // Only the pictures travel. The counts, plates and levels stay where they are until
    // madeAppearance hides them. The null test is needed because the core has no ring.
    for (const Ingredient& piece : pieces_) {
        for (eng::Sprite* image : {piece.background, piece.soul, piece.ring}) {
            if (image != nullptr) {
                image->runAction(eng::MoveTo::create(kGatherSeconds, to));
            }
        }
    }
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kGatherSeconds), eng::CallFunc::create([this] { madeAppearance(); })}));
}

// Switches the popup to its finished look and then sends the make. The look changes at once,
// without waiting for the answer, while touches stay blocked until setReady.
void SixSoulAbsorberPopup::madeAppearance() {
    moving_ = false;
    nodes::show(marker_, false);
    for (const Ingredient& piece : pieces_) {
        for (eng::Node* node : std::initializer_list<eng::Node*>{piece.background, piece.soul, piece.ring, piece.plate,
                                                                 piece.level, piece.count}) {
            nodes::show(node, false);
        }
    }
    rolling_->setVisible(true);
    rolling_->play("start");
    nodes::show(buttons_.find(kMakeTag), false);
    nodes::show(buttons_.find(kDoneTag), true);
    setLine(0, text("sixsoulabsorber_009"), kGold);
    setLine(1, text("sixsoulabsorber_010"), kGold);
    setLine(2, "", kWhite);
    setLine(3, "", kWhite);
    done_ = true;
    // The souls are given up before the request; a refused make restarts the client, which reads them again.
    ready_ = false;
    busy_->startProgressAnimation();
    // The flags and the indicator are set before this and before postMake, so an answer that
    // called setReady straight away would not be overwritten. held_ is the popup's own copy and
    // still names the two souls for the request.
    rules::giveUpSixSoulIngredients(*ex_pUserGameInfo, held_.chosen);
    if (parent_ != nullptr) {
        parent_->postMake(kind_, held_.chosen[0], held_.chosen[1]);
    }
}

// Lifts only the ready_ block. Touches resume once the indicator has also stopped spinning, which
// isBusy() reports.
void SixSoulAbsorberPopup::setReady() {
    ready_ = true;
    busy_->stopAtQuarterTurn();
}

bool SixSoulAbsorberPopup::isBusy() const {
    return busy_ && busy_->isSpinning();
}

// Four separate reasons to refuse input: an unanswered make, a spinning indicator, pieces on the
// move, and a close already under way.
bool SixSoulAbsorberPopup::acceptsTouches() const {
    return ready_ && !isBusy() && !moving_ && !closing_;
}

void SixSoulAbsorberPopup::closeButtonTouched(int /*tag*/) {
    // Tested here as well because the method is public and can be called without a touch. It
    // serves both the close and the done button.
    if (!acceptsTouches()) {
        return;
    }
    setPlayEffect("basic_button");
    close();
}

void SixSoulAbsorberPopup::close() {
    // Never reset: once closing has begun the popup takes no more input, so a second touch cannot
    // notify the delegate twice.
    closing_ = true;
    // One step, then the opener hears of it and removes the popup.
    runAction(eng::Sequence::create({eng::DelayTime::create(0), eng::CallFunc::create([this] {
                                         detachTouch();
                                         // The delegate may drop the last outside reference during
                                         // endClosePop. This one keeps the popup alive until the
                                         // callback has returned.
                                         eng::RefPtr<SixSoulAbsorberPopup> self(this);
                                         if (delegate_) {
                                             delegate_->endClosePop(this, {});
                                         }
                                     })}));
}
