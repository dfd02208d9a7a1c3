// The help file the build compiles into the program folder, read back through
// the program's own help-file reader, and reached as a user reaches it: F1 and
// Help > About in the main window.
#include "shell/ShellFixture.h"

#include "analysis/frmExperience.h"
#include "analysis/frmHuntingGround.h"
#include "analysis/frmMonsterDetail.h"
#include "analysis/frmZoneDetail.h"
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
#include "help/HTMLHelp.h"
#include "help/frmHelp.h"
#include "platform/ChmFile.h"
#include "platform/HelpViewer.h"
#include "platform/HtmlHelpApi.h"
#include "platform/Registry.h"
#include "shell/frmAbout.h"
#include "shell/frmCharacters.h"
#include "shell/frmCredits.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace {

#ifdef VORKUL2_BUILT_CHM
// Path set by the build. Where it is empty, both fixtures skip their tests instead of failing.
const QString kBuilt = QStringLiteral(VORKUL2_BUILT_CHM);
#else
const QString kBuilt;
#endif

// Holds a maker, not a window: the table below is filled before main runs, when there is no
// QApplication yet and no widget may be created. Each call of make gives a new window that the
// caller owns.
struct Window {
    std::function<Form*()> make;
};

template <typename T>
Window Of()
{
    return {[] { return new T; }};
}

// The main window is not in this table, so the tests add its help number themselves. A window that
// has a built-in help text must be listed here, or the first test fails at its last loop.
const Window kWindows[] = {
    Of<frmAbout>(),          Of<frmAttributeDamage>(), Of<frmBlocking>(),      Of<frmCastingSpeed>(),
    Of<frmCharacters>(),     Of<frmCredits>(),         Of<frmCriticalHeal>(),  Of<frmExperience>(),
    Of<frmHelp>(),           Of<frmHuntingGround>(),   Of<frmKickDamage>(),    Of<frmMagicFind>(),
    Of<frmMonsterDetail>(),  Of<frmPoisonDamage>(),    Of<frmRegeneration>(),  Of<frmToHit>(),
    Of<frmWeaponSpeed>(),    Of<frmZoneDetail>(),
};

// What a window's topic must show: About and Credits their windows' own texts,
// every other window its built-in help text.
QString TopicText(const QString& name)
{
    if (name == QLatin1String("frmAbout"))
        return frmAbout::AboutText();
    if (name == QLatin1String("frmCredits"))
        return frmCredits::CreditsText();
    return frmHelp::HelpText(name);
}

// A topic page as the viewer shows it: the heading, then the lines of the text.
struct Shown {
    QString heading;
    QString text;
};

// The first text block is the heading, the others are joined with CR LF so that they compare equal
// to the built-in texts. A topic that cannot be read becomes an empty page, so the comparison
// fails with empty strings and nothing is dereferenced.
Shown PageOf(const ChmFile& chm, const QString& topic)
{
    QTextDocument page;
    page.setHtml(ChmFile::DecodeHtml(chm.Read(topic).value_or(QByteArray())));
    QStringList lines;
    for (QTextBlock block = page.begin().next(); block.isValid(); block = block.next())
        lines.append(block.text());
    return {page.begin().text(), lines.join(QStringLiteral("\r\n"))};
}

class BuiltHelpFile : public ::testing::Test {
protected:
    // A build without a help file or viewer skips, but a path that was set and leads to no file is
    // a failure. After either, the test body does not run, so the tests may use chm without a null
    // check.
    void SetUp() override
    {
        if (kBuilt.isEmpty())
            GTEST_SKIP() << "this build compiles no help file";
        if (!HelpViewerAvailable())
            GTEST_SKIP() << "built without the help viewer";
        ASSERT_TRUE(QFile::exists(kBuilt)) << "the build made no " << kBuilt.toStdString();
        chm = std::make_unique<ChmFile>(kBuilt);
        ASSERT_TRUE(chm->IsOpen());
    }

    std::unique_ptr<ChmFile> chm;
};

