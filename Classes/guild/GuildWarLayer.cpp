/*
 * Runs the guild war screen around one status request. Opening the scene asks for the status, and
 * so does touching a gate; the request's tag tells the two apart when the answer arrives. While an
 * answer is awaited, ready_ is false and keeps the screen's input gate closed. applyStatus then
 * stores the end time, the defenders and the attacks left, redraws the castle, and for a touched
 * gate opens the attack popup from those stored values.
 */
#include "guild/GuildWarLayer.h"

#include <ctime>

#include "Common/AnswerForms.h"
#include "Common/Builders.h"
#include "Common/ClockUtil.h"
#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "Common/TextUtil.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "guild/GuildWarAttackPopup.h"
#include "network/ServerClock.h"
#include "network/commands/CombatNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kGold{240, 200, 0};
constexpr double kApplyDelay = 0.5;
constexpr int kGates = 3;
constexpr int kDefenders = 9;

const SettingTemplate& setting() {
    return ex_pTemplateData->setting();
}

}  // namespace

// Turns a window's start, in seconds of the day, into the hour shown to the player. The zone
// offset is taken off to get a plain timestamp, and localtime_r then reads it in the device's own
// zone, so two players in different zones can see different hours for the same war.
int32_t guildWarWindowHour(int64_t now, int32_t start, int64_t zoneOffset) {
    const auto at = static_cast<std::time_t>(getDayByTimeStamp(now) + start - zoneOffset);
    std::tm local{};
    localtime_r(&at, &local);
    return local.tm_hour;
}

// Tells which of the two daily windows starts next, and expects firstStart to be the earlier one.
// With starts at 43200 (12:00) and 72000 (20:00), 10:00 gives 1, 15:00 gives 2, and 21:00 gives 1
// again, meaning tomorrow's first window. A time exactly on the first start still gives 1, and one
// exactly on the second start already gives 1.
int32_t guildWarNextWindow(int64_t now, int32_t firstStart, int32_t secondStart) {
    const std::tm zone = tmTimeServerTimeAdjustment(now);
    const int32_t s = zone.tm_hour * 3600 + zone.tm_min * 60 + zone.tm_sec;
    return (s >= 0 && s <= firstStart) || (s >= secondStart && s <= 86400) ? 1 : 2;
}

eng::RefPtr<eng::Scene> GuildWarLayer::scene(const scenes::GuildWar& args) {
    eng::RefPtr<GuildWarLayer> layer = eng::makeRef<GuildWarLayer>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

GuildWarLayer::GuildWarLayer() {
    // Three independent reasons close the input: an open message, an awaited status and an open
    // attack popup. Each is read from live state, so nothing has to be reopened by hand.
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Answer, [this] { return !ready_; });
    gates_.closeWhile(InputGate::Window, [this] { return attack_ != nullptr; });
}

GuildWarLayer::~GuildWarLayer() = default;

