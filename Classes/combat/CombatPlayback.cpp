/*
 * Replays a finished battle script action by action on a stage that draws it. An action is split
 * into effects before, during and after the attack; each list must be done before the next begins,
 * and the end of the last one advances to the next action. The stage drives progress by reporting
 * back: sectionEnded steps the attack through its animation sections, attackArrived follows a run
 * to the target, and effectEnded closes single effects by ticket. Timers and tickets carry the
 * serial of their action, so those that outlive it are dropped. Hp, morale and positions are
 * tracked here, and hp changes at the moment its effect is shown.
 */
#include "combat/CombatPlayback.h"

#include <algorithm>

#include "data/tables/WorldTables.h"

namespace combat {
namespace {

// The first three number an action's effect lists and also index done_ and doneCount_. kEntrance
// appears only in tickets and has no list behind it, so it must not be used as an index.
constexpr int kPrev = 0, kMain = 1, kAfter = 2, kEntrance = 3;

std::string section(const char* head, int32_t number) {
    return head + std::to_string(number);
}

}  // namespace

// Without a table row the defaults are returned. The number fields turn into section names, so an
// attackeffectno of 7 gives "attack_first_7" and "attack_second_7". sectionEnded searches for the
// "ready_second_", "attack_second_" and "shot_" prefixes, so a change to those has to be made in
// both places.
CombatEffectData combatEffectData(const EffectTemplate* row) {
    CombatEffectData data;
    if (row == nullptr) {
        return data;
    }
    data.movesToTarget = row->charmove != 0;
    data.staggeredHits = row->rangeattackdelay != 0;
    // A rangeattackcount of 0 means one attack animation covers all targets; any other value gives
    // each struck target its own in a special attack.
    data.singleAreaHit = row->rangeattackcount == 0;
    data.ready1 = section("ready_first_", row->readyeffectno);
    data.ready2 = section("ready_second_", row->readyeffectno);
    data.attack1 = section("attack_first_", row->attackeffectno);
    data.attack2 = section("attack_second_", row->attackeffectno);
    data.shot = section("shot_", row->hiteffectno);
    data.hitSound = row->hittedsoundfilename;
    return data;
}

CombatPlayback::CombatPlayback(const xCombatData& script, CombatStage& stage, Looks normal, Looks special)
    : script_(script), stage_(stage), normal_(std::move(normal)), special_(std::move(special)) {
    const std::vector<xCombatantData>* sides[] = {&script.m_arrFriend, &script.m_arrEnemy};
    for (int s = 0; s < 2; ++s) {
        // Combatants beyond kSideSize are left out, because the per-slot arrays have a fixed size.
        // fighterOf later rejects their numbers too, so effects aimed at them end without being
        // shown.
        count_[s] = static_cast<int>(std::min<size_t>(sides[s]->size(), kSideSize));
        std::array<bool, kPositionCount> taken{};
        for (int i = 0; i < count_[s]; ++i) {
            const xCombatantData& c = (*sides[s])[static_cast<size_t>(i)];
            hp_[s][i] = c.m_llCurrentHp;
            morale_[s][i] = c.m_nMorale;
            // The hidden position may be shared by several fighters; any other position belongs to
            // the first one that claims it.
            const bool valid = c.m_nPosition >= 0 && c.m_nPosition < kPositionCount &&
                               (c.m_nPosition == kHiddenPosition || !taken[static_cast<size_t>(c.m_nPosition)]);
            position_[s][i] = valid ? c.m_nPosition : -1;
            if (valid) {
                taken[static_cast<size_t>(c.m_nPosition)] = true;
            }
        }
        // A position the grid has no place for, or one already taken, becomes the first free place.
        for (int i = 0; i < count_[s]; ++i) {
            // This is a second pass so that all valid positions are claimed first. If slot 0 has
            // no valid position and slot 1 holds place 0, slot 0 gets the next free place instead
            // of pushing slot 1 out. With two fighters on place 1, the first keeps it and the
            // second goes to place 0 if that is free.
            if (position_[s][i] < 0) {
                int free = 0;
                while (free < kHiddenPosition && taken[static_cast<size_t>(free)]) {
                    ++free;
                }
                position_[s][i] = free < kHiddenPosition ? free : 0;
                taken[static_cast<size_t>(position_[s][i])] = true;
            }
        }
    }
}

// Friends are numbered from 0 and enemies from kEnemyBase, so kEnemyBase + 2 is enemy slot 2. A
// number outside the counted slots, such as -1, gives no fighter, and callers must test for that
// before using the result.
std::optional<Fighter> CombatPlayback::fighterOf(int32_t number) const {
    if (number >= 0 && number < count_[0]) {
        return Fighter{true, number};
    }
    if (number >= kEnemyBase && number - kEnemyBase < count_[1]) {
        return Fighter{false, number - kEnemyBase};
    }
    return std::nullopt;
}

const xCombatantData& CombatPlayback::combatant(Fighter fighter) const {
    const auto& list = fighter.isFriend ? script_.m_arrFriend : script_.m_arrEnemy;
    return list[static_cast<size_t>(fighter.slot)];
}

// The stored hp may lie below 0 or above the maximum, so the share is clamped here: 50 of 200
// gives 25, and -30 of 200 gives 0. A maximum of 0 or less counts as 0 percent, which deathCheck
// treats as fallen.
float CombatPlayback::hpPercent(Fighter fighter) const {
    const int64_t max = combatant(fighter).m_llMaxHp;
    if (max <= 0) {
        return 0;
    }
    const double share = static_cast<double>(hp(fighter)) * 100.0 / static_cast<double>(max);
    return static_cast<float>(std::clamp(share, 0.0, 100.0));
}

// Null means that nothing is left to play, either because the battle is finished or because the
// indexes are past the end.
const xActionData* CombatPlayback::current() const {
    if (finished_ || turn_ >= script_.m_arrTurn.size()) {
        return nullptr;
    }
    const auto& actions = script_.m_arrTurn[turn_].m_arrAction;
    return action_ < actions.size() ? &actions[action_] : nullptr;
}

// The caller must know that current() is not null. Once completeAction has moved action_ on, this
// returns the lists of a different action, so delayed callbacks have to check their serial first.
const std::vector<xEffectData>& CombatPlayback::list(int which) const {
    const xActionData& action = *current();
    return which == kPrev ? action.m_arrPrevEffect : which == kMain ? action.m_arrEffect : action.m_arrAfterEffect;
}

const CombatEffectData& CombatPlayback::look(Fighter actor, bool special) const {
    return (special ? special_ : normal_)[static_cast<size_t>(side(actor))][static_cast<size_t>(actor.slot)];
}

// Afterwards either turn_ is past the last turn or action_ names an existing action.
// completeAction relies on this when it tests turn_ alone to find the end of the battle.
void CombatPlayback::skipEmptyTurns() {
    while (turn_ < script_.m_arrTurn.size() && action_ >= script_.m_arrTurn[turn_].m_arrAction.size()) {
        ++turn_;
        action_ = 0;
    }
}

// Works once: halted_ is cleared on the first call and later calls return. Fighters who enter the
// battle with 100 morale or more get their special-ready icon before the first action. A script
// without any action ends the battle immediately.
void CombatPlayback::start() {
    if (!halted_) {
        return;
    }
    halted_ = false;
    for (const bool isFriend : {true, false}) {
        for (int slot = 0; slot < count(isFriend); ++slot) {
            if (morale_[side(isFriend)][slot] >= 100) {
                stage_.showState({isFriend, slot}, *stateIconIndex(kStateSpecialReady), true);
            }
        }
    }
    turn_ = 0;
    action_ = 0;
    skipEmptyTurns();
    if (current() == nullptr) {
        finished_ = true;
        endBattle();
        return;
    }
    startPhase(true);
}

void CombatPlayback::skip() {
    if (finished_) {
        return;
    }
    finished_ = true;
    completed_ = true;
    // The new serial makes every timer and ticket still under way stale, so none of them can
    // continue the script after the battle has ended.
    ++serial_;
    turn_ = script_.m_arrTurn.size();
    stage_.setDarkening(false);
    stage_.clearField();
    endBattle();
}

// Resets everything that belongs to one action. The serial changes first, so that reports from the
// previous action no longer match, and the watchdog is armed last, so that it watches the new
// serial.
void CombatPlayback::prepare() {
    const xActionData& action = *current();
    ++serial_;
    completed_ = false;
    mainStarted_ = false;
    awaitingArrival_ = false;
    pendingEntrances_ = 0;
    expected_.clear();
    kind_ = action.m_nActionType;
    // The side comes from the raw number, so it is known even when the number matches no fighter
    // and actor_ stays empty. entrance and showMainEffect depend on that.
    actorIsFriend_ = action.m_nActor < kEnemyBase;
    actor_ = fighterOf(action.m_nActor);
    target_ = action.m_nTarget == -1 ? std::nullopt : fighterOf(action.m_nTarget);
    for (int l = kPrev; l <= kAfter; ++l) {
        done_[static_cast<size_t>(l)].assign(list(l).size(), false);
        doneCount_[static_cast<size_t>(l)] = 0;
    }
    plan_.assign(action.m_arrEffect.size(), Plan::Immediate);
    shown_.assign(action.m_arrEffect.size(), false);
    armWatchdog();
}

// With fresh set, begins the current action; without it, goes on after a list has ended. The first
// list with unfinished effects decides what happens, so empty lists are passed over. While earlier
// effects are still being shown, a call that is not fresh changes nothing.
void CombatPlayback::startPhase(bool fresh) {
    if (current() == nullptr) {
        return;
    }
    if (fresh) {
        prepare();
    }
    const auto remains = [&](int l) { return doneCount_[static_cast<size_t>(l)] < list(l).size(); };
    if (remains(kPrev)) {
        if (fresh) {
            showPrev();
        }
    } else if (remains(kMain)) {
        if (!mainStarted_) {
            startMain();
        }
    } else if (remains(kAfter)) {
        showAfter();
    } else if (fresh) {
        // Reached only by an action whose three lists are all empty. A death check or an entrance
        // that carries effects is played through its effects instead.
        if (kind_ == kActionDeathCheck) {
            deathCheck();
        } else if (kind_ == kActionEntrance) {
            entrance();
        } else {
            // An action with nothing to show is done.
            const uint32_t serial = serial_;
            stage_.after(kStepDelay, [this, serial] {
                if (live(serial)) {
                    completeAction();
                }
            });
        }
    }
}

void CombatPlayback::changeHp(Fighter fighter, int64_t delta) {
    int64_t& value = hp_[side(fighter)][fighter.slot];
    // On overflow the value is pinned to the end of the range in the direction of the change. Hp
    // is not stopped at 0 or at the maximum here: 50 minus 80 is kept as -30, and a heal of 40
    // then makes 10.
    if (__builtin_add_overflow(value, delta, &value)) {
        value = delta > 0 ? INT64_MAX : INT64_MIN;
    }
}

// State icons finish at once, while poison and heal stay open until the stage returns their ticket
// to effectEnded. Effects with an unknown target or type are finished unshown, since otherwise the
// action would wait for them.
void CombatPlayback::showPrev() {
    const uint32_t serial = serial_;
    const auto& effects = list(kPrev);
    for (size_t i = 0; i < effects.size() && live(serial); ++i) {
        const xEffectData& effect = effects[i];
        const auto target = fighterOf(effect.m_nTarget);
        const Ticket ticket{serial, kPrev, i};
        if (!target) {
            finish(kPrev, i);
            continue;
        }
        switch (effect.m_nType) {
            case kEffectStateOn:
            case kEffectStateOff:
                if (const auto icon = stateIconIndex(effect.m_nValue)) {
                    stage_.showState(*target, *icon, effect.m_nType == kEffectStateOn);
                }
                finish(kPrev, i);
                break;
            case kEffectPoison:
                changeHp(*target, -static_cast<int64_t>(effect.m_nValue));
                stage_.showPoison(*target, effect.m_nValue, hpPercent(*target), ticket);
                break;
            case kEffectHeal:
                changeHp(*target, effect.m_nValue);
                stage_.showHeal(*target, hpPercent(*target), ticket);
                break;
            default:
                finish(kPrev, i);
                break;
        }
    }
}

// Nothing here waits for the stage: each effect is applied and finished in the same pass, and the
// last one completes the action. Morale is set to the given value, not added to.
void CombatPlayback::showAfter() {
    const uint32_t serial = serial_;
    const auto& effects = list(kAfter);
    for (size_t i = 0; i < effects.size() && live(serial); ++i) {
        const xEffectData& effect = effects[i];
        if (const auto target = fighterOf(effect.m_nTarget)) {
            if (effect.m_nType == kEffectStateOn || effect.m_nType == kEffectStateOff) {
                if (const auto icon = stateIconIndex(effect.m_nValue)) {
                    stage_.showState(*target, *icon, effect.m_nType == kEffectStateOn);
                }
            } else if (effect.m_nType == kEffectSetMorale) {
                morale_[side(*target)][target->slot] = effect.m_nValue;
                stage_.moraleChanged(*target);
            }
        }
        finish(kAfter, i);
    }
}

// Gives every main effect a plan, meaning the moment at which it is shown, then finishes the
// Immediate ones unshown and starts the animation for the rest. Take a special attack with
// separate hits: a hit and a state on enemy 0 are OnTarget, a state on the actor's own side is
// OwnSide, and a state on enemy 1 without a hit becomes Immediate.
void CombatPlayback::startMain() {
    mainStarted_ = true;
    const uint32_t serial = serial_;
    const auto& effects = list(kMain);
    const bool sequence = kind_ == kActionNormal || kind_ == kActionCounter || isSpecialKind();
    bool anyShown = false;
    for (size_t i = 0; i < effects.size(); ++i) {
        const xEffectData& effect = effects[i];
        const auto target = fighterOf(effect.m_nTarget);
        Plan plan = Plan::Immediate;
        const bool known = effect.m_nType == kEffectHit || effect.m_nType == kEffectStateOn ||
                           effect.m_nType == kEffectStateOff || effect.m_nType == kEffectHeal ||
                           buffIndex(effect.m_nType).has_value();
        const bool buff = buffIndex(effect.m_nType).has_value();
        // Effects without a valid target or of an unknown type stay Immediate, as do those of an
        // attack whose actor is missing. Only kActionAll can show effects without an actor.
        if (target && known && (kind_ == kActionAll || (sequence && actor_))) {
            if (isSpecialKind() && onActorSide(*target)) {
                plan = effect.m_nType == kEffectHit ? Plan::Immediate : Plan::OwnSide;
            } else if (buff && onActorSide(*target)) {
                plan = Plan::Immediate;  // a buff of the actor's own side outside a special attack
            } else if (isSpecialKind() && !look(*actor_, true).singleAreaHit) {
                plan = Plan::OnTarget;
            } else {
                plan = Plan::All;
            }
        }
        plan_[i] = plan;
        anyShown = anyShown || plan != Plan::Immediate;
    }
    // A special attack on several targets reaches only those it hits.
    if (isSpecialKind() && actor_ && !look(*actor_, true).singleAreaHit) {
        // OnTarget effects wait for the attack animation of their target, and startAttackNodes
        // creates one only for targets that are hit. Without this step an effect on a target that
        // is not hit would wait for an animation that never starts.
        for (size_t i = 0; i < effects.size(); ++i) {
            if (plan_[i] != Plan::OnTarget) {
                continue;
            }
            const bool struck = std::any_of(effects.begin(), effects.end(), [&](const xEffectData& other) {
                return other.m_nType == kEffectHit && other.m_nTarget == effects[i].m_nTarget;
            });
            if (!struck) {
                plan_[i] = Plan::Immediate;
            }
        }
        anyShown = std::any_of(plan_.begin(), plan_.end(), [](Plan p) { return p != Plan::Immediate; });
    }
    for (size_t i = 0; i < effects.size() && live(serial); ++i) {
        if (plan_[i] == Plan::Immediate) {
            finish(kMain, i);
        }
    }
    if (!live(serial) || !anyShown) {
        return;
    }
    if (kind_ == kActionAll) {
        showPlanned(Plan::All);
    } else if (isSpecialKind()) {
        startSpecialSequence();
    } else {
        startNormalSequence();
    }
}

void CombatPlayback::startNormalSequence() {
    const Fighter actor = *actor_;
    const CombatEffectData& data = look(actor, false);
    stage_.showStill(actor);
    if (target_) {
        stage_.showStill(*target_);
    }
    if (kind_ == kActionCounter) {
        stage_.playCommon(CommonNode::Counter, actor);
    }
    const NodeKey ready{NodeKind::Ready, actor, -1, false};
    // The expected entry is added before the section is played, so that it is already there when
    // the stage reports the end. An end with no entry does not advance the action.
    expected_.push_back({ready, data.ready1, Step::Ready1});
    stage_.playNode(ready, data.ready1);
    stage_.playSound("attack_ready");
    if (!data.movesToTarget) {
        stage_.flashInPlace(actor);
    }
}

void CombatPlayback::startSpecialSequence() {
    const Fighter actor = *actor_;
    const CombatEffectData& data = look(actor, true);
    stage_.showStill(actor);
    if (target_) {
        stage_.showStill(*target_);
    }
    stage_.playCommon(kind_ == kActionSpecialSecond ? CommonNode::SpecialSecond : CommonNode::Special, actor);
    // Stays on for the whole action; completeAction and skip turn it off again.
    stage_.setDarkening(true);
    const NodeKey ready{NodeKind::Ready, actor, -1, true};
    expected_.push_back({ready, data.ready1, Step::Ready1});
    stage_.playNode(ready, data.ready1);
    stage_.playSound("attack_ready");
    stage_.flashInPlace(actor);
}

void CombatPlayback::playAttack(Fighter target) {
    const bool special = isSpecialKind();
    const NodeKey node{NodeKind::Attack, *actor_, target.slot, special};
    const std::string& attack1 = look(*actor_, special).attack1;
    expected_.push_back({node, attack1, Step::Attack1});
    stage_.playNode(node, attack1);
}

// Chooses what follows the first ready section. A normal attack runs to the target or strikes from
// where it stands, a special attack with one area hit plays a single attack, and other specials
// play one per struck target. With no opponent as target, the effects planned as All are shown
// right away, because no attack animation will trigger them.
void CombatPlayback::onReady1() {
    const Fighter actor = *actor_;
    const bool special = isSpecialKind();
    const CombatEffectData& data = look(actor, special);
    const NodeKey ready{NodeKind::Ready, actor, -1, special};
    if (special) {
        // Only a special attack waits for the second ready section, whose end shows the effects on
        // the actor's own side. In a normal attack that end finds no expected entry, and
        // sectionEnded merely hides the node.
        expected_.push_back({ready, data.ready2, Step::Ready2});
    }
    stage_.playNode(ready, data.ready2);
    // The attack lands on an opponent of the actor; the action's target stands for it.
    const bool targetIsOpponent = target_ && !onActorSide(*target_);
    if (!special) {
        if (!targetIsOpponent) {
            showPlanned(Plan::All);
        } else if (data.movesToTarget) {
            // Set before the move begins; attackArrived clears it, so a repeated arrival does not
            // strike twice.
            awaitingArrival_ = true;
            stage_.moveToTarget(actor, *target_);
        } else {
            playAttack(*target_);
        }
        return;
    }
    if (data.singleAreaHit) {
        if (targetIsOpponent) {
            playAttack(*target_);
        } else {
            showPlanned(Plan::All);
        }
        return;
    }
    startAttackNodes();
}

void CombatPlayback::startAttackNodes() {
    const uint32_t serial = serial_;
    const bool staggered = look(*actor_, true).staggeredHits;
    const auto& effects = list(kMain);
    std::vector<Fighter> struck;
    for (size_t i = 0; i < effects.size(); ++i) {
        if (effects[i].m_nType != kEffectHit || plan_[i] != Plan::OnTarget) {
            continue;
        }
        const Fighter target = *fighterOf(effects[i].m_nTarget);
        if (std::find(struck.begin(), struck.end(), target) != struck.end()) {
            continue;  // one attack node per target
        }
        struck.push_back(target);
        // The delay counts struck targets, not effects: the first attack starts at once, the
        // second after kStaggerDelay and the third after twice that. Further hits on the same
        // target add neither an attack nor a delay.
        const double delay = staggered ? kStaggerDelay * static_cast<double>(struck.size() - 1) : 0;
        if (delay == 0) {
            playAttack(target);
        } else {
            stage_.after(delay, [this, serial, target] {
                if (live(serial)) {
                    playAttack(target);
                }
            });
        }
    }
}

void CombatPlayback::attackArrived() {
    // An arrival can come after the watchdog has already closed the action, so completed_ and
    // finished_ are tested as well as the flag.
    if (!awaitingArrival_ || completed_ || finished_) {
        return;
    }
    awaitingArrival_ = false;
    playAttack(*target_);
}

void CombatPlayback::sectionEnded(const NodeKey& node, std::string_view name) {
    const auto found = std::find_if(expected_.begin(), expected_.end(),
                                    [&](const Expected& e) { return e.node == node && e.section == name; });
    if (found == expected_.end()) {
        // The end of a node's last section, or one of an action already over.
        if (name.find("ready_second_") != std::string_view::npos ||
            name.find("attack_second_") != std::string_view::npos || name.find("shot_") != std::string_view::npos) {
            stage_.hideNode(node);
        }
        return;
    }
    // The step is copied and the entry removed before the switch, because the handlers add to
    // expected_, which would invalidate the iterator.
    const Step step = found->step;
    expected_.erase(found);
    ++progress_;
    switch (step) {
        case Step::Ready1:
            onReady1();
            break;
        case Step::Ready2:
            stage_.hideNode(node);
            showPlanned(Plan::OwnSide);
            break;
        case Step::Attack1: {
            stage_.playNode(node, look(*actor_, node.special).attack2);
            const bool special = isSpecialKind();
            if (special && !look(*actor_, true).singleAreaHit) {
                // The node key holds only the target's slot. The side is always the one opposite
                // the actor, since effects on the actor's own side never get the OnTarget plan.
                showPlanned(Plan::OnTarget, Fighter{!actorIsFriend_, node.target});
            } else {
                showPlanned(Plan::All);
            }
            break;
        }
    }
}

// Shows the effects of one plan, optionally only those on a single target. shown_ keeps an effect
// from being applied twice when the same plan is triggered again. The buff delay starts from 0 in
// each call.
void CombatPlayback::showPlanned(Plan plan, std::optional<Fighter> onTarget) {
    const uint32_t serial = serial_;
    const auto& effects = list(kMain);
    int buffsDelayed = 0;
    for (size_t i = 0; i < effects.size() && live(serial); ++i) {
        if (plan_[i] != plan || shown_[i]) {
            continue;
        }
        if (onTarget && fighterOf(effects[i].m_nTarget) != onTarget) {
            continue;
        }
        shown_[i] = true;
        showMainEffect(i, buffsDelayed);
    }
}

void CombatPlayback::showMainEffect(size_t index, int& buffsDelayed) {
    const xEffectData& effect = list(kMain)[index];
    const Fighter target = *fighterOf(effect.m_nTarget);
    const Ticket ticket{serial_, kMain, index};
    switch (effect.m_nType) {
        case kEffectHit: {
            const bool special = isSpecialKind();
            if (actor_) {
                const CombatEffectData& data = look(*actor_, special);
                // The shot animation is for opponents only, but the hit sound plays for either
                // side.
                if (!onActorSide(target)) {
                    stage_.playNode({NodeKind::Shot, *actor_, target.slot, special}, data.shot);
                }
                stage_.playSound(data.hitSound);
            }
            changeHp(target, -static_cast<int64_t>(effect.m_nValue));
            const HitForm form = hitForm(effect.m_nSecond, effect.m_nValue);
            stage_.showHit(target, form, effect.m_nValue, hpPercent(target), actorIsFriend_, ticket);
            // This form of hit is closed here instead of waiting for its ticket.
            if (form == HitForm::None) {
                finish(kMain, index);
            }
            break;
        }
        case kEffectStateOn:
        case kEffectStateOff:
            if (const auto icon = stateIconIndex(effect.m_nValue)) {
                stage_.showState(target, *icon, effect.m_nType == kEffectStateOn);
            }
            finish(kMain, index);
            break;
        case kEffectHeal:
            changeHp(target, effect.m_nValue);
            stage_.showHeal(target, hpPercent(target), ticket);
            break;
        default:
            // Only buffs reach this branch, because startMain leaves every other unlisted type
            // Immediate. That is why buffIndex can be dereferenced without a test.
            showBuffLater(kMain, index, target, *buffIndex(effect.m_nType), buffsDelayed);
            break;
    }
}

void CombatPlayback::showBuffLater(int which, size_t index, Fighter target, size_t buff, int& delayed) {
    const uint32_t serial = serial_;
    // Buffs of one batch appear one after another: the first at once, the second after kBuffDelay,
    // the third after twice that.
    const double delay = kBuffDelay * delayed++;
    if (delay == 0) {
        stage_.showBuff(target, buff, {serial, which, index});
        return;
    }
    stage_.after(delay, [this, serial, which, index, target, buff] {
        if (live(serial)) {
            stage_.showBuff(target, buff, {serial, which, index});
        }
    });
}

void CombatPlayback::deathCheck() {
    for (const bool isFriend : {true, false}) {
        for (int slot = 0; slot < count(isFriend); ++slot) {
            const Fighter fighter{isFriend, slot};
            // fallen_ makes sure that a fighter already hidden is not hidden again by a later
            // death check.
            if (!fallen_[side(fighter)][slot] && hpPercent(fighter) <= 0) {
                fallen_[side(fighter)][slot] = true;
                stage_.hideFallen(fighter);
            }
        }
    }
    const uint32_t serial = serial_;
    stage_.after(kStepDelay, [this, serial] {
        if (live(serial)) {
            completeAction();
        }
    });
}

// Brings the hidden fighters of the actor's side onto the field at the position named by the
// action. The action ends when the last of them reports its entrance, or after a short step when
// the position is not on the field or nobody is hidden.
void CombatPlayback::entrance() {
    const int32_t epos = current()->m_nEntrancePos;
    const uint32_t serial = serial_;
    if (isFieldPosition(epos)) {
        const int s = side(actorIsFriend_);
        for (int slot = 0; slot < count_[s]; ++slot) {
            if (position_[s][slot] != kHiddenPosition) {
                continue;
            }
            position_[s][slot] = epos;
            ++pendingEntrances_;
            stage_.enter({actorIsFriend_, slot}, epos, {serial, kEntrance, static_cast<size_t>(slot)});
        }
    }
    if (pendingEntrances_ == 0) {
        stage_.after(kStepDelay, [this, serial] {
            if (live(serial)) {
                completeAction();
            }
        });
    }
}

void CombatPlayback::effectEnded(const Ticket& ticket) {
    if (!live(ticket.action)) {
        return;
    }
    if (ticket.list == kEntrance) {
        ++progress_;
        if (pendingEntrances_ > 0 && --pendingEntrances_ == 0) {
            completeAction();
        }
        return;
    }
    if (ticket.list >= kPrev && ticket.list <= kAfter) {
        finish(ticket.list, ticket.index);
    }
}

// Closes one effect and decides what comes next. An index out of range or already done is ignored,
// so a ticket reported twice is counted once. When all three lists are done the action completes;
// when only this one is, the next phase starts after kStepDelay.
void CombatPlayback::finish(int which, size_t index) {
    auto& flags = done_[static_cast<size_t>(which)];
    if (index >= flags.size() || flags[index]) {
        return;
    }
    flags[index] = true;
    ++progress_;
    const size_t finishedNow = ++doneCount_[static_cast<size_t>(which)];
    const bool allDone =
        doneCount_[0] == done_[0].size() && doneCount_[1] == done_[1].size() && doneCount_[2] == done_[2].size();
    if (allDone) {
        completeAction();
        return;
    }
    if (finishedNow == flags.size() && which != kAfter) {
        restoreBreathing();
        const uint32_t serial = serial_;
        stage_.after(kStepDelay, [this, serial] {
            if (live(serial)) {
                startPhase(false);
            }
        });
    }
}

void CombatPlayback::completeAction() {
    completed_ = true;
    expected_.clear();
    stage_.setDarkening(false);
    ++action_;
    skipEmptyTurns();
    if (turn_ >= script_.m_arrTurn.size()) {
        finished_ = true;
        endBattle();
        return;
    }
    restoreBreathing();
    const uint32_t serial = serial_;
    stage_.after(kStepDelay, [this, serial] {
        // The action is already marked completed at this point, so the serial and finished_ are
        // compared directly. A skip during the delay changes both and stops the next action.
        if (serial == serial_ && !finished_) {
            startPhase(true);
        }
    });
}

// Marks all effects as done before completing, so that a late finish for this action finds its
// flag set and cannot complete it a second time.
void CombatPlayback::forceComplete() {
    for (int l = kPrev; l <= kAfter; ++l) {
        std::fill(done_[static_cast<size_t>(l)].begin(), done_[static_cast<size_t>(l)].end(), true);
        doneCount_[static_cast<size_t>(l)] = done_[static_cast<size_t>(l)].size();
    }
    completeAction();
}

void CombatPlayback::restoreBreathing() {
    // An actor whose hp has run out is left as it is, so it does not start breathing again before
    // the death check hides it.
    if (!halted_ && actor_ && hpPercent(*actor_) > 0) {
        stage_.showBreathing(*actor_);
    }
}

// Keeps the battle from hanging when the stage fails to report an end. It compares progress_ with
// its value one interval earlier and rearms itself if anything has moved. Progress made just after
// arming is noticed at the first check, so a stall can last almost two intervals before the action
// is forced to complete.
void CombatPlayback::armWatchdog() {
    const uint32_t serial = serial_;
    const uint64_t seen = progress_;
    stage_.after(kStallSeconds, [this, serial, seen] {
        if (!live(serial)) {
            return;
        }
        if (progress_ == seen) {
            forceComplete();
        } else {
            armWatchdog();
        }
    });
}

void CombatPlayback::endBattle() {
    // Both skip and the normal end of the script lead here; ended_ lets the stage hear of it once.
    if (!ended_) {
        ended_ = true;
        stage_.battleEnded();
    }
}

}  // namespace combat
