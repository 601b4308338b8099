// The guild war (scene 69): the enemy guild the server matched, its win reward, the last lines of the war, the
// state of its castle's three gates and a count-down to the end of the running war, or the hour of the next war
// when none runs. A gate opens the attack popup after a fresh status (2051); the server decides every result.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "network/commands/GuildBattleRecords.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class GuildWarAttackPopup;

// The hour (0-23, device time) of a war window that starts `start` seconds after the zone's day start of now.
int32_t guildWarWindowHour(int64_t now, int32_t start, int64_t zoneOffset);
// Which window comes next at now: 1 from the day's start to the first window's start and from the second's on,
// else 2.
int32_t guildWarNextWindow(int64_t now, int32_t firstStart, int32_t secondStart);

class GuildWarLayer : public XBaseLayer, public XBaseTimeLabelDelegate {
  public:
    enum Tag : int { kHelpTag = 1, kCloseTag = 2, kRefreshTag = 3, kChatTag = 4, kFirstGateTag = 5 };
    static constexpr const char* kStatusTag = "RequestGuildWarStatus";
    static constexpr const char* kDoorStatusTag = "RequestGuildWarDoorStatus";
    static constexpr int kLogLines = 5;

    static eng::RefPtr<eng::Scene> scene(const scenes::GuildWar& args);
    GuildWarLayer();
    ~GuildWarLayer() override;

    void gateTouched(int gate);
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

    // What the tests and the tour look at.
    bool isReady() const { return ready_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* headline() const { return headline_; }
    eng::Label* logLine(int line) const { return log_[static_cast<size_t>(line)]; }
    eng::Sprite* conqueredMarker(int gate) const { return conquered_[static_cast<size_t>(gate)]; }
    XBaseTimeLabel* timeLabel() const { return time_.get(); }
    GuildWarAttackPopup* attackPopup() const { return attack_.get(); }
    int32_t attacksLeft() const { return rac_; }
    // Applies a status as its answer would, half a second after it came.
    void applyStatus(const GuildWarStatusData& status, bool forAttack);

  protected:
    void closeButtonTouched(int tag) override;

  private:
    bool initLoadData(const scenes::GuildWar& args);
    void buildGates();
    void requestStatus(const char* tag);
    // The popup of a status without war data; closing it goes back through the stack.
    void showNoWar(const std::string& text);
    void openAttackPopup();
    void showConquered(int gate, bool shown);
    void attackClosed();

    bool ready_ = false;
    bool alreadyTaken_ = false;
    int32_t gate_ = 0;
    int32_t rac_ = 0;
    int32_t gwet_ = 0;
    std::array<GuildWarDoorData, 9> doors_{};
    eng::Sprite* mark_ = nullptr;
    eng::Label* enemyName_ = nullptr;
    eng::Label* headline_ = nullptr;
    eng::Sprite* timePanel_ = nullptr;
    std::array<eng::Label*, kLogLines> log_{};
    std::array<eng::Sprite*, 3> conquered_{};
    std::array<eng::Label*, 3> conqueredLabels_{};
    eng::RefPtr<XBaseTimeLabel> time_;
    ClosedHandler attackEvents_{[this](const PopupResult&) { attackClosed(); }};
    eng::RefPtr<GuildWarAttackPopup> attack_;
};
