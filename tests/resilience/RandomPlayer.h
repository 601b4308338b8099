// A careless player: seeded taps (mostly on what can be tapped), drags (mostly on what scrolls), back keys,
// background and foreground, jumps of time and words typed into an open text field, on one account of the
// local server. It keeps the screens and popups it reached (ReachableScreens.h) and checks that every screen
// it stays on can be left: a screen that has held for a while is probed with the back key, which must change
// the scene or open the exit popup. A player who leaves through the exit popup starts the same install again.
// An answer comes some frames after its request, as on a slow network, and the same seed plays the same way
// on any machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "ReachableScreens.h"
#include "driver/Client.h"

namespace reach {

class RandomPlayer {
  public:
    // What the client's records differ in from the server's; empty when they agree.
    using AgreementCheck = std::function<std::string()>;

    // The agreement check runs before and after each restart of the client and at the end of the run, once
    // every request has been answered: in the village where the back key leads there, else where the client
    // stands, unless it is reading the server's records again (the start-up, an error on show).
    RandomPlayer(std::string account, uint64_t seed, std::string gate, std::filesystem::path files,
                 AgreementCheck agreement);
    ~RandomPlayer();
    RandomPlayer(const RandomPlayer&) = delete;
    RandomPlayer& operator=(const RandomPlayer&) = delete;

    // Plays `events` events; an empty result when nothing went wrong, else what did, with where it happened.
    std::string play(uint64_t events);

    const Reached& reached() const { return reached_; }
    int starts() const { return starts_; }
    // How often the agreement check ran, how often of those away from the village, and how often the client
    // could not be compared.
    int agreementChecks() const { return agreementChecks_; }
    int agreementChecksAway() const { return agreementChecksAway_; }
    int agreementChecksMissed() const { return agreementChecksMissed_; }
    // Where the client stood each time it could not be compared, and why, with how often.
    const std::map<std::string, int>& agreementChecksMissedAt() const { return missedAt_; }

  private:
    void start();
    int roll(int below);
    eng::Vec2 anywhere();
    eng::Vec2 inside(const eng::Rect& box);
    void advance(double seconds);
    void paceOtherThreads();
    void act();
    void tapSomething();
    void dragSomething();
    void typeIfAsked();
    void noteWhereNow();
    bool canLeave();
    bool inVillageAtRest() const;
    std::string whyNotComparable() const;
    // The agreement check, in the village when the back key takes it there; the failure text, or empty.
    std::string checkAgreement(const std::string& when);
    std::string failure(const std::string& what) const;

    std::string account_;
    uint64_t seed_;
    std::mt19937_64 random_;
    // Apart from the player's own choices, so that the waits of the network do not change them.
    std::mt19937_64 networkRandom_;
    int framesBeforeSending_ = -1;
    std::string gate_;
    std::filesystem::path files_;
    std::unique_ptr<driver::Client> client_;
    uint64_t event_ = 0;
    std::string where_;
    int heldFor_ = 0;
    std::set<std::string> popupsShown_;
    Reached reached_;
    // Each button tapped on each screen (by its place): how often, and whether the last tap left the screen.
    struct TappedButton {
        int taps = 0;
        bool left = false;
    };
    std::map<std::string, TappedButton> buttonsTapped_;
    int starts_ = 0;
    AgreementCheck agreement_;
    bool everyEvent_ = false;
    bool checkAfterStart_ = false;
    int agreementChecks_ = 0;
    int agreementChecksAway_ = 0;
    int agreementChecksMissed_ = 0;
    std::map<std::string, int> missedAt_;
    // The screens and popups met since the records last agreed, with the event of each, for a failure.
    std::string sinceAgreed_;
};

}  // namespace reach
