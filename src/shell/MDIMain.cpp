/*
 * Runs the main window: builds its menu bar from static tables, hosts the forms as MDI children,
 * opens help, and saves the character and the window placement on closing. The constructor creates
 * the menus without captions; MDIForm_Load fills them in and opens the first form, so it has to
 * follow construction. Menu commands go through Trap when their entry names an error source.
 * Position and size are in twips and include the frame, and a size set before the window is shown
 * waits in m_outerSize until showEvent can fit it. closeEvent starts the unload step.
 */
#include "shell/MDIMain.h"

#include "analysis/frmExperience.h"
#include "analysis/frmHuntingGround.h"
#include "calculators/frmAttributeDamage.h"
#include "calculators/frmBlocking.h"
#include "calculators/frmCastingSpeed.h"
#include "calculators/frmCriticalHeal.h"
#include "calculators/frmKickDamage.h"
#include "calculators/frmMagicFind.h"
#include "calculators/frmPoisonDamage.h"
#include "calculators/frmRegeneration.h"
#include "calculators/frmToHit.h"
#include "calculators/frmWeaponSpeed.h"
#include "core/Form.h"
#include "core/Numeric.h"
#include "help/HTMLHelp.h"
#include "help/frmHelp.h"
#include "platform/ChildWindow.h"
#include "platform/MenuShortcuts.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/Twips.h"
#include "records/clsCharacter.h"
#include "shell/Startup.h"
#include "shell/frmAbout.h"
#include "shell/frmCharacters.h"
#include "shell/frmCredits.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <charconv>

using modVorkul2XP::Trap;

namespace {

const QString kApplication = QStringLiteral("Vorkul2Calc");
const QString kSection = QStringLiteral("Settings");

using Command = void (*)(MDIMain&);

// One line of a menu. With a null source buildMenus runs the command outside Trap, as for
// mnuUpdate, which catches its own errors; a null command does nothing, as for the disabled
// mnuMercExperience. The name must be unique, because MDIForm_Load finds the action by it.
struct MenuItem {
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* source; // the command's error source text; null for a menu title
    Command command;
    bool enabled = true;
};

// The menu bar, top to bottom.
const MenuItem kFileMenu[] = {
    {"mnuClose", "&Close", "Ctrl+W", "MIDMain.mnuClose.Click", [](MDIMain& m) { m.mnuClose_Click(); }},
    {"mnuUpdate", "Check for &Updates", "", nullptr, [](MDIMain& m) { m.mnuUpdate_Click(); }},
    {"mnuSelectCharacter", "&Select Character", "", "MDIMain.mnuSelectCharacter.Click",
     [](MDIMain& m) { m.LoadForm<frmCharacters>(); }},
    {"mnuExit", "E&xit", "Ctrl+X", "MDIMain.mnuExit.Click", [](MDIMain& m) { m.mnuExit_Click(); }},
};

const MenuItem kCalculatorsMenu[] = {
    {"mnuAttributeDamage", "&Attribute Damage", "", "MDIMain.mnuAttributeDamage.Click",
     [](MDIMain& m) { m.LoadForm<frmAttributeDamage>(); }},
    {"mnuBlocking", "&Blocking", "", "MDIMain.mnuBlocking.Click",
     [](MDIMain& m) { m.LoadForm<frmBlocking>(); }},
    {"mnuCastingSpeed", "&Casting Speed", "", "MDIMain.mnuCastingSpeed.Click",
     [](MDIMain& m) { m.LoadForm<frmCastingSpeed>(); }},
    {"mnuCriticalHeal", "Cr&itical Heal", "", "MDIMain.mnuCriticalHeal.Click",
     [](MDIMain& m) { m.LoadForm<frmCriticalHeal>(); }},
    {"mnuExperience", "&Experience", "F2", "MDIMain.mnuExperience.Click",
     [](MDIMain& m) { m.LoadForm<frmExperience>(); }},
    {"mnuHuntingGround", "&Hunting Ground", "F3", "MDIMain.mnuHuntingGround.Click",
     [](MDIMain& m) { m.LoadForm<frmHuntingGround>(); }},
    {"mnuKickDamage", "&Kick Damage", "", "MDIMain.mnuKickDamage.Click",
     [](MDIMain& m) { m.LoadForm<frmKickDamage>(); }},
    {"mnuMagicFind", "Magic &Find", "", "MDIMain.mnuMagicFind.Click",
     [](MDIMain& m) { m.LoadForm<frmMagicFind>(); }},
    {"mnuMercExperience", "&Merc Experience", "", nullptr, nullptr, false},
    {"mnuPoisonDamage", "&Poison Damage", "", "MDIMain.mnuPoisonDamage.Click",
     [](MDIMain& m) { m.LoadForm<frmPoisonDamage>(); }},
    {"mnuRegeneration", "&Regeneration", "", "MDIMain.mnuRegeneration.Click",
     [](MDIMain& m) { m.LoadForm<frmRegeneration>(); }},
    {"mnuToHit", "&To Hit", "", "MDIMain.mnuToHit.Click",
     [](MDIMain& m) { m.LoadForm<frmToHit>(); }},
    {"mnuWeaponSpeed", "&Weapon Speed", "", "MDIMain.mnuWeaponSpeed.Click",
     [](MDIMain& m) { m.LoadForm<frmWeaponSpeed>(); }},
};

// Without the help viewer or a readable help file, About and Credits open their
// own windows and Help the built-in help window.
const MenuItem kHelpMenu[] = {
    {"mnuAbout", "&About", "", "MDIMain.mnuAbout.Click",
     [](MDIMain& m) { m.ShowHelp(1600, [&m] { m.LoadForm<frmAbout>(); }); }},
    {"mnuCredits", "&Credits", "", "MDIMain.mnuCredits.Click",
     [](MDIMain& m) { m.ShowHelp(1700, [&m] { m.LoadForm<frmCredits>(); }); }},
    {"mnuHelp2", "&Help", "F1", "MDIMain.mnuHelp2.Click", [](MDIMain& m) { m.mnuHelp2_Click(); }},
};

// A menu title with its items as a half-open range: end points one past the last item, so a line
// added to a table is picked up without a count to change.
struct Menu {
    const char* name;
    const char* caption;
    const MenuItem* begin;
    const MenuItem* end;
};

const Menu kMenus[] = {
    {"mnuFile", "&File", std::begin(kFileMenu), std::end(kFileMenu)},
    {"mnuCalculators", "Ca&lculators", std::begin(kCalculatorsMenu), std::end(kCalculatorsMenu)},
    {"mnuHelp", "&Help", std::begin(kHelpMenu), std::end(kHelpMenu)},
};

// The shortest decimal text that reads back as the same 32-bit float.
QString singleText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    // to_chars writes no terminating zero, so the length comes from the end pointer: 12000 gives
    // five characters.
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// Twips to pixels; a value beyond the 32-bit range is an overflow, as the
// toolkit's own conversion would report.
int pixelsX(float value)
{
    vb::CLng(value);
    return twips::ToPixelsX(value);
}

int pixelsY(float value)
{
    vb::CLng(value);
    return twips::ToPixelsY(value);
}

} // namespace

