/*
 * Shows the dragon stone tab for the heroes: a figure, a ring of slots, the chosen slot's text and
 * the buttons that fit its state. Slot states and texts are worked out once at opening into
 * infos_, and boards, texts and buttons are drawn from there, so a changed stone reaches the
 * screen by opening the scene again with the same hero and slot. Equipping and taking off change
 * the player's records first and then send the request. Refining, strengthening and opening a
 * property start in the popup, go out through postStoneRequest, and their answers are applied to
 * the records at once and handed to the popup after a delay. When the popup ends, popupClosed
 * either builds it again on the same stone or reopens the whole tab.
 */
#include "hero/DragonStoneRootLayer.h"

#include <algorithm>
#include <utility>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/CombatArgs.h"
#include "data/rules/Bag.h"
#include "data/rules/EquipmentSlots.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/DragonStonePopup.h"
#include "hero/HeroScrollView.h"
#include "hero/HeroStrip.h"
#include "hero/HeroTextPanel.h"
#include "network/commands/ItemNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

// Indexed by slot: 0 to 2 are the left column from top to bottom, 3 to 5 the right one. kBadgeAt
// uses the same order, so a slot moved here needs its badge moved there too.
constexpr std::array<eng::Vec2, 6> kSlotAt{{{208, 154}, {194, 252}, {207, 349}, {462, 154}, {472, 252}, {462, 349}}};
constexpr std::array<eng::Vec2, 6> kBadgeAt{{{184, 127}, {164, 226}, {180, 320}, {436, 126}, {455, 224}, {442, 316}}};
// The figure's three pieces by job, centred.
constexpr std::array<std::array<eng::Vec2, 3>, 5> kFigureAt{{
    {{{326, 213}, {349, 270}, {366, 300}}},
    {{{298, 194}, {318, 236}, {363, 310}}},
    {{{320, 248}, {320, 248}, {351, 270}}},
    {{{312, 199}, {365, 288}, {399, 348}}},
    {{{299, 177}, {314, 208}, {374, 306}}},
}};
// The view's width is also the width of the text panel in dragonStoneTextInit, so both change
// together.
constexpr TextStack kTextStack{.view = {220, 236}, .topGap = 2};
// Time for a quarter turn, not a full one: the stone action turns 90 degrees in these 1.5 s and
// repeats, so a whole round takes 6 s.
constexpr double kStoneTurnSeconds = 1.5;
constexpr eng::Color3B kGold{240, 200, 0};
// Shared by the tutorial anchor on the equip button and by the event sent on a tap or at opening;
// the three must carry the same string.
constexpr std::string_view kEquipEvent = "HERO_DSTONE_EQUIP_BUTTON";

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

const TextDictionary& texts() {
    return *ex_pLanguageDic;
}

// A hero whose number has no template row counts as job 0, so callers get a usable index instead
// of a failure.
int32_t heroJob(const xOwnHero& hero) {
    const HeroTemplate* row = store().getHeroTemplate(hero.hn);
    return row ? row->job : 0;
}

// The light of a figure piece: 2 when its outer slot holds a stone, 1 when its inner one does, else 0.
int pieceLight(const xOwnHero& hero, int piece) {
    // Piece p belongs to slots p and p + 3, and the outer slot is tested first, so it wins. For
    // piece 1, a stone in ds[4] gives 2 whether or not ds[1] holds one; with ds[4] at 0 and a
    // stone in ds[1] the result is 1.
    if (hero.ds[static_cast<size_t>(piece + 3)] != 0) {
        return 2;
    }
    return hero.ds[static_cast<size_t>(piece)] != 0 ? 1 : 0;
}

}  // namespace