TEST_F(BuiltHelpFile, EveryWindowsHelpNumberLeadsToATopicWithItsText)
{
    QStringList names{QStringLiteral("MDIMain")};
    QStringList topics;
    // An ASSERT inside this lambda leaves only the lambda, so one window without a topic does not
    // keep the others from being checked. The topics seen so far are collected outside it to catch
    // two help numbers that lead to the same page.
    auto check = [&](const QString& name, const QString& caption, int id) {
        SCOPED_TRACE(name.toStdString());
        const QString topic = chm->TopicForContextId(id);
        ASSERT_FALSE(topic.isEmpty()) << "no topic for " << id;
        EXPECT_FALSE(topics.contains(topic)) << topic.toStdString() << " serves two help numbers";
        topics.append(topic);
        const Shown shown = PageOf(*chm, topic);
        EXPECT_EQ(shown.heading, caption);
        EXPECT_EQ(shown.text, TopicText(name));
    };
    check(QStringLiteral("MDIMain"), QStringLiteral("Vorkul 2 Calculator"), MDIMain::HelpContextID);
    for (const Window& window : kWindows) {
        // The window is created only to read its name, caption and help number, and is deleted
        // before the next one is made.
        const std::unique_ptr<Form> form(window.make());
        names.append(form->objectName());
        check(form->objectName(), form->windowTitle(), form->HelpContextID());
    }
    // The numbers Help > About and Help > Credits ask for.
    EXPECT_EQ(PageOf(*chm, chm->TopicForContextId(1600)).text, frmAbout::AboutText());
    EXPECT_EQ(PageOf(*chm, chm->TopicForContextId(1700)).text, frmCredits::CreditsText());
    // The check in the other direction: a help text added for a window that kWindows does not list
    // is noticed here.
    for (const QString& name : frmHelp::HelpWindowNames())
        EXPECT_TRUE(names.contains(name)) << name.toStdString() << " has a help text but no window here";
}

#ifdef VORKUL2_EXTRACT_CHMLIB
const QString kExtractor = QStringLiteral(VORKUL2_EXTRACT_CHMLIB);
#else
const QString kExtractor;
#endif

