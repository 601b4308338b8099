// The village's messages and answers: one message at a time, each with a kind that decides what closing it
// does; the answers of the village's own requests; and the windows of the top icons reporting back.
#include "Common/SessionValues.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "data/rules/Currency.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Settings.h"
#include "network/XBaseNetwork.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/commands/EncyclopediaNetwork.h"
#include "network/commands/GuildNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/JavaBridge.h"
#include "support/TextFormat.h"
#include "village/OptionPopup.h"
#include "village/VillageBuildings.h"
#include "village/VillageMap.h"
#include "village/VillageQuestColumn.h"
#include "village/VillageRootLayer.h"
#include "village/VillageSidePopups.h"
#include "village/VillageTopIcons.h"

namespace {

// A command result of the village's own requests that is shown without a restart.
constexpr std::int32_t kRcRefused = 10190001;
// The platform's answers come on the Java side's thread; the village goes on in its own loop a moment later.
constexpr float kPushAnswerDelay = 0.2f;
constexpr float kLoginAnswerDelay = 0.1f;
// The social network's login result that stands for "no account or no token".
constexpr int kFacebookNoAccount = 5;
// The login type that every path of the village stores: the publisher's own.
constexpr int kPublisherLoginType = 4;

void storePublisherLoginType() {
    eng::Settings::shared().setInt(support::formatText("LoginType_%d", ex_nServerNo), kPublisherLoginType);
}

}  // namespace

void VillageRootLayer::showMessage(MessageKind kind, std::string text, std::string button) {
    messages_.show({.text = std::move(text), .button = std::move(button)},
                   [this, kind](Messages::Answer answer) { messageClosed(kind, answer); });
    // Set once a message it displaced has closed. A one-button message holds the map still; a two-button one
    // does not.
    messageKind_ = kind;
    map_->setLocked(true);
}

void VillageRootLayer::showMessage2(MessageKind kind, std::string text, std::string button1, std::string button2) {
    messages_.show({.text = std::move(text), .button = std::move(button1), .button2 = std::move(button2)},
                   [this, kind](Messages::Answer answer) { messageClosed(kind, answer); });
    messageKind_ = kind;
}

void VillageRootLayer::showBagFull() {
    showMessage(MessageKind::BagFull, text("villagescene_000"), text("villagescene_001"));
}

void VillageRootLayer::showShortage(const rules::Shortage& lack) {
    prompts::showShortage(
        *this, lack, prompts::Return{scenes::stackRecord(scenes::Village{.fromScene = sceneNumber(Scene::Village)})},
        [this](Messages::Answer) {
            messageKind_ = MessageKind::None;
            map_->setLocked(modal_ || busyIndicator_);
        });
}

void VillageRootLayer::messageClosed(MessageKind kind, Messages::Answer answer) {
    messageKind_ = MessageKind::None;
    map_->setLocked(modal_ || busyIndicator_);
    if (answer == Messages::Answer::Displaced) {
        // An error took the message's place; what follows the error decides.
        return;
    }
    const bool confirmed = answer == Messages::Answer::Confirmed;
    switch (kind) {
        case MessageKind::Logout:
            if (confirmed) {
                side_->logoutConfirmed();
            }
            break;
        case MessageKind::Withdraw:
            if (confirmed) {
                setBusyIndicatorFor(true);
            }
            break;
        case MessageKind::BagFull:
            if (confirmed) {
                leaveTo(scenes::Bag{.fromScene = 0, .selectTag = 0});
            }
            break;
        case MessageKind::InvasionReset:
            if (confirmed) {
                topIcons_->payInvasionReset();
            }
            break;
        case MessageKind::DeviceLogin:
        case MessageKind::Refused:
            busy_ = false;
            setBusyIndicatorFor(false);
            break;
        case MessageKind::NetworkFailure:
        case MessageKind::ServerFailure:
            // Closed by its button or its close mark alike.
            restartClient(*XBaseHttpClientFile::sharedHttpClientFile(), AnswerPolicy::Restart::UpdateGate);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- answers

void VillageRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (sender && response && response->code == XBaseHttpClientFile::kStatusOk) {
        XBaseNetwork network;
        network.commonDataProcess(response->json());
        const std::int32_t rs = network.serverResult();
        if (rs != XBaseNetwork::kResultSuccess && rs != XBaseNetwork::kResultSecondSuccess &&
            rs != XBaseNetwork::kResultSessionExpired && network.lastResultCode() == kRcRefused &&
            !messages_.isOpen()) {
            sender->releaseAllRequestQueue();
            showMessage(MessageKind::Refused, text("villagescene_016"), text("common_000"));
            return;
        }
    }
    answers_.handle(sender, response, [this](const HttpResponsePacket& answer) { applyOwnAnswer(answer); });
}

void VillageRootLayer::onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    XBaseLayer::onAppHttpRequestCompleted(sender, response);
}