// m_previousHost is read before SetFormHost replaces it, so the destructor can put it back.
MDIMain::MDIMain()
    : m_area(new QMdiArea(this))
    , m_previousHost(gFormHost())
{
    setObjectName(QStringLiteral("MDIMain"));
    // Qt deletes the window after it closes, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // MDIForm_Unload looks for this property to find the program's own open windows; closeEvent
    // clears it.
    setProperty("formLoaded", true);
    m_area->setObjectName(QStringLiteral("Workspace"));
    m_area->setBackground(QApplication::palette().brush(QPalette::Dark));
    // Without scroll bars the workspace would keep the main window at least as
    // large as its widest child, and a restored smaller size would not hold.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // When the active child closes, the one used before it comes forward, not the oldest.
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_area);
    buildMenus();
    GiveMenuShortcutsPrecedence(this);

    // Restoring from the first, maximized state brings the window back centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Three quarters of the free desktop, multiplied before dividing to keep integer
        // precision. A free area of 1920 by 1040 starting at 0,0 gives 1440 by 780, placed at
        // 240,130.
        QRect normal(0, 0, available.width() * 3 / 4, available.height() * 3 / 4);
        normal.moveCenter(available.center());
        setGeometry(normal);
    }
    // Set after the geometry, which then remains as the size to return to.
    setWindowState(Qt::WindowMaximized);
    SetFormHost(this);
}

MDIMain::~MDIMain()
{
    if (gFormHost() == this)
        SetFormHost(m_previousHost);
}

void MDIMain::buildMenus()
{
    for (const Menu& menu : kMenus) {
        QMenu* title = menuBar()->addMenu(QString());
        title->setObjectName(QString::fromLatin1(menu.name));
        title->menuAction()->setObjectName(QString::fromLatin1(menu.name));
        for (const MenuItem* item = menu.begin; item != menu.end; ++item) {
            QAction* action = title->addAction(QString());
            action->setObjectName(QString::fromLatin1(item->name));
            action->setShortcut(QKeySequence(QString::fromLatin1(item->shortcut)));
            action->setEnabled(item->enabled);
            const Command command = item->command;
            const char* source = item->source;
            connect(action, &QAction::triggered, this, [this, command, source] {
                if (!source) {
                    if (command)
                        command(*this);
                    return;
                }
                Trap(source, [&] {
                    if (command)
                        command(*this);
                });
            });
        }
    }
}

