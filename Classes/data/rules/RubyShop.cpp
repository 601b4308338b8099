/*
 * Selects the shop's products from the pay table and works out the figures around a purchase.
 * Lookup by product id goes through the same selection as the display, so a row left out of the
 * shop cannot be found by its id either. The bonus functions build on each other up to the total
 * of rubies credited, and the VIP functions compare the rubies bought with the table's thresholds.
 */
#include "data/rules/RubyShop.h"

#include <cmath>

#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {

RubyShopProducts rubyShopProducts(const xTemplateData& store) {
    RubyShopProducts products;
    size_t shown = 0;
    const auto& rows = store.block<PayTemplate>();
    for (int position = 0; position < rows.capacity(); ++position) {
        const PayTemplate* row = rows.at(position);
        if (row == nullptr || row->storecode != kRubyShopStoreCode) {
            continue;
        }
        if (row->flatpeetype == 1) {
            products.monthly = row;
        } else if (shown < products.grid.size()) {
            // The index moves only when a row is stored, so the grid fills without gaps and unused
            // places stay null at its end. Further rows are passed over, but the loop goes on
            // because a monthly row may still follow.
            products.grid[shown++] = row;
        }
    }
    return products;
}

const PayTemplate* rubyShopProduct(const xTemplateData& store, const std::string& productId) {
    const RubyShopProducts products = rubyShopProducts(store);
    if (products.monthly != nullptr && products.monthly->productid == productId) {
        return products.monthly;
    }
    for (const PayTemplate* row : products.grid) {
        if (row != nullptr && row->productid == productId) {
            return row;
        }
    }
    return nullptr;
}

int32_t productBonus(int32_t ruby, int32_t ratePercent) {
    const float rate = static_cast<float>(ratePercent) * 0.01f;
    // Fractions round up: 50 rubies at 15 per cent make 7.5, so the bonus is 8.
    return static_cast<int32_t>(std::ceil(static_cast<float>(ruby) * rate));
}

int32_t doubledBonus(int32_t ruby, int32_t bonus) {
    // The product itself is taken off once because purchaseRubies adds it again. For 50 rubies and
    // a bonus of 8 this gives 2 x 58 - 50 = 66, and 50 + 66 is twice 58.
    return 2 * (bonus + ruby) - ruby;
}

int32_t purchaseRubies(const PayTemplate& product, int32_t ratePercent, bool doubleBonus) {
    int32_t bonus = productBonus(product.ruby, ratePercent);
    if (doubleBonus && product.flatpeetype != 1) {
        bonus = doubledBonus(product.ruby, bonus);
    }
    return product.ruby + bonus;
}

float VipStanding::percent(int32_t boughtRubies) const {
    // Also keeps the division below from a zero threshold.
    if (top || next <= 0) {
        return 100.0f;
    }
    return static_cast<float>(boughtRubies) / static_cast<float>(next) * 100.0f;
}

VipStanding vipStanding(const xTemplateData& store, int32_t boughtRubies) {
    const int max = store.getVipMaxCnt();
    for (int index = 0; index < max; ++index) {
        const VipInfoTemplate* row = store.find<VipInfoTemplate>(index);
        // The first threshold not yet reached ends the search, which relies on thresholds rising
        // with the index. With 0, 100 and 300, 150 rubies stop at index 2: degree 1, next 300.
        if (row != nullptr && row->priceruby > boughtRubies) {
            return {.degree = index - 1, .next = row->priceruby, .top = false};
        }
    }
    return {.degree = max - 1, .next = 0, .top = true};
}

bool vipLevelRises(const xTemplateData& store, int32_t degree, int32_t boughtRubies) {
    const int max = store.getVipMaxCnt();
    if (degree >= max - 1) {
        return false;
    }
    // From degree -1 this reads row 0, the first level.
    const VipInfoTemplate* next = store.find<VipInfoTemplate>(int64_t{degree} + 1);
    return next != nullptr && boughtRubies >= next->priceruby;
}

int32_t monthlyDaysLeft(int64_t secondsLeft) {
    if (secondsLeft <= 0) {
        return 0;
    }
    if (secondsLeft <= kDaySeconds) {
        return 1;
    }
    // 90,000 seconds give 1 + 1 = 2 days.
    return static_cast<int32_t>(secondsLeft / kDaySeconds + 1);
}

std::string productPriceText(const PayTemplate& product) {
    switch (product.writetype) {
        case 1:
            return product.monetaryunit + product.payprice;
        case 2:
            return product.payprice + product.monetaryunit;
        default:
            return {};
    }
}

std::string payOrderId(const std::string& accountId, int64_t seconds) {
    return accountId + "_" + std::to_string(seconds);
}

}  // namespace rules
