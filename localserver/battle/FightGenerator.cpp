/*
 * Plays a fight to its end and writes it down as a JSON script of turns. generate builds a Battle,
 * which copies each fighter into a Live record, and runs it; when a forced outcome is missed, it
 * builds a new Battle with other attack boosts. run walks the turn order, act lets one fighter
 * strike, and action appends to the array turn_ points at, so the script's order is the order in
 * which the state changed. Attempts share one Draws, so adding or dropping a roll anywhere shifts
 * the results after it.
 */
#include "localserver/battle/FightGenerator.h"

#include <algorithm>
#include <cmath>

namespace server::fight {
namespace {

// These go into the second number of an effect, next to the target's id and a value.
constexpr std::int32_t kHit = 0;
constexpr std::int32_t kStateOn = 1;
constexpr std::int32_t kStateOff = 2;
constexpr std::int32_t kSetMorale = 3;
constexpr std::int32_t kPoison = 10;
constexpr std::int32_t kBuffAttackUp = 70;
constexpr std::int32_t kStatePoison = 0x1;
constexpr std::int32_t kStateSpecialReady = 0x8000000;

// Kinds of action, written under "y".
constexpr std::int32_t kNormal = 0;
constexpr std::int32_t kSpecial = 1;
constexpr std::int32_t kCounter = 2;
constexpr std::int32_t kDeath = 5;
constexpr std::int32_t kEntrance = 6;

// The form of a hit goes above bit 20 of its value. A plain hit also carries form 0 and differs
// from a miss only by its amount, which is then at least 1.
constexpr std::int32_t kFormMiss = 0, kFormCritical = 1, kFormBlock = 2, kFormCriticalBlock = 3;
// The largest number 20 bits hold, 1048575; anything greater would spill into the form that
// packEffect puts above it.
constexpr std::int32_t kMaxAmount = 0xFFFFF;
constexpr std::int32_t kFullMorale = 100;

struct Live {
    Fighter fighter;
    std::int32_t id = 0;  // slot, enemies 10 + slot
    bool friendSide = true;
    // May sink below zero after a hit; fighter.hp stays the full value that share and the poison
    // tick reckon with.
    std::int64_t hp = 0;
    std::int32_t morale = 0;
    // Poison ticks still to come, one at each of the fighter's own actions.
    int poison = 0;
    // Set by buryFallen alone, so between a hit and the burial a fighter can have no hp left and
    // not yet be dead.
    bool dead = false;
    bool shown = true;  // false while hidden at position 9
};

class Battle {
  public:
    Battle(const Setup& setup, double friendBoost, double enemyBoost, Draws& draws)
        : setup_(setup), draws_(draws), friendBoost_(friendBoost), enemyBoost_(enemyBoost) {
        // Fighters past the sixth are left out, so friends have the ids 0 to 5 and enemies 10 to
        // 15, and the two never clash.
        for (size_t i = 0; i < setup.friends.size() && i < kMaxFighters; ++i) {
            add(setup.friends[i], static_cast<std::int32_t>(i), true);
        }
        for (size_t i = 0; i < setup.enemies.size() && i < kMaxFighters; ++i) {
            add(setup.enemies[i], 10 + static_cast<std::int32_t>(i), false);
        }
    }

    JsonPtr run(bool& won) {
        JsonPtr turns(cJSON_CreateArray());
        for (int turn = 0; turn < setup_.maxTurns && !over(); ++turn) {
            turn_ = cJSON_CreateArray();
            // Hidden fighters enter at the start of the second turn, before anyone acts in it.
            if (turn == 1) {
                enterHidden();
            }
            for (size_t k = 0; k < order_.size() && !over(); ++k) {
                // References and pointers into fighters_ hold during the run because the vector
                // grows only in the constructor.
                Live& actor = fighters_[order_[k]];
                if (!actor.dead && actor.shown) {
                    act(actor);
                }
            }
            // A turn without an action ends the fight. Its array does not belong to turns yet, so
            // it is deleted here.
            if (cJSON_GetArraySize(turn_) == 0) {
                cJSON_Delete(turn_);
                break;
            }
            cJSON* entry = cJSON_CreateObject();
            cJSON_AddItemToObject(entry, "a", turn_);
            cJSON_AddItemToArray(turns.get(), entry);
        }
        // Felling all enemies wins. When both sides still stand, the greater share of remaining hp
        // wins: 150 of 300 (0.5) beats 90 of 200 (0.45), and equal shares count as a loss.
        won = sideAlive(false) == 0 || (sideAlive(true) > 0 && share(true) > share(false));
        return turns;
    }

