/*
 * Brings the local data up to date and then leaves for the game. The stored tables are first read
 * for their versions only and compared with the server's list; stale tables and missing event
 * images are downloaded and counted together. After the last one the tables are parsed in full,
 * which yields the list of asset packs to install. When no pack is left, ready_ is set, and the
 * turning circle's once-a-second callback picks it up and moves on. A failure that ends the
 * loading shows a message whose closing returns to the logo.
 */
#include "startup/loading/GameLoadingLayer.h"

#include <charconv>
#include <filesystem>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/StartupArgs.h"
#include "data/state/ResultRecords.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/DataTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "network/XBaseNetwork.h"
#include "network/http/AppFiles.h"
#include "network/http/XBaseAssetManager.h"
#include "network/http/XBaseHttpClientFile.h"
#include "network/loading/GameLoadingNetwork.h"

namespace {

constexpr float kTextSize = 15;
constexpr eng::Color3B kTextColor{166, 166, 166};
constexpr double kPollSeconds = 1.0;
constexpr float kPollTurn = 180;
constexpr double kPulseSeconds = 0.1;
constexpr float kPulseScale = 1.1f;
// The transport could not write what it received (a full disk).
constexpr int kCurlWriteError = 23;
// Position of the settings table in the table list; it has an address of its own, while the others
// share one address with a type parameter.
constexpr int kSettingTable = 1;
constexpr std::string_view kEventFolder = "Event";

// The decimal number a version text starts with; 0 for one that starts with none.
std::int32_t decimalVersion(std::string_view text) {
    // Parsing stops at the first character that is not a digit, so "12.3" gives 12 and "v12" gives
    // 0. A number too large for 32 bits is reported as an error and gives 0 as well.
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() ? number : 0;
}

// A request that went through but was answered with another status than OK counts as failed too,
// so the handlers behind this check see only OK answers.
bool isTransportFailure(const HttpResponsePacket& response) {
    return !response.succeed || response.code != XBaseHttpClientFile::kStatusOk;
}

}  // namespace

// Keeps only what follows the last slash: "a/b/banner.png" becomes "Event/banner.png". The name
// comes from server data and becomes a local path, so one that is not a plain component gives
// nothing and the caller skips it. Addresses ending in the same name share one file.
std::optional<std::string> eventImagePath(std::string_view address) {
    const size_t slash = address.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? address : address.substr(slash + 1);
    if (!isPlainPathComponent(name)) {
        return std::nullopt;
    }
    return std::string(kEventFolder) + "/" + std::string(name);
}

eng::RefPtr<eng::Scene> GameLoadingLayer::scene(int from) {
    auto layer = eng::makeRef<GameLoadingLayer>();
    if (!layer->init()) {
        return nullptr;
    }
    // The loading starts here, before the layer is wrapped in its scene: the version request is
    // already queued when this returns.
    layer->initLoadData(from);
    return sceneWith(layer);
}

bool GameLoadingLayer::init() {
    if (!XBaseLayer::init(Scene::Loading)) {
        return false;
    }
    // The screen has no buttons of its own; only its popups take touches.
    setTouchEnabled(false);
    return true;
}

void GameLoadingLayer::initLoadData(int /*from*/) {
    // The client is shared, so these values replace the ones the previous screen set.
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    client.connectTimeout = kConnectTimeout;
    client.totalTimeout = kTotalTimeout;
    addSprite("Game/pelk_gamelogin_bg.png", {.at = {400, 240}});
    circle_ = addSprite("Game/loading_progress_circle.png", {.at = {400, 240}});
    if (circle_) {
        // The circle's turn is the poll: once a second the screen looks whether the loading is done.
        circle_->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::RotateBy::create(kPollSeconds, kPollTurn), eng::CallFunc::create([this] { callLoginScene(); })})));
    }
    // The order matters: this creates the parsers and reads the stored versions, and the version
    // answer requested by startGame is compared against them.
    setXMLFileName();
    startGame();
}

