// The whole campaign as a new player meets it: an account made through character creation plays the sample's
// chain by the game's own moves. It takes the quest the village's column offers (the chain's own choice among
// its entries), goes where the quest sends it, fights, comes back and reports; it follows each tutorial by
// tapping its cursor, and it enters once each screen whose entrance the village shows newly. It decides from
// what the screen and the player's records show, never from a list of quest numbers, so it follows the chain
// as the content grows. It ends when the column has nothing more to give, with every function open, a new
// login and the client agreeing with the server.
#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "building/arena/StadiumRootLayer.h"
#include "combat/CombatRootLayer.h"
#include "combat/StadiumCombatRewardPopup.h"
#include "combat/TalkPopup.h"
#include "combat/XBaseRewardPopup.h"
#include "combat/map/NewDungeonSelectRootLayer.h"
#include "desktop/JavaStandIn.h"
#include "hero/formation/FormationRootLayer.h"
#include "startup/CharacterSelectRootLayer.h"
#include "village/mail/DeliveryScene.h"

namespace {

using namespace campaign::test;

// How long a player waits for what the game does by itself before calling it stuck (game seconds).
constexpr double kScreenWait = 30;
constexpr double kFightWait = 240;
// A step's cursor must show within this much game time.
constexpr double kStepWait = 10;
// The journey's bounds: moves in all, and how often the same quest in the same state may come back.
constexpr int kMoves = 2000;
constexpr int kSameStepTries = 3;
constexpr int kFightsPerQuest = 12;
// The new player's account on the device.
constexpr const char* kAccount = "campaigner";
constexpr const char* kCloseButtonFile = "Common/common_close_button.png";
constexpr const char* kPopupButtonFile = "Common/common_button.png";
// Where the arena's card pick lays its four cards.
constexpr float kArenaCardX[] = {168, 322, 478, 634};
constexpr float kArenaCardY = 238;

// "NewDungeonSelectRootLayer", for a failure's message.
std::string className(const void* object, const std::type_info& type) {
    if (object == nullptr) {
        return "none";
    }
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name ? name : type.name();
    std::free(name);
    return readable;
}

// What is on screen, for a failure: "screen 19 (NewDungeonSelectRootLayer)".
std::string describeScreen() {
    const XBaseLayer* layer = driver::Client::currentScreen<XBaseLayer>();
    if (layer == nullptr) {
        return "no screen (a fade runs)";
    }
    return "screen " + std::to_string(sceneNumber(layer->sceneNo())) + " (" + className(layer, typeid(*layer)) + ")";
}

// The functions by their opening number, named by their field in the function table.
std::map<int, std::string> functionNames() {
    FunctionTemplate open = ex_pTemplateData->functionOpen();
    std::map<int, std::string> names;
    open.visitFields([&](std::string_view name, auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, tables::Int>) {
            if (value > 0) {
                names[value] = std::string(name);
            }
        }
    });
    return names;
}

// A place in the village where a screen is entered: a building, a top icon or a button of the bottom menu.
struct Entrance {
    enum class Kind { Building, TopIcon, Menu } kind;
    int tag;
    auto operator<=>(const Entrance&) const = default;
};

std::string describe(const Entrance& entrance) {
    const char* kinds[] = {"building", "top icon", "menu button"};
    return std::string(kinds[static_cast<int>(entrance.kind)]) + " " + std::to_string(entrance.tag);
}

class CampaignJourney : public CampaignFixture {
  protected:
    // ---------------------------------------------------------------- what the player sees

    static bool shownThroughItsParents(const eng::Node* node) {
        for (const eng::Node* at = node; at != nullptr; at = at->parent()) {
            if (!at->isVisible()) {
                return false;
            }
        }
        return node != nullptr;
    }
    bool showsImage(std::string_view file) const {
        for (const driver::ScreenItem& item : client_->screen()) {
            if (item.kind == driver::ScreenItem::Kind::Sprite && item.name.ends_with(file)) {
                return true;
            }
        }
        return false;
    }
    static const Message* openMessage() {
        XBaseLayer* layer = driver::Client::currentScreen<XBaseLayer>();
        return layer ? layer->messages().current() : nullptr;
    }
    bool requestsAnswered() const {
        const XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
        return http.queuedTasks() == 0 && http.pendingAnswers() == 0;
    }
    static bool tutorialRuns() { return XBaseTutorialUI::currentRow() != nullptr; }

    // The village when it takes the player's touches: no talk, popup, window, opening or request on the way.
    VillageRootLayer* villageAtRest() const {
        VillageRootLayer* village = driver::Client::currentScreen<VillageRootLayer>();
        const bool atRest = village && !village->isTalkActive() && !village->isQuestPopupOpen() &&
                            !village->blocksTouches() && !village->isModal() && !village->visitPopups().isAnyOpen() &&
                            openMessage() == nullptr && requestsAnswered();
        return atRest ? village : nullptr;
    }

