/*
 * Starts the game, carries it through background and foreground, and runs two one-shot timers on
 * the engine's scheduler. The launch prepares paths, metrics, settings, records and language
 * before it builds the first scene, which may already use them. The timers take their end times
 * from the global player record and the present from time_error_adjustment(), and both are keyed
 * to this object. What concerns a screen goes through onRunningRootLayer(), which drops the event
 * when no XBaseLayer is the running root.
 */
#include "Common/GameApplication.h"

#include <algorithm>
#include <memory>

#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseLayer.h"
#include "Common/scenes/SceneTable.h"
#include "Common/scenes/StartupArgs.h"
#include "Common/widgets/AppRequests.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "data/text/LanguageXmlParsers.h"
#include "data/text/TextDictionary.h"
#include "engine/AtomicFile.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "network/ServerClock.h"
#include "support/JavaBridge.h"
#include "support/RunningRootLayer.h"

namespace {

constexpr std::string_view kResetTimer = "resetTimeEnd";
constexpr std::string_view kKingdomPotionTimer = "resetKingdomPotionTimeEnd";

GameApplication* g_application = nullptr;

eng::Scheduler& scheduler() {
    return eng::Director::instance().scheduler();
}

template <typename Call>
void onRunningRootLayer(Call&& call) {
    if (XBaseLayer* layer = runningRootLayer<XBaseLayer>()) {
        call(*layer);
    }
}

// The files directory: the host's, else the phone's own path.
std::string filesDirectory() {
    // An empty path from FileUtils falls back to the platform's directory, and then to the fixed
    // constant when there is no platform or it names none.
    std::string path = eng::FileUtils::shared().writablePath();
    if (path.empty() && eng::platform()) {
        path = eng::platform()->writableDirectory();
    }
    return path.empty() ? GameApplication::kAndroidFilePath : path;
}

// Puts every process-wide record back to its start: no player yet, an empty template store, empty
// dictionaries and result records.
void allocateRecords() {
    *ex_pUserGameInfo = xUserGameInfo{};
    // -1 stands for no player; applicationWillEnterForeground() re-arms the daily reset only for
    // another value.
    ex_pUserGameInfo->uno = -1;
    // Owns the store behind the global pointer until the process ends; a second launch points at
    // the same object again.
    static std::unique_ptr<xTemplateData> store;
    if (!store) {
        store = std::make_unique<xTemplateData>();
    }
    // Pointed at again on every launch: whatever took its place since (a test's own store) is not ours.
    ex_pTemplateData = store.get();
    resetSessionRecords();
    ex_pLanguageDic->clear();
    ex_pLocalLanguageDic->clear();
}

void loadLocalLanguage() {
    const std::string language = eng::platform() ? eng::platform()->language() : "en";
    const std::string path = eng::FileUtils::shared().fullPathFor(localLanguageFile(language));
    if (path.empty()) {
        // Start-up goes on; the texts read empty.
        return;
    }
    LocalLangXmlParser parser(*ex_pLocalLanguageDic);
    parser.isXMLParsing(path, false);
}

}  // namespace

std::string localLanguageFile(const std::string& language) {
    if (language == "ko") {
        return "Language/ko.xml";
    }
    if (language == "ja") {
        return "Language/jp.xml";
    }
    if (language == "zh") {
        return "Language/ch.xml";
    }
    return "Language/en.xml";
}

GameApplication::GameApplication() {
    g_application = this;
}

GameApplication::~GameApplication() {
    // The timer callbacks capture this, so none may stay scheduled past the destructor.
    scheduler().unscheduleAll(this);
    // Another application object may have registered itself since; its pointer is then left alone.
    if (g_application == this) {
        g_application = nullptr;
    }
}

GameApplication* GameApplication::shared() {
    return g_application;
}

