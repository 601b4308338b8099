/*
 * Builds and runs the map of one dungeon region, where the player picks a stage and then fights
 * it, sweeps it or resets a cooling boss. scene() loads the region's stages and any search target,
 * and buildVisuals lays out the pages. A tap on a stage records it in args_.nStageIndex and moves
 * that page's action button there, so the combat, sweep and reset code all work on that one
 * selection. A battle leaves through the Door scene with enough data to rebuild this map, while a
 * sweep plays its effect here, waits for the server's answer and then replaces the scene with a
 * fresh map. Input is held back by a set of flags, gates and the pager's scroll lock, and each
 * effect or window that sets them has to release them or leave the scene.
 */
#include "combat/map/NewDungeonSelectRootLayer.h"

#include <algorithm>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/popups/DungeonLoseHelpPopup.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "combat/map/DungeonHelpPopup.h"
#include "combat/map/LuckyTicketPopup.h"
#include "data/rules/DungeonStages.h"
#include "data/state/Numbering.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/commands/CombatNetwork.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/TextFormat.h"

namespace {

using nodes::placeAt;
using nodes::placeButton;
using nodes::show;

using Search = dungeon::Search;

constexpr const char* kIconSheet = "Common/common_icon.png";
constexpr const char* kDigitSheet = "Dungeon/combat_number.png";
constexpr const char* kCombatButton = "Dungeon/dungeon_select_combat_button.png";
constexpr const char* kBlueRing = "UIAnimation/wavelength_blue.sam";
constexpr const char* kYellowRing = "UIAnimation/wavelength_yellow.sam";
constexpr const char* kBlueSection = "wavelength_blue";
constexpr const char* kYellowSection = "wavelength_yellow";
constexpr const char* kNoticeTitle = "알 림";
constexpr float kFade = 0.2f;
// Layer order on the map: pages lie lowest, then arrows, the reward strip, fixed buttons and
// effects, with the character frame and the gain label on top. The lit arrow uses kArrowZ + 1 and
// the reset counter kButtonZ + 1, so those gaps are in use.
constexpr int kPagesZ = 1;
constexpr int kArrowZ = 5;
constexpr int kStripZ = 20;
constexpr int kButtonZ = 25;
constexpr int kEffectZ = 27;
constexpr int kCharacterZ = 28;
constexpr int kGainZ = 29;

// The raw pointer that comes back does not own the node. The parent keeps it alive once the local
// reference is gone, so it must not be used after the parent drops it.
eng::AnimationNode* addHiddenAnimation(eng::Node& parent, const std::string& path, eng::AnimationListener* listener,
                                       int z) {
    eng::RefPtr<eng::AnimationNode> animation = ui::makeAnimation(path, listener, {.visible = false});
    parent.addChild(animation, z);
    return animation.get();
}

// A stage's place on the map (design units).
eng::Vec2 stagePoint(const dungeon::DungeonEnemyInfo& info) {
    return {static_cast<float>(info.nMapX), static_cast<float>(info.nMapY)};
}

// Moves the ring before showing it, so it never appears at its old place. resume() undoes the
// pause that a finished RingEnd::Hide animation is left in. A null ring is ignored, which lets
// callers pass a ring that could not be made.
void playRing(eng::AnimationNode* ring, eng::Vec2 at, const char* section) {
    if (ring != nullptr) {
        placeAt(ring, at);
        ring->setVisible(true);
        ring->resume();
        ring->play(section);
    }
}

}  // namespace

NewDungeonSelectRootLayer::NewDungeonSelectRootLayer() = default;

NewDungeonSelectRootLayer::~NewDungeonSelectRootLayer() {
    // The nodes may outlive the listeners that the layer holds.
    for (const Page& page : pages_) {
        // These listeners belong to each page's ringEnds and are destroyed with pages_, so the
        // nodes must let go of them first.
        for (eng::AnimationNode* ring :
             {page.coolingRing, page.combatRing, page.completeRing, page.sweepRing, page.heal}) {
            if (ring != nullptr) {
                ring->setListener(nullptr);
            }
        }
    }
    if (fastFight_) {
        fastFight_->setListener(nullptr);
    }
    if (levelUp_) {
        levelUp_->setListener(nullptr);
    }
}

// Gives null when the base layer cannot start. The region picker is made before initLoadData
// because the back-key closer registered there uses it without a null check.
eng::RefPtr<eng::Scene> NewDungeonSelectRootLayer::scene(const scenes::DungeonSelect& args) {
    eng::RefPtr<NewDungeonSelectRootLayer> layer = eng::makeRef<NewDungeonSelectRootLayer>();
    if (!layer->XBaseLayer::init(Scene::DungeonSelect)) {
        return nullptr;
    }
    layer->regionPicker_ = std::make_unique<RegionSelectLayer>(*layer, layer.get());
    layer->initLoadData(args);
    return sceneWith(layer);
}

// Copies the current arguments so that region, stage and search target survive a trip to another
// scene, but wipes the battle result. With nFromScene no longer naming Combat, the rebuilt map
// skips afterBattle and does not show the same outcome twice.
scenes::DungeonSelect NewDungeonSelectRootLayer::returnRecord() const {
    scenes::DungeonSelect record = args_;
    record.nFromScene = sceneNumber(Scene::DungeonSelect);
    record.bWon = false;
    record.nLuckyTicket = 0;
    record.nFoughtDungeonNo = -1;
    return record;
}

void NewDungeonSelectRootLayer::dungeonReplaceStack() {
    pushReturn(returnRecord());
}

// ---------------------------------------------------------------- set-up

bool NewDungeonSelectRootLayer::initLoadData(const scenes::DungeonSelect& args) {
    args_ = args;
    // From here on, -1 stands for no selection. The combat, sweep and boss reset handlers test the
    // index again before they build a dungeon number from it.
    if (!dungeon::isStageIndex(args_.nStageIndex)) {
        args_.nStageIndex = -1;
    }
    // The highest dungeon number the player may enter in this mode. It has to be known before
    // resolveSearch, and it later decides the new mark, the search marks and which stage may play
    // its opening animation.
    enterEnable_ = dungeon::enterEnableNo(ex_pUserGameInfo->ui, args_.bBossMode);
    const std::int64_t now = time_error_adjustment();
    stages_ = dungeon::regionStages(*ex_pTemplateData, *ex_pUserGameInfo, args_.nRegionIndex, args_.bBossMode, now);
    if (stages_.empty()) {
        eng::messageBox(kNoticeTitle, support::formatText(text("newdungeonselectscene_001"), args_.bBossMode ? 1 : 0,
                                                          args_.nRegionIndex));
        return false;
    }
    search_ = dungeon::resolveSearch(*ex_pTemplateData, *ex_pUserGameInfo, args_, enterEnable_);
    // The search may settle on other item or quest numbers than the ones passed in. Writing them
    // back makes the door data, the return record and the complete button use the resolved ones.
    args_.nMakeItemNo = search_.makeItemNo;
    args_.nQuestNo = search_.questNo;

    addBackKeyCloser([this] { return regionPicker_->closeByBackKey(); });
    // The closer reads the members when the key is pressed, not now, so it can be registered
    // before the three windows exist. It stops at the first window that accepts the key.
    addBackKeyCloser([this] {
        for (PopupWindowPage* window :
             std::initializer_list<PopupWindowPage*>{bossHelp_.get(), loseHelp_.get(), luckyTicket_.get()}) {
            if (window != nullptr && window->closeByBackKey()) {
                return true;
            }
        }
        return false;
    });

    // The pages must stand before afterBattle below, since the opening animation and the cross
    // stamp look up stage pieces and use the pager.
    buildVisuals();
    // Each window reports to handlers of its own; a close button without one closes its window.
    bossHelpEvents_ = std::make_unique<WindowHandlers>(WindowHandlers::Handlers{
        .closed = [this](const PopupResult&) { closeWindow(); },
    });
    loseHelpEvents_ = std::make_unique<WindowHandlers>(WindowHandlers::Handlers{
        .closed = [this](const PopupResult&) { closeWindow(); },
        .button1 = [this](const PopupResult& shortcut) { loseHelpShortcutTouched(shortcut.code); },
    });
    luckyTicketEvents_ = std::make_unique<WindowHandlers>(WindowHandlers::Handlers{
        .closed = [this](const PopupResult&) { closeWindow(); },
        .button1 = [this](const PopupResult&) { luckyTicketBuyTouched(); },
    });
    // The windows take plain pointers to their handler objects, so the handlers are made first and
    // kept as members for as long as the windows are.
    bossHelp_ = std::make_unique<DungeonHelpPopup>(*this, bossHelpEvents_.get());
    loseHelp_ = std::make_unique<DungeonLoseHelpPopup>(*this, loseHelpEvents_.get());
    luckyTicket_ = std::make_unique<LuckyTicketPopup>(*this, luckyTicketEvents_.get());

    // The boss help opens by itself once, until the flag is set again. It comes before
    // afterBattle, and openWindow takes one window at a time, so a lose-help or ticket window
    // asked for during the same set-up is dropped.
    if (args_.bBossMode && bFirstEnterBossDungeon) {
        bFirstEnterBossDungeon = false;
        openWindow(kHelpWindow);
    }
    // A finished sweep also arrives here, because rebuildAfterSweep names Combat as the scene it
    // came from.
    if (args_.nFromScene == sceneNumber(Scene::Combat)) {
        afterBattle();
    }

    characterInfo_ = XBaseCharacterInfo::create(this, 0);
    if (characterInfo_) {
        addChild(characterInfo_, kCharacterZ);
    }
    // Stays hidden until the sweep effect has run out; fastFightSectionEnded then shows and starts
    // it.
    gainLabel_ = XBaseSmallTakeIconLabelLayer::create(this, 3, -1);
    if (gainLabel_) {
        gainLabel_->setVisible(false);
        addChild(gainLabel_, kGainZ);
    }
    return true;
}

