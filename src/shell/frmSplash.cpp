/*
 * Shows a start window and hands over to the main window when it closes. Form_Load fills in the
 * version, centres the window and starts the timer. The second timer tick, a mouse release and a
 * typed key all end in close(), and closeEvent runs Form_Unload once, which creates the main
 * window, restores its stored placement and shows it.
 */
#include "shell/frmSplash.h"

#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "platform/Settings.h"
#include "shell/MDIMain.h"
#include "shell/TitlePicture.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kApplication = QStringLiteral("Vorkul2Calc");
const QString kSection = QStringLiteral("Settings");

// A stored value, or the given default when nothing is stored.
QString storedOr(const QString& key, const QString& current)
{
    return GetSetting(kApplication, kSection, key, current);
}

// The default passes through text like a stored value does; nine significant digits are enough to
// tell any two floats apart.
float storedSingle(const QString& key, float current)
{
    return vb::CSng(vb::ToDouble(storedOr(key, QString::number(current, 'g', 9))));
}

} // namespace

frmSplash::frmSplash()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , Timer1(new QTimer(this))
    , fraSplash(new QFrame(this))
    , Image1(nullptr)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Qt deletes the window after an accepted close, so a pointer to it must not be used later.
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("formLoaded", true);
    setFocusPolicy(Qt::StrongFocus);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);

    fraSplash->setObjectName(QStringLiteral("fraSplash"));
    fraSplash->setFrameShape(QFrame::Box);
    fraSplash->setFrameShadow(QFrame::Plain);
    fraSplash->setLineWidth(1);

    Image1 = TitlePicture::NewImage(fraSplash);
    // The third text stays empty until Form_Load puts the version there.
    const QString texts[4] = {
        QStringLiteral("Vorkul 2 and Emberfall are trademarks of their makers."),
        QStringLiteral("This calculator is free and unofficial."),
        QString(),
        QStringLiteral("Press a key or click anywhere to continue."),
    };
    auto* column = new QVBoxLayout(fraSplash);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    column->addWidget(Image1, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    for (int i = 0; i < 4; ++i) {
        Label1[i] = new QLabel(texts[i], fraSplash);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1[i]->setAlignment(Qt::AlignHCenter);
        if (i == 3)
            column->addSpacing(8);
        column->addWidget(Label1[i]);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(fraSplash);

    // Watching the children makes a release over any of them count as a click on the window.
    for (QWidget* clickable : {static_cast<QWidget*>(fraSplash), static_cast<QWidget*>(Image1),
                               static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(Label1[1]),
                               static_cast<QWidget*>(Label1[2]), static_cast<QWidget*>(Label1[3])})
        clickable->installEventFilter(this);

    setFixedSize(sizeHint());
}

void frmSplash::Form_Load()
{
    modVorkul2XP::Trap(QStringLiteral("frmSplash.Form.Load"), [this] {
        Label1[2]->setText(modVorkul2XP::VersionText());
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            // The screen's own origin is added because a screen need not start at 0. On one 1920
            // wide at x = 0, a window 400 wide goes to 960 - 200 = 760.
            move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
        }
        iTicks = 0;
    });
    // The timer runs from the moment the window is loaded.
    Timer1->start();
}

void frmSplash::Timer1_Timer()
{
    iTicks = vb::AddInt(iTicks, 1);
    // With an interval of 1000 ms this closes the window about two seconds after Form_Load.
    if (iTicks == 2)
        close();
}

void frmSplash::Form_Click() { close(); }

void frmSplash::Form_KeyPress() { close(); }

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        Form_Click();
        // Ends the event here, so the same release does not travel on to the window and call
        // Form_Click() again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplash::mouseReleaseEvent(QMouseEvent*) { Form_Click(); }

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    // Only keys that type a character count, as Enter, Escape and Backspace do;
    // Shift or an arrow key alone does not.
    if (event->text().isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    Form_KeyPress();
}

void frmSplash::Form_Unload()
{
    // Showing the main window is the one step that must not be skipped: a bad
    // stored placement would otherwise leave the program running without a window.
    MDIMain* main = nullptr;
    modVorkul2XP::Trap(QStringLiteral("frmSplash.Form.Unload"), [&] {
        Timer1->stop();
        main = new MDIMain;
        m_main = main;
        main->MDIForm_Load();
        // The state comes first because it decides whether the stored position and size are
        // applied at all: with 2 they are left alone.
        main->SetWindowState(
            vb::CInt(vb::ToDouble(storedOr(QStringLiteral("WindowState"), QString::number(main->WindowState())))));
        if (main->WindowState() != 2) {
            // Each default is the window's current value, so an entry that was not stored changes
            // nothing.
            main->SetTop(storedSingle(QStringLiteral("Top"), main->Top()));
            main->SetLeft(storedSingle(QStringLiteral("Left"), main->Left()));
            main->SetHeight(storedSingle(QStringLiteral("Height"), main->Height()));
            main->SetWidth(storedSingle(QStringLiteral("Width"), main->Width()));
        }
    });
    Timer1->stop();
    // main is set as soon as the window is constructed, so a failure in a later step still shows
    // it; it is null only if construction was not reached or did not finish.
    if (main)
        main->show();
}

void frmSplash::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        // Set before the unload step, so that another close arriving during or after it cannot
        // open a second main window.
        m_unloaded = true;
        Form_Unload();
        setProperty("formLoaded", false);
    }
    event->accept();
}
