/*
 * Lays out a grid of captioned buttons and acts on the one that is tapped. A button's index serves
 * as its tag, as the index of its caption in SCENE_NAME and as the case number in buttonTouched,
 * so these three must stay in step. Tag 0 starts the SDK, and tags 1 to 6 open a screen with fixed
 * arguments. The test mail and the HTTP callback are separate from this path.
 */
#include "startup/SceneSelectRootLayer.h"

#include <string>

#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/StartupArgs.h"
#include "engine/Settings.h"
#include "engine/render/Sprite.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/JavaBridge.h"
#include "support/ServiceSettings.h"

namespace {

constexpr float kFade = 0.2f;
constexpr int kCaptionZ = 2;
constexpr float kCaptionSize = 16;

}  // namespace

eng::RefPtr<eng::Scene> SceneSelectRootLayer::scene(int /*unused*/) {
    auto layer = eng::makeRef<SceneSelectRootLayer>();
    return layer->initLayer() ? sceneWith(layer) : nullptr;
}

bool SceneSelectRootLayer::initLayer() {
    if (!init(Scene::Logo)) {
        return false;
    }
    // A developer's tool: every tap counts, however far the finger moved.
    buttons_.setOptions({.dragLimit = 0});
    for (int i = 0; i < kButtons; ++i) {
        // Buttons fill rows of six, and the 1 added to the row leaves the top 61 units free. Index
        // 7 falls in column 1 of the second row: x = 126, y = 122.
        const float x = kColumnWidth * static_cast<float>(i % kColumns);
        const float y = kRowHeight * static_cast<float>(1 + i / kColumns);
        ButtonSet::Button* button =
            buttons_.add("Common/common_button.png", {.at = {x, y}, .anchor = ui::kTopLeft, .tag = i, .sound = ""},
                         [this, i] { buttonTouched(i); });
        // Without a button there is no size to centre a caption on, so both are left out; the
        // later buttons keep their places and tags.
        if (button == nullptr) {
            continue;
        }
        const eng::Size size = button->sprite()->contentSize();
        addLabel(
            SCENE_NAME[static_cast<size_t>(i)],
            {.at = {x + size.width / 2, y + size.height / 2}, .size = kCaptionSize, .box = {105, 20}, .z = kCaptionZ});
    }
    return true;
}

void SceneSelectRootLayer::buttonTouched(int tag) {
    switch (tag) {
        case 0:
            // Both strings are temporaries that live until the end of this statement, so the
            // pointers are valid just for the duration of the call.
            onYarroSDKStart(std::to_string(onRequestGameCode()).c_str(), getRequestVersion().c_str());
            break;
        case 1:
            openScene(scenes::Loading{.fromScene = 0}, kFade);
            break;
        case 2:
            openScene(scenes::CharacterSelect{}, kFade);
            break;
        case 3:
            openScene(scenes::PlunderDashBoard{.fromScene = 0, .refresh = true, .page = 0}, kFade);
            break;
        case 4:
            openScene(scenes::GuildHelpDashBoard{.fromScene = 0}, kFade);
            break;
        case 5:
            openScene(scenes::HeavenPlunderDashBoard{.fromScene = 0, .refresh = true, .page = 0}, kFade);
            break;
        case 6:
            openScene(scenes::HeavenGuildHelpDashBoard{.fromScene = 0}, kFade);
            break;
        default:
            break;
    }
}

void SceneSelectRootLayer::sendMailCall() {
    // A stored address wins over the default. The local string keeps the characters alive while
    // onSendMail reads them.
    const std::string address =
        eng::Settings::shared().getString(kTestMailSetting, std::string(kDefaultTestMailAddress));
    onSendMail(address.c_str(), "test", "test message");
}

void SceneSelectRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (sender == nullptr || response == nullptr) {
        return;
    }
    sender->responseAfterRequest(true);
    eng::Settings::shared().setInt("LoginType", 3);
}
