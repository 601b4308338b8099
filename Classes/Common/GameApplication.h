// The application object: the launch (screen metrics, search path, sound settings, the process-wide
// records, the packed language file, the first scene), the background and the foreground, and the two
// one-shot timers of the player state, the daily reset and the end of the kingdom potion. It also takes
// the answers of actions that screens applied before sending and hands them to the running screen.
#pragma once

#include <string>

#include "engine/Application.h"

class XBaseHttpClientFile;
struct HttpResponsePacket;

class GameApplication : public eng::Application {
  public:
    // The application's files directory on the phone; the host's writable directory takes its place.
    static constexpr const char* kAndroidFilePath = "/data/data/com.quenfield.SolvaneSagaCH/";

    GameApplication();
    ~GameApplication() override;
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // The running application, or null before it is made.
    static GameApplication* shared();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The answer callback of applied actions: forwards to the running root layer (nothing for no answer).
    static void onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response);

    // Arms the daily reset at the player record's "nsrt" on the server clock; a time already past runs it
    // on the next frame.
    void registerResetTime();
    // Arms the end of the kingdom potion at "kprt", unless less than a second remains.
    void registerKingdomPotionResetTime();
    bool isResetTimeArmed() const;
    bool isKingdomPotionTimeArmed() const;

  private:
    void resetTimeEnd();
    void resetKingdomPotionTimeEnd();
};

// The packed language file for a device language ("ko", "ja", "zh"; any other is English).
std::string localLanguageFile(const std::string& language);
