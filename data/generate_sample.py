#!/usr/bin/env python3
"""Writes data/sample.sql, the invented sample game data of Vorkul 2.

Run from anywhere: python3 data/generate_sample.py
The output is deterministic (no clock, no platform random generator), so
regenerating gives the same file byte for byte; commit the output.

All names and numbers are made up for this project. Monster statistics
follow a few growth curves over the monster level, shaped by a per-monster
kind and scaled per difficulty.
"""

import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample.sql")

MONSTER_COLUMNS = [
    "MonsterID", "Name", "PopulateID", "Run", "Walk", "Leech", "Level",
    "MeleeRange", "MinGroup", "MaxGroup", "DamageRes", "MagicRes", "FireRes",
    "LightningRes", "ColdRes", "PoisonRes", "Regeneration", "LesserUndead",
    "GreaterUndead", "Demon", "MinHP", "MaxHP", "Defense", "XP", "Block",
    "A1MinDmg", "A1MaxDmg", "A1AR", "A2MinDmg", "A2MaxDmg", "A2AR",
    "A3MinDmg", "A3MaxDmg", "A3AR", "Act", "Special",
]
SIXTEEN_BIT = set(MONSTER_COLUMNS) - {"MonsterID", "Name", "MinHP", "MaxHP", "XP"}

DIFFICULTIES = ["tblNormal", "tblNightmare", "tblHell"]

# Level range of an act's standard monsters per difficulty, and its boss's
# level. Consecutive ranges leave no gap wider than the full-experience
# window, so every character level has monsters worth full experience,
# also in the classic game (acts 1 to 4) alone.
BANDS = {
    # act: [(low, high, boss) for Normal, Nightmare, Hell]
    1: [(1, 10, 12), (36, 44, 46), (67, 74, 76)],
    2: [(12, 19, 21), (45, 51, 53), (75, 80, 82)],
    3: [(20, 26, 28), (52, 57, 59), (81, 86, 88)],
    4: [(27, 33, 35), (58, 63, 65), (87, 94, 96)],
    5: [(35, 43, 45), (66, 74, 77), (90, 98, 99)],
}

# Growth per difficulty on top of what the higher level already gives.
HP_SCALE = [1.0, 1.6, 2.6]
DEF_SCALE = [1.0, 1.2, 1.4]
AR_SCALE = [1.0, 1.15, 1.3]
DMG_SCALE = [1.0, 1.3, 1.7]
XP_SCALE = [1.0, 1.3, 1.7]
RES_STEP = [0, 15, 30]          # added to every resistance above 0