// Reads four bytes, lowest first, whatever the byte order or alignment of the machine: 90 01 00 00
// in hex gives 144 + 256 = 400. The bytes are taken as unsigned so that values from 0x80 up are
// not sign-extended. The caller makes sure that four bytes are there.
std::uint32_t DwordAt(const QByteArray& data, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// Read with chmlib's own extractor, not the program's reader: every help number
// the program asks for names, in the file's map, a page stored in the file, by
// the name it is stored under, and the folder that built the file is in none
// of its bytes.
TEST_F(BuiltHelpFile, AnotherReaderFindsEveryHelpNumbersTopicAndNoBuildFolder)
{
    if (kExtractor.isEmpty())
        GTEST_SKIP() << "extract_chmLib (Debian package libchm-bin) is not installed";
    QTemporaryDir extracted;
    ASSERT_TRUE(extracted.isValid());
    QProcess extract;
    extract.start(kExtractor, {kBuilt, extracted.path()});
    ASSERT_TRUE(extract.waitForFinished(60000));
    ASSERT_EQ(extract.exitCode(), 0) << extract.readAllStandardError().toStdString();
    // A file that cannot be opened reads as empty. For the map, the size check below turns that
    // into a failure.
    auto contentOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // The map: a length, then pairs of a help number and the offset of its topic's name.
    const QByteArray map = contentOf(extracted.filePath(QStringLiteral("#IVB")));
    const QByteArray names = contentOf(extracted.filePath(QStringLiteral("#STRINGS")));
    ASSERT_GE(map.size(), 4);
    std::map<std::int32_t, QString> topics;
    // Stops at whichever ends first, the bytes present or the length in the first four bytes. With
    // a length of 16 the pairs start at 4 and 12; a pair at 20 would end at 28, past the limit of
    // 20.
    for (qsizetype at = 4; at + 8 <= map.size() && at + 8 <= 4 + qsizetype(DwordAt(map, 0)); at += 8) {
        const qsizetype offset = DwordAt(map, at + 4);
        // Keeps the start of the name inside the data. Its end needs no check, because QByteArray
        // keeps a NUL behind its last byte.
        ASSERT_LT(offset, names.size());
        topics[static_cast<std::int32_t>(DwordAt(map, at))] = QString::fromUtf8(names.constData() + offset);
    }
    std::vector<std::int32_t> numbers{MDIMain::HelpContextID};
    // The temporary owner deletes the window at the end of the statement, after the number has
    // been read.
    for (const Window& window : kWindows)
        numbers.push_back(std::unique_ptr<Form>(window.make())->HelpContextID());
    for (const std::int32_t number : numbers) {
        SCOPED_TRACE(number);
        ASSERT_EQ(topics.count(number), 1u) << "not in the map";
        const QString& topic = topics[number];
        // An absolute name could exist on the building machine and pass the file check below
        // without being a page of the help file.
        EXPECT_TRUE(QDir::isRelativePath(topic)) << topic.toStdString() << " is not a name inside the file";
        EXPECT_TRUE(QFileInfo(extracted.filePath(topic)).isFile()) << topic.toStdString() << " is not stored";
    }

    const QString buildFolder = QFileInfo(kBuilt).absoluteDir().absoluteFilePath(QStringLiteral(".."));
    // cleanPath resolves the two dots, so /a/build/bin/.. becomes /a/build. Without it the search
    // would be for a spelling that is unlikely to occur in the file.
    const QByteArray folder = QDir::cleanPath(buildFolder).toUtf8();
    EXPECT_FALSE(contentOf(kBuilt).contains(folder));
    // Pages are stored compressed, so a path inside one need not show in the raw bytes of the help
    // file. The extracted files are therefore searched as well.
    QDirIterator inner(extracted.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (inner.hasNext()) {
        const QString path = inner.next();
        EXPECT_FALSE(contentOf(path).contains(folder)) << path.toStdString() << " names " << folder.toStdString();
    }
}

TEST_F(BuiltHelpFile, ContentsAndIndexListEveryTopicInTheWindowTypeNormal)
{
    EXPECT_FALSE(chm->WindowCaption(QStringLiteral("normal")).isEmpty());
    EXPECT_EQ(chm->DefaultWindow(), QStringLiteral("normal"));
    EXPECT_EQ(chm->DefaultTopic(), chm->TopicForContextId(MDIMain::HelpContextID));
    // Entries without a page, such as plain headings, are left out. The others are resolved to the
    // form that TopicForContextId gives, so that the lists can be searched by simple string
    // comparison.
    auto listed = [this](const QList<ChmFile::SitemapEntry>& entries) {
        QStringList topics;
        for (const auto& entry : entries)
            if (!entry.local.isEmpty())
                topics.append(chm->ResolveTopic(entry.local));
        return topics;
    };
    const QStringList contents = listed(chm->Contents());
    const QStringList index = listed(chm->Index());
    // Nineteen numbers, as many as the windows in kWindows and the main window together.
    for (int id : {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700,
                   1800, 1900}) {
        const QString topic = chm->TopicForContextId(id);
        ASSERT_FALSE(topic.isEmpty()) << id;
        EXPECT_TRUE(contents.contains(topic)) << id;
        EXPECT_TRUE(index.contains(topic)) << id;
    }
    for (const auto& entry : chm->Index())
        EXPECT_EQ(PageOf(*chm, chm->ResolveTopic(entry.local)).heading, entry.name) << "index entry names its topic";
}

TEST_F(BuiltHelpFile, TheProgramFolderRecordsTheViewerAsInstalledForItsOwner)
{
    const QString folder = QFileInfo(kBuilt).absolutePath();
    // Points the registry at the real program folder, not at a copy. The setting is global and is
    // put back at the end; the checks between are EXPECTs, so a failed one does not return before
    // that.
    Registry::SetStoreFolders(folder, folder + QStringLiteral("/user"));
    const QFileInfo store(Registry::MachineStoreFile());
    EXPECT_TRUE(store.permission(QFile::WriteOwner)) << "a read-only store turns the viewer off";
    Registry::HKEY key = 0;
    const long opened = Registry::RegOpenKeyEx(
        Registry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Classes\\TypeLib\\{ADB880A2-D8FF-11CF-9377-00AA003B7A11}"),
        Registry::KEY_ALL_ACCESS, &key);
    EXPECT_EQ(opened, Registry::ERROR_SUCCESS);
    // The default value is the store's own: the running viewer provides the key alone.
    QByteArray data;
    EXPECT_EQ(Registry::RegQueryValueEx(key, QString(), nullptr, &data), Registry::ERROR_SUCCESS);
    Registry::RegCloseKey(key);
    EXPECT_TRUE(HTMLHelp().HHInstalled());
    Registry::SetStoreFolders(QString(), QString());
}

// The program folder as the build leaves it (help file and an installed viewer),
// in a folder of the test's own.
class HelpFromTheFile : public shelltest::ShellTest {
protected:
    // The tests get their own copy of the help file because some of them delete or damage it. The
    // application path and the store folders are global and lead every later lookup to that copy.
    void SetUp() override
    {
        if (kBuilt.isEmpty() || !HelpViewerAvailable() || !QFile::exists(kBuilt))
            GTEST_SKIP() << "no built help file";
        ShellTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(kBuilt, folder.filePath(QStringLiteral("vorkul2calc.chm"))));
        modVorkul2XP::SetAppPath(folder.path());
        Registry::SetStoreFolders(folder.path(), folder.filePath(QStringLiteral("user")));
        // Opened from the build's own file, so the expected topics do not depend on the copy that
        // the program reads.
        file = std::make_unique<ChmFile>(kBuilt);
    }

    // The viewer is closed and pending events are worked off while the path and store still point
    // at the test's folder; only then are the global settings put back for the next test. The
    // folder itself is a member and is removed after this.
    void TearDown() override
    {
        HTMLHelp().HHClose();
        shelltest::Flush();
        Registry::SetStoreFolders(QString(), QString());
        modVorkul2XP::SetAppPath(QString());
        ShellTest::TearDown();
    }

    MDIMain* openMain()
    {
        auto* main = new MDIMain;
        main->MDIForm_Load(); // opens the character editor
        main->SetWindowState(0);
        main->setGeometry(40, 30, 1100, 800);
        main->show();
        return main;
    }

    // Without an active window there is no focus widget, hence the wait. The key goes to the
    // widget that has the focus, as a typed one would, and to the main window only if none has it.
    static void press(MDIMain* main, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : main, key, modifiers);
    }

    // The topic the one open viewer shows; empty when none is open.
    static QString viewerTopic()
    {
        QString topic;
        // Hidden viewers are passed over, so a viewer that exists but is not shown counts as none.
        for (QWidget* window : HelpViewer::OpenWindows())
            if (auto* viewer = qobject_cast<HelpViewer*>(window); viewer && viewer->isVisible())
                topic = viewer->CurrentTopic();
        return topic;
    }

    static bool builtInHelpOpen() { return FindForm(QStringLiteral("frmHelp")) != nullptr; }

    QTemporaryDir folder;
    std::unique_ptr<ChmFile> file;
};

