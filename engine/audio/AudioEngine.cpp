#include "engine/audio/AudioEngine.h"

#include <algorithm>

namespace eng {
namespace {

class Silence final : public AudioBackend {
  public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    unsigned playEffect(const std::string&, bool, float) override { return 0; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
};

Silence g_silence;

}  // namespace

AudioEngine::AudioEngine() : backend_(&g_silence) {}

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::setBackend(AudioBackend* backend) {
    backend_->stopAllEffects();
    backend_->stopMusic();
    backend_ = backend ? backend : &g_silence;
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setPathResolver(std::string (*resolver)(std::string_view path)) {
    resolver_ = resolver;
}

std::string AudioEngine::resolve(std::string_view path) const {
    return resolver_ ? resolver_(path) : std::string(path);
}

void AudioEngine::playBackgroundMusic(std::string_view path, bool loop) {
    backend_->playMusic(resolve(path), loop);
}

void AudioEngine::stopBackgroundMusic() {
    backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    backend_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(std::string_view path, bool loop) {
    return backend_->playEffect(resolve(path), loop, effectsVolume_);
}

void AudioEngine::stopEffect(unsigned id) {
    if (id != 0) {
        backend_->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioEngine::preloadEffect(std::string_view path) {
    backend_->preloadEffect(resolve(path));
}

void AudioEngine::unloadEffect(std::string_view path) {
    backend_->unloadEffect(resolve(path));
}

void AudioEngine::pauseAll() {
    backend_->pauseAll();
}

void AudioEngine::resumeAll() {
    backend_->resumeAll();
}

}  // namespace eng