    cJSON* side(bool friends) const {
        cJSON* list = cJSON_CreateArray();
        for (const Live& live : fighters_) {
            if (live.friendSide != friends) {
                continue;
            }
            cJSON* item = cJSON_CreateObject();
            setInt(item, "c", live.fighter.character);
            setInt(item, "p", live.fighter.position);
            // Both texts carry the full hp, since the fight lowers live.hp and leaves fighter.hp
            // alone; the list can therefore be written after run.
            setText(item, "ch", std::to_string(live.fighter.hp));
            setText(item, "mh", std::to_string(live.fighter.hp));
            setInt(item, "r", live.fighter.morale);
            setInt(item, "l", live.fighter.level);
            setInt(item, "pn", 0);
            setInt(item, "pl", 0);
            setInt(item, "pb", 0);
            cJSON_AddItemToArray(list, item);
        }
        return list;
    }

  private:
    void add(const Fighter& fighter, std::int32_t id, bool friendSide) {
        Live live;
        live.fighter = fighter;
        // At least 1 hp, so nobody starts the fight already fallen and the maximum in share is
        // above zero.
        live.fighter.hp = std::max<std::int64_t>(fighter.hp, 1);
        live.fighter.position = std::clamp(fighter.position, 0, kHiddenPosition);
        live.id = id;
        live.friendSide = friendSide;
        live.hp = live.fighter.hp;
        live.morale = std::clamp(fighter.morale, 0, kFullMorale);
        live.shown = live.fighter.position != kHiddenPosition;
        fighters_.push_back(live);
        // Friends and enemies take turns, each side in its list order.
        order_.clear();
        std::vector<size_t> f, e;
        for (size_t i = 0; i < fighters_.size(); ++i) {
            (fighters_[i].friendSide ? f : e).push_back(i);
        }
        // The longer side's surplus comes at the end: friends at indices 0, 1, 2 and one enemy at
        // 3 give the order 0, 3, 1, 2.
        for (size_t i = 0; i < std::max(f.size(), e.size()); ++i) {
            if (i < f.size())
                order_.push_back(f[i]);
            if (i < e.size())
                order_.push_back(e[i]);
        }
    }

    int sideAlive(bool friends) const {
        return static_cast<int>(std::count_if(fighters_.begin(), fighters_.end(),
                                              [&](const Live& l) { return l.friendSide == friends && !l.dead; }));
    }
    bool over() const { return sideAlive(true) == 0 || sideAlive(false) == 0; }
    double share(bool friends) const {
        double hp = 0, max = 0;
        for (const Live& l : fighters_) {
            if (l.friendSide == friends) {
                // Damage beyond the last hit point counts as zero and does not eat into the share
                // of the others.
                hp += static_cast<double>(std::max<std::int64_t>(l.hp, 0));
                max += static_cast<double>(l.fighter.hp);
            }
        }
        return max > 0 ? hp / max : 0;
    }
    // Callers count on a result from 0 to below - 1: act uses it as an index into its targets.
    int roll(int below) { return static_cast<int>(draws_.below(static_cast<std::uint64_t>(below))); }

    static cJSON* effect(std::int32_t target, std::int32_t type, std::int32_t value) {
        cJSON* list = cJSON_CreateArray();
        cJSON_AddItemToArray(list, integerItem(target));
        cJSON_AddItemToArray(list, integerItem(type));
        cJSON_AddItemToArray(list, integerItem(value));
        return list;
    }
    // Needs turn_ to point at the running turn's array. That array owns the new item; the returned
    // pointer is for adding further keys.
    cJSON* action(std::int32_t actor, std::int32_t target, std::int32_t kind) {
        cJSON* item = cJSON_CreateObject();
        setInt(item, "a", actor);
        setInt(item, "t", target);
        setInt(item, "y", kind);
        cJSON_AddItemToArray(turn_, item);
        return item;
    }
    // Makes the array on first use, so "p" appears only in actions with a poison tick, and a
    // second caller appends to the same array.
    static cJSON* list(cJSON* action, const char* key) {
        cJSON* found = cJSON_GetObjectItemCaseSensitive(action, key);
        return found != nullptr ? found : cJSON_AddArrayToObject(action, key);
    }

