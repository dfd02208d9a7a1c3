#include "calculators/frmCriticalHeal.h"

#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "mechanics/CombatFormulas.h"
#include "platform/DefaultButton.h"
#include "platform/MessageBox.h"
#include "records/clsCharacter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modVorkul2XP;

namespace {

const QString kAttributeRule = QStringLiteral("30010512025");

} // namespace

frmCriticalHeal::frmCriticalHeal()
    : Form(QStringLiteral("frmCriticalHeal"), QStringLiteral("Critical Heal"), 500)
{
    auto* fraStatistics = forms::Group(this, QStringLiteral("fraStatistics"), QStringLiteral("Statistics:"));
    auto* grid = new QGridLayout(fraStatistics);

    // The two inputs, rows 0 and 1.
    const QString inputCaptions[2] = {QStringLiteral("Vitality:"), QStringLiteral("Energy:")};
    const QString inputTips[2] = {QStringLiteral("Enter your character's vitality here."),
                                  QStringLiteral("Enter your character's energy here.")};
    for (int i = 0; i < 2; ++i) {
        auto* caption = forms::Caption(fraStatistics, QStringLiteral("Label1(%1)").arg(i), inputCaptions[i]);
        caption->setToolTip(inputTips[i]);
        Label1[i] = caption;
        Text1[i] = forms::InputBox(fraStatistics, QStringLiteral("Text1(%1)").arg(i), inputTips[i]);
        Text1[i]->setText(QStringLiteral("25"));
        Text1[i]->setFixedWidth(50);
        InstallInputRule(Text1[i], kAttributeRule);
        grid->addWidget(Label1[i], i, 0);
        grid->addWidget(Text1[i], i, 1, Qt::AlignRight);
    }

    // The two results, rows 2 and 3: caption, field, unit.
    const QString resultCaptions[2] = {QStringLiteral("Life:"), QStringLiteral("Mana:")};
    for (int r = 0; r < 2; ++r) {
        const int first = 2 + 3 * r;
        Label1[first] = forms::Caption(fraStatistics, QStringLiteral("Label1(%1)").arg(first), resultCaptions[r]);
        auto* field = forms::ResultField(fraStatistics, QStringLiteral("Label1(%1)").arg(first + 1));
        field->setFixedWidth(50);
        Label1[first + 1] = field;
        Label1[first + 2] = forms::Caption(fraStatistics, QStringLiteral("Label1(%1)").arg(first + 2),
                                           QStringLiteral("%"));
        grid->addWidget(Label1[first], 2 + r, 0);
        grid->addWidget(Label1[first + 1], 2 + r, 1, Qt::AlignRight);
        grid->addWidget(Label1[first + 2], 2 + r, 2);
    }
    grid->setColumnStretch(1, 1);

    auto* fraCommands = forms::Group(this, QStringLiteral("fraCommands"), QStringLiteral("Commands:"));
    cmdCompute = forms::Button(fraCommands, QStringLiteral("cmdCompute"), QStringLiteral("&Compute"),
                               QStringLiteral("Click here to view the percent chance of a critical heal."));
    {
        auto* l = new QHBoxLayout(fraCommands);
        l->addStretch();
        l->addWidget(cmdCompute);
    }
    SetDefaultButton(this, cmdCompute);
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraStatistics);
    layout->addWidget(fraCommands);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], cmdCompute);
}

void frmCriticalHeal::Form_Load()
{
    Trap(QStringLiteral("frmCriticalHeal.Form.Load"), [&] {
        PlaceAt(150, 150);
        if (!gCharacter)
            throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
        Text1[0]->setText(vb::Str(gCharacter->Vitality()));
        Text1[1]->setText(vb::Str(gCharacter->Energy()));
    });
}

void frmCriticalHeal::cmdCompute_Click()
{
    Trap(QStringLiteral("frmCriticalHeal.cmdCompute.Click"), [&] {
        const float vitality = NullToInteger(Text1[0]->text());
        const float energy = NullToInteger(Text1[1]->text());
        if (vitality <= 0) {
            MsgBox(QStringLiteral("You must enter a vitality greater than zero."), MsgBoxStyle::OKOnly);
            return;
        }
        if (energy <= 0) {
            MsgBox(QStringLiteral("You must enter an energy greater than zero."), MsgBoxStyle::OKOnly);
            return;
        }
        static_cast<QLineEdit*>(Label1[3])->setText(vb::Format(CriticalHeal(vitality), QStringLiteral("#0.0")));
        static_cast<QLineEdit*>(Label1[6])->setText(vb::Format(CriticalHeal(energy), QStringLiteral("#0.0")));
    });
}
