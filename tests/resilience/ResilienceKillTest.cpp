// Kills in the middle of a download and of a save, with the real programs: the desktop player and the local
// server run as processes of their own and end by SIGKILL, either from this test or from the point of a write
// they were told to die at (SOLVANE_KILL_AT for the player, /test/kill-at for the server), which puts the kill
// exactly between two steps of a write. Then the next start must work with the last confirmed state: every
// file the client keeps is whole (old or new), a cut download or pack is fetched again and not taken as done,
// and the server's player is the one it last confirmed (or the next, when the kill came after the rename).
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/DataTables.h"
#include "data/tables/xTemplateData.h"
#include "desktop/JavaStandIn.h"
#include "engine/AtomicFile.h"
#include "engine/Settings.h"
#include "engine/assets/AssetsManager.h"
#include "localserver/content/GeneratedContent.h"
#include "support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Program;
using testing_support::readFile;
using testing_support::waitFor;

// Real seconds: the sanitizer build of the player needs about ten to get from the logo into the village.
constexpr double kStartSeconds = 180;
constexpr double kEndSeconds = 60;
// The files the client names after the chosen server.
constexpr std::string_view kServerPrefix = "1_";
constexpr int kUserDataRead = 1101;
constexpr int kBuyGoldBox = 1201;

fs::path buildRoot() {
    const char* root = std::getenv("SOLVANE_BUILD_DIR");
    return root != nullptr && *root != '\0' ? fs::path(root) : fs::path(SOLVANE_BUILD_ROOT);
}

// solvane-server with its test controls, and what the crash tests ask of its request record.
class ServerProcess : public testing_support::ServerProcess {
  public:
    ServerProcess(const fs::path& data, const fs::path& log)
        : testing_support::ServerProcess(buildRoot() / "localserver" / "solvane-server", data, log) {}

    // How many API packets of a command the server has had.
    int count(int command) const {
        const auto answer = http()->Get("/test/requests");
        if (!answer) {
            return -1;
        }
        const JsonDocument requests = JsonDocument::parse(answer->body);
        int seen = 0;
        for (size_t i = 0; i < requests.root().size(); ++i) {
            seen += requests.root().at(i)["command"].toInt32() == command ? 1 : 0;
        }
        return seen;
    }
    // How many GETs of a path.
    int gets(const std::string& path) const {
        const auto answer = http()->Get("/test/requests");
        const JsonDocument requests = JsonDocument::parse(answer ? answer->body : "[]");
        int seen = 0;
        for (size_t i = 0; i < requests.root().size(); ++i) {
            seen += requests.root().at(i)["path"].toString() == path ? 1 : 0;
        }
        return seen;
    }
};

// A member's packets, as the game sends them.
class Session {
  public:
    Session(const ServerProcess& server, std::string member) : server_(server), member_(std::move(member)) {}

    bool logIn() {
        const auto answer =
            send(1002, R"({"type":6,"oscode":20,"mumbiid":")" + member_ + R"(","mtoken":"desktop-ticket"})");
        key_ = answer ? answer->root()["results"].at(0)["rd"]["xse"].toString() : "";
        return !key_.empty();
    }
    // The answer, or none when the connection gave none.
    std::optional<JsonDocument> send(int command, const std::string& params) {
        ++pktn_;
        const std::string packet = R"({"xse":")" + key_ + R"(","pktn":)" + std::to_string(pktn_) +
                                   R"(,"cts":1,"cmds":[{"order":1,"cmd":)" + std::to_string(command) + R"(,"params":)" +
                                   params + "}]}";
        const auto answer = server_.http()->Post("/zone/1/api.qf", httplib::Params{{"packet", packet}});
        if (!answer || answer->status != 200) {
            return std::nullopt;
        }
        return JsonDocument::parse(answer->body);
    }
    static int rc(const std::optional<JsonDocument>& answer) {
        return answer ? answer->root()["results"].at(0)["rc"].toInt32(-1) : -1;
    }
    // The user record "ui" as the server reads it now.
    std::optional<JsonDocument> userData() { return send(kUserDataRead, "null"); }

  private:
    const ServerProcess& server_;
    std::string member_;
    std::string key_;
    int pktn_ = 0;
};

struct Wallet {
    int64_t gold = 0;
    int32_t boxesToday = 0;
    bool operator==(const Wallet&) const = default;
};

Wallet walletOf(const JsonValue& userInfo) {
    return {userInfo["gd"].toInt64(-1), userInfo["dcbc"].toInt32(-1)};
}

