/*
 * Keeps a row of menu buttons and two dungeon buttons in one of two layouts, home or collapsed,
 * and moves them between the two. refreshBottomRightSet turns the player's progress into the x
 * places in homeX_, the visible buttons and the badges; homeOf and collapsedOf derive each
 * button's design point from that. placeButton and placeBadge then jump to a point, while
 * slideButton and moveBadge animate towards it. collapsed_ holds the layout being shown or headed
 * for, and animating_ is true while a slide runs. Touches go through bottomRightButtonTouched to
 * the delegate, and the village functions at the end turn a tag into a tutorial event or a screen.
 */
#include "village/BottomRightButtonSetLayer.h"

#include <algorithm>

#include "Common/ScreenMetrics.h"
#include "Common/SettingKeys.h"
#include "Common/XBaseLayer.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

// Touches that miss every button, and other fingers, go on to the screen below.
ButtonSet::Options menuButtons() {
    return {.dragLimit = 15, .claimsMiss = false, .claimsOtherFingers = false};
}

constexpr eng::Vec2 kBadgeOffset{20, -25};  // right of and above the button's centre
// The label sits slightly above the middle of its back: for the toggle at (747, 425) the back is
// at (767, 400) and the label at (767, 398).
constexpr float kBadgeLabelRise = 2;
constexpr int kBadgeZ = 10;
constexpr float kSwell = 1.1f;
constexpr double kSwellSeconds = 0.1;

// The button's nodes: its halves.
std::vector<eng::Node*> nodesOf(const ButtonSet::Button* button) {
    std::vector<eng::Node*> nodes;
    // A button that was not found gives an empty list, so the loops over its nodes simply do
    // nothing.
    if (button) {
        nodes.push_back(button->sprite());
        if (button->pressedSprite()) {
            nodes.push_back(button->pressedSprite());
        }
    }
    return nodes;
}

}  // namespace

BottomRightButtonSetLayer::BottomRightButtonSetLayer() : ButtonLayer(menuButtons()) {}

eng::RefPtr<BottomRightButtonSetLayer> BottomRightButtonSetLayer::create(eng::Node* owner,
                                                                         BottomRightButtonSetTouchedDelegate* delegate,
                                                                         int sceneNo) {
    eng::RefPtr<BottomRightButtonSetLayer> layer = eng::makeRef<BottomRightButtonSetLayer>();
    layer->init(owner, delegate, sceneNo);
    return layer;
}

void BottomRightButtonSetLayer::init(eng::Node* owner, BottomRightButtonSetTouchedDelegate* delegate, int sceneNo) {
    owner_ = owner;
    delegate_ = delegate;
    sceneNo_ = sceneNo;
    setTouchEnabled(true, kTouchPriority, true);

    // The toggle has no pressed look: its right half shows while the menu is out.
    std::vector<eng::RefPtr<eng::Sprite>> toggle =
        cutButtonLooks(*this, "Game/town_right_button.png", 2, {.at = {kToggleX, kRowY}, .z = Toggle, .tag = Toggle});
    if (toggle.size() == 2) {
        toggleExpanded_ = toggle[1];
        buttons_.add(
            toggle[0], nullptr, Toggle, [this](int tag) { bottomRightButtonTouched(tag); }, "");
    }
    // These places come from the initial homeX_; the refresh below moves everything to the
    // player's own layout.
    addButton(Hero, support::formatText("Game/town_hero_icon_%d.png", ex_pUserGameInfo->ui.mhn), homeOf(Hero));
    addButton(Bag, "Game/town_inven_icon.png", homeOf(Bag));
    addButton(Formation, "Game/town_formation_icon.png", homeOf(Formation));
    addButton(ArmySkill, "Game/town_skill_icon.png", homeOf(ArmySkill));
    addButton(NormalDungeon, "Dungeon/dungeon_map_normal_dungeon.png", homeOf(NormalDungeon));
    addButton(BossDungeon, "Dungeon/dungeon_map_boss_dungeon.png", homeOf(BossDungeon));
    formationBadge_ = addBadge(homeOf(Formation));
    armySkillBadge_ = addBadge(homeOf(ArmySkill));
    toggleBadge_ = addBadge(homeOf(Toggle));

    // The refresh has to come first: it settles homeX_, which the slide reads for its targets, and
    // places the menu expanded, so the layer opens with the buttons sliding away.
    refreshBottomRightSet(0);
    startBottomRightButtonDown();
    // The refresh never changes the visibility of the dungeon buttons, so hiding them once here
    // lasts for the life of the layer.
    if (sceneNo_ != 6) {
        for (int tag : {NormalDungeon, BossDungeon}) {
            if (ButtonSet::Button* dungeon = buttons_.find(tag)) {
                dungeon->setVisible(false);
            }
        }
    }
}

