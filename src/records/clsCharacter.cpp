/*
 * Keeps one player character in memory and moves it to and from its row in tblCharacters as a
 * whole. AddNew or Fetch fills the fields, callers change them through the accessors, and Update
 * writes them out and reads the row back, so that a new record learns its key. m_CharacterID ties
 * the record to its row, and 0 stands for a record without one. A column has to be kept in step in
 * AddNew, Fetch, UpdateSQL and both lists of InsertSQL, or its value is lost on the way.
 */
#include "records/clsCharacter.h"

#include "core/RecordsetGuard.h"
#include "core/modVorkul2XP.h"

#include <memory>

namespace modVorkul2XP {
// The character shared by the program, null until one is put here. Replacing the pointer destroys
// the old record, so a reference taken from TheCharacter must not outlive the change.
std::unique_ptr<clsCharacter> gCharacter;

clsCharacter& TheCharacter()
{
    if (!gCharacter)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
    return *gCharacter;
}
}

using namespace modVorkul2XP;

// Works in memory alone: no row exists until Update runs. Delete and Fetch call it too, so these
// defaults are also what a caller sees after a deletion or a search for an unknown key.
void clsCharacter::AddNew()
{
    Trap(QStringLiteral("clsCharacter.AddNew"), [&] {
        // Key 0 makes the next Update look for row 0 and, finding none, insert a new row.
        m_CharacterID = 0;
        m_Name.clear();
        m_GameID = 0;
        m_Difficulty = 0;
        m_ClassID = 0;
        m_Level = 1;
        m_Strength = 10;
        m_Dexterity = 10;
        m_Vitality = 10;
        m_Energy = 10;
        m_MaxLife = 10;
        m_LifeRegen = 0;
        m_MaxMana = 10;
        m_ManaRegen = 0;
        m_MaxStamina = 10;
        m_StaminaRegen = 0;
        m_HalfStaminaDrain = false;
        m_AR = 1;
        m_DR = 1;
        // Both ends of the seven ranges are reset together, since a leftover maximum from the
        // previous character would otherwise pair with a new minimum of 0.
        m_wMin = 0;
        m_wMax = 0;
        m_mMin = 0;
        m_mMax = 0;
        m_fMin = 0;
        m_fMax = 0;
        m_lMin = 0;
        m_lMax = 0;
        m_cMin = 0;
        m_cMax = 0;
        m_pMin = 0;
        m_pMax = 0;
        m_aMin = 0;
        m_aMax = 0;
        m_EnhancedPercent = 0;
        m_AttackType = 0;
        m_AttackType2 = 0;
        m_WeaponID = 1;
        m_ArmorType = 0;
        m_ShieldBlock = 0;
        m_CastingSpeed = 0;
        m_IASWeapon = 0;
        m_IASFanaticism = 0;
        m_IASItems = 0;
        m_XPDifficulty = 1;
        m_XPActs = 1;
        m_XPExperience = 1;
        m_XPExperiencePercent = 85;
        m_XPMonsters = 1;
    });
}

// Folds a failed check into false. Delete and Fetch accept that and then leave the table alone,
// but Update needs to tell the two apart and calls CheckExists.
bool clsCharacter::Exists(std::int32_t iCharacterID) { return CheckExists(iCharacterID).value_or(false); }

std::optional<bool> clsCharacter::CheckExists(std::int32_t iCharacterID)
{
    // The answer travels in a local outside the lambda, because Trap's own return value tells
    // whether the lambda ran through, not what it found.
    bool result = false;
    const bool read = Trap(QStringLiteral("clsCharacter.Exists"), [&] {
        RecordsetGuard rs;
        // A COUNT without grouping returns one row even when nothing matches, so the answer lies
        // in the value: an unknown key gives 0 and not an empty result. Exists is an SQL keyword,
        // hence the brackets around it.
        OpenRead(*rs, QStringLiteral("SELECT COUNT(CharacterID) AS [Exists] FROM tblCharacters WHERE CharacterID=")
                     + QString::number(iCharacterID) + QStringLiteral(";"));
        if (!rs->Eof())
            result = NullToBoolean(rs->Fields(QStringLiteral("Exists")));
    });
    if (!read)
        return std::nullopt;
    return result;
}

