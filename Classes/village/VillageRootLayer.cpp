#include "village/VillageRootLayer.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/XBaseNotiWindow.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "support/JavaBridge.h"
#include "village/OptionPopup.h"
#include "village/VillageBuildings.h"
#include "village/VillageMap.h"
#include "village/VillageQuestColumn.h"
#include "village/VillageSidePopups.h"
#include "village/VillageTalkPopup.h"
#include "village/VillageTopIcons.h"

namespace {

constexpr int kStatusFrameZ = 28;
constexpr int kBottomMenuZ = 19;
constexpr int kNoticeZ = 103;
constexpr int kLevelUpZ = 100;
constexpr int kLevelUpId = 90;
constexpr std::string_view kLevelUpSection = "levelup";
constexpr const char* kBusyCheckKey = "villageBusyCheck";
// The VIP double event's picture, for VIP players from this level on.
constexpr int kDoubleEventLevel = 34;
// Design units a touch may travel and still count as a tap.
constexpr float kDragLimit = 15;

}  // namespace

VillageRootLayer::VillageRootLayer()
    : map_(std::make_unique<VillageMap>()),
      buildings_(std::make_unique<VillageBuildings>(*this)),
      topIcons_(std::make_unique<VillageTopIcons>(*this)),
      questColumn_(std::make_unique<VillageQuestColumn>(*this, *topIcons_)),
      // A drag across the map never opens a building; the screen's own buttons fire wherever the finger
      // went, as long as it ends on them.
      uiButtons_(*this, {.dragLimit = 0, .claimsMiss = false, .claimsOtherFingers = false}),
      mapButtons_(*this, {.dragLimit = kDragLimit, .claimsMiss = false, .claimsOtherFingers = false}),
      talk_(std::make_unique<VillageTalkPopup>()) {}

VillageRootLayer::~VillageRootLayer() {
    if (map_) {
        map_->remember();
    }
    if (levelUp_) {
        levelUp_->setListener(nullptr);
    }
    if (statusFrame_) {
        statusFrame_->detachTouch();
    }
    if (notices_) {
        notices_->deleteTouched();
    }
    if (bottomMenu_) {
        bottomMenu_->deleteTouched();
    }
    if (talk_) {
        talk_->removeLayer(this);
    }
}

eng::RefPtr<eng::Scene> VillageRootLayer::scene(int from, int questNo, bool openOption) {
    eng::RefPtr<VillageRootLayer> layer = eng::makeRef<VillageRootLayer>();
    if (!layer->init(from, questNo, openOption)) {
        return nullptr;
    }
    eng::RefPtr<eng::Scene> built = sceneWith(layer);
    layer->initLoadData(from, questNo, openOption);
    return built;
}

void VillageRootLayer::villageReplaceStack() {
    XBaseSceneManager::create()->stackPush(
        scenes::stackRecord(scenes::Village{.fromScene = sceneNumber(Scene::Village)}));
}

