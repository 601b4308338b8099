/*
 * Draws the pieces shared by the ruin windows at the places given or fixed here, and looks up
 * their texts. Nothing is remembered between calls: the nodes join the caller's page, and a caller
 * that wants to change the price line later keeps its three pointers.
 */
#include "ruins/RuinPage.h"

#include "Common/Builders.h"
#include "Common/ButtonSet.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace ruins {

void addRuinPanel(eng::Node& page, eng::Vec2 at) {
    ui::addSprite(page, "Airships/explore_pop_background.png", {.at = at});
}

void addRuinPicture(eng::Node& page, const RuinRealm& realm, int ruinNo, eng::Vec2 at) {
    // The button's picture holds the normal and the pressed look side by side; the page shows the normal one.
    std::vector<eng::RefPtr<eng::Sprite>> looks =
        cutButtonLooks(page, support::formatText(realm.ruinButton, ruinNo), 2, {.at = at});
    // Starts at 1 to spare the normal look; the vector still holds the removed ones until the
    // method returns.
    for (size_t look = 1; look < looks.size(); ++look) {
        looks[look]->removeFromParent();
    }
}

// The text is set even when the line is hidden: 0 hides all three nodes, 1 shows them. Missing
// nodes are skipped.
void RubyLine::show(int ruby) const {
    const bool shown = ruby >= 1;
    if (amount != nullptr) {
        amount->setString(support::formatText("%d", ruby));
    }
    for (eng::Node* node :
         {static_cast<eng::Node*>(frame), static_cast<eng::Node*>(icon), static_cast<eng::Node*>(amount)}) {
        if (node != nullptr) {
            node->setVisible(shown);
        }
    }
}

RubyLine addRubyLine(eng::Node& page) {
    RubyLine line{.frame = ui::addSprite(page, "Common/popup_input_window.png", {.at = {280, 403}}),
                  .icon = ui::addSprite(page, "Common/common_ruby_icon.png", {.at = {252, 403}}),
                  .amount = ui::addLabel(page, "", {.at = {290, 403}, .size = 14})};
    // Hides the line until a price is known.
    line.show(0);
    return line;
}

void fitPlate(eng::Sprite* plate, const eng::Label* caption) {
    constexpr float kMargin = 16;
    if (plate != nullptr && caption != nullptr) {
        ui::widenToSpan(*plate, *caption, kMargin);
    }
}

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace ruins