void clsCharacter::Delete()
{
    Trap(QStringLiteral("clsCharacter.Delete"), [&] {
        RecordsetGuard rs;
        if (Exists(m_CharacterID))
            OpenAction(*rs, QStringLiteral("DELETE FROM tblCharacters WHERE CharacterID=") + QString::number(m_CharacterID)
                           + QStringLiteral(";"));
        // Comes last, because the DELETE needs the key that AddNew sets to 0. If the DELETE
        // throws, this is skipped and the record keeps its fields.
        AddNew();
    });
}

// Leaves CharacterID at the requested key after a full load and at 0 when no row was found, which
// is how a caller can tell the two apart.
void clsCharacter::Fetch(std::int32_t iCharacterID)
{
    Trap(QStringLiteral("clsCharacter.Fetch"), [&] {
        if (!Exists(iCharacterID)) {
            AddNew();
            return;
        }
        RecordsetGuard rs;
        OpenRead(*rs, QStringLiteral("SELECT * FROM tblCharacters WHERE CharacterID=") + QString::number(iCharacterID)
                     + QStringLiteral(";"));
        // The row may have gone between the count and this query, for instance through another
        // program; reading a field past the end would then fail.
        if (rs->Eof()) {
            AddNew();
            return;
        }
        // Field by field, so a failing column leaves the later fields as they were.
        m_CharacterID = NullToLong(rs->Fields(QStringLiteral("CharacterID")));
        m_Name = NullToString(rs->Fields(QStringLiteral("Name")));
        // Game, Class and Weapon are the columns behind m_GameID, m_ClassID and m_WeaponID; the
        // other fields share their column's name.
        m_GameID = NullToInteger(rs->Fields(QStringLiteral("Game")));
        m_Difficulty = NullToInteger(rs->Fields(QStringLiteral("Difficulty")));
        m_ClassID = NullToInteger(rs->Fields(QStringLiteral("Class")));
        m_Level = NullToInteger(rs->Fields(QStringLiteral("Level")));
        m_Strength = NullToInteger(rs->Fields(QStringLiteral("Strength")));
        m_Dexterity = NullToInteger(rs->Fields(QStringLiteral("Dexterity")));
        m_Vitality = NullToInteger(rs->Fields(QStringLiteral("Vitality")));
        m_Energy = NullToInteger(rs->Fields(QStringLiteral("Energy")));
        // NullToLong serves the 32-bit fields and NullToInteger the 16-bit ones. The choice has to
        // follow the field's type, because a value such as 40000 does not fit into 16 bits.
        m_MaxLife = NullToLong(rs->Fields(QStringLiteral("MaxLife")));
        m_LifeRegen = NullToInteger(rs->Fields(QStringLiteral("LifeRegen")));
        m_MaxMana = NullToLong(rs->Fields(QStringLiteral("MaxMana")));
        m_ManaRegen = NullToInteger(rs->Fields(QStringLiteral("ManaRegen")));
        m_MaxStamina = NullToLong(rs->Fields(QStringLiteral("MaxStamina")));
        m_StaminaRegen = NullToInteger(rs->Fields(QStringLiteral("StaminaRegen")));
        m_HalfStaminaDrain = NullToBoolean(rs->Fields(QStringLiteral("HalfStaminaDrain")));
        m_AR = NullToLong(rs->Fields(QStringLiteral("AR")));
        m_DR = NullToLong(rs->Fields(QStringLiteral("DR")));
        m_wMin = NullToInteger(rs->Fields(QStringLiteral("wMin")));
        m_wMax = NullToInteger(rs->Fields(QStringLiteral("wMax")));
        m_mMin = NullToInteger(rs->Fields(QStringLiteral("mMin")));
        m_mMax = NullToInteger(rs->Fields(QStringLiteral("mMax")));
        m_fMin = NullToInteger(rs->Fields(QStringLiteral("fMin")));
        m_fMax = NullToInteger(rs->Fields(QStringLiteral("fMax")));
        m_lMin = NullToInteger(rs->Fields(QStringLiteral("lMin")));
        m_lMax = NullToInteger(rs->Fields(QStringLiteral("lMax")));
        m_cMin = NullToInteger(rs->Fields(QStringLiteral("cMin")));
        m_cMax = NullToInteger(rs->Fields(QStringLiteral("cMax")));
        m_pMin = NullToInteger(rs->Fields(QStringLiteral("pMin")));
        m_pMax = NullToInteger(rs->Fields(QStringLiteral("pMax")));
        m_aMin = NullToInteger(rs->Fields(QStringLiteral("aMin")));
        m_aMax = NullToInteger(rs->Fields(QStringLiteral("aMax")));
        m_EnhancedPercent = NullToInteger(rs->Fields(QStringLiteral("EnhancedPercent")));
        m_AttackType = NullToInteger(rs->Fields(QStringLiteral("AttackType")));
        m_AttackType2 = NullToInteger(rs->Fields(QStringLiteral("AttackType2")));
        m_WeaponID = NullToInteger(rs->Fields(QStringLiteral("Weapon")));
        m_ArmorType = NullToInteger(rs->Fields(QStringLiteral("ArmorType")));
        m_ShieldBlock = NullToInteger(rs->Fields(QStringLiteral("ShieldBlock")));
        m_CastingSpeed = NullToInteger(rs->Fields(QStringLiteral("CastingSpeed")));
        m_IASWeapon = NullToInteger(rs->Fields(QStringLiteral("IASWeapon")));
        m_IASFanaticism = NullToInteger(rs->Fields(QStringLiteral("IASFanaticism")));
        m_IASItems = NullToInteger(rs->Fields(QStringLiteral("IASItems")));
        m_XPDifficulty = NullToInteger(rs->Fields(QStringLiteral("XPDifficulty")));
        m_XPActs = NullToInteger(rs->Fields(QStringLiteral("XPActs")));
        m_XPExperience = NullToInteger(rs->Fields(QStringLiteral("XPExperience")));
        m_XPExperiencePercent = NullToInteger(rs->Fields(QStringLiteral("XPExperiencePercent")));
        m_XPMonsters = NullToInteger(rs->Fields(QStringLiteral("XPMonsters")));
    });
}

