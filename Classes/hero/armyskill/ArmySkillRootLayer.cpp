/*
 * Lets the player spend skill points on army skills laid out on swiped pages of four entries. init
 * takes the open skills from the rules, builds one layer per page and hands the layers to a
 * clipped pager. skills_ and entries_ run in parallel, so one index finds a skill, its labels and
 * its button. A touched button comes back as a tag, the tag gives the index, and the level-up is
 * applied to the player's data, posted and redrawn in one go. The pager's scroll lock is shared by
 * the tutorial, the points message and the help.
 */
#include "hero/armyskill/ArmySkillRootLayer.h"

#include <algorithm>
#include <array>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/SettingKeys.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/HeroNetwork.h"
#include "support/TextFormat.h"

namespace {

// Where the pieces of the four entries of a page go (design points, top-left).
struct EntryPlaces {
    eng::Vec2 back, icon, badge, name, bonus, next, cost, button;
};
// The order is left to right, then down: 0 and 1 form the upper row, 2 and 3 the lower. buildPage
// picks a row by the entry's position on its page, so this table must hold kSkillsPerPage rows.
constexpr std::array<EntryPlaces, 4> kEntries{{
    {{78, 162}, {101, 181}, {92, 174}, {173, 179}, {173, 195}, {173, 212}, {173, 227}, {325, 174}},
    {{413, 162}, {436, 182}, {427, 174}, {505, 179}, {505, 195}, {505, 212}, {505, 227}, {658, 174}},
    {{78, 275}, {101, 295}, {92, 287}, {173, 294}, {173, 310}, {173, 327}, {173, 341}, {323, 286}},
    {{412, 275}, {435, 295}, {427, 287}, {505, 294}, {505, 310}, {505, 327}, {505, 341}, {658, 285}},
}};
constexpr eng::Size kTextBox{240, 20};
constexpr float kTextSize = 14;
constexpr eng::Color3B kNameColour{240, 200, 0};
constexpr eng::Color3B kNextColour{250, 120, 0};
constexpr eng::Color3B kShortColour{190, 10, 10};
// The badge is 26 units wide; the level sits in its middle.
constexpr eng::Vec2 kBadgeMiddle{13, 13};
// Where the entries are drawn and swiped: the two rows between the arrows.
const eng::Rect kPagerClip{{70, 150}, {675, 240}};
constexpr int kFlyerIconType = 9;
constexpr eng::Vec2 kFlyerAt{105, 125};
constexpr int kStatusFrameZ = 28;
constexpr int kFlyerZ = 29;
constexpr int kPagerZ = 5;
constexpr const char* kLevelUpEvent = "ARMYSKILL_LEVELUP_BUTTON";

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

// False as well when the tutorial has no current row.
bool tutorialStepIs(const char* event) {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    return step && step->eventcode == event;
}

// The effect is placed in world space because the icon sits on a page that the pager moves; the
// icon's own position would not tell where it is on the screen.
eng::Vec2 centreOf(const eng::Node& node) {
    const eng::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace

eng::RefPtr<eng::Scene> ArmySkillRootLayer::scene(const scenes::ArmySkill&) {
    auto layer = eng::makeRef<ArmySkillRootLayer>();
    if (!layer->init()) {
        return nullptr;
    }
    return sceneWith(layer);
}

ArmySkillRootLayer::ArmySkillRootLayer() = default;

ArmySkillRootLayer::~ArmySkillRootLayer() = default;

// Rounds up, and gives at least one page so that the pager has a layer to show. No skills give (0
// + 3) / 4 = 0, raised to 1; five skills give 8 / 4 = 2.
int ArmySkillRootLayer::pageCount() const {
    return std::max(1, static_cast<int>((skills_.size() + kSkillsPerPage - 1) / kSkillsPerPage));
}

// Null for an index past the list and for an entry whose button could not be made.
ButtonSet::Button* ArmySkillRootLayer::levelUpButton(size_t index) const {
    return index < entries_.size() ? entries_[index].button : nullptr;
}

bool ArmySkillRootLayer::init() {
    if (!XBaseLayer::init(Scene::ArmySkill)) {
        return false;
    }
    skills_ = rules::openArmySkills(player(), *ex_pTemplateData);
    // Sized before the pages are built, since buildPage fills the entries by index and does not
    // append.
    entries_.assign(skills_.size(), Entry{});

    addSprite("Building/armyskill_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addLabel(text("armyskillscene_003"), {.at = {411, 422}, .size = 15});
    addSprite("Common/popup_input_window2.png", {.at = {60, 111}, .anchor = ui::kTopLeft});
    addSprite("Common/common_sp_icon.png", {.at = {30, 98}, .anchor = ui::kTopLeft, .z = 1});
    spLabel_ = addLabel(support::formatText("%d", player().ui.sp), {.at = {125, 124}, .size = 15, .z = 1});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 3, .tag = kCloseTag});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = 3, .tag = kHelpTag});

    std::vector<eng::RefPtr<eng::Layer>> pages;
    for (int page = 0; page < pageCount(); ++page) {
        pages.push_back(buildPage(page));
    }
    pager_ =
        XBaseScrollLayerClip::nodeWithLayers(pages, static_cast<int>(ui::textLength(130)), ui::windowRect(kPagerClip));
    addChild(pager_, kPagerZ);
    pager_->selectPage(0);
    pager_->setMarginOffset(0);
    pager_->setShowPagesIndicator(false);
    // A swipe shorter than a tenth of the scene's width does not turn the page.
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth) / 10.0f);
    arrows_ = XBasePagerArrows::create(
        *pager_, this, {.left = {50, 268}, .right = {750, 268}, .leftTag = 2, .rightTag = 3, .showsLabel = false});
    addChild(arrows_, kPagerZ + 1);
    arrows_->refresh();
    // Must follow the page loop: buildPage sets neither the colour of the costs nor which buttons
    // are shown.
    refreshButtons();

    flyer_ = XBaseTakeIconLabelLayer::create(nullptr, kFlyerIconType, -1);
    if (flyer_) {
        addChild(flyer_, kFlyerZ);
        flyer_->setIconPosition(getWindowPoint(kFlyerAt));
        flyer_->setLabel(support::formatText("/%d", 1));
    }
    effect_ = eng::makeRef<XBaseEffectUI>();
    effect_->init(this, this);

    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    // The tutorial points at the first skill's button, which does not exist when no skill is open.
    if (!entries_.empty() && entries_[0].button) {
        tutorial_->addTutorialObject(kLevelUpEvent, *entries_[0].button->sprite());
    }
    if (ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, static_cast<int>(Scene::ArmySkill));
    // With the pages locked, the button the tutorial points at cannot be swiped away. The touch on
    // a level-up button releases the lock.
    if (tutorialStepIs(kLevelUpEvent)) {
        pager_->setScrollLock(true);
    }

    statusFrame_ = XBaseCharacterInfo::create(this, 0);
    if (statusFrame_) {
        addChild(statusFrame_, kStatusFrameZ);
    }
    // The count of open skills is stored as the last step, so an init that fails leaves the
    // setting as it was.
    eng::Settings::shared().setInt(settingkeys::kArmySkill, player().getOpenTacticsCnt());
    return true;
}

