#pragma once
// An open Experience window on a fixture database, driven through its controls
// by their names, as a user would.
#include "analysis/frmExperience.h"
#include "common/TestSupport.h"
#include "common/WindowTest.h"
#include "core/FormHost.h"
#include "core/modVorkul2XP.h"
#include "platform/FlexGrid.h"
#include "records/clsCharacter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

class ExperienceWindow : public test::WindowTest {
public:
    // One monster row in a difficulty's table; the other columns stay empty.
    void addMonster(const QString& table, int id, const QString& name, int level, int xp, int act = 1,
                    int special = 0)
    {
        db.exec(QStringLiteral("INSERT INTO %1 (MonsterID, Name, Level, XP, Act, Special) VALUES (%2, %3, %4, %5, %6, %7);")
                    .arg(table)
                    .arg(id)
                    .arg(test::Quoted(name))
                    .arg(level)
                    .arg(xp)
                    .arg(act)
                    .arg(special));
    }

    // Connects to the fixture database and opens the window from the current character.
    frmExperience* open()
    {
        db.connect();
        form = test::OpenInHost<frmExperience>(host);
        return form;
    }

    template <typename T = QWidget>
    T* get(const QString& name)
    {
        return test::Find<T>(form, name);
    }
    QLineEdit* text(int i) { return get<QLineEdit>(QStringLiteral("Text1(%1)").arg(i)); }
    QCheckBox* check(const char* name) { return get<QCheckBox>(QString::fromLatin1(name)); }
    QRadioButton* option(int i) { return get<QRadioButton>(QStringLiteral("Option1(%1)").arg(i)); }
    QPushButton* command(int i) { return get<QPushButton>(QStringLiteral("Command1(%1)").arg(i)); }
    QLabel* label(int i) { return get<QLabel>(QStringLiteral("Label1(%1)").arg(i)); }
    FlexGrid* grid() { return get<FlexGrid>(QStringLiteral("flxMonsters")); }

    // Ticks exactly the named boxes of a group.
    void tickOnly(std::initializer_list<const char*> group, std::initializer_list<const char*> ticked)
    {
        for (const char* name : group)
            check(name)->setChecked(false);
        for (const char* name : ticked)
            check(name)->setChecked(true);
    }
    void acts(std::initializer_list<const char*> ticked)
    {
        tickOnly({"chkAct1", "chkAct2", "chkAct3", "chkAct4", "chkAct5"}, ticked);
    }
    void difficulties(std::initializer_list<const char*> ticked)
    {
        tickOnly({"chkNormal", "chkNightmare", "chkHell"}, ticked);
    }
    void types(std::initializer_list<const char*> ticked)
    {
        tickOnly({"chkStandard", "chkChampion", "chkUnique", "chkBoss", "chkMisc"}, ticked);
    }

    // Types into a box as a user does: focus it, replace its text, then leave it by Tab.
    void enter(int box, const QString& value)
    {
        QLineEdit* b = text(box);
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        b->setText(value);
        command(2)->setFocus(Qt::TabFocusReason);
    }

    void compute() { command(0)->click(); }

    // The grid row showing a monster, or -1.
    int rowOf(const QString& name)
    {
        for (int r = 1; r < grid()->Rows(); ++r)
            if (grid()->TextMatrix(r, 0) == name)
                return r;
        return -1;
    }

    QStringList prompts() const { return test::Prompts(); }

    test::TestDatabase db;
    frmExperience* form = nullptr;
};
