/*
 * Shows the guild applied to and lets the player withdraw the application. A press asks for
 * confirmation, a confirmed answer posts the request and sets the layer busy, and a good reply
 * clears the guild fields of the shared user record before a message leads on to the join-state
 * scene.
 */
#include "guild/GuildJoinWaitScene.h"

#include "Common/scenes/GuildArgs.h"
#include "data/rules/Guild.h"
#include "data/state/UserGameInfo.h"
#include "engine/Scene.h"
#include "guild/GuildNoticeFrame.h"
#include "network/commands/GuildNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

eng::RefPtr<eng::Scene> GuildJoinWaitScene::scene() {
    eng::RefPtr<GuildJoinWaitScene> layer = eng::makeRef<GuildJoinWaitScene>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

bool GuildJoinWaitScene::initLoadData() {
    if (!XBaseLayer::init(Scene::GuildJoinWait)) {
        return false;
    }
    guild::addNoticeFrame(*this, {400, 260}, text("common_045"));
    addLabel(support::formatText(text("guildjoinwaitscene_001"), ex_pUserGameInfo->ui.gnm),
             {.at = {400, 260}, .size = 17, .box = guild::kNoticeTextBox, .z = 4});
    addCloseButton({.at = guild::kNoticeCloseAt, .z = 5, .tag = kCloseTag});
    buttons_.add("Common/common_button.png", {.at = {400, 403}, .z = 5, .tag = kCancelTag},
                 [this] { cancelButtonTouched(); });
    addLabel(text("guildjoinwaitscene_000"), {.at = {400, 403}, .size = 17, .z = 6});
    return true;
}

void GuildJoinWaitScene::cancelButtonTouched() {
    if (!acceptsInput() || messages_.isOpen()) {
        return;
    }
    // The request goes out on Confirmed alone; another answer leaves the application and the
    // screen as they were.
    messages().show({.text = text("guildjoinwaitscene_002"), .button = text("guildjoinwaitscene_000")},
                    [this](Messages::Answer answer) {
                        if (answer == Messages::Answer::Confirmed) {
                            setBusy(true);
                            post(kCancelRequestTag, GuildNetwork{}.getRequestGuildSignUpCancel());
                        }
                    });
}

void GuildJoinWaitScene::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        if (ok.request().tag != kCancelRequestTag) {
            return;
        }
        setBusy(false);
        // The record is cleared before the message is shown, so the player already counts as
        // without a guild when the next scene opens. The continuation ignores its answer because
        // there is no application left to come back to.
        xUserInfo& user = ex_pUserGameInfo->ui;
        user.gno = 0;
        user.gnm.clear();
        user.grole = rules::kGuildRoleNone;
        messages().show({.text = text("guildjoinwaitscene_003"), .button = text("common_000")},
                        [this](Messages::Answer) { openScene(scenes::GuildJoinState{}); });
    });
}
