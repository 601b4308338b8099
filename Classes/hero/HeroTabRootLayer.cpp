/*
 * Keeps one selection, an index into the player's hero list, and ties the strip, the tabs and the
 * screen's own part to it. initFrame sets it, buildFrame creates the strip from it and finishFrame
 * may lock that strip, so they run in this order. A strip coming to rest and a tap on a cell both
 * lead to selectHero, which stores the index and then calls heroChanged. Tab switches pass on the
 * hero's number instead of the index. When a function opening is pending, finishFrame closes the
 * tutorial gate, and funtionOpenCloseAnimation opens it again and rebuilds the screen.
 */
#include "hero/HeroTabRootLayer.h"

#include <cstdlib>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/StandingPictures.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/HeroScrollView.h"
#include "hero/HeroStrip.h"
#include "hero/HeroTextPanel.h"

namespace {

constexpr int kRightTabZ = 100;
constexpr double kOpeningDelay = 0.4;
constexpr double kMarkerTurnSeconds = 2;
constexpr double kSoulGlowPulseSeconds = 2;
constexpr double kSoulGlowTurnSeconds = 4;
constexpr float kSoulGlowScale = 1.3f;
constexpr eng::Vec2 kSoulGlowAt{314, 48};
constexpr eng::Vec2 kHelpAt{682, 4};
constexpr eng::Vec2 kCloseAt{736, 4};
constexpr int kHelpTag = 1;
constexpr int kCloseTag = 2;
// The text panel's title over the middle of its view, whose top-left corner it names.
constexpr eng::Vec2 kPanelTitleAt{660, 112};
constexpr eng::Vec2 kPanelAt{571, 144};
constexpr int kPanelZ = 3;

// A tab: its icon and place, the function-open field that unlocks it (none for the hub) and the tutorial
// event it sends from the hub.
struct TabRow {
    Scene scene;
    const char* icon;
    float x;
    // A pointer to a member, so the table can name a threshold that isTabOpen reads from the
    // loaded function-open row; null leaves the tab open from the start.
    int32_t FunctionTemplate::*gate;
    const char* event;
    // The lock drawn for a closed tab carries the same tag, which is how startFunctionOpening
    // finds it. 1 and 2 belong to help and close.
    int tag;  // the hub's button tag
};
// rowOf indexes this by the enum's value, so the rows must keep the order of HeroTab.
constexpr std::array<TabRow, kHeroTabCount> kTabs{{
    {Scene::Inventory, "Common/common_top_menu_inventory.png", 174, nullptr, "", 3},
    {Scene::Strengthen, "Common/common_top_menu_strength.png", 245, &FunctionTemplate::strength, "HERO_MENU_STRENGTHEN",
     4},
    {Scene::SoulEquip, "Common/common_top_menu_soul.png", 312, &FunctionTemplate::soul_equip, "HERO_MENU_SOUL", 5},
    {Scene::Emblem, "Common/common_top_menu_bringup.png", 490, &FunctionTemplate::emblem, "HERO_MENU_EMBLEM", 7},
    {Scene::Awakening, "Common/common_top_menu_awakening.png", 557, &FunctionTemplate::awakening, "HERO_MENU_AWAKENING",
     8},
    {Scene::DragonStone, "Common/common_top_menu_dragonstone.png", 627, &FunctionTemplate::dragon_stone,
     "HERO_MENU_DSTONE", 9},
}};

const TabRow& rowOf(HeroTab tab) {
    return kTabs[static_cast<size_t>(tab)];
}

// Where each screen puts the marker (its top-left corner) and the turning ring (its centre) under its own tab,
// in the order of the tabs: each places them a little differently.
struct OwnTabMarks {
    eng::Vec2 marker;
    eng::Vec2 ring;
};
constexpr std::array<OwnTabMarks, kHeroTabCount> kOwnTabMarks{{
    {{133, 5}, {175, 48}},
    {{203, 5}, {245, 48}},
    {{271, 5}, {313, 48}},
    {{450, 5}, {492, 48}},
    {{517, 5}, {559, 48}},
    {{585, 5}, {630, 48}},
}};

}  // namespace

HeroTabRootLayer::HeroTabRootLayer(HeroTab own) : ownTab_(own) {}

HeroTabRootLayer::~HeroTabRootLayer() {
    if (rightTab_) {
        rightTab_->deleteTouched();
    }
}

Scene HeroTabRootLayer::sceneOf(HeroTab tab) {
    return rowOf(tab).scene;
}

