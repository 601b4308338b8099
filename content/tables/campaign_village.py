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
                 (SHOP, "SHOP_BUY_BUTTON", "Buy", "Buy it with the gold you won."),
                 (SHOP, "CLOSE_BUTTON", "Back to the village", "Close the market to go on.", LEFT)]),
    (4, "pub", [(VILLAGE, "FUNCTION_OPEN", "Pub", "Heroes for hire wait in the pub."),
                (VILLAGE, "BUILDING_PUB", "Pub", "Tap the pub to meet them."),
                (PUB, "PUB_HIRE_BUTTON", "Hire", "Hire your first companion."),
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
                          (VILLAGE, "BUILDING_CAVE", "The Cave", "Tap the cave to go down."),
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
    # The kingdom's gifts are rows of the events: each is taken there once a day.
    (20, "kingdom_gold", [(VILLAGE, "FUNCTION_OPEN", "Kingdom Fund", "The kingdom pays its commanders every day."),
                          (VILLAGE, "ICON_EVENT", "Kingdom Fund", "Find the fund among the events."),
                          (EVENTS, "CLOSE_BUTTON", "Done", "Take the fund's gold, then close the events.", LEFT)]),
    (21, "kingdom_position", [(VILLAGE, "FUNCTION_OPEN", "Kingdom Potion", "The kingdom sends you a free potion."),
                              (VILLAGE, "ICON_EVENT", "Kingdom Potion", "Find the potion among the events."),
                              (EVENTS, "CLOSE_BUTTON", "Done", "Take the potion's energy, then close the events.",
                               LEFT)]),
    (22, "kingdom_bless", [(VILLAGE, "FUNCTION_OPEN", "Blessings", "The gods bless your gold once a day."),
                           (VILLAGE, "ICON_EVENT", "Blessings", "Find the blessing among the events."),
                           (EVENTS, "CLOSE_BUTTON", "Done", "Take the blessing, then close the events.", LEFT)]),
    (23, "pub_help", [(VILLAGE, "FUNCTION_OPEN", "Pub Help", "Honour lets you hire better heroes."),
                      (VILLAGE, "BUILDING_PUB", "Pub", "Tap the pub."),
                      # The pub passes its hire step by itself once the first companion is hired.
                      (PUB, "CLOSE_BUTTON", "Done", "The honour button shows where honour is earned.", LEFT)]),
    # The gamble's building stands in the village while a period runs: the server opens one at each login.
    (24, "gamble", [(VILLAGE, "FUNCTION_OPEN", "Dice Gamble", "A dice game has come to the village."),
                    (VILLAGE, "BUILDING_GAMBLE", "Dice Gamble", "Tap the dice gamble."),
                    (GAMBLE, "CLOSE_BUTTON", "Done", "Roll for the boxes, then close the gamble.", LEFT)]),
]

FUNCTION_QUESTS = {}

SETTINGS = {}
