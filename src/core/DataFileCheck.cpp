/*
 * Decides whether an open database can serve the program, in two passes over one recordset:
 * SQLite's own page check, then a SELECT without rows for each entry in a static list of tables
 * and columns. CheckDataFile drives both and returns quietly when they succeed. A VbError from
 * either pass leaves as DamagedDataFileError, built by damaged(), unless it reports a lock, in
 * which case it leaves unchanged. The probes know only what the list names, so a query elsewhere
 * that needs a new column needs it added here too.
 */
#include "core/DataFileCheck.h"

#include "core/RecordsetGuard.h"
#include "platform/VbError.h"

#include <QStringList>

#include <initializer_list>

namespace modVorkul2XP {

namespace {

// One probe: a table and the columns its SELECT names. Both go into the SQL text unquoted, so they
// must be plain identifiers, and the column list must not be empty or the statement would not
// parse.
struct Table {
    const char* name;
    QStringList columns;
};

// One list serves tblNormal, tblNightmare and tblHell, so a column added here must exist in all
// three tables or the check fails on the first that lacks it.
const QStringList& monsterColumns()
{
    static const QStringList columns = {
        QStringLiteral("MonsterID"),    QStringLiteral("Name"),         QStringLiteral("PopulateID"),
        QStringLiteral("Run"),          QStringLiteral("Walk"),         QStringLiteral("Leech"),
        QStringLiteral("Level"),        QStringLiteral("MeleeRange"),   QStringLiteral("MinGroup"),
        QStringLiteral("MaxGroup"),     QStringLiteral("DamageRes"),    QStringLiteral("MagicRes"),
        QStringLiteral("FireRes"),      QStringLiteral("LightningRes"), QStringLiteral("ColdRes"),
        QStringLiteral("PoisonRes"),    QStringLiteral("Regeneration"), QStringLiteral("LesserUndead"),
        QStringLiteral("GreaterUndead"), QStringLiteral("Demon"),       QStringLiteral("MinHP"),
        QStringLiteral("MaxHP"),        QStringLiteral("Defense"),      QStringLiteral("XP"),
        QStringLiteral("Block"),        QStringLiteral("A1MinDmg"),     QStringLiteral("A1MaxDmg"),
        QStringLiteral("A1AR"),         QStringLiteral("A2MinDmg"),     QStringLiteral("A2MaxDmg"),
        QStringLiteral("A2AR"),         QStringLiteral("A3MinDmg"),     QStringLiteral("A3MaxDmg"),
        QStringLiteral("A3AR"),         QStringLiteral("Act"),          QStringLiteral("Special"),
    };
    return columns;
}

// Every table the program reads, with the columns it reads from it.
const std::initializer_list<Table>& tablesRead()
{
    // The array behind a static initializer_list lives as long as the list itself, which is what
    // lets the function return a reference. A list filled from a local one would be left pointing
    // at a dead array.
    static const std::initializer_list<Table> tables = {
        {"tblCharacters",
         {QStringLiteral("CharacterID"), QStringLiteral("Name"), QStringLiteral("Game"), QStringLiteral("Difficulty"),
          QStringLiteral("Class"), QStringLiteral("Level"), QStringLiteral("Strength"), QStringLiteral("Dexterity"),
          QStringLiteral("Vitality"), QStringLiteral("Energy"), QStringLiteral("MaxLife"), QStringLiteral("LifeRegen"),
          QStringLiteral("MaxMana"), QStringLiteral("ManaRegen"), QStringLiteral("MaxStamina"),
          QStringLiteral("StaminaRegen"), QStringLiteral("HalfStaminaDrain"), QStringLiteral("AR"),
          QStringLiteral("DR"), QStringLiteral("wMin"), QStringLiteral("wMax"), QStringLiteral("mMin"),
          QStringLiteral("mMax"), QStringLiteral("fMin"), QStringLiteral("fMax"), QStringLiteral("lMin"),
          QStringLiteral("lMax"), QStringLiteral("cMin"), QStringLiteral("cMax"), QStringLiteral("pMin"),
          QStringLiteral("pMax"), QStringLiteral("aMin"), QStringLiteral("aMax"), QStringLiteral("EnhancedPercent"),
          QStringLiteral("AttackType"), QStringLiteral("AttackType2"), QStringLiteral("Weapon"),
          QStringLiteral("ArmorType"), QStringLiteral("ShieldBlock"), QStringLiteral("CastingSpeed"),
          QStringLiteral("IASWeapon"), QStringLiteral("IASFanaticism"), QStringLiteral("IASItems"),
          QStringLiteral("XPDifficulty"), QStringLiteral("XPActs"), QStringLiteral("XPExperience"),
          QStringLiteral("XPExperiencePercent"), QStringLiteral("XPMonsters")}},
        {"tblNormal", monsterColumns()},
        {"tblNightmare", monsterColumns()},
        {"tblHell", monsterColumns()},
        {"tblZones", {QStringLiteral("ZoneID"), QStringLiteral("Name"), QStringLiteral("Expansion")}},
        {"tblZoneDetail", {QStringLiteral("ZoneID"), QStringLiteral("MonsterID")}},
        {"tblWeapons", {QStringLiteral("Name"), QStringLiteral("Speed"), QStringLiteral("ClassID")}},
        {"tblWeaponClasses",
         {QStringLiteral("WeaponClassID"), QStringLiteral("Name"), QStringLiteral("Amazon"),
          QStringLiteral("Assassin"), QStringLiteral("Barbarian"), QStringLiteral("Druid"),
          QStringLiteral("Necromancer"), QStringLiteral("Paladin"), QStringLiteral("Sorceress"),
          QStringLiteral("Werebear"), QStringLiteral("Werewolf")}},
    };
    return tables;
}

// Another program writing the file at this moment: the file is fine, and the
// database layer's own message says what is wrong.
bool heldByAnotherProgram(const VbError& error)
{
    constexpr std::int32_t busy = 5;   // the engine's "database is locked"
    constexpr std::int32_t locked = 6; // the engine's "database table is locked"
    // The text test catches a lock that arrives under a number other than 5 or 6; letter case does
    // not matter.
    return error.number() == busy || error.number() == locked
        || error.description().contains(QStringLiteral("locked"), Qt::CaseInsensitive);
}

// Never returns, so callers need no code after it. The detail, either the page check's verdict or
// the database error's text, closes the message in parentheses.
[[noreturn]] void damaged(const QString& dataFile, const QString& detail)
{
    const QString crlf = QStringLiteral("\r\n");
    throw VbError(DamagedDataFileError,
                  QStringLiteral("The calculator's data file") + crlf + dataFile + crlf
                      + QStringLiteral("is damaged or is not the Vorkul 2 Calculator's database, so the "
                                       "calculator cannot start. The file has been left as it was.")
                      + crlf + QStringLiteral("Put back a good copy of vorkul2.dat (your backup, or the one "
                                              "that came with the calculator) and start the calculator again.")
                      + crlf + QStringLiteral("(") + detail + QStringLiteral(")"));
}

} // namespace

void CheckDataFile(Connection& connection, const QString& dataFile)
{
    RecordsetGuard rs;
    try {
        // The engine's own walk over every page: it finds a truncated or
        // overwritten file that the table probes below would not touch.
        rs->Open(QStringLiteral("PRAGMA quick_check;"), connection);
        // SQLite answers with the single row "ok" when it finds nothing, otherwise with rows
        // describing problems, of which the first is reported. No row at all gives an empty
        // verdict, which also counts as damage.
        const QString verdict = rs->Eof() ? QString() : rs->Fields(QStringLiteral("quick_check")).toString();
        if (verdict != QLatin1String("ok"))
            damaged(dataFile, verdict);
        // The same recordset serves every statement, so each result is closed before the next one
        // is opened.
        rs->Close();
        // A probe without rows: only the tables' definitions are read.
        for (const Table& table : tablesRead()) {
            // For tblZoneDetail this sends "SELECT ZoneID, MonsterID FROM tblZoneDetail WHERE
            // 0=1;". SQLite resolves the names while preparing the statement, so a missing table
            // or column fails although no row is asked for.
            rs->Open(QStringLiteral("SELECT ") + table.columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                         + QLatin1String(table.name) + QStringLiteral(" WHERE 0=1;"),
                     connection);
            rs->Close();
        }
    } catch (const VbError& error) {
        // The error damaged() throws for a bad verdict starts inside this try block and lands here
        // as well. Without the number test it would be wrapped again, with the whole message
        // repeated as its own detail.
        if (error.number() == DamagedDataFileError || heldByAnotherProgram(error))
            throw;
        // What remains, such as a missing table or a file that is no database, is reported as
        // damage with the engine's text as the detail.
        damaged(dataFile, error.description());
    }
}

} // namespace modVorkul2XP
