#include "Common/AnswerLadder.h"

#include <algorithm>

#include "Common/XBaseLayer.h"
#include "Common/scenes/StartupArgs.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "network/XBaseNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"
#include "support/TextFormat.h"

namespace {

// The chained form of a failure: the codes of the answer are gone by the time its message shows.
constexpr int kChainedCode = -1;

bool debugSetting() {
    return ex_pTemplateData && ex_pTemplateData->setting().debugmode == 1;
}

const std::string& local(std::string_view key) {
    return ex_pLocalLanguageDic->text(key);
}

// Releases the head if it is still this answer's request: a success step may have released it itself.
void releaseHead(XBaseHttpClientFile& client, const HttpResponsePacket& response) {
    if (!response.task->dropped) {
        client.responseAfterRequest(true);
    }
}

// Whether the last result of the answer has an "rd" with something in it.
bool carriesData(const JsonValue& answer) {
    const JsonValue results = answer["results"];
    if (results.size() == 0) {
        return false;
    }
    const JsonValue data = results.at(results.size() - 1)["rd"];
    return (data.isObject() || data.isArray()) && data.size() > 0;
}

// Whether the policy names a key that the last result's "rd" of this request lacks (a record or a number).
bool lacksRequiredKey(const AnswerPolicy& policy, const HttpResponsePacket& response) {
    for (const AnswerPolicy::RequiredKey& required : policy.requiredKeys) {
        if (required.tag != response.request().tag) {
            continue;
        }
        const JsonValue results = response.json()["results"];
        if (results.size() == 0 || !results.at(results.size() - 1)["rd"][required.key].exists()) {
            return true;
        }
    }
    return false;
}

}  // namespace

AnswerOutcome AnswerLadder::handle(XBaseHttpClientFile* client, HttpResponsePacket* response, const Success& success) {
    if (!client || !response) {
        return AnswerOutcome::Ignored;
    }
    const bool transportFailed =
        response->code != XBaseHttpClientFile::kStatusOk || (policy_.clearedFlagFails && !response->succeed);
    if (transportFailed) {
        if (policy_.resend && client->resendCount() == 0) {
            client->responseAfterRequest(false);
            return AnswerOutcome::Resent;
        }
        // The head stays until the message closes.
        showFailure(*client, Failure::Transport, response->code, true);
        return AnswerOutcome::TransportFailure;
    }
    if (response->request().tag.empty()) {
        // Every request carries a tag; one without is released rather than left to block the queue.
        releaseHead(*client, *response);
        return AnswerOutcome::Ignored;
    }
    if (!policy_.envelope) {
        if (success) {
            success(*response);
        }
        releaseHead(*client, *response);
        return AnswerOutcome::Succeeded;
    }

    XBaseNetwork network;
    network.commonDataProcess(response->json());
    rs_ = network.serverResult();
    rc_ = network.lastResultCode();

    if (rs_ == XBaseNetwork::kResultSecondSuccess && !policy_.rs2IsServerFailure) {
        if (policy_.rs2IsSuccess) {
            releaseHead(*client, *response);
            return AnswerOutcome::Succeeded;
        }
        if (policy_.rs2EmptiesQueue) {
            client->releaseAllRequestQueue();
        }
        showFailure(*client, Failure::Server, response->code, true);
        return AnswerOutcome::ServerFailure;
    }
    const bool handled = policy_.allResultCodes ||
                         std::find(policy_.handledResultCodes.begin(), policy_.handledResultCodes.end(), rc_) !=
                             policy_.handledResultCodes.end();
    if (rs_ != XBaseNetwork::kResultSuccess || (rc_ != XBaseNetwork::kResultSuccess && !handled)) {
        if (policy_.emptyQueueAtOnce) {
            client->releaseAllRequestQueue();
        }
        const bool session = rs_ == XBaseNetwork::kResultSessionExpired;
        showFailure(*client, session ? Failure::Session : Failure::Server, response->code, false);
        return session ? AnswerOutcome::SessionExpired : AnswerOutcome::ServerFailure;
    }
    if (rc_ == XBaseNetwork::kResultSuccess &&
        ((policy_.requiresData && !carriesData(response->json())) || lacksRequiredKey(policy_, *response))) {
        if (policy_.emptyQueueAtOnce) {
            client->releaseAllRequestQueue();
        }
        showFailure(*client, Failure::Server, response->code, false);
        return AnswerOutcome::ServerFailure;
    }

    if (policy_.releaseBeforeSuccess) {
        releaseHead(*client, *response);
    }
    if (rc_ == XBaseNetwork::kResultSuccess && response->request().settle) {
        response->request().settle(*response);
    }
    if (success) {
        success(*response);
    }
    releaseHead(*client, *response);
    return AnswerOutcome::Succeeded;
}

