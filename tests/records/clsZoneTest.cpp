/*
 * Runs clsZone against a small test database: loading a zone by name or by id, building its
 * monster list for a difficulty, and checking what is left after a failure. The fixture's tests
 * store rows, connect, fetch, and then compare the record with the rows and the recorded message
 * boxes with the errors expected. Helpers write the SQL, so a test states just the id, name and
 * level it cares about. The last test leaves the fixture and walks the sample data from zones to
 * monsters and back to zones.
 */
#include "records/clsMonster.h"
#include "records/clsZone.h"

#include "common/TestSupport.h"
#include "core/modVorkul2XP.h"

#include <gtest/gtest.h>

namespace {

// Level has to stay in this list: monsterRow finds it by its text to put in the caller's level,
// and gives the other entries 1.
const char* const kNumberColumns[] = {
    "PopulateID", "Run", "Walk", "Level", "MeleeRange", "MinGroup", "MaxGroup", "DamageRes", "MagicRes", "FireRes",
    "LightningRes", "ColdRes", "PoisonRes", "Regeneration", "MinHP", "MaxHP", "Defense", "XP", "Block",
    "A1MinDmg", "A1MaxDmg", "A1AR", "A2MinDmg", "A2MaxDmg", "A2AR", "A3MinDmg", "A3MaxDmg", "A3AR", "Act",
    "Special"};

// Doubles each apostrophe so that it does not end the SQL literal: Gharl's Den becomes 'Gharl''s
// Den'. The copy is needed because replace changes its string in place and text is const.
QString quoted(const QString& text) { return "'" + QString(text).replace("'", "''") + "'"; }

// A complete monster row: the given level, 1 in the other number columns, flags off.
QString monsterRow(const QString& table, qint64 id, const QString& name, int level)
{
    // These six columns and the six values below must agree in order and number, as the loop then
    // extends both strings in step.
    QString columns = "MonsterID, Name, Leech, LesserUndead, GreaterUndead, Demon";
    QString values = QString::number(id) + ", " + quoted(name) + ", 0, 0, 0, 0";
    for (const char* c : kNumberColumns) {
        columns += QString(", ") + c;
        values += ", " + (QString(c) == "Level" ? QString::number(level) : QStringLiteral("1"));
    }
    return "INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ");";
}

QStringList monsterNames(const std::shared_ptr<clsZone::MonsterList>& monsters)
{
    QStringList names;
    for (const auto& m : *monsters)
        names << m->Name();
    return names;
}

class ZoneTest : public ::testing::Test {
protected:
    // The recorded boxes live outside the fixture, so a box left by one test would spoil the next
    // test's checks.
    void SetUp() override { test::Boxes().clear(); }
    void TearDown() override { test::Boxes().clear(); }
    // An id given twice makes two detail rows, and an id needs no monster row to be listed. The
    // name is put in last, so a percent mark in it is not taken for a place marker.
    void zone(int zoneId, const QString& name, const QList<qint64>& monsters = {})
    {
        db.exec(QString("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (%1, %2, 0);").arg(zoneId).arg(quoted(name)));
        for (qint64 m : monsters)
            db.exec(QString("INSERT INTO tblZoneDetail (ZoneID, MonsterID) VALUES (%1, %2);").arg(zoneId).arg(m));
    }
    test::TestDatabase db;
};