void NewDungeonSelectRootLayer::buildVisuals() {
    // Region indices count from 0 but the table's keys from 1, so index 2 reads row 3. A region
    // without a row falls back to picture number 0.
    const RegionTemplate* region = ex_pTemplateData->find<RegionTemplate>(args_.nRegionIndex + 1);
    addSprite(support::formatText("Dungeon/dungeon_select_region_bg_%d.png", region ? region->backgroundimg : 0),
              {.at = {400, 240}, .z = -2});
    if (args_.bBossMode) {
        addSprite("Dungeon/dungeon_select_boss_edge.png", {.at = {400, 240}, .z = -1});
    }

    addCloseButton({.at = {774, 30}, .z = kButtonZ});
    addHelpButton({.at = {728, 30}, .z = kButtonZ});
    buttons_.add("Dungeon/dungeon_select_region_change_button.png", {.at = {662, 30}, .z = kButtonZ},
                 [this] { openWindow(kRegionWindow); });
    buttons_.add("Etc/dungeon_strong_nutton.png", {.at = {650, 444}, .z = kButtonZ},
                 [this] { openWindow(kLoseHelpWindow); });
    // The return record is pushed before the bag opens, so that the way back leads to this map
    // with the same stage and search.
    buttons_.add("Etc/etc_icon_bag_button.png", {.at = {752, 444}, .z = kButtonZ}, [this] {
        dungeonReplaceStack();
        leaveTo([this] { openScene(scenes::Bag{.fromScene = 0, .selectTag = 0}); });
    });
    // A glowing copy that lies exactly over the pager's right arrow, one layer higher. It shows
    // only after a stage has opened on another page, and goes away when the player starts to
    // scroll.
    rightArrowLit_ = addSprite("Dungeon/dungeon_select_arrow_light.png", {.at = {772, 240}, .z = kArrowZ + 1});
    if (rightArrowLit_ != nullptr) {
        rightArrowLit_->setVisible(false);
    }
    // Made in boss mode only. On a normal map resetLabel_ is never set here, and refreshResetCount
    // uses that to return early.
    if (args_.bBossMode) {
        resetWindow_ = addSprite("Common/popup_input_window2.png", {.at = {474, 36}, .z = kButtonZ});
        resetLabel_ = addLabel("", {.at = {466, 36}, .size = 15, .z = kButtonZ + 1});
        resetHelp_ = buttons_.add(
            "Common/common_help_button.png", {.at = {603, 36}, .z = kButtonZ + 1, .scale = 0.75f},
            [this] { showMessage({.text = text("newdungeonselectscene_007"), .button = text("common_000")}); });
        refreshResetCount();
    }
    // Both lights share the right arrow's position, because they announce a stage opened on
    // another page.
    openLight1_ = addSprite("Common/common_circle_light_1.png", {.at = {772, 240}, .z = kEffectZ});
    openLight2_ = addSprite("Common/common_circle_light_2.png", {.at = {772, 240}, .z = kEffectZ});
    show(openLight1_, false);
    show(openLight2_, false);
    showTitle();

    // Centred for now; placeSearchMarks and enemySpriteTouched move it to the sweep stage before
    // it is played.
    fastFight_ = addAnimation("UIAnimation/fast_fight.sam", &fastFightEnds_, {.at = {400, 240}, .z = kEffectZ},
                              {.visible = false});
    levelUp_ = addAnimation("UIAnimation/quest_levelup.sam", &levelUpEnds_, {.at = {400, 240}, .z = kEffectZ},
                            {.visible = false});

    // The strip must exist before buildPages, since placing the search marks there already fills
    // it with the marked stage's reward.
    strip_ = BottomRewardSetLayer::create(this, args_.bBossMode);
    if (strip_) {
        addChild(strip_, kStripZ);
        strip_->setBottomRewardHeightState(true);
    }
    buildPages();
}

// Shows the region's name only when the region differs from the last one shown in the same mode.
// Normal and boss maps remember theirs separately, so switching between the modes in one region
// can still show it once for each.
void NewDungeonSelectRootLayer::showTitle() {
    // A reference, so the assignment below updates the remembered region of the right mode.
    int& previous = args_.bBossMode ? nPrevBossRegionNo : nPrevNormalRegionNo;
    if (previous == args_.nRegionIndex) {
        return;
    }
    previous = args_.nRegionIndex;
    const RegionTemplate* region = ex_pTemplateData->find<RegionTemplate>(args_.nRegionIndex + 1);
    title_ = addSprite(support::formatText("Dungeon/dungeon_select_regionname_%d.png", region ? region->titleimg : 0),
                       {.at = {400, 220}, .z = kEffectZ});
    if (title_ != nullptr) {
        title_->setOpacity(0);
        // The title is gone after 0.2 + 0.5 + 0.2 + 1.0 = 1.9 seconds. It starts fully transparent
        // so that it does not flash during the first delay.
        title_->runAction(eng::Sequence::create({eng::DelayTime::create(0.2), eng::FadeIn::create(0.5),
                                                 eng::DelayTime::create(0.2), eng::FadeOut::create(1.0)}));
    }
}

void NewDungeonSelectRootLayer::refreshResetCount() {
    if (resetLabel_ == nullptr) {
        return;
    }
    const int left = rules::bossResetsLeft(*ex_pTemplateData, *ex_pUserGameInfo);
    resetLabel_->setString(support::formatText(text("newdungeonselectscene_000"), left));
    // At zero the counter disappears together with its frame and help button, rather than showing
    // a 0.
    const bool visible = left > 0;
    show(resetWindow_, visible);
    show(resetLabel_, visible);
    show(resetHelp_, visible);
}

void NewDungeonSelectRootLayer::buildPages() {
    const int count = dungeon::pageCount(stages_);
    std::vector<eng::RefPtr<eng::Layer>> layers;
    pages_.clear();
    for (int page = 0; page < count; ++page) {
        // Pages move as the vector grows, so nothing may keep a pointer to a Page during this
        // loop. The listeners and time-up handlers sit in their own heap objects, and the pointers
        // the nodes hold to them stay valid through the move.
        pages_.push_back(buildPage(page));
        layers.push_back(pages_.back().layer);
    }
    const eng::Rect clip = ui::windowRect({0, 0, 800, 480});
    pager_ = XBaseScrollLayerClip::nodeWithLayers(std::move(layers), 0, clip);
    pager_->setShowPagesIndicator(false);
    // A swipe must cover a tenth of the scene width to turn the page; a width of 800 gives 80.
    // Shorter drags leave the page where it is.
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth) / 10.0f);
    addChild(pager_, kPagesZ);
    // The arrows follow the pager and hand its events on to the map.
    arrows_ = XBasePagerArrows::create(*pager_, this,
                                       {.left = {28, 240},
                                        .right = {772, 240},
                                        .arrowImage = "Dungeon/dungeon_select_arrow.png",
                                        .showsLabel = false});
    addChild(arrows_, kArrowZ);
    // Read before placeSearchMarks runs, because that call may overwrite args_.nStageIndex with
    // the marked stage. The arrows are refreshed after selectPage so that they match the page
    // actually shown.
    const int first = dungeon::firstPage(search_, args_.nStageIndex, count);
    pager_->selectPage(static_cast<unsigned>(first));
    arrows_->refresh();
    for (Page& page : pages_) {
        // The page number comes from the element's offset in the vector, which holds because
        // pages_ no longer changes here.
        placeSearchMarks(page, static_cast<int>(&page - pages_.data()));
    }
}