    // Gives each hidden fighter the lowest position no shown fighter of its side holds, the fallen
    // included. With 0, 1 and 3 taken, two newcomers get 2 and 4: the first is marked as shown
    // before the second looks.
    void enterHidden() {
        for (Live& live : fighters_) {
            if (live.shown) {
                continue;
            }
            std::int32_t free = 0;
            while (free < kHiddenPosition && std::any_of(fighters_.begin(), fighters_.end(), [&](const Live& l) {
                       return l.friendSide == live.friendSide && l.shown && l.fighter.position == free;
                   })) {
                ++free;
            }
            if (free == kHiddenPosition) {
                continue;
            }
            cJSON* entrance = action(live.id, -1, kEntrance);
            setInt(entrance, "epos", free);
            live.fighter.position = free;
            live.shown = true;
        }
    }

    std::vector<Live*> opponents(const Live& actor) {
        std::vector<Live*> found;
        for (Live& l : fighters_) {
            if (l.friendSide != actor.friendSide && !l.dead && l.shown) {
                found.push_back(&l);
            }
        }
        return found;
    }

    // Defence is taken off after all factors. Attack 100, boost and rate 1, a roll of 500 (spread
    // 1.0) and defence 30 give 100 - 10 = 90; a block's factor 0.5 gives 50 - 10 = 40. The spread
    // runs from 0.85 to just under 1.15, and a hit that lands costs at least 1.
    std::int64_t damage(const Live& actor, const Live& target, double rate) {
        const double boost = actor.friendSide ? friendBoost_ : enemyBoost_;
        const double spread = 0.85 + 0.3 * static_cast<double>(roll(1000)) / 1000.0;
        const double raw = actor.fighter.attack * boost * rate * spread - target.fighter.defence / 3.0;
        return std::clamp<std::int64_t>(std::llround(raw), 1, kMaxAmount);
    }

    // One hit on a target: its form, its effect in the list, the target's loss.
    void hit(Live& actor, Live& target, cJSON* effects, double rate) {
        // Of a hundred draws 8 miss, 10 are blocked, 10 are critical, 3 are both, and the other 69
        // are plain hits. A miss skips damage and so draws no spread.
        const int draw = roll(100);
        std::int32_t form = kFormMiss;
        double factor = 1.0;
        if (draw < 8) {
            factor = 0;
        } else if (draw < 18) {
            form = kFormBlock, factor = 0.5;
        } else if (draw < 28) {
            form = kFormCritical, factor = 1.5;
        } else if (draw < 31) {
            form = kFormCriticalBlock, factor = 0.75;
        }
        const std::int64_t amount = factor == 0 ? 0 : damage(actor, target, rate * factor);
        cJSON_AddItemToArray(effects, effect(target.id, kHit, packEffect(form, amount)));
        // Nobody is buried here: the caller does that once the action holds all its effects, so a
        // death follows the blow that caused it.
        target.hp -= amount;
    }

    // Writes the new morale each time, but the ready state only when the full mark is crossed: 80
    // + 34 is capped at 100 and switches the state on, and a further rise from 100 writes the
    // morale alone.
    void setMorale(Live& live, std::int32_t morale, cJSON* after) {
        const bool wasReady = live.morale >= kFullMorale;
        live.morale = std::clamp(morale, 0, kFullMorale);
        cJSON_AddItemToArray(after, effect(live.id, kSetMorale, packEffect(0, live.morale)));
        const bool ready = live.morale >= kFullMorale;
        if (ready != wasReady) {
            cJSON_AddItemToArray(after, effect(live.id, ready ? kStateOn : kStateOff, kStateSpecialReady));
        }
    }

