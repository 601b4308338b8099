/*
 * Builds the window that the crafting and plating popups share and plays its making animation. A
 * subclass calls buildEquipWindow first, then writes its right side through clearTexts, setText
 * and showArrow. startEquipMaking starts the ingredients' movement and the first animation section
 * together; OnAnimSectionEnd then chains the second section and reports the end through
 * animationFinished. Label, product and animation pointers may be null, and the methods here skip
 * what is absent.
 */
#include "hero/EquipRecipePopup.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

// These must match the section names in the animation itself, since OnAnimSectionEnd tells the two
// steps apart by comparing them.
constexpr const char* kFirstSection = "itemmake1";
constexpr const char* kSecondSection = "itemmake2";
constexpr eng::Vec2 kCraftTabAt{495, 93};
constexpr eng::Vec2 kPlatingTabAt{605, 93};
// The item pictures are drawn at 64 units, the size the hexagon's places are spaced for.
constexpr float kIconScale = 0.8f;

}  // namespace

// craftingOwn says which of the two tabs belongs to the calling popup. otherTabOpen matters only
// for crafting, where false puts a lock in place of the plating tab.
void EquipRecipePopup::buildEquipWindow(bool craftingOwn, bool otherTabOpen, const std::string& productImage) {
    // The six places surround a centre near (200, 226): the left and right ones, at x 87 and
    // 313.5, average 200.25.
    buildFrame({.panel = "Hero/equip_make_back.png",
                .panelAt = {0, 40},
                .closeAt = {700, 100},
                .mainAt = {592, 364},
                .materialsAt = {{{144, 133}, {87, 226}, {145.5f, 319}, {255, 319}, {313.5f, 226}, {252, 132}}},
                .lightAt = {230, 255},
                .iconScale = kIconScale,
                .shortCount = {190, 10, 10}});

    // The own tab shows its pressed half and does nothing; the other one switches popups.
    const auto addTab = [this](const char* image, eng::Vec2 at, int tag, bool own) {
        std::vector<eng::RefPtr<eng::Sprite>> looks =
            cutButtonLooks(*this, image, 2, {.at = at, .anchor = ui::kTopLeft, .z = 2});
        // Both halves are indexed below, so an image that did not yield two leaves the tab out.
        if (looks.size() < 2) {
            return;
        }
        // The own tab is still registered under its tag, with an empty handler, so it can be found
        // like the other one.
        if (own) {
            looks[0]->setVisible(false);
            looks[1]->setVisible(true);
            buttons_.add(
                looks[1], nullptr, tag, [](int) {}, "");
        } else {
            buttons_.add(
                looks[0], looks[1], tag, [this](int) { otherTabTouched(); }, "");
        }
    };
    addTab("Hero/equipmake_equipmake_toggle.png", kCraftTabAt, kCraftTabTag, craftingOwn);
    // The plating popup passes craftingOwn as false and so gets its own tab whatever otherTabOpen
    // says. The lock is a plain sprite with no button behind it.
    if (!craftingOwn || otherTabOpen) {
        addTab("Hero/equipmake_plating_toggle.png", kPlatingTabAt, kPlatingTabTag, !craftingOwn);
    } else {
        ui::addSprite(*this, "Hero/hero_circle_lock.png", {.at = kPlatingTabAt, .anchor = ui::kTopLeft, .z = 2});
    }
    ui::addSprite(*this, "Hero/dragonstone_toggle_select.png",
                  {.at = craftingOwn ? kCraftTabAt : kPlatingTabAt, .anchor = ui::kTopLeft, .z = 3});

    // Stays hidden until startEquipMaking shows it. Passing this as the listener is what brings
    // the section ends to OnAnimSectionEnd.
    animation_ = ui::addAnimation(*this, kAnimation, this, {.at = {-13, 16}, .anchor = ui::kTopLeft, .z = 2},
                                  {.visible = false});
    // The button has no sound of its own because completeItemTouched plays one.
    ButtonSet::Button* product = buttons_.add(productImage,
                                              {.at = kProductAt,
                                               .anchor = ui::kTopLeft,
                                               .z = 3,
                                               .tag = kProductTag,
                                               .scale = kIconScale,
                                               .looks = 1,
                                               .sound = ""},
                                              [this](int tag) { completeItemTouched(tag); });
    product_ = product != nullptr ? product->sprite() : nullptr;
    arrow_ = ui::addSprite(*this, "Hero/equip_make_arrow.png", {.at = {595, 258}, .z = 2});
    nodes::show(arrow_, false);

    // The lines are centred; each message is centred in its box, below its line.
    const ui::TextStyle line{.size = 16, .z = 3};
    // With a top left anchor and a height of 150, the box at y 171 centres its text at 171 + 75 =
    // 246, below the line at 206. The second box starts at 241, inside the first, so two long
    // messages would run into each other.
    ui::TextStyle message{.size = 16,
                          .anchor = ui::kTopLeft,
                          .box = {264, 150},
                          .align = eng::TextAlignment::Left,
                          .valign = eng::VerticalTextAlignment::Center,
                          .z = 3};
    ui::TextStyle style = line;
    style.at = {593, 206};
    texts_[kLine1] = ui::addLabel(*this, "", style);
    style.at = {593, 306};
    texts_[kLine2] = ui::addLabel(*this, "", style);
    message.at = {480, 171};
    texts_[kMessage1] = ui::addLabel(*this, "", message);
    message.at = {480, 241};
    texts_[kMessage2] = ui::addLabel(*this, "", message);
}

