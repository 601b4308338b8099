/*
 * Hands music and effects to the audio engine when their setting is on, with the running track's
 * name kept as shared state.
 */
#include "Common/Sound.h"

#include "engine/audio/AudioEngine.h"

std::string soundPath(std::string_view name) {
    return "Sound/" + std::string(name) + ".mp3";
}

void setPlayBackgroundMusic(std::string_view name, bool loop) {
    if (!ex_bMainSound || name == ex_strPlayingBg) {
        return;
    }
    ex_strPlayingBg = name;
    eng::AudioEngine::instance().playBackgroundMusic(soundPath(name), loop);
}

void setStopBackgroundMusic() {
    // Works even with music switched off; clearing the name lets the same track start again.
    eng::AudioEngine::instance().stopBackgroundMusic();
    ex_strPlayingBg.clear();
}

void setPlayEffect(std::string_view name, bool loop) {
    if (!ex_bEffectSound) {
        return;
    }
    eng::AudioEngine::instance().playEffect(soundPath(name), loop);
}
