/*
 * Runs the screen where the player defends against a pirate invasion: pick a ship, fight it, bring
 * out the boss once the normal ships are beaten, then collect the reward. initLoadData either asks
 * the server for the ships, with applyShips building the screen from the answer, or builds it at
 * once from the status already held. A battle goes from enemyButtonTouched through
 * combatButtonTouched and the cost animation to combatStart. Flags such as requestPending_ and
 * bossOpening_ close the input gates while something is running, so each step has to clear its own
 * flag or leave the screen.
 */
#include "combat/invasion/InvadeRootLayer.h"

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/popups/XBaseCloudLayer.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "combat/invasion/InvasionRules.h"
#include "combat/invasion/PirateInvasionPopup.h"
#include "data/rules/Invasion.h"
#include "data/rules/Inventory.h"
#include "data/state/MultipleEffectData.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Ease.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/CombatNetwork.h"
#include "network/http/AppFiles.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

using nodes::show;

constexpr const char* kBlueSection = "wavelength_blue";
constexpr const char* kYellowSection = "wavelength_yellow";
constexpr const char* kBusyTimer = "invade.busy";
// The boss, the clear button and the opening lights all use this point, so moving it moves them
// together.
constexpr eng::Vec2 kBossAt{400, 280};
// The drawing order builds on these values: the boss goes one below the other ships and the
// crosses one above, while a button lies one above its glow.
constexpr int kShipZ = 5;
constexpr int kButtonZ = 20;
constexpr int kLightZ = 25;
constexpr int kTopButtonZ = 30;
constexpr int kCostZ = 35;
constexpr int kLevelUpZ = 40;
constexpr int kDialogueZ = 150;
constexpr int kPopupZ = 200;
constexpr float kBobDistance = 10;

// The ships by index: 0 the boss, 1 to 6 the normal ships.
struct ShipPlace {
    const char* picture;
    eng::Vec2 at;
    float scale;
    bool mirrored;
};
// initEnemy indexes this table by ship number without a test of its own, so the status must not
// count more normal ships than there are entries after the boss.
constexpr ShipPlace kShipPlaces[InvadeRootLayer::kShips] = {
    {"Etc/invade_boss_ship.png", kBossAt, 1.0f, true}, {"Etc/invade_ship.png", {235, 258}, 0.8f, false},
    {"Etc/invade_ship.png", {556, 248}, 1.0f, true},   {"Etc/invade_ship.png", {128, 168}, 1.0f, false},
    {"Etc/invade_ship.png", {682, 169}, 0.8f, true},   {"Etc/invade_ship.png", {108, 352}, 0.7f, false},
    {"Etc/invade_ship.png", {679, 365}, 0.7f, true},
};

xInvasionDefenseStatus& status() {
    return *ex_pInvasionDefenseStatus;
}

// Used for both glows. It resumes before playing, since a paused animation would stay still, and
// OnAnimSectionEnd keeps the section going while the glow is visible.
void playGlow(eng::AnimationNode* glow, eng::Vec2 window, const char* section) {
    if (glow != nullptr) {
        glow->setPosition(window);
        glow->setVisible(true);
        glow->resume();
        glow->play(section);
    }
}

// The bobbing of a ship still afloat: the same 1.0 to 1.9 s for each leg, drawn once per ship from the
// shared generator that the screen seeded with the time when it opened.
double bobSeconds() {
    return 1.0 + static_cast<double>(eng::random().nextInt() % 10) / 10.0;
}

}  // namespace

InvadeRootLayer::InvadeRootLayer() {
    // The pirate's dialogue, like a message, waits for the player and takes every touch itself.
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen() || dialogue_ != nullptr; });
    gates_.closeWhile(InputGate::Window, [this] { return popup_ != nullptr; });
    // Stays closed after a failed request too, because the flag is cleared by a successful answer
    // alone.
    gates_.closeWhile(InputGate::Answer, [this] { return requestPending_; });
    // Three effects share this gate. The boss opening and the level-up clear their flags when they
    // end; battleStarting_ stays set because the battle leaves this screen.
    gates_.closeWhile(InputGate::Effect, [this] { return bossOpening_ || battleStarting_ || levelUpPlaying_; });
}

