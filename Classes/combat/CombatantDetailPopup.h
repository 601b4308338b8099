// The bubble beside a touched combatant: level, name, HP with its bar, morale with its bar and the skill. It
// is no node: it owns its sprites and labels, adds them to the battle layer and keeps them up to date while
// effects change HP and morale.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"

class CombatantDetailPopup : public eng::Ref {
  public:
    // What the bubble shows of a combatant now.
    struct Reading {
        int32_t level = 0;
        int64_t hp = 0;
        int32_t morale = 0;
        float hpPercent = 0;
    };
    using Reader = std::function<Reading(int slot, bool isFriend)>;

    static eng::RefPtr<CombatantDetailPopup> create() { return eng::makeRef<CombatantDetailPopup>(); }

    void initCombatantDetailPopup(eng::Node* parent, Reader reader);
    // A negative hp hides the bubble instead.
    void visiblePopup(eng::Vec2 point, int slot, int level, const std::string& name, int64_t hp, int morale,
                      const std::string& skill, float hpPercent, bool isFriend);
    void updatePopup();
    void unVisiblePopup();

    bool isShown() const;
    int slot() const { return slot_; }
    bool isFriend() const { return isFriend_; }
    std::string levelText() const;
    std::string hpText() const;
    std::string moraleText() const;
    float hpBarPercent() const;
    float moraleBarPercent() const;

  private:
    friend eng::RefPtr<CombatantDetailPopup> eng::makeRef<CombatantDetailPopup>();
    CombatantDetailPopup() = default;
    void fill(const Reading& reading);

    enum LabelIndex { Level, Name, HpCaption, HpValue, MoraleCaption, MoraleValue, SkillCaption, SkillName };

    eng::Node* parent_ = nullptr;
    Reader reader_;
    int slot_ = -1;
    bool isFriend_ = true;
    eng::RefPtr<eng::Sprite> back_;
    std::array<eng::RefPtr<eng::Label>, 8> labels_;
    eng::RefPtr<eng::Sprite> hpBack_;
    eng::RefPtr<eng::ProgressTimer> hpBar_;
    eng::RefPtr<eng::Sprite> moraleBack_;
    eng::RefPtr<eng::ProgressTimer> moraleBar_;
};