// Null when initLoadData refuses, so a layer that was not built never gets a scene.
eng::RefPtr<eng::Scene> DragonStoneRootLayer::scene(const scenes::DragonStone& args) {
    eng::RefPtr<DragonStoneRootLayer> layer = eng::makeRef<DragonStoneRootLayer>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

DragonStoneRootLayer::DragonStoneRootLayer() : HeroTabRootLayer(HeroTab::DragonStone) {
    // The popup's answers carry the stone as the server changed it; one without it, read as zeros, would wipe
    // the properties or show a failed strengthen: it counts as a server failure.
    AnswerPolicy policy = answers().policy();
    // Requests are matched to their key by tag. The policy was copied from the current one and is
    // set back whole, so its other settings stay as they were.
    policy.requiredKeys = {{kRefineRequestTag, "p1t"}, {kStrengthenRequestTag, "success"}, {kOpenRequestTag, "pt"}};
    answers().setPolicy(std::move(policy));
}

DragonStoneRootLayer::~DragonStoneRootLayer() = default;

int DragonStoneRootLayer::getDragonStoneInfoNo(int ownItemNo) {
    return rules::dragonStoneInfoNo(player(), ownItemNo);
}

bool DragonStoneRootLayer::initLoadData(const scenes::DragonStone& args) {
    // Has to succeed before anything else is built; a failure here ends in a null scene.
    if (!initFrame(args.heroNo)) {
        return false;
    }
    // A slot outside the range, such as -1, falls back to slot 0. chosenSlot indexes with this
    // value unchecked, so it must be valid from here on.
    selectedSlot_ = args.slotType >= 0 && args.slotType < rules::kDragonStoneSlotCount ? args.slotType : 0;
    for (int i = 0; i < heroCount(); ++i) {
        // One entry per hero in hero order, filled before buildScreen because the boards, the
        // texts and the buttons all read it. Nothing refreshes it later in this scene.
        infos_.push_back(dragonStoneCharacterInfo(player(), store(), texts(), i));
    }
    buildScreen(args.flag);
    // With a popup open the back key closes the popup and counts as used; without one it reports
    // false, so the key is left for other handling.
    addBackKeyCloser([this] {
        if (!popup_) {
            return false;
        }
        popup_->closeButtonTouched(kBackKeyTag);
        return true;
    });
    finishFrame();
    // The tutorial that asks for the equip button goes on at once when the first slot has nothing to equip.
    if (heroCount() > 0 &&
        infos_[static_cast<size_t>(selectedHeroIndex())].slots[0].state != rules::DragonStoneSlotState::StoneInBag) {
        // Looks at slot 0, whatever slot was opened. When that slot does have a stone waiting in
        // the bag, the event is left to the tap in equipButtonTouched.
        tutorialEvent(kEquipEvent);
    }
    if (strip() && strip()->view()) {
        strip()->view()->resetScrolling();
    }
    return true;
}

// The order matters: figures and slots come before showBoard, which indexes both, and the buttons
// and the text panel come before the final toggle, which writes into them.
void DragonStoneRootLayer::buildScreen(bool slideIn) {
    addSprite("Common/common_background_3.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Hero/refine_back.png", {.at = {333, 250}});

    topFrame_ = eng::Node::create();
    addChild(topFrame_, 2);
    eng::Sprite* window =
        ui::addSprite(*topFrame_, "Common/common_top_window.png", {.at = {8, 0}, .anchor = ui::kTopLeft});
    name_ = ui::addLabel(*topFrame_, "", {.at = {21, 58}, .size = 16, .anchor = ui::kTopLeft, .box = {107, 23}});
    job_ = ui::addLabel(*topFrame_, "",
                        {.at = {21, 79}, .size = 13, .anchor = ui::kTopLeft, .box = {107, 15}, .color = kGold});
    // Without the window picture a height of 100 stands in, so the entering frame still has a
    // distance to work with.
    const float windowHeight = window ? window->contentSize().height : 100;
    enterFrames(topFrame_.get(), windowHeight, nullptr, 0, slideIn, false);

    buildFigures();
    buildFrame(true);
    addSprite("Common/common_center_button.png", {.at = {344, 0}, .anchor = ui::kTopLeft, .z = 2});
    buildButtons();
    dragonStoneSlotInit();
    dragonStoneTextInit();
    showBoard(selectedHeroIndex(), true);
    if (heroCount() > 0) {
        const DragonStoneCharacterInfo& info = infos_[static_cast<size_t>(selectedHeroIndex())];
        name_->setString(info.name);
        job_->setString(info.job);
    }
    // Goes through the same path as a tap, so the first slot shown gets its text, colours and
    // buttons from showSlot. With no heroes it returns before infos_ is read.
    dragonStoneToggleTouched(kSlotTagBase + selectedSlot_);
}

// Makes one set of three pieces per owned hero, in the order of ownHeroes. showBoard uses one hero
// index for figures_, boards_ and infos_, so the three lists must keep the same order and length.
void DragonStoneRootLayer::buildFigures() {
    const std::vector<xOwnHero>& heroes = player().ownHeroes;
    for (size_t i = 0; i < heroes.size(); ++i) {
        // Keeps the job inside kFigureAt's five rows: a job of 7 is drawn as 4, and a negative one
        // as 0. The clamped value also picks the picture's file name.
        const int32_t job = std::clamp(heroJob(heroes[i]), 0, static_cast<int32_t>(kFigureAt.size()) - 1);
        std::array<eng::Sprite*, 3> pieces{};
        for (int piece = 0; piece < 3; ++piece) {
            pieces[static_cast<size_t>(piece)] = addSprite(
                support::formatText("Hero/dragonstone_weapon_%d_%d_%d.png", job, piece, pieceLight(heroes[i], piece)),
                {.at = kFigureAt[static_cast<size_t>(job)][static_cast<size_t>(piece)], .z = 1});
            nodes::show(pieces[static_cast<size_t>(piece)], static_cast<int>(i) == selectedHeroIndex());
        }
        figures_.push_back(pieces);
    }
}

// The cave and equip buttons share one place. That works because setRightBottomButtonType shows
// them for different slot states.
void DragonStoneRootLayer::buildButtons() {
    struct Row {
        int tag;
        eng::Vec2 at;
        const char* label;
        void (DragonStoneRootLayer::*handler)(int);
        float scale;
    };
    const Row rows[] = {
        {kCaveTag, {595, 378}, "dragonstonescene_005", &DragonStoneRootLayer::undergroundButtonTouched, 1.0f},
        {kEquipTag, {595, 378}, "common_130", &DragonStoneRootLayer::equipButtonTouched, 1.0f},
        // The pair stands 126 units apart: each a little narrower than the single buttons.
        {kRefineTag, {532, 378}, "common_138", &DragonStoneRootLayer::refineButtonTouched, 0.92f},
        {kUnEquipTag, {658, 378}, "common_183", &DragonStoneRootLayer::unEquipButtonTouched, 0.92f},
    };
    // Each handler plays its own sound.
    for (const Row& row : rows) {
        ButtonSet::Button* button = buttons_.add(
            "Common/common_button.png",
            {.at = row.at, .anchor = ui::kTopLeft, .z = 3, .tag = row.tag, .scale = row.scale, .sound = ""},
            [this, handler = row.handler](int tag) { (this->*handler)(tag); });
        // The label is centred on the sprite as it really stands, since the button is placed by
        // its top left corner and may be scaled. The row's own point is the fallback when no
        // button was made.
        const eng::Vec2 centre = button ? getDesignPoint(getSpriteCenterPos(button->sprite())) : row.at;
        // Labels are stored by distance from kEquipTag, so that tag must be the lowest of the four
        // and the others must follow closely enough to fit the array. setRightBottomButtonType
        // uses the same sum.
        buttonLabels_[static_cast<size_t>(row.tag - kEquipTag)] =
            addLabel(text(row.label), {.at = centre, .size = 16, .z = 4});
    }
}

// The slot buttons and the selection mark are made once and shared by all heroes; what lies on
// them is made per hero as a board, and changing heroes just switches boards.
void DragonStoneRootLayer::dragonStoneSlotInit() {
    for (int k = 0; k < rules::kDragonStoneSlotCount; ++k) {
        const auto s = static_cast<size_t>(k);
        slotBacks_[s] = buttons_.add("Hero/refine_slot_blank.png",
                                     {.at = kSlotAt[s], .z = 1, .tag = kSlotTagBase + k, .looks = 1, .sound = ""},
                                     [this](int tag) { dragonStoneToggleTouched(tag); });
    }
    selection_ = addSprite("Hero/soul_soul_select.png", {.at = kSlotAt[0], .z = 3});
    for (int i = 0; i < heroCount(); ++i) {
        const DragonStoneCharacterInfo& info = infos_[static_cast<size_t>(i)];
        HeroBoard board{};
        for (int k = 0; k < rules::kDragonStoneSlotCount; ++k) {
            const auto s = static_cast<size_t>(k);
            const DragonStoneSlotInfo& slot = info.slots[s];
            SlotNodes& nodes = board[s];
            nodes.lock = addSprite("Hero/hero_iconbox_lock.png", {.at = kSlotAt[s], .z = 2});
            if (slot.state == rules::DragonStoneSlotState::Equipped) {
                // The grade comes from the level and picks both the background and the stone
                // picture, so the two match.
                const int32_t grade = rules::dragonStoneGrade(slot.level);
                nodes.background =
                    addSprite(support::formatText("Hero/dragon_stone_bg_%d.png", grade), {.at = kSlotAt[s], .z = 1});
                nodes.stone =
                    addSprite(support::formatText("Hero/dragon_stone_%d.png", grade), {.at = kSlotAt[s], .z = 1});
                if (nodes.stone) {
                    nodes.stone->runAction(eng::RepeatForever::create(eng::RotateBy::create(kStoneTurnSeconds, 90)));
                }
                // Whole division keeps the thousands of the stone's info number: 3012 gives emblem
                // 3.
                nodes.emblem = addSprite(support::formatText("Hero/dragon_stone_emblem_%d.png", slot.infoNo / 1000),
                                         {.at = kSlotAt[s], .z = 2});
            }
            nodes.badge = addSprite("Hero/inventory_hero_dipose.png", {.at = kBadgeAt[s], .z = 2});
            // Built for every slot, stone or not; showBoard keeps badge and level hidden unless
            // the slot is equipped.
            nodes.level = addLabel(support::formatText("%d", slot.level), {.at = kBadgeAt[s], .size = 13, .z = 2});
            for (eng::Node* node : {static_cast<eng::Node*>(nodes.lock), static_cast<eng::Node*>(nodes.stone),
                                    static_cast<eng::Node*>(nodes.background), static_cast<eng::Node*>(nodes.emblem),
                                    static_cast<eng::Node*>(nodes.badge), static_cast<eng::Node*>(nodes.level)}) {
                // Every board starts hidden, the selected hero's too, until showBoard reveals it.
                // Slots without a stone pass null here for stone, background and emblem.
                nodes::show(node, false);
            }
        }
        // Boards are added in hero order, so a board's index is the hero's index in infos_ as
        // well.
        boards_.push_back(board);
    }
}

// An index outside the boards is ignored, which also covers a player without heroes.
void DragonStoneRootLayer::showBoard(int heroIndex, bool shown) {
    if (heroIndex < 0 || heroIndex >= static_cast<int>(boards_.size())) {
        return;
    }
    const DragonStoneCharacterInfo& info = infos_[static_cast<size_t>(heroIndex)];
    for (int k = 0; k < rules::kDragonStoneSlotCount; ++k) {
        const auto s = static_cast<size_t>(k);
        const SlotNodes& nodes = boards_[static_cast<size_t>(heroIndex)][s];
        const rules::DragonStoneSlotState state = info.slots[s].state;
        const bool equipped = state == rules::DragonStoneSlotState::Equipped;
        // Stone, background and emblem exist just for slots that were equipped at opening, so they
        // follow `shown` alone. Lock, badge and level exist for every slot and need the state as
        // well.
        nodes::show(nodes.stone, shown);
        nodes::show(nodes.background, shown);
        nodes::show(nodes.emblem, shown);
        nodes::show(nodes.lock, shown && state == rules::DragonStoneSlotState::Locked);
        nodes::show(nodes.badge, shown && equipped);
        nodes::show(nodes.level, shown && equipped);
    }
    for (eng::Sprite* piece : figures_[static_cast<size_t>(heroIndex)]) {
        nodes::show(piece, shown);
    }
}

// Must run before the first showSlot, which writes to title_ and panel_ and restacks textBox_
// without checking them.
void DragonStoneRootLayer::dragonStoneTextInit() {
    const HeroTextPanel panel = addTextPanel(kTextStack.view, kTextStack.view.width, panel_);
    title_ = panel.title;
    textBox_ = panel.view;
}

// Unchecked: needs at least one hero and a valid selectedSlot_. The state it returns is that of
// the scene's opening, not of the player's records after a later change.
const DragonStoneSlotInfo& DragonStoneRootLayer::chosenSlot() const {
    return infos_[static_cast<size_t>(selectedHeroIndex())].slots[static_cast<size_t>(selectedSlot_)];
}

// Null for a slot that held no stone when the board was built. Like the two lookups below, it does
// not check its indexes.
eng::Sprite* DragonStoneRootLayer::stoneSprite(int heroIndex, int slot) const {
    return boards_[static_cast<size_t>(heroIndex)][static_cast<size_t>(slot)].stone;
}

eng::Sprite* DragonStoneRootLayer::lockSprite(int heroIndex, int slot) const {
    return boards_[static_cast<size_t>(heroIndex)][static_cast<size_t>(slot)].lock;
}

eng::Sprite* DragonStoneRootLayer::figurePiece(int heroIndex, int piece) const {
    return figures_[static_cast<size_t>(heroIndex)][static_cast<size_t>(piece)];
}

// ---------------------------------------------------------------- the chosen slot

void DragonStoneRootLayer::dragonStoneToggleTouched(int tag) {
    // Turns the button's tag back into the slot: kSlotTagBase + 2 is slot 2. Any other tag, or a
    // player without heroes, is dropped here, before showSlot indexes with it.
    const int slot = tag - kSlotTagBase;
    if (slot < 0 || slot >= rules::kDragonStoneSlotCount || heroCount() == 0) {
        return;
    }
    showSlot(slot);
}

void DragonStoneRootLayer::showSlot(int slot) {
    // Set first, because chosenSlot below reads it.
    selectedSlot_ = slot;
    if (selection_) {
        nodes::placeAt(selection_, kSlotAt[static_cast<size_t>(slot)]);
    }
    const DragonStoneSlotInfo& info = chosenSlot();
    title_->setString(info.title);
    panel_[0]->setString(info.subtitle);
    for (size_t p = 0; p < info.properties.size(); ++p) {
        panel_[p + 1]->setString(info.properties[p]);
    }
    setRightScrollLayerColor(info);
    setRightBottomButtonType(info.state);
    // Comes last, once all the strings are in place, so the lines are stacked with the texts they
    // now hold.
    setRightScrollLayerReset();
}

void DragonStoneRootLayer::setRightScrollLayerColor(const DragonStoneSlotInfo& slot) {
    // A colour that is not set leaves the label with the one it already has.
    if (slot.titleColor) {
        title_->setColor(*slot.titleColor);
    }
    for (size_t p = 0; p < slot.propertyColors.size(); ++p) {
        if (slot.propertyColors[p]) {
            panel_[p + 1]->setColor(*slot.propertyColors[p]);
        }
    }
}

void DragonStoneRootLayer::setRightBottomButtonType(rules::DragonStoneSlotState state) {
    using rules::DragonStoneSlotState;
    // A button and its label are separate nodes, so both are switched together; hiding one alone
    // would leave the other on the screen.
    const auto show = [this](int tag, bool shown) {
        nodes::show(buttons_.find(tag), shown);
        nodes::show(buttonLabels_[static_cast<size_t>(tag - kEquipTag)], shown);
    };
    // An open slot offers the cave, one with a fitting stone in the bag offers equip, and an
    // equipped one offers refine and take off. A locked slot matches none of them and shows no
    // button.
    show(kCaveTag, state == DragonStoneSlotState::Open);
    show(kEquipTag, state == DragonStoneSlotState::StoneInBag);
    show(kRefineTag, state == DragonStoneSlotState::Equipped);
    show(kUnEquipTag, state == DragonStoneSlotState::Equipped);
}

void DragonStoneRootLayer::setRightScrollLayerReset() {
    stackTexts(*textBox_, kTextStack, panel_);
}

// ---------------------------------------------------------------- heroes, tabs and the tutorial

void DragonStoneRootLayer::heroChanged(int oldIndex) {
    // The old board is hidden before the new one is shown, so if both indexes were the same the
    // board would still end up visible.
    showBoard(oldIndex, false);
    showBoard(selectedHeroIndex(), true);
    const DragonStoneCharacterInfo& info = infos_[static_cast<size_t>(selectedHeroIndex())];
    name_->setString(info.name);
    job_->setString(info.job);
    // The chosen slot does not carry over between heroes; each change starts again at slot 0.
    showSlot(0);
}

bool DragonStoneRootLayer::tutorialForbidsHeroTap() const {
    // Refuses hero taps while the current tutorial step waits for that event. Without a running
    // step, taps are allowed.
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    return step != nullptr && step->eventcode == "HERO_STRENGTHEN_BUTTON";
}

void DragonStoneRootLayer::addTutorialAnchors(XBaseTutorialUI& tutorial) {
    // The anchor is the button's sprite, so it is added once the buttons are built; a missing
    // button or sprite leaves the step without this anchor.
    if (ButtonSet::Button* equip = buttons_.find(kEquipTag); equip && equip->sprite()) {
        tutorial.addTutorialObject(std::string(kEquipEvent), *equip->sprite());
    }
    tutorial.addTutorialObject("CLOSE_BUTTON", eng::Vec2{759, 27});
}

void DragonStoneRootLayer::pushReturnRecord() {
    // Keeps the hero and the slot, so coming back lands on the same stone, with the slide in. A
    // hero number of -1 stands for no hero.
    const xOwnHero* hero = selectedHero();
    pushReturn(scenes::DragonStone{.originScene = sceneNumber(Scene::DragonStone),
                                   .heroNo = hero ? hero->hn : -1,
                                   .slotType = selectedSlot_,
                                   .flag = true});
}

void DragonStoneRootLayer::rebuildScreen() {
    reopen(sceneNumber(Scene::DragonStone), false);
}

// Opens the same tab anew, which works out infos_ and the boards again. Every change of a worn
// stone ends here, since nothing on the present screen is updated in place.
void DragonStoneRootLayer::reopen(int origin, bool slideIn) {
    const xOwnHero* hero = selectedHero();
    openScene(
        scenes::DragonStone{
            .originScene = origin, .heroNo = hero ? hero->hn : -1, .slotType = selectedSlot_, .flag = slideIn},
        0);
}

// ---------------------------------------------------------------- equipping, taking off and the cave

void DragonStoneRootLayer::equipButtonTouched(int) {
    xOwnHero* hero = selectedHero();
    // Checks the state again, although the button is shown for this state alone, because the steps
    // below rely on a fitting stone.
    if (!isSceneMoveEnable() || hero == nullptr || chosenSlot().state != rules::DragonStoneSlotState::StoneInBag) {
        return;
    }
    setPlayEffect("item_equip");
    tutorialEvent(kEquipEvent);
    // The rules count slots from 1 while selectedSlot_ counts from 0, so slot 0 asks for stones of
    // position 1. The calls of wearStone and the bag scene take the same shift.
    const std::vector<xOwnItem> fitting = rules::stoneCandidates(player(), selectedSlot_ + 1);
    // A single fitting stone leaves nothing to choose and is worn at once. Any other number opens
    // the bag to pick one for this hero and position.
    if (fitting.size() == 1) {
        rules::wearStone(player(), hero->hn, selectedSlot_ + 1, fitting.back().on);
        // The hero is looked up after wearStone, so the request is built from the slots as they
        // are now.
        requestApiEquipAndUnEquip(*player().getOwnHeroAtHeroNo(hero->hn));
        reopen(sceneNumber(Scene::DragonStone), false);
        return;
    }
    leaveTo(scenes::Bag{.fromScene = sceneNumber(Scene::DragonStone),
                        .selectTag = 0,
                        .heroNo = hero->hn,
                        .heroLevel = hero->lv,
                        .heroJob = heroJob(*hero),
                        .slotType = selectedSlot_ + 1});
}

void DragonStoneRootLayer::unEquipButtonTouched(int) {
    xOwnHero* hero = selectedHero();
    if (!isSceneMoveEnable() || hero == nullptr || chosenSlot().state != rules::DragonStoneSlotState::Equipped) {
        return;
    }
    setPlayEffect("item_equip");
    // The stone goes back to the bag, so room is checked before anything is changed or sent.
    if (rules::isBagFull(player())) {
        // Its button opens the bag to make room; its close mark stays here.
        const xOwnHero& shown = *hero;
        prompts::showBagFull(
            *this, "common_027", "common_117",
            prompts::Return{scenes::stackRecord(scenes::DragonStone{.originScene = sceneNumber(Scene::DragonStone),
                                                                    .heroNo = shown.hn,
                                                                    .slotType = selectedSlot_,
                                                                    .flag = true})},
            scenes::Bag{.fromScene = sceneNumber(Scene::DragonStone), .selectTag = 0});
        return;
    }
    const int32_t heroNo = hero->hn;
    // Item number 0 empties the position, the same value pieceLight reads as no stone.
    rules::wearStone(player(), heroNo, selectedSlot_ + 1, 0);
    requestApiEquipAndUnEquip(*player().getOwnHeroAtHeroNo(heroNo));
    reopen(sceneNumber(Scene::DragonStone), false);
}

// Sends all of the hero's slots, not just the changed one, so the hero passed in must already hold
// the new state.
void DragonStoneRootLayer::requestApiEquipAndUnEquip(const xOwnHero& hero) {
    // The change is already applied; the answer can only report an error.
    postOptimistic(kEquipRequestTag, ItemNetwork{}.getRequestDragonStoneEquip(hero.hn, hero.ds));
}

void DragonStoneRootLayer::undergroundButtonTouched(int) {
    // The cave is offered for slots that are open but have no fitting stone in the bag.
    if (!isSceneMoveEnable() || chosenSlot().state != rules::DragonStoneSlotState::Open) {
        return;
    }
    setPlayEffect("item_equip");
    openScene(scenes::Cave{.fromScene = sceneNumber(Scene::DragonStone), .won = false, .floor = -1, .reset = false});
}

// ---------------------------------------------------------------- the stone popup

void DragonStoneRootLayer::refineButtonTouched(int) {
    if (!isSceneMoveEnable() || chosenSlot().state != rules::DragonStoneSlotState::Equipped) {
        return;
    }
    setPlayEffect("item_equip");
    // A popup opened from the button starts on the refine tab with no property locked; locks are
    // passed on when it is rebuilt after a result.
    visibleDragonStoneLayerPopup(true, 0, 0, 0);
}

void DragonStoneRootLayer::visibleDragonStoneLayerPopup(bool refineTab, int lock1, int lock2, int lock3) {
    const DragonStoneSlotInfo& slot = chosenSlot();
    // Null when the player does not own the chosen stone. Nothing is added then, and popup_ stays
    // null, which the back key and the answer handlers check for.
    popup_ = DragonStonePopup::create(*this, &popupEvents_, slot.ownItemNo, refineTab, {lock1, lock2, lock3});
    if (popup_) {
        addChild(popup_, kPopupZ);
    }
}

void DragonStoneRootLayer::removePopup() {
    if (popup_) {
        popup_->removeFromParent();
        // Cleared along with the removal, so a result still waiting for its delay finds no popup
        // and is not delivered to a removed one.
        popup_ = nullptr;
    }
}

void DragonStoneRootLayer::popupClosed(const PopupResult& result) {
    // A result without a popup, for example after it was already removed, changes nothing.
    if (!popup_) {
        return;
    }
    if (result.code == DragonStonePopup::kClosedCode) {
        // Built again so that it shows the stone's new state.
        removePopup();
        // Unlike the reopening after equipping, this one slides in and names the inventory as its
        // origin.
        reopen(sceneNumber(Scene::Inventory), true);
        return;
    }
    // After a result: the popup reports its locks, so they survive the rebuild.
    const auto lock = [&result](size_t k) { return k < result.marks.size() ? result.marks[k] : 0; };
    // popup_ holds one popup at a time, so the old one is taken off the layer before its successor
    // is put there.
    removePopup();
    // Marks of 1, 0, 1 with the refine code rebuild the refine tab with the first and third
    // property locked; marks that are not there count as 0. The slot, and so the stone, is the
    // same as before.
    visibleDragonStoneLayerPopup(result.code == DragonStonePopup::kRefineTabCode, lock(0), lock(1), lock(2));
}

void DragonStoneRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (response == nullptr) {
        return;
    }
    // "rs" 2 is a failure here (the policy's default), unlike on the equip answer.
    answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        // Answers with other tags stop here. The equip answer is one of them: its change is
        // already in the records, so it has no result to show.
        const std::string& tag = answer.request().tag;
        if (tag != kRefineRequestTag && tag != kStrengthenRequestTag && tag != kOpenRequestTag) {
            return;
        }
        ItemNetwork network;
        // Has to run before a result is fetched, since the record comes from the network object
        // that read this answer.
        network.resposeDataPacketProcess(answer.json());
        eng::RefPtr<eng::Action> deliver;
        // The result changes the player's records at once; the popup shows it after the delay.
        const auto applied = [this](const auto& record) {
            if (record) {
                applyResult(*record);
            }
        };
        if (tag == kRefineRequestTag) {
            std::shared_ptr<xDragonStoneRefine> record = network.getDragonStoneRefineResultData();
            applied(record);
            // The action holds its own share of the record, so the data lives until the delay is
            // over, even though the network object is gone by then. A null record is caught in
            // receiveDataRefine.
            deliver = eng::CallFunc::create([this, record] { receiveDataRefine(record); });
        } else if (tag == kStrengthenRequestTag) {
            std::shared_ptr<xDragonStoneStrengthen> record = network.getDragonStoneStrengthenResultData();
            applied(record);
            deliver = eng::CallFunc::create([this, record] { receiveDataStrengthen(record); });
        } else {
            std::shared_ptr<xDragonStoneOpen> record = network.getDragonStoneOpenResultData();
            applied(record);
            deliver = eng::CallFunc::create([this, record] { receiveDataOpen(record); });
        }
        // A single sequence serves all three kinds of result, so each reaches the popup with the
        // same delay.
        runAction(eng::Sequence::create({eng::DelayTime::create(kResultDelay), deliver}));
    });
}

