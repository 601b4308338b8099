// The window that the upgrade and the remodel popups share: the dimmed screen, the panel with its turning gear,
// the airship in the look the popup talks about between the gear and its cover, and the four material slots
// around it with their owned and needed counts. Empty slots show their frame alone.
#pragma once

#include <array>
#include <functional>

#include "Common/ButtonSet.h"
#include "airships/AirshipPicture.h"
#include "data/rules/Materials.h"

namespace eng {
class Label;
}  // namespace eng

namespace airships {

inline constexpr std::array<eng::Vec2, rules::kMaterialSlots> kMaterialAt{
    {{110, 116}, {362, 116}, {110, 364}, {362, 364}}};
inline constexpr eng::Vec2 kPanelAirshipAt{236, 230};
inline constexpr eng::Vec2 kPanelGearAt{236, 240};
inline constexpr eng::Vec2 kPanelCloseAt{698, 85};
inline constexpr eng::Vec2 kPanelButtonAt{574, 365};
inline constexpr eng::Vec2 kPanelTitleAt{574, 116};
inline constexpr eng::Color3B kCompleteGreen{80, 180, 50};
inline constexpr eng::Color3B kHeaderOrange{250, 120, 0};

struct AirshipPanel {
    AirshipPicture airship;
    std::array<eng::Sprite*, rules::kMaterialSlots> icons{};
    std::array<eng::Label*, rules::kMaterialSlots> counts{};
    eng::Label* title = nullptr;
};

// Builds the window on the popup. With `materialTouched`, the icon of each slot in use is a button of
// `buttons` whose tag is the slot's index.
AirshipPanel buildAirshipPanel(eng::Node& popup, ButtonSet& buttons, int look, const rules::MaterialView& materials,
                               const std::function<void(int slot)>& materialTouched = {});

}  // namespace airships
