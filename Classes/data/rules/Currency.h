// Prices in the game's currencies and the player's shortage of one: the rule every purchase checks
// before it asks the server, on the client and in the local server alike.
#pragma once

#include <cstdint>
#include <optional>

class xUserGameInfo;
struct xUserInfo;

namespace rules {

// The codes of prices and rewards in the tables and on the wire.
enum class Currency : int32_t { Gold = 1, Ruby = 2, Dia = 3 };

// A table's currency code; none for any other number.
std::optional<Currency> currencyFromCode(int32_t code);

struct Price {
    Currency currency = Currency::Gold;
    int64_t amount = 0;
};

struct Shortage {
    Currency currency;
    int64_t missing;  // how much more the price needs
};

int64_t balance(const xUserInfo& user, Currency currency);

// What the player lacks to pay the price, or nothing when the price can be paid.
std::optional<Shortage> shortage(const xUserGameInfo& player, const Price& price);

// Takes the price from the player's balance; false, and nothing taken, when the player lacks it.
bool pay(xUserGameInfo& player, const Price& price);

}  // namespace rules
