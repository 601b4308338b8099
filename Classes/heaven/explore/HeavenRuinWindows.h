// The heaven ruins' windows: the shared ruin windows over the heaven realm. The exploration map opens, upgrades
// and shows the holds of the player's own ruins with the first four; the help and plunder maps show a guild
// mate's and a target's ruins with the last two.
#pragma once

#include "heaven/explore/HeavenRealm.h"
#include "ruins/RuinOpenPopup.h"
#include "ruins/RuinPlunderPopup.h"
#include "ruins/RuinStatePopup.h"
#include "ruins/RuinUpgradePopup.h"

class HeavenRuinOpenPopup : public RuinOpenPopup {
  public:
    HeavenRuinOpenPopup(eng::Node& parent, XBasePopupWindowDelegate* owner)
        : RuinOpenPopup(heaven::realm(), parent, owner) {}
};

class HeavenRuinUpgradePopup : public RuinUpgradePopup {
  public:
    HeavenRuinUpgradePopup(eng::Node& parent, XBasePopupWindowDelegate* owner)
        : RuinUpgradePopup(heaven::realm(), parent, owner) {}
};

// An own ruin that another player occupies.
class HeavenRuinOccupyPopup : public RuinStatePopup {
  public:
    HeavenRuinOccupyPopup(eng::Node& parent, XBasePopupWindowDelegate* owner)
        : RuinStatePopup(Kind::Occupation, heaven::realm(), parent, owner) {}
    void createPopHeavenRuinOccupy(int ruinNo) { open(ruinNo); }
};

// An own ruin that a guild member shields.
class HeavenRuinGuardianPopup : public RuinStatePopup {
  public:
    HeavenRuinGuardianPopup(eng::Node& parent, XBasePopupWindowDelegate* owner)
        : RuinStatePopup(Kind::Guardian, heaven::realm(), parent, owner) {}
    void createPopHeavenRuinGuardianPopup(int ruinNo) { open(ruinNo); }
};

// A guild member's ruin that another player occupies.
class HeavenRuinHelpPopup : public RuinStatePopup {
  public:
    HeavenRuinHelpPopup(eng::Node& parent, XBasePopupWindowDelegate* owner)
        : RuinStatePopup(Kind::Help, heaven::realm(), parent, owner) {}
    void createPopHeavenRuinHelpPopup(const xOpendHeavenRuinsData& ruin) { open(ruin); }
};

// A plunder target's ruin.
class HeavenRuinPlunderPopup : public RuinPlunderPopup {
  public:
    HeavenRuinPlunderPopup(eng::Node& parent, XBasePopupWindowDelegate* owner)
        : RuinPlunderPopup(heaven::realm(), parent, owner) {}
    void createPopHeavenRuinPlunderPopup(const xOpendHeavenRuinsData& ruin) { createPopRuinPlunderPopup(ruin); }
};