std::ostream& operator<<(std::ostream& out, const Wallet& wallet) {
    return out << "gold " << wallet.gold << ", boxes today " << wallet.boxesToday;
}

// One fresh install and one server data folder per test.
class ResilienceKill : public ::testing::Test {
  protected:
    static constexpr const char* kAccount = "kill-test";

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->name());
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
        }
        root_ = fs::temp_directory_path() / ("solvane-kill-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        member_ = JavaStandIn::memberId(kAccount);
    }
    void TearDown() override {
        client_.reset();
        server_.reset();
        if (!HasFailure()) {
            fs::remove_all(root_);
        } else {
            std::printf("the folders and logs are kept in %s\n", root_.string().c_str());
        }
    }

    fs::path files() const { return root_ / "files"; }
    fs::path data() const { return root_ / "data"; }

    void startServer() {
        server_.reset();
        server_ = std::make_unique<ServerProcess>(data(), root_ / ("server-" + std::to_string(++servers_) + ".log"));
        ASSERT_TRUE(server_->started()) << server_->program().log();
    }
    // The member's character, made through the packets the game sends, so that a start goes into the village.
    void makePlayer() {
        Session session(*server_, member_);
        ASSERT_TRUE(session.logIn());
        ASSERT_EQ(Session::rc(session.send(1100, R"({"name":"Ayla","job":1,"sex":1})")), 0);
        // A VIP grade that may open six gold boxes a day, and the rubies for them.
        ASSERT_TRUE(server_->post("/test/player?member=" + member_, R"({"ui":{"vde":5,"rb":1000}})"));
    }

    void startClient(const std::string& killAt = "") {
        client_.reset();
        std::map<std::string, std::string> environment = {{"SDL_VIDEODRIVER", "offscreen"},
                                                          {"SDL_AUDIODRIVER", "dummy"}};
        if (!killAt.empty()) {
            environment["SOLVANE_KILL_AT"] = killAt;
        }
        client_ = std::make_unique<Program>(
            std::vector<std::string>{(buildRoot() / "desktop" / "solvane").string(), "--data", files().string(),
                                     "--gate", server_->address(), "--size", "800x480", "--account", kAccount},
            environment, root_ / ("client-" + std::to_string(++clients_) + ".log"));
        ASSERT_TRUE(client_->started());
    }
    // Starts the client and waits until it has read the player's user data, which the door does on the way
    // into the village: the loading, its downloads and the login are behind it.
    void startClientToTheVillage() {
        const int before = server_->count(kUserDataRead);
        startClient();
        ASSERT_TRUE(
            waitFor([&] { return server_->count(kUserDataRead) > before || !client_->running(); }, kStartSeconds) &&
            client_->running())
            << "the start did not reach the village\n"
            << client_->log();
    }

    // Every table file the client keeps parses whole.
    void expectWholeTables(bool all) const {
        xTemplateData store;
        for (const tables::DataTable& table : tables::dataTables()) {
            if (table.makeParser == nullptr) {
                continue;
            }
            const fs::path path = files() / (std::string(kServerPrefix) + std::string(table.layout->fileName));
            if (!fs::exists(path)) {
                EXPECT_FALSE(all) << path << " is missing";
                continue;
            }
            EXPECT_TRUE(table.makeParser(store)->isXMLParsing(path.string(), false)) << path << " is damaged";
        }
    }

    // The settings file is whole: its header, and every line ended.
    void expectWholeSettings() const {
        const std::string text = readFile(files() / "settings");
        ASSERT_TRUE(text.starts_with("solvane-settings 1\n")) << text;
        EXPECT_TRUE(text.ends_with('\n')) << text;
    }

    // The packs as the content table lists them: category and version.
    static std::vector<std::pair<std::string, std::string>> packs() {
        xTemplateData store;
        const tables::DataTable& table = tables::dataTables()[PatchVersionTemplate::kTable.index];
        table.makeParser(store)->isXMLParsing(std::string(SOLVANE_SOURCE_ROOT) + "/content/tables/patchfilever.xml",
                                              false);
        std::vector<std::pair<std::string, std::string>> rows;
        for (int n = 1; const PatchVersionTemplate* row = store.find<PatchVersionTemplate>(n); ++n) {
            rows.emplace_back(row->category, row->version);
        }
        return rows;
    }

    // The files of a folder and their bytes.
    static std::map<std::string, std::string> tree(const fs::path& folder) {
        std::map<std::string, std::string> files;
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
            if (entry.is_regular_file()) {
                files[fs::relative(entry.path(), folder).string()] = readFile(entry.path());
            }
        }
        return files;
    }

    // A pack counts as installed only when its files are all there as packed: a pack that a kill cut is
    // not marked as installed. With all, every pack must be installed.
    void expectPacksInstalledOrPending(bool all) {
        const eng::Settings settings(files() / "settings");
        const fs::path reference = root_ / "reference";
        for (const auto& [category, version] : packs()) {
            const bool installed = settings.getString(category) == version;
            EXPECT_TRUE(installed || !all) << category << " is not installed";
            if (!installed) {
                continue;
            }
            const std::optional<std::string> zip = server::assetPackZip(category);
            ASSERT_TRUE(zip) << category;
            fs::create_directories(reference);
            std::ofstream(reference / "pack.zip", std::ios::binary) << *zip;
            ASSERT_EQ(eng::AssetsManager::unpack((reference / "pack.zip").string(), (reference / "out").string()),
                      eng::AssetsManager::kSucceeded);
            EXPECT_EQ(tree(files() / category), tree(reference / "out" / category))
                << category << " is marked as installed but its files differ from the pack";
            fs::remove_all(reference);
        }
    }

    void expectNoTemporaries() const {
        for (const auto& entry : fs::recursive_directory_iterator(files())) {
            EXPECT_FALSE(eng::AtomicFile::isTemporaryName(entry.path().filename().string())) << entry.path();
        }
    }

    fs::path root_;
    std::string member_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<Program> client_;
    int servers_ = 0;
    int clients_ = 0;
};

