// A developer's menu: ten labelled buttons, each opening one screen directly, so that a screen can be reached
// without playing up to it. Nothing in the game opens it.
#pragma once

#include <array>
#include <string_view>

#include "Common/XBaseLayer.h"

class SceneSelectRootLayer : public XBaseLayer {
  public:
    static constexpr int kButtons = 10;
    static constexpr int kColumns = 6;
    static constexpr float kColumnWidth = 126;
    static constexpr float kRowHeight = 61;
    // The captions, by tag.
    static constexpr std::array<std::string_view, kButtons> SCENE_NAME{"YRINIT", "LOADING", "AUTO", "3", "4",
                                                                       "5",      "6",       "7",    "8", "LOGOUT"};

    // The number is not read.
    static eng::RefPtr<eng::Scene> scene(int unused = 0);

    void buttonTouched(int tag);
    // A test mail through the device's mail program.
    void sendMailCall();
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

    SceneSelectRootLayer() = default;  // use scene

  private:
    bool initLayer();
};