void GameLoadingLayer::setXMLFileName() {
    const auto& tables = tables::dataTables();
    for (size_t i = 0; i < kLoadingTableCount; ++i) {
        const tables::TableLayout& layout = *tables[i].layout;
        LOADING_REQUEST_XML_URL[i] = static_cast<int>(i) == kSettingTable
                                         ? ex_strXMLServerURL + "settingXml.qf"
                                         : ex_strXMLServerURL + "templateXml.qf?type=" + std::string(layout.typeName);
        // The server number in front keeps the tables of different servers apart: on server 3 a
        // table file "x.xml" is stored as "3_x.xml".
        LOADING_DOWNLOAD_XML_PATH[i] = std::to_string(ex_nServerNo) + "_" + std::string(layout.fileName);
        // A table without a parser factory keeps a null parser; xmlDataPharsing passes over it.
        parsers_[i] = tables[i].makeParser ? tables[i].makeParser(*ex_pTemplateData) : nullptr;
    }
    xmlDataPharsing(true);
}

// Works in two modes: reading only the versions, to find stale tables, or filling
// ex_pTemplateData. Absent files are skipped without counting as damage. The result is false only
// when a full parse met a damaged file, and the remaining tables are still parsed after one.
bool GameLoadingLayer::xmlDataPharsing(bool versionOnly) {
    bool intact = true;
    for (const int index : tables::kParseOrder) {
        XBaseXMLParser* parser = parsers_[static_cast<size_t>(index)].get();
        const std::string& name = LOADING_DOWNLOAD_XML_PATH[static_cast<size_t>(index)];
        const std::string path = appFilePath() + name;
        if (parser == nullptr || !parser->isXMLFile(path)) {
            continue;
        }
        if (!versionOnly) {
            // Emptied before the full parse, so rows from an earlier load do not mix with the new
            // ones.
            ex_pTemplateData->emptyTable(index);
        }
        // A document without the table's version (an error page that came instead of the table) is no table.
        if (!parser->isXMLParsing(path, versionOnly) || parser->ver().empty()) {
            // A damaged file must not pass for fresh because its version could be read: without it the
            // table is stale and is fetched again.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            parser->isXMLFile(path);
            eng::logWarning("GameLoadingLayer: {} is damaged and was removed", name);
            // In the version pass damage is harmless, as the table is simply downloaded next. In
            // the full pass no download follows, so the loading has failed.
            intact = intact && versionOnly;
            continue;
        }
        if (!versionOnly) {
            // A gap in the table is only reported; the table stays loaded and the result is not
            // affected.
            if (const auto message = tables::gapCheckMessage(*ex_pTemplateData, index)) {
                eng::messageBox("Error", *message);
            }
        }
    }
    return intact;
}

void GameLoadingLayer::startGame() {
    // The widgets are built only while there is no bar, so another call resets the display instead
    // of stacking a second set.
    if (!bar_) {
        if (auto barSprite = eng::Sprite::create("Game/loading_progressbar.png")) {
            auto bar = eng::ProgressTimer::create(barSprite);
            bar->setMidpoint({0, 0});
            bar->setBarChangeRate({1, 0});
            place(bar, {.at = {400, 466}});
            // The local reference ends with this block; the plain pointer relies on place having
            // put the bar into the layer.
            bar_ = bar.get();
        }
        point_ = addSprite("Game/loading_progressbar_point.png", {.at = {150, 466}});
        if (point_) {
            point_->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::ScaleTo::create(kPulseSeconds, ui::nodeScale(kPulseScale)),
                                       eng::ScaleTo::create(kPulseSeconds, ui::nodeScale())})));
        }
        percentage_ = addLabel("0%", {.at = {400, 466}, .size = kTextSize, .color = kTextColor});
        status_ = addLabel("", {.at = {400, 446}, .size = kTextSize, .color = kTextColor});
    }
    // The total is 1 because 0 of 0 would be shown as 100 percent.
    setProgressPercentage(0, 1);
    setStatus("gameloadinglayer_009");
    requestXmlVersion();
}