// Blanks the right side before a refresh, so no text, colour or arrow of the previous state
// remains; a state that wants the arrow must show it afterwards.
void EquipRecipePopup::clearTexts() {
    for (eng::Label* label : texts_) {
        if (label != nullptr) {
            label->setString("");
            label->setColor(eng::Color3B::kWhite);
        }
    }
    showArrow(false);
}

void EquipRecipePopup::setText(Text which, std::string_view value, eng::Color3B color) {
    if (eng::Label* label = texts_[which]) {
        label->setString(value);
        label->setColor(color);
    }
}

void EquipRecipePopup::showArrow(bool shown) {
    nodes::show(arrow_, shown);
}

void EquipRecipePopup::startEquipMaking(double productFade, bool twoLegs) {
    if (animation_) {
        animation_->setVisible(true);
        animation_->play(kFirstSection);
    }
    if (product_ != nullptr) {
        // A positive productFade fades the product out over that many seconds. Zero, as crafting
        // passes, hides it at once.
        if (productFade > 0) {
            product_->runAction(eng::FadeOut::create(productFade));
        } else {
            product_->setOpacity(0);
        }
    }
    startMaking({.target = kProductAt, .moveSeconds = 0.25, .twoLegs = twoLegs, .fadeSeconds = 0.5});
}

// Drives the making forward one section at a time. Sections with other names are ignored.
void EquipRecipePopup::OnAnimSectionEnd(int /*id*/, const std::string& section) {
    if (section == kFirstSection) {
        if (animation_) {
            animation_->play(kSecondSection);
        }
        if (product_ != nullptr) {
            // The product was made transparent at the start; it waits 0.6 seconds into the second
            // section and is fully visible after 0.8.
            product_->runAction(eng::Sequence::create({eng::DelayTime::create(0.6), eng::FadeIn::create(0.2)}));
        }
        nodes::show(light(), true);
    } else if (section == kSecondSection) {
        if (animation_) {
            // The animation is paused before the end is reported, so it is at rest when the
            // subclass takes over.
            animation_->pause();
        }
        animationFinished();
    }
}

void EquipRecipePopup::completeItemTouched(int /*tag*/) {
    setPlayEffect("item_click");
    // While the state holds, the tap still clicks but moves neither the cursor nor the state.
    if (stateHolds()) {
        return;
    }
    if (product_ != nullptr) {
        placeCursor(*product_);
    }
    changeState(RecipeState::Preview);
}
