// The replay of a script without drawing: a stage that writes down what it is asked to show and, on a
// clock of its own, reports each shown thing as ended after a fixed time.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SampleBattle.h"
#include "combat/CombatPlayback.h"

namespace {

using combat::CombatPlayback;
using combat::Fighter;
using combat::HitForm;
using combat::NodeKey;
using combat::Ticket;

std::string name(Fighter f) {
    return (f.isFriend ? "f" : "e") + std::to_string(f.slot);
}

class FakeStage : public combat::CombatStage {
  public:
    // How long each shown thing takes before it reports; a negative time never reports.
    double sectionTime = 0.2;
    double hitTime = 0.5;
    double buffTime = 0.3;
    double entranceTime = 0.5;

    CombatPlayback* playback = nullptr;
    double now = 0;
    std::vector<std::string> log;
    bool ended = false;

    void after(double seconds, std::function<void()> call) override { timers_.emplace(now + seconds, call); }
    void showStill(Fighter) override {}
    void showBreathing(Fighter) override {}
    void playNode(const NodeKey& node, const std::string& section) override {
        note("play " + section + " " + name(node.actor) + ">" + std::to_string(node.target));
        report(sectionTime, [this, node, section] { playback->sectionEnded(node, section); });
    }
    void hideNode(const NodeKey&) override {}
    void playCommon(combat::CommonNode, Fighter) override { note("common"); }
    void playSound(const std::string&) override {}
    void setDarkening(bool) override {}
    void flashInPlace(Fighter) override {}
    void moveToTarget(Fighter actor, Fighter target) override {
        note("move " + name(actor) + ">" + name(target));
        report(0, [this] { playback->attackArrived(); });
    }
    void showHit(Fighter target, HitForm form, int32_t amount, float, bool, Ticket ticket) override {
        note("hit " + name(target) + " " + std::to_string(static_cast<int>(form)) + " " + std::to_string(amount));
        if (form != HitForm::None) {
            report(hitTime, [this, ticket] { playback->effectEnded(ticket); });
        }
    }
    void showPoison(Fighter target, int32_t amount, float, Ticket ticket) override {
        note("poison " + name(target) + " " + std::to_string(amount));
        report(hitTime, [this, ticket] { playback->effectEnded(ticket); });
    }
    void showHeal(Fighter target, float, Ticket ticket) override {
        note("heal " + name(target));
        report(buffTime, [this, ticket] { playback->effectEnded(ticket); });
    }
    void showBuff(Fighter target, size_t buff, Ticket ticket) override {
        note("buff " + name(target) + " " + std::string(combat::kBuffSections[buff]));
        report(buffTime, [this, ticket] { playback->effectEnded(ticket); });
    }
    void showState(Fighter target, size_t icon, bool on) override {
        note(std::string(on ? "on " : "off ") + name(target) + " " + std::string(combat::kStateIcons[icon].section));
    }
    void moraleChanged(Fighter target) override { note("morale " + name(target)); }
    void hideFallen(Fighter target) override { note("fallen " + name(target)); }
    void enter(Fighter target, int32_t position, Ticket ticket) override {
        note("enter " + name(target) + " " + std::to_string(position));
        report(entranceTime, [this, ticket] { playback->effectEnded(ticket); });
    }
    void clearField() override { note("clear"); }
    void battleEnded() override {
        note("end");
        ended = true;
    }

    // Runs the clock until the battle ends or the time is up.
    void run(double limit = 300) {
        while (!ended && !timers_.empty() && timers_.begin()->first <= limit) {
            auto [time, call] = *timers_.begin();
            timers_.erase(timers_.begin());
            now = time;
            call();
        }
    }
    // The time of the first line that begins with the text; -1 when none does.
    double timeOf(const std::string& head, int nth = 0) const {
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i].rfind(head, 0) == 0 && nth-- == 0) {
                return times_[i];
            }
        }
        return -1;
    }
    int countOf(const std::string& head) const {
        int n = 0;
        for (const auto& line : log) {
            n += line.rfind(head, 0) == 0;
        }
        return n;
    }

  private:
    void note(std::string line) {
        log.push_back(std::move(line));
        times_.push_back(now);
    }
    void report(double seconds, std::function<void()> call) {
        if (seconds >= 0) {
            timers_.emplace(now + seconds, std::move(call));
        }
    }
    std::multimap<double, std::function<void()>> timers_;
    std::vector<double> times_;
};

