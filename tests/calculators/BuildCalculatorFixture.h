#pragma once
// An open calculator window, driven through its controls by their names as a
// user would: typing into boxes, pressing Enter, clicking buttons, reading the
// result fields.
#include "common/TestSupport.h"
#include "core/FormHost.h"
#include "core/modVorkul2XP.h"
#include "platform/ComboBox.h"
#include "platform/MessageBox.h"
#include "records/clsCharacter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace buildcalc {

template <typename Window>
class WindowFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        modVorkul2XP::gCharacter = std::make_unique<clsCharacter>();
        modVorkul2XP::gCharacter->AddNew();
        test::Boxes().clear();
    }

    void TearDown() override
    {
        host.reset();
        modVorkul2XP::gCharacter.reset();
        test::Boxes().clear();
    }

    clsCharacter& character() { return *modVorkul2XP::gCharacter; }

    Window* open()
    {
        host = std::make_unique<test::TestHost>();
        host->MainWindow()->show();
        host->MainWindow()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(host->MainWindow()));
        form = OpenForm<Window>();
        return form;
    }

    template <typename T>
    T* get(const QString& name)
    {
        T* w = form->template findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit* box(const QString& name) { return get<QLineEdit>(name); }
    // What a result field shows.
    QString field(int index) { return get<QLineEdit>(QStringLiteral("Label1(%1)").arg(index))->text(); }
    ComboBox* list() { return get<ComboBox>(QStringLiteral("Combo1")); }
    QPushButton* button(const QString& name) { return get<QPushButton>(name); }

    // Focuses the box, erases its text and types the new one; the focus stays in it.
    void type(const QString& name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClicks(b, text);
    }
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

    QStringList titles() const
    {
        QStringList list;
        for (const auto& shown : test::Boxes().shown)
            list.append(shown.title);
        return list;
    }
    QStringList prompts() const
    {
        QStringList list;
        for (const auto& shown : test::Boxes().shown)
            list.append(shown.prompt);
        return list;
    }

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

    std::unique_ptr<test::TestHost> host;
    Window* form = nullptr;
};

// While installed, every message box also records what the probe sees at that
// moment; the test recorder keeps working as before.
class BoxProbe {
public:
    explicit BoxProbe(std::function<void()> probe)
    {
        SetMsgBoxHandler([probe](const QString& prompt, int style, const QString& title) {
            probe();
            return Record(prompt, style, title);
        });
    }
    ~BoxProbe() { SetMsgBoxHandler(Record); }

    static int Record(const QString& prompt, int style, const QString& title)
    {
        auto& boxes = test::Boxes();
        boxes.shown.push_back({prompt, style, title});
        if (!boxes.answers.empty()) {
            const int answer = boxes.answers.front();
            boxes.answers.pop_front();
            return answer;
        }
        return (style & 0x0F) == MsgBoxStyle::YesNo ? MsgBoxResult::Yes : MsgBoxResult::OK;
    }
};

} // namespace buildcalc