bool GameApplication::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    const std::string files = filesDirectory();
    eng::FileUtils::shared().setWritablePath(files);
    // A write that a kill cut short leaves its temporary behind; nothing reads those.
    eng::AtomicFile::removeLeftovers(files);

    // No design resolution: the window keeps its pixels and the screens scale through the metrics.
    const eng::Size window = director.windowSize();
    const int width = static_cast<int>(window.width);
    const int height = static_cast<int>(window.height);
    setScreenMetrics(width, height, width, height);
    director.setAnimationInterval(1.0 / 60);
    eng::FileUtils::shared().addSearchPath(files);

    eng::Settings& settings = eng::Settings::shared();
    ex_bMainSound = settings.getBool("bBgm", true);
    ex_bEffectSound = settings.getBool("bEffect", true);

    // Must come before loadLocalLanguage(), because it clears the dictionary that the language
    // file fills.
    allocateRecords();
    loadLocalLanguage();
    // Installed before the first scene is built, so that requests posted from there already reach
    // XBaseLayer::postOptimistic().
    setAppRequestPoster([](std::string_view tag, std::string body, HttpSettle settle) {
        XBaseLayer::postOptimistic(tag, body, std::move(settle));
    });

    director.runWithScene(scenes::build(scenes::Logo{}));
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    eng::removeUnusedDrawingData();
    eng::Director& director = eng::Director::instance();
    director.stopAnimation();
    director.pause();
    eng::AudioEngine::instance().pauseBackgroundMusic();
    // The layer is told last, when the director is already paused; on the way back it is told
    // after the director runs again.
    onRunningRootLayer([](XBaseLayer& layer) { layer.onEnterBackground(); });
}

void GameApplication::applicationWillEnterForeground() {
    if (ex_pUserGameInfo->uno != -1) {
        // The pause moved the device clock on; the timer follows the server clock again.
        scheduler().unschedule(this, kResetTimer);
        registerResetTime();
    }
    cancelXBaseLocalAlarm();
    eng::Director& director = eng::Director::instance();
    director.stopAnimation();
    director.resume();
    director.startAnimation();
    // Music paused on the way out stays paused while the sound setting is off.
    if (ex_bMainSound) {
        eng::AudioEngine::instance().resumeBackgroundMusic();
    }
    onRunningRootLayer([](XBaseLayer& layer) { layer.onEnterForeground(); });
}

void GameApplication::onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (!response) {
        return;
    }
    onRunningRootLayer([&](XBaseLayer& layer) { layer.onAppHttpRequestCompleted(sender, response); });
}

void GameApplication::registerResetTime() {
    // With nsrt at 1000, a clock of 940 gives a delay of 60 seconds; a clock of 1010 gives -10,
    // which is raised to 0.
    const double delay = std::max<std::int64_t>(0, ex_pUserGameInfo->ui.nsrt - time_error_adjustment());
    scheduler().scheduleOnce(
        this, std::string(kResetTimer), [this](float) { resetTimeEnd(); }, delay);
}

void GameApplication::registerKingdomPotionResetTime() {
    const std::int64_t remaining = ex_pUserGameInfo->ui.kprt - time_error_adjustment();
    // Unlike the daily reset, an end already reached schedules nothing, so the layer gets no call
    // for it. A timer armed earlier is left as it is.
    if (remaining < 1) {
        return;
    }
    scheduler().scheduleOnce(
        this, std::string(kKingdomPotionTimer), [this](float) { resetKingdomPotionTimeEnd(); },
        static_cast<double>(remaining));
}

bool GameApplication::isResetTimeArmed() const {
    return scheduler().isScheduled(this, kResetTimer);
}

bool GameApplication::isKingdomPotionTimeArmed() const {
    return scheduler().isScheduled(this, kKingdomPotionTimer);
}

void GameApplication::resetTimeEnd() {
    scheduler().unschedule(this, kResetTimer);
    // The record is reset before the layer hears of it, so the layer reads the values after the
    // reset. registerResetTime() comes last and reads nsrt as it stands by then; a value already
    // past arms the timer with no delay.
    ex_pUserGameInfo->applyDailyReset();
    onRunningRootLayer([](XBaseLayer& layer) { layer.resetTimeEnd(); });
    registerResetTime();
}

void GameApplication::resetKingdomPotionTimeEnd() {
    // This timer does not arm itself again; a new end time needs another call of
    // registerKingdomPotionResetTime().
    scheduler().unschedule(this, kKingdomPotionTimer);
    onRunningRootLayer([](XBaseLayer& layer) { layer.resetKingdomPotionTimeEnd(); });
}