bool VillageRootLayer::init(int from, int /*questNo*/, bool /*openOption*/) {
    if (!XBaseLayer::init(Scene::Village)) {
        return false;
    }
    from_ = from;
    // The village is the root of back navigation.
    XBaseSceneManager::create()->stackClear();
    // The ladder of the village's own answers; a refused request of its own is shown without a restart.
    // The guild building's role answer without its role would open the guild screens of no guild.
    answers_.setPolicy(AnswerPolicy{.requiredKeys = {{"RequestRoleState", "grole"}}});
    addBackKeyClosers();
    // A local event's reward waiting lights the event icon's badge, which the top bar below shows.
    visit::localEventCheck();

    map_->build(*this);
    side_ = std::make_unique<VillageSidePopups>(*this);
    bottomMenu_ = BottomRightButtonSetLayer::create(this, this, sceneNumber(Scene::Village));
    if (bottomMenu_) {
        addChild(bottomMenu_, kBottomMenuZ);
    }
    topIcons_->build(uiButtons_);
    questColumn_->rebuild(uiButtons_);
    buildings_->build(*map_->content(), mapButtons_);
    buildings_->refreshBuildingSet();

    levelUp_ =
        addAnimation("UIAnimation/quest_levelup.sam", this, {.at = {0, 0}, .anchor = ui::kTopLeft, .z = kLevelUpZ},
                     {.id = kLevelUpId, .visible = false});
    levelUp_->pause();

    // A tutorial step that opens a building brings that building to the middle of the screen, whichever screen
    // the step belongs to; the step says whether the bottom menu stands open.
    if (const TutorialTemplate* step = XBaseTutorialUI::currentRow()) {
        if (step->openfunction != 0 || step->eventcode == "BUILDING_SHIPYARD") {
            if (const VillageBuildings::Opening opening = buildings_->openingFor(*step); opening.centreX) {
                map_->centreOn(*opening.centreX);
            }
        }
        if (bottomMenu_ && step->bottombuttonalign != 1) {
            bottomMenu_->setBottomRightHeightState(step->bottombuttonalign != 2);
        }
    }

    visit_ = std::make_unique<VillageVisitPopups>(
        *this,
        VillageVisitHandlers{.setMapLocked = [this](bool locked) { setModal(locked); },
                             .noticesShown = [this] { visitNoticesShown(); }},
        map_->view());
    visit_->showStartOfVisitPopups();

    buildTutorial();

    statusFrame_ = XBaseCharacterInfo::create(this, 0);
    if (statusFrame_) {
        addChild(statusFrame_, kStatusFrameZ);
    }
    const xUserInfo& user = ex_pUserGameInfo->ui;
    if (user.bdpe == 1 && user.mhlv > kDoubleEventLevel) {
        if (eng::Sprite* badge = addSprite("Common/vip_double_event.png", {.at = {350, 25}, .z = kStatusFrameZ})) {
            const float d = ui::windowLength(10);
            badge->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::MoveBy::create(0.5, {d, 0}), eng::MoveBy::create(0.5, {-d, 0})})));
        }
    }
    notices_ = XBaseNotiWindow::create(nullptr, 0);
    if (notices_) {
        addChild(notices_, kNoticeZ);
    }

    if (ex_bIsGuest) {
        ex_bFirstShowPromotion = false;
    } else if (ex_bFirstShowPromotion) {
        showPromotion();
    }
    return true;
}

void VillageRootLayer::buildTutorial() {
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    buildings_->addTutorialTargets(*tutorial_);
    topIcons_->addTutorialTargets(*tutorial_);
    if (bottomMenu_) {
        bottomMenu_->addTutorialTargets(*tutorial_);
    }
    const bool onMap = tutorial_->isRotationScroll(sceneNumber(Scene::Village));
    tutorial_->initTutorialUI(onMap ? map_->content() : static_cast<eng::Node*>(this), this,
                              sceneNumber(Scene::Village));
    if (tutorial_->isFunctionOpenPending()) {
        startFunctionOpening();
    }
}

void VillageRootLayer::startFunctionOpening() {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    eng::Sprite* sprite = nullptr;
    bool cave = false;
    if (step) {
        const VillageBuildings::Opening opening = buildings_->openingFor(*step);
        sprite = opening.sprite;
        cave = opening.cave;
        if (!sprite && bottomMenu_) {
            sprite = bottomMenu_->openingSprite(step->openfunction);
        }
        if (!sprite) {
            topIcons_->refreshTopButtonSet(step->openfunction);
            sprite = topIcons_->openingSprite(step->openfunction);
        }
    }
    tutorial_->setRotationVisible(false);
    if (!sprite) {
        // A step whose function has no sprite here plays no opening; without this the village would wait for
        // an opening that never ends and take no touch again.
        tutorial_->startOpenActionNoneOpenAnimation();
        // The step after it is current at once: a building's cursor goes onto the map, the building into view.
        if (const TutorialTemplate* next = XBaseTutorialUI::currentRow();
            next != nullptr && tutorial_->isRotationScroll(sceneNumber(Scene::Village))) {
            if (const VillageBuildings::Opening opening = buildings_->openingFor(*next); opening.centreX) {
                map_->centreOn(*opening.centreX);
            }
            funtionOpenCloseAnimation();
        }
        return;
    }
    map_->setLocked(true);
    if (cave) {
        buildings_->showCaveAnimation();
    }
    tutorial_->startOpenAction(sprite);
}

