/*
 * Shows the guild boss's state and offers the one action that state allows: take a reward, fight,
 * or wait. The layer requests the status when it opens, and the answer fills the labels made empty
 * by initLoadData and picks the action through guildBossAction. Each request goes through request,
 * which clears ready_ and sets the screen busy until the answer has been shown or has failed. A
 * taken reward is applied to the player at once, then announced, and closing the message opens the
 * scene anew so that a fresh status decides the next action.
 */
#include "guild/GuildBossRaidLayer.h"

#include "Common/AnswerForms.h"
#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/NumberUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/TextUtil.h"
#include "Common/scenes/CombatArgs.h"
#include "data/rules/Guild.h"
#include "data/state/UserGameInfo.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/CombatNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kGold{240, 200, 0};
constexpr double kApplyDelay = 0.5;
constexpr eng::Vec2 kActionAt{693, 382};

}  // namespace

// The tests run in order of precedence. With both reward flags at 1 the clear reward comes first,
// and a waiting reward hides the fight even when raids are left.
GuildBossAction guildBossAction(const GuildBossStatusData& status, int64_t now) {
    if (status.m_nClearRewardReady == 1) {
        return GuildBossAction::ClearReward;
    }
    if (status.m_nRewardReady == 1) {
        return GuildBossAction::RaidReward;
    }
    // The fight opens in the very second of the next raid time: with that time at 1000, now 1000
    // gives 0 and allows it, while now 999 gives 1 and means waiting.
    if (int64_t{status.m_nNextRaidTime} - now < 1 && status.m_nRaidLeftCnt > 0) {
        return GuildBossAction::Fight;
    }
    // Having no raids left outranks the clock, so Waiting means at least one raid left and a time
    // still to come.
    return status.m_nRaidLeftCnt < 1 ? GuildBossAction::NoneLeft : GuildBossAction::Waiting;
}

eng::RefPtr<eng::Scene> GuildBossRaidLayer::scene(const scenes::GuildBossRaid&) {
    eng::RefPtr<GuildBossRaidLayer> layer = eng::makeRef<GuildBossRaidLayer>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

GuildBossRaidLayer::GuildBossRaidLayer() {
    // Two separate reasons keep input closed: an open message, and an answer not yet received and
    // shown. They are read through functions, so each follows the current state without being set
    // by hand.
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Answer, [this] { return !ready_; });
}

GuildBossRaidLayer::~GuildBossRaidLayer() = default;

