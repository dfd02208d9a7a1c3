#pragma once
// A calculator window opened as the main window's menu opens it, driven
// through its controls by their names as a user would: typing into boxes,
// pressing Enter, clicking buttons, reading the result fields. Every test
// starts from a default current character and no message box shown.
#include "common/TestSupport.h"
#include "common/WindowTest.h"
#include "core/Form.h"
#include "core/modVorkul2XP.h"
#include "platform/ComboBox.h"
#include "platform/MessageBox.h"
#include "records/clsCharacter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace calc {

class CalculatorFixture : public test::WindowTest {
public:
    void TearDown() override
    {
        form = nullptr;
        WindowTest::TearDown();
    }

    // A fresh, active main window with the window opened in it.
    template <typename Window>
    Window* open()
    {
        form = nullptr;
        Window* window = test::OpenInHost<Window>(host);
        form = window;
        return window;
    }

    template <typename T = QWidget>
    T* get(const QString& name)
    {
        return test::Find<T>(form, name);
    }
    QLineEdit* box(const QString& name) { return get<QLineEdit>(name); }
    QLineEdit* box(int index) { return box(QStringLiteral("Text1(%1)").arg(index)); }
    // What a result field shows.
    QString field(int index) { return get<QLineEdit>(QStringLiteral("Label1(%1)").arg(index))->text(); }
    ComboBox* list() { return get<ComboBox>(QStringLiteral("Combo1")); }
    ComboBox* list(int index) { return get<ComboBox>(QStringLiteral("Combo1(%1)").arg(index)); }
    QPushButton* button(const QString& name) { return get<QPushButton>(name); }
    // A list's entries in order.
    static QStringList entries(const ComboBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->ListCount(); ++i)
            texts.append(list->List(i));
        return texts;
    }

    // Focuses the box, erases its text and types the new one; the focus stays in it.
    void type(QLineEdit* b, const QString& text)
    {
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClicks(b, text);
    }
    void type(const QString& name, const QString& text) { type(box(name), text); }
    // Types, then confirms with Enter while the focus is still in the box.
    void typeAndEnter(const QString& name, const QString& text)
    {
        type(name, text);
        QTest::keyClick(box(name), Qt::Key_Return);
    }
    // Puts text into a box the way pasting does: no key rule applies.
    void paste(const QString& name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        b->insert(text);
    }
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    QStringList titles() const { return test::Titles(); }
    QStringList prompts() const { return test::Prompts(); }

    // The controls a user reaches with Tab, starting from the first.
    QStringList tabOrder(const QString& first, int steps)
    {
        get<QWidget>(first)->setFocus(Qt::TabFocusReason);
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QWidget* focused = QApplication::focusWidget();
            names.append(focused ? focused->objectName() : QString());
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        return names;
    }

    Form* form = nullptr;
};

// The fixture for the tests of one window.
template <typename Window>
class WindowFixture : public CalculatorFixture {
public:
    Window* open() { return CalculatorFixture::open<Window>(); }
};

// While installed, every message box also records whether a Compute button was
// still busy at that moment; the test recorder keeps working as before.
class BusyProbe {
public:
    struct Seen {
        QString prompt;
        QString title;
        bool buttonEnabled;
        bool waitCursor;
    };

    explicit BusyProbe(QPushButton* button)
        : m_probe([this, button](const QString& prompt, int, const QString& title) {
            seen.push_back({prompt, title, button->isEnabled(), test::WaitCursorShown()});
        })
    {
    }

    std::vector<Seen> seen;

private:
    test::MsgBoxProbe m_probe;
};

} // namespace calc