// Builds one page and fills its entries. With six skills, page 1 starts at index 4 and draws
// skills 4 and 5 at places 0 and 1. The tags use the index in the whole list, so they differ
// between pages.
eng::RefPtr<eng::Layer> ArmySkillRootLayer::buildPage(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    const size_t first = static_cast<size_t>(page) * kSkillsPerPage;
    for (size_t index = first; index < std::min(first + kSkillsPerPage, skills_.size()); ++index) {
        const EntryPlaces& at = kEntries[index - first];
        const rules::ArmySkillInfo& skill = skills_[index];
        Entry& entry = entries_[index];
        const int i = static_cast<int>(index);
        ui::addSprite(*layer, "Building/armyskill_upgrade_back.png", {.at = at.back, .anchor = ui::kTopLeft});
        entry.icon = ui::addSprite(*layer, support::formatText("Skill/skill_%d.png", skill.tacticsNo),
                                   {.at = at.icon, .anchor = ui::kTopLeft, .z = 1});
        ui::addSprite(*layer, "Hero/inventory_hero_dipose.png",
                      {.at = at.badge, .anchor = ui::kTopLeft, .z = 2, .tag = 300 + i});
        entry.level = ui::addLabel(*layer, "", {.at = at.badge + kBadgeMiddle, .size = 13, .z = 3});
        const auto line = [&](eng::Vec2 point, eng::Color3B colour, int tag) {
            return ui::addLabel(*layer, "",
                                {.at = point,
                                 .size = kTextSize,
                                 .anchor = ui::kTopLeft,
                                 .box = kTextBox,
                                 .align = eng::TextAlignment::Left,
                                 .color = colour,
                                 .z = 1,
                                 .tag = tag});
        };
        if (eng::Label* name = line(at.name, kNameColour, eng::kInvalidTag)) {
            name->setString(skill.name);
        }
        entry.bonus = line(at.bonus, eng::Color3B::kWhite, 400 + i);
        entry.next = line(at.next, kNextColour, 500 + i);
        entry.cost = line(at.cost, eng::Color3B::kWhite, 600 + i);
        // refreshEntry leaves the bonus alone, so its text is set here and again after a level-up.
        // At level 3 with an increment of 2 it shows +6, while the next-level line shows 2 * (3 +
        // 1) = 8.
        if (entry.bonus) {
            entry.bonus->setString(
                support::formatText("%s +%d", text(attributeNameKey(skill.attribute)), skill.level * skill.increment));
        }
        // The button is a child of the page's layer and so scrolls with it. Its tag is the base
        // plus the index in the list: skill 5 gets 105.
        entry.button = buttons_.add("Airships/pop_upgrade_button.png",
                                    {.at = at.button,
                                     .anchor = ui::kTopLeft,
                                     .z = 2,
                                     .tag = kLevelUpTagBase + i,
                                     .sound = "",
                                     .parent = layer.get()},
                                    [this](int tag) { armySkillButtonTouched(tag); });
        refreshEntry(index);
    }
    return layer;
}