// Checks, writes, then reloads. For a new character with key 0 the check says no, InsertSQL adds a
// row, the lookup by name finds its key, say 7, and Fetch(7) puts 7 into m_CharacterID; the next
// Update then finds row 7 and takes the UPDATE branch.
void clsCharacter::Update()
{
    Trap(QStringLiteral("clsCharacter.Update"), [&] {
        // A check that failed (the file locked by another program, say) is no
        // answer: taking it for "no such row" would store the character twice.
        const std::optional<bool> exists = CheckExists(m_CharacterID);
        // Nothing has been written yet and the fields stay as they are, so a later Update can try
        // again.
        if (!exists)
            return;
        const QString sql = *exists ? UpdateSQL() : InsertSQL();
        {
            // The extra block ends the recordset's life before Fetch opens others.
            RecordsetGuard rs;
            // If this throws, the reload below is skipped and the unsaved values remain in memory.
            OpenAction(*rs, sql);
        }
        // By name, so a new row's key comes back with it.
        Fetch(LookupByName(m_Name));
    });
}

// Returns the key of the first row the query yields, or 0 for no match and for a failed lookup.
// Update hands the result straight to Fetch, which resets the record when no row has that key.
std::int32_t clsCharacter::LookupByName(const QString& txtName)
{
    std::int32_t result = 0;
    Trap(QStringLiteral("clsCharacter.LookupByName"), [&] {
        RecordsetGuard rs;
        // The name goes through SqlText, as it does in both write statements, so that it is
        // searched for as it was stored.
        OpenRead(*rs, QStringLiteral("SELECT CharacterID FROM tblCharacters WHERE [Name]=") + SqlText(txtName)
                     + QStringLiteral(";"));
        if (!rs->Eof())
            result = NullToLong(rs->Fields(QStringLiteral("CharacterID")));
    });
    return result;
}

