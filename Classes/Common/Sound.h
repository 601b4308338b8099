// Every sound of the game: a short name maps to "Sound/<name>.mp3", and the two sound settings gate
// music and effects.
#pragma once

#include <string>
#include <string_view>

// The stored settings "bBgm" and "bEffect", read at launch and switched by the options.
inline bool ex_bMainSound = true;
inline bool ex_bEffectSound = true;
// The background track last started; empty at start and after a stop.
inline std::string ex_strPlayingBg;

// Starts the track unless music is off or the same track already plays, so that screens sharing a track
// keep it running seamlessly.
void setPlayBackgroundMusic(std::string_view name, bool loop = true);
void setStopBackgroundMusic();
void setPlayEffect(std::string_view name, bool loop = false);

// The asset path of a sound name.
std::string soundPath(std::string_view name);