// Returns a reference, so a missing label needs a static empty string to refer to. percentageText
// does the same.
const std::string& GameLoadingLayer::statusText() const {
    static const std::string none;
    return status_ ? status_->string() : none;
}

const std::string& GameLoadingLayer::percentageText() const {
    static const std::string none;
    return percentage_ ? percentage_->string() : none;
}

void GameLoadingLayer::setStatus(std::string_view key) {
    if (status_) {
        status_->setString(localText(key));
    }
}

void GameLoadingLayer::requestXmlVersion() {
    XBaseHttpClientFile::sharedHttpClientFile()->addGetTask(
        ex_strInfoServerURL, kVersionTag, static_cast<XBaseLayer*>(this), &XBaseLayer::onHttpRequestCompleted);
}

// Transport failures are sorted out first; after that the tag given when the request was queued
// picks the handler. Tables and event images share one handler because they share one pair of
// counters.
void GameLoadingLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (sender == nullptr || response == nullptr) {
        return;
    }
    if (isTransportFailure(*response)) {
        transportFailed(*sender, response->code);
        return;
    }
    const std::string& tag = response->request().tag;
    if (tag == kVersionTag) {
        versionAnswered(*response);
    } else if (tag == kTableTag || tag == kEventImageTag) {
        fileDownloaded(tag == kTableTag);
    } else if (tag == kPackTag) {
        packInstalled(*response);
    } else if (tag == kZoneListTag) {
        zoneListAnswered(*response);
    }
}

void GameLoadingLayer::transportFailed(XBaseHttpClientFile& sender, int code) {
    // The first failure is only reported back to the client, without disturbing the player. Once a
    // resend has been counted, the message appears; a full disk gets its own text.
    if (sender.resendCount() == 0) {
        sender.responseAfterRequest(false);
        return;
    }
    onViewPopup(localText(code == kCurlWriteError ? "xbasenetwork_002" : "xbasenetwork_001"));
}

void GameLoadingLayer::versionAnswered(const HttpResponsePacket& answer) {
    GameLoadingNetwork network;
    network.resposeDataPacketProcess(answer.json());
    const xXmlVersionData* versions = network.getResultDataXmlVersion();
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    if (versions == nullptr) {
        // Not a version list at all: the loading cannot go on from it.
        onViewPopup(localText("xbasenetwork_004"));
        return;
    }
    // Kept until the loading is done, when GameVersionCheck compares it with the client's own
    // version.
    gameVersion_ = versions->gamever;
    ex_strXmlGameVer = gameVersion_;
    client.responseAfterRequest(true);
    downloadEventImage();
    for (size_t i = 0; i < kLoadingTableCount; ++i) {
        const XBaseXMLParser* parser = parsers_[i].get();
        // The version list and the parsers use the same index. A table is fetched when its stored
        // version differs or when it has no parser to compare with.
        if (parser != nullptr && parser->compareVersion(versions->versions[i])) {
            continue;
        }
        client.addDownloadTask(LOADING_REQUEST_XML_URL[i], LOADING_DOWNLOAD_XML_PATH[i], kTableTag,
                               static_cast<XBaseLayer*>(this), &XBaseLayer::onHttpRequestCompleted);
        ++downloadsQueued_;
    }
    // With nothing to fetch no download will ever report back, so the final step has to be taken
    // here.
    if (downloadsQueued_ == 0) {
        finishDownloads();
        setStatus("gameloadinglayer_008");
    }
}

// Queues the event images that are not stored yet; a stored file is not fetched again, even if the
// server's picture has changed under the same name. The result is the number of events, not of
// downloads. Without the folder the images are left out and the loading goes on.
int GameLoadingLayer::downloadEventImage() {
    if (!createFolder(kEventFolder)) {
        return 0;
    }
    // A banner whose download a kill cut left its temporary; the banner itself is fetched again below.
    eng::AtomicFile::removeLeftovers(appFilePath() + std::string(kEventFolder));
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    for (const xEventInfo& event : ex_pEventInfoList->events) {
        if (event.img.empty()) {
            continue;
        }
        const std::optional<std::string> path = eventImagePath(event.img);
        if (!path) {
            eng::logWarning("GameLoadingLayer: event image {} has no plain file name; skipped", event.img);
            continue;
        }
        if (!isFileExist(*path)) {
            client.addDownloadTask(event.img, *path, kEventImageTag, static_cast<XBaseLayer*>(this),
                                   &XBaseLayer::onHttpRequestCompleted);
            ++downloadsQueued_;
        }
    }
    return static_cast<int>(ex_pEventInfoList->events.size());
}