using combat::sample::action;
using combat::sample::effect;
using combat::sample::fighter;

struct Battle {
    xCombatData script;
    FakeStage stage;
    std::unique_ptr<CombatPlayback> playback;

    // Friends melee with a normal look; specials hit several targets, staggered when asked.
    void begin(bool staggered = false, bool singleArea = false) {
        CombatPlayback::Looks normal, special;
        for (auto& side : normal) {
            for (auto& look : side) {
                look = {.movesToTarget = true,
                        .ready1 = "ready_first_1",
                        .ready2 = "ready_second_1",
                        .attack1 = "attack_first_1",
                        .attack2 = "attack_second_1",
                        .shot = "shot_1",
                        .hitSound = "slash_hit"};
            }
        }
        for (auto& side : special) {
            for (auto& look : side) {
                look = {.staggeredHits = staggered,
                        .singleAreaHit = singleArea,
                        .ready1 = "ready_first_6",
                        .ready2 = "ready_second_6",
                        .attack1 = "attack_first_6",
                        .attack2 = "attack_second_6",
                        .shot = "shot_6",
                        .hitSound = "slash_hit"};
            }
        }
        playback = std::make_unique<CombatPlayback>(script, stage, normal, special);
        stage.playback = playback.get();
        playback->start();
    }
    void turn(std::vector<xActionData> actions) { script.m_arrTurn.push_back({std::move(actions)}); }
};

TEST(CombatPlayback, EveryActionAndEffectKindPlaysToTheEndWithTheRightHitPoints) {
    Battle b;
    b.script.m_arrFriend = {fighter(1, 0, 1000, 100), fighter(21, 9, 800)};
    b.script.m_arrEnemy = {fighter(417, 0, 600), fighter(418, 1, 500)};
    b.turn({
        action(0, 10, 1,  // special: two hits, a poison, an own-side buff
               {effect(10, 0, 1, 150), effect(11, 0, 0, 90), effect(10, 1, 0, 0x1), effect(0, 70, 0, 0)}, {},
               {effect(0, 3, 0, 0), effect(0, 2, 0, 0x8000000)}),
        action(10, 0, 0, {effect(0, 0, 2, 40)}, {effect(10, 10, 0, 25)}),  // poisoned, then a blocked hit
        action(11, 0, 2, {effect(0, 0, 0, 0)}),                            // a counter that misses
        action(1, -1, 6),                                                  // the hidden friend enters
    });
    b.script.m_arrTurn.back().m_arrAction.back().m_nEntrancePos = 4;
    b.turn({
        action(0, -1, 3, {effect(10, 0, 3, 500), effect(11, 0, 7, 30), effect(10, 101, 0, 0)}),  // attack on all
        action(10, -1, 5),                                                                       // death check
        action(0, 0, 4, {effect(0, 40, 0, 120), effect(1, 0, 0, 10)}),  // second special: heal, odd own hit
        action(11, 0, 0, {effect(0, 0, 6, 55), effect(1, 0, 4, 7)}),    // a hit form no player shows
        action(11, 0, 77),                                              // an unknown kind
    });
    b.begin();
    b.stage.run();
    ASSERT_TRUE(b.stage.ended);
    EXPECT_TRUE(b.playback->isFinished());
    EXPECT_EQ(b.playback->hp({true, 0}), 1000 - 40 + 120 - 55);
    EXPECT_EQ(b.playback->hp({true, 1}), 800 - 7);  // the own-side hit of a special is not shown
    EXPECT_EQ(b.playback->hp({false, 0}), 600 - 150 - 25 - 500);
    EXPECT_EQ(b.playback->hp({false, 1}), 500 - 90 - 30);
    EXPECT_EQ(b.playback->morale({true, 0}), 0);
    EXPECT_EQ(b.playback->position({true, 1}), 4);
    EXPECT_TRUE(b.playback->hasFallen({false, 0}));
    EXPECT_FALSE(b.playback->hasFallen({false, 1}));
    EXPECT_EQ(b.stage.countOf("on f0 state_specialenable"), 1);  // morale 100 at the start
    EXPECT_EQ(b.stage.countOf("off f0 state_specialenable"), 1);
    EXPECT_EQ(b.stage.countOf("on e0 state_poison"), 1);
    EXPECT_EQ(b.stage.countOf("poison e0 25"), 1);
    EXPECT_EQ(b.stage.countOf("buff f0 buff_attackup"), 1);
    EXPECT_EQ(b.stage.countOf("buff e0 buff_defencedown"), 1);
    EXPECT_EQ(b.stage.countOf("heal f0"), 1);  // shown once, at the end of the ready section
    EXPECT_EQ(b.stage.countOf("common"), 3);   // two specials and a counter
    EXPECT_EQ(b.stage.countOf("enter f1 4"), 1);
    EXPECT_EQ(b.stage.countOf("fallen e0"), 1);
    EXPECT_EQ(b.stage.countOf("move f0>e0"), 0);  // specials do not move
    EXPECT_EQ(b.stage.countOf("move e0>f0"), 1);
}

