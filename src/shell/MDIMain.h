#pragma once
// The main window: the workspace every child window opens in, the menus, the
// single-instance opening of child windows and, on closing, the saving of the
// current character and the placement and the closing of the connection.
#include "core/FormHost.h"
#include "core/modVorkul2XP.h"

#include <QMainWindow>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QMdiArea;

class MDIMain : public QMainWindow, public FormHost {
    Q_OBJECT
public:
    static constexpr int HelpContextID = 1500;

    MDIMain();
    ~MDIMain() override;

    void MDIForm_Load();
    void MDIForm_Unload();

    void ShowChild(Form* form) override;
    void ActivateChild(Form* form) override;
    QWidget* MainWindow() override { return this; }
    QMdiArea* Workspace() const { return m_area; }

    // Opens the child window of that class, or brings the open one forward.
    template <typename T>
    void LoadForm()
    {
        modVorkul2XP::Trap(QStringLiteral("MDIMain.LoadForm"), [] { OpenForm<T>(); });
    }

    // The window's state as stored: 0 normal, 1 minimized, 2 maximized; any
    // other value is refused with Invalid property value.
    std::int16_t WindowState() const;
    void SetWindowState(std::int16_t state);
    // The outer placement in twips. A size below zero is refused.
    float Top() const;
    float Left() const;
    float Height() const;
    float Width() const;
    void SetTop(float twips);
    void SetLeft(float twips);
    void SetHeight(float twips);
    void SetWidth(float twips);

    void mnuClose_Click();
    void mnuUpdate_Click();
    void mnuExit_Click();
    void mnuHelp2_Click();
    // The help viewer's topic when the viewer is there and shows it from the help file, else the built-in help.
    void ShowHelp(std::int32_t topic, const std::function<void()>& builtIn);

    // Whether the start opens the Experience window instead of the character
    // editor: "-NOCHAR" anywhere in the arguments, in any letter case.
    static bool OpensExperienceAtStart(const QStringList& arguments);
    // The address File > Check for Updates opens.
    static QString UpdatePage();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void applyOuterSize();

    QMdiArea* m_area;
    FormHost* m_previousHost;
    bool m_unloaded = false;
    // The outer size asked for before the window manager's frame was known.
    std::optional<QSize> m_outerSize;
};
