// The guild search (scene 66): the server's guild list four at a time, a search by exact name, and the join
// application (9030). An accepted application sends the player back to the village; the guild building then
// opens the join wait.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/widgets/XBaseEditInputLayer.h"

struct GuildListOrSearchResultData;

class GuildSearchScene : public XBaseLayer, public XBaseEditInputLayerDelegate {
  public:
    static constexpr int kCloseTag = 1;
    static constexpr int kSearchTag = 2;
    static constexpr int kPreviousTag = 3;
    static constexpr int kNextTag = 4;
    static constexpr int kFirstJoinTag = 100;
    static constexpr int kRows = 4;
    static constexpr int kMaxTyped = 30;
    static constexpr const char* kListTag = "RequestGuildList";
    static constexpr const char* kJoinTag = "RequestGuildJoin";

    static eng::RefPtr<eng::Scene> scene();

    void searchButtonTouched();
    void pageTouched(int tag);
    void joinTouched(int row);
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

    // What the tests look at.
    int32_t rowGuildNo(int row) const { return slots_[static_cast<size_t>(row)].guildNo; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    XBaseEditInputLayer* searchInput() const { return input_.get(); }
    // Shows a list answer, as a search's (searching) or a page's.
    void setGuildListData(const GuildListOrSearchResultData& list);

  protected:
    void closeButtonTouched(int tag) override;

  private:
    bool initLoadData();
    void requestPage(int32_t offset);
    bool takesInput() const { return acceptsInput() && !messages_.isOpen(); }
    void showNotice(const std::string& message, Messages::Continuation then = {});
    void joined(int32_t result, int32_t guildNo, const std::string& name, int32_t role);

    void XBaseEditBoxEditingDidBegin(eng::EditBox*) override {}
    void XBaseEditBoxEditingDidEnd(eng::EditBox*) override {}
    void XBaseEditBoxReturn(eng::EditBox*) override {}

    struct Slot {
        std::array<eng::Node*, 5> nodes{};  // bar, mark, name, master, members
        eng::Sprite* mark = nullptr;
        eng::Label* name = nullptr;
        eng::Label* master = nullptr;
        eng::Label* members = nullptr;
        eng::Label* joinLabel = nullptr;
        int32_t guildNo = 0;
        std::string guildName;
    };
    std::array<Slot, kRows> slots_{};
    int32_t prevOffset_ = -1;
    int32_t nextOffset_ = -1;
    bool searching_ = false;
    int pendingRow_ = -1;
    eng::RefPtr<XBaseEditInputLayer> input_;
};