TEST(CombatPlayback, PrevEffectsComeFirstAndTheAttackFollowsTheLastOfThem) {
    Battle b;
    b.script.m_arrFriend = {fighter(1, 0, 1000)};
    b.script.m_arrEnemy = {fighter(417, 0, 600)};
    b.turn({action(0, 10, 0, {effect(10, 0, 0, 50)}, {effect(0, 10, 0, 5), effect(0, 40, 0, 5)})});
    b.stage.hitTime = 0.7;
    b.stage.buffTime = 0.2;
    b.begin();
    b.stage.run();
    EXPECT_DOUBLE_EQ(b.stage.timeOf("poison"), 0);
    EXPECT_DOUBLE_EQ(b.stage.timeOf("heal"), 0);
    // The poison ends last, at 0.7 s; the ready section starts 0.01 s later.
    EXPECT_NEAR(b.stage.timeOf("play ready_first_1"), 0.71, 1e-9);
    EXPECT_NEAR(b.stage.timeOf("move f0>e0"), 0.91, 1e-9);
    EXPECT_NEAR(b.stage.timeOf("hit e0"), 1.11, 1e-9);  // at the end of the first attack section
    EXPECT_NEAR(b.stage.timeOf("end"), 1.81, 1e-9);     // no delay after the last action
}

TEST(CombatPlayback, StaggeredHitsStartTheirAttacksApartAndBuffsFollowHalfASecondApart) {
    Battle b;
    b.script.m_arrFriend = {fighter(1, 0, 1000, 100), fighter(2, 1, 1000)};
    b.script.m_arrEnemy = {fighter(417, 0, 600), fighter(418, 1, 600), fighter(419, 2, 600)};
    b.turn({action(0, 11, 1,
                   {effect(11, 0, 0, 10), effect(10, 0, 0, 20), effect(12, 0, 0, 30), effect(0, 70, 0, 0),
                    effect(1, 71, 0, 0), effect(12, 100, 0, 0)})});
    b.begin(true);
    b.stage.run();
    const double ready = b.stage.timeOf("play ready_second_6");
    EXPECT_NEAR(b.stage.timeOf("play attack_first_6 f0>1"), ready, 1e-9);
    EXPECT_NEAR(b.stage.timeOf("play attack_first_6 f0>0"), ready + 0.3, 1e-9);
    EXPECT_NEAR(b.stage.timeOf("play attack_first_6 f0>2"), ready + 0.6, 1e-9);
    const double ownBuffs = b.stage.timeOf("buff f0");  // the actor's side, when the ready section ends
    EXPECT_NEAR(ownBuffs, ready + 0.2, 1e-9);
    EXPECT_NEAR(b.stage.timeOf("buff f1"), ownBuffs + 0.5, 1e-9);
    EXPECT_EQ(b.stage.countOf("hit "), 3);
    EXPECT_EQ(b.stage.countOf("buff e2 buff_attackdown"), 1);  // with the hit on its target
    EXPECT_TRUE(b.stage.ended);
}

