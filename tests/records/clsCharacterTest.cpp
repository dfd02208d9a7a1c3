/*
 * Runs clsCharacter against the tblCharacters table of a test database and compares its getters
 * with the stored columns. A table of accessor pairs lets tests loop over the numeric fields, and
 * the fixture starts each test with a connection and a record fresh from AddNew. The record's key
 * steers Update: 0 inserts, a stored row's key updates, a vanished row's key inserts again, and a
 * successful save reloads the record. Errors arrive as entries in test::Boxes(), which is cleared
 * before a step whose messages are counted.
 */
#include "common/OtherProgram.h"
#include "common/TestSupport.h"
#include "core/modVorkul2XP.h"
#include "records/clsCharacter.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <functional>

using namespace modVorkul2XP;

namespace {

// One numeric field: its column, its default and its accessors.
struct NumericField {
    // The name in tblCharacters, which can differ from the accessor's: GameID is stored in Game,
    // ClassID in Class and WeaponID in Weapon.
    const char* column;
    // The value AddNew gives. A NULL column loads as 0 instead, so the two must not be mixed up.
    int defaultValue;
    bool wide; // 32-bit
    std::function<void(clsCharacter&, int)> set;
    std::function<int(const clsCharacter&)> get;
};

// Pastes the getter's name behind Set to reach the setter, so both must exist under matching
// names. The cast narrows to 16 bits, so test values have to fit; the braces in int{...} make the
// compiler refuse a getter wider than int.
#define FIELD16(getter, column, def)                                                                           \
    NumericField                                                                                               \
    {                                                                                                          \
        column, def, false, [](clsCharacter& c, int v) { c.Set##getter(static_cast<std::int16_t>(v)); },      \
            [](const clsCharacter& c) { return int{c.getter()}; }                                              \
    }
// The same for 32-bit fields, whose setter takes the int without a cast.
#define FIELD32(getter, column, def)                                                                           \
    NumericField                                                                                               \
    {                                                                                                          \
        column, def, true, [](clsCharacter& c, int v) { c.Set##getter(v); },                                  \
            [](const clsCharacter& c) { return int{c.getter()}; }                                              \
    }

// Declaration order, HalfStaminaDrain and Name aside.
const std::vector<NumericField>& numericFields()
{
    // Built once, on first use. The order carries meaning: distinctValue derives its numbers from
    // the index, and the overflow test takes the index as the order in which columns are loaded,
    // so a new field belongs where the load reads it.
    static const std::vector<NumericField> fields = {
        FIELD16(GameID, "Game", 0),
        FIELD16(Difficulty, "Difficulty", 0),
        FIELD16(ClassID, "Class", 0),
        FIELD16(Level, "Level", 1),
        FIELD16(Strength, "Strength", 10),
        FIELD16(Dexterity, "Dexterity", 10),
        FIELD16(Vitality, "Vitality", 10),
        FIELD16(Energy, "Energy", 10),
        FIELD32(MaxLife, "MaxLife", 10),
        FIELD16(LifeRegen, "LifeRegen", 0),
        FIELD32(MaxMana, "MaxMana", 10),
        FIELD16(ManaRegen, "ManaRegen", 0),
        FIELD32(MaxStamina, "MaxStamina", 10),
        FIELD16(StaminaRegen, "StaminaRegen", 0),
        FIELD32(AR, "AR", 1),
        FIELD32(DR, "DR", 1),
        FIELD16(wMin, "wMin", 0),
        FIELD16(wMax, "wMax", 0),
        FIELD16(mMin, "mMin", 0),
        FIELD16(mMax, "mMax", 0),
        FIELD16(fMin, "fMin", 0),
        FIELD16(fMax, "fMax", 0),
        FIELD16(lMin, "lMin", 0),
        FIELD16(lMax, "lMax", 0),
        FIELD16(cMin, "cMin", 0),
        FIELD16(cMax, "cMax", 0),
        FIELD16(pMin, "pMin", 0),
        FIELD16(pMax, "pMax", 0),
        FIELD16(aMin, "aMin", 0),
        FIELD16(aMax, "aMax", 0),
        FIELD16(EnhancedPercent, "EnhancedPercent", 0),
        FIELD16(AttackType, "AttackType", 0),
        FIELD16(AttackType2, "AttackType2", 0),
        FIELD16(WeaponID, "Weapon", 1),
        FIELD16(ArmorType, "ArmorType", 0),
        FIELD16(ShieldBlock, "ShieldBlock", 0),
        FIELD16(CastingSpeed, "CastingSpeed", 0),
        FIELD16(IASWeapon, "IASWeapon", 0),
        FIELD16(IASFanaticism, "IASFanaticism", 0),
        FIELD16(IASItems, "IASItems", 0),
        FIELD16(XPDifficulty, "XPDifficulty", 1),
        FIELD16(XPActs, "XPActs", 1),
        FIELD16(XPExperience, "XPExperience", 1),
        FIELD16(XPExperiencePercent, "XPExperiencePercent", 85),
        FIELD16(XPMonsters, "XPMonsters", 1),
    };
    return fields;
}

// A distinct value per field, so a value written to or read from a neighbour's column shows.
int distinctValue(std::size_t index, int round)
{
    // Level has index 3, so it gets 105 in round 1 and 205 in round 2. With 45 fields the rounds
    // do not overlap, and from round 1 on the values lie above the largest default, 85.
    return 100 * round + static_cast<int>(index) + 2;
}

// Finds a field's index by comparing the text of the names, not their addresses. An unknown name
// yields the size of the table, which is no valid index, so callers that index with the result
// must pass a listed column.
std::size_t position(const char* column)
{
    std::size_t i = 0;
    while (i < numericFields().size() && QLatin1String(numericFields()[i].column) != QLatin1String(column))
        ++i;
    return i;
}

// Leaves Name and HalfStaminaDrain alone; tests that need them set them separately.
void setAll(clsCharacter& c, int round)
{
    for (std::size_t i = 0; i < numericFields().size(); ++i)
        numericFields()[i].set(c, distinctValue(i, round));
}

class CharacterRecord : public ::testing::Test {
protected:
    // Starts without messages from an earlier test, since many tests end by expecting none at all.
    void SetUp() override
    {
        test::Boxes().clear();
        db.connect();
        c.AddNew();
    }
    int rowCount() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblCharacters;")).toInt(); }
    // Reads the stored value past the record, so a setter and getter that agree with each other
    // but miss the column are still caught. A row that is gone gives a null variant, which the
    // delete test relies on.
    QVariant column(const char* name, std::int32_t key)
    {
        return db.scalar(QStringLiteral("SELECT [%1] FROM tblCharacters WHERE CharacterID=%2;")
                             .arg(QLatin1String(name))
                             .arg(key));
    }
    // Blank means the defaults of AddNew, not zeros: Level must be 1, Strength 10 and
    // XPExperiencePercent 85, with key 0 and no name.
    void expectBlank()
    {
        EXPECT_EQ(c.CharacterID(), 0);
        EXPECT_EQ(c.Name(), QString());
        EXPECT_FALSE(c.HalfStaminaDrain());
        for (const auto& f : numericFields())
            EXPECT_EQ(f.get(c), f.defaultValue) << f.column;
    }
    test::TestDatabase db;
    clsCharacter c;
};

// Compared character by character, so column order, brackets and the spelling False all count. The
// order differs from that of the insert: here aMax follows Name directly, there Game does.
const QString kBobUpdate = QStringLiteral(
    "UPDATE tblCharacters SET [Name]='Bob',[aMax]=0,[aMin]=0,[AR]=1,[ArmorType]=0,[IASWeapon]=0,"
    "[IASFanaticism]=0,[IASItems]=0,[AttackType]=0,[AttackType2]=0,[CastingSpeed]=0,[Class]=0,[cMax]=0,"
    "[cMin]=0,[Dexterity]=10,[Difficulty]=0,[DR]=1,[EnhancedPercent]=0,[Energy]=10,[fMax]=0,[fMin]=0,"
    "[Game]=0,[HalfStaminaDrain]=False,[Level]=1,[LifeRegen]=0,[lMax]=0,[lMin]=0,[MaxLife]=10,[MaxMana]=10,"
    "[MaxStamina]=10,[ManaRegen]=0,[mMax]=0,[mMin]=0,[pMax]=0,[pMin]=0,[ShieldBlock]=0,[StaminaRegen]=0,"
    "[Strength]=10,[Vitality]=10,[Weapon]=1,[wMax]=0,[wMin]=0,[XPDifficulty]=1,[XPActs]=1,"
    "[XPExperience]=1,[XPExperiencePercent]=85,[XPMonsters]=1 WHERE [CharacterID]=7;");

// Values match columns by position only, so moving one means moving the other. CharacterID is
// absent because the database hands out the key; AttackType2, CastingSpeed and the three IAS
// columns come last.
const QString kBobInsert = QStringLiteral(
    "INSERT INTO tblCharacters ([Name], [Game], [Difficulty], [Class], [Level], [Strength], [Dexterity], "
    "[Vitality], [Energy], [MaxLife], [LifeRegen], [MaxMana], [ManaRegen], [MaxStamina], [StaminaRegen], "
    "[HalfStaminaDrain], [AR], [DR], [wMin], [wMax], [mMin], [mMax], [fMin], [fMax], [lMin], [lMax], "
    "[cMin], [cMax], [pMin], [pMax], [aMin], [aMax], [EnhancedPercent], [AttackType], [Weapon], "
    "[ArmorType], [ShieldBlock], [XPDifficulty], [XPActs], [XPExperience], [XPExperiencePercent], "
    "[XPMonsters], [AttackType2], [CastingSpeed], [IASWeapon], [IASFanaticism], [IASItems]) VALUES "
    "('Bob',0,0,0,1,10,10,10,10,10,0,10,0,10,0,False,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,1,1,1,85,1,"
    "0,0,0,0,0);");

TEST_F(CharacterRecord, StatementsForBobWithKeySeven)
{
    // The explicit key makes the WHERE clause of the expected update predictable.
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name) VALUES (7, 'Bob');"));
    c.Fetch(7);
    // The row holds just a key and a name, so the fetch leaves the numbers at 0; the expected
    // statement wants the defaults, which are therefore set by hand.
    for (const auto& f : numericFields())
        f.set(c, f.defaultValue);
    // Without the right key the statement comparison below would say little, so the test stops
    // here.
    ASSERT_EQ(c.CharacterID(), 7);
    EXPECT_EQ(c.UpdateSQL(), kBobUpdate);

    // Drops key 7 and restores the defaults, so the insert text is built from a new character.
    c.AddNew();
    c.SetName(QStringLiteral("Bob"));
    EXPECT_EQ(c.InsertSQL(), kBobInsert);
}

TEST_F(CharacterRecord, NewInstanceIsZeroAndAddNewGivesTheDefaults)
{
    // Construction alone does not apply the defaults: Level starts at 0 and becomes 1 through
    // AddNew.
    clsCharacter fresh;
    EXPECT_EQ(fresh.Level(), 0);
    EXPECT_EQ(fresh.XPExperiencePercent(), 0);
    fresh.AddNew();
    // expectBlank looks at the fixture's record, so the fresh one is copied there; the copy has to
    // carry the fields along.
    c = fresh;
    expectBlank();
}

TEST_F(CharacterRecord, FetchOfMissingKeyLeavesTheRecordBlank)
{
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (3, 'Ann', 40);"));
    // Key 0 stands for an unsaved record, 4 is simply absent and -1 is negative; they must end
    // alike.
    for (const std::int32_t key : {0, 4, -1}) {
        // A successful load first, so that the blank state afterwards cannot be a leftover of
        // SetUp. Level 40 is far from the default 1.
        c.Fetch(3);
        ASSERT_EQ(c.Level(), 40);
        c.Fetch(key);
        expectBlank();
    }
    // A missing row is an ordinary outcome, not an error, so no message appears.
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// Every field reaches its own column on insert and on update, and comes back
// into its own field on reload.
TEST_F(CharacterRecord, EveryFieldRoundTripsThroughItsColumn)
{
    c.SetName(QStringLiteral("Ann"));
    c.SetHalfStaminaDrain(true);
    // Together with the name and the flag above, no field is left at its default before the first
    // save.
    setAll(c, 1);
    // The key is still 0, so this inserts, and the record then takes the key of the new row.
    c.Update();
    const std::int32_t key = c.CharacterID();
    ASSERT_GT(key, 0);

    // Round 1 checks what the insert stored; round 2 changes the values, updates and runs the same
    // checks again.
    for (int round : {1, 2}) {
        SCOPED_TRACE(round);
        if (round == 2) {
            setAll(c, 2);
            // The flag goes from true to false, so both of its values pass through the column.
            c.SetHalfStaminaDrain(false);
            c.Update();
            EXPECT_EQ(c.CharacterID(), key);
        }
        // A second row here would mean that the update had inserted instead.
        EXPECT_EQ(rowCount(), 1);
        // The flag is stored as 1 or 0, although the statements spell it out as a word.
        EXPECT_EQ(column("HalfStaminaDrain", key).toInt(), round == 1 ? 1 : 0);
        for (std::size_t i = 0; i < numericFields().size(); ++i) {
            const auto& f = numericFields()[i];
            // Two swapped columns show up at once: Strength (index 4) must hold 106 and Dexterity
            // (index 5) 107 after the insert.
            EXPECT_EQ(column(f.column, key).toInt(), distinctValue(i, round)) << f.column;
        }
        // A separate object, so the values can only have come from the row and not from what was
        // set before the save.
        clsCharacter reloaded;
        reloaded.Fetch(key);
        EXPECT_EQ(reloaded.HalfStaminaDrain(), round == 1);
        EXPECT_EQ(reloaded.Name(), QStringLiteral("Ann"));
        for (std::size_t i = 0; i < numericFields().size(); ++i) {
            const auto& f = numericFields()[i];
            EXPECT_EQ(f.get(reloaded), distinctValue(i, round)) << f.column;
        }
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(CharacterRecord, NamesWithApostrophesAndOuterBlanks)
{
    // The two names differ because the column keeps outer blanks while loading trims them.
    struct Case {
        QString written;
        QString reloaded;
    };
    // The first name already contains doubled apostrophes; they must come back as they are,
    // neither halved nor doubled once more.
    const Case cases[] = {
        {QStringLiteral("O'Brien's ''Axe'"), QStringLiteral("O'Brien's ''Axe'")},
        {QStringLiteral("  Ann  "), QStringLiteral("Ann")},
        {QStringLiteral(" D'Arcy"), QStringLiteral("D'Arcy")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.written.toStdString());
        // Resets the key to 0, so each case inserts a row of its own; that gives the three rows
        // counted at the end.
        c.AddNew();
        c.SetName(k.written);
        c.Update(); // insert
        const std::int32_t key = c.CharacterID();
        ASSERT_GT(key, 0);
        EXPECT_EQ(column("Name", key).toString(), k.written);
        // The name was set with its blanks, so the trimmed form shows that the save reloaded the
        // record.
        EXPECT_EQ(c.Name(), k.reloaded);

        // The longer name again has an apostrophe and a trailing blank, this time for the update
        // statement.
        c.SetName(k.written + QStringLiteral("'x "));
        c.SetLevel(12);
        c.Update(); // update of the same row
        EXPECT_EQ(c.CharacterID(), key);
        EXPECT_EQ(column("Name", key).toString(), k.written + QStringLiteral("'x "));
        // Trimming touches the ends only: '  Ann  ' becomes '  Ann  'x ' in the column and 'Ann
        // 'x' in the record, with its inner blanks kept.
        EXPECT_EQ(c.Name(), (k.written + QStringLiteral("'x")).trimmed());
        EXPECT_EQ(c.Level(), 12);
    }
    EXPECT_EQ(rowCount(), 3);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(CharacterRecord, NullAndTextColumnsLoadAsEmpty)
{
    // Row 5 sets nothing but its key; row 6 puts text into two number columns.
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID) VALUES (5);"
                           "INSERT INTO tblCharacters (CharacterID, Name, Level, MaxLife) "
                           "VALUES (6, 'Cy', 'abc', 'many');"));
    // Fills the record with other values first, so that a 0 afterwards proves the load wrote the
    // field.
    setAll(c, 3);
    c.SetName(QStringLiteral("Old"));
    c.SetHalfStaminaDrain(true);
    c.Fetch(5);
    EXPECT_EQ(c.CharacterID(), 5);
    EXPECT_EQ(c.Name(), QString());
    EXPECT_FALSE(c.HalfStaminaDrain());
    // An unset column gives 0, not the default: Level is 0 here, where AddNew would give 1.
    for (const auto& f : numericFields())
        EXPECT_EQ(f.get(c), 0) << f.column;

    c.Fetch(6);
    EXPECT_EQ(c.Name(), QStringLiteral("Cy"));
    // Text that is no number is taken as 0 without a message, unlike a number that is too large,
    // which stops the load.
    EXPECT_EQ(c.Level(), 0);
    EXPECT_EQ(c.MaxLife(), 0);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// A value outside its field's range stops the load at that column: the
// fields before it are the new row's, the ones after it keep the old values.
TEST_F(CharacterRecord, OutOfRangeColumnStopsTheLoad)
{
    struct Case {
        const char* column;
        qint64 value;
        // Whether the value is beyond the range of the field, so that the load breaks off there.
        bool stops;
    };
    // A 16-bit field holds -32768 to 32767, so 40000 and -32769 stop at ArmorType while 32767 just
    // fits. MaxLife is 32-bit and accepts 40000, but 3000000000 exceeds its limit of 2147483647.
    const Case cases[] = {
        {"ArmorType", 40000, true},
        {"ArmorType", -32769, true},
        {"ArmorType", 32767, false},
        {"MaxLife", 40000, false},
        {"MaxLife", 3000000000LL, true},
        {"AR", -3000000000LL, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.column) + " " + std::to_string(k.value));
        test::Boxes().clear();
        // Each case starts from one new row with key 9 whose numbers are unset, so a loaded field
        // reads 0.
        db.exec(QStringLiteral("DELETE FROM tblCharacters;"
                               "INSERT INTO tblCharacters (CharacterID, Name, HalfStaminaDrain) VALUES (9, 'New', 1);"));
        db.exec(QStringLiteral("UPDATE tblCharacters SET %1=%2;").arg(QLatin1String(k.column)).arg(k.value));
        // AddNew leaves HalfStaminaDrain false while the row stores 1, so the flag tells how far
        // the load came: a stop at MaxLife (index 8) lies before it, one at AR (14) or ArmorType
        // (34) after it.
        c.AddNew();
        c.SetName(QStringLiteral("Old"));
        // Gives the old values 402 to 446, which cannot be confused with a loaded 0.
        setAll(c, 4);
        c.Fetch(9);

        // Key and name are loaded ahead of the numbers, so they are the new row's even when a
        // number fails.
        EXPECT_EQ(c.CharacterID(), 9);
        EXPECT_EQ(c.Name(), QStringLiteral("New"));
        // HalfStaminaDrain is read just before AR.
        EXPECT_EQ(c.HalfStaminaDrain(), !k.stops || position(k.column) >= position("AR"));
        // Turns true at the failing field and stays so. With 40000 in ArmorType, the fields before
        // index 34 read 0, while ArmorType itself keeps 436 and the later ones keep their old
        // values too.
        bool past = false;
        for (std::size_t i = 0; i < numericFields().size(); ++i) {
            const auto& f = numericFields()[i];
            const bool failing = QLatin1String(f.column) == QLatin1String(k.column);
            // A value that fits is loaded as stored, and the remaining fields must follow it as
            // usual.
            if (failing && !k.stops) {
                EXPECT_EQ(f.get(c), k.value) << f.column;
                continue;
            }
            past = past || (failing && k.stops);
            EXPECT_EQ(f.get(c), past ? distinctValue(i, 4) : 0) << f.column;
        }
        if (k.stops) {
            // One message for the whole load: it ends at the first failing column instead of
            // reporting further ones.
            ASSERT_EQ(test::Boxes().shown.size(), 1u);
            EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("clsCharacter.Fetch"));
            // The prompt consists of the error number, a colon, a line break and the text.
            EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("6:\r\nOverflow"));
        } else {
            EXPECT_TRUE(test::Boxes().shown.empty());
        }
    }
}

TEST_F(CharacterRecord, UpdateOfARowDeletedMeanwhileInsertsAndTakesTheNewKey)
{
    c.SetName(QStringLiteral("Dora"));
    c.Update();
    const std::int32_t first = c.CharacterID();
    ASSERT_GT(first, 0);
    // Removes the row behind the record's back; the record still holds the old key.
    db.exec(QStringLiteral("DELETE FROM tblCharacters;"));
    c.SetLevel(30);
    // No row has that key any more, so a plain update would change nothing and the character would
    // be lost; the save inserts instead.
    c.Update();
    EXPECT_GT(c.CharacterID(), 0);
    // The table was empty, and a plain SQLite row number would begin at 1 again there. The
    // expectation needs keys that are not handed out twice.
    EXPECT_NE(c.CharacterID(), first);
    EXPECT_EQ(c.Level(), 30);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(column("Level", c.CharacterID()).toInt(), 30);
}

TEST_F(CharacterRecord, SavingUnderAStoredNameReloadsTheFirstRowOfThatName)
{
    // The earlier Bob, with the lower key and another level, so the two rows can be told apart.
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (2, 'Bob', 5);"));
    c.SetName(QStringLiteral("Bob"));
    c.SetLevel(9);
    c.Update();
    // The key decides between insert and update, not the name: the record had key 0, so a second
    // Bob is added.
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblCharacters WHERE Level=9;")).toInt(), 1);
    // After the insert the record stands on the earlier Bob, key 2 with level 5, and not on the
    // row with level 9 just written. Code that goes on with the record after such a save works on
    // that first row.
    EXPECT_EQ(c.CharacterID(), 2);
    EXPECT_EQ(c.Level(), 5);
}

TEST_F(CharacterRecord, DeleteRemovesTheRowAndBlanksTheRecord)
{
    // The second row shows that the delete is limited to the record's own key.
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (4, 'Eve', 5),"
                           " (8, 'Fay', 6);"));
    c.Fetch(4);
    c.Delete();
    expectBlank();
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(column("Name", 4).isNull());

    // A blank record deletes nothing.
    c.SetLevel(50);
    // The level set just before must vanish too: Delete resets the record even when there is no
    // row to remove.
    c.Delete();
    expectBlank();
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// A data file that cannot be written: the statement fails once, the reload
// is skipped and the record keeps its key and values.
TEST_F(CharacterRecord, UpdateOnAReadOnlyFileKeepsTheRecord)
{
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (3, 'Ivy', 5);"));
    // Reconnects after the row is in place, because nothing can be inserted through a read-only
    // connection.
    test::ConnectTo(QStringLiteral("file:") + db.path() + QStringLiteral("?mode=ro"));
    struct Case {
        std::int32_t key; // 0: a new character (insert), 3: the stored one (update)
    };
    for (const Case k : {Case{3}, Case{0}}) {
        SCOPED_TRACE(k.key);
        test::Boxes().clear();
        // Key 0 matches no row, so the fetch blanks the record and the save below takes the insert
        // path.
        c.Fetch(k.key);
        c.SetName(QStringLiteral("Ivy's"));
        c.SetLevel(44);
        c.Update();
        // Exactly one message: a reload after the failed statement would have replaced the values
        // set above.
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("clsCharacter.Update"));
        EXPECT_TRUE(test::Boxes().shown[0].prompt.contains(QStringLiteral("readonly"))) << test::Boxes().shown[0].prompt.toStdString();
        EXPECT_EQ(c.CharacterID(), k.key);
        EXPECT_EQ(c.Name(), QStringLiteral("Ivy's"));
        EXPECT_EQ(c.Level(), 44);
    }
    // Neither attempt reached the file: one row, still at level 5.
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(column("Level", 3).toInt(), 5);
}

