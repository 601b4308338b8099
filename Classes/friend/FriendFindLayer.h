// The friend search (scene 21, tab 5): a player found by nickname (7007), to whom a request goes by user
// number (7101), and up to ten players the server picks at random (7014), to whom a request goes by
// messenger id (7001) and is recorded at once as a request sent. Requests report only their failures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/widgets/XBaseEditInputLayer.h"
#include "friend/FriendFrame.h"

namespace friends {

// What a search's text leads to: the key of the message shown in place of a search, or empty to send it.
// The player's own nickname is refused, and, when it is made of English letters and digits, in any case.
std::string_view ownNicknameRefusal(std::string_view typed, std::string_view own);

class FriendFindLayer : public FriendFrameLayer, public XBaseEditInputLayerDelegate {
  public:
    static constexpr const char* kRandomTag = "requestRecommandFriend";
    static constexpr const char* kFindTag = "requestFriendFind";
    static constexpr const char* kFoundRequestTag = "requestFindedFriendRequest";
    static constexpr const char* kCandidateRequestTag = "requestFriendRequest";
    static constexpr int kSearchTag = 7;
    static constexpr int kFoundRequestButton = 9;
    static constexpr int kRequestKind = 16;
    static constexpr int kMaxTyped = 6;
    static constexpr int kRandomCount = 10;

    struct FriendFindCellDataSource {
        std::string messengerId;
        std::string pictureAddress;
        std::string imageName;
        std::string nickname;
        std::string secondLine;
        bool platform = false;
        bool requested = false;
    };

    static eng::RefPtr<eng::Scene> scene(bool requestRandom);

    const std::vector<FriendFindCellDataSource>& cells() const { return cells_; }
    eng::Label* resultLabel() const { return result_; }
    bool showsResultPanel() const;
    XBaseEditInputLayer* searchBox() const { return search_.get(); }

    // Shows the answer to a search for `typed`, which ex_pFriendSearch holds.
    void showFound(const std::string& typed);
    void friendFindButtonTouched();
    void findFriendRequestButtonTouched();
    void friendRequestButtonTouched(unsigned idx);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

  protected:
    void closeButtonTouched(int tag) override;
    unsigned cellCount() const override { return static_cast<unsigned>(cells_.size()); }
    void fillCell(eng::Node& content, unsigned idx) override;

  private:
    bool initLoadData(bool requestRandom);
    void initRight();
    void initLeft();
    void setLeftInfo();
    void initRecommandFriend();
    void showResult(std::string_view key);
    // The cap test of both request buttons: true when a request may go.
    bool roomForRequest();
    void requestFound();
    void requestCandidate(unsigned idx);

    void XBaseEditBoxEditingDidBegin(eng::EditBox*) override {}
    void XBaseEditBoxEditingDidEnd(eng::EditBox*) override {}
    void XBaseEditBoxReturn(eng::EditBox*) override {}

    std::vector<FriendFindCellDataSource> cells_;
    std::string typed_;
    eng::RefPtr<XBaseEditInputLayer> search_;
    eng::Label* result_ = nullptr;
    std::vector<eng::Node*> panel_;
    eng::Label* foundName_ = nullptr;
};

}  // namespace friends