// Builds one page with all its pieces, most of them hidden at {0, 0}. A page has a single set of
// action buttons and rings, which are moved to whichever stage is chosen instead of being made for
// each stage.
NewDungeonSelectRootLayer::Page NewDungeonSelectRootLayer::buildPage(int pageNo) {
    Page page;
    page.layer = eng::Layer::create();
    eng::Layer& layer = *page.layer;
    // The page buttons come first: a touch on one that stands over a stage goes to it, not to the stage.
    // The cooling button: the combat button's normal half, which is no button.
    std::vector<eng::RefPtr<eng::Sprite>> looks = cutButtonLooks(layer, kCombatButton, 2, {.at = {0, 0}, .z = 6});
    if (!looks.empty()) {
        page.cooling = looks.front().get();
        // Only the first look is kept; the others would lie on the layer as stray pictures.
        for (size_t i = 1; i < looks.size(); ++i) {
            layer.removeChild(looks[i].get());
        }
    }
    show(page.cooling, false);
    page.coolingRing = addRing(page, kBlueRing, 5, RingEnd::Replay);
    // The button itself is silent because combatButtonTouched plays its own sound. The sweep and
    // complete buttons work the same way.
    page.combat = buttons_.add(kCombatButton, {.at = {0, 0}, .z = 7, .tag = kCombatTag, .sound = "", .parent = &layer},
                               [this](int tag) { combatButtonTouched(tag); });
    page.combatRing = addRing(page, kBlueRing, 5, RingEnd::Replay);
    page.complete =
        buttons_.add("Dungeon/dungeon_select_complete_button.png",
                     {.at = {0, 0}, .z = 7, .tag = kCompleteTag, .sound = "", .parent = &layer}, [this](int) {
                         setPlayEffect("basic_button");
                         completeButtonTouched();
                     });
    page.completeRing = addRing(page, kYellowRing, 5, RingEnd::Replay);
    page.sweep = buttons_.add("Dungeon/cave_quick_combat.png",
                              {.at = {0, 0}, .z = 7, .tag = kSweepTag, .sound = "", .parent = &layer},
                              [this](int tag) { fastCombatButtonTouched(tag); });
    page.sweepRing = addRing(page, kBlueRing, 5, RingEnd::Replay);
    page.heal = addRing(page, "CombatEffect/buff_heal.sam", 8, RingEnd::Hide);
    show(page.combat, false);
    show(page.complete, false);
    show(page.sweep, false);

    for (int slot = 0; slot < dungeon::kStagesPerPage; ++slot) {
        // Stage indices run through the whole region. If a page held five stages, slot 2 of page 1
        // would be index 7, and its label would read 8.
        const int index = pageNo * dungeon::kStagesPerPage + slot;
        const dungeon::DungeonEnemyInfo* info = stageInfo(index);
        // A slot without a stage gets no entry in page.stages, so pieces() can give null even for
        // a valid index.
        if (info == nullptr) {
            continue;
        }
        StagePieces pieces;
        const eng::Vec2 at{static_cast<float>(info->nMapX), static_cast<float>(info->nMapY)};
        // On a boss map every stage has the boss picture; elsewhere nFlagType 1 picks the special
        // picture and any other value the plain one.
        const char* image = args_.bBossMode        ? "Dungeon/dungeon_select_boss.png"
                            : info->nFlagType == 1 ? "Dungeon/dungeon_select_normal_boss.png"
                                                   : "Dungeon/dungeon_select_normal.png";
        pieces.button = buttons_.add(image, {.at = at, .z = 1, .tag = index, .looks = 1, .sound = "", .parent = &layer},
                                     [this](int tag) { enemySpriteTouched(tag); });
        const MobTemplate* mob = ex_pTemplateData->find<MobTemplate>(info->nMainMobNo);
        if (mob != nullptr) {
            std::string picture = mob->imgpath1;
            // The map uses a variant of the monster's picture with "_i" before the extension, so
            // "mob/a.png" becomes "mob/a_i.png". A path without ".png" gives no monster picture.
            const size_t dot = picture.rfind(".png");
            if (dot != std::string::npos) {
                picture.insert(dot, "_i");
                pieces.monster = ui::addSprite(layer, picture, {.at = at, .z = 2});
            }
        }
        pieces.cross = ui::addSprite(layer, "Building/stadium_clear_cross.png", {.at = {at.x, at.y - 20}, .z = 4});
        pieces.number = ui::addAtlasLabel(layer, support::formatText("%d", index + 1), kDigitSheet, 14, 16, '.',
                                          {.at = {at.x, at.y - 8}, .z = 3, .scale = 0.9f});
        // The label keeps a plain pointer to this handler. It lives on the heap so that its
        // address stays the same when the pieces are moved into the page's map below.
        pieces.timeUp = std::make_unique<TimeUpHandler>([this, index] { coolDownEnded(index); });
        pieces.countdown = XBaseTimeLabel::create(pieces.timeUp.get(), {at.x, at.y - 5}, 0, 0,
                                                  XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
        pieces.countdown->stopTimeUpdate();
        pieces.countdown->setTimeString("");
        layer.addChild(pieces.countdown, 5);

        // Closed stages are built too, only hidden, because the opening animation later reveals
        // these same nodes. The monster picture appears only on boss maps and on stages with
        // nFlagType 1.
        const bool open = info->bOpen;
        show(pieces.button, open);
        show(pieces.number, open);
        show(pieces.monster, open && (info->nFlagType == 1 || args_.bBossMode));
        show(pieces.cross, open && info->bCooling);
        if (open && info->bCooling) {
            const xDungeonRaidData* raid = ex_pUserGameInfo->getDungeonRaidDataAtDungeonNo(info->nDungeonNo);
            // rrt is the moment the cool-down ends. Without a raid record the countdown stays
            // stopped and empty.
            if (raid != nullptr) {
                pieces.countdown->restartUntil(raid->rrt);
            }
        }
        page.stages[index] = std::move(pieces);
    }

    page.newMark = ui::addSprite(layer, "Dungeon/dungeon_select_new.png", {.at = {0, 0}, .z = 9});
    show(page.newMark, false);
    // The new mark goes on the furthest enterable stage, and only while it has not been cleared.
    // With 10004 cleared last and 10005 enterable the mark shows; once both numbers are equal it
    // does not.
    if (dungeon::regionIndexOf(enterEnable_) == args_.nRegionIndex) {
        const int frontier = dungeon::stageIndexOf(enterEnable_);
        const std::int32_t lastCleared = args_.bBossMode ? ex_pUserGameInfo->ui.lcbdn : ex_pUserGameInfo->ui.lcndn;
        const dungeon::DungeonEnemyInfo* info = stageInfo(frontier);
        if (info != nullptr && frontier / dungeon::kStagesPerPage == pageNo && enterEnable_ > lastCleared) {
            placeAt(page.newMark, {static_cast<float>(info->nMapX), static_cast<float>(info->nMapY) - 14});
            show(page.newMark, true);
        }
    }

    page.missionWindow =
        ui::addSprite(layer, "Dungeon/dungeon_select_mission_info_window.png", {.at = {0, 0}, .z = 10});
    page.missionPicture =
        ui::addSprite(layer,
                      search_.kind == Search::Kind::Quest ? "Dungeon/dungeon_select_quest_label.png"
                                                          : "Dungeon/dungeon_select_item_collect_label.png",
                      {.at = {0, 0}, .z = 11});
    // The same node under a second name, not a copy: hiding or moving one affects the other.
    page.collectPicture = page.missionPicture;
    page.missionName = ui::addLabel(layer, search_.name, {.at = {0, 0}, .size = 14, .color = {70, 45, 20}, .z = 11});
    page.missionCount = ui::addLabel(layer, search_.count, {.at = {0, 0}, .size = 14, .color = {70, 45, 20}, .z = 11});
    for (eng::Node* node : std::initializer_list<eng::Node*>{page.missionWindow, page.missionPicture, page.missionName,
                                                             page.missionCount}) {
        show(node, false);
    }

    // Icon and cost are placed at one shared point. The icon is anchored at its right edge and the
    // cost at its left, so they meet there and read as one piece.
    page.energyIcon = ui::addAtlasLabel(layer, "c", kIconSheet, ui::atlasCell(50), ui::atlasCell(50), 'a',
                                        {.at = {0, 0}, .anchor = ui::kRight, .z = 12});
    const int cost = rules::stageEnergy(*ex_pTemplateData, args_.bBossMode, 1);
    page.energyCost = ui::addAtlasLabel(layer, support::formatText("/%d", cost), kDigitSheet, 14, 16, '.',
                                        {.at = {0, 0}, .anchor = ui::kLeft, .z = 12});
    for (eng::Node* node : std::initializer_list<eng::Node*>{page.energyIcon, page.energyCost}) {
        if (auto* atlas = dynamic_cast<eng::LabelAtlas*>(node)) {
            // Made transparent rather than invisible, because startCombatEffect only fades them in
            // and never calls setVisible.
            atlas->setOpacity(0);
        }
    }
    return page;
}

// Marks the stage the player is looking for, if it belongs on this page, and selects it so that
// its button works without a tap. While the target is still out of reach, the furthest enterable
// stage is marked instead, as the one to clear next.
void NewDungeonSelectRootLayer::placeSearchMarks(Page& page, int pageNo) {
    if (search_.kind == Search::Kind::None) {
        return;
    }
    // The sign test is needed because integer division rounds toward zero: -1 divided by the page
    // size is 0, which would count as the first page.
    const auto onPage = [pageNo](int stage) { return stage >= 0 && stage / dungeon::kStagesPerPage == pageNo; };
    const int frontier = dungeon::stageIndexOf(enterEnable_);
    int markedStage = -1;
    bool frontierOnly = false;
    // Taken while the player has not yet got as far as the target. With 10003 enterable and 10007
    // as target, the mark goes to 10003, given that its stage is on this page.
    if (dungeon::regionIndexOf(enterEnable_) == args_.nRegionIndex && onPage(frontier) &&
        enterEnable_ < search_.targetDungeonNo && stageInfo(frontier) != nullptr) {
        markedStage = frontier;
        frontierOnly = true;
    } else if (onPage(search_.targetStageIndex) && stageInfo(search_.targetStageIndex) != nullptr) {
        markedStage = search_.targetStageIndex;
    }
    if (markedStage < 0) {
        return;
    }
    const dungeon::DungeonEnemyInfo& info = *stageInfo(markedStage);
    const eng::Vec2 at{static_cast<float>(info.nMapX), static_cast<float>(info.nMapY)};
    // Past x = 600 the window flips to the other side of the stage, so that it stays on the
    // 800-wide map. A stage at 700 gets its window at 590, one at 300 at 410.
    const bool mirrored = at.x > 600;
    const float side = mirrored ? -1.0f : 1.0f;
    const eng::Vec2 window{at.x + 110 * side, at.y - 55};
    placeAt(page.missionWindow, window);
    show(page.missionWindow, true);
    if (page.missionWindow != nullptr) {
        page.missionWindow->setFlipX(mirrored);
    }
    std::vector<eng::Node*> swaying{page.missionWindow};
    if (frontierOnly) {
        if (eng::Sprite* label =
                ui::addSprite(*page.layer, "Dungeon/dungeon_select_quest_label.png", {.at = window, .z = 11})) {
            swaying.push_back(label);
        }
        placeButton(page.combat, {at.x, at.y - 4});
        playRing(page.combatRing, {at.x, at.y - 4}, kBlueSection);
        // The combat button is already standing on this stage, and its handler reads the selection
        // from args_.nStageIndex, so the two must agree.
        args_.nStageIndex = markedStage;
    } else {
        placeAt(page.missionName, {window.x + 5 * side, window.y - 10});
        placeAt(page.missionCount, {window.x + 5 * side, window.y + 10});
        show(page.missionName, true);
        show(page.missionCount, true);
        swaying.push_back(page.missionName);
        swaying.push_back(page.missionCount);
        if (search_.kind != Search::Kind::Quest && page.collectPicture != nullptr) {
            placeAt(page.collectPicture, {window.x + 5 * side, window.y - 40});
            show(page.collectPicture, true);
            swaying.push_back(page.collectPicture);
        }
        if (search_.complete) {
            if (page.complete != nullptr) {
                // Only positions both looks; startCompleteAnimation makes the button visible after
                // a delay. It reads its place from the sprite, so this has to come first.
                placeAt(page.complete->sprite(), {at.x, at.y - 4});
                placeAt(page.complete->pressedSprite(), {at.x, at.y - 4});
                startCompleteAnimation(page);
            }
        } else {
            // A repeat visit that allows sweeping offers the sweep button in place of the combat
            // button, and the shared sweep effect is moved to the same stage.
            placeButton(search_.sweepEnable ? page.sweep : page.combat, {at.x, at.y - 4});
            playRing(search_.sweepEnable ? page.sweepRing : page.combatRing, {at.x, at.y - 4}, kBlueSection);
            if (search_.sweepEnable && fastFight_) {
                placeAt(fastFight_.get(), {at.x, at.y - 50});
            }
            args_.nStageIndex = markedStage;
        }
    }
    // Each step of 10 out is followed by 10 back, one second in all, so the pieces sway without
    // drifting off however long it runs.
    for (eng::Node* node : swaying) {
        node->runAction(
            eng::RepeatForever::create(eng::Sequence::create({eng::MoveBy::create(0.5, ui::windowVector({10, 0})),
                                                              eng::MoveBy::create(0.5, ui::windowVector({-10, 0}))})));
    }
    // In the completed case the selection was not changed above, so the strip shows this stage's
    // reward only if the map was opened with it already selected.
    if (args_.nStageIndex == markedStage && strip_) {
        strip_->setDungeonReward(info.nDungeonNo);
        strip_->setBottomRewardHeightState(false);
    }
}

void NewDungeonSelectRootLayer::startCompleteAnimation(Page& page) {
    ButtonSet::Button* complete = page.complete;
    eng::AnimationNode* ring = page.completeRing;
    // Converts the sprite's position back to design units, because playRing expects those and
    // scales them itself through placeAt.
    const eng::Vec2 at = getDesignPoint(complete->sprite()->position());
    // Transparent first, so that setVisible in the callback does not show the button at full
    // strength before its fade begins.
    complete->sprite()->setOpacity(0);
    complete->sprite()->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.5), eng::CallFunc::create([complete, ring, at] {
                                   complete->setVisible(true);
                                   complete->sprite()->runAction(eng::FadeIn::create(0.1));
                                   playRing(ring, at, kYellowSection);
                               })}));
}

