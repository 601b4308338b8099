// The join approvals (the member screen's second tab, under its scene number 61): the players who asked to
// join, four to a page in the answer's order, each approved (9011) or refused (9012) by the master or a
// sub-master. The tab is the only gate: the screen checks no role itself.
#pragma once

#include "guild/GuildMemberFrame.h"

// An applicant's row: the fields of a member row.
using GuildJoinApprovedData = GuildMemberData;

class GuildJoinApprovedLayer : public GuildMemberFrameLayer {
  public:
    static constexpr int kInfoTag = 100;
    static constexpr int kApproveTag = 300;
    static constexpr int kRefuseTag = 500;
    static constexpr const char* kListTag = "requestGuildApprovedList";
    static constexpr const char* kApproveRequestTag = "requestGuildApprovedApproved";
    static constexpr const char* kRefuseRequestTag = "requestGuildApprovedDelete";

    static eng::RefPtr<eng::Scene> scene();

    void setGuildApprovedData(const std::vector<GuildMemberResultData>& rows);
    const std::vector<GuildJoinApprovedData>& applicants() const { return list_; }
    int32_t memberCount() const { return members_; }

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

  protected:
    void fillRow(eng::Layer& page, size_t index, float y) override;
    void tabTouched(int tag) override;
    void closeButtonTouched(int tag) override;

  private:
    bool initLoadData();
    void rebuildView();
    void infoTouched(size_t index);
    void approveTouched(size_t index);
    void refuseTouched(size_t index);
    void removeSelected();

    int32_t members_ = 0;
};
