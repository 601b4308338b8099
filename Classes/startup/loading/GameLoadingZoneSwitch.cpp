// The loading scene's branch for a server that expects a newer client: the update offer, the maker's zone
// list, and the switch to another zone, after which the whole loading runs again on the same screen.
#include "Common/SessionValues.h"
#include "engine/Settings.h"
#include "network/gate/QuenGateNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "startup/loading/GameLoadingLayer.h"
#include "support/JavaBridge.h"
#include "support/ServiceSettings.h"

namespace {

// Shared by the update offer and the zone list, which are both children of the loading scene.
constexpr int kPopupZ = 100;

}  // namespace

// Builds the offer with two ways out: the first button opens the store page, the second leads
// through startQuenGate to the zone list. If the popup cannot be made, the method returns and no
// offer is shown.
void GameLoadingLayer::offerNewerVersion() {
    updatePopup_ = UpdatePopup::create(this, 1);
    if (!updatePopup_) {
        return;
    }
    addChild(updatePopup_, kPopupZ);
    updatePopup_->setUpdate();
    updatePopup_->setTitle(localText("gameloadinglayer_000"));
    updatePopup_->setDescMessage(localText("gameloadinglayer_006"));
    updatePopup_->setLabelButton1(localText("gameloadinglayer_000"));
    updatePopup_->setLabelButton2(localText("gameloadinglayer_002"));
}

void GameLoadingLayer::onUpdatePopupButton1Touched(UpdatePopup* /*popup*/, const PopupResult& /*result*/) {
    // The store page; the popup stays for the player who comes back.
    onLinkAppStore("");
}

void GameLoadingLayer::onUpdatePopupButton2Touched(UpdatePopup* popup, const PopupResult& /*result*/) {
    if (popup) {
        popup->updatePopupClose();
    }
    startQuenGate();
}

void GameLoadingLayer::onUpdatePopupClose(UpdatePopup* popup, const PopupResult& /*result*/) {
    if (popup) {
        popup->detachTouch();
        popup->removeFromParent();
    }
    // The member still holds a reference after removeFromParent, so the pointer is valid up to
    // here. A different popup is taken off the screen without dropping the one the scene keeps.
    if (popup == updatePopup_.get()) {
        updatePopup_ = nullptr;
    }
}

void GameLoadingLayer::startQuenGate() {
    const std::string host = eng::Settings::shared().getString(kGateUrlSetting, kDefaultServiceUrl);
    XBaseHttpClientFile::sharedHttpClientFile()->addGetTask(QuenGateNetwork::zoneListUrl(host), kZoneListTag,
                                                            static_cast<XBaseLayer*>(this),
                                                            &XBaseLayer::onHttpRequestCompleted);
}

void GameLoadingLayer::zoneListAnswered(const HttpResponsePacket& answer) {
    QuenGateNetwork network;
    network.resposeQuenGatePacketProcess(answer.json());
    XBaseHttpClientFile::sharedHttpClientFile()->responseAfterRequest(true);
    // With fewer than two zones there is nothing to choose, so zone 1 is taken at once, with a
    // null popup because none was opened.
    if (ex_QuenGate.zones.size() < 2) {
        selectServerTouched(nullptr, 1);
    } else {
        openServerSelectPopup();
    }
}

void GameLoadingLayer::openServerSelectPopup() {
    serverPopup_ = SelectServerPopup::create(this);
    if (serverPopup_) {
        addChild(serverPopup_, kPopupZ);
    }
}

void GameLoadingLayer::selectServerTouched(SelectServerPopup* popup, int serverNo) {
    if (popup != nullptr) {
        popup->deleteTouch();
        popup->removeFromParent();
        if (popup == serverPopup_.get()) {
            serverPopup_ = nullptr;
        }
    }
    ex_nServerNo = serverNo;
    // Saved before the lookup, so the number is kept even when the list does not hold it.
    // SelectServerPopup reads it to highlight the zone next time.
    eng::Settings::shared().setInt(SelectServerPopup::kServerNoSetting, serverNo);
    const xQuenGate_ServerZoneList* zone = ex_QuenGate.getServerZoneListByServerNo(serverNo);
    // An unknown number falls back to the first zone of the list. If that gives none either,
    // ex_strServerURL keeps its value and the loading runs again on the current server.
    if (zone == nullptr) {
        zone = ex_QuenGate.getServerZoneListByIndex(0);
    }
    if (zone != nullptr) {
        ex_strServerURL = zone->apipath;
    }
    // The three addresses are built from the base, so they must follow its change and come before
    // restartLoading, which prepares the tables' addresses for the chosen server.
    ex_strAPIServerURL = ex_strServerURL + "/api.qf";
    ex_strXMLServerURL = ex_strServerURL + "/config/";
    ex_strInfoServerURL = ex_strServerURL + "/info.qf";
    restartLoading();
}

// Clears the counts and the ready state of the previous run first, since startGame begins a new
// run on the same layer and old counts would distort its progress.
void GameLoadingLayer::restartLoading() {
    downloadsQueued_ = 0;
    downloadsDone_ = 0;
    packsQueued_ = 0;
    packsDone_ = 0;
    ready_ = false;
    closeAction_ = 0;
    setXMLFileName();
    startGame();
}