// Finds a stage by its index within the region, or gives null when the region has no such stage.
// The pointer leads into stages_, which is filled once during loading; changing that vector later
// would leave it dangling.
const dungeon::DungeonEnemyInfo* NewDungeonSelectRootLayer::stageInfo(int stageIndex) const {
    for (const dungeon::DungeonEnemyInfo& info : stages_) {
        if (dungeon::stageIndexOf(info.nDungeonNo) == stageIndex) {
            return &info;
        }
    }
    return nullptr;
}

// Gives null both for an index outside the region and for one whose page was never built. The
// range test comes first because the cast to size_t would turn a negative page into a huge one.
NewDungeonSelectRootLayer::Page* NewDungeonSelectRootLayer::pageOf(int stageIndex) {
    if (!dungeon::isStageIndex(stageIndex)) {
        return nullptr;
    }
    const size_t page = static_cast<size_t>(stageIndex / dungeon::kStagesPerPage);
    return page < pages_.size() ? &pages_[page] : nullptr;
}

NewDungeonSelectRootLayer::StagePieces* NewDungeonSelectRootLayer::pieces(int stageIndex) {
    Page* page = pageOf(stageIndex);
    if (page == nullptr) {
        return nullptr;
    }
    const auto found = page->stages.find(stageIndex);
    return found != page->stages.end() ? &found->second : nullptr;
}

// The cast only lets this const getter share the non-const pieces() lookup; nothing is changed
// through it.
XBaseTimeLabel* NewDungeonSelectRootLayer::coolDownLabel(int stageIndex) const {
    auto* self = const_cast<NewDungeonSelectRootLayer*>(this);
    StagePieces* found = self->pieces(stageIndex);
    return found != nullptr ? found->countdown.get() : nullptr;
}

eng::Sprite* NewDungeonSelectRootLayer::stageSprite(int stageIndex) const {
    auto* self = const_cast<NewDungeonSelectRootLayer*>(this);
    StagePieces* found = self->pieces(stageIndex);
    return found != nullptr && found->button != nullptr ? found->button->sprite() : nullptr;
}

const ButtonSet::Button* NewDungeonSelectRootLayer::arrow(bool right) const {
    if (!arrows_) {
        return nullptr;
    }
    return right ? arrows_->rightArrow() : arrows_->leftArrow();
}

// Looks up one of a page's action buttons by its tag. A page out of range or an unknown tag gives
// null, and so does a button that could not be made.
ButtonSet::Button* NewDungeonSelectRootLayer::pageButton(int page, int tag) const {
    if (page < 0 || static_cast<size_t>(page) >= pages_.size()) {
        return nullptr;
    }
    const Page& found = pages_[static_cast<size_t>(page)];
    switch (tag) {
        case kCombatTag:
            return found.combat;
        case kSweepTag:
            return found.sweep;
        case kCompleteTag:
            return found.complete;
        default:
            return nullptr;
    }
}

// ---------------------------------------------------------------- cool-downs

void NewDungeonSelectRootLayer::restartCoolDown(int stageIndex) {
    StagePieces* found = pieces(stageIndex);
    const dungeon::DungeonEnemyInfo* info = stageInfo(stageIndex);
    if (found == nullptr || info == nullptr) {
        return;
    }
    const xDungeonRaidData* raid = ex_pUserGameInfo->getDungeonRaidDataAtDungeonNo(info->nDungeonNo);
    if (raid == nullptr || raid->rrt < time_error_adjustment()) {
        found->countdown->stopTimeUpdate();
        found->countdown->setTimeString("");
        return;
    }
    found->countdown->restartUntil(raid->rrt);
}

