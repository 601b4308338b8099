// The six-soul summon and the make of a grade-6 soul. A summon, paid in soul stones or rubies before it is
// sent, draws a core of one of the eight grade-6 kinds or fails; a core and one soul of each of the kind's
// two recipe souls make the grade-6 soul. The screens take the price and give up the two souls with these
// functions before they send; the local server checks and applies the same ones.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

class xTemplateData;
class xUserGameInfo;
struct x6SummonSoulStatus;
struct xOwnItem;
struct xUserInfo;

namespace rules {

inline constexpr int32_t kFirstSixSoul = 90049;
inline constexpr int32_t kSixSoulKinds = 8;
inline constexpr int32_t kSixSoulGrade = 6;

// Whether an item number is one of the eight grade-6 kinds.
bool isSixSoulKind(int32_t kind);
// The cores held of a kind (0 for a number that is no kind).
int32_t sixSoulCores(const x6SummonSoulStatus& status, int32_t kind);

enum class SixSoulSummon { Normal = 0, Special = 1 };  // "st": soul stones or rubies
// What a summon of that kind is still short of (soul stones or rubies); 0 or less when it can be paid.
int32_t sixSoulSummonShortage(const xUserInfo& user, const x6SummonSoulStatus& status, SixSoulSummon kind);
// The price the request names: {rubies, soul stones}.
struct SixSoulPrice {
    int32_t ruby = 0;
    int32_t soulStones = 0;
};
SixSoulPrice sixSoulSummonPrice(const x6SummonSoulStatus& status, SixSoulSummon kind);
// Takes the price of the summon (check the shortage first).
void paySixSoulSummon(xUserInfo& user, const x6SummonSoulStatus& status, SixSoulSummon kind);

// The two recipe souls of a kind, in their order.
std::optional<std::array<int32_t, 2>> sixSoulRecipe(int32_t kind);

// What the player holds of a kind's recipe among the unworn souls: per recipe soul the count and the soul
// that would be given up, the last of the soul-disk list (0 when none).
struct SixSoulIngredients {
    std::array<int32_t, 2> count{};
    std::array<int32_t, 2> chosen{};
};
SixSoulIngredients sixSoulIngredients(const xUserGameInfo& player, int32_t kind);
// A core is held and both recipe souls are there.
bool sixSoulMakePossible(const x6SummonSoulStatus& status, int32_t kind, const SixSoulIngredients& held);
// The experience the made soul starts with: both souls' experience and both recipe rows' basic experience.
int64_t sixSoulMadeExp(const xUserGameInfo& player, const xTemplateData& store, int32_t kind,
                       const std::array<int32_t, 2>& chosen);
// Whether the two souls are unworn souls of the kind's recipe, in its order.
bool sixSoulIngredientsHeld(const xUserGameInfo& player, int32_t kind, const std::array<int32_t, 2>& chosen);
// Gives both souls up: off the owned items and the soul-disk list.
void giveUpSixSoulIngredients(xUserGameInfo& player, const std::array<int32_t, 2>& chosen);
// The made soul, at the first free number of its kind with that experience; it joins the owned items and the
// soul-disk list. Own item number 0 when no number is free.
xOwnItem addSixSoul(xUserGameInfo& player, int32_t kind, int64_t exp);

}  // namespace rules
