// The desktop's sound output behind the engine's audio interface, on SDL's dummy sound device, and silence
// where there is no device at all.
#include <gtest/gtest.h>

#include "TempPath.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/SdlAudio.h"
#include "engine/audio/AudioEngine.h"

namespace {

// A second of a quiet 440 Hz tone as 16-bit mono WAV.
std::filesystem::path writeTone(const std::filesystem::path& path) {
    // The sample rate is also the number of samples, which is what makes the tone exactly one
    // second long.
    constexpr std::uint32_t kRate = 22050;
    std::vector<std::int16_t> samples(kRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A square wave that flips every 25 samples. One period is 50 samples, and 22050 / 50
        // gives 441 Hz. The peak of 2000 out of 32767 keeps it quiet.
        samples[i] = static_cast<std::int16_t>((i / 25) % 2 ? 2000 : -2000);
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    // Copies the integer's bytes as they lie in memory. WAV fields are little-endian, so this
    // gives a valid header on a little-endian host.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36. With 44100 bytes of samples it is 44136.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format chunk has 16 bytes: PCM, one channel, the sample rate, bytes per second, 2 bytes
    // per frame and 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return path;
}

// Writes the tone while the fixture is constructed, so the file is complete before a test body
// starts. It holds WAV data although its name ends in .mp3.
class PlatformAudio : public testing::Test {
  protected:
    // One file per test: ctest runs them side by side.
    std::filesystem::path tone =
        writeTone(tempPath(std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_tone.mp3"));
    void TearDown() override { std::filesystem::remove(tone); }
};

TEST_F(PlatformAudio, MusicPlaysPausesResumesAndStops) {
    SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.playMusic(tone.string(), true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseAll();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeAll();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic(tone.string(), false);  // the stopped track starts again
    EXPECT_TRUE(audio.isMusicPlaying());
}

TEST_F(PlatformAudio, EffectsGetIdsAndMissingFilesPlayNothing) {
    SdlAudio audio;
    const unsigned first = audio.playEffect(tone.string(), false, 1.0f);
    const unsigned second = audio.playEffect(tone.string(), true, 0.5f);
    EXPECT_NE(first, 0u);
    // The same file played twice still gets two ids, so one playback can be stopped without naming
    // the other. An id of 0 means that nothing was played.
    EXPECT_NE(second, first);
    audio.stopEffect(second);
    audio.stopEffect(second);  // again: harmless
    EXPECT_EQ(audio.playEffect("/no/such/sound.mp3", false, 1.0f), 0u);
    audio.playMusic("/no/such/music.mp3", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.unloadEffect(tone.string());
    EXPECT_NE(audio.playEffect(tone.string(), false, 1.0f), 0u);  // loads it again
}

TEST_F(PlatformAudio, TheEngineResolvesAssetPathsAndIsSilentWithoutABackend) {
    // Static, so the resolver below can use it without a capture. It is assigned separately
    // because a static initializer runs only once per process, while the tone's path belongs to
    // the current fixture.
    static std::filesystem::path resolvedTone;
    resolvedTone = tone;
    SdlAudio audio;
    eng::AudioEngine& engine = eng::AudioEngine::instance();
    engine.setPathResolver([](std::string_view path) {
        return path == "Sound/all_background.mp3" ? resolvedTone.string() : std::string(path);
    });
    engine.setBackend(&audio);
    engine.playBackgroundMusic("Sound/all_background.mp3", true);
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    // Volumes above the range are cut to full: 2.0 is read back as 1.0.
    engine.setBackgroundMusicVolume(2.0f);
    EXPECT_EQ(engine.backgroundMusicVolume(), 1.0f);
    // The engine is a singleton and audio is local to this test, so the backend must be detached
    // before audio is destroyed.
    engine.setBackend(nullptr);  // stops what played
    EXPECT_FALSE(audio.isMusicPlaying());
    engine.playBackgroundMusic("Sound/all_background.mp3", true);
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
    EXPECT_EQ(engine.playEffect("Sound/basic_button.mp3"), 0u);
    // The resolver would otherwise stay in the singleton and redirect the music path to a tone
    // that TearDown has deleted.
    engine.setPathResolver(nullptr);
}

TEST_F(PlatformAudio, WithNoSoundDeviceEverythingIsSilent) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    // SDL looks at the variable when audio is initialized, so it needs the bad name only while
    // SdlAudio is constructed.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_FALSE(audio.hasDevice());
    audio.playMusic(tone.string(), true);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.playEffect(tone.string(), false, 1.0f), 0u);
    // These have no result to check; the test only requires that they return normally without a
    // device.
    audio.pauseAll();
    audio.resumeAll();
    audio.stopAllEffects();
}

}  // namespace
