"""The village and its shops: the tutorials of the gold box, the potions, the events, the cave, the market and
the pub, of the soul shop, the black market, the kingdom's gifts, the pub's honour help and the dice gamble, the
fields of their function quests and the settings they need. make_tables.py reads this module."""

# The tip of a step goes on the left of its anchor (the anchor stands at the right end of the screen).
LEFT = {"buttondescribeposition": 0}

# Tutorial places of the popups: the gold box and the potions.
GOLD_BOX = 39
POTIONS = 40
VILLAGE, SHOP, PUB, SOUL_SHOP, EVENTS, CAVE, GAMBLE = 6, 34, 32, 36, 41, 51, 53

TUTORIALS = [
    (1, "mart", [(VILLAGE, "FUNCTION_OPEN", "Market", "The market is open."),
                 (VILLAGE, "BUILDING_SHOP", "Market", "Tap the market to buy equipment."),
                 (SHOP, "SHOP_ITEM_CLICK", "Pick an item", "Choose the weapon made for your hero."),
                 (SHOP, "SHOP_BUY_BUTTON", "Buy", "Buy it with the gold you won.", LEFT),
                 (SHOP, "CLOSE_BUTTON", "Back to the village", "Close the market to go on.", LEFT)]),
    (4, "pub", [(VILLAGE, "FUNCTION_OPEN", "Pub", "Heroes for hire wait in the pub."),
                (VILLAGE, "BUILDING_PUB", "Pub", "Tap the pub to meet them."),
                (PUB, "PUB_HIRE_BUTTON", "Hire", "Hire your first companion.", LEFT),
                (PUB, "CLOSE_BUTTON", "Done", "Close the pub.", LEFT)]),
    (6, "goldbox", [(VILLAGE, "FUNCTION_OPEN", "Gold Box", "The gold box is open."),
                    (VILLAGE, "ICON_GOLDBOX", "Gold Box", "Open the gold box for extra gold each day."),
                    (GOLD_BOX, "GOLDBOX_BUTTON", "Open", "A few rubies buy a box of gold."),
                    (GOLD_BOX, "CLOSE_BUTTON", "Done", "Close the gold box.", LEFT)]),
    (7, "potion", [(VILLAGE, "FUNCTION_OPEN", "Potions", "Potions are on sale."),
                   (VILLAGE, "ICON_POTION", "Potions", "A potion refills your energy."),
                   (POTIONS, "POTION_BUTTON", "Buy", "Buy a potion for the march ahead."),
                   (POTIONS, "CLOSE_BUTTON", "Done", "Close the potions.", LEFT)]),
    (8, "event", [(VILLAGE, "FUNCTION_OPEN", "Events", "Events bring gifts every day."),
                  (VILLAGE, "ICON_EVENT", "Events", "See what the events hold for you."),
                  (EVENTS, "CLOSE_BUTTON", "Done", "Take what is ready, then close the events.", LEFT)]),
    (15, "dungeon_cave", [(VILLAGE, "FUNCTION_OPEN", "The Cave", "Deep floors hide dragon stone materials."),
                          (VILLAGE, "BUILDING_CAVE", "The Cave", "Tap the cave to go down.", LEFT),
                          (CAVE, "CAVE_DUNGEON_CLICK", "Fight", "Tap the first enemy, then fight it.")]),
    (18, "soulshop", [(VILLAGE, "FUNCTION_OPEN", "Soul Shop", "Soul masters sell their souls here."),
                      (VILLAGE, "BUILDING_SOULSHOP", "Soul Shop", "Tap the soul shop."),
                      (SOUL_SHOP, "SOULSHOP_CALL_BUTTON", "Call", "Call a soul master for gold.", LEFT),
                      (SOUL_SHOP, "SOULSHOP_HEROMOVE_BUTTON", "Your heroes", "Give the souls you found to your heroes.",
                       LEFT)]),
    (19, "blackmarket", [(VILLAGE, "FUNCTION_OPEN", "Black Market", "A trader with rare goods has come to the market."),
                         (VILLAGE, "BUILDING_SHOP", "Market", "Tap the market."),
                         (SHOP, "BLACKSHOP_NPC_CLICK", "Black Market", "Open the black market. Its goods change often."),
                         (SHOP, "SHOP_BUY_BUTTON", "Buy", "Buy the goods shown while they last.", LEFT),
                         (SHOP, "CLOSE_BUTTON", "Done", "Come back when new goods arrive.", LEFT)]),
    # The kingdom's gifts are rows of the events, each taken there once a day, and the pub's honour help a button
    # of the pub: no sprite of the village plays their opening, so their quests open them when taken.
    (20, "kingdom_gold", [(VILLAGE, "ICON_EVENT", "Kingdom Fund", "The kingdom pays you a fund. Find it among the events."),
                          (EVENTS, "CLOSE_BUTTON", "Done", "Take the fund's gold, then close the events.", LEFT)]),
    (21, "kingdom_position", [(VILLAGE, "ICON_EVENT", "Kingdom Potion",
                               "The kingdom sends you a potion. Find it among the events."),
                              (EVENTS, "CLOSE_BUTTON", "Done", "Take the potion's energy, then close the events.",
                               LEFT)]),
    (22, "kingdom_bless", [(VILLAGE, "ICON_EVENT", "Blessings", "The gods bless you daily. Find it among the events."),
                           (EVENTS, "CLOSE_BUTTON", "Done", "Take the blessing, then close the events.", LEFT)]),
    (23, "pub_help", [(VILLAGE, "BUILDING_PUB", "Pub Help", "Honour lets you hire better heroes. Tap the pub.", LEFT),
                      # The pub passes its hire step by itself once the first companion is hired.
                      (PUB, "CLOSE_BUTTON", "Done", "The honour button shows where honour is earned.", LEFT)]),
    # The gamble's building stands in the village while a period runs: the server opens one at each login.
    (24, "gamble", [(VILLAGE, "FUNCTION_OPEN", "Dice Gamble", "A dice game has come to the village."),
                    (VILLAGE, "BUILDING_GAMBLE", "Dice Gamble", "Tap the dice gamble."),
                    (GAMBLE, "CLOSE_BUTTON", "Done", "Roll for the boxes, then close the gamble.", LEFT)]),
]

