/*
 * Shows a door while the next screen's data and pictures arrive, then opens that screen. scene()
 * builds the layer, initLoadData() picks one of four looks, and setNextScene() starts the picture
 * loads and posts one request. Each look repeats a round of its own and asks ready() only when a
 * round ends, so an opening never cuts into one. The answer goes into result_ or the shared user
 * data and sets answerReady_, while finished loads set imagesReady_. All looks end in leave(),
 * which picks the screen to open.
 */
#include "combat/DoorRootLayer.h"

#include <array>
#include <utility>

#include "Common/GameApplication.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/TextFormat.h"

using combat::DoorLook;

namespace {

// The two values of nNextScene for which setNextScene() loads pictures and posts a request.
constexpr std::int32_t kToBattle = 17;
constexpr std::int32_t kToVillage = 6;

// All in seconds. A light starts every 0.13 s but needs 0.7 s to fade in, so five or six are
// fading together. kLeafMove also times the cave door's leaves and the last pause before either
// door is left.
constexpr double kLightInterval = 0.13;
constexpr double kLightFade = 0.7;
constexpr double kLeafMove = 0.3;
constexpr double kLeafFade = 0.1;
constexpr double kCaveFade = 1.0;
constexpr double kVersusArrival = 0.65;
constexpr double kSpinnerDelay = 1.1;
constexpr double kSpinnerTurn = 1.5;

// Where the nine lights of the normal door stand; the ninth is the centre.
constexpr std::array<eng::Vec2, DoorRootLayer::kLights> kLightPoints{
    {{406, 117}, {480, 165}, {478, 250}, {405, 320}, {326, 320}, {281, 251}, {283, 166}, {324, 118}, {333, 224}}};

constexpr std::array<const char*, 6> kPortraits{
    "NPCAnimation/character_talk_1_370x367.png", "NPCAnimation/character_talk_2_286x359.png",
    "NPCAnimation/character_talk_3_328x397.png", "NPCAnimation/character_talk_4_232x362.png",
    "NPCAnimation/character_talk_5_430x480.png", "NPCAnimation/character_talk_6_360x377.png"};

// What the village needs on its first frame, in its order (a name twice counts twice).
constexpr std::array<const char*, 57> kVillagePictures{"Game/town_back_0.png",
                                                       "Game/town_back_1.png",
                                                       "Game/town_castle.png",
                                                       "Game/town_arena.png",
                                                       "Game/town_forge.png",
                                                       "Game/town_mart.png",
                                                       "Game/town_pub.png",
                                                       "Game/town_dock.png",
                                                       "Game/town_airplane_shadow.png",
                                                       "Game/town_airplane.png",
                                                       "Game/town_academy.png",
                                                       "Game/town_soul.png",
                                                       "Game/town_temple.png",
                                                       "Game/town_fireball.png",
                                                       "Game/town_message_cnt_bg.png",
                                                       "Game/town_hero_icon.png",
                                                       "Game/town_inven_icon.png",
                                                       "Game/town_formation_icon.png",
                                                       "Game/town_skill_icon.png",
                                                       "Game/town_option_button.png",
                                                       "Game/town_friend_icon_button.png",
                                                       "Game/town_fund_button.png",
                                                       "Game/town_bless_button.png",
                                                       "Game/town_goldbox_button.png",
                                                       "Game/town_message_cnt_bg.png",
                                                       "Game/town_potion_button.png",
                                                       "Game/town_message_cnt_bg.png",
                                                       "Game/town_kingdom_potion_button.png",
                                                       "Game/login_cloud.png",
                                                       "Game/town_center_cloud.png",
                                                       "Etc/quest_charater_scroll_select.png",
                                                       "Etc/quest_main_text.png",
                                                       "Common/common_quest_icon.png",
                                                       "Common/common_quest_new.png",
                                                       "Common/common_quest_finish.png",
                                                       "Etc/quest_state_lock.png",
                                                       "Game/option_shadow.png",
                                                       "Game/option_bgm_button.png",
                                                       "Game/option_effect_button.png",
                                                       "Game/option_notification_button.png",
                                                       "Game/option_account_logout_button.png",
                                                       "Game/option_account_delete_button.png",
                                                       "Common/common_chat_window_back.png",
                                                       "Building/stadium_effect_box_light.png",
                                                       "Game/town_yellow_light.png",
                                                       "Game/pop_fund_icon.png",
                                                       "Dungeon/combat_number.png",
                                                       "Building/stadium_effect_box_light.png",
                                                       "Game/pop_energy_energy_icon.png",
                                                       "Game/pop_energy_small_icon.png",
                                                       "Game/pop_hornor_hono_icon.png",
                                                       "Game/pop_kingdom_potion_icon.png",
                                                       "Game/pop_energy_small_icon.png",
                                                       "Common/function_open_sinematic.png",
                                                       "Common/function_open_sinematic_effect.png",
                                                       "Common/common_circle_light_1.png",
                                                       "Common/common_circle_light_2.png"};

// What every battle needs, in its order.
constexpr std::array<const char*, 62> kBattlePictures{"Dungeon/afterimg_normal_attack_0.png",
                                                      "Dungeon/afterimg_normal_attack_1.png",
                                                      "Dungeon/combat_character_shadow.png",
                                                      "Dungeon/combat_chatwindow.png",
                                                      "Dungeon/combat_enemy_gage.png",
                                                      "Dungeon/combat_friend_gage.png",
                                                      "Dungeon/combat_gage_back.png",
                                                      "Dungeon/combat_label_combat_start.png",
                                                      "Dungeon/combat_number.png",
                                                      "CombatEffect/common_special_130x90.png",
                                                      "CombatEffect/common_special_200x50.png",
                                                      "CombatEffect/buff_attackdown_100x25.png",
                                                      "CombatEffect/buff_attackup_100x25.png",
                                                      "CombatEffect/buff_avoiddown_100x25.png",
                                                      "CombatEffect/buff_avoidup_100x25.png",
                                                      "CombatEffect/buff_blockbrokedown_130x25.png",
                                                      "CombatEffect/buff_blockbrokeup_130x25.png",
                                                      "CombatEffect/buff_blockdown_100x25.png",
                                                      "CombatEffect/buff_blockup_100x25.png",
                                                      "CombatEffect/buff_criticaldefdown_125x25.png",
                                                      "CombatEffect/buff_criticaldefup_125x25.png",
                                                      "CombatEffect/buff_criticaldown_100x25.png",
                                                      "CombatEffect/buff_criticalup_100x25.png",
                                                      "CombatEffect/buff_defencedown_100x25.png",
                                                      "CombatEffect/buff_defenceup_100x25.png",
                                                      "CombatEffect/buff_heal_15x170.png",
                                                      "CombatEffect/buff_heal_50x50.png",
                                                      "CombatEffect/buff_hitdown_100x25.png",
                                                      "CombatEffect/buff_hitup_100x25.png",
                                                      "CombatEffect/buff_spiritdown_100x25.png",
                                                      "CombatEffect/buff_spiritup_100x25.png",
                                                      "CombatEffect/common_avoid_100x25.png",
                                                      "CombatEffect/common_block_80x125_2.png",
                                                      "CombatEffect/common_block_80x125.png",
                                                      "CombatEffect/common_counter_100x25.png",
                                                      "CombatEffect/common_critical_130x90.png",
                                                      "CombatEffect/common_critical_200x50.png",
                                                      "CombatEffect/common_special_130x90.png",
                                                      "CombatEffect/common_special_200x50.png",
                                                      "CombatEffect/state_absolutedefence_160x210.png",
                                                      "CombatEffect/state_anger1_100x100.png",
                                                      "CombatEffect/state_anger1_130x130.png",
                                                      "CombatEffect/state_anger2_100x100.png",
                                                      "CombatEffect/state_anger2_130x130.png",
                                                      "CombatEffect/state_anger3_100x100.png",
                                                      "CombatEffect/state_anger3_130x130.png",
                                                      "CombatEffect/state_poison_85x100.png",
                                                      "CombatEffect/state_poison_100x100.png",
                                                      "CombatEffect/state_sleep_28x28.png",
                                                      "CombatEffect/state_specialenable_150x100.png",
                                                      "CombatEffect/state_sturn_65x35_2.png",
                                                      "CombatEffect/state_sturn_65x35.png",
                                                      "Common/common_chat_window_back.png",
                                                      "Common/common_popup_back.png",
                                                      "Common/common_reward_popup_shadow.png",
                                                      "Common/common_reward_blue_flag.png",
                                                      "Common/common_reward_red_flag.png",
                                                      "Common/common_reward_iconbox.png",
                                                      "Hero/inventory_hero_dipose.png",
                                                      "Common/common_reward_goldbox.png",
                                                      "Common/common_button.png",
                                                      "Dungeon/buff_light.png"};

// Kinds count from 1: kind 1 is the first picture and kind 6 the last. For 0, 7 or any other value
// the result is null, and buildVersus() then shows that side without a portrait.
const char* portrait(std::int32_t kind) {
    return kind >= 1 && kind <= static_cast<std::int32_t>(kPortraits.size()) ? kPortraits[kind - 1] : nullptr;
}

}  // namespace

