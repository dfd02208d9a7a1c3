#pragma once
// An open Experience window on a fixture database, driven through its controls
// by their names, as a user would.
#include "analysis/frmExperience.h"
#include "common/TestSupport.h"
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

class ExperienceWindow : public ::testing::Test {
public:
    void SetUp() override
    {
        modVorkul2XP::gCharacter = std::make_unique<clsCharacter>();
        modVorkul2XP::gCharacter->AddNew();
        test::Boxes().clear();
        test::ShellOpened().clear();
    }

    void TearDown() override
    {
        host.reset();
        modVorkul2XP::gCharacter.reset();
        test::Boxes().clear();
    }

    clsCharacter& character() { return *modVorkul2XP::gCharacter; }

    // One monster row in a difficulty's table; the other columns stay empty.
    void addMonster(const QString& table, int id, const QString& name, int level, int xp, int act = 1,
                    int special = 0)
    {
        QString quoted = name;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        db.exec(QStringLiteral("INSERT INTO %1 (MonsterID, Name, Level, XP, Act, Special) VALUES (%2, '%3', %4, %5, %6, %7);")
                    .arg(table)
                    .arg(id)
                    .arg(quoted)
                    .arg(level)
                    .arg(xp)
                    .arg(act)
                    .arg(special));
    }

    // Connects to the fixture database and opens the window from the current character.
    frmExperience* open()
    {
        db.connect();
        host = std::make_unique<test::TestHost>();
        host->MainWindow()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(host->MainWindow()));
        form = OpenForm<frmExperience>();
        return form;
    }

    template <typename T = QWidget>
    T* get(const QString& name)
    {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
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

    QStringList prompts() const
    {
        QStringList list;
        for (const auto& box : test::Boxes().shown)
            list.append(box.prompt);
        return list;
    }

    test::TestDatabase db;
    std::unique_ptr<test::TestHost> host;
    frmExperience* form = nullptr;
};
