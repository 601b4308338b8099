// Random play: seeded taps (mostly on what the screen shows), drags, back keys, background and
// foreground, jumps of time and words typed into an open text field, on both starting accounts. Nothing may crash or
// leak (the check build's sanitizers), and every screen the run reaches must be one the player can leave: a screen that
// has held for a while is probed with the back key, which must change the scene or open the exit popup. A player who
// leaves through the exit popup starts the same install again, and an answer on the wire takes real time
// to come, as it does for a player's taps.
//
// Each account plays two runs of 5,000 events (20,000 in all), the second with the next seed.
// SOLVANE_RANDOM_SEED and SOLVANE_RANDOM_EVENTS (events per run) set them; a failure prints the run's seed.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Common/XBaseLayer.h"
#include "application/NativeEntries.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopPlatform.h"
#include "desktop/JavaStandIn.h"
#include "driver/Client.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "localserver/LocalServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingAccounts.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/TestFiles.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
// A screen that has held for this many events is probed.
constexpr int kProbeAfter = 400;

uint64_t settingFromEnvironment(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

// What the player is looking at: the root layer's class and scene number, and whether a fade runs.
std::string whereNow() {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = director.runningScene();
    if (scene == nullptr || scene->children().empty()) {
        return "no scene";
    }
    const eng::Node& root = *scene->children().front();
    std::string where = typeid(root).name();
    if (const auto* layer = dynamic_cast<const XBaseLayer*>(&root)) {
        where += " scene " + std::to_string(sceneNumber(layer->sceneNo()));
    }
    return where;
}

// Every root layer keeps its exit popup as a child, closed; what counts is whether it is open.
bool exitPopupShown() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (scene == nullptr || scene->children().empty()) {
        return false;
    }
    const auto* layer = dynamic_cast<const XBaseLayer*>(scene->children().front().get());
    return layer != nullptr && layer->isEndPopupOpen();
}

class RandomPlayer {
  public:
    RandomPlayer(std::string account, uint64_t seed, std::string gate, std::filesystem::path files)
        : account_(std::move(account)), seed_(seed), random_(seed), gate_(std::move(gate)), files_(std::move(files)) {}

    // Plays `events` events; an empty result when nothing went wrong, else what did, with where it happened.
    std::string play(uint64_t events) {
        start();
        for (event_ = 0; event_ < events; ++event_) {
            if (!client_->started()) {
                return failure("the client did not start: " + client_->error());
            }
            if (client_->host().quitRequested()) {
                // The player left through the exit popup: start again, as a player would.
                start();
                continue;
            }
            act();
            const std::string now = whereNow();
            if (now != where_) {
                visited_.insert(now);
                where_ = now;
                heldFor_ = 0;
            } else if (++heldFor_ >= kProbeAfter) {
                if (!canLeave()) {
                    return failure("the screen cannot be left");
                }
                heldFor_ = 0;
            }
        }
        client_.reset();
        return {};
    }

    const std::set<std::string>& visited() const { return visited_; }
    int starts() const { return starts_; }

  private:
    void start() {
        ++starts_;
        client_.reset();
        client_ = std::make_unique<driver::Client>(
            driver::Options{.width = kWidth, .height = kHeight, .account = account_, .gate = gate_, .files = files_});
        eng::Settings::shared().setBool("bIntro", true);
        where_ = whereNow();
        heldFor_ = 0;
    }

    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    eng::Vec2 anywhere() { return {static_cast<float>(roll(kWidth)), static_cast<float>(roll(kHeight))}; }

