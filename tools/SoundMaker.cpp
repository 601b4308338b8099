/*
 * Builds a sound by adding decaying tones and smoothed noise into one buffer of doubles, then
 * scales that buffer to 16-bit samples. The line's look selects the recipe, and the helpers add to
 * what is already there, so layers may overlap. Noise and tune choices share one random engine
 * seeded from the output path, which makes the order of the draws part of the result. Packing the
 * samples as a WAV file is a separate, later call.
 */
#include "tools/SoundMaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "tools/Hash.h"

namespace tools {
namespace {

constexpr double kPi = std::numbers::pi;

// Equal temperament: 12 semitones double the frequency, so note(12) is 880 Hz and note(-9) is
// about 261.6 Hz, middle C.
double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Adds a tone with a quick attack and an exponential decay.
void addTone(std::vector<double>& out, double start, double length, double frequency, double volume, double decay,
             bool soft) {
    // Seconds become sample positions by truncation: a start of 0.07 gives 1543. The loop also
    // stops at the end of the buffer, so a tone that runs past it is cut.
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Rises over the first 4 ms and falls to zero over the last 10 ms. Without these ramps the
        // wave would start or stop abruptly and be heard as a click.
        const double envelope = std::min(1.0, t / 0.004) * std::exp(-t * decay) * std::min(1.0, (length - t) / 0.01);
        const double phase = 2 * kPi * frequency * t;
        // Soft tones are triangle-like (a few odd harmonics); the others add a bell-like overtone.
        const double wave = soft ? std::sin(phase) - std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25
                                 : std::sin(phase) + 0.3 * std::sin(2.01 * phase);
        out[first + i] += volume * envelope * wave;
    }
}

void addNoise(std::vector<double>& out, double start, double length, double volume, double decay, std::mt19937& random,
              double smoothing) {
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    double low = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A one-pole low-pass filter: each sample moves the given fraction of the way to a new
        // random value. A smoothing of 1 would leave the noise unfiltered; 0.08 keeps mainly the
        // low rumble.
        low += (noise(random) - low) * smoothing;
        out[first + i] += volume * std::exp(-t * decay) * std::min(1.0, (length - t) / 0.01) * low;
    }
}

void makeMusic(std::vector<double>& out, double seconds, std::mt19937& random, double pitch) {
    // I-V-vi-IV in C at 96 beats a minute, a bass note and a pentatonic tune over each bar.
    const int chords[4][3] = {{-9, -5, -2}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}};
    const int scale[] = {-9, -7, -5, -2, 0, 3, 5, 7};
    const double beat = 60.0 / 96;
    std::uniform_int_distribution<int> step(0, 7);
    // A bar lasts 2.5 seconds, so 12 seconds hold 4 whole bars and end with 2 seconds of silence.
    // Anything shorter than a bar still gets one, cut off by the buffer's end.
    const int bars = std::max(1, static_cast<int>(seconds / (4 * beat)));
    for (int bar = 0; bar < bars; ++bar) {
        const auto& chord = chords[bar % 4];
        const double start = bar * 4 * beat;
        addTone(out, start, 4 * beat, note(chord[0] - 12) * pitch, 0.22, 0.6, true);
        for (int b = 0; b < 4; ++b) {
            for (const int n : chord) {
                addTone(out, start + b * beat, beat, note(n) * pitch, 0.05, 2.5, true);
            }
        }
        for (int e = 0; e < 8; ++e) {
            // Eighths on the beat always sound; those between beats are dropped in 3 of 8 draws,
            // which varies the rhythm.
            if (e % 2 == 1 && step(random) < 3) {
                continue;
            }
            addTone(out, start + e * beat / 2, beat / 2, note(scale[step(random)] + 12) * pitch, 0.12, 3.0, true);
        }
    }
}

}  // namespace

std::vector<std::int16_t> synthesize(const AssetLine& line, std::size_t member) {
    const auto count = static_cast<std::size_t>(line.seconds * kSampleRate);
    // At least one sample, because the peak search below dereferences its result. An unmatched
    // look leaves the buffer silent.
    std::vector<double> mix(std::max<std::size_t>(count, 1), 0.0);
    // Seeding from the path repeats the same sound on a rerun, while members with different paths
    // get their own variation.
    std::mt19937 random(static_cast<std::mt19937::result_type>(stableHash(line.outputPath(member))));
    const double pitch = std::clamp(std::stod(line.option("pitch", "1")), 0.25, 4.0);
    const double d = line.seconds;
    const std::string& look = line.look;
    if (look == "click") {
        addTone(mix, 0, std::min(d, 0.06), 1320 * pitch, 0.5, 60, false);
        addNoise(mix, 0, std::min(d, 0.02), 0.25, 200, random, 0.6);
    } else if (look == "chime") {
        addTone(mix, 0, d, note(3) * 2 * pitch, 0.35, 6, false);
        // Starts 18% in and lasts the other 82%, so both notes end together.
        addTone(mix, d * 0.18, d * 0.82, note(10) * 2 * pitch, 0.35, 5, false);
    } else if (look == "coin") {
        addTone(mix, 0, std::min(d, 0.08), note(14) * 2 * pitch, 0.35, 20, false);
        addTone(mix, 0.07, d - 0.07, note(19) * 2 * pitch, 0.35, 9, false);
    } else if (look == "whoosh") {
        // The decay scales with the length, so the noise falls to about e^-2, or 14%, by the end
        // of any duration.
        addNoise(mix, 0, d, 0.7, 2.0 / d, random, 0.08);
    } else if (look == "hit") {
        addTone(mix, 0, d, 90 * pitch, 0.7, 14, true);
        addNoise(mix, 0, std::min(d, 0.12), 0.5, 30, random, 0.3);
    } else if (look == "fanfare") {
        const int tune[] = {3, 7, 10, 15};
        for (int i = 0; i < 4; ++i) {
            // The notes enter at sixths of the length and all ring to the end: for 1.2 seconds at
            // 0, 0.2, 0.4 and 0.6.
            const double start = i * d / 6;
            addTone(mix, start, d - start, note(tune[i]) * pitch, 0.25, 2.5, true);
        }
    } else if (look == "error") {
        addTone(mix, 0, d / 2, 220 * pitch, 0.4, 4, true);
        addTone(mix, d / 2, d / 2, 165 * pitch, 0.4, 4, true);
    } else if (look == "music") {
        makeMusic(mix, d, random, pitch);
    }
    const double peak = std::max(0.01, std::abs(*std::max_element(mix.begin(), mix.end(), [](double a, double b) {
                                     return std::abs(a) < std::abs(b);
                                 })));
    // Turns loud mixes down but never quiet ones up: a peak of 2 gives gain 0.4 and lands at 0.8,
    // while a peak of 0.5 gets gain 0.8 and lands at 0.4.
    const double gain = 0.8 / std::max(1.0, peak);
    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [gain](double v) { return static_cast<std::int16_t>(std::clamp(v * gain, -1.0, 1.0) * 32767); });
    return samples;
}

std::string wavFile(const std::vector<std::int16_t>& samples) {
    std::string out;
    // WAV numbers are little-endian, so the bytes are written lowest first whatever the host's
    // order.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    // Counts everything after this field: 36 header bytes plus the data. One second of sound has
    // 44100 data bytes, so 44136 is stored here.
    put32(36 + bytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kSampleRate);
    put32(kSampleRate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(bytes);
    for (const auto s : samples) {
        put16(static_cast<std::uint16_t>(s));
    }
    return out;
}

}  // namespace tools
