/*
 * Runs an exploration as a chain of callbacks around the shared RuinMap. A touched ruin passes the
 * wait and status checks and reaches the select popup, whose choice is kept in choice_. The
 * request then goes out, the cost is booked locally and the ship starts without waiting. The
 * answer fills reward_ and levelUp_ and is applied at once, and the landing shows the result from
 * those same fields. The select, result and hint popups each call setPopupOpen(true) on opening
 * and setPopupOpen(false) on closing.
 */
#include "airships/ExploreRootLayer.h"

#include <string>
#include <utility>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "airships/AirshipRealm.h"
#include "airships/EffectiveExplorePopup.h"
#include "airships/ExploreResultLayer.h"
#include "data/rules/Explore.h"
#include "data/rules/RuinStatus.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/AirshipsNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr int kRuinTextZ = ruins::RuinSpots::kTextZ;
constexpr int kHelpZ = 102;
constexpr const char* kTagExplore = "requestExploreRuin";
constexpr const char* kTagWaitReset = "EXPLORE_RUINS_TIME_INIT";

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
const xTemplateData& store() {
    return *ex_pTemplateData;
}
int64_t now() {
    return time_error_adjustment();
}

}  // namespace

// A failed load gives a null scene, and the layer is then freed with its last reference.
eng::RefPtr<eng::Scene> ExploreRootLayer::scene(int32_t fromScene, bool requestList) {
    eng::RefPtr<ExploreRootLayer> layer = eng::makeRef<ExploreRootLayer>();
    return layer->initLoadData(fromScene, requestList) ? sceneWith(layer) : nullptr;
}

// Members are initialised in the order of their declaration, so realm_ must stay declared before
// ruinMap_, which is built from it. In the same way effectiveEvents_ and healEnds_ stand before
// the popup and the animation that are given their addresses, and so outlive them. The callbacks
// hold this and run only on later events, when the layers they use exist.
ExploreRootLayer::ExploreRootLayer()
    : realm_(airships::realm()),
      ruinMap_(std::make_unique<ruins::RuinMap>(realm_, *this, buttons_,
                                                ruins::RuinMap::Host{
                                                    .ruinTouched = [this](int tag) { ruinButtonTouched(tag); },
                                                    .explore = [this] { startExploreSelect(); },
                                                    .landed = [this] { shipLanded(); },
                                                    .recounted = [this] { refreshFuelHint(); },
                                                    .back = scenes::stackRecord(scenes::Explore{}),
                                                    .plunderBadge = &S_BOTTOM_CHAT_CNT,
                                                })),
      healEnds_([](const std::string&) {}),
      effectiveEvents_({.closed = [this](const PopupResult&) { ruinMap_->setPopupOpen(false); },
                        .button1 = [this](const PopupResult& result) { effectiveExploreChosen(result); }}) {}

// EffectiveExplorePopup is only forward-declared in the header, and its unique_ptr needs the
// complete type to delete it, so the destructor is defined here.
ExploreRootLayer::~ExploreRootLayer() = default;

