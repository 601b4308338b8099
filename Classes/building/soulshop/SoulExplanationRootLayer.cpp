/*
 * Shows the souls of one grade as cards in a sideways list, with a column of grade tabs and a help
 * button. scene() builds the layer and initLoadData() fills it in a fixed order: the cards are
 * read first, because the list is sized from them, and grade_ is set before the tabs, which mark
 * the current one. Switching grade does not refill the list; a tab replaces the whole scene with a
 * new one for its grade. A tab's tag is its grade plus 2, and initTabs() and tabTouched() both
 * rely on that offset.
 */
#include "building/soulshop/SoulExplanationRootLayer.h"

#include <array>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Size kListSize{478, 237};
constexpr eng::Vec2 kListTopLeft{148, 170};
constexpr eng::Color3B kNoteColor{240, 200, 0};
// Both sets are indexed by grade minus 1 and laid out for their own number of tabs: grade 1 sits
// at y 142 among four tabs and at y 92 among five.
constexpr std::array<eng::Vec2, 4> kFourTabs{{{665, 142}, {670, 208}, {670, 277}, {665, 345}}};
constexpr std::array<eng::Vec2, 5> kFiveTabs{{{660, 92}, {665, 158}, {670, 227}, {665, 295}, {660, 364}}};

}  // namespace

eng::RefPtr<eng::Scene> SoulExplanationRootLayer::scene(const scenes::SoulExplanation& args) {
    eng::RefPtr<SoulExplanationRootLayer> layer = eng::makeRef<SoulExplanationRootLayer>();
    return layer->initLoadData(args.grade) ? sceneWith(layer) : nullptr;
}

SoulExplanationRootLayer::SoulExplanationRootLayer() = default;

// Cards stand 166 units apart up to three and 135 apart beyond that. Three cards have their
// centres at 77, 243 and 409; four have them at 77, 212, 347 and 482.
float SoulExplanationRootLayer::cardCentre(int i, int cards) {
    const float spacing = cards > 3 ? 135.0f : 166.0f;
    return 77.0f + static_cast<float>(i) * spacing;
}

bool SoulExplanationRootLayer::initLoadData(int grade) {
    if (!init(Scene::SoulExplanation)) {
        return false;
    }
    grade_ = grade;
    cards_ = rules::soulDataSetting(*ex_pTemplateData, *ex_pLanguageDic, grade);
    addSprite("Building/soul_shop_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .tag = kCloseTag});
    addSprite("Building/soul_explanation_label.png", {.at = {304, 112}, .anchor = ui::kTopLeft});
    addLabel(support::formatText(text("soulexplanationscene_001"), grade), {.at = {400, 142}, .size = 17, .z = 1});
    initList();
    initTabs();
    if (grade >= 5) {
        addLabel(
            support::formatText(text("soulexplanationscene_002"), ex_pTemplateData->setting().degree5soulsummonlevel),
            {.at = {400, 418}, .size = 16});
        addLabel(text("soulexplanationscene_003"), {.at = {400, 442}, .size = 16, .color = kNoteColor});
    }
    return true;
}

void SoulExplanationRootLayer::initList() {
    list_ = XBaseScrollLayerExt::scrollNode({{0, 0}, ui::windowSize(kListSize)});
    list_->setAnchorPoint(ui::kTopLeft);
    list_->setIgnoreAnchorPointForPosition(false);
    list_->setPosition(getWindowPoint(kListTopLeft));
    list_->setLockVertical(true);
    list_->setScrollIndicatorEnable(false);
    list_->setPickerScroll(true);
    list_->setScrollMoveDurationDivide(1);
    list_->setMinScrollSecond(0.8f);
    list_->setMaxScrollSecond(1.8f);
    list_->setMaxRubberScrollSecond(1.8f);
    list_->setRubberBandOffset(50);
    list_->setPickerScrollOffset(0);
    addChild(list_, 1);

    const auto count = static_cast<int>(cards_.size());
    // Half a card, 77 units, is kept after the last centre. Three cards give 409 + 77 = 486, a
    // little more than the list's 478, while a single card gives 154 and is widened to 478 below.
    // An empty list skips cardCentre(), which would otherwise be asked for card -1.
    const float width = count > 0 ? cardCentre(count - 1, count) + 77 : kListSize.width;
    list_->setContentLayerSize(ui::windowSize({std::max(width, kListSize.width), kListSize.height}));
    eng::LayerColor& content = *list_->contentLayer();
    // The list's content is in window pixels: the cards' pieces carry the window scale themselves.
    const auto label = [&content](const std::string& text, eng::Vec2 at, eng::Vec2 anchor,
                                  eng::VerticalTextAlignment valign) {
        ui::addLabel(
            content, text,
            ui::contentStyle({.at = at, .size = 16, .anchor = anchor, .box = {124, 0}, .valign = valign, .z = 1}));
    };
    for (int i = 0; i < count; ++i) {
        const rules::SoulExplanationData& card = cards_[static_cast<size_t>(i)];
        const float x = cardCentre(i, count);
        ui::addSprite(content, "Building/soul_shop_explanation_back.png", ui::contentPlace({.at = {x, 140}}));
        ui::addSprite(content, card.background, ui::contentPlace({.at = {x, 114}, .z = 1}));
        ui::addSprite(content, card.soul, ui::contentPlace({.at = {x, 114}, .z = 2}));
        // The sprite can come back null, so the endless turn, one round in 1.5 seconds, is started
        // on a ring that exists.
        if (eng::Sprite* ring = ui::addSprite(content, card.ring, ui::contentPlace({.at = {x, 114}, .z = 3}))) {
            ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.5, -360)));
        }
        // A name of one line is centred at height 55; a longer one wraps downwards, inside the card's top.
        label(card.name, {x, 46}, ui::kTop, eng::VerticalTextAlignment::Top);
        // The two attribute lines wrap inside the card.
        label(card.description, {x, 190}, ui::kCenter, eng::VerticalTextAlignment::Center);
    }
}