// Called by a stage's countdown when it reaches zero. It clears the cooling state and takes away
// the cooling button; the combat button appears at the next tap on the stage.
void NewDungeonSelectRootLayer::coolDownEnded(int index) {
    // Walks stages_ directly because the flag must be changed and stageInfo gives only const
    // access. The work is done for the one matching stage, then the function returns.
    for (auto& info : stages_) {
        StagePieces* found = pieces(index);
        if (found == nullptr || dungeon::stageIndexOf(info.nDungeonNo) != index) {
            continue;
        }
        if (strip_) {
            strip_->setBottomRewardHeightState(true);
        }
        if (Page* page = pageOf(index)) {
            show(page->cooling, false);
            show(page->coolingRing, false);
        }
        info.bCooling = false;
        if (found->cross != nullptr) {
            found->cross->runAction(eng::FadeOut::create(0.5));
        }
        refreshResetCount();
        restartCoolDown(index);
        return;
    }
}

// Countdowns are set again from their end times, so the time the app spent in the background is
// counted.
void NewDungeonSelectRootLayer::onEnterForeground() {
    for (const auto& info : stages_) {
        if (info.bCooling) {
            restartCoolDown(dungeon::stageIndexOf(info.nDungeonNo));
        }
    }
    if (characterInfo_) {
        characterInfo_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
    if (luckyTicket_) {
        luckyTicket_->onEnterForeground();
    }
}

// ---------------------------------------------------------------- back from a battle

void NewDungeonSelectRootLayer::afterBattle() {
    if (!args_.bWon) {
        openWindow(kLoseHelpWindow);
        return;
    }
    const std::int32_t lastCleared = args_.bBossMode ? ex_pUserGameInfo->ui.lcbdn : ex_pUserGameInfo->ui.lcndn;
    // The ticket window appears only for a repeat win, never along with a stage opening. After a
    // sweep both dungeon numbers are -1, so with a last cleared number of -1 or more the test
    // comes down to nLuckyTicket.
    if (args_.nFoughtDungeonNo <= lastCleared && args_.nFirstClearDungeonNo == -1 && args_.nLuckyTicket == 1) {
        openWindow(kLuckyTicketWindow);
        return;
    }
    // Finds the last stage that exists in the region of the latest clear, passing over numbers
    // without a row. It keeps the step to the next stage below from running past the region's end.
    int highest = 0;
    for (int stage = 0; stage < dungeon::kStagesPerRegion; ++stage) {
        const DungeonTemplate* row = ex_pTemplateData->find<DungeonTemplate>(
            dungeon::dungeonNumber(dungeon::regionIndexOf(lastCleared), args_.bBossMode, stage));
        if (row != nullptr) {
            highest = std::max(highest, row->dungeonno);
        }
    }
    // Relies on stage numbers being consecutive. With 10010 as the highest, a first clear of 10004
    // opens 10005, while clearing 10010 opens nothing. The value -1, for no first clear, fails the
    // first test.
    if (args_.nFirstClearDungeonNo > 9999 && args_.nFirstClearDungeonNo < highest) {
        startDungeonOpenAnimation(args_.nFirstClearDungeonNo + 1);
    }
    if (args_.bBossMode) {
        stampCoolDownCross(args_.nStageIndex);
    }
}

void NewDungeonSelectRootLayer::stampCoolDownCross(int stageIndex) {
    StagePieces* found = pieces(stageIndex);
    if (found == nullptr || found->cross == nullptr) {
        return;
    }
    stampAnimation(*found->cross);
}

// ---------------------------------------------------------------- opening a stage

void NewDungeonSelectRootLayer::startDungeonOpenAnimation(std::int32_t dungeonNo) {
    if (dungeonNo > enterEnable_) {
        return;
    }
    const int stage = dungeon::stageIndexOf(dungeonNo);
    const int page = stage / dungeon::kStagesPerPage;
    StagePieces* found = pieces(stage);
    // The region is compared separately because a stage index does not name one: the same index
    // exists in other regions.
    if (found == nullptr || found->button == nullptr || dungeon::regionIndexOf(dungeonNo) != args_.nRegionIndex) {
        eng::messageBox(kNoticeTitle,
                        support::formatText(text("newdungeonselectscene_002"), page, stage % dungeon::kStagesPerPage));
        return;
    }
    // Three locks are taken together here: the flag, the Effect gate and the pager's scroll lock.
    // endDungeonOpenAnimation is what releases them, so both animation paths must end in it.
    combatStarting_ = true;
    gates_.close(InputGate::Effect);
    pager_->setScrollLock(true);
    // On the page in view the stage itself fades in. Otherwise it is revealed out of sight, and
    // the right arrow draws the player's attention to it.
    if (static_cast<unsigned>(page) == pager_->getCurrentScreen()) {
        curPageDungeonOpenAnimation(stage);
    } else {
        nextPageDungeonOpenAnimation(stage);
    }
}

// Uses pieces() and the button without null checks, since startDungeonOpenAnimation has already
// refused stages that lack them.
void NewDungeonSelectRootLayer::curPageDungeonOpenAnimation(int stage) {
    StagePieces& found = *pieces(stage);
    const dungeon::DungeonEnemyInfo* info = stageInfo(stage);
    show(found.number, true);
    std::vector<eng::Sprite*> fading{found.button->sprite()};  // a stage without its sprite is refused earlier
    if (found.monster != nullptr && (args_.bBossMode || (info != nullptr && info->nFlagType == 1))) {
        fading.push_back(found.monster);
    }
    for (eng::Sprite* sprite : fading) {
        sprite->setVisible(true);
        sprite->setOpacity(0);
        sprite->runAction(eng::Sequence::create({eng::DelayTime::create(0.2), eng::FadeIn::create(0.5)}));
    }
    // The page's combat button may have been placed on a stage by the search marks, so it is
    // cleared away for the newcomer.
    if (Page* page = pageOf(stage)) {
        show(page->combat, false);
        show(page->combatRing, false);
    }
    if (strip_) {
        strip_->setBottomRewardHeightState(true);
    }
    // The fade is over after 0.2 + 0.5 = 0.7 seconds, so input comes back a little later, at 1.0.
    // The timer runs on the layer and does not depend on which sprites exist.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.0), eng::CallFunc::create([this] { endDungeonOpenAnimation(); })}));
}

// The stage becomes visible at once, as its page is not in view. What the player sees is the light
// at the right arrow, and then the arrow popping up and starting to glow.
void NewDungeonSelectRootLayer::nextPageDungeonOpenAnimation(int stage) {
    StagePieces& found = *pieces(stage);
    found.button->setVisible(true);
    show(found.number, true);
    if (openLight1_ != nullptr) {
        openLight1_->setVisible(true);
        openLight1_->setOpacity(255);
        openLight1_->setScale(ui::nodeScale(1.5f * 1.7f * 0.75f));
        // One light shrinks to nothing while the other grows from nothing, both over 0.7 seconds,
        // so the glow seems to gather into the arrow.
        openLight1_->runAction(eng::Spawn::create({eng::RotateBy::create(0.7, 360), eng::ScaleTo::create(0.7, 0.0f)}));
    }
    if (openLight2_ != nullptr) {
        openLight2_->setVisible(true);
        openLight2_->setOpacity(255);
        openLight2_->setScale(0);
        openLight2_->runAction(
            eng::Sequence::create({eng::Spawn::create({eng::RotateBy::create(0.7, 360), ui::scaleTo(0.7, 1.7f)}),
                                   eng::FadeOut::create(0.1)}));
    }
    if (const ButtonSet::Button* right = arrows_ ? arrows_->rightArrow() : nullptr) {
        eng::Sprite* arrow = right->sprite();
        arrow->setOpacity(0);
        // Waits 0.5 seconds, then fades in over 0.2 while the size overshoots to 1.35 and settles
        // within 0.3. Spawn ends with its longest part, so the callback runs after about 0.8
        // seconds.
        arrow->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.5),
             eng::Spawn::create(
                 {eng::FadeIn::create(0.2),
                  eng::Sequence::create({eng::Ease::create(eng::EaseCurve::BackOut, ui::scaleTo(0.1, 1.35f), 0),
                                         eng::Ease::create(eng::EaseCurve::BackOut, ui::scaleTo(0.2, 1), 0)})}),
             eng::CallFunc::create([this] {
                 if (rightArrowLit_ != nullptr) {
                     rightArrowLit_->setVisible(true);
                     rightArrowLit_->runAction(eng::RepeatForever::create(
                         eng::Sequence::create({eng::FadeOut::create(0.5), eng::FadeIn::create(0.5)})));
                 }
                 endDungeonOpenAnimation();
             })}));
    } else {
        // Without an arrow there is no callback to wait for, so the locks must be released
        // directly.
        endDungeonOpenAnimation();
    }
}

