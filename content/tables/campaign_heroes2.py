# The heroes' later functions: dismissing heroes, selling, getting stronger, transfers, the weapon change, the
# crafting collection, dragon stones and teaching. Their tutorial groups are 31 to 38.
#
# What each first use needs comes from the quest before it, whose reward is taken before the next quest shows:
# the weapon change equips the blades of the two quests before it, and teaching is paid with the dragon stone
# quest's gold. A hero to dismiss is the one the pub's tutorial hires. A dragon stone cannot be a quest's reward
# (a stone has its own level and properties): with none in the bag the stone tab's tutorial passes its equip
# step, as the tab does for an empty slot.

# Items of the sample (make_tables.py's item rows).
TRAINING_BLADE = 10030
WEAPON_CHANGE_TICKET = 20007
COMMON_ORE = 20011

# The village's bottom menu stands open for the steps that follow.
MENU_OPEN = {"bottombuttonalign": 2}
# The text stands left of an anchor near the right edge.
LEFT = {"buttondescribeposition": 0}

TUTORIALS = [
    # The dismissal button shows beside a picked reserve hero. The formation hides the cursor once a hero is
    # picked until it is placed; a dismissal builds the formation again, with the cursor on its close button.
    (31, "hero_fire", [(6, "FUNCTION_OPEN", "Dismissing", "Heroes you no longer need can be dismissed.", MENU_OPEN),
                       (6, "MENU_FORMATION", "Formation", "Open the formation.", LEFT),
                       (10, "FORMATION_HERO_CLICK", "Pick a hero",
                        "Pick a reserve hero: the dismiss button lets it go."),
                       (10, "CLOSE_BUTTON", "Done", "Close the formation.", LEFT)]),
    (32, "bag_sellenable", [(6, "FUNCTION_OPEN", "Selling", "Materials, scrolls and gems can be sold now.")]),
    # The exploration map's bottom bar shows the strengthen and bag buttons from this function on.
    (33, "strong_button", [(6, "FUNCTION_OPEN", "Getting Stronger", "Shortcuts to grow stronger are open."),
                           (6, "BUILDING_SHIPYARD", "Shipyard", "Tap the shipyard."),
                           (24, "AIRSHIPS_EXPLORE", "Exploration", "Open the map of the ruins.", LEFT),
                           (26, "CLOSE_BUTTON", "Shortcuts",
                            "Strengthen and bag wait at the bottom of the map. Close it for now.", LEFT)]),
    (34, "transmission", [(6, "FUNCTION_OPEN", "Transfers", "Strength can pass from gear to gear.")]),
    # With the main hero's weapon slot empty, the two blades of the quests before it make the bag a picker; with
    # one blade the hub puts it on at once, and the bag's choice is passed.
    (35, "weapons_transformed_items",
     [(6, "FUNCTION_OPEN", "Weapon Change", "A weapon can be changed into another class's.", MENU_OPEN),
      (6, "MENU_HERO", "Heroes", "Open your heroes.", LEFT),
      (11, "HERO_ITEM_EQUIP", "Equip", "Equip a weapon from the bag.", LEFT),
      (8, "BAG_ITEM_EQUIP", "Choose", "Choose the weapon and equip it.", LEFT),
      (11, "CLOSE_BUTTON", "Done", "Close the heroes.", LEFT)]),
    (36, "equipmake_mission", [(6, "FUNCTION_OPEN", "Crafting Collection",
                                "The collection rewards every item you craft.")]),
    (37, "dragon_stone", [(6, "FUNCTION_OPEN", "Dragon Stones", "Dragon stones make your heroes stronger.", MENU_OPEN),
                          (6, "MENU_HERO", "Heroes", "Open your heroes.", LEFT),
                          (11, "HERO_MENU_DSTONE", "Dragon stones", "Open the dragon stone tab.", LEFT),
                          (52, "HERO_DSTONE_EQUIP_BUTTON", "Equip", "Set your stone into the first slot.", LEFT),
                          (52, "CLOSE_BUTTON", "Done", "Close the heroes.", LEFT)]),
    (38, "teach_hero", [(6, "FUNCTION_OPEN", "Teaching", "A hired hero can teach another once.")]),
]

FUNCTION_QUESTS = {
    "hero_fire": {"text": "A full bench slows the army down. You may now dismiss heroes from the formation.",
                  "finish": "You know how to let a hero go.", "goal": "Pick a reserve hero"},
    "bag_sellenable": {"text": "The merchants now buy materials, scrolls and gems. Sell them from the bag.",
                       "finish": "Spare goods turn into gold now.", "goal": "Learn about selling",
                       "items": [(COMMON_ORE, 10)]},
    "strong_button": {"text": "The exploration map now shows shortcuts to strengthen your gear and open your bag.",
                      "finish": "The shortcuts are at hand. Take this blade along.", "goal": "Find the shortcuts",
                      "items": [(TRAINING_BLADE, 1)]},
    "transmission": {"text": "Strengthening can now be carried over when gear changes hands.",
                     "finish": "Here is another blade; pick the better one.", "goal": "Learn about transfers",
                     "items": [(TRAINING_BLADE, 1)]},
    "weapons_transformed_items": {"text": "A weapon change ticket turns a weapon into another class's. Equip a weapon first.",
                                  "finish": "Here is a ticket for your first change.", "goal": "Equip a weapon",
                                  "items": [(WEAPON_CHANGE_TICKET, 1)]},
    "equipmake_mission": {"text": "The crafting collection keeps count of what you craft and rewards each step.",
                          "finish": "The collection waits in the quest column.",
                          "goal": "See the crafting collection"},
    "dragon_stone": {"text": "Dragon stones from the cave fit into your heroes' stone slots.",
                     "finish": "Your first stone is set. Take this gold for a teacher's fee.",
                     "goal": "Set a dragon stone", "gold": 30000},
    "teach_hero": {"text": "A hired hero can pass part of its levels to another hired hero, once, for gold.",
                   "finish": "Teaching is open to your heroes.", "goal": "Learn about teaching"},
}
