/*
 * Lists guilds in four reusable rows, looks one up by its typed name and sends the player's
 * application to join. Requests go out through post under kListTag or kJoinTag with the screen set
 * busy, and onHttpRequestCompleted hands the answers to setGuildListData or joined. Pages and
 * searches share one tag, so searching_, set by the search button, decides how a list answer is
 * treated. pendingRow_ carries the chosen row from the join question to the request.
 */
#include "guild/GuildSearchScene.h"

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "data/protocol/GuildCommands.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "guild/GuildNoticeFrame.h"
#include "network/commands/GuildNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

// The number of guilds asked for per page. It has to match kRows: setGuildListData fills kRows
// slots, so further guilds of a larger page would not appear.
constexpr int32_t kPageSize = 4;
// The rows stand a bar's height and ten apart.
constexpr float kFirstRowY = 170;
// Added to the measured bar height. With a bar of 62 the rows stand at y 170, 242, 314 and 386.
constexpr float kRowGap = 10;

}  // namespace

// Gives null instead of a half-built scene when the layer cannot be initialised.
eng::RefPtr<eng::Scene> GuildSearchScene::scene() {
    eng::RefPtr<GuildSearchScene> layer = eng::makeRef<GuildSearchScene>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

// Builds each widget once, with the rows hidden, and then asks for the first page. Later answers
// only refill these widgets.
bool GuildSearchScene::initLoadData() {
    if (!XBaseLayer::init(Scene::GuildSearch)) {
        return false;
    }
    // A page without its list, or an application without its result, is no answer the screen can show.
    answers().setPolicy({.requiredKeys = {{kListTag, "list"}, {kJoinTag, "result"}}});
    addSprite("Guild/guild_bg.png", {.at = {400, 240}});
    addSprite("Game/event_background.png", {.at = {400, 240}, .z = 1});
    addSprite("Guild/guild_top_back.png", {.at = {400, 0}, .anchor = {0.5f, 1.0f}, .z = 2});
    const auto head = [this](const char* key, float x) { addLabel(text(key), {.at = {x, 118}, .size = 17, .z = 3}); };
    head("guildsearchscene_001", 210);
    head("common_049", 360);
    head("guildsearchscene_002", 510);
    head("guildsearchscene_003", 650);

    // The bar is created here just to be measured, and is released at the end of the if. 62 stands
    // in when the picture cannot be loaded, so the rows still get a spacing.
    float barHeight = 62;
    if (eng::RefPtr<eng::Sprite> bar = eng::Sprite::create("Guild/guild_bar_back.png")) {
        barHeight = ui::designLength(bar->boundingBox().size.height);
    }
    for (int i = 0; i < kRows; ++i) {
        Slot& slot = slots_[static_cast<size_t>(i)];
        const float y = kFirstRowY + static_cast<float>(i) * (barHeight + kRowGap);
        slot.nodes[0] = addSprite("Guild/guild_bar_back.png", {.at = {400, y}, .z = 3});
        slot.mark = addSprite("Guild/guild_mark_1.png", {.at = {115, y}, .z = 4});
        slot.nodes[1] = slot.mark;
        slot.name = addLabel("", {.at = {210, y}, .size = 16, .z = 4});
        slot.master = addLabel("", {.at = {360, y}, .size = 16, .z = 4});
        slot.members = addLabel("", {.at = {510, y}, .size = 16, .z = 4});
        slot.nodes[2] = slot.name;
        slot.nodes[3] = slot.master;
        slot.nodes[4] = slot.members;
        float joinWidth = 0;
        // The handler captures the row and not a guild, because the row's guild changes with each
        // answer. joinTouched looks it up at the moment of the touch.
        if (ButtonSet::Button* join = buttons_.add(
                "Common/common_button.png", {.at = {590, y}, .anchor = ui::kLeft, .z = 4, .tag = kFirstJoinTag + i},
                [this, i] { joinTouched(i); })) {
            joinWidth = ui::designLength(join->sprite()->boundingBox().size.width);
        }
        // The button is anchored at its left edge, so half its width is added to centre the
        // caption on it.
        slot.joinLabel = addLabel(text("guildsearchscene_004"), {.at = {590 + joinWidth / 2, y}, .size = 16, .z = 5});
        for (eng::Node* node : slot.nodes) {
            nodes::show(node, false);
        }
        if (ButtonSet::Button* join = buttons_.find(kFirstJoinTag + i)) {
            join->setVisible(false);
        }
        nodes::show(slot.joinLabel, false);
    }

    // kMaxTyped, 30, lies above the six characters guildNameRefusal allows, so the name's length
    // is judged only when the search button is touched.
    input_ = XBaseEditInputLayer::create(this, "Guild/guild_search_bar.png", getWindowX(330), getWindowY(59), "", 20,
                                         kMaxTyped);
    if (input_) {
        addChild(input_, 4);
    }
    if (ButtonSet::Button* search = buttons_.add("Common/common_button.png",
                                                 {.at = {530, 27}, .anchor = ui::kTopLeft, .z = 3, .tag = kSearchTag},
                                                 [this] { searchButtonTouched(); })) {
        const eng::Size size = search->sprite()->boundingBox().size;
        addLabel(text("guildsearchscene_000"),
                 {.at = {530 + ui::designLength(size.width) / 2, 27 + ui::designLength(size.height) / 2},
                  .size = 16,
                  .z = 4});
    }
    addCloseButton({.at = {735, 0}, .anchor = ui::kTopLeft, .z = 5, .tag = kCloseTag});
    // The arrow image points forward; the previous-page arrow shows it mirrored.
    if (ButtonSet::Button* previous =
            buttons_.add("Etc/event_arrow_button_left.png", {.at = {35, 240}, .z = 5, .tag = kPreviousTag},
                         [this](int tag) { pageTouched(tag); })) {
        previous->sprite()->setFlipX(true);
        if (previous->pressedSprite()) {
            previous->pressedSprite()->setFlipX(true);
        }
    }
    buttons_.add("Etc/event_arrow_button_left.png", {.at = {760, 240}, .z = 5, .tag = kNextTag},
                 [this](int tag) { pageTouched(tag); });
    for (const int tag : {kPreviousTag, kNextTag}) {
        buttons_.find(tag)->setVisible(false);
    }
    // Comes last because the answer is written into the slots and finds the buttons by tag.
    requestPage(0);
    return true;
}

void GuildSearchScene::requestPage(int32_t offset) {
    setBusy(true);
    // Pages and searches use the same request. Here the name is empty and the offset moves, while
    // a search sends the name with offset 0 and a count of 1.
    post(kListTag, GuildNetwork{}.getRequestGuildListOrSearch("", 0, offset, kPageSize, 0));
}

void GuildSearchScene::showNotice(const std::string& message, Messages::Continuation then) {
    messages().show({.text = message, .button = text("common_000")}, std::move(then));
}

// The name is checked on the device first; a refused one shows its reason and neither sets
// searching_ nor sends a request.
void GuildSearchScene::searchButtonTouched() {
    if (!takesInput()) {
        return;
    }
    // Without an input field the name is empty, which guildNameRefusal turns down like a field
    // left blank.
    const std::string name = input_ ? input_->getEditText() : std::string();
    if (const std::string_view refusal = guild::guildNameRefusal(name); !refusal.empty()) {
        showNotice(text(refusal));
        return;
    }
    searching_ = true;
    setBusy(true);
    post(kListTag, GuildNetwork{}.getRequestGuildListOrSearch(name, 0, 0, 1, 0));
}

void GuildSearchScene::pageTouched(int tag) {
    if (!takesInput()) {
        return;
    }
    // Both offsets come from the last page answer. setGuildListData hides an arrow whose offset is
    // negative.
    requestPage(tag == kPreviousTag ? prevOffset_ : nextOffset_);
}

// A guildNo of 0 marks an empty row, which cannot be applied to. Only the row is remembered; its
// guild number is read on confirmation. That holds because takesInput is false while the question
// is open, so neither paging nor a search can refill the row meanwhile.
void GuildSearchScene::joinTouched(int row) {
    if (!takesInput() || slots_[static_cast<size_t>(row)].guildNo == 0) {
        return;
    }
    pendingRow_ = row;
    const Slot& slot = slots_[static_cast<size_t>(row)];
    messages().show(
        {.text = support::formatText(text("guildsearchscene_005"), slot.guildName),
         .button = text("guildsearchscene_006")},
        [this](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed && pendingRow_ >= 0) {
                setBusy(true);
                post(kJoinTag, GuildNetwork{}.getRequestGuildSignUp(slots_[static_cast<size_t>(pendingRow_)].guildNo));
            }
        });
}

