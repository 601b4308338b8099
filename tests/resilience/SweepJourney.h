// One journey of a new player from a fresh install: the start-up to character creation, the village's first
// quest accepted, its stage won on the dungeon map, the quest reported, a bag box bought, the welcome rubies taken
// from the mail box, a ruby purchase, a move of the main hero in the formation and a friend request to a player
// found by the friend search. It runs through the real client (driver) against a real local server, and it is
// written to be driven through failures: each step looks at where the player is, and whatever a failure left on screen
// (an error message, the restart through the start-up, a screen left half-way) is followed back to the village, where
// the next step is chosen from what the player has.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver/Client.h"
#include "localserver/LocalServer.h"

class VillageRootLayer;

namespace sweep {

// What the server keeps of the player, as far as the journey can credit it.
struct SavedPlayer {
    bool hasCharacter = false;
    std::string nickname;
    std::int64_t gold = 0;
    std::int64_t rubies = 0;
    std::int64_t level = 0;
    std::int64_t clearedStage = 0;
    std::int64_t mailWaiting = 0;                 // "dlc"
    std::int64_t openSlots = 0;                   // "osc", the bag's open boxes
    std::vector<std::string> mailbox;             // the waiting entries' item codes
    std::map<std::int64_t, std::int64_t> items;   // template number -> pieces
    std::map<std::int64_t, std::int64_t> quests;  // quest number -> state
    std::vector<std::string> heroes;              // "level:experience:position" of each hero

    bool operator==(const SavedPlayer&) const = default;
    std::string describe() const;
};

class SweepJourney {
  public:
    static constexpr const char* kAccount = "sweeper";

    // Both sides' files live in the folder. From a snapshot that keep() left, the server starts with its saves
    // and the client with its install, as a player who comes back to the game.
    explicit SweepJourney(const std::filesystem::path& folder, const std::filesystem::path& snapshot = {});
    ~SweepJourney();

    server::GameServer& game() { return server_->game(); }
    driver::Client& client() { return *client_; }

    // Starts the client on the journey's install; above 0, no transfer waits longer than this many seconds for
    // its answer.
    bool start(int answerLimitSeconds = 0);
    // Plays the journey to its end, following every failure back to the village; false (with why in
    // failure()) when the player could not get back or the journey did not end within its rounds. atRest is
    // called in the village at rest before each step.
    bool play(const std::function<void()>& atRest = {});
    // Copies both sides' files as they are into this folder (the player at rest, nothing on the wire).
    void keep(const std::filesystem::path& snapshot) const;
    // Brings the player back to the village at rest from wherever a failure left them.
    bool backToVillage(double limitSeconds = 240);

    SavedPlayer saved();
    const std::string& failure() const { return failure_; }
    // The texts of the messages the journey met and closed, in order (the creation screen's questions aside),
    // and of those among them that reported a failed answer.
    const std::vector<std::string>& messagesSeen() const { return messagesSeen_; }
    const std::vector<std::string>& errorsSeen() const { return errorsSeen_; }
    std::string memberId() const;

  private:
    enum class Step {
        AcceptQuest,
        WinStage,
        ReportQuest,
        OpenBagSlot,
        TakeMail,
        BuyRubies,
        SaveFormation,
        MeetFriends,
        Done
    };
    Step nextStep() const;

    // The steps; each returns when its work is done or when something it did not expect is on screen.
    void acceptQuest();
    void winStage();
    // Waits for the quest popup, presses its main button and wins the stage it leads to.
    void goFromQuestPopup(VillageRootLayer& village);
    void winStageOnMap();
    void reportQuest();
    void takeMail();
    void saveFormation();
    // Buys the bag's first locked box, which the bag opens on.
    void openBagSlot();
    // Buys the ruby shop's first product from the village's status frame.
    void buyRubies();
    // From the village's friend icon: the friend list, the search's candidates, a search by nickname and a
    // request to the player found.
    void meetFriends();
    void createCharacter();

    // Closes the open message with its first button; false when none is open.
    bool closeMessage();
    bool messageOpen() const;
    bool showsLabel(const std::string& text) const;
    bool tapNode(const eng::Node* node);
    // Frames until the condition holds or a message opens; false if the condition does not hold.
    bool waitFor(const std::function<bool()>& condition, double seconds, const char* what);
    bool fail(std::string why);
    // Runs frames for this much game time, not counting frames that wait for an answer; returns the time counted.
    double pause(double seconds);
    // With SOLVANE_SWEEP_TRACE set, what the journey meets and does goes to the error stream.
    void trace(const std::string& what) const;

    std::filesystem::path folder_;
    std::unique_ptr<server::LocalServer> server_;
    std::unique_ptr<driver::Client> client_;
    std::string failure_;
    std::vector<std::string> messagesSeen_;
    std::vector<std::string> errorsSeen_;
    bool tracing_ = false;
};

}  // namespace sweep