void VillageRootLayer::funtionOpenCloseAnimation() {
    map_->setLocked(false);
    refreshTopBar();
    if (bottomMenu_) {
        bottomMenu_->refreshBottomRightSet(0);
    }
    refreshBuildings();
    if (tutorial_) {
        const bool onMap = tutorial_->isRotationScroll(sceneNumber(Scene::Village));
        tutorial_->changeRotatinParentsNode(onMap ? map_->content() : static_cast<eng::Node*>(this));
        tutorial_->setRotationVisible(true);
    }
}

void VillageRootLayer::initLoadData(int from, int questNo, bool openOption) {
    questEntryOnArrival(questNo);
    const bool opening = tutorial_ && (tutorial_->isFunctionOpenPending() || tutorial_->isOpenAnimationRunning());
    if (from != sceneNumber(Scene::Door) && !questPopupOpen_ && !opening) {
        startOfVisitNotices();
    }
    if (openOption) {
        setModal(true);
        side_->option().createPopOption(map_->view());
    }
}

bool VillageRootLayer::blocksTouches() const {
    const bool opening = tutorial_ && (tutorial_->isFunctionOpenPending() || tutorial_->isOpenAnimationRunning());
    return modal_ || messages_.isOpen() || questPopupOpen_ || isSceneChanging() || encyclopediaOpen_ ||
           busyIndicator_ || opening || isTalkActive() || (visit_ && visit_->isAnyOpen());
}

void VillageRootLayer::setModal(bool modal) {
    modal_ = modal;
    map_->setLocked(modal);
}

void VillageRootLayer::tutorialEvent(std::string_view name) {
    if (tutorial_) {
        tutorial_->tutorialEventProcess(name);
    }
}

void VillageRootLayer::refreshTopBar(int value) {
    topIcons_->refreshTopButtonSet(value);
}

void VillageRootLayer::refreshBuildings() {
    buildings_->refreshBuildingSet();
}

void VillageRootLayer::rebuildQuestColumn() {
    questColumn_->rebuild(uiButtons_);
}

void VillageRootLayer::refreshCurrencies() {
    if (statusFrame_) {
        statusFrame_->setLabelGold();
        statusFrame_->setLabelRuby();
        statusFrame_->setLabelDia();
    }
}

// ---------------------------------------------------------------- touches

void VillageRootLayer::onEnterTransitionDidFinish() {
    XBaseLayer::onEnterTransitionDidFinish();
}

bool VillageRootLayer::onTouchBegan(const eng::Touch& touch) {
    touchTaken_ = false;
    if (touch.id != 0) {
        return false;
    }
    const bool opening = tutorial_ && (tutorial_->isFunctionOpenPending() || tutorial_->isOpenAnimationRunning());
    if (modal_ || messages_.isOpen() || questPopupOpen_ || isSceneChanging() || encyclopediaOpen_ || busyIndicator_ ||
        opening) {
        return true;
    }
    touchTaken_ = true;
    if (isTalkActive()) {
        return true;
    }
    // A touch that stops a fling only stops it: dragged on, it fires nothing.
    touchDuringFling_ = map_->isDecelerating();
    touchStart_ = touch.location;
    dragMoved_ = false;
    if (uiButtons_.touchBegan(touch)) {
        return true;
    }
    return mapButtons_.touchBegan(touch);
}

void VillageRootLayer::onTouchMoved(const eng::Touch& touch) {
    if (!touchTaken_ || modal_ || questPopupOpen_ || encyclopediaOpen_) {
        return;
    }
    uiButtons_.touchMoved(touch);
    mapButtons_.touchMoved(touch);
    const float limit = ui::textLength(kDragLimit);
    if (touchDuringFling_ && static_cast<float>(getPtDistance(touchStart_, touch.location)) > limit) {
        dragMoved_ = true;
    }
}

