/*
 * Checks the text format of animations and the node that plays them. The parser is tested directly
 * on strings. For the node tests the fixture gives the animation cache a reader that serves files
 * from a map and counts the reads, so no disk is touched. A node is put into the running scene,
 * told to play a section and stepped, and a recording listener collects the reports of sections
 * that ended.
 */
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/animation/AnimationCache.h"
#include "engine/animation/AnimationData.h"
#include "engine/animation/AnimationNode.h"

namespace {

// A bobbing guide: one layer that rises 10 px over the first half second and comes back, then a
// two-layer flash on a sheet of two cells.
constexpr const char* kGuide = R"(sam 1
# the guide
size 100 80
sheet NPC/guide.png 100 80 2 1
section start1 1
key 0 cell=0 x=0 y=0
key 0.5 y=10 sy=1.1
key 1 y=0 sy=1
section flash 0.25
layer 0
key 0 cell=1 alpha=0
key 0.25 alpha=1 rotation=90
layer 0
key 0 x=-20 sx=2
)";

// One report of an ended section. The comparison lets a test check a whole list of reports at
// once, their order and number included.
struct Ended {
    int id;
    std::string section;
    friend bool operator==(const Ended&, const Ended&) = default;
};

// Stores a report before it calls the hook, so a hook that looks at ended.size() already counts
// the report it is handling.
class Recorder : public eng::AnimationListener {
  public:
    void OnAnimSectionEnd(int id, const std::string& section) override {
        ended.push_back({id, section});
        if (onEnd) {
            onEnd(id, section);
        }
    }
    std::vector<Ended> ended;
    std::function<void(int, const std::string&)> onEnd;
};

class EngineAnimation : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The lookup happens when the cache asks, so the map may be filled after the reader is
        // set. An unknown path gives no value, which stands for a file that does not exist. It is
        // still counted, so repeated attempts would show.
        eng::AnimationCache::shared().setReader([this](const std::string& path) -> std::optional<std::string> {
            reads[path] += 1;
            const auto found = files.find(path);
            return found == files.end() ? std::nullopt : std::optional(found->second);
        });
        files["NPC/guide.sam"] = kGuide;
        scene = runScene();
    }
    void TearDown() override {
        // The reader captures this fixture, and the shared cache outlives it. It has to be taken
        // away before the fixture's members go.
        eng::AnimationCache::shared().setReader({});
        EngineTest::TearDown();
    }

    // Both the scene and the returned reference hold the node. A test that drops the reference
    // leaves the scene as the owner.
    eng::RefPtr<eng::AnimationNode> onScreen(const std::string& path, eng::AnimationListener* listener) {
        auto node = eng::AnimationNode::create(path, listener);
        scene->addChild(node);
        return node;
    }

    std::map<std::string, std::string> files;
    std::map<std::string, int> reads;
    eng::RefPtr<eng::Scene> scene;
};

// Parses the guide above and samples its keys without any node. Line breaks and the comment line
// in that text are part of what the parser has to cope with.
TEST(EngineAnimationData, ReadsSectionsLayersAndCarriesFieldsForward) {
    eng::AnimationParseError error;
    const auto data = eng::parseAnimation(kGuide, &error);
    ASSERT_TRUE(data) << error.line << ": " << error.reason;
    EXPECT_EQ(data->size.width, 100);
    EXPECT_EQ(data->size.height, 80);
    ASSERT_EQ(data->sheets.size(), 1u);
    EXPECT_EQ(data->sheets[0].path, "NPC/guide.png");
    ASSERT_EQ(data->sections.size(), 2u);
    const auto* start = data->section("start1");
    ASSERT_NE(start, nullptr);
    EXPECT_FLOAT_EQ(start->duration, 1);
    ASSERT_EQ(start->layers.size(), 1u);
    ASSERT_EQ(start->layers[0].keys.size(), 3u);
    EXPECT_FLOAT_EQ(start->layers[0].keys[2].scaleY, 1);
    // sy=1.1 carries into no later key that does not name it; the third names it again.
    EXPECT_FLOAT_EQ(start->layers[0].keys[1].scaleY, 1.1f);
    const auto& layer = start->layers[0];
    // Between keys the value is blended: y goes from 0 to 10 in half a second, so it is 5 at 0.25
    // s, and 5 again on the way down. Times before the first key or after the last take the value
    // of the nearest key.
    EXPECT_FLOAT_EQ(layer.sample(0.25f).y, 5);
    EXPECT_FLOAT_EQ(layer.sample(0.75f).y, 5);
    EXPECT_FLOAT_EQ(layer.sample(-1).y, 0);
    EXPECT_FLOAT_EQ(layer.sample(5).y, 0);
    const auto* flash = data->section("flash");
    ASSERT_EQ(flash->layers.size(), 2u);
    // The second key names no cell, so the 1 of the first key holds for the whole layer.
    EXPECT_EQ(flash->layers[0].sample(0.1f).cell, 1);
    EXPECT_FLOAT_EQ(flash->layers[1].keys[0].scaleX, 2);
    // Cells lie side by side, 100 px wide, so cell 1 starts at x = 100.
    EXPECT_EQ(data->sheets[0].cellRect(1).origin.x, 100);
    EXPECT_EQ(data->section("none"), nullptr);
}