// The animations and the popup were given this layer to report to. Detaching them here keeps one
// that outlives the layer through another reference from calling into a destroyed object.
InvadeRootLayer::~InvadeRootLayer() {
    for (eng::AnimationNode* animation : {combatGlow_.get(), clearGlow_.get(), levelUp_.get()}) {
        if (animation != nullptr) {
            animation->setListener(nullptr);
        }
    }
    if (popup_) {
        popup_->deleteTouched();
    }
}

// Returns null when the base layer cannot be set up; the arguments are applied before the layer is
// put into its scene.
eng::RefPtr<eng::Scene> InvadeRootLayer::scene(const scenes::Invade& args) {
    eng::RefPtr<InvadeRootLayer> layer = eng::makeRef<InvadeRootLayer>();
    if (!layer->XBaseLayer::init(Scene::Invade)) {
        return nullptr;
    }
    layer->initLoadData(args);
    return sceneWith(layer);
}

// Pushes a record with no victory and ship -1, so that coming back does not stamp a beaten ship's
// cross a second time.
void InvadeRootLayer::invadeReplaceStack() {
    XBaseSceneManager::create()->stackPush(
        scenes::stackRecord(scenes::Invade{.fromScene = sceneNumber(Scene::Invade), .won = false, .shipIndex = -1}));
}

// ---------------------------------------------------------------- set-up

void InvadeRootLayer::initLoadData(const scenes::Invade& args) {
    // Kept for afterArrival, which reads the battle's result after the ships have been built.
    args_ = args;
    // A transport failure that waited behind another message is sent again when confirmed; only that
    // resend goes out, no second request.
    answers().setPolicy({.retryWhenChained = true});
    // With a popup open, the back key acts as that popup's close button and is used up; otherwise
    // false lets the key go on to the screen's own close button.
    addBackKeyCloser([this] {
        if (!popup_) {
            return false;
        }
        popup_->closeButtonTouched(PirateInvasionPopup::kCloseTag);
        return true;
    });

    // Has to come before the tutorial set-up, because it creates the close button that is
    // registered there.
    buildBackground();
    levelUp_ = addAnimation("UIAnimation/quest_levelup.sam", this, {.at = {400, 240}, .z = kLevelUpZ},
                            {.id = kLevelUpId, .visible = false});
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::Invade));
    if (closeButton_ != nullptr) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *closeButton_->sprite());
    }
    // Icon and text are set again from the battle's cost before the label is shown, so these
    // values are mere starting ones.
    costLabel_ = XBaseTakeIconLabelLayer::create(this, 6, -1);
    if (costLabel_) {
        costLabel_->setVisible(false);
        addChild(costLabel_, kCostZ);
    }

    const xUserInfo& ui = ex_pUserGameInfo->ui;
    // A value here means that the ships must be fetched first, and then no buttons exist until
    // applyShips. Without one, an invasion under way is built at once, and any other state leaves
    // the background with its help and close buttons.
    if (const std::optional<std::int32_t> refresh = invasion::shipRequest(ui.ivst, status())) {
        requestGetInvasionData(*refresh);
    } else if (ui.ivst == invasion::kUnderWay) {
        buildButtons();
        initEnemy();
        // Comes after initEnemy, since it works on the crosses and the boss button made there.
        afterArrival();
    }
}

void InvadeRootLayer::buildBackground() {
    addSprite("Etc/invade_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft, .z = -10});
    // Clouds of kind 3 make no clouds of their own.
    const std::pair<int, float> clouds[] = {{2, 0}, {2, 3}, {3, 0}, {3, 5}, {3, 10}};
    for (const auto& [kind, delay] : clouds) {
        if (eng::RefPtr<XBaseCloudLayer> layer = XBaseCloudLayer::create(kind, delay)) {
            addChild(layer, -5);
        }
    }
    const xMultipleEffectData& effects = ex_pUserGameInfo->effects;
    if (effects.IsPirateRewardMultipleTime(static_cast<std::int32_t>(time_error_adjustment()))) {
        // The rate is cut to a whole number and compared with 2; any other rate in force takes the
        // picture for 3.
        const int rate = static_cast<int>(effects.windows[xMultipleEffectData::kPirateInvasion].value);
        // The badge is a downloaded picture: it shows only once it is in the files directory.
        const char* badge = rate == 2 ? "Vari/invade_multiple2.png" : "Vari/invade_multiple3.png";
        if (isFileExist(badge)) {
            badge_ = addSprite(badge, {.at = {414, 46}, .z = kButtonZ});
        }
    }
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = kTopButtonZ, .tag = kHelpTag});
    closeButton_ = addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = kTopButtonZ, .tag = kCloseTag});
}