bool ExploreRootLayer::initLoadData(int32_t fromScene, bool requestList) {
    if (!init(realm_.map)) {
        return false;
    }
    addSprite(realm_.background, {.at = {0, 0}, .anchor = ui::kTopLeft});
    fuelHint_ = addSprite("Airships/explore_fuel_empty_help.png", {.at = {505, 34}, .z = kRuinTextZ});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = kRuinTextZ, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = kRuinTextZ, .tag = kCloseTag});
    ruinMap_->buildFuel();
    ruinMap_->buildSpots();
    ruinMap_->buildShip();
    // One hidden animation serves all ruins. setRuinExploreWaitTimeInit moves it to the ruin whose
    // wait was ended and plays it there.
    heal_ = addAnimation("CombatEffect/buff_heal.sam", &healEnds_, {.at = {400, 240}, .z = kEffectZ},
                         {.id = 1, .visible = false});
    ruinMap_->buildEffects();
    ruinMap_->buildUpgradeButton();
    ruinMap_->buildBottomBar(this);
    ruinMap_->buildClouds();
    select_ = eng::makeRef<ExploreSelectLayer>(
        *this, [this](std::optional<ExploreSelectData> choice) { exploreChosen(std::move(choice)); });
    result_ = eng::makeRef<ExploreResultLayer>(*this, [this] { resultClosed(); });
    ruinMap_->buildWindows();
    effective_ = std::make_unique<EffectiveExplorePopup>(*this, &effectiveEvents_);
    ruinMap_->buildTutorial({"EXPLORE_RUINS"});
    ruinMap_->buildStatus(this);
    ruinMap_->buildTakeIcon(1);

    // The popups close before the screen does; the select and result layers take the back key as their close.
    addBackKeyCloser([this] { return select_->isOpen() && (select_->closeButtonTouched(kBackKeyTag), true); });
    // The comma expression closes the popup and then yields true, so a closer reports true only
    // when it had something open. A closed popup gives false and its close is not called.
    addBackKeyCloser([this] { return result_->isOpen() && (result_->closeButtonTouched(kBackKeyTag), true); });
    addBackKeyCloser([this] { return ruinMap_->closeByBackKey(); });
    addBackKeyCloser([this] { return effective_->closeByBackKey(); });

    // Form A, with "rs" 2 a failure. An exploration answered without its fuel ("rf") cannot be applied: the
    // reward, the fuel and the ruin's wait would all read 0, so it counts as a server failure.
    AnswerPolicy policy;
    policy.requiredKeys = {{.tag = kTagExplore, .key = "rf"}};
    answers().setPolicy(std::move(policy));

    // The list is fetched when the caller asks for it, or on the way back from the shipyard while
    // plundering is open; otherwise the player's own ruins are shown at once. This comes last
    // because both paths work on the map built above. The busy state set here ends when the list's
    // answer arrives.
    if ((realm_.plunderOpen(player()) && fromScene == sceneNumber(Scene::Shipyard)) || requestList) {
        setBusy(true);
        ruinMap_->requestRuinList();
    } else {
        ruinMap_->showOwnRuins();
    }
    return true;
}

// ---------------------------------------------------------------- the map

void ExploreRootLayer::refreshFuelHint() {
    // The hint depends on the clock as well as on the player's data, so it is worked out anew
    // after a recount, a wait reset, the ruin list and an exploration's answer.
    nodes::show(fuelHint_, rules::fuelHintShown(player(), now()));
}

void ExploreRootLayer::refreshBottomSmallIconSet(int32_t count) {
    ruinMap_->refreshBottomSmallIconSet(count);
}

// ---------------------------------------------------------------- touches

bool ExploreRootLayer::IsTouchEnable() const {
    return acceptsInput() && !help_.isOpen() && ruinMap_->isIdle();
}

bool ExploreRootLayer::onTouchBegan(const eng::Touch& touch) {
    return IsTouchEnable() && XBaseLayer::onTouchBegan(touch);
}

void ExploreRootLayer::closeButtonTouched(int tag) {
    // A press on the close button has already passed the check in onTouchBegan. The back key has
    // not, so it is tested here and does nothing while the map is occupied.
    if (tag != kBackKeyTag || isSceneMoveEnable()) {
        ruinMap_->close();
    }
}

// The map's help stands above its message popups.
void ExploreRootLayer::helpButtonTouched(int /*tag*/) {
    help_.open(sceneNumber(realm_.map), {}, kHelpZ);
}

void ExploreRootLayer::ruinButtonTouched(int tag) {
    setPlayEffect("basic_button");
    ruinMap_->tutorial().tutorialEventProcess("EXPLORE_RUINS");
    ruinMap_->tutorial().setRotationVisible(false);
    // The ruin's number is the distance from the base tag: kRuinTag + 3 is ruin 3. It is selected
    // before any check, because the select popup and the wait reset later ask the map for the
    // selected ruin.
    const int32_t ruinNo = tag - kRuinTag;
    ruinMap_->selectRuin(ruinNo);
    const xOpendRuinsData* ruin = ruinMap_->spots().ownRuin(ruinNo);
    // A ruin the player does not own gets no further than being selected.
    if (ruin == nullptr) {
        return;
    }
    const int32_t status = ruinMap_->spots().iconStatus(ruinNo);
    // The wait is tested before the status, so a waiting ruin that is also shielded or occupied
    // gets the offer first. Its window stays within reach through the offer's second button.
    if (!rules::mayExploreNow(*ruin, now())) {
        offerWaitReset(status);
        return;
    }
    if (status == kRuinIconShielded) {
        ruinMap_->openGuardian(ruinNo);
    } else if (status == kRuinIconOccupied) {
        ruinMap_->openOccupation(ruinNo);
    } else {
        startExploreSelect();
    }
}

