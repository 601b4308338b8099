// Awakening a hero: its three awakening values (power, special, magic) rise by identified changes, which a
// stimulant from stock or rubies buy and the server decides, and which wait on the hero until they are
// applied. The awakening tab applies these before it sends; the local server applies the same to the saved
// player.
#pragma once

#include <array>
#include <cstdint>

class xTemplateData;
class xUserGameInfo;
struct xOwnHero;

namespace rules {

inline constexpr int kStimulantKinds = 4;
// The stimulants by index: blue, green, purple and yellow.
inline constexpr std::array<int32_t, kStimulantKinds> kStimulantItems{20072, 20073, 20074, 20075};

// The one maximum of a hero's three values: the level row's `maxstimulantstat` of the hero's level, but of no
// level above its template's `maxstimulantlv`; 0 without the row.
int32_t awakeningMaximum(const xTemplateData& store, const xOwnHero& hero);

// The pieces of the stimulant in stock; 0 for an index outside 0 to 3.
int32_t stimulantStock(const xUserGameInfo& player, int index);
// Rubies may buy an identification of the stimulant when the VIP row's `buyablestimulantdegree` is above its
// index.
bool rubyIdentifyAllowed(const xUserGameInfo& player, const xTemplateData& store, int index);
// The rubies of one identification without stock: the stimulant's `istancebuyruby`.
int32_t identifyRubyPrice(const xTemplateData& store, int index);

// How a stimulant can be identified; the numbers are the tab's button types.
enum class IdentifyMode : int32_t { None = 0, Ruby = 1, Stock = 2 };
IdentifyMode identifyMode(const xUserGameInfo& player, const xTemplateData& store, int index);

// One stimulant of the stock is spent; the item goes at count 0. False, and nothing changed, without stock.
bool spendStimulant(xUserGameInfo& player, int index);

struct AwakeningValues {
    int32_t power = 0;    // "arp"
    int32_t special = 0;  // "ars"
    int32_t magic = 0;    // "arm"
};
// The values after the pending changes: each value plus its change, at least 0 and at most the maximum.
AwakeningValues appliedAwakening(const xTemplateData& store, const xOwnHero& hero);
// Applies the pending changes and clears them.
void applyAwakening(const xTemplateData& store, xOwnHero& hero);

}  // namespace rules