bool GuildBossRaidLayer::initLoadData() {
    if (!XBaseLayer::init(Scene::GuildBossRaid)) {
        return false;
    }
    AnswerPolicy policy = ladder::formA();
    policy.meeting = AnswerPolicy::Meeting::Deferred;
    // Names the key each request's answer has to carry: the status, the raid reward and the clear
    // reward are told apart by tag.
    policy.requiredKeys = {{kStatusTag, "gbrd"}, {kRewardRequestTag, "hr"}, {kClearRewardTag, "medal"}};
    answers().setPolicy(policy);
    addSprite("Guild/guild_boss_raid_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = 5, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 5, .tag = kCloseTag});
    if (eng::Sprite* boss = addSprite("Guild/evil_raid.png", {.at = {425, 390}, .anchor = ui::kBottom, .z = 2})) {
        // It breathes.
        boss->runAction(eng::RepeatForever::create(
            eng::Sequence::create({ui::scaleTo(0.5, 1.0f, 1.03f), ui::scaleTo(0.5, 1.0f, 1.0f)})));
    }
    addSprite("Guild/guild_boss_raid_gauge_back.png", {.at = {408, 407}, .z = 3});
    gauge_ = eng::ProgressTimer::create(eng::Sprite::create("Guild/guild_boss_raid_gauge.png"));
    if (gauge_) {
        // The midpoint at the left edge and a change in width only make the bar shrink from right
        // to left.
        gauge_->setMidpoint({0, 0.5f});
        gauge_->setBarChangeRate({1, 0});
        gauge_->setPercentage(100);
        ui::place(*this, gauge_, {.at = {433, 407}, .z = 4});
    }
    health_ = addLabel("", {.at = {433, 407}, .size = 15, .box = {260, 20}, .z = 5});
    level_ = addLabel("", {.at = {257, 407}, .size = 16, .z = 5});
    addSprite("Etc/vip_level_back.png", {.at = {93, 50}, .z = 3});
    addLabel(text("guildbossraid_000"), {.at = {93, 50}, .size = 17, .color = kGold, .z = 4});
    count_ = addLabel("", {.at = {93, 87}, .size = 15, .box = {180, 20}, .z = 4});
    countNote_ = addLabel("", {.at = {93, 107}, .size = 15, .box = {180, 20}, .z = 4});
    addSprite("Etc/vip_level_back.png", {.at = {93, 164}, .z = 3});
    addLabel(text("guildbossraid_001"), {.at = {93, 164}, .size = 17, .color = kGold, .z = 4});
    const ui::TextStyle line{.at = {25, 190},
                             .size = 15,
                             .anchor = ui::kTopLeft,
                             .box = {230, 20},
                             .align = eng::TextAlignment::Left,
                             .color = kGold,
                             .z = 4};
    // The player's own damage and the ranking rows share one style; the rows differ only in colour
    // and height.
    damage_ = addLabel("", line);
    for (int i = 0; i < kRankingLines; ++i) {
        ui::TextStyle row = line;
        // Rows follow the damage line at y 190 in steps of 20, so row 0 is at 210 and row 2 would
        // be at 250.
        row.at = {25, 210 + 20.0f * static_cast<float>(i)};
        row.color = eng::Color3B::kWhite;
        ranking_[static_cast<size_t>(i)] = addLabel("", row);
    }
    addLoopingAnimation("UIAnimation/pet_shine_red.sam", "shine_red", {.at = {425, 240}, .z = 1, .scale = 1.75f});
    addLabel(text("guildbossraid_013"), {.at = {400, 448}, .size = 17, .box = {560, 24}, .z = 4});
    wait_ = addLabel("", {.at = {708, 402}, .size = 16, .box = {180, 40}, .color = kGold, .z = 5});
    // Sent last, when the labels and the gauge that the answer fills are in place.
    request(kStatusTag, CombatNetwork{}.getRequestGuildBossStatusData());
    return true;
}

void GuildBossRaidLayer::request(const char* tag, const std::string& body) {
    // Closed before the request goes out, so a second tap cannot send it again while the first is
    // under way.
    ready_ = false;
    setBusy(true);
    post(tag, body);
}

void GuildBossRaidLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        CombatNetwork network;
        network.resposeDataPacketProcess(ok.json());
        const std::string tag = ok.request().tag;
        if (tag == kStatusTag) {
            // Shared with the delayed call below, which runs after this handler and its local
            // network object are gone.
            std::shared_ptr<GuildBossStatusData> status = network.getGuildBossStatus();
            scheduleOnce(
                "raid.status",
                [this, status](float) {
                    if (status) {
                        receiveBossStatusDataSetting(*status);
                    }
                },
                kApplyDelay);
        } else if (tag == kRewardRequestTag) {
            const std::unique_ptr<GuildBossRewardData> reward = network.getGuildBossReward();
            // Without reward data the amounts stay at the defaults of a new record. The copy is
            // held by value because the delayed message uses it after the handler has ended.
            const GuildBossRewardData got = reward ? *reward : GuildBossRewardData{};
            // Applied as it comes, shown half a second later.
            rules::applyGuildBossReward(ex_pUserGameInfo->ui, got.m_nHonor, got.m_nGuildMedal);
            scheduleOnce(
                "raid.reward",
                [this, got](float) { showReward(support::formatText(text("guildbossraid_006"), got.m_nHonor)); },
                kApplyDelay);
        } else if (tag == kClearRewardTag) {
            const std::unique_ptr<GuildBossClearRewardData> reward = network.getGuildBossClearReward();
            const int32_t medals = reward ? reward->m_nMedal : 0;
            // The medals are credited before the message is scheduled, so the player has them even
            // if the screen is left before it appears.
            rules::applyGuildBossClearReward(ex_pUserGameInfo->ui, medals);
            scheduleOnce(
                "raid.reward",
                [this, medals](float) { showReward(support::formatText(text("guildbossraid_007"), medals)); },
                kApplyDelay);
        }
    });
    // Success is left out because its handlers end the wait themselves, and ignored or resent
    // answers do not end it at all. Other outcomes open the screen again after the same delay,
    // without changing what it shows.
    if (outcome != AnswerOutcome::Succeeded && outcome != AnswerOutcome::Ignored && outcome != AnswerOutcome::Resent) {
        scheduleOnce(
            "raid.failed",
            [this](float) {
                ready_ = true;
                setBusy(false);
            },
            kApplyDelay);
    }
}