bool GuildWarLayer::initLoadData(const scenes::GuildWar& args) {
    if (!XBaseLayer::init(Scene::GuildWar)) {
        return false;
    }
    // An error that meets the screen's own message waits for the player to close it.
    AnswerPolicy policy = ladder::formA();
    policy.meeting = AnswerPolicy::Meeting::Deferred;
    // Both requests read the same status, so an answer to either must carry the result key.
    policy.requiredKeys = {{kStatusTag, "result"}, {kDoorStatusTag, "result"}};
    answers().setPolicy(policy);
    // With the attack popup open, the back key closes that popup and counts as used; otherwise the
    // closer returns false to say it did nothing.
    addBackKeyCloser([this] {
        if (!attack_) {
            return false;
        }
        attack_->closeButtonTouched(-100);
        return true;
    });
    // Remembers an arrival from the door, for the message after the first status. The refresh
    // button opens the scene anew with fromDoor false, so that message does not come back.
    alreadyTaken_ = args.fromDoor;
    addSprite("Guild/guild_boss_raid_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addHelpButton({.at = {712, 33}, .z = 5, .tag = kHelpTag});
    addCloseButton({.at = {768, 33}, .z = 5, .tag = kCloseTag});
    mark_ = addSprite("Guild/guild_mark_1.png", {.at = {56, 60}, .z = 2});
    nodes::show(mark_, false);
    // As the hub's name plate, at nine tenths of its size so that it stays inside the screen.
    addSprite("Common/popup_input_window.png", {.at = {56, 112}, .z = 2, .scale = 0.9f});
    enemyName_ = addLabel("", {.at = {56, 112}, .size = 14, .box = {110, 20}, .z = 3});
    headline_ = addLabel("", {.at = {405, 78}, .size = 16, .box = {420, 40}, .z = 3});
    timePanel_ = addSprite("Common/popup_input_window2.png", {.at = {405, 36}, .z = 2});
    nodes::show(timePanel_, false);
    time_ = XBaseTimeLabel::create(this, {405, 36}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kMinSec);
    if (time_) {
        time_->setTimeLabelFontSize(17);
        time_->setTimeLabelColor(kGold);
        // The clock stands still until a status brings the end of the war.
        time_->stopTimeUpdate();
        addChild(time_, 3);
    }
    // Refreshing does not ask again in place: it opens the whole scene anew, which sends a new
    // status request. The button stays hidden until a status shows a running war.
    if (ButtonSet::Button* refresh = buttons_.add(
            "Airships/plunder_refresh_button.png", {.at = {472, 34}, .z = 4, .tag = kRefreshTag, .scale = 0.8f},
            [this] { openScene(scenes::GuildWar{.fromScene = 0, .fromDoor = false}, 0); })) {
        refresh->setVisible(false);
    }
    buttons_.add("Guild/guild_meeting_button.png", {.at = {743, 423}, .z = 4, .tag = kChatTag}, [this] {
        // The record of this screen is pushed before the chat opens, so that the chat has a way
        // back here.
        XBaseSceneManager::create()->stackPush(
            scenes::stackRecord(scenes::GuildWar{.fromScene = -1, .fromDoor = false}));
        openScene(scenes::GuildChatting{.from = sceneNumber(Scene::GuildWar)});
    });
    addSprite("Common/popup_input_window2.png", {.at = {79, 341}, .z = 2});
    addLabel(text("guildwar_001"), {.at = {79, 341}, .size = 16, .z = 3});
    for (int line = 0; line < kLogLines; ++line) {
        log_[static_cast<size_t>(line)] = addLabel("", {.at = {18, 360 + 20.0f * static_cast<float>(line)},
                                                        .size = 14,
                                                        .anchor = ui::kTopLeft,
                                                        .box = {240, 20},
                                                        .align = eng::TextAlignment::Left,
                                                        .color = kGold,
                                                        .z = 3});
    }
    addSprite("Guild/guild_castle.png", {.at = {411, 288}, .z = 1});
    buildGates();
    requestStatus(kStatusTag);
    return true;
}

// The order of the places is the gate index used throughout, in the status data, the stored
// defenders and the button tags. Each conquered marker starts hidden, since nothing is known about
// the gates yet.
void GuildWarLayer::buildGates() {
    struct GatePlace {
        const char* image;
        eng::Vec2 at;
        eng::Vec2 marker;
    };
    constexpr GatePlace kPlaces[kGates] = {{"Guild/guild_gate_1.png", {324, 350}, {316, 388}},
                                           {"Guild/guild_gate_2.png", {526, 326}, {522, 369}},
                                           {"Guild/guild_gate_3.png", {317, 219}, {318, 255}}};
    for (int gate = 0; gate < kGates; ++gate) {
        const GatePlace& place = kPlaces[gate];
        buttons_.add(place.image, {.at = place.at, .z = 4, .tag = kFirstGateTag + gate},
                     [this](int tag) { gateTouched(tag - kFirstGateTag); });
        eng::Sprite* marker = addSprite("Airships/plunder_convoy_time_bg.png", {.at = place.marker, .z = 5});
        conqueredLabels_[static_cast<size_t>(gate)] =
            addLabel(text("guildwar_005"), {.at = place.marker, .size = 16, .color = kGold, .z = 6});
        conquered_[static_cast<size_t>(gate)] = marker;
        showConquered(gate, false);
    }
}

void GuildWarLayer::showConquered(int gate, bool shown) {
    nodes::show(conquered_[static_cast<size_t>(gate)], shown);
    nodes::show(conqueredLabels_[static_cast<size_t>(gate)], shown);
}

// Closes the input before posting. It opens again half a second after the answer, in applyStatus
// or in the failure path of onHttpRequestCompleted.
void GuildWarLayer::requestStatus(const char* tag) {
    ready_ = false;
    setBusy(true);
    post(tag, CombatNetwork{}.getRequestGuildWarStatusData());
}

void GuildWarLayer::gateTouched(int gate) {
    if (!IsTouchEnable()) {
        return;
    }
    // The touched gate is only remembered here. The popup opens when the new status arrives, so it
    // shows current strengths and attacks left rather than those drawn on the screen.
    gate_ = gate;
    requestStatus(kDoorStatusTag);
}

void GuildWarLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        CombatNetwork network;
        network.resposeDataPacketProcess(ok.json());
        std::shared_ptr<GuildWarStatusData> status = network.getGuildWarStatus();
        const bool forAttack = ok.request().tag == kDoorStatusTag;
        // The status is captured as a shared pointer because the network object that read it is
        // gone before the delayed call runs. The request tag is likewise read now and kept as a
        // flag.
        scheduleOnce(
            "war.status",
            [this, status, forAttack](float) {
                if (status) {
                    applyStatus(*status, forAttack);
                }
            },
            kApplyDelay);
    });
    // A success opens the input in applyStatus, and an ignored or resent answer does not end the
    // wait. Any other outcome has to release the screen here, or it would stay locked.
    if (outcome != AnswerOutcome::Succeeded && outcome != AnswerOutcome::Ignored && outcome != AnswerOutcome::Resent) {
        scheduleOnce(
            "war.failed",
            [this](float) {
                ready_ = true;
                setBusy(false);
            },
            kApplyDelay);
    }
}