void VillageRootLayer::applyOwnAnswer(const HttpResponsePacket& answer) {
    const std::string& tag = answer.request().tag;
    if (tag == "EncyclopediaReward") {
        EncyclopediaNetwork{}.resposeDataPacketProcess(answer.json());
        showMessage(MessageKind::EncyclopediaReward, text("villagescene_015"), text("common_000"));
        rebuildQuestColumn();
    } else if (tag == "RequestLogout") {
        side_->logoutAnswered();
    } else if (tag == "RequestRoleState") {
        GuildNetwork guild;
        guild.resposeDataPacketProcess(answer.json());
        ex_pUserGameInfo->ui.grole = guild.getGuildRole();
        buildings_->changeGuildScene(guild.getGuildRole());
    }
}

// ---------------------------------------------------------------- the platform's answers

void VillageRootLayer::showFailure(MessageKind kind, std::string_view key) {
    // An open message gives way to the failure.
    showMessage(kind, localText(key), text("common_000"));
}

void VillageRootLayer::setAllowPushReturn(bool allowed) {
    scheduleOnce(
        "village.allowPush",
        [this, allowed](float) {
            if (allowed) {
                side_->option().allowPushAnswered();
            } else {
                showFailure(MessageKind::NetworkFailure, "xbasenetwork_001");
            }
        },
        kPushAnswerDelay);
}

void VillageRootLayer::loginFacebookResult(int code) {
    facebookResult_ = code;
}

void VillageRootLayer::loginDeviceResult(bool ok) {
    scheduleOnce(
        "village.deviceLogin",
        [this, ok](float) {
            storePublisherLoginType();
            if (ok) {
                showMessage(MessageKind::DeviceLogin, text("common_200"), text("common_000"));
            } else {
                showFailure(MessageKind::ServerFailure, "xbasenetwork_004");
            }
        },
        kLoginAnswerDelay);
}

void VillageRootLayer::getUserInfo(const char* userId, const char* /*name*/, const char* /*imageUrl*/,
                                   bool /*isDevice*/, const char* /*deviceKey*/, const char* /*deviceSeq*/) {
    ex_strMuMbiUserId = userId ? userId : "";
    if (ex_strMuMbiUserId.empty()) {
        loginFacebookResult(kFacebookNoAccount);
    }
}

void VillageRootLayer::getAccessTokenFacebook(const char* token, const char* plainToken) {
    ex_strMumbiAccessToken = token ? token : "";
    ex_strMumbiNoneBase64AccessToken = plainToken ? plainToken : "";
    if (ex_strMuMbiUserId.empty() || ex_strMumbiNoneBase64AccessToken.empty()) {
        loginFacebookResult(kFacebookNoAccount);
        return;
    }
    scheduleOnce(
        "village.facebookLogin",
        [this](float) {
            busy_ = true;
            post("RequestFacebookLogin",
                 AccountsAndUserDataNetwork{}.getRequestFacebookLogin(ex_strMuMbiUserId, ex_strMumbiAccessToken));
        },
        kLoginAnswerDelay);
}
