// The desktop's sound output through SDL_mixer. With no sound device it opens nothing and every call is
// silent, so the game runs the same.
#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class SdlAudio final : public eng::AudioBackend {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return open_; }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    unsigned playEffect(const std::string& file, bool loop, float volume) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;

  private:
    Mix_Chunk* effect(const std::string& file);
    void freeMusic();

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::map<std::string, Mix_Chunk*> effects_;
    // Channel → the id of the effect that plays on it, so that a stale id stops nothing.
    std::map<int, unsigned> channels_;
    unsigned nextId_ = 1;
};
