// The guild hub's info panel: the guild's mark and name, its war counts, its medal pool and its member count,
// with the war-log button, which it reports to its delegate. It takes its own touches, before the hub's.
#pragma once

#include "Common/widgets/ButtonLayer.h"

struct xGuildInfoData;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

class GuildInfoLayerTouchedDelegate {
  public:
    virtual ~GuildInfoLayerTouchedDelegate() = default;
    virtual void guildInfoLayerTouched(eng::Node* /*sender*/, int /*tag*/) {}
};

class GuildInfoLayer : public ButtonLayer {
  public:
    static constexpr int kWarLogTag = 0;
    static constexpr int kTouchPriority = -1;

    static eng::RefPtr<GuildInfoLayer> create(GuildInfoLayerTouchedDelegate* delegate);
    explicit GuildInfoLayer(GuildInfoLayerTouchedDelegate* delegate);

    void refreshGuildInfo(const xGuildInfoData& guild);

    // What the tests look at.
    const eng::Label* nameLabel() const { return name_; }
    const eng::Label* warLabel() const { return war_; }
    const eng::Label* medalLabel() const { return medal_; }
    const eng::Label* memberLabel() const { return members_; }
    ButtonSet::Button* warLogButton() const { return buttons_.find(kWarLogTag); }

  private:
    bool init();

    GuildInfoLayerTouchedDelegate* delegate_;
    eng::Sprite* mark_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* war_ = nullptr;
    eng::Label* medal_ = nullptr;
    eng::Label* members_ = nullptr;
};