// The tag also serves as the z order, so a button with a higher tag is drawn over one with a lower
// tag.
void BottomRightButtonSetLayer::addButton(int tag, std::string_view image, eng::Vec2 at) {
    // The sound is the owner's: it plays when the owner acts on the button.
    buttons_.add(image, {.at = at, .z = tag, .tag = tag, .sound = ""},
                 [this](int touched) { bottomRightButtonTouched(touched); });
}

BottomRightButtonSetLayer::Badge BottomRightButtonSetLayer::addBadge(eng::Vec2 buttonAt) {
    Badge badge;
    badge.back = ui::addSprite(*this, "Game/town_message_cnt_bg.png", {.at = buttonAt + kBadgeOffset, .z = kBadgeZ});
    badge.label =
        ui::addLabel(*this, ex_pLanguageDic->text("common_023"),
                     {.at = buttonAt + kBadgeOffset - eng::Vec2{0, kBadgeLabelRise}, .size = 13, .z = kBadgeZ + 1});
    return badge;
}

void BottomRightButtonSetLayer::placeBadge(Badge& badge, eng::Vec2 buttonAt) {
    if (badge.back) {
        badge.back->setPosition(getWindowPoint(buttonAt + kBadgeOffset));
    }
    badge.label->setPosition(getWindowPoint(buttonAt + kBadgeOffset - eng::Vec2{0, kBadgeLabelRise}));
}

void BottomRightButtonSetLayer::moveBadge(Badge& badge, eng::Vec2 buttonAt, double delay) {
    const auto move = [delay](eng::Node* node, eng::Vec2 design) {
        // A slide still under way is dropped first; otherwise two moves would pull the badge
        // towards different points.
        node->stopAllActions();
        node->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay), eng::MoveTo::create(kSlideSeconds, getWindowPoint(design))}));
    };
    if (badge.back) {
        move(badge.back, buttonAt + kBadgeOffset);
    }
    move(badge.label, buttonAt + kBadgeOffset - eng::Vec2{0, kBadgeLabelRise});
}

// The dungeon buttons stand in a column above the toggle at fixed heights; the others share one
// row, and only their x changes with progress.
eng::Vec2 BottomRightButtonSetLayer::homeOf(int tag) const {
    switch (tag) {
        case NormalDungeon:
            return {kToggleX, kNormalDungeonY};
        case BossDungeon:
            return {kToggleX, kBossDungeonY};
        default:
            return {homeX_[tag], kRowY};
    }
}

// The dungeon buttons leave to the right, from x 747 to 897, and the row leaves downwards, from y
// 425 to 575. The toggle is never sent here, since it must stay in reach to bring the menu back.
eng::Vec2 BottomRightButtonSetLayer::collapsedOf(int tag) const {
    const eng::Vec2 home = homeOf(tag);
    if (tag == NormalDungeon || tag == BossDungeon) {
        return {kToggleX + kSlide, home.y};
    }
    return {home.x, kRowY + kSlide};
}