// Rewrites the texts that change with the level, reading them from skills_. That entry must be up
// to date before the call.
void ArmySkillRootLayer::refreshEntry(size_t index) {
    const rules::ArmySkillInfo& skill = skills_[index];
    const Entry& entry = entries_[index];
    if (entry.level) {
        entry.level->setString(support::formatText("%d", skill.level));
    }
    if (entry.next) {
        entry.next->setString(support::formatText(text("common_052"), skill.increment * (skill.level + 1)));
    }
    if (entry.cost) {
        entry.cost->setString(support::formatText(text("armyskillscene_000"), skill.cost));
    }
}

// Goes over all the skills, because points spent on one can leave another out of reach. The cost's
// colour depends on the points alone: with 30 points a cost of 30 stays white and 31 turns red.
// Whether the button shows is decided by mayRaise.
void ArmySkillRootLayer::refreshButtons() {
    for (size_t index = 0; index < skills_.size(); ++index) {
        const Entry& entry = entries_[index];
        if (entry.cost) {
            entry.cost->setColor(player().ui.sp >= skills_[index].cost ? eng::Color3B::kWhite : kShortColour);
        }
        nodes::show(entry.button, rules::mayRaise(player(), skills_[index]));
    }
}

// Checks the touch, then raises the skill in the local data, sends the request and redraws. The
// tutorial event and the scroll unlock come before the page and points checks, so they happen even
// when no level is gained.
void ArmySkillRootLayer::armySkillButtonTouched(int tag) {
    if (!acceptsInput() || messages_.isOpen() || tag < kLevelUpTagBase) {
        return;
    }
    const size_t index = static_cast<size_t>(tag - kLevelUpTagBase);
    if (index >= skills_.size()) {
        return;
    }
    setPlayEffect("strengthen_level_up");
    tutorial_->tutorialEventProcess(kLevelUpEvent);
    pager_->setScrollLock(false);
    // A button on a page other than the current one has no effect. Tag 105 is index 5, and 5 / 4 =
    // 1 means it counts on page 1.
    if (static_cast<unsigned>(index / kSkillsPerPage) != pager_->getCurrentScreen()) {
        return;
    }
    rules::ArmySkillInfo& skill = skills_[index];
    if (player().ui.sp < skill.cost) {
        showPointsMessage();
        return;
    }
    // Holds the price of this level-up before skill is handed to armySkillOf to be filled anew;
    // both the payment and the flying label use it.
    const int32_t cost = skill.cost;
    rules::raiseArmySkill(player(), skill.tacticsNo, cost);
    if (flyer_) {
        flyer_->setLabel(support::formatText("/%d", cost));
    }
    if (spLabel_) {
        spLabel_->setString(support::formatText("%d", player().ui.sp));
    }
    // Must come after raiseArmySkill, so that the entry is read from the raised data. The texts
    // below depend on it.
    rules::armySkillOf(player(), *ex_pTemplateData, skill.tacticsNo, skill);
    postOptimistic("TrainingTactics", HeroNetwork{}.getRequestTrainingTactics(skill.tacticsNo));
    Entry& entry = entries_[index];
    // The gate closes before the effect starts, and endUIEffect opens it again. Without an icon
    // there is no effect to end, so the gate is left alone.
    if (entry.icon) {
        gates_.close(InputGate::Effect);
        effect_->iconLevelUpEffect(centreOf(*entry.icon), false);
    }
    refreshEntry(index);
    if (entry.bonus) {
        entry.bonus->setString(
            support::formatText("%s+%d", text(attributeNameKey(skill.attribute)), skill.level * skill.increment));
    }
    refreshButtons();
    if (flyer_) {
        flyer_->startAnimation();
    }
}

