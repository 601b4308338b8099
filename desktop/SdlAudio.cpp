/*
 * Plays one music track and up to 16 overlapping effects through SDL_mixer, and falls silent when
 * the constructor cannot open a device. open_ is that switch: it is set last, and the other
 * methods either check it or work on maps that stay empty without it. Effects are loaded once into
 * effects_ and handed out as ids, which channels_ ties to the mixer channel they were started on.
 * The destructor stops playback before it frees the data being played.
 */
#include "desktop/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/Log.h"

namespace {

constexpr int kChannels = 16;

// Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::logWarning("no sound: {}", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        eng::logWarning("no sound device, playing silently: {}", Mix_GetError());
        // Undoes the init above here, because the destructor returns early while open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& [file, chunk] : effects_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::freeMusic() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFile_.clear();
    }
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    if (!open_) {
        return;
    }
    // The same file again skips the load and just restarts. After a failed load musicFile_ is
    // empty, so the next call tries again.
    if (file != musicFile_) {
        freeMusic();
        // By content, not by name: the sample sounds are WAV files under ".mp3" names.
        SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
        music_ = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
        if (!music_) {
            eng::logWarning("cannot play {}: {}", file, Mix_GetError());
            return;
        }
        musicFile_ = file;
    }
    // Music counts plays, so 1 means once; for the channels below the number counts repeats, so 0
    // means once.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

// The data stays loaded, so the same track starts again at once.
void SdlAudio::stopMusic() {
    if (open_) {
        Mix_HaltMusic();
    }
}

void SdlAudio::pauseMusic() {
    if (open_) {
        Mix_PauseMusic();
    }
}

void SdlAudio::resumeMusic() {
    if (open_) {
        Mix_ResumeMusic();
    }
}

bool SdlAudio::isMusicPlaying() const {
    return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudio::setMusicVolume(float volume) {
    if (open_) {
        Mix_VolumeMusic(mixVolume(volume));
    }
}

// A failed load is not cached: the next request tries the file again.
Mix_Chunk* SdlAudio::effect(const std::string& file) {
    if (auto found = effects_.find(file); found != effects_.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        eng::logWarning("cannot play {}: {}", file, Mix_GetError());
        return nullptr;
    }
    return effects_[file] = chunk;
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float volume) {
    if (!open_) {
        return 0;
    }
    Mix_Chunk* chunk = effect(file);
    if (!chunk) {
        return 0;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        return 0;  // every channel is busy: this effect is skipped
    }
    // The channel is known only once the effect has started, and it keeps the volume of its last
    // effect, so the volume is set every time.
    Mix_Volume(channel, mixVolume(volume));
    const unsigned id = nextId_++;
    // Replaces the id of whatever used this channel before; that older id then matches nothing.
    channels_[channel] = id;
    return id;
}

void SdlAudio::stopEffect(unsigned id) {
    for (auto [channel, playing] : channels_) {
        if (playing == id) {
            Mix_HaltChannel(channel);
            channels_.erase(channel);
            return;
        }
    }
}

void SdlAudio::stopAllEffects() {
    if (open_) {
        Mix_HaltChannel(-1);
        channels_.clear();
    }
}

void SdlAudio::pauseAll() {
    if (open_) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    }
}

void SdlAudio::resumeAll() {
    if (open_) {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

void SdlAudio::preloadEffect(const std::string& file) {
    if (open_) {
        effect(file);
    }
}

void SdlAudio::unloadEffect(const std::string& file) {
    auto found = effects_.find(file);
    if (found == effects_.end()) {
        return;
    }
    // One chunk may play on several channels at once, and each must stop before its memory goes.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_GetChunk(channel) == found->second) {
            Mix_HaltChannel(channel);
        }
    }
    Mix_FreeChunk(found->second);
    effects_.erase(found);
}