void BottomRightButtonSetLayer::refreshBottomRightSet(int value) {
    const FunctionTemplate& open = ex_pTemplateData->functionOpen();
    // A positive value lays the menu out as if progress had already reached it; 0 uses the
    // player's own progress.
    const int v = value > 0 ? value : ex_pUserGameInfo->ui.ofn;
    eng::Settings& settings = eng::Settings::shared();
    bool formationShown = false;
    bool skillShown = false;
    bool formationBadge = false;
    bool skillBadge = false;
    // The row fills up towards the toggle, 83 apart, with the newest button at 649. With only hero
    // and bag they stand at 566 and 649; once the formation opens they move to 483 and 566 and it
    // takes 649. A progress equal to a threshold already counts as open.
    if (v < open.formation) {
        homeX_[Hero] = 566;
        homeX_[Bag] = kNewestX;
    } else if (v < open.armyskill) {
        homeX_[Hero] = 483;
        homeX_[Bag] = 566;
        homeX_[Formation] = kNewestX;
        formationShown = true;
    } else {
        homeX_[Hero] = 400;
        homeX_[Bag] = 483;
        homeX_[Formation] = 566;
        homeX_[ArmySkill] = kNewestX;
        formationShown = true;
        skillShown = true;
    }
    if (formationShown) {
        int seen = settings.getInt(settingkeys::kDisposeSlot, -1);
        const int slots = ex_pUserGameInfo->getDisposeSlotCnt();
        // -1 means no count has been stored yet. The present count is taken as seen, so slots that
        // were open before the first look raise no badge.
        if (seen == -1) {
            settings.setInt(settingkeys::kDisposeSlot, slots);
            settings.setInt(settingkeys::kDisposeSlotWindow, slots);
            seen = slots;
        }
        // A new slot counts only while the number of heroes placed differs from the number of
        // slots. With 3 slots seen and 4 open, 3 placed heroes show the badge and 4 do not.
        formationBadge = slots != ex_pUserGameInfo->getDisposeHeroCnt() && seen < slots;
    }
    if (skillShown) {
        const int seen = settings.getInt(settingkeys::kArmySkill, -1);
        const int skills = ex_pUserGameInfo->getOpenTacticsCnt();
        // On the first look the badge stays off and the count is stored. After that, 2 seen
        // against 3 open shows it, and it returns with each refresh until the stored count catches
        // up.
        if (seen == -1) {
            settings.setInt(settingkeys::kArmySkill, skills);
            settings.setInt(settingkeys::kArmySkillWindow, skills);
        } else {
            skillBadge = seen < skills;
        }
    }

    if (ButtonSet::Button* formation = buttons_.find(Formation)) {
        formation->setVisible(formationShown);
    }
    if (ButtonSet::Button* skill = buttons_.find(ArmySkill)) {
        skill->setVisible(skillShown);
    }
    const auto showBadge = [](Badge& badge, bool shown) {
        if (badge.back) {
            badge.back->setVisible(shown);
        }
        badge.label->setVisible(shown);
    };
    showBadge(formationBadge_, formationBadge);
    showBadge(armySkillBadge_, skillBadge);
    // While the menu is collapsed the other two badges are out of view with their buttons, so the
    // toggle repeats the news of either.
    showBadge(toggleBadge_, formationBadge || skillBadge);
    // homeX_ may just have changed, so everything is placed again in the current layout. This also
    // cuts short a running slide.
    setBottomRightHeightState(collapsed_);
}

void BottomRightButtonSetLayer::placeButton(int tag, eng::Vec2 design) {
    for (eng::Node* node : nodesOf(buttons_.find(tag))) {
        // The slide may have stopped halfway through its swell, so the scale is restored along
        // with the position.
        node->stopAllActions();
        node->setScale(ui::nodeScale());
        node->setPosition(getWindowPoint(design));
    }
}

void BottomRightButtonSetLayer::setBottomRightHeightState(bool collapsed) {
    collapsed_ = collapsed;
    // Stopping the actions also drops the callback that would have cleared this flag at the end of
    // a slide, so it is cleared here.
    animating_ = false;
    // The loop starts at Hero because the toggle keeps its place in both layouts.
    for (int tag = Hero; tag <= BossDungeon; ++tag) {
        placeButton(tag, collapsed ? collapsedOf(tag) : homeOf(tag));
    }
    // Both badges belong to buttons in the row, so they shift straight down by the same 150 as
    // collapsedOf gives those buttons.
    const float badgeShift = collapsed ? kSlide : 0;
    placeBadge(formationBadge_, homeOf(Formation) + eng::Vec2{0, badgeShift});
    placeBadge(armySkillBadge_, homeOf(ArmySkill) + eng::Vec2{0, badgeShift});
    placeBadge(toggleBadge_, homeOf(Toggle));
    if (toggleExpanded_) {
        toggleExpanded_->setVisible(!collapsed);
    }
}