// The buttons come before the ships: a touch on the combat button over a ship goes to the button.
void InvadeRootLayer::buildButtons() {
    // Made hidden at the boss's place; showClearReward reveals it once the reward can be
    // collected.
    ButtonSet::Button* clear =
        buttons_.add("Dungeon/dungeon_select_complete_button.png",
                     {.at = kBossAt, .z = kButtonZ + 1, .tag = kClearRewardTag}, [this] { clearRewardButton(); });
    if (clear != nullptr) {
        clear->setVisible(false);
    }
    clearGlow_ = addAnimation("UIAnimation/wavelength_yellow.sam", this, {.at = kBossAt, .z = kButtonZ},
                              {.id = kClearGlowId, .visible = false});
    buttons_.add("Etc/invade_reward_info_button.png",
                 {.at = {620, 450}, .anchor = ui::kLeft, .z = kButtonZ, .tag = kRewardInfoTag},
                 [this] { rewardInfoButtonTouched(); });
    buttons_.add("Etc/etc_icon_bag_button.png", {.at = {587, 450}, .z = kButtonZ, .tag = kBagTag},
                 [this] { bagButtonTouched(); });
    // Hidden until a ship is chosen, when enemyButtonTouched moves it onto that ship.
    if (ButtonSet::Button* combat =
            buttons_.add("Dungeon/dungeon_select_combat_button.png",
                         {.at = kBossAt, .z = kButtonZ + 1, .tag = kCombatTag, .sound = "combat_start"},
                         [this] { combatButtonTouched(); })) {
        combat->setVisible(false);
    }
    combatGlow_ = addAnimation("UIAnimation/wavelength_blue.sam", this, {.at = kBossAt, .z = kButtonZ},
                               {.id = kCombatGlowId, .visible = false});
    // The two lights serve startBossOpening alone and are drawn over the ships and buttons, so
    // they stay hidden until then.
    light1_ = addSprite("Common/common_circle_light_1.png", {.at = kBossAt, .z = kLightZ});
    light2_ = addSprite("Common/common_circle_light_2.png", {.at = kBossAt, .z = kLightZ});
    show(light1_, false);
    show(light2_, false);
}

// Creates a button and a cross for each ship and sets beaten ships still. It reads the status as
// it is now, so that has to be up to date before the call.
void InvadeRootLayer::initEnemy() {
    const xInvasionDefenseStatus& ships = status();
    const bool normalAfloat = !IsNormalEnemyAllClear();
    // The bound is inclusive because index 0 is the boss and the normal ships start at 1: a count
    // of 6 gives seven passes, 0 to 6.
    for (int ship = 0; ship <= ships.shipCount(); ++ship) {
        const ShipPlace& place = kShipPlaces[ship];
        ButtonSet::Button* button = buttons_.add(place.picture,
                                                 {.at = place.at,
                                                  .z = ship == xInvasionDefenseStatus::kBossShip ? kShipZ - 1 : kShipZ,
                                                  .tag = kShipTagBase + ship,
                                                  .scale = place.scale,
                                                  .looks = 1,
                                                  .sound = ""},
                                                 [this](int tag) { enemyButtonTouched(tag); });
        if (button == nullptr) {
            // A ship whose button could not be made keeps a null sprite, which shipSprite reports
            // and the touch handlers turn away.
            continue;
        }
        Ship& pieces = ships_[static_cast<size_t>(ship)];
        pieces.sprite = button->sprite();
        pieces.sprite->setFlipX(place.mirrored);
        pieces.cross = addSprite("Building/stadium_clear_cross.png", {.at = place.at, .z = kShipZ + 1});
        const bool beaten = ships.isCleared(ship);
        show(pieces.cross, beaten);
        if (!beaten) {
            const double leg = bobSeconds();
            const float down = ui::windowLength(kBobDistance);
            // The two legs are equal and opposite, so the ship is back at its place after each
            // round and does not drift. A leg of 1.4 s makes a round of 2.8 s.
            pieces.sprite->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::EaseOut(eng::MoveBy::create(leg, {0, -down}), 2.0f),
                                       eng::EaseIn(eng::MoveBy::create(leg, {0, down}), 2.0f)})));
        }
        // While a normal ship is afloat the boss exists but is hidden, with its bobbing already
        // started.
        if (ship == xInvasionDefenseStatus::kBossShip && normalAfloat) {
            button->setVisible(false);
            show(pieces.cross, false);
        }
    }
}

