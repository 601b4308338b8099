// Background music and sound effects. The engine keeps what the game asked for (the track, the volumes, the
// pause); a backend that the host installs makes the sound. Without a backend, or with no sound device,
// everything plays silently. Paths are asset paths, found through the engine's search paths.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {

// What a host's sound output does. Paths reach it resolved to files.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Returns an id for stopping it later; 0 when nothing plays.
    virtual unsigned playEffect(const std::string& file, bool loop, float volume) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAll() = 0;  // music and effects, while the application is in the background
    virtual void resumeAll() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
};

class AudioEngine {
  public:
    static AudioEngine& instance();

    // Installs the host's output; nullptr goes back to silence. The engine does not own it.
    void setBackend(AudioBackend* backend);
    // Turns asset paths into files; by default the path is used as it is.
    void setPathResolver(std::string (*resolver)(std::string_view path));

    void playBackgroundMusic(std::string_view path, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float backgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    unsigned playEffect(std::string_view path, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    float effectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    void preloadEffect(std::string_view path);
    void unloadEffect(std::string_view path);

    // The application went to the background and came back: everything pauses and resumes together.
    void pauseAll();
    void resumeAll();

  private:
    AudioEngine();
    std::string resolve(std::string_view path) const;

    AudioBackend* backend_;
    std::string (*resolver_)(std::string_view) = nullptr;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace eng
