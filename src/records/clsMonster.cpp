#include "records/clsMonster.h"

#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "records/clsZone.h"

#include <QVariant>

namespace {

// Plain conversions of a column: a Null is an error, as is a value out of range.
std::int16_t toInteger(const QVariant& value)
{
    if (value.isNull())
        throw VbError::InvalidUseOfNull();
    return vb::CInt(vb::ToDouble(value));
}

std::int32_t toLong(const QVariant& value)
{
    if (value.isNull())
        throw VbError::InvalidUseOfNull();
    return vb::CLng(vb::ToDouble(value));
}

QString toText(const QVariant& value)
{
    if (value.isNull())
        throw VbError::InvalidUseOfNull();
    return value.toString();
}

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

// Releases a record set on every way out of a procedure.
struct RecordsetRelease {
    std::unique_ptr<Recordset>& rs;
    ~RecordsetRelease() { modVorkul2XP::MakeNothing(rs, true); }
};

void openRead(std::unique_ptr<Recordset>& rs, const QString& sql)
{
    if (!modVorkul2XP::gConnection)
        throw VbError::ObjectClosed();
    rs = std::make_unique<Recordset>();
    rs->Open(sql, *modVorkul2XP::gConnection, CursorType::ForwardOnly, LockType::ReadOnly, adCmdText);
}

// Name without its last count characters; a name shorter than that cannot be cut.
QString cutEnd(const QString& name, qsizetype count)
{
    if (name.size() < count)
        throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    return name.left(name.size() - count);
}

} // namespace

std::int32_t clsMonster::AvgHP() const { return vb::CLng(vb::AddLng(m_MinHP, m_MaxHP) / 2.0); }
std::int16_t clsMonster::A1AvgDmg() const { return vb::CInt(vb::AddInt(m_A1MinDmg, m_A1MaxDmg) / 2.0); }
std::int16_t clsMonster::A2AvgDmg() const { return vb::CInt(vb::AddInt(m_A2MinDmg, m_A2MaxDmg) / 2.0); }
std::int16_t clsMonster::A3AvgDmg() const { return vb::CInt(vb::AddInt(m_A3MinDmg, m_A3MaxDmg) / 2.0); }

void clsMonster::AddNew() { *this = clsMonster(); }

void clsMonster::FetchByName(const QString& txtName, std::int16_t iDifficulty)
{
    const QString table = monsterTable(iDifficulty);
    if (table.isEmpty())
        return;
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
    Fetch(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE [PopulateID]=") + vb::Str(iPopulateID)
          + (bExpansion ? QStringLiteral(" AND [Act]=5;") : QStringLiteral(" AND [Act]<5;")));
}