# kind: hp, dmg, ar, def, xp multipliers; walk, run, melee range,
# group (min, max), regeneration, block, base resistances
# (damage, magic, fire, lightning, cold, poison), flags.
KINDS = {
    "beast":     dict(hp=1.0, dmg=1.0, ar=1.0, df=0.9, xp=1.0, walk=5, run=10, melee=2,
                      group=(2, 5), regen=8, block=0, res=(0, 0, 0, 0, 0, 0)),
    "brute":     dict(hp=1.6, dmg=1.4, ar=0.9, df=1.1, xp=1.4, walk=3, run=6, melee=3,
                      group=(1, 3), regen=6, block=0, res=(10, 0, 0, 0, 0, 0)),
    "swarm":     dict(hp=0.5, dmg=0.6, ar=0.9, df=0.6, xp=0.5, walk=6, run=12, melee=1,
                      group=(4, 9), regen=4, block=0, res=(0, 0, 0, 0, 0, 25)),
    "lundead":   dict(hp=1.2, dmg=0.9, ar=0.8, df=0.8, xp=0.9, walk=3, run=0, melee=2,
                      group=(3, 6), regen=0, block=0, res=(0, 0, -25, 0, 25, 100),
                      flags=("LesserUndead",)),
    "gundead":   dict(hp=1.3, dmg=1.1, ar=1.1, df=1.2, xp=1.3, walk=4, run=7, melee=2,
                      group=(1, 4), regen=0, block=0, res=(0, 25, 0, 0, 50, 75),
                      flags=("GreaterUndead",)),
    "demon":     dict(hp=1.2, dmg=1.2, ar=1.2, df=1.1, xp=1.3, walk=5, run=9, melee=2,
                      group=(2, 5), regen=10, block=0, res=(0, 10, 50, 0, -10, 0),
                      flags=("Demon",)),
    "caster":    dict(hp=0.8, dmg=0.7, ar=0.7, df=0.7, xp=1.2, walk=4, run=8, melee=1,
                      group=(1, 3), regen=12, block=0, res=(0, 35, 0, 0, 0, 0), spell=True),
    "ranged":    dict(hp=0.8, dmg=0.9, ar=1.3, df=0.8, xp=1.0, walk=5, run=10, melee=0,
                      group=(2, 4), regen=6, block=0, res=(0, 0, 0, 0, 0, 0)),
    "construct": dict(hp=1.8, dmg=1.2, ar=0.9, df=1.8, xp=1.3, walk=2, run=4, melee=3,
                      group=(1, 2), regen=0, block=0, res=(30, 0, 0, -20, 0, 100)),
    "knight":    dict(hp=1.3, dmg=1.1, ar=1.2, df=1.5, xp=1.3, walk=4, run=8, melee=2,
                      group=(2, 4), regen=5, block=35, res=(0, 0, 0, 0, 0, 0)),
    "object":    dict(hp=0.6, dmg=0.5, ar=0.6, df=1.0, xp=0.4, walk=0, run=0, melee=0,
                      group=(1, 1), regen=0, block=0, res=(0, 0, 0, 0, 0, 50)),
    "minion":    dict(hp=0.4, dmg=0.5, ar=0.8, df=0.5, xp=0.3, walk=6, run=11, melee=1,
                      group=(0, 0), regen=3, block=0, res=(0, 0, 0, 0, 0, 0)),
}

RES_NAMES = ["DamageRes", "MagicRes", "FireRes", "LightningRes", "ColdRes", "PoisonRes"]
ELEMENT_INDEX = {"fire": 2, "lightning": 3, "cold": 4, "poison": 5, "magic": 1}
WEAKNESS = {"fire": "cold", "cold": "fire", "lightning": "poison", "poison": "lightning",
            "magic": None}

