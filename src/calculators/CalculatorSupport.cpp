/*
 * Builds and runs the parts that calculator windows have in common. A window first makes its
 * captions, boxes and buttons, which are written into arrays the window owns, then places them
 * with GroupRows or a grid of its own, stacks the groups and sets the tab order. On Compute it
 * holds a Busy guard while it reads the boxes with Read, checks them and writes results with Show.
 * The helpers keep no shared state; the row counter belongs to a GroupRows object and the focus
 * flags to a Busy object.
 */
#include "calculators/CalculatorSupport.h"

#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "platform/DefaultButton.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace CalculatorSupport {

namespace {
// Room for four digits and a sign in the window's font.
int FieldWidth(const QWidget* widget)
{
    // Measured in the font the widget has at this moment; a later font change does not adjust the
    // fixed width.
    return QFontMetrics(widget->font()).horizontalAdvance(QStringLiteral("-99999")) + 12;
}
} // namespace

QLineEdit* NumberBox(QWidget* parent, const QString& name, const QString& text, const QString& rule,
                     const QString& toolTip, int width)
{
    QLineEdit* box = forms::InputBox(parent, name, toolTip);
    box->setText(text);
    box->setFixedWidth(width == StandardWidth ? FieldWidth(box) : width);
    modVorkul2XP::InstallInputRule(box, rule);
    return box;
}

QLineEdit* ResultBox(QWidget* parent, const QString& name, int width)
{
    QLineEdit* field = forms::ResultField(parent, name);
    field->setFixedWidth(width == StandardWidth ? FieldWidth(field) : width);
    return field;
}

// Both spans need room for as many entries as there are inputs, since nothing checks the index.
// Four inputs fill entries 0 to 3 and leave the rest of a longer array untouched for the window's
// own widgets.
void MakeInputs(QWidget* parent, std::initializer_list<Input> inputs, std::span<QWidget*> Label1,
                std::span<QLineEdit*> Text1, int width)
{
    std::size_t i = 0;
    for (const Input& input : inputs) {
        const QString tip = QString::fromLatin1(input.toolTip);
        Label1[i] = forms::Caption(parent, QStringLiteral("Label1(%1)").arg(i), QString::fromLatin1(input.caption), tip);
        Text1[i] = NumberBox(parent, QStringLiteral("Text1(%1)").arg(i), QString::fromLatin1(input.text),
                             QString::fromLatin1(input.rule), tip, width);
        ++i;
    }
}

void Prefill(std::initializer_list<std::pair<QLineEdit*, std::int64_t>> boxes)
{
    for (const auto& [box, value] : boxes)
        box->setText(vb::Str(value));
}

// Needs at least one command, because buttons[0] becomes the default button, and a span no shorter
// than the list. Clicks are left for the window to connect once the pointers are filled in.
QGroupBox* CommandsGroup(QWidget* window, std::initializer_list<Command> commands, std::span<QPushButton*> buttons)
{
    QGroupBox* fraCommands = forms::Group(window, QStringLiteral("fraCommands"), QStringLiteral("Commands:"));
    auto* layout = new QHBoxLayout(fraCommands);
    layout->addStretch();
    std::size_t i = 0;
    for (const Command& command : commands) {
        buttons[i] = forms::Button(fraCommands, command.name, command.caption, command.toolTip);
        layout->addWidget(buttons[i]);
        ++i;
    }
    layout->addStretch();
    SetDefaultButton(window, buttons[0]);
    return fraCommands;
}

// Treats the caller's single pointer as a span of length one, so the button made by the general
// version lands directly in cmdCompute.
QGroupBox* CommandsGroup(QWidget* window, QPushButton*& cmdCompute, const QString& toolTip)
{
    return CommandsGroup(window, {{QStringLiteral("cmdCompute"), QStringLiteral("&Compute"), toolTip}},
                         std::span<QPushButton*>(&cmdCompute, 1));
}

GroupRows::GroupRows(QGroupBox* group)
    : m_grid(new QGridLayout(group))
{
    // Spare width goes to the value column, so captions and units keep their natural width.
    m_grid->setColumnStretch(1, 1);
}

void GroupRows::row(QWidget* caption, QWidget* value, QWidget* unit)
{
    m_grid->addWidget(caption, m_row, 0);
    m_grid->addWidget(value, m_row, 1, Qt::AlignRight);
    if (unit)
        m_grid->addWidget(unit, m_row, 2);
    ++m_row;
}

void GroupRows::list(QWidget* caption, QWidget* list)
{
    m_grid->addWidget(caption, m_row, 0);
    m_grid->addWidget(list, m_row, 1, 1, 2);
    ++m_row;
}

void GroupRows::wide(QWidget* widget, Qt::Alignment alignment)
{
    m_grid->addWidget(widget, m_row++, 0, 1, 3, alignment);
}

// Call this after the last row: m_row is then the first unused row, which takes the spare height.
// After three rows that is row 3; a row added later would land in the stretched one.
void GroupRows::finish() { m_grid->setRowStretch(m_row, 1); }

void StackGroups(QWidget* window, std::initializer_list<QWidget*> groups, Qt::Orientation orientation)
{
    // One branch is cast to the common base because the two layout pointer types do not convert to
    // each other.
    QBoxLayout* layout = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(window))
                                                     : new QHBoxLayout(window);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* group : groups)
        layout->addWidget(group);
}

void SetTabOrder(std::initializer_list<QWidget*> controls)
{
    // Links neighbours pairwise, so a list of one control changes nothing. The controls must
    // already belong to the same window, as Qt requires for a tab order.
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

std::int16_t Read(const QLineEdit* box) { return modVorkul2XP::NullToInteger(box->text()); }

QString Whole(double value) { return vb::Format(value, QStringLiteral("#0")); }

// The cast is unchecked: the widget must really be a QLineEdit. Windows keep captions and result
// fields in one QWidget array, so a caption's index must not be passed here.
void Show(QWidget* field, const QString& text) { static_cast<QLineEdit*>(field)->setText(text); }

bool CheckPositive(double value, const QString& message)
{
    if (value > 0)
        return true;
    MsgBox(message, MsgBoxStyle::OKOnly);
    return false;
}

// Whether the button has the focus is recorded before it is disabled, since afterwards the answer
// would be lost.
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

// The cursor is restored first and in every case, to match the override set by the constructor.
// The button may have been destroyed meanwhile, which the QPointer shows as null. It is enabled
// before it gets the focus, because a disabled widget cannot take it.
Busy::~Busy()
{
    QApplication::restoreOverrideCursor();
    if (!m_button)
        return;
    m_button->setEnabled(true);
    if (m_hadFocus && !m_focusMoved)
        m_button->setFocus(Qt::OtherFocusReason);
}

bool Busy::Check(double value, const QString& message, QLineEdit* box)
{
    if (CheckPositive(value, message))
        return true;
    // A disabled box cannot take the focus, so m_focusMoved stays false and the destructor gives
    // the focus back to the button.
    if (box->isEnabled()) {
        box->setFocus(Qt::OtherFocusReason);
        m_focusMoved = true;
    }
    return false;
}

} // namespace CalculatorSupport
