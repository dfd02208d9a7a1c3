/*
 * Checks how clsMonster loads a row from tblNormal, tblNightmare or tblHell, and how it finds the
 * zones a monster lives in. Tests write rows whose numbers equal their column's position, connect,
 * fetch by name, key or populate number, and compare the getters. A load with a known difficulty
 * code replaces the record and drops its zone list; Zones() builds the list on the first call and
 * hands out the same one until the next load or AddNew. Failures in loading and in Zones() end in
 * test::Boxes(), while the averages throw VbError.
 */
#include "records/clsMonster.h"
#include "records/clsZone.h"

#include "common/TestSupport.h"
#include "platform/VbError.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// The monster tables' columns after MonsterID and Name, in table order.
const char* const kColumns[] = {
    "PopulateID", "Run", "Walk", "Leech", "Level", "MeleeRange", "MinGroup", "MaxGroup", "DamageRes",
    "MagicRes", "FireRes", "LightningRes", "ColdRes", "PoisonRes", "Regeneration", "LesserUndead",
    "GreaterUndead", "Demon", "MinHP", "MaxHP", "Defense", "XP", "Block", "A1MinDmg", "A1MaxDmg", "A1AR",
    "A2MinDmg", "A2MaxDmg", "A2AR", "A3MinDmg", "A3MaxDmg", "A3AR", "Act", "Special"};

// Flags get 0 instead of their position, because a position such as 6 would simply read as true
// and hide a mix-up.
bool isFlag(const QString& column)
{
    return column == "Leech" || column == "LesserUndead" || column == "GreaterUndead" || column == "Demon";
}

// A full monster row; every number column holds its own position (3 for
// PopulateID ... 36 for Special), every flag 0, unless given otherwise as SQL.
QString monsterRow(const QString& table, qint64 id, const QString& nameSql,
                   const std::map<QString, QString>& values = {})
{
    QString columns = "MonsterID, Name";
    // The name is inserted as SQL, so callers pass it quoted, or pass NULL to leave it out.
    QString row = QString::number(id) + ", " + nameSql;
    // MonsterID and Name are columns 1 and 2.
    int position = 3;
    for (const char* c : kColumns) {
        const QString column = QString::fromLatin1(c);
        // Given values are pasted in unquoted, which allows NULL, fractions or quoted text. A key
        // that is not in kColumns, such as Name, has no effect.
        const auto given = values.find(column);
        columns += ", " + column;
        row += ", "
            + (given != values.end() ? given->second : isFlag(column) ? QStringLiteral("0") : QString::number(position));
        // Counts on for flags and given values too, so Level is 7 whatever the others hold.
        ++position;
    }
    return "INSERT INTO " + table + " (" + columns + ") VALUES (" + row + ");";
}

// Doubles apostrophes for SQL: Gharl's Imp becomes 'Gharl''s Imp'. It works on a copy because
// replace changes the string in place.
QString quoted(const QString& text) { return "'" + QString(text).replace("'", "''") + "'"; }

// Keeps the order of the list, so comparisons check the order of the zones too. The pointer is
// dereferenced unchecked and must not be null.
QStringList zoneNames(const std::shared_ptr<clsMonster::ZoneList>& zones)
{
    QStringList names;
    for (const auto& z : *zones)
        names << z->Name();
    return names;
}

class MonsterTest : public ::testing::Test {
protected:
    // Cleared before and after each test, so messages provoked on purpose do not reach the next
    // one.
    void SetUp() override { test::Boxes().clear(); }
    void TearDown() override { test::Boxes().clear(); }
    void add(const QString& table, qint64 id, const QString& name, const std::map<QString, QString>& values = {})
    {
        db.exec(monsterRow(table, id, quoted(name), values));
    }
    // Adds a zone and links it to the given monster keys. The keys need not belong to a stored
    // monster; one test links key 0 on purpose.
    void zone(int zoneId, const QString& name, const QList<qint64>& monsters)
    {
        db.exec(QString("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (%1, %2, 0);").arg(zoneId).arg(quoted(name)));
        for (qint64 m : monsters)
            db.exec(QString("INSERT INTO tblZoneDetail (ZoneID, MonsterID) VALUES (%1, %2);").arg(zoneId).arg(m));
    }
    test::TestDatabase db;
};

