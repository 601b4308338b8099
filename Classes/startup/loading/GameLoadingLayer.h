// The loading scene between the login and the first game screen. It reads the versions of the data tables
// cached on the device, asks the table server for its version list and the event banners, downloads the
// missing banners and every stale table, parses the tables into the template store and the server's texts,
// installs the asset packs whose version changed, and then checks the game version the server expects:
// up to the client's own it goes on to the door (or to character creation for an account without a
// character), above it offers an update or the choice of another server zone.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Common/XBaseLayer.h"
#include "startup/UpdatePopup.h"
#include "startup/loading/SelectServerPopup.h"

class XBaseXMLParser;
namespace eng {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace eng

inline constexpr size_t kLoadingTableCount = 50;
// The download address and the cached file name (relative to the files directory) of each table, by its
// index; filled for the chosen server before every loading run.
inline std::array<std::string, kLoadingTableCount> LOADING_REQUEST_XML_URL;
inline std::array<std::string, kLoadingTableCount> LOADING_DOWNLOAD_XML_PATH;

// Where an event banner is kept: "Event/" and what follows the address's last "/". The server names the file,
// so a name that is not one plain path component ("..", empty, a control character) gives none.
std::optional<std::string> eventImagePath(std::string_view address);

class GameLoadingLayer : public XBaseLayer, public SelectServerPopupDelegate, public UpdatePopupDelegate {
  public:
    static constexpr std::string_view kVersionTag = "RequestXmlVersion";
    static constexpr std::string_view kTableTag = "DownloadXml";
    static constexpr std::string_view kEventImageTag = "DOWNLOAD_EVENT_IMAGE";
    static constexpr std::string_view kPackTag = "DownloadZip";
    static constexpr std::string_view kZoneListTag = "requestQuenGate";
    // The game version this client is; a server that expects more wants a newer client.
    static constexpr std::int32_t kClientGameVersion = 100;
    // The loading's downloads are large: they get more time than the login's requests, until the login
    // or the gate sets its own again.
    static constexpr int kConnectTimeout = 30;
    static constexpr int kTotalTimeout = 600;
    static constexpr double kLeaveDelay = 0.3;
    static constexpr int kMaxPatchRows = 9;
    // The failure popup's close action: closing it restarts the client at the logo.
    static constexpr int kCloseActionRestart = 100;

    // The number is what the opening screen passes; it changes nothing.
    static eng::RefPtr<eng::Scene> scene(int from);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

    // The zone list's choice: every address moves to that zone and the loading runs again on this screen.
    void selectServerTouched(SelectServerPopup* popup, int serverNo) override;
    // The update popup of a server that expects a newer client: the store page, or another zone.
    void onUpdatePopupButton1Touched(UpdatePopup* popup, const PopupResult& result) override;
    void onUpdatePopupButton2Touched(UpdatePopup* popup, const PopupResult& result) override;
    void onUpdatePopupClose(UpdatePopup* popup, const PopupResult& result) override;

    // For the tests and the tour.
    int downloadsQueued() const { return downloadsQueued_; }
    int downloadsDone() const { return downloadsDone_; }
    int packsQueued() const { return packsQueued_; }
    int packsDone() const { return packsDone_; }
    bool isReady() const { return ready_; }
    const std::string& gameVersion() const { return gameVersion_; }
    const std::string& statusText() const;
    const std::string& percentageText() const;
    eng::Sprite* progressPoint() const { return point_; }
    SelectServerPopup* serverPopup() const { return serverPopup_.get(); }
    UpdatePopup* updatePopup() const { return updatePopup_.get(); }

    GameLoadingLayer() = default;  // use scene

  protected:
    void backKeyTouched() override;

  private:
    bool init();
    void initLoadData(int from);
    void setXMLFileName();
    // Runs every table parser but the forbidden words' over its cached file. False when a full parse met a
    // damaged file (which is then removed).
    bool xmlDataPharsing(bool versionOnly);
    void startGame();
    void requestXmlVersion();
    void versionAnswered(const HttpResponsePacket& answer);
    int downloadEventImage();
    void fileDownloaded(bool table);
    void finishDownloads();
    void startAssetDownloadTask();
    void packInstalled(const HttpResponsePacket& answer);
    void setProgressPercentage(int done, int total);
    void setStatus(std::string_view key);
    void callLoginScene();
    void GameVersionCheck();
    void moveLoginScene();
    void onViewPopup(const std::string& message);
    void transportFailed(XBaseHttpClientFile& sender, int code);

    // The branch of a server that expects a newer client: the zone list and the switch.
    void offerNewerVersion();
    void startQuenGate();
    void zoneListAnswered(const HttpResponsePacket& answer);
    void openServerSelectPopup();
    void restartLoading();

    std::array<std::unique_ptr<XBaseXMLParser>, kLoadingTableCount> parsers_;
    eng::Sprite* circle_ = nullptr;
    eng::ProgressTimer* bar_ = nullptr;
    eng::Sprite* point_ = nullptr;
    eng::Label* percentage_ = nullptr;
    eng::Label* status_ = nullptr;
    eng::RefPtr<SelectServerPopup> serverPopup_;
    eng::RefPtr<UpdatePopup> updatePopup_;
    int downloadsQueued_ = 0;
    int downloadsDone_ = 0;
    int packsQueued_ = 0;
    int packsDone_ = 0;
    bool ready_ = false;
    int closeAction_ = 0;
    std::string gameVersion_;
};
