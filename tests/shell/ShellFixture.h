#pragma once
// What the shell's window tests share: a clean settings store, a connected
// database with the game data, a current character, and the removal of every
// main and splash window a test opened.
#include "common/TestSupport.h"
#include "common/WindowTest.h"
#include "core/Form.h"
#include "core/modVorkul2XP.h"
#include "platform/Settings.h"
#include "records/clsCharacter.h"
#include "shell/MDIMain.h"
#include "shell/frmSplash.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace shelltest {

inline const QString kApp = QStringLiteral("Vorkul2Calc");
inline const QString kSection = QStringLiteral("Settings");

inline void ClearSettings()
{
    QSettings(QStringLiteral("Vorkul2"), kApp).clear();
}

inline void Store(std::initializer_list<std::pair<const char*, const char*>> values)
{
    for (const auto& [key, value] : values)
        SaveSetting(kApp, kSection, QString::fromLatin1(key), QString::fromLatin1(value));
}

inline QString Stored(const char* key) { return GetSetting(kApp, kSection, QString::fromLatin1(key)); }

inline MDIMain* OpenMain() { return qobject_cast<MDIMain*>(FindForm(QStringLiteral("MDIMain"))); }

// Runs the deletions that closed windows asked for.
inline void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class ShellTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        ClearSettings();
        WindowTest::SetUp();
        db.connect();
    }

    void TearDown() override
    {
        // A splash window opens a main window as it closes: splash windows first.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmSplash*>(w))
                w->close();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<MDIMain*>(w))
                w->close();
        Flush();
        test::Disconnect();
        WindowTest::TearDown();
        ClearSettings();
    }

    // The game data the character editor lists, and no characters.
    test::TestDatabase db{true};
};

} // namespace shelltest