TEST(EngineAnimationData, BadFilesNameTheLineAndReason) {
    // The texts break one rule apiece and pair it with a part of the message. A key at 2 s, for
    // instance, lies outside a section that lasts 1 s.
    const std::pair<const char*, const char*> cases[] = {
        {"size 1 1\n", "start with \"sam 1\""},
        {"", "start with \"sam 1\""},
        {"sam 1\nsize 10 10\nsection a 1\nkey 0\n", "a sheet must come before"},
        {"sam 1\nsheet a.png 10 10 1 1\nsection a 1\nkey 0.5\nkey 0.2\n", "rising time order"},
        {"sam 1\nsheet a.png 10 10 1 1\nsection a 1\nkey 2\n", "keys after its end"},
        {"sam 1\nsheet a.png 10 10 1 1\nsection a 1\nkey 0 wobble=1\n", "unknown field 'wobble'"},
        {"sam 1\nsheet a.png 10 10 1 1\nsection a 1\nkey 0 x=left\n", "'left' is not a number"},
        {"sam 1\nsheet a.png 10 10 1 1\nsection a 1\nlayer 3\n", "number of a sheet"},
        {"sam 1\nsheet a.png 10 10 1 1\nsection a 1\nlayer\nlayer\n", "at least one key"},
        {"sam 1\nsheet a.png 10 10 1 1\nsection a 1\nkey 0\nsection a 1\n", "appears twice"},
        {"sam 1\nsheet a.png 0 10 1 1\n", "whole numbers from 1"},
        {"sam 1\ndance\n", "unknown statement 'dance'"},
        {"sam 1\nkey 0\n", "belongs to a section"},
    };
    for (const auto& [text, reason] : cases) {
        eng::AnimationParseError error;
        EXPECT_FALSE(eng::parseAnimation(text, &error)) << text;
        // Looks for the phrase within the reason, so the wording around it may change without
        // failing the test.
        EXPECT_NE(error.reason.find(reason), std::string::npos) << text << " gave: " << error.reason;
    }
    eng::AnimationParseError error;
    eng::parseAnimation("sam 1\n\n# note\nsheet a.png 10 10 1 1\nsection a 1\nkey 0 cell=-1\n", &error);
    EXPECT_EQ(error.line, 6);
}

