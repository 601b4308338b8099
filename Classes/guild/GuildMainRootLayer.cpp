/*
 * Runs the guild hub: it builds the buttons, gates and waves, shows the war and medal times, and
 * turns presses into requests or scene changes. initLoadData makes every part before the first
 * refresh, because refresh writes to the waves and labels made there. Menu and gate presses must
 * pass takesInput; a request then sets the busy state, and its good reply clears it, stores the
 * records and redraws or opens a window. The user and guild records are shared globals, read again
 * at each refresh.
 */
#include "guild/GuildMainRootLayer.h"

#include "Common/AnswerForms.h"
#include "Common/ClockUtil.h"
#include "Common/Sound.h"
#include "Common/TextUtil.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/VillageArgs.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/protocol/GuildCommands.h"
#include "data/rules/Currency.h"
#include "data/rules/Guild.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "network/ServerClock.h"
#include "network/commands/CombatNetwork.h"
#include "network/commands/GuildNetwork.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/TextFormat.h"

namespace {

constexpr const char* kWaveAnimation = "UIAnimation/wavelength_blue.sam";
constexpr const char* kWaveSection = "wavelength_blue";
constexpr const char* kRaidAnimation = "UIAnimation/map_state_continue_back.sam";
constexpr const char* kRaidSection = "map_state_continue_back";
constexpr int32_t kSecondsPerDay = 86400;

const SettingTemplate& setting() {
    return ex_pTemplateData->setting();
}

}  // namespace

eng::RefPtr<eng::Scene> GuildMainRootLayer::scene(const scenes::GuildMain& args) {
    eng::RefPtr<GuildMainRootLayer> layer = eng::makeRef<GuildMainRootLayer>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

// The info panel was given a pointer to this layer and is reference-counted, so it can outlive the
// hub. Detaching it here keeps a later touch from reaching a destroyed delegate.
GuildMainRootLayer::~GuildMainRootLayer() {
    if (info_) {
        info_->detachTouch();
    }
}

bool GuildMainRootLayer::initLoadData(const scenes::GuildMain& args) {
    if (!XBaseLayer::init(Scene::GuildMain)) {
        return false;
    }
    AnswerPolicy policy = ladder::formB();
    // The guild's record and the reward's result are what the hub shows next.
    policy.requiredKeys = {{kInfoTag, "guildinfo"}, {kRewardTag, "result"}, {kWarLogTag, "logs"}, {kKeeperTag, "gkd"}};
    answers().setPolicy(policy);
    // windowOpen is the one list of the hub's windows: a window left out of it would neither close
    // this gate nor stop takesInput.
    gates_.closeWhile(InputGate::Window, [this] { return windowOpen(); });
    addBackKeyCloser([this] { return medalShare_->closeByBackKey(); });
    // Each closer reports whether it used the back key. The combat log exists only while it is
    // shown, so this one returns false without it and otherwise goes through the log's own close
    // button.
    addBackKeyCloser([this] {
        if (!combatLog_) {
            return false;
        }
        combatLog_->closeButtonTouched(GuildCombatLogPopup::kCloseTag);
        return true;
    });
    addBackKeyCloser([this] { return keeperInfo_->closeByBackKey(); });
    addBackKeyCloser([this] { return combatInfo_->closeByBackKey(); });
    // A wave that ends plays again while it is shown.
    warLoop_ = std::make_unique<AnimationEnds>([this](const std::string& section) {
        // The visibility test is what ends the loop: once a refresh has hidden the wave, its next
        // end no longer restarts it.
        if (warWave_ && warWave_->isVisible()) {
            warWave_->play(section);
        }
    });
    medalLoop_ = std::make_unique<AnimationEnds>([this](const std::string& section) {
        if (medalWave_ && medalWave_->isVisible()) {
            medalWave_->play(section);
        }
    });
    addSprite("Guild/guild_bg.png", {.at = {400, 240}});
    ButtonSet::Button* close = addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 5, .tag = kCloseTag});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = 5, .tag = kHelpTag});
    initTopButtons();
    initBattleButtons();
    initGates();
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (close) {
        // The name must match the one closeButtonTouched reports to the tutorial.
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::GuildMain));
    info_ = GuildInfoLayer::create(this);
    if (info_) {
        addChild(info_, 28);
    }
    // With a fetched record the first refresh comes from the reply, so until then the labels and
    // waves keep the state they were built in.
    if (args.fromScene != sceneNumber(Scene::Village) && args.fromScene != sceneNumber(Scene::GuildBossRaid)) {
        refresh();
    } else {
        // Guild numbers start at 1; a player whose application was withdrawn holds 0. Without a
        // number there is no record to ask for, so a message offers the way to the village
        // instead.
        if (ex_pUserGameInfo->ui.gno >= 1) {
            setBusy(true);
            post(kInfoTag, GuildNetwork{}.getRequestGuildInfo(ex_pUserGameInfo->ui.gno));
        } else {
            // The close mark leaves the player on an empty hub.
            messages().show({.text = text("guildmainscene_000"), .button = text("guildmainscene_001")},
                            [this](Messages::Answer answer) {
                                if (answer == Messages::Answer::Confirmed) {
                                    openScene(scenes::Village{.fromScene = sceneNumber(Scene::GuildMain)});
                                }
                            });
        }
    }
    return true;
}

