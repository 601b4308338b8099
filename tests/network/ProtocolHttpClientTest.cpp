// The HTTP client over real sockets against the local server: the queue and its head, resending, failure
// codes, downloads and asset packs.
#include <httplib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>
#include <vector>

#include "ServerFixture.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/assets/AssetsManager.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/http/XBaseAssetManager.h"

#include <zip.h>

namespace {

using testing_support::AnswerLog;
using testing_support::ServerFixture;

// Reads the bytes without changing line ends, as images are compared too. A file that cannot be
// opened reads as empty text.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The texts go into the JSON as they are, so a member or version with a quote or a backslash would
// break the packet.
std::string loginPacket(const std::string& member, int pktn, const std::string& osver = "14") {
    return R"({"xse":"","pktn":)" + std::to_string(pktn) +
           R"(,"cts":1,"cmds":[{"order":1,"cmd":1002,"params":{"type":6,"oscode":20,"osver":")" + osver +
           R"(","mumbiid":")" + member + R"(","mtoken":"ticket"}}]})";
}

class ProtocolHttpClient : public ServerFixture {};

TEST_F(ProtocolHttpClient, SendsOneTaskAtATimeAndKeepsTheHeadUntilReleased) {
    get("/gameapi/Info.qf", "first");
    get("/gameapi/Info.qf", "second");
    get("/gameapi/Info.qf", "third");
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
    // Gives the queue thirty more frames in which it could wrongly send the second task.
    stepFrames(30);
    EXPECT_EQ(log_->answers.size(), 1u);  // the head was not released, so nothing else went out
    EXPECT_EQ(game().controls().requests().size(), 1u);
    // The answered head still counts, which gives 3 here and 2 after its release below.
    EXPECT_EQ(client_->queuedTasks(), 3u);

    // Passing true removes the head and returns how many tasks are left, which also lets the next
    // one go out.
    EXPECT_EQ(client_->responseAfterRequest(true), 2u);
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 2; }));
    EXPECT_EQ(log_->answers[1].tag, "second");
    EXPECT_EQ(log_->answers[1].code, 200);
    EXPECT_TRUE(log_->answers[1].succeed);
    EXPECT_NE(log_->answers[1].body.find("serverzonelist"), std::string::npos);
}

TEST_F(ProtocolHttpClient, AHeldQueueSendsNothingUntilTheHoldIsLifted) {
    client_->setHeld(true);
    get("/gameapi/Info.qf", "held");
    stepFrames(30);
    EXPECT_TRUE(log_->answers.empty());
    // Nothing is on the wire either: a held task waits in the queue before it is sent, not after.
    EXPECT_EQ(client_->pendingAnswers(), 0);
    EXPECT_TRUE(game().controls().requests().empty());

    client_->setHeld(false);
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
    EXPECT_EQ(log_->answers[0].tag, "held");
    // The head went out once: lifting the hold again sends nothing more.
    client_->setHeld(true);
    client_->setHeld(false);
    stepFrames(30);
    // Had lifting the hold restarted the head, the server would have recorded a second request
    // here, although the first was already answered.
    EXPECT_EQ(game().controls().requests().size(), 1u);
}

TEST_F(ProtocolHttpClient, ResendsTheSamePacketAndCountsTheResend) {
    // The fault is bound to command 1002 and meets the first login only; the resend finds the
    // server working again.
    game().controls().addFault({server::Fault::Kind::DropConnection, 0, 1002});
    client_->addPostTask(api(), loginPacket("mira", 1), "RequestLogin", log_.get(), &AnswerLog::onHttpRequestCompleted);
    get("/gameapi/Info.qf", "next");
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
    EXPECT_EQ(log_->answers[0].code, 0);  // a failed POST carries 0
    EXPECT_FALSE(log_->answers[0].succeed);

    // Passing false keeps the head and sends it once more, raising the resend count. The task
    // behind it goes on waiting.
    client_->responseAfterRequest(false);
    EXPECT_EQ(client_->resendCount(), 1);
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 2; }));
    EXPECT_EQ(log_->answers[1].tag, "RequestLogin");
    EXPECT_EQ(log_->answers[1].code, 200);
    EXPECT_NE(log_->answers[1].body.find(R"("rs":0)"), std::string::npos);
    const auto requests = game().controls().requests();
    ASSERT_EQ(requests.size(), 2u);
    // The packet goes out again with the number it had, as the text was built once and is not
    // built anew for a resend.
    EXPECT_EQ(requests[0].pktn, requests[1].pktn);

    client_->responseAfterRequest(true);
    // The count belongs to the head, so it returns to 0 when the head is released.
    EXPECT_EQ(client_->resendCount(), 0);
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 3; }));
    EXPECT_EQ(log_->answers[2].tag, "next");
}

