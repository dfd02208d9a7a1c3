#pragma once
// What the Blocking, To Hit, Kick Damage and Attribute Damage windows share:
// their boxes and groups, reading a box, the check that stops a computation
// and puts the focus on the offending box, and the busy state of Compute.
#include <QPointer>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;
class clsCharacter;

namespace CalculatorSupport {

// The current character; error 91 when there is none.
clsCharacter& Character();

// A right-aligned numeric box with its initial text and input rule.
QLineEdit* NumberBox(QWidget* parent, const QString& name, const QString& text, const QString& rule,
                     const QString& toolTip);
// A result field as wide as a number box.
QLineEdit* ResultBox(QWidget* parent, const QString& name);

// The "Commands:" group holding the window's "&Compute" button, made the default button.
QGroupBox* CommandsGroup(QWidget* window, QPushButton*& cmdCompute, const QString& toolTip);

// A box's number: empty or non-numeric text is 0, a whole number must fit 16 bits.
float Read(const QLineEdit* box);

// A result as the windows show it.
QString Whole(float value);

// The busy state of a Compute: the button is disabled and the wait cursor shows
// until the guard goes. A button that had the focus gets it back unless a check
// moved it; disabling it must not push the focus into a box, whose focus
// handlers would then run.
class Busy {
public:
    explicit Busy(QPushButton* button);
    ~Busy();

    // The check of an input: when the value is 0 or less, shows the message,
    // gives the box the focus when it is enabled and returns false.
    bool Check(float value, const QString& message, QLineEdit* box);

    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    QPointer<QPushButton> m_button;
    bool m_hadFocus;
    bool m_focusMoved = false;
};

} // namespace CalculatorSupport