void NewDungeonSelectRootLayer::endDungeonOpenAnimation() {
    combatStarting_ = false;
    gates_.open(InputGate::Effect);
    if (pager_) {
        // A window may have opened in the meantime, and then the pager has to stay locked.
        // closeWindow does the reverse and keeps the lock while an effect runs.
        pager_->setScrollLock(windowKind_ != kNoWindow);
    }
}

// ---------------------------------------------------------------- selection

void NewDungeonSelectRootLayer::hidePageButtons() {
    for (Page& page : pages_) {
        show(page.cooling, false);
        show(page.combat, false);
        show(page.sweep, false);
        for (eng::AnimationNode* ring : {page.coolingRing, page.combatRing, page.completeRing, page.sweepRing}) {
            show(ring, false);
        }
    }
}

// Makes a stage the current selection and puts the right button on it: cooling, sweep or combat. A
// stage that is closed or has no pieces is ignored and keeps the earlier selection.
void NewDungeonSelectRootLayer::enemySpriteTouched(int stageIndex) {
    const dungeon::DungeonEnemyInfo* info = stageInfo(stageIndex);
    Page* page = pageOf(stageIndex);
    StagePieces* found = pieces(stageIndex);
    if (info == nullptr || page == nullptr || found == nullptr || !info->bOpen) {
        return;
    }
    // The finished target carries the complete button, and selecting it would put a combat button
    // in the same place.
    if (search_.complete && stageIndex == search_.targetStageIndex) {
        return;
    }
    setPlayEffect("basic_button");
    args_.nStageIndex = stageIndex;
    hidePageButtons();
    const eng::Vec2 stage = stagePoint(*info);
    const eng::Vec2 at{stage.x, stage.y - 4};
    // Cooling is tested first, so a boss that still has to wait never offers a sweep, even when it
    // is the search target.
    if (args_.bBossMode && info->bCooling) {
        placeAt(page->cooling, at);
        show(page->cooling, true);
        playRing(page->coolingRing, at, kBlueSection);
    } else if (search_.sweepEnable && stageIndex == search_.targetStageIndex) {
        placeButton(page->sweep, at);
        playRing(page->sweepRing, at, kBlueSection);
        if (fastFight_) {
            placeAt(fastFight_.get(), {stage.x, stage.y - 50});
        }
    } else {
        placeButton(page->combat, at);
        playRing(page->combatRing, at, kBlueSection);
    }
    if (strip_) {
        const bool wasUp = !strip_->isLowered();
        strip_->setDungeonReward(info->nDungeonNo);
        if (wasUp) {
            strip_->setBottomRewardHeightState(true);
        }
        strip_->startBottomRewardSetUp();
    }
}

// ---------------------------------------------------------------- entry checks, battle and sweep

bool NewDungeonSelectRootLayer::passesEntryChecks() {
    const std::optional<dungeon::EntryRefusal> refusal =
        dungeon::checkEntry(*ex_pTemplateData, *ex_pUserGameInfo, args_.nRegionIndex, args_.nStageIndex,
                            args_.bBossMode, multiple_, time_error_adjustment());
    if (!refusal) {
        return true;
    }
    switch (*refusal) {
        case dungeon::EntryRefusal::Energy:
            prompts::showEnergyShortage(*this);
            break;
        case dungeon::EntryRefusal::BagFull:
            // The return record goes along with the prompt, so that a visit to the bag from there
            // can lead back to this map.
            prompts::showBagFull(*this, "common_025", "common_000", {.record = scenes::stackRecord(returnRecord())},
                                 scenes::Bag{.fromScene = 0, .selectTag = 0});
            break;
        case dungeon::EntryRefusal::Cooling:
            showMessage({.text = text("newdungeonselectscene_004"), .button = text("common_000")});
            break;
        case dungeon::EntryRefusal::QuestOffered:
            showMessage({.text = text("newdungeonselectscene_005"), .button = text("common_000")});
            break;
        case dungeon::EntryRefusal::QuestFinished:
            showMessage({.text = text("newdungeonselectscene_006"), .button = text("common_000")});
            break;
    }
    return false;
}

// The sound is played before the checks, so a refused press is heard too. With no stage selected
// nothing else happens.
void NewDungeonSelectRootLayer::combatButtonTouched(int /*tag*/) {
    setPlayEffect("combat_start");
    if (!dungeon::isStageIndex(args_.nStageIndex) || !passesEntryChecks()) {
        return;
    }
    startCombatEffect();
}

// Locks the map and lets the energy cost float up from the stage before the battle begins. The
// locks are not released on this path because it ends by leaving the scene.
void NewDungeonSelectRootLayer::startCombatEffect() {
    combatStarting_ = true;
    gates_.close(InputGate::Effect);
    pager_->setScrollLock(true);
    Page* page = pageOf(args_.nStageIndex);
    const dungeon::DungeonEnemyInfo* info = stageInfo(args_.nStageIndex);
    if (page == nullptr || info == nullptr || page->energyIcon == nullptr || page->energyCost == nullptr) {
        // Without the pieces for the effect the battle starts at once; nothing else would call
        // combatStart.
        combatStart();
        return;
    }
    const eng::Vec2 stage = stagePoint(*info);
    placeAt(page->energyIcon, {stage.x, stage.y - 50});
    placeAt(page->energyCost, {stage.x, stage.y - 50});
    // Rises and fades in over 0.4 seconds, holds for 0.3 and fades out over 0.1, so the follow-up
    // runs after 0.8 seconds.
    const auto rise = [](eng::LabelAtlas* atlas, std::function<void()> then) {
        atlas->setOpacity(0);
        atlas->runAction(eng::Sequence::create(
            {eng::Spawn::create({eng::FadeIn::create(0.4), eng::MoveBy::create(0.4, ui::windowVector({0, 70}))}),
             eng::DelayTime::create(0.3), eng::FadeOut::create(0.1),
             eng::CallFunc::create(then ? std::move(then) : std::function<void()>([] {}))}));
    };
    rise(page->energyIcon, {});
    // Only one of the two labels carries the follow-up, otherwise the battle would be started
    // twice.
    rise(page->energyCost, [this] { combatStart(); });
}

// Packs what the battle needs together with what this map needs afterwards. The nReturn fields
// carry the search, region and stage, so the map can be rebuilt at the same place once the fight
// is over.
void NewDungeonSelectRootLayer::combatStart() {
    xDoorSceneEnterData entry;
    entry.nNextScene = sceneNumber(Scene::Combat);
    entry.nOriginKind = args_.nFromScene;
    entry.nReturnMakeItemNo = args_.nMakeItemNo;
    entry.nReturnMaterialItemNo = args_.nMaterialItemNo;
    entry.nReturnSelect1 = args_.nSelect1;
    entry.nReturnSelect2 = args_.nSelect2;
    entry.nReturnQuestNo = args_.nQuestNo;
    entry.nReturnRegionIndex = args_.nRegionIndex;
    entry.nReturnStageIndex = args_.nStageIndex;
    entry.bBossDungeon = args_.bBossMode;
    entry.nDungeonNo = dungeon::dungeonNumber(args_.nRegionIndex, args_.bBossMode, args_.nStageIndex);
    entry.nMultiple = multiple_;
    entry.nReturnAirshipLevel = args_.nAirshipLevel;
    entry.nReturnPlatingLevel = args_.nPlatingLevel;
    const std::array<std::int32_t, 3> quests =
        rules::stageQuests(*ex_pTemplateData, *ex_pUserGameInfo, entry.nDungeonNo);
    entry.nQuestNo1 = quests[0];
    entry.nQuestNo2 = quests[1];
    entry.nQuestNo3 = quests[2];
    // The data is captured by value, as the local is gone if the move is carried out later.
    leaveTo([this, entry] { openScene(scenes::Door{.data = entry}); });
}

void NewDungeonSelectRootLayer::fastCombatButtonTouched(int /*tag*/) {
    setPlayEffect("combat_start");
    if (!dungeon::isStageIndex(args_.nStageIndex) || !passesEntryChecks()) {
        return;
    }
    fastCombatStart();
}

// Locks the map, then starts the effect and the request side by side. The effect loops until the
// answer is in, so a slow connection only makes it last longer.
void NewDungeonSelectRootLayer::fastCombatStart() {
    combatStarting_ = true;
    gates_.close(InputGate::Effect);
    pager_->setScrollLock(true);
    if (const dungeon::DungeonEnemyInfo* info = stageInfo(args_.nStageIndex); info != nullptr && gainLabel_) {
        const eng::Vec2 stage = stagePoint(*info);
        gainLabel_->setIconPosition(getWindowPoint({stage.x, stage.y - 50}));
    }
    fastDungeonNo_ = dungeon::dungeonNumber(args_.nRegionIndex, args_.bBossMode, args_.nStageIndex);
    // Kept in a member because the answer must be booked against the same quests that were sent,
    // and by then the quest state may be different.
    fastQuests_ = rules::stageQuests(*ex_pTemplateData, *ex_pUserGameInfo, fastDungeonNo_);
    startFastCombatAni();
    requestFastCombat(fastDungeonNo_, multiple_, fastQuests_);
}