struct DownloadKill {
    const char* name;
    // The write the client dies at; empty: this test kills one program while the server holds the first
    // table back.
    const char* killAt;
    bool killServer = false;
};

void PrintTo(const DownloadKill& kill, std::ostream* out) {
    *out << kill.name;
}

std::string stageName(const ::testing::TestParamInfo<const char*>& row) {
    return row.param;
}

class ResilienceKillDownload : public ResilienceKill, public ::testing::WithParamInterface<DownloadKill> {};

TEST_P(ResilienceKillDownload, TheNextStartFetchesWhatTheKillCutAndTakesNothingHalfAsDone) {
    startServer();
    makePlayer();
    if (const std::string killAt = GetParam().killAt; !killAt.empty()) {
        startClient(killAt);
        ASSERT_TRUE(client_->killedItselfWithin(kStartSeconds)) << client_->log();
    } else {
        // The first table's answer is held back.
        ASSERT_TRUE(
            server_->post("/test/fault", R"({"kind":"delay","value":30000,"path":"/zone/1/config/templateXml.qf"})"));
        startClient();
        // The client waits for it with its temporary open.
        ASSERT_TRUE(waitFor(
            [&] {
                std::error_code error;
                for (const auto& entry : fs::directory_iterator(files(), error)) {
                    const std::string name = entry.path().filename().string();
                    if (name.starts_with(kServerPrefix) && eng::AtomicFile::isTemporaryName(name)) {
                        return true;
                    }
                }
                return false;
            },
            kStartSeconds))
            << client_->log();
        if (GetParam().killServer) {
            server_->program().kill();
            // The client meets the broken transfer and says so; then it is closed.
            std::this_thread::sleep_for(std::chrono::seconds(2));
        }
        client_->kill();
    }
    expectWholeTables(false);
    expectWholeSettings();
    expectPacksInstalledOrPending(false);

    if (GetParam().killServer) {
        startServer();  // the same players, on a new port, without the fault
    } else {
        ASSERT_TRUE(server_->post("/test/faults/clear", "{}"));
    }
    startClientToTheVillage();
    client_->kill();
    expectWholeTables(true);
    expectWholeSettings();
    expectPacksInstalledOrPending(true);
    expectNoTemporaries();
    // The event banner is whole.
    const auto banner = server_->http()->Get("/content/event/spring_festival.png");
    ASSERT_TRUE(banner);
    EXPECT_EQ(readFile(files() / "Event" / "spring_festival.png"), banner->body);
}

