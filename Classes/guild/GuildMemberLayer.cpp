/*
 * Shows the guild's member list and carries out the role changes, expulsions and departures
 * started from its rows. scene() builds an empty frame and requests the list, and
 * setGuildMemberData fills it from the answer. A row button selects its row, asks a question and
 * on confirmation sends a request, with selected_ kept as the link between the question, the
 * request and the answer. applyAnswer uses the request's tag to decide what to change in the local
 * list, then resort orders it and rebuilds the pages. The player's own role, ownRole_, decides
 * which buttons the rows get.
 */
#include "guild/GuildMemberLayer.h"

#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "data/protocol/GuildCommands.h"
#include "data/rules/Guild.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "network/ServerClock.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kOfficerColour{250, 120, 0};

const SettingTemplate& setting() {
    return ex_pTemplateData->setting();
}

}  // namespace

eng::RefPtr<eng::Scene> GuildMemberLayer::scene() {
    eng::RefPtr<GuildMemberLayer> layer = eng::makeRef<GuildMemberLayer>();
    // A failed init yields a null scene, which the caller has to expect.
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

bool GuildMemberLayer::initLoadData() {
    if (!XBaseLayer::init(Scene::GuildMember)) {
        return false;
    }
    // The rows, an expulsion's result and the time of leaving are what the screen applies.
    answers().setPolicy(
        {.requiredKeys = {{kListTag, "list"}, {kExpelRequestTag, "result"}, {kSecedeRequestTag, "gotm"}}});
    // This comes before the calls below, because setCount and showApplicantTab(false) write to
    // labels that initBg creates.
    initBg(false);
    addColumnHead("common_164", 190);
    addColumnHead("common_165", 324);
    addColumnHead("guildmemberscene_000", 443);
    addColumnHead("common_136", 534);
    addColumnHead("guildmemberscene_001", 644);
    // The player's role is not known until the list arrives, so the second tab starts hidden.
    showApplicantTab(false);
    setCount(0);
    rebuildPages(0);
    send(kListTag, GuildNetwork{}.getRequestGuildMemberList(ex_pUserGameInfo->ui.gno, 2));
    return true;
}

void GuildMemberLayer::send(const char* tag, const std::string& body) {
    // onHttpRequestCompleted lifts the busy state again when it applies the answer.
    setBusy(true);
    post(tag, body);
}

bool GuildMemberLayer::isOwn(const GuildMemberData& row) const {
    return row.m_nUserNo == ex_pUserGameInfo->uno;
}

// Applicants arrive in the same answer but are only counted: 6 members and 2 applicants give six
// rows and a badge of 2. If the player's own row is absent, ownRole_ keeps its earlier value.
void GuildMemberLayer::setGuildMemberData(const std::vector<GuildMemberResultData>& rows) {
    list_.clear();
    applicants_ = 0;
    for (const GuildMemberResultData& row : rows) {
        if (row.m_nUserNo == ex_pUserGameInfo->uno) {
            ownRole_ = row.m_nRole;
        }
        if (row.m_nRole == rules::kGuildRoleApplicant) {
            ++applicants_;
        } else {
            list_.push_back(row);
        }
    }
    const bool officer = ownRole_ == rules::kGuildRoleMaster || ownRole_ == rules::kGuildRoleSubMaster;
    showApplicantTab(officer);
    // For anyone else showApplicantTab(false) has already emptied the badge.
    if (officer) {
        setBadge(applicants_);
    }
    resort();
}

void GuildMemberLayer::resort() {
    std::vector<rules::GuildRankedMember> ranked;
    for (const GuildMemberData& row : list_) {
        ranked.push_back({.role = row.m_nRole, .rank = row.m_nRank});
    }
    std::vector<GuildMemberData> ordered;
    // The returned indexes refer to ranked, which was filled in step with list_, so they pick the
    // matching full rows.
    for (const size_t index : rules::guildMemberOrder(ranked)) {
        ordered.push_back(list_[index]);
    }
    list_ = std::move(ordered);
    // The count has to be fresh before rebuildPages, since fillRow reads it to decide on the
    // promotion buttons.
    subMasters_ = static_cast<int32_t>(std::count_if(list_.begin(), list_.end(), [](const GuildMemberData& row) {
        return row.m_nRole == rules::kGuildRoleSubMaster;
    }));
    setCount(static_cast<int32_t>(list_.size()));
    rebuildPages(list_.size());
}

// Each button's tag is its base plus the row index, so row 6 has 106 for promotion, 306 for the
// role, 506 for leaving and 706 for details. The bases lie 200 apart, which keeps the tags
// distinct for up to 200 rows.
void GuildMemberLayer::fillRow(eng::Layer& page, size_t index, float y) {
    const GuildMemberData& row = list_[index];
    const int i = static_cast<int>(index);
    addRowBack(page, row, y);
    const char* roleKey = nullptr;
    eng::Color3B colour = eng::Color3B::kWhite;
    switch (row.m_nRole) {
        case rules::kGuildRoleMaster:
            roleKey = "common_049";
            colour = kOfficerColour;
            break;
        case rules::kGuildRoleSubMaster:
            roleKey = "guildmemberscene_002";
            colour = kOfficerColour;
            break;
        case rules::kGuildRoleMember:
            roleKey = "common_048";
            break;
        default:
            break;
    }
    // A role outside the three above gets an empty label instead of a text lookup with a null key.
    ui::addLabel(page, roleKey ? text(roleKey) : std::string(),
                 {.at = {156, y + 15}, .size = 17, .anchor = ui::kLeft, .color = colour, .z = 2});
    ui::addLabel(page, row.m_strNick, {.at = {156, y + 35}, .size = 17, .anchor = ui::kLeft, .z = 2});
    addRank(page, row.m_nRank, 272, 350, y);
    ui::addLabel(page, support::formatText(text("stadiumscene_011"), row.m_nTct),
                 {.at = {441, y + 26}, .size = 17, .z = 2});

    addRowButton(
        page, "Guild/guild_info_button.png", 504, y, kInfoTag + i, [this](size_t n) { infoTouched(n); }, index);
    const bool own = isOwn(row);
    const bool master = ownRole_ == rules::kGuildRoleMaster;
    // Once the sub-master limit is reached, no row offers promotion. This button shares its
    // position with the role button below; the two never meet, as that one needs the player's own
    // row or a sub-master's.
    if (master && !own && row.m_nRole != rules::kGuildRoleSubMaster && subMasters_ < rules::kMaxGuildSubMasters) {
        addRowButton(
            page, "Guild/guild_promotion_button.png", 590, y, kPromoteTag + i, [this](size_t n) { promoteTouched(n); },
            index);
    }
    // Handing over needs someone to receive the role, so it takes at least two rows.
    if (master && own && list_.size() >= 2) {
        addRowButton(
            page, "Guild/guild_assignment_button.png", 590, y, kRoleTag + i, [this](size_t n) { roleTouched(n); },
            index);
    } else if (master && row.m_nRole == rules::kGuildRoleSubMaster) {
        addRowButton(
            page, "Guild/guild_relegated_button.png", 590, y, kRoleTag + i, [this](size_t n) { roleTouched(n); },
            index);
    }
    // The same button means leaving on the player's own row and expelling on another's. A master
    // may leave only when alone in the list and otherwise has to hand over first. A sub-master can
    // expel plain members, but neither the master nor another sub-master.
    bool leaveButton = false;
    if (own) {
        leaveButton = ownRole_ == rules::kGuildRoleSubMaster || ownRole_ == rules::kGuildRoleMember ||
                      (master && list_.size() == 1);
    } else {
        leaveButton = master || (ownRole_ == rules::kGuildRoleSubMaster && row.m_nRole == rules::kGuildRoleMember);
    }
    if (leaveButton) {
        addRowButton(
            page, "Guild/guild_secession_button.png", 650, y, kSecedeTag + i, [this](size_t n) { secedeTouched(n); },
            index);
    }
}

void GuildMemberLayer::infoTouched(size_t index) {
    if (!selectRow(index)) {
        return;
    }
    const GuildMemberData& row = list_[index];
    // The selection stays set, so takesInput remains false while the next scene opens.
    openScene(scenes::FriendDetail{.fromScene = sceneNumber(Scene::GuildMember),
                                   .userNo = row.m_nUserNo,
                                   .nickname = row.m_strNick,
                                   .arenaRank = row.m_nRank});
}

void GuildMemberLayer::promoteTouched(size_t index) {
    if (!selectRow(index)) {
        return;
    }
    ask(support::formatText(text("guildmemberscene_003"), list_[index].m_strNick), text("guildmemberscene_012"),
        [this] {
            // The row is read through selected_, which ask leaves in place after a confirmation
            // and applyAnswer needs again.
            send(kPromoteRequestTag, GuildNetwork{}.getRequestGuildMemberRoleChange(
                                         list_[static_cast<size_t>(selected_)].m_nUserNo, rules::kGuildRoleSubMaster));
        });
}

// The player's own row starts a hand-over and a sub-master's row a relegation, matching the images
// chosen in fillRow.
void GuildMemberLayer::roleTouched(size_t index) {
    if (!selectRow(index)) {
        return;
    }
    if (isOwn(list_[index])) {
        ask(text("guildmemberscene_004"), text("guildmemberscene_005"), [this] {
            std::vector<rules::GuildRankedMember> ranked;
            for (const GuildMemberData& row : list_) {
                ranked.push_back({.role = row.m_nRole, .rank = row.m_nRank});
            }
            // The successor is worked out from roles and ranks, not picked by the player. When
            // there is none, nothing is sent and the list is released.
            const std::optional<size_t> successor = rules::guildSuccessor(ranked);
            if (!successor) {
                clearSelection();
                return;
            }
            // Remembered because selected_ names the old master's row, and applyAnswer has to
            // change both.
            successor_ = static_cast<int32_t>(*successor);
            send(kHandOverRequestTag,
                 GuildNetwork{}.getRequestGuildMemberRoleChange(list_[*successor].m_nUserNo, rules::kGuildRoleMaster));
        });
        return;
    }
    ask(support::formatText(text("guildmemberscene_006"), list_[index].m_strNick), text("guildmemberscene_007"),
        [this] {
            send(kRelegateRequestTag, GuildNetwork{}.getRequestGuildMemberRoleChange(
                                          list_[static_cast<size_t>(selected_)].m_nUserNo, rules::kGuildRoleMember));
        });
}

void GuildMemberLayer::secedeTouched(size_t index) {
    if (!selectRow(index)) {
        return;
    }
    if (isOwn(list_[index])) {
        // The waiting time is kept in seconds and shown in hours, so 86400 appears as 24.
        ask(support::formatText(text("guildmemberscene_008"), setting().rerequestjoinguildsecs / 3600),
            text("common_166"), [this] { send(kSecedeRequestTag, GuildNetwork{}.getRequestGuildWithDraw()); });
        return;
    }
    const int64_t now = time_error_adjustment();
    // The day's limit is checked before asking, with the time zone offset deciding where a day
    // begins. The server may still refuse, which applyAnswer handles with the same message.
    if (rules::guildExpulsionLimitReached(*ex_pGuildInfoData, now, setting().timezoneoffsetsecs,
                                          setting().dailykickoutablecnt)) {
        ask(support::formatText(text("guildmemberscene_011"), setting().dailykickoutablecnt), text("common_000"),
            [this] { clearSelection(); });
        return;
    }
    ask(support::formatText(text("guildmemberscene_009"), list_[index].m_strNick), text("guildmemberscene_010"),
        [this] {
            send(kExpelRequestTag,
                 GuildNetwork{}.getRequestGuildExpulsion(list_[static_cast<size_t>(selected_)].m_nUserNo));
        });
}

void GuildMemberLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        setBusy(false);
        GuildNetwork network;
        // The packet has to be parsed first, as applyAnswer reads its results out of network.
        network.resposeDataPacketProcess(ok.json());
        applyAnswer(ok.request().tag, network);
    });
}

