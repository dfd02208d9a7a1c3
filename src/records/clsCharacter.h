/*
 * Declares plain fields with one-line accessors and the methods that exchange those fields with
 * the database. A setter changes memory alone, without checking the value or marking the record as
 * changed, so a change reaches the row when Update runs. The key has a getter and no setter,
 * because it comes from AddNew or Fetch and decides which row Update and Delete touch. The two
 * statement builders and the private lookups are steps of Update, and the existence check also
 * serves Exists.
 */
#pragma once
// The record of one player character and the only record that writes to the
// database (table tblCharacters). The accessors store and return what they are
// given; every database operation traps and reports its own errors.
#include <QString>

#include <cstdint>
#include <optional>

// A newly constructed object holds zeros, which is not the state AddNew gives: Level is 0 and not
// 1, Strength 0 and not 10. Call AddNew or Fetch before using a record as a character.
class clsCharacter {
public:
    // 0 means that the record has no row yet; MDIMain saves on closing when the key is above 0.
    std::int32_t CharacterID() const { return m_CharacterID; }
    // Renaming a stored character keeps its row, since Update finds the row by key, writes the new
    // name and then reloads by that new name.
    void SetName(const QString& txtName) { m_Name = txtName; }
    QString Name() const { return m_Name; }
    void SetGameID(std::int16_t iGameID) { m_GameID = iGameID; }
    std::int16_t GameID() const { return m_GameID; }
    void SetDifficulty(std::int16_t iDifficulty) { m_Difficulty = iDifficulty; }
    std::int16_t Difficulty() const { return m_Difficulty; }
    void SetClassID(std::int16_t iClassID) { m_ClassID = iClassID; }
    std::int16_t ClassID() const { return m_ClassID; }
    // A wider argument is narrowed to 16 bits without an error, so 70000 would arrive as 4464;
    // check the range before calling this or another 16-bit setter.
    void SetLevel(std::int16_t iLevel) { m_Level = iLevel; }
    std::int16_t Level() const { return m_Level; }
    void SetStrength(std::int16_t iStrength) { m_Strength = iStrength; }
    std::int16_t Strength() const { return m_Strength; }
    void SetDexterity(std::int16_t iDexterity) { m_Dexterity = iDexterity; }
    std::int16_t Dexterity() const { return m_Dexterity; }
    void SetVitality(std::int16_t iVitality) { m_Vitality = iVitality; }
    std::int16_t Vitality() const { return m_Vitality; }
    void SetEnergy(std::int16_t iEnergy) { m_Energy = iEnergy; }
    std::int16_t Energy() const { return m_Energy; }
    // Life, mana and stamina maxima take 32 bits, unlike the attributes, so 40000 is kept whole
    // here.
    void SetMaxLife(std::int32_t iMaxLife) { m_MaxLife = iMaxLife; }
    std::int32_t MaxLife() const { return m_MaxLife; }
    void SetLifeRegen(std::int16_t iLifeRegen) { m_LifeRegen = iLifeRegen; }
    std::int16_t LifeRegen() const { return m_LifeRegen; }
    void SetMaxMana(std::int32_t iMaxMana) { m_MaxMana = iMaxMana; }
    std::int32_t MaxMana() const { return m_MaxMana; }
    void SetManaRegen(std::int16_t iManaRegen) { m_ManaRegen = iManaRegen; }
    std::int16_t ManaRegen() const { return m_ManaRegen; }
    void SetMaxStamina(std::int32_t iMaxStamina) { m_MaxStamina = iMaxStamina; }
    std::int32_t MaxStamina() const { return m_MaxStamina; }
    void SetStaminaRegen(std::int16_t iStaminaRegen) { m_StaminaRegen = iStaminaRegen; }
    std::int16_t StaminaRegen() const { return m_StaminaRegen; }
    void SetHalfStaminaDrain(bool bHalfStaminaDrain) { m_HalfStaminaDrain = bHalfStaminaDrain; }
    bool HalfStaminaDrain() const { return m_HalfStaminaDrain; }
    void SetAR(std::int32_t iAR) { m_AR = iAR; }
    std::int32_t AR() const { return m_AR; }
    void SetDR(std::int32_t iDR) { m_DR = iDR; }
    std::int32_t DR() const { return m_DR; }
    // Minimum and maximum are set separately and not compared, here and in the pairs that follow,
    // so a caller that needs the minimum to be the smaller one has to see to it.
    void SetwMin(std::int16_t iwMin) { m_wMin = iwMin; }
    std::int16_t wMin() const { return m_wMin; }
    void SetwMax(std::int16_t iwMax) { m_wMax = iwMax; }
    std::int16_t wMax() const { return m_wMax; }
    void SetmMin(std::int16_t imMin) { m_mMin = imMin; }
    std::int16_t mMin() const { return m_mMin; }
    void SetmMax(std::int16_t imMax) { m_mMax = imMax; }
    std::int16_t mMax() const { return m_mMax; }
    void SetfMin(std::int16_t ifMin) { m_fMin = ifMin; }
    std::int16_t fMin() const { return m_fMin; }
    void SetfMax(std::int16_t ifMax) { m_fMax = ifMax; }
    std::int16_t fMax() const { return m_fMax; }
    void SetlMin(std::int16_t ilMin) { m_lMin = ilMin; }
    std::int16_t lMin() const { return m_lMin; }
    void SetlMax(std::int16_t ilMax) { m_lMax = ilMax; }
    std::int16_t lMax() const { return m_lMax; }
    void SetcMin(std::int16_t icMin) { m_cMin = icMin; }
    std::int16_t cMin() const { return m_cMin; }
    void SetcMax(std::int16_t icMax) { m_cMax = icMax; }
    std::int16_t cMax() const { return m_cMax; }
    void SetpMin(std::int16_t ipMin) { m_pMin = ipMin; }
    std::int16_t pMin() const { return m_pMin; }
    void SetpMax(std::int16_t ipMax) { m_pMax = ipMax; }
    std::int16_t pMax() const { return m_pMax; }
    void SetaMin(std::int16_t iaMin) { m_aMin = iaMin; }
    std::int16_t aMin() const { return m_aMin; }
    void SetaMax(std::int16_t iaMax) { m_aMax = iaMax; }
    std::int16_t aMax() const { return m_aMax; }
    void SetEnhancedPercent(std::int16_t iEnhancedPercent) { m_EnhancedPercent = iEnhancedPercent; }
    std::int16_t EnhancedPercent() const { return m_EnhancedPercent; }
    void SetAttackType(std::int16_t iAttackType) { m_AttackType = iAttackType; }
    std::int16_t AttackType() const { return m_AttackType; }
    void SetAttackType2(std::int16_t iAttackType2) { m_AttackType2 = iAttackType2; }
    std::int16_t AttackType2() const { return m_AttackType2; }
    // Written to the column named Weapon; AddNew starts it at 1, not 0.
    void SetWeaponID(std::int16_t iWeaponID) { m_WeaponID = iWeaponID; }
    std::int16_t WeaponID() const { return m_WeaponID; }
    void SetArmorType(std::int16_t iArmorType) { m_ArmorType = iArmorType; }
    std::int16_t ArmorType() const { return m_ArmorType; }
    void SetShieldBlock(std::int16_t iShieldBlock) { m_ShieldBlock = iShieldBlock; }
    std::int16_t ShieldBlock() const { return m_ShieldBlock; }
    void SetCastingSpeed(std::int16_t iCastingSpeed) { m_CastingSpeed = iCastingSpeed; }
    std::int16_t CastingSpeed() const { return m_CastingSpeed; }
    void SetIASWeapon(std::int16_t iIASWeapon) { m_IASWeapon = iIASWeapon; }
    std::int16_t IASWeapon() const { return m_IASWeapon; }
    void SetIASFanaticism(std::int16_t iIASFanaticism) { m_IASFanaticism = iIASFanaticism; }
    std::int16_t IASFanaticism() const { return m_IASFanaticism; }
    void SetIASItems(std::int16_t iIASItems) { m_IASItems = iIASItems; }
    std::int16_t IASItems() const { return m_IASItems; }
    void SetXPDifficulty(std::int16_t iXPDifficulty) { m_XPDifficulty = iXPDifficulty; }
    std::int16_t XPDifficulty() const { return m_XPDifficulty; }
    void SetXPActs(std::int16_t iXPActs) { m_XPActs = iXPActs; }
    std::int16_t XPActs() const { return m_XPActs; }
    void SetXPExperience(std::int16_t iXPExperience) { m_XPExperience = iXPExperience; }
    std::int16_t XPExperience() const { return m_XPExperience; }
    // Stored as given, with no limit to 0 to 100. A new character starts at 85.
    void SetXPExperiencePercent(std::int16_t iXPExperiencePercent) { m_XPExperiencePercent = iXPExperiencePercent; }
    std::int16_t XPExperiencePercent() const { return m_XPExperiencePercent; }
    void SetXPMonsters(std::int16_t iXPMonsters) { m_XPMonsters = iXPMonsters; }
    std::int16_t XPMonsters() const { return m_XPMonsters; }