// The four buttons stand 74 apart, at x 404, 478, 552 and 626. The wave and the label of the medal
// button repeat its x, so all three must be moved together.
void GuildMainRootLayer::initTopButtons() {
    buttons_.add("Guild/guild_member_button.png", {.at = {404, 45}, .z = 3, .tag = kMemberTag}, [this] {
        if (takesInput()) {
            leaveTo(scenes::GuildMember{});
        }
    });
    buttons_.add("Guild/guild_meeting_button.png", {.at = {478, 45}, .z = 3, .tag = kBoardTag}, [this] {
        if (takesInput()) {
            leaveTo(scenes::GuildChatting{.from = 0});
        }
    });
    buttons_.add("Guild/guild_shop_button.png", {.at = {552, 45}, .z = 3, .tag = kShopTag}, [this] {
        if (takesInput()) {
            leaveTo(scenes::GuildShop{});
        }
    });
    buttons_.add("Guild/guild_medal_button.png", {.at = {626, 45}, .z = 3, .tag = kMedalTag},
                 [this] { medalButtonTouched(); });
    medalWave_ =
        addAnimation(kWaveAnimation, medalLoop_.get(), {.at = {626, 45}, .z = 2, .scale = 0.75f}, {.visible = false});
    medalLabel_ = addLabel("", {.at = {626, 95}, .size = 14, .z = 3});
}

void GuildMainRootLayer::initBattleButtons() {
    buttons_.add("Guild/guild_combat_button.png", {.at = {747, 425}, .z = 3, .tag = kWarTag},
                 [this] { warButtonTouched(); });
    warWave_ = addAnimation(kWaveAnimation, warLoop_.get(), {.at = {747, 425}, .z = 2}, {.visible = false});
    // When the count runs out, the handler calls the same reset that started it, so the end of one
    // count sets up the next. The label gets a raw pointer to the handler, which is why the
    // handler is made first and kept in a member.
    warTimeUp_ = std::make_unique<TimeUpHandler>([this] { resetLabelGuildCombatRechangeTime(); });
    warTime_ = XBaseTimeLabel::create(warTimeUp_.get(), {747, 365}, 0, 0, XBaseTimeLabel::kCountDown,
                                      XBaseTimeLabel::kHourMinSec);
    if (warTime_) {
        warTime_->setTimeLabelFontSize(14);
        addChild(warTime_, 4);
    }
    addLoopingAnimation(kRaidAnimation, kRaidSection, {.at = {94, 392}, .z = 2});
    // This press calls openScene directly, so unlike leaveTo it pushes no return to the hub.
    buttons_.add("Guild/guild_raid_button.png", {.at = {94, 382}, .z = 3, .tag = kRaidTag, .sound = ""}, [this] {
        if (takesInput()) {
            openScene(scenes::GuildBossRaid{.fromScene = 0});
        }
    });
    buttons_.add("Guild/guild_scramblewar_button.png", {.at = {647, 425}, .z = 3, .tag = kScrambleTag, .sound = ""},
                 [this] {
                     if (takesInput()) {
                         showNotice("guildmainscene_009");
                     }
                 });
}

// The three gates share one handler, which tells them apart by tag. Gate i carries kFirstGateTag +
// i: the second gate has tag 9 + 1 = 10, and gateTouched turns 10 back into index 1. The tags must
// therefore stay consecutive.
void GuildMainRootLayer::initGates() {
    struct Gate {
        const char* image;
        eng::Vec2 at;
    };
    constexpr Gate kGates[] = {{"Guild/guild_gate_1.png", {312, 337}},
                               {"Guild/guild_gate_2.png", {514, 310}},
                               {"Guild/guild_gate_3.png", {306, 206}}};
    for (int i = 0; i < 3; ++i) {
        buttons_.add(kGates[i].image, {.at = kGates[i].at, .z = 2, .tag = kFirstGateTag + i, .sound = ""},
                     [this](int tag) { gateTouched(tag); });
    }
}

void GuildMainRootLayer::refresh() {
    resetLabelGuildCombatRechangeTime();
    refreshTopButtonSet();
    if (info_) {
        info_->refreshGuildInfo(*ex_pGuildInfoData);
    }
}

