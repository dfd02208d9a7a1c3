#pragma once
// A child window of the main window. The host frames it, places it at 150, 150
// twips and then runs its load step; closing it runs its unload step.
#include <QWidget>

class QMdiSubWindow;

class Form : public QWidget {
    Q_OBJECT
public:
    Form(const QString& name, const QString& caption, int helpContextID, QWidget* parent = nullptr);

    int HelpContextID() const { return m_helpContextID; }
    // Whether the window's frame has a minimize button; no child window has a
    // maximize button.
    bool MinButton() const { return m_minButton; }

    // The window's load step, run once it sits in its frame.
    virtual void Form_Load() {}
    // The window's unload step.
    virtual void Form_Unload() {}

    // Position of the frame inside the main window's workspace, in twips.
    void PlaceAt(double leftTwips, double topTwips);
    // The outer width of the main window, in twips.
    static double MainWindowWidthTwips();
    QMdiSubWindow* frame() const;
    // Closes the window through its frame, running the unload step.
    void Unload();

protected:
    // Set before the window is shown.
    void SetMinButton(bool shown) { m_minButton = shown; }
    void closeEvent(QCloseEvent* event) override;

private:
    int m_helpContextID;
    bool m_minButton = true;
};

// Every open window of the program with that name (letter case ignored), or null.
QWidget* FindForm(const QString& name);
// Every open child window.
QList<Form*> OpenChildForms();
