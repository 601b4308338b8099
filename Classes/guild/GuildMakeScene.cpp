/*
 * Founds a guild for gold. A press checks the typed name, then the gold, and asks for confirmation
 * only when both pass; the confirmed answer posts the request, and a done reply writes the new
 * guild into the shared user record and takes the price. The checked name is held in typed_ from
 * the press until the final message, while the record is filled from the server's answer.
 */
#include "guild/GuildMakeScene.h"

#include "Common/ScreenMetrics.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/GuildArgs.h"
#include "data/protocol/GuildCommands.h"
#include "data/rules/Currency.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "guild/GuildNoticeFrame.h"
#include "network/commands/GuildNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

eng::RefPtr<eng::Scene> GuildMakeScene::scene() {
    eng::RefPtr<GuildMakeScene> layer = eng::makeRef<GuildMakeScene>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

bool GuildMakeScene::initLoadData() {
    if (!XBaseLayer::init(Scene::GuildMake)) {
        return false;
    }
    // A founding's answer without its result says nothing of the guild.
    answers().setPolicy({.requiredKeys = {{kMakeRequestTag, "result"}}});
    guild::addNoticeFrame(*this, {400, 290}, text("guildmakescene_000"));
    addLabel(support::formatText(text("guildmakescene_002"), ex_pTemplateData->setting().guildestablishgold),
             {.at = {415, 305}, .size = 16, .box = guild::kNoticeTextBox, .z = 4});
    input_ = XBaseEditInputLayer::create(this, "Etc/friend_find_search_back.png", getWindowX(400), getWindowY(160),
                                         text("guildmakescene_001"), 17, kMaxTyped);
    // The screen opens even without an input field; makeButtonTouched then works with an empty
    // name.
    if (input_) {
        addChild(input_, 5);
    }
    addCloseButton({.at = guild::kNoticeCloseAt, .z = 5, .tag = kCloseTag});
    buttons_.add("Common/common_button.png", {.at = {400, 403}, .z = 5, .tag = kMakeTag},
                 [this] { makeButtonTouched(); });
    addLabel(text("common_148"), {.at = {400, 403}, .size = 17, .z = 6});
    return true;
}

void GuildMakeScene::showNotice(const std::string& message, Messages::Continuation then) {
    messages().show({.text = message, .button = text("common_000")}, std::move(then));
}

void GuildMakeScene::makeButtonTouched() {
    if (!acceptsInput() || messages_.isOpen()) {
        return;
    }
    const std::string name = input_ ? input_->getEditText() : std::string();
    // The refusal is the key of the text to show, and an empty one means that the name is
    // accepted.
    if (const std::string_view refusal = guild::guildNameRefusal(name); !refusal.empty()) {
        showNotice(text(refusal));
        return;
    }
    const int64_t price = ex_pTemplateData->setting().guildestablishgold;
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    // Gold equal to the price is enough. With a price of 1000 and 400 held, the prompt is given
    // 600.
    if (gold < price) {
        // The shortfall is counted against the low 32 bits of the gold, as the text has always shown it.
        prompts::showGoldShortage(*this, price - static_cast<int32_t>(gold), {}, prompts::GoldText::Plain);
        return;
    }
    // The request sends this copy and does not read the field again, so the guild is founded under
    // the name shown in the question.
    typed_ = name;
    messages().show({.text = support::formatText(text("guildmakescene_003"), name), .button = text("common_148")},
                    [this](Messages::Answer answer) {
                        if (answer == Messages::Answer::Confirmed) {
                            setBusy(true);
                            post(kMakeRequestTag, GuildNetwork{}.getRequestGuildCreate(typed_, kSentGold));
                        }
                    });
}

void GuildMakeScene::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        // The tag is tested before the busy state is lifted, so the answer to another request
        // cannot free the screen while a founding is pending.
        if (ok.request().tag != kMakeRequestTag) {
            return;
        }
        setBusy(false);
        GuildNetwork network;
        network.resposeDataPacketProcess(ok.json());
        const auto answer = network.getCreateResult();
        if (answer) {
            created(answer->m_nResult, answer->m_nGuildNo, answer->m_strGuildName, answer->m_nJoinTime,
                    answer->m_nGuildRole);
        }
    });
}

// Only a done result touches the user record. Refused and failed show their notice and stay on
// this screen, where the player can try again; an unknown result changes nothing.
void GuildMakeScene::created(int32_t result, int32_t guildNo, const std::string& name, int32_t joined, int32_t role) {
    switch (result) {
        case protocol::kGuildResultDone: {
            xUserInfo& user = ex_pUserGameInfo->ui;
            user.gno = guildNo;
            user.gnm = name;
            user.grole = role;
            user.gjtm = joined;
            // The same payment the server took.
            rules::pay(*ex_pUserGameInfo, {rules::Currency::Gold, ex_pTemplateData->setting().guildestablishgold});
            // The hub is told that the player comes from the village because that makes it fetch
            // the guild record; this scene fills the user's fields but not that record.
            showNotice(support::formatText(text("guildmakescene_004"), typed_), [this](Messages::Answer) {
                openScene(scenes::GuildMain{.fromScene = sceneNumber(Scene::Village)});
            });
            break;
        }
        case protocol::kGuildResultRefused:
            showNotice(text("guildmakescene_005"));
            break;
        case protocol::kGuildResultFailed:
            showNotice(text("guildmakescene_006"));
            break;
        default:
            break;
    }
}

// The back key is ignored during a request or an open message, so it cannot leave before the
// answer is handled. Other closes go straight to the join-state scene.
void GuildMakeScene::closeButtonTouched(int tag) {
    if (tag == kBackKeyTag && (isBusy() || messages_.isOpen())) {
        return;
    }
    openScene(scenes::GuildJoinState{});
}