void clsMonster::Fetch(const QString& txtSQL)
{
    using modVorkul2XP::NullToBoolean;
    std::unique_ptr<Recordset> rs;
    RecordsetRelease release{rs};
    modVorkul2XP::Trap(QStringLiteral("clsMonster.Fetch"), [&] {
        AddNew();
        openRead(rs, txtSQL);
        if (!rs->Eof()) {
            // In column order: a column that fails stops the load there.
            m_MonsterID = toLong(rs->Fields(QStringLiteral("MonsterID")));
            m_Name = toText(rs->Fields(QStringLiteral("Name")));
            m_PopulateID = toInteger(rs->Fields(QStringLiteral("PopulateID")));
            m_Run = toInteger(rs->Fields(QStringLiteral("Run")));
            m_Walk = toInteger(rs->Fields(QStringLiteral("Walk")));
            m_Leech = NullToBoolean(rs->Fields(QStringLiteral("Leech")));
            m_Level = toInteger(rs->Fields(QStringLiteral("Level")));
            m_MeleeRange = toInteger(rs->Fields(QStringLiteral("MeleeRange")));
            m_MinGroup = toInteger(rs->Fields(QStringLiteral("MinGroup")));
            m_MaxGroup = toInteger(rs->Fields(QStringLiteral("MaxGroup")));
            m_DamageRes = toInteger(rs->Fields(QStringLiteral("DamageRes")));
            m_MagicRes = toInteger(rs->Fields(QStringLiteral("MagicRes")));
            m_FireRes = toInteger(rs->Fields(QStringLiteral("FireRes")));
            m_LightningRes = toInteger(rs->Fields(QStringLiteral("LightningRes")));
            m_ColdRes = toInteger(rs->Fields(QStringLiteral("ColdRes")));
            m_PoisonRes = toInteger(rs->Fields(QStringLiteral("PoisonRes")));
            m_Regeneration = toInteger(rs->Fields(QStringLiteral("Regeneration")));
            m_LesserUndead = NullToBoolean(rs->Fields(QStringLiteral("LesserUndead")));
            m_GreaterUndead = NullToBoolean(rs->Fields(QStringLiteral("GreaterUndead")));
            m_Demon = NullToBoolean(rs->Fields(QStringLiteral("Demon")));
            m_MinHP = toLong(rs->Fields(QStringLiteral("MinHP")));
            m_MaxHP = toLong(rs->Fields(QStringLiteral("MaxHP")));
            m_Defense = toInteger(rs->Fields(QStringLiteral("Defense")));
            m_XP = toLong(rs->Fields(QStringLiteral("XP")));
            m_Block = toInteger(rs->Fields(QStringLiteral("Block")));
            if (m_Block > 75)
                m_Block = 75;
            m_A1MinDmg = toInteger(rs->Fields(QStringLiteral("A1MinDmg")));
            m_A1MaxDmg = toInteger(rs->Fields(QStringLiteral("A1MaxDmg")));
            m_A1AR = toInteger(rs->Fields(QStringLiteral("A1AR")));
            m_A2MinDmg = toInteger(rs->Fields(QStringLiteral("A2MinDmg")));
            m_A2MaxDmg = toInteger(rs->Fields(QStringLiteral("A2MaxDmg")));
            m_A2AR = toInteger(rs->Fields(QStringLiteral("A2AR")));
            m_A3MinDmg = toInteger(rs->Fields(QStringLiteral("A3MinDmg")));
            m_A3MaxDmg = toInteger(rs->Fields(QStringLiteral("A3MaxDmg")));
            m_A3AR = toInteger(rs->Fields(QStringLiteral("A3AR")));
            m_Act = toInteger(rs->Fields(QStringLiteral("Act")));
            m_Special = toInteger(rs->Fields(QStringLiteral("Special")));
        }
        rs->Close();
    });
}

std::shared_ptr<clsMonster::ZoneList> clsMonster::Zones()
{
    if (m_zones)
        return m_zones;
    std::shared_ptr<ZoneList> result;
    std::unique_ptr<Recordset> rs;
    RecordsetRelease release{rs};
    modVorkul2XP::Trap(QStringLiteral("clsMonster.Zones"), [&] {
        m_zones = std::make_shared<ZoneList>();
        std::int32_t key = m_MonsterID;
        QString baseName;
        // Unique and champion variants live where their base monster lives.
        if (m_Name.contains(QLatin1String("Unique"), Qt::CaseInsensitive))
            baseName = cutEnd(m_Name, 7);
        if (m_Name.contains(QLatin1String("Champion"), Qt::CaseInsensitive))
            baseName = cutEnd(m_Name, 9);
        if (!baseName.isEmpty()) {
            openRead(rs, QStringLiteral("SELECT MonsterID FROM tblNormal WHERE [Name]=") + modVorkul2XP::SqlText(baseName)
                             + QStringLiteral(";"));
            if (!rs->Eof())
                key = toLong(rs->Fields(QStringLiteral("MonsterID")));
            rs->Close();
        }
        openRead(rs, QStringLiteral("SELECT ZoneID FROM tblZoneDetail WHERE [MonsterID]=") + vb::Str(key)
                         + QStringLiteral(";"));
        m_zones = std::make_shared<ZoneList>();
        while (!rs->Eof()) {
            auto zone = std::make_shared<clsZone>();
            zone->FetchByZoneID(toLong(rs->Fields(QStringLiteral("ZoneID"))));
            m_zones->push_back(std::move(zone));
            rs->MoveNext();
        }
        rs->Close();
        result = m_zones;
    });
    return result;
}
