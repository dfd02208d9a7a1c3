-- Vorkul 2 Calculator data file (vorkul2.dat).
--
-- Names compare without regard to letter case, as the program expects of
-- its data source. Nothing here checks ranges or codes: the program reads
-- whatever is stored and reports values that do not fit its own types.

-- The user's characters; the only table the program writes.
CREATE TABLE tblCharacters (
    CharacterID         INTEGER PRIMARY KEY AUTOINCREMENT,
    Name                TEXT COLLATE NOCASE,
    Game                INTEGER,
    Difficulty          INTEGER,
    Class               INTEGER,
    Level               INTEGER,
    Strength            INTEGER,
    Dexterity           INTEGER,
    Vitality            INTEGER,
    Energy              INTEGER,
    MaxLife             INTEGER,
    LifeRegen           INTEGER,
    MaxMana             INTEGER,
    ManaRegen           INTEGER,
    MaxStamina          INTEGER,
    StaminaRegen        INTEGER,
    HalfStaminaDrain    BOOLEAN,
    AR                  INTEGER,
    DR                  INTEGER,
    wMin                INTEGER,
    wMax                INTEGER,
    mMin                INTEGER,
    mMax                INTEGER,
    fMin                INTEGER,
    fMax                INTEGER,
    lMin                INTEGER,
    lMax                INTEGER,
    cMin                INTEGER,
    cMax                INTEGER,
    pMin                INTEGER,
    pMax                INTEGER,
    aMin                INTEGER,
    aMax                INTEGER,
    EnhancedPercent     INTEGER,
    AttackType          INTEGER,
    AttackType2         INTEGER,
    Weapon              INTEGER,
    ArmorType           INTEGER,
    ShieldBlock         INTEGER,
    CastingSpeed        INTEGER,
    IASWeapon           INTEGER,
    IASFanaticism       INTEGER,
    IASItems            INTEGER,
    XPDifficulty        INTEGER,
    XPActs              INTEGER,
    XPExperience        INTEGER,
    XPExperiencePercent INTEGER,
    XPMonsters          INTEGER
);

-- One monster table per difficulty, all with the same columns; a monster
-- keeps its MonsterID in all three. A1AR to A3AR are stored at a quarter of
-- the attack rating the game shows.
CREATE TABLE tblNormal (
    MonsterID     INTEGER PRIMARY KEY,
    Name          TEXT COLLATE NOCASE,
    PopulateID    INTEGER,
    Run           INTEGER,
    Walk          INTEGER,
    Leech         BOOLEAN,
    Level         INTEGER,
    MeleeRange    INTEGER,
    MinGroup      INTEGER,
    MaxGroup      INTEGER,
    DamageRes     INTEGER,
    MagicRes      INTEGER,
    FireRes       INTEGER,
    LightningRes  INTEGER,
    ColdRes       INTEGER,
    PoisonRes     INTEGER,
    Regeneration  INTEGER,
    LesserUndead  BOOLEAN,
    GreaterUndead BOOLEAN,
    Demon         BOOLEAN,
    MinHP         INTEGER,
    MaxHP         INTEGER,
    Defense       INTEGER,
    XP            INTEGER,
    Block         INTEGER,
    A1MinDmg      INTEGER,
    A1MaxDmg      INTEGER,
    A1AR          INTEGER,
    A2MinDmg      INTEGER,
    A2MaxDmg      INTEGER,
    A2AR          INTEGER,
    A3MinDmg      INTEGER,
    A3MaxDmg      INTEGER,
    A3AR          INTEGER,
    Act           INTEGER,
    Special       INTEGER
);

CREATE TABLE tblNightmare (
    MonsterID     INTEGER PRIMARY KEY,
    Name          TEXT COLLATE NOCASE,
    PopulateID    INTEGER,
    Run           INTEGER,
    Walk          INTEGER,
    Leech         BOOLEAN,
    Level         INTEGER,
    MeleeRange    INTEGER,
    MinGroup      INTEGER,
    MaxGroup      INTEGER,
    DamageRes     INTEGER,
    MagicRes      INTEGER,
    FireRes       INTEGER,
    LightningRes  INTEGER,
    ColdRes       INTEGER,
    PoisonRes     INTEGER,
    Regeneration  INTEGER,
    LesserUndead  BOOLEAN,
    GreaterUndead BOOLEAN,
    Demon         BOOLEAN,
    MinHP         INTEGER,
    MaxHP         INTEGER,
    Defense       INTEGER,
    XP            INTEGER,
    Block         INTEGER,
    A1MinDmg      INTEGER,
    A1MaxDmg      INTEGER,
    A1AR          INTEGER,
    A2MinDmg      INTEGER,
    A2MaxDmg      INTEGER,
    A2AR          INTEGER,
    A3MinDmg      INTEGER,
    A3MaxDmg      INTEGER,
    A3AR          INTEGER,
    Act           INTEGER,
    Special       INTEGER
);

CREATE TABLE tblHell (
    MonsterID     INTEGER PRIMARY KEY,
    Name          TEXT COLLATE NOCASE,
    PopulateID    INTEGER,
    Run           INTEGER,
    Walk          INTEGER,
    Leech         BOOLEAN,
    Level         INTEGER,
    MeleeRange    INTEGER,
    MinGroup      INTEGER,
    MaxGroup      INTEGER,
    DamageRes     INTEGER,
    MagicRes      INTEGER,
    FireRes       INTEGER,
    LightningRes  INTEGER,
    ColdRes       INTEGER,
    PoisonRes     INTEGER,
    Regeneration  INTEGER,
    LesserUndead  BOOLEAN,
    GreaterUndead BOOLEAN,
    Demon         BOOLEAN,
    MinHP         INTEGER,
    MaxHP         INTEGER,
    Defense       INTEGER,
    XP            INTEGER,
    Block         INTEGER,
    A1MinDmg      INTEGER,
    A1MaxDmg      INTEGER,
    A1AR          INTEGER,
    A2MinDmg      INTEGER,
    A2MaxDmg      INTEGER,
    A2AR          INTEGER,
    A3MinDmg      INTEGER,
    A3MaxDmg      INTEGER,
    A3AR          INTEGER,
    Act           INTEGER,
    Special       INTEGER
);

-- Expansion is non-zero for the zones that only the expansion has.
CREATE TABLE tblZones (
    ZoneID    INTEGER PRIMARY KEY,
    Name      TEXT COLLATE NOCASE,
    Expansion INTEGER
);

-- Which monsters live where, by the tblNormal key. Champion and unique
-- variants need no rows: the program finds their zones through the base
-- monster's name.
CREATE TABLE tblZoneDetail (
    ZoneID    INTEGER,
    MonsterID INTEGER
);

-- Speed is the weapon's speed modifier; a character's weapon is stored as
-- its position in this table sorted by Name, so names should stay unique.
CREATE TABLE tblWeapons (
    Name    TEXT COLLATE NOCASE,
    Speed   INTEGER,
    ClassID INTEGER
);

-- Base attack frames with a weapon of the class, per character class and
-- wereform. The program names these columns by the class names it lists.
CREATE TABLE tblWeaponClasses (
    WeaponClassID INTEGER PRIMARY KEY,
    Name          TEXT COLLATE NOCASE,
    Amazon        INTEGER,
    Assassin      INTEGER,
    Barbarian     INTEGER,
    Druid         INTEGER,
    Necromancer   INTEGER,
    Paladin       INTEGER,
    Sorceress     INTEGER,
    Werebear      INTEGER,
    Werewolf      INTEGER
);