void BottomRightButtonSetLayer::slideButton(int tag, eng::Vec2 design, double delay, bool swell, bool endsAnimation) {
    bool first = true;
    for (eng::Node* node : nodesOf(buttons_.find(tag))) {
        node->stopAllActions();
        std::vector<eng::RefPtr<eng::Action>> steps{eng::DelayTime::create(delay),
                                                    eng::MoveTo::create(kSlideSeconds, getWindowPoint(design))};
        // The button grows past 1.1 times its size, settles there and shrinks back. With 0.2 s of
        // sliding and two steps of 0.1 s, that makes 0.4 s after the delay.
        if (swell) {
            steps.push_back(eng::Ease::create(eng::EaseCurve::BackOut,
                                              eng::ScaleTo::create(kSwellSeconds, ui::nodeScale(kSwell)), 0));
            steps.push_back(eng::ScaleTo::create(kSwellSeconds, ui::nodeScale()));
        }
        // Both halves run the same steps, so one callback, on the first half, is enough.
        if (endsAnimation && first) {
            steps.push_back(eng::CallFunc::create([this] { animating_ = false; }));
        }
        node->runAction(eng::Sequence::create(std::move(steps)));
        first = false;
    }
}

void BottomRightButtonSetLayer::startBottomRightButtonDown() {
    // Set as the slide starts, not when it ends, so a button on its way out no longer reaches the
    // delegate.
    collapsed_ = true;
    animating_ = true;
    if (toggleExpanded_) {
        toggleExpanded_->setVisible(false);
    }
    for (int tag : {Hero, Bag, Formation, NormalDungeon, BossDungeon}) {
        slideButton(tag, collapsedOf(tag), 0, false, false);
    }
    // With no delays all buttons arrive together after 0.2 s, so any one could end the animation;
    // the army skill carries the callback here as it does on the way up.
    slideButton(ArmySkill, collapsedOf(ArmySkill), 0, false, true);
    moveBadge(formationBadge_, collapsedOf(Formation), 0);
    moveBadge(armySkillBadge_, collapsedOf(ArmySkill), 0);
}

void BottomRightButtonSetLayer::startBottomRightButtonUp() {
    // The buttons answer from the first moment of the slide, before they have reached their
    // places.
    collapsed_ = false;
    animating_ = true;
    if (toggleExpanded_) {
        toggleExpanded_->setVisible(true);
    }
    // Each badge waits as long as its own button, 0.025 s for the formation and none for the army
    // skill, so that the two travel together.
    moveBadge(formationBadge_, homeOf(Formation), 0.025);
    moveBadge(armySkillBadge_, homeOf(ArmySkill), 0);
    // The row comes out in a ripple from the toggle outwards: army skill at once, formation after
    // 0.025 s, bag after 0.05 s and hero after 0.075 s.
    slideButton(Hero, homeOf(Hero), 0.075, true, false);
    slideButton(Bag, homeOf(Bag), 0.05, true, false);
    slideButton(Formation, homeOf(Formation), 0.025, true, false);
    slideButton(NormalDungeon, homeOf(NormalDungeon), 0, true, false);
    slideButton(BossDungeon, homeOf(BossDungeon), 0.025, true, false);
    slideButton(ArmySkill, homeOf(ArmySkill), 0, true, true);
}

void BottomRightButtonSetLayer::bottomRightButtonTouched(int tag) {
    if (collapsed_ && tag != Toggle) {
        return;
    }
    // The layer may have no delegate; the touch then has no effect, and even the toggle does not
    // slide the menu by itself.
    if (delegate_) {
        delegate_->bottomRightButtonTouched(this, tag);
    }
}

void BottomRightButtonSetLayer::deleteTouched() {
    // The handlers hold a bare pointer to this layer, so they are dropped and touch is switched
    // off before the owner lets go.
    buttons_.clear();
    setTouchEnabled(false);
}

void BottomRightButtonSetLayer::addTutorialTargets(XBaseTutorialUI& tutorial) const {
    // The anchors are the home places, so they point to the expanded row even while the menu is
    // collapsed.
    tutorial.addTutorialObject("MENU_HERO", {homeX_[Hero], kRowY});
    tutorial.addTutorialObject("MENU_ARMYSKILL", {homeX_[ArmySkill], kRowY});
    tutorial.addTutorialObject("MENU_FORMATION", {homeX_[Formation], kRowY});
    tutorial.addTutorialObject("MENU_RIGHT_BUTTON", {kToggleX + 2, kRowY - 5});
}