void MDIMain::MDIForm_Load()
{
    Trap(QStringLiteral("MDIMain.MDIForm.Load"), [this] {
        for (const Menu& menu : kMenus) {
            findChild<QMenu*>(QString::fromLatin1(menu.name))->setTitle(QString::fromLatin1(menu.caption));
            for (const MenuItem* item = menu.begin; item != menu.end; ++item)
                findChild<QAction*>(QString::fromLatin1(item->name))->setText(QString::fromLatin1(item->caption));
        }
        setWindowTitle(QStringLiteral("Vorkul 2 Calculator ") + modVorkul2XP::VersionText());

        // The first argument is the program's path, dropped so that a folder name cannot act as
        // the switch.
        if (OpensExperienceAtStart(QCoreApplication::arguments().mid(1))) {
            LoadForm<frmExperience>();
        } else {
            LoadForm<frmCharacters>();
        }
    });
}

// Searches the joined, upper-cased text, so -nochar, --NoChar and -nocharacter all count, wherever
// they stand.
bool MDIMain::OpensExperienceAtStart(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' ')).toUpper().contains(QStringLiteral("-NOCHAR"));
}

void MDIMain::ShowChild(Form* form) { ShowChildIn(m_area, form); }

void MDIMain::ActivateChild(Form* form) { ActivateChildIn(m_area, form); }

void MDIMain::mnuClose_Click()
{
    // With no child window the main window itself is the active one: nothing to close.
    if (QMdiSubWindow* active = m_area->currentSubWindow())
        active->close();
}

QString MDIMain::UpdatePage()
{
    QString host = modVorkul2XP::UpdateHost();
    // The path brings its own slash, so trailing ones in the host are removed, however many there
    // are.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // The arg calls bind to the literal and not to host, so a percent sign in the host is left
    // alone. Version numbers 2, 1 and 0 give version=2-1-0.
    return host + QStringLiteral("/vorkul2xp/checkupdate.phtml?version=%1-%2-%3")
                      .arg(modVorkul2XP::VersionMajor)
                      .arg(modVorkul2XP::VersionMinor)
                      .arg(modVorkul2XP::VersionRevision);
}

void MDIMain::mnuUpdate_Click()
{
    // Whatever fails here is ignored and nothing is shown.
    try {
        ShellOpen(UpdatePage());
    } catch (...) {
    }
}

// Goes through closeEvent, so leaving by the menu saves as the close button does.
void MDIMain::mnuExit_Click() { close(); }

// The builtIn callback runs before this returns or not at all, so it may capture locals by
// reference, as mnuHelp2_Click does.
void MDIMain::ShowHelp(std::int32_t topic, const std::function<void()>& builtIn)
{
    // Released on every way out, also after an error.
    const auto help = std::make_unique<HTMLHelp>();
    QString file = QDir(modVorkul2XP::AppPath()).filePath(QStringLiteral("vorkul2calc.chm"));
    if (help->HHInstalled() && help->EnsureFileExists(file)) {
        help->SetCHMFile(file);
        help->SetHHTopicID(topic);
        help->SetHHWindow(QStringLiteral("normal"));
        help->HHDisplayTopicID();
        // A file the viewer cannot read as a help file shows nothing: it counts as missing.
        if (!help->HHShown())
            builtIn();
    } else {
        builtIn();
    }
}

void MDIMain::mnuHelp2_Click()
{
    // With no child window the main window itself is the active one.
    const QMdiSubWindow* active = m_area->currentSubWindow();
    // A child whose widget is not a Form counts as none, and help for the main window, topic 1500,
    // is asked for.
    const auto* form = active ? qobject_cast<const Form*>(active->widget()) : nullptr;
    const QString name = form ? form->objectName() : objectName();
    const std::int32_t topic = form ? form->HelpContextID() : 1500;
    ShowHelp(topic, [&name] { frmHelp::DoHelp(name); });
}

std::int16_t MDIMain::WindowState() const
{
    // Tested first because a window minimized from the maximized state can carry both flags.
    if (isMinimized())
        return 1;
    if (isMaximized())
        return 2;
    return 0;
}

// Takes the codes WindowState returns, so a saved value can be handed back; another code raises an
// error and leaves the window as it was.
void MDIMain::SetWindowState(std::int16_t state)
{
    switch (state) {
    case 0:
        setWindowState(Qt::WindowNoState);
        break;
    case 1:
        setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        throw VbError::InvalidPropertyValue();
    }
}