void GameLoadingLayer::fileDownloaded(bool table) {
    ++downloadsDone_;
    setProgressPercentage(downloadsDone_, downloadsQueued_);
    setStatus("gameloadinglayer_007");
    XBaseHttpClientFile::sharedHttpClientFile()->responseAfterRequest(true);
    // Images and tables count together: with 2 images and 3 tables the final step runs at the
    // fifth download and not earlier.
    if (downloadsDone_ != downloadsQueued_) {
        return;
    }
    finishDownloads();
    // The full parse has just failed and opened its message, so the status must not announce
    // progress.
    if (closeAction_ == kCloseActionRestart) {
        return;
    }
    if (table) {
        // Equal counters mean that no pack was queued, so the loading is already complete.
        setStatus(packsDone_ == packsQueued_ ? "gameloadinglayer_010" : "gameloadinglayer_008");
    } else {
        setStatus("gameloadinglayer_008");
    }
}

// The list of packs is itself one of the tables, so the full parse has to succeed before the packs
// can be chosen.
void GameLoadingLayer::finishDownloads() {
    if (!xmlDataPharsing(false)) {
        // A downloaded table was damaged and is gone; the next start fetches it again.
        onViewPopup(localText("xbasenetwork_004"));
        return;
    }
    startAssetDownloadTask();
    // The bar starts over for the packs; with none queued it shows 100 percent.
    setProgressPercentage(packsDone_, packsQueued_);
}

void GameLoadingLayer::startAssetDownloadTask() {
    packsQueued_ = 0;
    eng::Settings& settings = eng::Settings::shared();
    // Rows are looked up by number from 1, and the first missing number ends the list, so rows
    // behind a gap are not seen.
    for (int n = 1; n <= kMaxPatchRows; ++n) {
        const PatchVersionTemplate* row = ex_pTemplateData->find<PatchVersionTemplate>(n);
        if (row == nullptr) {
            break;
        }
        // The installed version is stored in the settings under the category's name; a match means
        // the pack is already there.
        if (settings.getString(row->category) == row->version) {
            continue;
        }
        // The category names a folder and a settings key: only a plain name is accepted.
        if (!isPlainPathComponent(row->category)) {
            eng::logWarning("GameLoadingLayer: pack category {} is not a plain name; skipped", row->category);
            continue;
        }
        XBaseAssetManager::createDownloadedDirectory(row->category);
        XBaseHttpClientFile::sharedHttpClientFile()->addAssetDownloadTask(kPackTag, row->downloadfilename,
                                                                          row->category, static_cast<XBaseLayer*>(this),
                                                                          &XBaseLayer::onHttpRequestCompleted);
        ++packsQueued_;
    }
    if (packsQueued_ == 0) {
        ready_ = true;
    }
}

void GameLoadingLayer::packInstalled(const HttpResponsePacket& answer) {
    eng::Settings& settings = eng::Settings::shared();
    for (int n = 1; n <= kMaxPatchRows; ++n) {
        const PatchVersionTemplate* row = ex_pTemplateData->find<PatchVersionTemplate>(n);
        if (row == nullptr) {
            break;
        }
        // The pack was queued with its category as the path, which is how the answer finds its
        // row. The version is stored only now, after the installation, so an interrupted pack is
        // fetched again at the next start.
        if (row->category == answer.request().path) {
            settings.setString(row->category, row->version);
        }
    }
    ++packsDone_;
    setProgressPercentage(packsDone_, packsQueued_);
    setStatus("gameloadinglayer_008");
    if (packsDone_ == packsQueued_) {
        ready_ = true;
        setStatus("gameloadinglayer_010");
    }
    XBaseHttpClientFile::sharedHttpClientFile()->responseAfterRequest(true);
}

