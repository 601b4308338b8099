// The update and maintenance gate, on every start and every restart of the client. It asks the maker's
// gate whether the servers are under maintenance (then the maintenance notice follows), else asks the
// publisher's SDK for the network and whether the client must or may update, drives the SDK's update with
// a progress bar, and opens the login when nothing stands in the way. Its messages decide by their close
// action what follows them; the back key only closes an open message.
#pragma once

#include "Common/AnswerLadder.h"
#include "Common/XBaseLayer.h"
#include "startup/UpdatePopup.h"

namespace eng {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace eng

class UpdateRootLayer : public XBaseLayer, public UpdatePopupDelegate {
  public:
    static constexpr int kTimeoutSeconds = 15;
    static constexpr double kCallbackDelay = 0.2;
    static constexpr double kMaintenanceDelay = 0.5;
    static constexpr float kRestartFade = 0.2f;
    static constexpr int kUpdatePopupZ = 100;
    static constexpr int kMessageZ = 101;
    // The market and client version the gate is asked for.
    static constexpr std::string_view kMarket = "google";

    // What closing a message leads to.
    enum class CloseAction {
        None = -1,
        Quit = 1,          // the client status "finish"
        RestartCheck = 2,  // the update check failed (3 for its result 7)
        RestartCheckSeven = 3,
        RetryUpdate = 4,  // update results 1 and 4: confirm tries again
        RetryUpdateFour = 5,
        UpgradeAsync = 6,  // update results 6 and 11: confirm upgrades in the background
        UpgradeAsyncEleven = 7,
        NetworkError = 100,  // closing empties the queue and restarts the gate
        ServerError = 101,
    };
    // The update popup's question.
    enum class UpdateMode { None = -1, Recommended = 1, Needed = 2 };

    // The integer is not used.
    static eng::RefPtr<eng::Scene> scene(int unused);

    UpdateRootLayer();

    void onEnterTransitionDidFinish() override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

    void PELK_UPDATE_recvNetworkStatus(int status) override;
    void PELK_UPDATE_recvCheckUpdateSDK(int result) override;
    void PELK_UPDATE_recvUpdateProcess(int progress) override;
    void PELK_UPDATE_recvUpdateResult(int result) override;

    void onUpdatePopupClose(UpdatePopup* popup, const PopupResult& result) override;
    void onUpdatePopupCloseButtonTouched(UpdatePopup* popup, const PopupResult& result) override;
    void onUpdatePopupButton1Touched(UpdatePopup* popup, const PopupResult& result) override;
    void onUpdatePopupButton2Touched(UpdatePopup* popup, const PopupResult& result) override;

    // The gate answer's maintenance check, and the decision by the gate's client status alone.
    void QuenGateMaintenanceCheck();
    void QuenGateUpdateCheck();
    // Bar, point and label: value of total, in percent.
    void setProgressPercentage(int value, int total);
    // Opens the login, without a fade.
    void gameStart();

    UpdateMode updateMode() const { return updateMode_; }
    UpdatePopup* updatePopup() const { return updatePopup_.get(); }
    CloseAction closeAction() const { return closeAction_; }
    eng::ProgressTimer* progressBar() const { return bar_.get(); }
    eng::Sprite* progressPoint() const { return point_; }
    eng::Label* percentageLabel() const { return percentage_; }

  protected:
    void backKeyTouched() override;

  private:
    bool initLayer();
    void requestPelkUpdateInfo();
    void checkNetworkStatus(int status);
    void checkUpdate(int result);
    void updateResult(int result);
    void openUpdateRecommandPopup();
    void openUpdateNeedPopup();
    void openUpdatePopup(UpdateMode mode);
    void closeUpdatePopup();
    // A one-button message whose closing runs the close action.
    void onViewPopup(std::string text, std::string_view buttonKey, CloseAction action);
    void closed(CloseAction action, bool confirmed);
    // A fresh gate, without a fade.
    void restart();

    AnswerLadder gateAnswers_;
    AnswerLadder appGateAnswers_;
    CloseAction closeAction_ = CloseAction::None;
    UpdateMode updateMode_ = UpdateMode::None;
    eng::RefPtr<UpdatePopup> updatePopup_;
    int networkStatus_ = 0;
    int checkResult_ = 0;
    int progress_ = 0;
    int updateResult_ = 0;
    eng::RefPtr<eng::ProgressTimer> bar_;
    eng::Sprite* point_ = nullptr;
    eng::Label* percentage_ = nullptr;
};
