/*
 * Lists the players who have applied to the guild and lets the user look at, approve or refuse
 * each one. The member list's answer is split by role: applicants become the rows in list_, the
 * others are only counted in members_. Approving or refusing selects the row, asks, and then
 * posts; the answer is applied to selected_, so the selection has to last from the touch until
 * then. After a change rebuildView draws the count, the badge and the pages again from list_ and
 * members_.
 */
#include "guild/GuildJoinApprovedLayer.h"

#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/GuildArgs.h"
#include "data/protocol/GuildCommands.h"
#include "data/rules/Guild.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "network/http/HttpPacket.h"

eng::RefPtr<eng::Scene> GuildJoinApprovedLayer::scene() {
    eng::RefPtr<GuildJoinApprovedLayer> layer = eng::makeRef<GuildJoinApprovedLayer>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

bool GuildJoinApprovedLayer::initLoadData() {
    if (!XBaseLayer::init(Scene::GuildMember)) {
        return false;
    }
    // The rows and an approval's result are what the screen applies.
    answers().setPolicy({.requiredKeys = {{kListTag, "list"}, {kApproveRequestTag, "result"}}});
    initBg(true);
    addColumnHead("common_164", 190);
    addColumnHead("common_165", 374);
    addColumnHead("common_136", 534);
    addColumnHead("guildjoinapprovedscene_000", 644);
    // Zero members and no rows are drawn first, so the screen is complete while the list is on its
    // way.
    setCount(0);
    rebuildPages(0);
    setBusy(true);
    post(kListTag, GuildNetwork{}.getRequestGuildMemberList(ex_pUserGameInfo->ui.gno, 2));
    return true;
}

// Starts from nothing with each answer, so rows are never added twice. Five rows of which two are
// applicants give a count of 3, a badge of 2 and two rows.
void GuildJoinApprovedLayer::setGuildApprovedData(const std::vector<GuildMemberResultData>& rows) {
    list_.clear();
    members_ = 0;
    for (const GuildMemberResultData& row : rows) {
        if (row.m_nRole == rules::kGuildRoleApplicant) {
            list_.push_back(row);
        } else {
            ++members_;
        }
    }
    rebuildView();
}

void GuildJoinApprovedLayer::rebuildView() {
    setCount(members_);
    setBadge(static_cast<int32_t>(list_.size()));
    rebuildPages(list_.size());
}

// Draws one applicant. Each button holds the row's index, both in its tag and for its handler, so
// the pages must be rebuilt whenever list_ loses a row; otherwise the later buttons would point
// one row too far.
void GuildJoinApprovedLayer::fillRow(eng::Layer& page, size_t index, float y) {
    const GuildMemberData& row = list_[index];
    const int i = static_cast<int>(index);
    addRowBack(page, row, y);
    ui::addLabel(page, row.m_strNick, {.at = {156, y + 25}, .size = 17, .anchor = ui::kLeft, .z = 2});
    addRank(page, row.m_nRank, 322, 400, y);
    addRowButton(
        page, "Guild/guild_info_button.png", 504, y, kInfoTag + i, [this](size_t n) { infoTouched(n); }, index);
    addRowButton(
        page, "Guild/guild_approved_button.png", 590, y, kApproveTag + i, [this](size_t n) { approveTouched(n); },
        index);
    // The player's own row gets no refuse button.
    if (row.m_nUserNo != ex_pUserGameInfo->uno) {
        addRowButton(
            page, "Guild/guild_refusal_button.png", 650, y, kRefuseTag + i, [this](size_t n) { refuseTouched(n); },
            index);
    }
}

void GuildJoinApprovedLayer::infoTouched(size_t index) {
    // Nothing happens unless the row could be selected; the other two handlers begin the same way.
    if (!selectRow(index)) {
        return;
    }
    const GuildMemberData& row = list_[index];
    openScene(scenes::FriendDetail{.fromScene = sceneNumber(Scene::GuildJoinApprovedFrom),
                                   .userNo = row.m_nUserNo,
                                   .nickname = row.m_strNick,
                                   .arenaRank = row.m_nRank});
}

void GuildJoinApprovedLayer::approveTouched(size_t index) {
    if (!selectRow(index)) {
        return;
    }
    // A full guild is caught here without asking the server: at a limit of 30, the thirtieth
    // member already stops the approval. Closing the notice drops the selection, as no answer will
    // follow to do it.
    if (members_ >= ex_pTemplateData->setting().maxguildmembers) {
        ask(text("guildjoinapprovedscene_003"), text("common_000"), [this] { clearSelection(); });
        return;
    }
    // The user number is looked up through selected_ when the player confirms, not when the button
    // is touched, so the selection must still stand at that moment.
    ask(text("guildjoinapprovedscene_001"), text("guildjoinapprovedscene_002"), [this] {
        setBusy(true);
        post(kApproveRequestTag,
             GuildNetwork{}.getRequestGuildSignUpYes(list_[static_cast<size_t>(selected_)].m_nUserNo));
    });
}

void GuildJoinApprovedLayer::refuseTouched(size_t index) {
    if (!selectRow(index)) {
        return;
    }
    ask(text("guildjoinapprovedscene_004"), text("guildjoinapprovedscene_005"), [this] {
        setBusy(true);
        post(kRefuseRequestTag,
             GuildNetwork{}.getRequestGuildSignUpNo(list_[static_cast<size_t>(selected_)].m_nUserNo));
    });
}

void GuildJoinApprovedLayer::removeSelected() {
    // The range test covers having no selection, when there is nothing to erase. The row goes
    // before the selection is cleared, since clearing first would lose the index.
    if (selected_ >= 0 && static_cast<size_t>(selected_) < list_.size()) {
        list_.erase(list_.begin() + selected_);
    }
    clearSelection();
}

void GuildJoinApprovedLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        setBusy(false);
        const std::string& tag = ok.request().tag;
        // Handled before the parsing below, and the member count stays as it is because an
        // applicant was never part of it.
        if (tag == kRefuseRequestTag) {
            // The refusal's answer carries nothing the screen reads.
            removeSelected();
            rebuildView();
            return;
        }
        GuildNetwork network;
        network.resposeDataPacketProcess(ok.json());
        if (tag == kListTag) {
            const auto rows = network.getMemberList();
            // An answer that yields no member list is treated as an empty one.
            setGuildApprovedData(rows ? rows->m_arrMember : std::vector<GuildMemberResultData>{});
        } else if (tag == kApproveRequestTag) {
            const int32_t result = network.getSignUpYesResult();
            if (result == protocol::kGuildResultDone) {
                // The shared guild record is raised together with the screen's own count, so the
                // two stay in step without another request.
                ++ex_pGuildInfoData->ms;
                ++members_;
                removeSelected();
                rebuildView();
            } else if (result == protocol::kGuildResultRefused) {
                // The applicant leaves the list here as well, but no member is counted. The view
                // is rebuilt once the notice is answered; rebuild is passed twice so that either
                // callback of the dialog does it.
                removeSelected();
                const auto rebuild = [this] { rebuildView(); };
                ask(text("guildjoinapprovedscene_006"), text("common_000"), rebuild, rebuild);
            } else {
                // For other results the applicant stays in the list and only the selection is
                // dropped, so that a row can be chosen again.
                clearSelection();
            }
        }
    });
}

void GuildJoinApprovedLayer::tabTouched(int tag) {
    // Only the member tab leads anywhere, and only while the screen takes input.
    if (takesInput() && tag == kMemberTabTag) {
        openScene(scenes::GuildMember{});
    }
}

void GuildJoinApprovedLayer::closeButtonTouched(int tag) {
    // The back key waits until the screen takes input; other tags leave at once.
    if (tag == kBackKeyTag && !takesInput()) {
        return;
    }
    // Back through the stack to the hub, whose record the member screen's opener pushed.
    sceneReplace();
}
