#include "RandomPlayer.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/scenes/SceneNo.h"
#include "application/NativeEntries.h"
#include "data/text/TextDictionary.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopPlatform.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/render/TextureCache.h"
#include "network/http/XBaseHttpClientFile.h"

namespace reach {
namespace {

// A screen that has held for this many events is probed.
constexpr int kProbeAfter = 400;
// A request waits up to this many frames before it goes out.
constexpr int kMostFramesBeforeSending = 12;
// How long a frame waits for an answer or a picture of another thread before it goes on without it.
constexpr auto kRealTimeForOtherThreads = std::chrono::seconds(30);

std::string className(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return readable;
}

const XBaseLayer* rootLayer() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (scene == nullptr || scene->children().empty()) {
        return nullptr;
    }
    return dynamic_cast<const XBaseLayer*>(scene->children().front().get());
}

// What the player is looking at: the root layer's class and scene number.
std::string whereNow() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (scene == nullptr || scene->children().empty()) {
        return "no scene";
    }
    const eng::Node& root = *scene->children().front();
    if (const auto* layer = dynamic_cast<const XBaseLayer*>(&root)) {
        return screenKey(className(typeid(root)), layer->sceneNo());
    }
    return className(typeid(root));
}

// Every root layer keeps its exit popup as a child, closed; what counts is whether it is open.
bool exitPopupShown() {
    const XBaseLayer* layer = rootLayer();
    return layer != nullptr && layer->isEndPopupOpen();
}

}  // namespace

RandomPlayer::RandomPlayer(std::string account, uint64_t seed, std::string gate, std::filesystem::path files,
                           AgreementCheck agreement)
    : account_(std::move(account)),
      seed_(seed),
      random_(seed),
      networkRandom_(~seed),
      gate_(std::move(gate)),
      files_(std::move(files)),
      agreement_(std::move(agreement)),
      everyEvent_(std::getenv("SOLVANE_RANDOM_AGREEMENT") != nullptr) {}

RandomPlayer::~RandomPlayer() {
    client_.reset();
    XBaseHttpClientFile::sharedHttpClientFile()->setHeld(false);
}

std::string RandomPlayer::play(uint64_t events) {
    start();
    for (event_ = 0; event_ < events; ++event_) {
        if (!client_->started()) {
            return failure("the client did not start: " + client_->error());
        }
        if (client_->host().quitRequested()) {
            // The player left through the exit popup: start again, as a player would.
            if (std::string disagreement = checkAgreement("before a restart"); !disagreement.empty()) {
                return disagreement;
            }
            start();
            checkAfterStart_ = true;
            continue;
        }
        act();
        // SOLVANE_RANDOM_AGREEMENT checks after every event that leaves the player in the village at rest, to
        // find the event where a difference began.
        if (everyEvent_ && inVillageAtRest()) {
            if (const std::string differences = agreement_(); !differences.empty()) {
                return failure("the client's records differ from the server's:\n" + differences +
                               "\nsince they last agreed the player met:" + sinceAgreed_);
            }
            sinceAgreed_.clear();
        }
        // After a restart the records are compared as soon as the client has read them and stands on a
        // screen of the game.
        if (checkAfterStart_ && whyNotComparable().empty()) {
            checkAfterStart_ = false;
            if (std::string disagreement = checkAgreement("after a restart"); !disagreement.empty()) {
                return disagreement;
            }
        }
        const std::string before = where_;
        noteWhereNow();
        if (where_ == before && ++heldFor_ >= kProbeAfter) {
            if (!canLeave()) {
                return failure("the screen cannot be left");
            }
            noteWhereNow();
            heldFor_ = 0;
        }
    }
    std::string disagreement = checkAgreement("at the end");
    client_.reset();
    return disagreement;
}

// In the village with no message open and every request answered: the client's records are its own
// reading of the server's plus what it applied itself, with nothing on its way.
bool RandomPlayer::inVillageAtRest() const {
    // The village's visit popups (events, notices) are messages too: the check waits until they are closed.
    auto* layer = const_cast<XBaseLayer*>(rootLayer());
    return layer != nullptr && layer->sceneNo() == Scene::Village && !layer->messages().isOpen() &&
           !layer->isEndPopupOpen() && whyNotComparable().empty();
}

// Why the client's records cannot be compared now, or empty when they can: a request on its way (the two
// sides meet once it is answered), a screen of the start-up (the client is reading the server's records
// again), or an error of the answer ladder on show (the client starts again from the server's records, and
// what it changed before the refused request is not kept).
std::string RandomPlayer::whyNotComparable() const {
    const XBaseHttpClientFile* http = XBaseHttpClientFile::sharedHttpClientFile();
    if (http->queuedTasks() > 0 || http->pendingAnswers() > 0) {
        return "requests on their way";
    }
    if (eng::Director::instance().isTransitionRunning()) {
        return "a fade";
    }
    auto* layer = const_cast<XBaseLayer*>(rootLayer());
    if (layer == nullptr) {
        return "no screen";
    }
    for (Scene startUp : {Scene::Logo, Scene::Intro, Scene::Loading, Scene::Login, Scene::CharacterSelect,
                          Scene::Update, Scene::Maintenance}) {
        if (layer->sceneNo() == startUp) {
            return "in the start-up";
        }
    }
    if (const Message* shown = layer->messages().current()) {
        for (const char* key : {"xbasenetwork_001", "xbasenetwork_003", "xbasenetwork_004"}) {
            if (shown->text == ex_pLocalLanguageDic->text(key)) {
                return "an error on show";
            }
        }
    }
    return {};
}