// The bar takes the exact share, the label and point the whole percent. For 1 of 3 the bar stands
// at 33.3, the label reads "33%" and the point is at 33 * 5 + 150 = 315.
void GameLoadingLayer::setProgressPercentage(int done, int total) {
    if (!bar_) {
        return;
    }
    const float percent =
        total > 0 ? std::min(100.0f, static_cast<float>(done) / static_cast<float>(total) * 100) : 100;
    bar_->setPercentage(percent);
    const int shown = done == total ? 100 : static_cast<int>(percent);
    if (percentage_) {
        percentage_->setString(std::to_string(shown) + "%");
    }
    if (point_) {
        point_->setPosition({getWindowX(static_cast<float>(shown) * 5 + 150), point_->position().y});
    }
}

void GameLoadingLayer::callLoginScene() {
    if (ready_) {
        // The circle repeats for as long as the screen lives, so the flag is cleared to leave only
        // once.
        ready_ = false;
        GameVersionCheck();
    }
}

void GameLoadingLayer::GameVersionCheck() {
    // An unreadable version counts as 0, so the number in the server's answer can hold the player
    // here only when it is clearly higher than the client's.
    if (decimalVersion(gameVersion_) <= kClientGameVersion) {
        scheduleOnce(
            "GameLoadingLayer.leave", [this](float) { moveLoginScene(); }, kLeaveDelay);
        return;
    }
    offerNewerVersion();
}

void GameLoadingLayer::moveLoginScene() {
    // A player with a character goes through the door scene, which is given the village as its
    // next scene; one without goes to the character selection.
    if (ex_pLoginData->hasCharacter) {
        xDoorSceneEnterData village;
        village.nNextScene = sceneNumber(Scene::Village);
        openScene(scenes::Door{.data = village}, 0);
    } else {
        openScene(scenes::CharacterSelect{}, 0);
    }
}

void GameLoadingLayer::onViewPopup(const std::string& message) {
    // The mark also tells fileDownloaded that the loading has failed, and it is checked again when
    // the message closes.
    closeAction_ = kCloseActionRestart;
    messages_.show({.text = message, .button = localText("common_001"), .z = 101}, [this](Messages::Answer answer) {
        // A displaced message was replaced by a newer one, which then carries the restart.
        if (answer == Messages::Answer::Displaced || closeAction_ != kCloseActionRestart) {
            return;
        }
        // Waiting requests name this layer as their target, so they are dropped before the scene
        // changes.
        XBaseHttpClientFile::sharedHttpClientFile()->releaseAllRequestQueue();
        openScene(scenes::Logo{}, 0.2f);
    });
}

void GameLoadingLayer::backKeyTouched() {
    // The loading's back key only toggles the exit popup; it never closes the failure popup.
    chkEndPopupStateChange();
}

// Follows the same pattern as the loading's own requests: one quiet resend, then the message. An
// answer without a tag is ignored.
void GameLoadingLayer::onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (sender == nullptr || response == nullptr) {
        return;
    }
    if (response->code != XBaseHttpClientFile::kStatusOk) {
        if (sender->resendCount() == 0) {
            sender->responseAfterRequest(false);
        } else {
            onViewPopup(localText("xbasenetwork_001"));
        }
        return;
    }
    if (response->request().tag.empty()) {
        return;
    }
    XBaseNetwork network;
    network.commonDataProcess(response->json());
    const std::int32_t rs = network.serverResult();
    // The second success code is enough alone; the ordinary one also needs the last result code to
    // be a success. Anything else ends the loading with the message.
    if (rs == XBaseNetwork::kResultSecondSuccess ||
        (rs == XBaseNetwork::kResultSuccess && network.lastResultCode() == XBaseNetwork::kResultSuccess)) {
        sender->responseAfterRequest(true);
        return;
    }
    onViewPopup(localText("xbasenetwork_004"));
}