TEST(CombatPlayback, NoScriptKeepsItWaitingAndNumbersOutOfRangeAreIgnored) {
    Battle b;
    b.script.m_arrFriend = {fighter(1, 42, 1000), fighter(2, 42, 900)};  // positions off the grid
    b.script.m_arrEnemy = {fighter(417, -3, 600)};
    b.turn({});  // an empty turn
    b.turn({
        action(7, 10, 0, {effect(10, 0, 0, 10)}),                        // an actor that is not there
        action(0, 99, 0, {effect(99, 0, 0, 10), effect(10, 55, 0, 1)}),  // nobody to hit, an unknown kind
        action(0, 10, 0),                                                // no effects at all
        action(10, 0, 0, {effect(0, 0, 0, 10), effect(0, 1, 0, 0x40)}),  // a state bit with no icon
        action(0, -1, 6),                                                // an entrance to nowhere
    });
    b.script.m_arrTurn.back().m_arrAction.back().m_nEntrancePos = 12;
    b.turn({action(0, 10, 0, {effect(10, 0, 0, 10)})});
    b.begin();
    EXPECT_EQ(b.playback->position({true, 0}), 0);
    EXPECT_EQ(b.playback->position({true, 1}), 1);
    EXPECT_EQ(b.playback->position({false, 0}), 0);
    b.stage.run();
    EXPECT_TRUE(b.stage.ended);
    EXPECT_LT(b.stage.now, 10);  // nothing waited for the watchdog
    EXPECT_EQ(b.playback->hp({false, 0}), 600 - 10);
    EXPECT_EQ(b.playback->hp({true, 0}), 1000 - 10);
    EXPECT_EQ(b.stage.countOf("enter"), 0);
}

TEST(CombatPlayback, AStalledDisplayIsGivenUpAndSkippingEndsTheBattleOnce) {
    Battle stalled;
    stalled.script.m_arrFriend = {fighter(1, 0, 1000)};
    stalled.script.m_arrEnemy = {fighter(417, 0, 600)};
    stalled.turn({action(0, 10, 0, {effect(10, 0, 0, 50)}), action(0, 10, 0, {effect(10, 0, 0, 50)})});
    stalled.stage.hitTime = -1;  // the hit player never reports
    stalled.begin();
    stalled.stage.run();
    EXPECT_TRUE(stalled.stage.ended);
    EXPECT_GT(stalled.stage.now, 2 * CombatPlayback::kStallSeconds);
    EXPECT_EQ(stalled.playback->hp({false, 0}), 500);

    Battle skipped;
    skipped.script.m_arrFriend = {fighter(1, 0, 1000)};
    skipped.script.m_arrEnemy = {fighter(417, 0, 600)};
    skipped.turn({action(0, 10, 0, {effect(10, 0, 0, 50)}), action(0, 10, 0, {effect(10, 0, 0, 50)})});
    skipped.begin();
    skipped.stage.run(0.5);
    EXPECT_TRUE(skipped.playback->isPlaying());
    skipped.playback->skip();
    skipped.playback->skip();
    skipped.stage.run();
    EXPECT_EQ(skipped.stage.countOf("end"), 1);
    EXPECT_EQ(skipped.stage.countOf("clear"), 1);
    EXPECT_EQ(skipped.stage.countOf("hit "), 1);  // nothing more after the skip
    EXPECT_FALSE(skipped.playback->isPlaying());

    Battle empty;  // no turns at all
    empty.script.m_arrFriend = {fighter(1, 0, 1000)};
    empty.script.m_arrEnemy = {fighter(417, 0, 600)};
    empty.begin();
    EXPECT_TRUE(empty.stage.ended);
}

}  // namespace