TEST_F(ProtocolHttpClient, ReportsStatusesAndTransportFailures) {
    using Kind = server::Fault::Kind;
    struct Case {
        const char* name;
        std::optional<server::Fault> fault;
        std::string url;
        HttpTaskKind kind;
        int code;
        bool succeed;
    };
    // Nothing is expected to listen on port 1, so a connection there is refused at once.
    const std::string closed = "http://127.0.0.1:1/nothing";
    // A status from the server is reported as it is for both kinds, and 204 counts as success.
    // Where no whole answer came, a GET carries libcurl's code (18 for a partial transfer, 7 for
    // no connection, 1 for an unsupported scheme) and a POST carries 0.
    const Case cases[] = {
        {"GET 500", server::Fault{Kind::HttpStatus, 500}, url("/gameapi/Info.qf"), HttpTaskKind::Get, 500, false},
        {"GET 204", server::Fault{Kind::HttpStatus, 204}, url("/gameapi/Info.qf"), HttpTaskKind::Get, 204, true},
        {"POST 503", server::Fault{Kind::HttpStatus, 503}, api(), HttpTaskKind::Post, 503, false},
        {"GET cut off", server::Fault{Kind::DropConnection}, url("/gameapi/Info.qf"), HttpTaskKind::Get, 18, false},
        {"GET refused", std::nullopt, closed, HttpTaskKind::Get, 7, false},
        {"POST refused", std::nullopt, closed, HttpTaskKind::Post, 0, false},
        {"file scheme", std::nullopt, "file:///etc/hostname", HttpTaskKind::Get, 1, false},
        {"ftp scheme", std::nullopt, "ftp://127.0.0.1/x", HttpTaskKind::Get, 1, false},
    };
    for (const Case& c : cases) {
        if (c.fault) {
            game().controls().addFault(*c.fault);
        }
        log_->answers.clear();
        client_->addTask(c.kind, c.url, loginPacket("mira", 1), {}, c.name, log_,
                         [this](XBaseHttpClientFile* sender, HttpResponsePacket* response) {
                             log_->onHttpRequestCompleted(sender, response);
                         });
        ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 1; })) << c.name;
        EXPECT_EQ(log_->answers[0].code, c.code) << c.name;
        EXPECT_EQ(log_->answers[0].succeed, c.succeed) << c.name;
        if (c.kind == HttpTaskKind::Get && !c.succeed) {
            // Had the file scheme been followed, the host name file might have come back as the
            // body.
            EXPECT_EQ(log_->answers[0].body.find("localhost"), std::string::npos) << c.name;  // never a file
        }
        client_->responseAfterRequest(true);
        // A fault left over from one case must not strike the next.
        game().controls().clearFaults();
    }
}

TEST_F(ProtocolHttpClient, TimesOutWithinTheTotalTimeOut) {
    // Both limits are in seconds, while the delays of the faults below are in milliseconds.
    client_->connectTimeout = 1;
    client_->totalTimeout = 1;
    game().controls().addFault({server::Fault::Kind::Delay, 2500, 1002});
    game().controls().addFault({server::Fault::Kind::Delay, 2500, 0, "/gameapi/Info.qf"});
    const auto start = std::chrono::steady_clock::now();
    client_->addPostTask(api(), loginPacket("mira", 1), "slow post", log_.get(), &AnswerLog::onHttpRequestCompleted);
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
    // The server holds its answer for 2500 milliseconds, so anything that arrives before 2400 must
    // be the client's own time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2400));
    // A timed-out POST is reported as 0 like its other transport failures; the GET below shows the
    // code itself.
    EXPECT_EQ(log_->answers[0].code, 0);
    client_->responseAfterRequest(true);
    get("/gameapi/Info.qf", "slow get");
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 2; }));
    EXPECT_EQ(log_->answers[1].code, 28);  // libcurl's time-out
}

TEST_F(ProtocolHttpClient, EscapesTheFormField) {
    // These characters have a meaning of their own in a form body: a bare & would end the field, +
    // would be read as a space, and % would start an escape.
    const std::string osver = R"(a&b=c+d%e f)";
    client_->addPostTask(api(), loginPacket("mira", 1, osver), "RequestLogin", log_.get(),
                         &AnswerLog::onHttpRequestCompleted);
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
    // The server read the whole envelope, so nothing of the text broke out of the field.
    EXPECT_NE(log_->answers[0].body.find(R"("rs":0,"results":[{"order":1,"cmd":1002,"rc":0)"), std::string::npos)
        << log_->answers[0].body;
}

TEST_F(ProtocolHttpClient, DiscardsTheAnswerOfADroppedTask) {
    // The delay keeps the first answer on its way while the queue is dropped and a new task is
    // added.
    game().controls().addFault({server::Fault::Kind::Delay, 400, 0, "/gameapi/Info.qf"});
    get("/gameapi/Info.qf", "dropped");
    // A few frames are needed for the task to go out; dropped before that, it would leave no late
    // answer to discard.
    stepFrames(5);
    client_->releaseAllRequestQueue();
    EXPECT_EQ(client_->queuedTasks(), 0u);
    get("/gateway/quenGate/service.qf?market=google&version=100", "after");
    ASSERT_TRUE(stepUntil([&] { return !log_->answers.empty(); }));
    // Steps on long enough for the delayed answer to arrive, so the count of 1 below shows that it
    // was discarded and not merely late.
    stepFrames(60);
    ASSERT_EQ(log_->answers.size(), 1u);
    EXPECT_EQ(log_->answers[0].tag, "after");
    EXPECT_NE(log_->answers[0].body.find("clientStatus"), std::string::npos);
    // The discarded answer still has to be taken off the count of pending ones, or the client
    // would go on waiting for it.
    EXPECT_TRUE(stepUntil([&] { return client_->pendingAnswers() == 0; }));
}