// The toggle's anchor is left out because its place never changes with progress.
void BottomRightButtonSetLayer::moveTutorialTargets(XBaseTutorialUI& tutorial) const {
    // Each at its own button: the newest place is the formation's only until the army skills open.
    tutorial.setTutorialObject("MENU_HERO", {homeX_[Hero], kRowY});
    tutorial.setTutorialObject("MENU_ARMYSKILL", {homeX_[ArmySkill], kRowY});
    tutorial.setTutorialObject("MENU_FORMATION", {homeX_[Formation], kRowY});
}

eng::Sprite* BottomRightButtonSetLayer::openingSprite(int openFunction) {
    const FunctionTemplate& open = ex_pTemplateData->functionOpen();
    const bool ours = openFunction == open.strength || openFunction == open.formation ||
                      openFunction == open.equipmake || openFunction == open.armyskill || openFunction == open.emblem ||
                      openFunction == open.awakening || openFunction == open.dragon_stone;
    // 0 is refused before anything else, so it cannot match a threshold that happens to be 0 in
    // the table.
    if (openFunction == 0 || !ours) {
        return nullptr;
    }
    // Passing the opening function as the progress makes its button appear even if the stored
    // progress has not reached it. The layout stays that way until the next refresh.
    refreshBottomRightSet(openFunction);
    const ButtonSet::Button* toggle = buttons_.find(Toggle);
    return toggle ? toggle->sprite() : nullptr;
}

// The label can answer for the whole badge, because showBadge switches it together with the back.
bool BottomRightButtonSetLayer::formationBadgeShown() const {
    return formationBadge_.label->isVisible();
}

bool BottomRightButtonSetLayer::armySkillBadgeShown() const {
    return armySkillBadge_.label->isVisible();
}

bool BottomRightButtonSetLayer::toggleBadgeShown() const {
    return toggleBadge_.label->isVisible();
}

namespace village {

// The names match the anchors set in addTutorialTargets. The bag and the dungeon buttons have none
// and give an empty view.
std::string_view bottomMenuTutorialEvent(int tag) {
    switch (tag) {
        case BottomRightButtonSetLayer::Toggle:
            return "MENU_RIGHT_BUTTON";
        case BottomRightButtonSetLayer::Hero:
            return "MENU_HERO";
        case BottomRightButtonSetLayer::Formation:
            return "MENU_FORMATION";
        case BottomRightButtonSetLayer::ArmySkill:
            return "MENU_ARMYSKILL";
        default:
            return {};
    }
}

scenes::DungeonSelect bottomMenuDungeonMap(bool boss) {
    const xUserInfo& user = ex_pUserGameInfo->ui;
    const int stage = boss ? user.getEnterEnableBossDungeonNum() : user.getEnterEnableNormalDungeonNum();
    // Nothing of the kind open gives 0: the map opens on the first region rather than before it.
    const int region = std::max(0, stage / 1000 - 10);
    return scenes::DungeonSelect{
        .nFromScene = 6, .nRegionIndex = region, .nStageIndex = -1, .bBossMode = boss, .nLuckyTicket = 0};
}

void openBottomMenuScreen(XBaseLayer& village, int tag) {
    // A second tap while a screen is already opening would push another return record, so it is
    // ignored.
    if (village.isSceneChanging()) {
        return;
    }
    const auto open = [&village](const auto& args) {
        // The return record is pushed only inside this helper, so a tag that opens nothing leaves
        // no stray record behind.
        village.pushReturn(scenes::Village{.fromScene = 6});
        village.openScene(args);
    };
    switch (tag) {
        case BottomRightButtonSetLayer::Hero:
            open(scenes::Inventory{.originScene = 0, .heroNo = -1, .slotType = -1, .delayEntry = true});
            break;
        case BottomRightButtonSetLayer::Bag:
            open(scenes::Bag{.fromScene = 0, .selectTag = 0});
            break;
        case BottomRightButtonSetLayer::Formation:
            open(scenes::Formation{});
            break;
        case BottomRightButtonSetLayer::ArmySkill:
            open(scenes::ArmySkill{});
            break;
        case BottomRightButtonSetLayer::NormalDungeon:
            open(bottomMenuDungeonMap(false));
            break;
        case BottomRightButtonSetLayer::BossDungeon:
            open(bottomMenuDungeonMap(true));
            break;
        default:
            break;
    }
}

}  // namespace village
