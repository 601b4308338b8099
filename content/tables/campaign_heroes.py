# The heroes' first functions: strengthening, the formation, crafting, army skills, souls, emblems and
# awakening. Their tutorials lead from the village's bottom menu into the hero screens and their popups; the
# quests that open them, and what a player needs for the first use of the next one.
#
# A step is (screen, anchor or event, title, text[, fields of its row]); the village's bottom menu stands open
# for a step whose bottombuttonalign is 2 and closed for 0 (1 leaves it as it is).

NPC = 0
# The menu and the buttons at the right of a screen have their tip on the left, inside the screen.
LEFT = {"buttondescribeposition": 0}
MENU_OPEN = {"bottombuttonalign": 2, **LEFT}
MENU_CLOSED = {"bottombuttonalign": 0, **LEFT}
# A wide button's tip stands farther off than the others (make_tables' TIP_CLEAR), clear of the button's near end.
WIDE = {"scale": "1.8", **LEFT}

TUTORIALS = [
    (2, "strength", [(6, "FUNCTION_OPEN", "Strengthening", "Your heroes' gear can be made stronger now.", MENU_CLOSED),
                     (6, "MENU_RIGHT_BUTTON", "Menu", "Open the menu.", MENU_CLOSED),
                     (6, "MENU_HERO", "Heroes", "Open your heroes.", MENU_OPEN),
                     # Skipped when the weapon slot is not waiting for the weapon bought at the market.
                     (11, "HERO_ITEM_EQUIP", "Equip", "Put on the weapon you bought.", LEFT),
                     (11, "HERO_MENU_STRENGTHEN", "Strengthen tab", "Tap the strengthen tab."),
                     (12, "HERO_STRENGTHEN_BUTTON", "Strengthen", "Strengthen your weapon once.", WIDE),
                     (12, "CLOSE_BUTTON", "Done", "Close the heroes.", LEFT)]),
    (3, "formation", [(6, "FUNCTION_OPEN", "Formation", "Place your heroes before a battle.", MENU_OPEN),
                      (6, "MENU_FORMATION", "Formation", "Open the formation.", MENU_OPEN),
                      (10, "FORMATION_HERO_CLICK", "Choose a hero", "Tap a hero waiting in reserve."),
                      (10, "FORMATION_POSITION_CLICK", "Place the hero", "Tap a free square of the grid."),
                      (10, "CLOSE_BUTTON", "Done", "Close the formation.", LEFT)]),
    (5, "equipmake", [(6, "FUNCTION_OPEN", "Crafting", "Craft better gear from scrolls and materials.", MENU_OPEN),
                      (6, "MENU_HERO", "Heroes", "Open your heroes.", MENU_OPEN),
                      (11, "HERO_INVENTORY_MAKE_BUTTON", "Open crafting", "Tap the crafting button.", LEFT),
                      # The scroll and the ore came with the strengthening's and the formation's quests; the
                      # step is skipped when one is missing.
                      (9, "HERO_EQUIPMAKE_MAKE_BUTTON", "Craft", "Craft a steel weapon from your plain one.", WIDE),
                      (9, "HERO_EQUIPMAKE_CLOSE_BUTTON", "Done", "Close the crafting window.", LEFT)]),
    (10, "armyskill", [(6, "FUNCTION_OPEN", "Army Skills", "Skill points raise the skills of your whole army.",
                        MENU_OPEN),
                       (6, "MENU_ARMYSKILL", "Army Skills", "Open the army skills.", MENU_OPEN),
                       (7, "ARMYSKILL_LEVELUP_BUTTON", "Level up", "Raise a skill by one level."),
                       (7, "CLOSE_BUTTON", "Done", "Close the army skills.", LEFT)]),
    # The soul picker over the soul tab has a tutorial place of its own, 14.
    (11, "soul_equip", [(6, "MENU_HERO", "Souls", "Souls give your heroes lasting bonuses. Open the heroes.",
                         MENU_OPEN),
                        (11, "FUNCTION_OPEN", "Souls", "The soul tab is open."),
                        (11, "HERO_MENU_SOUL", "Soul slots", "Open the soul slots."),
                        (13, "HERO_SOUL_EQUIP_BUTTON", "Equip", "Choose a soul for the open slot.", WIDE),
                        (14, "SOUP_EQUIPPOPUP_EQUIP_BUTTON", "Equip", "Equip your first soul.", WIDE),
                        (13, "CLOSE_BUTTON", "Done", "Close the souls.", LEFT)]),
    (13, "emblem", [(6, "MENU_HERO", "Emblems", "Emblem scrolls raise a hero's base stats. Open the heroes.",
                     MENU_OPEN),
                    (11, "FUNCTION_OPEN", "Emblems", "The emblem tab is open."),
                    (11, "HERO_MENU_EMBLEM", "Emblem tab", "Tap the emblem tab.", LEFT),
                    # Without a scroll for the power emblem the tutorial goes on at the close button.
                    (15, "HERO_EMBLEM_UPGRADE_BUTTON", "Upgrade", "Upgrade the power emblem.", WIDE),
                    (16, "HERO_EMBLEMMAKE_UPGRADE_BUTTON", "Raise", "Use the scroll and its materials.", WIDE),
                    (16, "HERO_EMBLEMMAKE_CLOSE_BUTTON", "Done", "Close the upgrade window.", LEFT),
                    (15, "CLOSE_BUTTON", "Done", "Close the emblems.", LEFT)]),
    (30, "awakening", [(6, "FUNCTION_OPEN", "Awakening", "Awakening wakes the strength sleeping in a hero.",
                        MENU_OPEN),
                       (6, "MENU_HERO", "Heroes", "Open your heroes.", MENU_OPEN),
                       (11, "HERO_MENU_AWAKENING", "Awakening tab", "Tap the awakening tab.", LEFT),
                       (49, "CLOSE_BUTTON", "Done", "Close the awakening.", LEFT)]),
]