std::string RandomPlayer::checkAgreement(const std::string& when) {
    // The requests on their way are answered first; then the back key leads to the village, as it does from
    // every screen a while after its last request. A client that has closed is compared where it stands.
    for (int step = 0; step < 8 && !inVillageAtRest(); ++step) {
        const bool closed = client_->host().quitRequested();
        if (step > 0 && !closed) {
            client_->pressBack();
        }
        advance(1.5);
        if (exitPopupShown()) {
            client_->pressBack();
            advance(0.5);
        }
        if (closed && whyNotComparable().empty()) {
            break;
        }
    }
    // Away from the village the records are compared all the same once nothing is on its way: every screen
    // applies what it changes as it sends it.
    if (const std::string why = whyNotComparable(); !why.empty()) {
        ++agreementChecksMissed_;
        ++missedAt_[when + " on " + whereNow() + ": " + why];
        return {};
    }
    ++agreementChecks_;
    if (!inVillageAtRest()) {
        ++agreementChecksAway_;
    }
    const std::string differences = agreement_();
    if (differences.empty()) {
        sinceAgreed_.clear();
        return {};
    }
    return failure("the client's records differ from the server's " + when + ":\n" + differences +
                   "\nsince they last agreed the player met:" + sinceAgreed_);
}

void RandomPlayer::start() {
    ++starts_;
    client_.reset();
    client_ = std::make_unique<driver::Client>(driver::Options{.width = kWidth,
                                                               .height = kHeight,
                                                               .account = account_,
                                                               .gate = gate_,
                                                               .files = files_,
                                                               .beforeEachFrame = [this] { paceOtherThreads(); }});
    eng::Settings::shared().setBool("bIntro", true);
    where_.clear();
    popupsShown_.clear();
    noteWhereNow();
    heldFor_ = 0;
}

// A new screen, and each popup of the table that has just opened on it, counts once more.
// A fade between two screens is no screen of its own.
void RandomPlayer::noteWhereNow() {
    if (eng::Director::instance().isTransitionRunning()) {
        return;
    }
    const std::string now = whereNow();
    if (now != where_) {
        ++reached_[now];
        sinceAgreed_ += "\n  event " + std::to_string(event_) + ": " + now;
        where_ = now;
        heldFor_ = 0;
        popupsShown_.clear();
    }
    const XBaseLayer* layer = rootLayer();
    if (layer == nullptr) {
        return;
    }
    std::vector<driver::ScreenItem> items;
    bool itemsRead = false;
    for (const Row& row : table()) {
        if (!row.isPopup() || row.leftOut != nullptr || row.scene != layer->sceneNo()) {
            continue;
        }
        if (!itemsRead) {
            items = client_->screen();
            itemsRead = true;
        }
        if (!row.shows(items)) {
            popupsShown_.erase(row.name);
        } else if (popupsShown_.insert(row.name).second) {
            ++reached_[row.name];
            sinceAgreed_ += "\n  event " + std::to_string(event_) + ": " + row.name;
        }
    }
}

int RandomPlayer::roll(int below) {
    return std::uniform_int_distribution<int>(0, below - 1)(random_);
}

eng::Vec2 RandomPlayer::anywhere() {
    return {static_cast<float>(roll(kWidth)), static_cast<float>(roll(kHeight))};
}

eng::Vec2 RandomPlayer::inside(const eng::Rect& box) {
    const auto within = [&](float from, float length) {
        return from + length * static_cast<float>(roll(1000)) / 1000.0f;
    };
    return {within(box.minX(), box.size.width), within(box.minY(), box.size.height)};
}

void RandomPlayer::advance(double seconds) {
    for (; seconds > driver::kFrameSeconds / 2; seconds -= driver::kFrameSeconds) {
        client_->frame(std::min(seconds, driver::kFrameSeconds));
    }
}

