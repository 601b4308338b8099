/*
 * Plays a new player's first session on a real client against a local server this object owns, to
 * reach a fixed end state on both sides. The constructor prepares the folder and the server,
 * start() creates the client, and play() needs both. Each round of play() returns to the village,
 * has nextStep() read the client's records, and runs that one step with touches. The steps return
 * no result: a step that stops early leaves the records unchanged or half-way, and the next round
 * chooses again from them. Failures go through fail(), while saved() reads the server's side for
 * comparison.
 */
#include "SweepJourney.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

#include "Common/ScreenMetrics.h"
#include "Common/XBaseLayer.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "building/rubyshop/VIPRubyChargeLayer.h"
#include "combat/CombatRootLayer.h"
#include "combat/TalkPopup.h"
#include "combat/XBaseRewardPopup.h"
#include "combat/map/NewDungeonSelectRootLayer.h"
#include "data/rules/Friends.h"
#include "data/rules/Quests.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/text/TextDictionary.h"
#include "desktop/DesktopHost.h"
#include "desktop/JavaStandIn.h"
#include "engine/Director.h"
#include "engine/render/Sprite.h"
#include "friend/FriendFindLayer.h"
#include "friend/FriendListRootLayer.h"
#include "hero/BagRootLayer.h"
#include "hero/formation/FormationRootLayer.h"
#include "localserver/Json.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingMail.h"
#include "network/http/XBaseHttpClientFile.h"
#include "startup/CharacterSelectRootLayer.h"
#include "support/TextFormat.h"
#include "village/QuestPopup.h"
#include "village/VillageQuestColumn.h"
#include "village/VillageRootLayer.h"
#include "village/VillageTopIcons.h"
#include "village/VillageVisitPopups.h"
#include "village/mail/DeliveryScene.h"

