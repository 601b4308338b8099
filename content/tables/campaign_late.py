"""The campaign's last functions: the guild, the pets, and the heaven realm with its divine beasts.

Every heaven function's tutorial starts at the heaven gate in the village and goes on in the heaven hub, where
the function's building opens; the tower's, the first of them, opens the gate itself. The beast functions come
back to the temple, where the beast called in the temple's tutorial waits. The guild and the pets have no
anchor of their own in the village: their tutorials open the building, and the quest's words say where to go.
"""

NPC = 0
GUILDMASTER = 10
BEASTKEEPER = 11
ORACLE = 12
SKY_PILOT = 7

# The egg the pet quest gives, and the heaven ruin key the tower's quest gives for the exploration after it (the
# first heaven ruin asks for nothing else).
PET_EGG = 20103
HEAVEN_KEY = 20106

# A step whose tip stands left of its anchor, for an anchor near the right edge (the close buttons, the buttons in
# the lower right corner).
LEFT = {"buttondescribeposition": 0}
# A tip between close neighbours, or near an edge, stands nearer its anchor, clear of them.
NEAR = {"scale": "1.2"}
NEAR_LEFT = {**NEAR, **LEFT}

# The heaven hub's gate step, which every heaven tutorial but the tower's starts with.
GATE = (6, "BUILDING_HEAVEN_DOOR", "Heaven Gate", "Go up through the heaven gate.", LEFT)

TUTORIALS = [
    (16, "heaven_tower",
     [(6, "FUNCTION_OPEN", "Heaven Gate", "A gate to the sky has opened."),
      (6, "BUILDING_HEAVEN_DOOR", "Heaven Gate", "Step through the gate into the heaven realm.", LEFT),
      (74, "BUILDING_HEAVEN_TOWER", "Heaven Tower", "Climb the tower floor by floor.", LEFT),
      (76, "HEAVEN_TOWER_DUNGEON_CLICK", "Fight", "Tap the first floor and fight its warden.")]),
    (17, "heaven_temple",
     [GATE,
      (74, "FUNCTION_OPEN", "Temple", "Divine beasts answer those who call them."),
      (74, "BUILDING_HEAVEN_TEMPLE", "Temple", "Enter the temple."),
      (79, "MENU_1LV_DIVINE_ANIMAL", "First degree", "Open the beasts of the first degree."),
      (79, "DIVINE_ANIMAL_CALL_BUTTON", "Call", "You hold all its pieces: call your first beast."),
      (79, "SELECT_DIVINE_ANIMAL", "Your beast", "Tap the beast you called."),
      (80, "DIVINE_SELECT_HERO_BUTTON", "A hero", "Choose the hero your beast guards."),
      (85, "POPUP_DIVINE_SELECT_HERO_BUTTON", "Guard", "Put the beast on this hero."),
      (80, "CLOSE_BUTTON", "Done", "Close the beast.", LEFT)]),
    (26, "heaven_explore",
     [GATE,
      (74, "FUNCTION_OPEN", "Heaven Exploration", "Explore the ruins above the clouds."),
      (74, "BUILDING_HEAVEN_EXPLORE", "Heaven Exploration", "Open the map of the heaven ruins."),
      (77, "SELECT_HEAVEN_RUIN", "Open, then tap it", "Open the first heaven ruin with your key, then tap it."),
      (77, "EXPLORE_HEAVEN_RUIN", "Explore", "Send the airship for one fuel."),
      (84, "ROLL_RUNE", "Rune Slot", "Spin the runes that missed again.", NEAR_LEFT),
      (84, "OPEN_HEAVEN_GOLDBOX", "Open the Box", "Open the box to take your reward.", NEAR)]),
    # The item slot screen's picker starts on the best owned item at this group's step 7, the put-in.
    (29, "heaven_divine_animal_item",
     [GATE,
      (74, "FUNCTION_OPEN", "Beast Items", "Divine items in a beast's slots make it stronger."),
      (74, "BUILDING_HEAVEN_TEMPLE", "Temple", "Enter the temple."),
      (79, "SELECT_DIVINE_ANIMAL", "Your beast", "Tap your divine beast."),
      (80, "MENU_DIVINE_ITEM", "Item slots", "Open the beast's item slots."),
      (81, "OPEN_DIVINE_ANIMAL_PROPERTY", "Open a slot", "Open the first slot.", NEAR_LEFT),
      (81, "DIVINE_ANIMAL_ITEM_EQUIP_BUTTON", "Put in", "Choose an item for the open slot.", LEFT),
      (86, "POPUP_DIVINE_ITEM_SELECT_EQUIP", "Put in", "Put your relic into the slot.", LEFT),
      (81, "CLOSE_BUTTON", "Done", "Close the item slots.", LEFT)]),
    (44, "guild",
     [(6, "FUNCTION_OPEN", "Guilds", "The guild hall is open: tap it to join a guild or found one.")]),
    (45, "pet",
     [(6, "FUNCTION_OPEN", "Pets", "The pet house is open: tap it to hatch your egg.")]),
    (46, "heaven_divine_item_factory",
     [GATE,
      (74, "FUNCTION_OPEN", "Divine Items", "The factory makes divine items."),
      (74, "BUILDING_HEAVEN_DIVINE_ITEM_FACTORY", "Factory", "Enter the divine item factory."),
      (78, "DIVINE_ITEM_SELECT_BUTTON", "Choose", "Choose the item to make."),
      (86, "POPUP_DIVINE_ITEM_SELECT_MAKE", "Bronze Relic", "A bronze relic is made from divine shards.", LEFT),
      (78, "DIVINE_ITEM_MAKE_BUTTON", "Make", "Make your first divine item.", NEAR_LEFT),
      (78, "CLOSE_BUTTON", "Done", "Close the factory.", LEFT)]),
    (47, "heaven_divine_animal_strengthen",
     [GATE,
      (74, "FUNCTION_OPEN", "Beast Strengthening", "Spirit stones make a divine beast stronger."),
      (74, "BUILDING_HEAVEN_TEMPLE", "Temple", "Enter the temple."),
      (79, "SELECT_DIVINE_ANIMAL", "Your beast", "Tap your divine beast."),
      (80, "MENU_DIVINE_STRENGTHEN", "Strengthen", "Open the strengthen page."),
      (82, "DIVINE_ANIMAL_STRENGTHEN_BUTTON", "Strengthen", "Spend spirit stones from the tower.", LEFT),
      (82, "CLOSE_BUTTON", "Done", "Close the beast.", LEFT)]),
]