TEST_F(MonsterTest, EveryFieldComesFromItsOwnColumn)
{
    // Flag patterns chosen so that every two flags differ in one of them.
    const QStringList flags = {"Leech", "LesserUndead", "GreaterUndead", "Demon"};
    // Read downwards, the flags get 101, 011, 100 and 010 over the three rows, four different
    // patterns, so two swapped getters disagree in at least one row.
    const QList<QList<int>> patterns = {{1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 0, 0}};
    for (int p = 0; p < patterns.size(); ++p) {
        // Both numbers exceed 32767, so they would not survive in a 16-bit field.
        std::map<QString, QString> values = {{"MinHP", "70000"}, {"XP", "123456"}};
        for (int f = 0; f < flags.size(); ++f)
            values[flags[f]] = QString::number(patterns[p][f]);
        add("tblNormal", 7 + p, "  Carver Imp ", values);
    }
    db.connect();

    // The getters return flags and numbers of different widths; wrapping them as qint64 lets one
    // loop compare them all. A column without an entry makes at() throw, so this map has to grow
    // together with kColumns.
    const std::map<QString, std::function<qint64(const clsMonster&)>> getters = {
        {"PopulateID", &clsMonster::PopulateID}, {"Run", &clsMonster::Run}, {"Walk", &clsMonster::Walk},
        {"Leech", &clsMonster::Leech}, {"Level", &clsMonster::Level}, {"MeleeRange", &clsMonster::MeleeRange},
        {"MinGroup", &clsMonster::MinGroup}, {"MaxGroup", &clsMonster::MaxGroup},
        {"DamageRes", &clsMonster::DamageRes}, {"MagicRes", &clsMonster::MagicRes},
        {"FireRes", &clsMonster::FireRes}, {"LightningRes", &clsMonster::LightningRes},
        {"ColdRes", &clsMonster::ColdRes}, {"PoisonRes", &clsMonster::PoisonRes},
        {"Regeneration", &clsMonster::Regeneration}, {"LesserUndead", &clsMonster::LesserUndead},
        {"GreaterUndead", &clsMonster::GreaterUndead}, {"Demon", &clsMonster::Demon},
        {"MinHP", &clsMonster::MinHP}, {"MaxHP", &clsMonster::MaxHP}, {"Defense", &clsMonster::Defense},
        {"XP", &clsMonster::XP}, {"Block", &clsMonster::Block}, {"A1MinDmg", &clsMonster::A1MinDmg},
        {"A1MaxDmg", &clsMonster::A1MaxDmg}, {"A1AR", &clsMonster::A1AR}, {"A2MinDmg", &clsMonster::A2MinDmg},
        {"A2MaxDmg", &clsMonster::A2MaxDmg}, {"A2AR", &clsMonster::A2AR}, {"A3MinDmg", &clsMonster::A3MinDmg},
        {"A3MaxDmg", &clsMonster::A3MaxDmg}, {"A3AR", &clsMonster::A3AR}, {"Act", &clsMonster::Act},
        {"Special", &clsMonster::Special}};
    for (int p = 0; p < patterns.size(); ++p) {
        // A new record for each row, so no value can remain from the previous pattern.
        clsMonster m;
        m.FetchByMonsterID(7 + p, 0);
        EXPECT_EQ(m.MonsterID(), 7 + p);
        EXPECT_EQ(m.Name(), "  Carver Imp "); // not trimmed
        // Holds the exceptions to the position rule; columns not listed here are expected to hold
        // their position.
        std::map<QString, qint64> expected = {{"MinHP", 70000}, {"XP", 123456}};
        for (int f = 0; f < flags.size(); ++f)
            expected[flags[f]] = patterns[p][f];
        // Must count exactly as monsterRow does, from 3 and over every column.
        int position = 3;
        for (const char* c : kColumns) {
            const QString column = QString::fromLatin1(c);
            const auto special = expected.find(column);
            const qint64 want = special != expected.end() ? special->second : position;
            EXPECT_EQ(getters.at(column)(m), want) << c << " in pattern " << p;
            ++position;
        }
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MonsterTest, BlockIsCappedAt75AsRead)
{
    // Values on both sides of the limit: 76 is the first to be cut, 75 and 74 pass unchanged.
    const struct {
        int stored;
        int loaded;
    } cases[] = {{80, 75}, {76, 75}, {75, 75}, {74, 74}, {0, 0}};
    int id = 1;
    for (const auto& c : cases)
        add("tblNormal", id++, "M", {{"Block", QString::number(c.stored)}});
    db.connect();
    // Restarts the numbering so that each case meets the row written for it above.
    id = 1;
    for (const auto& c : cases) {
        clsMonster m;
        m.FetchByMonsterID(id++, 0);
        EXPECT_EQ(m.Block(), c.loaded) << "stored " << c.stored;
    }
}

TEST_F(MonsterTest, AveragesRoundHalvesToEven)
{
    // The halves are 7.5, 6.5, 3.5, 1.5 and -1.5, going to 8, 6, 4, 2 and -2. Cutting off the
    // fraction would give 7, 6, 3, 1 and -1; rounding halves up would give 7 for the second pair.
    const struct {
        int min, max, average;
    } cases[] = {{5, 10, 8}, {5, 8, 6}, {3, 4, 4}, {1, 2, 2}, {-3, 0, -2}, {6, 6, 6}};
    int id = 1;
    for (const auto& c : cases) {
        const QString lo = QString::number(c.min), hi = QString::number(c.max);
        // The same pair goes into the hit points and the three attacks, so one expected value
        // serves all four averages.
        add("tblNormal", id++, "M",
            {{"MinHP", lo}, {"MaxHP", hi}, {"A1MinDmg", lo}, {"A1MaxDmg", hi}, {"A2MinDmg", lo}, {"A2MaxDmg", hi},
             {"A3MinDmg", lo}, {"A3MaxDmg", hi}});
    }
    db.connect();
    id = 1;
    for (const auto& c : cases) {
        clsMonster m;
        m.FetchByMonsterID(id++, 0);
        EXPECT_EQ(m.AvgHP(), c.average) << c.min << "/" << c.max;
        EXPECT_EQ(m.A1AvgDmg(), c.average) << c.min << "/" << c.max;
        EXPECT_EQ(m.A2AvgDmg(), c.average) << c.min << "/" << c.max;
        EXPECT_EQ(m.A3AvgDmg(), c.average) << c.min << "/" << c.max;
    }
}

TEST_F(MonsterTest, AverageSumsThatDoNotFitOverflow)
{
    // The sum has to fit the width of the fields, even if the average would: 2147483647 + 1 leaves
    // 32 bits, 32767 + 1 and -32768 - 1 leave 16 bits. The third attack sums to 32767 and just
    // fits.
    add("tblNormal", 1, "Big",
        {{"MinHP", "2147483647"}, {"MaxHP", "1"}, {"A1MinDmg", "32767"}, {"A1MaxDmg", "1"}, {"A2MinDmg", "-32768"},
         {"A2MaxDmg", "-1"}, {"A3MinDmg", "32767"}, {"A3MaxDmg", "0"}});
    db.connect();
    clsMonster m;
    m.FetchByMonsterID(1, 0);
    // Confirms that the extreme values were loaded, so the overflow comes from the averages and
    // not from the load.
    ASSERT_EQ(m.MinHP(), 2147483647);

    const struct {
        const char* what;
        std::function<void()> call;
    } overflowing[] = {{"AvgHP", [&] { m.AvgHP(); }},
                       {"A1AvgDmg", [&] { m.A1AvgDmg(); }},
                       {"A2AvgDmg", [&] { m.A2AvgDmg(); }}};
    for (const auto& c : overflowing) {
        // Returning normally counts as a failure. Number 6 is the overflow error, the same one
        // that an oversized column gives on loading.
        try {
            c.call();
            ADD_FAILURE() << c.what << " did not overflow";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 6) << c.what;
        }
    }
    EXPECT_EQ(m.A3AvgDmg(), 16384); // 32767 / 2 fits and rounds to even
}