namespace sweep {
namespace {

constexpr std::int32_t kFirstQuest = 1;
// The welcome rubies' entry in the mail box.
constexpr const char* kWelcomeMail = "5:0";
// A new player's starting mail: the welcome rubies, the potions and a first soul.
constexpr std::int32_t kStartingMails = 3;
// The formation place the main hero is moved to.
constexpr std::int32_t kMiddlePlace = 4;
// The bag's open boxes of a new player; the journey buys one more.
constexpr std::int32_t kFirstOpenSlots = 60;
// How long a screen off the journey's road may stand still before the back key leaves it.
constexpr double kStillBeforeBack = 5;
// The rounds of the journey: each goes back to the village and takes the next step.
constexpr int kRounds = 16;
// The fourth choice of the same step ends the journey, even when other steps came between.
constexpr int kTriesPerStep = 3;
// The folders of the two sides' files in the journey's folder.
constexpr const char* kServerFiles = "server";
// keep() copies under these same two names, so a snapshot has the layout the constructor copies
// back.
constexpr const char* kClientFiles = "client";

// Gives null when the current screen is not such a layer, so callers test the result before using
// it.
XBaseLayer* screen() {
    return driver::Client::currentScreen<XBaseLayer>();
}

// No layer counts as Scene::Restart, one of the scenes on which backToVillage() only lets time
// pass.
Scene sceneOf(const XBaseLayer* layer) {
    return layer ? layer->sceneNo() : Scene::Restart;
}

// Both counts must be zero: a request may still be queued with no answer pending yet, and the
// other way round.
bool queueEmpty() {
    const XBaseHttpClientFile* http = XBaseHttpClientFile::sharedHttpClientFile();
    return http->queuedTasks() == 0 && http->pendingAnswers() == 0;
}

// May be null when the client's records have no such quest; nextStep() treats that like a quest
// still on offer.
const xQuestStatus* firstQuest() {
    return ex_pUserGameInfo->getShowQuestListAtQuestNo(kFirstQuest);
}

}  // namespace

// Gives one line of text for a failed comparison. Separators stay after the last entry, so one
// item 7 held twice reads "items {7: 2, }".
std::string SavedPlayer::describe() const {
    std::string text =
        fmt::format("character {} \"{}\", gold {}, rubies {}, level {}, cleared {}, mail {}, bag boxes {} [",
                    hasCharacter, nickname, gold, rubies, level, clearedStage, mailWaiting, openSlots);
    for (const std::string& entry : mailbox) {
        text += entry + " ";
    }
    text += "], items {";
    for (const auto& [number, count] : items) {
        text += fmt::format("{}: {}, ", number, count);
    }
    text += "}, quests {";
    for (const auto& [number, state] : quests) {
        text += fmt::format("{}: {}, ", number, state);
    }
    text += "}, heroes [";
    for (const std::string& hero : heroes) {
        text += hero + " ";
    }
    return text + "]";
}

// The snapshot has to be in place before the server is created on that folder, or the server would
// open on an empty one. Tracing depends on the variable being set at all, so an empty value turns
// it on too.
SweepJourney::SweepJourney(const std::filesystem::path& folder, const std::filesystem::path& snapshot)
    : folder_(folder), tracing_(std::getenv("SOLVANE_SWEEP_TRACE") != nullptr) {
    std::filesystem::create_directories(folder_);
    if (!snapshot.empty()) {
        // Copying without an overwrite option throws when a file is already there, so the folder
        // must not hold files of the same names.
        std::filesystem::copy(snapshot, folder_, std::filesystem::copy_options::recursive);
    }
    server::ServerOptions options;
    options.dataDirectory = (folder_ / kServerFiles).string();
    options.contentDirectory = SOLVANE_DEFAULT_CONTENT_DIR;
    options.testControls = true;
    server_ = std::make_unique<server::LocalServer>(options);
    // Port 0 asks the system for a free port, which lets several journeys run side by side;
    // start() later takes the real address from the server.
    if (server_->bind(0) > 0) {
        server_->start();
    }
    // Every battle is won and no chance of a drop comes true, so that two runs credit the same.
    game().controls().setFightOutcome(true);
    game().controls().setDropOutcome(false);
    // The driver's constant is in milliseconds and the clock takes seconds. A fixed start keeps
    // times equal from run to run.
    game().clock().set(driver::kStartMilliseconds / 1000);
}

// The requests are printed while the server still exists, and the client goes before the server it
// talks to. The files are removed last, once neither side uses them, with an error code so that a
// failed removal does not throw out of the destructor.
SweepJourney::~SweepJourney() {
    if (tracing_) {
        for (const server::RecordedRequest& request : game().controls().requests()) {
            if (request.command > 0) {
                std::fprintf(stderr, "sweep: request %d pktn %lld rs %d status %d%s\n", request.command,
                             static_cast<long long>(request.pktn), request.rs, request.status,
                             request.resent ? " resent" : "");
            }
        }
    }
    client_.reset();
    server_.reset();
    // The HTTP client is shared and outlives this object, so the limit set by start() would
    // otherwise carry over to the next journey.
    XBaseHttpClientFile::sharedHttpClientFile()->answerLimit = 0;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Built from the same account that start() hands to the client, so saved() looks up the player the
// client plays.
std::string SweepJourney::memberId() const {
    return JavaStandIn::memberId(kAccount);
}

// On failure the client object already exists, which fail() needs to describe the screen. The
// answer limit is set only after the client has started, so it does not cover the start itself.
bool SweepJourney::start(int answerLimitSeconds) {
    client_ = std::make_unique<driver::Client>(
        driver::Options{.account = kAccount, .gate = server_->address(), .files = folder_ / kClientFiles});
    if (!client_->started()) {
        return fail("the client did not start: " + client_->error());
    }
    XBaseHttpClientFile::sharedHttpClientFile()->answerLimit = answerLimitSeconds;
    return true;
}

// Replaces whatever the snapshot folder held before. Both sides' folders must exist, since copying
// a missing one throws.
void SweepJourney::keep(const std::filesystem::path& snapshot) const {
    std::filesystem::remove_all(snapshot);
    std::filesystem::create_directories(snapshot);
    for (const char* side : {kServerFiles, kClientFiles}) {
        std::filesystem::copy(folder_ / side, snapshot / side, std::filesystem::copy_options::recursive);
    }
}

// Only the first failure is kept, with the scene and screen of that moment; later ones are usually
// its consequences. It returns false so that a caller can write "return fail(...)". It needs the
// client, so it must not be called before start().
bool SweepJourney::fail(std::string why) {
    if (failure_.empty()) {
        failure_ = fmt::format("{} (on scene {})\n{}", why, sceneNumber(sceneOf(screen())), client_->describeScreen());
    }
    return false;
}

// Takes a copy of the server's record, not of what the client shows. The record is reached through
// editPlayer(), but the callback only reads it.
SavedPlayer SweepJourney::saved() {
    SavedPlayer kept;
    game().editPlayer(memberId(), [&](server::PlayerRecord& player) {
        kept.hasCharacter = player.hasCharacter;
        const xUserInfo& ui = player.game.ui;
        kept.nickname = ui.um;
        kept.gold = ui.gd;
        kept.rubies = ui.rb;
        kept.level = ui.mhlv;
        kept.clearedStage = ui.lcndn;
        kept.mailWaiting = player.game.dlc;
        kept.openSlots = ui.osc;
        for (const xDeliveryData& mail : player.serverOnly.mailbox) {
            kept.mailbox.push_back(mail.itemCode + " " + mail.status);
        }
        for (const xOwnItem& item : player.game.ownItems) {
            // Several entries of one item number are added up: entries of 3 and 4 give 7. The
            // comparison thus does not depend on how the amount is split.
            kept.items[item.in] += item.cnt;
        }
        for (const xQuestStatus& quest : player.game.quests) {
            // Unlike items, quest states are not added: a later entry of the same number replaces
            // the earlier one.
            kept.quests[quest.qn] = quest.ps;
        }
        for (const xOwnHero& hero : player.game.ownHeroes) {
            // The hero's number follows the class the creation screen offered first, which is drawn by chance.
            kept.heroes.push_back(fmt::format("{}:{}:{}", hero.lv, hero.xp, hero.pos));
        }
    });
    return kept;
}

bool SweepJourney::messageOpen() const {
    XBaseLayer* layer = screen();
    return layer != nullptr && layer->messages().isOpen();
}

// The whole text must match, so a longer label that merely contains it does not count.
bool SweepJourney::showsLabel(const std::string& text) const {
    for (const driver::ScreenItem& item : client_->screen()) {
        if (item.kind == driver::ScreenItem::Kind::Label && item.name == text) {
            return true;
        }
    }
    return false;
}

// Returns false only when no message was open. True means that one was there, whether it was
// tapped away here or disappeared during the first wait.
bool SweepJourney::closeMessage() {
    XBaseLayer* layer = screen();
    const Message* open = layer ? layer->messages().current() : nullptr;
    if (open == nullptr) {
        return false;
    }
    // Text and button are copied because the frames run below may free the message or its layer,
    // and "open" must not be read after them.
    const std::string text = open->text;
    const std::string button = open->button;
    const bool error = open->followsScreen;
    // The creation screen's own questions (the class, the recommender) are the road's, not news.
    const bool question = layer->sceneNo() == Scene::CharacterSelect && !error;
    // The popup grows in before its button takes a touch.
    client_->advance(0.5);
    // The layer's address is compared first, so a layer that has been replaced is not
    // dereferenced. A message that left or changed in the meantime is neither recorded nor
    // touched.
    if (layer != screen() || layer->messages().current() == nullptr || layer->messages().current()->text != text) {
        return true;
    }
    if (!question) {
        messagesSeen_.push_back(text);
    }
    // An error is recorded in both lists, also on the creation screen, because the question test
    // above excludes errors.
    if (error) {
        errorsSeen_.push_back(text);
    }
    if (!showsLabel(button) || !client_->tapLabel(button)) {
        // A message without its button on screen is closed as by its close mark.
        client_->pressBack();
    }
    client_->advance(0.5);
    return true;
}

// True means that a touch was sent, not that anything reacted to it; callers wait for the effect
// themselves.
bool SweepJourney::tapNode(const eng::Node* node) {
    if (node == nullptr || !node->isVisible()) {
        trace("nothing to tap");
        return false;
    }
    // The middle is taken in the node's own coordinates and then converted: a 40 by 20 node is
    // touched at its (20, 10), wherever it stands on the screen.
    const eng::Size size = node->contentSize();
    client_->tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    return true;
}

// An open message or a quitting client ends the wait early, so false does not always mean that the
// time ran out. Steps that expect a message pass messageOpen() as the condition itself.
bool SweepJourney::waitFor(const std::function<bool()>& condition, double seconds, const char* what) {
    bool met = false;
    client_->waitUntil(
        [&] {
            // The condition is evaluated first and its result kept, so it wins when a message
            // opens in the same frame. It runs on every check and may act too, as the battle's
            // talk does.
            met = condition();
            return met || messageOpen() || client_->host().quitRequested();
        },
        seconds, what);
    if (!met) {
        trace(std::string("no ") + what);
    }
    return met;
}

void SweepJourney::trace(const std::string& what) const {
    if (tracing_) {
        std::fprintf(stderr, "sweep: %s (scene %d)\n", what.c_str(), sceneNumber(sceneOf(screen())));
    }
}

// Returns the time counted, which can pass the requested seconds by up to one frame. After 30 real
// seconds each frame counts, so an answer that never comes cannot hold the loop forever.
double SweepJourney::pause(double seconds) {
    // Time with an answer on the wire is not counted, as the driver's waits do, but within a real-time bound.
    const auto realLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const XBaseHttpClientFile* http = XBaseHttpClientFile::sharedHttpClientFile();
    double counted = 0;
    while (counted < seconds) {
        // Both states are read before the frame runs, because the frame may take the answer in; a
        // frame that began with an answer pending is still left out of the count.
        const bool onTheWire = http->pendingAnswers() > 0;
        const bool awaits = driver::Client::awaitsOtherThreads();
        client_->frame();
        // Frames run faster than real time here, so a short sleep gives the other threads a chance
        // to finish their work.
        if (awaits) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!onTheWire || std::chrono::steady_clock::now() > realLimit) {
            counted += driver::kFrameSeconds;
        }
    }
    return counted;
}

// Handles whatever screen the client is on until the village is at rest. "waited" adds up towards
// the limit, while "still" measures how long the screen has stood since it last changed or was
// acted on. Touches are sent only after some still time, so that a screen can finish opening.
bool SweepJourney::backToVillage(double limitSeconds) {
    const XBaseLayer* last = nullptr;
    double still = 0;
    for (double waited = 0; waited < limitSeconds;) {
        if (client_->host().quitRequested()) {
            return fail("the client quit");
        }
        XBaseLayer* layer = screen();
        // Only addresses are compared; "last" may point to a layer that is already gone and is
        // never dereferenced.
        if (layer != last) {
            last = layer;
            still = 0;
            trace("screen");
        }
        if (layer != nullptr && layer->messages().isOpen()) {
            trace("message \"" + layer->messages().current()->text + "\"");
            closeMessage();
            // A flat second is charged, about what closeMessage() runs at most (0.5 + 0.5). It
            // also makes a message that keeps coming back use up the limit.
            waited += 1;
            still = 0;
            continue;
        }
        // Checked before the scenes, since the popup can lie over any of them and their touches
        // are not meant for it.
        if (layer != nullptr && layer->isEndPopupOpen()) {
            trace("exit popup");
            client_->pressBack();
            client_->advance(1);
            waited += 1;
            continue;
        }
        const bool busy = !queueEmpty();
        switch (sceneOf(layer)) {
            case Scene::Village: {
                auto* village = dynamic_cast<VillageRootLayer*>(layer);
                // Requests must be finished as well: a step chosen while an answer is due would be
                // chosen from old records.
                const bool atRest = village && !village->isTalkActive() && !village->isQuestPopupOpen() &&
                                    !village->blocksTouches() && !village->isModal() && !busy;
                if (atRest && still > 1) {
                    return true;
                }
                // The notices of a visit, or a quest popup left open, are closed with the back key.
                if (village && (village->isQuestPopupOpen() || village->visitPopups().isAnyOpen()) && still > 1.5) {
                    trace("back key on a popup");
                    client_->pressBack();
                    // Starting again from zero gives the popup time to close, so the next key
                    // press does not come while it is still going.
                    still = 0;
                }
                break;
            }
            case Scene::CharacterSelect:
                if (still > 1 && !busy) {
                    createCharacter();
                    still = 0;
                }
                break;
            case Scene::Login:
                // When the button is not found the tap gives false and "still" keeps growing, so
                // the next pass tries again at once.
                if (still > 2 && !busy && client_->tapImage("Game/pelk_gamestart_button.png")) {
                    still = 0;
                }
                break;
            // These screens get no input; only the time limit applies to them.
            case Scene::Logo:
            case Scene::Intro:
            case Scene::Update:
            case Scene::Loading:
            case Scene::Door:
            case Scene::Restart:
                break;
            case Scene::Combat: {
                // A battle left half-way plays on to its end: pages of talk are turned, the reward closed.
                auto* battle = dynamic_cast<combat::CombatRootLayer*>(layer);
                if (battle && still > 1) {
                    const XBaseRewardPopup* window = battle->rewardWindow();
                    if (battle->isRewardShown() && window && !window->isBusy()) {
                        // The reward window shows these two labels one after the other, in the
                        // order winStageOnMap() taps them; a pass taps at most one.
                        const std::string next = ex_pLanguageDic->text("common_078");
                        const std::string ok = ex_pLanguageDic->text("common_000");
                        if (showsLabel(next)) {
                            client_->tapLabel(next);
                        } else if (showsLabel(ok)) {
                            client_->tapLabel(ok);
                        }
                    } else if (!battle->isRewardShown()) {
                        client_->tap(getWindowPoint({400, 240}));
                    }
                    // Half a second is left on the count, so the next touch follows after a little
                    // more than 0.5 seconds instead of a full one.
                    still = 0.5;
                }
                break;
            }
            default:
                if (still > kStillBeforeBack && !busy) {
                    trace("back key");
                    client_->pressBack();
                    still = 0;
                }
                break;
        }
        // Time spent on a pending answer is mostly left out of both counts, so a slow server does
        // not bring the back key or the limit nearer.
        const double passed = pause(0.1);
        waited += passed;
        still += passed;
    }
    return fail("the player did not get back to the village");
}

// Does one attempt and returns silently while the name field is not there; backToVillage() calls
// it again after more still time. The questions that follow are answered by that loop's message
// branch.
void SweepJourney::createCharacter() {
    auto* select = driver::Client::currentScreen<CharacterSelectRootLayer>();
    if (select == nullptr || select->nicknameInput() == nullptr) {
        return;
    }
    select->nicknameInput()->editBox()->setText("Mira");
    client_->tapImage("Common/common_ok_button.png");
    client_->advance(0.5);
}

namespace {

// The fixture player the journey asks for friendship, by its nickname.
constexpr const char* kFriendName = "Pip";

// Whether the player's records hold the request (or the friendship it became).
bool friendAsked() {
    for (const xFriendShipData& friendship : ex_pUserGameInfo->friendships) {
        // Both the nickname and one of the two states must match, so a record of the same player
        // in another state does not end the step.
        if (friendship.nick == kFriendName &&
            (friendship.state == rules::kFriendRequestSent || friendship.state == rules::kFriendAccepted)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Keeps no progress of its own: the first condition not yet met in the client's records gives the
// step. A journey started from a snapshot therefore goes on where that player stands. The order
// matters, since a later check is reached only when the earlier ones hold.
SweepJourney::Step SweepJourney::nextStep() const {
    const xQuestStatus* quest = firstQuest();
    if (quest == nullptr || quest->ps == rules::kQuestOffered) {
        return Step::AcceptQuest;
    }
    if (quest->ps == rules::kQuestAccepted) {
        return Step::WinStage;
    }
    if (quest->ps == rules::kQuestDone) {
        return Step::ReportQuest;
    }
    // Then one more box of the bag, from the rubies a new player starts with (a later answer that loses the
    // rubies' count must not stand in its way).
    if (ex_pUserGameInfo->ui.osc <= kFirstOpenSlots) {
        // With 60 boxes open the step is due; with 61 it is done and the checks go on to the mail.
        return Step::OpenBagSlot;
    }
    // Of the starting mail the rubies are taken.
    if (ex_pUserGameInfo->dlc >= kStartingMails) {
        // Three waiting mails make the step due; taking one leaves two, which ends it without the
        // other mails being touched.
        return Step::TakeMail;
    }
    // Then a ruby purchase, once: the bought rubies are the VIP experience.
    if (ex_pUserGameInfo->ui.vxp == 0) {
        return Step::BuyRubies;
    }
    // Then the main hero moves from the first grid place to the middle one.
    const bool moved = !ex_pUserGameInfo->ownHeroes.empty() && ex_pUserGameInfo->ownHeroes[0].pos == kMiddlePlace;
    // An empty hero list also counts as not moved, so the step repeats until the tries run out.
    if (!moved) {
        return Step::SaveFormation;
    }
    // Last, a friend request, until the player's records hold it.
    return friendAsked() ? Step::Done : Step::MeetFriends;
}

// The callback runs at the start of every round, the last one included, so it sees the state each
// step begins from. A clean run needs few rounds: accepting the quest carries on through battle
// and report, five more steps follow, and the seventh round finds Step::Done.
bool SweepJourney::play(const std::function<void()>& atRest) {
    // Counts run over the whole journey and are not reset by progress, since each step should be
    // needed about once.
    std::map<Step, int> taken;
    for (int round = 0; round < kRounds; ++round) {
        if (!backToVillage()) {
            return false;
        }
        if (atRest) {
            atRest();
        }
        const Step step = nextStep();
        // A failure costs a step one more try, maybe two; a step that comes back again and again makes no progress.
        if (++taken[step] > kTriesPerStep) {
            return fail("no progress: step " + std::to_string(static_cast<int>(step)) + " tried " +
                        std::to_string(kTriesPerStep) + " times");
        }
        switch (step) {
            case Step::AcceptQuest:
                acceptQuest();
                break;
            case Step::WinStage:
                winStage();
                break;
            case Step::ReportQuest:
                reportQuest();
                break;
            case Step::TakeMail:
                takeMail();
                break;
            case Step::BuyRubies:
                buyRubies();
                break;
            case Step::SaveFormation:
                saveFormation();
                break;
            case Step::OpenBagSlot:
                openBagSlot();
                break;
            case Step::MeetFriends:
                meetFriends();
                break;
            case Step::Done:
                return true;
        }
    }
    return fail("the journey did not end in " + std::to_string(kRounds) + " rounds");
}

namespace {

// The column's entry of a quest, or -1.
int entryOf(VillageRootLayer& village, std::int32_t questNo) {
    for (size_t n = 0; n < village.questColumn().count(); ++n) {
        if (village.questColumn().entry(static_cast<int>(n))->questNo == questNo) {
            return static_cast<int>(n);
        }
    }
    return -1;
}

}  // namespace

// When nothing interrupts it, this goes through the popup, the map, the battle and the report in
// one call. If it is cut short, nextStep() resumes at winning or reporting from the quest's state.
void SweepJourney::acceptQuest() {
    auto* village = driver::Client::currentScreen<VillageRootLayer>();
    const int entry = village ? entryOf(*village, kFirstQuest) : -1;
    if (entry < 0 || !tapNode(village->questColumn().scroll(entry))) {
        return;
    }
    // The talk plays line by line; each touch turns one.
    client_->advance(0.8);
    // At most eight touches are sent, so a talk that does not end cannot trap the loop. It also
    // stops at a message, which the touches would otherwise hit.
    for (int line = 0; line < 8 && village->isTalkActive() && !messageOpen(); ++line) {
        client_->tap(getWindowPoint({400, 240}));
        client_->advance(0.6);
    }
    goFromQuestPopup(*village);
}

// For a quest already accepted: the same way as acceptQuest(), but without a talk to turn before
// the popup.
void SweepJourney::winStage() {
    auto* village = driver::Client::currentScreen<VillageRootLayer>();
    const int entry = village ? entryOf(*village, kFirstQuest) : -1;
    if (entry < 0 || !tapNode(village->questColumn().scroll(entry))) {
        return;
    }
    goFromQuestPopup(*village);
}

// Shared by both quest steps. The popup's main button is expected to lead to the map, and the
// battle follows from there.
void SweepJourney::goFromQuestPopup(VillageRootLayer& village) {
    if (!waitFor([&] { return village.questPopup() != nullptr; }, 3, "quest popup")) {
        return;
    }
    client_->advance(0.5);
    const ButtonSet::Button* go = village.questPopup()->buttons().find(QuestPopup::kMainTag);
    if (go == nullptr || !tapNode(go->sprite())) {
        return;
    }
    winStageOnMap();
}

void SweepJourney::winStageOnMap() {
    NewDungeonSelectRootLayer* map = nullptr;
    // The condition stores the screen while testing it, so "map" is set exactly when the wait
    // succeeds. The waits for the battle and the village below work the same way.
    if (!waitFor([&] { return (map = driver::Client::currentScreen<NewDungeonSelectRootLayer>()) != nullptr; }, 10,
                 "map")) {
        return;
    }
    // The map opens with its stages once the fade has run.
    client_->advance(1);
    if (!tapNode(map->stageSprite(0))) {
        return;
    }
    client_->advance(0.3);
    // Page 0 belongs to the stage just touched, index 0; both numbers have to change together for
    // another stage.
    ButtonSet::Button* fight = map->pageButton(0, NewDungeonSelectRootLayer::kCombatTag);
    if (fight == nullptr || !tapNode(fight->sprite())) {
        return;
    }
    combat::CombatRootLayer* battle = nullptr;
    if (!waitFor([&] { return (battle = driver::Client::currentScreen<combat::CombatRootLayer>()) != nullptr; }, 30,
                 "battle")) {
        return;
    }
    // The talk before and after the fight turns with a touch; the fight plays itself out.
    const bool rewarded = waitFor(
        [&] {
            // Comparing addresses first keeps the code below from using a battle that has been
            // replaced. The wait then ends by its limit or by a message.
            if (battle != driver::Client::currentScreen<combat::CombatRootLayer>()) {
                return false;
            }
            if (!battle->isRewardShown()) {
                const TalkPopup* talk = battle->talk();
                // A touch goes out only when a page stands ready and no fight is playing, so none
                // is spent on a page still coming in.
                if (talk && talk->isVisible() && !talk->isBusy() && !battle->playback().isPlaying()) {
                    client_->tap(getWindowPoint({400, 240}));
                    client_->advance(0.3);
                }
            }
            return battle->isRewardShown();
        },
        120, "reward window");
    if (!rewarded) {
        return;
    }
    XBaseRewardPopup* window = battle->rewardWindow();
    // The window is closed in two stages, each with its own label, and must be at rest before each
    // tap. A missing label ends the step and leaves the window to the battle branch of
    // backToVillage().
    for (const char* key : {"common_078", "common_000"}) {
        if (!waitFor([&] { return window && !window->isBusy(); }, 15, "reward window at rest")) {
            return;
        }
        const std::string label = ex_pLanguageDic->text(key);
        if (!showsLabel(label) || !client_->tapLabel(label)) {
            return;
        }
        client_->advance(0.3);
    }
    // Back on the map, the quest's search is complete: its button leads to the village and the quest.
    if (!waitFor(
            [&] {
                // The screen is fetched again on every check, because the earlier pointer belongs
                // to the map that was left for the battle.
                map = driver::Client::currentScreen<NewDungeonSelectRootLayer>();
                ButtonSet::Button* complete =
                    map ? map->pageButton(0, NewDungeonSelectRootLayer::kCompleteTag) : nullptr;
                return complete && complete->isVisible() && !map->isCombatStarting();
            },
            30, "complete button")) {
        return;
    }
    client_->advance(0.5);
    tapNode(map->pageButton(0, NewDungeonSelectRootLayer::kCompleteTag)->sprite());
    VillageRootLayer* village = nullptr;
    if (!waitFor([&] { return (village = driver::Client::currentScreen<VillageRootLayer>()) != nullptr; }, 10,
                 "village")) {
        return;
    }
    // The popup may already be open on arrival, which reportQuest() allows for.
    reportQuest();
}

// Called both straight after the battle and as a step of its own. It therefore starts from an open
// popup if there is one, and otherwise opens it from the quest column.
void SweepJourney::reportQuest() {
    auto* village = driver::Client::currentScreen<VillageRootLayer>();
    if (village == nullptr) {
        return;
    }
    client_->advance(0.5);
    if (village->questPopup() == nullptr) {
        const int entry = entryOf(*village, kFirstQuest);
        if (entry < 0 || !tapNode(village->questColumn().scroll(entry))) {
            return;
        }
        if (!waitFor([&] { return village->questPopup() != nullptr; }, 3, "quest popup")) {
            return;
        }
        client_->advance(0.5);
    }
    // The same button tag that leads to the map for an accepted quest reports a finished one.
    const ButtonSet::Button* done = village->questPopup()->buttons().find(QuestPopup::kMainTag);
    if (done == nullptr || !tapNode(done->sprite())) {
        return;
    }
    // The level-up plays before the village takes touches again.
    waitFor([&] { return village->questPopup() == nullptr && !village->isModal() && queueEmpty(); }, 10,
            "quest reported");
}

// Takes only the welcome mail. Any missing part ends the step early, and the mail count then makes
// nextStep() choose it again.
void SweepJourney::takeMail() {
    auto* village = driver::Client::currentScreen<VillageRootLayer>();
    if (village == nullptr || !tapNode(village->topIcons().icon(VillageTopIcons::Mail))) {
        return;
    }
    DeliveryScene* box = nullptr;
    if (!waitFor([&] { return (box = driver::Client::currentScreen<DeliveryScene>()) != nullptr; }, 10, "mail box") ||
        !waitFor([&] { return box->pager() != nullptr && box->IsTouchEnable(); }, 30, "mail list")) {
        return;
    }
    const ButtonSet::Button* take = nullptr;
    const auto& mails = ex_pItemDeliveryList->mails;
    // Mail and receive button share one index. The search does not stop at the first match, so of
    // several matching mails the last one with a visible button is taken.
    for (size_t i = 0; i < mails.size(); ++i) {
        const ButtonSet::Button* button = box->receiveButton(static_cast<int>(i));
        if (mails[i].itemCode == kWelcomeMail && button && button->isVisible()) {
            take = button;
        }
    }
    if (take == nullptr || !tapNode(take->sprite())) {
        return;
    }
    // The report of what came; then back to the village.
    if (!waitFor([&] { return box->messages().isOpen(); }, 30, "mail report") ||
        box->popupReason() != DeliveryScene::PopupReason::Report) {
        return;
    }
    closeMessage();
    // The report has to be closed first, because the back key would otherwise go to the message
    // and not to the mail box.
    client_->pressBack();
    waitFor([] { return driver::Client::currentScreen<VillageRootLayer>() != nullptr; }, 10, "village");
}

void SweepJourney::buyRubies() {
    auto* village = driver::Client::currentScreen<VillageRootLayer>();
    // Each link can be missing, so the chain passes null along and one test at its end covers them
    // all.
    XBaseCharacterInfo* frame = village ? village->statusFrame() : nullptr;
    const ButtonSet::Button* charge = frame ? frame->buttons().find(XBaseCharacterInfo::kChargeTag) : nullptr;
    if (charge == nullptr || !tapNode(charge->sprite())) {
        return;
    }
    // The shop takes touches once its bonus is read; a failure shows instead, and the road follows it back.
    const auto shop = [] { return driver::Client::currentScreen<VIPRubyChargeLayer>(); };
    if (!waitFor([&] { return shop() != nullptr; }, 10, "ruby shop") ||
        !waitFor([&] { return shop() == nullptr || !shop()->awaitsPayEvent() || messageOpen(); }, 30, "the bonus") ||
        shop() == nullptr || messageOpen() || shop()->products().grid[0] == nullptr) {
        // A message left open here is recorded and closed by backToVillage() in the next round, so
        // a failed shop still shows up in messagesSeen_.
        return;
    }
    client_->advance(0.3);
    // The product is found by its label, built from the game's own text and the first product's
    // ruby count, so it must come out exactly as the shop writes it.
    const std::string product =
        support::formatText(ex_pLanguageDic->text("common_007"), shop()->products().grid[0]->ruby);
    if (!client_->tapLabel(product) || !waitFor([&] { return messageOpen(); }, 3, "the purchase's question")) {
        return;
    }
    // Confirms the purchase; then the SDK pays, and the shop reads the totals and tells what came.
    closeMessage();
    // The shop is looked up anew each time because it may be replaced while the payment runs; its
    // disappearance ends the wait and the step.
    if (!waitFor([&] { return shop() == nullptr || messageOpen(); }, 60, "the purchase's result") ||
        shop() == nullptr) {
        return;
    }
    closeMessage();
    if (shop() != nullptr) {
        client_->pressBack();
    }
    waitFor([] { return driver::Client::currentScreen<VillageRootLayer>() != nullptr; }, 10, "village");
}

// Goes from the friend list to the search, finds the fixture player by nickname and sends the
// request. Success is not tested here: friendAsked() decides from the records in the next round.
void SweepJourney::meetFriends() {
    auto* village = driver::Client::currentScreen<VillageRootLayer>();
    if (village == nullptr || !client_->tapImage("Game/town_friend_icon_button.png")) {
        return;
    }
    const auto list = [] { return driver::Client::currentScreen<friends::FriendListRootLayer>(); };
    if (!waitFor([&] { return list() != nullptr; }, 10, "friend list") ||
        !waitFor([&] { return list() == nullptr || list()->hasList(); }, 30, "the friend list's answer") ||
        list() == nullptr || !client_->tapLabel(ex_pLanguageDic->text("common_159"))) {
        return;
    }
    // The search's candidates, then a search by nickname and a request to the player found.
    const auto find = [] { return driver::Client::currentScreen<friends::FriendFindLayer>(); };
    if (!waitFor([&] { return find() != nullptr; }, 10, "friend search") ||
        !waitFor([&] { return find() == nullptr || !find()->cells().empty(); }, 30, "the candidates") ||
        find() == nullptr) {
        return;
    }
    client_->tap(getWindowPoint({585, 215}));
    if (!client_->type(kFriendName) || !client_->tapLabel(ex_pLanguageDic->text("friendfindscene_002")) ||
        !waitFor([&] { return find() == nullptr || find()->showsResultPanel(); }, 30, "the player found") ||
        find() == nullptr) {
        return;
    }
    // This is the button of the result panel for the player found, not one of the candidates'
    // cells.
    const ButtonSet::Button* request = find()->button(friends::FriendFindLayer::kFoundRequestButton);
    if (request == nullptr || !tapNode(request->sprite()) ||
        !waitFor([&] { return messageOpen(); }, 3, "the request's question")) {
        return;
    }
    closeMessage();
    // The request goes out with the next search screen; its failure, if any, comes to that screen.
    waitFor([&] { return find() != nullptr && !find()->cells().empty(); }, 30, "the next candidates");
    // pause() leaves out time with an answer pending, so a late refusal can still arrive before
    // the message test below.
    pause(1);
    // With a message open the back key would close it unrecorded; it is left for backToVillage()
    // instead.
    if (find() != nullptr && !messageOpen()) {
        client_->pressBack();
    }
    waitFor([] { return driver::Client::currentScreen<VillageRootLayer>() != nullptr; }, 10, "village");
}

// Opens the scene directly instead of through the village. Nothing here checks that the move was
// saved; nextStep() reads the hero's place again.
void SweepJourney::saveFormation() {
    // The formation as its shortcut windows open it; the move is saved by its close button.
    eng::Director::instance().replaceScene(scenes::build(scenes::Formation{}), 0.2);
    FormationRootLayer* formation = nullptr;
    if (!waitFor([&] { return (formation = driver::Client::currentScreen<FormationRootLayer>()) != nullptr; }, 10,
                 "formation")) {
        return;
    }
    client_->advance(0.5);
    // Places are numbered down each column of three, and the columns run from right to left. Place
    // 4 has column 4 / 3 = 1 and row 4 % 3 = 1, which gives x = 626 - 93 + 42 = 575 and y = 141 +
    // 93 + 42 = 276.
    const auto place = [](int index) {
        return getWindowPoint(
            {626.0f - 93.0f * static_cast<float>(index / 3) + 42, 141.0f + 93.0f * static_cast<float>(index % 3) + 42});
    };
    const int from = ex_pUserGameInfo->ownHeroes.empty() ? 0 : ex_pUserGameInfo->ownHeroes[0].pos;
    // Two touches make the move: the first picks the hero at his present place, the second names
    // the new one.
    client_->tap(place(from));
    client_->advance(0.3);
    client_->tap(place(kMiddlePlace));
    client_->advance(0.3);
    client_->tap(getWindowPoint({736 + 23, 4 + 23}));
    waitFor([] { return driver::Client::currentScreen<VillageRootLayer>() != nullptr; }, 10, "village");
}

// Buys exactly one box. The count of open boxes rises in the records, which is how nextStep()
// knows that the step is done.
void SweepJourney::openBagSlot() {
    // The bag opens on the box it is given: the first locked one, which offers the purchase of itself.
    const std::int32_t firstLocked = ex_pUserGameInfo->ui.osc;
    // Boxes are counted from zero, so the number of open ones is the index of the first locked
    // one: with 60 open, boxes 0 to 59 are usable and box 60 is selected. The tag is that index
    // times the tags each box takes up.
    eng::Director::instance().replaceScene(
        scenes::build(scenes::Bag{.fromScene = 0, .selectTag = firstLocked * BagRootLayer::kTagsPerBox}), 0.2);
    BagRootLayer* bag = nullptr;
    if (!waitFor([&] { return (bag = driver::Client::currentScreen<BagRootLayer>()) != nullptr; }, 10, "bag")) {
        return;
    }
    client_->advance(0.5);
    // The action button serves several modes, so it is touched only when the bag offers to open
    // slots; in another mode the touch would do something else.
    const ButtonSet::Button* buy = bag->button(BagRootLayer::kActionTag);
    if (bag->actionMode() != BagRootLayer::BagActionMode::OpenSlots || buy == nullptr || !tapNode(buy->sprite()) ||
        !waitFor([&] { return messageOpen(); }, 3, "the purchase's question")) {
        return;
    }
    // Its main button buys; the bag builds itself again with the box open.
    closeMessage();
    waitFor(
        [&] {
            // The old pointer serves only for comparison. A bag at a different address shows that
            // the screen was built again after the purchase.
            const BagRootLayer* now = driver::Client::currentScreen<BagRootLayer>();
            return now != nullptr && now != bag;
        },
        10, "the bag built again");
    pause(1);
    // The back key is held back while a message is open, so that backToVillage() can record its
    // text before closing it.
    if (!messageOpen()) {
        client_->pressBack();
    }
    waitFor([] { return driver::Client::currentScreen<VillageRootLayer>() != nullptr; }, 10, "village");
}

}  // namespace sweep