void GuildMemberLayer::applyAnswer(const std::string& tag, GuildNetwork& network) {
    if (tag == kListTag) {
        const auto rows = network.getMemberList();
        // An answer without rows is treated as an empty list.
        setGuildMemberData(rows ? rows->m_arrMember : std::vector<GuildMemberResultData>{});
        return;
    }
    // Leaving is handled ahead of the selection check because it changes the player's record and
    // not a row. The scene is then replaced, so the list needs no rebuilding.
    if (tag == kSecedeRequestTag) {
        xUserInfo& user = ex_pUserGameInfo->ui;
        user.gno = 0;
        user.gnm.clear();
        user.grole = rules::kGuildRoleNone;
        user.gjtm = 0;
        user.gotm = network.getWithdrawTime();
        ex_pGuildInfoData->ms = 0;
        // The village as the side screens close to it, under their number.
        openScene(scenes::Village{.fromScene = sceneNumber(Scene::Friends)});
        return;
    }
    // The remaining answers all change the selected row, so without a valid index there is nothing
    // to apply, and the access below would run outside the list.
    if (selected_ < 0 || static_cast<size_t>(selected_) >= list_.size()) {
        clearSelection();
        return;
    }
    GuildMemberData& row = list_[static_cast<size_t>(selected_)];
    if (tag == kPromoteRequestTag) {
        row.m_nRole = rules::kGuildRoleSubMaster;
    } else if (tag == kRelegateRequestTag) {
        row.m_nRole = rules::kGuildRoleMember;
    } else if (tag == kHandOverRequestTag && successor_ >= 0 && static_cast<size_t>(successor_) < list_.size()) {
        // The player, the old master, is a member now, in the list and in the player record alike.
        row.m_nRole = rules::kGuildRoleMember;
        // With the role lowered, the coming rebuild leaves out the master's buttons. The approvals
        // tab goes too, as a plain member is no officer.
        ownRole_ = rules::kGuildRoleMember;
        ex_pUserGameInfo->ui.grole = rules::kGuildRoleMember;
        // With selected_ 0 and successor_ 1, row 0 becomes a member and row 1 the master. The
        // index is then reset, since resort is about to move the rows.
        list_[static_cast<size_t>(successor_)].m_nRole = rules::kGuildRoleMaster;
        successor_ = -1;
        showApplicantTab(false);
    } else if (tag == kExpelRequestTag) {
        const int32_t result = network.getExpulsionResult();
        // The selection is not cleared here, because either answer to this notice does it.
        if (result == protocol::kGuildResultRefused) {
            ask(support::formatText(text("guildmemberscene_011"), setting().dailykickoutablecnt), text("common_000"),
                [this] { clearSelection(); });
            return;
        }
        if (result != protocol::kGuildResultDone) {
            clearSelection();
            return;
        }
        // The expulsion is entered in the same guild record that secedeTouched checks against the
        // day's limit.
        rules::applyGuildExpulsion(*ex_pGuildInfoData, time_error_adjustment(), setting().timezoneoffsetsecs);
        // row refers into list_, so it must not be used after this erase.
        list_.erase(list_.begin() + selected_);
    } else {
        clearSelection();
        return;
    }
    // Cleared before the sort, since the old index could point to a different player afterwards.
    clearSelection();
    resort();
}

void GuildMemberLayer::tabTouched(int tag) {
    // The member tab stands for this very screen, so touching it does nothing.
    if (!takesInput() || tag != kApplicantTabTag) {
        return;
    }
    openScene(scenes::GuildJoinApproved{});
}