TEST_F(ProtocolHttpClient, AnswersAreDeliveredAfterTheTimersWereDroppedWithOneOnTheWire) {
    // A game torn down (the director's reset drops every timer) while its last answer is still on the way; the
    // next game's answers must still come.
    game().controls().addFault({server::Fault::Kind::Delay, 300, 0, "/gameapi/Info.qf"});
    get("/gameapi/Info.qf", "torn down");
    // The request has to be on the wire before the timers go, as the case concerns an answer that
    // comes back with no timer left to deliver it.
    stepFrames(3);
    scheduler_.clear();
    // The order matters: the timers are dropped first and the queue after them, so the client
    // cannot rely on its old timer when the next task is added.
    client_->releaseAllRequestQueue();
    get("/gateway/quenGate/service.qf?market=google&version=100", "next game");
    ASSERT_TRUE(stepUntil([&] { return !log_->answers.empty(); }));
    ASSERT_EQ(log_->answers.size(), 1u);
    EXPECT_EQ(log_->answers[0].tag, "next game");
    EXPECT_TRUE(stepUntil([&] { return client_->pendingAnswers() == 0; }));
}

TEST_F(ProtocolHttpClient, AnUnhandledAnswerDoesNotBlockTheQueue) {
    // With neither a target nor a callback there is nobody to release the head, so the client has
    // to do it itself or the next task would never go out.
    client_->addTask(HttpTaskKind::Get, url("/gameapi/Info.qf"), {}, {}, "nobody", nullptr, nullptr);
    get("/gameapi/Info.qf", "somebody");
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
    EXPECT_EQ(log_->answers[0].tag, "somebody");
}

TEST_F(ProtocolHttpClient, AWaitingTaskKeepsItsTargetAlive) {
    get("/gameapi/Info.qf", "ahead");
    // Declared outside the block, because the callback writes to it after the screen's own
    // reference has gone.
    int delivered = 0;
    {
        auto screen = eng::makeRef<AnswerLog>();
        screen->then = [&delivered](XBaseHttpClientFile*, HttpResponsePacket*) { ++delivered; };
        client_->addGetTask(url("/gameapi/Info.qf"), "left behind", screen.get(), &AnswerLog::onHttpRequestCompleted);
        // One reference is the local one and the other is held by the queue. A bare pointer in the
        // queue would dangle when this block ends.
        EXPECT_EQ(screen->referenceCount(), 2u);
    }  // the screen has gone; the queue still holds it
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
    client_->responseAfterRequest(true);
    // The call reaches the object although the test let go of it, which the queue's own reference
    // makes possible.
    ASSERT_TRUE(stepUntil([&] { return delivered == 1; }));
}

class ProtocolDownload : public ServerFixture {};

TEST_F(ProtocolDownload, WritesTheFileOnlyWhenComplete) {
    ASSERT_TRUE(createFolder("Event/"));
    // The second call finds the folder in place and has to succeed as well, since callers do not
    // look first.
    ASSERT_TRUE(createFolder("Event/"));
    const auto target = root_ / "files" / "Event" / "spring.png";
    client_->addDownloadTask(url("/content/event/spring.png"), "Event/spring.png", "DOWNLOAD_EVENT_IMAGE", log_.get(),
                             &AnswerLog::onHttpRequestCompleted);
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
    EXPECT_TRUE(log_->answers[0].succeed);
    EXPECT_TRUE(isFileExist("Event/spring.png"));
    const std::string good = readFile(target);
    // A PNG file starts with one byte and then these three letters, so an error page saved under
    // the name would be noticed.
    EXPECT_EQ(good.substr(1, 3), "PNG");
    client_->responseAfterRequest(true);

    // A download cut off half-way, and one answered 404: the good file stays, and no partial file is left.
    game().controls().addFault({server::Fault::Kind::DropConnection, 0, 0, "/content/event/spring.png"});
    // The fault belongs to the first path and is used up there; the second is a file the content
    // does not have.
    for (const char* path : {"/content/event/spring.png", "/content/event/missing.txt"}) {
        log_->answers.clear();
        client_->addDownloadTask(url(path), "Event/spring.png", "DOWNLOAD_EVENT_IMAGE", log_.get(),
                                 &AnswerLog::onHttpRequestCompleted);
        ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
        EXPECT_FALSE(log_->answers[0].succeed) << path;
        // Both downloads aim at the file that is already good. It must be replaced by a complete
        // download or not at all.
        EXPECT_EQ(readFile(target), good) << path;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()),
                                std::filesystem::directory_iterator()),
                  1)
            << path;  // no temporary beside the file
        client_->responseAfterRequest(true);
    }
    // The log keeps the last answer, which is the one for the missing file.
    EXPECT_EQ(log_->answers[0].code, 404);
}

