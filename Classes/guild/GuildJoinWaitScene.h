// The wait of a pending application (scene 64): the guild applied to, and the withdrawal of the application
// (9031). Approval happens on the guild's side; the guild building asks the server for it.
#pragma once

#include "Common/XBaseLayer.h"

class GuildJoinWaitScene : public XBaseLayer {
  public:
    static constexpr int kCloseTag = 1;
    static constexpr int kCancelTag = 2;
    static constexpr const char* kCancelRequestTag = "RequestJoinCancel";

    static eng::RefPtr<eng::Scene> scene();
    void cancelButtonTouched();
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  private:
    bool initLoadData();
};