// A number column holding a fraction loads through the field's conversion,
// halves to the even neighbour.
TEST_F(CharacterRecord, FractionsInNumberColumnsRoundHalfToEven)
{
    // The numbers are kept as SQL text so that the fraction reaches the column unrounded. Halves
    // go to the even side: 13.5 gives 14, 12.5 gives 12 and -2.5 gives -2, while 12.7 rounds to 13
    // as usual.
    const struct {
        const char* column;
        const char* stored;
        int loaded;
    } cases[] = {
        {"Level", "13.5", 14}, {"Strength", "12.5", 12}, {"Dexterity", "12.7", 13}, {"Energy", "-2.5", -2},
        {"MaxLife", "99.9", 100}, {"AR", "2.5", 2}, {"DR", "3.5", 4},
    };
    // Each part begins with a comma because the list is appended to the name assignment in the
    // statement below.
    QString sets;
    for (const auto& k : cases)
        sets += QStringLiteral(", [%1]=%2").arg(QLatin1String(k.column), QLatin1String(k.stored));
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name) VALUES (5, 'Eve');"
                           "UPDATE tblCharacters SET [Name]='Eve'%1 WHERE CharacterID=5;")
                .arg(sets));
    c.Fetch(5);
    ASSERT_EQ(c.CharacterID(), 5);
    for (const auto& k : cases)
        EXPECT_EQ(numericFields()[position(k.column)].get(c), k.loaded) << k.column << " " << k.stored;
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// Names in any script, characters beyond 16 bits and apostrophes included, are
// stored and reloaded exactly.
TEST_F(CharacterRecord, NamesInAnyScriptAreStoredAndReloadedExactly)
{
    // U+1F600 takes two UTF-16 units in a QString, so handling it unit by unit would damage it.
    // The last name mixes such characters with apostrophes, which need doubling in SQL.
    const QString names[] = {
        QStringLiteral("Bob\U0001F600"),
        QStringLiteral("\u65E5\u672C\u8A9E"),
        QStringLiteral("O'Neil's \U0001F600'\U0001D11E''"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        c.AddNew();
        c.SetName(name);
        c.Update(); // insert
        const std::int32_t key = c.CharacterID();
        ASSERT_GT(key, 0);
        EXPECT_EQ(c.Name(), name);
        EXPECT_EQ(column("Name", key).toString(), name);

        // U+1F601 differs from U+1F600 only in its second UTF-16 unit, so a loss in that half
        // would show.
        c.SetName(name + QStringLiteral("\U0001F601"));
        c.Update(); // update
        EXPECT_EQ(c.CharacterID(), key);
        // Loads by key once more, so the name compared comes from the row itself.
        c.Fetch(key);
        EXPECT_EQ(c.Name(), name + QStringLiteral("\U0001F601"));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// Another program holding the file's write lock: the save gives up with an
// error, writes nothing and keeps the record; once the lock is gone it succeeds.
TEST_F(CharacterRecord, SaveMeetingAnotherProgramsLockFailsThenSucceeds)
{
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (3, 'Ivy', 5);"));
    const struct {
        std::int32_t key; // 3: the stored character (update), 0: a new one (insert)
        const char* name;
    } cases[] = {{3, "Ivy"}, {0, "Ned"}};
    for (const auto& [key, name] : cases) {
        SCOPED_TRACE(key);
        // With key 0 this gives a blank record, so the second case runs through the insert.
        c.Fetch(key);
        c.SetName(QString::fromLatin1(name));
        c.SetLevel(44);

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(db.path().toUtf8().constData(), &other), SQLITE_OK);
        // Opened outside the record's connection. An exclusive transaction keeps other connections
        // from reading as well as from writing, so even the lookup ahead of the write is blocked.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
        test::Boxes().clear();
        c.Update(); // returns: the wait for the lock is bounded
        // The check meets the lock first, and the save stops there.
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        // The title names the step that failed: the existence check runs before the insert or
        // update.
        EXPECT_EQ(test::Boxes().shown.back().title, QStringLiteral("clsCharacter.Exists"));
        EXPECT_TRUE(test::Boxes().shown.back().prompt.contains(QStringLiteral("locked")))
            << test::Boxes().shown.back().prompt.toStdString();
        EXPECT_EQ(c.CharacterID(), key);
        EXPECT_EQ(c.Level(), 44);
        // The lock has to go before the row is inspected, since those reads would be blocked too.
        sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(rowCount(), 1);
        EXPECT_EQ(column("Level", 3).toInt(), 5);

        test::Boxes().clear();
        // The same record is saved again without being filled in anew, which works because the
        // failed attempt left it untouched.
        c.Update();
        EXPECT_TRUE(test::Boxes().shown.empty());
        ASSERT_GT(c.CharacterID(), 0);
        EXPECT_EQ(column("Level", c.CharacterID()).toInt(), 44);
        // Back to Ivy alone at level 5, the state that the checks on row count and level expect in
        // the next case.
        db.exec(QStringLiteral("UPDATE tblCharacters SET Level=5 WHERE CharacterID=3;"
                               "DELETE FROM tblCharacters WHERE CharacterID<>3;"));
    }
}

// Another program holds the file a little longer than a statement waits for
// it, then lets go while the save is still under way: the save fails once,
// where it met the lock, and writes nothing, not even after the lock is gone.
TEST_F(CharacterRecord, SaveOutlastedByAnotherProgramsLockWritesNothing)
{
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (3, 'Ivy', 5);"));
    // A read waits two seconds for a lock, a write (in the driver) twice that.
    const struct {
        const char* lock;
        // Each hold outlasts the matching wait by a second: 3 against 2 for reading, 5 against 4
        // for writing. A shorter hold would let the save succeed.
        const char* seconds;
        const char* failsIn;
    } cases[] = {
        {"BEGIN EXCLUSIVE;", "3", "clsCharacter.Exists"}, // no reading either
        {"BEGIN IMMEDIATE;", "5", "clsCharacter.Update"}, // reading goes on, writing waits
    };
    for (const auto& [lock, seconds, failsIn] : cases) {
        SCOPED_TRACE(lock);
        // Loaded before the lock is taken, since the exclusive lock would block this read as well.
        c.Fetch(3);
        c.SetLevel(44);
        test::Boxes().clear();
        test::OtherProgram other(db.path(), QStringLiteral("%1\nREADY\n.shell sleep %2\nCOMMIT;\n")
                                                .arg(QLatin1String(lock), QLatin1String(seconds)));
        // The save must not start until the other program holds the lock; otherwise it could slip
        // in first.
        ASSERT_TRUE(other.waitReady());
        c.Update();
        // Waits for the other program to end, so the checks below run with the lock gone and would
        // notice a write that came late.
        EXPECT_TRUE(other.finish()) << other.errors().toStdString();
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].title, QString::fromLatin1(failsIn));
        EXPECT_TRUE(test::Boxes().shown[0].prompt.contains(QStringLiteral("locked")))
            << test::Boxes().shown[0].prompt.toStdString();
        EXPECT_EQ(c.CharacterID(), 3);
        EXPECT_EQ(c.Level(), 44);
        EXPECT_EQ(rowCount(), 1);
        EXPECT_EQ(column("Level", 3).toInt(), 5);
    }
}

} // namespace