TEST_F(ProtocolDownload, RefusesPathsOutsideTheFilesFolderAndReportsWriteErrors) {
    // The first three lead out of the files folder, by a relative path, an absolute one, and one
    // that first goes through a valid folder. The fourth stays inside but its folder does not
    // exist.
    for (const char* path : {"../escape.png", "/tmp/escape.png", "Event/../../escape.png", "NoSuchFolder/x.png"}) {
        log_->answers.clear();
        client_->addDownloadTask(url("/content/event/spring.png"), path, "DOWNLOAD_EVENT_IMAGE", log_.get(),
                                 &AnswerLog::onHttpRequestCompleted);
        ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 1; })) << path;
        EXPECT_FALSE(log_->answers[0].succeed) << path;
        // 23 is libcurl's code for a write error, so a refused path looks to the caller like a
        // failed write.
        EXPECT_EQ(log_->answers[0].code, 23) << path;
        client_->responseAfterRequest(true);
    }
    // Seen from the files folder, this is where "../escape.png" and "Event/../../escape.png" would
    // have ended up.
    EXPECT_FALSE(std::filesystem::exists(root_ / "escape.png"));
    EXPECT_TRUE(isPlainPathComponent("banner1.png"));
    // A name is refused when it is empty, when it is a dot entry, or when it holds a separator of
    // either kind or a colon, as in a drive prefix.
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "c:x"}) {
        EXPECT_FALSE(isPlainPathComponent(name)) << name;
    }
}

class ProtocolAssetPack : public ServerFixture {
  protected:
    // Installs one pack and returns its code. The head is released here so that installs can
    // follow one another, while the answer stays in the log for further checks. The value 0 stands
    // for no answer at all.
    int install(const std::string& packUrl, const std::string& folder) {
        log_->answers.clear();
        client_->addAssetDownloadTask("DownloadZip", packUrl, folder, log_.get(), &AnswerLog::onHttpRequestCompleted);
        EXPECT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
        client_->responseAfterRequest(true);
        return log_->answers.empty() ? 0 : log_->answers[0].code;
    }
};

TEST_F(ProtocolAssetPack, UnpacksIntoTheCategoryFolderAndForgetsTheOldVersion) {
    // A stored version and an old file make the pack look installed, so the test can see both of
    // them go.
    eng::Settings::shared().setString("Patch1", "3");
    const auto folder = root_ / "files" / "Patch1";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "stale.txt") << "old";
    EXPECT_EQ(install(url("/content/packs/Patch1.zip"), "Patch1"), 200);
    EXPECT_TRUE(log_->answers[0].succeed);
    EXPECT_TRUE(std::filesystem::exists(folder / "notice.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "pack_icon.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "stale.txt"));
    // The archive is removed after it was unpacked, and the loop below looks for temporaries of
    // single entries in all sub-folders.
    EXPECT_FALSE(std::filesystem::exists(root_ / "files" / ".package-download.zip"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_ / "files")) {
        EXPECT_FALSE(eng::AtomicFile::isTemporaryName(entry.path().filename().string())) << entry.path();
    }
    EXPECT_FALSE(eng::FileUtils::shared().fullPathFor("Patch1/notice.txt").empty());
    // The version is set to an empty text, not removed: a missing key would have given "unset".
    // Storing the new version is left to the caller.
    EXPECT_EQ(eng::Settings::shared().getString("Patch1", "unset"), "");
}

TEST_F(ProtocolAssetPack, ReportsTheManagersResults) {
    std::filesystem::create_directories(root_ / "files" / "Patch1");
    std::ofstream(root_ / "files" / "Patch1" / "kept.txt") << "x";
    eng::Settings::shared().setString("Patch1", "3");
    // An archive that is not a zip gives -3, but the folder has been emptied and the version
    // forgotten by then. A failed install therefore leaves the pack uninstalled and not at its old
    // version.
    EXPECT_EQ(install(url("/content/packs/Patch1.tar"), "Patch1"), -3);
    EXPECT_FALSE(log_->answers[0].succeed);
    EXPECT_FALSE(std::filesystem::exists(root_ / "files" / "Patch1" / "kept.txt"));  // emptied first
    EXPECT_EQ(eng::Settings::shared().getString("Patch1", "unset"), "");
    EXPECT_EQ(install(url("/content/packs/..hidden.zip"), "Patch1"), -5);  // the host answers 404
    // The folder has to be one plain name. A way up and a nested path are both refused with -6,
    // although the archive itself is good.
    EXPECT_EQ(install(url("/content/packs/Patch1.zip"), "../Patch1"), -6);
    EXPECT_EQ(install(url("/content/packs/Patch1.zip"), "a/b"), -6);
}

// A process killed while a pack's folder is being emptied must not find the pack marked as installed at its
// next start: the stored version is forgotten, on the disk, before the first file goes.
TEST_F(ProtocolAssetPack, ForgetsTheVersionBeforeItRemovesAFile) {
    const auto folder = root_ / "files" / "Patch1";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notice.txt") << "installed";
    // The settings are tied to a real file here, because the order of the writes on the disk is
    // what this test observes.
    eng::Settings::shared().reopen(root_ / "files" / "settings");
    eng::Settings::shared().setString("Patch1", "3");
    std::vector<bool> presentAtForget;
    // The hook runs as the settings file is replaced and notes whether the pack's file is still
    // there at that moment.
    eng::AtomicFile::setStageHook([&](const std::filesystem::path& target, eng::AtomicFile::Stage stage) {
        if (target.filename() == "settings" && stage == eng::AtomicFile::Stage::Replaced) {
            presentAtForget.push_back(std::filesystem::exists(folder / "notice.txt"));
        }
    });
    XBaseAssetManager::getAssetsManager().reset("Patch1");
    // The hook refers to locals of this test, so it has to be taken out before they go.
    eng::AtomicFile::setStageHook(nullptr);
    // Exactly one entry, and it is true: the settings were written once, while the file still
    // existed. Removing files first would have given false.
    EXPECT_EQ(presentAtForget, std::vector<bool>{true});
    EXPECT_FALSE(std::filesystem::exists(folder / "notice.txt"));
    // A new Settings object reads the file from the disk, so a value changed in memory alone would
    // not pass.
    EXPECT_EQ(eng::Settings(root_ / "files" / "settings").getString("Patch1", "unset"), "");
    // Takes the shared settings off this test's file, as they live on after the test.
    eng::Settings::shared().reopen({});
}

