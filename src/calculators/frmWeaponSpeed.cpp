/*
 * Works out the frames per attack for the chosen class, weapon, attack type and speed bonuses, and
 * writes a page of the item bonuses at which that figure changes. A new class refills the attack
 * list through Combo1_Click, and the number behind the chosen attack tells BaseFramesFromCode
 * whether a fixed frame count or the class's database column applies. Both computations run
 * LookupSQL, settle the base frames and, for a wereform, run WereformSQL on the same recordset, so
 * the first result must be read and closed before the second opens. The controls hold the state
 * between calls.
 */
#include "calculators/frmWeaponSpeed.h"

#include "calculators/CalculatorSupport.h"
#include "core/FormWidgets.h"
#include "core/ListingFile.h"
#include "core/Numeric.h"
#include "core/RecordsetGuard.h"
#include "core/modVorkul2XP.h"
#include "mechanics/CombatFormulas.h"
#include "platform/ComboBox.h"
#include "platform/MessageBox.h"
#include "records/clsCharacter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <charconv>

using namespace modVorkul2XP;
using namespace CalculatorSupport;

namespace {

const QString kIASRule = QStringLiteral("30000999000");

// Both position and text matter. Form_Load selects the entry at the character's ClassID,
// Combo1_Click compares the text, and LookupSQL uses it as a column name of tblWeaponClasses, so a
// reordered or reworded entry picks another class or breaks the query.
const char* const kClasses[] = {"Amazon", "Assassin", "Barbarian", "Druid", "Necromancer", "Paladin", "Sorceress"};

// A number on the page: plain decimal, as short as the float allows (11.5, -10, 0).
QString Plain(float value)
{
    // Without a precision, to_chars gives the fewest digits that read back as the same float. It
    // writes no terminating zero, so the length comes from result.ptr: 11.5 gives four characters.
    // The buffer is long enough for every float in fixed notation, so the error code needs no
    // test.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// DoCutoffPoints ends with this message when the weapon has no row or no positive base frames;
// DoWeaponSpeed shows -1 in the same cases.
void IncompleteDataset()
{
    MsgBox(QStringLiteral("Insufficient data to perform this operation."), MsgBoxStyle::OKOnly,
           QStringLiteral("Incomplete Dataset"));
}

// The text stops right after the equals sign. LookupSQL and WereformSQL put their columns in front
// and must add the weapon's name, through SqlText, and the semicolon behind. Sharing it makes both
// statements look up the weapon in the same way.
const QString kJoin = QStringLiteral(
    " FROM tblWeapons INNER JOIN tblWeaponClasses ON tblWeapons.ClassID = tblWeaponClasses.WeaponClassID"
    " WHERE tblWeapons.Name=");

} // namespace

frmWeaponSpeed::frmWeaponSpeed()
    : Form(QStringLiteral("frmWeaponSpeed"), QStringLiteral("Weapon Speed"), 1200)
{
    buildControls();
}

void frmWeaponSpeed::buildControls()
{
    auto* fraStatistics = forms::Group(this, QStringLiteral("fraStatistics"), QStringLiteral("Statistics:"));
    GroupRows rows(fraStatistics);

    const auto caption = [&](int index, const QString& text, const QString& tip) {
        QLabel* label = forms::Caption(fraStatistics, QStringLiteral("Label1(%1)").arg(index), text, tip);
        Label1[index] = label;
        return label;
    };
    const auto list = [&](int index, int labelIndex, const QString& text, const QString& tip) {
        Combo1[index] = new ComboBox(fraStatistics);
        Combo1[index]->setObjectName(QStringLiteral("Combo1(%1)").arg(index));
        Combo1[index]->setToolTip(tip);
        rows.list(caption(labelIndex, text, tip), Combo1[index]);
    };
    // The index is the slot in Text1, not the place on the form: slot 2 is the weapon's bonus, 0
    // the one from skills and 1 the one from other items. Form_Load, both computations and the tab
    // order rely on these slots.
    const auto ias = [&](int index, int labelIndex, const QString& text, int unitIndex, const QString& tip) {
        Text1[index] = NumberBox(fraStatistics, QStringLiteral("Text1(%1)").arg(index), QString(), kIASRule, tip, 48);
        QLabel* label = caption(labelIndex, text, tip);
        rows.row(label, Text1[index], caption(unitIndex, QStringLiteral("%"), tip));
    };

    // In focus order, top to bottom.
    list(0, 0, QStringLiteral("Class:"), QStringLiteral("Choose your character's class."));
    list(1, 1, QStringLiteral("Weapon:"), QStringLiteral("Choose your character's weapon."));
    Combo1[1]->setMinimumContentsLength(22);
    ias(2, 10, QStringLiteral("IAS (Weapon):"), 11, QStringLiteral("Enter the IAS percent from your weapon."));
    ias(0, 2, QStringLiteral("IAS (Fanaticism):"), 3, QStringLiteral("Enter the IAS percent from skills."));
    ias(1, 8, QStringLiteral("IAS (Items):"), 7,
        QStringLiteral("Enter the IAS percent from items other than your weapon."));
    list(2, 9, QStringLiteral("Attack Type:"), QStringLiteral("Choose your attack type."));

    Label1[5] = ResultBox(fraStatistics, QStringLiteral("Label1(5)"), 48);
    QLabel* label = caption(4, QStringLiteral("Attack Speed:"), QString());
    rows.row(label, Label1[5], caption(6, QStringLiteral("frames"), QString()));

    QGroupBox* fraCommands = CommandsGroup(this,
                                           {{QStringLiteral("Command1(0)"), QStringLiteral("&Compute"), QString()},
                                            {QStringLiteral("Command1(1)"), QStringLiteral("C&utoffs"), QString()}},
                                           Command1);
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

    StackGroups(this, {fraStatistics, fraCommands});

    // Every selection, also one made by code, is the list's click.
    for (int i = 0; i < 3; ++i)
        connect(Combo1[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });

    SetTabOrder({Combo1[0], Combo1[1], Text1[2], Text1[0], Text1[1], Combo1[2], Command1[0], Command1[1]});
}

// ---------------------------------------------------------------- load

void frmWeaponSpeed::Form_Load()
{
    RecordsetGuard rs;
    Trap(QStringLiteral("frmWeaponSpeed.Form.Load"), [&] {
        PlaceAt(150, 150);

        for (const char* name : kClasses)
            Combo1[0]->AddItem(QString::fromLatin1(name));
        // The constructor has already connected the lists, so a change of index here runs
        // Combo1_Click, which fills the attack list for the class.
        Combo1[0]->SetListIndex(0);

        OpenRead(*rs, QStringLiteral("SELECT Name, Speed FROM tblWeapons ORDER BY Name ASC;"));
        while (!rs->Eof()) {
            Combo1[1]->AddItem(NullToString(rs->Fields(QStringLiteral("Name"))));
            rs->MoveNext();
        }
        rs->Close();
        // An empty tblWeapons leaves nothing to select, so the index is set only when the list has
        // an entry.
        if (Combo1[1]->ListCount() > 0)
            Combo1[1]->SetListIndex(0);

        const clsCharacter& character = TheCharacter();
        Prefill({{Text1[2], character.IASWeapon()},
                 {Text1[0], character.IASFanaticism()},
                 {Text1[1], character.IASItems()}});
        Combo1[0]->SetListIndex(character.ClassID());
        // WeaponID is used as a position in the list, which has the name order of the query above.
        // Another ORDER BY would make the same number select another weapon.
        Combo1[1]->SetListIndex(character.WeaponID());
    });
}

// ---------------------------------------------------------------- events

void frmWeaponSpeed::Combo1_Click(int index)
{
    Trap(QStringLiteral("frmWeaponSpeed.Combo1.Click"), [&] {
        // All three lists are connected to this handler, but only the class list has work to do.
        // The refill below changes the selection of Combo1[2] and so comes back in with index 2,
        // which ends at this test.
        if (index != 0)
            return;
        ComboBox* attacks = Combo1[2];
        attacks->Clear();
        // The second argument is the item data that BaseFramesFromCode reads later. Normal is
        // added for every class and comes first, so the SetListIndex(0) at the end selects it.
        attacks->AddItem(QStringLiteral("Normal"), 0);
        const QString cls = Combo1[0]->currentText();
        if (cls == QLatin1String("Assassin")) {
            attacks->AddItem(QStringLiteral("1 Claw Attack"), 13);
            // A code above 200 carries half frames: (223 - 200) / 2 = 11.5, which a plain whole
            // code could not express.
            attacks->AddItem(QStringLiteral("2 Claw Attack"), 223);
            attacks->AddItem(QStringLiteral("Claw of Thunder"), 18);
        } else if (cls == QLatin1String("Druid")) {
            // The two wereform texts are more than captions. Both computations compare them, and
            // WereformSQL uses them as column names, so they must match the columns of
            // tblWeaponClasses.
            attacks->AddItem(QStringLiteral("Werebear"), 11);
            attacks->AddItem(QStringLiteral("Werewolf"), 12);
        } else if (cls == QLatin1String("Paladin")) {
            attacks->AddItem(QStringLiteral("Smite"), 11);
            attacks->AddItem(QStringLiteral("Zeal"), 6);
        }
        attacks->SetListIndex(0);
    });
}

void frmWeaponSpeed::Command1_Click(int index)
{
    Trap(QStringLiteral("frmWeaponSpeed.Command1.Click"), [&] {
        if (index == 0)
            DoWeaponSpeed();
        else if (index == 1)
            DoCutoffPoints();
    });
}

// ---------------------------------------------------------------- statements

QString frmWeaponSpeed::LookupSQL() const
{
    // The column is named by the class list's own fixed text.
    return QStringLiteral("SELECT tblWeapons.Speed AS BaseSpeed, tblWeaponClasses.Name, tblWeaponClasses.")
           + Combo1[0]->currentText() + QStringLiteral(" AS BaseFPS") + kJoin + SqlText(Combo1[1]->currentText())
           + QStringLiteral(";");
}

QString frmWeaponSpeed::WereformSQL(const QString& form) const
{
    // The form becomes a column name, and both callers pass only Werebear or Werewolf. The alias
    // BaseFPS is the same as in LookupSQL, so callers read either result under one field name.
    return QStringLiteral("SELECT tblWeaponClasses.") + form + QStringLiteral(" AS BaseFPS") + kJoin
           + SqlText(Combo1[1]->currentText()) + QStringLiteral(";");
}

float frmWeaponSpeed::BaseFramesFromCode() const
{
    const std::int16_t code = NullToInteger(Combo1[2]->ItemData(Combo1[2]->ListIndex()));
    // Dividing as double keeps the half frame. Codes up to 200 are returned unchanged, so 13 means
    // 13 frames, while 0 is no frame count but tells the caller to read BaseFPS.
    if (code > 200)
        return vb::CSng((double(code) - 200) / 2);
    return code;
}

// ---------------------------------------------------------------- computations

void frmWeaponSpeed::DoWeaponSpeed()
{
    RecordsetGuard rs;
    Trap(QStringLiteral("frmWeaponSpeed.DoWeaponSpeed"), [&] {
        OpenRead(*rs, LookupSQL());
        // This exit leaves the recordset open and to the guard, which is declared outside the
        // lambda.
        if (rs->Eof()) {
            Show(Label1[5], QStringLiteral("-1"));
            return;
        }
        const float wsm = NullToSingle(rs->Fields(QStringLiteral("BaseSpeed")));
        const float iasWeapon = Read(Text1[2]);
        const float iasSkill = Read(Text1[0]);
        const float iasItems = Read(Text1[1]);
        float baseFrames = BaseFramesFromCode();
        // Only code 0 falls back to the class's column, and the field must be read before the
        // Close below. Smite has code 11, so its base is 11 whatever the column holds.
        if (baseFrames == 0)
            baseFrames = NullToSingle(rs->Fields(QStringLiteral("BaseFPS")));
        rs->Close();
        // A base of zero or less never reaches WeaponSpeed; the field shows -1 instead.
        if (baseFrames <= 0) {
            Show(Label1[5], QStringLiteral("-1"));
            return;
        }

        const QString attack = Combo1[2]->currentText();
        float frames;
        if (attack == QLatin1String("Werebear") || attack == QLatin1String("Werewolf")) {
            OpenRead(*rs, WereformSQL(attack));
            // No Eof test is made here: LookupSQL has just found a row through the same join and
            // weapon name. The value goes in as the last argument, which is 0 for the other
            // attacks.
            const float wereFrames = NullToSingle(rs->Fields(QStringLiteral("BaseFPS")));
            frames = WeaponSpeed(baseFrames, wsm, iasWeapon, iasSkill, iasItems, wereFrames);
            rs->Close();
        } else {
            frames = WeaponSpeed(baseFrames, wsm, iasWeapon, iasSkill, iasItems, 0);
            // Zeal takes one frame more than the formula gives, so a result of 7 is shown as 8.
            // DoCutoffPoints adds the same frame through its zeal variable, and the two must stay
            // in step.
            if (attack == QLatin1String("Zeal"))
                frames = vb::CSng(double(frames) + 1);
        }
        Show(Label1[5], Whole(frames));
    });
}

void frmWeaponSpeed::DoCutoffPoints()
{
    RecordsetGuard rs;
    Trap(QStringLiteral("frmWeaponSpeed.DoCutoffPoints"), [&] {
        OpenRead(*rs, LookupSQL());
        if (rs->Eof()) {
            IncompleteDataset();
            return;
        }
        const float wsm = NullToSingle(rs->Fields(QStringLiteral("BaseSpeed")));
        float baseFrames = BaseFramesFromCode();
        // Only the skill bonus is taken from the form. The boxes for the weapon and the items are
        // not read, because the loop below passes 0 for the first and its own counter for the
        // second.
        const float iasSkill = NullToSingle(Text1[0]->text());
        if (baseFrames == 0)
            baseFrames = NullToSingle(rs->Fields(QStringLiteral("BaseFPS")));
        rs->Close();
        if (baseFrames <= 0) {
            IncompleteDataset();
            return;
        }

        const QString attack = Combo1[2]->currentText();
        // Both stay 0 for other attacks. They are settled before the loop, so its 257 passes need
        // no further query or text comparison.
        float wereFrames = 0;
        double zeal = 0;
        if (attack == QLatin1String("Werebear") || attack == QLatin1String("Werewolf")) {
            OpenRead(*rs, WereformSQL(attack));
            wereFrames = NullToSingle(rs->Fields(QStringLiteral("BaseFPS")));
            rs->Close();
        } else if (attack == QLatin1String("Zeal")) {
            zeal = 1;
        }

        // The list texts go into the page as text, never as markup.
        ListingFile page;
        page.WriteLine(QStringLiteral(
            "<HTML><HEAD><TITLE>Weapon Speed Cutoff Points</TITLE></HEAD><BODY><H1>Weapon Speed Cutoff Points</H1>"));
        page.WriteLine(QStringLiteral("Class: ") + ListingFile::Escape(Combo1[0]->currentText()) + QStringLiteral("<BR>"));
        page.WriteLine(QStringLiteral("Weapon: ") + ListingFile::Escape(Combo1[1]->currentText()) + QStringLiteral("<BR>"));
        page.WriteLine(QStringLiteral("Attack Type: ") + ListingFile::Escape(attack) + QStringLiteral("<BR>"));
        // Plain keeps the fraction, so the base of 2 Claw Attack appears as 11.5.
        page.WriteLine(QStringLiteral("Base Frames: ") + Plain(baseFrames) + QStringLiteral("<BR>"));
        page.WriteLine(QStringLiteral("Weapon Speed: ") + Plain(wsm) + QStringLiteral("<BR>"));
        page.WriteLine(QStringLiteral("Wereform Speed: ") + Plain(wereFrames) + QStringLiteral("<BR>"));
        page.WriteLine(QStringLiteral("IAS from Skills: ") + Plain(iasSkill) + QStringLiteral("%<BR>"));
        page.WriteLine(QStringLiteral(
            "<TABLE BORDER=1 CELLPADDING=3 CELLSPACING=1 WIDTH=30%><TR><TH>% IAS</TH><TH>Frames</TH></TR>"));
        // Starting from 0 makes the first pass write a row for any count other than 0, so the
        // table opens with the frames at 0% IAS.
        float previous = 0;
        for (int i = 0; i <= 256; ++i) {
            const float frames = vb::CSng(double(WeaponSpeed(baseFrames, wsm, 0, iasSkill, float(i), wereFrames)) + zeal);
            // A row is written only when the count differs from the last one written. With counts
            // of 15, 15 and 14 for i = 0, 1 and 2, the table gets 15 at 0% and 14 at 2%, the
            // lowest bonus that reaches it.
            if (frames != previous) {
                page.WriteLine(QStringLiteral("<TR><TD>") + vb::Str(i) + QStringLiteral("%</TD><TD>")
                               + Whole(frames) + QStringLiteral("</TD></TR>"));
                previous = frames;
            }
        }
        page.WriteLine(QStringLiteral("</TABLE></BODY></HTML>"));
        // This must come last, after the closing tags, since nothing can be added to the page once
        // it is closed.
        page.CloseAndOpen();
    });
}