// Sets all 47 columns whether or not they changed, as no field records a change. Their order is
// free here, because each value stands beside its column name.
QString clsCharacter::UpdateSQL() const
{
    QString sql = QStringLiteral("UPDATE tblCharacters SET [Name]=") + SqlText(m_Name);
    sql += QStringLiteral(",[aMax]=") + QString::number(m_aMax);
    sql += QStringLiteral(",[aMin]=") + QString::number(m_aMin);
    sql += QStringLiteral(",[AR]=") + QString::number(m_AR);
    sql += QStringLiteral(",[ArmorType]=") + QString::number(m_ArmorType);
    sql += QStringLiteral(",[IASWeapon]=") + QString::number(m_IASWeapon);
    sql += QStringLiteral(",[IASFanaticism]=") + QString::number(m_IASFanaticism);
    sql += QStringLiteral(",[IASItems]=") + QString::number(m_IASItems);
    sql += QStringLiteral(",[AttackType]=") + QString::number(m_AttackType);
    sql += QStringLiteral(",[AttackType2]=") + QString::number(m_AttackType2);
    sql += QStringLiteral(",[CastingSpeed]=") + QString::number(m_CastingSpeed);
    sql += QStringLiteral(",[Class]=") + QString::number(m_ClassID);
    sql += QStringLiteral(",[cMax]=") + QString::number(m_cMax);
    sql += QStringLiteral(",[cMin]=") + QString::number(m_cMin);
    sql += QStringLiteral(",[Dexterity]=") + QString::number(m_Dexterity);
    sql += QStringLiteral(",[Difficulty]=") + QString::number(m_Difficulty);
    sql += QStringLiteral(",[DR]=") + QString::number(m_DR);
    sql += QStringLiteral(",[EnhancedPercent]=") + QString::number(m_EnhancedPercent);
    sql += QStringLiteral(",[Energy]=") + QString::number(m_Energy);
    sql += QStringLiteral(",[fMax]=") + QString::number(m_fMax);
    sql += QStringLiteral(",[fMin]=") + QString::number(m_fMin);
    sql += QStringLiteral(",[Game]=") + QString::number(m_GameID);
    sql += QStringLiteral(",[HalfStaminaDrain]=") + SqlBool(m_HalfStaminaDrain);
    sql += QStringLiteral(",[Level]=") + QString::number(m_Level);
    sql += QStringLiteral(",[LifeRegen]=") + QString::number(m_LifeRegen);
    sql += QStringLiteral(",[lMax]=") + QString::number(m_lMax);
    sql += QStringLiteral(",[lMin]=") + QString::number(m_lMin);
    sql += QStringLiteral(",[MaxLife]=") + QString::number(m_MaxLife);
    sql += QStringLiteral(",[MaxMana]=") + QString::number(m_MaxMana);
    sql += QStringLiteral(",[MaxStamina]=") + QString::number(m_MaxStamina);
    sql += QStringLiteral(",[ManaRegen]=") + QString::number(m_ManaRegen);
    sql += QStringLiteral(",[mMax]=") + QString::number(m_mMax);
    sql += QStringLiteral(",[mMin]=") + QString::number(m_mMin);
    sql += QStringLiteral(",[pMax]=") + QString::number(m_pMax);
    sql += QStringLiteral(",[pMin]=") + QString::number(m_pMin);
    sql += QStringLiteral(",[ShieldBlock]=") + QString::number(m_ShieldBlock);
    sql += QStringLiteral(",[StaminaRegen]=") + QString::number(m_StaminaRegen);
    sql += QStringLiteral(",[Strength]=") + QString::number(m_Strength);
    sql += QStringLiteral(",[Vitality]=") + QString::number(m_Vitality);
    sql += QStringLiteral(",[Weapon]=") + QString::number(m_WeaponID);
    sql += QStringLiteral(",[wMax]=") + QString::number(m_wMax);
    sql += QStringLiteral(",[wMin]=") + QString::number(m_wMin);
    sql += QStringLiteral(",[XPDifficulty]=") + QString::number(m_XPDifficulty);
    sql += QStringLiteral(",[XPActs]=") + QString::number(m_XPActs);
    sql += QStringLiteral(",[XPExperience]=") + QString::number(m_XPExperience);
    sql += QStringLiteral(",[XPExperiencePercent]=") + QString::number(m_XPExperiencePercent);
    sql += QStringLiteral(",[XPMonsters]=") + QString::number(m_XPMonsters);
    // Limits the change to this record's row; without it the statement would overwrite the whole
    // table. With m_XPMonsters 1 and key 7 the text ends in [XPMonsters]=1 WHERE [CharacterID]=7;
    // and the space before WHERE keeps the two parts apart.
    sql += QStringLiteral(" WHERE [CharacterID]=") + QString::number(m_CharacterID) + QStringLiteral(";");
    return sql;
}