Messages& AnswerLadder::shower() {
    if (host_.showsMessages()) {
        return host_.messages();
    }
    // The screen that asked has left: the running screen shows its error.
    if (XBaseLayer* running = runningRootLayer<XBaseLayer>()) {
        return running->messages();
    }
    return host_.messages();
}

void AnswerLadder::showFailure(XBaseHttpClientFile& client, Failure failure, int code, bool asTransportText) {
    Messages& messages = shower();
    const bool debugMode = policy_.detailedTexts && debugSetting();
    const bool chained = messages.isOpen();
    if (chained && policy_.meeting == AnswerPolicy::Meeting::Once && messages.current()->followsScreen) {
        return;
    }
    std::string text;
    if (asTransportText && !policy_.transportAsServerFailure) {
        // A second transport failure shows its status; one that waited behind another message has none left.
        const int shown = chained && failure == Failure::Transport ? kChainedCode : code;
        text = debugMode ? support::formatText(local("xbasenetwork_000"), shown) : local("xbasenetwork_001");
    } else if (failure == Failure::Session && !chained) {
        text = local("xbasenetwork_003");
    } else if (debugMode) {
        text = chained ? support::formatText(local("xbasenetwork_005"), kChainedCode, kChainedCode, kChainedCode)
                       : support::formatText(local("xbasenetwork_005"), code, asTransportText ? kChainedCode : rs_,
                                             asTransportText ? kChainedCode : rc_);
    } else {
        text = local("xbasenetwork_004");
    }
    // A failure in the transport's words (a lost answer, or "rs" 2 where that is a failure) may be sent again.
    const bool retry = (policy_.retryButton && (failure == Failure::Transport || asTransportText)) ||
                       (policy_.retryWhenChained && chained && failure == Failure::Transport);
    const std::string& button =
        retry && policy_.retryButtonText != nullptr          ? ex_pLanguageDic->text(policy_.retryButtonText)
        : policy_.button == AnswerPolicy::ButtonText::Server ? ex_pLanguageDic->text("common_000")
                                                             : local("common_001");
    // The continuation outlives the screen when the error moves on, so it holds values only.
    const AnswerPolicy::Restart restart = policy_.restart;
    const float fade = policy_.restartFade;
    XBaseHttpClientFile* sender = &client;
    Message message{.text = std::move(text), .button = button, .z = policy_.z, .followsScreen = true};
    auto then = [sender, retry, restart, fade](Messages::Answer answer) {
        if (answer == Messages::Answer::Displaced) {
            return;
        }
        if (retry && answer == Messages::Answer::Confirmed) {
            sender->responseAfterRequest(false);
            return;
        }
        restartClient(*sender, restart, fade);
    };
    // Deferred: it waits behind the screen's own message, or behind a window of the screen's own that holds
    // the messages.
    if (policy_.meeting == AnswerPolicy::Meeting::Deferred &&
        (chained ? !messages.current()->followsScreen : messages.isHeld())) {
        messages.showWhenClosed(std::move(message), std::move(then));
    } else {
        messages.show(std::move(message), std::move(then));
    }
}

void restartClient(XBaseHttpClientFile& client, AnswerPolicy::Restart where, float fadeSeconds) {
    client.releaseAllRequestQueue();
    XBaseLayer* running = runningRootLayer<XBaseLayer>();
    if (where == AnswerPolicy::Restart::Logo) {
        if (running) {
            running->openScene(scenes::Logo{}, fadeSeconds);
        } else {
            eng::Director::instance().replaceScene(scenes::build(scenes::Logo{}), fadeSeconds);
        }
        return;
    }
    if (running) {
        running->sceneMoveBySceneNo(sceneNumber(Scene::Restart), fadeSeconds);
    } else {
        eng::Director::instance().replaceScene(scenes::build(scenes::Update{}), fadeSeconds);
    }
}
