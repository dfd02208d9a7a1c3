/*
 * Loads a zone by name or ID and builds the list of monsters found in it. Fetch reads only the
 * zone's own row; the monsters follow on the first call of Monsters, or when PopulateDetail is
 * called for a chosen difficulty.
 */
#include "records/clsZone.h"

#include "core/Numeric.h"
#include "core/RecordsetGuard.h"
#include "core/modVorkul2XP.h"
#include "records/PlainConversions.h"
#include "records/clsMonster.h"

#include <QVariant>

std::shared_ptr<clsZone::MonsterList> clsZone::Monsters()
{
    if (!m_monsters)
        PopulateDetail(0);
    return m_monsters;
}

void clsZone::PopulateDetail(std::int16_t iDifficulty)
{
    RecordsetGuard rs;
    modVorkul2XP::Trap(QStringLiteral("clsZone.PopulateDetail"), [&] {
        // Starts a new list instead of clearing the old one, so a caller holding the earlier list
        // does not see it change.
        m_monsters = std::make_shared<MonsterList>();
        modVorkul2XP::OpenRead(*rs,
                 QStringLiteral("SELECT tblNormal.MonsterID FROM (tblNormal INNER JOIN tblZoneDetail ON "
                                "tblNormal.MonsterID = tblZoneDetail.MonsterID) INNER JOIN tblZones ON "
                                "tblZoneDetail.ZoneID = tblZones.ZoneID WHERE ((tblZones.ZoneID=")
                     + vb::Str(m_ZoneID) + QStringLiteral("));"));
        while (!rs->Eof()) {
            auto monster = std::make_shared<clsMonster>();
            // The query takes the IDs from tblNormal, and the same ID then selects the row in the
            // table of the requested difficulty.
            monster->FetchByMonsterID(records::ToLong(rs->Fields(QStringLiteral("MonsterID"))), iDifficulty);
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
    // Without this, Monsters would return the previous zone's list after a new load.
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
    RecordsetGuard rs;
    modVorkul2XP::Trap(QStringLiteral("clsZone.Fetch"), [&] {
        AddNew();
        modVorkul2XP::OpenRead(*rs, txtSQL);
        if (!rs->Eof()) {
            m_ZoneID = records::ToLong(rs->Fields(QStringLiteral("ZoneID")));
            m_Name = records::ToText(rs->Fields(QStringLiteral("Name")));
        }
        rs->Close();
    });
}