// Picks what to play after a return to this screen from the status and the battle's result. The
// cases exclude each other, so one arrival starts at most one of them.
void InvadeRootLayer::afterArrival() {
    switch (invasion::arrival(status(), args_.won, args_.shipIndex)) {
        case invasion::Arrival::ShipBeaten:
            startCrossAnimation(args_.shipIndex);
            break;
        case invasion::Arrival::BossComesOut:
            // With the normal ships beaten, initEnemy has left the boss visible; it is hidden
            // again so that the opening after the dialogue can reveal it.
            hideBoss();
            showPirateDialogue(0.5f);
            break;
        case invasion::Arrival::ClearReward:
            showClearReward();
            break;
        case invasion::Arrival::Nothing:
            break;
    }
}

bool InvadeRootLayer::IsNormalEnemyAllClear() {
    return status().normalShipsCleared();
}

bool InvadeRootLayer::IsEnemyAllClear() {
    return status().allCleared();
}

// Any number outside the table gives null, so callers may pass -1 for "no ship" and test the
// result. cross follows the same rule.
eng::Sprite* InvadeRootLayer::shipSprite(int ship) const {
    return ship >= 0 && ship < kShips ? ships_[static_cast<size_t>(ship)].sprite : nullptr;
}

eng::Sprite* InvadeRootLayer::cross(int ship) const {
    return ship >= 0 && ship < kShips ? ships_[static_cast<size_t>(ship)].cross : nullptr;
}

// initEnemy already shows the cross of a beaten ship; this plays the stamping movement on it.
void InvadeRootLayer::startCrossAnimation(int ship) {
    eng::Sprite* stamp = cross(ship);
    if (stamp == nullptr) {
        return;
    }
    stamp->setVisible(true);
    stampAnimation(*stamp);
}

// Does nothing before buildButtons has run, because the button is looked up by its tag.
void InvadeRootLayer::showClearReward() {
    ButtonSet::Button* clear = button(kClearRewardTag);
    if (clear != nullptr) {
        clear->setVisible(true);
        playGlow(clearGlow_.get(), clear->sprite()->position(), kYellowSection);
    }
}

void InvadeRootLayer::hideBoss() {
    if (ButtonSet::Button* boss = button(kShipTagBase + xInvasionDefenseStatus::kBossShip)) {
        boss->setVisible(false);
    }
    show(cross(xInvasionDefenseStatus::kBossShip), false);
}

// ---------------------------------------------------------------- the pirate and the boss

void InvadeRootLayer::showPirateDialogue(float delay) {
    // From here on dialogue_ is set, which closes the message gate and sends touches to closeCutIn
    // instead of the buttons.
    dialogue_ = eng::makeRef<XBaseSimpleSinematicLayer>();
    dialogue_->createSimpleSinematicLayer("Etc/invade_character_pirate.png", text("invadescene_000"),
                                          text("invadescene_001"), delay);
    addChild(dialogue_, kDialogueZ);
}

void InvadeRootLayer::closeCutIn() {
    if (!dialogue_) {
        return;
    }
    removeChild(dialogue_.get());
    // Cleared before the opening starts: a dialogue_ still set would hold the message gate closed
    // and keep catching touches.
    dialogue_ = nullptr;
    startBossOpening();
}

