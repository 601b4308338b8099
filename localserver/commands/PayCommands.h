// The ruby purchase on the local server: the publisher's payment credits a paid order once, through the
// stand-in's route, and the commands read the bonus event (1302), the ruby totals (1105) and take a store's
// proof of a purchase (1301). The rubies follow the ruby shop's rules (data/rules/RubyShop.h).
#pragma once

#include <cstdint>
#include <string>

namespace server {

class GameServer;

// The bonus event the server runs: the default rate, and an event rate inside [start, end].
inline constexpr std::int32_t kDefaultBonusRate = 10;

enum class OrderCredit { Credited, AlreadyCredited, NoSuchPlayer, NoSuchProduct, BadOrder };

// Credits the product of a paid order to the member: its rubies with the bonus of the moment, its VIP
// experience, the monthly product's period. An order id is credited once.
OrderCredit creditPaidOrder(GameServer& server, const std::string& memberId, const std::string& productId,
                            const std::string& orderId);

}  // namespace server