    // One fighter's move: the poison tick, the strike, the changes of morale, the burial, then
    // perhaps a counter. The order matters, as poison can end the move before the strike and only
    // a survivor strikes back.
    void act(Live& actor) {
        std::vector<Live*> targets = opponents(actor);
        if (targets.empty()) {
            return;
        }
        const bool special = actor.morale >= kFullMorale;
        Live& target = *targets[static_cast<size_t>(roll(static_cast<int>(targets.size())))];
        cJSON* item = action(actor.id, target.id, special ? kSpecial : kNormal);
        if (actor.poison > 0) {
            // A twentieth of the full hp, at least 1: a fighter of 1000 hp loses 50 at each tick.
            const std::int64_t tick = std::clamp<std::int64_t>(actor.fighter.hp / 20, 1, kMaxAmount);
            cJSON_AddItemToArray(list(item, "p"), effect(actor.id, kPoison, packEffect(0, tick)));
            actor.hp -= tick;
            if (--actor.poison == 0) {
                cJSON_AddItemToArray(list(item, "o"), effect(actor.id, kStateOff, kStatePoison));
            }
            if (actor.hp <= 0) {
                // The poison ends the fighter before it can strike.
                setInt(item, "t", -1);
                // If the killing tick was also the last one, the state was already switched off
                // above; this keeps it from being written twice.
                if (actor.poison > 0) {
                    cJSON_AddItemToArray(list(item, "o"), effect(actor.id, kStateOff, kStatePoison));
                }
                buryFallen();
                return;
            }
        }
        cJSON* effects = list(item, "e");
        cJSON* after = list(item, "o");
        std::vector<Live*> struck;
        if (special) {
            // Up to three opponents, one hit each, and the actor's side grows stronger.
            std::shuffle(targets.begin(), targets.end(), draws_);
            // The shuffle may have moved the chosen target anywhere. Putting it back in front
            // before the cut to three makes sure the fighter named in "t" is struck; the other two
            // places go to random opponents.
            std::erase(targets, &target);
            targets.insert(targets.begin(), &target);
            targets.resize(std::min<size_t>(targets.size(), 3));
            for (Live* each : targets) {
                hit(actor, *each, effects, 1.6);
                struck.push_back(each);
            }
            // The buff is an entry in the script; damage reads only the fighter's attack and its
            // side's boost.
            for (Live& own : fighters_) {
                if (own.friendSide == actor.friendSide && !own.dead && own.shown) {
                    cJSON_AddItemToArray(effects, effect(own.id, kBuffAttackUp, packEffect(0, 0)));
                }
            }
            // The roll comes last, so it is drawn only for a survivor that is not poisoned yet.
            // The 2 means two ticks, and the second one switches the state off.
            if (target.hp > 0 && target.poison == 0 && roll(3) == 0) {
                cJSON_AddItemToArray(effects, effect(target.id, kStateOn, kStatePoison));
                target.poison = 2;
            }
            // A special attack spends all morale, so the next one has to be built up again.
            setMorale(actor, 0, after);
        } else {
            hit(actor, target, effects, 1.0);
            struck.push_back(&target);
            // From zero, three strikes give 34, 68 and 100, and the fourth is special; being
            // struck in between brings it sooner.
            setMorale(actor, actor.morale + 34, after);
        }
        // The fallen are passed over, so no change of morale is written for a fighter about to be
        // buried.
        for (Live* each : struck) {
            if (each->hp > 0) {
                setMorale(*each, each->morale + 10, after);
            }
        }
        buryFallen();
        // A struck fighter may strike back at once.
        if (!special && target.hp > 0 && !actor.dead && roll(6) == 0) {
            // The counter is an action of its own with the roles swapped. It hits at 0.8 of the
            // normal rate and moves no morale, so counters do not speed up special attacks.
            cJSON* counter = action(target.id, actor.id, kCounter);
            hit(target, actor, list(counter, "e"), 0.8);
            buryFallen();
        }
    }

    // Must follow anything that lowers hp. The check of dead gives each fallen fighter exactly one
    // death action, however often this runs.
    void buryFallen() {
        for (Live& l : fighters_) {
            if (!l.dead && l.hp <= 0) {
                l.dead = true;
                action(l.id, -1, kDeath);
            }
        }
    }

