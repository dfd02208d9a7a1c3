#pragma once
// What the calculator windows share: their number boxes and result fields,
// the "Commands:" group, reading a box, the checks that stop a computation,
// and the busy state of Compute.
#include <QPointer>
#include <QtGlobal>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace CalculatorSupport {

// The width of a box or field when the window names none: four digits and a sign.
inline constexpr int StandardWidth = 0;

// A right-aligned numeric box with its initial text and input rule.
QLineEdit* NumberBox(QWidget* parent, const QString& name, const QString& text, const QString& rule,
                     const QString& toolTip, int width = StandardWidth);
// A result field, empty until the first computation.
QLineEdit* ResultBox(QWidget* parent, const QString& name, int width = StandardWidth);

// An input as the window lays it out: a caption and a box, both with the box's tool tip.
struct Input {
    const char* caption;
    const char* text;
    const char* rule;
    const char* toolTip;
};
// Makes the caption Label1(i) and the box Text1(i) of each input, i counting from 0.
void MakeInputs(QWidget* parent, std::initializer_list<Input> inputs, std::span<QWidget*> Label1,
                std::span<QLineEdit*> Text1, int width = StandardWidth);

// Puts the character's values into their boxes as plain decimal numbers ("25"), in order.
void Prefill(std::initializer_list<std::pair<QLineEdit*, std::int64_t>> boxes);

// A button of the "Commands:" group.
struct Command {
    QString name;
    QString caption;
    QString toolTip;
};
// The "Commands:" group holding the buttons side by side, each put into its
// place in `buttons`; the first is the default button.
QGroupBox* CommandsGroup(QWidget* window, std::initializer_list<Command> commands, std::span<QPushButton*> buttons);
// The same for a window whose one command is its "&Compute" button `cmdCompute`.
QGroupBox* CommandsGroup(QWidget* window, QPushButton*& cmdCompute, const QString& toolTip);

// Lays out a group's rows: a caption, its box or field right-aligned beside it
// and an optional unit; a list takes the box and unit columns together.
class GroupRows {
public:
    explicit GroupRows(QGroupBox* group);
    void row(QWidget* caption, QWidget* value, QWidget* unit = nullptr);
    void list(QWidget* caption, QWidget* list);
    // A widget across all three columns.
    void wide(QWidget* widget, Qt::Alignment alignment = {});
    // Keeps the rows at the top when the group is taller than they are.
    void finish();

private:
    QGridLayout* m_grid;
    int m_row = 0;
};

// The window's groups one below the other (or side by side), the window fixed to their size.
void StackGroups(QWidget* window, std::initializer_list<QWidget*> groups, Qt::Orientation orientation = Qt::Vertical);
// The order Tab takes through the controls.
void SetTabOrder(std::initializer_list<QWidget*> controls);

// A box's number: empty or non-numeric text is 0, a whole number must fit 16 bits.
std::int16_t Read(const QLineEdit* box);

// A whole-number result as the windows show it ("#0").
QString Whole(double value);
// Writes a result into its field.
void Show(QWidget* field, const QString& text);

// The check of an input that leaves the focus where it is: when the value is 0
// or less, shows the message and returns false.
bool CheckPositive(double value, const QString& message);

// The busy state of a Compute: the button is disabled and the wait cursor shows
// until the guard goes. A button that had the focus gets it back unless a check
// moved it; disabling it must not push the focus into a box, whose focus
// handlers would then run.
class Busy {
public:
    explicit Busy(QPushButton* button);
    ~Busy();

    // The check of an input that moves the focus: as CheckPositive, and the box
    // then takes the focus when it is enabled.
    bool Check(double value, const QString& message, QLineEdit* box);

    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    QPointer<QPushButton> m_button;
    bool m_hadFocus;
    bool m_focusMoved = false;
};

} // namespace CalculatorSupport