void GuildWarLayer::applyStatus(const GuildWarStatusData& status, bool forAttack) {
    const SettingTemplate& s = setting();
    const int64_t now = time_error_adjustment();
    const int32_t hour1 = guildWarWindowHour(now, s.guildwar1starttime, s.timezoneoffsetsecs);
    const int32_t hour2 = guildWarWindowHour(now, s.guildwar2starttime, s.timezoneoffsetsecs);
    // Released before the result is looked at, so the early returns below also leave the screen
    // usable.
    ready_ = true;
    setBusy(false);
    if (status.m_nResult == 2) {
        showNoWar(text("guildwar_009"));
        return;
    }
    if (status.m_nResult == 3) {
        showNoWar(support::formatText(text("guildwar_010"), hour1, hour2));
        return;
    }
    if (status.m_nResult != kGuildWarOn) {
        // A status without war data shows the screen as it waits for one.
        return;
    }
    if (mark_) {
        // The new sprite is created before the old one is removed: if the image cannot be made,
        // mark_ still points at a living node.
        if (eng::Sprite* mark = addSprite(support::formatText("Guild/guild_mark_%d.png", status.m_nTargetGuildIcon),
                                          {.at = {56, 60}, .z = 2})) {
            mark_->removeFromParent();
            mark_ = mark;
        }
    }
    enemyName_->setString(status.m_strTargetGuildName);
    headline_->setString(support::formatText(text("guildwar_000"), status.getWinReward()));
    for (int line = 0; line < kLogLines; ++line) {
        // Lines beyond the end of the log are blanked, so no text of an earlier status stays.
        log_[static_cast<size_t>(line)]->setString(
            static_cast<size_t>(line) < status.m_arrLog.size() ? status.m_arrLog[static_cast<size_t>(line)] : "");
    }
    gwet_ = status.m_nWarEndTime;
    doors_ = {};
    int beaten = 0;
    for (int gate = 0; gate < kGates; ++gate) {
        const std::vector<GuildWarDoorData>& door = status.m_arrDoor[static_cast<size_t>(gate)];
        for (size_t place = 0; place < 3; ++place) {
            GuildWarDoorData defender = place < door.size() ? door[place] : GuildWarDoorData{};
            beaten += defender.m_nHpRate == 0 ? 1 : 0;
            // The nine defenders lie flat, three to a gate: place 1 of gate 2 is stored at 2 * 3 +
            // 1 = 7. A gate with fewer than three entries is filled up with default ones, which
            // are counted by the same rule.
            doors_[static_cast<size_t>(gate) * 3 + place] = std::move(defender);
        }
    }
    const int32_t nextHour = guildWarNextWindow(now, s.guildwar1starttime, s.guildwar2starttime) == 1 ? hour1 : hour2;
    const bool allBeaten = beaten == kDefenders;
    // The countdown needs at least one whole second left, and it also stops early once all nine
    // defenders are beaten.
    const bool running = int64_t{gwet_} - now >= 1;
    ButtonSet::Button* refresh = buttons_.find(kRefreshTag);
    if (running && !allBeaten) {
        nodes::show(timePanel_, true);
        nodes::show(refresh, true);
        if (time_) {
            time_->timeLabelVisible(true);
            // The text is set at once, so the label does not show its old value until the first
            // tick.
            time_->setTimeString(getStrMinSec(static_cast<int>(int64_t{gwet_} - now)));
            time_->restartTimeUpdate(static_cast<float>(int64_t{gwet_} - now), 0);
        }
    } else {
        nodes::show(timePanel_, false);
        nodes::show(refresh, false);
        if (time_) {
            time_->stopTimeUpdate();
            time_->timeLabelVisible(true);
            // The time label doubles as a result line: the reward text when the whole castle is
            // beaten, the plain end text when time ran out first.
            time_->setTimeString(
                allBeaten ? support::formatText(text("guildwar_006"), status.getWinReward(), status.m_nBlMedal)
                          : text("guildwar_007"));
        }
        // Replaces the win reward set above, as the next war's hour matters more now.
        headline_->setString(support::formatText(text("guildwar_008"), nextHour));
    }
    // Must be stored before the popup opens below, which reads its attacks left from here.
    rac_ = status.m_nRac;
    for (int gate = 0; gate < kGates; ++gate) {
        const size_t first = static_cast<size_t>(gate) * 3;
        const bool taken =
            doors_[first].m_nHpRate == 0 && doors_[first + 1].m_nHpRate == 0 && doors_[first + 2].m_nHpRate == 0;
        showConquered(gate, taken);
    }
    // An answer to a touched gate goes to the popup alone, even when the scene was entered from
    // the door.
    if (forAttack) {
        openAttackPopup();
    } else if (alreadyTaken_) {
        messages().show({.text = text("guildwar_003"), .button = text("common_000")});
    }
}

