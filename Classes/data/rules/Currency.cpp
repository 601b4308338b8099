#include "data/rules/Currency.h"

#include "data/state/UserGameInfo.h"
#include "support/Numbers.h"

namespace rules {

std::optional<Currency> currencyFromCode(int32_t code) {
    switch (code) {
        case static_cast<int32_t>(Currency::Gold):
            return Currency::Gold;
        case static_cast<int32_t>(Currency::Ruby):
            return Currency::Ruby;
        case static_cast<int32_t>(Currency::Dia):
            return Currency::Dia;
        default:
            return std::nullopt;
    }
}

int64_t balance(const xUserInfo& user, Currency currency) {
    switch (currency) {
        case Currency::Gold:
            return user.gd;
        case Currency::Ruby:
            return user.rb;
        case Currency::Dia:
            return user.dia;
    }
    return 0;
}

std::optional<Shortage> shortage(const xUserGameInfo& player, const Price& price) {
    const int64_t held = balance(player.ui, price.currency);
    if (price.amount <= held) {
        return std::nullopt;
    }
    // A balance from a broken answer may lie near the 64-bit limit; the lack then saturates.
    return Shortage{price.currency, support::saturatingSub(price.amount, held)};
}

bool pay(xUserGameInfo& player, const Price& price) {
    if (price.amount < 0 || shortage(player, price)) {
        return false;
    }
    // The balances of ruby and dia are 32-bit, so a price that fits them leaves them in range.
    switch (price.currency) {
        case Currency::Gold:
            player.ui.gd -= price.amount;
            break;
        case Currency::Ruby:
            player.ui.rb -= static_cast<int32_t>(price.amount);
            break;
        case Currency::Dia:
            player.ui.dia -= static_cast<int32_t>(price.amount);
            break;
    }
    return true;
}

}  // namespace rules
