/*
 * Puts the window together back to front: backdrop, panel, gear, airship, cover, title, then one
 * pass over the material slots. The returned struct holds plain pointers to the pieces that may
 * change later, and the title starts blank for the caller to fill.
 */
#include "airships/AirshipPanel.h"

#include "Common/Builders.h"
#include "Common/popups/PopupLayout.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace airships {
namespace {

constexpr float kGearDegreesPerSecond = 25;
constexpr float kCountBelow = 35;
constexpr float kAirshipScale = 0.5f;

}  // namespace

AirshipPanel buildAirshipPanel(eng::Node& popup, ButtonSet& buttons, int look, const rules::MaterialView& materials,
                               const std::function<void(int slot)>& materialTouched) {
    AirshipPanel panel;
    popups::addFullBackdrop(popup);
    ui::addSprite(popup, "Airships/airships_remodel_background.png", {.at = {400, 240}});
    if (eng::Sprite* gear = ui::addSprite(popup, "Airships/airships_remodel_gear.png", {.at = kPanelGearAt})) {
        // Each one-second turn adds 25 degrees, so a full circle takes 360 / 25 = 14.4 s.
        gear->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, kGearDegreesPerSecond)));
    }
    panel.airship = addAirshipPicture(popup, look, kPanelAirshipAt, kAirshipScale);
    // Added after the airship and with no depth given, so the order of these calls is what puts
    // the ship between gear and cover.
    ui::addSprite(popup, "Airships/airships_remodel_cover.png", {.at = kPanelGearAt});
    panel.title = ui::addLabel(popup, "", {.at = kPanelTitleAt, .size = 17});
    for (int slot = 0; slot < rules::kMaterialSlots; ++slot) {
        const rules::MaterialSlot& material = materials.slots[static_cast<size_t>(slot)];
        const eng::Vec2 at = kMaterialAt[static_cast<size_t>(slot)];
        ui::addSprite(popup, "Airships/airships_remodel_glass.png", {.at = at, .z = 1});
        // A slot not in use leaves null in both `icons` and `counts`, so code that walks those
        // arrays must check each entry.
        if (!material.inUse) {
            continue;
        }
        eng::Sprite* icon = nullptr;
        if (materialTouched) {
            ButtonSet::Button* button =
                buttons.add(material.icon, {.at = at, .z = 2, .tag = slot, .looks = 1, .sound = ""}, materialTouched);
            icon = button != nullptr ? button->sprite() : nullptr;
        } else {
            icon = ui::addSprite(popup, material.icon, {.at = at, .z = 2});
        }
        panel.icons[static_cast<size_t>(slot)] = icon;
        // The count stands 35 units under the slot's centre, at (110, 151) for slot 0, and at
        // depth 3 over the icon (2) and the glass (1).
        panel.counts[static_cast<size_t>(slot)] =
            ui::addLabel(popup, support::formatText("%d/%d", material.owned, material.needed),
                         {.at = {at.x, at.y + kCountBelow},
                          .size = 15,
                          .color = material.complete() ? kCompleteGreen : eng::Color3B::kWhite,
                          .z = 3});
    }
    return panel;
}

}  // namespace airships
