/*
 * Runs actions on nodes by stepping the director and checks position, opacity, scale, rotation,
 * visibility and progress at chosen moments. The fixture puts one node into a running scene. The
 * tests then advance time either with steps(n), where sixty steps make one second, or with a
 * single director step of a chosen length. The ease curves are checked twice: as plain functions
 * of time without any scene, and wrapped around actions on the node.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/Node.h"
#include "engine/ProgressTarget.h"

using namespace eng;

namespace {

// A node that also has a percentage, so that progress actions find something to drive. It starts
// at 20 rather than 0, which shows that ProgressTo begins from the present value.
class Bar : public Node, public ProgressTarget {
  public:
    static RefPtr<Bar> create() { return RefPtr<Bar>(new Bar); }
    float percentage() const override { return percent_; }
    void setPercentage(float percent) override { percent_ = percent; }

  private:
    float percent_ = 20;
};

// Allows a thousandth of a pixel, because positions are floats and many of them are summed over
// dozens of steps.
void expectAt(const Node& node, Vec2 expected) {
    EXPECT_NEAR(node.position().x, expected.x, 1e-3f);
    EXPECT_NEAR(node.position().y, expected.y, 1e-3f);
}

}  // namespace

class EngineAction : public EngineTest {
  protected:
    // The base set-up has to come first, as runScene needs the director it prepares. The node is
    // attached here because actions advance only while their node is on screen.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    RefPtr<Scene> scene;
    RefPtr<Node> node;
};

// Two moves run on one node at once, so each has to add its own share instead of writing an
// absolute position. Half way that gives 100 + 30 = 130 and 100 + 15 = 115, while opacity falls
// from 255 towards 55 and stands at 155. After the jump y is 1115, and the remaining 15 px bring
// it to 1130.
TEST_F(EngineAction, MoveByComposesWithPositionsSetMeanwhileAndWithOtherActions) {
    node->setPosition(100, 100);
    node->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(MoveBy::create(1, {0, 30}));
    node->runAction(FadeTo::create(1, 55));
    steps(30);
    expectAt(*node, {130, 115});
    EXPECT_EQ(node->opacity(), 155);
    node->setPosition(node->position() + Vec2{0, 1000});  // a jump by other code is kept
    steps(30);
    expectAt(*node, {160, 1130});
    EXPECT_EQ(node->opacity(), 55);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(EngineAction, SequenceRunsItsPartsInTurnAndCallsOnTime) {
    std::vector<double> calls;
    double clock = 0;
    node->runAction(Sequence::create({MoveTo::create(0.5, {50, 0}), CallFunc::create([&] { calls.push_back(clock); }),
                                      DelayTime::create(0.25), CallFunc::create([&] { calls.push_back(clock); }),
                                      RotateTo::create(0.25, 270)}));
    for (int i = 0; i < 70; ++i) {
        // The clock moves before the step, so a call made during the step reads the time at that
        // step's end. The calls therefore fall on steps 30 and 45, at 0.5 and 0.75 s.
        clock += 1.0 / 60;
        director().step(1.0 / 60);
    }
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[0], 0.5, 1e-9);
    EXPECT_NEAR(calls[1], 0.75, 1e-9);
    expectAt(*node, {50, 0});
    EXPECT_NEAR(node->rotation(), -90, 1e-3);  // 270 is reached the short way round
}

// A step of no time at all must still finish these actions, with no division by the zero duration
// showing in the results. The sequence was started last, so its Place overrides the earlier MoveTo
// and leaves the node at (1, 2) instead of (7, 8).
TEST_F(EngineAction, ZeroDurationsCompleteInOneStep) {
    int calls = 0;
    node->runAction(MoveTo::create(0, {7, 8}));
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    node->runAction(Sequence::create({FadeOut::create(0), ScaleTo::create(0, 2), Place::create({1, 2})}));
    director().step(0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(node->scale(), 2);
    expectAt(*node, {1, 2});
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// An instant action uses up no time, so repeating it until the frame's time is spent would never
// end. One run a frame is the rule, hence five calls in five steps.
TEST_F(EngineAction, AnInstantRepeatedForeverRunsOnceAFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    steps(5);
    EXPECT_EQ(calls, 5);

    // A timed one carries the rest of a frame into its next round.
    auto spinner = Node::create();
    scene->addChild(spinner);
    spinner->runAction(RepeatForever::create(RotateBy::create(0.5, 90)));
    // The first round takes 0.5 s and turns 90 degrees. The 0.1 s left over is a fifth of the next
    // round, which adds 18.
    director().step(0.6);
    EXPECT_NEAR(spinner->rotation(), 90 + 18, 1e-3);
}

// Two seconds pass while the node has no parent, twice the length of the move, and none of it
// counts. Once the node is attached, half a second moves it half of the 10 px.
TEST_F(EngineAction, ActionsStartedOffScreenWaitThenRun) {
    auto waiting = Node::create();
    waiting->runAction(MoveBy::create(1, {10, 0}));
    steps(120);
    expectAt(*waiting, {0, 0});
    scene->addChild(waiting);
    director().step(0.5);
    expectAt(*waiting, {5, 0});
}

TEST_F(EngineAction, ANodeRemovedByItsOwnCallLivesOnAndItsActionsEnd) {
    // The call gives up both the scene's reference and the fixture's, so only a bare pointer can
    // reach the node afterwards. It is used only inside the call, where the running action must
    // keep the node alive. Neither the rest of the sequence nor the second action may run after
    // the removal, so the counter stays at 0.
    Node* raw = node.get();
    int after = 0;
    bool validInCall = false;
    node->runAction(Sequence::create({CallFunc::create([&] {
                                          raw->removeFromParent();
                                          node.reset();
                                          validInCall = raw->referenceCount() > 0;
                                          raw->setPosition(3, 3);
                                      }),
                                      CallFunc::create([&] { ++after; })}));
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++after; })));
    steps(3);
    EXPECT_TRUE(validInCall);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(EngineAction, ReverseCloneAndTags) {
    node->setPosition(10, 10);
    // Three parts of half a second make 1.5 s there and 1.5 s back, which are the 180 steps below.
    // All parts are relative or have an opposite, which reverse needs.
    auto there = Sequence::create({MoveBy::create(0.5, {100, 0}), ScaleBy::create(0.5, 2), FadeOut::create(0.5)});
    auto back = there->reverse();
    ASSERT_TRUE(back);
    node->runAction(Sequence::create({there, back}));
    steps(180);
    expectAt(*node, {10, 10});
    EXPECT_NEAR(node->scale(), 1, 1e-5);
    EXPECT_EQ(node->opacity(), 255);

    // An absolute move does not know where it came from, so it has no reverse and gives null. One
    // such part, here the Place, makes the whole sequence irreversible too.
    EXPECT_EQ(MoveTo::create(1, {0, 0})->reverse(), nullptr);
    EXPECT_EQ(Sequence::create({MoveBy::create(1, {1, 1}), Place::create({0, 0})})->reverse(), nullptr);

    // A clone is a fresh action; the original keeps running on its own node.
    auto twin = Node::create();
    scene->addChild(twin);
    auto move = MoveBy::create(1, {10, 0});
    node->runAction(move);
    steps(30);
    // The clone is taken when the original is half done, yet it starts from its own beginning:
    // after 30 more steps the twin has moved 5 px and the first node its full 10.
    twin->runAction(move->clone());
    steps(30);
    expectAt(*node, {20, 10});
    expectAt(*twin, {5, 0});

    auto tagged = RepeatForever::create(RotateBy::create(1, 360));
    tagged->setTag(7);
    node->runAction(tagged);
    EXPECT_EQ(node->getActionByTag(7), tagged.get());
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // The test still holds a reference, so the stopped action can be asked for its target, which
    // stopping has cleared.
    EXPECT_EQ(tagged->target(), nullptr);
}

TEST_F(EngineAction, SpawnRepeatBlinkAndProgress) {
    int ends = 0;
    // A spawn lasts as long as its longest part. The scaling is over after 30 steps, but the call
    // behind the spawn waits for the move and comes with step 60.
    node->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(1, {10, 0}), ScaleTo::create(0.5, 3)}), CallFunc::create([&] { ++ends; })}));
    steps(30);
    EXPECT_NEAR(node->scale(), 3, 1e-5);
    expectAt(*node, {5, 0});
    EXPECT_EQ(ends, 0);
    steps(30);
    EXPECT_EQ(ends, 1);

    auto blinker = Node::create();
    scene->addChild(blinker);
    // Two blinks in one second take 0.5 s each, hidden in the first half and shown in the second.
    // The steps end at 0.1, 0.35, 0.6, 0.85 and 1.0 s, which reads hidden, shown, hidden, shown,
    // and shown again at the end.
    blinker->runAction(Blink::create(1, 2));
    std::string seen;
    for (double dt : {0.1, 0.25, 0.25, 0.25, 0.15}) {
        director().step(dt);
        seen += blinker->isVisible() ? 'v' : '-';
    }
    EXPECT_EQ(seen, "-v-vv");
    blinker->setVisible(false);
    blinker->runAction(Blink::create(10, 20));
    // At 0.3 s of a half-second blink the node is shown. Stopping must bring back the hidden state
    // it had before the blink, not keep the momentary one.
    director().step(0.3);
    blinker->stopAllActions();
    EXPECT_FALSE(blinker->isVisible());

    auto bar = Bar::create();
    scene->addChild(bar);
    bar->runAction(Sequence::create({ProgressTo::create(1, 60), ProgressFromTo::create(1, 100, 0)}));
    director().step(0.5);
    EXPECT_NEAR(bar->percentage(), 40, 1e-3);
    // The first part needs 0.5 s of this step to reach 60. The remaining 0.25 s go to the second
    // part, which has fallen from 100 to 75.
    director().step(0.75);
    EXPECT_NEAR(bar->percentage(), 75, 1e-3);
    node->runAction(Repeat::create(Sequence::create({ProgressTo::create(0.1, 5), DelayTime::create(0.1)}), 2));
    steps(30);  // a node without progress is left alone and the repeat still ends
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST(EngineEase, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    struct Case {
        EaseCurve curve;
        float parameter;
        float atQuarter;
        float atHalf;
    };
    // The expected values follow from the curves' formulas: RateIn with 2 is the square, so a
    // quarter gives 0.0625, and RateOut is the root, giving 0.5. The Back and Elastic rows go
    // below 0 or above 1 on purpose, as those curves overshoot.
    const Case cases[] = {
        {EaseCurve::RateIn, 2, 0.0625f, 0.25f},
        {EaseCurve::RateOut, 2, 0.5f, 0.70711f},
        {EaseCurve::RateInOut, 2, 0.125f, 0.5f},
        {EaseCurve::SineIn, 0, 0.07612f, 0.29289f},
        {EaseCurve::SineOut, 0, 0.38268f, 0.70711f},
        {EaseCurve::SineInOut, 0, 0.14645f, 0.5f},
        {EaseCurve::ExponentialIn, 0, 0.00552f, 0.03125f},
        {EaseCurve::ExponentialOut, 0, 0.82322f, 0.96875f},
        {EaseCurve::ExponentialInOut, 0, 0.01563f, 0.5f},
        {EaseCurve::BackIn, 0, -0.06413f, -0.08770f},
        {EaseCurve::BackOut, 0, 0.81758f, 1.08770f},
        {EaseCurve::BackInOut, 0, -0.04385f, 0.5f},
        {EaseCurve::ElasticIn, 0.3f, -0.00552f, -0.01563f},
        {EaseCurve::ElasticOut, 0.3f, 0.91161f, 1.01563f},
        {EaseCurve::ElasticInOut, 0.45f, 0.01197f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.curve));
        EXPECT_NEAR(ease(c.curve, 0, c.parameter), 0, 1e-3f);
        EXPECT_NEAR(ease(c.curve, 1, c.parameter), 1, 1e-3f);
        EXPECT_NEAR(ease(c.curve, 0.25f, c.parameter), c.atQuarter, 1e-3f);
        EXPECT_NEAR(ease(c.curve, 0.5f, c.parameter), c.atHalf, 1e-3f);
    }
}

TEST_F(EngineAction, EasedActionsEndExactlyAndReverseToTheMirroredCurve) {
    node->runAction(EaseBackOut(MoveBy::create(1, {100, 0})));
    node->runAction(EaseElasticOut(FadeOut::create(1)));  // overshoots are clamped to the opacity byte
    steps(30);
    // BackOut stands at 1.0877 half way, so the node is past its goal before it comes back to
    // exactly 100.
    EXPECT_NEAR(node->position().x, 108.77f, 0.01f);
    steps(30);
    expectAt(*node, {100, 0});
    EXPECT_EQ(node->opacity(), 0);

    // Playing SineIn backwards means 1 - f(1 - t), which is SineOut. The cast is needed to read
    // the curve of the reversed action.
    auto reversed = dynamicPointerCast<Ease>(EaseSineIn(MoveBy::create(1, {1, 0}))->reverse());
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->curve(), EaseCurve::SineOut);
}

TEST_F(EngineAction, ARunningActionIsNotTakenOverByASecondNode) {
    auto other = Node::create();
    scene->addChild(other);
    auto move = MoveBy::create(1, {10, 0});
    node->runAction(move);
    // The second node is refused while the action still belongs to the first, and the first node's
    // move goes on undisturbed.
    other->runAction(move);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    steps(60);
    expectAt(*node, {10, 0});
    other->runAction(move);  // finished, so it may run again
    steps(60);
    expectAt(*other, {10, 0});
}

TEST_F(EngineAction, ANodeTakenOffScreenByItsActionPausesItsOtherActionsUntilItReturns) {
    // This call is started before the move, so it takes the node off screen before the move has
    // made any progress. Without cleanup the move is kept, and it begins its full second when the
    // node returns.
    node->runAction(CallFunc::create([&] { node->removeFromParent(/*cleanup=*/false); }));
    node->runAction(MoveBy::create(1, {10, 0}));
    steps(30);
    expectAt(*node, {0, 0});
    scene->addChild(node);
    director().step(0.5);
    expectAt(*node, {5, 0});
}
