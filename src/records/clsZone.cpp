#include "records/clsZone.h"

#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "records/clsMonster.h"

#include <QVariant>

namespace {

// Plain conversions of a column: a Null is an error, as is a value out of range.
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

} // namespace

std::shared_ptr<clsZone::MonsterList> clsZone::Monsters()
{
    if (!m_monsters)
        PopulateDetail(0);
    return m_monsters;
}

void clsZone::PopulateDetail(std::int16_t iDifficulty)
{
    std::unique_ptr<Recordset> rs;
    RecordsetRelease release{rs};
    modVorkul2XP::Trap(QStringLiteral("clsZone.PopulateDetail"), [&] {
        m_monsters = std::make_shared<MonsterList>();
        openRead(rs,
                 QStringLiteral("SELECT tblNormal.MonsterID FROM (tblNormal INNER JOIN tblZoneDetail ON "
                                "tblNormal.MonsterID = tblZoneDetail.MonsterID) INNER JOIN tblZones ON "
                                "tblZoneDetail.ZoneID = tblZones.ZoneID WHERE ((tblZones.ZoneID=")
                     + vb::Str(m_ZoneID) + QStringLiteral("));"));
        while (!rs->Eof()) {
            auto monster = std::make_shared<clsMonster>();
            monster->FetchByMonsterID(toLong(rs->Fields(QStringLiteral("MonsterID"))), iDifficulty);
            m_monsters->push_back(std::move(monster));
            rs->MoveNext();
        }
        rs->Close();
    });
}

void clsZone::AddNew()
{
    m_ZoneID = 0;
    m_Name.clear();
    m_monsters.reset();
}

void clsZone::FetchByName(QString& txtName)
{
    txtName.replace(QLatin1Char('\''), QStringLiteral("''"));
    Fetch(QStringLiteral("SELECT * FROM tblZones WHERE [Name]='") + txtName + QStringLiteral("';"));
}

void clsZone::FetchByZoneID(std::int32_t iZoneID)
{
    Fetch(QStringLiteral("SELECT * FROM tblZones WHERE [ZoneID]=") + vb::Str(iZoneID) + QStringLiteral(";"));
}

void clsZone::Fetch(const QString& txtSQL)
{
    std::unique_ptr<Recordset> rs;
    RecordsetRelease release{rs};
    modVorkul2XP::Trap(QStringLiteral("clsZone.Fetch"), [&] {
        AddNew();
        openRead(rs, txtSQL);
        if (!rs->Eof()) {
            m_ZoneID = toLong(rs->Fields(QStringLiteral("ZoneID")));
            m_Name = toText(rs->Fields(QStringLiteral("Name")));
        }
        rs->Close();
    });
}