TEST_F(EngineAnimation, NothingPlaysUntilAskedThenOneSectionEndsOnceAndHolds) {
    Recorder listener;
    auto node = onScreen("NPC/guide.sam", &listener);
    EXPECT_EQ(node->id(), 0);
    EXPECT_EQ(node->contentSize().width, 100);
    EXPECT_EQ(node->contentSize().height, 80);
    steps(120);
    EXPECT_FALSE(node->isPlaying());
    EXPECT_EQ(node->currentSection(), "");
    EXPECT_TRUE(node->currentSprites().empty());
    EXPECT_TRUE(listener.ended.empty());

    node->setId(7);
    node->play("start1");
    EXPECT_TRUE(node->isPlaying());
    EXPECT_EQ(node->currentSection(), "start1");
    steps(15);  // a quarter second: the guide has risen
    const auto quarter = node->currentSprites();
    ASSERT_EQ(quarter.size(), 1u);
    // The cell's centre has risen by half of 10 px from the content's centre.
    EXPECT_NEAR(quarter[0].transform.apply({50, 40}).y, 45, 0.2);
    // With the 15 steps before, this makes 59 of the 60 steps of the one-second section. The end
    // must not be reported early, and the next step brings it.
    steps(44);
    EXPECT_TRUE(listener.ended.empty());
    steps(1);
    EXPECT_EQ(listener.ended, (std::vector<Ended>{{7, "start1"}}));
    EXPECT_FALSE(node->isPlaying());
    EXPECT_EQ(node->currentSection(), "start1");
    // Two more seconds on the finished section may not produce a second report. The held picture
    // is the last key, with y back at 0 and the centre at 40.
    steps(120);
    EXPECT_EQ(listener.ended.size(), 1u);
    // Held on the last frame.
    ASSERT_EQ(node->currentSprites().size(), 1u);
    EXPECT_NEAR(node->currentSprites()[0].transform.apply({50, 40}).y, 40, 1e-4);
}

TEST_F(EngineAnimation, FramesMoveTurnAndFlipCells) {
    auto node = onScreen("NPC/guide.sam", nullptr);
    node->play("flash");
    // At 0.2 s of the 0.25 s section, alpha has gone four fifths of the way from 0 to 1.
    steps(1, 0.2);
    auto sprites = node->currentSprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].cell.origin.x, 100);  // cell 1
    EXPECT_NEAR(sprites[0].alpha, 0.8, 1e-4);
    // Layer 2: twice as wide, its centre 20 px left of the content's centre (50 - 20 - 100).
    EXPECT_FLOAT_EQ(sprites[1].transform.a, 2);
    EXPECT_FLOAT_EQ(sprites[1].transform.tx, -70);
    // This reaches the section's end exactly, so the rotation is at its full 90 degrees. The
    // picture stays available after the end.
    steps(1, 0.05);
    sprites = node->currentSprites();
    // A quarter turn clockwise: the cell's x axis now points down.
    EXPECT_NEAR(sprites[0].transform.a, 0, 1e-5);
    EXPECT_NEAR(sprites[0].transform.b, -1, 1e-5);
}

TEST_F(EngineAnimation, PlayRestartsAndUnpausesAndPausedNodesReportNothing) {
    Recorder listener;
    auto node = onScreen("NPC/guide.sam", &listener);
    node->play("start1");
    steps(30);
    node->pause();
    // More than three seconds pass, far beyond the half second that was left. A paused node still
    // counts as playing, because its section has not ended.
    steps(200);
    EXPECT_TRUE(listener.ended.empty());
    EXPECT_TRUE(node->isPlaying());
    EXPECT_TRUE(node->isPaused());
    // Playing again starts from zero instead of going on from the half second already played. That
    // is why the end comes after 60 steps and not after 30.
    node->play("start1");
    EXPECT_FALSE(node->isPaused());
    EXPECT_FLOAT_EQ(node->elapsed(), 0);
    steps(59);
    EXPECT_TRUE(listener.ended.empty());
    steps(1);
    EXPECT_EQ(listener.ended.size(), 1u);
}

// Visibility affects drawing and not time, so code waiting for the end of a hidden animation still
// gets its report.
TEST_F(EngineAnimation, HiddenNodesPlayOn) {
    Recorder listener;
    auto node = onScreen("NPC/guide.sam", &listener);
    node->setVisible(false);
    node->play("flash");
    steps(1, 0.3);
    EXPECT_EQ(listener.ended, (std::vector<Ended>{{0, "flash"}}));
}