    // Game time; a frame with an answer on the wire also lets a little real time pass, so that the local
    // server's answers come while the player goes on.
    void advance(double seconds) {
        const XBaseHttpClientFile* http = XBaseHttpClientFile::sharedHttpClientFile();
        for (; seconds > driver::kFrameSeconds / 2; seconds -= driver::kFrameSeconds) {
            const bool onTheWire = http->pendingAnswers() > 0;
            client_->frame(std::min(seconds, driver::kFrameSeconds));
            if (onTheWire) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    void act() {
        const int kind = roll(100);
        if (kind < 62) {
            // Mostly what the player sees: the topmost things are the likeliest to be tapped.
            const std::vector<driver::ScreenItem> items = client_->screen();
            if (!items.empty()) {
                const size_t from = items.size() > 12 && roll(3) > 0 ? items.size() - 12 : 0;
                const eng::Rect& box =
                    items[from + static_cast<size_t>(roll(static_cast<int>(items.size() - from)))].box;
                client_->tap({box.midX(), box.midY()});
            } else {
                client_->tap(anywhere());
            }
        } else if (kind < 72) {
            client_->tap(anywhere());
        } else if (kind < 82) {
            client_->drag(anywhere(), anywhere(), 0.05 + roll(30) / 100.0);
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

    // An open text field is typed into: a name, or one that is empty, too long, spaced or not Latin.
    void typeIfAsked() {
        static constexpr const char* kWords[] = {"Mira", "Tobin", "", "Wanderer12345678", "미라", "a b"};
        if (client_->platform().isTextInputOpen()) {
            client_->type(kWords[roll(static_cast<int>(std::size(kWords)))]);
        }
    }

    // The back key (after the message or popup in front) leads somewhere: another scene or the exit popup.
    bool canLeave() {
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

    std::string failure(const std::string& what) const {
        return what + " on " + whereNow() + " after event " + std::to_string(event_) + " of account " + account_ +
               " (SOLVANE_RANDOM_SEED=" + std::to_string(seed_) + ")\n" +
               (client_ ? client_->describeScreen() : std::string());
    }

    std::string account_;
    uint64_t seed_;
    std::mt19937_64 random_;
    std::string gate_;
    std::filesystem::path files_;
    std::unique_ptr<driver::Client> client_;
    uint64_t event_ = 0;
    std::string where_;
    int heldFor_ = 0;
    std::set<std::string> visited_;
    int starts_ = 0;
};

using Run = std::tuple<const char*, int>;

class ResilienceRandomPlay : public ::testing::TestWithParam<Run> {
  protected:
    void SetUp() override {
        server::ServerOptions options;
        options.dataDirectory = (folder_ / "server").string();
        options.contentDirectory = SOLVANE_DEFAULT_CONTENT_DIR;
        options.testControls = true;
        server_ = std::make_unique<server::LocalServer>(options);
        ASSERT_GT(server_->bind(0), 0);
        server_->start();
    }
    void TearDown() override {
        server_->stop();
        server_.reset();
    }

    eng::test::TestDirectory folder_;
    std::unique_ptr<server::LocalServer> server_;
};

TEST_P(ResilienceRandomPlay, NothingCrashesAndEveryScreenCanBeLeft) {
    const auto [account, run] = GetParam();
    const uint64_t seed = settingFromEnvironment("SOLVANE_RANDOM_SEED", 20261228) + static_cast<uint64_t>(run);
    const uint64_t events = settingFromEnvironment("SOLVANE_RANDOM_EVENTS", 5000);
    // Said first, so that a crash, which ends the program before any failure text, still names its seed.
    std::printf("account %s, SOLVANE_RANDOM_SEED=%llu\n", account, static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    const bool veteran = std::string_view(account) == server::kVeteranMemberId;
    if (veteran) {
        // The desktop's stand-in signs an account in under a member id of its own, so the veteran's
        // starting player is stored under that id.
        server::GameServer& game = server_->game();
        const std::int64_t now = game.clock().now();
        auto stored = server::startingPlayer(std::string(server::kVeteranMemberId), game.players().nextUserNo(), now,
                                             game.nextResetAfter(now));
        stored->memberId = JavaStandIn::memberId(account);
        ASSERT_NE(game.players().create(std::move(stored)), nullptr);
    }
    RandomPlayer player(account, seed, server_->address(), folder_ / "files");
    const std::string failure = player.play(events);
    EXPECT_EQ(failure, "");
    std::string screens;
    const std::string creation = " scene " + std::to_string(sceneNumber(Scene::CharacterSelect));
    for (const std::string& where : player.visited()) {
        screens += "\n  " + where;
        // The veteran has a character and is never asked to make one.
        EXPECT_FALSE(veteran && where.ends_with(creation)) << where;
    }
    std::printf("%llu events, %d starts, screens reached:%s\n", static_cast<unsigned long long>(events),
                player.starts(), screens.c_str());
}

// The server's two kinds of account: a new member, who still has to create a character, and the veteran, who
// starts in the village.
INSTANTIATE_TEST_SUITE_P(Accounts, ResilienceRandomPlay,
                         ::testing::Combine(::testing::Values("newcomer", "veteran"), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<Run>& run) {
                             return std::string(std::get<0>(run.param)) + "_" + std::to_string(std::get<1>(run.param));
                         });

}  // namespace