// The other threads keep to the frames, so that a seed plays the same however fast the machine and the local
// server are. A request waits in the transport's queue for a seeded number of frames, as on a slow network,
// while the player goes on; then it goes out, and the next frame waits in real time until its answer is in.
// A picture loaded in the background is in by the next frame.
void RandomPlayer::paceOtherThreads() {
    XBaseHttpClientFile* http = XBaseHttpClientFile::sharedHttpClientFile();
    const auto limit = std::chrono::steady_clock::now() + kRealTimeForOtherThreads;
    const auto waitFor = [&](const std::function<bool()>& done) {
        while (!done() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };
    waitFor([] { return eng::TextureCache::shared().preloadsDecoding() == 0; });
    if (http->pendingAnswers() > 0) {
        waitFor([http] { return http->answersIn() >= http->pendingAnswers(); });
        return;
    }
    if (!http->isHeld()) {
        http->setHeld(true);
    }
    if (http->queuedTasks() == 0) {
        framesBeforeSending_ = -1;
        return;
    }
    if (framesBeforeSending_ < 0) {
        framesBeforeSending_ = std::uniform_int_distribution<int>(0, kMostFramesBeforeSending)(networkRandom_);
    }
    if (framesBeforeSending_-- == 0) {
        http->setHeld(false);  // the head goes out; the next one waits again
        http->setHeld(true);
    }
}

void RandomPlayer::act() {
    const int kind = roll(100);
    if (exitPopupShown() && roll(4) > 0) {
        // The exit question came from a stray back key: the player mostly stays, and now and then leaves.
        client_->pressBack();
    } else if (kind < 72) {
        tapSomething();
    } else if (kind < 82) {
        dragSomething();
    } else if (kind < 86) {
        client_->pressBack();
    } else if (kind < 90) {
        native::pause();
        advance(roll(120));
        native::resume();
    } else {
        advance(0.5 + roll(200) / 10.0);
    }
    advance(0.1);
    typeIfAsked();
}

// Mostly on what can be tapped, the topmost likeliest (a popup's buttons over the screen's); now and then
// anywhere. A curious player tries what keeps them on the screen (pages, rows, windows) before they leave
// again by the same way: a button that left the screen the last time is chosen less the more it was
// tapped. A screen with nothing to tap (a door, a loading bar) is as often waited on as tapped.
void RandomPlayer::tapSomething() {
    std::vector<TapTarget> targets = client_->tapTargets();
    std::erase_if(targets, [](const TapTarget& target) { return target.kind == TapTarget::Kind::Scroll; });
    if (targets.empty()) {
        if (roll(2) == 0) {
            advance(1);
        } else {
            client_->tap(anywhere());
        }
        return;
    }
    if (roll(100) < 14) {
        client_->tap(anywhere());
        return;
    }
    const size_t from = targets.size() > 12 && roll(3) > 0 ? targets.size() - 12 : 0;
    std::vector<std::string> keys;
    std::vector<double> weights;
    for (size_t index = from; index < targets.size(); ++index) {
        const eng::Rect& box = targets[index].box;
        // Whole cells of 8 pixels, so that a bobbing or sliding button stays one button.
        const auto cell = [](float value) { return std::to_string(static_cast<int>(value) / 8); };
        keys.push_back(where_ + " " + cell(box.midX()) + "," + cell(box.midY()));
        const auto known = buttonsTapped_.find(keys.back());
        const bool leaves = known != buttonsTapped_.end() && known->second.left;
        weights.push_back(leaves ? 1.0 / (1.0 + known->second.taps) : 1.0);
    }
    const size_t chosen = std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_);
    const eng::Rect& box = targets[from + chosen].box;
    const XBaseLayer* before = rootLayer();
    client_->tap({box.midX(), box.midY()});
    TappedButton& tapped = buttonsTapped_[keys[chosen]];
    ++tapped.taps;
    tapped.left = before != nullptr && (rootLayer() != before || before->isSceneChanging());
}

// Mostly from a point of a view that scrolls.
void RandomPlayer::dragSomething() {
    std::vector<TapTarget> targets = client_->tapTargets();
    std::erase_if(targets, [](const TapTarget& target) { return target.kind != TapTarget::Kind::Scroll; });
    const eng::Vec2 from = targets.empty() || roll(4) == 0
                               ? anywhere()
                               : inside(targets[static_cast<size_t>(roll(static_cast<int>(targets.size())))].box);
    client_->drag(from, anywhere(), 0.05 + roll(30) / 100.0);
}

// An open text field is typed into: a name, or one that is empty, too long, spaced or not Latin.
void RandomPlayer::typeIfAsked() {
    static constexpr const char* kWords[] = {"Mira", "Tobin", "", "Wanderer12345678", "미라", "a b"};
    if (client_->platform().isTextInputOpen()) {
        client_->type(kWords[roll(static_cast<int>(std::size(kWords)))]);
    }
}

// The back key (after the message or popup in front) leads somewhere: another scene or the exit popup.
bool RandomPlayer::canLeave() {
    const std::string before = whereNow();
    for (int press = 0; press < 6; ++press) {
        client_->pressBack();
        advance(1.5);
        if (whereNow() != before || exitPopupShown() || client_->host().quitRequested()) {
            if (exitPopupShown()) {
                client_->pressBack();
                advance(1);
            }
            return true;
        }
    }
    // A screen that waits for the server or a timer may hold for a while, then must move on by itself.
    advance(60);
    return whereNow() != before;
}

std::string RandomPlayer::failure(const std::string& what) const {
    return what + " on " + whereNow() + " after event " + std::to_string(event_) + " of account " + account_ +
           " (SOLVANE_RANDOM_SEED=" + std::to_string(seed_) + ")\n" +
           (client_ ? client_->describeScreen() : std::string());
}

}  // namespace reach
