// The six-soul summon: a held status with luck and a count-down and two kinds lit; the shortage of stones and
// the special summon's question; a summon's success and failure with their answers handed over; and the make
// popup with everything held, with nothing of the kind, and once the make is done.
#include "Tour.h"
#include "building/soulshop/SixDegreeSummonSoulRootLayer.h"
#include "building/soulshop/SixSoulAbsorberPopup.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "network/ServerClock.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"

namespace {

constexpr const char* kStatus =
    R"({"mac90049":1,"mac90050":0,"mac90051":0,"mac90052":0,"mac90053":0,"mac90054":2,"mac90055":0,"mac90056":0,)";

// A status held, with 45 of 100 luck lapsing in two hours; the player's stones, rubies and unworn souls.
void holdStatus(int32_t soulStones, bool recipeSouls) {
    x6SummonSoulStatus& status = *ex_p6SummonSoulStatus;
    status = {.lucky = 45,
              .maxlucky = 100,
              .nssc = 30,
              .nrb = 100,
              .srt = static_cast<int32_t>(time_error_adjustment() + 7200)};
    status.mac[0] = 1;
    status.mac[5] = 2;
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.ssc = soulStones;
    player.ui.rb = 320;
    if (recipeSouls) {
        player.ownItems.push_back({.on = 90033000, .in = 90033, .cnt = 1, .de = 4, .xp = 120});
        player.ownItems.push_back({.on = 90033001, .in = 90033, .cnt = 1, .de = 4, .xp = 0});
        player.ownItems.push_back({.on = 90044000, .in = 90044, .cnt = 1, .de = 5, .xp = 300});
        for (const int32_t on : {90033000, 90033001, 90044000}) {
            player.slotDisks.push_back({.on = on, .cnt = 1});
        }
        player.ownItemsChanged();
    }
}

SixDegreeSummonSoulRootLayer* openSixSoul(pictures::Stage& stage, int32_t soulStones, bool recipeSouls) {
    holdStatus(soulStones, recipeSouls);
    eng::Director::instance().replaceScene(scenes::build(scenes::SixDegreeSummonSoul{}));
    stage.run(0.5);
    return runningRootLayer<SixDegreeSummonSoulRootLayer>();
}

tour::Row sixSoulRow(const char* name, int32_t soulStones, bool recipeSouls,
                     std::function<void(SixDegreeSummonSoulRootLayer&)> then = {}, double after = 0.3) {
    return {name,
            [=](pictures::Stage& stage) {
                if (SixDegreeSummonSoulRootLayer* six = openSixSoul(stage, soulStones, recipeSouls); six && then) {
                    then(*six);
                    stage.run(after);
                }
            },
            Scene::SixDegreeSummonSoul};
}

// Sends with the request queue held, then hands the screen the answer `rd` of the command and lets go.
void answerHanded(pictures::Stage& stage, SixDegreeSummonSoulRootLayer& six, const std::function<void()>& send,
                  const char* tag, int command, const std::string& rd) {
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    client.setHeld(true);
    send();
    stage.run(0.3);
    HttpResponsePacket answer = testing_support::handedAnswer(tag, command, rd);
    six.onHttpRequestCompleted(&client, &answer);
    client.releaseAllRequestQueue();
    client.setHeld(false);
}

// A normal summon whose answer is handed over: a core of `drawn` (0 a failure that raises luck to 60), seen once
// the success's light has gone or while the failure shows.
tour::Row summonRow(const char* name, int32_t drawn) {
    return {name,
            [drawn](pictures::Stage& stage) {
                SixDegreeSummonSoulRootLayer* six = openSixSoul(stage, 80, false);
                if (six == nullptr) {
                    return;
                }
                answerHanded(
                    stage, *six, [six] { six->normalSummonTouched(SixDegreeSummonSoulRootLayer::kNormalSummonTag); },
                    SixDegreeSummonSoulRootLayer::kSummonRequestTag, 4028,
                    R"({"in":)" + std::to_string(drawn) + R"(,"scenedata":)" + kStatus + R"("lucky":)" +
                        (drawn != 0 ? "0" : "60") + R"(,"nssc":30,"nrb":100,"srt":0}})");
                stage.run(drawn != 0 ? 2.8 : 2.0);
            },
            Scene::SixDegreeSummonSoul};
}

// The make sent with everything held and its answer handed over: the centre's light and the done button.
tour::Row madeRow(const char* name) {
    return {name,
            [](pictures::Stage& stage) {
                SixDegreeSummonSoulRootLayer* six = openSixSoul(stage, 80, true);
                if (six == nullptr) {
                    return;
                }
                six->kindTouched(90049);
                SixSoulAbsorberPopup* popup = six->makePopup();
                if (popup == nullptr) {
                    return;
                }
                answerHanded(
                    stage, *six, [popup] { popup->makeButtonTouched(SixSoulAbsorberPopup::kMakeTag); },
                    SixDegreeSummonSoulRootLayer::kMakeRequestTag, 4029,
                    std::string(R"({"oi":{"on":90049000,"in":90049,"cnt":1,"de":6,"xp":870},"sd":[90033000,)") +
                        R"(90049000],"scenedata":)" + kStatus + R"("lucky":45,"nssc":30,"nrb":100,"srt":0}})");
                stage.run(1.5);
            },
            Scene::SixDegreeSummonSoul};
}

const tour::Rows sixSoulRows({
    sixSoulRow("six_soul_summon", 80, false),
    sixSoulRow("six_soul_summon_stones_short", 12, false,
               [](SixDegreeSummonSoulRootLayer& six) {
                   six.normalSummonTouched(SixDegreeSummonSoulRootLayer::kNormalSummonTag);
               }),
    sixSoulRow("six_soul_summon_special", 80, false,
               [](SixDegreeSummonSoulRootLayer& six) {
                   six.specialSummonTouched(SixDegreeSummonSoulRootLayer::kSpecialSummonTag);
               }),
    summonRow("six_soul_summon_success", 90054),
    summonRow("six_soul_summon_failure", 0),
    sixSoulRow("six_soul_make", 80, true, [](SixDegreeSummonSoulRootLayer& six) { six.kindTouched(90049); }),
    sixSoulRow("six_soul_make_missing", 80, false, [](SixDegreeSummonSoulRootLayer& six) { six.kindTouched(90052); }),
    sixSoulRow("six_soul_make_core", 80, true,
               [](SixDegreeSummonSoulRootLayer& six) {
                   six.kindTouched(90049);
                   if (SixSoulAbsorberPopup* popup = six.makePopup()) {
                       popup->pictureTouched(SixSoulAbsorberPopup::kSecondSoulTag);
                   }
               }),
    madeRow("six_soul_make_done"),
});

}  // namespace