// Clears the action buttons off the map, including the complete buttons that hidePageButtons
// leaves alone. It begins with the section "start2"; fastFightSectionEnded carries on from there.
void NewDungeonSelectRootLayer::startFastCombatAni() {
    hidePageButtons();
    for (Page& page : pages_) {
        show(page.complete, false);
    }
    fastEffectPlaying_ = true;
    if (fastFight_) {
        fastFight_->setVisible(true);
        fastFight_->resume();
        fastFight_->play("start2");
    }
}

void NewDungeonSelectRootLayer::requestFastCombat(std::int32_t dungeonNo, int multiple,
                                                  const std::array<std::int32_t, 3>& quests) {
    // Set before posting, so that an answer can only arrive after the flag is up and clear it.
    fastRequestPending_ = true;
    CombatNetwork network;
    post("requestFastCombat", network.getRequestFastRaidDungeon({.dungeonNo = dungeonNo,
                                                                 .multiple = multiple,
                                                                 .quest1 = quests[0],
                                                                 .quest2 = quests[1],
                                                                 .quest3 = quests[2]}));
}

void NewDungeonSelectRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        // Sorts answers by the tag given when posting; one with another tag changes nothing here.
        if (ok.request().tag == "requestFastCombat") {
            applyFastCombatAnswer(ok);
        }
    });
}

void NewDungeonSelectRootLayer::applyFastCombatAnswer(const HttpResponsePacket& answer) {
    // Cleared before the result is looked at. Even an answer without combat data must release the
    // looping effect, which otherwise waits on this flag.
    fastRequestPending_ = false;
    CombatNetwork network;
    network.resposeDataPacketProcess(answer.json());
    const std::unique_ptr<xCombatData> result = network.getResultData();
    if (!result) {
        return;
    }
    // Books the gains into the user's data first; the character frame below reads its new values
    // from there.
    const dungeon::SweepGain gain =
        dungeon::applySweepAnswer(*ex_pTemplateData, *ex_pUserGameInfo, *result, fastQuests_, args_.nMaterialItemNo);
    // The label shows what the sweep gave: the material's count (0 when it did not drop) and the energy spent.
    if (gainLabel_) {
        gainLabel_->setIconType(3);
        gainLabel_->setLabel(dungeon::gainCountText(gain.materialCount));
        gainLabel_->setIconType2(2);
        gainLabel_->setLabel2(dungeon::gainEnergyText(gain.energySpent));
    }
    // Only noted here. The level-up animation starts when the running effect reaches the end of
    // its present section.
    mainHeroLevelUp_ = gain.mainHeroLevelUp;
    if (characterInfo_) {
        characterInfo_->setLabelGold();
        characterInfo_->setLabelExp();
        characterInfo_->setLabelEnergy(ex_pUserGameInfo->ui.ce, ex_pUserGameInfo->ui.ee);
    }
    // Stored in args_ because rebuildAfterSweep copies them, which is how the new map learns that
    // it should offer the ticket window.
    args_.nLuckyTicket = result->m_nLuckyTicket;
}

// Makes the animation without a listener and adds one afterwards, since the listener needs the
// finished node. The page owns the listener, and the destructor detaches it from the node.
eng::AnimationNode* NewDungeonSelectRootLayer::addRing(Page& page, const char* path, int z, RingEnd end) {
    eng::AnimationNode* ring = addHiddenAnimation(*page.layer, path, nullptr, z);
    if (ring == nullptr) {
        return nullptr;
    }
    // The heal plays once; the rings go round while they are shown.
    page.ringEnds.push_back(std::make_unique<AnimationEnds>([ring, end](const std::string& section) {
        if (end == RingEnd::Hide) {
            ring->pause();
            ring->setVisible(false);
        } else if (ring->isVisible()) {
            ring->play(section);
        }
    }));
    ring->setListener(page.ringEnds.back().get());
    return ring;
}

// Drives the sweep effect: "start2" leads into "start1", which repeats until the answer is in and
// a level-up has been shown. For example, if the answer with a level-up comes during the second
// loop, its end starts the level-up, further loops cover it, and the first loop that ends after it
// hides the effect and shows the gain.
void NewDungeonSelectRootLayer::fastFightSectionEnded(const std::string& section) {
    if (section == "start2") {
        fastFight_->play("start1");
        return;
    }
    if (section != "start1") {
        return;
    }
    if (mainHeroLevelUp_) {
        // Cleared at once so that the next loop end does not start the level-up again;
        // levelUpPlaying_ takes over as the reason to wait.
        mainHeroLevelUp_ = false;
        levelUpPlaying_ = true;
        if (levelUp_) {
            levelUp_->setVisible(true);
            levelUp_->play("levelup");
        }
        fastFight_->play("start1");
    } else if (levelUpPlaying_ || fastRequestPending_) {
        fastFight_->play("start1");
    } else {
        fastEffectPlaying_ = false;
        fastFight_->pause();
        fastFight_->setVisible(false);
        if (gainLabel_) {
            gainLabel_->setVisible(true);
            gainLabel_->startAnimation();
        } else {
            // Normally the end of the gain label's animation triggers the rebuild. Without the
            // label it must be called here, or the map would stay as it is.
            rebuildAfterSweep();
        }
    }
}

void NewDungeonSelectRootLayer::levelUpSectionEnded(const std::string& section) {
    if (section == "levelup") {
        // Lets the sweep effect finish at the end of its next section.
        levelUpPlaying_ = false;
        if (levelUp_) {
            levelUp_->setVisible(false);
        }
    }
}

void NewDungeonSelectRootLayer::endSmallTakeIconLabelAnimation(XBaseSmallTakeIconLabelLayer* /*layer*/) {
    rebuildAfterSweep();
}

// Replaces the map with a new one that believes it comes from a won battle, so that afterBattle
// runs. With both dungeon numbers at -1 no stage opening plays, but a ticket window or, on a boss
// map, the cooling cross still can.
void NewDungeonSelectRootLayer::rebuildAfterSweep() {
    scenes::DungeonSelect next = args_;
    next.nFromScene = sceneNumber(Scene::Combat);
    next.bWon = true;
    next.nFirstClearDungeonNo = -1;
    next.nFoughtDungeonNo = -1;
    replaceScene(scenes::build(next), 0);
}

// ---------------------------------------------------------------- boss reset

void NewDungeonSelectRootLayer::bottomRewardSetButtonTouched(eng::Node* /*strip*/, int tag) {
    if (tag != BottomRewardSetLayer::kResetTag || !mapAcceptsTouches()) {
        return;
    }
    showMessage(
        {.text = support::formatText(text("newdungeonselectscene_003"), rules::bossResetPrice(*ex_pTemplateData)),
         .button = text("common_150")},
        [this](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                confirmBossReset();
            }
        });
}

// Resets the selected boss in the local data first and then tells the server, so the map responds
// without waiting for an answer.
void NewDungeonSelectRootLayer::confirmBossReset() {
    if (!dungeon::isStageIndex(args_.nStageIndex)) {
        return;
    }
    const std::int32_t dungeonNo = dungeon::dungeonNumber(args_.nRegionIndex, true, args_.nStageIndex);
    const std::int32_t price = rules::bossResetPrice(*ex_pTemplateData);
    if (!rules::resetBossStage(*ex_pTemplateData, *ex_pUserGameInfo, dungeonNo)) {
        // The prompt is given what is lacking: a price of 500 with 320 rubies in hand gives 180.
        prompts::showRubyShortage(*this, static_cast<int64_t>(price) - ex_pUserGameInfo->ui.rb);
        return;
    }
    for (dungeon::DungeonEnemyInfo& info : stages_) {
        if (info.nDungeonNo == dungeonNo) {
            // Must happen before enemySpriteTouched below, which would otherwise put the cooling
            // button back instead of the combat button.
            info.bCooling = false;
        }
    }
    refreshResetCount();
    if (characterInfo_) {
        characterInfo_->setLabelRuby();
    }
    AccountsAndUserDataNetwork network;
    postOptimistic("requestInitBossDungeonNo", network.getRequestInitBossDungeon(dungeonNo));
    const int stage = args_.nStageIndex;
    if (StagePieces* found = pieces(stage); found != nullptr && found->cross != nullptr) {
        eng::Sprite* cross = found->cross;
        // Fades first and hides afterwards, since hiding at once would cut the fade off.
        cross->runAction(eng::Sequence::create(
            {eng::FadeOut::create(0.5), eng::CallFunc::create([cross] { cross->setVisible(false); })}));
    }
    if (strip_) {
        strip_->setDungeonReward(dungeonNo);
    }
    // Runs the normal tap handling again to swap the cooling button for the combat one and refresh
    // the strip.
    enemySpriteTouched(stage);
    if (Page* page = pageOf(stage); page != nullptr && page->heal != nullptr) {
        if (const dungeon::DungeonEnemyInfo* info = stageInfo(stage)) {
            placeAt(page->heal, stagePoint(*info));
        }
        // Plays once; the RingEnd::Hide listener then pauses and hides it by itself.
        page->heal->setVisible(true);
        page->heal->resume();
        page->heal->play("buff_heal");
    }
    restartCoolDown(stage);
}