bool HeroTabRootLayer::isTabOpen(HeroTab tab) {
    const TabRow& row = rowOf(tab);
    // Progress must reach the threshold: with a gate of 40, 39 keeps the tab closed and 40 opens
    // it.
    return !row.gate || ex_pUserGameInfo->ui.ofn >= ex_pTemplateData->functionOpen().*row.gate;
}

int HeroTabRootLayer::heroIndexOf(int heroNo) {
    const std::vector<xOwnHero>& heroes = ex_pUserGameInfo->ownHeroes;
    for (size_t i = 0; i < heroes.size(); ++i) {
        if (heroes[i].hn == heroNo) {
            return static_cast<int>(i);
        }
    }
    // Also the answer for an empty list, so the index alone doesn't prove that a hero exists;
    // selectedHero checks that.
    return 0;
}

xOwnHero* HeroTabRootLayer::selectedHero() const {
    std::vector<xOwnHero>& heroes = ex_pUserGameInfo->ownHeroes;
    // The pointer goes into the player's own list, so changes through it reach the stored hero,
    // and it must not be kept across anything that adds or removes heroes.
    return selected_ < static_cast<int>(heroes.size()) ? &heroes[static_cast<size_t>(selected_)] : nullptr;
}

ButtonSet::Button* HeroTabRootLayer::tabButton(HeroTab tab) const {
    // Null for a tab that was closed when buildTabs ran, because only a lock was drawn for it.
    return tabs_[static_cast<size_t>(tab)];
}

bool HeroTabRootLayer::initFrame(int heroNo) {
    if (!init(sceneOf(ownTab_))) {
        return false;
    }
    // A tap is a tap only while the finger stays within 10 units of where it went down.
    buttons_.setOptions({.dragLimit = 10});
    heroCount_ = static_cast<int>(ex_pUserGameInfo->ownHeroes.size());
    selected_ = heroIndexOf(heroNo);
    return true;
}

void HeroTabRootLayer::buildFrame(bool withRightTab) {
    strip_ = std::make_unique<HeroStrip>(*this, buttons_,
                                         HeroStrip::Events{
                                             .rested =
                                                 [this](int index) {
                                                     // The strip reports a rest even on the same hero,
                                                     // and heroChanged should run only for a real change.
                                                     if (index != selected_) {
                                                         selectHero(index);
                                                     }
                                                 },
                                             .tapped = [this](int index) { scrollCharacterButtonTouched(index); },
                                             .accepts = [this] { return isSceneMoveEnable(); },
                                         });
    // This goes in before the strip adds its view, while the next two come after it with z 1 to
    // lie over the cells.
    addSprite("Hero/hero_scroll_shadow_background.png", {.at = {22, 110}, .anchor = ui::kTopLeft});
    strip_->build(ex_pUserGameInfo->ownHeroes, selected_);
    addSprite("Hero/hero_scroll_shadow_new.png", {.at = {20, 129}, .anchor = ui::kTopLeft, .z = 1});
    // The strip starts at y 139 with cells 89 apart, so the selected second cell starts at 228;
    // this frame starts just above it, at 217, and stays put while the cells scroll.
    addSprite("Hero/hero_scroll_select.png", {.at = {14, 217}, .anchor = ui::kTopLeft, .z = 1});
    buildTabs();
    addHelpButton({.at = kHelpAt, .anchor = ui::kTopLeft, .z = 3, .tag = kHelpTag});
    addCloseButton({.at = kCloseAt, .anchor = ui::kTopLeft, .z = 3, .tag = kCloseTag});
    if (withRightTab && ex_pUserGameInfo->ui.ofn >= ex_pTemplateData->functionOpen().armyskill) {
        buildRightTab();
    }
}