TEST_F(HelpFromTheFile, F1ShowsTheActiveWindowsTopicAndAboutShowsTopic1600)
{
    MDIMain* main = openMain();
    // Loading the main window has opened the character editor, so the first F1 asks for that
    // window's topic. Each form loaded afterwards becomes the active one and changes what F1
    // shows.
    press(main, Qt::Key_F1);
    EXPECT_EQ(viewerTopic(), file->TopicForContextId(400)) << "character editor";
    main->LoadForm<frmExperience>();
    press(main, Qt::Key_F1);
    EXPECT_EQ(viewerTopic(), file->TopicForContextId(1300)) << "Experience";
    main->LoadForm<frmBlocking>();
    press(main, Qt::Key_F1);
    EXPECT_EQ(viewerTopic(), file->TopicForContextId(200)) << "Blocking";

    press(main, Qt::Key_H, Qt::AltModifier);
    // The open menu is a popup of its own, so the next letter has to be sent to it and not to the
    // main window.
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "Alt+H opens the Help menu";
    QTest::keyClick(menu, Qt::Key_A);
    EXPECT_EQ(viewerTopic(), file->TopicForContextId(1600)) << "Help > About";
    // The viewer must have answered alone: neither the built-in help window nor the program's own
    // About window may have opened beside it.
    EXPECT_FALSE(builtInHelpOpen());
    EXPECT_EQ(FindForm(QStringLiteral("frmAbout")), nullptr);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// The help file in a folder, its bytes changed.
void Damage(const QTemporaryDir& folder, const std::function<QByteArray(const QByteArray&)>& change)
{
    QFile file(folder.filePath(QStringLiteral("vorkul2calc.chm")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray damaged = change(file.readAll());
    ASSERT_TRUE(file.resize(0));
    // Reading has left the position at the old end and resize does not move it back. Without the
    // seek the new bytes would be written behind a gap as long as the old file.
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(damaged), damaged.size());
}

TEST_F(HelpFromTheFile, WithoutAReadableFileOrAnInstalledViewerTheBuiltInHelpComesBack)
{
    struct Case {
        const char* what;
        // Changes a fresh program folder into the state named by what, before the main window is
        // opened on it.
        std::function<void(const QTemporaryDir&)> arrange;
    };
    const Case cases[] = {
        {"help file deleted", [](const QTemporaryDir& d) { QFile::remove(d.filePath(QStringLiteral("vorkul2calc.chm"))); }},
        // A file the viewer cannot read as a help file counts as missing.
        {"help file empty", [](const QTemporaryDir& d) { Damage(d, [](const QByteArray&) { return QByteArray(); }); }},
        {"help file cut short",
         [](const QTemporaryDir& d) { Damage(d, [](const QByteArray& b) { return b.left(b.size() / 2); }); }},
        {"help file of random bytes",
         [](const QTemporaryDir& d) {
             Damage(d, [](const QByteArray& b) {
                 // The fixed seed gives the same noise in every run. Its length equals that of the
                 // real file, so only the content differs.
                 QRandomGenerator random(25);
                 QByteArray noise(b.size(), '\0');
                 for (char& byte : noise)
                     byte = static_cast<char>(random.bounded(256));
                 return noise;
             });
         }},
        // A user who may not write the program folder's registry store.
        {"registry store read-only",
         [](const QTemporaryDir& d) {
             const QString store = d.filePath(QStringLiteral("registry.json"));
             QFile f(store);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("{}");
             f.close();
             QFile::setPermissions(store, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so that no damage carries over to the next. It takes the place
        // of the one chosen in SetUp and lives until the end of the round, after the main window
        // is closed.
        QTemporaryDir own;
        ASSERT_TRUE(QFile::copy(kBuilt, own.filePath(QStringLiteral("vorkul2calc.chm"))));
        modVorkul2XP::SetAppPath(own.path());
        Registry::SetStoreFolders(own.path(), own.filePath(QStringLiteral("user")));
        c.arrange(own);
        MDIMain* main = openMain();
        press(main, Qt::Key_F1);
        EXPECT_EQ(viewerTopic(), QString());
        auto* help = FindForm(QStringLiteral("frmHelp"));
        // Each step allows for a missing window or label; the comparison below then fails with an
        // empty text where a null pointer would crash the test.
        auto* label = help ? help->findChild<QLabel*>(QStringLiteral("lblHelp")) : nullptr;
        EXPECT_EQ(label ? label->text() : QString(), frmHelp::HelpText(QStringLiteral("frmCharacters")));
        // Without the viewer, the two menu entries open the program's own windows instead of
        // topics.
        for (const auto& [key, window] : {std::pair{Qt::Key_A, "frmAbout"}, std::pair{Qt::Key_C, "frmCredits"}}) {
            press(main, Qt::Key_H, Qt::AltModifier);
            ASSERT_NE(QApplication::activePopupWidget(), nullptr);
            QTest::keyClick(QApplication::activePopupWidget(), key);
            EXPECT_NE(FindForm(QString::fromLatin1(window)), nullptr) << window;
        }
        EXPECT_EQ(viewerTopic(), QString());
        // Closes this round's windows and works off the pending events, so that FindForm in the
        // next round cannot find a window left over from this one.
        main->close();
        shelltest::Flush();
    }
}

// A folder name may hold "::", which otherwise marks a file inside the help file.
TEST_F(HelpFromTheFile, AProgramFolderWhosePathHoldsDoubleColonsShowsItsTopics)
{
    // Cutting the path at its first double colon would leave a file name ending in "cc x", which
    // does not exist. A wrong split would therefore bring up the built-in help.
    const QString program = folder.filePath(QStringLiteral("cc x::y/bin"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QFile::copy(kBuilt, program + QStringLiteral("/vorkul2calc.chm")));
    modVorkul2XP::SetAppPath(program);
    Registry::SetStoreFolders(program, program + QStringLiteral("/user"));
    MDIMain* main = openMain();
    press(main, Qt::Key_F1);
    EXPECT_EQ(viewerTopic(), file->TopicForContextId(400));
    press(main, Qt::Key_H, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_C);
    EXPECT_EQ(viewerTopic(), file->TopicForContextId(1700));
    EXPECT_FALSE(builtInHelpOpen());
    // The Credits text came from the help file, so the program's own Credits window must not have
    // opened.
    EXPECT_EQ(FindForm(QStringLiteral("frmCredits")), nullptr);
}

} // namespace
