#pragma once
// The splash window shown at start: a borderless top-level window with the
// title picture. It closes at its second timer tick, on a click or on a typed
// key, and its unload step opens the main window.
#include <QWidget>

#include <array>
#include <cstdint>

class QFrame;
class QLabel;
class QTimer;
class MDIMain;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();

    void Form_Load();
    void Form_Unload();
    void Timer1_Timer();
    // Click on the window or any of its controls, and a typed key.
    void Form_Click();
    void Form_KeyPress();

    std::int16_t Ticks() const { return iTicks; }
    QTimer* Timer() const { return Timer1; }
    // The main window the unload step opened, or null.
    MDIMain* MainWindow() const { return m_main; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer* Timer1;
    QFrame* fraSplash;
    QLabel* Image1;
    std::array<QLabel*, 4> Label1{};
    std::int16_t iTicks = 0;
    bool m_unloaded = false;
    MDIMain* m_main = nullptr;
};