void HeroTabRootLayer::buildTabs() {
    for (int i = 0; i < kHeroTabCount; ++i) {
        const HeroTab tab = static_cast<HeroTab>(i);
        const TabRow& row = rowOf(tab);
        const eng::Vec2 at{row.x, kTabY};
        // A closed tab gets a lock and no button, so its place in tabs_ stays null.
        if (!isTabOpen(tab)) {
            addSprite("Hero/hero_circle_lock.png", {.at = at, .z = 3, .tag = row.tag});
            continue;
        }
        // The sound is empty because topToggleTouched plays it; the tab is captured by value since
        // the handler outlives this loop.
        tabs_[static_cast<size_t>(i)] =
            buttons_.add(row.icon, {.at = at, .z = 3, .tag = row.tag, .looks = 1, .sound = ""},
                         [this, tab](int) { topToggleTouched(tab); });
        if (tab == ownTab_) {
            const OwnTabMarks& marks = kOwnTabMarks[static_cast<size_t>(i)];
            addSprite("Common/common_top_menu_select.png", {.at = marks.marker, .anchor = ui::kTopLeft, .z = 2});
            if (eng::Sprite* turn =
                    addSprite("Common/common_top_menu_select_rotation.png", {.at = marks.ring, .z = 2})) {
                turn->runAction(eng::RepeatForever::create(eng::RotateBy::create(kMarkerTurnSeconds, 360)));
            }
        }
        if (tab == HeroTab::Soul) {
            if (eng::Sprite* glow =
                    addSprite("Common/common_top_menu_soul_rotation.png", {.at = kSoulGlowAt, .z = 2})) {
                // ScaleTo takes an absolute scale, so the pulse is built from the sprite's own: a
                // base of 0.5 grows to 0.65 and returns. Each half takes 2 s, so a full pulse
                // matches the 4 s turn.
                const float base = glow->scaleX();
                glow->runAction(eng::RepeatForever::create(
                    eng::Sequence::create({eng::ScaleTo::create(kSoulGlowPulseSeconds, base * kSoulGlowScale),
                                           eng::ScaleTo::create(kSoulGlowPulseSeconds, base)})));
                glow->runAction(eng::RepeatForever::create(eng::RotateBy::create(kSoulGlowTurnSeconds, 360)));
            }
        }
    }
}

void HeroTabRootLayer::buildRightTab() {
    rightTab_ = HeroRightTab::create();
    rightTab_->initHeroRightTab(this, this);
    rightTab_->setOwnerGate([this] { return isSceneMoveEnable(); });
    addChild(rightTab_, kRightTabZ);
}

void HeroTabRootLayer::finishFrame() {
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    // Starts at 1 because the inventory tab has no event. Closed tabs are registered too, as the
    // anchor is a place and not a button.
    for (int i = 1; i < kHeroTabCount; ++i) {
        const TabRow& row = kTabs[static_cast<size_t>(i)];
        tutorial_->addTutorialObject(row.event, eng::Vec2{row.x, kTabY});
    }
    addTutorialAnchors(*tutorial_);
    tutorial_->initTutorialUI(this, this, sceneNumber(sceneOf(ownTab_)));
    if (stripLockedByTutorial()) {
        strip_->setTouchDispatch(true);
    }
    if (tutorial_->isFunctionOpenPending()) {
        startFunctionOpening();
    }
}

void HeroTabRootLayer::startFunctionOpening() {
    // Stays closed during the opening; funtionOpenCloseAnimation is where it opens again.
    gates_.close(InputGate::Tutorial);
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    const FunctionTemplate& open = ex_pTemplateData->functionOpen();
    int opened = -1;
    // A step with 0 is left out first, so it can't match a threshold that is 0.
    if (step && step->openfunction != 0) {
        if (step->openfunction == open.strength) {
            opened = static_cast<int>(HeroTab::Strengthen);
        } else if (step->openfunction == open.soul_equip) {
            opened = static_cast<int>(HeroTab::Soul);
        } else if (step->openfunction == open.emblem) {
            opened = static_cast<int>(HeroTab::Emblem);
        }
    }
    if (opened < 0) {
        // Crafting, and any function without a tab here, opens without an animation.
        functionOpened();
        tutorial_->startOpenActionNoneOpenAnimation();
        return;
    }
    tutorial_->setRotationVisible(false);
    // The index is captured by value because the action runs after this method has returned; the
    // row is looked up again then.
    runAction(eng::Sequence::create({eng::DelayTime::create(kOpeningDelay), eng::CallFunc::create([this, opened] {
                                         const TabRow& row = kTabs[static_cast<size_t>(opened)];
                                         // buildTabs drew the lock under the tab's tag. The icon
                                         // that replaces it is a plain sprite; the working button
                                         // comes with rebuildScreen.
                                         if (eng::Node* lock = getChildByTag(row.tag)) {
                                             lock->setVisible(false);
                                         }
                                         eng::Sprite* icon = addSprite(row.icon, {.at = {row.x, kTabY}, .z = 3});
                                         if (icon) {
                                             tutorial_->startOpenAction(icon);
                                         } else {
                                             // Without the picture there is nothing to animate, so
                                             // the opening goes on the same way as for a function
                                             // without a tab.
                                             tutorial_->startOpenActionNoneOpenAnimation();
                                         }
                                     })}));
}

void HeroTabRootLayer::funtionOpenCloseAnimation() {
    gates_.open(InputGate::Tutorial);
    // The choice between lock and button is made in buildTabs, so a newly opened tab becomes a
    // button only when the screen is built again.
    rebuildScreen();
}