    // Frames until the condition holds, for a wait that may fail without the screen printed: game time, but for
    // frames that wait for an answer (bounded in real time).
    bool waitFor(const std::function<bool()>& condition, double seconds) {
        const auto realLimit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (double counted = 0; !condition();) {
            if (counted >= seconds) {
                return false;
            }
            const bool onTheWire = XBaseHttpClientFile::sharedHttpClientFile()->pendingAnswers() > 0;
            client().frame();
            if (driver::Client::awaitsOtherThreads()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (!onTheWire || std::chrono::steady_clock::now() > realLimit) {
                counted += driver::kFrameSeconds;
            }
        }
        return true;
    }

    // With SOLVANE_JOURNEY_TRACE set, what the player meets and does goes to the error stream.
    void trace(const std::string& what) const {
        static const bool on = std::getenv("SOLVANE_JOURNEY_TRACE") != nullptr;
        if (on) {
            std::fprintf(stderr, "journey: %s [%s, tutorial: %s]\n", what.c_str(), describeScreen().c_str(),
                         testing_support::describeTutorialStep().c_str());
        }
    }

    // ---------------------------------------------------------------- the generic moves of a player

    // Closes the open message with its first button, as a player who reads it and goes on.
    bool closeMessage() {
        const Message* open = openMessage();
        if (open == nullptr) {
            return false;
        }
        trace("message \"" + open->text + "\"");
        const std::string button = open->button;
        if (button.empty() || !client().tapLabel(button)) {
            client().pressBack();
        }
        client().advance(0.3);
        return true;
    }

    // Plays the running battle to its end: its talk is turned page by page, the skip button taken when it is
    // offered, and the reward window closed. A lost fight is counted; the map lets the player fight again.
    bool playBattle(std::string& failure) {
        auto* battle = driver::Client::currentScreen<combat::CombatRootLayer>();
        if (battle == nullptr) {
            return false;
        }
        ++fights_;
        trace("battle");
        bool skipped = false;
        const bool rewarded = client().waitUntil(
            [&] {
                if (battle != driver::Client::currentScreen<combat::CombatRootLayer>()) {
                    return false;
                }
                if (battle->isRewardShown()) {
                    return true;
                }
                ButtonSet::Button* skip = battle->skipButton();
                if (!skipped && skip && battle->skipPermission() == rules::SkipPermission::Allowed &&
                    battle->playback().isPlaying() && shownThroughItsParents(skip->sprite())) {
                    skipped = true;
                    tapNode(*skip->sprite());
                    return false;
                }
                const TalkPopup* talk = battle->talk();
                if (talk && talk->isVisible() && !talk->isBusy() && !battle->playback().isPlaying()) {
                    client().tap(at({400, 240}));
                    client().advance(0.2);
                }
                return false;
            },
            kFightWait, "the reward window");
        if (!rewarded) {
            failure = "the battle did not end on " + describeScreen();
            return false;
        }
        if (battle->arenaPopup() != nullptr) {
            return leaveArenaBattle(*battle, failure);
        }
        XBaseRewardPopup* window = battle->rewardWindow();
        lastFightWon_ = window && window->layout() != XBaseRewardPopup::Layout::Loss;
        if (!lastFightWon_) {
            lostFights_.push_back(std::to_string(fighting_));
        }
        // The heroes' page, then on: never the replay, which plays the same fight again.
        for (int press = 0; press < 4 && driver::Client::currentScreen<combat::CombatRootLayer>() == battle; ++press) {
            if (!waitFor([&] { return window == nullptr || !window->isBusy(); }, 15)) {
                break;
            }
            client().advance(0.2);
            const ButtonSet::Button* button = nullptr;
            for (int tag : {XBaseRewardPopup::kHeroButton, XBaseRewardPopup::kGoOnButton}) {
                const ButtonSet::Button* candidate = window ? window->buttons().find(tag) : nullptr;
                if (button == nullptr && candidate && shownThroughItsParents(candidate->sprite())) {
                    button = candidate;
                }
            }
            if (button == nullptr) {
                break;
            }
            tapNode(*button->sprite());
            client().advance(0.3);
        }
        if (!client().waitUntil([&] { return driver::Client::currentScreen<combat::CombatRootLayer>() != battle; },
                                kScreenWait, "the battle left")) {
            failure = "the reward window does not lead on from " + describeScreen();
            return false;
        }
        return true;
    }

    // An arena battle ends in its card pick: after a win the cards are turned over until the pick ends, then
    // the go-on button leads back to the arena, where the climb a win brings is read and closed by the back key.
    bool leaveArenaBattle(combat::CombatRootLayer& battle, std::string& failure) {
        StadiumCombatRewardPopup* pick = battle.arenaPopup();
        if (!client().waitUntil([&] { return pick->isReady(); }, kScreenWait, "the card pick")) {
            failure = "the arena's card pick does not take touches on " + describeScreen();
            return false;
        }
        lastFightWon_ = !pick->isGoOnShown();
        trace(lastFightWon_ ? "arena card pick" : "arena fight lost");
        for (int card = 0; card < StadiumCombatRewardPopup::kCards && !pick->isGoOnShown(); ++card) {
            if (!pick->isCardRevealed(card)) {
                client().tap(at({kArenaCardX[card], kArenaCardY}));
                client().advance(0.6);
            }
        }
        waitFor([&] { return pick->isGoOnShown(); }, 5);
        const ButtonSet::Button* goOn = pick->buttons().find(StadiumCombatRewardPopup::kGoOnButton);
        if (goOn == nullptr || !shownThroughItsParents(goOn->sprite())) {
            failure = "the arena's card pick shows no go-on button on " + describeScreen();
            return false;
        }
        tapNode(*goOn->sprite());
        StadiumRootLayer* arena = client().waitForScreen<StadiumRootLayer>(kScreenWait);
        if (arena == nullptr) {
            failure = "the arena's card pick does not lead back to the arena from " + describeScreen();
            return false;
        }
        if (lastFightWon_ &&
            waitFor([&] { return arena->openPopup() == StadiumRootLayer::OpenPopup::RankChange; }, 5)) {
            trace("arena climb");
            client().advance(1);
            client().pressBack();
            waitFor([&] { return arena->openPopup() == StadiumRootLayer::OpenPopup::None; }, 5);
        }
        return true;
    }

    // The stage of the quest on the dungeon map: chosen, fought (won where it must be), and the quest's
    // search completed, which leads back to the village and the quest's report.
    bool fightOnMap(std::string& failure) {
        // The map opens on the furthest stage the player may enter: the stages before the quest's are fought
        // on the way. A lost stage is fought once more, and that time the server lets the player win.
        bool lostLast = false;
        for (int fought = 0; fought < kFightsPerQuest; ++fought) {
            NewDungeonSelectRootLayer* map = client().waitForScreen<NewDungeonSelectRootLayer>(kScreenWait);
            if (map == nullptr) {
                failure = "no dungeon map on " + describeScreen();
                return false;
            }
            // The map's windows (the boss help, the lose help, the lucky ticket) go with the back key.
            client().waitUntil([&] { return !map->isCombatStarting() && !map->pager()->isMoving(); }, kScreenWait,
                               "the map at rest");
            client().advance(0.5);
            for (int back = 0; back < 3 && map->windowKind() != NewDungeonSelectRootLayer::kNoWindow; ++back) {
                client().pressBack();
                client().advance(0.5);
            }
            while (closeMessage()) {
            }
            // The quest's search done: its button, which shows once the map's openings have played, leads home.
            const auto completeButton = [&]() -> ButtonSet::Button* {
                ButtonSet::Button* button =
                    map->pageButton(map->stageIndex() / 8, NewDungeonSelectRootLayer::kCompleteTag);
                return button && shownThroughItsParents(button->sprite()) && !map->isCombatStarting() ? button
                                                                                                      : nullptr;
            };
            if (lastFightWon_) {
                waitFor([&] { return completeButton() != nullptr; }, 15);
            }
            lastFightWon_ = false;
            if (ButtonSet::Button* complete = completeButton()) {
                tapNode(*complete->sprite());
                if (client().waitForScreen<VillageRootLayer>(kScreenWait) == nullptr) {
                    failure = "the map's complete button does not lead to the village";
                    return false;
                }
                return true;
            }
            const int stage = map->stageIndex();
            eng::Sprite* enemy = map->stageSprite(stage);
            if (enemy == nullptr) {
                failure = "the map shows no stage " + std::to_string(stage) + " for the quest";
                return false;
            }
            tapNode(*enemy);
            client().advance(0.4);
            ButtonSet::Button* fight = map->pageButton(stage / 8, NewDungeonSelectRootLayer::kCombatTag);
            if (fight == nullptr || !shownThroughItsParents(fight->sprite())) {
                failure = "stage " + std::to_string(stage) + " offers no fight";
                return false;
            }
            // A second try after a loss is the one the server lets the player win.
            game().controls().setFightOutcome(lostLast ? std::optional<bool>(true) : std::nullopt);
            fighting_ = stage < static_cast<int>(map->stages().size()) ? map->stages()[stage].nDungeonNo : stage;
            trace("fighting stage " + std::to_string(stage) + " (dungeon " + std::to_string(fighting_) + ")" +
                  (lostLast ? ", set to a win" : ""));
            tapNode(*fight->sprite());
            if (client().waitForScreen<combat::CombatRootLayer>(kScreenWait) == nullptr) {
                if (const Message* refused = openMessage()) {
                    outOfEnergy_ = refused->text == ex_pLanguageDic->text("common_133");
                    failure = "the fight is refused: \"" + refused->text + "\"";
                } else {
                    failure = "the fight does not start from " + describeScreen();
                }
                return false;
            }
            const bool played = playBattle(failure);
            game().controls().setFightOutcome(std::nullopt);
            if (!played) {
                return false;
            }
            lostLast = !lastFightWon_;
        }
        failure = "the quest's stage stays unfinished after " + std::to_string(kFightsPerQuest) + " fights";
        return false;
    }

    // Follows the tutorial while one runs, making the moves it leaves to the player between its steps (a
    // message to close, a battle to play). Fails naming the step whose cursor did not show or take the tap.
    bool followTutorial(std::string& failure) {
        for (int steps = 0; tutorialRuns(); ++steps) {
            if (steps >= 90) {
                failure = "the tutorial does not end: " + testing_support::describeTutorialStep();
                return false;
            }
            if (driver::Client::currentScreen<combat::CombatRootLayer>()) {
                if (!playBattle(failure)) {
                    return false;
                }
                continue;
            }
            trace("tutorial step");
            const TutorialTemplate* row = XBaseTutorialUI::currentRow();
            if (row->eventcode == "SELECT_HEAVEN_RUIN" && ex_pUserGameInfo->openedHeavenRuins.empty() &&
                !openFirstHeavenRuin()) {
                failure = "the first heaven ruin does not open for " + testing_support::describeTutorialStep();
                return false;
            }
            // The shipyard's first ruin is opened through its popup, which the cursor does not point at.
            if (row->eventcode == "EXPLORE_RUINS" && ex_pUserGameInfo->getOpenRuinsDataAtIndex(1) == nullptr &&
                !openFirstRuin()) {
                failure = "the first ruin does not open for " + testing_support::describeTutorialStep();
                return false;
            }
            const std::string eventcode = row->eventcode;
            if (testing_support::followTutorialStep(client(), failure, kStepWait)) {
                ++tutorialSteps_;
                if (eventcode == "OPEN_HEAVEN_GOLDBOX" && !closeTheBoxsReward()) {
                    failure = "the heaven box's reward window does not close";
                    return false;
                }
                if (eventcode == "EXPLORE_START_BUTTON" && !closeExploreResult()) {
                    failure = "the exploration's result does not close";
                    return false;
                }
                if (eventcode == "FORMATION_HERO_CLICK" && !dismissWhereAsked(failure)) {
                    return false;
                }
                continue;
            }
            // A message may stand over the cursor; once it is closed the step gets one more chance.
            const std::string first = failure;
            if (closeMessage() && testing_support::followTutorialStep(client(), failure, kStepWait)) {
                ++tutorialSteps_;
                continue;
            }
            failure = first + ", on " + describeScreen();
            if (const char* folder = std::getenv("SOLVANE_TUTORIAL_PICTURES"); folder && *folder) {
                client().savePng(std::filesystem::path(folder) / "failed_step.png");
            }
            return false;
        }
        return true;
    }

    // A reserve hero picked in the formation where the tutorial hides its cursor and shows the dismissal
    // button beside the hero: the player dismisses the hero, answers its question and reads its notice.
    bool dismissWhereAsked(std::string& failure) {
        auto* formation = driver::Client::currentScreen<FormationRootLayer>();
        ButtonSet::Button* dismiss = formation ? formation->button(FormationRootLayer::kFireTag) : nullptr;
        if (dismiss == nullptr || !shownThroughItsParents(dismiss->sprite()) ||
            waitFor([] { return testing_support::tutorialCursorPoint().has_value(); }, 1.5)) {
            return true;
        }
        trace("dismissing the picked hero");
        tapNode(*dismiss->sprite());
        client().advance(0.5);
        if (!client().tapLabel(ex_pLanguageDic->text("formationscene_008"))) {
            failure = "the dismissal asks no question on " + describeScreen();
            return false;
        }
        client().advance(0.5);
        while (closeMessage()) {
        }
        if (!waitFor(
                [formation] {
                    auto* now = driver::Client::currentScreen<FormationRootLayer>();
                    return now != nullptr && now != formation;
                },
                5)) {
            failure = "the formation is not built again after the dismissal, on " + describeScreen();
            return false;
        }
        return true;
    }

    // Back in the village at rest from wherever a move left the player: messages closed, a tutorial that
    // runs followed, popups and screens left with the back key.
    VillageRootLayer* toVillage(std::string& failure) {
        int waits = 0;
        for (int moves = 0; moves < 40; ++moves) {
            if (waitFor([&] { return villageAtRest() != nullptr || openMessage() != nullptr; }, 3)) {
                if (VillageRootLayer* village = villageAtRest()) {
                    return village;
                }
            }
            if (closeMessage()) {
                continue;
            }
            if (tutorialRuns()) {
                if (!followTutorial(failure)) {
                    return nullptr;
                }
                continue;
            }
            if (driver::Client::currentScreen<combat::CombatRootLayer>()) {
                if (!playBattle(failure)) {
                    return nullptr;
                }
                continue;
            }
            VillageRootLayer* village = driver::Client::currentScreen<VillageRootLayer>();
            if (village && village->isTalkActive()) {
                client().tap(at({400, 240}));
                client().advance(0.6);
                continue;
            }
            // A quest popup is confirmed (a done quest is reported so); the notices of a visit go with the back key.
            if (village && village->questPopup() != nullptr) {
                if (const ButtonSet::Button* button = village->questPopup()->buttons().find(QuestPopup::kMainTag)) {
                    trace("quest popup confirmed");
                    tapNode(*button->sprite());
                    client().advance(0.5);
                    continue;
                }
            }
            if (village && (village->visitPopups().isAnyOpen() || village->isQuestPopupOpen())) {
                trace("back key on the village's popup");
                client().pressBack();
                client().advance(0.5);
                continue;
            }
            // A popup over the screen goes with its close mark, as a player closes it.
            if (showsImage(kCloseButtonFile) && client().tapImage(kCloseButtonFile)) {
                trace("close mark");
                client().advance(0.5);
                continue;
            }
            // A townsperson's words stand in the way until a touch sends them off.
            if (showsImage(testing_support::kCutInWindowFile) && client().tapImage(testing_support::kCutInWindowFile)) {
                client().advance(0.5);
                continue;
            }
            // A village that holds its touches for a while (a level up, an opening, an answer) is waited for.
            if (village && (village->isModal() || !requestsAnswered()) && ++waits < 5) {
                trace("waiting for the village");
                continue;
            }
            trace("back key");
            client().pressBack();
            client().advance(0.5);
        }
        failure =
            "the player cannot get back to the village from " + describeScreen() + "\n" + client().describeScreen();
        return nullptr;
    }

    // A potion bought from the village's potion icon (rubies for energy); false, with why, when none can be.
    bool buyEnergy(VillageRootLayer& village, std::string& failure) {
        const std::string state = " (energy " + std::to_string(ex_pUserGameInfo->ui.ce) + ", rubies " +
                                  std::to_string(ex_pUserGameInfo->ui.rb) + ", level " +
                                  std::to_string(ex_pUserGameInfo->ui.mhlv) + ")";
        if (!village.topIcons().isIconShown(VillageTopIcons::Potion)) {
            failure = "no potion can be bought: the potion icon is not shown" + state;
            return false;
        }
        const int energy = ex_pUserGameInfo->ui.ce;
        tapNode(*village.topIcons().icon(VillageTopIcons::Potion));
        client().advance(1);
        if (!showsImage(kPopupButtonFile) || !client().tapImage(kPopupButtonFile)) {
            failure = "the potion popup offers no purchase" + state;
            return false;
        }
        waitFor([&] { return ex_pUserGameInfo->ui.ce > energy || openMessage() != nullptr; }, 5);
        if (ex_pUserGameInfo->ui.ce <= energy) {
            const Message* refused = openMessage();
            failure = "the potion is not bought" + (refused ? ": \"" + refused->text + "\"" : std::string()) + state;
            return false;
        }
        ++potions_;
        trace("potion bought" + state);
        return true;
    }

    // Waits in the village until the energy of a fight has come back, as a player who has nothing to buy it
    // with does.
    void waitForEnergy(const QuestTemplate& quest) {
        const SettingTemplate& setting = ex_pTemplateData->setting();
        const bool boss = quest.missionparam1 / 100 % 10 == 1;
        const int cost = boss ? setting.bossdungeonclearenergy : setting.normaldungeonclearenergy;
        const int missing = std::max(cost - ex_pUserGameInfo->ui.ce, 1);
        const int seconds = missing * std::max(setting.energyrecoverysecs, 1) + 2;
        trace("waiting " + std::to_string(seconds) + " s for " + std::to_string(missing) + " energy");
        for (int second = 0; second < seconds; ++second) {
            client().frame(1);
        }
        energyWaitSeconds_ += seconds;
        ++energyWaits_;
    }

    // ---------------------------------------------------------------- the screens the village opens newly

    std::set<Entrance> entrances(VillageRootLayer& village) const {
        std::set<Entrance> shown;
        for (int tag = VillageBuildings::Castle; tag <= VillageBuildings::HeavenGate; ++tag) {
            if (shownThroughItsParents(village.buildings().sprite(tag))) {
                shown.insert({Entrance::Kind::Building, tag});
            }
        }
        for (int tag : {VillageTopIcons::Friends, VillageTopIcons::Event, VillageTopIcons::GoldBox,
                        VillageTopIcons::Potion, VillageTopIcons::Pirate}) {
            if (village.topIcons().isIconShown(tag)) {
                shown.insert({Entrance::Kind::TopIcon, tag});
            }
        }
        if (BottomRightButtonSetLayer* menu = village.bottomMenu()) {
            for (int tag = BottomRightButtonSetLayer::Hero; tag <= BottomRightButtonSetLayer::BossDungeon; ++tag) {
                const ButtonSet::Button* button = menu->button(tag);
                if (button && button->isVisible()) {
                    shown.insert({Entrance::Kind::Menu, tag});
                }
            }
        }
        return shown;
    }

    // The entrance's sprite in sight, the map dragged to it where it lies off screen.
    eng::Sprite* bringIntoSight(VillageRootLayer& village, const Entrance& entrance) {
        switch (entrance.kind) {
            case Entrance::Kind::TopIcon:
                return village.topIcons().icon(entrance.tag);
            case Entrance::Kind::Menu: {
                BottomRightButtonSetLayer* menu = village.bottomMenu();
                if (menu->isCollapsed()) {
                    tapNode(*menu->button(BottomRightButtonSetLayer::Toggle)->sprite());
                    client().waitUntil([&] { return !menu->isAnimating(); }, 3, "the menu open");
                    client().advance(0.2);
                }
                return menu->button(entrance.tag)->sprite();
            }
            case Entrance::Kind::Building:
                break;
        }
        eng::Sprite* building = village.buildings().sprite(entrance.tag);
        const float width = eng::Director::instance().windowSize().width;
        for (int drag = 0; drag < 4 && building; ++drag) {
            const float x = centreOf(*building).x;
            if (x > 80 && x < width - 80) {
                break;
            }
            const float by = std::clamp(width / 2 - x, -300.0f, 300.0f);
            client().drag(at({400, 300}), {at({400, 300}).x + by, at({400, 300}).y}, 0.4);
            settle(village);
        }
        return building;
    }

    // Each entrance the village shows that it did not show before is tapped once, its screen (or popup) looked
    // at and left again.
    bool enterNewScreens(VillageRootLayer*& village, std::string& failure) {
        const std::set<Entrance> now = entrances(*village);
        for (const Entrance& entrance : now) {
            if (!known_.insert(entrance).second) {
                continue;
            }
            eng::Sprite* sprite = bringIntoSight(*village, entrance);
            if (sprite == nullptr) {
                failure = "the village's " + describe(entrance) + " cannot be brought into sight";
                return false;
            }
            trace("entering the " + describe(entrance));
            tapNode(*sprite);
            client().advance(1.5);
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            if (const Message* question = openMessage(); question && screen == village) {
                // An entrance that asks first (a price to pay) is answered no: the journey spends nothing on a look.
                entered_.push_back(describe(entrance) + " -> the message \"" + question->text + "\"");
                client().pressBack();
                client().advance(0.5);
            } else {
                entered_.push_back(describe(entrance) + " -> " + describeScreen());
            }
            village = toVillage(failure);
            if (village == nullptr) {
                return false;
            }
        }
        return true;
    }

    // The mail the village's mail icon says is waiting, taken entry by entry in the mail box as a player does
    // (a starting mail brings what a first use needs), and the box left again. Tried once a finished quest.
    bool takeTheMail(VillageRootLayer*& village, std::string& failure) {
        const int finished = questsFinished();
        if (!village->topIcons().isIconShown(VillageTopIcons::Mail) || mailTriedAt_ == finished) {
            return true;
        }
        mailTriedAt_ = finished;
        trace("opening the mail box");
        tapNode(*village->topIcons().icon(VillageTopIcons::Mail));
        auto* box = client().waitForScreen<DeliveryScene>(kScreenWait);
        if (box == nullptr || !waitFor([&] { return box->pager() != nullptr && box->IsTouchEnable(); }, kScreenWait)) {
            failure = "the mail box does not open from the mail icon, on " + describeScreen();
            return false;
        }
        // The entries of the first page: a taken entry keeps its place with its take button gone; the pages
        // after wait for the next visit.
        const int entries =
            std::min<int>(static_cast<int>(ex_pItemDeliveryList->mails.size()), DeliveryScene::kEntriesPerPage);
        for (int entry = 0; entry < entries; ++entry) {
            const ButtonSet::Button* take = nullptr;
            if (!waitFor(
                    [&] {
                        take = box->receiveButton(entry);
                        return !box->isRequestPending() && box->IsTouchEnable() && take != nullptr;
                    },
                    5) ||
                !shownThroughItsParents(take->sprite())) {
                continue;
            }
            const int waiting = ex_pUserGameInfo->dlc;
            trace("taking the mail \"" + ex_pItemDeliveryList->mails[static_cast<std::size_t>(entry)].itemCode + "\"");
            tapNode(*take->sprite());
            waitFor([&] { return openMessage() != nullptr && !box->isRequestPending(); }, kScreenWait);
            while (closeMessage()) {
            }
            mailsTaken_ += ex_pUserGameInfo->dlc < waiting ? 1 : 0;
        }
        village = toVillage(failure);
        return village != nullptr;
    }

    // ---------------------------------------------------------------- the quests

    // Taps the quest in the column, turns its talk and confirms its popup; the screen it leads to is not
    // waited for.
    bool takeFromColumn(VillageRootLayer& village, int questNo, std::string& failure) {
        const int entry = columnEntry(village, questNo);
        if (entry < 0) {
            failure = "quest " + std::to_string(questNo) + " is not in the column";
            return false;
        }
        tapNode(*village.questColumn().scroll(entry));
        client().advance(0.8);
        for (int line = 0; line < 12 && village.isTalkActive(); ++line) {
            client().tap(at({400, 240}));
            client().advance(0.5);
        }
        if (!client().waitUntil([&] { return village.questPopup() != nullptr; }, 5, "the quest popup")) {
            failure = "quest " + std::to_string(questNo) + " shows no popup";
            return false;
        }
        client().advance(0.4);
        const ButtonSet::Button* button = village.questPopup()->buttons().find(QuestPopup::kMainTag);
        if (button == nullptr || !shownThroughItsParents(button->sprite())) {
            failure = "quest " + std::to_string(questNo) + "'s popup has no button to go on";
            return false;
        }
        tapNode(*button->sprite());
        client().advance(0.5);
        return true;
    }

    // Where an accepted quest sends the player: its stage on the map, or the village again with its
    // tutorial.
    bool goWhereItSends(const QuestTemplate& quest, std::string& failure) {
        if (rules::isDungeonMission(quest.missiontype)) {
            return fightOnMap(failure);
        }
        // A group of one function-opening step is played by the village at once, before it can be looked at:
        // it ran when the function is open and the quest done.
        const auto ranAtOnce = [&] {
            const xQuestStatus* status = this->quest(quest.questno);
            return status != nullptr && status->ps == rules::kQuestDone &&
                   ex_pUserGameInfo->ui.ofn >= quest.completeopenfunction;
        };
        if (!client().waitUntil([&] { return tutorialRuns() || ranAtOnce(); }, kScreenWait, "the quest's tutorial")) {
            failure = "quest " + std::to_string(quest.questno) + " starts no tutorial (group " +
                      std::to_string(quest.tutorialgroupno) + ") on " + describeScreen();
            return false;
        }
        return tutorialRuns() ? followTutorial(failure) : true;
    }

    // What quest and function a failure concerns.
    static std::string describeQuest(const QuestTemplate& quest, int state) {
        return "quest " + std::to_string(quest.questno) + " \"" + quest.questname + "\" (kind " +
               std::to_string(quest.questtype) + ", state " + std::to_string(state) + ", level " +
               std::to_string(quest.openlv) + ", opens function " + std::to_string(quest.completeopenfunction) + ")";
    }

    // ---------------------------------------------------------------- the journey

    // The install of the player's device, kept between two starts of the game.
    std::filesystem::path install() const { return root_ / "install"; }

    // A new account through the start-up and character creation, into the village.
    void createCharacter(const std::string& member) {
        // The server knows the account by the member id that the platform's login gives it.
        member_ = JavaStandIn::memberId(member);
        // The server's clock keeps the client's time, the player's: the energy comes back as the game's time
        // passes, however fast the frames run.
        const auto keepTheServersClock = [this] {
            if (client_ != nullptr) {
                game().clock().set(client_->clock().nowMilliseconds() / 1000);
            }
        };
        client_ = std::make_unique<driver::Client>(driver::Options{
            .account = member, .gate = server_->address(), .files = install(), .beforeEachFrame = keepTheServersClock});
        ASSERT_TRUE(client_->started()) << client_->error();
        restAfterStartUp();
        auto* select = driver::Client::currentScreen<CharacterSelectRootLayer>();
        ASSERT_NE(select, nullptr) << "a new account starts at character creation, not on " << describeScreen();
        select->nicknameInput()->editBox()->setText("Nova");
        ASSERT_TRUE(client().tapImage("Common/common_ok_button.png"));
        client().advance(0.5);
        // The class's confirmation and the question of a recommender ("No, start").
        ASSERT_TRUE(client().waitUntil(
            [&] {
                if (openMessage() != nullptr) {
                    closeMessage();
                }
                return driver::Client::currentScreen<VillageRootLayer>() != nullptr;
            },
            60, "the village after character creation"));
        EXPECT_EQ(ex_pUserGameInfo->ui.um, "Nova");
    }

    // Plays the chain from the village until its column has nothing more to give.
    void playTheChain() {
        std::string failure;
        VillageRootLayer* village = toVillage(failure);
        ASSERT_NE(village, nullptr) << failure;
        known_ = entrances(*village);
        std::map<std::pair<int, int>, int> tries;
        for (int move = 0; move < kMoves; ++move) {
            village = toVillage(failure);
            ASSERT_NE(village, nullptr) << failure;
            ASSERT_TRUE(enterNewScreens(village, failure)) << failure;
            ASSERT_TRUE(takeTheMail(village, failure)) << failure;
            // The column's scrolls keep the state they were drawn with until the village builds them again; a
            // tutorial that ended in the village (a group of one function-opening step) has done its quest
            // meanwhile. What a tap on a scroll does follows the quest's record.
            std::vector<rules::ShowQuestData> column = village->questColumn().shown();
            for (rules::ShowQuestData& entry : column) {
                if (const xQuestStatus* status = quest(entry.questNo)) {
                    entry.state = status->ps;
                }
            }
            const server::ChainStep step = server::chooseChainStep(column, *ex_pTemplateData);
            if (step.questNo == 0) {
                return;
            }
            trace("quest " + std::to_string(step.questNo) + " in state " + std::to_string(step.state));
            const QuestTemplate* quest = ex_pTemplateData->find<QuestTemplate>(step.questNo);
            ASSERT_NE(quest, nullptr) << "the column shows quest " << step.questNo << ", which the table lacks";
            const std::string what = describeQuest(*quest, step.state);
            const int tried = ++tries[std::pair{step.questNo, step.state}];
            ASSERT_LE(tried, kSameStepTries) << what << " cannot be finished";
            if (step.state == rules::kQuestOffered) {
                ASSERT_GE(ex_pUserGameInfo->ui.mhlv, quest->openlv)
                    << what << " waits for a level the chain does not give (the player stands at "
                    << ex_pUserGameInfo->ui.mhlv << ")";
            }
            const bool reporting = step.state == rules::kQuestDone;
            failure.clear();
            const int functionsBefore = ex_pUserGameInfo->ui.ofn;
            if (!takeFromColumn(*village, step.questNo, failure)) {
                ADD_FAILURE() << what << ": " << failure;
                ASSERT_NO_FATAL_FAILURE(goPast(step.questNo));
                continue;
            }
            if (reporting) {
                ASSERT_TRUE(client().waitUntil(
                    [&] {
                        const xQuestStatus* status = this->quest(step.questNo);
                        return status == nullptr || status->ps == rules::kQuestFinished;
                    },
                    kScreenWait, "the quest reported"))
                    << what << " is not reported";
                continue;
            }
            outOfEnergy_ = false;
            if (!goWhereItSends(*quest, failure) && outOfEnergy_) {
                village = toVillage(failure);
                ASSERT_NE(village, nullptr) << failure;
                // Out of energy: a potion from the village's potion icon while the day's last and the rubies, else
                // the wait for the energy to come back, which the journey's time counts. The quest is tried
                // again; a refused fight does not count as a try.
                if (!buyEnergy(*village, failure)) {
                    trace(failure);
                    failure.clear();
                    village = toVillage(failure);
                    ASSERT_NE(village, nullptr) << failure;
                    waitForEnergy(*quest);
                }
                --tries[std::pair{step.questNo, step.state}];
                continue;
            }
            if (!failure.empty()) {
                ADD_FAILURE() << what << ": " << failure;
                ASSERT_NO_FATAL_FAILURE(goPast(step.questNo));
                continue;
            }
            if (quest->completeopenfunction > 0) {
                EXPECT_GE(ex_pUserGameInfo->ui.ofn, quest->completeopenfunction)
                    << what << ": its tutorial ended and the function stays closed (functions open: " << functionsBefore
                    << ")";
            }
        }
        FAIL() << "the chain did not end within " << kMoves << " moves";
    }

    // After a quest that the player could not finish (the failure is reported), the server's fast-forward
    // takes the chain past it by the chain's own rules, and the player logs in again and goes on: one run
    // names every place where the chain breaks.
    void goPast(int questNo) {
        ++passedByTheServer_;
        trace("quest " + std::to_string(questNo) + " passed by the server");
        settle();
        bool passed = false;
        editPlayer([&](server::PlayerRecord& player) {
            passed = server::advanceChain(player.game, game().templates(), [&](const xUserGameInfo& state) {
                return std::any_of(state.quests.begin(), state.quests.end(), [&](const xQuestStatus& status) {
                    return status.qn == questNo && status.ps == rules::kQuestFinished;
                });
            });
        });
        ASSERT_TRUE(passed) << "the chain's fast-forward cannot pass quest " << questNo << " either";
        ex_pTemplateData->tutorialGroup = 0;
        ex_pTemplateData->tutorialStep = 0;
        logIn();
        // The village opens anew from the records read; the one on show goes with the fade.
        const VillageRootLayer* old = driver::Client::currentScreen<VillageRootLayer>();
        enterVillage();
        ASSERT_TRUE(client().waitUntil(
            [&] {
                const VillageRootLayer* now = driver::Client::currentScreen<VillageRootLayer>();
                return now != nullptr && now != old;
            },
            kScreenWait, "the village again"));
    }

    // The functions still closed, with why: no quest opens it, or its quest was not reached.
    std::string closedFunctions() const {
        std::string closed;
        for (const auto& [number, name] : functionNames()) {
            if (ex_pUserGameInfo->ui.ofn >= number) {
                continue;
            }
            const int questNo = server::functionQuestNo(*ex_pTemplateData, number);
            const QuestTemplate* quest = ex_pTemplateData->find<QuestTemplate>(questNo);
            closed += "\n  function " + std::to_string(number) + " (" + name + "): " +
                      (quest == nullptr ? "no quest of the chain opens it"
                                        : "its quest " + std::to_string(questNo) + " (level " +
                                              std::to_string(quest->openlv) + ") was not reached");
        }
        return closed;
    }

    std::set<Entrance> known_;
    std::vector<std::string> entered_;
    std::vector<std::string> lostFights_;  // the stages lost, "10103"
    int fighting_ = 0;
    static int questsFinished() {
        int finished = 0;
        for (const xQuestStatus& status : ex_pUserGameInfo->quests) {
            finished += status.ps == rules::kQuestFinished ? 1 : 0;
        }
        return finished;
    }
    int fights_ = 0;
    int mailTriedAt_ = -1;
    int mailsTaken_ = 0;
    int potions_ = 0;
    int passedByTheServer_ = 0;
    int energyWaits_ = 0;
    int energyWaitSeconds_ = 0;
    bool outOfEnergy_ = false;
    bool lastFightWon_ = false;
    int tutorialSteps_ = 0;
};

TEST_F(CampaignJourney, ANewPlayerPlaysTheWholeChainToTheLastFunction) {
    const auto wallStart = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(createCharacter(kAccount));
    const std::int64_t gameStart = client().clock().nowMilliseconds();

    playTheChain();
    const double gameSeconds = static_cast<double>(client().clock().nowMilliseconds() - gameStart) / 1000;
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::string entered;
    for (const std::string& line : entered_) {
        entered += "\n  " + line;
    }
    std::string lost;
    for (const std::string& stage : lostFights_) {
        lost += " " + stage;
    }
    std::printf(
        "campaign journey: %d quests (%d passed by the server), %d fights (%zu lost:%s), %d mails taken, %d potions, "
        "%d waits for "
        "energy (%d s), %d tutorial steps, level %d, %d functions open; %.0f game seconds, %.0f wall seconds; "
        "screens entered:%s\n",
        questsFinished(), passedByTheServer_, fights_, lostFights_.size(), lost.c_str(), mailsTaken_, potions_,
        energyWaits_, energyWaitSeconds_, tutorialSteps_, ex_pUserGameInfo->ui.mhlv, ex_pUserGameInfo->ui.ofn,
        gameSeconds, wallSeconds, entered.c_str());
    RecordProperty("quests", questsFinished());
    RecordProperty("fights", fights_);
    RecordProperty("game_seconds", static_cast<int>(gameSeconds));
    RecordProperty("wall_seconds", static_cast<int>(wallSeconds));
    if (HasFatalFailure()) {
        return;
    }
    // The driver's player reads nothing and taps at once: a person takes longer still.
    EXPECT_LE(gameSeconds, 3600) << "the chain takes more than an hour of the game's time";

    // Every function is open at the chain's end.
    const std::string closed = closedFunctions();
    EXPECT_TRUE(closed.empty()) << "functions closed at the end of the chain:" << closed;

    // What the client holds is what the server kept; the game started again on the same device logs in and
    // finds the same player in the village.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::clientAgreesWithServer(game()));
    const int level = ex_pUserGameInfo->ui.mhlv;
    const int functions = ex_pUserGameInfo->ui.ofn;
    const int finished = questsFinished();
    client_.reset();
    client_ = std::make_unique<driver::Client>(
        driver::Options{.account = kAccount, .gate = server_->address(), .files = install()});
    ASSERT_TRUE(client_->started()) << client_->error();
    restAfterStartUp();
    ASSERT_NE(driver::Client::currentScreen<VillageRootLayer>(), nullptr) << describeScreen();
    EXPECT_EQ(ex_pUserGameInfo->ui.mhlv, level);
    EXPECT_EQ(ex_pUserGameInfo->ui.ofn, functions);
    EXPECT_EQ(questsFinished(), finished);
}

}  // namespace