// The order matters: initLoadData() sets entry_, kind_, the answer policy and the look, all of
// which setNextScene() or the answer to its request relies on. If the layer cannot be initialised
// the result is null and nothing has been requested.
eng::RefPtr<eng::Scene> DoorRootLayer::scene(const xDoorSceneEnterData& entry) {
    eng::RefPtr<DoorRootLayer> layer = eng::makeRef<DoorRootLayer>();
    if (!layer->initLoadData(entry)) {
        return nullptr;
    }
    eng::RefPtr<eng::Scene> scene = sceneWith(layer);
    layer->setNextScene(entry.nNextScene);
    return scene;
}

bool DoorRootLayer::initLoadData(const xDoorSceneEnterData& entry) {
    if (!init(Scene::Door)) {
        return false;
    }
    entry_ = entry;
    kind_ = &combat::battleKind(entry.nOriginKind);
    // The door's own answers: one silent resend, one error message only, the head released before the
    // answer is applied; closing the message restarts at the update gate. The user data and the battle are
    // what the next screen is built from, so an answer without them is a failure too.
    answers().setPolicy({.emptyQueueAtOnce = false,
                         .releaseBeforeSuccess = true,
                         .requiresData = true,
                         .meeting = AnswerPolicy::Meeting::Once,
                         .z = 100});

    // A battle kind with the versus door gets that look even when the entry does not ask for it,
    // but only on the way to the battle.
    const bool ruinLook = entry.nNextScene == kToBattle && kind_->door == DoorLook::Versus;
    // A guild war passes the enemy's name on to the battle too, although it may show another door.
    if (entry.bVersus || ruinLook || entry.nOriginKind == combat::kGuildWar) {
        result_.strEnemyName = entry.szEnemyName;
    }
    // The first match wins. bVersus beats the kind's own door and adds levels to the names. The
    // kind's door counts only on the way to the battle, so an entry with a cave kind that leads to
    // the village (6) gets the normal door.
    if (entry.bVersus) {
        look_ = DoorLook::Versus;
        buildVersus(true);
    } else if (ruinLook) {
        look_ = DoorLook::Versus;
        buildVersus(false);
    } else if (entry.nNextScene == kToBattle && kind_->door == DoorLook::Cave) {
        look_ = DoorLook::Cave;
        buildCaveDoor();
    } else if (entry.nNextScene == kToBattle && kind_->door == DoorLook::Heaven) {
        look_ = DoorLook::Heaven;
        buildHeavenDoor();
    } else {
        look_ = DoorLook::Normal;
        buildNormalDoor();
    }

    // Made before setNextScene() posts anything, because applyUserRead() calls it without a test.
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    tutorial_->initTutorialUI(this, this, sceneNumber(Scene::Door));
    return true;
}