// Both lights turn once in 0.7 s while the first shrinks away and the second grows and then fades
// for 0.1 s. The boss waits 0.8 s, which is when the lights are done, and appears within 0.3 s, so
// the gate opens again after about 1.1 s.
void InvadeRootLayer::startBossOpening() {
    bossOpening_ = true;
    gates_.close(InputGate::Effect);
    if (light1_ != nullptr) {
        light1_->setVisible(true);
        light1_->setOpacity(255);
        light1_->setScale(ui::nodeScale(2.55f));
        light1_->runAction(eng::Spawn::create({eng::ScaleTo::create(0.7, 0), eng::RotateBy::create(0.7, 360)}));
    }
    if (light2_ != nullptr) {
        light2_->setVisible(true);
        light2_->setOpacity(255);
        light2_->setScale(0);
        light2_->runAction(
            eng::Sequence::create({eng::Spawn::create({ui::scaleTo(0.7, 3.4f), eng::RotateBy::create(0.7, 360)}),
                                   eng::FadeOut::create(0.1)}));
    }
    // Shared by the normal end and the case without a boss button, so the gate is reopened on both
    // paths.
    const auto ended = [this] {
        bossOpening_ = false;
        gates_.open(InputGate::Effect);
        show(light1_, false);
        show(light2_, false);
    };
    ButtonSet::Button* boss = button(kShipTagBase + xInvasionDefenseStatus::kBossShip);
    if (boss == nullptr) {
        ended();
        return;
    }
    eng::Sprite* sprite = boss->sprite();
    boss->setVisible(true);
    // The boss is already visible during the 0.8 s wait, so zero opacity is what keeps it unseen
    // until the fade.
    sprite->setOpacity(0);
    sprite->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.8),
         eng::Spawn::create(
             {eng::FadeIn::create(0.2),
              eng::Sequence::create({eng::Ease::create(eng::EaseCurve::BackOut, ui::scaleTo(0.1, 1.35f), 0),
                                     eng::Ease::create(eng::EaseCurve::BackOut, ui::scaleTo(0.2, 1), 0)})}),
         eng::CallFunc::create(ended)}));
}

// ---------------------------------------------------------------- ships and battles

void InvadeRootLayer::enemyButtonTouched(int tag) {
    // Undoes the kShipTagBase + ship of initEnemy, so the tag of the third normal ship gives 3.
    const int ship = tag - kShipTagBase;
    eng::Sprite* sprite = shipSprite(ship);
    // A missing, beaten or already chosen ship is turned away before the selection changes.
    if (sprite == nullptr || status().isCleared(ship) || ship == selected_) {
        return;
    }
    setPlayEffect("basic_button");
    selected_ = ship;
    // Takes the ship's position at this moment. The ship goes on bobbing, while button and glow
    // stay where they were put.
    nodes::placeButtonAtWindow(button(kCombatTag), sprite->position());
    playGlow(combatGlow_.get(), sprite->position(), kBlueSection);
}

// Needs a chosen ship and ignores a second touch once a battle is starting, so one choice opens
// one battle.
void InvadeRootLayer::combatButtonTouched() {
    if (shipSprite(selected_) == nullptr || battleStarting_) {
        return;
    }
    const SettingTemplate& setting = ex_pTemplateData->setting();
    const invasion::BattleCost cost = invasion::battleCost(setting);
    if (costLabel_) {
        costLabel_->setIconType(cost.icon);
        // An amount of 5 becomes the text "/5"; the label stays hidden until the checks below have
        // passed.
        costLabel_->setLabel(support::formatText("/%d", cost.amount));
    }
    if (const std::optional<invasion::Refused> refused = invasion::checkBattle(*ex_pUserGameInfo, setting)) {
        // Lets the shortage prompts lead back to this screen without a victory to replay.
        const prompts::Return back{.record = scenes::stackRecord(scenes::Invade{
                                       .fromScene = sceneNumber(Scene::Invade), .won = false, .shipIndex = -1})};
        // Runs when the player answers, so messageState_ names a message for as long as it is
        // open.
        const auto cleared = [this](Messages::Answer) { messageState_ = kNoMessage; };
        switch (refused->why) {
            case invasion::Refusal::Dia:
                messageState_ = ex_pTemplateData->isSocialRewardEnable() ? kDiaMessage : kDiaMarketMessage;
                prompts::showDiaShortage(*this, refused->missing, back, cleared);
                break;
            case invasion::Refusal::Energy:
                messageState_ = kEnergyMessage;
                prompts::showEnergyShortage(*this, cleared);
                break;
            case invasion::Refusal::BagFull:
                messageState_ = kBagMessage;
                prompts::showBagFull(*this, "common_025", "common_000", back,
                                     scenes::Bag{.fromScene = 0, .selectTag = 0}, cleared);
                break;
        }
        return;
    }
    // Nothing is taken here: the battle's answer brings the player's new state.
    battleStarting_ = true;
    gates_.close(InputGate::Effect);
    // Without a label there is no animation whose end could start the battle, so it starts
    // directly.
    if (!costLabel_) {
        combatStart();
        return;
    }
    costLabel_->setIconPosition(shipSprite(selected_)->position());
    costLabel_->setVisible(true);
    costLabel_->startAnimation();
}

