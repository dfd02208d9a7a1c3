/*
 * Loads one monster from the table of its difficulty and finds the zones it lives in on demand.
 * The three lookups by name, ID and populate ID only build a statement; Fetch then resets the
 * record and copies the first row. Zones works from the loaded ID and name, and keeps its list
 * until the next reset. Each zone loads only its own row here and builds its monsters when asked,
 * so monsters and zones that refer to each other do not load in an endless circle.
 */
#include "records/clsMonster.h"

#include "core/Numeric.h"
#include "core/RecordsetGuard.h"
#include "core/modVorkul2XP.h"
#include "records/PlainConversions.h"
#include "records/clsZone.h"

#include <QVariant>

namespace {

// An empty result means there is no table for the code. The lookups test for it before they call
// Fetch, because Fetch would already have reset the record.
QString monsterTable(std::int16_t iDifficulty)
{
    switch (iDifficulty) {
    case 0:
        return QStringLiteral("tblNormal");
    case 1:
        return QStringLiteral("tblNightmare");
    case 2:
        return QStringLiteral("tblHell");
    default:
        return QString();
    }
}


// Name without its last count characters; a name shorter than that cannot be cut.
QString cutEnd(const QString& name, qsizetype count)
{
    // A name exactly as long as the cut passes and gives an empty string; only a shorter one
    // raises. "Unique" alone has 6 characters, so a cut of 7 fails.
    if (name.size() < count)
        throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    return name.left(name.size() - count);
}

} // namespace

// The sum is checked as a 32-bit number before it is halved as a double. With 5 and 8 the half is
// 6.5 and becomes 6; with 7 and 8 it is 7.5 and becomes 8.
std::int32_t clsMonster::AvgHP() const { return vb::CLng(vb::AddLng(m_MinHP, m_MaxHP) / 2.0); }
// The sum itself must fit in 16 bits, even where the average would: 20000 and 20000 add up to
// 40000, above 32767, and raise Overflow.
std::int16_t clsMonster::A1AvgDmg() const { return vb::CInt(vb::AddInt(m_A1MinDmg, m_A1MaxDmg) / 2.0); }
std::int16_t clsMonster::A2AvgDmg() const { return vb::CInt(vb::AddInt(m_A2MinDmg, m_A2MaxDmg) / 2.0); }
std::int16_t clsMonster::A3AvgDmg() const { return vb::CInt(vb::AddInt(m_A3MinDmg, m_A3MaxDmg) / 2.0); }

// Assigning a fresh object also drops the cached zone list, so zones of the previous monster
// cannot be returned for the next. A caller that still holds the old list keeps it alive.
void clsMonster::AddNew() { *this = clsMonster(); }

void clsMonster::FetchByName(const QString& txtName, std::int16_t iDifficulty)
{
    const QString table = monsterTable(iDifficulty);
    if (table.isEmpty())
        return;
    // No quotes are added here, so SqlText has to deliver the complete text literal.
    Fetch(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE [Name]=") + modVorkul2XP::SqlText(txtName)
          + QStringLiteral(";"));
}

void clsMonster::FetchByMonsterID(std::int32_t iMonsterID, std::int16_t iDifficulty)
{
    const QString table = monsterTable(iDifficulty);
    if (table.isEmpty())
        return;
    Fetch(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE [MonsterID]=") + vb::Str(iMonsterID)
          + QStringLiteral(";"));
}

void clsMonster::FetchByPopulateID(std::int16_t iPopulateID, std::int16_t iDifficulty, bool bExpansion)
{
    const QString table = monsterTable(iDifficulty);
    if (table.isEmpty())
        return;
    // The act splits the rows that share a populate ID: act 5 with the expansion, lower acts
    // without it. A row whose Act is null matches neither condition.
    Fetch(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE [PopulateID]=") + vb::Str(iPopulateID)
          + (bExpansion ? QStringLiteral(" AND [Act]=5;") : QStringLiteral(" AND [Act]<5;")));
}