    const Setup& setup_;
    Draws& draws_;
    double friendBoost_;
    double enemyBoost_;
    std::vector<Live> fighters_;
    std::vector<size_t> order_;
    // Borrowed: run creates the array and hands it to the turn's entry.
    cJSON* turn_ = nullptr;
};

}  // namespace

// The tries of a forced outcome that only strengthen the side that must win.
constexpr int kStrengthenOnlyTries = 8;

// Form 2 with amount 300 gives 2 * 1048576 + 300 = 2097452. The shift is done unsigned, so a large
// second part cannot overflow a signed number.
std::int32_t packEffect(std::int32_t second, std::int64_t amount) {
    const auto low = static_cast<std::uint32_t>(std::clamp<std::int64_t>(amount, 0, kMaxAmount));
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(second) << 20) | low);
}

Fight generate(const Setup& setup, Draws& draws) {
    Fight fight;
    if (setup.friends.empty() || setup.enemies.empty()) {
        return fight;
    }
    // A forced outcome strengthens the side that must win until it does. Past the first tries it also weakens
    // the other side: one that strikes first and fells the other in one blow is beaten only once its blows
    // no longer fell.
    for (int attempt = 0;; ++attempt) {
        // The first attempt has factor 1 on both sides, so a fight without a forced outcome is
        // decided by strength; later ones use 1.6, 2.56 and so on. The boost acts on attack only.
        const double boost = std::pow(1.6, attempt);
        // Attempts 0 to 7 leave the other side at 1.0; attempt 8 gives it 1 / 1.6 = 0.625, attempt
        // 9 about 0.39.
        const double weaken =
            attempt < kStrengthenOnlyTries ? 1.0 : 1.0 / std::pow(1.6, attempt - kStrengthenOnlyTries + 1);
        const bool friendsUp = !setup.forcedWin.has_value() || *setup.forcedWin;
        Battle battle(setup, friendsUp ? boost : weaken, friendsUp ? weaken : boost, draws);
        bool won = false;
        JsonPtr turns = battle.run(won);
        // The limit ends the loop: the seventeenth run is kept whatever its outcome.
        if (setup.forcedWin.has_value() && won != *setup.forcedWin && attempt < 16) {
            continue;
        }
        fight.won = won;
        fight.script.reset(cJSON_CreateObject());
        setInt(fight.script.get(), "ct", setup.combatType);
        setInt(fight.script.get(), "vs", won ? 1 : 0);
        cJSON_AddItemToObject(fight.script.get(), "f", battle.side(true));
        cJSON_AddItemToObject(fight.script.get(), "e", battle.side(false));
        // release hands the turns over to the script, which frees them from now on.
        cJSON_AddItemToObject(fight.script.get(), "t", turns.release());
        break;
    }
    return fight;
}

Fighter heroFighter(const xOwnHero& hero) {
    Fighter fighter;
    fighter.character = hero.hn;
    fighter.position = hero.pos;
    fighter.level = std::max(hero.lv, 1);
    fighter.hp = std::max(hero.hp, 1);
    // The greater of the two stats is the attack, so a hero strong in either one strikes with full
    // force.
    fighter.attack = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::max(hero.pwr, hero.mag), 1, kMaxAmount));
    fighter.defence = static_cast<std::int32_t>(std::clamp<std::int64_t>(hero.spe, 0, kMaxAmount));
    return fighter;
}

Fighter monsterFighter(std::int32_t monsterNo, std::int32_t level, std::int32_t position, bool boss) {
    Fighter fighter;
    fighter.character = monsterNo;
    fighter.position = position;
    fighter.level = std::max(level, 1);
    // At level 10 a common monster has 120 + 280 = 400 hp and attack 40, a boss 1200 hp and attack
    // 46. The level is widened before the product so that it cannot overflow.
    fighter.hp = (120 + 28 * static_cast<std::int64_t>(fighter.level)) * (boss ? 3 : 1);
    fighter.attack = 10 + 3 * fighter.level + (boss ? 6 : 0);
    fighter.defence = fighter.level;
    return fighter;
}

}  // namespace server::fight
