#include "calculators/CalculatorSupport.h"

#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "platform/DefaultButton.h"
#include "platform/MessageBox.h"
#include "records/clsCharacter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace CalculatorSupport {

namespace {
// Room for four digits and a sign in the window's font.
int FieldWidth(const QWidget* widget)
{
    return QFontMetrics(widget->font()).horizontalAdvance(QStringLiteral("-99999")) + 12;
}
} // namespace

clsCharacter& Character()
{
    if (!modVorkul2XP::gCharacter)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
    return *modVorkul2XP::gCharacter;
}

QLineEdit* NumberBox(QWidget* parent, const QString& name, const QString& text, const QString& rule,
                     const QString& toolTip)
{
    QLineEdit* box = forms::InputBox(parent, name, toolTip);
    box->setText(text);
    box->setFixedWidth(FieldWidth(box));
    modVorkul2XP::InstallInputRule(box, rule);
    return box;
}

QLineEdit* ResultBox(QWidget* parent, const QString& name)
{
    QLineEdit* field = forms::ResultField(parent, name);
    field->setFixedWidth(FieldWidth(field));
    return field;
}

QGroupBox* CommandsGroup(QWidget* window, QPushButton*& cmdCompute, const QString& toolTip)
{
    QGroupBox* fraCommands = forms::Group(window, QStringLiteral("fraCommands"), QStringLiteral("Commands:"));
    cmdCompute = forms::Button(fraCommands, QStringLiteral("cmdCompute"), QStringLiteral("&Compute"), toolTip);
    auto* layout = new QHBoxLayout(fraCommands);
    layout->addStretch();
    layout->addWidget(cmdCompute);
    layout->addStretch();
    SetDefaultButton(window, cmdCompute);
    return fraCommands;
}

float Read(const QLineEdit* box) { return modVorkul2XP::NullToInteger(box->text()); }

QString Whole(float value) { return vb::Format(value, QStringLiteral("#0")); }

Busy::Busy(QPushButton* button)
    : m_button(button)
    , m_hadFocus(button->hasFocus())
{
    // Qt hands the focus of a disabled widget to the next one in the chain.
    if (m_hadFocus)
        button->clearFocus();
    button->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Busy::~Busy()
{
    QApplication::restoreOverrideCursor();
    if (!m_button)
        return;
    m_button->setEnabled(true);
    if (m_hadFocus && !m_focusMoved)
        m_button->setFocus(Qt::OtherFocusReason);
}

bool Busy::Check(float value, const QString& message, QLineEdit* box)
{
    if (value > 0)
        return true;
    MsgBox(message, MsgBoxStyle::OKOnly);
    if (box->isEnabled()) {
        box->setFocus(Qt::OtherFocusReason);
        m_focusMoved = true;
    }
    return false;
}

} // namespace CalculatorSupport