// The pages are held still while the message is up, and whatever the answer is, it lets them go.
void ArmySkillRootLayer::showPointsMessage() {
    if (messages_.isOpen()) {
        return;
    }
    pager_->setScrollLock(true);
    messages().show({.text = text("armyskillscene_002"), .button = text("common_000")},
                    [this](Messages::Answer) { pager_->setScrollLock(false); });
}

void ArmySkillRootLayer::endUIEffect(XBaseEffectUI*) {
    gates_.open(InputGate::Effect);
}

// A swipe may begin on a button. The status frame's touch is ended and the pressed pictures are
// hidden, so that no button goes on looking pressed while the pages move.
void ArmySkillRootLayer::scrollLayerScrollingStarted(XBaseScrollLayer*) {
    if (statusFrame_) {
        statusFrame_->buttonTouchEnd(statusFrame_->touchedTag());
    }
    for (const Entry& entry : entries_) {
        if (entry.button && entry.button->pressedSprite()) {
            entry.button->pressedSprite()->setVisible(false);
        }
    }
}

void ArmySkillRootLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer*, unsigned) {}

// Nothing has to be saved here, since each level-up was posted when it was made.
void ArmySkillRootLayer::closeButtonTouched(int) {
    if (isSceneChanging()) {
        return;
    }
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    sceneReplace();
}

// A second touch while the help is open is ignored, so the lock is taken once for each opening.
void ArmySkillRootLayer::helpButtonTouched(int) {
    if (help_.isOpen()) {
        return;
    }
    pager_->setScrollLock(true);
    help_.open(static_cast<int>(Scene::ArmySkill), [this] {
        // The tutorial's level-up step keeps the pages still.
        if (!tutorialStepIs(kLevelUpEvent)) {
            pager_->setScrollLock(false);
        }
    });
}

void ArmySkillRootLayer::characterInfoTouched(eng::Node*, int tag) {
    if (!acceptsInput() || messages_.isOpen()) {
        return;
    }
    statusFrameTouched(tag);
}

void ArmySkillRootLayer::onEnterForeground() {
    if (statusFrame_) {
        statusFrame_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}