// A waiting ruin offers to end the wait; a shielded or occupied one also leads to its window.
void ExploreRootLayer::offerWaitReset(int32_t status) {
    const std::string question =
        support::formatText(text("explorescene_000"), store().setting().ruinswaittimeresetruby);
    if (status == kRuinIconNone) {
        // An answer other than Confirmed leaves the wait as it is.
        messages().show({.text = question, .button = text("common_000")}, [this](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                setRuinExploreWaitTimeInit();
            }
        });
        return;
    }
    const bool shielded = status == kRuinIconShielded;
    // The number is captured by value, so the second button opens the window of the ruin the
    // question was about.
    const int32_t ruinNo = ruinMap_->selectedRuin();
    messages().show(
        {.text = question, .button = text("common_000"), .button2 = text(shielded ? "common_224" : "common_225")},
        [this, shielded, ruinNo](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                setRuinExploreWaitTimeInit();
            } else if (answer == Messages::Answer::Second) {
                shielded ? ruinMap_->openGuardian(ruinNo) : ruinMap_->openOccupation(ruinNo);
            }
        });
}

void ExploreRootLayer::setRuinExploreWaitTimeInit() {
    // The price is checked before anything changes. With a price of 30 and 12 ruby the prompt is
    // told that 18 are missing.
    const int32_t price = store().setting().ruinswaittimeresetruby;
    if (player().ui.rb < price) {
        prompts::showRubyShortage(*this, price - player().ui.rb);
        return;
    }
    const int32_t ruinNo = ruinMap_->selectedRuin();
    // The reset is made in the local data first, and the request goes out only if the rule
    // accepted it. The labels below are then refreshed from the changed data without waiting for
    // the answer.
    if (!rules::resetExploreWait(player(), store().setting(), ruinNo)) {
        return;
    }
    postOptimistic(kTagWaitReset, AirshipsNetwork{}.getRequestReExploreTimeInit(ruinNo, price));
    if (ruinMap_->status() != nullptr) {
        ruinMap_->status()->setLabelRuby();
    }
    // Ruins are numbered from 1 but the recharge labels are indexed from 0, so ruin 3 resets label
    // 2.
    ruinMap_->spots().resetLabelExploreRechangeTime(ruinNo - 1);
    refreshFuelHint();
    heal_->setPosition(ruinMap_->spots().buttonPosition(ruinNo));
    heal_->setVisible(true);
    heal_->resume();
    heal_->play("buff_heal");
}

// ---------------------------------------------------------------- exploring

void ExploreRootLayer::startExploreSelect() {
    if (!ruinMap_->bagHasRoom()) {
        return;
    }
    // An exploration needs at least two heroes: with one the player only gets the message, with
    // two the select popup opens.
    if (player().ownHeroes.size() <= 1) {
        messages().show({.text = text("explorescene_002"), .button = text("common_000")});
        return;
    }
    ruinMap_->setPopupOpen(true);
    select_->createLayerExploreSelect(ruinMap_->selectedRuin());
}

// Receives the end of the select popup, with an empty choice if the player closed it. The map is
// released and the popup's container removed in either case, before the choice is looked at.
void ExploreRootLayer::exploreChosen(std::optional<ExploreSelectData> choice) {
    ruinMap_->setPopupOpen(false);
    ruinMap_->tutorial().setRotationVisible(true);
    ruinMap_->tutorial().changeRotatinParentsNode(this);
    select_->removeContainer();
    if (!choice) {
        return;
    }
    // Kept in a member because the answer needs the hero and the landing needs both hero and ruin,
    // long after this call has returned.
    choice_ = *choice;
    if (player().ui.rb < choice_.ruby) {
        prompts::showRubyShortage(*this, choice_.ruby - player().ui.rb);
        return;
    }
    // The request must be built before the cost is booked. With one fuel left it sends 0 for
    // withoutFuel; built after the spending it would find none and send 1.
    requestExploreRuins(choice_);
    // spendForExplore books the ruby and the fuel in the local data. A false return means that
    // fuel was taken, and only then is its loss shown.
    const bool hadFuel = !rules::spendForExplore(player().ui, choice_.ruby);
    if (hadFuel) {
        ruinMap_->showFuelTaken();
    }
    ruinMap_->fuel().refreshFuelCnt();
    if (XBaseCharacterInfo* status = ruinMap_->status()) {
        status->setLabelGold();
        status->setLabelRuby();
    }
    ruinMap_->launchShip(choice_.ruinNo, 0);
}

