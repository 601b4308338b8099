/*
 * Builds the bubble's sprites, labels and bars once, hidden, and from then on only moves, fills,
 * shows or hides them. visiblePopup() places the bubble and remembers whose it is; updatePopup()
 * later asks the reader for that same combatant and refreshes the numbers. Both write through
 * fill(), and both treat a negative HP as a reason to hide everything.
 */
#include "combat/CombatantDetailPopup.h"

#include <algorithm>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

// The back lies lowest, then the bars, then the labels, because the HP and morale values are
// written on top of their bars.
constexpr int kBackZ = 2180;
constexpr int kBarZ = 2189;
constexpr int kLabelZ = 2290;

const std::string& serverText(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

void CombatantDetailPopup::initCombatantDetailPopup(eng::Node* parent, Reader reader) {
    parent_ = parent;
    reader_ = std::move(reader);
    back_ = eng::Sprite::create("Dungeon/combat_info_window_back.png");
    // A picture that cannot be loaded is replaced by an empty sprite, here and for the bars, so
    // the later methods can use the nodes without testing each one.
    if (!back_) {
        back_ = eng::Sprite::create();
    }
    back_->setScale(ui::nodeScale());
    back_->setVisible(false);
    parent->addChild(back_, kBackZ);
    // In the order of LabelIndex. The null entries start empty and get their text when the bubble
    // is shown; the captions are never written again.
    const char* captions[8] = {nullptr, nullptr, "common_090", nullptr, "common_082", nullptr, "common_194", nullptr};
    for (size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = eng::Label::create(captions[i] != nullptr ? serverText(captions[i]) : std::string(),
                                        std::string(ui::kGameFont), ui::textLength(14));
        labels_[i]->setAnchorPoint({0.5f, 0.5f});
        labels_[i]->setVisible(false);
        parent->addChild(labels_[i], kLabelZ);
    }
    const auto bar = [&](const char* back, const char* fill, eng::RefPtr<eng::Sprite>& backOut,
                         eng::RefPtr<eng::ProgressTimer>& barOut) {
        backOut = eng::Sprite::create(back);
        if (!backOut) {
            backOut = eng::Sprite::create();
        }
        backOut->setScale(ui::nodeScale());
        backOut->setVisible(false);
        parent->addChild(backOut, kBarZ);
        barOut = eng::ProgressTimer::create(eng::Sprite::create(fill));
        if (!barOut) {
            barOut = eng::ProgressTimer::create(eng::Sprite::create());
        }
        // Together with the change rate this makes the bar grow along x only, from its left edge.
        barOut->setMidpoint({0, 0.5f});
        barOut->setBarChangeRate({1, 0});
        barOut->setScale(ui::nodeScale());
        barOut->setVisible(false);
        parent->addChild(barOut, kBarZ);
    };
    bar("Dungeon/combat_info_gage_back.png", "Dungeon/combat_info_hp_gage.png", hpBack_, hpBar_);
    bar("Dungeon/combat_info_gage_back.png", "Dungeon/combat_info_morale_gage.png", moraleBack_, moraleBar_);
}

bool CombatantDetailPopup::isShown() const {
    return back_ && back_->isVisible();
}

void CombatantDetailPopup::visiblePopup(eng::Vec2 point, int slot, int level, const std::string& name, int64_t hp,
                                        int morale, const std::string& skill, float hpPercent, bool isFriend) {
    if (!back_) {
        return;
    }
    if (hp < 0) {
        unVisiblePopup();
        return;
    }
    // Remembered for updatePopup(), which has no arguments and asks the reader with this slot and
    // side.
    slot_ = slot;
    isFriend_ = isFriend;
    // The bubble stands 100 design units to the right of a friend and as far to the left of an
    // enemy.
    const eng::Vec2 at{point.x + ui::textLength(isFriend ? 100 : -100), point.y};
    back_->setPosition(at);
    back_->setVisible(true);
    // The origin of the rows: x to the right, y downwards.
    const eng::Vec2 origin{at.x - ui::textLength(107.5f), at.y + ui::textLength(60)};
    const auto placeAt = [&](eng::Node& node, float x, float y) {
        node.setPosition({origin.x + ui::textLength(x), origin.y - ui::textLength(y)});
        node.setVisible(true);
    };
    placeAt(*labels_[Level], 44, 28);
    placeAt(*labels_[Name], 132, 28);
    placeAt(*labels_[HpCaption], 44, 52);
    placeAt(*labels_[HpValue], 132, 52);
    placeAt(*labels_[MoraleCaption], 44, 69);
    placeAt(*labels_[MoraleValue], 132, 69);
    placeAt(*labels_[SkillCaption], 44, 88);
    placeAt(*labels_[SkillName], 132, 88);
    placeAt(*hpBack_, 132, 52);
    placeAt(*hpBar_, 132, 52);
    placeAt(*moraleBack_, 132, 69);
    placeAt(*moraleBar_, 132, 69);
    labels_[Name]->setString(name);
    labels_[SkillName]->setString(skill);
    fill({level, hp, morale, hpPercent});
}

// Writes only what can change during a battle; name and skill are set once by visiblePopup(). The
// texts show the raw values while the bars are limited, so a morale of 120 reads "120" over a bar
// at 100.
void CombatantDetailPopup::fill(const Reading& reading) {
    labels_[Level]->setString(support::formatText(serverText("common_020"), reading.level));
    labels_[HpValue]->setString(std::to_string(reading.hp));
    labels_[MoraleValue]->setString(std::to_string(reading.morale));
    hpBar_->setPercentage(std::clamp(reading.hpPercent, 0.0f, 100.0f));
    moraleBar_->setPercentage(static_cast<float>(std::clamp(reading.morale, 0, 100)));
}

// Does nothing while the bubble is hidden, so it may be called after any change of HP or morale
// without making the bubble appear.
void CombatantDetailPopup::updatePopup() {
    if (!isShown() || !reader_) {
        return;
    }
    const Reading reading = reader_(slot_, isFriend_);
    if (reading.hp < 0) {
        unVisiblePopup();
        return;
    }
    fill(reading);
}

void CombatantDetailPopup::unVisiblePopup() {
    if (!back_) {
        return;
    }
    back_->setVisible(false);
    for (auto& label : labels_) {
        label->setVisible(false);
    }
    for (eng::Node* node : {static_cast<eng::Node*>(hpBack_.get()), static_cast<eng::Node*>(hpBar_.get()),
                            static_cast<eng::Node*>(moraleBack_.get()), static_cast<eng::Node*>(moraleBar_.get())}) {
        node->setVisible(false);
    }
}

std::string CombatantDetailPopup::levelText() const {
    return labels_[Level] ? labels_[Level]->string() : std::string();
}
std::string CombatantDetailPopup::hpText() const {
    return labels_[HpValue] ? labels_[HpValue]->string() : std::string();
}
std::string CombatantDetailPopup::moraleText() const {
    return labels_[MoraleValue] ? labels_[MoraleValue]->string() : std::string();
}
float CombatantDetailPopup::hpBarPercent() const {
    return hpBar_ ? hpBar_->percentage() : 0;
}
float CombatantDetailPopup::moraleBarPercent() const {
    return moraleBar_ ? moraleBar_->percentage() : 0;
}