# The emblems' first use needs a power scroll and its materials (two rough ore, one rough timber); three
# quests before bring them. Quest rewards add no soul: the souls' first soul comes in a new player's starting
# mail.
ROUGH_ORE, ROUGH_TIMBER, LESSER_POWER_SCROLL = 20011, 20014, 40000
# The first craft turns the plain weapon bought at the market into steel: the steel weapon's scroll, which every
# class's plain weapon takes, and three rough ore come with the strengthening's and the formation's quests.
STEEL_WEAPON_SCROLL = 30000

FUNCTION_QUESTS = {
    "strength": {"client": 2, "text": "Sela the Smith can make your gear stronger.",
                 "finish": "Your weapon is stronger now.", "goal": "Strengthen your weapon",
                 "talk": [(NPC, 2, "Sela the Smith", "A good blade gets better with every blow of my hammer."),
                          (NPC, 2, "Sela the Smith", "Bring me the one you bought.")],
                 "items": [(STEEL_WEAPON_SCROLL, 1)]},
    "formation": {"client": 1, "text": "Captain Roderick shows you how to place your heroes.",
                  "finish": "Your heroes stand where you want them.", "goal": "Place a hero",
                  "talk": [(NPC, 1, "Captain Roderick", "Who stands in front decides who falls first.")],
                  "items": [(ROUGH_ORE, 3)]},
    "equipmake": {"client": 2, "text": "Sela the Smith crafts better gear from a scroll and materials.",
                  "finish": "Your weapon is steel now.", "goal": "Craft a steel weapon",
                  "talk": [(NPC, 2, "Sela the Smith", "The scroll I gave you and the captain's ore: I forge you steel.")],
                  "items": [(ROUGH_ORE, 4)]},
    "armyskill": {"client": 1, "text": "Skill points from your battles raise the skills of your whole army.",
                  "finish": "Your army has learnt something.", "goal": "Raise an army skill",
                  "talk": [(NPC, 1, "Captain Roderick", "Every battle teaches the army something."),
                           (NPC, 1, "Captain Roderick", "Spend what they learnt.")],
                  "items": [(ROUGH_TIMBER, 2)]},
    "soul_equip": {"client": 8, "text": "Sage Tavin sent you a soul by mail. Take it, then hear how it lends a hero strength.",
                   "finish": "Your hero carries a soul.", "goal": "Equip a soul",
                   "talk": [(NPC, 8, "Sage Tavin", "The soul I sent you still burns."),
                            (NPC, 8, "Sage Tavin", "Give it to a hero.")],
                   "items": [(LESSER_POWER_SCROLL, 1)]},
    "emblem": {"client": 8, "text": "Emblems raise a hero's power, magic, special and life.",
               "finish": "Your hero's power emblem rose.", "goal": "Raise an emblem",
               "talk": [(NPC, 8, "Sage Tavin", "An emblem scroll makes a hero stronger for good."),
                        (NPC, 8, "Sage Tavin", "Use the power scroll I gave you.")]},
    "awakening": {"client": 8, "text": "A hero's hidden strength can be woken.", "finish": "You know the awakening now.",
                  "goal": "Look at the awakening",
                  "talk": [(NPC, 8, "Sage Tavin", "Some heroes sleep on a strength they do not know.")]},
}