TEST_F(ZoneTest, FetchByNameDoublesTheCallersApostrophes)
{
    zone(3, "Gharl's Den ");
    zone(4, "Mire");
    db.connect();
    clsZone z;
    // The row has capital letters and this name has none, so the look-up must ignore case; the
    // trailing space belongs to the name on both sides.
    QString name = "gharl's den ";
    z.FetchByName(name);
    EXPECT_EQ(z.ZoneID(), 3);
    EXPECT_EQ(z.Name(), "Gharl's Den "); // as stored, not trimmed
    EXPECT_EQ(name, "gharl''s den ");

    // The doubled text doubles again and matches nothing; the record is left blank.
    z.FetchByName(name);
    EXPECT_EQ(name, "gharl''''s den ");
    EXPECT_EQ(z.ZoneID(), 0);
    EXPECT_EQ(z.Name(), "");

    QString plain = "Mire";
    z.FetchByName(plain);
    EXPECT_EQ(z.ZoneID(), 4);
    EXPECT_EQ(plain, "Mire");
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(ZoneTest, FetchByZoneIdLoadsOrBlanks)
{
    zone(4, "Mire", {1});
    db.exec(monsterRow("tblNormal", 1, "Bog Fiend", 5));
    db.connect();
    clsZone z;
    z.FetchByZoneID(4);
    EXPECT_EQ(z.Name(), "Mire");
    // Asking for the list here makes the object hold one for zone 4, which the next fetch has to
    // drop.
    ASSERT_EQ(z.Monsters()->size(), 1u);

    z.FetchByZoneID(5);
    EXPECT_EQ(z.ZoneID(), 0);
    EXPECT_EQ(z.Name(), "");
    EXPECT_TRUE(z.Monsters()->empty()); // the old list went with the reset
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(ZoneTest, NullNameStopsTheLoadAfterTheKey)
{
    db.exec("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (6, NULL, 0);");
    zone(7, "Mire");
    db.connect();
    clsZone z;
    // Loading zone 7 first gives the object a name, so the empty name at the end shows that
    // nothing of Mire survives the failed load.
    z.FetchByZoneID(7);
    z.FetchByZoneID(6);
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, "clsZone.Fetch");
    EXPECT_EQ(test::Boxes().shown[0].prompt, "94:\r\nInvalid use of Null");
    // The key is set before the name is read, so a half-loaded record has a ZoneID other than 0.
    EXPECT_EQ(z.ZoneID(), 6);
    EXPECT_EQ(z.Name(), "");
}

// A monster is listed when tblNormal has it, whatever the difficulty, and its data then come from
// the difficulty's own table. So monster 2 is listed but blank on difficulty 1, while monster 9 is
// absent on difficulty 2 although tblHell holds it.
TEST_F(ZoneTest, PopulateDetailLoadsEachMonsterOnTheDifficulty)
{
    // Zone 1: monster 1 on every difficulty, monster 2 in tblNormal only,
    // monster 3 listed twice, monster 9 listed but not in tblNormal at all.
    zone(1, "Barrow", {1, 2, 3, 3, 9});
    // Shares monster 1 with zone 1: a look-up that ignored the zone would list Grave Hound once
    // more.
    zone(2, "Elsewhere", {1});
    db.exec(monsterRow("tblNormal", 1, "Grave Hound", 10));
    db.exec(monsterRow("tblNightmare", 1, "Grave Hound", 40));
    db.exec(monsterRow("tblHell", 1, "Grave Hound", 70));
    db.exec(monsterRow("tblNormal", 2, "Mound Crawler", 11));
    db.exec(monsterRow("tblNormal", 3, "Barrow Wight", 12));
    db.exec(monsterRow("tblNightmare", 3, "Barrow Wight", 42));
    db.exec(monsterRow("tblHell", 3, "Barrow Wight", 72));
    db.exec(monsterRow("tblHell", 9, "Stray", 99));

    const struct {
        std::int16_t difficulty;
        QList<int> levels; // 0: a blank record
        QStringList names;
    } cases[] = {
        {0, {10, 11, 12, 12}, {"Grave Hound", "Mound Crawler", "Barrow Wight", "Barrow Wight"}},
        {1, {40, 0, 42, 42}, {"Grave Hound", "", "Barrow Wight", "Barrow Wight"}},
        {2, {70, 0, 72, 72}, {"Grave Hound", "", "Barrow Wight", "Barrow Wight"}},
        {3, {0, 0, 0, 0}, {"", "", "", ""}},
    };
    db.connect();
    clsZone z;
    z.FetchByZoneID(1);
    // One object runs through the cases, so each PopulateDetail call also has to replace the list
    // of the difficulty before.
    for (const auto& c : cases) {
        z.PopulateDetail(c.difficulty);
        const auto list = z.Monsters();
        ASSERT_TRUE(list);
        QList<int> levels;
        for (const auto& m : *list)
            levels << m->Level();
        // The look-up is unordered; compare as multisets.
        QStringList names = monsterNames(list), expectedNames = c.names;
        names.sort();
        expectedNames.sort();
        std::sort(levels.begin(), levels.end());
        QList<int> expectedLevels = c.levels;
        std::sort(expectedLevels.begin(), expectedLevels.end());
        EXPECT_EQ(names, expectedNames) << c.difficulty;
        EXPECT_EQ(levels, expectedLevels) << c.difficulty;
        for (const auto& m : *list)
            if (m->Name().isEmpty()) {
                // A blank record has key 0 too, not the id that was looked up, such as 2 on
                // difficulty 1.
                EXPECT_EQ(m->MonsterID(), 0) << c.difficulty;
            }
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(ZoneTest, MonstersDefaultsToNormalAndKeepsAnEarlierList)
{
    zone(1, "Barrow", {1});
    db.exec(monsterRow("tblNormal", 1, "Grave Hound", 10));
    db.exec(monsterRow("tblHell", 1, "Grave Hound", 70));
    db.connect();

    // Without a PopulateDetail call, Monsters builds the list itself on difficulty 0: level 10,
    // not 70.
    clsZone fresh;
    fresh.FetchByZoneID(1);
    const auto normal = fresh.Monsters();
    ASSERT_EQ(normal->size(), 1u);
    EXPECT_EQ(normal->front()->Level(), 10);

    clsZone z;
    z.FetchByZoneID(1);
    z.PopulateDetail(2);
    const auto hell = z.Monsters();
    ASSERT_EQ(hell->size(), 1u);
    EXPECT_EQ(hell->front()->Level(), 70);

    // Monsters hands back what PopulateDetail built, without reading again.
    db.exec("UPDATE tblHell SET Level = 77;");
    db.exec("INSERT INTO tblZoneDetail (ZoneID, MonsterID) VALUES (1, 1);");
    // Compares the shared pointers, so this must be the same list object and not an equal copy.
    EXPECT_EQ(z.Monsters(), hell);
    EXPECT_EQ(hell->size(), 1u);
    EXPECT_EQ(hell->front()->Level(), 70);

    // PopulateDetail always rebuilds; the caller's old list is left alone.
    z.PopulateDetail(2);
    const auto rebuilt = z.Monsters();
    // hell still holds the old list, so its address cannot be reused and a different pointer does
    // mean a new list.
    EXPECT_NE(rebuilt, hell);
    ASSERT_EQ(rebuilt->size(), 2u);
    EXPECT_EQ(rebuilt->front()->Level(), 77);
    EXPECT_EQ(hell->size(), 1u);
}

TEST_F(ZoneTest, PopulateDetailFailureIsReportedAndLeavesAList)
{
    zone(1, "Barrow", {1});
    db.exec(monsterRow("tblNormal", 1, "Grave Hound", 10));
    db.connect();
    clsZone z;
    z.FetchByZoneID(1);
    // Closed after the zone is loaded, so that the detail look-up is what fails.
    modVorkul2XP::gConnection->Close();
    z.PopulateDetail(0);
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, "clsZone.PopulateDetail");
    // The list made before the failure stands, so Monsters does not try again.
    const auto list = z.Monsters();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(test::Boxes().shown.size(), 1u);
}

TEST_F(ZoneTest, BrokenMonsterIsReportedAndStillListed)
{
    zone(1, "Barrow", {1, 2});
    db.exec(monsterRow("tblNormal", 1, "Grave Hound", 10));
    // The level 40000 is what makes this load fail. The name is already set by then, so the broken
    // monster can still be found in the list by name.
    db.exec(monsterRow("tblNormal", 2, "Huge Hound", 40000));
    db.connect();
    clsZone z;
    z.FetchByZoneID(1);
    const auto list = z.Monsters();
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, "clsMonster.Fetch");
    QStringList names = monsterNames(list);
    names.sort();
    EXPECT_EQ(names, (QStringList{"Grave Hound", "Huge Hound"}));
}

TEST(ZoneSampleData, EveryZoneAndItsMonstersLoadCleanly)
{
    test::Boxes().clear();
    test::TestDatabase db(true);
    db.connect();
    const int zones = db.scalar("SELECT COUNT(*) FROM tblZones;").toInt();
    // With an empty table the loop would find nothing and the final comparison of 0 with 0 would
    // pass.
    ASSERT_GT(zones, 0);
    const int maxZone = db.scalar("SELECT MAX(ZoneID) FROM tblZones;").toInt();
    int found = 0;
    // Ids may have gaps: a miss leaves ZoneID 0 and is skipped. Comparing found with the row count
    // afterwards shows that no stored zone was missed.
    for (int id = 0; id <= maxZone; ++id) {
        clsZone z;
        z.FetchByZoneID(id);
        if (z.ZoneID() == 0)
            continue;
        ++found;
        for (std::int16_t difficulty = 0; difficulty <= 2; ++difficulty) {
            z.PopulateDetail(difficulty);
            for (const auto& m : *z.Monsters()) {
                EXPECT_NE(m->MonsterID(), 0) << z.Name().toStdString() << " on " << difficulty;
                const auto homes = m->Zones();
                ASSERT_TRUE(homes) << m->Name().toStdString();
                // The monster was reached from a zone, so its own list of zones must have at least
                // that one.
                EXPECT_FALSE(homes->empty()) << m->Name().toStdString();
            }
        }
    }
    EXPECT_EQ(found, zones);
    EXPECT_TRUE(test::Boxes().shown.empty());
    test::Boxes().clear();
}

} // namespace