TEST_F(MonsterTest, DifficultyCodeChoosesTheTable)
{
    // The same monster on the three difficulties, told apart by level.
    add("tblNormal", 4, "Bone Crawler", {{"Level", "10"}, {"PopulateID", "9"}, {"Act", "2"}});
    add("tblNightmare", 4, "Bone Crawler", {{"Level", "40"}, {"PopulateID", "9"}, {"Act", "2"}});
    add("tblHell", 4, "Bone Crawler", {{"Level", "70"}, {"PopulateID", "9"}, {"Act", "2"}});
    // Shares populate number 9 with the Bone Crawler of the same table but belongs to act 5, so a
    // fetch by that number has two candidates.
    add("tblHell", 5, "Ash Crawler", {{"Level", "85"}, {"PopulateID", "9"}, {"Act", "5"}});
    db.connect();

    const struct {
        std::int16_t difficulty;
        int level;
    } cases[] = {{0, 10}, {1, 40}, {2, 70}};
    for (const auto& c : cases) {
        clsMonster byName, byId, byPopulate;
        byName.FetchByName("Bone Crawler", c.difficulty);
        byId.FetchByMonsterID(4, c.difficulty);
        // With false the act 2 row must be found: at difficulty 2 that is level 70, not the 85 of
        // the Ash Crawler.
        byPopulate.FetchByPopulateID(9, c.difficulty, false);
        EXPECT_EQ(byName.Level(), c.level) << c.difficulty;
        EXPECT_EQ(byId.Level(), c.level) << c.difficulty;
        EXPECT_EQ(byPopulate.Level(), c.level) << c.difficulty;
    }
    clsMonster expansion;
    // With true the act 5 row is chosen instead.
    expansion.FetchByPopulateID(9, 2, true);
    EXPECT_EQ(expansion.Name(), "Ash Crawler");
    // tblNormal has no act 5 row with that number, so the record ends blank instead of keeping the
    // Ash Crawler.
    expansion.FetchByPopulateID(9, 0, true);
    EXPECT_EQ(expansion.MonsterID(), 0);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MonsterTest, UnknownDifficultyCodeLeavesTheRecordAsItWas)
{
    add("tblNormal", 4, "Bone Crawler", {{"Level", "10"}});
    add("tblNormal", 5, "Ash Crawler", {{"Level", "20"}});
    zone(1, "Dry Wash", {4});
    db.connect();
    // One code just above the valid range 0 to 2 and one just below it.
    for (const std::int16_t code : {std::int16_t{3}, std::int16_t{-1}}) {
        clsMonster m;
        m.FetchByName("Bone Crawler", 0);
        // Builds the zone list now, so the check below can tell whether it was kept.
        const auto zones = m.Zones();
        m.FetchByName("Ash Crawler", code);
        m.FetchByMonsterID(5, code);
        // Number 3 is what monsterRow stores by default, so rows with it exist and a fetch that
        // ignored the bad code could find one.
        m.FetchByPopulateID(3, code, false);
        EXPECT_EQ(m.Name(), "Bone Crawler") << code;
        EXPECT_EQ(m.Level(), 10) << code;
        // Compares the pointers: the list must be the very same one, not an equal one built anew.
        EXPECT_EQ(m.Zones(), zones) << code;
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MonsterTest, UnknownNameLeavesABlankRecordWithTheZonesOfKeyZero)
{
    add("tblNormal", 4, "Bone Crawler", {{"Level", "10"}, {"Leech", "1"}});
    zone(1, "Dry Wash", {4});
    // A zone linked to key 0, the key of a blank record.
    zone(2, "Nowhere", {0});
    db.connect();
    clsMonster m;
    m.FetchByName("Bone Crawler", 0);
    ASSERT_EQ(zoneNames(m.Zones()), QStringList{"Dry Wash"});

    // One letter more than the stored name, so the match has to be on the whole name.
    m.FetchByName("Bone Crawlers", 0);
    EXPECT_EQ(m.MonsterID(), 0);
    EXPECT_EQ(m.Name(), "");
    // A blank monster has zeros throughout, unlike a blank character, whose level is 1.
    EXPECT_EQ(m.Level(), 0);
    EXPECT_FALSE(m.Leech());
    // The old list is gone, and the lookup runs with key 0 as with any other key.
    EXPECT_EQ(zoneNames(m.Zones()), QStringList{"Nowhere"});
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MonsterTest, NameWithAnApostropheIsFound)
{
    add("tblNightmare", 8, "Gharl's Imp", {{"Level", "33"}});
    db.connect();
    const QString name = "Gharl's Imp";
    clsMonster m;
    m.FetchByName(name, 1);
    EXPECT_EQ(m.MonsterID(), 8);
    EXPECT_EQ(m.Name(), "Gharl's Imp");
    // The apostrophe needs escaping for the query; that must not alter the caller's string.
    EXPECT_EQ(name, "Gharl's Imp");
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MonsterTest, ZonesOfVariantsComeFromTheirBaseMonster)
{
    // Base monsters in tblNormal, each with a zone of its own.
    add("tblNormal", 1, "Fallen");
    // An apostrophe in the base name puts the second lookup, the one by the shortened name, to the
    // test as well.
    add("tblNormal", 2, "Gharl's Imp");
    add("tblNormal", 3, "Unique Rat");
    add("tblNormal", 4, "Bone Unique");
    zone(11, "Fallen Camp", {1});
    zone(12, "Imp Warren", {2});
    zone(13, "Rat Sewer", {3});
    zone(14, "Ossuary", {4});
    // A Hell row that shares the base name but not the key: the base is always looked up in tblNormal.
    add("tblHell", 9, "Fallen");
    // Appears in the result if the base were looked up in the variant's own table.
    zone(19, "Wrong Camp", {9});

    // The base name comes from cutting a fixed length off the end: 7 characters for Unique, 9 for
    // Champion, the blank included. 'Fallen Unique' gives 'Fallen', 'Unique Rat Chiefs' gives
    // 'Unique Rat', and 'Bone Unique Champion' gives 'Bone Unique'. Letter case matters neither
    // for the word nor for the base name.
    const struct {
        const char* table;
        std::int16_t difficulty;
        qint64 id;
        const char* name;
        QStringList zones;
    } cases[] = {
        {"tblNormal", 0, 50, "Fallen Unique", {"Fallen Camp"}},
        {"tblNormal", 0, 51, "Fallen Champion", {"Fallen Camp"}},
        {"tblNormal", 0, 52, "fallen UNIQUE", {"Fallen Camp"}},
        {"tblHell", 2, 53, "Fallen Champion", {"Fallen Camp"}},
        {"tblNightmare", 1, 54, "Gharl's Imp Unique", {"Imp Warren"}},
        // The word elsewhere than at the end still cuts 7 characters.
        {"tblNormal", 0, 55, "Unique Rat Chiefs", {"Rat Sewer"}},
        // Both words: the champion cut wins.
        {"tblNormal", 0, 56, "Bone Unique Champion", {"Ossuary"}},
        // No base monster of that name: the variant's own key.
        {"tblNormal", 0, 57, "Ghoul Unique", {"Ghoul Pit"}},
        {"tblNormal", 0, 58, "Ghoul Champion", {}},
        // A name without either word uses its own key.
        {"tblNormal", 0, 59, "Fallen Shaman", {"Shaman Hut"}},
    };
    // Keys 57 and 59 get zones of their own for the cases that fall back to the monster's own key;
    // 58 gets none and must yield an empty list.
    zone(27, "Ghoul Pit", {57});
    zone(29, "Shaman Hut", {59});
    for (const auto& c : cases)
        add(c.table, c.id, c.name);
    db.connect();

    for (const auto& c : cases) {
        clsMonster m;
        m.FetchByMonsterID(c.id, c.difficulty);
        // Makes sure the right row was loaded before its zones are judged.
        ASSERT_EQ(m.Name(), c.name);
        const auto zones = m.Zones();
        // An empty list is still a list; a null pointer would mean that building it had failed.
        ASSERT_TRUE(zones) << c.name;
        EXPECT_EQ(zoneNames(zones), c.zones) << c.name;
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MonsterTest, ZonesFailureIsReportedOnceAndKeepsWhatWasBuilt)
{
    // The name is just the word, so there are fewer characters than the cut removes: 6 - 7 and 8 -
    // 9 both give -1, which raises error 5.
    add("tblNormal", 1, "Unique");
    add("tblNormal", 2, "Champion");
    add("tblNormal", 3, "Husk");
    // The first two monsters have a zone as well, so their empty lists show that the failure came
    // before any zone was added.
    zone(1, "Dunes", {0, 1, 2, 3});
    // Husk's second zone row is broken: the first zone is kept.
    db.exec("INSERT INTO tblZoneDetail (ZoneID, MonsterID) VALUES (NULL, 3);");

    // Error 94 is the one for a Null where a value is needed, here the missing ZoneID.
    const struct {
        qint64 id;
        int errorNumber;
        QStringList kept;
    } cases[] = {{1, 5, {}}, {2, 5, {}}, {3, 94, {"Dunes"}}};
    db.connect();
    for (const auto& c : cases) {
        test::Boxes().clear();
        clsMonster m;
        m.FetchByMonsterID(c.id, 0);
        // The failing call itself returns no list, so a caller has to test the pointer before
        // using it.
        EXPECT_FALSE(m.Zones()) << c.id;
        ASSERT_EQ(test::Boxes().shown.size(), 1u) << c.id;
        EXPECT_EQ(test::Boxes().shown[0].title, "clsMonster.Zones");
        EXPECT_TRUE(test::Boxes().shown[0].prompt.startsWith(QString::number(c.errorNumber) + ":\r\n"))
            << test::Boxes().shown[0].prompt.toStdString();

        // Later calls return the list as it stood, without trying again.
        const auto kept = m.Zones();
        ASSERT_TRUE(kept) << c.id;
        EXPECT_EQ(zoneNames(kept), c.kept) << c.id;
        // Still the single message from the first call: a failed list is not built again until the
        // record is reloaded.
        EXPECT_EQ(test::Boxes().shown.size(), 1u) << c.id;
    }
}

TEST_F(MonsterTest, ZoneListIsBuiltOncePerLoad)
{
    add("tblNormal", 3, "Husk");
    zone(1, "Dunes", {3});
    db.connect();
    clsMonster m;
    m.FetchByMonsterID(3, 0);
    const auto first = m.Zones();
    ASSERT_EQ(zoneNames(first), QStringList{"Dunes"});

    // Added after the list was built, so it stays invisible until the next load.
    zone(2, "Oasis", {3});
    // The same pointer, not just equal contents.
    EXPECT_EQ(m.Zones(), first);
    EXPECT_EQ(zoneNames(first), QStringList{"Dunes"});

    // Loading the same key again is enough to drop the list, and the next call sees both zones.
    m.FetchByMonsterID(3, 0);
    EXPECT_EQ(zoneNames(m.Zones()), (QStringList{"Dunes", "Oasis"}));
    // The caller's list stays as it was when the record moves on.
    EXPECT_EQ(zoneNames(first), QStringList{"Dunes"});

    // AddNew drops the list too; otherwise the zones of the Husk would still be returned.
    m.AddNew();
    EXPECT_EQ(m.MonsterID(), 0);
    EXPECT_TRUE(m.Zones()->empty()); // key 0 lives nowhere here
}

TEST_F(MonsterTest, BadColumnStopsTheLoadThere)
{
    // Loaded first so that stale values would show.
    add("tblNormal", 1, "Old", {{"Leech", "1"}, {"Demon", "1"}, {"Level", "99"}});

    const struct {
        const char* column;
        const char* value;
        int errorNumber;
        // Looks at the fields around the failing column: those before it are loaded, it and those
        // after it are blank.
        std::function<void(const clsMonster&)> check;
    } cases[] = {
        {"Name", "NULL", 94,
         [](const clsMonster& m) {
             // The key is read before the name, so it is already the new row's when the name
             // fails.
             EXPECT_EQ(m.MonsterID(), 20);
             EXPECT_EQ(m.Name(), "");
             EXPECT_EQ(m.PopulateID(), 0);
             EXPECT_FALSE(m.Demon());
         }},
        {"Level", "40000", 6,
         [](const clsMonster& m) {
             // 40000 does not fit 16 bits. Walk, just before Level, holds its position 5, while
             // MeleeRange, just after it, stays 0 instead of 8.
             EXPECT_EQ(m.Name(), "Bad");
             EXPECT_EQ(m.Walk(), 5);
             EXPECT_EQ(m.Level(), 0);
             EXPECT_EQ(m.MeleeRange(), 0);
             EXPECT_FALSE(m.Demon());
         }},
        {"Special", "-32769", 6,
         [](const clsMonster& m) {
             // Special is the last column, so the rest of the row is there, up to Act with 35.
             EXPECT_EQ(m.Act(), 35);
             EXPECT_EQ(m.Special(), 0);
         }},
        {"XP", "NULL", 94,
         [](const clsMonster& m) {
             // A Null number stops the load here, whereas clsCharacter takes it as 0.
             EXPECT_EQ(m.Defense(), 23);
             EXPECT_EQ(m.XP(), 0);
             EXPECT_EQ(m.Block(), 0);
         }},
        {"MaxHP", "NULL", 94,
         [](const clsMonster& m) {
             EXPECT_EQ(m.MinHP(), 21);
             EXPECT_EQ(m.MaxHP(), 0);
         }},
        // The data source hands text in a number column back as Null.
        {"A2AR", "'many'", 94,
         [](const clsMonster& m) {
             EXPECT_EQ(m.A2MaxDmg(), 30);
             EXPECT_EQ(m.A2AR(), 0);
             EXPECT_EQ(m.A3MinDmg(), 0);
         }},
    };
    qint64 id = 20;
    for (const auto& c : cases) {
        // monsterRow takes the name as a separate argument, so a bad name has to be passed there
        // and not through the map.
        const bool name = QString(c.column) == "Name";
        db.exec(monsterRow("tblNormal", id++, name ? c.value : "'Bad'", {{c.column, c.value}}));
    }
    db.connect();

    id = 20;
    for (const auto& c : cases) {
        clsMonster m;
        // Row 1 has level 99 and flags set to 1. Fields behind the failing column must not show
        // these, so the record is emptied before a load.
        m.FetchByMonsterID(1, 0);
        // Cleared between the two loads, so the single message counted belongs to the bad row.
        test::Boxes().clear();
        m.FetchByMonsterID(id++, 0);
        ASSERT_EQ(test::Boxes().shown.size(), 1u) << c.column;
        EXPECT_EQ(test::Boxes().shown[0].title, "clsMonster.Fetch");
        EXPECT_TRUE(test::Boxes().shown[0].prompt.startsWith(QString::number(c.errorNumber) + ":\r\n"))
            << c.column << ": " << test::Boxes().shown[0].prompt.toStdString();
        c.check(m);
    }
}

TEST_F(MonsterTest, NullFlagsReadAsFalse)
{
    // For flags a Null is no error: it reads as false, and the load does not stop as it does at a
    // Null number.
    add("tblNormal", 1, "Wisp",
        {{"Leech", "NULL"}, {"LesserUndead", "NULL"}, {"GreaterUndead", "NULL"}, {"Demon", "NULL"}});
    db.connect();
    clsMonster m;
    m.FetchByMonsterID(1, 0);
    EXPECT_FALSE(m.Leech() || m.LesserUndead() || m.GreaterUndead() || m.Demon());
    EXPECT_EQ(m.Special(), 36); // the load went on to the end
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// A number column holding a fraction loads through the plain conversion,
// halves to the even neighbour.
TEST_F(MonsterTest, FractionsInNumberColumnsRoundHalfToEven)
{
    // The fractions are written as plain SQL numbers, so the column holds them unrounded.
    add("tblNormal", 1, "Frac",
        {{"Level", "13.5"}, {"XP", "99.9"}, {"Block", "12.7"}, {"MinHP", "12.5"}, {"MaxHP", "13.5"},
         {"Act", "2.5"}, {"Special", "-0.4"}, {"Defense", "74.5"}});
    db.connect();
    clsMonster m;
    m.FetchByMonsterID(1, 0);
    EXPECT_TRUE(test::Boxes().shown.empty());
    // Halves go to the even neighbour: 13.5 becomes 14 but 12.5 becomes 12, 2.5 becomes 2 and 74.5
    // becomes 74. Other fractions go to the nearest number, 99.9 to 100 and -0.4 to 0.
    EXPECT_EQ(m.Level(), 14);
    EXPECT_EQ(m.XP(), 100);
    EXPECT_EQ(m.Block(), 13);
    EXPECT_EQ(m.MinHP(), 12);
    EXPECT_EQ(m.MaxHP(), 14);
    // The loaded 12 and 14 add up to 26, so this average needs no rounding of its own.
    EXPECT_EQ(m.AvgHP(), 13);
    EXPECT_EQ(m.Act(), 2);
    EXPECT_EQ(m.Special(), 0);
    EXPECT_EQ(m.Defense(), 74);
}

} // namespace
