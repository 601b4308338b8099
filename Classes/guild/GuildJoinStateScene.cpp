/*
 * Builds a notice with two buttons, each of which opens another scene when pressed. A scene is
 * handed out only when the layer has loaded; otherwise the caller gets null.
 */
#include "guild/GuildJoinStateScene.h"

#include "Common/scenes/GuildArgs.h"
#include "engine/Scene.h"
#include "guild/GuildNoticeFrame.h"

eng::RefPtr<eng::Scene> GuildJoinStateScene::scene() {
    eng::RefPtr<GuildJoinStateScene> layer = eng::makeRef<GuildJoinStateScene>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

bool GuildJoinStateScene::initLoadData() {
    if (!XBaseLayer::init(Scene::GuildJoinState)) {
        return false;
    }
    guild::addNoticeFrame(*this, {400, 260}, text("common_045"));
    addLabel(text("guildjoinstatescene_000"), {.at = {400, 260}, .size = 17, .box = guild::kNoticeTextBox, .z = 4});
    addCloseButton({.at = guild::kNoticeCloseAt, .z = 5, .tag = kCloseTag});
    // The scene's arguments are built at the press, not here. The parameter is `auto` because the
    // two calls pass lambdas that return different argument types, which openScene tells apart.
    const auto choice = [this](int tag, float x, const char* label, auto open) {
        buttons_.add("Common/common_button.png", {.at = {x, 403}, .z = 5, .tag = tag}, [this, open] {
            if (acceptsInput() && !messages_.isOpen()) {
                openScene(open());
            }
        });
        addLabel(text(label), {.at = {x, 403}, .size = 17, .z = 6});
    };
    choice(kMakeTag, 325, "common_148", [] { return scenes::GuildMake{}; });
    choice(kSearchTag, 475, "guildjoinstatescene_001", [] { return scenes::GuildSearch{}; });
    return true;
}
