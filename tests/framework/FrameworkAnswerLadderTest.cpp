/*
 * Sends requests through the HTTP client to a local server that can be told to fail, and checks
 * what a screen's answer ladder makes of the answers. A test opens a screen with a policy, arms a
 * fault, posts, and steps frames until the screen has recorded the expected number of outcomes. It
 * then looks at the message shown, the tasks left in the client's queue and the scene that closing
 * the message leads to. Faults must be armed before the request they are meant for is posted.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/AnswerForms.h"
#include "Common/AnswerLadder.h"
#include "Common/GameApplication.h"
#include "Common/scenes/BuildingArgs.h"
#include "FrameworkFixture.h"
#include "data/tables/TableParsers.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "network/ServerFixture.h"
#include "network/http/XBaseHttpClientFile.h"

namespace {

using framework::test::FrameworkTest;
using Kind = server::Fault::Kind;

// Carries the single command 1002, which is the one the fixture's faults are aimed at. Only the
// packet number varies between requests.
std::string loginPacket(int pktn) {
    return R"({"xse":"","pktn":)" + std::to_string(pktn) +
           R"(,"cts":1,"cmds":[{"order":1,"cmd":1002,"params":{"type":6,"oscode":20,"mumbiid":"mira","mtoken":"t"}}]})";
}

// A screen that posts to itself and writes down what its ladder made of each answer.
class LadderScreen : public XBaseLayer {
  public:
    static eng::RefPtr<LadderScreen> make(Scene number, AnswerPolicy policy) {
        auto layer = eng::makeRef<LadderScreen>();
        layer->init(number);
        layer->answers().setPolicy(std::move(policy));
        return layer;
    }
    // Each answer adds one outcome, and a resend counts as an answer of its own. The outcome is
    // stored after handle returns, so a test that waits for the list to grow knows the ladder has
    // finished with that answer. The lambda notes the tag of an answer the ladder passes on to the
    // screen as a success.
    void onHttpRequestCompleted(XBaseHttpClientFile* client, HttpResponsePacket* response) {
        outcomes.push_back(answers().handle(
            client, response, [this](const HttpResponsePacket& ok) { succeeded.push_back(ok.request().tag); }));
    }
    // The screen itself is the target, so the answer comes back to this ladder even when another
    // screen is running by then.
    void post(XBaseHttpClientFile& client, const std::string& url, const std::string& tag, int pktn) {
        client.addPostTask(url, loginPacket(pktn), tag, this, &LadderScreen::onHttpRequestCompleted);
    }
    // With no target and the application's callback, the answer doesn't pass through the screen's
    // own callback above. Tests of such requests therefore watch the shown text, the settle
    // callback or a later request instead of waiting for an outcome.
    void postOptimistic(XBaseHttpClientFile& client, const std::string& url, const std::string& tag, int pktn,
                        HttpSettle settle = {}) {
        // As XBaseLayer::postOptimistic does: the application hands the answer to the running screen.
        client.addTask(HttpTaskKind::Post, url, loginPacket(pktn), {}, tag, nullptr,
                       &GameApplication::onAppHttpRequestCompleted, std::move(settle));
    }

    std::vector<AnswerOutcome> outcomes;
    std::vector<std::string> succeeded;
};

// GoogleTest builds a new fixture for each test, so the server, client, folder and template store
// aren't shared between tests. Within a test, the table-driven loops reuse the server and store
// and must reset them themselves.
class FrameworkAnswerLadder : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        root_ = testing_support::freshFolder("ladder");
        std::filesystem::create_directories(root_ / "content" / "tables");
        server_ = testing_support::startTestServer(root_ / "data", root_ / "content");
        ASSERT_NE(server_, nullptr);
        client_ = eng::makeRef<XBaseHttpClientFile>(director().scheduler());

        // Short texts that tell which key was chosen and with what numbers. In "server 200 7 -1"
        // the numbers are the HTTP status, the server result and the result code, and -1 fills a
        // place that has no value to show.
        ex_pLocalLanguageDic->set("xbasenetwork_000", "net %d");
        ex_pLocalLanguageDic->set("xbasenetwork_001", "net");
        ex_pLocalLanguageDic->set("xbasenetwork_003", "session");
        ex_pLocalLanguageDic->set("xbasenetwork_004", "server");
        ex_pLocalLanguageDic->set("xbasenetwork_005", "server %d %d %d");
        ex_pLanguageDic->set("common_000", "OK");
        // The global store pointer is borrowed for the length of the test, so that settings parsed
        // into the fixture's store are the ones in force.
        previousStore_ = ex_pTemplateData;
        ex_pTemplateData = &store_;
    }
    // The queue is emptied and the base fixture torn down while the client still exists, then the
    // client goes before the server it talks to. The global store pointer has to be put back here,
    // since the store it points to dies with the fixture. The folder is removed last, after the
    // server that was given its paths.
    void TearDown() override {
        client_->releaseAllRequestQueue();
        FrameworkTest::TearDown();
        client_.reset();
        server_.reset();
        ex_pTemplateData = previousStore_;
        ex_pLocalLanguageDic->clear();
        ex_pLanguageDic->clear();
        std::filesystem::remove_all(root_);
    }

    // The flag stays in the store until the next call, so a loop over cases has to set it each
    // time, also to turn it off. Tests that never call this see the texts without numbers, such as
    // "server".
    void setDebugMode(bool on) {
        SettingXmlParser parser(store_);
        parser.isXMLParsingText(on ? R"(<setting ver="1" debugmode="1"/>)" : R"(<setting ver="1" debugmode="0"/>)",
                                false);
    }
    // The count is the number of answers spoiled. Under a policy that resends, 1 spoils the first
    // answer and lets the resend succeed, while 2 spoils both and brings the failure to the
    // player.
    void fault(Kind kind, std::int64_t value = 0, int times = 1) {
        server_->game().controls().addFault({.kind = kind, .value = value, .command = 1002, .times = times});
    }
    // The returned pointer is borrowed from the running scene. A test that reads the screen after
    // its scene has gone must hold a reference of its own. The short run lets the new scene take
    // over, and the cast gives null if some other kind of screen is running.
    LadderScreen* open(AnswerPolicy policy = {}, Scene number = Scene::Bag) {
        director().runWithScene(XBaseLayer::sceneWith(LadderScreen::make(number, std::move(policy))));
        run(0.05);
        return dynamic_cast<LadderScreen*>(running());
    }
    // Steps frames with short waits until the condition holds or five seconds pass.
    bool stepUntil(const std::function<bool()>& condition) {
        // The limit is measured on the real clock because the answers come from a real server.
        // Each turn advances the game by a sixtieth of a second but sleeps only 2 milliseconds, so
        // game time can run well ahead of the clock. The condition is tested before the limit, and
        // one that already holds costs no frame.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            director().step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::string api() const { return server_->address() + "/zone/1/api.qf"; }
    // An empty result stands for no message, which works because the texts these tests use are
    // never empty.
    static std::string shownText(XBaseLayer& layer) {
        const Message* message = layer.messages().current();
        return message ? message->text : "";
    }

    std::filesystem::path root_;
    std::unique_ptr<server::LocalServer> server_;
    eng::RefPtr<XBaseHttpClientFile> client_;
    xTemplateData store_;
    xTemplateData* previousStore_ = nullptr;
};

// Every row posts two requests, and the number left in the queue tells what happened to the first.
// One left means the head was released and the second remains, two means the failed head was kept,
// and none means the whole queue was emptied.
TEST_F(FrameworkAnswerLadder, PoliciesOverRealAnswers) {
    struct Fault {
        Kind kind;
        std::int64_t value;
        int times;
    };
    struct Case {
        const char* name;
        AnswerPolicy policy;
        // Empty when the server is to answer normally.
        std::optional<Fault> fault;
        bool debug;
        std::vector<AnswerOutcome> outcomes;  // of the first request
        std::string text;                     // the message shown; empty for none
        size_t queuedAfter;                   // tasks left once the first answer was handled
        Scene afterClose;                     // where closing the message leads
    };
    using O = AnswerOutcome;
    // Most of these policies change one field of the default, so a row that differs from its
    // neighbour points at that field.
    const AnswerPolicy own;
    const AnswerPolicy errorsOnly = AnswerPolicy::errorsOnly();
    const AnswerPolicy toLogo{.restart = AnswerPolicy::Restart::Logo};
    const AnswerPolicy handles17{.handledResultCodes = {17}};
    const AnswerPolicy noResend{.resend = false};
    const AnswerPolicy plainTexts{.detailedTexts = false};
    const AnswerPolicy plainAnswer{.envelope = false};
    const AnswerPolicy asServerFailure{.resend = false, .clearedFlagFails = true, .transportAsServerFailure = true};
    const AnswerPolicy everyCode{.allResultCodes = true};
    const AnswerPolicy rs2Fails{.rs2IsServerFailure = true};
    const AnswerPolicy needsData{.requiresData = true};
    // Under the default policy a transport failure is resent once: status 500 given once ends in
    // success, given twice it ends in a failure that keeps both tasks. Server result 2 is a mixed
    // case. By default it counts as a server failure but speaks as a network one, "net 200", and
    // keeps the queue. With rs2IsServerFailure it reads "server 200 2 -1" and empties the queue,
    // and under errorsOnly it passes as a success. A result code such as 17 fails unless the
    // policy lists it, or allows all codes.
    const Case cases[] = {
        {"success", own, {}, false, {O::Succeeded}, "", 1, Scene::Bag},
        {"one transport failure is resent",
         own,
         Fault{Kind::HttpStatus, 500, 1},
         false,
         {O::Resent, O::Succeeded},
         "",
         1,
         Scene::Bag},
        {"two keep the head",
         own,
         Fault{Kind::HttpStatus, 500, 2},
         false,
         {O::Resent, O::TransportFailure},
         "net",
         2,
         Scene::Update},
        {"two in debug mode",
         own,
         Fault{Kind::HttpStatus, 500, 2},
         true,
         {O::Resent, O::TransportFailure},
         "net 500",
         2,
         Scene::Update},
        {"a cut connection posts 0",
         own,
         Fault{Kind::DropConnection, 0, 2},
         true,
         {O::Resent, O::TransportFailure},
         "net 0",
         2,
         Scene::Update},
        {"no resend",
         noResend,
         Fault{Kind::HttpStatus, 503, 1},
         true,
         {O::TransportFailure},
         "net 503",
         2,
         Scene::Update},
        {"session expired",
         own,
         Fault{Kind::ServerResult, 1001, 1},
         true,
         {O::SessionExpired},
         "session",
         0,
         Scene::Update},
        {"server result",
         own,
         Fault{Kind::ServerResult, 7, 1},
         true,
         {O::ServerFailure},
         "server 200 7 -1",
         0,
         Scene::Update},
        {"result code",
         own,
         Fault{Kind::ResultCode, 17, 1},
         true,
         {O::ServerFailure},
         "server 200 0 17",
         0,
         Scene::Update},
        {"result code, no debug",
         own,
         Fault{Kind::ResultCode, 17, 1},
         false,
         {O::ServerFailure},
         "server",
         0,
         Scene::Update},
        {"a body that is not JSON",
         own,
         Fault{Kind::Garbage, 0, 1},
         false,
         {O::ServerFailure},
         "server",
         0,
         Scene::Update},
        {"rs 2 on an own answer",
         own,
         Fault{Kind::ServerResult, 2, 1},
         true,
         {O::ServerFailure},
         "net 200",
         2,
         Scene::Update},
        {"a transport failure in the server failure's words",
         asServerFailure,
         Fault{Kind::HttpStatus, 503, 1},
         true,
         {O::TransportFailure},
         "server 503 -1 -1",
         2,
         Scene::Update},
        {"rs 2 in the server failure's words",
         asServerFailure,
         Fault{Kind::ServerResult, 2, 1},
         true,
         {O::ServerFailure},
         "server 200 -1 -1",
         2,
         Scene::Update},
        {"rs 2 as one more server failure",
         rs2Fails,
         Fault{Kind::ServerResult, 2, 1},
         true,
         {O::ServerFailure},
         "server 200 2 -1",
         0,
         Scene::Update},
        {"every result code is the screen's",
         everyCode,
         Fault{Kind::ResultCode, 23, 1},
         true,
         {O::Succeeded},
         "",
         1,
         Scene::Bag},
        {"rs 2 on an applied action",
         errorsOnly,
         Fault{Kind::ServerResult, 2, 1},
         true,
         {O::Succeeded},
         "",
         1,
         Scene::Bag},
        {"rc on an applied action",
         errorsOnly,
         Fault{Kind::ResultCode, 17, 1},
         false,
         {O::ServerFailure},
         "server",
         0,
         Scene::Update},
        {"restart at the logo",
         toLogo,
         Fault{Kind::ServerResult, 7, 1},
         false,
         {O::ServerFailure},
         "server",
         0,
         Scene::Logo},
        {"plain texts in debug mode",
         plainTexts,
         Fault{Kind::ResultCode, 17, 1},
         true,
         {O::ServerFailure},
         "server",
         0,
         Scene::Update},
        {"plain transport text in debug mode",
         plainTexts,
         Fault{Kind::HttpStatus, 500, 2},
         true,
         {O::Resent, O::TransportFailure},
         "net",
         2,
         Scene::Update},
        {"a plain answer has no envelope to check",
         plainAnswer,
         Fault{Kind::Garbage, 0, 1},
         true,
         {O::Succeeded},
         "",
         1,
         Scene::Bag},
        {"a plain answer still resends and fails",
         plainAnswer,
         Fault{Kind::HttpStatus, 500, 2},
         false,
         {O::Resent, O::TransportFailure},
         "net",
         2,
         Scene::Update},
        {"an empty rd where the screen needs data",
         needsData,
         Fault{Kind::EmptyResult, 0, 1},
         true,
         {O::ServerFailure},
         "server 200 0 0",
         0,
         Scene::Update},
        {"an empty rd elsewhere is the screen's to read",
         own,
         Fault{Kind::EmptyResult, 0, 1},
         true,
         {O::Succeeded},
         "",
         1,
         Scene::Bag},
        {"a full answer where the screen needs data", needsData, {}, false, {O::Succeeded}, "", 1, Scene::Bag},
        {"an rc the screen handles",
         handles17,
         Fault{Kind::ResultCode, 17, 1},
         false,
         {O::Succeeded},
         "",
         1,
         Scene::Bag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDebugMode(c.debug);
        if (c.fault) {
            fault(c.fault->kind, c.fault->value, c.fault->times);
        }
        // A client of its own: the resend count returns to 0 only on a success.
        client_ = eng::makeRef<XBaseHttpClientFile>(director().scheduler());
        LadderScreen* screen = open(c.policy);
        // Both requests are queued before any frame is stepped, so the second is already waiting
        // when the first is answered.
        screen->post(*client_, api(), "First", 1);
        screen->post(*client_, api(), "Second", 2);
        // Stepping stops as soon as the last expected outcome is in, so the checks below see the
        // queue before the second request has its answer.
        ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == c.outcomes.size(); }));
        EXPECT_EQ(screen->outcomes, c.outcomes);
        EXPECT_EQ(client_->queuedTasks(), c.queuedAfter);
        EXPECT_EQ(shownText(*screen), c.text);
        // Where the policy counts server result 2 as a success, the outcome is Succeeded yet the
        // screen's success callback isn't called, so the list stays empty in those rows too.
        EXPECT_EQ(screen->succeeded.empty(), c.outcomes.back() != O::Succeeded || c.policy.rs2IsSuccess);
        // Closing the message carries out what the failure calls for. Queues that were kept at 2
        // for a transport failure are emptied only now, along with the move to the expected scene.
        if (!c.text.empty()) {
            EXPECT_EQ(screen->messages().current()->button, "OK");
            screen->messages().closeByBackKey();
            run(0.5);
            EXPECT_EQ(client_->queuedTasks(), 0u);
        }
        EXPECT_EQ(running()->sceneNo(), c.afterClose);
        // The rows share one server and one scene stack. The second request may still be queued or
        // under way, so the queue is dropped, leftover faults are cleared and answers in flight
        // are awaited before the next row swaps the client.
        client_->releaseAllRequestQueue();
        server_->game().controls().clearFaults();
        stepUntil([&] { return client_->pendingAnswers() == 0; });
        XBaseSceneManager::create()->stackClear();
    }
}

// The displaced question still gets its callback, exactly once, with Displaced instead of a
// button's answer, so its owner learns that nothing was chosen.
TEST_F(FrameworkAnswerLadder, AnErrorDisplacesAnOpenQuestionWhichCountsAsCancelled) {
    setDebugMode(true);
    LadderScreen* screen = open();
    std::vector<Messages::Answer> question;
    screen->messages().show({.text = "Buy?", .button = "Yes"}, [&](Messages::Answer a) { question.push_back(a); });
    // The same fault, met with no message open, shows "session" in the table above.
    fault(Kind::ServerResult, 1001);
    screen->post(*client_, api(), "First", 1);
    ASSERT_TRUE(stepUntil([&] { return !screen->outcomes.empty(); }));
    EXPECT_EQ(question, std::vector<Messages::Answer>{Messages::Answer::Displaced});
    // Chained behind another message, the expiry shows the general text without codes.
    EXPECT_EQ(shownText(*screen), "server -1 -1 -1");
}

TEST_F(FrameworkAnswerLadder, WithOnceALaterErrorShowsNothingMore) {
    LadderScreen* screen = open({.meeting = AnswerPolicy::Meeting::Once});
    fault(Kind::ServerResult, 7);
    screen->post(*client_, api(), "First", 1);
    ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 1; }));
    const Message* first = screen->messages().current();
    ASSERT_NE(first, nullptr);
    fault(Kind::ResultCode, 17);
    screen->post(*client_, api(), "Second", 2);
    ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 2; }));
    // Compares the message object and not its text. Without debug mode both errors read "server",
    // so equal texts wouldn't show whether the second had replaced the first.
    EXPECT_EQ(screen->messages().current(), first);
}

TEST_F(FrameworkAnswerLadder, TheRetryButtonSendsTheHeadAgain) {
    LadderScreen* screen = open({.retryButton = true});
    // Two faults cover the first send and the automatic resend. The send made by the button is the
    // third and meets a healthy server, which gives the third outcome.
    fault(Kind::HttpStatus, 500, 2);
    screen->post(*client_, api(), "First", 1);
    ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 2; }));
    ASSERT_TRUE(screen->messages().isOpen());
    tap({506, 337});  // the message's button
    ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 3; }));
    EXPECT_EQ(screen->outcomes.back(), AnswerOutcome::Succeeded);
    EXPECT_EQ(screen->succeeded, std::vector<std::string>{"First"});
    // A retry leaves the player on the same screen, unlike the restart that the default policy
    // makes.
    EXPECT_EQ(running(), screen);
}

TEST_F(FrameworkAnswerLadder, RetryWhenChainedSendsAgainOnlyAFailureThatDisplacedAMessage) {
    LadderScreen* screen = open({.retryWhenChained = true});
    // Behind an open message, the failure takes its place and its button sends the head again.
    screen->messages().show({.text = "Harvest?", .button = "Yes"});
    // Again two faults, used up by the send and its resend, so that the button's send succeeds.
    fault(Kind::HttpStatus, 500, 2);
    screen->post(*client_, api(), "First", 1);
    ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 2; }));
    ASSERT_TRUE(screen->messages().isOpen());
    tap({506, 337});
    ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 3; }));
    EXPECT_EQ(screen->succeeded, std::vector<std::string>{"First"});
    EXPECT_EQ(running(), screen);

    // Alone, the same failure restarts the client when its button is touched.
    fault(Kind::HttpStatus, 500, 2);
    screen->post(*client_, api(), "Second", 2);
    // Five is the three outcomes from before plus two. The success of the first request reset the
    // resend count, so the second is resent once before its failure is shown.
    ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 5; }));
    tap({506, 337});
    run(0.5);
    EXPECT_NE(running(), screen);
    EXPECT_EQ(client_->queuedTasks(), 0u);
}

// The applied action stands at the head of the queue, so the request behind it can be answered
// only once the base has released the head. Its tag isn't in the list because its answer went
// through the application and not through this screen's callback.
TEST_F(FrameworkAnswerLadder, TheBaseReleasesAppliedActionsSoTheQueueNeverHangs) {
    LadderScreen* screen = open();
    screen->postOptimistic(*client_, api(), "Applied", 1);
    screen->post(*client_, api(), "Next", 2);
    ASSERT_TRUE(stepUntil([&] { return screen->succeeded.size() == 1; }));
    EXPECT_EQ(screen->succeeded, std::vector<std::string>{"Next"});
    EXPECT_EQ(client_->queuedTasks(), 0u);
}

// What the server decided for an applied action is taken from its answer, by whichever screen reads it, and
// only from a success.
TEST_F(FrameworkAnswerLadder, AnAppliedActionSettlesFromItsAnswerOnlyWhenItSucceeds) {
    LadderScreen* screen = open();
    std::vector<std::string> settled;
    // Notes the tag of each answer it is called with, so the list shows which actions were settled
    // and how often.
    const auto settle = [&settled](const HttpResponsePacket& answer) { settled.push_back(answer.request().tag); };
    screen->postOptimistic(*client_, api(), "Applied", 1, settle);
    screen->post(*client_, api(), "Next", 2);
    // The second request waits behind the applied action, so its success proves that the action's
    // answer has already been dealt with.
    ASSERT_TRUE(stepUntil([&] { return screen->succeeded.size() == 1; }));
    EXPECT_EQ(settled, std::vector<std::string>{"Applied"});

    fault(Kind::ResultCode, 17);
    screen->postOptimistic(*client_, api(), "Refused", 3, settle);
    // The shown text is the sign to wait for, since an answer to an applied action adds no outcome
    // to the screen's list.
    ASSERT_TRUE(stepUntil([&] { return !shownText(*screen).empty(); }));
    // The refused action was given the same callback, so a second entry here would mean that it
    // had been settled despite its result code.
    EXPECT_EQ(settled, std::vector<std::string>{"Applied"});
}

TEST_F(FrameworkAnswerLadder, AnErrorOfAScreenThatLeftShowsOnTheRunningScreen) {
    // Held by reference because its outcomes and messages are read after its scene has been
    // replaced.
    const eng::RefPtr<LadderScreen> first(open());
    fault(Kind::ServerResult, 7);
    first->post(*client_, api(), "First", 1);
    // The screen leaves before any frame has been stepped for the request, so the error has to
    // find its way from a screen that is on its way out.
    first->openScene(scenes::Pub{});
    run(0.5);
    XBaseLayer* next = running();
    ASSERT_NE(next, first.get());
    ASSERT_TRUE(stepUntil([&] { return first->outcomes.size() == 1; }));
    // The ladder of the old screen still judges the answer, but the message belongs to the screen
    // the player can see.
    EXPECT_FALSE(first->messages().isOpen());
    EXPECT_EQ(shownText(*next), "server");

    // The follow-up travels with the message: closed on a screen that never sent the request, it
    // still restarts at the update scene.
    next->messages().closeByBackKey();
    run(0.5);
    EXPECT_EQ(running()->sceneNo(), Scene::Update);
}

// Here the message is already open when the scene changes, whereas in the test above the answer is
// still awaited. Both the text and what closing it does must carry over.
TEST_F(FrameworkAnswerLadder, AnOpenErrorFollowsItsScreenWhenTheSceneIsReplaced) {
    LadderScreen* first = open();
    fault(Kind::ServerResult, 7);
    first->post(*client_, api(), "First", 1);
    ASSERT_TRUE(stepUntil([&] { return first->outcomes.size() == 1; }));
    ASSERT_TRUE(first->messages().isOpen());
    // The old screen isn't held by a reference here, so its pointer must not be used after this
    // line.
    director().replaceScene(scenes::build(scenes::Pub{}), 0.2);
    run(0.5);
    XBaseLayer* next = running();
    ASSERT_EQ(next->sceneNo(), Scene::Pub);
    EXPECT_EQ(shownText(*next), "server");
    next->messages().closeByBackKey();
    run(0.5);
    EXPECT_EQ(running()->sceneNo(), Scene::Update);
}

TEST_F(FrameworkAnswerLadder, ADeferredErrorWaitsForTheScreensOwnMessageThenShowsAndEmptiesTheQueue) {
    setDebugMode(true);
    LadderScreen* screen = open({.meeting = AnswerPolicy::Meeting::Deferred});
    std::vector<Messages::Answer> notice;
    screen->messages().show({.text = "Reward taken", .button = "Yes"},
                            [&](Messages::Answer a) { notice.push_back(a); });
    // Spoils both the send and the resend, which leaves the first request at the head of the queue
    // and the second behind it.
    fault(Kind::HttpStatus, 500, 2);
    screen->post(*client_, api(), "First", 1);
    screen->post(*client_, api(), "Second", 2);
    ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 2; }));
    // The outcome is reported as soon as the answer is judged, even though the player can't see
    // the error yet.
    EXPECT_EQ(screen->outcomes.back(), AnswerOutcome::TransportFailure);
    // The error holds: the screen's message stays, and the head waits in the queue with the next request.
    EXPECT_EQ(shownText(*screen), "Reward taken");
    // The screen's message hasn't been answered or displaced by the waiting error.
    EXPECT_TRUE(notice.empty());
    run(0.5);
    EXPECT_EQ(shownText(*screen), "Reward taken");
    EXPECT_EQ(client_->queuedTasks(), 2u);

    // A later error while it waits adds nothing.
    screen->postOptimistic(*client_, api(), "Third", 3);
    run(0.1);
    EXPECT_EQ(shownText(*screen), "Reward taken");

    // The player closes the message: its follow-up gives way, and the error shows in its chained form.
    tap({506, 337});
    // The button was touched, yet the callback gets Displaced: the waiting error takes precedence
    // over whatever the screen meant to do next. The text has -1 where the status 500 would stand,
    // as in other chained errors.
    run(0.1);
    EXPECT_EQ(notice, std::vector<Messages::Answer>{Messages::Answer::Displaced});
    EXPECT_EQ(shownText(*screen), "net -1");
    // The two requests from before and the applied action posted while the error waited. Showing
    // the error empties nothing; that happens when it is closed.
    EXPECT_EQ(client_->queuedTasks(), 3u);
    EXPECT_EQ(running(), screen);

    // Closing the error empties the queue and restarts at the update gate.
    tap({506, 337});
    run(0.5);
    EXPECT_EQ(client_->queuedTasks(), 0u);
    EXPECT_EQ(running()->sceneNo(), Scene::Update);
}

// Deferral depends on what is open. An error makes way at once, a question is left to be answered,
// and a change of scene takes the waiting error along.
TEST_F(FrameworkAnswerLadder, ADeferredErrorDisplacesAnotherErrorAndGoesWithALeavingScreen) {
    LadderScreen* screen = open({.meeting = AnswerPolicy::Meeting::Deferred});
    fault(Kind::ServerResult, 7);
    screen->post(*client_, api(), "First", 1);
    ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 1; }));
    const Message* first = screen->messages().current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "server");
    // Behind an error there is nothing to wait for.
    fault(Kind::ResultCode, 17);
    // The first server failure emptied the queue, so this request is sent although that error is
    // still open.
    screen->post(*client_, api(), "Second", 2);
    ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 2; }));
    // Not waiting means that the second error has taken the place of the first.
    EXPECT_FALSE(screen->messages().isWaiting());
    screen->messages().closeByBackKey();
    run(0.5);
    ASSERT_EQ(running()->sceneNo(), Scene::Update);

    // An error waiting behind a question moves on to the next screen when the screen leaves.
    LadderScreen* second = open({.meeting = AnswerPolicy::Meeting::Deferred});
    second->messages().show({.text = "Go on?", .button = "Yes"});
    fault(Kind::ServerResult, 7);
    second->post(*client_, api(), "Third", 3);
    ASSERT_TRUE(stepUntil([&] { return second->outcomes.size() == 1; }));
    // Makes sure the error is waiting and not shown, or the change of scene below would test an
    // open message instead.
    ASSERT_TRUE(second->messages().isWaiting());
    director().replaceScene(scenes::build(scenes::Pub{}), 0.2);
    run(0.5);
    XBaseLayer* next = running();
    ASSERT_EQ(next->sceneNo(), Scene::Pub);
    EXPECT_EQ(shownText(*next), "server");
}

// Holding stands in for a window that isn't a message: nothing is open, and still the error has to
// wait.
TEST_F(FrameworkAnswerLadder, ADeferredErrorWaitsWhileTheScreenHoldsItsMessagesAndGoesWithALeavingScreen) {
    // A window of the screen's own (not a message) is open: the error waits for its end.
    LadderScreen* screen = open({.meeting = AnswerPolicy::Meeting::Deferred});
    screen->messages().hold(true);
    fault(Kind::ServerResult, 7);
    screen->post(*client_, api(), "First", 1);
    ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 1; }));
    EXPECT_FALSE(screen->messages().isOpen());
    ASSERT_TRUE(screen->messages().isWaiting());
    // Letting go shows the waiting error within the call itself, as no frame is stepped before the
    // text is read.
    screen->messages().hold(false);
    EXPECT_EQ(shownText(*screen), "server");
    screen->messages().closeByBackKey();
    run(0.5);
    ASSERT_EQ(running()->sceneNo(), Scene::Update);

    // Still held when the screen leaves, it shows on the next one.
    LadderScreen* second = open({.meeting = AnswerPolicy::Meeting::Deferred});
    // The hold is never lifted on this screen. It binds the screen and not the error, which shows
    // on the next screen at once.
    second->messages().hold(true);
    fault(Kind::ServerResult, 7);
    second->post(*client_, api(), "Second", 2);
    ASSERT_TRUE(stepUntil([&] { return second->outcomes.size() == 1; }));
    director().replaceScene(scenes::build(scenes::Pub{}), 0.2);
    run(0.5);
    XBaseLayer* next = running();
    ASSERT_EQ(next->sceneNo(), Scene::Pub);
    EXPECT_EQ(shownText(*next), "server");
}

// Each row goes through three situations: a server failure with a second request queued, another
// error while the first is open, and a transport failure behind a question. The queue, the shown
// text and the effect of the button tell the forms apart.
TEST_F(FrameworkAnswerLadder, TheFourScreenFormsOverRealAnswers) {
    struct Case {
        const char* name;
        AnswerPolicy policy;
        size_t queuedAfterServerFailure;  // of two requests, once the first failed with rc 17
        bool chainedRetry;                // confirming a transport failure that displaced a question resends
        bool laterErrorShown;             // a second error replaces an open one
    };
    // Forms A and B empty the queue on a server failure, while C and D keep both requests. Only B
    // sends again after a chained transport failure, and only the two C rows keep the first error
    // when another arrives.
    const Case cases[] = {
        {"A", ladder::formA(), 0, false, true},  {"B", ladder::formB(), 0, true, true},
        {"C", ladder::formC(), 2, false, false}, {"C, applied actions", ladder::formCApplied(), 2, false, false},
        {"D", ladder::formD(), 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Debug mode is needed for the numbers that set the first error apart from a later one.
        setDebugMode(true);
        client_ = eng::makeRef<XBaseHttpClientFile>(director().scheduler());
        LadderScreen* screen = open(c.policy);
        fault(Kind::ResultCode, 17);
        screen->post(*client_, api(), "First", 1);
        screen->post(*client_, api(), "Second", 2);
        ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 1; }));
        EXPECT_EQ(client_->queuedTasks(), c.queuedAfterServerFailure);
        ASSERT_EQ(shownText(*screen), "server 200 0 17");
        // A second error while the first is open.
        client_->releaseAllRequestQueue();
        // Some forms still had the first request at the head of the queue. It was dropped just
        // above so that the third request is the next one sent and the one to meet this fault.
        fault(Kind::ServerResult, 7);
        screen->post(*client_, api(), "Third", 3);
        ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 2; }));
        // A replacing error is chained and shows -1 in each place, while a form that ignores it
        // leaves the codes of the first, 200 0 17.
        EXPECT_EQ(shownText(*screen), c.laterErrorShown ? "server -1 -1 -1" : "server 200 0 17");
        client_->releaseAllRequestQueue();
        server_->game().controls().clearFaults();
        stepUntil([&] { return client_->pendingAnswers() == 0; });

        // A transport failure behind a question: confirmed, it sends the head again or restarts.
        client_ = eng::makeRef<XBaseHttpClientFile>(director().scheduler());
        // The earlier screen goes with its scene, so the pointer is set anew and the outcomes are
        // counted from zero again.
        screen = open(c.policy);
        screen->messages().show({.text = "Harvest?", .button = "Yes"});
        fault(Kind::HttpStatus, 500, 2);
        screen->post(*client_, api(), "Fourth", 4);
        ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 2; }));
        // In all forms the failure takes the question's place right away, so the tap below lands
        // on the error's button.
        ASSERT_NE(shownText(*screen), "Harvest?");
        tap({506, 337});
        // A resend adds a third outcome on the same screen, the two faults being used up.
        // Otherwise the button leads to the update scene.
        if (c.chainedRetry) {
            ASSERT_TRUE(stepUntil([&] { return screen->outcomes.size() == 3; }));
            EXPECT_EQ(screen->succeeded, std::vector<std::string>{"Fourth"});
            EXPECT_EQ(running(), screen);
        } else {
            run(0.5);
            EXPECT_EQ(running()->sceneNo(), Scene::Update);
        }
        client_->releaseAllRequestQueue();
        server_->game().controls().clearFaults();
        stepUntil([&] { return client_->pendingAnswers() == 0; });
        XBaseSceneManager::create()->stackClear();
    }
}

}  // namespace