// The grade is sent one higher than the choice holds it, so grade 0 goes out as 1.
void ExploreRootLayer::requestExploreRuins(const ExploreSelectData& choice) {
    // "fnu" is taken from the fuel before it is spent.
    ruinMap_->post(kTagExplore,
                   AirshipsNetwork{}.getRequestExploreRuins({.heroNo = choice.heroNo,
                                                             .ruinNo = choice.ruinNo,
                                                             .grade = choice.grade + 1,
                                                             .ruby = choice.ruby,
                                                             .withoutFuel = player().ui.rafc <= 0 ? 1 : 0}));
}

// The ship is back: the result shows what the exploration brought.
void ExploreRootLayer::shipLanded() {
    // The spot is refreshed whether or not there is a reward, again by an index from 0. Without a
    // reward no popup opens and the map stays free.
    ruinMap_->spots().refresh(choice_.ruinNo - 1);
    if (reward_) {
        ruinMap_->setPopupOpen(true);
        result_->createLayerExploreResult(*reward_, choice_.heroNo, levelUp_);
        result_->startLabelAnimation();
    }
}

void ExploreRootLayer::resultClosed() {
    ruinMap_->setPopupOpen(false);
    // The layer object itself is kept for the next exploration; only its container goes.
    result_->removeContainer();
}

void ExploreRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // Answers are told apart by the tag of their request. The wait reset has no branch, since its
    // effects were booked when it was posted.
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        const std::string& tag = ok.request().tag;
        if (tag == kTagRuinList) {
            setBusy(false);
            ruinMap_->ruinListAnswered(ok);
            refreshFuelHint();
        } else if (tag == kTagExplore) {
            exploreAnswered(ok);
        }
    });
}

void ExploreRootLayer::exploreAnswered(const HttpResponsePacket& answer) {
    AirshipsNetwork network;
    network.resposeDataPacketProcess(answer.json());
    // The reward may be null. Then nothing is applied and levelUp_ keeps its value, but the flight
    // is still told of the answer, so the ship is not left waiting.
    reward_ = network.getExploreReward();
    if (reward_) {
        // Applied before the landing, so the result popup already reads the hero's new level and
        // experience.
        levelUp_ = rules::applyExploreReward(player(), store(), *reward_, choice_.heroNo);
        ruinMap_->fuel().resetLabelFuelRechangeTime();
    }
    if (XBaseCharacterInfo* status = ruinMap_->status()) {
        status->setLabelGold();
        status->setLabelRuby();
    }
    // Must follow the storing of reward_ and levelUp_, because the landing it leads to reads both.
    ruinMap_->flightAnswered();
    refreshFuelHint();
}

// ---------------------------------------------------------------- leaving

void ExploreRootLayer::exploreReplaceStack() {
    ruinMap_->pushBack();
}

void ExploreRootLayer::bottomSmallIconSetTouched(int tag) {
    // RuinMap gets the icon first, and a true return means it has dealt with it. Only the
    // remaining icons reach the switch.
    if (!IsTouchEnable() || ruinMap_->bottomIconTouched(tag)) {
        return;
    }
    switch (tag) {
        case XBottomSmallIconSetLayer::kEfficientExplore:
        case XBottomSmallIconSetLayer::kEfficientExploreNarrow:
            setPlayEffect("basic_button");
            openEffectiveExplore();
            break;
        case XBottomSmallIconSetLayer::kRuinOccupation:
            openScene(scenes::PlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0});
            break;
        default:
            break;
    }
}

void ExploreRootLayer::characterInfoTouched(eng::Node* /*frame*/, int tag) {
    // The status bar reports through its delegate, so the touch check is repeated here.
    if (IsTouchEnable()) {
        statusFrameTouched(tag);
    }
}

void ExploreRootLayer::onEnterForeground() {
    ruinMap_->onEnterForeground();
}

// ---------------------------------------------------------------- the hint on exploring better

void ExploreRootLayer::openEffectiveExplore() {
    // Set back to false by the closed handler in effectiveEvents_, however the popup ends.
    ruinMap_->setPopupOpen(true);
    effective_->createPopEffectiveExplorePopup();
}

void ExploreRootLayer::effectiveExploreChosen(const PopupResult& result) {
    if (result.code == EffectiveExplorePopup::kUpgrade) {
        // The back stack is emptied before the shipyard opens, so the screens recorded earlier are
        // no longer there to return to.
        XBaseSceneManager::create()->stackClear();
        openScene(scenes::Shipyard{.fromVillage = false, .fromMap = true});
    }
    // The popup stays open after its button is pressed, so it is closed here for any code.
    effective_->close();
}
