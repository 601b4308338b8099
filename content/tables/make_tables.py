#!/usr/bin/env python3
"""Writes the sample data tables into this folder, in the table server's XML format.

A small but whole game: three regions of stages that a chain of quests leads a new player through,
each finished quest opening the next function (shop, strengthening, pub, ...) with its tutorial, and
prices and rewards that grow with the level. The server's texts (multilang.xml) are written by hand and
grow with each screen; this script leaves that file alone. Edit the tables here, not in the XML.

Quest mission types: 1 clear the dungeon `missionparam1`; 2 reach level `missiontargetvalue`; 3 use the
function whose opening threshold is `missionparam1`.
"""
import os
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
MAX_LEVEL = 60


def attrs(row):
    return " ".join(f"{key}={quoteattr(str(value))}" for key, value in row.items())


def roman(n):
    return ["", "I", "II", "III", "IV", "V", "VI"][n]


def write(file_name, list_element, row_element, rows, ver="1"):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<{list_element} ver="{ver}" total="{len(rows)}">']
    lines += [f"  <{row_element} {attrs(row)}/>" for row in rows]
    lines.append(f"</{list_element}>")
    with open(os.path.join(HERE, file_name), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def write_single(file_name, element, row, ver="1"):
    with open(os.path.join(HERE, file_name), "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        out.write(f'<{element} ver="{ver}" {attrs(row)}/>\n')


# ---------------------------------------------------------------- functions, in the order they open
# The new player's quest chain opens the first four by tutorial; the areas' quests open the others in turn.
FUNCTIONS = ["goldbox", "potion", "event", "dungeon_cave", "mart", "strength", "formation", "pub", "equipmake",
             "armytrain", "armyskill", "soul_equip", "soulshop", "airships_upgrade", "airships", "explore_button",
             "stadium", "friend", "archievement", "emblem", "bossdungeon", "blackmarket", "kingdom_gold", "kingdom_position",
             "kingdom_bless", "hero_fire", "bag_sellenable", "pub_help", "strong_button", "invasion",
             "airships_convoy", "airships_remodel", "transmission", "weapons_transformed_items",
             "equipmake_mission", "awakening", "dragon_stone", "teach_hero", "gamble", "guild",
             "pet", "heaven_tower", "heaven_explore", "heaven_temple", "heaven_divine_item_factory",
             "heaven_divine_animal_item", "heaven_divine_animal_strengthen"]
OPENS = {name: n + 1 for n, name in enumerate(FUNCTIONS)}
FUNCTION_TITLES = {
    "mart": "Market", "strength": "Strengthening", "formation": "Formation", "pub": "Pub", "equipmake": "Crafting",
    "goldbox": "Gold Box", "potion": "Potions", "armytrain": "Army Training", "armyskill": "Army Skills",
    "soul_equip": "Souls", "soulshop": "Soul Shop", "airships": "Shipyard", "explore_button": "Exploration",
    "airships_upgrade": "Airship Upgrade", "stadium": "Arena", "friend": "Friends", "event": "Events",
    "archievement": "Achievements", "emblem": "Emblems", "bossdungeon": "Boss Stages",
    "blackmarket": "Black Market", "kingdom_gold": "Kingdom Fund", "kingdom_position": "Kingdom Potion",
    "kingdom_bless": "Blessings", "hero_fire": "Dismissing Heroes", "bag_sellenable": "Selling",
    "pub_help": "Pub Help", "strong_button": "Getting Stronger", "invasion": "Invasion Defence",
    "airships_convoy": "Convoys", "airships_remodel": "Airship Remodel", "transmission": "Transfers",
    "weapons_transformed_items": "Weapon Change", "equipmake_mission": "Crafting Collection",
    "awakening": "Awakening", "dungeon_cave": "The Cave", "dragon_stone": "Dragon Stones",
    "teach_hero": "Teaching", "gamble": "Dice Gamble", "guild": "Guilds", "pet": "Pets",
    "heaven_tower": "Heaven Tower", "heaven_explore": "Heaven Exploration", "heaven_temple": "Temple",
    "heaven_divine_item_factory": "Divine Items", "heaven_divine_animal_item": "Beast Items",
    "heaven_divine_animal_strengthen": "Beast Strengthening"}

# The level from which each function's quest shows, after the first four (whose quests are in the chain below).
# The main quests' rewards bring the player there; the function's own level gates stand at or below it.
FUNCTION_LEVELS = {
    "mart": 9, "strength": 9, "formation": 10, "pub": 10, "equipmake": 11, "armytrain": 11, "armyskill": 12,
    "soul_equip": 12, "soulshop": 13, "airships": 13, "explore_button": 14, "airships_upgrade": 14, "stadium": 15,
    "friend": 15, "archievement": 16, "emblem": 16, "bossdungeon": 17, "blackmarket": 17, "kingdom_gold": 18,
    "kingdom_position": 18, "kingdom_bless": 19, "hero_fire": 19, "bag_sellenable": 20, "pub_help": 20,
    "strong_button": 21, "invasion": 21, "airships_convoy": 22, "airships_remodel": 22, "transmission": 23,
    "weapons_transformed_items": 23, "equipmake_mission": 24, "awakening": 24, "dragon_stone": 25, "teach_hero": 25,
    "gamble": 26, "guild": 26, "pet": 27, "heaven_tower": 27, "heaven_explore": 28, "heaven_temple": 28,
    "heaven_divine_item_factory": 29, "heaven_divine_animal_item": 29, "heaven_divine_animal_strengthen": 30}

# Tutorial groups: the function they teach, then (scene, anchor or event, title, text[, fields of the row that
# differ]) per step.
TUTORIALS = [
]

# Each area of the game keeps the tutorials, the function quests and the settings of the functions it opens in a
# module of its own beside this script (campaign_*.py); a module's tutorial group replaces one of the same number
# above. A module defines TUTORIALS (as above), FUNCTION_QUESTS (function -> the fields of FUNCTION_QUEST_DEFAULTS
# it changes) and SETTINGS (setting name -> value).
CAMPAIGN_MODULES = sorted(name[:-3] for name in os.listdir(HERE) if name.startswith("campaign_") and name.endswith(".py"))
FUNCTION_QUESTS = {}
SETTING_CHANGES = {}
for _module_name in CAMPAIGN_MODULES:
    _module = __import__(_module_name)
    _groups = {group for group, _, _ in getattr(_module, "TUTORIALS", [])}
    TUTORIALS = [entry for entry in TUTORIALS if entry[0] not in _groups] + list(getattr(_module, "TUTORIALS", []))
    FUNCTION_QUESTS.update(getattr(_module, "FUNCTION_QUESTS", {}))
    SETTING_CHANGES.update(getattr(_module, "SETTINGS", {}))
TUTORIALS.sort(key=lambda entry: entry[0])
assert len({group for group, _, _ in TUTORIALS}) == len(TUTORIALS), "two tutorials share a group"
TUTORIAL_OF = {function: group for group, function, _ in TUTORIALS}

# ---------------------------------------------------------------- heroes and monsters
JOBS = ["Warrior", "Paladin", "Archer", "Mage", "Assassin"]
# Character creation makes hero job * 2 + 1 for a man and job * 2 + 2 for a woman, its jobs being the assassin,
# the paladin and the archer in turn; each main hero has that job.
MAIN_HEROES = [("Kael", 4), ("Vex", 4), ("Aldric", 1), ("Seren", 1), ("Brann", 2), ("Lyra", 2)]
HIRED_HEROES = [("Tomas", 0, 1), ("Ilse", 2, 1), ("Orrin", 1, 1), ("Nessa", 3, 1), ("Dorian", 4, 2),
                ("Yara", 2, 2), ("Garrick", 0, 2), ("Fenna", 3, 2), ("Rook", 4, 3), ("Solen", 1, 3),
                ("Mirelle", 3, 3), ("Hald", 0, 3), ("Tavi", 2, 4), ("Corvin", 4, 4), ("Elsbeth", 1, 4),
                ("Zarek", 3, 4)]
SKILLS = ["Cleave", "Holy Shield", "Piercing Arrow", "Fireball", "Shadow Strike"]

REGIONS = [("Greenvale", "Goblin", "Goblin Chief"), ("Ashen Marsh", "Bog Troll", "Marsh Hydra"),
           ("Frost Peaks", "Ice Wolf", "Frost Giant")]
NORMAL_STAGES = 10
BOSS_STAGES = 3
CAVE_FLOORS = 3
CAVE_ENEMIES = 20
TOWER_FLOORS = 20
TOWER_BLOCKS = 6
# The levels at which the tower's blocks open, one after the other: the first with the tower's quest.
TOWER_BLOCK_LEVELS = [FUNCTION_LEVELS["heaven_tower"], 36, 42, 48, 54, 60]
INVASION_BOSSES = ["Pirate Captain", "Sky Raider", "Iron Corsair", "Storm Admiral", "Black Sail", "Red Hook",
                   "Gale Queen"]
INVASION_MOBS = ["Deckhand", "Boarder", "Gunner", "Rigger", "Lookout", "Bosun", "Cutthroat", "Powder Monkey",
                 "Quartermaster", "Corsair"]


def hero_rows():
    rows = []
    for n, (name, job) in enumerate(MAIN_HEROES, start=1):
        rows.append(hero(n, name, job, 1, hidden=0, hiregold=0))
    for n, (name, job, degree) in enumerate(HIRED_HEROES, start=21):
        rows.append(hero(n, name, job, degree, hidden=0, hiregold=2000 * degree * degree))
    return rows


def hero(n, name, job, degree, hidden, hiregold):
    strong = 1 + degree * 0.25
    return {"herono": n, "name": name, "imgpath1": f"Hero/hero_full_{n}.png", "imgpath2": f"Hero/hero_face_{n}.png",
            "imgpath3": f"Hero/hero_large_{n}.png", "hidden": hidden, "degree": degree, "size": 100, "job": job,
            "openhonor": 0 if n < 21 else (degree - 1) * 3, "openquest": 0, "hirehonor": (degree - 1) * 3,
            "hiregold": hiregold, "initpower": int((30 if job in (0, 1) else 20) * strong),
            "initmagic": int((32 if job == 3 else 10) * strong), "initspecial": int((28 if job in (2, 4) else 15) * strong),
            "inithp": int(300 * strong) + (100 if job in (0, 1) else 0), "initmorale": 100,
            "skillname": SKILLS[job], "skilldescribe": f"{SKILLS[job]} strikes the enemy line hard.",
            "normaleffectno": 1 + job, "specialeffectno": 6 + job, "maxstimulantlv": 10 + degree * 5}


def mob_rows():
    rows = []
    for n, name in enumerate(INVASION_BOSSES):
        rows.append(mob(400 + n, name, 20 + n * 5, 150, 0, 11))
    for n, name in enumerate(INVASION_MOBS):
        rows.append(mob(407 + n, f"Pirate {name}", 15 + n * 5, 100, n % 5, 1 + n % 5))
    number = 417
    for region, (_, grunt, boss) in enumerate(REGIONS):
        for stage in range(NORMAL_STAGES):
            rows.append(mob(number, f"{grunt} {['Scout', 'Warrior', 'Shaman', 'Brute', 'Elder'][stage % 5]}",
                            stage_mob_level(region, stage), 100, stage % 5, 1 + stage % 5))
            number += 1
        rows.append(mob(number, boss, boss_mob_level(region), 160, 0, 11))
        number += 1
    for floor in range(TOWER_FLOORS):
        rows.append(mob(number, f"Tower Warden {floor + 1}", 30 + floor, 120, floor % 5, 6 + floor % 5))
        number += 1
    return rows


# The chain leads the main hero alone through the regions (a camp's monsters are its own and those before it,
# one to four of them, a boss with two guards), so the monsters stay behind the level the chain has brought
# the hero to when it sends him there: Greenvale at 1 to 5, the marsh at 5 to 10, the Frost Peaks at 10 to 30.
# A region added after these takes the last one's levels until it is given its own.
REGION_MOB_LEVELS = [(1, 1, 6), (4, 1, 7), (10, 3, 24)]  # first camp's level, levels a camp pair, the chief's


def stage_mob_level(region, stage):
    first, step, _ = REGION_MOB_LEVELS[min(region, len(REGION_MOB_LEVELS) - 1)]
    return first + step * (stage // 2)


def boss_mob_level(region):
    return REGION_MOB_LEVELS[min(region, len(REGION_MOB_LEVELS) - 1)][2]


def mob(n, name, level, size, job, effect):
    return {"mobno": n, "name": name, "imgpath1": f"Mob/mob_{n}.png", "skillname": SKILLS[job], "lv": level,
            "size": size, "job": job, "normaleffectno": effect, "specialeffectno": 6 + job}


def boss_mob(region):
    return 417 + region * (NORMAL_STAGES + 1) + NORMAL_STAGES


def stage_mob(region, stage):
    return 417 + region * (NORMAL_STAGES + 1) + stage


def tower_mob(floor):
    return 417 + len(REGIONS) * (NORMAL_STAGES + 1) + floor


# ---------------------------------------------------------------- dungeons, regions and dialogue
def dungeon_no(region, kind, index):
    return (10 + region) * 1000 + kind * 100 + index


TALKS = {}  # group -> (showtime, lines of (speaker type, align, speaker, text[, speaker number[, showtime]]))
SHOWN_IN_BATTLE = 3
SHOWN_IN_VILLAGE = 2
# A battle's dialogue: the lines before the fight and those after a won one.
SHOWN_BEFORE_BATTLE = 0
SHOWN_AFTER_BATTLE = 1


def talk_group(lines, showtime=SHOWN_IN_BATTLE):
    group = len(TALKS) + 1
    TALKS[group] = (showtime, lines)
    return group


# Speakers of the village's talks: 0 a townsperson (the number picks the figure), 4 the player's main hero.
NPC = 0
HERO = 4


def village_talk(lines):
    """Lines of (speaker, figure, name, text); the townsperson stands left, the hero right."""
    return talk_group([(speaker, 1 if speaker == HERO else 0, name if speaker == NPC else "", text, figure)
                       for speaker, figure, name, text in lines], SHOWN_IN_VILLAGE)


def dungeon_rows():
    rows = []
    step = 0
    for region, (place, grunt, boss) in enumerate(REGIONS):
        # The first stage of a region opens with these lines and closes with the last.
        opening = talk_group([(1, 1, "Aldric", f"So this is {place}. Stay close.", 3),
                              (2, 0, grunt, "Intruders! Sound the horns!", stage_mob(region, 0)),
                              (1, 1, "Aldric", "Then let them hear us coming.", 3),
                              (1, 1, "Seren", f"{place} is quiet again. On to the next camp.", 4,
                               SHOWN_AFTER_BATTLE)], SHOWN_BEFORE_BATTLE)
        for stage in range(NORMAL_STAGES):
            step += 1
            rows.append(dungeon(dungeon_no(region, 0, stage), f"{place} {stage + 1}", stage_mob(region, stage),
                                opening if stage == 0 else 0, 0, step, region))
        boss_talk = talk_group([(2, 0, boss, f"You dare climb into my {place}?", boss_mob(region)),
                                (1, 1, "Seren", "We dare, and we are not leaving.", 4)], SHOWN_BEFORE_BATTLE)
        for stage in range(BOSS_STAGES):
            rows.append(dungeon(dungeon_no(region, 1, stage), f"{boss} {roman(stage + 1)}", boss_mob(region),
                                boss_talk if stage == 0 else 0, 1, step + 5 * (stage + 1), region))
    # The cave: twenty enemies a floor, the monsters of the regions above in turn.
    for floor in range(CAVE_FLOORS):
        for index in range(CAVE_ENEMIES):
            mob_no = 417 + (floor * CAVE_ENEMIES + index) % (len(REGIONS) * (NORMAL_STAGES + 1))
            rows.append(dungeon(dungeon_no(floor, 2, index), f"Cave {floor + 1}-{index + 1}", mob_no, 0, 2,
                                10 + floor * 10 + index // 2, 0))
    # The heaven tower: six blocks of twenty floors, the tower's wardens in turn.
    for region in range(TOWER_BLOCKS):
        for floor in range(TOWER_FLOORS):
            rows.append(dungeon(dungeon_no(region, 3, floor), f"Tower Floor {region * TOWER_FLOORS + floor + 1}",
                                tower_mob(floor), 0, 3, 40 + region * 20 + floor, 3 + region))
    return rows


def dungeon(number, name, mob_no, talk, kind, step, background):
    return {"dungeonno": number, "name": name, "mainmobno": mob_no, "mobmapx": 120 + (number % 100) * 60 % 560,
            "mobmapy": 140 + (number % 7) * 30, "talkgroupno": talk, "dungeontype": kind,
            "basicrewardgold": 80 + step * 40 * (2 if kind == 1 else 1), "basicrewardsp": 1 + step // 5,
            "basicrewardxp": 20 + step * 12, "raterewardtext": "Clear quickly for a better reward.",
            "bgimgtop": background + 1, "bgimgbottom": background + 1, "flagtype": kind}


def region_rows():
    return [{"regionno": n + 1, "titleimg": n + 1, "backgroundimg": n + 1, "name": place}
            for n, (place, _, _) in enumerate(REGIONS)]


# ---------------------------------------------------------------- items
WEAPONS = [("Paladin Sword", 1), ("Hunting Bow", 2), ("War Axe", 0), ("Twin Daggers", 4), ("Oak Staff", 3)]
ARMOUR = [("Chain Mail", 12), ("Iron Helm", 13), ("Leather Boots", 14), ("Copper Ring", 15), ("Bone Necklace", 16)]
TIERS = ["", "Steel ", "Runed "]
TRAINING_BLADE = 10030
ROUGH_ORE = 20011


def scroll_number(tier, slot):
    """The scroll that crafts gear of the tier (1 steel, 2 runed) from the slot's gear of the tier before; the
    plain weapons of all classes share the steel weapon's scroll, 30000; the steel armour's and the runed
    gear's follow it, numbered without a gap."""
    if tier == 1:
        return 30000 + max(slot - 4, 0)
    return 30006 + slot


MATERIALS = [("Ore", 31), ("Leather", 32), ("Cloth", 33), ("Timber", 34), ("Crystal", 35), ("Bone", 36)]
GRADES = ["Rough", "Plain", "Fine", "Sturdy", "Polished", "Superior", "Rare", "Ancient", "Mythic", "Celestial"]
ATTRIBUTE_SOULS = [(1, "Might"), (2, "Wisdom"), (3, "Focus"), (4, "Vigour"), (5, "Guard"), (7, "Life")]


def item(number, name, itemtype, **fields):
    row = {"itemno": number, "name": name, "itemtype": itemtype, "imgpath": f"Item/item_{number}.png",
           "buytype": 1, "buyprice": 0, "tradeenable": 1, "tradegold": 0, "istancebuyruby": 0,
           "usebydescribe": "", "getstartdungeon": 0, "getenddungeon": 0, "makebydescribe": ""}
    row.update(fields)
    return row


def item_rows():
    rows = []
    for tier in range(3):
        level = [1, 10, 20][tier]
        scale = tier + 1
        for slot in range(10):
            number = 10000 + tier * 10 + slot
            if slot < 5:
                name, job = WEAPONS[slot]
                stats = {"normalattack": 0 if job == 3 else 12 * scale, "magicattack": 14 * scale if job == 3 else 0,
                         "specialattack": 4 * scale, "stnormalattack": 0 if job == 3 else 3 * scale,
                         "stmagicattack": 3 * scale if job == 3 else 0, "stspecialattack": scale}
                itemtype = 11
            else:
                name, itemtype = ARMOUR[slot - 5]
                job = 99
                stats = {12: {"normaldefense": 10 * scale, "stnormaldefense": 2 * scale},
                         13: {"normaldefense": 5 * scale, "specialdefense": 4 * scale, "stnormaldefense": scale,
                              "stspecialdefense": scale},
                         14: {"specialdefense": 8 * scale, "stspecialdefense": 2 * scale},
                         15: {"specialattack": 6 * scale, "stspecialattack": 2 * scale},
                         16: {"hp": 80 * scale, "sthp": 20 * scale}}[itemtype]
            crafted = tier > 0
            # Steel crafts into runed by the scroll of the next tier and three materials of the grades the
            # tier's stages drop. Plain gear, the first a player crafts, takes the scroll and three rough
            # materials of one kind; every class's plain weapon takes the same scroll and rough ore, so that
            # the quests before the crafting can bring them whatever the hero's class.
            recipe = {}
            if tier == 0:
                recipe = {"makescroll": scroll_number(1, slot), "makeitemno": number + 10,
                          "makeitem1": ROUGH_ORE if slot < 5 else 20011 + slot % 6, "makeitem1cnt": 3}
            elif tier == 1:
                base = 20011 + tier * 24 + (slot % 6)
                recipe = {"makescroll": scroll_number(2, slot), "makeitemno": number + 10, "makeitem1": base,
                          "makeitem1cnt": 3 * scale, "makeitem2": base + 6, "makeitem2cnt": 2 * scale,
                          "makeitem3": base + 12, "makeitem3cnt": scale}
            rows.append(item(number, TIERS[tier] + name, itemtype, buytype=1, buyprice=0 if crafted else 600,
                             tradegold=150 * scale * scale, equipjob=job, equiplv=level,
                             usebydescribe=f"Equipment for level {level} and above.",
                             makebydescribe="Crafted from a scroll." if crafted else "Sold at the market.",
                             **recipe, **stats))
    # A plain blade any hero can wield, given by quests; it is neither sold nor changed.
    rows.append(item(TRAINING_BLADE, "Training Blade", 11, buytype=1, buyprice=0, tradeenable=0, equipjob=99,
                     equiplv=1, normalattack=10, magicattack=10, specialattack=4, stnormalattack=2,
                     stmagicattack=2, stspecialattack=1, usebydescribe="A blade for any hero.",
                     makebydescribe="Given by quests."))
    consumables = [("Energy Potion", 20, 2, 20, "Restores energy."), ("Fuel Canister", 20, 2, 10, "Refills airship fuel."),
                   ("Arena Ticket", 20, 2, 10, "One more arena fight."), ("Training Ticket", 20, 2, 10, "One more training."),
                   ("Small Gold Box", 20, 1, 500, "Holds some gold."), ("Honor Badge", 20, 1, 300, "Raises your honour."),
                   ("Weapon Change Ticket", 50, 2, 50, "Changes a weapon into another class's."),
                   ("Skill Tome", 20, 1, 800, "Gives skill points."), ("Lucky Ticket", 20, 2, 30, "A try at the lucky box."),
                   ("Rename Scroll", 20, 3, 20, "Changes your name.")]
    for n, (name, itemtype, buytype, price, text) in enumerate(consumables, start=1):
        rows.append(item(20000 + n, name, itemtype, buytype=buytype, buyprice=price, istancebuyruby=price,
                         tradegold=price // 4, usebydescribe=text))
    number = 20011
    for grade_index, grade in enumerate(GRADES):
        for material, itemtype in MATERIALS:
            # Three stages in a row of one region drop it, all of them stages that exist.
            first_stage = dungeon_no(min(grade_index // 4, len(REGIONS) - 1), 0,
                                     min((grade_index * 3) % NORMAL_STAGES, NORMAL_STAGES - 3))
            rows.append(item(number, f"{grade} {material}", itemtype, buytype=1, buyprice=100 * (grade_index + 1),
                             tradegold=25 * (grade_index + 1), istancebuyruby=2 + grade_index,
                             usebydescribe="A crafting material.", getstartdungeon=first_stage,
                             getenddungeon=first_stage + 2))
            number += 1
    # 20072 to 20075 are the awakening's four stimulants; an identification without stock costs their ruby price.
    specials = [("Gilding Dust", "Used to plate equipment."),
                ("Blue Stimulant", "Reveals small changes to a hero's awakening."),
                ("Green Stimulant", "Reveals fair changes to a hero's awakening."),
                ("Purple Stimulant", "Reveals large changes to a hero's awakening."),
                ("Yellow Stimulant", "Reveals the largest changes to a hero's awakening."),
                ("Dragon Refine Stone", "Refines dragon stones."), ("Cave Amber", "Found deep in the cave."),
                ("Cave Sapphire", "Found deep in the cave."), ("Cave Ruby Shard", "Found deep in the cave."),
                ("Cave Emerald", "Found deep in the cave.")]
    for name, text in specials:
        stimulant = number - 20072
        ruby = 10 << stimulant if 0 <= stimulant < 4 else 5
        rows.append(item(number, name, 20, buytype=2, buyprice=20, istancebuyruby=ruby, tradegold=5, usebydescribe=text,
                         getstartdungeon=dungeon_no(0, 2, 0),
                         getenddungeon=dungeon_no(CAVE_FLOORS - 1, 2, CAVE_ENEMIES - 1)))
        number += 1
    parts = ["Propeller", "Hull Plate", "Sail Cloth", "Engine Core", "Rudder"]
    while number < 20101:
        part = parts[(number - 20081) % 5]
        rows.append(item(number, f"{['Brass', 'Iron', 'Steel', 'Mithril'][(number - 20081) // 5]} {part}", 20,
                         buytype=1, buyprice=400, istancebuyruby=4, usebydescribe="An airship part."))
        number += 1
    # The summon scene's eggs: stones for the two stone eggs, and two eggs bought for gold and for dia.
    pets = [("Hatch Stone", 20, "Hatches a pet egg.", 2, 50), ("Great Hatch Stone", 20, "Hatches a rare pet egg.", 2, 50),
            ("Pet Egg", 20, "Something moves inside.", 1, 800), ("Rare Pet Egg", 20, "It glows faintly.", 3, 40)]
    for name, itemtype, text, buytype, buyprice in pets:
        rows.append(item(number, name, itemtype, buytype=buytype, buyprice=buyprice, istancebuyruby=50,
                         usebydescribe=text))
        number += 1
    series = [("Ruin Key", "Opens a ruin."), ("Heaven Key", "Opens a heaven ruin."),
              ("Spirit Stone", "Strengthens divine beasts."), ("Rune Fragment", "Spins the rune machine."),
              ("Pet Treat", "Your pet's favourite."), ("Stimulant Vial", "Awakens a pet's strength."),
              ("Beast Piece", "Part of a divine beast's sigil."), ("Guild Medal Case", "Holds guild medals."),
              ("Divine Shard", "Material of divine items."), ("Star Dust", "Glitters in the dark.")]
    while number < 20156:
        name, text = series[(number - 20105) % len(series)]
        rank = (number - 20105) // len(series) + 1
        rows.append(item(number, f"{name} {roman(rank)}", 20, buytype=2, buyprice=10 * rank, istancebuyruby=3 * rank,
                         usebydescribe=text))
        number += 1
    rows.append(item(20156, "Dragon Heart Crystal", 20, buytype=2, buyprice=80, istancebuyruby=20,
                     usebydescribe="The rarest prize of the cave.", getstartdungeon=dungeon_no(0, 2, 5),
                     getenddungeon=dungeon_no(CAVE_FLOORS - 1, 2, CAVE_ENEMIES - 1)))
    # The plating materials: four leaves bought at the market for the first place, and a seal.
    for offset, (name, text) in enumerate([("Silver Leaf", "Plates equipment of any level."),
                                           ("Gilt Wire", "Plates equipment of any level."),
                                           ("Plating Salt", "Plates equipment of any level."),
                                           ("Bright Flux", "Plates equipment of any level."),
                                           ("Smith's Seal", "Needed for the higher plating levels.")]):
        rows.append(item(20157 + offset, name, 20, buytype=2, buyprice=20, istancebuyruby=5, tradegold=5,
                         usebydescribe=text))
    for tier in range(1, 3):
        for slot in range(10):
            if tier == 1 and 0 < slot < 5:
                continue
            # The recipe itself stands on the item the scroll crafts from.
            name = "Steel Weapon" if tier == 1 and slot < 5 else TIERS[tier] + (WEAPONS + ARMOUR)[slot][0]
            rows.append(item(scroll_number(tier, slot), f"Scroll: {name}", 20,
                             buytype=1, buyprice=1500 * tier, tradegold=300 * tier,
                             makeitemlv=[1, 10, 20][tier], makeitemequip=10000 + (tier - 1) * 10 + slot,
                             usebydescribe="Teaches a smith one recipe."))
    for grade in range(3):
        for kind in range(4):
            rows.append(item(40000 + grade * 4 + kind,
                             f"{['Lesser', 'Greater', 'Grand'][grade]} {['Power', 'Special', 'Magic', 'Life'][kind]} Scroll",
                             41 + kind, buytype=1, buyprice=1000 * (grade + 1), emblemscrollgrade=grade + 1,
                             needemblemlv=grade * 5, emblemscrollitem1=20011 + grade * 6, emblemscrollitem1cnt=2,
                             emblemscrollitem2=20014 + grade * 6, emblemscrollitem2cnt=1, emblemlvincrement=1,
                             maxemblemlv=(grade + 1) * 5 + 5, usebydescribe="Raises an emblem."))
    # The stones of the six slot kinds; the bag breaks them into gold and refine stones.
    for kind, name in enumerate(["Blazing", "Tidal", "Thunder", "Gale", "Granite", "Shadow"], start=1):
        rows.append(item(61000 + kind, f"{name} Dragon Stone", 61, buytype=2, buyprice=100, tradeenable=2,
                         tradegold=300, usebydescribe=f"Set into dragon stone slot {kind}."))
    for n in range(12):
        degree = n // 2 + 1
        attribute, word = ATTRIBUTE_SOULS[n % 6]
        rows.append(item(90001 + n, f"Soul of {word}", 90, buytype=1, buyprice=0, tradeenable=2,
                         tradegold=100 * degree, soultype1=attribute, soulinit1=5 * degree, soulincrement1=degree,
                         soultype2=0 if degree < 4 else 7, soulinit2=0 if degree < 4 else 20 * degree,
                         soulincrement2=0 if degree < 4 else 4 * degree, souldegree=degree,
                         soulbasicexp=50 * degree, soulmainherolv=(degree - 1) * 8 + 1,
                         usebydescribe=f"A grade {degree} soul."))
    # More souls of grades 1 to 5 for the catalogue, which lists the souls from 90000 up to the first gap.
    more = [(90000, 1, 0)] + [(90013 + n, n // 4 + 1, n) for n in range(20)]
    for number, degree, n in more:
        attribute, word = ATTRIBUTE_SOULS[(n + 3) % 6]
        rows.append(item(number, f"Soul of {word} {roman(degree)}", 90, buytype=1, buyprice=0, tradeenable=2,
                         tradegold=100 * degree, soultype1=attribute, soulinit1=5 * degree, soulincrement1=degree,
                         soultype2=0 if degree < 4 else 7, soulinit2=0 if degree < 4 else 20 * degree,
                         soulincrement2=0 if degree < 4 else 4 * degree, souldegree=degree,
                         soulbasicexp=50 * degree, soulmainherolv=(degree - 1) * 8 + 1,
                         usebydescribe=f"A grade {degree} soul."))
    # The recipe souls of the grade-6 kinds, grades 4 and 5, and the eight grade-6 kinds, which are made from a
    # core of the six-soul summon and two recipe souls; each kind's picture is its own first attribute. Each
    # recipe soul has a name of its own, so that the make popup's recipe can be told from another's.
    for n in range(16):
        number, degree = 90033 + n, 4 + n // 8
        attribute, word = ATTRIBUTE_SOULS[n % 6]
        age = ("Elder", "Ancient", "Primal")[n // 6]
        rows.append(item(number, f"{age} {word} Soul {roman(degree)}", 90, buytype=1, buyprice=0, tradeenable=2,
                         tradegold=100 * degree, soultype1=attribute, soulinit1=5 * degree, soulincrement1=degree,
                         soultype2=7, soulinit2=20 * degree, soulincrement2=4 * degree, souldegree=degree,
                         soulbasicexp=50 * degree, soulmainherolv=(degree - 1) * 8 + 1,
                         usebydescribe=f"A grade {degree} soul, wanted for a grade 6 soul."))
    six = [(1, "Dawn"), (3, "Starfall"), (5, "the Aegis"), (7, "the World Tree"), (8, "the Hawk's Eye"),
           (11, "the Wind Step"), (12, "the Bulwark"), (14, "the Thunder Blade")]
    for n, (attribute, word) in enumerate(six):
        rows.append(item(90049 + n, f"Soul of {word}", 90, buytype=1, buyprice=0, tradeenable=2, tradegold=1000,
                         soultype1=attribute, soulinit1=40, soulincrement1=6, soultype2=0, soulinit2=0,
                         soulincrement2=0, souldegree=6, soulbasicexp=400, soulmainherolv=45,
                         usebydescribe="A grade 6 soul, made from a core and two grade 4 or 5 souls."))
    return rows


# ---------------------------------------------------------------- quests
# The new player's chain: main quests through the first two regions, each with a short talk in the village;
# tutorial quests that open the gold box, the potions, the events and the cave; and side quests for stages
# and bosses. Normal-stage quests show once their stage is cleared, boss quests once the boss is open.
# Each boss quest is offered when the one before it is finished (the first by its main quest): the village's
# column shows one quest of a kind, and the dungeon map bars a boss stage while a boss quest up to it is offered,
# so a second boss quest offered beside the first would hide it and bar the bosses for good.
# Quest kinds (questtype): 1 main, 2 function opening, 0 normal stage, 3 boss. Mission types: 1 clear the
# dungeon missionparam1; 3 use the function whose threshold is missionparam1 (a tutorial ends it).
MAIN, TUTORIAL, STAGE, BOSS = 1, 2, 0, 3
CLEAR, USE = 1, 3


def quest_rows():
    g = lambda index: dungeon_no(0, 0, index)
    m = lambda index: dungeon_no(1, 0, index)
    # (number, kind, level, target, client, title, text, finish, xp, gold, talk lines, follow-ups)
    chain = [
        (1, MAIN, 1, g(0), 0, "A Call to Arms", "Goblins raid our fields. Drive them out of Greenvale.",
         "The fields are safe for now.", 100, 300,
         [(NPC, 0, "Elder Maren", "Welcome to the village, commander."),
          (NPC, 0, "Elder Maren", "Goblins raid our fields every night."),
          (HERO, 0, "", "Then we start with their first camp.")], [3, 2]),
        (2, TUTORIAL, 2, "goldbox", 2, "New: Gold Box", "The treasury opens a gold box for you each day.",
         "Your gold box is ready every day.", 120, 200,
         [(NPC, 2, "Sela the Smith", "Gold does not grow on trees, commander."),
          (NPC, 2, "Sela the Smith", "But the treasury sends a box each day.")], []),
        (3, MAIN, 2, g(2), 1, "Goblin Trail", "Follow the goblins' trail deeper into Greenvale.",
         "The trail goes cold at the river.", 400, 400,
         [(NPC, 1, "Captain Roderick", "Their tracks lead east."),
          (HERO, 0, "", "We follow them.")], [6, 4, 5]),
        (4, STAGE, 1, g(1), 5, "Clear Greenvale 2", "Report on the camp you cleared in Greenvale.",
         "Good scouting.", 150, 250, None, []),
        (5, TUTORIAL, 3, "potion", 6, "New: Potions", "Potions give back the energy a march costs.",
         "Potions are sold in the village now.", 300, 300,
         [(NPC, 6, "Merchant Oda", "Tired already? Try one of my potions.")], []),
        (6, MAIN, 3, g(4), 0, "Into the Woods", "The goblins hide in the woods. Root them out.",
         "The woods are quiet again.", 1000, 600,
         [(NPC, 0, "Elder Maren", "Their chief is gathering warriors in the woods."),
          (HERO, 0, "", "Then we strike before he is ready.")], [8, 7]),
        (7, BOSS, 3, dungeon_no(0, 1, 0), 1, "Defeat Goblin Chief I", "Bring down the goblin chief.",
         "The chief has fled.", 800, 800, None, []),
        (8, MAIN, 4, g(6), 5, "The Chief's Lair", "Find where the goblin chief sleeps.",
         "You found the lair.", 1800, 800,
         [(NPC, 5, "Scout Finn", "I saw torches on the hill."),
          (HERO, 0, "", "Lead the way, scout.")], [10, 9, 11]),
        (9, TUTORIAL, 4, "event", 8, "New: Events", "The village celebrates its heroes with events.",
         "Check the events often.", 500, 400,
         [(NPC, 8, "Sage Tavin", "There is a festival, commander. Have a look.")], []),
        (10, MAIN, 5, g(9), 0, "Last Goblin Camp", "Clear the last goblin camp of Greenvale.",
         "Greenvale is free.", 3000, 1200,
         [(NPC, 0, "Elder Maren", "One camp remains."),
          (HERO, 0, "", "Not for long.")], [12]),
        (11, STAGE, 4, g(7), 13, "Clear Greenvale 8", "Report on the hill camp.", "Well fought.", 600, 500, None,
         []),
        (12, MAIN, 5, m(0), 13, "Ashen Marsh", "Trolls from the marsh raid the roads. March south.",
         "You reached the marsh.", 3500, 1400,
         [(NPC, 13, "Warden Kael", "The marsh swallows careless feet."),
          (HERO, 0, "", "We will watch our step.")], [13, 14]),
        (13, MAIN, 6, m(2), 1, "Bog Trolls", "Drive the bog trolls from the causeway.",
         "The causeway is open.", 5000, 1600,
         [(NPC, 1, "Captain Roderick", "The trolls hold the causeway."),
          (HERO, 0, "", "Then we take it back.")], [15, 16]),
        (14, TUTORIAL, 6, "dungeon_cave", 5, "New: The Cave", "Deep under the village lies an old cave.",
         "The cave is open to you.", 2000, 800,
         [(NPC, 5, "Scout Finn", "I found a cave under the old well."),
          (NPC, 5, "Scout Finn", "Strange stones glow down there.")], [function_quest_no(CHAINED_FUNCTIONS[0])]),
        (15, MAIN, 7, m(4), 6, "Deep Marsh", "Push into the deep marsh.", "The marsh's heart is near.", 8000,
         2000,
         [(NPC, 6, "Merchant Oda", "Something huge sleeps in the deep water."),
          (HERO, 0, "", "We will wake it on our terms.")], [17, 19]),
        (16, STAGE, 5, m(1), 8, "Clear Ashen Marsh 2", "Report on the marsh camp.", "Good work.", 1500, 800, None,
         []),
        (17, MAIN, 8, m(6), 13, "Hydra's Wake", "Follow the hydra's trail.", "The trail ends at the edge.", 11000,
         2500,
         [(NPC, 13, "Warden Kael", "The hydra left this trail."),
          (HERO, 0, "", "Then it is close.")], [20]),
        (18, BOSS, 7, dungeon_no(1, 1, 0), 8, "Defeat Marsh Hydra I", "Bring down the marsh hydra.",
         "The hydra sinks.", 4000, 2000, None, []),
        (19, STAGE, 7, m(3), 2, "Clear Ashen Marsh 4", "Report on the causeway.", "Well done.", 2500, 1000, None,
         []),
        (20, MAIN, 9, m(9), 0, "Edge of the Marsh", "Clear the last camp of the marsh.",
         "The marsh is free. The Frost Peaks wait.", 15000, 4000,
         [(NPC, 0, "Elder Maren", "Beyond the marsh lie the Frost Peaks."),
          (HERO, 0, "", "One region at a time.")], []),
    ]
    rows = []
    for n, kind, level, target, client, title, text, finish, xp, gold, talk, follow in chain:
        row = quest(n, kind, title, text, finish, client, USE if kind == TUTORIAL else CLEAR,
                    OPENS[target] if kind == TUTORIAL else target, 1, level, xp, gold,
                    village_talk(talk) if talk else 0, 0, 6 if kind == TUTORIAL else 19,
                    TUTORIAL_GOALS[target] if kind == TUTORIAL else f"Clear {dungeon_name(target)}")
        if kind == TUTORIAL:
            row["completeopenfunction"] = OPENS[target]
            row["tutorialgroupno"] = TUTORIAL_OF[target]
        elif kind == BOSS:
            row["concentopenbossdungeon"] = target
        else:
            row["concentopennormaldungeon"] = target
            row["completeopennormaldungeon"] = next_stage(target)
        if kind == MAIN and target == g(4):
            row["completeopenbossdungeon"] = dungeon_no(0, 1, 0)
        if kind == MAIN and target == m(4):
            row["completeopenbossdungeon"] = dungeon_no(1, 1, 0)
        if kind in (STAGE, BOSS):
            row["rewarditem1"] = 20011 + n
            row["rewarditem1cnt"] = 2
        mains = [q for q in follow if q <= len(chain) and chain[q - 1][1] == MAIN]
        subs = [q for q in follow if q > len(chain) or chain[q - 1][1] != MAIN]
        row["completeopenmainquest"] = mains[0] if mains else 0
        row["completeopensubquestcnt"] = len(subs)
        for slot, sub in enumerate(subs, start=1):
            row[f"completeopensubquest{slot}"] = sub
        if n == len(chain):
            row["completeopenmainquest"] = FIRST_LATER_QUEST
        rows.append(row)
    return chain_boss_quests(rows + function_quest_rows() + later_quest_rows(sum(entry[8] for entry in chain)))


# The boss stages are entered one after the other (a boss opens when the one before it is beaten), so the boss
# quests are offered in that order, each by the completion of the one before it; the first is offered by its
# main quest.
def chain_boss_quests(rows):
    bosses = sorted((row for row in rows if row["questtype"] == BOSS), key=lambda row: row["missionparam1"])
    for row, following in zip(bosses, bosses[1:]):
        count = row["completeopensubquestcnt"] + 1
        row["completeopensubquestcnt"] = count
        row[f"completeopensubquest{count}"] = following["questno"]
    return rows


# Quest numbers leave no gap: the first twenty above, then the function quests, then the main quests after them.
FIRST_FUNCTION_QUEST = 21
# Only a function with a tutorial can be opened by its quest: the tutorial's last step ends the quest.
CHAINED_FUNCTIONS = [function for function in FUNCTIONS[4:] if function in TUTORIAL_OF]


# The function quests after the first four: one a function, in the order the functions open, each offered when
# the one before it is finished and shown from its level on. A module of the function's area may change any of
# these fields (FUNCTION_QUESTS).
def function_quest_no(function):
    return FIRST_FUNCTION_QUEST + CHAINED_FUNCTIONS.index(function)


def function_quest_defaults(function):
    title = FUNCTION_TITLES[function]
    return {"level": FUNCTION_LEVELS[function], "client": 0, "title": f"New: {title}",
            "text": f"The {title.lower()} is open to you now.", "finish": f"You have tried the {title.lower()}.",
            "goal": f"Try the {title.lower()}", "talk": [(NPC, 0, NPCS[0], f"Commander, the {title.lower()} is ready.")],
            "xp": 400 * FUNCTION_LEVELS[function], "gold": 300 * FUNCTION_LEVELS[function], "items": [],
            # True: the function opens when its quest is taken, for a tutorial without a FUNCTION_OPEN step (a
            # function that no sprite of the village opens).
            "opens_on_accept": False}


def function_quest_rows():
    rows = []
    later = CHAINED_FUNCTIONS
    for n, function in enumerate(later):
        fields = dict(function_quest_defaults(function), **FUNCTION_QUESTS.get(function, {}))
        row = quest(function_quest_no(function), TUTORIAL, fields["title"], fields["text"], fields["finish"],
                    fields["client"], USE, OPENS[function], 1, fields["level"], fields["xp"], fields["gold"],
                    village_talk(fields["talk"]) if fields["talk"] else 0, 0, 6, fields["goal"])
        row["completeopenfunction"] = OPENS[function]
        if fields["opens_on_accept"]:
            row["concentopenfunction"] = OPENS[function]
        row["tutorialgroupno"] = TUTORIAL_OF[function]
        for slot, (item_no, count) in enumerate(fields["items"][:3], start=1):
            row[f"rewarditem{slot}"] = item_no
            row[f"rewarditem{slot}cnt"] = count
        if n + 1 < len(later):
            row["completeopensubquestcnt"] = 1
            row["completeopensubquest1"] = function_quest_no(later[n + 1])
        rows.append(row)
    return rows


# The main quests after the first twenty, numbered after the function quests: on through the Frost Peaks to its
# giant, each with its talk in the village, and a few side quests on the way. Their rewards alone bring the main
# hero from where the first twenty leave him to the last function's level, the experience he stands at growing by
# one factor a quest; each asks for the level
# the main quests before it surely brought (the function quests and the stages give more on top). Side quests
# give a quarter of their main quest's experience and a material of the grade the region's camps drop.
def later_chain():
    f = lambda index: dungeon_no(2, 0, index)
    giant = lambda index: dungeon_no(2, 1, index)
    # (target, client, title, text, finish, talk lines, side quests of (kind, target, client, title, text, finish))
    return [
        (f(0), 0, "The Frost Peaks", "Climb into the Frost Peaks and make camp.", "The first camp is ours.",
         [(NPC, 0, "Elder Maren", "The Frost Peaks hide the giant who sends the trolls."),
          (HERO, 0, "", "Then we climb.")],
         [(BOSS, dungeon_no(0, 1, 1), 1, "Defeat Goblin Chief II", "The goblin chief is back with a new band.",
           "The chief runs again."),
          (BOSS, dungeon_no(0, 1, 2), 1, "Defeat Goblin Chief III", "End the goblin chief's raids for good.",
           "Greenvale has seen the last of him.")]),
        (f(1), 5, "Wolf Tracks", "Ice wolves hunt on the lower slopes. Drive them off.", "The slopes are quiet.",
         [(NPC, 5, "Scout Finn", "Wolves, commander. A whole pack of them."),
          (HERO, 0, "", "We will scatter them.")], []),
        (f(2), 1, "The Ice Bridge", "Take the ice bridge before the wolves cut it.", "The bridge holds.",
         [(NPC, 1, "Captain Roderick", "Whoever holds the bridge holds the pass."),
          (HERO, 0, "", "Then it is ours by nightfall.")],
         [(STAGE, f(1), 5, "Clear Frost Peaks 2", "Make sure the pack does not come back.", "The slopes stay clear.")]),
        (f(3), 13, "Howling Pass", "Cross the pass where the wind howls.", "The pass is behind you.",
         [(NPC, 13, "Warden Kael", "The wind up there cuts like a blade."),
          (HERO, 0, "", "So do we.")], []),
        (f(4), 8, "The Frozen Shrine", "An old shrine lies under the snow. Free it.", "The shrine is free.",
         [(NPC, 8, "Sage Tavin", "The shrine kept the giant asleep once."),
          (HERO, 0, "", "Then we wake the shrine, not the giant.")],
         [(BOSS, dungeon_no(1, 1, 1), 13, "Defeat Marsh Hydra II", "The hydra has grown a new head. Sink it again.",
           "The marsh is safe.")]),
        (f(5), 6, "Snowblind", "Find the way through the white.", "You found the trail again.",
         [(NPC, 6, "Merchant Oda", "My carts are lost in the snow up there."),
          (HERO, 0, "", "We will bring them home.")], []),
        (f(6), 0, "The Giant's Road", "Follow the giant's road up the mountain.", "The road leads to the summit.",
         [(NPC, 0, "Elder Maren", "Stones as big as houses mark his road."),
          (HERO, 0, "", "Then he cannot hide.")],
         [(BOSS, dungeon_no(1, 1, 2), 8, "Defeat Marsh Hydra III", "The hydra's last head still bites. Sink it.",
           "The hydra will not rise again.")]),
        (f(7), 1, "Avalanche", "Hold the wolves off while the snow comes down.", "You rode out the avalanche.",
         [(NPC, 1, "Captain Roderick", "The slopes above us are breaking loose."),
          (HERO, 0, "", "Keep the men close.")],
         [(STAGE, f(5), 6, "Clear Frost Peaks 6", "Bring Oda's carts through the white.", "The carts are home.")]),
        (f(8), 5, "The Summit Camp", "Storm the giant's camp below the summit.", "The camp burns.",
         [(NPC, 5, "Scout Finn", "His guards sleep in shifts. Strike now."),
          (HERO, 0, "", "Now, then.")], []),
        (f(9), 13, "Top of the World", "Clear the last camp on the summit.", "The giant stands alone.",
         [(NPC, 13, "Warden Kael", "Only the summit is left."),
          (HERO, 0, "", "And the giant on it.")], []),
        (giant(0), 0, "The Frost Giant", "Face the frost giant on his summit.", "The giant falls to his knees.",
         [(NPC, 0, "Elder Maren", "He has never been beaten, commander."),
          (HERO, 0, "", "There is a first time for everything.")], []),
        (giant(1), 8, "The Giant Rises", "The giant stands again. Bring him down for good.", "He falls once more.",
         [(NPC, 8, "Sage Tavin", "Frost giants do not stay down."),
          (HERO, 0, "", "This one will.")], []),
        (giant(2), 0, "Peace in the Peaks", "End the giant's rule over the peaks.", "The peaks are free. Well done.",
         [(NPC, 0, "Elder Maren", "One last climb, commander."),
          (HERO, 0, "", "For the village.")], []),
    ]


LATER_CHAIN = later_chain()
FIRST_LATER_QUEST = FIRST_FUNCTION_QUEST + len(CHAINED_FUNCTIONS)
# Each main quest's number; a main quest's side quests come after it, before the next main quest.
LATER_NUMBERS = []
for _target, _client, _title, _text, _finish, _talk, _sides in LATER_CHAIN:
    LATER_NUMBERS.append(FIRST_LATER_QUEST + sum(1 + len(entry[6]) for entry in LATER_CHAIN[:len(LATER_NUMBERS)]))
def level_of(experience):
    level = 1
    while level < MAX_LEVEL and experience >= accrued_exp(level + 1):
        level += 1
    return level


def accrued_exp(level):
    return sum(exp_to_next(lv) for lv in range(1, level))


def later_quest_rows(experience):
    """`experience`: what the first twenty quests give."""
    rows = []
    # The experience each main quest brings the hero to grows by the same factor each time.
    start, top = experience, accrued_exp(max(FUNCTION_LEVELS.values()))
    for index, (target, client, title, text, finish, talk, sides) in enumerate(LATER_CHAIN):
        n = LATER_NUMBERS[index]
        level = level_of(experience)
        goal = start * (top / start) ** ((index + 1) / len(LATER_CHAIN))
        xp = -(-(int(goal) - experience) // 100) * 100
        gold = 400 * level
        boss = target // 100 % 10 == 1
        row = quest(n, MAIN, title, text, finish, client, CLEAR, target, 1, level, xp, gold, village_talk(talk), 0, 19,
                    f"Clear {dungeon_name(target)}")
        if boss:
            row["concentopenbossdungeon"] = target
        else:
            row["concentopennormaldungeon"] = target
            row["completeopennormaldungeon"] = next_stage(target)
        if target == dungeon_no(2, 0, NORMAL_STAGES - 1):
            row["completeopenbossdungeon"] = dungeon_no(2, 1, 0)
        row["completeopenmainquest"] = LATER_NUMBERS[index + 1] if index + 1 < len(LATER_CHAIN) else 0
        # A boss side quest is offered by the boss quest before it (chain_boss_quests); the main quest opens its
        # boss.
        offered = [n + slot for slot, side in enumerate(sides, start=1) if side[0] != BOSS]
        row["completeopensubquestcnt"] = len(offered)
        for slot, sub in enumerate(offered, start=1):
            row[f"completeopensubquest{slot}"] = sub
        for kind, side_target, _, _, _, _ in sides:
            if kind == BOSS:
                row["completeopenbossdungeon"] = side_target
        rows.append(row)
        experience += xp
        for slot, (kind, side_target, side_client, side_title, side_text, side_finish) in enumerate(sides, start=1):
            side = quest(n + slot, kind, side_title, side_text, side_finish, side_client, CLEAR, side_target, 1,
                         level, xp // 4 // 100 * 100, gold // 2, 0, 0, 19, f"Clear {dungeon_name(side_target)}")
            side["concentopenbossdungeon" if kind == BOSS else "concentopennormaldungeon"] = side_target
            # A material of the grade the region's camps drop.
            side["rewarditem1"], side["rewarditem1cnt"] = 20011 + 6 * 8 + slot, 3
            rows.append(side)
    return rows


def dungeon_name(number):
    region, kind, index = number // 1000 - 10, number // 100 % 10, number % 100
    place, _, boss = REGIONS[region]
    return f"{boss} {roman(index + 1)}" if kind == 1 else f"{place} {index + 1}"


def next_stage(number):
    region, index = number // 1000 - 10, number % 100
    if index + 1 < NORMAL_STAGES:
        return number + 1
    return dungeon_no(region + 1, 0, 0) if region + 1 < len(REGIONS) else 0


# What the mission box of a quest names as its goal.
TUTORIAL_GOALS = {"goldbox": "Open the gold box", "potion": "Buy a potion", "event": "Visit the events",
                  "dungeon_cave": "Enter the cave"}


def quest(n, questtype, name, text, finish, client, mission, param, target, level, xp, gold, talk, next_quest, scene,
          goal):
    return {"questno": n, "questtype": questtype, "questname": name, "questdescibe": text, "finishment": finish,
            "clientname": NPCS[client], "clientno": client, "missiontype": mission,
            "missionparam1": param, "missionparam2": 0, "missiontargetvalue": target,
            "missiontargethead": goal, "rewardxp": xp, "rewardgold": gold, "rewarditem1": 0, "rewarditem1cnt": 0,
            "rewarditem2": 0, "rewarditem2cnt": 0, "rewarditem3": 0, "rewarditem3cnt": 0, "openlv": max(level, 1),
            "concentopenfunction": 0, "concentopennormaldungeon": 0, "concentopenbossdungeon": 0,
            "completeopenfunction": 0, "completeopennormaldungeon": 0, "completeopenbossdungeon": 0,
            "completeopenmainquest": next_quest, "completeopensubquestcnt": 0, "completeopensubquest1": 0,
            "completeopensubquest2": 0, "completeopensubquest3": 0, "completeopensubquest4": 0,
            "completeopensubquest5": 0, "dungeontalkgroupno": talk, "tutorialgroupno": 0, "acceptmovesceneno": scene}


# ---------------------------------------------------------------- level-driven series
def exp_to_next(level):
    return int(round(80 * level ** 2.3))


# The cave's first floor opens with its quest, the others every few levels.
CAVE_FLOOR_LEVELS = [6, 12, 18]


def cave_floors(level):
    return sum(1 for opening in CAVE_FLOOR_LEVELS[:CAVE_FLOORS] if level >= opening)


def level_rows():
    rows, accrued = [], 0
    for lv in range(1, MAX_LEVEL + 1):
        nxt = exp_to_next(lv)
        rows.append({"lv": lv, "nextlvexp": nxt, "accruedexp": accrued, "armytrainingexp": 40 * lv * lv,
                     "kingdomfund": 200 * lv, "chestgold": 500 + 100 * lv,
                     "heroposcnt": 2 if lv < 5 else 3 if lv < 12 else 4 if lv < 20 else 5,
                     "invasionteamcnt": 1 + lv // 15, "invasionrewardxp": 30 * lv, "invasionrewardgold": 150 * lv,
                     "dailymaxinvasioncnt": 3, "invasionwaittime": 1800, "maxstimulantstat": 10 * lv,
                     "teachruby": 10 + lv // 5, "teachgold": 1000 * lv, "openundergroundfloor": cave_floors(lv),
                     "openheavenlytopfloor": sum(1 for opening in TOWER_BLOCK_LEVELS if lv >= opening),
                     "guildmarketgold": 100 * lv, "guildmarketsp": 2 * lv, "maxpetstimulantlv": min(9, lv // 6)})
        accrued += nxt
    return rows


# ---------------------------------------------------------------- the game's constants
# Five energy come back this often: the chain's thirty-odd battles of six and twelve energy fit in its hour.
ENERGY_RECOVERY_SECS = 60
SETTING = {
    "debugmode": 0, "guestaccess": 1, "showinputcoupon": 1, "inquirymail": "support@solvane.example",
    "iosreviewurl": "https://solvane.example/review/ios", "aosreviewurl": "https://solvane.example/review/android",
    "tstorereviewurl": "https://solvane.example/review/t", "nstorereviewurl": "https://solvane.example/review/n",
    "fanpageurl": "https://solvane.example/fans", "systemresettime": 18000, "kingdompotiontime": 43200,
    "energyrecoverysecs": ENERGY_RECOVERY_SECS, "fuelrecoverysecs": 600, "armytrainingrecoverysecs": 1800,
    "stadiumvsperiodsecs": 600, "stfullrecoverysecs": 600, "direfreshdia": 5, "gifttofrienddiacount": 1,
    "blkmktgoodsperiodsecs": 10800, "convoysecs": 3600, "plundertargetsperiodsecs": 600,
    "frienddeletableperiodsecs": 86400, "stfullrecoverydia": 10, "defenseinvasionspentdia": 5,
    "bdungeonresetruby": 20, "ruinswaittimeresetruby": 10, "blkmktgoodsresetruby": 20, "fourthpsychicscallruby": 30,
    "stadiumvsrefreshruby": 5, "plundertargetsrefreshruby": 5, "recommendrewardruby": 20,
    "revieweventrewardruby": 50, "underdungeonresetruby": 20, "normalbuybasicruby": 10, "potionbuybasicruby": 10,
    "potionbuyincrruby": 5, "potionbuymaxruby": 50, "exploredegree1costruby": 0, "exploredegree2costruby": 10,
    "exploredegree3costruby": 30, "exploredegree4costruby": 60, "spendrubypertrad": 1, "takediapertrad": 10,
    "maxfriendcnt": 50, "defaultmaxfuel": 20, "maxenergy": 60, "maxherolevel": MAX_LEVEL, "maxsoullevel": 19,
    "maxemblemlevel": 20, "dailyinvitecnt": 10, "maxplunderdefensecnt": 5, "recoveryenergybypotion": 30,
    "exploredegree1expuprate": 100, "exploredegree2expuprate": 120, "exploredegree3expuprate": 150,
    "exploredegree4expuprate": 200, "exploredegree1golduprate": 100, "exploredegree2golduprate": 120,
    "exploredegree3golduprate": 150, "exploredegree4golduprate": 200, "godblessgolduprate": 20,
    "dailyconvoycnt": 3, "dailyplundercnt": 5, "plundersuccessrewardrate": 30, "exploregolddownrate": 10,
    "herorehirecostrate": 50, "trainingticketbuytype": 2, "trainingticketbuyinitprice": 10,
    "trainingticketbuyincrprice": 5, "invasionwaittimeresetbuytype": 3, "invasionwaittimeresetprice": 5,
    "bossdungeonclearenergy": 12, "normaldungeonclearenergy": 6, "inviterewardtype": 3, "inviterewardcount": 10,
    "luckyticketrubyuprate": 10, "luckyticketgaugetime": 3600, "normalteachlevelrate": 50,
    "normalteacharousalrate": 50, "normalteachemblemrate": 50, "seniorteachlevelrate": 80,
    "seniorteacharousalrate": 80, "seniorteachemblemrate": 80, "maxdstonelevel": 10,
    "fstdstoneslotopenmainherolv": CAVE_FLOOR_LEVELS[0], "kingdomfundeventment": "The kingdom fund is ready to collect.",
    "kingdompotioneventment": "The kingdom sends you a free potion.",
    "godblesseventment": "The gods bless your gold today.",
    "revieweventment": "Enjoying the game? Leave a review for a reward.",
    "mumbiinvitement": "Hi %s! %s invites you to play Solvane Saga with them.", "dailypromotecnt": 5,
    "petslotmaxcnt": 16, "petslotinitcnt": 3, "maxpetbuilduplv": 20, "petslotbuybasicruby": 50,
    "hatchstone5needcnt": 5, "hatchstone6needcnt": 10, "maxpetlevel": MAX_LEVEL, "petopenlevel": 30,
    "pet3sopenlevel": 45, "summonsouldozenscnt": 12, "summonsouldozenslevel": 20, "degree5soulsummonlevel": 35,
    "guildestablishgold": 100000, "maxguildmembers": 30, "medaldistributiontermday": 7,
    "guildwar1starttime": 43200, "guildwar2starttime": 72000, "maxguildwarattackcnt": 3, "guildperiodsecs": 3600,
    "gatekeeperclearcontribution": 10, "gatekeeperclearmedal": 5, "dailykickoutablecnt": 3,
    "rerequestjoinguildsecs": 3600, "guildwarbuffattackruby": 10, "guildwarbuffattackrate": 20,
    "fastraiddungeonmainherolv": 15, "changepetpropertyruby": 30, "guildwarcontentopentime": 1700000000,
    "platingopenlevel": 20, "maxplatinglevel": 20, "mumbilinkcombackurl": "https://solvane.example/back",
    "secretweaponablelevel": 35, "secretweaponneedgold": 50000, "sixthsoulopenmainherolevel": 40,
    "timezoneoffsetsecs": 0, "heavenlyfuelrecoverysecs": 900, "heavenlyruinsspinrune": 1, "dailyspinrunecnt": 10,
    "defaultmaxheavenlyfuel": 10, "maxdivinebeaststrengthenlv": 50, "plunderruinsopenlv": 30,
    "plunderedruinsgolddownrate": 20, "plundererbuffattackdia": 5, "socialrewardenable": 1, "maxpetstimulantlv": 9,
    "highgraderebirthruby": 100, "fixedproprebirthruby": 200,
    "pelkcsurl": "https://solvane.example/support?user=%s&server=%s&name=%s",
    "pelkfriendinviteurl": "https://solvane.example/invite",
    "pelkfanpageurl": "https://solvane.example/fans?app=%d&server=%d&ticket=%s&version=%s&os=%s&device=%s&network=%s"}
SETTING.update(SETTING_CHANGES)

# The townspeople by number: the quest givers, the speakers of the village's talks and the cut-ins, whose names
# the language files give under the same numbers.
NPCS = ["Elder Maren", "Captain Roderick", "Sela the Smith", "Quartermaster Bo", "Lady Ilse", "Scout Finn",
        "Merchant Oda", "Sky Pilot Juno", "Sage Tavin", "Herald Wren", "Guildmaster Hale", "Beastkeeper Nia",
        "Oracle Vess", "Warden Kael", "Stranger"]
NPC_LINES = ["Good to see you, commander.", "The roads are not safe these days.", "Have you visited the market?",
             "Strong gear wins battles.", "Rest when you can; fight when you must."]


def simple_rows():
    write("vip.xml", "vipinfolist", "vipinfo", [
        {"vipdegree": d, "describe": "No VIP bonus yet." if d == 0 else
         f"VIP {d}: more daily purchases, {d * 5}% more convoy gold and quick battles{'.' if d < 3 else ', blessings.'}",
         "priceruby": [0, 60, 300, 600, 1500, 3000, 6000, 10000, 20000, 40000, 80000][d], "rewardgold": 10000 * d,
         "blessable": 1 if d >= 3 else 0, "quickcombatable": 1 if d >= 1 else 0, "dailybossdungeoninitcnt": 1 + d // 3,
         "dailyundergrounddungeoninitcnt": 1 + d // 3, "blackmarketinitable": 1 if d >= 2 else 0,
         "ruinsmaxlv": 2 + min(d, 1), "armytrainingmaxcnt": 5 + d, "strengthenmaxcnt": 10 + d,
         "stadiumticketmaxcnt": 5 + d, "dailychestbuycnt": 1 + d, "dailypotionbuycnt": 2 + d, "dailyfuelbuycnt": 2 + d,
         "dailyreceiveenergycnt": 10 + d, "daily4thpsychicscallcnt": d // 2, "trainingticketbuymaxcnt": 2 + d,
         "buyablestimulantdegree": min(5, 1 + d // 2), "seniorteach": 1 if d >= 4 else 0,
         "recoveryenergybykingdompotion": 30 + 5 * d, "npcno": d % 15} for d in range(11)])
    write("bless.xml", "blessinfolist", "blessinfo", [
        {"blesstype": t, "blessdegree": d, "honor": 10 * t * (d + 1), "count": d + 1, "rubyprice": 10 * (d + 1) * t}
        for t in range(1, 5) for d in range(4)])
    write("embleminfo.xml", "embleminfolist", "embleminfo", [
        {"emblemlv": lv, "powerincrement": 2 * lv, "powerscrollgrade": 1 + lv // 7, "magicincrement": 2 * lv,
         "magicscrollgrade": 1 + lv // 7, "specialincrement": 2 * lv, "specialscrollgrade": 1 + lv // 7,
         "hpincrement": 20 * lv, "hpscrollgrade": 1 + lv // 7} for lv in range(21)])
    write("hdinfo.xml", "honordegreeinfolist", "honordegreeinfo", [
        # The pub's first degree asks for no honour, so that a new player can hire a first companion.
        {"honordegree": d, "accruedhonor": 50 * max(d - 1, 0) ** 2, "mainherolv": 1 + 3 * max(d - 1, 0)}
        for d in range(21)])
    write("stinfo.xml", "strengtheninfolist", "strengtheninfo", strengthen_rows())
    write("soulslot.xml", "soulslotlist", "soulslot",
          [{"soulslotno": n, "slotopenherolv": [10, 12, 15, 20, 25, 30, 40, 50][n - 1]} for n in range(1, 9)])
    write("psychics.xml", "psychicslist", "psychics",
          [{"psychicsno": n, "spentgold": 1000 * n * n, "directruby": 0 if n < 4 else 30 * (n - 3)} for n in range(1, 6)])
    write("soullv.xml", "soullevellist", "soullevel", soul_level_rows())
    write("marketgoods.xml", "marketgoodslist", "marketgoods",
          [{"itemno": 10000 + slot, "needfunction": OPENS["mart"]} for slot in range(10)] +
          [{"itemno": 20001 + n, "needfunction": OPENS["mart"]} for n in range(4)] +
          [{"itemno": 20010, "needfunction": OPENS["mart"]}] +
          [{"itemno": n, "needfunction": OPENS["equipmake"]} for n in sorted({scroll_number(1, slot) for slot in range(10)})] +
          [{"itemno": 40000 + n, "needfunction": OPENS["emblem"]} for n in range(8)] +
          [{"itemno": 20157 + n, "needfunction": OPENS["equipmake"]} for n in range(4)])
    skills = [("Sharp Blades", 1), ("Arcane Study", 2), ("Hawk Eye", 3), ("Stout Hearts", 4), ("Iron Wall", 5),
              ("Warding", 6), ("Field Medicine", 7), ("Keen Strikes", 8), ("Patience", 9), ("Precision", 10),
              ("Footwork", 11), ("Shield Drill", 12), ("Armour Breaker", 13), ("Deadly Aim", 14),
              ("Steady Nerves", 15), ("Battle Cry", 16), ("Rally", 17), ("Vigil", 18)]
    write("tactics.xml", "tacticslist", "tactics",
          [{"tacticsno": n, "tacticsname": f"{skills[(n - 1) % len(skills)][0]}{' II' if n > len(skills) else ''}",
            "tacticstype": skills[(n - 1) % len(skills)][1], "increment": 1 + (n - 1) // len(skills),
            "spspentrate": f"{1.0 + 0.05 * ((n - 1) % 6):.2f}", "openmainherolv": 5 + (n - 1) * 2,
            "tacticsorder": n} for n in range(1, 30)])
    write("tacticslv.xml", "tacticslevellist", "tacticslevel",
          [{"level": lv, "spentsp": 5 + 3 * lv} for lv in range(1, 101)])
    write("npcment.xml", "npcmentlist", "npcment",
          [{"npcno": npc, "ment": f"{NPCS[npc]}: {line}"} for npc in range(15) for line in NPC_LINES[:3 + npc % 3]])
    ruins = [{"ruinsno": n, "openitem1": 20105, "openitem1cnt": n, "openitem2": 20011 + n, "openitem2cnt": 2 * n,
              "openitem3": 0, "openitem3cnt": 0, "openitem4": 0, "openitem4cnt": 0, "level2upruby": 50 * n,
              "level3upruby": 120 * n} for n in range(1, 11)]
    # The first ruin opens with the key of the quest before the exploration's.
    write("ruins.xml", "ruinslist", "ruins", [dict(ruins[0], openitem2=0, openitem2cnt=0)] + ruins[1:])
    # The heaven map holds eight ruins; the first opens with the key its quest gives alone.
    write("heavenruin.xml", "heavenlyruinslist", "heavenlyruins",
          [dict(row, openitem1=20106, level2upruby=row["level2upruby"] * 2, level3upruby=row["level3upruby"] * 2,
                **({"openitem2": 0, "openitem2cnt": 0} if row["ruinsno"] == 1 else {}))
           for row in ruins[:8]])
    write("ruinslv.xml", "ruinslevellist", "ruinslevel",
          [{"level": lv, "rewardgolduprate": 100 + 25 * (lv - 1), "rewardexpuprate": 100 + 25 * (lv - 1),
            "reopentime": 3600 * (5 - lv), "friendexploredailycnt": 2 + lv, "friendexploregolduprate": 10 * lv,
            "levelupruby": 0 if lv == 1 else 50 * lv} for lv in range(1, 4)])
    write("heavenruinlv.xml", "heavelyruinslevellist", "heavelyruinslevel",
          [{"level": lv, "reopentime": 7200 * (4 - lv)} for lv in range(1, 4)])
    # The first upgrade, the shipyard's tutorial, is free; the first remodel wants only the propellers of the
    # convoys' quest.
    write("airshiplv.xml", "airshiplvlist", "airshiplv",
          [{"level": lv, "myruinsrewardgold": 200 * lv, "myruinsrewardexp": 40 * lv, "convoyrewardgold": 300 * lv,
            "convoyrewardhonor": 2 + lv // 5, "upgradeitem1": 0 if lv == 1 else 20081 + (lv - 1) % 20,
            "upgradeitem1cnt": 0 if lv == 1 else 1 + lv // 10, "upgradeitem2": 0 if lv == 1 else 20011 + (lv - 1) % 60,
            "upgradeitem2cnt": 0 if lv == 1 else 2 + lv // 10, "upgradeitem3": 0, "upgradeitem3cnt": 0,
            "upgradeitem4": 0, "upgradeitem4cnt": 0} for lv in range(1, MAX_LEVEL + 1)])
    write("remodel.xml", "remodellist", "remodel",
          [{"level": lv, "explorerewarduprate": 5 * lv, "convoyrewardupdate": 5 * lv, "attackuprate": 2 * lv,
            "defenseuprate": 2 * lv, "hpuprate": 3 * lv, "remodelitem1": 20081 + (lv - 1) % 20,
            "remodelitem1cnt": 2 + lv // 4, "remodelitem2": 0 if lv == 1 else 20093,
            "remodelitem2cnt": 0 if lv == 1 else 1 + lv // 5, "remodelitem3": 0,
            "remodelitem3cnt": 0, "remodelitem4": 0, "remodelitem4cnt": 0} for lv in range(1, 20)])
    write("tutorial.xml", "tutoriallist", "tutorial", tutorial_rows())
    write("effect.xml", "effectlist", "effect", effect_rows())
    write("help.xml", "helplist", "help", help_rows())
    write("achievement.xml", "achievementlist", "achievement", achievement_rows())
    write("payinfo.xml", "payinfolist", "payinfo", pay_rows())
    write("encyclopedia.xml", "makeencyclopedialist", "makeencyclopedia",
          [{"equiplv": lv, "assassinweapon": base + 3, "paladinweapon": base, "archerweapon": base + 1,
            "helmet": base + 6, "armor": base + 5, "shoes": base + 7, "necklace": base + 9, "ring": base + 8,
            "assassinrewarditem": 20011 + n, "paladinrewarditem": 20017 + n, "archerrewarditem": 20023 + n}
           for n, (lv, base) in enumerate([(1, 10000), (10, 10010), (20, 10020)])])
    write("dragonstone.xml", "dstoneinfolist", "dstoneinfo",
          [{"dstoneno": kind * 1000 + lv, "hpmin": 20 * lv, "hpmax": 40 * lv, "atkdefmin": 3 * lv, "atkdefmax": 6 * lv,
            "ratemin": lv, "ratemax": 2 * lv, "smelt0needstonecnt": 1, "smelt0needruby": 5 * lv, "smelt0needgold": 1000 * lv,
            "smelt1needstonecnt": 2, "smelt1needruby": 10 * lv, "smelt1needgold": 1500 * lv,
            "smelt2needstonecnt": 3, "smelt2needruby": 20 * lv, "smelt2needgold": 2000 * lv, "strengthenneedlevel": 20 + 3 * lv,
            "strengthenneeditemno": 20076, "strengthenneeditemcnt": lv, "strengthenneedruby": 10 * lv,
            "strengthenneedgold": 2000 * lv, "strengthenfailrewardstonemin": 1, "strengthenfailrewardstonemax": 1 + lv // 3,
            "openruby": 50 * kind} for kind in range(1, 7) for lv in range(1, 11)])
    write("platinglvinfo.xml", "platinglvinfolist", "platinglvinfo",
          [{"lv": lv, "mainherolevel": 20 + lv, "weaponnormalattack": lv, "weaponspecialattack": lv,
            "weaponmagicattack": lv, "armornormaldefense": lv, "helmetnormaldefense": lv, "helmetspecialdefense": lv,
            "shoesspecialdefense": lv, "ringspecialattack": lv, "necklacehp": 10 * lv, "platingitem1": 20157 + lv % 4,
            "platingitem1s": 1, "platingitem2": 20011 + 6 * min(lv // 4, 4) + lv % 6, "platingitem2s": 2 + lv // 3,
            "platingitem3": 0 if lv < 5 else 20161, "platingitem3s": 0 if lv < 5 else lv // 5, "platingitem4": 0, "platingitem4s": 0, "platingitem5": 0,
            "platingitem5s": 0, "platingitem6": 0, "platingitem6s": 0} for lv in range(21)])
    # The guild market: items stacking in the bag (consumables and an emblem scroll), then ruby, gold and army-skill
    # points by the level, dia and honour. The potion's lock lasts minutes, the spirit stone's hours and minutes.
    guild_goods = [
        # (kind, number, count, medals, level, double ruby or 0, lock seconds)
        (1, 20001, 2, 10, 1, 10, 600), (1, 20003, 1, 15, 10, 0, 3600), (1, 20076, 2, 20, 15, 20, 86400),
        (1, 20101, 1, 30, 20, 0, 43200), (1, 20103, 1, 40, 25, 0, 86400), (1, 20107, 3, 20, 20, 15, 9000),
        (1, 40004, 1, 60, 30, 0, 86400), (1, 20156, 1, 80, 40, 0, 172800), (5, 0, 20, 50, 10, 0, 86400),
        (6, 0, 0, 25, 1, 10, 43200), (7, 0, 0, 30, 10, 0, 86400), (8, 0, 50, 40, 10, 0, 86400),
        (9, 0, 100, 35, 5, 0, 86400)]
    write("guildmarketgoods.xml", "guildmarketgoodslist", "guildmarketgoods",
          [{"order": n + 1, "needmainherolv": lv, "needmedal": medal, "double": 1 if ruby else 0,
            "dobuleneedruby": ruby, "repurchasesec": lock, "gifttype": kind, "giftprimaryno": number, "giftcnt": count,
            "etc1": 0} for n, (kind, number, count, medal, lv, ruby, lock) in enumerate(guild_goods)])
    write("patchfilever.xml", "patchfileverlist", "patchfilever",
          [{"patchfileverno": 1, "downloadfilename": "${SERVER}/content/packs/UIPack.zip", "category": "UIPack", "version": "1"},
           {"patchfileverno": 2, "downloadfilename": "${SERVER}/content/packs/EffectPack.zip", "category": "EffectPack", "version": "1"}])
    pet_rows()
    divine_rows()
    write("luckyboxver.xml", "luckyboxverlist", "luckyboxver",
          [{"ver": 1, "starttime": 1767225600, "endtime": 1893456000, "openneedruby": 30, "minmainherolv": 10,
            "maxmainherolv": 29, "imageurl": "luckybox_1"},
           {"ver": 2, "starttime": 1767225600, "endtime": 1893456000, "openneedruby": 60, "minmainherolv": 30,
            "maxmainherolv": MAX_LEVEL, "imageurl": "luckybox_2"}])
    write("vipgift.xml", "vipgiftverlist", "vipgift", vip_gift_rows())
    write("prohibit.xml", "prohibitlist", "prohibit",
          [{"bad": word} for word in ["cheat", "hack", "scam", "spam", "idiot", "stupid"]])
    write_agreement()


def strengthen_rows():
    rows, accrued = [], [0] * 6
    for degree in range(61):
        gold = [int(100 * (1 + degree) ** 1.6 * factor) for factor in (1.2, 1.0, 0.8, 0.8, 0.9, 0.9)]
        row = {"degree": degree}
        for n, slot in enumerate(["weapon", "armor", "helmet", "shoes", "ring", "necklace"]):
            accrued[n] += gold[n]
            row[f"{slot}gold"] = gold[n]
            row[f"{slot}accruedgold"] = accrued[n]
        rows.append(row)
    return rows


def soul_level_rows():
    rows = []
    for lv in range(1, 20):
        row = {"soullevel": lv}
        for degree in range(1, 7):
            row[f"degree{degree}nextlvexp"] = 40 * degree * lv
            row[f"degree{degree}accruedexp"] = 20 * degree * lv * (lv - 1)
        rows.append(row)
    return rows


# The tip (a box of about 4 cursor widths) stands 2.7 cursor widths from its anchor, times the step's scale. Off
# the village, where the anchors are buttons, the scale 1.4 sets it clear of the button it points at; the
# village's buildings, icons and menu buttons leave room at 1.0.
TIP_CLEAR = "1.4"


def tutorial_rows():
    rows = []
    for group, function, steps in TUTORIALS:
        # The step that ends the quest: the last one in the village, else the last one. A step may carry a fifth
        # element, the row's fields it sets itself (a tip on the left, "buttondescribeposition": 0, or the step
        # that ends the quest, "questfinish": 1, which then is the only one).
        extras = [step[4] if len(step) > 4 else {} for step in steps]
        village_steps = [n for n, step in enumerate(steps) if step[0] == 6 and step[1] != "FUNCTION_OPEN"]
        finish = village_steps[-1] if village_steps else len(steps) - 1
        chosen = [n for n, extra in enumerate(extras) if extra.get("questfinish")]
        finish = chosen[-1] if chosen else finish
        for order, (scene, event, title, text) in enumerate(step[:4] for step in steps):
            row = {"tutorialgroupno": group, "order": order, "title": title, "describe": text,
                   "sceneno": scene, "eventcode": event, "queststatus": 2,
                   "questfinish": 1 if order == finish else 0,
                   "scale": "1.0" if scene == 6 else TIP_CLEAR, "openfunction": OPENS[function] if event == "FUNCTION_OPEN" else 0,
                   "bottombuttonalign": 1 if scene == 6 else 0, "buttondescribe": title,
                   # The village's top icons stand at the right end of the screen: their tips go left.
                   "buttondescribeposition": 0 if event.startswith("ICON_") else 1}
            row.update({key: value for key, value in extras[order].items() if key != "questfinish"})
            rows.append(row)
    return rows


def effect_rows():
    looks = ["Slash", "Holy Smite", "Arrow", "Fire Bolt", "Stab", "Cleave", "Holy Shield", "Piercing Arrow",
             "Fireball", "Shadow Strike", "Cannon Shot"]
    rows = []
    for n, name in enumerate(looks, start=1):
        ranged = name in ("Arrow", "Fire Bolt", "Piercing Arrow", "Fireball", "Cannon Shot")
        key = name.lower().replace(" ", "_")
        rows.append({"effectno": n, "effecttype": 2 if n > 5 else 1, "effectname": name, "charmove": 0 if ranged else 1,
                     "readyeffectno": n, "readyeffectfilename": f"Effect/{key}_ready.sam", "readyeffectpos": 0,
                     "readyeffectlayer": 1, "attackeffectno": n, "attackeffectfilename": f"Effect/{key}_attack.sam",
                     "attackeffectpos": 1, "attackeffectlayer": 1, "hiteffectno": n,
                     "hiteffectfilename": f"Effect/{key}_hit.sam", "hiteffectlayer": 2, "hitmoveform": 1,
                     "rangeattackdelay": 200 if ranged else 0, "rangeattackcount": 1 + (n > 5),
                     "hittedsoundfilename": f"Sound/{key}_hit.mp3"})
    return rows


HELP_TOPICS = {6: ("Village", "Tap a building to open it. Quests wait on the left."),
               7: ("Army Skills", "Spend skill points to raise a skill for every hero."),
               8: ("Bag", "Your items are kept here. Tap one to use or sell it."),
               10: ("Formation", "Touch a hero, then the place it goes to. The front row takes the first blows."),
               11: ("Heroes", "Equip items in six slots to make a hero stronger."),
               12: ("Strengthening", "Each level adds to an item's stats and costs more gold."),
               13: ("Souls", "Souls in open slots add their bonus to the hero."),
               15: ("Emblems", "Emblem scrolls raise power, magic, special and life."),
               19: ("Dungeons", "Clear a stage to open the next one. Bosses can be fought again each day."),
               21: ("Friends", "Friends lend heroes for training and send gifts."),
               24: ("Shipyard", "Upgrade your airship to explore further and earn more."),
               26: ("Exploration", "Spend fuel to explore ruins. Open ruins earn gold while you are away."),
               27: ("Plunder", "Raid other captains' convoys, and take revenge on raiders."),
               31: ("Achievements", "Reach goals to earn rewards level by level."),
               32: ("Pub", "Hire heroes with gold once your honour is high enough."),
               33: ("Arena", "Beat players ranked above you to climb."),
               42: ("Arena Ranking", "Beat a player ranked above you to take their rank. Every 5000 ranks make a "
                                     "group; the better your group when the season ends, the bigger the reward. "
                                     "A player you beat may take the rank back."),
               34: ("Market", "Buy equipment, materials and scrolls."),
               36: ("Soul Shop", "Call soul masters to find souls."),
               83: ("Six-Soul Summon", "Summon a core with soul stones or ruby; each failure fills the luck gauge. "
                                       "A core and two grade 4 or 5 souls make a grade 6 soul."),
               38: ("Army Training", "Each training spends a ticket and gives every hero of your party experience. "
                                     "Train with each friend once a day; the trainer's rest can end early for dia. "
                                     "Tickets come back over time, and more can be bought each day."),
               48: ("Invasion", "Pirates raid the village. Defend it for rewards."),
               49: ("Awakening", "Awakening raises a hero's limits."),
               51: ("The Cave", "Each floor is harder and gives dragon stone materials."),
               52: ("Dragon Stones", "Smelt and strengthen stones set in your equipment."),
               53: ("Dice Gamble", "Roll the dice and claim what you land on."),
               54: ("Pets", "Raise a pet to help your heroes in battle. Equip one, raise it daily and buy more slots."),
               55: ("Pet Synthesis", "Two pets of one degree make a pet of the next degree, or fail and leave gold."),
               56: ("Pet Strengthening", "A material pet raises a pet's build-up level, or fails and leaves gold."),
               57: ("Pet Summons", "Hatch an egg you own or buy one with its price. Stone eggs take hatch stones."),
               58: ("Pet Encyclopedia", "Every pet you have ever owned shows its picture here."),
               59: ("Guild", "Guild members help each other and fight together."),
               60: ("Guild Market", "Spend medals on goods. Each goods rests for a while after you buy it."),
               67: ("Boss Raid", "The whole guild fights one boss. Each fight takes some of its strength."),
               69: ("Guild War", "Attack the three gates of the enemy castle during the war hours."),
               74: ("Heaven Realm", "A second map opens above the clouds."),
               76: ("Heaven Tower", "Climb floor by floor for divine materials."),
               78: ("Divine Item Factory", "Make a divine item from items of the kind below and gold."),
               79: ("Temple", "Call a divine beast once you hold its pieces, then put it on a hero."),
               80: ("Divine Beasts", "Each degree of beast has its own strength. Put the beast on a hero."),
               81: ("Beast Items", "Open a beast's item slots and put divine items in them."),
               82: ("Beast Strengthening", "Spirit stones raise a beast's strengthen level."),
               95: ("Pet Stimulants", "A stimulant raises a pet's bonuses within the range of its degree.")}


def help_rows():
    rows = []
    for n in range(1, 97):
        title, text = HELP_TOPICS.get(n, ("Tips", "Check your quests often: they lead the way to new functions."))
        rows.append({"helpno": n, "sceneno": n, "title": title, "describe": text})
    return rows


# The second reward of each achievement kind: rubies, dia, honour, energy, army points, bonus energy.
SECOND_GIFTS = [5, 8, 9, 3, 7, 4, 5, 8]


def achievement_rows():
    # Each kind's move button opens its place (0: none); the rewards are gold and one amount of each kind.
    kinds = [("Stage Hunter", "Clear {} stages.", 0, [5, 10, 20, 30, 40]),
             ("Veteran", "Reach level {}.", 0, [10, 20, 30, 40, 50]),
             ("Smith", "Strengthen items {} times.", 12, [10, 30, 60, 100, 200]),
             ("Recruiter", "Hire {} heroes.", 32, [1, 3, 6, 10, 16]),
             ("Gladiator", "Win {} arena battles.", 33, [5, 20, 50, 100, 200]),
             ("Explorer", "Explore {} times.", 26, [5, 20, 50, 100, 200]),
             ("Captain", "Finish {} convoys.", 27, [3, 10, 30, 60, 100]),
             ("Collector", "Craft {} items.", 11, [1, 5, 10, 20, 40])]
    rows = []
    for kind, (name, text, scene, targets) in enumerate(kinds, start=1):
        for lv, target in enumerate(targets, start=1):
            rows.append({"achievementtype": kind, "achievementlv": lv, "sceneno": scene, "mainherolv": 1 + (lv - 1) * 8,
                         "name": f"{name} {roman(lv)}",
                         "describe": text.format(target), "target": target, "gifttype1": 6, "giftcnt1": 1000 * lv,
                         "gifttype2": SECOND_GIFTS[kind - 1], "giftcnt2": 5 * lv})
    return rows


def pay_rows():
    rows = []
    for order, (ruby, bonus, price) in enumerate([(60, 0, "0.99"), (300, 30, "4.99"), (980, 110, "14.99"),
                                                  (1980, 260, "29.99"), (3280, 500, "49.99"), (6480, 1200, "99.99")],
                                                 start=1):
        rows.append({"storecode": 2, "storeorder": order, "productid": f"solvane.ruby.{ruby}",
                     "listprice": f"${price}", "payprice": price, "monetaryunit": "$", "writetype": 1,
                     "ruby": ruby, "bonusruby": bonus, "saleicon": 1 if bonus >= 500 else 0, "flatpeetype": 0,
                     "flatpeedailyrubyies": 0})
    rows.append({"storecode": 2, "storeorder": 7, "productid": "solvane.monthly", "listprice": "$4.99",
                 "payprice": "4.99", "monetaryunit": "$", "writetype": 1, "ruby": 300, "bonusruby": 0,
                 "saleicon": 0, "flatpeetype": 1, "flatpeedailyrubyies": 100})
    return rows


PETS = [(1, ["Puff", "Bramble", "Pip", "Sprout"]), (2, ["Ember", "Ripple", "Thistle"]), (3, ["Gale", "Tusk", "Luma"]),
        (4, ["Nightclaw", "Sunmane"]), (5, ["Starwing"]), (6, ["Frostmane"]), (7, ["Dawnphoenix"])]


def pet_rows():
    write("pet.xml", "petinfolist", "petinfo",
          [{"petno": degree * 1000 + index, "name": name, "imgpath": f"pet_{degree}_{index}", "propmaxcnt": min(degree, 4),
            "atkdefinit": 20 * degree, "rateinit": 5 * degree, "hpinit": 150 * degree,
            "skilldescribe": f"{name} cheers the party on, raising attack a little.", "skilleffectno": 1 + index % 5}
           for degree, names in PETS for index, name in enumerate(names, start=1)])
    rows, accrued = [], 0
    for lv in range(1, MAX_LEVEL + 1):
        nxt = exp_to_next(lv) * 2
        rows.append({"lv": lv, "nextlvexp": nxt, "accruedexp": accrued, "promotegold": 500 * lv, "promoteruby": 2 + lv // 10,
                     "promoteexprange": 10, "needmainherolv": lv})
        accrued += nxt
    write("petlv.xml", "petlvinfolist", "petlvinfo", rows)
    write("petbuildup.xml", "petbuildupinfolist", "petbuildupinfo",
          [{"degree": degree, "builduplv": lv, "initvalueuprate": 5 * lv, "lvupatkdefincr": degree + lv // 2,
            "lvuprateincr": 1 + lv // 5, "lvuphpincr": 10 * degree + 5 * lv} for degree in range(1, 8) for lv in range(21)])
    write("petstimulant.xml", "petstimulantinfolist", "petstimulantinfo",
          [{"degree": degree, "stlevel": lv, "atkdefmin": 10 * lv, "atkdefmax": 10 * lv + 30 * degree,
            "ratemin": 5 * lv, "ratemax": 5 * lv + 15 * degree, "hpmin": 10 * lv, "hpmax": 10 * lv + 40 * degree}
           for degree in range(1, 8) for lv in range(10)])


# Degree 1 holds four beasts, so that the temple's degree tab has a second page; degree 5 has no tab.
BEASTS = [(1, ["Azure Fox", "Stone Tortoise", "Moon Hare", "Wind Stag"]), (2, ["Thunder Lion", "Jade Crane"]), (3, ["Flame Qilin", "Sea Serpent"]),
          (4, ["White Tiger", "Vermilion Bird"]), (5, ["Black Tortoise", "Azure Dragon"])]
BEAST_STATS = ["hp", "normalattack", "normaldefence", "magicattack", "magicdefence", "specialattack", "specialdefence",
               "criticalrate", "patiencerate", "hitrate", "evasionrate", "blockrate", "destroyrate", "cridmguprate",
               "cridmgdownrate"]


def divine_rows():
    rows = []
    for degree, names in BEASTS:
        for index, name in enumerate(names, start=1):
            row = {"divinebeastno": degree * 1000 + index, "name": name,
                   "propertydescribe": f"{name} guards heroes of every class."}
            for n, stat in enumerate(BEAST_STATS):
                base = (200 if stat == "hp" else 20 if n < 7 else 2) * degree
                row[stat] = base
                row[f"{stat}start"] = base // 2
                row[f"{stat}end"] = base * 2
            row.update({"summonpiececnt": 20 * degree, "leveluppiececnt": 5 * degree, "changepropspiritcnt": 10,
                        "changeproprubycnt": 20 * degree})
            rows.append(row)
    write("divinebeast.xml", "divinebeastlist", "divinebeast", rows)
    rows = []
    for lv in range(51):
        row = {"level": lv}
        for n, stat in enumerate(BEAST_STATS):
            row[f"accrued{stat}"] = lv * (50 if stat == "hp" else 5 if n < 7 else 1)
        row.update({"spiritstonecnt": 0 if lv == 0 else 2 + lv, "needmainherolv": min(MAX_LEVEL, 30 + lv // 2)})
        rows.append(row)
    write("divinebeastst.xml", "divinebeaststlist", "divinebeastst", rows)
    # Kind 0 is the base shard that no slot holds, the material of kind 1; kind k is made from kind k - 1.
    relics = ["Divine Shard", "Bronze Relic", "Silver Relic", "Gold Relic", "Jade Relic", "Pearl Relic", "Ruby Relic",
              "Star Relic", "Moon Relic", "Sun Relic"]
    write("divineitem.xml", "divineitemlist", "divineitem",
          [{"degree": d, "name": relics[d], "makecnt": 0 if d == 0 else 5 if d == 1 else 3,
            "makegold": 0 if d == 0 else 5000 * d} for d in range(10)])


def vip_gift_rows():
    rows = []
    for degree in range(11):
        gifts = [(1, 0, 5000 * (degree + 1), "Gold"), (2, 0, 10 * degree, "Ruby")] if degree else [(1, 0, 1000, "Gold")]
        if degree >= 3:
            gifts.append((4, 20001, degree, "Energy Potions"))
        row = {"vipdegree": degree, "rewardcnt": len(gifts)}
        for k, (kind, number, count, text) in enumerate(gifts):
            row.update({f"gifttype{k}": kind, f"prino{k}": number, f"giftcnt{k}": count, f"etc{k}": 0,
                        f"dscription{k}": f"{count} {text}"})
        rows.append(row)
    return rows


def write_agreement():
    privacy = ["We keep your account name and progress to run the game.",
               "We do not sell what we know about you.",
               "You may ask us to delete your account at any time."]
    use = ["Play fair: no cheating tools and no shared accounts.",
           "Be kind in chat and guild boards.",
           "Purchases of ruby cannot be refunded once spent."]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<agreementlist ver="1" total="0">']
    lines += [f"  <privacy{n}>{text}</privacy{n}>" for n, text in enumerate(privacy, start=1)]
    lines += [f"  <use{n}>{text}</use{n}>" for n, text in enumerate(use, start=1)]
    lines.append("</agreementlist>")
    with open(os.path.join(HERE, "agreement.xml"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main():
    write_single("setting.xml", "setting", SETTING)
    write_single("function.xml", "functionopen", dict(**OPENS, payevent_enddate=1893456000))
    write("hero.xml", "herotemplatelist", "herotemplate", hero_rows())
    write("mob.xml", "mobtemplatelist", "mobtemplate", mob_rows())
    write("dungeon.xml", "dungeonlist", "dungeon", dungeon_rows())
    write("region.xml", "regionlist", "region", region_rows())
    write("item.xml", "itemtemplatelist", "itemtemplate", item_rows())
    write("quest.xml", "questlist", "quest", quest_rows())
    write("lvinfo.xml", "levelinfolist", "levelinfo", level_rows())
    simple_rows()
    # Written last: every dialogue group made above.
    write("dungeontalk.xml", "dungeontalklist", "dungeontalk",
          [{"dungeontalkgroupno": group, "showtime": line[5] if len(line) > 5 else showtime, "speakertype": line[0],
            "speakerno": line[4] if len(line) > 4 else index + 1, "speakername": line[2], "talk": line[3],
            "align": line[1]}
           for group, (showtime, lines) in TALKS.items() for index, line in enumerate(lines)])


if __name__ == "__main__":
    main()