// ---------------------------------------------------------------- windows and messages

void NewDungeonSelectRootLayer::showMessage(Message message, std::function<void(Messages::Answer)> then) {
    if (pager_) {
        pager_->setScrollLock(true);
    }
    messages().show(std::move(message), [this, then = std::move(then)](Messages::Answer answer) {
        if (pager_) {
            pager_->setScrollLock(windowKind_ != kNoWindow || combatStarting_);
        }
        if (then) {
            // Called after the lock has been settled, so a follow-up that shows another message
            // can lock the pager again.
            then(answer);
        }
    });
}

// Lets one window be open at a time; a request made while another is open is dropped, not queued.
// Each window must report back through closeWindow, which opens the gate again.
void NewDungeonSelectRootLayer::openWindow(WindowKind kind) {
    if (windowKind_ != kNoWindow) {
        return;
    }
    windowKind_ = kind;
    gates_.close(InputGate::Window);
    if (pager_) {
        pager_->setScrollLock(true);
    }
    switch (kind) {
        case kRegionWindow:
            regionPicker_->createLayerRegionSelect(args_.nRegionIndex, args_.bBossMode);
            break;
        case kHelpWindow:
            bossHelp_->createPopDungeonHelp();
            break;
        case kLuckyTicketWindow:
            luckyTicket_->createPopLuckyTicketPopup();
            break;
        case kLoseHelpWindow:
            loseHelp_->createPopDungeonLoseHelpPopup();
            break;
        case kNoWindow:
            break;
    }
}

// Does the map's side of closing and does not close the window itself. The pager stays locked if
// an opening animation, battle or sweep is under way.
void NewDungeonSelectRootLayer::closeWindow() {
    windowKind_ = kNoWindow;
    gates_.open(InputGate::Window);
    if (pager_) {
        pager_->setScrollLock(combatStarting_);
    }
}

// The region picker.
void NewDungeonSelectRootLayer::popupClosePop(eng::Node* /*window*/) {
    closeWindow();
}

// Starts from an empty record instead of copying args_, so choosing another region gives up the
// current search, quest and stage. Only the boss mode is carried over.
void NewDungeonSelectRootLayer::popupButton1Touched(eng::Node* /*window*/, int region) {
    scenes::DungeonSelect next;
    next.nFromScene = sceneNumber(Scene::Village);
    next.nRegionIndex = region;
    next.bBossMode = args_.bBossMode;
    next.nLuckyTicket = 0;
    leaveTo([this, next] { openScene(next); });
}

// Nothing to do on the touch itself; the map is released in popupClosePop.
void NewDungeonSelectRootLayer::popupCloseButtonTouched(eng::Node* /*window*/) {}

// The popup windows.
void NewDungeonSelectRootLayer::luckyTicketBuyTouched() {
    const bool ticket = args_.nLuckyTicket == 1;
    const int gift = ex_pLuckyTicketBuyAddItemData->lgt;
    luckyTicket_->close();
    leaveTo([this, ticket, gift] {
        openScene(scenes::RubyCharge{.fromScene = 0, .luckyTicket = ticket, .giftKind = gift});
    });
}

// The window closes for any code, but only one from 0 up to kShortcuts - 1 leads away. The return
// record is pushed just before leaving, so an unknown code leaves the stack untouched.
void NewDungeonSelectRootLayer::loseHelpShortcutTouched(int shortcut) {
    loseHelp_->close();
    if (shortcut < 0 || shortcut >= DungeonLoseHelpPopup::kShortcuts) {
        return;
    }
    dungeonReplaceStack();
    leaveTo([this, shortcut] { DungeonLoseHelpPopup::openShortcut(*this, shortcut, sceneNumber(Scene::Cave)); });
}

void NewDungeonSelectRootLayer::characterInfoTouched(eng::Node* /*frame*/, int tag) {
    if (!mapAcceptsTouches()) {
        return;
    }
    if (tag == XBaseCharacterInfo::kChargeTag) {
        leaveTo([this] { sceneMoveBySceneNo(sceneNumber(Scene::RubyCharge), kFade); });
    } else if (tag == XBaseCharacterInfo::kPortraitTag) {
        // Going to the inventory this way empties the return stack, so the map is not waiting
        // behind it. Charging rubies leaves the stack alone.
        XBaseSceneManager::create()->stackClear();
        leaveTo([this] {
            openScene(scenes::Inventory{.originScene = 0, .heroNo = -1, .slotType = -1, .delayEntry = true});
        });
    }
}

// Takes the player back to what the search was for, now that it is finished. The stack is cleared
// because the journey ends here and older return points no longer matter.
void NewDungeonSelectRootLayer::completeButtonTouched() {
    if (!search_.complete) {
        return;
    }
    XBaseSceneManager::create()->stackClear();
    const scenes::DungeonSelect a = args_;
    const Search::Kind kind = search_.kind;
    leaveTo([this, a, kind] {
        switch (kind) {
            case Search::Kind::Making:
                // An emblem scroll is made on the emblem screen, other items in the inventory.
                // nSelect1 is the hero number in both, while nSelect2 means the emblem kind for
                // the first and the slot type for the second.
                if (numbering::itemCategory(a.nMakeItemNo) == numbering::kEmblemScroll) {
                    openScene(scenes::Emblem{.originScene = 0,
                                             .heroNo = a.nSelect1,
                                             .emblemKind = a.nSelect2,
                                             .slideIn = false,
                                             .openUpgrade = true});
                } else {
                    openScene(scenes::Inventory{.originScene = 0,
                                                .heroNo = a.nSelect1,
                                                .slotType = a.nSelect2,
                                                .delayEntry = true,
                                                .slideIn = true,
                                                .openMake = true});
                }
                break;
            case Search::Kind::Quest:
                openScene(scenes::Village{.fromScene = sceneNumber(Scene::DungeonSelect), .questNo = a.nQuestNo});
                break;
            case Search::Kind::Airship:
                openScene(scenes::Shipyard{.fromVillage = false, .fromMap = true});
                break;
            case Search::Kind::Plating:
                openScene(scenes::Inventory{.originScene = 0,
                                            .heroNo = a.nSelect1,
                                            .slotType = a.nSelect2,
                                            .delayEntry = true,
                                            .slideIn = true,
                                            .openMake = false,
                                            .openPlating = true});
                break;
            case Search::Kind::None:
                break;
        }
    });
}

void NewDungeonSelectRootLayer::closeButtonTouched(int /*tag*/) {
    if (!mapAcceptsTouches()) {
        return;
    }
    sceneReplace();
}

void NewDungeonSelectRootLayer::helpButtonTouched(int tag) {
    if (help_.isOpen()) {
        return;
    }
    XBaseLayer::helpButtonTouched(tag);
}

// The one place that decides whether the map reacts to touches; any single condition is enough to
// block it. A new effect or window that must not be interrupted needs its flag tested here too.
bool NewDungeonSelectRootLayer::mapAcceptsTouches() const {
    return acceptsInput() && !messages_.isOpen() && windowKind_ == kNoWindow && !help_.isOpen() && !combatStarting_ &&
           !fastRequestPending_ && !fastEffectPlaying_ && !levelUpPlaying_ && !(strip_ && strip_->isMoving());
}

bool NewDungeonSelectRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (!mapAcceptsTouches()) {
        return false;
    }
    return XBaseLayer::onTouchBegan(touch);
}

// Drops the move when a scene change is already running, so a quick second tap cannot start
// another.
void NewDungeonSelectRootLayer::leaveTo(const std::function<void()>& move) {
    if (isSceneChanging()) {
        return;
    }
    move();
}

void NewDungeonSelectRootLayer::scrollLayerScrollingStarted(XBaseScrollLayer* /*sender*/) {
    // A swipe often begins on a stage or button. Cancelling the held touch keeps that from
    // counting as a press when the finger lifts.
    buttons_.touchCancelled({});
    if (strip_) {
        strip_->releaseHeld();
    }
    if (rightArrowLit_ != nullptr) {
        // The glow repeats forever, so it has to be stopped as well as hidden.
        rightArrowLit_->stopAllActions();
        rightArrowLit_->setVisible(false);
    }
}

// Turning a page needs no work, since each page has its own buttons and marks. The selected stage
// stays selected even when its page is out of view.
void NewDungeonSelectRootLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer* /*sender*/, unsigned /*page*/) {}