void GuildBossRaidLayer::receiveBossStatusDataSetting(const GuildBossStatusData& status) {
    // Read once, so that the choice of action and the waiting time shown are measured from the
    // same moment.
    const int64_t now = time_error_adjustment();
    level_->setString(support::formatText("%d", status.m_nBossLv));
    health_->setString(support::formatText("%lld/%lld", status.m_llHp, status.m_llMaxHp));
    if (gauge_) {
        gauge_->setPercentage(
            percentagelonglong(static_cast<double>(status.m_llHp), static_cast<double>(status.m_llMaxHp)));
    }
    count_->setString(support::formatText(text("guildbossraid_002"), status.m_nRaidCnt));
    countNote_->setString(text(status.m_nRaidCnt == 0 ? "guildbossraid_010" : "guildbossraid_003"));
    // Only rank 0 together with damage 0 counts as not having taken part; if either is set, both
    // are shown.
    damage_->setString(status.m_nMyDealRank == 0 && status.m_llMyDeal == 0
                           ? text("guildbossraid_011")
                           : support::formatText(text("guildbossraid_004"), status.m_nMyDealRank, status.m_llMyDeal));
    for (int i = 0; i < kRankingLines; ++i) {
        const size_t row = static_cast<size_t>(i);
        ranking_[row]->setString(
            row < status.m_arrDealRank.size()
                ? support::formatText(text("guildbossraid_005"), status.m_arrDealRank[row].m_nDealRank,
                                      status.m_arrDealRank[row].m_strName, status.m_arrDealRank[row].m_llDeal)
                : "");
    }
    // Has to follow the loop, which has just blanked this line.
    if (status.m_arrDealRank.empty()) {
        ranking_[0]->setString(text("guildbossraid_012"));
    }
    showAction(guildBossAction(status, now), status, now);
    // Kept for fightTouched, which runs after this status is gone and hands the level to the
    // combat scene.
    bossLevel_ = status.m_nBossLv;
    ready_ = true;
    setBusy(false);
}

// Adds buttons and sprites without removing earlier ones, so it is meant to run once per layer.
// That is why a taken reward opens a new scene instead of asking for the status again here.
void GuildBossRaidLayer::showAction(GuildBossAction action, const GuildBossStatusData& status, int64_t now) {
    action_ = action;
    switch (action) {
        case GuildBossAction::ClearReward:
        case GuildBossAction::RaidReward:
            // Both rewards share the place, the tag and the handler; only the picture differs, and
            // action_ tells the handler which one to request.
            buttons_.add(action == GuildBossAction::ClearReward ? "Guild/guild_boss_raid_clear_reward_button.png"
                                                                : "Guild/guild_boss_raid_reward_button.png",
                         {.at = kActionAt, .anchor = ui::kTopLeft, .z = 5, .tag = kRewardTag},
                         [this] { rewardTouched(); });
            break;
        case GuildBossAction::Fight:
            buttons_.add("Guild/guild_boss_raid_combat_button.png",
                         {.at = kActionAt, .anchor = ui::kTopLeft, .z = 5, .tag = kFightTag},
                         [this] { fightTouched(); });
            addSprite("Game/town_message_cnt_bg.png", {.at = {774, 389}, .z = 6});
            addLabel(support::formatText("%d", status.m_nRaidLeftCnt), {.at = {774, 389}, .size = 15, .z = 7});
            break;
        case GuildBossAction::NoneLeft:
            // This text stands 15 further right than the waiting text, which keeps the place given
            // when the label was made.
            wait_->setPosition(getWindowPoint({723, 402}));
            wait_->setString(text("guildbossraid_009"));
            break;
        case GuildBossAction::Waiting:
            // Written once: the player sees a new value on coming back.
            wait_->setString(support::formatText(text("guildbossraid_008"), status.m_nRaidLeftCnt,
                                                 getStrMin(static_cast<int>(int64_t{status.m_nNextRaidTime} - now))));
            break;
    }
}

void GuildBossRaidLayer::fightTouched() {
    if (!IsTouchEnable()) {
        return;
    }
    xDoorSceneEnterData entry;
    entry.nNextScene = sceneNumber(Scene::Combat);
    // The door leads to combat, and the origin tells it that the fight belongs to the guild raid;
    // the level is that of the last status received.
    entry.nOriginKind = sceneNumber(Scene::GuildBossRaid);
    entry.nBossLevel = bossLevel_;
    openScene(scenes::Door{.data = entry});
}

void GuildBossRaidLayer::rewardTouched() {
    if (!IsTouchEnable()) {
        return;
    }
    // The reward button exists only for the two reward actions, so anything but ClearReward here
    // is the raid reward.
    if (action_ == GuildBossAction::ClearReward) {
        request(kClearRewardTag, CombatNetwork{}.getRequestGuildBossClearRewardData());
    } else {
        request(kRewardRequestTag, CombatNetwork{}.getRequestGuildBossRewardData());
    }
}

void GuildBossRaidLayer::showReward(const std::string& message) {
    // Ends the wait for the answer, while the message opened next keeps input closed through its
    // own gate.
    ready_ = true;
    setBusy(false);
    messages().show({.text = message, .button = text("common_000")},
                    [this](Messages::Answer) { openScene(scenes::GuildBossRaid{.fromScene = 0}, 0); });
}

void GuildBossRaidLayer::closeButtonTouched(int /*tag*/) {
    // Leaving is refused while touches are off, as with the other buttons, so the screen is not
    // closed in the middle of a request.
    if (IsTouchEnable()) {
        openScene(scenes::GuildMain{.fromScene = sceneNumber(Scene::GuildBossRaid)});
    }
}
