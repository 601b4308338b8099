/*
 * Checks the scene stack's rules at its edges: popping when empty, pushing the scene already on
 * top, and pushing beyond ten records. The stack is a single shared instance, so it is cleared
 * before and after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/XBaseSceneManager.h"
#include "engine/Log.h"

namespace {

class FrameworkSceneStack : public ::testing::Test {
  protected:
    void SetUp() override { stack->stackClear(); }
    void TearDown() override { stack->stackClear(); }
    XBaseSceneManager* stack = XBaseSceneManager::create();
};

TEST_F(FrameworkSceneStack, OneInstanceAndEmptyPopsGiveSceneZero) {
    EXPECT_EQ(stack, XBaseSceneManager::create());
    EXPECT_EQ(stack->stackPop().sceneNo(), 0);
    EXPECT_EQ(stack->getTopStackData().sceneNo(), 0);
    EXPECT_EQ(stack->count(), 0);
    // A record of scene 0 is never pushed onto an empty stack, which counts as a top of scene 0.
    stack->stackPush(SCENEDATA::make(0));
    EXPECT_EQ(stack->count(), 0);
}

TEST_F(FrameworkSceneStack, SameSceneOnTopIsPushedOnce) {
    stack->stackPush(SCENEDATA::make(24, {1, 0}));
    stack->stackPush(SCENEDATA::make(24, {0, 1}));
    // The second push is dropped, not merged: flags 2 and 3 still read 1 and 0 from the first
    // record.
    ASSERT_EQ(stack->count(), 1);
    const SCENEDATA top = stack->getTopStackData();
    EXPECT_TRUE(top.flag(2));
    EXPECT_FALSE(top.flag(3));
}

TEST_F(FrameworkSceneStack, OverflowIsLoggedAndDropped) {
    std::vector<std::string> lines;
    eng::LogSink previous = eng::setLogSink([&](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    for (int i = 0; i < 11; ++i) {
        // Scenes 6 and 8 alternate because a repeat of the top scene would be ignored and the
        // stack would never fill.
        stack->stackPush(SCENEDATA::make(i % 2 == 0 ? 6 : 8, {i}));
    }
    eng::setLogSink(std::move(previous));
    EXPECT_EQ(lines, std::vector<std::string>{"SceneManager Stack is overflow!!"});
    ASSERT_EQ(stack->count(), 10);
    // Popping gives 9 down to 0, so the eleventh record, with 10, was the one lost.
    for (int i = 9; i >= 0; --i) {
        EXPECT_EQ(stack->stackPop().arg(2), i);
    }
    EXPECT_EQ(stack->stackPop().sceneNo(), 0);
    EXPECT_EQ(stack->count(), 0);
}

}  // namespace
