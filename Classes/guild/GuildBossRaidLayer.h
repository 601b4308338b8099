// The guild boss raid (scene 67): the one boss the whole guild fights, its level and health, the player's own
// damage, the top of the damage ranking and one action: the clear reward, the raid reward, the fight (through
// the door, 2041) or the wait. The server decides when each may be had; the screen shows what its status allows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Common/XBaseLayer.h"
#include "Common/scenes/GuildArgs.h"
#include "network/commands/GuildBattleRecords.h"

namespace eng {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace eng

// What the action place offers for a status at now: the first row of the table that applies.
enum class GuildBossAction { ClearReward, RaidReward, Fight, NoneLeft, Waiting };
GuildBossAction guildBossAction(const GuildBossStatusData& status, int64_t now);

class GuildBossRaidLayer : public XBaseLayer {
  public:
    enum Tag : int { kHelpTag = 1, kCloseTag = 2, kRewardTag = 3, kFightTag = 4 };
    static constexpr const char* kStatusTag = "RequestBossStatus";
    static constexpr const char* kRewardRequestTag = "RequestBossReward";
    static constexpr const char* kClearRewardTag = "RequestBossClearReward";
    static constexpr int kRankingLines = 6;

    static eng::RefPtr<eng::Scene> scene(const scenes::GuildBossRaid& args);
    GuildBossRaidLayer();
    ~GuildBossRaidLayer() override;

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    // Applies a status as its answer does, half a second after it came.
    void receiveBossStatusDataSetting(const GuildBossStatusData& status);

    // What the tests and the tour look at.
    bool isReady() const { return ready_; }
    bool showsBusy() const { return isBusy(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* healthLabel() const { return health_; }
    eng::Label* levelLabel() const { return level_; }
    eng::Label* damageLabel() const { return damage_; }
    eng::Label* rankingLine(int line) const { return ranking_[static_cast<size_t>(line)]; }
    eng::Label* waitLabel() const { return wait_; }
    eng::ProgressTimer* gauge() const { return gauge_.get(); }
    int32_t bossLevel() const { return bossLevel_; }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    bool initLoadData();
    void request(const char* tag, const std::string& body);
    void showAction(GuildBossAction action, const GuildBossStatusData& status, int64_t now);
    void fightTouched();
    void rewardTouched();
    // A reward's popup; closing it builds the scene again for the next status.
    void showReward(const std::string& message);

    bool ready_ = false;
    int32_t bossLevel_ = 0;
    GuildBossAction action_ = GuildBossAction::NoneLeft;
    eng::Label* health_ = nullptr;
    eng::Label* level_ = nullptr;
    eng::Label* count_ = nullptr;
    eng::Label* countNote_ = nullptr;
    eng::Label* damage_ = nullptr;
    std::array<eng::Label*, kRankingLines> ranking_{};
    eng::Label* wait_ = nullptr;
    eng::Sprite* badge_ = nullptr;
    eng::Label* badgeLabel_ = nullptr;
    eng::RefPtr<eng::ProgressTimer> gauge_;
};