void DragonStoneRootLayer::postStoneRequest(std::string_view tag, std::string_view request, int32_t stoneOwnItemNo,
                                            int32_t position) {
    // The answer handlers find the stone through these two values, so they are set before the
    // request goes out. There is one pair for all requests, which relies on one stone request
    // being under way at a time.
    requestedStone_ = stoneOwnItemNo;
    requestedPosition_ = position;
    post(tag, request);
}

void DragonStoneRootLayer::applyResult(const xDragonStoneOpen& record) {
    // If the player no longer has the stone, nothing is changed. The position matters for this
    // result alone; refine and strengthen work on the whole stone.
    if (xOwnItem* stone = player().getOwnItemAtOwnerItemNo(requestedStone_)) {
        rules::applyStoneOpen(*stone, requestedPosition_, {record.pt, record.pv});
    }
}

void DragonStoneRootLayer::applyResult(const xDragonStoneRefine& record) {
    if (xOwnItem* stone = player().getOwnItemAtOwnerItemNo(requestedStone_)) {
        // All three pairs are passed on in order, so the rule gets the complete set rather than
        // just the rerolled ones.
        rules::applyStoneRefine(*stone,
                                {{{record.p1t, record.p1v}, {record.p2t, record.p2v}, {record.p3t, record.p3v}}});
    }
}

void DragonStoneRootLayer::applyResult(const xDragonStoneStrengthen& record) {
    // Takes the player and the stone's number instead of the item, and the reward goes along with
    // the new level and values. A `success` other than 1 counts as a failed attempt, which is why
    // the constructor insists on that key.
    rules::applyStoneStrengthen(player(), requestedStone_,
                                {.success = record.success == 1,
                                 .level = record.stlv,
                                 .values = {record.p1v, record.p2v, record.p3v},
                                 .reward = record.fri});
}

// The popup may have gone during the delay. Skipping it loses nothing but the display, because
// applyResult has already changed the records; the refine and strengthen results below follow the
// same rule.
void DragonStoneRootLayer::receiveDataOpen(std::shared_ptr<xDragonStoneOpen> record) {
    if (popup_ && record) {
        popup_->responceApiOpen(*record);
    }
}

void DragonStoneRootLayer::receiveDataRefine(std::shared_ptr<xDragonStoneRefine> record) {
    if (popup_ && record) {
        popup_->responceApiRefine(*record);
    }
}

void DragonStoneRootLayer::receiveDataStrengthen(std::shared_ptr<xDragonStoneStrengthen> record) {
    if (popup_ && record) {
        popup_->responceApiStrengthen(*record);
    }
}