void GuildSearchScene::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        setBusy(false);
        GuildNetwork network;
        network.resposeDataPacketProcess(ok.json());
        if (ok.request().tag == kListTag) {
            const auto list = network.getGuildList();
            // Only a search that finds nothing gets the notice. An empty page answer goes on to
            // setGuildListData, which blanks the rows.
            if (searching_ && (!list || list->m_arrGuild.empty())) {
                // Nothing of that name: the page shown stays, with its arrows.
                searching_ = false;
                showNotice(text("guildsearchscene_007"));
            } else if (list) {
                setGuildListData(*list);
            }
        } else if (ok.request().tag == kJoinTag) {
            const auto answer = network.getSignUpResult();
            joined(answer ? answer->m_nResult : 0, answer ? answer->m_nGuildNo : 0,
                   answer ? answer->m_strGuildName : std::string(), answer ? answer->m_nGuildRole : 0);
        }
    });
}

// Goes through all the rows and not just the filled ones, so nothing of the former page remains.
// With two guilds in the answer, rows 0 and 1 are filled, while rows 2 and 3 are hidden and get
// guildNo 0.
void GuildSearchScene::setGuildListData(const GuildListOrSearchResultData& list) {
    const int32_t most = ex_pTemplateData->setting().maxguildmembers;
    for (int i = 0; i < kRows; ++i) {
        Slot& slot = slots_[static_cast<size_t>(i)];
        const bool filled = static_cast<size_t>(i) < list.m_arrGuild.size();
        for (eng::Node* node : slot.nodes) {
            nodes::show(node, filled);
        }
        bool joinable = false;
        if (filled) {
            const GuildSummaryInfoResultData& guild = list.m_arrGuild[static_cast<size_t>(i)];
            if (slot.mark) {
                slot.mark->setTexture(support::formatText("Guild/guild_mark_%d.png", guild.m_nIcon));
            }
            slot.name->setString(guild.m_strGuildName);
            slot.master->setString(
                support::formatText(text("guildsearchscene_010"), guild.m_strMasterName, guild.m_nMasterLv));
            slot.members->setString(support::formatText("%d/%d", guild.m_nMemberCnt, most));
            // Number and name are kept in the slot because the join question and the request need
            // them after this answer is gone.
            slot.guildNo = guild.m_nGuildNo;
            slot.guildName = guild.m_strGuildName;
            // A full guild is still listed, but without its join button: at a limit of 30, a guild
            // with 29 members can be joined and one with 30 cannot.
            joinable = guild.m_nMemberCnt < most;
        } else {
            slot.guildNo = 0;
            slot.guildName.clear();
        }
        buttons_.find(kFirstJoinTag + i)->setVisible(joinable);
        nodes::show(slot.joinLabel, joinable);
    }
    ButtonSet::Button* previous = buttons_.find(kPreviousTag);
    ButtonSet::Button* next = buttons_.find(kNextTag);
    // A search result has no neighbouring pages, so both arrows go and the stored offsets are left
    // alone.
    if (searching_) {
        previous->setVisible(false);
        next->setVisible(false);
    } else {
        // A negative offset means there is no page on that side. With -1 before and 4 after, the
        // previous arrow is hidden and a touch on the next one asks for offset 4.
        previous->setVisible(list.m_nPrevOffset >= 0);
        next->setVisible(list.m_nNextOffset >= 0);
        prevOffset_ = list.m_nPrevOffset;
        nextOffset_ = list.m_nNextOffset;
    }
    // Cleared only after the branch above has read it; the next list answer counts as a page
    // unless the search button sets it again.
    searching_ = false;
}

// Ends the pending application whatever the result. A refusal leaves the player's record
// untouched; acceptance writes the guild's number, name and the role into it before the village
// opens, so the next screen already finds them there.
void GuildSearchScene::joined(int32_t result, int32_t guildNo, const std::string& name, int32_t role) {
    pendingRow_ = -1;
    if (result != protocol::kGuildResultDone) {
        showNotice(text("guildsearchscene_011"));
        return;
    }
    xUserInfo& user = ex_pUserGameInfo->ui;
    user.gno = guildNo;
    user.gnm = name;
    user.grole = role;
    // The village opens from the notice's continuation, so the player has seen the message first.
    // The kind of answer does not matter.
    showNotice(text("guildsearchscene_008"),
               [this](Messages::Answer) { openScene(scenes::Village{.fromScene = sceneNumber(Scene::GuildSearch)}); });
}

// Only the back key is held back while the screen is busy or a message is open; this method lets
// the drawn close button through.
void GuildSearchScene::closeButtonTouched(int tag) {
    if (tag == kBackKeyTag && !takesInput()) {
        return;
    }
    openScene(scenes::GuildJoinState{});
}