    // Resets every field to the defaults of a new character (key 0).
    void AddNew();
    // Whether tblCharacters holds a row with that key.
    bool Exists(std::int32_t iCharacterID);
    // Deletes the record's row when there is one, then resets the record.
    void Delete();
    // Loads the row with that key, or resets the record when there is none.
    void Fetch(std::int32_t iCharacterID);
    // Writes the record to its row, or to a new row, then reloads it by name.
    void Update();

    // The two write statements Update issues, built from the current fields.
    QString UpdateSQL() const;
    // Like UpdateSQL it is const and builds text without running it; Update sends the statement.
    QString InsertSQL() const;

private:
    // Used by Update to learn the key of a row it has just inserted.
    std::int32_t LookupByName(const QString& txtName);
    // Exists, with nothing for a check that failed (already reported).
    std::optional<bool> CheckExists(std::int32_t iCharacterID);

    // Changed by AddNew and Fetch alone. A value put here by other code would point Update and
    // Delete at another row.
    std::int32_t m_CharacterID{0};
    QString m_Name;
    std::int16_t m_GameID{0};
    std::int16_t m_Difficulty{0};
    std::int16_t m_ClassID{0};
    std::int16_t m_Level{0};
    std::int16_t m_Strength{0};
    std::int16_t m_Dexterity{0};
    std::int16_t m_Vitality{0};
    std::int16_t m_Energy{0};
    // Its 32-bit width goes with NullToLong in Fetch; changing a field's type means changing the
    // reader there too.
    std::int32_t m_MaxLife{0};
    std::int16_t m_LifeRegen{0};
    std::int32_t m_MaxMana{0};
    std::int16_t m_ManaRegen{0};
    std::int32_t m_MaxStamina{0};
    std::int16_t m_StaminaRegen{0};
    // Goes into both statements through SqlBool, where the numeric fields use QString::number.
    bool m_HalfStaminaDrain{false};
    std::int32_t m_AR{0};
    std::int32_t m_DR{0};
    // The first of seven pairs of the same shape. Fetch and both statements name each end
    // separately, so a new pair needs two entries in each place.
    std::int16_t m_wMin{0};
    std::int16_t m_wMax{0};
    std::int16_t m_mMin{0};
    std::int16_t m_mMax{0};
    std::int16_t m_fMin{0};
    std::int16_t m_fMax{0};
    std::int16_t m_lMin{0};
    std::int16_t m_lMax{0};
    std::int16_t m_cMin{0};
    std::int16_t m_cMax{0};
    std::int16_t m_pMin{0};
    std::int16_t m_pMax{0};
    std::int16_t m_aMin{0};
    std::int16_t m_aMax{0};
    std::int16_t m_EnhancedPercent{0};
    std::int16_t m_AttackType{0};
    std::int16_t m_AttackType2{0};
    std::int16_t m_WeaponID{0};
    std::int16_t m_ArmorType{0};
    std::int16_t m_ShieldBlock{0};
    std::int16_t m_CastingSpeed{0};
    // The three IAS fields are stored apart and not as a sum, so each comes back as it was set.
    std::int16_t m_IASWeapon{0};
    std::int16_t m_IASFanaticism{0};
    std::int16_t m_IASItems{0};
    // Stored with the character, so a Fetch replaces these five along with its attributes.
    std::int16_t m_XPDifficulty{0};
    std::int16_t m_XPActs{0};
    std::int16_t m_XPExperience{0};
    std::int16_t m_XPExperiencePercent{0};
    std::int16_t m_XPMonsters{0};
};
