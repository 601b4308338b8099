/*
 * Puts the backdrop, the speaker's frame and the text label onto the given popup and returns plain
 * pointers to them, so that the caller can fade them or change the text later.
 */
#include "Common/popups/SpeakerWindow.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

SpeakerWindow addSpeakerWindow(eng::Node& popup, std::string_view text) {
    SpeakerWindow window;
    window.backdrop =
        ui::addSprite(popup, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    if (window.backdrop) {
        // The stretch is uneven to match the 5 : 3 design: a picture of 100 by 100 would cover 800
        // by 480 design units.
        window.backdrop->setScale(8 * ex_fScale, 4.8f * ex_fScale);
        window.frame = ui::addSprite(popup, "Common/common_character_popup_background.png",
                                     {.at = {99, 70}, .anchor = ui::kTopLeft});
    }
    // The text does not depend on the backdrop, so the message still shows when the pictures are
    // missing.
    window.text = ui::addLabel(popup, text,
                               {.at = {350, 197},
                                .size = 17,
                                .anchor = ui::kTopLeft,
                                .box = {310, 80},
                                .align = eng::TextAlignment::Left,
                                .valign = eng::VerticalTextAlignment::Center});
    return window;
}