# Per act: fourteen standard monsters, then the boss, two miscellaneous
# monsters and two summoned ones (listed as standard by the program's
# special code 5). Entries: (name, kind, element or None, extras).
# extras may hold "immune" (elements at 100 everywhere), "leech",
# "block" (override), "flags" (added type flags).
ACTS = {
    1: dict(
        standard=[
            ("Ferncrawler", "swarm", "poison", {}),
            ("Grell's Hound", "beast", None, {}),
            ("Ashen Crow", "swarm", None, {}),
            ("Thornback Boar", "brute", None, {}),
            ("Mirewight", "lundead", "cold", {}),
            ("Bramblekin", "caster", "poison", {}),
            ("Hollowman", "lundead", None, {}),
            ("Moss Lurker", "beast", "poison", {}),
            ("Peat Gnasher", "brute", None, {}),
            ("Barrow Shade", "gundead", "cold", {"leech": True}),
            ("Bog Witch", "caster", "cold", {}),
            ("Stonebeak", "ranged", None, {}),
            ("Gloam Stalker", "demon", "fire", {}),
            ("Rot Shambler", "lundead", "poison", {"immune": ["poison"]}),
        ],
        boss=("Ulgath, Warden of the Fen", "brute", "poison", {}),
        misc=[("Carrion Moth Swarm", "swarm", None, {}),
              ("Fen Lantern", "object", "fire", {})],
        minions=[("Bramble Sprout", "minion", "poison", {}),
                 ("Shade Wisp", "minion", "cold", {"flags": ("LesserUndead",)})],
        champions=[1, 3, 8], uniques=[1, 6, 12],
        zones=["Mother's Hollow", "Fenwatch Road", "Greyreed Marsh", "Old Mill Crossing",
               "Thornwood Deep", "The Sunken Barrows", "Ulgath's Mire"],
    ),
    2: dict(
        standard=[
            ("Dune Skitter", "swarm", None, {}),
            ("Cinder Jackal", "beast", "fire", {}),
            ("Sandscale Viper", "beast", "poison", {}),
            ("Salt Mummer", "lundead", "fire", {}),
            ("Glass Scorpion", "brute", "poison", {}),
            ("Ochre Raptor", "beast", None, {}),
            ("Dust Djinnling", "caster", "lightning", {"immune": ["lightning"]}),
            ("Sand Drifter", "ranged", None, {}),
            ("Tomb Crawler", "lundead", "poison", {"leech": True}),
            ("Brass Sentinel", "construct", "lightning", {"block": 80}),
            ("Mirage Weaver", "caster", "magic", {}),
            ("Vulture Knight", "knight", None, {}),
            ("Sunscorch Revenant", "gundead", "fire", {}),
            ("Sepulchre Priest", "caster", "fire", {"flags": ("GreaterUndead",)}),
        ],
        boss=("Khezrat the Sand Tyrant", "demon", "fire", {"immune": ["fire"]}),
        misc=[("Buried Urn Guardian", "object", "magic", {}),
              ("Quicksand Maw", "object", None, {})],
        minions=[("Scarab Hatchling", "minion", "poison", {}),
                 ("Bound Dust Spirit", "minion", "lightning", {})],
        champions=[1, 4, 11], uniques=[5, 9, 13],
        zones=["Scorchwind Flats", "The Glass Dunes", "Oasis of Varu", "Ruins of Kel Adar",
               "Saltpan Caverns", "Brass Citadel", "Tomb of the Nine Kings"],
    ),
    3: dict(
        standard=[
            ("Fevermite", "swarm", "poison", {}),
            ("Jade Toad", "beast", "poison", {}),
            ("Vinelash", "caster", "poison", {}),
            ("Hex Monkey", "beast", "magic", {}),
            ("Canopy Shrieker", "ranged", "lightning", {}),
            ("Stilt Walker", "brute", None, {}),
            ("Blackwater Eel", "beast", "lightning", {"immune": ["lightning"]}),
            ("Drowned Acolyte", "lundead", "cold", {}),
            ("Orchid Siren", "caster", "magic", {}),
            ("Mangrove Troll", "brute", "poison", {}),
            ("Leechfolk Elder", "caster", "poison", {"leech": True}),
            ("Temple Idolkin", "construct", "magic", {}),
            ("Obsidian Mantis", "knight", None, {}),
            ("Rainspirit", "gundead", "cold", {}),
        ],
        boss=("Ixatl, the Verdant Maw", "demon", "poison", {"immune": ["poison"]}),
        misc=[("Spore Pod", "object", "poison", {}),
              ("Rotting Idol", "object", "magic", {})],
        minions=[("Vine Spawn", "minion", "poison", {}),
                 ("Fever Larva", "minion", "poison", {})],
        champions=[3, 9, 12], uniques=[2, 7, 13],
        zones=["Verdant Crossing", "Canopy Heights", "Blackwater Delta", "Fever Swamp",
               "Jade Steps", "Temple of Orchids", "The Drowned Shrine"],
    ),
    4: dict(
        standard=[
            ("Brimstone Imp", "demon", "fire", {}),
            ("Pyre Hound", "beast", "fire", {}),
            ("Soot Wraith", "gundead", "fire", {"flags": ("Demon",)}),
            ("Ash Harrower", "ranged", "fire", {}),
            ("Chain Tormentor", "demon", None, {}),
            ("Screaming Penitent", "lundead", "fire", {}),
            ("Cinderfiend", "demon", "fire", {"immune": ["fire"]}),
            ("Molten Gorger", "brute", "fire", {}),
            ("Flayed Herald", "caster", "magic", {"leech": True, "flags": ("Demon",)}),
            ("Gloom Knight", "knight", "magic", {"block": 80, "flags": ("GreaterUndead",)}),
            ("Sulfur Drake", "beast", "fire", {}),
            ("Magma Worm", "brute", "fire", {"immune": ["fire"]}),
            ("Abyssal Seer", "caster", "lightning", {"flags": ("Demon",)}),
            ("Ember Colossus", "construct", "fire", {"immune": ["fire", "poison"]}),
        ],
        boss=("Vorkul, Lord of Cinders", "demon", "fire", {"immune": ["fire", "poison"]}),
        misc=[("Lava Geyser", "object", "fire", {"immune": ["fire"]}),
              ("Brazier Sentry", "object", "fire", {})],
        minions=[("Pyre Spawnling", "minion", "fire", {"flags": ("Demon",)}),
                 ("Ashen Thrall", "minion", None, {"flags": ("LesserUndead",)})],
        champions=[0, 7, 10], uniques=[4, 9, 12],
        zones=["Ashfall Plains", "River of Cinders", "Gate of Soot", "Sulfur Pits",
               "Chains of Penance", "Abyssal Rift", "The Molten Throne"],
    ),
    5: dict(
        standard=[
            ("Shiverling", "swarm", "cold", {}),
            ("Frostfang Wolf", "beast", "cold", {}),
            ("Pale Tusker", "brute", "cold", {}),
            ("Sleet Harpy", "ranged", "cold", {}),
            ("Frozen Huskarl", "knight", "cold", {"block": 85}),
            ("Winterbound Shade", "gundead", "cold", {"leech": True}),
            ("Snowblind Reaver", "beast", None, {}),
            ("Icehowl Banshee", "caster", "cold", {"immune": ["cold"],
                                                    "flags": ("LesserUndead",)}),
            ("Crag Yeti", "brute", "cold", {}),
            ("Rime Giant", "brute", "cold", {"immune": ["cold"]}),
            ("Hoarfrost Golem", "construct", "cold", {}),
            ("Avalanche Ogre", "brute", None, {}),
            ("Tundra Mammoth", "brute", "cold", {}),
            ("Glacier Troll", "beast", "cold", {"immune": ["cold"]}),
        ],
        boss=("Skaldra, Queen of Embers", "caster", "fire", {"immune": ["fire", "cold"],
                                                             "flags": ("Demon",)}),
        misc=[("Snowdrift Lurker", "beast", "cold", {}),
              ("Frozen Totem", "object", "cold", {"immune": ["cold"]})],
        minions=[("Icicle Sprite", "minion", "cold", {}),
                 ("Frost Thrall", "minion", "cold", {"flags": ("LesserUndead",)})],
        champions=[1, 6, 9], uniques=[4, 8, 13],
        zones=["Frostmarch Pass", "Howling Tundra", "Rimeveil Glacier", "Frozen Barracks",
               "Hoarfrost Halls", "Crag of Kings", "Emberfall Summit"],
    ),
}