// Second half of combatButtonTouched. The flag ties the battle to an accepted touch, so an
// animation ending without one opens nothing.
void InvadeRootLayer::endTakeIconLabelAnimation(XBaseTakeIconLabelLayer* /*label*/) {
    if (battleStarting_) {
        combatStart();
    }
}

// Goes through the door scene, which is told to go on to the combat, with this screen as the
// origin and the chosen ship as the target.
void InvadeRootLayer::combatStart() {
    xDoorSceneEnterData entry;
    entry.nNextScene = sceneNumber(Scene::Combat);
    entry.nOriginKind = sceneNumber(Scene::Invade);
    entry.nTargetIndex = selected_;
    entry.nMultiple = 1;
    openScene(scenes::Door{.data = entry});
}

// ---------------------------------------------------------------- requests and answers

void InvadeRootLayer::requestGetInvasionData(int refresh) {
    // The request comes in three steps that belong together: the pending flag closes the answer
    // gate, the busy circle shows, and the tag tells onHttpRequestCompleted which answer this is.
    refresh_ = refresh;
    requestPending_ = true;
    setBusy(true);
    post(kShipsTag, CombatNetwork().getRequestGetInvasionData(refresh));
}

void InvadeRootLayer::requestDefenseInvationReward() {
    requestPending_ = true;
    setBusy(true);
    post(kRewardTag, CombatNetwork().getRequestDefenseInvasionReward());
}

void InvadeRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        // Cleared before the answer is applied, so that the screen built from it is not held
        // behind the answer gate.
        requestPending_ = false;
        if (ok.request().tag == kShipsTag) {
            applyShips(ok);
        } else if (ok.request().tag == kRewardTag) {
            applyReward(ok);
        }
    });
    // A resent request will be answered later, so the busy circle is left turning.
    if (outcome == AnswerOutcome::Resent) {
        return;
    }
    // The busy circle stops at the next frame; after a failure the request stays pending until its
    // message has sent it again or restarted the client.
    scheduleOnce(
        kBusyTimer, [this](float) { setBusy(false); }, 0);
}

void InvadeRootLayer::applyShips(const HttpResponsePacket& answer) {
    // Has to run first: it brings in the status that initEnemy and the checks below read.
    CombatNetwork().resposeDataPacketProcess(answer.json());
    // Marks the invasion as under way on the client, which is the state initLoadData looks at when
    // the screen opens again.
    ex_pUserGameInfo->ui.ivst = invasion::kUnderWay;
    buildButtons();
    initEnemy();
    // Asked first, because the normal ships also count as beaten when all ships are, and the
    // pirate would then speak again after the boss had lost.
    if (IsEnemyAllClear()) {
        showClearReward();
    } else if (IsNormalEnemyAllClear()) {
        hideBoss();
        showPirateDialogue(0);
    }
}

void InvadeRootLayer::applyReward(const HttpResponsePacket& answer) {
    // The answer is read into the reward data before the rules add that reward to the player's
    // state.
    CombatNetwork().resposeDataPacketProcess(answer.json());
    if (rules::applyInvasionReward(*ex_pTemplateData, *ex_pUserGameInfo, *ex_pInvasionDefenseClearRewardData)
            .mainHeroLevelUp &&
        levelUp_) {
        // Closes the effect gate and makes endClosePop refuse to close the result popup until the
        // animation has ended.
        levelUpPlaying_ = true;
        levelUp_->setVisible(true);
        levelUp_->resume();
        levelUp_->play("levelup");
    }
    openPopup(PirateInvasionPopup::kRewardResult);
}

// ---------------------------------------------------------------- windows