void DoorRootLayer::buildNormalDoor() {
    leftLeaf_ = addSprite("Game/door_left.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    rightLeaf_ = addSprite("Game/door_right.png", {.at = {231, 0}, .anchor = ui::kTopLeft});
    // The lights are created hidden under file numbers 1 to 9, while lights_ counts from 0. A
    // missing picture leaves a null entry, which the later steps allow for.
    for (int i = 0; i < kLights; ++i) {
        lights_[i] = addSprite("Game/door_ani_" + std::to_string(i + 1) + ".png",
                               {.at = kLightPoints[i], .anchor = ui::kTopLeft, .z = 1});
        if (lights_[i]) {
            lights_[i]->setVisible(false);
        }
    }
    setPlayEffect("loading_blue_eye");
    schedule("door.lights", [this](float) { showNextLight(); },
             {.interval = kLightInterval, .repeat = kLights - 1, .delay = kLightInterval});
}

void DoorRootLayer::showNextLight() {
    if (lightsStarted_ >= kLights) {
        return;
    }
    eng::Sprite* light = lights_[lightsStarted_++];
    if (!light) {
        // A light without a picture counts as faded at once. Otherwise lightsDone_ would stop
        // short of kLights and the door would never come to its first check.
        lightFaded();
        return;
    }
    light->setVisible(true);
    light->setOpacity(0);
    light->runAction(
        eng::Sequence::create({eng::FadeIn::create(kLightFade), eng::CallFunc::create([this] { lightFaded(); })}));
}

void DoorRootLayer::lightFaded() {
    // The count reaches kLights once, with the last light, so a single chain of checks starts;
    // from then on checkNormalDoor() repeats itself.
    if (++lightsDone_ == kLights) {
        checkNormalDoor();
    }
}

// Runs after all lights are lit and again after each wait. When the door may open, the eight outer
// lights vanish at once and the centre one stays, since it travels with the right leaf. Until then
// the centre light fades out and in, 1.4 s a round, and the check follows.
void DoorRootLayer::checkNormalDoor() {
    if (ready() && (entry_.nNextScene == kToBattle || entry_.nNextScene == kToVillage)) {
        for (int i = 0; i < kLights - 1; ++i) {
            if (lights_[i]) {
                lights_[i]->setVisible(false);
            }
        }
        openNormalDoor();
        return;
    }
    eng::Sprite* centreLight = lights_[kLights - 1];
    // Without a centre light there is no action to carry the wait, so a timer of the same 1.4 s
    // takes its place.
    if (!centreLight) {
        scheduleOnce(
            "door.check", [this](float) { checkNormalDoor(); }, 2 * kLightFade);
        return;
    }
    centreLight->runAction(eng::Sequence::create({eng::FadeOut::create(kLightFade), eng::FadeIn::create(kLightFade),
                                                  eng::CallFunc::create([this] { checkNormalDoor(); })}));
}

void DoorRootLayer::openNormalDoor() {
    setPlayEffect("loading_left_right_open");
    // Each leaf first gives a little towards the middle, then slides far out; inwards is 1 for the
    // left leaf and -1 for the right. With a width of 400 the left leaf moves 400 / 80 = 5 to the
    // right, then 800 + 10 = 810 to the left.
    const auto leafMoves = [](eng::Sprite& leaf, float inwards) {
        const float width = leaf.boundingBox().size.width;
        return std::vector<eng::RefPtr<eng::Action>>{
            eng::EaseSineIn(eng::MoveBy::create(kLeafMove, {inwards * width / 80, 0})),
            eng::EaseSineIn(eng::MoveBy::create(kLeafMove, {-inwards * (2 * width + width / 40), 0}))};
    };
    if (leftLeaf_) {
        std::vector<eng::RefPtr<eng::Action>> steps = leafMoves(*leftLeaf_, 1);
        steps.push_back(eng::FadeOut::create(kLeafFade));
        leftLeaf_->runAction(eng::Sequence::create(std::move(steps)));
    }
    eng::Sprite* centreLight = lights_[kLights - 1];
    if (rightLeaf_) {
        std::vector<eng::RefPtr<eng::Action>> steps = leafMoves(*rightLeaf_, -1);
        steps.push_back(eng::FadeOut::create(kLeafFade));
        rightLeaf_->runAction(eng::Sequence::create(std::move(steps)));
        // This light's sequence is the one that ends in leave(): two moves of 0.3 s, a fade of 0.1
        // s and a pause of 0.3 s, 1.0 s in all. The return below keeps the timer from being set as
        // well.
        if (centreLight) {
            // The centre light goes with the right leaf, on actions of its own.
            steps = leafMoves(*rightLeaf_, -1);
            steps.push_back(eng::FadeOut::create(kLeafFade));
            steps.push_back(eng::DelayTime::create(kLeafMove));
            steps.push_back(eng::CallFunc::create([this] { leave(); }));
            centreLight->runAction(eng::Sequence::create(std::move(steps)));
            return;
        }
    }
    // Reached when the right leaf or the centre light is missing. The sum is the same 1.0 s, so
    // the screen changes at the same moment either way.
    scheduleOnce(
        "door.leave", [this](float) { leave(); }, 2 * kLeafMove + kLeafFade + kLeafMove);
}

void DoorRootLayer::buildCaveDoor() {
    leftLeaf_ = addSprite("Game/door_cave_left.png", {.at = {0, 480}, .anchor = ui::kBottomLeft});
    rightLeaf_ = addSprite("Game/door_cave_right.png", {.at = {800, 480}, .anchor = ui::kBottomRight});
    centre_ = addSprite("Game/door_cave_center.png", {.at = {402, 232}, .z = 1});
    setPlayEffect("loading_blue_eye");
    // The centre picture paces this door: 0.5 s of rest, 1 s in and 1 s out, so the first check
    // comes after 2.5 s. It starts transparent so that the fade has something to bring in.
    if (centre_) {
        centre_->setOpacity(0);
        centre_->runAction(eng::Sequence::create({eng::DelayTime::create(0.5), eng::FadeIn::create(kCaveFade),
                                                  eng::FadeOut::create(kCaveFade),
                                                  eng::CallFunc::create([this] { caveCentreFadedOut(); })}));
    }
}

// While the door must wait, the centre picture glows once more, 1 + 0.1 + 1 = 2.1 s, and the check
// comes round again. It is always transparent at the check, so the opening can hide it without a
// visible jump.
void DoorRootLayer::caveCentreFadedOut() {
    if (!ready()) {
        centre_->runAction(eng::Sequence::create({eng::FadeIn::create(kCaveFade), eng::DelayTime::create(0.1),
                                                  eng::FadeOut::create(kCaveFade),
                                                  eng::CallFunc::create([this] { caveCentreFadedOut(); })}));
        return;
    }
    // The whole opening is one sequence on the centre picture, which goes on running after the
    // picture is hidden. The leaves move on their own, and the delay of kLeafMove here lasts just
    // as long, so leave() comes when they have gone.
    centre_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.1), eng::CallFunc::create([this] { centre_->setVisible(false); }),
         eng::DelayTime::create(0.1), eng::CallFunc::create([this] {
             setPlayEffect("loading_left_right_open");
             if (leftLeaf_) {
                 leftLeaf_->runAction(eng::MoveTo::create(kLeafMove, getWindowPoint({-650, 480})));
             }
             if (rightLeaf_) {
                 rightLeaf_->runAction(eng::MoveTo::create(kLeafMove, getWindowPoint({1450, 480})));
             }
         }),
         eng::DelayTime::create(kLeafMove), eng::CallFunc::create([this] { leave(); })}));
}