// Works everything out anew from the clock instead of adjusting the running count, so it can be
// called at any time: by refresh, by the time-up handler and on the return to the foreground.
void GuildMainRootLayer::resetLabelGuildCombatRechangeTime() {
    if (!warTime_) {
        return;
    }
    const int64_t now = time_error_adjustment();
    const SettingTemplate& s = setting();
    // Before the opening time the count is stopped, so the opening shows at the next refresh or
    // return to the foreground.
    if (now < s.guildwarcontentopentime) {
        warTime_->stopTimeUpdate();
        warTime_->timeLabelVisible(false);
        warWave_->pause();
        warWave_->setVisible(false);
        return;
    }
    const std::optional<rules::GuildWarWindow> window = rules::guildWarWindow(
        now, s.timezoneoffsetsecs,
        {.firstStart = s.guildwar1starttime, .secondStart = s.guildwar2starttime, .period = s.guildperiodsecs});
    // Without a window the state keeps its last value.
    if (window) {
        warState_ = window->running ? 0 : 1;
    }
    const int64_t remaining = window ? window->remaining : 0;
    // The label is given the full remainder at once and the count restarts one second lower: with
    // 90 seconds left, 90 is written and 89 is handed to the count.
    warTime_->setTimeString(getStrHourMinSec(static_cast<int>(remaining)));
    // The count-down runs while the label is hidden too, so that the state changes on time.
    warTime_->restartTimeUpdate(static_cast<float>(remaining - 1), 0);
    warTime_->timeLabelVisible(warState_ == 0);
    // An earlier reset may have paused the wave, so it is resumed before it is played.
    if (warState_ == 0) {
        warWave_->setVisible(true);
        warWave_->resume();
        warWave_->play(kWaveSection);
    } else {
        warWave_->pause();
        warWave_->setVisible(false);
    }
}

// Shows either the wave with the ready text, when the user record allows a share now, or the time
// left until the next one. The early return keeps the second part from hiding the wave again.
void GuildMainRootLayer::refreshTopButtonSet() {
    const int64_t now = time_error_adjustment();
    const xUserInfo& user = ex_pUserGameInfo->ui;
    const xGuildInfoData& guild = *ex_pGuildInfoData;
    if (user.getIsMedalShareEnable(now)) {
        medalWave_->setVisible(true);
        medalWave_->resume();
        medalWave_->play(kWaveSection);
        medalLabel_->setString(text("guildmainscene_007"));
        return;
    }
    medalWave_->pause();
    medalWave_->setVisible(false);
    // Calendar days are compared, not times: a share counts as taken when the user's gmdst falls
    // on the same day as the guild's dst.
    const bool taken = getDayByTimeStamp(user.gmdst) == getDayByTimeStamp(guild.dst);
    // The next share lies a full term after dst if this one was taken or det has passed; otherwise
    // it is dst itself. With a term of 7 days the first case adds 7 * 86400 = 604800 seconds. The
    // sum is done in 64 bits so that it cannot overflow 32.
    const int64_t next = taken || guild.det < now
                             ? int64_t{guild.dst} + int64_t{setting().medaldistributiontermday} * kSecondsPerDay
                             : int64_t{guild.dst};
    const int64_t secs = next - now;
    // Whole hours are shown from 3600 seconds up and whole minutes below that, both rounded down:
    // 7300 seconds give 2 hours, 3599 give 59 minutes. Once the time is reached the label is
    // emptied.
    if (secs >= 3600) {
        medalLabel_->setString(support::formatText(text("guildmainscene_002"), static_cast<int32_t>(secs / 3600)));
    } else if (secs >= 1) {
        medalLabel_->setString(support::formatText(text("guildmainscene_003"), static_cast<int32_t>(secs / 60)));
    } else {
        medalLabel_->setString("");
    }
}

void GuildMainRootLayer::warButtonTouched() {
    if (!takesInput()) {
        return;
    }
    // The opening time is tested first, so a small guild gets the size notice only after guild war
    // has opened. The bound is exclusive: 6 members enter, 5 do not.
    if (time_error_adjustment() < setting().guildwarcontentopentime) {
        showNotice("guildmainscene_004");
    } else if (ex_pGuildInfoData->ms > kWarMinMembersExclusive) {
        leaveTo(scenes::GuildWar{.fromScene = sceneNumber(Scene::GuildMain), .fromDoor = false});
    } else {
        showNotice("guildmainscene_008");
    }
}

void GuildMainRootLayer::medalButtonTouched() {
    if (takesInput()) {
        medalShare_->createPopMedalShare();
    }
}

// Any result closes the window; kShare posts the reward request before that, and applyReward
// handles its reply.
void GuildMainRootLayer::medalShareButtonTouched(const PopupResult& result) {
    if (result.code == MedalSharePopup::kShare) {
        setBusy(true);
        post(kRewardTag, GuildNetwork{}.getRequestRemuneration());
    }
    medalShare_->close();
}