void VillageRootLayer::onTouchEnded(const eng::Touch& touch) {
    const bool taken = touchTaken_;
    touchTaken_ = false;
    map_->noteTouchEnded();
    if (!taken || modal_ || questPopupOpen_) {
        uiButtons_.touchCancelled(touch);
        mapButtons_.touchCancelled(touch);
        return;
    }
    if (dragMoved_) {
        dragMoved_ = false;
        uiButtons_.touchCancelled(touch);
        mapButtons_.touchCancelled(touch);
        return;
    }
    if (encyclopediaOpen_) {
        uiButtons_.touchCancelled(touch);
        mapButtons_.touchCancelled(touch);
        return;
    }
    if (isTalkActive()) {
        talkTapped();
        return;
    }
    uiButtons_.touchEnded(touch);
    mapButtons_.touchEnded(touch);
}

void VillageRootLayer::onTouchCancelled(const eng::Touch& touch) {
    touchTaken_ = false;
    dragMoved_ = false;
    uiButtons_.touchCancelled(touch);
    mapButtons_.touchCancelled(touch);
}

// ---------------------------------------------------------------- back key, busy indicator, animations

bool VillageRootLayer::onBackKey() {
    // A key pressed once the village is leaving is dropped; one pressed before acts when its delay has run,
    // closing the open message first, then the village's popups in their order, then the exit confirmation.
    if (isSceneChanging()) {
        return true;
    }
    return XBaseLayer::onBackKey();
}

void VillageRootLayer::addBackKeyClosers() {
    addBackKeyCloser([this] {
        if (!questPopup_) {
            return false;
        }
        questPopup_->closeButtonTouched(kBackKeyTag);
        return true;
    });
    addBackKeyCloser([this] {
        if (!encyclopedia_) {
            return false;
        }
        encyclopedia_->onButtonTouchedX(kBackKeyTag);
        return true;
    });
    // The windows of the top icons before the popups of the visit's start: the option window may open on
    // entry over the event notices.
    addBackKeyCloser([this] { return side_ && side_->closeForBackKey(); });
    addBackKeyCloser([this] { return visit_ && visit_->closeForBackKey(); });
}

void VillageRootLayer::setBusyIndicatorFor(bool on) {
    if (!on) {
        busyIndicator_ = false;
        unschedule(kBusyCheckKey);
        map_->setLocked(modal_);
        setBusy(false);
        return;
    }
    busyIndicator_ = true;
    map_->setLocked(true);
    setBusy(true);
    // Stops once nothing of the village is outstanding any more.
    schedule(kBusyCheckKey, [this](float) {
        if (!busy_) {
            setBusyIndicatorFor(false);
        }
    });
}

void VillageRootLayer::OnAnimSectionEnd(int id, const std::string& section) {
    if (id == kLevelUpId && section == kLevelUpSection && levelUp_) {
        levelUp_->pause();
        levelUp_->setVisible(false);
        setModal(false);
    }
}

void VillageRootLayer::playLevelUp() {
    if (!levelUp_) {
        return;
    }
    levelUp_->setVisible(true);
    levelUp_->play(kLevelUpSection);
    setModal(true);
}

// ---------------------------------------------------------------- platform and application callbacks

void VillageRootLayer::onEnterForeground() {
    if (statusFrame_) {
        statusFrame_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
    topIcons_->refreshPirateTime(0.1f);
}

void VillageRootLayer::resetTimeEnd() {
    refreshTopBar();
}

void VillageRootLayer::resetKingdomPotionTimeEnd() {
    refreshTopBar();
}

void VillageRootLayer::PELK_UPDATE_recvNetworkStatus(int status) {
    topIcons_->networkStatusReceived(status);
}

void VillageRootLayer::PELK_GetTicket_Return(int /*code*/, const char* /*text*/, const char* ticket) {
    topIcons_->ticketReceived(ticket);
}

void VillageRootLayer::characterInfoTouched(eng::Node* /*frame*/, int code) {
    if (blocksTouches()) {
        return;
    }
    if (code == XBaseCharacterInfo::kChargeTag) {
        jumpTo(sceneNumber(Scene::RubyCharge));
    } else if (code == XBaseCharacterInfo::kPortraitTag) {
        XBaseSceneManager::create()->stackClear();
        openScene(scenes::Inventory{.originScene = 0, .heroNo = -1, .slotType = -1, .delayEntry = true});
    }
}