TEST_F(EngineAnimation, TheListenerMayReplayOrRemoveTheNodeInsideTheCall) {
    Recorder listener;
    auto node = onScreen("NPC/guide.sam", &listener);
    // The report is already stored when this runs, so the sizes seen are 1, 2 and 3. The first two
    // start the section again and the third does not, which makes three plays in all.
    listener.onEnd = [&](int, const std::string& section) {
        if (listener.ended.size() < 3) {
            node->play(section);
        }
    };
    node->play("flash");
    steps(1, 0.25);
    EXPECT_TRUE(node->isPlaying());
    steps(1, 0.25);
    steps(1, 0.25);
    EXPECT_EQ(listener.ended.size(), 3u);
    EXPECT_FALSE(node->isPlaying());

    // Removed (and so released by the scene) inside its own report: it lives until the call is over.
    Recorder remover;
    eng::AnimationNode* raw = nullptr;
    {
        // The reference ends with this block, so the scene alone owns the node. Removing it inside
        // the report would then destroy it in the middle of its own update, unless something holds
        // it for the length of the call.
        auto other = onScreen("NPC/guide.sam", &remover);
        raw = other.get();
        other->play("flash");
    }
    remover.onEnd = [&](int, const std::string&) {
        raw->removeFromParent();
        EXPECT_EQ(raw->currentSection(), "flash");
    };
    steps(1, 0.25);
    EXPECT_EQ(remover.ended.size(), 1u);
    // The bare pointer is not used again from here on. Only the count of reports is looked at.
    steps(10);
    EXPECT_EQ(remover.ended.size(), 1u);
}

// Callers wait for the end report, so a missing file or section must produce one too. It comes
// after a short time rather than inside play or in a step of no length, and two halves of that
// time add up to it. The reports carry the id and the section name that was asked for.
TEST_F(EngineAnimation, MissingFilesAndSectionsStillEndAfterAShortTime) {
    Recorder listener;
    auto missingFile = onScreen("NPC/none.sam", &listener);
    auto missingSection = onScreen("NPC/guide.sam", &listener);
    missingFile->setId(1);
    missingSection->setId(2);
    EXPECT_EQ(missingFile->contentSize().width, 0);
    missingFile->play("start1");
    missingSection->play("talk");
    steps(1, 0);
    EXPECT_TRUE(listener.ended.empty());
    steps(1, eng::AnimationNode::kMissingSectionSeconds / 2);
    EXPECT_TRUE(listener.ended.empty());
    EXPECT_TRUE(missingSection->currentSprites().empty());
    steps(1, eng::AnimationNode::kMissingSectionSeconds / 2);
    EXPECT_EQ(listener.ended, (std::vector<Ended>{{1, "start1"}, {2, "talk"}}));
}

TEST_F(EngineAnimation, NodesOfOnePathShareOneReadOfTheFile) {
    std::vector<eng::RefPtr<eng::AnimationNode>> nodes;
    // Odd numbers take the existing file and even ones the missing one, 325 nodes for either path.
    // One read of the missing path shows that a failure is remembered as well.
    for (int i = 0; i < 650; ++i) {
        nodes.push_back(onScreen(i % 2 ? "NPC/guide.sam" : "NPC/none.sam", nullptr));
    }
    EXPECT_EQ(reads["NPC/guide.sam"], 1);
    EXPECT_EQ(reads["NPC/none.sam"], 1);
    EXPECT_EQ(nodes[1]->data(), nodes[3]->data());
    EXPECT_EQ(nodes[0]->data(), nullptr);
}

// Half a second off screen would be enough to end the 0.25 s section, but no time counts until the
// node is in the scene. Then 16 steps, a little over 0.26 s, bring the end.
TEST_F(EngineAnimation, ANodeWaitsUntilItIsOnScreen) {
    Recorder listener;
    auto node = eng::AnimationNode::create("NPC/guide.sam", &listener);
    node->play("flash");
    steps(30);
    EXPECT_TRUE(listener.ended.empty());
    scene->addChild(node);
    steps(16);
    EXPECT_EQ(listener.ended.size(), 1u);

    // Removed with cleanup and added again elsewhere, it plays on.
    node->removeFromParent();
    auto layer = eng::Node::create();
    scene->addChild(layer);
    layer->addChild(node);
    node->play("flash");
    steps(16);
    EXPECT_EQ(listener.ended.size(), 2u);
}

}  // namespace