# Act 5 monsters of these positions belong to the same population families
# as the act 1-4 monster at the same position (act given), so the
# population look-up of the expansion finds a counterpart there.
SHARED_FAMILIES = {1: 1, 2: 2, 3: 3, 6: 4, 8: 1, 11: 2}


class Lcg:
    """Small linear congruential generator: identical output on every
    Python version, unlike the standard module's derived helpers."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state

    def uniform(self, low, high):
        return low + (high - low) * (self.next() / 0x100000000)

    def below(self, n):
        return self.next() % n


def round_half_up(x):
    return int(x + 0.5) if x >= 0 else -int(-x + 0.5)


def clamp_res(value):
    return max(-50, min(100, value))


def base_stats(entry, level, diff, rng, shape):
    """Statistics of a monster of the given kind at one level and difficulty.
    rng varies the numbers per difficulty; shape decides which attacks the
    monster has, the same on every difficulty."""
    name, kind_name, element, extras = entry
    k = KINDS[kind_name]
    jitter = rng.uniform(0.92, 1.08)

    hp = (2 + 2.2 * level ** 1.45) * k["hp"] * HP_SCALE[diff] * jitter
    min_hp = max(1, round_half_up(hp))
    max_hp = max(min_hp + 1, round_half_up(hp * rng.uniform(1.35, 1.7)))

    defense = round_half_up((5 + 6 * level) * k["df"] * DEF_SCALE[diff] * rng.uniform(0.9, 1.1))
    xp = round_half_up((10 + 2.6 * level ** 2.05) * k["xp"] * XP_SCALE[diff] * jitter)

    dmg_min = 1 + 0.45 * level * k["dmg"] * DMG_SCALE[diff] * rng.uniform(0.85, 1.15)
    a1_min = round_half_up(dmg_min)
    a1_max = round_half_up(dmg_min * rng.uniform(1.5, 2.0) + 2)
    a1_ar = round_half_up((5 + 3.5 * level) * k["ar"] * AR_SCALE[diff] * rng.uniform(0.9, 1.1))

    # A second attack (a spell for casters) for about half the monsters, a
    # third one for fewer; the others leave the attack empty.
    a2 = (0, 0, 0)
    has_a2 = shape.below(2) == 0
    has_a3 = shape.below(3) == 0
    if k.get("spell") or has_a2:
        factor = 1.6 if k.get("spell") else 0.8
        lo = 1 + dmg_min * factor
        a2 = (round_half_up(lo), round_half_up(lo * rng.uniform(1.6, 2.4) + 2),
              round_half_up(a1_ar * rng.uniform(0.9, 1.3)))
    a3 = (0, 0, 0)
    if kind_name in ("brute", "demon", "knight", "gundead") and has_a3:
        lo = 1 + dmg_min * 1.3
        a3 = (round_half_up(lo), round_half_up(lo * 1.8 + 3), round_half_up(a1_ar * 0.85))

    res = list(k["res"])
    if element:
        i = ELEMENT_INDEX[element]
        res[i] = max(res[i], 40)
        weak = WEAKNESS[element]
        if weak and res[ELEMENT_INDEX[weak]] == 0:
            res[ELEMENT_INDEX[weak]] = -25
    res = [r + RES_STEP[diff] if r > 0 else r for r in res]
    for el in extras.get("immune", []):
        res[ELEMENT_INDEX[el]] = 100
    res = [clamp_res(r) for r in res]

    block = extras.get("block", k["block"])
    if block:
        block += 5 * diff

    flags = set(k.get("flags", ())) | set(extras.get("flags", ()))
    regen = k["regen"] + (2 * diff if k["regen"] else 0)
    return {
        "Name": name,
        "Run": k["run"], "Walk": k["walk"],
        "Leech": 1 if extras.get("leech") else 0,
        "Level": level, "MeleeRange": k["melee"],
        "MinGroup": k["group"][0], "MaxGroup": k["group"][1],
        **dict(zip(RES_NAMES, res)),
        "Regeneration": regen,
        "LesserUndead": 1 if "LesserUndead" in flags else 0,
        "GreaterUndead": 1 if "GreaterUndead" in flags else 0,
        "Demon": 1 if "Demon" in flags else 0,
        "MinHP": min_hp, "MaxHP": max_hp, "Defense": defense, "XP": xp, "Block": block,
        "A1MinDmg": a1_min, "A1MaxDmg": a1_max, "A1AR": a1_ar,
        "A2MinDmg": a2[0], "A2MaxDmg": a2[1], "A2AR": a2[2],
        "A3MinDmg": a3[0], "A3MaxDmg": a3[1], "A3AR": a3[2],
    }


def scaled(stats, name, level_bonus, hp, dmg, ar, df, xp, group, res_bonus):
    """A champion or unique variant derived from its base monster."""
    s = dict(stats)
    s["Name"] = name
    s["Level"] = min(99, stats["Level"] + level_bonus)
    s["MinHP"] = round_half_up(stats["MinHP"] * hp)
    s["MaxHP"] = round_half_up(stats["MaxHP"] * hp)
    s["Defense"] = round_half_up(stats["Defense"] * df)
    s["XP"] = round_half_up(stats["XP"] * xp)
    for a in ("A1", "A2", "A3"):
        s[a + "MinDmg"] = round_half_up(stats[a + "MinDmg"] * dmg)
        s[a + "MaxDmg"] = round_half_up(stats[a + "MaxDmg"] * dmg)
        s[a + "AR"] = round_half_up(stats[a + "AR"] * ar)
    s["MinGroup"], s["MaxGroup"] = group
    for r in RES_NAMES:
        if 0 < s[r] < 100:
            s[r] = clamp_res(s[r] + res_bonus)
    if s["Regeneration"]:
        s["Regeneration"] += 4
    return s


def level_at(band, t):
    low, high, _ = band
    return round_half_up(low + (high - low) * t)


def build():
    monsters = {d: [] for d in range(3)}   # difficulty -> list of row dicts
    zones = []                              # (ZoneID, Name, Expansion)
    zone_detail = []                        # (ZoneID, MonsterID)
    monster_id = 0
    family_of = {}                          # (act, position) -> PopulateID

    for act in range(1, 6):
        act_data = ACTS[act]
        bands = BANDS[act]
        act_zone_ids = []
        for z, zname in enumerate(act_data["zones"]):
            zid = (act - 1) * 7 + z + 1
            zones.append((zid, zname, 1 if act == 5 else 0))
            act_zone_ids.append(zid)

        rows = []   # (role, position in its list, entry, place in the level range 0..1)
        n = len(act_data["standard"])
        for j, entry in enumerate(act_data["standard"]):
            rows.append(("standard", j, entry, j / (n - 1)))
        for j in act_data["champions"]:
            rows.append(("champion", j, act_data["standard"][j], j / (n - 1)))
        for j in act_data["uniques"]:
            rows.append(("unique", j, act_data["standard"][j], j / (n - 1)))
        rows.append(("boss", 0, act_data["boss"], None))
        for j, entry in enumerate(act_data["misc"]):
            rows.append(("misc", j, entry, (0.15, 0.6)[j]))
        for j, entry in enumerate(act_data["minions"]):
            rows.append(("minion", j, entry, (0.3, 0.75)[j]))

        base_ids = {}
        for role, j, entry, t in rows:
            monster_id += 1
            if role == "standard":
                if act == 5 and j in SHARED_FAMILIES:
                    pop = family_of[(SHARED_FAMILIES[j], j)]
                else:
                    pop = 100 * act + j + 1
                family_of[(act, j)] = pop
                base_ids[j] = monster_id
            elif role in ("champion", "unique"):
                pop = family_of[(act, j)]
            elif role == "boss":
                pop = 100 * act + 90
            elif role == "misc":
                pop = 100 * act + 60 + j
            else:
                pop = 100 * act + 70 + j

            # Variants start from exactly their base monster's numbers.
            seed_id = base_ids[j] if role in ("champion", "unique") else monster_id
            for diff in range(3):
                band = bands[diff]
                # Seeded by the key, so a monster's numbers do not depend on
                # how many draws the monsters before it took.
                rng = Lcg(seed_id * 7919 + diff * 104729 + 17)
                shape = Lcg(seed_id * 13 + 1)
                if role == "boss":
                    stats = base_stats(entry, band[2], diff, rng, shape)
                    stats = scaled(stats, entry[0], 0, 14.0, 2.5, 1.5, 1.5, 15.0, (1, 1), 10)
                    stats["Regeneration"] = max(stats["Regeneration"], 8)
                else:
                    stats = base_stats(entry, level_at(band, t), diff, rng, shape)
                    if role == "champion":
                        stats = scaled(stats, entry[0] + " Champion", 2, 3.0, 1.5, 1.3, 1.1,
                                       3.0, (2, 4), 10)
                    elif role == "unique":
                        stats = scaled(stats, entry[0] + " Unique", 3, 4.0, 1.8, 1.4, 1.2,
                                       5.0, (1, 1), 20)
                special = {"standard": 0, "champion": 2, "unique": 3, "boss": 1,
                           "misc": 4, "minion": 5}[role]
                stats.update(MonsterID=monster_id, PopulateID=pop, Act=act, Special=special)
                monsters[diff].append(stats)

            # Zones: the standard monsters in level order over the act's
            # zones, two at home in each, some roaming into the neighbours;
            # the boss in its lair; the others where their kin live.
            if role == "standard":
                home = j * 7 // n
                count = 1 + Lcg(monster_id * 31 + 5).below(3)
                near = [home - 1, home + 1] if j % 2 == 0 else [home + 1, home - 1]
                places = [home] + [z for z in near if 0 <= z < 7]
                for z in places[:count]:
                    zone_detail.append((act_zone_ids[z], monster_id))
            elif role == "boss":
                zone_detail.append((act_zone_ids[6], monster_id))
            elif role in ("misc", "minion"):
                zone_detail.append((act_zone_ids[round_half_up(t * 6)], monster_id))

    return monsters, zones, zone_detail


WEAPON_CLASSES = [
    # id, name, Amazon, Assassin, Barbarian, Druid, Necromancer, Paladin,
    # Sorceress, Werebear, Werewolf
    (1, "One-Handed Swing", 16, 15, 15, 17, 18, 15, 19, 13, 11),
    (2, "One-Handed Thrust", 14, 13, 15, 16, 17, 15, 18, 13, 11),
    (3, "Two-Handed Sword", 19, 20, 17, 21, 22, 18, 23, 14, 12),
    (4, "Two-Handed Swing", 20, 21, 18, 20, 23, 19, 24, 15, 13),
    (5, "Warden's Polearm", 21, 22, 19, 22, 24, 20, 25, 15, 13),
    (6, "Spear", 17, 22, 20, 21, 23, 21, 24, 14, 12),
    (7, "Staff", 18, 19, 18, 16, 19, 18, 15, 14, 12),
    (8, "Bow", 14, 17, 18, 19, 20, 18, 21, 13, 11),
    (9, "Crossbow", 18, 20, 21, 22, 22, 21, 23, 14, 12),
    (10, "Claw", 20, 11, 19, 21, 22, 20, 24, 12, 10),
    (11, "Throwing", 15, 14, 16, 17, 18, 16, 19, 13, 11),
    (12, "Wand", 17, 16, 17, 16, 13, 17, 14, 12, 10),
    (13, "Scepter", 17, 17, 16, 17, 16, 14, 16, 13, 11),
]

WEAPONS = [
    # name, speed modifier, class
    ("Ironbark Club", 0, 1), ("Hangman's Axe", 10, 1), ("Fenwright Hatchet", -10, 1),
    ("Sallow Sabre", -5, 1), ("Knotted Mace", 5, 1), ("Riverstone Flail", 15, 1),
    ("Needle Dirkin", -20, 2), ("Bonepick Stiletto", -30, 2), ("Mirewood Shiv", -10, 2),
    ("Veilsting Spike", 0, 2),
    ("Moorland Greatblade", 10, 3), ("Twinmark Longsword", 0, 3), ("Ashen Zweihand", 20, 3),
    ("Kingsbane Brand", -10, 3), ("Gravewarden Sword", 5, 3),
    ("Rockbreaker Maul", 30, 4), ("Cinderforge Greataxe", 10, 4), ("Tusk Splitter", 0, 4),
    ("Oxhorn Bardax", 20, 4), ("Thunderhide Hammer", 15, 4),
    ("Reedcutter Billhook", 0, 5), ("Watchman's Halbard", 10, 5),
    ("Frostmarch Poleblade", 20, 5), ("Sentry Crescent", -10, 5),
    ("Ashwood Lance", 0, 6), ("Fisher's Tine", -10, 6), ("Barbed Huntspear", 10, 6),
    ("Sunfire Partisan", 20, 6), ("Glacier Fang Spear", -20, 6),
    ("Shepherd's Crook", 0, 7), ("Willowroot Staff", -10, 7), ("Runecarved Rod", 10, 7),
    ("Emberheart Stave", 20, 7), ("Stormcall Pole", 5, 7),
    ("Hornbow of Varu", 0, 8), ("Yewstring Recurve", -10, 8), ("Hunter's Flatbow", 5, 8),
    ("Gale Whisper Bow", -20, 8), ("Skyreach Warbow", 10, 8),
    ("Windlass Arbalette", 10, 9), ("Brassbolt Crossbow", 0, 9), ("Siege Latchbow", 30, 9),
    ("Quickcrank Arbalest", -25, 9), ("Tinker's Repeater", -30, 9),
    ("Cat's Paw Talon", -10, 10), ("Shadowclaw Grips", 0, 10), ("Thornknuckle", 10, 10),
    ("Raptor Hooks", -20, 10),
    ("Balanced Starblade", -10, 11), ("Huntsman Darts", -20, 11),
    ("Whistling Hatchets", 10, 11), ("Ember Javelin", 0, 11),
    ("Alder Wand of Whispers", 0, 12), ("Gravewood Switch", -10, 12),
    ("Bonechime Baton", 10, 12), ("Rimecrystal Wand", -5, 12), ("Candlewick Rod", 5, 12),
    ("Acolyte's Sceptre", 0, 13), ("Sunward Rod of Office", 10, 13),
    ("Reliquary Mace", -10, 13), ("Hierarch Sceptre", 20, 13),
]


def sql_value(v):
    if isinstance(v, str):
        return "'" + v.replace("'", "''") + "'"
    return str(v)


def check(monsters, weapons):
    for diff, rows in monsters.items():
        for r in rows:
            for c in SIXTEEN_BIT:
                assert -32768 <= r[c] <= 32767, (r["Name"], c, r[c])
            # The detail window shows attack ratings at four times the stored
            # value and a champion type can multiply that by four again.
            for a in ("A1AR", "A2AR", "A3AR"):
                assert r[a] * 16 <= 32767, (r["Name"], a, r[a])
            for c in ("MinHP", "MaxHP", "XP"):
                assert 0 <= r[c] <= 2**31 - 1, (r["Name"], c)
            assert r["XP"] * 99 * 5 < 2**31, (r["Name"], "XP too large for party shares")
            low = r["Name"].lower()
            if r["Special"] not in (2, 3):
                assert "unique" not in low and "champion" not in low, r["Name"]
    names = [w[0].lower() for w in weapons]
    assert len(names) == len(set(names))


def main():
    monsters, zones, zone_detail = build()
    check(monsters, WEAPONS)
    out = []
    out.append("-- Invented sample game data for the Vorkul 2 Calculator.")
    out.append("-- Generated by data/generate_sample.py; edit the generator, not this file.")
    out.append("BEGIN;")
    for diff, table in enumerate(DIFFICULTIES):
        out.append("")
        for act in range(1, 6):
            rows = [r for r in monsters[diff] if r["Act"] == act]
            out.append("INSERT INTO %s (%s) VALUES" % (table, ", ".join(MONSTER_COLUMNS)))
            lines = ["(" + ", ".join(sql_value(r[c]) for c in MONSTER_COLUMNS) + ")"
                     for r in rows]
            out.append(",\n".join(lines) + ";")
    out.append("")
    out.append("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES")
    out.append(",\n".join("(%d, %s, %d)" % (z, sql_value(n), e) for z, n, e in zones) + ";")
    out.append("")
    out.append("INSERT INTO tblZoneDetail (ZoneID, MonsterID) VALUES")
    out.append(",\n".join("(%d, %d)" % zd for zd in zone_detail) + ";")
    out.append("")
    out.append("INSERT INTO tblWeaponClasses (WeaponClassID, Name, Amazon, Assassin, Barbarian, "
               "Druid, Necromancer, Paladin, Sorceress, Werebear, Werewolf) VALUES")
    out.append(",\n".join("(" + ", ".join(sql_value(v) for v in wc) + ")"
                          for wc in WEAPON_CLASSES) + ";")
    out.append("")
    out.append("INSERT INTO tblWeapons (Name, Speed, ClassID) VALUES")
    out.append(",\n".join("(" + ", ".join(sql_value(v) for v in w) + ")" for w in WEAPONS) + ";")
    out.append("")
    out.append("COMMIT;")
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
