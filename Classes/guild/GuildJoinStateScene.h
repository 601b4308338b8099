// The notice of a player without a guild (scene 63): found one, or look for one. It sends nothing itself.
#pragma once

#include "Common/XBaseLayer.h"

class GuildJoinStateScene : public XBaseLayer {
  public:
    static constexpr int kCloseTag = 1;
    static constexpr int kMakeTag = 2;
    static constexpr int kSearchTag = 3;

    static eng::RefPtr<eng::Scene> scene();
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  private:
    bool initLoadData();
};