INSTANTIATE_TEST_SUITE_P(Cuts, ResilienceKillDownload,
                         ::testing::Values(DownloadKill{"HeldTable", ""}, DownloadKill{"ServerDuringTable", "", true},
                                           // The event banner's first piece is in its temporary.
                                           DownloadKill{"EventImage", "Event/spring_festival.png:written"},
                                           // The first piece of a table is in its temporary.
                                           DownloadKill{"TablePiece", "1_item.xml:written"},
                                           // The table is whole on the disk but not yet renamed.
                                           DownloadKill{"TableUnrenamed", "1_item.xml:synced"},
                                           // The pack's archive is half down.
                                           DownloadKill{"PackArchive", ".package-download.zip:written"},
                                           // The pack is half unpacked.
                                           DownloadKill{"PackUnpacking", "UIPack/notice.txt:replaced"},
                                           // The pack is unpacked but the loading has not yet marked it installed.
                                           DownloadKill{"PackUnmarked", "UIPack/pack_icon.png:replaced"}),
                         [](const ::testing::TestParamInfo<DownloadKill>& row) { return std::string(row.param.name); });

// The client's settings, cut at each point of a save: the file is the old one or the new one, and the next
// start works from it without fetching the packs again.
class ResilienceKillSettings : public ResilienceKill, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResilienceKillSettings, ASaveCutAtAnyPointLeavesTheOldOrTheNewFile) {
    startServer();
    makePlayer();
    startClientToTheVillage();
    client_->kill();
    const std::string oldGate = server_->address();
    // A server on a new port: the next start's first save changes the gate's address.
    startServer();
    const std::string stage = GetParam();
    startClient("settings:" + stage);
    ASSERT_TRUE(client_->killedItselfWithin(kStartSeconds)) << client_->log();
    expectWholeSettings();
    const eng::Settings settings(files() / "settings");
    EXPECT_EQ(settings.getString("strGateURL"), stage == "replaced" ? server_->address() : oldGate);
    expectPacksInstalledOrPending(true);

    startClientToTheVillage();
    client_->kill();
    for (const auto& [category, version] : packs()) {
        EXPECT_EQ(server_->gets("/content/packs/" + category + ".zip"), 0) << category << " was fetched again";
    }
    expectWholeSettings();
    expectNoTemporaries();
}

INSTANTIATE_TEST_SUITE_P(Stages, ResilienceKillSettings, ::testing::Values("opened", "written", "synced", "replaced"),
                         stageName);

// The server killed in the middle of saving a purchase: the save on the disk is the last confirmed player, or
// the purchase whole when the kill came after the rename, and the next server and client start from it.
class ResilienceKillServer : public ResilienceKill, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResilienceKillServer, ASaveCutAtAnyPointLeavesTheLastConfirmedPlayer) {
    startServer();
    makePlayer();
    Session session(*server_, member_);
    ASSERT_TRUE(session.logIn());
    ASSERT_EQ(Session::rc(session.send(kBuyGoldBox, "{}")), 0);
    const auto before = session.userData();
    ASSERT_TRUE(before);
    const Wallet confirmed = walletOf(before->root()["results"].at(0)["rd"]["ui"]);
    ASSERT_EQ(confirmed.boxesToday, 1);

    const std::string stage = GetParam();
    ASSERT_TRUE(server_->post("/test/kill-at", R"({"at":")" + member_ + ".json:" + stage + R"("})"));
    EXPECT_FALSE(session.send(kBuyGoldBox, "{}")) << "the purchase was answered";
    ASSERT_TRUE(server_->program().killedItselfWithin(kEndSeconds)) << server_->program().log();

    const JsonDocument save = JsonDocument::parse(readFile(data() / "players" / (member_ + ".json")));
    ASSERT_TRUE(save.ok()) << "the save is damaged";
    startServer();
    Session again(*server_, member_);
    ASSERT_TRUE(again.logIn());
    const auto after = again.userData();
    ASSERT_TRUE(after);
    const Wallet now = walletOf(after->root()["results"].at(0)["rd"]["ui"]);
    if (stage == "replaced") {
        EXPECT_EQ(now.boxesToday, confirmed.boxesToday + 1);
        EXPECT_GT(now.gold, confirmed.gold);
    } else {
        EXPECT_EQ(now, confirmed);
    }
    for (const auto& entry : fs::directory_iterator(data() / "players")) {
        EXPECT_FALSE(eng::AtomicFile::isTemporaryName(entry.path().filename().string())) << entry.path();
    }
    startClientToTheVillage();
}

INSTANTIATE_TEST_SUITE_P(Stages, ResilienceKillServer, ::testing::Values("opened", "written", "synced", "replaced"),
                         stageName);

}  // namespace