// Names no CharacterID column, so the database has to supply the key; Update reads it back by name
// afterwards.
QString clsCharacter::InsertSQL() const
{
    // Values match columns by position alone. A new column must go into this list and into the
    // appends below at the same place, or later values shift into the wrong columns, possibly
    // without an error because most of them are numbers.
    QString sql = QStringLiteral(
        "INSERT INTO tblCharacters ("
        "[Name], [Game], [Difficulty], [Class], [Level], [Strength], [Dexterity], "
        "[Vitality], [Energy], [MaxLife], [LifeRegen], [MaxMana], [ManaRegen], "
        "[MaxStamina], [StaminaRegen], [HalfStaminaDrain], [AR], [DR], [wMin], [wMax], "
        "[mMin], [mMax], [fMin], [fMax], [lMin], [lMax], [cMin], [cMax], [pMin], [pMax], "
        "[aMin], [aMax], [EnhancedPercent], [AttackType], [Weapon], [ArmorType], "
        "[ShieldBlock], [XPDifficulty], [XPActs], [XPExperience], [XPExperiencePercent], "
        "[XPMonsters], [AttackType2], [CastingSpeed], [IASWeapon], [IASFanaticism], "
        "[IASItems]"
        ") VALUES (");
    sql += SqlText(m_Name);
    sql += QStringLiteral(",") + QString::number(m_GameID);
    sql += QStringLiteral(",") + QString::number(m_Difficulty);
    sql += QStringLiteral(",") + QString::number(m_ClassID);
    sql += QStringLiteral(",") + QString::number(m_Level);
    sql += QStringLiteral(",") + QString::number(m_Strength);
    sql += QStringLiteral(",") + QString::number(m_Dexterity);
    sql += QStringLiteral(",") + QString::number(m_Vitality);
    sql += QStringLiteral(",") + QString::number(m_Energy);
    sql += QStringLiteral(",") + QString::number(m_MaxLife);
    sql += QStringLiteral(",") + QString::number(m_LifeRegen);
    sql += QStringLiteral(",") + QString::number(m_MaxMana);
    sql += QStringLiteral(",") + QString::number(m_ManaRegen);
    sql += QStringLiteral(",") + QString::number(m_MaxStamina);
    sql += QStringLiteral(",") + QString::number(m_StaminaRegen);
    sql += QStringLiteral(",") + SqlBool(m_HalfStaminaDrain);
    sql += QStringLiteral(",") + QString::number(m_AR);
    sql += QStringLiteral(",") + QString::number(m_DR);
    // Here Min comes before Max, the reverse of UpdateSQL; swapping a pair would store its ends
    // exchanged.
    sql += QStringLiteral(",") + QString::number(m_wMin);
    sql += QStringLiteral(",") + QString::number(m_wMax);
    sql += QStringLiteral(",") + QString::number(m_mMin);
    sql += QStringLiteral(",") + QString::number(m_mMax);
    sql += QStringLiteral(",") + QString::number(m_fMin);
    sql += QStringLiteral(",") + QString::number(m_fMax);
    sql += QStringLiteral(",") + QString::number(m_lMin);
    sql += QStringLiteral(",") + QString::number(m_lMax);
    sql += QStringLiteral(",") + QString::number(m_cMin);
    sql += QStringLiteral(",") + QString::number(m_cMax);
    sql += QStringLiteral(",") + QString::number(m_pMin);
    sql += QStringLiteral(",") + QString::number(m_pMax);
    sql += QStringLiteral(",") + QString::number(m_aMin);
    sql += QStringLiteral(",") + QString::number(m_aMax);
    sql += QStringLiteral(",") + QString::number(m_EnhancedPercent);
    sql += QStringLiteral(",") + QString::number(m_AttackType);
    sql += QStringLiteral(",") + QString::number(m_WeaponID);
    sql += QStringLiteral(",") + QString::number(m_ArmorType);
    sql += QStringLiteral(",") + QString::number(m_ShieldBlock);
    sql += QStringLiteral(",") + QString::number(m_XPDifficulty);
    sql += QStringLiteral(",") + QString::number(m_XPActs);
    sql += QStringLiteral(",") + QString::number(m_XPExperience);
    sql += QStringLiteral(",") + QString::number(m_XPExperiencePercent);
    sql += QStringLiteral(",") + QString::number(m_XPMonsters);
    // AttackType2 stands apart from AttackType: it and the four speed fields end the column list,
    // so they have to end the values as well.
    sql += QStringLiteral(",") + QString::number(m_AttackType2);
    sql += QStringLiteral(",") + QString::number(m_CastingSpeed);
    sql += QStringLiteral(",") + QString::number(m_IASWeapon);
    sql += QStringLiteral(",") + QString::number(m_IASFanaticism);
    sql += QStringLiteral(",") + QString::number(m_IASItems);
    sql += QStringLiteral(");");
    return sql;
}