void HeroTabRootLayer::enterFrames(eng::Node* top, float topHeight, eng::Node* bottom, float bottomHeight, bool slideIn,
                                   bool delay) {
    if (!slideIn) {
        return;
    }
    // The node must already stand at its final place: it is moved away by the distance and then
    // travels the same distance back. The bottom frame's height comes in negated, 80 as -80, so it
    // starts below and rises.
    const auto slide = [&](eng::Node* node, float height) {
        if (!node) {
            return;
        }
        const float distance = ui::windowLength(height);
        node->setPosition(node->position().x, node->position().y + distance);
        node->runAction(eng::Sequence::create({eng::DelayTime::create(delay ? kDelayedEntrySeconds : 0),
                                               eng::EaseBackOut(eng::MoveBy::create(kSlideSeconds, {0, -distance}))}));
    };
    slide(top, topHeight);
    slide(bottom, -bottomHeight);
}

void HeroTabRootLayer::addHeroFigures(eng::Vec2 feet, int z) {
    const std::vector<xOwnHero>& heroes = ex_pUserGameInfo->ownHeroes;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const HeroTemplate* row = ex_pTemplateData->getHeroTemplate(heroes[i].hn);
        eng::Sprite* figure = row ? addStandingHero(*this, row->imgpath3, feet, 1.0f, z) : nullptr;
        nodes::show(figure, static_cast<int>(i) == selected_);
        // Pushed even when null, so figures_ keeps the same indices as the hero list.
        figures_.push_back(figure);
    }
}

void HeroTabRootLayer::showHeroFigure(int oldIndex) {
    // selectHero has already stored the new index, so the old one must be passed in. Hiding comes
    // first: if both are the same, the figure ends up visible.
    if (oldIndex >= 0 && oldIndex < static_cast<int>(figures_.size())) {
        nodes::show(figures_[static_cast<size_t>(oldIndex)], false);
    }
    if (selected_ < static_cast<int>(figures_.size())) {
        nodes::show(figures_[static_cast<size_t>(selected_)], true);
    }
}

HeroTabRootLayer::TopWindow HeroTabRootLayer::addTopWindow(float nameY, bool slideIn) {
    constexpr eng::Color3B kJobColour{240, 200, 0};
    constexpr float kJobBelow = 21;
    // One holder for the window and both labels, so that enterFrames slides them together.
    topWindow_ = eng::Node::create();
    addChild(topWindow_, 2);
    eng::Sprite* window =
        ui::addSprite(*topWindow_, "Common/common_top_window.png", {.at = {8, 0}, .anchor = ui::kTopLeft});
    TopWindow labels;
    labels.name =
        ui::addLabel(*topWindow_, "", {.at = {21, nameY}, .size = 16, .anchor = ui::kTopLeft, .box = {107, 23}});
    labels.job = ui::addLabel(
        *topWindow_, "",
        {.at = {21, nameY + kJobBelow}, .size = 13, .anchor = ui::kTopLeft, .box = {107, 15}, .color = kJobColour});
    // Turned back into design units because enterFrames converts its heights itself; 100 stands in
    // when the image is missing.
    const float height = window ? ui::designLength(window->boundingBox().size.height) : 100;
    enterFrames(topWindow_.get(), height, nullptr, 0, slideIn, false);
    return labels;
}

HeroTextPanel HeroTabRootLayer::addTextPanel(eng::Size size, float textWidth, std::span<eng::Label*> texts) {
    HeroTextPanel panel;
    panel.title = addLabel("", {.at = kPanelTitleAt, .size = 17, .z = kPanelZ});
    panel.view = eng::makeRef<HeroScrollView>(eng::Size{ui::textLength(size.width), ui::textLength(size.height)},
                                              [this] { return isSceneMoveEnable(); });
    HeroScrollView& view = *panel.view;
    view.setAnchorPoint(ui::kTopLeft);
    view.setIgnoreAnchorPointForPosition(false);
    view.setPosition(getWindowPoint(kPanelAt));
    view.setLockHorizontal(true);
    view.setScrollIndicatorEnable(false);
    addChild(panel.view, kPanelZ);
    // Taken by reference so that each new label is written back to the caller's array. They start
    // without text at the same place; nothing here stacks them.
    for (eng::Label*& label : texts) {
        label = ui::addLabel(*view.contentLayer(), "",
                             {.at = {0, 0},
                              .size = ui::textLength(16),
                              .anchor = ui::kTopLeft,
                              .box = {ui::textLength(textWidth), 0},
                              .align = eng::TextAlignment::Left,
                              .local = true});
    }
    return panel;
}