void InvadeRootLayer::clearRewardButton() {
    // Asks for one free bag slot before the request goes out, so a full bag leaves the reward
    // unclaimed on the server and the player may come back for it.
    if (rules::freeBagSlots(*ex_pUserGameInfo) < 1) {
        messageState_ = kBagMessage;
        prompts::showBagFull(*this, "common_025", "common_000",
                             {.record = scenes::stackRecord(scenes::Invade{
                                  .fromScene = sceneNumber(Scene::Invade), .won = false, .shipIndex = -1})},
                             scenes::Bag{.fromScene = 0, .selectTag = 0},
                             [this](Messages::Answer) { messageState_ = kNoMessage; });
        return;
    }
    requestDefenseInvationReward();
}

void InvadeRootLayer::rewardInfoButtonTouched() {
    openPopup(PirateInvasionPopup::kRewardInfo);
}

// One popup at a time: a second call is ignored while popup_ is set, which also holds the window
// gate closed.
void InvadeRootLayer::openPopup(int mode) {
    if (popup_) {
        return;
    }
    popup_ = PirateInvasionPopup::create(this, mode);
    addChild(popup_, kPopupZ, kPopupTag);
}

// Called by the popup when it wants to close. Closing the reward information leaves the player
// here, while closing the reward result ends the invasion screen and goes to the village.
void InvadeRootLayer::endClosePop(eng::Node* /*popup*/, const PopupResult& result) {
    if (levelUpPlaying_ || !popup_) {
        return;
    }
    // The popup is told first, while popup_ still holds it; resetting popup_ afterwards opens the
    // window gate.
    popup_->deleteTouched();
    removeChild(popup_.get());
    popup_ = nullptr;
    if (result.code == PirateInvasionPopup::kRewardResult) {
        show(clearGlow_.get(), false);
        if (ButtonSet::Button* clear = button(kClearRewardTag)) {
            clear->setVisible(false);
        }
        openScene(scenes::Village{.fromScene = sceneNumber(Scene::Invade), .questNo = 0});
    }
}

void InvadeRootLayer::bagButtonTouched() {
    // The record has to be on the stack before the bag opens, so that leaving the bag finds this
    // screen.
    invadeReplaceStack();
    openScene(scenes::Bag{.fromScene = 0, .selectTag = 0});
}

void InvadeRootLayer::closeButtonTouched(int tag) {
    // The back key also arrives here without touching a button, so the gates are asked once more.
    if (!IsTouchEnable()) {
        return;
    }
    // The back key presses the close button, sound included.
    if (tag == kBackKeyTag) {
        setPlayEffect("basic_button");
    }
    // Told before the scene is replaced, while this layer and its tutorial are still in place.
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    sceneReplace();
}

void InvadeRootLayer::helpButtonTouched(int tag) {
    // Keeps a second help window from opening over the first.
    if (help_.isOpen()) {
        return;
    }
    XBaseLayer::helpButtonTouched(tag);
}

// A glow is played again each time its section ends, and hiding it is enough to end that loop. The
// level-up plays once, and its end clears the flag that held the effect gate and the popup.
void InvadeRootLayer::OnAnimSectionEnd(int id, const std::string& section) {
    if (id == kCombatGlowId && combatGlow_ && combatGlow_->isVisible()) {
        combatGlow_->play(section);
    } else if (id == kClearGlowId && clearGlow_ && clearGlow_->isVisible()) {
        clearGlow_->play(section);
    } else if (id == kLevelUpId && section == "levelup" && levelUp_) {
        levelUpPlaying_ = false;
        levelUp_->pause();
        levelUp_->setVisible(false);
    }
}

// ---------------------------------------------------------------- touches

bool InvadeRootLayer::onTouchBegan(const eng::Touch& touch) {
    // While the pirate speaks, any touch that ends closes the dialogue once its bars are in.
    if (dialogue_) {
        // Claiming the touch here makes its end arrive in onTouchEnded, where the dialogue is
        // closed.
        return true;
    }
    return XBaseLayer::onTouchBegan(touch);
}

void InvadeRootLayer::onTouchEnded(const eng::Touch& touch) {
    if (dialogue_) {
        // A button may have been pressed before the dialogue appeared; cancelling the touch keeps
        // it from firing when the finger lifts.
        buttons_.touchCancelled(touch);
        if (!dialogue_->isAnimating()) {
            closeCutIn();
        }
        return;
    }
    XBaseLayer::onTouchEnded(touch);
}