def talk(speaker, name, *lines):
    return [(NPC, speaker, name, line) for line in lines]


FUNCTION_QUESTS = {
    "guild": {"client": GUILDMASTER, "title": "New: Guilds",
              "text": "Guilds fight wars and raids together. Join one at the guild hall.",
              "finish": "The guild hall's doors are open to you.", "goal": "Open the guild hall",
              "talk": talk(GUILDMASTER, "Guildmaster Hale", "A commander needs allies, not only heroes.",
                           "Ember Vale takes in newcomers. Ask at the guild hall.")},
    "pet": {"client": BEASTKEEPER, "title": "New: Pets", "text": "A pet fights beside your heroes.",
            "finish": "Your egg waits to hatch at the pet house.", "goal": "Open the pet house",
            "talk": talk(BEASTKEEPER, "Beastkeeper Nia", "I found this egg by the river. It is still warm.",
                         "Take it to the pet house and see what hatches."),
            "items": [(PET_EGG, 1)]},
    "heaven_tower": {"client": SKY_PILOT, "title": "New: The Heaven Realm",
                     "text": "A gate to the sky stands in the village. Its tower waits above the clouds.",
                     "finish": "Keep this key: it opens a ruin that floats above the clouds.",
                     "goal": "Enter the heaven tower",
                     "talk": talk(SKY_PILOT, "Sky Pilot Juno", "The old gate is glowing, commander.",
                                  "Beyond it lies a realm above the clouds."),
                     "items": [(HEAVEN_KEY, 1)]},
    "heaven_explore": {"client": SKY_PILOT, "title": "New: Heaven Exploration",
                       "text": "Ruins float above the clouds. The tower's key opens the first.",
                       "finish": "You have explored a heaven ruin.", "goal": "Explore a heaven ruin",
                       "talk": talk(SKY_PILOT, "Sky Pilot Juno", "My airship can reach the floating ruins.",
                                    "Use the key I gave you on the first of them.")},
    "heaven_temple": {"client": ORACLE, "title": "New: The Temple",
                      "text": "A divine beast's pieces are yours. Call it at the temple.",
                      "finish": "A divine beast guards your hero.", "goal": "Call a divine beast",
                      "talk": talk(ORACLE, "Oracle Vess", "The Azure Fox has chosen you.",
                                   "Call it at the temple in the sky.")},
    "heaven_divine_item_factory": {"client": ORACLE, "title": "New: Divine Items",
                                   "text": "Divine shards make relics at the heaven factory.",
                                   "finish": "You made your first relic.", "goal": "Make a divine item",
                                   "talk": talk(ORACLE, "Oracle Vess", "Your shards can become a relic.")},
    "heaven_divine_animal_item": {"client": ORACLE, "title": "New: Beast Items",
                                  "text": "Your relic belongs in your beast's item slot.",
                                  "finish": "Your beast holds its first relic.", "goal": "Give your beast an item",
                                  "talk": talk(ORACLE, "Oracle Vess", "A beast grows with the relics it holds.")},
    "heaven_divine_animal_strengthen": {"client": ORACLE, "title": "New: Beast Strengthening",
                                        "text": "The spirit stones of the tower make your beast stronger.",
                                        "finish": "Your beast has grown stronger.", "goal": "Strengthen your beast",
                                        "talk": talk(ORACLE, "Oracle Vess",
                                                     "Spirit stones from the tower feed a beast's strength.")},
}

# The pets open with their quest, and so does the hatching of the rarest eggs.
SETTINGS = {"petopenlevel": 27, "pet3sopenlevel": 27}