bool HeroTabRootLayer::isSceneMoveEnable() const {
    // The one test shared by the strip, the text panel and the right tab, so an open popup stops
    // them together; a screen adds its own popups through isPopupOpen.
    return acceptsInput() && !messages_.isOpen() && !help_.isOpen() && !isPopupOpen();
}

bool HeroTabRootLayer::tutorialForbidsHeroChange() {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    return step && (step->eventcode == "HERO_ITEM_EQUIP" || step->eventcode == "HERO_INVENTORY_MAKE_BUTTON");
}

void HeroTabRootLayer::tutorialEvent(std::string_view name) {
    // Events before finishFrame are dropped, since the overlay doesn't exist yet.
    if (tutorial_) {
        tutorial_->tutorialEventProcess(name);
    }
}

void HeroTabRootLayer::topToggleTouched(HeroTab tab) {
    setPlayEffect("basic_button");
    // The own tab still sounds but opens nothing.
    if (tab == ownTab_) {
        return;
    }
    if (const char* event = tabEvent(tab)) {
        tutorialEvent(event);
    }
    const xOwnHero* hero = selectedHero();
    // No hero has the number -1, so the next screen's initFrame falls back to index 0.
    const int32_t heroNo = hero ? hero->hn : -1;
    const int32_t from = sceneNumber(sceneOf(ownTab_));
    // The six stand at one level of the back stack: a switch pushes nothing and shows the other at once.
    switch (tab) {
        case HeroTab::Inventory:
            openScene(scenes::Inventory{.originScene = from, .heroNo = heroNo, .slideIn = true}, 0);
            break;
        case HeroTab::Strengthen:
            openScene(scenes::Strengthen{.originScene = from, .heroNo = heroNo, .flag = true}, 0);
            break;
        case HeroTab::Soul:
            openScene(scenes::SoulEquip{.originScene = from, .heroNo = heroNo, .flag = true}, 0);
            break;
        case HeroTab::Emblem:
            openScene(scenes::Emblem{.originScene = from, .heroNo = heroNo, .slideIn = true}, 0);
            break;
        case HeroTab::Awakening:
            openScene(scenes::Awakening{.originScene = from, .heroNo = heroNo, .flag = true}, 0);
            break;
        case HeroTab::DragonStone:
            openScene(scenes::DragonStone{.originScene = from, .heroNo = heroNo, .flag = true}, 0);
            break;
    }
}

const char* HeroTabRootLayer::tabEvent(HeroTab tab) const {
    return ownTab_ == HeroTab::Inventory ? rowOf(tab).event : nullptr;
}

void HeroTabRootLayer::scrollCharacterButtonTouched(int heroIndex) {
    // Only the selected cell and its neighbours react: with index 3 selected, 2, 3 and 4 pass and
    // 5 is ignored. Empty cells arrive as -1 and stop here too.
    if (tutorialForbidsHeroTap() || stripLockedByTutorial() || heroIndex < 0 || std::abs(heroIndex - selected_) > 1) {
        return;
    }
    if (const std::string_view sound = heroTapSound(); !sound.empty()) {
        setPlayEffect(sound);
    }
    strip_->showSelected(heroIndex);
    // The hero is read back from the strip's new place, so a tap and a finished scroll decide the
    // selection the same way. A tap on the selected cell may sound but changes no hero.
    const int index = strip_->restingIndex();
    if (index != selected_) {
        selectHero(index);
    }
}

void HeroTabRootLayer::selectHero(int index) {
    const int old = selected_;
    // Stored first, so that heroChanged can read the new hero through selectedHero and needs only
    // the old index.
    selected_ = index;
    heroChanged(old);
}

void HeroTabRootLayer::heroRightTabTouched(HeroRightTab* /*tab*/, int id) {
    if (!isSceneMoveEnable()) {
        return;
    }
    // An unknown id still sounds but opens nothing.
    setPlayEffect("basic_button");
    switch (id) {
        case HeroRightTab::kBag:
            leaveTo(scenes::Bag{.fromScene = 0, .selectTag = 0});
            break;
        case HeroRightTab::kArmySkill:
            leaveTo(scenes::ArmySkill{});
            break;
        case HeroRightTab::kFormation:
            leaveTo(scenes::Formation{});
            break;
        default:
            break;
    }
}

void HeroTabRootLayer::closeButtonTouched(int tag) {
    tutorialEvent("CLOSE_BUTTON");
    XBaseLayer::closeButtonTouched(tag);
}
