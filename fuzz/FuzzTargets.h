// What the fuzzers feed: one entry per kind of outside input that the client reads. Each takes any bytes
// and must neither crash nor leak; the fuzz programs call them from LLVMFuzzerTestOneInput, and the
// regression test runs every saved input through them in the ordinary build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// A server answer: the first byte picks the request class whose parser reads the rest as the answer.
void answers(const uint8_t* data, size_t size);
// One area's answers: the first byte picks one of the area's commands, the rest is that command's answer data
// ("rd"), which its parser reads inside an answer that succeeded. The guild's (its lists, members, board, boss
// raid, war and market), the airship's (exploration, convoy, plunder, ruin lists, battles and dashboards), the
// heaven realm's (its ruins, rune slot and tower) and the divine beasts'.
void guildAnswers(const uint8_t* data, size_t size);
void airshipAnswers(const uint8_t* data, size_t size);
void heavenAnswers(const uint8_t* data, size_t size);
void beastAnswers(const uint8_t* data, size_t size);
// A table file: the first byte picks the table whose parser reads the rest.
void tables(const uint8_t* data, size_t size);
// A downloaded text with arguments: the bytes up to the first NUL are the format, the rest the arguments.
void format(const uint8_t* data, size_t size);
// An animation file.
void animation(const uint8_t* data, size_t size);
// An asset pack: the bytes are written as an archive and unpacked into a fresh folder.
void pack(const uint8_t* data, size_t size);

using Target = void (*)(const uint8_t*, size_t);
struct NamedTarget {
    std::string_view name;
    Target run;
};
inline constexpr NamedTarget kTargets[] = {
    {"answers", answers},
    {"guild_answers", guildAnswers},
    {"airship_answers", airshipAnswers},
    {"heaven_answers", heavenAnswers},
    {"beast_answers", beastAnswers},
    {"tables", tables},
    {"format", format},
    {"animation", animation},
    {"pack", pack},
};

}  // namespace fuzz