// These four measure the frame as well as the contents, to agree with move, which places the
// frame, and with applyOuterSize.
float MDIMain::Top() const { return vb::CSng(twips::FromPixelsY(frameGeometry().y())); }
float MDIMain::Left() const { return vb::CSng(twips::FromPixelsX(frameGeometry().x())); }
float MDIMain::Height() const { return vb::CSng(twips::FromPixelsY(frameGeometry().height())); }
float MDIMain::Width() const { return vb::CSng(twips::FromPixelsX(frameGeometry().width())); }

void MDIMain::SetTop(float value) { move(frameGeometry().x(), pixelsY(value)); }
void MDIMain::SetLeft(float value) { move(pixelsX(value), frameGeometry().y()); }

// Keeps the width that is still waiting in m_outerSize, if there is one, so Width and Height can
// be set one after the other before the window is shown. A negative height throws before anything
// is stored; 0 is accepted.
void MDIMain::SetHeight(float value)
{
    const int pixels = pixelsY(value);
    if (pixels < 0)
        throw VbError::InvalidPropertyValue();
    m_outerSize = QSize(m_outerSize ? m_outerSize->width() : frameGeometry().width(), pixels);
    applyOuterSize();
}

void MDIMain::SetWidth(float value)
{
    const int pixels = pixelsX(value);
    if (pixels < 0)
        throw VbError::InvalidPropertyValue();
    m_outerSize = QSize(pixels, m_outerSize ? m_outerSize->height() : frameGeometry().height());
    applyOuterSize();
}

void MDIMain::applyOuterSize()
{
    if (!m_outerSize)
        return;
    // resize counts the contents without the frame, so the frame is subtracted: 800 by 600 with a
    // frame of 16 by 39 gives 784 by 561. A result below 0 becomes 0.
    const QSize frame = frameGeometry().size() - size();
    resize((m_outerSize->width() - frame.width()) > 0 ? m_outerSize->width() - frame.width() : 0,
           (m_outerSize->height() - frame.height()) > 0 ? m_outerSize->height() - frame.height() : 0);
}

void MDIMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The window manager's frame is known only once the window is up: a size
    // restored before then is fitted again, so the window does not grow by its
    // frame on every start.
    if (m_outerSize)
        QTimer::singleShot(0, this, [this] {
            // A window shown maximized or minimized is not resized, yet the waiting size is
            // dropped, so a later showing does not bring it back.
            if (WindowState() == 0)
                applyOuterSize();
            m_outerSize.reset();
        });
}

void MDIMain::MDIForm_Unload()
{
    Trap(QStringLiteral("MDIMain.MDIForm.Unload"), [this] {
        // Forms go first, so that whatever they still write to the shared character while
        // unloading is included in the save.
        for (Form* form : OpenChildForms())
            form->Unload();
        // topLevelWidgets returns a list of its own, so closing windows during the loop does not
        // disturb it. The property test passes over menus and other windows that did not set it.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != this && window->property("formLoaded").toBool())
                window->close();

        // Update reports its own failure; the placement is then not saved either.
        auto& character = modVorkul2XP::gCharacter;
        // Key 0 is a character that was not stored, and closing does not insert it.
        if (character && character->CharacterID() > 0) {
            // Update returns nothing and traps its errors, so a change in the count is the way to
            // notice a failure.
            const std::uint64_t reported = modVorkul2XP::ReportedErrorCount();
            character->Update();
            if (modVorkul2XP::ReportedErrorCount() != reported)
                return;
        }

        SaveSetting(kApplication, kSection, QStringLiteral("Top"), singleText(Top()));
        SaveSetting(kApplication, kSection, QStringLiteral("Left"), singleText(Left()));
        SaveSetting(kApplication, kSection, QStringLiteral("Height"), singleText(Height()));
        SaveSetting(kApplication, kSection, QStringLiteral("Width"), singleText(Width()));
        SaveSetting(kApplication, kSection, QStringLiteral("WindowState"), QString::number(WindowState()));
    });
    // Stands outside the Trap block, so that it also runs after the early return or a trapped
    // error, and after Update has used the database.
    modVorkul2XP::MakeNothing(modVorkul2XP::gConnection, true);
}

void MDIMain::closeEvent(QCloseEvent* event)
{
    // Closing is never refused; the unload step runs once.
    if (!m_unloaded) {
        // Set before the call, so a second close event arriving while forms unload does not start
        // the step again.
        m_unloaded = true;
        MDIForm_Unload();
        setProperty("formLoaded", false);
    }
    event->accept();
}
