// The founding of a guild for gold (scene 65): a name, checked with the gold before a confirmation, then the
// founding (9010). A founded guild opens the hub, which loads the new guild's record.
#pragma once

#include <string>

#include "Common/XBaseLayer.h"
#include "Common/widgets/XBaseEditInputLayer.h"

class GuildMakeScene : public XBaseLayer, public XBaseEditInputLayerDelegate {
  public:
    static constexpr int kCloseTag = 1;
    static constexpr int kMakeTag = 2;
    static constexpr int kMaxTyped = 30;
    // What the request names as the price; the server takes the setting's.
    static constexpr int32_t kSentGold = 5000000;
    static constexpr const char* kMakeRequestTag = "RequestGuildMake";

    static eng::RefPtr<eng::Scene> scene();
    void makeButtonTouched();
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

    XBaseEditInputLayer* nameInput() const { return input_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    bool isEditing() const { return editing_; }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    bool initLoadData();
    void created(int32_t result, int32_t guildNo, const std::string& name, int32_t joined, int32_t role);
    void showNotice(const std::string& message, Messages::Continuation then = {});

    void XBaseEditBoxEditingDidBegin(eng::EditBox*) override { editing_ = true; }
    void XBaseEditBoxEditingDidEnd(eng::EditBox*) override { editing_ = false; }
    void XBaseEditBoxReturn(eng::EditBox*) override {}

    eng::RefPtr<XBaseEditInputLayer> input_;
    std::string typed_;
    bool editing_ = false;
};