// Writes a zip whose entries are (name, text, is a link).
void writeZip(const std::filesystem::path& path,
              const std::vector<std::tuple<std::string, std::string, bool>>& entries) {
    int error = 0;
    // The flag to truncate starts an empty archive even where an earlier round of a loop left one
    // under the same path.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, text, link] : entries) {
        // The archive does not take over or copy the text. The bytes are read when it is closed,
        // so the entries have to live until then.
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << name;
        if (link) {
            // For a Unix entry the file mode sits in the upper 16 bits: a link with full rights is
            // 0120777, or 0xA1FF, and becomes 0xA1FF0000. The text of the entry is then the target
            // of the link.
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    // Closing is the step that writes the file, so its result tells whether there is an archive at
    // all.
    ASSERT_EQ(zip_close(archive), 0);
}

TEST_F(ProtocolAssetPack, RefusesEntriesOutsideTheFolderAndLinks) {
    const auto archive = root_ / "pack.zip";
    const auto into = root_ / "files";
    // A good entry stands first in each list. An unpack that checks entries as it goes would have
    // written it before it met the bad one.
    const std::vector<std::tuple<std::string, std::string, bool>> refused[] = {
        {{"Pack/good.txt", "g", false}, {"../evil.txt", "e", false}},
        {{"Pack/good.txt", "g", false}, {"/tmp/evil.txt", "e", false}},
        {{"Pack/good.txt", "g", false}, {"Pack/../../evil.txt", "e", false}},
        {{"Pack/good.txt", "g", false}, {"Pack/link", "/etc/passwd", true}},
    };
    for (const auto& entries : refused) {
        writeZip(archive, entries);
        EXPECT_EQ(eng::AssetsManager::unpack(archive.string(), into.string()), -6) << std::get<0>(entries[1]);
        // All entries have to be checked before the first is written, so a refused archive leaves
        // no half of itself behind.
        EXPECT_FALSE(std::filesystem::exists(into / "Pack" / "good.txt")) << "nothing is written";
        EXPECT_FALSE(std::filesystem::exists(root_ / "evil.txt"));
    }
    // An accepted archive after the refused ones shows that sub-folders are made as needed.
    writeZip(archive, {{"Pack/sub/ok.txt", "fine", false}});
    EXPECT_EQ(eng::AssetsManager::unpack(archive.string(), into.string()), 200);
    EXPECT_EQ(readFile(into / "Pack" / "sub" / "ok.txt"), "fine");
    // A file that is no zip at all gives the same -6 as a refused entry.
    std::ofstream(archive) << "not a zip";
    EXPECT_EQ(eng::AssetsManager::unpack(archive.string(), into.string()), -6);
}

// A kill in the middle of an unpack leaves a temporary beside the entry it was writing, in whatever sub-folder
// that was; the next unpack of the pack clears the folders it writes into, and leaves the others alone.
TEST_F(ProtocolAssetPack, AnUnpackRemovesTheTemporariesACutUnpackLeft) {
    const auto into = root_ / "files";
    // One temporary lies directly in the pack's folder and one two levels further down, both
    // beside files that the archive below contains.
    const std::vector<std::filesystem::path> left{into / "Pack" / "notice.txt.1-0.writing",
                                                  into / "Pack" / "icons" / "big" / "a.png.1-4.writing"};
    // A temporary in a folder that the archive does not touch. It may belong to another write, so
    // the unpack has to leave it.
    const auto elsewhere = into / "Other" / "b.png.1-5.writing";
    for (const auto& file : {left[0], left[1], elsewhere}) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "half";
    }
    const auto archive = root_ / "pack.zip";
    writeZip(archive, {{"Pack/notice.txt", "n", false}, {"Pack/icons/big/a.png", "a", false}});
    ASSERT_EQ(eng::AssetsManager::unpack(archive.string(), into.string()), 200);
    for (const auto& file : left) {
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    EXPECT_TRUE(std::filesystem::exists(elsewhere));
    EXPECT_EQ(readFile(into / "Pack" / "icons" / "big" / "a.png"), "a");
}

TEST_F(ProtocolAssetPack, DeletingAFolderLeavesSubFolders) {
    const auto folder = root_ / "files" / "Pack";
    std::filesystem::create_directories(folder / "inner");
    std::ofstream(folder / "a.txt") << "a";
    // Removes the files directly in the folder but does not enter sub-folders. As "inner" is still
    // there, the folder itself cannot go yet.
    XBaseAssetManager::delDirFile(folder.string());
    EXPECT_FALSE(std::filesystem::exists(folder / "a.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "inner"));
    std::filesystem::remove(folder / "inner");
    // With the sub-folder gone, the second call finds the folder empty and removes it as well.
    XBaseAssetManager::delDirFile(folder.string());
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace

namespace {

class ProtocolLocalServer : public testing_support::ServerFixture {};

TEST_F(ProtocolLocalServer, TableVersionsFollowTheirContent) {
    const auto tables = root_ / "content" / "tables";
    std::ofstream(tables / "hero.xml")
        << R"(<herotemplatelist ver="1" total="1"><herotemplate herono="1"/></herotemplatelist>)";
    std::ofstream(tables / "patchfilever.xml")
        << R"(<patchfileverlist ver="1" total="1"><patchfilever url="${SERVER}/content/packs/Patch1.zip"/></patchfileverlist>)";
    // Asks for the version list and reads one entry. The head is released each time, so the next
    // request can go out.
    const auto versionOf = [&](const char* key) {
        log_->answers.clear();
        get("/zone/1/info.qf", "RequestXmlVersion");
        EXPECT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
        client_->responseAfterRequest(true);
        return JsonDocument::parse(log_->answers.at(0).body).root()["version"][key].toString();
    };
    // Returns a copy of the answer, as the log is cleared by the next request.
    const auto table = [&](const std::string& type) {
        log_->answers.clear();
        get("/zone/1/config/templateXml.qf?type=" + type, "DownloadXml");
        EXPECT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
        client_->responseAfterRequest(true);
        return log_->answers.at(0);
    };

    const std::string first = versionOf("heroxmlver");
    EXPECT_NE(first, "0");
    EXPECT_EQ(versionOf("mobxmlver"), "0");  // no such file in the content
    // The version in the list and the one written into the table itself have to agree, in place of
    // the "1" that stands in the file.
    EXPECT_NE(table("hero").body.find("ver=\"" + first + "\""), std::string::npos);
    // The placeholder in the address is filled in when the table is sent, so the content need not
    // know the port.
    EXPECT_NE(table("patchfilever").body.find(server_->address() + "/content/packs/Patch1.zip"), std::string::npos);
    EXPECT_EQ(table("mob").code, 404);
    // The escaped slash would lead out of the tables folder once decoded, so the name is answered
    // like an unknown table.
    EXPECT_EQ(table("..%2Fhero").code, 404);

    // The file is changed while the server runs, and the next list must show a new version without
    // a restart.
    std::ofstream(tables / "hero.xml")
        << R"(<herotemplatelist ver="1" total="2"><herotemplate herono="1"/><herotemplate herono="2"/></herotemplatelist>)";
    const std::string second = versionOf("heroxmlver");
    EXPECT_NE(second, first);
    EXPECT_NE(table("hero").body.find("ver=\"" + second + "\""), std::string::npos);

    // Only the first "ver" attribute takes the version, with white space around its equals sign, and not one
    // whose name ends in "ver".
    std::ofstream(tables / "hero.xml")
        << R"(<herotemplatelist server="a" ver = "1" total="1"><herotemplate ver="7"/></herotemplatelist>)";
    const std::string third = versionOf("heroxmlver");
    // The whole body is compared: "server" and the inner "ver" stay as they were, and the spaces
    // around the equals sign are gone with the old version.
    EXPECT_EQ(table("hero").body, R"(<herotemplatelist server="a" ver=")" + third +
                                      R"(" total="1"><herotemplate ver="7"/></herotemplatelist>)");
}

}  // namespace

namespace {

class ProtocolTransportSafety : public testing_support::ServerFixture {};

TEST_F(ProtocolTransportSafety, NeverLogsTheSessionKeyOrTickets) {
    std::string logged;
    // The sink that was there before is kept and put back below, since the new one writes to a
    // local of this test.
    const eng::LogSink previous =
        eng::setLogSink([&logged](eng::LogLevel, std::string_view line) { logged.append(line).append("\n"); });
    // The port refuses the connection, so the client has a failure to report with a ticket in the
    // address and a key and another ticket in the body.
    client_->addPostTask("http://127.0.0.1:1/zone/1/api.qf?ticket=t1cket-q",
                         R"({"xse":"s3cr3t-session","cmds":[{"params":{"mtoken":"t1cket-b"}}]})", "RequestLogin",
                         log_.get(), &AnswerLog::onHttpRequestCompleted);
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
    client_->responseAfterRequest(true);
    get("/nothing-here?ticket=t1cket-g", "missing");
    // An address the server does not have brings the second kind of failure, an answer with an
    // error status and a ticket in its query.
    ASSERT_TRUE(stepUntil([&] { return log_->answers.size() == 2; }));
    eng::setLogSink(previous);
    // Without this check the test would also pass if nothing had been logged.
    EXPECT_NE(logged.find("RequestLogin"), std::string::npos) << logged;  // the failure itself is logged
    // The short forms match all three tickets, which differ in their last letter, and also catch a
    // text that was cut off in the log.
    for (const char* secret : {"s3cr3t", "t1cket"}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << logged;
    }
}

TEST_F(ProtocolTransportSafety, VerifiesTheServersCertificate) {
    const auto folder = root_ / "tls";
    std::filesystem::create_directories(folder);
    // Makes a key and a certificate signed by itself for the address the client will call, so the
    // name fits and the missing trust is the thing that fails.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
                             (folder / "key.pem").string() + "' -out '" + (folder / "cert.pem").string() +
                             "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a certificate";
    httplib::SSLServer tls((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("unverified", "text/plain");
    });
    const int port = tls.bind_to_any_port("127.0.0.1");
    // Listening blocks until the server is stopped, so it gets a thread of its own while the test
    // steps the client.
    std::thread serving([&tls] { tls.listen_after_bind(); });
    client_->addGetTask("https://127.0.0.1:" + std::to_string(port) + "/", "self-signed", log_.get(),
                        &AnswerLog::onHttpRequestCompleted);
    // The outcome is kept and checked after the join. Leaving the test with the thread still
    // joinable would end the whole program.
    const bool answered = stepUntil([&] { return log_->answers.size() == 1; });
    tls.stop();
    serving.join();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(log_->answers[0].succeed);
    EXPECT_EQ(log_->answers[0].code, 60);  // the peer's certificate could not be verified
    // The page must not have been read before the certificate was judged.
    EXPECT_EQ(log_->answers[0].body.find("unverified"), std::string::npos);
}

}  // namespace

namespace {

class ProtocolTestControls : public testing_support::ServerFixture {
  protected:
    // Sends one request through the client's queue, with the path also serving as the tag, and
    // returns the body. An empty text means that no answer came.
    std::string call(HttpTaskKind kind, const std::string& path, const std::string& body = {}) {
        log_->answers.clear();
        client_->addTask(kind, url(path), body, {}, path, log_,
                         [this](XBaseHttpClientFile* sender, HttpResponsePacket* response) {
                             log_->onHttpRequestCompleted(sender, response);
                         });
        EXPECT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
        client_->responseAfterRequest(true);
        return log_->answers.empty() ? std::string() : log_->answers[0].body;
    }
};

// The controls are reached over HTTP by the test driver, so they are tried that way; a POST task sends its
// body as the form field, which the controls read as they are.
TEST_F(ProtocolTestControls, StatusClockAndRequestRecordOverHttp) {
    // The controls are called by a plain HTTP client that blocks until it has its answer, so they
    // do not pass through the queue under test.
    httplib::Client controls("127.0.0.1", server_->port());
    ASSERT_TRUE(controls.Post("/test/status", R"({"clientStatus":"upgradeneed","maintenanceStyle":"regular",
                                                "gameVersion":"101"})",
                              "application/json"));
    const std::string gate = call(HttpTaskKind::Get, "/gateway/quenGate/service.qf?market=google&version=100");
    EXPECT_EQ(JsonDocument::parse(gate).root()["client"]["clientStatus"].toString(), "upgradeneed");
    EXPECT_EQ(JsonDocument::parse(gate).root()["maintenance"]["maintenanceStyle"].toString(), "regular");
    EXPECT_EQ(JsonDocument::parse(call(HttpTaskKind::Get, "/zone/1/info.qf")).root()["version"]["gamever"].toString(),
              "101");

    const auto moved = controls.Post("/test/clock", R"({"set":2000000000})", "application/json");
    ASSERT_TRUE(moved);
    // The clock runs on from the time it was set to, so a second or two may have passed.
    EXPECT_NEAR(JsonDocument::parse(moved->body).root()["now"].toInt64(), 2000000000, 2);
    ASSERT_TRUE(
        controls.Post("/test/fault", R"({"kind":"status","value":502,"path":"/gameapi/Info.qf"})", "application/json"));
    call(HttpTaskKind::Get, "/gameapi/Info.qf");
    EXPECT_EQ(log_->answers.at(0).code, 502);
    const auto requests = controls.Get("/test/requests");
    ASSERT_TRUE(requests);
    const JsonDocument list = JsonDocument::parse(requests->body);
    // The gateway, the zone info and the failed request are recorded; the calls to the controls
    // themselves are not.
    ASSERT_EQ(list.root().size(), 3u);
    EXPECT_EQ(list.root().at(2)["status"].toInt32(), 502);
    // A kind the controls do not know is refused with 400 and not silently ignored.
    EXPECT_EQ(controls.Post("/test/fault", R"({"kind":"meteor"})", "application/json")->status, 400);
}

TEST_F(ProtocolTestControls, DrawsQueuedOverHttpComeBeforeTheSeed) {
    httplib::Client controls("127.0.0.1", server_->port());
    const auto queued = controls.Post("/test/draws", R"({"next":[4,7]})", "application/json");
    ASSERT_TRUE(queued);
    // The number in the answer is all that waits in the queue and not just what this call added: 2
    // here and 3 after the next one.
    EXPECT_EQ(JsonDocument::parse(queued->body).root()["queued"].toInt32(), 2);
    EXPECT_EQ(JsonDocument::parse(controls.Post("/test/draws", R"({"next":[1]})", "application/json")->body)
                  .root()["queued"]
                  .toInt32(),
              3);
    // A negative number, a fraction, a text in place of the list, no list and a body that is no
    // object are each refused.
    for (const char* bad : {R"({"next":[-1]})", R"({"next":[1.5]})", R"({"next":"3"})", R"({})", "[]"}) {
        EXPECT_EQ(controls.Post("/test/draws", bad, "application/json")->status, 400) << bad;
    }
    EXPECT_EQ(game().controls().drawsLeft(), 3u) << "a refused body queues nothing";
    // The draws come out in the order they were queued, so 4 comes first, with 7 and 1 still
    // waiting.
    EXPECT_EQ(game().controls().takeDraw(), 4u);
    // Clearing comes before adding within one call: 7 and 1 are dropped and the 9 is kept, which
    // leaves one.
    const auto cleared = controls.Post("/test/draws", R"({"clear":true,"next":[9]})", "application/json");
    EXPECT_EQ(JsonDocument::parse(cleared->body).root()["queued"].toInt32(), 1);
    EXPECT_EQ(game().controls().takeDraw(), 9u);
    // An empty queue gives no value, so the caller can tell it from a queued 0.
    EXPECT_EQ(game().controls().takeDraw(), std::nullopt);
}

TEST_F(ProtocolTestControls, AbsentUnlessAskedFor) {
    // The options stay at their defaults but for the two folders, so the controls are not switched
    // on.
    server::ServerOptions options;
    options.dataDirectory = (root_ / "plain").string();
    options.contentDirectory = (root_ / "content").string();
    server::LocalServer plain(options);
    // Port 0 lets the system choose a free one, which keeps this second server clear of the
    // fixture's own.
    ASSERT_GT(plain.bind(0), 0);
    plain.start();
    httplib::Client client("127.0.0.1", plain.port());
    const auto answer = client.Post("/test/clock", R"({"set":1})", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);
    plain.stop();
}

}  // namespace

namespace {

class ProtocolRoad : public testing_support::ServerFixture {
  protected:
    // Posts a request text and hands the answer to the account area's parser, as a screen does.
    int32_t postAndRead(const std::string& request, const std::string& tag) {
        log_->answers.clear();
        // Stays -1 unless an answer arrives, so a request that was never answered cannot look like
        // a success.
        int32_t rc = -1;
        // The callback parses the answer and releases the head itself, as a screen does, so the
        // next request of the test finds the queue free.
        log_->then = [&rc](XBaseHttpClientFile* sender, HttpResponsePacket* response) {
            AccountsAndUserDataNetwork network;
            network.resposeDataPacketProcess(response->json());
            // The command's own code is used only when the server accepted the packet as a whole;
            // otherwise -1 is returned.
            rc = network.serverResult() == 0 ? network.getRcValue() : -1;
            sender->responseAfterRequest(true);
        };
        client_->addPostTask(api(), request, tag, log_.get(), &AnswerLog::onHttpRequestCompleted);
        EXPECT_TRUE(stepUntil([&] { return log_->answers.size() == 1; }));
        // The callback refers to the local code above, so it is removed before this method
        // returns.
        log_->then = nullptr;
        return rc;
    }
};

// The whole road once: the area's builders, the client, the local server, the area's parsers and the player
// state, for the veteran and for a new player who creates a character.
TEST_F(ProtocolRoad, LoginCreationAndUserDataReachThePlayerState) {
    // The login has to go out without a key and as the first packet, whatever an earlier test left
    // in these globals.
    S_XSE.clear();
    S_PACKETNUMBER = 0;
    AccountsAndUserDataNetwork builder;
    LoginRequest login{.type = 6, .oscode = 20, .mumbiid = "veteran", .mtoken = "ticket", .marketsrc = "AOS"};
    ASSERT_EQ(postAndRead(builder.getRequestLoginParams(login), "RequestLogin"), 0);
    EXPECT_TRUE(ex_pLoginData->hasCharacter);
    ASSERT_FALSE(ex_pLoginData->xse.empty());
    // Reading the answer does not set the key by itself. It has to be carried over here, before
    // the next request is built.
    S_XSE = ex_pLoginData->xse;
    ASSERT_EQ(postAndRead(builder.getRequestUserDataRead(), "RequestUserRead"), 0);
    // The amount does not fit into 32 bits, so it also shows that the whole way from server to
    // player state keeps 64.
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, 5000000000);
    EXPECT_EQ(ex_pUserGameInfo->ui.um, "Veteran");
    EXPECT_GE(ex_pUserGameInfo->ownHeroes.size(), 4u);
    EXPECT_GE(ex_pUserGameInfo->ownItems.size(), 10u);

    // The second member starts a session of their own, so the veteran's key and packet number must
    // not be carried into it.
    S_XSE.clear();
    S_PACKETNUMBER = 0;
    login.mumbiid = "newcomer";
    ASSERT_EQ(postAndRead(builder.getRequestLoginParams(login), "RequestLogin"), 0);
    EXPECT_FALSE(ex_pLoginData->hasCharacter);
    S_XSE = ex_pLoginData->xse;
    // A member without a character creates one first; the user data asked for next then holds the
    // new player.
    ASSERT_EQ(postAndRead(builder.getRequestCreateUserData("Brin", 1, 0, 0), "CreateUserData"), 0);
    ASSERT_EQ(postAndRead(builder.getRequestUserDataRead(), "RequestUserRead"), 0);
    EXPECT_EQ(ex_pUserGameInfo->ui.um, "Brin");
    EXPECT_EQ(ex_pUserGameInfo->ui.mhn, 4);  // paladin, woman
    // The veteran's heroes were read into the same state before. A count of one shows that new
    // user data replaces the lists and does not add to them.
    ASSERT_EQ(ex_pUserGameInfo->ownHeroes.size(), 1u);
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes[0].hn, 4);
}

}  // namespace
