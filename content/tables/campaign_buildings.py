"""The village's airships, its arena and its social buildings: the tutorials and quests of the shipyard, its
exploration, upgrade, convoys and remodel, the arena, the army training, friends, achievements, the boss stages
and the pirate invasion.

The dock shows in the village from the airship upgrade on, so the upgrade opens first: its quest brings the
airship to the dock, and the exploration, the convoys and the remodel are each found in the shipyard after it.
"""

# Speakers of a quest's talk (as in make_tables.py): 0 a townsperson, whose number picks the figure.
NPC = 0
# The townsperson who gives the shipyard's quests.
SKY_PILOT = 7
# A quest's reward comes when it is reported, after its tutorial: each quest gives what the next one's first
# use needs. The first upgrade is free; the first ruin opens with a key; the first remodel wants two propellers.
BRASS_PROPELLER = 20081
RUIN_KEY = 20105
# The village's bottom menu stands closed for a step whose bottombuttonalign is 0.
MENU_CLOSED = {"bottombuttonalign": 0, "buttondescribeposition": 0}
# The description of a step on a close button, which stands at the top right, or on a popup's button with the
# popup's helper on its right goes to its left.
LEFT = {"buttondescribeposition": 0}
# A tip between its button and the popup's helper stands nearer, clear of both.
NEAR = {"scale": "1.2"}

TUTORIALS = [
    (9, "armytrain", [(6, "FUNCTION_OPEN", "Army Training", "The training ground is open."),
                      (6, "BUILDING_ARMYTRAIN", "Army Training", "Tap the training ground."),
                      (38, "ARMYTRAIN_NPC_CLICK", "Pick a partner", "The trainer is always ready. Tap him."),
                      (38, "ARMYTRAIN_TRAIN_BUTTON", "Train", "Spend a ticket to train your whole party."),
                      (38, "CLOSE_BUTTON", "Done", "Close the training ground.", LEFT)]),
    (12, "stadium", [(6, "FUNCTION_OPEN", "Arena", "Fight other players for rank and gold."),
                     (6, "BUILDING_STADIUM", "Arena", "Tap the arena."),
                     (33, "STADIUM_USER_CLICK", "Choose a rival", "Tap the opponent ranked just above you."),
                     # The battle comes back to the arena, where the first win's climb shows.
                     (33, "STADIUM_BATTLE_BUTTON", "Fight", "Each win climbs the ladder. Start the battle.")]),
    # The effective-exploration hint shows in the map's bottom bar from this function on; no sprite of the
    # village plays its opening, so its quest opens it when taken. The fuel popup stays open after a purchase.
    (14, "explore_button", [(6, "BUILDING_SHIPYARD", "Exploring Well", "The map now shows how to explore better."),
                            (24, "AIRSHIPS_EXPLORE", "Exploration", "Open the map of the ruins.", LEFT),
                            (26, "FUEL_BUTTON", "Fuel", "Each exploration burns a fuel. Tap the fuel for more."),
                            (39, "FUEL_BUTTON", "Buy", "Buy a fuel with ruby.")]),
    (25, "friend", [(6, "FUNCTION_OPEN", "Friends", "Friends lend heroes and send gifts."),
                    (6, "ICON_FRIEND", "Friends", "Open your friends."),
                    (21, "CLOSE_BUTTON", "Done", "Find friends here any time. Close the list.", LEFT)]),
    (27, "archievement", [(6, "FUNCTION_OPEN", "Achievements", "The castle keeps a record of your deeds."),
                          (6, "BUILDING_CASTLE", "Achievements", "Tap the castle."),
                          (31, "CLOSE_BUTTON", "Done", "Reached goals pay rewards here. Close the list.", LEFT)]),
    # The boss map's button stands in the bottom menu; its quest opens the boss stages when taken.
    (28, "bossdungeon", [(6, "MENU_RIGHT_BUTTON", "Boss Stages", "Beaten bosses can be fought again each day. Their "
                          "map's button is in the menu.", MENU_CLOSED)]),
    # The pirates' corner above the quests has no tutorial place: the step tells where it stands.
    (41, "invasion", [(6, "FUNCTION_OPEN", "Invasion Defence", "Pirates raid the village. Tap their ship to fight.")]),
    # The first ruin's lock stands where its button will: the lock opens it, the button explores it. The
    # exploration's result shows when the group is over.
    (39, "airships", [(6, "BUILDING_SHIPYARD", "Exploration", "Your airship can explore now. Tap the dock."),
                      (24, "FUNCTION_OPEN", "Exploration", "Send the airship out to explore ruins."),
                      (24, "AIRSHIPS_EXPLORE", "Exploration", "Open the map of the ruins.", LEFT),
                      (26, "EXPLORE_RUINS", "Open, then tap it", "Open the first ruin with its key, then tap it."),
                      (29, "EXPLORE_HERO_SELECT", "Explorer", "Choose the hero who explores.", NEAR),
                      (29, "EXPLORE_START_BUTTON", "Explore", "Start your first exploration.", NEAR)]),
    (40, "airships_upgrade", [(6, "FUNCTION_OPEN", "Shipyard", "An airship has come to the dock."),
                              (6, "BUILDING_SHIPYARD", "Shipyard", "Tap the dock to board it."),
                              (24, "AIRSHIPS_UPGRADE", "Upgrade", "Open the airship's upgrade."),
                              (25, "UPGRADE_UPGRADE", "Upgrade", "The first upgrade is free. Raise the airship.", LEFT),
                              # The upgrade closes the popup itself and reports its close.
                              (25, "CLOSE_BUTTON", "Done", "Close the upgrade.", LEFT),
                              (24, "CLOSE_BUTTON", "Done", "Back to the village.", LEFT)]),
    (42, "airships_convoy", [(6, "BUILDING_SHIPYARD", "Convoys", "Your airship can carry goods now. Tap the dock."),
                             (24, "FUNCTION_OPEN", "Convoys", "Convoys bring gold and honour home."),
                             (24, "AIRSHIPS_CONVOY", "Convoys", "Open the convoys.", LEFT),
                             (27, "CONVOY_BUTTON", "Convoy", "Get a convoy ready."),
                             (44, "CONVOY_START_BUTTON", "Set out", "Send the convoy on its way.", NEAR),
                             (27, "CLOSE_BUTTON", "Done", "Watch out for raiders. Close the convoys.", LEFT)]),
    (43, "airships_remodel", [(6, "BUILDING_SHIPYARD", "Remodel", "Your airship can be rebuilt now. Tap the dock."),
                              (24, "FUNCTION_OPEN", "Remodel", "A remodel makes the airship stronger."),
                              (24, "AIRSHIPS_REMODEL", "Remodel", "Open the remodel."),
                              (45, "CLOSE_BUTTON", "Remodel", "Remodel with the parts you were given, then close.", LEFT),
                              (24, "CLOSE_BUTTON", "Done", "Back to the village.", LEFT)]),
]