// levelAndName selects the captions only: level and name through the text "common_021", or the
// bare name. Portraits, plates and spinner are the same for both.
void DoorRootLayer::buildVersus(bool levelAndName) {
    addSprite("Game/door_pvp_back.png", {.at = {400, 240}});
    const std::string ownName =
        levelAndName ? support::formatText(text("common_021"), entry_.nMyLevel, entry_.szMyName) : entry_.szMyName;
    const std::string enemyName = levelAndName
                                      ? support::formatText(text("common_021"), entry_.nEnemyLevel, entry_.szEnemyName)
                                      : entry_.szEnemyName;
    // Makes a node transparent, then fades it in and, if a target is given, moves it there in the
    // same 0.65 s. Targets are design points, hence the conversion for MoveTo.
    const auto arrive = [](eng::Node& node, std::optional<eng::Vec2> to) {
        node.setOpacity(0);
        std::vector<eng::RefPtr<eng::Action>> together{eng::EaseExponentialIn(eng::FadeIn::create(kVersusArrival))};
        if (to) {
            together.push_back(eng::MoveTo::create(kVersusArrival, getWindowPoint(*to)));
        }
        node.runAction(eng::Spawn::create(std::move(together)));
    };
    if (const char* own = portrait(entry_.nMyCharacter)) {
        // Starts off the left edge at x = -400 and slides to 0; the enemy mirrors this from 1200
        // to 800, with its picture flipped.
        if (eng::Sprite* sprite = addSprite(own, {.at = {-400, 480}, .anchor = ui::kBottomLeft, .z = 1})) {
            arrive(*sprite, eng::Vec2{0, 480});
        }
    }
    if (const char* enemy = portrait(entry_.nEnemyCharacter)) {
        if (eng::Sprite* sprite = addSprite(enemy, {.at = {1200, 480}, .anchor = ui::kBottomRight, .z = 1})) {
            sprite->setFlipX(true);
            arrive(*sprite, eng::Vec2{800, 480});
        }
    }
    addSprite("Game/door_pvp_v.png", {.at = {353, 153}, .z = 2});
    addSprite("Game/door_pvp_s.png", {.at = {416, 296}, .z = 2});
    // Holds pointers to the two local names, which is enough because the labels are made before
    // this method returns.
    const std::array<std::pair<eng::Vec2, const std::string*>, 2> plates{
        {{{17, 437}, &ownName}, {{659, 437}, &enemyName}}};
    for (const auto& [at, name] : plates) {
        if (eng::Sprite* back =
                addSprite("Etc/friend_diamond_count_back.png", {.at = at, .anchor = ui::kTopLeft, .z = 3})) {
            arrive(*back, std::nullopt);
            const eng::Rect box = back->boundingBox();
            // boundingBox() is in window units while addLabel() takes design points, so the size
            // is converted back first. The plate hangs from its top-left corner: one of 120 x 30
            // at (17, 437) has its label at (77, 452).
            const eng::Vec2 centre{at.x + ui::designLength(box.size.width) / 2,
                                   at.y + ui::designLength(box.size.height) / 2};
            if (eng::Label* label = addLabel(*name, {.at = centre, .size = 13, .z = 4})) {
                arrive(*label, std::nullopt);
            }
        }
    }
    spinner_ = addSprite("Game/loading_progress_circle.png", {.at = {400, 240}, .z = 5});
    if (spinner_) {
        spinner_->setVisible(false);
        // The spinner waits until the arrival of 0.65 s is over. As the door is checked only after
        // a turn, it stays for at least 1.1 + 1.5 = 2.6 s.
        scheduleOnce(
            "door.spinner",
            [this](float) {
                spinner_->setVisible(true);
                spinOnce();
            },
            kSpinnerDelay);
    }
}

