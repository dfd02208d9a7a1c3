#pragma once
// One monster on one difficulty, read from tblNormal, tblNightmare or tblHell,
// with the zones it lives in.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class clsZone;

class clsMonster {
public:
    using ZoneList = std::vector<std::shared_ptr<clsZone>>;

    std::int32_t MonsterID() const { return m_MonsterID; }
    const QString& Name() const { return m_Name; }
    std::int16_t PopulateID() const { return m_PopulateID; }
    std::int16_t Run() const { return m_Run; }
    std::int16_t Walk() const { return m_Walk; }
    bool Leech() const { return m_Leech; }
    std::int16_t Level() const { return m_Level; }
    std::int16_t MeleeRange() const { return m_MeleeRange; }
    std::int16_t MinGroup() const { return m_MinGroup; }
    std::int16_t MaxGroup() const { return m_MaxGroup; }
    std::int16_t DamageRes() const { return m_DamageRes; }
    std::int16_t MagicRes() const { return m_MagicRes; }
    std::int16_t FireRes() const { return m_FireRes; }
    std::int16_t LightningRes() const { return m_LightningRes; }
    std::int16_t ColdRes() const { return m_ColdRes; }
    std::int16_t PoisonRes() const { return m_PoisonRes; }
    std::int16_t Regeneration() const { return m_Regeneration; }
    bool LesserUndead() const { return m_LesserUndead; }
    bool GreaterUndead() const { return m_GreaterUndead; }
    bool Demon() const { return m_Demon; }
    std::int32_t MinHP() const { return m_MinHP; }
    std::int32_t MaxHP() const { return m_MaxHP; }
    std::int16_t Defense() const { return m_Defense; }
    std::int32_t XP() const { return m_XP; }
    std::int16_t Block() const { return m_Block; }
    std::int16_t A1MinDmg() const { return m_A1MinDmg; }
    std::int16_t A1MaxDmg() const { return m_A1MaxDmg; }
    std::int16_t A1AR() const { return m_A1AR; }
    std::int16_t A2MinDmg() const { return m_A2MinDmg; }
    std::int16_t A2MaxDmg() const { return m_A2MaxDmg; }
    std::int16_t A2AR() const { return m_A2AR; }
    std::int16_t A3MinDmg() const { return m_A3MinDmg; }
    std::int16_t A3MaxDmg() const { return m_A3MaxDmg; }
    std::int16_t A3AR() const { return m_A3AR; }
    std::int16_t Act() const { return m_Act; }
    std::int16_t Special() const { return m_Special; }

    // The zones the monster lives in, built on the first call after a load and
    // shared with the caller; null when building it failed (the error is reported).
    std::shared_ptr<ZoneList> Zones();

    // Averages rounded half to even; a sum that does not fit raises Overflow.
    std::int32_t AvgHP() const;
    std::int16_t A1AvgDmg() const;
    std::int16_t A2AvgDmg() const;
    std::int16_t A3AvgDmg() const;

    void AddNew();
    // Difficulty codes 0 Normal, 1 Nightmare, 2 Hell; any other code leaves the record as it is.
    void FetchByName(const QString& txtName, std::int16_t iDifficulty);
    void FetchByMonsterID(std::int32_t iMonsterID, std::int16_t iDifficulty);
    void FetchByPopulateID(std::int16_t iPopulateID, std::int16_t iDifficulty, bool bExpansion);
    // Resets the record and loads the first row of the statement; errors are reported here.
    void Fetch(const QString& txtSQL);

private:
    std::int32_t m_MonsterID = 0;
    QString m_Name;
    std::int16_t m_PopulateID = 0;
    std::int16_t m_Run = 0;
    std::int16_t m_Walk = 0;
    bool m_Leech = false;
    std::int16_t m_Level = 0;
    std::int16_t m_MeleeRange = 0;
    std::int16_t m_MinGroup = 0;
    std::int16_t m_MaxGroup = 0;
    std::int16_t m_DamageRes = 0;
    std::int16_t m_MagicRes = 0;
    std::int16_t m_FireRes = 0;
    std::int16_t m_LightningRes = 0;
    std::int16_t m_ColdRes = 0;
    std::int16_t m_PoisonRes = 0;
    std::int16_t m_Regeneration = 0;
    bool m_LesserUndead = false;
    bool m_GreaterUndead = false;
    bool m_Demon = false;
    std::int32_t m_MinHP = 0;
    std::int32_t m_MaxHP = 0;
    std::int16_t m_Defense = 0;
    std::int32_t m_XP = 0;
    std::int16_t m_Block = 0;
    std::int16_t m_A1MinDmg = 0;
    std::int16_t m_A1MaxDmg = 0;
    std::int16_t m_A1AR = 0;
    std::int16_t m_A2MinDmg = 0;
    std::int16_t m_A2MaxDmg = 0;
    std::int16_t m_A2AR = 0;
    std::int16_t m_A3MinDmg = 0;
    std::int16_t m_A3MaxDmg = 0;
    std::int16_t m_A3AR = 0;
    std::int16_t m_Act = 0;
    std::int16_t m_Special = 0;

    std::shared_ptr<ZoneList> m_zones;
};
