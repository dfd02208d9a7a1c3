#pragma once
// One zone of tblZones, with the monsters that live in it.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class clsMonster;

class clsZone {
public:
    using MonsterList = std::vector<std::shared_ptr<clsMonster>>;

    std::int32_t ZoneID() const { return m_ZoneID; }
    const QString& Name() const { return m_Name; }

    // The zone's monsters, shared with the caller; built on Normal when no list
    // exists yet, otherwise the list the last PopulateDetail made.
    std::shared_ptr<MonsterList> Monsters();
    // Rebuilds the monster list with each monster loaded on the given difficulty;
    // errors are reported here and the list keeps the monsters read so far.
    void PopulateDetail(std::int16_t iDifficulty);

    void AddNew();
    // Doubles the apostrophes in the caller's own text before it is used.
    void FetchByName(QString& txtName);
    void FetchByZoneID(std::int32_t iZoneID);
    // Resets the record and loads the first row of the statement; errors are reported here.
    void Fetch(const QString& txtSQL);

private:
    std::int32_t m_ZoneID = 0;
    QString m_Name;
    std::shared_ptr<MonsterList> m_monsters;
};