bool GuildMainRootLayer::windowOpen() const {
    return medalShare_->isOpen() || keeperInfo_->isOpen() || combatInfo_->isOpen() || combatLog_ != nullptr;
}

// Moving the reference out empties combatLog_ first, so windowOpen already counts the log as
// closed, while the local reference keeps the popup alive until removeFromParent has returned.
void GuildMainRootLayer::guildCombatLogPopupTouched(eng::Node* /*sender*/, int /*tag*/) {
    if (combatLog_) {
        const eng::RefPtr<GuildCombatLogPopup> closing = std::move(combatLog_);
        closing->removeFromParent();
    }
}

// The request names no gate, so the index is kept in gate_ and read again when the reply opens the
// keeper window. It is set only after takesInput has passed.
void GuildMainRootLayer::gateTouched(int tag) {
    if (!takesInput()) {
        return;
    }
    gate_ = tag - kFirstGateTag;
    setBusy(true);
    post(kKeeperTag, CombatNetwork{}.getRequestGuildKepperData());
}

// Touches of the info panel arrive here through the delegate. Only the war log's tag is served,
// and the sound waits until the press is accepted.
void GuildMainRootLayer::guildInfoLayerTouched(eng::Node* /*sender*/, int tag) {
    if (tag != GuildInfoLayer::kWarLogTag || !takesInput()) {
        return;
    }
    setPlayEffect("basic_button", false);
    setBusy(true);
    post(kWarLogTag, CombatNetwork{}.getRequestGuildWarLogData());
}

void GuildMainRootLayer::showNotice(const char* key) {
    messages().show({.text = text(key), .button = text("common_000")});
}

// `need` is the full price, not the shortfall: with 50 needed and 20 rubies held, the prompt is
// given 30.
void GuildMainRootLayer::showRubyLackCutInPopup(int need) {
    prompts::showShortage(*this, {rules::Currency::Ruby, need - ex_pUserGameInfo->ui.rb});
}

// The tag of the request picks the branch. Answers are processed before anything reads them, since
// refresh draws from the shared guild record. The reward and keeper branches keep a named network
// object because their result is fetched from the same instance that processed the answer.
void GuildMainRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        const std::string& tag = ok.request().tag;
        setBusy(false);
        if (tag == kInfoTag) {
            GuildNetwork{}.resposeDataPacketProcess(ok.json());
            refresh();
        } else if (tag == kRewardTag) {
            GuildNetwork network;
            network.resposeDataPacketProcess(ok.json());
            const auto reward = network.getRemuneration();
            applyReward(reward ? *reward : GuildRemunerationData{});
        } else if (tag == kWarLogTag) {
            CombatNetwork{}.resposeDataPacketProcess(ok.json());
            combatLog_ = GuildCombatLogPopup::create(this);
            addChild(combatLog_, 100);
        } else if (tag == kKeeperTag) {
            CombatNetwork network;
            network.resposeDataPacketProcess(ok.json());
            if (const std::unique_ptr<GuildKeeperData> keepers = network.getGuildKeeper()) {
                keeperInfo_->createPopGuildKeeperInfo(gate_, *keepers);
            }
        }
    });
}

// A done share updates both records and names the medals; a refused one only shows a notice; any
// other result restarts the client once its message is answered. A share time of 0 counts as not
// given and is replaced by the current time. The refresh at the end serves all three, so the wave
// and the medal label follow the changed records.
void GuildMainRootLayer::applyReward(const GuildRemunerationData& reward) {
    const int32_t result = reward.m_nResult;
    const int32_t medals = reward.m_nMedal;
    if (result == protocol::kGuildResultDone) {
        // The share's time is the server's, so that both copies close the window on the same day.
        const int64_t sharedAt = reward.m_nShareTime != 0 ? reward.m_nShareTime : time_error_adjustment();
        rules::applyMedalShare(ex_pUserGameInfo->ui, *ex_pGuildInfoData, medals, sharedAt);
        messages().show(
            {.text = support::formatText(text("guildmainscene_005"), medals), .button = text("common_000")});
    } else if (result == protocol::kGuildResultRefused) {
        showNotice("guildmainscene_006");
    } else {
        messages().show(
            {.text = localText("xbasenetwork_004"), .button = text("common_000")}, [this](Messages::Answer) {
                restartClient(*XBaseHttpClientFile::sharedHttpClientFile(), AnswerPolicy::Restart::UpdateGate);
            });
    }
    refresh();
}

// The count cannot be relied on to have kept pace in the background, so it is set again from the
// clock.
void GuildMainRootLayer::onEnterForeground() {
    resetLabelGuildCombatRechangeTime();
}

// The tutorial is told first, because the base class may leave the scene.
void GuildMainRootLayer::closeButtonTouched(int tag) {
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    XBaseLayer::closeButtonTouched(tag);
}
