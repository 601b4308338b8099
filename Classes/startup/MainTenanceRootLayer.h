// The maintenance notice: the servers are under maintenance, from when to when in the device's local time.
// Its only way out is to quit the client.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Common/XBaseLayer.h"

class MainTenanceRootLayer : public XBaseLayer {
  public:
    static eng::RefPtr<eng::Scene> scene();

    // Begin and end month, day, hour and minute, shifted by the device's offset from UTC; none when either
    // time is not of the form "%Y%m%d%H%M%S".
    static std::optional<std::array<int, 8>> maintenancePeriod(std::string_view begin, std::string_view end,
                                                               std::int64_t utcOffsetSeconds);
    // The device's current offset from UTC.
    static std::int64_t deviceUtcOffset();

    eng::Label* title() const { return title_; }
    eng::Label* period() const { return period_; }

  protected:
    // Ends the process at once.
    void closeButtonTouched(int tag) override;

  private:
    bool initLayer();

    eng::Label* title_ = nullptr;
    eng::Label* period_ = nullptr;
};
