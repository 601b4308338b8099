// The replay of a battle script, apart from its drawing: the cursor over turns and actions, the order of an
// action's phases (prev, main and after effects), the sequences of the action kinds, what waits for what,
// and the hit points and morale that the effects change. The battle scene is its stage: the playback tells
// the stage what to show and the stage reports back when a shown thing has ended.
//
// Decided where the script leaves it open: an effect that nothing shows, an action without effects and a
// turn without actions finish at once; no effect is shown twice; and an action that stops making progress
// for kStallSeconds is finished, so that no script makes playback wait for ever.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/CombatTables.h"
#include "network/commands/CombatScript.h"

struct EffectTemplate;

namespace combat {

// A combatant by its side and its place in its side's list.
struct Fighter {
    bool isFriend = true;
    int slot = 0;
    bool operator==(const Fighter&) const = default;
    int number() const { return isFriend ? slot : kEnemyBase + slot; }
};

// The look of one combatant's attack of one kind: whether it moves, how its hits land, and the sections of
// its ready, attack and shot nodes.
struct CombatEffectData {
    bool movesToTarget = false;
    bool staggeredHits = false;
    bool singleAreaHit = false;
    std::string ready1, ready2, attack1, attack2, shot, hitSound;
};
// From an effect row; a missing row moves nothing and names sections that no file has.
CombatEffectData combatEffectData(const EffectTemplate* row);

// The animation nodes of an attack: the actor's ready node, and per opponent slot an attack and a shot node,
// each of the normal or the special attack.
enum class NodeKind { Ready, Attack, Shot };
struct NodeKey {
    NodeKind kind = NodeKind::Ready;
    Fighter actor;
    int target = -1;  // the opponent's slot; -1 for a ready node
    bool special = false;
    bool operator==(const NodeKey&) const = default;
};

enum class CommonNode { Critical, Special, SpecialSecond, Counter };

// Handed with every display that reports its end; stale ones (of an action already finished) are ignored.
struct Ticket {
    uint32_t action = 0;
    int list = 0;  // 0 prev, 1 main, 2 after, 3 an entrance
    size_t index = 0;
};

class CombatStage {
  public:
    virtual ~CombatStage() = default;
    virtual void after(double seconds, std::function<void()> call) = 0;
    // The still sprite shown and the breathing copy hidden, and back.
    virtual void showStill(Fighter fighter) = 0;
    virtual void showBreathing(Fighter fighter) = 0;
    virtual void playNode(const NodeKey& node, const std::string& section) = 0;
    virtual void hideNode(const NodeKey& node) = 0;
    virtual void playCommon(CommonNode node, Fighter at) = 0;
    virtual void playSound(const std::string& name) = 0;
    virtual void setDarkening(bool on) = 0;
    // The white flash of an attacker that stays in place, and the moving attack, which reports its arrival
    // with CombatPlayback::attackArrived.
    virtual void flashInPlace(Fighter actor) = 0;
    virtual void moveToTarget(Fighter actor, Fighter target) = 0;
    // Effects. Those given a ticket report their end with CombatPlayback::effectEnded; a hit of form None
    // shows its number and bar only.
    virtual void showHit(Fighter target, HitForm form, int32_t amount, float hpPercent, bool actorIsFriend,
                         Ticket ticket) = 0;
    virtual void showPoison(Fighter target, int32_t amount, float hpPercent, Ticket ticket) = 0;
    virtual void showHeal(Fighter target, float hpPercent, Ticket ticket) = 0;
    virtual void showBuff(Fighter target, size_t buff, Ticket ticket) = 0;
    virtual void showState(Fighter target, size_t icon, bool on) = 0;
    virtual void moraleChanged(Fighter fighter) = 0;
    virtual void hideFallen(Fighter fighter) = 0;
    // A hidden combatant comes onto the field at a position.
    virtual void enter(Fighter fighter, int32_t position, Ticket ticket) = 0;
    // Skipping: every combatant and node of the field hidden.
    virtual void clearField() = 0;
    virtual void battleEnded() = 0;
};

class CombatPlayback {
  public:
    static constexpr double kStepDelay = 0.01;
    static constexpr double kStaggerDelay = 0.3;
    static constexpr double kBuffDelay = 0.5;
    static constexpr double kStallSeconds = 12;

    using Looks = std::array<std::array<CombatEffectData, kSideSize>, 2>;  // [enemy side][slot]

