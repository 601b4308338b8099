// The guild's members (scene 61), four to a page: the master promotes, relegates and hands over the master
// role, the officers expel within the day's limit, and every member may leave. Each row opens that player's
// heroes; the officers see a second tab, the join approvals.
#pragma once

#include "guild/GuildMemberFrame.h"

class GuildMemberLayer : public GuildMemberFrameLayer {
  public:
    static constexpr int kPromoteTag = 100;
    static constexpr int kRoleTag = 300;  // hand over on the player's row, relegate on a sub-master's
    static constexpr int kSecedeTag = 500;
    static constexpr int kInfoTag = 700;
    static constexpr const char* kListTag = "requestGuildMemberList";
    static constexpr const char* kPromoteRequestTag = "requestGuildMemberAppointment";
    static constexpr const char* kHandOverRequestTag = "requestGuildMemberAssignment";
    static constexpr const char* kRelegateRequestTag = "requestGuildMemberFiring";
    static constexpr const char* kExpelRequestTag = "requestGuildMemberExplusion";
    static constexpr const char* kSecedeRequestTag = "requestGuildMemberSecession";

    static eng::RefPtr<eng::Scene> scene();

    // Builds the list from a member-list answer's rows.
    void setGuildMemberData(const std::vector<GuildMemberResultData>& rows);
    const std::vector<GuildMemberData>& members() const { return list_; }
    int32_t ownRole() const { return ownRole_; }
    int32_t subMasters() const { return subMasters_; }

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

  protected:
    void fillRow(eng::Layer& page, size_t index, float y) override;
    void tabTouched(int tag) override;

  private:
    bool initLoadData();
    // Orders the rows (master, sub-masters, members, each by rank), counts the sub-masters, and shows the
    // count and the pages again.
    void resort();
    void infoTouched(size_t index);
    void promoteTouched(size_t index);
    void roleTouched(size_t index);
    void secedeTouched(size_t index);
    void send(const char* tag, const std::string& body);
    bool isOwn(const GuildMemberData& row) const;
    void applyAnswer(const std::string& tag, GuildNetwork& network);

    int32_t ownRole_ = 0;
    int32_t subMasters_ = 0;
    int32_t applicants_ = 0;
    // The row a hand-over goes to.
    int32_t successor_ = -1;
};