void clsMonster::Fetch(const QString& txtSQL)
{
    using modVorkul2XP::NullToBoolean;
    RecordsetGuard rs;
    modVorkul2XP::Trap(QStringLiteral("clsMonster.Fetch"), [&] {
        // The reset comes before the query, so a failed statement or an empty result leaves
        // MonsterID 0 instead of the previous monster.
        AddNew();
        modVorkul2XP::OpenRead(*rs, txtSQL);
        if (!rs->Eof()) {
            // In column order: a column that fails stops the load there.
            m_MonsterID = records::ToLong(rs->Fields(QStringLiteral("MonsterID")));
            m_Name = records::ToText(rs->Fields(QStringLiteral("Name")));
            m_PopulateID = records::ToInteger(rs->Fields(QStringLiteral("PopulateID")));
            m_Run = records::ToInteger(rs->Fields(QStringLiteral("Run")));
            m_Walk = records::ToInteger(rs->Fields(QStringLiteral("Walk")));
            m_Leech = NullToBoolean(rs->Fields(QStringLiteral("Leech")));
            m_Level = records::ToInteger(rs->Fields(QStringLiteral("Level")));
            m_MeleeRange = records::ToInteger(rs->Fields(QStringLiteral("MeleeRange")));
            m_MinGroup = records::ToInteger(rs->Fields(QStringLiteral("MinGroup")));
            m_MaxGroup = records::ToInteger(rs->Fields(QStringLiteral("MaxGroup")));
            m_DamageRes = records::ToInteger(rs->Fields(QStringLiteral("DamageRes")));
            m_MagicRes = records::ToInteger(rs->Fields(QStringLiteral("MagicRes")));
            m_FireRes = records::ToInteger(rs->Fields(QStringLiteral("FireRes")));
            m_LightningRes = records::ToInteger(rs->Fields(QStringLiteral("LightningRes")));
            m_ColdRes = records::ToInteger(rs->Fields(QStringLiteral("ColdRes")));
            m_PoisonRes = records::ToInteger(rs->Fields(QStringLiteral("PoisonRes")));
            m_Regeneration = records::ToInteger(rs->Fields(QStringLiteral("Regeneration")));
            m_LesserUndead = NullToBoolean(rs->Fields(QStringLiteral("LesserUndead")));
            m_GreaterUndead = NullToBoolean(rs->Fields(QStringLiteral("GreaterUndead")));
            m_Demon = NullToBoolean(rs->Fields(QStringLiteral("Demon")));
            m_MinHP = records::ToLong(rs->Fields(QStringLiteral("MinHP")));
            m_MaxHP = records::ToLong(rs->Fields(QStringLiteral("MaxHP")));
            m_Defense = records::ToInteger(rs->Fields(QStringLiteral("Defense")));
            m_XP = records::ToLong(rs->Fields(QStringLiteral("XP")));
            m_Block = records::ToInteger(rs->Fields(QStringLiteral("Block")));
            // Caps the value at 75 as it is loaded, so a stored 80 reads as 75. Lower values,
            // negative ones included, pass unchanged.
            if (m_Block > 75)
                m_Block = 75;
            m_A1MinDmg = records::ToInteger(rs->Fields(QStringLiteral("A1MinDmg")));
            m_A1MaxDmg = records::ToInteger(rs->Fields(QStringLiteral("A1MaxDmg")));
            m_A1AR = records::ToInteger(rs->Fields(QStringLiteral("A1AR")));
            m_A2MinDmg = records::ToInteger(rs->Fields(QStringLiteral("A2MinDmg")));
            m_A2MaxDmg = records::ToInteger(rs->Fields(QStringLiteral("A2MaxDmg")));
            m_A2AR = records::ToInteger(rs->Fields(QStringLiteral("A2AR")));
            m_A3MinDmg = records::ToInteger(rs->Fields(QStringLiteral("A3MinDmg")));
            m_A3MaxDmg = records::ToInteger(rs->Fields(QStringLiteral("A3MaxDmg")));
            m_A3AR = records::ToInteger(rs->Fields(QStringLiteral("A3AR")));
            m_Act = records::ToInteger(rs->Fields(QStringLiteral("Act")));
            m_Special = records::ToInteger(rs->Fields(QStringLiteral("Special")));
        }
        rs->Close();
    });
}

std::shared_ptr<clsMonster::ZoneList> clsMonster::Zones()
{
    // An empty list counts as built too, so a monster without zones is not queried again.
    if (m_zones)
        return m_zones;
    // Filled only as the last step of the block, so an error anywhere before that makes this call
    // return null.
    std::shared_ptr<ZoneList> result;
    RecordsetGuard rs;
    modVorkul2XP::Trap(QStringLiteral("clsMonster.Zones"), [&] {
        m_zones = std::make_shared<ZoneList>();
        std::int32_t key = m_MonsterID;
        QString baseName;
        // Unique and champion variants live where their base monster lives.
        if (m_Name.contains(QLatin1String("Unique"), Qt::CaseInsensitive))
            baseName = cutEnd(m_Name, 7);
        // The cut takes the word and the space before it: "Zombie Champion" has 15 characters and
        // leaves the 6 of "Zombie". It works from the end, wherever the word stands. This test
        // runs second, so its result wins if both words occur.
        if (m_Name.contains(QLatin1String("Champion"), Qt::CaseInsensitive))
            baseName = cutEnd(m_Name, 9);
        if (!baseName.isEmpty()) {
            // The base is looked up in tblNormal whatever difficulty was loaded, since only its ID
            // is needed. If no row matches, the monster's own ID stays in use.
            modVorkul2XP::OpenRead(*rs, QStringLiteral("SELECT MonsterID FROM tblNormal WHERE [Name]=") + modVorkul2XP::SqlText(baseName)
                             + QStringLiteral(";"));
            if (!rs->Eof())
                key = records::ToLong(rs->Fields(QStringLiteral("MonsterID")));
            rs->Close();
        }
        modVorkul2XP::OpenRead(*rs, QStringLiteral("SELECT ZoneID FROM tblZoneDetail WHERE [MonsterID]=") + vb::Str(key)
                         + QStringLiteral(";"));
        m_zones = std::make_shared<ZoneList>();
        while (!rs->Eof()) {
            auto zone = std::make_shared<clsZone>();
            // The zone reports its own load errors, so a zone that fails to load is still added to
            // the list, and the loop goes on.
            zone->FetchByZoneID(records::ToLong(rs->Fields(QStringLiteral("ZoneID"))));
            m_zones->push_back(std::move(zone));
            rs->MoveNext();
        }
        rs->Close();
        result = m_zones;
    });
    return result;
}