def _talk(line):
    return [(NPC, SKY_PILOT, "Sky Pilot Juno", line)]


FUNCTION_QUESTS = {
    "airships_upgrade": {"client": SKY_PILOT, "title": "New: Shipyard", "text": "An airship waits at the dock.",
                         "goal": "Upgrade the airship", "talk": _talk("She is yours, commander. Take her up."),
                         "items": [(RUIN_KEY, 1)]},
    "airships": {"client": SKY_PILOT, "goal": "Explore a ruin",
                 "talk": _talk("The old ruins hide gold. The key you got opens the first.")},
    "explore_button": {"client": SKY_PILOT, "title": "New: Exploring Well", "goal": "Visit the map",
                       "text": "The map can tell you how to explore better.", "finish": "Explore well.",
                       "opens_on_accept": True},
    "bossdungeon": {"goal": "Find the boss map", "opens_on_accept": True},
    "airships_convoy": {"client": SKY_PILOT, "goal": "Send a convoy",
                        "talk": _talk("Merchants pay well for a safe passage."), "items": [(BRASS_PROPELLER, 2)]},
    "airships_remodel": {"client": SKY_PILOT, "goal": "Open the remodel",
                         "talk": _talk("The propellers you got make her stronger.")},
    "stadium": {"client": 1, "goal": "Fight in the arena",
                "talk": [(NPC, 1, "Captain Roderick", "The arena tests every commander. Go and win.")]},
    "armytrain": {"client": 1, "goal": "Train your army",
                  "talk": [(NPC, 1, "Captain Roderick", "A trained army wins. The trainer waits for you.")]},
}

# Ruin plunder comes with the convoys, which bring the raiders.
SETTINGS = {"plunderruinsopenlv": 22}