    // The script must outlive the playback. A side holds at most six combatants; positions outside the
    // grid take the first free place of their side.
    CombatPlayback(const xCombatData& script, CombatStage& stage, Looks normal, Looks special);

    int count(bool isFriend) const { return count_[side(isFriend)]; }
    // The combatant an action or effect names, none for a number out of range.
    std::optional<Fighter> fighterOf(int32_t number) const;
    const xCombatantData& combatant(Fighter fighter) const;
    int64_t hp(Fighter fighter) const { return hp_[side(fighter)][fighter.slot]; }
    int32_t morale(Fighter fighter) const { return morale_[side(fighter)][fighter.slot]; }
    int32_t position(Fighter fighter) const { return position_[side(fighter)][fighter.slot]; }
    // The HP copy as a share of the maximum, 0 to 100.
    float hpPercent(Fighter fighter) const;
    bool hasFallen(Fighter fighter) const { return fallen_[side(fighter)][fighter.slot]; }

    bool isHalted() const { return halted_; }
    bool isFinished() const { return finished_; }
    bool isPlaying() const { return !halted_ && !finished_; }
    size_t turnIndex() const { return turn_; }
    size_t actionIndex() const { return action_; }

    // The intro has ended: the first action of the first turn begins.
    void start();
    // Playback stops where it is, the field is cleared and the battle ends.
    void skip();

    void effectEnded(const Ticket& ticket);
    void sectionEnded(const NodeKey& node, std::string_view section);
    void attackArrived();

  private:
    enum class Plan { Immediate, All, OwnSide, OnTarget };
    enum class Step { Ready1, Ready2, Attack1 };
    struct Expected {
        NodeKey node;
        std::string section;
        Step step;
    };

    static int side(bool isFriend) { return isFriend ? 0 : 1; }
    static int side(Fighter fighter) { return side(fighter.isFriend); }
    const xActionData* current() const;
    const std::vector<xEffectData>& list(int which) const;
    const CombatEffectData& look(Fighter actor, bool special) const;
    bool isSpecialKind() const { return kind_ == kActionSpecial || kind_ == kActionSpecialSecond; }
    bool onActorSide(Fighter fighter) const { return fighter.isFriend == actorIsFriend_; }
    bool live(uint32_t serial) const { return serial == serial_ && !completed_ && !finished_; }

    void skipEmptyTurns();
    void startPhase(bool fresh);
    void prepare();
    void showPrev();
    void showAfter();
    void startMain();
    void startNormalSequence();
    void startSpecialSequence();
    void onReady1();
    void startAttackNodes();
    void playAttack(Fighter target);
    void showPlanned(Plan plan, std::optional<Fighter> onTarget = std::nullopt);
    void showMainEffect(size_t index, int& buffsDelayed);
    void showBuffLater(int list, size_t index, Fighter target, size_t buff, int& delayed);
    void deathCheck();
    void entrance();
    void finish(int list, size_t index);
    void completeAction();
    void forceComplete();
    void restoreBreathing();
    void armWatchdog();
    void endBattle();
    void changeHp(Fighter fighter, int64_t delta);

    const xCombatData& script_;
    CombatStage& stage_;
    Looks normal_;
    Looks special_;
    std::array<int, 2> count_{};
    std::array<std::array<int64_t, kSideSize>, 2> hp_{};
    std::array<std::array<int32_t, kSideSize>, 2> morale_{};
    std::array<std::array<int32_t, kSideSize>, 2> position_{};
    std::array<std::array<bool, kSideSize>, 2> fallen_{};

    bool halted_ = true;
    bool finished_ = false;
    bool ended_ = false;
    size_t turn_ = 0;
    size_t action_ = 0;
    // The action under the cursor.
    uint32_t serial_ = 0;
    bool completed_ = true;
    bool mainStarted_ = false;
    int32_t kind_ = 0;
    bool actorIsFriend_ = true;
    std::optional<Fighter> actor_;
    std::optional<Fighter> target_;
    std::array<std::vector<bool>, 3> done_;
    std::array<size_t, 3> doneCount_{};
    std::vector<Plan> plan_;
    std::vector<bool> shown_;
    std::vector<Expected> expected_;
    bool awaitingArrival_ = false;
    int pendingEntrances_ = 0;
    uint64_t progress_ = 0;
};

}  // namespace combat
