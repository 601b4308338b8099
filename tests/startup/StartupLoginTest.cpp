// The login screen and the loading against the local server: the publisher's second way of asking for the
// areas, and packs with names that are no plain folder names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Common/SessionValues.h"
#include "LoginFixture.h"
#include "data/text/TextDictionary.h"
#include "engine/Settings.h"
#include "network/http/XBaseHttpClientFile.h"
#include "startup/loading/GameLoadingLayer.h"
#include "startup/login/PELKGameLoginRootLayer.h"
#include "support/JavaRouters.h"

namespace login_test {
namespace {

// Runs the client against the fixture's local server and judges it by the requests that arrive
// there, by the screen on show and by the stored settings. The server's areas or pack files are
// put in place before the client starts, because openLogin sets off the run that reads them. Two
// tests stop at the area picker of the login screen; the third goes on through the loading to the
// character selection.
class StartupLogin : public LoginFixture {};

TEST_F(StartupLogin, TheAdInitialisationAsksForTheAreasAgainAsTheAgent) {
    setAreas({{.name = "Amberfall", .code = "2", .status1 = 2, .order = 1},
              {.name = "Solvane", .code = "1", .status1 = 2, .order = 2}});
    startClient();
    openLogin();
    auto* login = client_->waitForScreen<PELKGameLoginRootLayer>();
    ASSERT_TRUE(login);
    ASSERT_TRUE(client_->waitUntil([&] { return login->picker() != nullptr; }, 10, "the area picker"));
    const std::string appAndMember = "appId=" + ex_strPelkAppID + "&mid=" + ex_strPelkMID;
    // The first list goes out with agent=0. This is the baseline: the rounds below expect agent=1
    // from the same screen.
    ASSERT_EQ(areaListQueries(), std::vector<std::string>{appAndMember + "&agent=0"});

    struct Case {
        int result;
        std::string query;
    };
    // Queries are compared as whole text, so the order of the parameters counts too. Of these
    // three results only 1 adds an area_code, and it sits between appId and mid; 0 and 7 give the
    // same query.
    const std::vector<Case> cases = {
        {0, appAndMember + "&agent=1"},
        {1, "appId=" + ex_strPelkAppID + "&area_code=999&mid=" + ex_strPelkMID + "&agent=1"},
        {7, appAndMember + "&agent=1"},
    };
    for (const Case& ad : cases) {
        SCOPED_TRACE(ad.result);
        // Without this the wait for exactly one area query would also count those of the start and
        // of earlier rounds.
        clearRequests();
        recvAdInitialize(ad.result);
        // The answer is taken on the main thread a little later, and the list is asked for once more.
        ASSERT_TRUE(client_->waitUntil([&] { return areaListQueries().size() == 1; }, 5, "the area list again"));
        // A request seen by the server is not yet an answer handled by the client. The picker is
        // checked only once the client's queue is empty.
        ASSERT_TRUE(client_->waitUntil([&] { return XBaseHttpClientFile::sharedHttpClientFile()->queuedTasks() == 0; },
                                       5, "the list's answer"));
        EXPECT_EQ(areaListQueries().front(), ad.query);
        // The list is answered like the first: two areas and no saved choice open the picker again.
        ASSERT_TRUE(client_->waitUntil([&] { return XBaseHttpClientFile::sharedHttpClientFile()->queuedTasks() == 0; },
                                       5, "the answer"));
        EXPECT_NE(login->picker(), nullptr);
        EXPECT_FALSE(login->isMessageOpen());
    }
    const std::vector<std::string> all = requests();
    EXPECT_EQ(std::count(all.begin(), all.end(), "POST 1002"), 0);
}

TEST_F(StartupLogin, ASavedAreaThatIsNoLongerListedOpensThePicker) {
    setAreas({{.name = "Amberfall", .code = "2", .status1 = 2, .order = 1},
              {.name = "Solvane", .code = "1", .status1 = 2, .order = 2}});
    startClient();
    // Code 9 matches neither listed area, 2 nor 1. It is stored before openLogin so that the login
    // screen already finds it when the list arrives.
    eng::Settings::shared().setString(PELKGameLoginRootLayer::kAreaCodeSetting, "9");
    openLogin();
    auto* login = client_->waitForScreen<PELKGameLoginRootLayer>();
    ASSERT_TRUE(login);
    ASSERT_TRUE(client_->waitUntil([&] { return login->picker() != nullptr; }, 10, "the area picker"));
    // An unknown code leaves no area chosen: the name shows the pelk_000 text and the start button
    // stays hidden, while the change button still lets the player choose.
    EXPECT_EQ(login->serverName(), ex_pLocalLanguageDic->text("pelk_000"));
    EXPECT_FALSE(login->startButton()->isVisible());
    EXPECT_TRUE(login->serverChangeButton()->isVisible());
}

// A separate fixture name keeps the run through the loading in a test suite of its own.
class StartupLoadingRun : public LoginFixture {};

TEST_F(StartupLoadingRun, APackWhoseCategoryIsNoPlainNameIsSkipped) {
    const std::filesystem::path content = copyContent();
    // The temporary stream is closed at the end of this statement, so the list is complete on disk
    // before the server starts on that folder. Of its three packs, one category climbs out of the
    // folder, one is plain and one is empty.
    std::ofstream(content / "tables" / "patchfilever.xml") << R"(<?xml version="1.0" encoding="UTF-8"?>
<patchfileverlist ver="7" total="3">
  <patchfilever patchfileverno="1" downloadfilename="${SERVER}/content/packs/UIPack.zip" category="../Escape" version="1"/>
  <patchfilever patchfileverno="2" downloadfilename="${SERVER}/content/packs/UIPack.zip" category="UIPack" version="1"/>
  <patchfilever patchfileverno="3" downloadfilename="${SERVER}/content/packs/EffectPack.zip" category="" version="1"/>
</patchfileverlist>)";
    startServer(content);
    startClient();
    openLogin();
    auto* loading = client_->waitForScreen<GameLoadingLayer>(30);
    ASSERT_TRUE(loading);
    // Reaching the character selection shows that skipped packs do not stop the loading, and that
    // the requests below cover the whole run.
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
    const std::vector<std::string> list = requests();
    // The first two entries share one address, so a count of 1 means that just one of them was
    // fetched. The settings and folders checked below tell which.
    EXPECT_EQ(std::count(list.begin(), list.end(), "GET /content/packs/UIPack.zip"), 1) << testing::PrintToString(list);
    EXPECT_EQ(std::count(list.begin(), list.end(), "GET /content/packs/EffectPack.zip"), 0);
    // A pack's version is stored under its category as the key, so a skipped pack must leave its
    // key empty.
    EXPECT_EQ(eng::Settings::shared().getString("UIPack"), "1");
    EXPECT_EQ(eng::Settings::shared().getString("../Escape"), "");
    // This is where "../Escape" would end up when joined to the files directory.
    EXPECT_FALSE(std::filesystem::exists(client_->filesDirectory().parent_path() / "Escape"));
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "UIPack" / "notice.txt"));
}

}  // namespace
}  // namespace login_test