void DoorRootLayer::spinOnce() {
    spinner_->runAction(eng::Sequence::create(
        {eng::RotateBy::create(kSpinnerTurn, 180), eng::CallFunc::create([this] { spinnerTurned(); })}));
}

// Each half turn ends here and either leaves or starts the next, so an answer that comes in
// mid-turn waits up to 1.5 s.
void DoorRootLayer::spinnerTurned() {
    if (ready() && entry_.nNextScene == kToBattle) {
        leave();
        return;
    }
    spinOnce();
}

void DoorRootLayer::buildHeavenDoor() {
    // Only creates the animation with this layer as its listener; setNextScene() plays "enter"
    // after it has posted the request.
    heavenDoor_ = addAnimation("UIAnimation/heaven_door.sam", this, {.at = {400, 240}});
}

// Steps the heaven door through its sections: "enter" once, "ing" again and again until the battle
// is ready, then "leave". Readiness is looked at only when "ing" ends, so the sections join
// without a jump. Ends from other ids are ignored.
void DoorRootLayer::OnAnimSectionEnd(int id, const std::string& section) {
    if (id != 0 || !heavenDoor_) {
        return;
    }
    if (section == "enter") {
        heavenDoor_->play("ing");
    } else if (section == "ing") {
        heavenDoor_->play(ready() && entry_.nNextScene == kToBattle ? "leave" : "ing");
    } else if (section == "leave") {
        heavenDoor_->pause();
        leave();
    }
}