# Speakers of a quest's talk: a townsperson (the figure is the quest giver's number) or the main hero.
NPC, HERO = 0, 4
MAREN, RODERICK, SELA, BO, ODA, JUNO, TAVIN, WREN = 0, 1, 2, 3, 6, 7, 8, 9
NAMES = {MAREN: "Elder Maren", RODERICK: "Captain Roderick", SELA: "Sela the Smith", BO: "Quartermaster Bo",
         ODA: "Merchant Oda", JUNO: "Sky Pilot Juno", TAVIN: "Sage Tavin", WREN: "Herald Wren"}


def quest(client, text, goal, finish, *lines):
    """A function quest given by the townsperson `client`: its text, the mission box's goal, the words when it is
    reported, and the talk (the giver's lines; a line starting with "> " is the hero's)."""
    talk = [(HERO, 0, "", line[2:]) if line.startswith("> ") else (NPC, client, NAMES[client], line) for line in lines]
    return {"client": client, "text": text, "goal": goal, "finish": finish, "talk": talk}


FUNCTION_QUESTS = {
    "mart": quest(ODA, "The market sells weapons, armour and materials.", "Buy a weapon at the market",
                  "A good blade for a good commander.",
                  "My stall has grown into a market, commander.", "Your gold buys a better weapon there."),
    "pub": quest(RODERICK, "Heroes for hire drink at the pub. Hire one for your party.", "Hire a hero at the pub",
                 "Your party grows.",
                 "One sword is not enough for the marsh.", "> Then I will find a companion at the pub."),
    "soulshop": quest(TAVIN, "Soul masters in the soul shop sell souls for gold.", "Call a soul master",
                      "Souls make your heroes stronger.",
                      "The soul masters have opened a shop.", "Call one, and give what he finds to your heroes."),
    "blackmarket": quest(ODA, "A trader sells rare goods in the market's back room.", "Visit the black market",
                         "Come back often: the goods change.",
                         "A friend of mine trades in rare goods.", "Ask for the black market at my stall."),
    "kingdom_gold": quest(WREN, "The kingdom pays a fund to its commanders each day.", "Find the kingdom fund",
                          "The fund waits among the events each day.",
                          "The king has heard of your victories.", "He pays you a fund each day. Take it in the events."),
    "kingdom_position": quest(WREN, "The kingdom sends a free potion every half day.", "Find the kingdom potion",
                              "Drink the kingdom's potion whenever it comes.",
                              "The royal alchemist sends you a potion.", "Take it in the events when it is ready."),
    "kingdom_bless": quest(TAVIN, "The gods bless your gold once a day.", "Find the blessing",
                           "The gods favour the brave.",
                           "The temple's priests pray for you each day.", "Their blessing waits among the events."),
    "pub_help": quest(RODERICK, "Honour lets you hire heroes of higher grades.", "Visit the pub",
                      "Earn honour in the arena, the convoys and the raids.",
                      "The best heroes hire out only to commanders of honour.",
                      "The pub's honour button shows where honour is won."),
    "gamble": quest(JUNO, "A dice game has come to the village. Roll for boxes of rewards.", "Visit the dice gamble",
                    "The dice are kind to the bold.",
                    "I brought a dice game from the sky ports.", "> Let us see what the dice give."),
}
# No sprite of the village plays these openings: their quests open them when taken, before their tutorials.
for _function in ("kingdom_gold", "kingdom_position", "kingdom_bless", "pub_help"):
    FUNCTION_QUESTS[_function]["opens_on_accept"] = True

SETTINGS = {}