void SoulExplanationRootLayer::initTabs() {
    const bool fifth = ex_pUserGameInfo->ui.mhlv >= ex_pTemplateData->setting().degree5soulsummonlevel;
    const int tabs = fifth ? 5 : 4;
    for (int tab = 1; tab <= tabs; ++tab) {
        const eng::Vec2 at = fifth ? kFiveTabs[static_cast<size_t>(tab - 1)] : kFourTabs[static_cast<size_t>(tab - 1)];
        ButtonSet::Button* button =
            buttons_.add(support::formatText("Building/soul_explanation_tab%dbutton.png", tab),
                         {.at = at, .tag = tab + 2, .sound = ""}, [this](int tag) { tabTouched(tag); });
        if (button && tab == grade_) {
            // The tab of the shown grade keeps its pressed look for as long as this scene lives.
            button->setOwnerShowsPressed(true);
            nodes::show(button->pressedSprite(), true);
            nodes::show(button->sprite(), false);
        }
    }
}

void SoulExplanationRootLayer::tabTouched(int tag) {
    setPlayEffect("basic_button", false);
    // A touch on the current tab just plays the click: with grade_ 3, tag 5 gives 5 - 2 = 3 and
    // stops here.
    if (tag - 2 == grade_ || !acceptsInput()) {
        return;
    }
    if (ButtonSet::Button* button = buttons_.find(tag)) {
        button->setOwnerShowsPressed(true);
        nodes::show(button->pressedSprite(), true);
        nodes::show(button->sprite(), false);
    }
    // Input goes off before the scene is replaced, so that a second tap does not ask for another
    // replacement.
    setTouchEnabled(false);
    // The stack is left as it is, so that closing still goes back to the soul shop.
    replaceScene(scene(scenes::SoulExplanation{.grade = tag - 2}), 0.0f);
}

void SoulExplanationRootLayer::helpButtonTouched(int tag) {
    if (help_.isOpen()) {
        return;
    }
    // The vertical movement is locked already, so this leaves the list no free direction while the
    // help is open. The callback passed to open() frees the sideways movement again; without it
    // the list would stay stuck.
    list_->setLockHorizontal(true);
    help_.open(sceneNumber(Scene::SoulExplanation), [this] { list_->setLockHorizontal(false); });
    (void)tag;
}