void DoorRootLayer::preload(std::string_view path) {
    // A picture the build lacks cannot be loaded; the door does not wait for it.
    if (!eng::FileUtils::shared().exists(path)) {
        return;
    }
    ++imagesTotal_;
    // The callback holds a counted reference, so the layer outlives every load still under way
    // even if its scene has gone by then.
    eng::RefPtr<DoorRootLayer> self(this);
    eng::TextureCache::shared().preload(path, [self](const eng::RefPtr<eng::Texture2D>&) {
        if (++self->imagesLoaded_ == self->imagesTotal_) {
            self->imagesReady_ = true;
        }
    });
}

void DoorRootLayer::setNextScene(int nextScene) {
    // Stored first because the checks of all looks, the answer handler and leave() read the
    // destination from entry_.
    entry_.nNextScene = nextScene;
    if (nextScene == kToVillage) {
        for (const char* picture : kVillagePictures) {
            preload(picture);
        }
        // With no picture to load no callback would ever set the flag, so that case is settled
        // here, after the loop has counted them all.
        imagesReady_ = imagesTotal_ == 0;
        post(kUserReadTag, AccountsAndUserDataNetwork().getRequestUserDataRead());
    } else if (nextScene == kToBattle) {
        for (const char* picture : kBattlePictures) {
            preload(picture);
        }
        // Only heroes placed in the formation are loaded; one without a position, a template row
        // or a picture path is passed over and adds nothing to the count.
        for (const xOwnHero& hero : ex_pUserGameInfo->ownHeroes) {
            const HeroTemplate* row =
                hero.pos != kNoFormationPosition ? ex_pTemplateData->find<HeroTemplate>(hero.hn) : nullptr;
            if (row != nullptr && !row->imgpath1.empty()) {
                preload(row->imgpath1);
            }
        }
        if (kind_->preloadBackground && kind_->background.top) {
            preload(kind_->background.top);
        }
        imagesReady_ = imagesTotal_ == 0;
        // The battle kind supplies both the request and its tag; the same tag later leads the
        // answer to the kind's apply().
        post(kind_->tag, kind_->request(entry_));
        if (heavenDoor_) {
            heavenDoor_->play("enter");
        }
    }
}

void DoorRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // The handler calls back only with an answer it accepts. An answer with another tag returns
    // early, so it cannot mark the door as ready.
    answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        const std::string& tag = answer.request().tag;
        if (tag == kUserReadTag) {
            applyUserRead(answer);
        } else if (entry_.nNextScene == kToBattle && tag == kind_->tag) {
            kind_->apply(entry_, answer.json(), result_);
        } else {
            return;
        }
        // Set after the data has been applied, so that a door that finds it true can build the
        // next screen from it.
        answerReady_ = true;
    });
}

void DoorRootLayer::onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // These answers go to a handler of their own without a callback, so answerReady_ is not
    // touched here.
    appliedAnswers_.handle(sender, response);
}

// Unpacks the answer into the user data first; the steps after it follow on from the new state.
// With no application object the two reset times are simply not registered.
void DoorRootLayer::applyUserRead(const HttpResponsePacket& answer) {
    AccountsAndUserDataNetwork().resposeDataPacketProcess(answer.json());
    if (GameApplication* application = GameApplication::shared()) {
        application->registerResetTime();
        application->registerKingdomPotionResetTime();
    }
    ex_pUserGameInfo->arrangeAfterUserData();
    tutorial_->resetTutorial();
}

void DoorRootLayer::leave() {
    // The last branch moves result_ away, so a second call would pass on an emptied result; left_
    // lets only the first one through.
    if (left_) {
        return;
    }
    left_ = true;
    // The village is tested first, as its answer leaves result_ alone. The two guild flags come
    // next because they replace the battle; if both were set, the guild war would win.
    if (entry_.nNextScene == kToVillage) {
        openScene(scenes::Village{.fromScene = sceneNumber(Scene::Door), .questNo = 0, .openOptions = false}, 0.2f);
    } else if (result_.bGoGuildWar) {
        openScene(scenes::GuildWar{.fromScene = 0, .fromDoor = true}, 0.1f);
    } else if (result_.bGoGuildMain) {
        openScene(scenes::GuildMain{.fromScene = sceneNumber(Scene::Door)}, 0.1f);
    } else {
        openScene(combat::battleArguments(entry_, std::move(result_)), 0.1f);
    }
}