void GuildWarLayer::showNoWar(const std::string& message) {
    // The hub's record is still on the stack: the way out goes back through it.
    messages().show({.text = message, .button = text("common_000")}, [this](Messages::Answer) { sceneReplace(); });
}

// Copies the stored status into the popup's own Gate, so the popup does not depend on later
// changes to doors_.
void GuildWarLayer::openAttackPopup() {
    GuildWarAttackPopup::Gate gate{.gate = gate_, .attacksLeft = rac_, .warEnd = gwet_};
    for (size_t place = 0; place < 3; ++place) {
        const GuildWarDoorData& door = doors_[static_cast<size_t>(gate_) * 3 + place];
        gate.defenders[place] = {.heroNo = door.m_nMainHeroNo, .name = door.m_strNick, .strength = door.m_nHpRate};
    }
    // Setting attack_ also closes the screen's window gate for as long as the popup is held.
    attack_ = GuildWarAttackPopup::create(*this, &attackEvents_, gate);
    addChild(attack_, 101);
}

void GuildWarLayer::attackClosed() {
    if (attack_) {
        // The popup is moved into a local first: attack_ is given up before the removal, while the
        // local keeps the popup alive until removeFromParent has returned.
        const eng::RefPtr<GuildWarAttackPopup> closing = std::move(attack_);
        closing->removeFromParent();
    }
}

void GuildWarLayer::closeButtonTouched(int tag) {
    // The close button does nothing while the input is closed, for instance while a status is
    // awaited.
    if (IsTouchEnable()) {
        XBaseLayer::closeButtonTouched(tag);
    }
}
